#include "app/LogbookApp.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const kHelp =
    "Aufruf: zielheft [--version] [--help] [Qt-Optionen]\n"
    "\n"
    "Öffnet das Schießbuch Zheft.mdb im aktuellen Ordner. Ein leeres Schießbuch legt\n"
    "zielheft-mkdb an; zielheft-start öffnet den Ordner ~/Zielheft und legt es beim ersten Mal an.\n"
    "\n"
    "  --version  die Version des Programms\n"
    "  --help     diese Hilfe\n";

// A terminal's questions are answered before any window system is needed, so that they work over ssh
// and in scripts too. True when one was answered.
bool AnswerTerminal(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("zielheft " ZIELHEFT_VERSION "\n", stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (AnswerTerminal(argc, argv))
        return 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        CLogbookApp::ApplicationNameFrom(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()));
    CLogbookApp app;
    app.InitInstance();
    return 0;
}
