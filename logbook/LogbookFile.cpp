#include "logbook/LogbookFile.h"

#include <QDir>

QString CLogbookFile::InWorkingFolder()
{
    return QDir::current().absoluteFilePath(DefaultName());
}
