#include "app/LogbookApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        CLogbookApp::ApplicationNameFrom(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()));
    CLogbookApp app;
    app.InitInstance();
    return 0;
}
