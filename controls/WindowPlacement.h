#pragma once

#include <QString>

class QWidget;

// Where a movable dialog was left, kept per section as the top-left corner of its whole window.
class CWindowPlacement
{
public:
    // The dialogs' sections; the new and the edit entry dialog share one.
    static constexpr const char* kMainDlg = "MainDlg";
    static constexpr const char* kEditDlg = "EditDlg";
    static constexpr const char* kDisziplinDlg = "DisziplinDlg";
    static constexpr const char* kBedingungDlg = "BedingungDlg";
    static constexpr const char* kNachweisDlg = "NachweisDlg";
    static constexpr const char* kWaffenDlg = "WaffenDlg";
    static constexpr const char* kTrefferbildDlg = "TrefferbildDlg";

    static void SavePlacement(const QWidget& window, const QString& section);
    // Moves the window back to its saved corner if that corner lies at least 20 pixels inside the
    // primary screen; otherwise leaves it where it is. Returns whether it moved.
    static bool RestorePlacement(QWidget& window, const QString& section);

    // The size of a window the shooter can resize, kept as "cx" and "cy" beside its corner.
    static void SaveSize(const QWidget& window, const QString& section);
    // Gives the window its saved size if that is no smaller than the window's minimum and fits on the
    // primary screen; otherwise leaves it as it is. Returns whether it changed.
    static bool RestoreSize(QWidget& window, const QString& section);
};
