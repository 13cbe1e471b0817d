#include "res/InfoTemplate.h"

using enum ControlKind;

const DialogTemplate kInfoTemplate{
    Info::IDD,
    QString(),
    {297, 144},
    DS_NONE,
    {
        {Info::IDC_BILD, OwnerButton, QStringLiteral("Button3"), {2, 1, 294, 142}},
        {Info::IDC_OK, DefPushButton, QStringLiteral("Ok"), {268, 1, 27, 11}},
    },
};
