#include "ToolSupport.h"

#include "backup/LogbookCheck.h"
#include "logbook/LogbookSchema.h"
#include "support/KilledWriter.h"
#include "support/TempLogbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The key of the last entry the log book at path holds, read as it lies.
QString LastEntry(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString key;
    if (sqlite3_prepare_v2(db, "SELECT MAX(ID) FROM Formular", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
        key = QString::number(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return key;
}

// Every command that opens the log book, as a script calls it in the log book's folder. The proof
// and the print work on whatever the log book holds; "formblatt" opens no log book.
struct SCommand
{
    const char* what;
    QStringList arguments;
};

QList<SCommand> Commands(const QString& backup, const QString& entry = QStringLiteral("1"))
{
    return {
        {"export", {"export", "--ausgabe", "x.csv"}},    {"auswertung", {"auswertung"}},
        {"sicherung ZIEL", {"sicherung", "k.mdb"}},      {"sicherung --auto", {"sicherung", "--auto"}},
        {"zurueckspielen", {"zurueckspielen", backup}},  {"pruefen", {"pruefen"}},
        {"nachweis", {"nachweis", "--regel", "besitz"}}, {"drucken", {"drucken", entry, "--pdf", "e.pdf"}},
    };
}

// The tool reads the program's settings from the user's configuration folder; each test gets a fresh
// one.
class ToolFilesHoldTest : public ::testing::Test
{
protected:
    ToolFilesHoldTest() : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }
    ~ToolFilesHoldTest() override
    {
        if (m_previous.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previous);
    }
    // A log book of three entries with their sheets at path.
    static void Fill(const QString& path)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        for (int id = 1; id <= 3; ++id) {
            const QByteArray sql = "INSERT INTO Formular (ID, Veranstaltung, Datum, Ergebnis) VALUES (" +
                                   QByteArray::number(id) +
                                   ", 'Training', 46000, 285); INSERT INTO Disziplin "
                                   "(ID, Ergebnis) VALUES (" +
                                   QByteArray::number(id * 10) + ", 95), (" +
                                   QByteArray::number(id * 10 + 1) + ", 95), (" +
                                   QByteArray::number(id * 10 + 2) + ", 95);";
            ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }
    // A filled log book "Zheft.mdb" in dir.
    static QString FilledBook(const QTemporaryDir& dir)
    {
        const QString book = QDir(dir.path()).filePath("Zheft.mdb");
        QString error;
        EXPECT_TRUE(CLogbookSchema::CreateLogbook(book, error)) << error.toStdString();
        Fill(book);
        return book;
    }
    // The automatic backups in the folder "Sicherungen" of dir.
    static QStringList AutomaticBackups(const QTemporaryDir& dir)
    {
        static const QRegularExpression s_automatic("^Zheft-\\d{4}-\\d{2}-\\d{2}-\\d{4}(-\\d+)?\\.mdb$");
        return QDir(QDir(dir.path()).filePath("Sicherungen")).entryList(QDir::Files).filter(s_automatic);
    }
    void Keep(int nKeep) const
    {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Kimmwerk", "zielheft");
        store.setValue("Sicherungen/Anzahl", nKeep);
    }

    QTemporaryDir m_config;
    QByteArray m_previous;
};

} // namespace

// Before every command, a journal lying beside the log book is settled and said on standard error:
// the journal of this log book's own save that was cut off is played back ("Die letzte Speicherung …"),
// the journal of another log book of the same name is moved aside and the log book stays as it is.
// Commands that only read meet it the same way, not with a message about a write-protected file.
TEST_F(ToolFilesHoldTest, EveryCommandSettlesAJournalBesideTheLogBookAndSaysWhatItDid)
{
    // A log book with a journal of its own: a writer killed in the middle of a save.
    QTemporaryDir ownDir;
    const QString ownBook = QDir(ownDir.path()).filePath("Zheft.mdb");
    QString error;
    ASSERT_TRUE(CLogbookSchema::CreateLogbook(ownBook, error)) << error.toStdString();
    const QString ownJournal = LeaveJournalOfKilledWriter(QStringLiteral(ZIELHEFT_DAO_CHILD), ownDir.path());
    ASSERT_FALSE(ownJournal.isEmpty()) << "no kill left a journal";
    const QByteArray ownBookBytes = Bytes(ownBook);
    const QByteArray ownJournalBytes = Bytes(ownJournal);
    // What the engine itself makes of the pair.
    QTemporaryDir scratch;
    const QString played = QDir(scratch.path()).filePath("Zheft.mdb");
    ASSERT_TRUE(QFile::copy(ownBook, played) && QFile::copy(ownJournal, played + "-journal"));
    const QString ownAfter = Rows(played, true);
    // Another log book's journal, from a log book that has seen another number of saves.
    QTemporaryDir foreignSource;
    const QString foreignJournal = QDir(foreignSource.path()).filePath("Zheft.mdb-journal");
    ASSERT_TRUE(QFile::copy(ownJournal, foreignJournal));
    QTemporaryDir backupDir;
    const QString backup = QDir(backupDir.path()).filePath("Sicherung.mdb");
    ASSERT_TRUE(CLogbookSchema::CreateLogbook(backup, error));
    Fill(backup);

    // The writer deletes entries as well as it adds them: the print takes one the log book holds, and
    // where none is left, it says so once the journal is settled.
    const QString ownEntry = LastEntry(played);
    for (qsizetype c = 0; c < Commands(backup).size(); ++c) {
        for (const bool bOwn : {true, false}) {
            const bool bNoEntry = bOwn && ownEntry.isEmpty();
            const SCommand command =
                Commands(backup, bOwn && !bNoEntry ? ownEntry : QStringLiteral("1")).at(c);
            SCOPED_TRACE(std::string(command.what) + (bOwn ? ", own journal" : ", foreign journal"));
            QTemporaryDir here;
            const QString book = QDir(here.path()).filePath("Zheft.mdb");
            QString expected;
            if (bOwn) {
                QFile out(book);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(ownBookBytes) == ownBookBytes.size());
                out.close();
                QFile journal(book + "-journal");
                ASSERT_TRUE(journal.open(QIODevice::WriteOnly) &&
                            journal.write(ownJournalBytes) == ownJournalBytes.size());
                expected = ownAfter;
            } else {
                ASSERT_TRUE(CLogbookSchema::CreateLogbook(book, error));
                Fill(book);
                SetSaveCounter(book, 0x00abcdef);
                expected = Rows(book, false);
                ASSERT_TRUE(QFile::copy(foreignJournal, book + "-journal"));
            }
            ASSERT_TRUE(HasHotJournal(book));

            const SToolRun run = RunTool(command.arguments, here.path());
            if (bNoEntry && command.arguments.first() == "drucken") {
                EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
                EXPECT_TRUE(run.err.contains("gibt es im Schießbuch")) << run.err.toStdString();
            } else {
                EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.err.toStdString();
            }
            EXPECT_FALSE(run.err.contains("schreibgeschützt")) << run.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(book + "-journal"))
                << "the journal is still where the engine finds it";
            if (bOwn) {
                EXPECT_TRUE(run.err.contains(
                    "zielheft-tool: Die letzte Speicherung wurde nicht beendet und ist zurückgenommen."))
                    << run.err.toStdString();
            } else {
                EXPECT_TRUE(run.err.contains("von einer abgebrochenen Änderung einer anderen Datei"))
                    << run.err.toStdString();
                EXPECT_TRUE(run.err.contains("das Schießbuch ist unverändert")) << run.err.toStdString();
                const QStringList aside = QDir(QDir(here.path()).filePath("Sicherungen"))
                                              .entryList({"*-vor-Journal.journal"}, QDir::Files);
                ASSERT_EQ(aside.size(), 1);
                EXPECT_EQ(Bytes(QDir(here.path()).filePath("Sicherungen/" + aside.at(0))),
                          Bytes(foreignJournal));
            }
            EXPECT_FALSE(run.err.contains("spielen Sie"))
                << "no advice to restore: " << run.err.toStdString();
            // The restore replaced the content on purpose; every other command left it as settled.
            if (command.arguments.first() != "zurueckspielen") {
                EXPECT_EQ(Rows(book, false), expected);
            }
        }
    }
}

// Something under a name the tool reads that is no plain file would block the first read forever (a
// named pipe) or give endless bytes (a device): every path refuses it by its kind before reading, with
// the sentence that names it, and the log book stays as it is.
TEST_F(ToolFilesHoldTest, SpecialFilesNeverBlockACommand)
{
    QTemporaryDir here;
    const QString pipe = QDir(here.path()).filePath("Rohr.mdb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QTemporaryDir sound;
    const QString book = QDir(sound.path()).filePath("Zheft.mdb");
    QString error;
    ASSERT_TRUE(CLogbookSchema::CreateLogbook(book, error));
    Fill(book);
    const QByteArray before = Bytes(book);

    struct SCase
    {
        const char* what;
        QStringList arguments;
        QString named;
    };
    QList<SCase> cases;
    for (const SCommand& command : Commands(book))
        cases.push_back({command.what, command.arguments + QStringList{"--datei", pipe}, pipe});
    cases.push_back({"zurueckspielen from a pipe", {"zurueckspielen", pipe, "--datei", book}, pipe});
    cases.push_back({"a device as the log book", {"pruefen", "--datei", "/dev/zero"}, "/dev/zero"});
    cases.push_back(
        {"a device as the backup", {"zurueckspielen", "/dev/zero", "--datei", book}, "/dev/zero"});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SToolRun run = RunTool(c.arguments, here.path(), 20000);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(c.named)))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << "one sentence and nothing else: " << run.err.toStdString();
        EXPECT_EQ(Bytes(book), before);
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(here.path()).filePath("Sicherungen")));
}

// sicherung --auto stopped at any moment (the machine goes off, the task is killed) leaves at most as
// many backups as the setting says, and the newest of them is whole.
TEST_F(ToolFilesHoldTest, KilledAutomaticBackupsNeverLoseTheNewestOrKeepTooMany)
{
    Keep(3);
    // How long one whole run takes on this machine now, in a folder of its own: the kills fall anywhere
    // within one and a half of it, so that a loaded machine still sees runs that get to their end.
    qint64 nWholeRunMs = 0;
    {
        QTemporaryDir timing;
        FilledBook(timing);
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(RunTool({"sicherung", "--auto"}, timing.path()).exitCode, 0);
        nWholeRunMs = clock.elapsed();
    }
    const quint32 nKillWithinUs = quint32(std::max<qint64>(400, nWholeRunMs * 3 / 2)) * 1000;
    QTemporaryDir here;
    FilledBook(here);
    const QDir backups(QDir(here.path()).filePath("Sicherungen"));
    QRandomGenerator random(QRandomGenerator::global()->generate());
    int nWhole = 0;
    for (int round = 0; round < 200; ++round) {
        QProcess process;
        process.setWorkingDirectory(here.path());
        process.start(QStringLiteral(ZIELHEFT_TOOL), {"sicherung", "--auto"});
        ASSERT_TRUE(process.waitForStarted(10000));
        QThread::usleep(random.bounded(nKillWithinUs));
        process.kill();
        process.waitForFinished(10000);
        const QStringList kept = AutomaticBackups(here);
        ASSERT_LE(kept.size(), 3) << "round " << round << ": " << kept.join(u' ').toStdString();
        for (const QString& name : kept) {
            CLogbookCheck::SReport report;
            EXPECT_EQ(CLogbookCheck::Run(backups.filePath(name), report), CLogbookCheck::Sound)
                << "round " << round << ": " << name.toStdString();
            EXPECT_EQ(report.nEntries, 3);
        }
        nWhole += int(kept.size());
    }
    EXPECT_GT(nWhole, 0) << "no run got as far as a backup";
    // One run to its end: the newest is there, and no more than three.
    const SToolRun run = RunTool({"sicherung", "--auto"}, here.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList kept = AutomaticBackups(here);
    EXPECT_LE(kept.size(), 3);
    const QRegularExpressionMatch made =
        QRegularExpression("Sicherung \"([^\"]+)\" angelegt").match(QString::fromUtf8(run.out));
    ASSERT_TRUE(made.hasMatch()) << run.out.toStdString();
    EXPECT_TRUE(kept.contains(QFileInfo(made.captured(1)).fileName())) << kept.join(u' ').toStdString();
}

// Two programs making their backup at the same moment (the window at its end, a timer with the tool)
// both finish, and the folder keeps the newest as many as the setting says.
TEST_F(ToolFilesHoldTest, TwoBackupsAtOnceBothFinishAndTheFolderKeepsItsCount)
{
    Keep(3);
    QTemporaryDir here;
    FilledBook(here);
    const QDir backups(QDir(here.path()).filePath("Sicherungen"));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QProcess first;
        QProcess second;
        for (QProcess* process : {&first, &second}) {
            process->setWorkingDirectory(here.path());
            process->start(QStringLiteral(ZIELHEFT_TOOL), {"sicherung", "--auto"});
        }
        QStringList made;
        for (QProcess* process : {&first, &second}) {
            ASSERT_TRUE(process->waitForFinished(120000));
            EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
            const QRegularExpressionMatch match =
                QRegularExpression("Sicherung \"([^\"]+)\" angelegt")
                    .match(QString::fromUtf8(process->readAllStandardOutput()));
            ASSERT_TRUE(match.hasMatch());
            made << QFileInfo(match.captured(1)).fileName();
        }
        EXPECT_NE(made.at(0), made.at(1)) << "both took the same name";
        const QStringList kept = AutomaticBackups(here);
        EXPECT_EQ(kept.size(), std::min(3, 2 * (round + 1))) << kept.join(u' ').toStdString();
        for (const QString& name : made)
            EXPECT_TRUE(kept.contains(name)) << "a backup of this round went: " << name.toStdString();
    }
}
