#include "res/BedingungTemplate.h"

#include "logbook/ItemNames.h"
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
        {IDC_WETTER, DropList, CItemNames::TemplateText(CItemNames::Wetter), {90, 7, 94, 94}, CS_VSCROLL},
        {IDC_BEWOELKUNG,
         DropList,
         CItemNames::TemplateText(CItemNames::Bewoelkung),
         {90, 23, 94, 77},
         CS_VSCROLL},
        {IDC_WIND, DropList, CItemNames::TemplateText(CItemNames::Wind), {90, 39, 94, 78}, CS_VSCROLL},
        {IDC_BELEUCHTUNG,
         DropList,
         CItemNames::TemplateText(CItemNames::Beleuchtung),
         {90, 55, 94, 87},
         CS_VSCROLL},
        {IDC_TEMPERATUR,
         DropList,
         CItemNames::TemplateText(CItemNames::Temperatur),
         {90, 71, 94, 92},
         CS_VSCROLL},
        {IDC_BEFINDEN,
         DropList,
         CItemNames::TemplateText(CItemNames::Befinden),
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
