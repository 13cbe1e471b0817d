#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// A dialog described as data, as a resource script would: every control with its kind, text and place
// in dialog units, in tab order. CDialog builds the widgets from it.
enum class ControlKind {
    Edit,      // single-line edit
    MultiEdit, // multi-line edit
    PushButton,
    DefPushButton, // the button the Enter key runs
    OwnerButton,   // a push button that its dialog paints
    LText,         // left-aligned label
    RText,         // right-aligned label
    CText,         // centred label
    Picture,       // a bitmap from the resources; text is its resource path
    GroupBox,
    CheckBox,
    DropList, // a drop-down list; text holds its lines separated by '\n'
    ListView, // a report list; the dialog binds its own list control here
};

// Style flags the widgets take from the template, beyond their kind.
enum ControlStyle : unsigned {
    CS_NONE = 0,
    CS_SINGLESEL = 1u << 0, // list: one row at a time
    CS_DISABLED = 1u << 1,
    CS_READONLY = 1u << 2,
    CS_NOTABSTOP = 1u << 3,
    CS_CLIENTEDGE = 1u << 4, // sunken edge
    CS_BORDER = 1u << 5,
    CS_WANTRETURN = 1u << 6, // multi-line edit keeps Enter for itself
    CS_VSCROLL = 1u << 7,
};

// Window-level flags of a dialog.
enum DialogStyle : unsigned {
    DS_NONE = 0,
    DS_CAPTION = 1u << 0,
    DS_SYSMENU = 1u << 1,
    DS_MINIMIZEBOX = 1u << 2,
    DS_TASKBAR = 1u << 3, // a window of its own on the task bar
};

constexpr int IDC_STATIC = -1;

struct ControlTemplate
{
    int id;
    ControlKind kind;
    QString text;
    QRect place; // dialog units
    unsigned style = CS_NONE;
};

struct DialogTemplate
{
    int id;
    QString caption;
    QSize size; // dialog units
    unsigned style;
    std::vector<ControlTemplate> controls;
    QString fontFamily = QStringLiteral("MS Sans Serif");
    int fontPointSize = 8;

    const ControlTemplate* Find(int controlId) const;
};
