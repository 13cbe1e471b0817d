#include "res/BedingungTemplate.h"

#include "platform/MessageBox.h"

using enum ControlKind;
using namespace Bedingung;

// The lines and their order are fixed: the sheets store a line's number, not its text.
const DialogTemplate kBedingungTemplate{
    IDD,
    QStringLiteral(" Kimmwerk Zielheft - Bedingungen"),
    {191, 130},
    DS_CAPTION | DS_SYSMENU,
    {
        {IDC_WETTER,
         DropList,
         QStringLiteral(
             "\nGewitter\nSchneefall\nstarker Regen\nbedeckt\nsonnig\nleicht bedeckt\nleichter Regen\n"
             "ideal"),
         {90, 7, 94, 94},
         CS_VSCROLL},
        {IDC_BEWOELKUNG,
         DropList,
         QStringLiteral("\nGewitterwolken\nneblig\nSchafswolken\ntiefe Wolkendecke\nklarer Himmel\n"
                        "hohe Wolkendecke"),
         {90, 23, 94, 77},
         CS_VSCROLL},
        {IDC_WIND,
         DropList,
         QStringLiteral(
             "\nböig\nstark von der Seite\nmittel von allen Seiten\nmittel von einer Seite\nleicht\n"
             "windstill"),
         {90, 39, 94, 78},
         CS_VSCROLL},
        {IDC_BELEUCHTUNG,
         DropList,
         QStringLiteral("\ntrüb\nWechselbeleuchtung\nGegenlicht\ndunkel\ngrell\nleicht dunkel\nideal"),
         {90, 55, 94, 87},
         CS_VSCROLL},
        {IDC_TEMPERATUR,
         DropList,
         QStringLiteral("\nsehr kalt\ndrückend schwül\nheiß\nkühl\nwarm\nideal"),
         {90, 71, 94, 92},
         CS_VSCROLL},
        {IDC_BEFINDEN,
         DropList,
         QStringLiteral("\nnervös, gehetzt, gereitzt\nleicht krank\nmüde\nmittelmässig\ngut\nin Form"),
         {90, 87, 94, 99},
         CS_VSCROLL},
        {IDOK, DefPushButton, QStringLiteral("OK"), {38, 109, 50, 14}},
        {IDCANCEL, PushButton, QStringLiteral("Abbrechen"), {100, 109, 50, 14}},
        {IDC_STATIC, LText, QStringLiteral("Wetter:"), {7, 9, 80, 8}},
        {IDC_STATIC, LText, QStringLiteral("Bewölkung:"), {7, 25, 80, 8}},
        {IDC_STATIC, LText, QStringLiteral("Wind:"), {7, 41, 80, 8}},
        {IDC_STATIC, LText, QStringLiteral("Beleuchtung:"), {7, 57, 80, 8}},
        {IDC_STATIC, LText, QStringLiteral("Temperatur:"), {7, 73, 80, 8}},
        {IDC_STATIC, LText, QStringLiteral("Körperliches Befinden:"), {7, 89, 80, 8}},
    },
};
