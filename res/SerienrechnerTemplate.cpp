#include "res/SerienrechnerTemplate.h"

#include "platform/MessageBox.h" // IDOK, IDCANCEL

using enum ControlKind;
using namespace Serienrechner;

// Two columns of six series, each a label, its field and the place where a refusal is shown; below
// them the sum, the number of counted series and the average, and the two buttons.
const DialogTemplate kSerienrechnerTemplate{
    IDD,
    QStringLiteral(" Kimmwerk Zielheft - Serienrechner"),
    {245, 150},
    DS_CAPTION | DS_SYSMENU,
    {
        {IDC_STATIC, RText, QStringLiteral("1. Serie:"), {7, 9, 34, 10}},
        {IDC_SERIE_1 + 0, Edit, {}, {44, 7, 36, 13}},
        {IDC_UNGUELTIG_1 + 0, LText, {}, {83, 9, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("2. Serie:"), {7, 24, 34, 10}},
        {IDC_SERIE_1 + 1, Edit, {}, {44, 22, 36, 13}},
        {IDC_UNGUELTIG_1 + 1, LText, {}, {83, 24, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("3. Serie:"), {7, 39, 34, 10}},
        {IDC_SERIE_1 + 2, Edit, {}, {44, 37, 36, 13}},
        {IDC_UNGUELTIG_1 + 2, LText, {}, {83, 39, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("4. Serie:"), {7, 54, 34, 10}},
        {IDC_SERIE_1 + 3, Edit, {}, {44, 52, 36, 13}},
        {IDC_UNGUELTIG_1 + 3, LText, {}, {83, 54, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("5. Serie:"), {7, 69, 34, 10}},
        {IDC_SERIE_1 + 4, Edit, {}, {44, 67, 36, 13}},
        {IDC_UNGUELTIG_1 + 4, LText, {}, {83, 69, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("6. Serie:"), {7, 84, 34, 10}},
        {IDC_SERIE_1 + 5, Edit, {}, {44, 82, 36, 13}},
        {IDC_UNGUELTIG_1 + 5, LText, {}, {83, 84, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("7. Serie:"), {124, 9, 34, 10}},
        {IDC_SERIE_1 + 6, Edit, {}, {161, 7, 36, 13}},
        {IDC_UNGUELTIG_1 + 6, LText, {}, {200, 9, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("8. Serie:"), {124, 24, 34, 10}},
        {IDC_SERIE_1 + 7, Edit, {}, {161, 22, 36, 13}},
        {IDC_UNGUELTIG_1 + 7, LText, {}, {200, 24, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("9. Serie:"), {124, 39, 34, 10}},
        {IDC_SERIE_1 + 8, Edit, {}, {161, 37, 36, 13}},
        {IDC_UNGUELTIG_1 + 8, LText, {}, {200, 39, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("10. Serie:"), {124, 54, 34, 10}},
        {IDC_SERIE_1 + 9, Edit, {}, {161, 52, 36, 13}},
        {IDC_UNGUELTIG_1 + 9, LText, {}, {200, 54, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("11. Serie:"), {124, 69, 34, 10}},
        {IDC_SERIE_1 + 10, Edit, {}, {161, 67, 36, 13}},
        {IDC_UNGUELTIG_1 + 10, LText, {}, {200, 69, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("12. Serie:"), {124, 84, 34, 10}},
        {IDC_SERIE_1 + 11, Edit, {}, {161, 82, 36, 13}},
        {IDC_UNGUELTIG_1 + 11, LText, {}, {200, 84, 38, 10}},
        {IDC_STATIC, RText, QStringLiteral("Summe:"), {7, 104, 34, 10}},
        {IDC_SUMME, LText, {}, {44, 104, 40, 10}},
        {IDC_STATIC, RText, QStringLiteral("Serien:"), {7, 117, 34, 10}},
        {IDC_SERIEN, LText, {}, {44, 117, 40, 10}},
        {IDC_STATIC, RText, QStringLiteral("Schnitt:"), {7, 130, 34, 10}},
        {IDC_SCHNITT, LText, {}, {44, 130, 40, 10}},
        {IDOK, DefPushButton, QStringLiteral("OK"), {124, 129, 55, 14}},
        {IDCANCEL, PushButton, QStringLiteral("Abbrechen"), {183, 129, 55, 14}},
    },
};
