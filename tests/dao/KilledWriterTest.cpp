#include "support/TempLogbook.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kRounds = 50;

} // namespace

// A writer process that adds, changes and deletes whole entries (each entry row with its three sheets,
// in one transaction, through the same record classes and sheet procedures as the entry dialogs) is
// killed at a random moment, fifty times over on the same file. After every kill the file is whole and
// every entry has exactly its three sheets, whose results add up to the entry's total; no sheet is left
// without its entry.
TEST(KilledWriterTest, EveryEntryKeepsExactlyItsThreeSheetsWhenTheWriterIsKilled)
{
    CTempLogbook log;
    QRandomGenerator random(QRandomGenerator::global()->generate());
    QElapsedTimer clock;
    clock.start();
    qint64 nCommitted = 0;
    for (int round = 0; round < kRounds; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(ZIELHEFT_DAO_CHILD), {QStringLiteral("write"), log.Dir()});
        ASSERT_TRUE(writer.waitForStarted(10000));
        // Once the first entry of this round is in, the writer is in the middle of its work.
        ASSERT_TRUE(writer.waitForReadyRead(20000))
            << "round " << round << ": " << writer.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(40000));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        nCommitted += writer.readAllStandardOutput().count('\n');
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit)
            << "round " << round
            << ": the writer ended by itself: " << writer.readAllStandardError().toStdString();

        // A connection of its own sees the file as the next start of the program would.
        ASSERT_EQ(log.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"))
            << "round " << round;
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular f WHERE "
                                           "(SELECT COUNT(*) FROM Disziplin d WHERE d.ID BETWEEN f.ID * 10 "
                                           "AND f.ID * 10 + 2) <> 3")),
                  0)
            << "round " << round << ": an entry without all three sheets";
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin d WHERE NOT EXISTS "
                                           "(SELECT 1 FROM Formular f WHERE f.ID = d.ID / 10)")),
                  0)
            << "round " << round << ": a sheet without its entry";
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular f WHERE f.Ergebnis <> "
                                           "(SELECT TOTAL(d.Ergebnis) FROM Disziplin d WHERE d.ID BETWEEN "
                                           "f.ID * 10 AND f.ID * 10 + 2)")),
                  0)
            << "round " << round << ": an entry whose sheets belong to another save";
        if (HasFailure())
            break;
    }
    if (HasFailure())
        return;
    EXPECT_GE(nCommitted, kRounds) << "every round wrote at least one entry before the kill";
    EXPECT_GT(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0);
    EXPECT_LT(clock.elapsed(), 60000) << "the fifty rounds take under a minute";
}
