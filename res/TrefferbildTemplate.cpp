#include "res/TrefferbildTemplate.h"

#include "platform/MessageBox.h" // IDOK, IDCANCEL

using enum ControlKind;
using namespace Trefferbild;

// The picture on the left, the typing, the list of shots and the figures on the right. The window can
// be made larger: the picture grows, the list grows downwards, the rest keeps its place beside it.
const DialogTemplate kTrefferbildTemplate{
    IDD,
    QStringLiteral(" Kimmwerk Zielheft - Trefferbild"),
    {424, 268},
    DS_CAPTION | DS_SYSMENU,
    {
        {IDC_BILD, ListView, {}, {7, 7, 240, 224}},
        {IDC_STATIC, LText, QStringLiteral("Wert:"), {256, 9, 24, 8}},
        {IDC_WERT, Edit, {}, {282, 7, 40, 13}},
        {IDC_EINFUEGEN, PushButton, QStringLiteral("Werte &einfügen"), {327, 6, 90, 14}},
        {IDC_PROBE, CheckBox, QStringLiteral("&Probe"), {256, 25, 52, 10}},
        {IDC_STATIC, RText, QStringLiteral("Serie zu:"), {309, 25, 36, 8}},
        {IDC_SERIENLAENGE, DropList, QStringLiteral("10 Schuss\n5 Schuss"), {347, 23, 70, 40}},
        {IDC_LISTE, ListView, {}, {256, 40, 161, 80}, CS_SINGLESEL | CS_CLIENTEDGE | CS_BORDER},
        {IDC_LOESCHEN, PushButton, QStringLiteral("Schuss &löschen"), {256, 124, 70, 14}},
        {IDC_SERIEN, LText, {}, {256, 143, 161, 26}},
        {IDC_ZAHLEN, LText, {}, {256, 171, 161, 72}},
        {IDC_HINWEIS, LText, {}, {7, 234, 240, 27}},
        {IDOK, DefPushButton, QStringLiteral("OK"), {299, 247, 57, 14}},
        {IDCANCEL, PushButton, QStringLiteral("Abbrechen"), {360, 247, 57, 14}},
    },
};
