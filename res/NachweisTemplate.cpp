#include "res/NachweisTemplate.h"

#include "logbook/ItemNames.h"

using enum ControlKind;
using namespace Nachweis;

namespace {

// The check boxes of the weapons, two rows of three, in the order of the list the sheets number.
ControlTemplate Waffe(int n)
{
    const int nColumn = (n - 1) % 3;
    const int nRow = (n - 1) / 3;
    return {IDC_WAFFE + n,
            CheckBox,
            CItemNames::Name(CItemNames::Waffe, n),
            {15 + nColumn * 92, 127 + nRow * 15, 88, 10}};
}

} // namespace

const DialogTemplate kNachweisTemplate{
    IDD,
    QStringLiteral(" Kimmwerk Zielheft - Schießnachweis"),
    {300, 362},
    DS_CAPTION | DS_SYSMENU,
    {
        {IDC_STATIC, RText, QStringLiteral("Regel:"), {7, 9, 60, 10}},
        // The list names the rules short; the line below it says the chosen one whole, wrapped, so that
        // it is never cut whatever the font.
        {IDC_REGEL, DropList, QStringLiteral("Erwerb (12/18)\nBesitz (24 Monate)"), {72, 7, 130, 40}},
        {IDC_REGELTEXT, LText, {}, {72, 22, 221, 18}},
        {IDC_STATIC, RText, QStringLiteral("Stichtag:"), {7, 46, 60, 10}},
        {IDC_STICHTAG, Edit, {}, {72, 44, 52, 12}},
        {IDC_STATIC, LText, QStringLiteral("TT.MM.JJJJ, etwa der Tag des Antrags"), {130, 46, 163, 10}},
        {IDC_STATIC, RText, QStringLiteral("Name:"), {7, 64, 60, 10}},
        {IDC_NAME, Edit, {}, {72, 62, 221, 12}},
        {IDC_STATIC, RText, QStringLiteral("Verein:"), {7, 80, 60, 10}},
        {IDC_VEREIN, Edit, {}, {72, 78, 221, 12}},
        {IDC_STATIC, RText, QStringLiteral("Mitgliedsnummer:"), {7, 96, 60, 10}},
        {IDC_MITGLIEDSNUMMER, Edit, {}, {72, 94, 100, 12}},
        {IDC_STATIC,
         GroupBox,
         QStringLiteral("Erlaubnispflichtige Waffen (dazu die eigenen, die so eingetragen sind)"),
         {7, 114, 286, 44}},
        Waffe(1),
        Waffe(2),
        Waffe(3),
        Waffe(4),
        Waffe(5),
        Waffe(6),
        {IDC_STATIC, RText, QStringLiteral("Waffenart:"), {7, 166, 60, 10}},
        {IDC_ART,
         DropList,
         QStringLiteral("Alle erlaubnispflichtigen Waffen\nKurzwaffen\nLangwaffen"),
         {72, 164, 130, 40}},
        {IDC_EINZELN,
         CheckBox,
         QStringLiteral("Mehrere Einträge an einem Tag einzeln zählen"),
         {72, 180, 221, 10}},
        // When the log book holds trainings with handguns and with long guns, the verdict area is split
        // and shows both at once; the line above it keeps the verdict for the kind chosen.
        {IDC_ERGEBNIS, LText, QStringLiteral("Ergebnis:"), {7, 196, 286, 10}},
        {IDC_URTEIL, LText, {}, {7, 207, 286, 72}, CS_CLIENTEDGE},
        {IDC_URTEIL_LANG, LText, {}, {152, 207, 141, 72}, CS_CLIENTEDGE},
        {IDC_STATIC, LText, QStringLiteral("Trainings je Monat oder Quartal:"), {7, 283, 200, 10}},
        {IDC_ZEITRAEUME, MultiEdit, {}, {7, 294, 286, 42}, CS_READONLY | CS_VSCROLL},
        {IDC_DRUCKEN, PushButton, QStringLiteral("Drucken / PDF…"), {7, 342, 140, 14}},
        {IDC_SCHLIESSEN, DefPushButton, QStringLiteral("Schließen"), {186, 342, 107, 14}},
    },
};
