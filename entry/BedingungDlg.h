#pragma once

#include "platform/Dialog.h"

class CDisziplinDlg;

// The six condition ratings of one shooting position. It shows and changes the ratings the position
// dialog holds, and writes them back only on OK; the position dialog decides whether they reach the sheet.
class CBedingungDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CBedingungDlg(QWidget* parent = nullptr);
    ~CBedingungDlg() override;

    bool DestroyWindow() override;

    // The dialog whose ratings are shown; it is not owned and must outlive this one.
    void SetPositionDlg(CDisziplinDlg* pPositionDlg);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CDisziplinDlg* m_pPositionDlg = nullptr;
};
