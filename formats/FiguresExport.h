#pragma once

#include "analysis/EvaluationStatistics.h"

#include <QIODevice>

// The figures of an evaluation written for a terminal or another program, with the texts of the
// window's table (CFiguresText).
class CFiguresExport
{
public:
    enum Format { Text, Json, Csv };

    // Writes the rows of result (one per Disziplin) to out: a table aligned in columns, a JSON array
    // of objects (numbers as numbers, null for "–") or CSV as the entry export writes it. False when
    // the device refuses the write.
    static bool Write(QIODevice& out, Format format, const CEvaluationStatistics::SResult& result);
};
