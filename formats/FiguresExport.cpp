/*
 * Turns the figures of an evaluation, one group per Disziplin, into either machine-readable
 * records or an aligned plain-text table. CFiguresExport::Write picks the path: JSON and CSV share
 * one routine that feeds CExportWriter field by field, while the table is built as a whole string
 * and written in one go. Both take names and rounding rules from CFiguresText. The record path
 * depends on order, since a value belongs to a heading only by its position. A refused write comes
 * back as false on either path.
 */
#include "formats/FiguresExport.h"

#include "analysis/FiguresText.h"
#include "dao/OleDateTime.h"
#include "formats/ExportWriter.h"

#include <algorithm>
#include <vector>

namespace {

using SFigures = CEvaluationStatistics::SFigures;

// The fields a program reads: the table's columns, with the count's undated part and the days of the
// best and the worst result in fields of their own. "Auswahl" is the Disziplin's name alone; that its
// shot counts are mixed, a program sees from "je Schuss", which only then holds a number.
const char* const kFields[] = {"Auswahl", "Ergebnisse",     "ohne Datum",    "ohne Ergebnis",
                               "Bestes",  "Bestes am",      "Schlechtestes", "Schlechtestes am",
                               "Mittel",  "Median",         "Streuung",      "letzte 5",
                               "5 davor", "Trend je Monat", "je Schuss"};

// Writes exactly one field in either case, so an invalid day does not shift the fields after it.
void Day(CExportWriter& writer, const QDate& day)
{
    if (day.isValid())
        writer.Date(COleDateTime(day.year(), day.month(), day.day(), 0, 0, 0));
    else
        writer.Empty();
}

// The writer takes a whole number and the count of its decimals: 9512 with 2 decimals goes out as
// 95,12 in CSV and as the number 95.12 in JSON.
void Hundredths(CExportWriter& writer, const std::optional<double>& dTenths)
{
    if (dTenths)
        writer.Decimal(CFiguresText::Hundredths(*dTenths), 2);
    else
        writer.Empty();
}

// Each record has to fill the 15 fields of kFields in their order, so a new heading needs its
// value at the same place here.
bool WriteRecords(QIODevice& out, CExportWriter::Format format, const CEvaluationStatistics::SResult& result)
{
    QStringList fields;
    for (const char* field : kFields)
        fields << QString::fromUtf8(field);
    CExportWriter writer(out, format, fields);
    if (!writer.Begin())
        return false;
    for (const CEvaluationStatistics::SGroup& group : result.byDisziplin) {
        const SFigures& f = group.figures;
        const bool bAny = f.HasFigures();
        writer.BeginRecord();
        writer.Text(CFiguresText::Name(group.strName));
        writer.Number(f.nCount);
        writer.Number(f.nUndated);
        writer.Number(f.nWithout);
        if (bAny) {
            writer.Score(f.nBest);
            Day(writer, f.bestDate);
            writer.Score(f.nWorst);
            Day(writer, f.worstDate);
        } else {
            // Stands in for best, its day, worst and its day, so that the mean still lands under
            // "Mittel".
            for (int i = 0; i < 4; ++i)
                writer.Empty();
        }
        Hundredths(writer, bAny ? std::optional<double>(f.dMean) : std::nullopt);
        Hundredths(writer, bAny ? std::optional<double>(f.dMedian) : std::nullopt);
        Hundredths(writer, CFiguresText::HasSpread(f) ? std::optional<double>(f.dStdDev) : std::nullopt);
        Hundredths(writer, f.last5);
        Hundredths(writer, f.previous5);
        Hundredths(writer, f.trendPerMonth);
        // The check comes before perShot is dereferenced, as the optional may hold nothing.
        if (CFiguresText::ShowsPerShot(f))
            writer.Decimal(CFiguresText::Thousandths(*f.perShot), 3);
        else
            writer.Empty();
        if (!writer.EndRecord())
            return false;
    }
    // With no groups the loop is skipped, yet Begin and End still run.
    return writer.End();
}

// The table for a terminal: the names left-aligned, the figures right-aligned under their headings.
bool WriteTable(QIODevice& out, const CEvaluationStatistics::SResult& result)
{
    std::vector<QStringList> rows;
    QStringList headings;
    for (int c = 0; c < CFiguresText::ColumnCount; ++c)
        headings << CFiguresText::Heading(CFiguresText::Column(c));
    rows.push_back(headings);
    for (const CEvaluationStatistics::SGroup& group : result.byDisziplin)
        rows.push_back(CFiguresText::Cells(CFiguresText::Name(group.strName), group.figures));
    std::vector<qsizetype> widths(CFiguresText::ColumnCount, 0);
    // The heading row is measured too, so a column is at least as wide as its heading. Sizes count
    // UTF-16 units, not bytes, so "ä" takes one place.
    for (const QStringList& row : rows)
        for (int c = 0; c < CFiguresText::ColumnCount; ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], row.at(c).size());
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < CFiguresText::ColumnCount; ++c) {
            if (c > 0)
                line += QStringLiteral("  ");
            line += c == CFiguresText::Auswahl ? row.at(c).leftJustified(widths[size_t(c)])
                                               : row.at(c).rightJustified(widths[size_t(c)]);
        }
        // Padding is left at the end of a line when its last cells are empty.
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    }
    if (result.byDisziplin.empty())
        text += QStringLiteral("Die Auswahl enthält keine Einträge.\n");
    const QByteArray utf8 = text.toUtf8();
    // The size compared is that of the UTF-8 bytes; a partial write counts as a failure.
    return out.write(utf8) == utf8.size();
}

} // namespace

bool CFiguresExport::Write(QIODevice& out, Format format, const CEvaluationStatistics::SResult& result)
{
    switch (format) {
    case Json:
        return WriteRecords(out, CExportWriter::Json, result);
    case Csv:
        return WriteRecords(out, CExportWriter::Csv, result);
    case Text:
        break;
    }
    return WriteTable(out, result);
}
