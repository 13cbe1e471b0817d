#include "res/MainTemplate.h"

using enum ControlKind;

const DialogTemplate kMainTemplate{
    IDD_MAIN,
    QStringLiteral(" Kimmwerk Zielheft - Index"),
    {387, 252},
    DS_CAPTION | DS_SYSMENU | DS_MINIMIZEBOX | DS_TASKBAR,
    {
        {IDC_SUCH_DATUM, Edit, {}, {122, 25, 126, 12}},
        {IDC_SUCH_VERANSTALTUNG, Edit, {}, {122, 41, 126, 12}},
        {IDC_SUCH_ANLAGE, Edit, {}, {122, 57, 126, 12}},
        {IDC_SUCH_DISZIPLIN, Edit, {}, {122, 73, 126, 12}},
        {IDC_SUCH_BEMERKUNG, Edit, {}, {122, 90, 126, 12}},
        {IDC_AUSWERTUNG, PushButton, QStringLiteral("Auswertung"), {7, 90, 65, 12}},
        {IDC_SCHLIESSEN, PushButton, QStringLiteral("Schließen"), {273, 7, 107, 14}},
        {IDC_EINTRAG_BEARBEITEN, PushButton, QStringLiteral("Eintrag bearbeiten"), {273, 23, 107, 14}},
        {IDC_NEUER_EINTRAG, DefPushButton, QStringLiteral("Neuer Eintrag"), {273, 39, 107, 14}},
        {IDC_EINTRAEGE_LOESCHEN, PushButton, QStringLiteral("Einträge löschen"), {273, 55, 107, 14}},
        {IDC_STARTE_SUCHE, PushButton, QStringLiteral("Starte Suche"), {273, 81, 107, 20}},
        {IDC_SUCHMASKE_LOESCHEN, PushButton, QStringLiteral("Suchmaske löschen"), {168, 7, 79, 14}},
        {IDC_LISTE, ListView, {}, {7, 131, 373, 114}, CS_SINGLESEL | CS_CLIENTEDGE | CS_BORDER},
        {IDC_STATIC, Picture, QString::fromLatin1(IDR_BITMAP_BRACKET), {249, 24, 20, 78}},
        {IDC_STATIC, RText, QStringLiteral("Datum:"), {62, 25, 51, 12}},
        {IDC_STATIC, RText, QStringLiteral("Veranstaltung:"), {62, 41, 51, 12}},
        {IDC_STATIC, RText, QStringLiteral("Anlage:"), {62, 57, 51, 12}},
        {IDC_STATIC, RText, QStringLiteral("Disziplin:"), {79, 73, 34, 12}},
        {IDC_STATIC, RText, QStringLiteral("Bemerkung:"), {78, 90, 38, 12}},
        {IDC_STATIC, Picture, QString::fromLatin1(IDR_BITMAP_SHOOTER), {7, 7, 174, 185}},
        {IDC_FORMBLATT_DRUCKEN, PushButton, QStringLiteral("Formblatt drucken"), {7, 73, 65, 12}},
        {IDC_INFO, PushButton, QStringLiteral("Info"), {67, 7, 38, 14}},
    },
};
