#pragma once

#include "platform/Dialog.h"

#include <QIcon>

// The index dialog: the program's main window.
class CMainDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CMainDlg(QWidget* parent = nullptr);
    ~CMainDlg() override;

    bool DestroyWindow() override;

protected:
    bool OnInitDialog() override;

private:
    void SavePlacement();
    void RestorePlacement();

    QIcon m_hIcon;
};
