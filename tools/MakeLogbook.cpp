// zielheft-mkdb PATH: creates an empty log book at PATH, and its folder if need be, never over an
// existing file.
#include "logbook/LogbookSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    const char* const usage =
        "Aufruf: zielheft-mkdb PFAD\n"
        "Legt unter PFAD ein leeres Schießbuch an (zum Beispiel ~/Zielheft/Zheft.mdb).\n"
        "\n"
        "  --help     diese Hilfe\n"
        "  --version  die Version des Programms\n";
    // Asked for help or the version, it answers instead of making a log book named "--help".
    if (args.size() == 2 && args.at(1) == QLatin1String("--version")) {
        QTextStream(stdout) << "zielheft-mkdb " << ZIELHEFT_VERSION << '\n';
        return 0;
    }
    if (args.size() == 2 && args.at(1) == QLatin1String("--help")) {
        QTextStream(stdout) << usage;
        return 0;
    }
    if (args.size() != 2) {
        err << usage;
        return 2;
    }
    // A new log-book folder is made on the way, so that one command starts a log book anywhere.
    const QFileInfo info(args.at(1));
    if (!info.exists() && !info.isSymLink() && !QDir().mkpath(info.absolutePath())) {
        err << QStringLiteral(
                   "Der Ordner \"%1\" kann nicht angelegt werden; das Schießbuch wurde nicht angelegt.")
                   .arg(info.absolutePath())
            << '\n';
        return 1;
    }
    QString error;
    if (!CLogbookSchema::CreateLogbook(args.at(1), error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
