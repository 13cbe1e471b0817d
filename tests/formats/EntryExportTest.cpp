#include "formats/EntryExport.h"
#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "formats/ExportWriter.h"
#include "logbook/CompleteSet.h"
#include "logbook/Targets.h"
#include "logbook/Weapons.h"
#include "support/TempLogbook.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The bytes one writer gives for what write puts into one record of a single column "Text", without
// the byte-order mark and the header.
QByteArray OneRecord(CExportWriter::Format format, bool bRaw,
                     const std::function<void(CExportWriter&)>& write,
                     const QStringList& columns = {QStringLiteral("Text")})
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CExportWriter w(buffer, format, columns);
    w.SetRawTexts(bRaw);
    EXPECT_TRUE(w.Begin());
    w.BeginRecord();
    write(w);
    EXPECT_TRUE(w.EndRecord());
    EXPECT_TRUE(w.End());
    const QByteArray all = buffer.data();
    if (format == CExportWriter::Json)
        return all;
    const QByteArray header = "\xEF\xBB\xBF" + columns.join(u';').toUtf8() + "\r\n";
    EXPECT_TRUE(all.startsWith(header));
    return all.mid(header.size());
}

// A text that a spreadsheet would read as a formula gets an apostrophe in front; the quoting rules then
// apply to the field as written. Without the guard (--roh) every text is as before.
TEST(ExportWriterTest, TextsThatBeginLikeAFormulaGetAnApostropheUnlessRaw)
{
    const struct
    {
        const char* text;
        const char* guarded;
        const char* raw;
    } cases[] = {
        {"=SUMME(A1)", "'=SUMME(A1)", "=SUMME(A1)"},
        {"+49 171 2345678", "'+49 171 2345678", "+49 171 2345678"},
        {"-5 Ringe", "'-5 Ringe", "-5 Ringe"},
        {"@Verein", "'@Verein", "@Verein"},
        {"-", "'-", "-"},
        // A leading tab no longer begins the field once the apostrophe does: no quotes for it alone.
        {"\tEingerückt", "'\tEingerückt", "\"\tEingerückt\""},
        // A carriage return is quoted anyway; the apostrophe goes inside the quotes.
        {"\rZeile", "\"'\rZeile\"", "\"\rZeile\""},
        {"=A1;B1", "\"'=A1;B1\"", "\"=A1;B1\""},
        {"=\"x\"", "\"'=\"\"x\"\"\"", "\"=\"\"x\"\"\""},
        {"- ", "\"'- \"", "\"- \""},
        // Not at the start, after a blank, or already an apostrophe: nothing to guard.
        {"Groß-Gerau", "Groß-Gerau", "Groß-Gerau"},
        {"a=b", "a=b", "a=b"},
        {" =1", "\" =1\"", "\" =1\""},
        {"'=schon Text", "'=schon Text", "'=schon Text"},
        {"10 m", "10 m", "10 m"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto write = [&](CExportWriter& w) { w.Text(text); };
        EXPECT_EQ(OneRecord(CExportWriter::Csv, false, write), QByteArray(c.guarded) + "\r\n")
            << "guarded: " << c.text;
        EXPECT_EQ(OneRecord(CExportWriter::Csv, true, write), QByteArray(c.raw) + "\r\n")
            << "raw: " << c.text;
        // The same text given as its bytes, as the export hands over the log book's texts.
        const QByteArray utf8 = text.toUtf8();
        EXPECT_EQ(
            OneRecord(CExportWriter::Csv, false, [&](CExportWriter& w) { w.Text(QByteArrayView(utf8)); }),
            QByteArray(c.guarded) + "\r\n")
            << "bytes: " << c.text;
    }
}

// Numbers and dates are no texts: a negative number stays a number for the spreadsheet, and JSON, read
// by programs, never gets the apostrophe.
TEST(ExportWriterTest, NumbersDatesAndJsonAreNeverGuarded)
{
    const QStringList columns{"Zahl", "Ergebnis", "Abweichung", "Datum", "Uhrzeit"};
    const auto write = [](CExportWriter& w) {
        w.Number(-5);
        w.Score(-15);
        w.Decimal(-125, 2);
        w.Date(COleDateTime(2023, 3, 15, 0, 0, 0));
        w.Time(COleDateTime(1899, 12, 30, 14, 30, 0));
    };
    for (const bool bRaw : {false, true})
        EXPECT_EQ(OneRecord(CExportWriter::Csv, bRaw, write, columns), "-5;-1,5;-1,25;15.03.2023;14:30\r\n")
            << "raw: " << bRaw;
    EXPECT_EQ(OneRecord(CExportWriter::Json, false,
                        [](CExportWriter& w) { w.Text(QStringLiteral("=SUMME(A1)")); },
                        {QStringLiteral("Bemerkung")}),
              "[\n{\"Bemerkung\":\"=SUMME(A1)\"}\n]\n");
}

// A text with bytes that are no UTF-8, or with a character QString keeps but the quick way does not
// take (U+FFFF), still gets its quotes and escapes for every separator, quote or control character in it.
TEST(ExportWriterTest, TextsOffTheQuickWayAreQuotedAndEscapedAsAnyOther)
{
    const QByteArray nonCharacter = QString(QChar(0xFFFF)).toUtf8(); // EF BF BF, kept by QString
    const struct
    {
        QByteArray bytes;
        QByteArray csv;
        QByteArray json;
    } cases[] = {
        {"\xFF;x", "\"\xEF\xBF\xBD;x\"", "\"\xEF\xBF\xBD;x\""},
        {"\xE2\"q\"", "\"\xEF\xBF\xBD\"\"q\"\"\"", "\"\xEF\xBF\xBD\\\"q\\\"\""},
        {"\x80\n", "\"\xEF\xBF\xBD\n\"", "\"\xEF\xBF\xBD\\n\""},
        {nonCharacter + "\\;", "\"" + nonCharacter + "\\;\"", "\"" + nonCharacter + "\\\\;\""},
        {"ok\xC3\xBC", "ok\xC3\xBC", "\"ok\xC3\xBC\""},
    };
    for (const auto& c : cases) {
        const auto write = [&](CExportWriter& w) { w.Text(QByteArrayView(c.bytes)); };
        EXPECT_EQ(OneRecord(CExportWriter::Csv, true, write), c.csv + "\r\n") << c.bytes.toHex().constData();
        EXPECT_EQ(OneRecord(CExportWriter::Json, true, write, {QStringLiteral("T")}),
                  "[\n{\"T\":" + c.json + "}\n]\n")
            << c.bytes.toHex().constData();
    }
    // The same through a QString that holds the noncharacter.
    EXPECT_EQ(OneRecord(CExportWriter::Csv, true,
                        [](CExportWriter& w) { w.Text(QString(QChar(0xFFFF)) + QStringLiteral(";x")); }),
              "\"" + nonCharacter + ";x\"\r\n");
}

class EntryExportTest : public ::testing::Test
{
protected:
    // The CSV records of an export with texts as stored, split into their fields; the texts of these
    // tests hold no separator, quote or line break.
    QList<QList<QByteArray>> Records(const CEntryExport::SOptions& given = {})
    {
        CEntryExport::SOptions options = given;
        options.bRawTexts = true;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        qint64 nWritten = 0;
        EXPECT_EQ(CEntryExport::Write(buffer, options, nWritten), CEntryExport::Done);
        QList<QByteArray> lines = buffer.data().split('\n');
        EXPECT_EQ(lines.takeLast(), "");
        lines.removeFirst(); // the header
        QList<QList<QByteArray>> records;
        for (QByteArray& line : lines) {
            EXPECT_TRUE(line.endsWith('\r'));
            line.chop(1);
            records << line.split(';');
        }
        EXPECT_EQ(nWritten, records.size());
        return records;
    }

    // Column numbers of the export (see CEntryExport::ColumnNames).
    static constexpr int kNr = 0;
    static constexpr int kVeranstaltung = 3;
    static int Sheet(int position, int column) { return 12 + position * 29 + column; }
    static constexpr int kUhrzeit = 0;
    static constexpr int kStand = 5;
    static constexpr int kErgebnis = 6;

    CTempLogbook log;
};

// The export copies a stored text's bytes where they are UTF-8 as the dialogs read it, and takes the
// dialogs' reading (a replacement character for what is no UTF-8) otherwise: the file holds what the
// window shows, byte for byte, however the text got into the log book.
TEST_F(EntryExportTest, TextsAreWrittenAsTheDialogsReadThem)
{
    const struct
    {
        const char* hex;      // the stored bytes
        const char* expected; // what the export must write; nullptr: as the entry list reads it
    } cases[] = {
        {"4B7265697369", "Kreisi"},
        {"536368C3BC747A656E68617573", "Sch\xC3\xBCtzenhaus"}, // ü
        {"F09F8EAF", "\xF0\x9F\x8E\xAF"},                      // a target emoji, four bytes
        {"EFBBBF4C696761", "\xEF\xBB\xBFLiga"},                // a leading byte-order mark stays
        {"41004243", nullptr},                                 // a NUL inside
        {"4B7265FF6973", "Kre\xEF\xBF\xBDis"},                 // a byte that begins nothing
        {"80", "\xEF\xBF\xBD"},                                // a lone continuation byte
        {"C0AF", nullptr},                                     // overlong "/"
        {"EDA080", nullptr},                                   // a surrogate half
        {"EFBFBF", nullptr},                                   // the noncharacter U+FFFF
        {"F4908080", nullptr},                                 // beyond U+10FFFF
        {"E282", nullptr},                                     // cut short
    };
    for (const auto& c : cases)
        log.Exec(QStringLiteral("INSERT INTO Formular (Veranstaltung) VALUES (CAST(x'%1' AS TEXT))")
                     .arg(QLatin1String(c.hex)));
    CEntryExport::SOptions options;
    options.strSort = QStringLiteral("[ID]");
    const QList<QList<QByteArray>> records = Records(options);
    ASSERT_EQ(records.size(), qsizetype(std::size(cases)));

    CCompleteSet set;
    set.m_strSort = QStringLiteral("[ID]");
    set.Open();
    for (qsizetype i = 0; i < records.size(); ++i, set.MoveNext()) {
        ASSERT_FALSE(set.IsEOF());
        const auto& c = cases[i];
        const QByteArray shown = set.m_Veranstaltung.toUtf8();
        if (c.expected) {
            EXPECT_EQ(shown, QByteArray(c.expected)) << c.hex << ": the list reads it so";
        }
        EXPECT_EQ(records[i][kVeranstaltung], shown) << c.hex;
    }
}

// The export holds exactly the rows of the entry list in the list's order, ties included: the same
// filter and sort texts give the same keys as a walk of the list's record set.
TEST_F(EntryExportTest, RowsComeInTheOrderOfTheEntryList)
{
    const struct
    {
        const char* veranstaltung;
        const char* anlage;
        double datum;
        int ergebnis;
    } entries[] = {
        {"b", "Halle", 45000, 950},  {"A", "Nord", 45001, 950}, {"ä", "Halle", 45000, 960},
        {"a", "Süd", 0, 940},        {"B", "", 45002, 950},     {"", "Halle", 45001, 970},
        {"co-op", "Nord", 45000, 0}, {"coop", "Süd", -3, 950},  {"ss", "Halle", 45003, 940},
        {"ß", "Nord", 45003, 960},
    };
    for (const auto& e : entries)
        log.AddEntry(QString::fromUtf8(e.veranstaltung), QString::fromUtf8(e.anlage), {}, e.datum,
                     e.ergebnis);
    log.Exec("INSERT INTO Formular (Veranstaltung, Datum) VALUES (NULL, NULL)");

    const struct
    {
        const char* filter;
        const char* sort;
    } cases[] = {
        {"", ""},
        {"", "[Datum] DESC"},
        {"", "[Datum]"},
        {"", "[Veranstaltung]"},
        {"", "[Veranstaltung] DESC"},
        {"", "[Anlage] DESC"},
        {"", "[Ergebnis]"},
        {"[Anlage] Like 'Halle'", "[Ergebnis] DESC"},
        {"[Veranstaltung] Like 'c*'", "[Veranstaltung]"},
        {"[Datum] >= #03/15/2023# AND [Datum] < #03/17/2023#", "[Datum] DESC"},
        {"[Veranstaltung] Like 'niemand'", "[Datum] DESC"},
    };
    for (const auto& c : cases) {
        CEntryExport::SOptions options;
        options.strFilter = QString::fromUtf8(c.filter);
        options.strSort = QString::fromUtf8(c.sort);
        QList<QByteArray> exported;
        for (const QList<QByteArray>& record : Records(options))
            exported << record[kNr];

        QList<QByteArray> listed;
        CCompleteSet set;
        set.m_strFilter = options.strFilter;
        set.m_strSort = options.strSort;
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            listed << QByteArray::number(qint64(set.m_ID));
        set.Close();
        EXPECT_EQ(exported, listed) << c.filter << " / " << c.sort;
    }
}

// A sheet key is the entry's key times ten plus the position and must fit in 32 bits. Around that edge
// the export takes exactly the sheets that fit; a row beyond it, written by other means, is no sheet.
TEST_F(EntryExportTest, OnlySheetsWhoseKeysFitIn32BitsBelongToTheirEntry)
{
    // 214748364 · 10 + 2 = 2147483642 fits; 214748365 · 10 = 2147483650 does not. Below zero no entry
    // carries sheets, not even -214748365, whose key · 10 + 2 = -2147483648 would still fit 32 bits.
    for (const qint64 id : {qint64(214748364), qint64(214748365), qint64(-214748365)}) {
        log.Exec("INSERT INTO Formular (ID, Veranstaltung) VALUES (?1, 'Rand')", {id});
        for (int position = 0; position < 3; ++position)
            log.Exec("INSERT INTO Disziplin (ID, Stand, Ergebnis, Uhrzeit) VALUES (?1, ?2, ?3, 0.5)",
                     {id * 10 + position, QStringLiteral("Stand %1").arg(position), 900 + position});
    }
    CEntryExport::SOptions options;
    options.strSort = QStringLiteral("[ID] DESC");
    const QList<QList<QByteArray>> records = Records(options);
    ASSERT_EQ(records.size(), 3);
    const struct
    {
        const char* nr;
        bool present[3];
    } expected[] = {
        {"214748365", {false, false, false}},
        {"214748364", {true, true, true}},
        {"-214748365", {false, false, false}},
    };
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray>& record = records[i];
        EXPECT_EQ(record[kNr], expected[i].nr);
        for (int position = 0; position < 3; ++position) {
            const bool bPresent = expected[i].present[position];
            // A missing sheet writes the values of a new one: no stand, 0,0 rings, 00:00.
            EXPECT_EQ(record[Sheet(position, kStand)],
                      bPresent ? "Stand " + QByteArray::number(position) : "")
                << expected[i].nr << " position " << position;
            EXPECT_EQ(record[Sheet(position, kErgebnis)],
                      bPresent ? "90," + QByteArray::number(position) : "0,0")
                << expected[i].nr << " position " << position;
            EXPECT_EQ(record[Sheet(position, kUhrzeit)], bPresent ? "12:00" : "00:00")
                << expected[i].nr << " position " << position;
        }
    }
}

// The export reads in a transaction of the shared connection. However it ends (done, stopped, a device
// that refuses to write, a search it does not understand), that transaction is over, and what the
// program wrote while the export let events run is kept in the file.
TEST_F(EntryExportTest, EveryEndOfAnExportLeavesTheLogBookFreeAndKeepsWhatWasWritten)
{
    for (int i = 0; i < 600; ++i)
        log.AddEntry(QStringLiteral("Training %1").arg(i));

    // Stopped from the progress, which saves an entry first as a dialog's handler would.
    {
        CCompleteSet open; // the entry list's set, open through the whole export
        open.Open();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CEntryExport::SOptions options;
        options.progress = [](qint64) {
            CCompleteSet set;
            set.Open();
            set.AddNew();
            set.m_Veranstaltung = QStringLiteral("Während des Exports");
            set.Update();
            set.Close();
            return false;
        };
        qint64 nWritten = 0;
        EXPECT_EQ(CEntryExport::Write(buffer, options, nWritten), CEntryExport::Cancelled);
        EXPECT_EQ(nWritten, 256);
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    }
    EXPECT_EQ(log.Count("SELECT COUNT(*) FROM Formular WHERE Veranstaltung = 'Während des Exports'"), 1)
        << "written on its own connection's file, not rolled back with the export";

    // A device that refuses the first write.
    {
        QBuffer closed; // never opened: every write fails
        qint64 nWritten = 0;
        EXPECT_EQ(CEntryExport::Write(closed, {}, nWritten), CEntryExport::WriteFailed);
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    }

    // A search it does not understand.
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CEntryExport::SOptions options;
        options.strFilter = QStringLiteral("[Veranstaltung] Like 'a' OR 1=1");
        qint64 nWritten = 0;
        try {
            CEntryExport::Write(buffer, options, nWritten);
            ADD_FAILURE() << "the search was taken";
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.m_nErrorCode, CDaoException::SyntaxError) << e.what();
        }
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
        EXPECT_EQ(nWritten, 0);
    }

    // The file is free for a writer of another program, and a whole export sees every entry.
    log.Exec("INSERT INTO Formular (Veranstaltung) VALUES ('Danach')");
    EXPECT_EQ(Records().size(), 602);
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
}

// The names and calibres of own weapons and targets reach the file as stored, byte for byte, like the
// entry's own texts: a leading U+FEFF is a character of the name, not a byte-order mark to drop, in the
// spreadsheet's CSV, the raw CSV and JSON alike.
TEST_F(EntryExportTest, OwnWeaponsAndTargetsKeepALeadingByteOrderMark)
{
    const QString bom(QChar(0xFEFF));
    CWeapons::SWeapon weapon;
    weapon.strName = bom + QStringLiteral("Meine LP");
    weapon.eArt = CWeapons::Kurzwaffe;
    weapon.strKaliber = bom + QStringLiteral(".177");
    const long nWaffe = CWeapons::Add(weapon);
    CTargets::STarget target;
    target.strName = bom + QStringLiteral("Vereinsscheibe");
    const long nScheibe = CTargets::Add(target);
    const qint64 id = log.AddEntry(bom + QStringLiteral("Training"));
    log.Exec("INSERT INTO Disziplin (ID, Waffe, Scheibe, Schusszahl, Ergebnis) VALUES (?1, ?2, ?3, 40, 3610)",
             {id * 10 + 1, qint64(nWaffe), qint64(nScheibe)});

    // Column by name: what the field must hold, as its bytes.
    const QByteArray kBom = "\xEF\xBB\xBF";
    const struct
    {
        const char* column;
        QByteArray bytes;
    } fields[] = {
        {"Veranstaltung", kBom + "Training"},         {"Stehend Waffe", kBom + "Meine LP"},
        {"Stehend Scheibe", kBom + "Vereinsscheibe"}, {"Stehend Kaliber", kBom + ".177"},
        {"Stehend Waffenart", "Kurzwaffe"},
    };
    const QStringList columns = CEntryExport::ColumnNames();
    const auto exportTo = [&](const QString& name, CEntryExport::Format format, bool bRaw) {
        QFile file(QDir(log.Dir()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        CEntryExport::SOptions options;
        options.format = format;
        options.bRawTexts = bRaw;
        qint64 nWritten = 0;
        EXPECT_EQ(CEntryExport::Write(file, options, nWritten), CEntryExport::Done) << name.toStdString();
        EXPECT_EQ(nWritten, 1) << name.toStdString();
        file.close();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    };
    for (const bool bRaw : {false, true}) {
        const QByteArray csv = exportTo(bRaw ? QStringLiteral("roh.csv") : QStringLiteral("export.csv"),
                                        CEntryExport::Csv, bRaw);
        QList<QByteArray> lines = csv.split('\n');
        ASSERT_EQ(lines.size(), 3) << "header, one record, the empty rest";
        QByteArray record = lines[1];
        ASSERT_TRUE(record.endsWith('\r'));
        record.chop(1);
        const QList<QByteArray> cells = record.split(';');
        ASSERT_EQ(cells.size(), columns.size());
        for (const auto& f : fields)
            EXPECT_EQ(cells[columns.indexOf(QString::fromUtf8(f.column))].toHex(' ').toStdString(),
                      f.bytes.toHex(' ').toStdString())
                << f.column << (bRaw ? " (roh)" : "");
    }
    const QByteArray json = exportTo(QStringLiteral("export.json"), CEntryExport::Json, false);
    // QJsonDocument itself drops a U+FEFF that begins a string's bytes; as an escape it reads as the
    // character. The bytes are checked as written below.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json).replace(kBom, "\\ufeff"), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(doc.array().size(), 1);
    const QJsonObject object = doc.array().at(0).toObject();
    for (const auto& f : fields) {
        EXPECT_EQ(object.value(QString::fromUtf8(f.column)).toString().toUtf8().toHex(' ').toStdString(),
                  f.bytes.toHex(' ').toStdString())
            << f.column << " (JSON)";
        EXPECT_TRUE(json.contains("\"" + QByteArray(f.column) + "\":\"" + f.bytes + "\"")) << f.column;
    }
}

} // namespace
