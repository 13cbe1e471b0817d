// A second process for the tests of test_dao that need one: a writer that a test kills at random
// moments, and programs that end with record objects still alive. It works in the folder given as its
// second argument, on the log book there.
//
//   test_dao_child write DIR          writes, changes and deletes whole entries until it is killed;
//                                     prints one line per committed entry
//   test_dao_child leave-open DIR     ends main with a record set that is never destroyed, its query
//                                     still running
//   test_dao_child owner-first DIR    ends with a record set destroyed after the workspace's own end
//   test_dao_child unnamed DIR        begins a transaction before any record class has named the file;
//                                     exits 0 when that is refused as an invalid operation
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "logbook/CompleteSet.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"

#include <QDir>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void FillSheet(CRSDisziplin& sheet, QRandomGenerator& random, int nRound)
{
    sheet.SetInitialValues();
    sheet.m_Ergebnis = long(random.bounded(1000));
    sheet.m_Schusszahl = long(random.bounded(60));
    sheet.m_Stand = QStringLiteral("Stand %1").arg(random.bounded(40));
    // A few pages of text, so that one entry's writes take long enough to be interrupted.
    sheet.m_Bemerkung = QStringLiteral("Runde %1 ").arg(nRound) + QString(1500 + random.bounded(3000), u'x');
}

// One entry as the entry dialogs write it: the row and its three sheets in one transaction.
void WriteEntry(QRandomGenerator& random, int nRound)
{
    CRSDisziplin sheets[3];
    for (CRSDisziplin& sheet : sheets)
        FillSheet(sheet, random, nRound);
    const long nTotal = sheets[0].m_Ergebnis + sheets[1].m_Ergebnis + sheets[2].m_Ergebnis;

    CCompleteSet set;
    CRSDisziplin rsTable;
    CDaoTransaction trans;
    set.Open();
    const int nAction = random.bounded(6);
    if (nAction == 0 && !set.IsEOF()) {
        // Delete the first entry, sheets and all.
        const long nId = set.m_ID;
        set.Delete();
        DeleteSheets(rsTable, nId);
    } else if (nAction == 1 && !set.IsEOF()) {
        // Change the first entry and its sheets.
        set.Edit();
        set.m_Bemerkung = QStringLiteral("geändert in Runde %1").arg(nRound);
        set.m_Ergebnis = nTotal;
        set.Update();
        StoreSheets(rsTable, set.m_ID, sheets[0], sheets[1], sheets[2]);
    } else {
        set.AddNew();
        set.m_Veranstaltung = QStringLiteral("Training %1").arg(nRound);
        set.m_Anlage = QStringLiteral("Schützenhaus");
        set.m_Disziplin = QStringLiteral("KK 3x20");
        set.m_Datum = COleDateTime(2001, 3, 5, 0, 0, 0);
        set.m_Bemerkung = QString(2000 + random.bounded(4000), u'y');
        set.m_Ergebnis = nTotal;
        set.Update();
        set.SetBookmark(set.GetLastModifiedBookmark());
        StoreSheets(rsTable, set.m_ID, sheets[0], sheets[1], sheets[2]);
    }
    trans.Commit();
    set.Close();
}

int WriteUntilKilled()
{
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int nRound = 0;; ++nRound) {
        WriteEntry(random, nRound);
        std::printf("%d\n", nRound);
        std::fflush(stdout);
    }
}

// Constructed before the workspace exists, so that it is destroyed after the workspace's own end.
struct SOwner
{
    std::unique_ptr<CCompleteSet> pSet;
};

SOwner s_owner;

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 || !QDir::setCurrent(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "usage: %s write|leave-open|owner-first|unnamed DIR\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    if (std::strcmp(mode, "write") == 0)
        return WriteUntilKilled();
    if (std::strcmp(mode, "leave-open") == 0) {
        {
            CCompleteSet first;
            first.Open();
        }
        // Lives past main, standing on its first row with the query still running.
        auto* pLate = new CCompleteSet;
        pLate->Open();
        static CCompleteSet* s_pLate = pLate;
        return s_pLate->IsEOF() ? 3 : 0;
    }
    if (std::strcmp(mode, "owner-first") == 0) {
        s_owner.pSet = std::make_unique<CCompleteSet>();
        s_owner.pSet->Open();
        return s_owner.pSet->IsEOF() ? 3 : 0;
    }
    if (std::strcmp(mode, "unnamed") == 0) {
        try {
            CDaoTransaction trans;
        } catch (const CDaoException& e) {
            std::printf("%s\n", e.m_strDescription.toUtf8().constData());
            return e.m_nErrorCode == CDaoException::InvalidOperation ? 0 : 3;
        }
        return 4;
    }
    return 2;
}
