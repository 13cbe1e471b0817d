#include "res/DeleteTemplate.h"

using enum ControlKind;

// Without a system menu the dialog has no close box; "Schließen" and the Escape key end it.
const DialogTemplate kDeleteTemplate{
    Delete::IDD,
    QStringLiteral(" Kimmwerk Zielheft - Eintrage löschen"),
    {356, 159},
    DS_CAPTION,
    {
        {Delete::IDC_LIST, ListView, {}, {7, 0, 342, 118}, CS_CLIENTEDGE | CS_BORDER},
        {IDC_STATIC, RText, QStringLiteral("Status:"), {7, 123, 40, 10}},
        {Delete::IDC_STATUS, LText, {}, {52, 122, 297, 12}, CS_CLIENTEDGE},
        {Delete::IDC_LOESCHEN,
         DefPushButton,
         QStringLiteral("&Ausgewählte Einträge löschen "),
         {7, 138, 232, 14}},
        {Delete::IDC_SCHLIESSEN, PushButton, QStringLiteral("Schließen"), {243, 138, 106, 14}},
    },
};
