#include "res/WaffenTemplate.h"

using enum ControlKind;
using namespace Waffen;

// The two lists lie on top of each other below the tab bar; the buttons serve the one shown.
const DialogTemplate kWaffenTemplate{
    IDD,
    QStringLiteral(" Kimmwerk Zielheft - Waffen und Scheiben verwalten"),
    {360, 176},
    DS_CAPTION | DS_SYSMENU,
    {
        {IDC_LIST, ListView, {}, {7, 22, 346, 127}, CS_SINGLESEL | CS_CLIENTEDGE | CS_BORDER},
        {IDC_SCHEIBEN_LIST, ListView, {}, {7, 22, 346, 127}, CS_SINGLESEL | CS_CLIENTEDGE | CS_BORDER},
        {IDC_NEU, PushButton, QStringLiteral("Neu"), {7, 155, 52, 14}},
        {IDC_AENDERN, DefPushButton, QStringLiteral("Ändern"), {63, 155, 52, 14}},
        {IDC_AUSMUSTERN, PushButton, QStringLiteral("Ausmustern"), {119, 155, 52, 14}},
        {IDC_LOESCHEN, PushButton, QStringLiteral("Löschen"), {175, 155, 52, 14}},
        {IDC_PISTOLE, PushButton, QStringLiteral("Pistole 25/50m"), {231, 155, 64, 14}},
        {IDC_SCHLIESSEN, PushButton, QStringLiteral("Schließen"), {301, 155, 52, 14}},
    },
};
