#include "platform/Dialog.h"
#include "platform/DataExchange.h"
#include "platform/SystemMetrics.h"
#include "platform/TemplateControl.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"
#include "support/Typing.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int IDC_NAME = 1001;
constexpr int IDC_ANZAHL = 1002;
constexpr int IDC_LISTE = 1003;
constexpr int IDC_WEITER = 1004;

using enum ControlKind;

const DialogTemplate kProbeTemplate{
    900,
    QStringLiteral(" Probe"),
    {200, 120},
    DS_CAPTION | DS_SYSMENU,
    {
        {IDC_STATIC, RText, QStringLiteral("Name:"), {5, 10, 40, 12}},
        {IDC_NAME, Edit, {}, {50, 10, 100, 12}},
        {IDC_ANZAHL, Edit, {}, {50, 26, 40, 12}},
        {IDC_LISTE, ListView, {}, {5, 42, 190, 50}, CS_SINGLESEL},
        {IDC_WEITER, DefPushButton, QStringLiteral("Weiter"), {5, 100, 50, 14}},
        {IDOK, PushButton, QStringLiteral("OK"), {90, 100, 50, 14}},
        {IDCANCEL, PushButton, QStringLiteral("Abbrechen"), {145, 100, 50, 14}},
    },
};

// A list control of the dialog's own, bound in place of the template's list.
class CProbeList : public QWidget, public CTemplateControl
{
public:
    CProbeList() { setFocusPolicy(Qt::StrongFocus); }
    void ApplyTemplate(const ControlTemplate& control) override { m_nStyle = control.style; }
    unsigned m_nStyle = 0;
};

class CProbeDlg : public CDialog
{
public:
    CProbeDlg() : CDialog(kProbeTemplate) {}

    bool DestroyWindow() override
    {
        ++m_nDestroyed;
        return CDialog::DestroyWindow();
    }

    QString m_strName = QStringLiteral("Anfang");
    int m_nAnzahl = 10;
    int m_nDestroyed = 0;
    int m_nWeiter = 0;
    CProbeList m_List;

protected:
    void BindMessages() override { OnClicked(IDC_WEITER, &CProbeDlg::OnWeiter); }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_LISTE, m_List);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_ANZAHL, m_nAnzahl);
        DDV_MinMaxInt(pDX, m_nAnzahl, 0, 200);
    }

private:
    void OnWeiter() { ++m_nWeiter; }
};

class DialogTest : public CLogbookTest
{
};

} // namespace

TEST_F(DialogTest, ControlsStandWhereTheirDialogUnitsPutThem)
{
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const CDialogUnits& units = dlg.Units();
    ASSERT_GT(units.BaseX(), 0);
    ASSERT_GT(units.BaseY(), 0);

    EXPECT_EQ(dlg.size(), QSize(units.ToPixelsX(200), units.ToPixelsY(120)));
    for (const ControlTemplate& control : kProbeTemplate.controls) {
        if (control.id == IDC_STATIC)
            continue;
        const QRect expected(
            (control.place.x() * units.BaseX() + 2) / 4, (control.place.y() * units.BaseY() + 4) / 8,
            units.ToPixelsX(control.place.right() + 1) - units.ToPixelsX(control.place.x()),
            units.ToPixelsY(control.place.bottom() + 1) - units.ToPixelsY(control.place.y()));
        EXPECT_EQ(dlg.GetDlgItem(control.id)->geometry(), expected) << "control " << control.id;
    }
}

TEST_F(DialogTest, DialogUnitsFollowTheFont)
{
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(20);
    const CDialogUnits a(small), b(large);
    EXPECT_GT(b.BaseX(), a.BaseX());
    EXPECT_GT(b.BaseY(), a.BaseY());
    EXPECT_EQ(a.ToPixelsX(4), a.BaseX());
    EXPECT_EQ(a.ToPixelsY(8), a.BaseY());
    EXPECT_EQ(a.ToPixels(QRect(0, 0, 8, 16)).size(), QSize(2 * a.BaseX(), 2 * a.BaseY()));
}

TEST_F(DialogTest, TabOrderFollowsTheTemplateWithTheBoundControlInItsPlace)
{
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItem(IDC_LISTE), &dlg.m_List);
    EXPECT_EQ(dlg.m_List.m_nStyle, unsigned(CS_SINGLESEL)) << "the bound control takes the template's style";
    EXPECT_EQ(dlg.m_List.geometry(), dlg.Units().ToPixels(QRect(5, 42, 190, 50)));

    const std::vector<int> order{IDC_NAME, IDC_ANZAHL, IDC_LISTE, IDC_WEITER, IDOK, IDCANCEL};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(dlg.GetDlgItem(order[i])->nextInFocusChain(), dlg.GetDlgItem(order[i + 1]))
            << "after " << order[i];
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_NAME)) << "the first control takes the focus";
}

TEST_F(DialogTest, DataGoesIntoTheControlsAndBackOnOk)
{
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Edit(IDC_NAME)->text(), QStringLiteral("Anfang"));
    EXPECT_EQ(dlg.Edit(IDC_ANZAHL)->text(), QStringLiteral("10"));

    dlg.Edit(IDC_NAME)->clear();
    TypeText(dlg.Edit(IDC_NAME), QStringLiteral("Müller"));
    dlg.Edit(IDC_ANZAHL)->clear();
    QTest::keyClicks(dlg.Edit(IDC_ANZAHL), QStringLiteral(" 42 "));
    dlg.Button(IDOK)->click();

    EXPECT_EQ(dlg.m_strName, QStringLiteral("Müller"));
    EXPECT_EQ(dlg.m_nAnzahl, 42);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_nDestroyed, 1);
}

TEST_F(DialogTest, TextFieldsHaveNoLengthLimit)
{
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QString longText = QString(100000, u'x') + QStringLiteral("Ende");
    dlg.Edit(IDC_NAME)->setText(longText);
    QTest::keyClick(dlg.Edit(IDC_NAME), Qt::Key_End);
    QTest::keyClicks(dlg.Edit(IDC_NAME), QStringLiteral("!"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), longText + u'!');
}

TEST_F(DialogTest, RefusedNumbersKeepTheDialogOpenWithTheFrameworkMessages)
{
    // A text that is no number leaves the member alone; a number out of range has already been taken
    // into it when the range check refuses it.
    struct Case
    {
        const char* typed;
        const char* message;
        int member;
    };
    const Case cases[] = {
        {"", "Please enter an integer.", 10},
        {"12a", "Please enter an integer.", 10},
        {"1 2", "Please enter an integer.", 10},
        {"99999999999", "Please enter an integer.", 10},
        {"+0", "Please enter an integer.", 10},
        {"-0", "Please enter an integer.", 10},
        {"201", "Please enter an integer between 0 and 200.", 201},
        {"-1", "Please enter an integer between 0 and 200.", -1},
    };
    for (const Case& c : cases) {
        messages.Clear();
        CProbeDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.Edit(IDC_ANZAHL)->setText(QString::fromUtf8(c.typed));
        dlg.Button(IDOK)->click();

        ASSERT_EQ(messages.Messages().size(), 1u) << "typed: " << c.typed;
        EXPECT_EQ(messages.Messages()[0].text, QString::fromUtf8(c.message)) << "typed: " << c.typed;
        EXPECT_EQ(dlg.m_nDestroyed, 0) << "the dialog stays open after: " << c.typed;
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_ANZAHL)) << "the refused field has the focus again";
        EXPECT_EQ(dlg.m_nAnzahl, c.member) << "typed: " << c.typed;
    }
}

TEST_F(DialogTest, EveryWayOfEndingDestroysTheWindowOnce)
{
    struct Case
    {
        const char* way;
        std::function<void(QWidget*)> end;
        int result;
    };
    const Case cases[] = {
        {"OK", [](QWidget* w) { static_cast<CDialog*>(w)->Button(IDOK)->click(); }, IDOK},
        {"Abbrechen", [](QWidget* w) { static_cast<CDialog*>(w)->Button(IDCANCEL)->click(); }, IDCANCEL},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QWidget* w) { w->close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        CProbeDlg dlg;
        AnswerNextModal(c.end);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.way;
        EXPECT_EQ(dlg.m_nDestroyed, 1) << c.way;
        EXPECT_FALSE(dlg.isVisible()) << c.way;
    }
}

TEST_F(DialogTest, EnterInAnEditRunsTheDefaultButton)
{
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QTest::keyClick(dlg.Edit(IDC_NAME), Qt::Key_Return);
    EXPECT_EQ(dlg.m_nWeiter, 1);
    EXPECT_EQ(dlg.m_nDestroyed, 0);
}

TEST_F(DialogTest, AnUnmovedDialogOpensCentredOnThePrimaryScreen)
{
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QRect frame = dlg.frameGeometry();
    EXPECT_EQ(frame.x(), (1024 - frame.width()) / 2);
    EXPECT_EQ(frame.y(), (768 - frame.height()) / 2);
}

TEST_F(DialogTest, AnUnmovedDialogOpensCentredOnAPrimaryScreenBesideAnother)
{
    // The primary screen is the right one of two: its centre, not that of a rectangle at 0,0.
    SetScreenGeometryOverride(QRect(1280, 0, 1024, 768));
    CProbeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QRect frame = dlg.frameGeometry();
    EXPECT_EQ(frame.x(), 1280 + (1024 - frame.width()) / 2);
    EXPECT_EQ(frame.y(), (768 - frame.height()) / 2);
}
