/*
 * Creates each stream on its first use and keeps it for later calls; Fail flushes its sentence.
 */
#include "tools/ToolCall.h"

#include <QTextStream>

QTextStream& Out()
{
    static QTextStream s_out(stdout);
    return s_out;
}

QTextStream& Err()
{
    static QTextStream s_err(stderr);
    return s_err;
}

int Fail(const QString& sentence)
{
    Err() << "zielheft-tool: " << sentence << Qt::endl;
    return kError;
}
