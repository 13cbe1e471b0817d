#include "platform/DataExchange.h"

#include "platform/Dialog.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>

void CDataExchange::Fail()
{
    if (QWidget* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
    throw Failure{};
}

void DDX_Control(CDataExchange* pDX, int id, QWidget& control)
{
    if (pDX->m_pDlgWnd->GetDlgItem(id) != &control)
        pDX->m_pDlgWnd->BindControl(id, control);
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    pDX->m_idLastControl = id;
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    pDX->m_idLastControl = id;
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, QString::number(value));
        return;
    }
    // Blanks around the number are allowed, anything else in the text is not.
    static const QRegularExpression kInteger(QStringLiteral(R"(^\s*([+-]?\d+)\s*$)"));
    const QRegularExpressionMatch match = kInteger.match(pDX->m_pDlgWnd->GetDlgItemText(id));
    bool ok = match.hasMatch();
    const int parsed = ok ? match.captured(1).toInt(&ok) : 0;
    // A signed zero is no integer the field could have shown; it is refused like any stray character.
    if (ok && parsed == 0 && !match.captured(1).front().isDigit())
        ok = false;
    if (!ok) {
        AfxMessageBox(QStringLiteral("Please enter an integer."));
        pDX->Fail();
    }
    value = parsed;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    AfxMessageBox(QStringLiteral("Please enter an integer between %1 and %2.").arg(minValue).arg(maxValue));
    pDX->Fail();
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    pDX->m_idLastControl = id;
    QComboBox* combo = pDX->m_pDlgWnd->Combo(id);
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index >= -1 && index < combo->count() ? index : -1);
}
