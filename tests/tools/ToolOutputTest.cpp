// The output options of all commands, --ausgabe and --pdf, follow the same rules: a name that cannot be
// used is refused in a German sentence before anything is written, the log book is never the output,
// not even under another name, and a text without a name goes to standard output.
#include "ToolSupport.h"

#include "support/TempLogbook.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One entry with its three sheets, beside a folder, a note and two links to the log book.
class ToolOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_book.Exec("INSERT INTO Formular (ID, Veranstaltung, Disziplin, Datum, Ergebnis) VALUES (1, 'Liga', "
                    "'LG', 45000, 285)");
        for (int p = 0; p < 3; ++p)
            m_book.Exec("INSERT INTO Disziplin (ID, Ergebnis) VALUES (?1, 95)", {10 + p});
        ASSERT_TRUE(QDir(m_book.Dir()).mkdir(QStringLiteral("Ordner")));
        QFile note(In("Notiz.txt"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.close();
        ASSERT_TRUE(QFile::link(m_book.Path(), In("Verweis.csv")));
        ASSERT_TRUE(QFile::link(m_book.Path(), In("Verweis.pdf")));
    }

    QString In(const QString& name) const { return QDir(m_book.Dir()).filePath(name); }

    CTempLogbook m_book;
};

} // namespace

TEST_F(ToolOutputTest, AnOutputThatCannotBeUsedIsRefusedAndNothingIsWritten)
{
    const QString itself =
        QStringLiteral("Die Ausgabe \"%1\" ist das Schießbuch selbst; es bleibt unverändert.");
    const QString pdfItself =
        QStringLiteral("Das PDF \"%1\" wäre das Schießbuch selbst; es bleibt unverändert.");
    const QString noPdf = QStringLiteral("Es fehlt die Datei für das PDF: --pdf DATEI.");
    const struct
    {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"export", "--ausgabe", "Verweis.csv"}, itself.arg(In("Verweis.csv"))},
        {{"auswertung", "--ausgabe", "Zheft.mdb"}, itself.arg(m_book.Path())},
        {{"auswertung", "--ausgabe", "Verweis.csv"}, itself.arg(In("Verweis.csv"))},
        {{"auswertung", "--ausgabe", "Ordner"},
         QStringLiteral("\"%1\" ist ein Ordner. Bitte einen Dateinamen für die Ausgabe angeben.")
             .arg(In("Ordner"))},
        {{"auswertung", "--ausgabe", "Notiz.txt/a.txt"},
         QStringLiteral("Die Auswertung kann nicht nach \"%1\" geschrieben werden: \"%2\" ist eine Datei und "
                        "kein Ordner.")
             .arg(In("Notiz.txt/a.txt"), In("Notiz.txt"))},
        // A search the log book cannot answer fails once the file is open: it must not stay behind.
        {{"export", "--suche", "[Nix] = 1", "--ausgabe", "e.csv"},
         QStringLiteral("Die Suche oder Sortierung wird nicht verstanden: ")},
        {{"nachweis", "--regel", "erwerb", "--pdf="},
         QStringLiteral("Der Option --pdf fehlt der Dateiname.")},
        {{"nachweis", "--regel", "erwerb", "--pdf", "Verweis.pdf"}, pdfItself.arg(In("Verweis.pdf"))},
        {{"drucken", "1", "--pdf="}, noPdf},
        {{"drucken", "1", "--pdf", "Verweis.pdf"}, pdfItself.arg(In("Verweis.pdf"))},
        {{"formblatt", "--pdf="}, noPdf},
    };
    const QStringList before = Listing(m_book.Dir());
    const QByteArray book = Digest(m_book.Path());
    for (const auto& c : cases) {
        const std::string call = c.arguments.join(u' ').toStdString();
        const SToolRun run = RunTool(c.arguments, m_book.Dir());
        EXPECT_EQ(run.exitCode, 2) << call;
        EXPECT_TRUE(run.out.isEmpty()) << call << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("zielheft-tool: ") + c.says))
            << call << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << call << ": " << run.err.toStdString();
        EXPECT_EQ(Listing(m_book.Dir()), before) << call;
    }
    EXPECT_EQ(Digest(m_book.Path()), book);
}

TEST_F(ToolOutputTest, ATextWithoutANameGoesToStandardOutputAndWithOneIntoTheFileAlone)
{
    const QStringList calls[] = {
        {"export"},     {"export", "--format", "json"},    {"export", "--schuesse"},
        {"auswertung"}, {"auswertung", "--format", "csv"},
    };
    const QStringList before = Listing(m_book.Dir());
    for (const QStringList& call : calls) {
        const std::string name = call.join(u' ').toStdString();
        const SToolRun plain = RunTool(call, m_book.Dir());
        ASSERT_EQ(plain.exitCode, 0) << name << ": " << plain.err.toStdString();
        ASSERT_FALSE(plain.out.isEmpty()) << name;
        // "-" and an empty name are standard output too; neither makes a file.
        for (const QStringList& unnamed : {QStringList{"--ausgabe", "-"}, QStringList{"--ausgabe="}}) {
            const SToolRun run = RunTool(call + unnamed, m_book.Dir());
            EXPECT_EQ(run.exitCode, 0) << name << ' ' << unnamed.join(u' ').toStdString();
            EXPECT_EQ(run.out, plain.out) << name << ' ' << unnamed.join(u' ').toStdString();
            EXPECT_EQ(Listing(m_book.Dir()), before) << name << ' ' << unnamed.join(u' ').toStdString();
        }
        const SToolRun toFile = RunTool(call + QStringList{"--ausgabe", "Ausgabe.txt"}, m_book.Dir());
        EXPECT_EQ(toFile.exitCode, 0) << name << ": " << toFile.err.toStdString();
        EXPECT_TRUE(toFile.err.isEmpty()) << name << ": " << toFile.err.toStdString();
        // Standard output only says where the result went.
        EXPECT_TRUE(QString::fromUtf8(toFile.out).contains(In("Ausgabe.txt"))) << toFile.out.toStdString();
        QFile written(In("Ausgabe.txt"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(written.readAll(), plain.out) << name;
        written.close();
        QStringList with = before;
        with << QStringLiteral("Ausgabe.txt");
        with.sort();
        EXPECT_EQ(Listing(m_book.Dir()), with) << name;
        ASSERT_TRUE(QFile::remove(In("Ausgabe.txt")));
    }
}
