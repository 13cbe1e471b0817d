/*
 * Runs the application's start inside the test process and checks what it leaves behind: the index
 * dialog's caption, the recorded warnings, the open registry keys, Qt's button texts and the
 * settings file. Where the registry matters, a test puts a store in place first, because the start
 * takes the browser version from it; StartAndClose then dismisses the modal dialog. The store and
 * the application name belong to the whole process, so the fixture resets both after each test.
 */
#include "app/LogbookApp.h"
#include "platform/Dialog.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace {

const QString kIE = QStringLiteral("Software\\Microsoft\\Internet Explorer");
const QString kWarning =
    QStringLiteral("Onlinehilfe nicht verfügbar, bitte Internet Explorer Version 4 oder höher installieren");

class LogbookAppTest : public CLogbookTest
{
protected:
    ~LogbookAppTest() override
    {
        SetRegistryStore(nullptr);
        QCoreApplication::setApplicationName(m_strAppName);
    }

    // Runs the start, closes the index dialog with Escape as soon as it shows, and returns its caption.
    QString StartAndClose(CLogbookApp& app)
    {
        QString caption;
        // The answer has to be arranged before the start, since InitInstance does not return while
        // the modal dialog is open. The reference to caption stays valid because the dialog is
        // closed within that call.
        AnswerNextModal([&caption](QWidget* dialog) {
            caption = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // False is the normal result here: by MFC's convention it means that no message loop
        // follows, and the dialog has already run.
        EXPECT_FALSE(app.InitInstance());
        return caption;
    }

    QString m_strAppName = QCoreApplication::applicationName();
};

} // namespace

TEST_F(LogbookAppTest, BrowserVersionDecidesTheWarning)
{
    struct Case
    {
        const char* what;
        std::function<void(CRegistryStore&)> fill;
        int version;
    };
    const auto version = [](const char* text) {
        return [text](CRegistryStore& s) {
            s.SetString(HKEY_LOCAL_MACHINE, kIE, QStringLiteral("Version"), QString::fromLatin1(text));
        };
    };
    // The expected numbers match C's integer parsing with a detected base: "0x10" is hexadecimal
    // 16, while "08.5" is taken as octal, stops at the 8 and yields 0. Text without a leading
    // number, a missing value and a key that cannot be opened give 3, which still counts as too
    // old.
    const Case cases[] = {
        {"6.0.1", version("6.0.1"), 6},
        {"4.72.1", version("4.72.1"), 4},
        {"5.50", version("5.50"), 5},
        {"0x10", version("0x10"), 16},
        {"3.02", version("3.02"), 3},
        {"08.5", version("08.5"), 0},
        {"Version 6", version("Version 6"), 3},
        {"empty text", version(""), 3},
        {"value missing", [](CRegistryStore& s) { s.AddKey(HKEY_LOCAL_MACHINE, kIE); }, 3},
        {"key missing", [](CRegistryStore&) {}, 3},
        {"key not writable", [](CRegistryStore& s) { s.AddKey(HKEY_LOCAL_MACHINE, kIE, false); }, 3},
    };
    for (const Case& c : cases) {
        auto store = std::make_shared<CRegistryStore>();
        c.fill(*store);
        SetRegistryStore(store);
        messages.Clear();
        EXPECT_EQ(CLogbookApp::GetIEMajorVersion(), c.version) << c.what;

        CLogbookApp app;
        EXPECT_EQ(StartAndClose(app), QStringLiteral(" Kimmwerk Zielheft - Index"))
            << "the index opens: " << c.what;
        // Version 4 is the first one accepted, so 3 and 0 both warn. The size is asserted because
        // the next lines index the first message.
        if (c.version < 4) {
            ASSERT_EQ(messages.Messages().size(), 1u) << c.what;
            EXPECT_EQ(messages.Messages()[0].text, kWarning);
            EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
        } else {
            EXPECT_TRUE(messages.Messages().empty()) << c.what;
        }
        EXPECT_EQ(RegOpenKeyCount(), 0) << "no key left open: " << c.what;
    }
}

TEST_F(LogbookAppTest, NormalStartShowsNoWarning)
{
    SetRegistryStore(nullptr);
    EXPECT_GE(CLogbookApp::GetIEMajorVersion(), 6);
    CLogbookApp app;
    StartAndClose(app);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(LogbookAppTest, QtsOwnButtonsSpeakGermanAfterTheStartWhateverTheSystemLanguage)
{
    // Begin without the translation an earlier start in this process may have installed.
    for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "run under LANG=C.UTF-8";
    // Pins the untranslated starting point; otherwise the German texts below could not be credited
    // to the start.
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    CLogbookApp app;
    StartAndClose(app);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Speichern"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Schließen"));

    // A second start installs nothing twice.
    StartAndClose(app);
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_TRUE(CLogbookApp::LoadQtTranslations());
}

TEST_F(LogbookAppTest, ApplicationNameIsTheExecutablesBaseName)
{
    EXPECT_EQ(CLogbookApp::ApplicationNameFrom(QStringLiteral("/usr/local/bin/zielheft")),
              QStringLiteral("zielheft"));
    EXPECT_EQ(CLogbookApp::ApplicationNameFrom(QStringLiteral("C:/Programme/Zielheft.exe")),
              QStringLiteral("Zielheft"));
    // Only the last suffix goes, so a dot within the name survives.
    EXPECT_EQ(CLogbookApp::ApplicationNameFrom(QStringLiteral("./mein.heft.exe")),
              QStringLiteral("mein.heft"));
}

TEST_F(LogbookAppTest, RenamedExecutableChangesCaptionAndSettingsFile)
{
    QCoreApplication::setApplicationName(
        CLogbookApp::ApplicationNameFrom(QStringLiteral("/opt/bin/Vereinsheft")));
    // An empty store has no browser key, so the version falls back to 3 and the start shows the
    // one warning whose caption is checked below.
    auto store = std::make_shared<CRegistryStore>();
    SetRegistryStore(store);
    CLogbookApp app;
    StartAndClose(app);

    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, QStringLiteral("Vereinsheft"));
    EXPECT_TRUE(SettingsFile().endsWith(QStringLiteral("/Kimmwerk/Vereinsheft.conf")));
    EXPECT_TRUE(QFile::exists(SettingsFile())) << "the index dialog saved its place under the new name";
    // The default of -1 stands for a value that was never stored, so a result from 0 up shows that
    // the position was written.
    EXPECT_GE(CProfile::GetProfileInt(QStringLiteral("MainDlg"), QStringLiteral("x"), -1), 0);
}
