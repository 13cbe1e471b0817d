// logbook-writer FOLDER: the program at work on FOLDER/Zheft.mdb. Adds entries with their three
// sheets through the program's own record sets, each entry in one transaction, until it is killed.
// Prints "bereit" once the first entry is written, then the number of each entry written.
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/CompleteSet.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        QTextStream(stderr) << "Aufruf: logbook-writer ORDNER\n";
        return 2;
    }
    // A copy in progress holds the file for a moment; the writer waits for it as the program does.
    CDaoWorkspace::SetBusyTimeout(20000);
    CCompleteSet set;
    set.m_strFilter = QStringLiteral("[ID] = 0");
    CRSDisziplin table;
    for (long n = 1;; ++n) {
        try {
            if (!set.IsOpen())
                set.Open();
            CDaoTransaction trans;
            set.AddNew();
            set.m_Veranstaltung = QStringLiteral("Dauerlauf %1").arg(n);
            set.m_Datum = COleDateTime(45000.0 + double(n % 1000));
            set.m_Ergebnis = 3 * 95;
            set.Update();
            set.SetBookmark(set.GetLastModifiedBookmark());
            CRSDisziplin sheets[3];
            for (CRSDisziplin& sheet : sheets)
                sheet.m_Ergebnis = 95;
            StoreSheets(table, set.m_ID, sheets[0], sheets[1], sheets[2]);
            trans.Commit();
        } catch (const CDaoException& e) {
            QTextStream(stderr) << e.m_strDescription << '\n';
            set.Close();
            table.Close();
            continue;
        }
        if (n == 1)
            out << "bereit" << Qt::endl;
    }
}
