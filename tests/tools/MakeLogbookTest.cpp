#include "logbook/CompleteSet.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetDefaults.h"
#include "logbook/SheetSeries.h"
#include "logbook/Targets.h"
#include "logbook/Weapons.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct SRun
{
    int exitCode;
    QString err;
};

SRun RunMkdb(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZIELHEFT_MKDB), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The first column of every row of sql, as text.
QStringList Strings(sqlite3* db, const QByteArray& sql)
{
    QStringList values;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        values << QString::fromUtf8(sqlite3_errmsg(db));
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return values;
}

class MakeLogbookTest : public ::testing::Test
{
protected:
    QString PathIn(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MakeLogbookTest, CreatesAnEmptyLogBookTheProgramOpens)
{
    const QString path = PathIn(QStringLiteral("Zheft.mdb"));
    const SRun run = RunMkdb({path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Zheft.mdb")})
        << "no half-made file left behind";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QString missing;
    EXPECT_EQ(CLogbookSchema::CheckLogbook(db, missing), SQLITE_OK) << missing.toStdString();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), CLogbookSchema::kApplicationId);
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "delete");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    // The program itself opens it and finds no entries.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    {
        CCompleteSet set;
        set.Open();
        EXPECT_TRUE(set.IsEOF());
    }
    QDir::setCurrent(previous);
}

TEST_F(MakeLogbookTest, ANewLogBookHasTheYoungerTablesEmpty)
{
    const QString path = PathIn(QStringLiteral("Zheft.mdb"));
    ASSERT_EQ(RunMkdb({path}).exitCode, 0);

    const struct
    {
        const char* table;
        QStringList columns; // name and declared type
    } cases[] = {
        {"Standard", {"Position INTEGER", "Scheibe INTEGER",  "Waffe INTEGER",        "Schusszahl INTEGER",
                      "Stand TEXT",       "Munition TEXT",    "Ringkorn TEXT",        "Diopter TEXT",
                      "Iris TEXT",        "Filter TEXT",      "Visiererhoehung TEXT", "Brillenglas TEXT",
                      "Handstop TEXT",    "Riemen TEXT",      "Backen TEXT",          "Schaft TEXT",
                      "Laufgewicht TEXT", "Hackenkappe TEXT", "Abzugsgewicht TEXT",   "Drehmoment TEXT"}},
        {"Waffen",
         {"Nummer INTEGER", "Name TEXT", "Art INTEGER", "Erlaubnispflichtig INTEGER", "Kaliber TEXT",
          "Eintrag TEXT", "Ausgemustert INTEGER"}},
        {"Serien", {"Blatt INTEGER", "Nummer INTEGER", "Wert INTEGER"}},
        {"Scheiben",
         {"Nummer INTEGER", "Name TEXT", "Ringbreite INTEGER", "Zehnerring INTEGER", "Ring1 INTEGER",
          "Innenzehn INTEGER", "Geschoss INTEGER", "Zehntelwertung INTEGER", "Ausgemustert INTEGER"}},
        {"Schuesse",
         {"Blatt INTEGER", "Nummer INTEGER", "Serie INTEGER", "Probe INTEGER", "Wert INTEGER", "X INTEGER",
          "Y INTEGER", "Serienlaenge INTEGER"}},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const auto& c : cases) {
        const QByteArray table(c.table);
        EXPECT_EQ(Strings(db, "SELECT name || ' ' || type FROM pragma_table_info('" + table + "')"),
                  c.columns)
            << c.table;
        EXPECT_EQ(Strings(db, "SELECT COUNT(*) FROM " + table), QStringList{"0"}) << c.table;
    }
    // The own weapons continue the fixed list 1..6 of the sheets.
    EXPECT_EQ(Strings(db, "SELECT seq FROM sqlite_sequence WHERE name = 'Waffen'"), QStringList{"6"});
    // The own targets continue the fixed list 1..7.
    EXPECT_EQ(Strings(db, "SELECT seq FROM sqlite_sequence WHERE name = 'Scheiben'"), QStringList{"7"});
    sqlite3_close(db);

    // The program keeps a default, a weapon, series and a target in them and finds them again.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    {
        CRSDisziplin sheet;
        EXPECT_FALSE(CSheetDefaults::Load(0, sheet));
        sheet.m_Munition = QStringLiteral("RWS R10");
        CSheetDefaults::Save(0, sheet);
        CRSDisziplin loaded;
        EXPECT_TRUE(CSheetDefaults::Load(0, loaded));
        EXPECT_EQ(loaded.m_Munition, QStringLiteral("RWS R10"));

        EXPECT_TRUE(CWeapons::List().isEmpty());
        CWeapons::SWeapon weapon;
        weapon.strName = QStringLiteral("Walther LG400");
        EXPECT_EQ(CWeapons::Add(weapon), CWeapons::kFirstOwnNumber);
        ASSERT_EQ(CWeapons::List().size(), 1);
        EXPECT_EQ(CWeapons::List().at(0).strName, QStringLiteral("Walther LG400"));

        CSheetSeries::Write(10, {985, 1003});
        EXPECT_EQ(CSheetSeries::Read(10), (QList<long>{985, 1003}));
        EXPECT_TRUE(CTargets::List().isEmpty());
        CTargets::STarget target;
        target.strName = QStringLiteral("Vereinsscheibe 25m");
        EXPECT_EQ(CTargets::Add(target), CTargets::kFirstOwnNumber);
        ASSERT_EQ(CTargets::List().size(), 1);
        EXPECT_EQ(CTargets::List().at(0).strName, QStringLiteral("Vereinsscheibe 25m"));
    }
    QDir::setCurrent(previous);
}

TEST_F(MakeLogbookTest, RefusesAnExistingFileAndLeavesItUntouched)
{
    const QString path = PathIn(QStringLiteral("Zheft.mdb"));
    for (const QByteArray& content : {QByteArray("Meine Notizen, kein Schießbuch"), QByteArray()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        const QByteArray before = Digest(path);
        const SRun run = RunMkdb({path});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("gibt es schon"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
        EXPECT_EQ(Digest(path), before);
        EXPECT_EQ(QFileInfo(path).size(), content.size());
    }

    // A log book already in use is not replaced by an empty one either.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(RunMkdb({path}).exitCode, 0);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "INSERT INTO Formular (Veranstaltung) VALUES ('Kreismeisterschaft')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    const QByteArray filled = Digest(path);
    EXPECT_EQ(RunMkdb({path}).exitCode, 1);
    EXPECT_EQ(Digest(path), filled);
}

TEST_F(MakeLogbookTest, WrongCallsAndImpossiblePathsFailWithAMessage)
{
    // A plain file cannot hold a folder, so no log book can be made below it.
    QFile plain(PathIn(QStringLiteral("Notiz.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString belowFile = PathIn(QStringLiteral("Notiz.txt/Verein/Zheft.mdb"));
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{}, 2, "Aufruf: zielheft-mkdb PFAD"},
        {{QStringLiteral("a.mdb"), QStringLiteral("b.mdb")}, 2, "Aufruf: zielheft-mkdb PFAD"},
        {{belowFile}, 1, "kann nicht angelegt werden; das Schießbuch wurde nicht angelegt"},
    };
    for (const auto& c : cases) {
        const SRun run = RunMkdb(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("unable to open"))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("a.mdb")));
    EXPECT_FALSE(QFile::exists(belowFile));

    // A folder of that name is refused like any existing path.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Ordner.mdb")));
    EXPECT_EQ(RunMkdb({PathIn(QStringLiteral("Ordner.mdb"))}).exitCode, 1);
}

TEST_F(MakeLogbookTest, MakesTheMissingFoldersOfANewLogBook)
{
    const QString path = PathIn(QStringLiteral("Zielheft-Test/Verein/Zheft.mdb"));
    const SRun run = RunMkdb({path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QString missing;
    EXPECT_EQ(CLogbookSchema::CheckLogbook(db, missing), SQLITE_OK) << missing.toStdString();
    sqlite3_close(db);
}

TEST_F(MakeLogbookTest, HelpAndVersionAnswerWithoutMakingAFile)
{
    const struct
    {
        const char* argument;
        const char* says;
    } cases[] = {
        {"--help", "Aufruf: zielheft-mkdb PFAD\n"},
        // The version is the one project() in CMakeLists.txt names.
        {"--version", "zielheft-mkdb " ZIELHEFT_VERSION "\n"},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZIELHEFT_MKDB), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << c.argument;
        EXPECT_TRUE(process.readAllStandardOutput().startsWith(c.says)) << c.argument;
        EXPECT_TRUE(process.readAllStandardError().isEmpty()) << c.argument;
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
