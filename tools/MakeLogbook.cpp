// zielheft-mkdb PATH: creates an empty log book at PATH, never over an existing file.
#include "logbook/LogbookSchema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "Aufruf: zielheft-mkdb PFAD\n"
               "Legt unter PFAD ein leeres Schießbuch an (zum Beispiel ~/Zielheft/Zheft.mdb).\n";
        return 2;
    }
    QString error;
    if (!CLogbookSchema::CreateLogbook(args.at(1), error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
