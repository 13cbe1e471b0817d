#include "backup/LogbookCheck.h"
#include "logbook/EntryRowReader.h"
#include "logbook/SheetKey.h"
#include "support/TempLogbook.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

// A file written by other means may hold entries that cannot carry sheets: a negative one, and ones too
// large for their keys, up to the largest number the engine keeps. Whoever wrote it gave them the rows
// "× 10 + position" makes wherever that does not overflow. The check and the entry reader must read the
// same rule: every sheet row is either read as its entry's sheet or named by the check as belonging to
// no entry, never both and never neither.
TEST(LogbookCheckTest, TheCheckAndTheReaderAgreeOnWhichRowsAreAnEntrysSheets)
{
    const qint64 kLargest = std::numeric_limits<qint64>::max();
    CTempLogbook book;
    for (const qint64 id : {qint64(1), qint64(2), qint64(-3), qint64(214748365), kLargest})
        book.Exec(
            QStringLiteral("INSERT INTO Formular (ID, Veranstaltung, Datum) VALUES (?1, 'Training', 45000)"),
            {id});
    const std::set<qint64> sheets = {10,  11,  12,  20,         21,         22,
                                     -30, -29, -28, 2147483650, 2147483651, 2147483652};
    for (const qint64 id : sheets)
        book.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (?1)"), {id});

    CLogbookCheck::SReport report;
    ASSERT_EQ(CLogbookCheck::Run(book.Path(), report), CLogbookCheck::Findings)
        << report.strError.toStdString();
    const QStringList& findings = report.findings;
    // Each entry that cannot carry sheets is named for its key, and for nothing else.
    for (const QString& named : {QStringLiteral("Eintrag -3: der Schlüssel ist negativ"),
                                 QStringLiteral("Eintrag 214748365: der Schlüssel ist zu groß"),
                                 QStringLiteral("Eintrag %1: der Schlüssel ist zu groß").arg(kLargest)}) {
        EXPECT_EQ(findings.filter(named).size(), 1) << named.toStdString();
        EXPECT_EQ(findings.filter(named.section(u':', 0, 0) + u':').size(), 1) << named.toStdString();
    }
    std::set<qint64> orphans;
    static const QRegularExpression s_orphan(
        QStringLiteral("^Blatt (-?\\d+): es gehört zu keinem Eintrag\\.$"));
    for (const QString& finding : findings)
        if (const QRegularExpressionMatch match = s_orphan.match(finding); match.hasMatch())
            orphans.insert(match.captured(1).toLongLong());
    EXPECT_EQ(findings.size(), 3 + int(orphans.size())) << findings.join(u'\n').toStdString();

    std::set<qint64> read;
    int nEntries = 0;
    CEntryRowReader::Read(
        {},
        [&](const SEntryRow& row) {
            ++nEntries;
            for (int p = 0; p < CSheetKey::kPositionCount; ++p) {
                if (!row.sheets[size_t(p)].bPresent)
                    continue;
                const std::optional<qint64> key = CSheetKey::Of(row.nID, p);
                EXPECT_TRUE(key.has_value()) << "entry " << row.nID << " read with a sheet it cannot carry";
                if (key)
                    read.insert(*key);
            }
            return true;
        },
        book.Path(), CEntryRowReader::ByKey);
    EXPECT_EQ(nEntries, 5) << "an entry that carries no sheets is still read";

    EXPECT_EQ(read, (std::set<qint64>{10, 11, 12, 20, 21, 22}));
    std::set<qint64> both;
    std::set_intersection(read.begin(), read.end(), orphans.begin(), orphans.end(),
                          std::inserter(both, both.end()));
    EXPECT_TRUE(both.empty()) << "read as a sheet and named as belonging to no entry";
    std::set<qint64> either = read;
    either.insert(orphans.begin(), orphans.end());
    EXPECT_EQ(either, sheets) << "every row is one or the other";
}

// The check only reads: also a file another program left in write-ahead mode, which a reading
// connection of the engine would otherwise leave two helper files beside.
TEST(LogbookCheckTest, TheCheckLeavesNoFileBesideALogBookInWriteAheadMode)
{
    CTempLogbook book;
    book.Exec(QStringLiteral("INSERT INTO Formular (ID, Veranstaltung) VALUES (1, 'Training')"));
    for (int p = 0; p < 3; ++p)
        book.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (?1)"), {10 + p});
    book.Exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    QFile file(book.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_EQ(before.at(18), 2) << "the file is in write-ahead mode";

    CLogbookCheck::SReport report;
    EXPECT_EQ(CLogbookCheck::Run(book.Path(), report), CLogbookCheck::Sound) << report.strError.toStdString();
    EXPECT_EQ(report.nEntries, 1);
    for (const char* beside : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(book.Path() + QLatin1String(beside))) << beside;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// A target of 20 km read from a file written by other means is not scored with; the check names it, with
// the length, so that the shooter can mend it, and passes a target within a metre.
TEST(LogbookCheckTest, AnOwnTargetLongerThanAMetreIsNamed)
{
    CTempLogbook book;
    book.Exec(QStringLiteral("INSERT INTO Scheiben (Nummer, Name, Ringbreite, Zehnerring, Ring1) VALUES (8, "
                             "'Stand', 250, 50, 4550)"));
    book.Exec(QStringLiteral("INSERT INTO Scheiben (Nummer, Name, Ringbreite, Zehnerring, Ring1) VALUES (9, "
                             "'Riesig', 2000000000, 50, 100000)"));
    CLogbookCheck::SReport report;
    ASSERT_EQ(CLogbookCheck::Run(book.Path(), report), CLogbookCheck::Findings)
        << report.strError.toStdString();
    EXPECT_EQ(report.findings, QStringList{QStringLiteral(
                                   "Scheibe 9 (\"Riesig\"): [Ringbreite] ist 20000000 mm lang, mehr als 1000 "
                                   "mm; mit dieser Scheibe wird nicht gewertet.")});
}

// Each way a sheet's shots can disagree with what it keeps, one entry each, and one sheet as the program
// keeps it: each is named once with its entry, position and shot, and nothing else is.
TEST(LogbookCheckTest, EachShotThatDisagreesWithItsSheetIsNamedOnce)
{
    CTempLogbook book;
    // Air-rifle target (item 1): the centre is 10.9, 5 mm out 9.0.
    const struct
    {
        int nErgebnis, nSchusszahl;
        const char* shots; // (Nummer, Serie, Wert, X, Y) rows
        const char* finding;
    } sheets[] = {
        {199, 2, "(1, 1, 109, 0, 0), (2, 1, 90, 300, 400)", nullptr},
        {194, 2, "(1, 1, 109, 0, 0), (2, 1, 85, 300, 400)",
         "Eintrag 2, Liegend: Schuss 2 hat den Wert 8,5, seine Lage auf der Scheibe ergibt 9,0."},
        {109, 1, "(1, 1, 109, 0, 0), (2, 1, 100, 100001, 0)",
         "Eintrag 3, Liegend: Schuss 2 ist ungültig: er liegt mehr als einen Meter neben der Mitte (x "
         "1000,01 mm, "
         "y 0,00 mm); er zählt nicht."},
        {199, 2, "(1, 1, 109, 0, 0), (2, 3, 90, 300, 400)",
         "Eintrag 4, Liegend: Schuss 2 gehört zur Serie 3, das Blatt hat nur 2 Schüsse."},
        {200, 2, "(1, 1, 109, 0, 0), (2, 1, 90, 300, 400)",
         "Eintrag 5, Liegend: Das Ergebnis ist 20,0, die gezählten Schüsse ergeben 19,9."},
    };
    for (int i = 0; i < int(std::size(sheets)); ++i) {
        const int id = i + 1;
        book.Exec(
            QStringLiteral("INSERT INTO Formular (ID, Veranstaltung, Datum) VALUES (?1, 'Training', 45000)"),
            {id});
        book.Exec(QStringLiteral(
                      "INSERT INTO Disziplin (ID, Scheibe, Ergebnis, Schusszahl) VALUES (?1, 1, ?2, ?3), "
                      "(?1 + 1, 0, 0, 0), (?1 + 2, 0, 0, 0)"),
                  {id * 10, sheets[i].nErgebnis, sheets[i].nSchusszahl});
        book.Exec(
            QStringLiteral("INSERT INTO Schuesse (Blatt, Nummer, Serie, Wert, X, Y) SELECT ?1 + column1 * 0, "
                           "column1, column2, column3, column4, column5 FROM (VALUES %1)")
                .arg(QLatin1String(sheets[i].shots)),
            {id * 10});
    }

    CLogbookCheck::SReport report;
    ASSERT_EQ(CLogbookCheck::Run(book.Path(), report), CLogbookCheck::Findings)
        << report.strError.toStdString();
    QStringList expected;
    for (const auto& sheet : sheets)
        if (sheet.finding)
            expected << QString::fromUtf8(sheet.finding);
    EXPECT_EQ(report.findings, expected) << report.findings.join(u'\n').toStdString();
}
