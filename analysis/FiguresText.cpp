#include "analysis/FiguresText.h"

#include "dao/OleDateTime.h"
#include "logbook/ExportWriter.h"
#include "logbook/Score.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using SFigures = CEvaluationStatistics::SFigures;

const char* const kHeadings[CFiguresText::ColumnCount] = {
    "Auswahl", "Ergebnisse", "ohne Ergebnis", "Bestes",  "Schlechtestes", "Mittel",
    "Median",  "Streuung",   "letzte 5",      "5 davor", "Trend je Monat"};

const char* const kToolTips[CFiguresText::ColumnCount] = {
    nullptr,
    "Zahl der Einträge mit Ergebnis. Einträge ohne Datum zählen nur hier mit, bei keiner anderen Zahl",
    "Einträge ohne Ergebnis zählen bei keiner Zahl mit",
    "Das höchste Ergebnis und der Tag, an dem es zuerst erreicht wurde",
    "Das niedrigste Ergebnis und der Tag, an dem es zuerst vorkam",
    "Der Durchschnitt der Ergebnisse",
    "Die Hälfte der Ergebnisse liegt darüber, die Hälfte darunter",
    "Die Standardabweichung: wie weit die Ergebnisse im Mittel um den Durchschnitt streuen",
    "Der Durchschnitt der fünf neuesten Ergebnisse",
    "Der Durchschnitt der fünf Ergebnisse davor",
    "Um wie viele Ringe die Ergebnisse im Monat steigen (+) oder fallen (-), aus allen Ergebnissen mit "
    "Datum"};

// The fields a program reads: the table's columns, with the count's undated part and the days of the
// best and the worst result in fields of their own.
const char* const kFields[] = {"Auswahl",   "Ergebnisse",    "ohne Datum",       "ohne Ergebnis", "Bestes",
                               "Bestes am", "Schlechtestes", "Schlechtestes am", "Mittel",        "Median",
                               "Streuung",  "letzte 5",      "5 davor",          "Trend je Monat"};

const QString kNone = QStringLiteral("–");

QString Dated(long nTenths, const QDate& day)
{
    QString text = FormatScore(nTenths);
    if (day.isValid())
        text += QStringLiteral(" (") + day.toString(QStringLiteral("dd.MM.yy")) + u')';
    return text;
}

QString Optional(const std::optional<double>& value)
{
    return value ? CFiguresText::Rings2(*value) : kNone;
}

// The spread needs two dated results; below that the table shows none.
bool HasSpread(const SFigures& figures)
{
    return figures.nCount - figures.nUndated > 1;
}

void Day(CExportWriter& writer, const QDate& day)
{
    if (day.isValid())
        writer.Date(COleDateTime(day.year(), day.month(), day.day(), 0, 0, 0));
    else
        writer.Empty();
}

void Hundredths(CExportWriter& writer, const std::optional<double>& dTenths)
{
    if (dTenths)
        writer.Decimal(CFiguresText::Hundredths(*dTenths), 2);
    else
        writer.Empty();
}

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
            for (int i = 0; i < 4; ++i)
                writer.Empty();
        }
        Hundredths(writer, bAny ? std::optional<double>(f.dMean) : std::nullopt);
        Hundredths(writer, bAny ? std::optional<double>(f.dMedian) : std::nullopt);
        Hundredths(writer, HasSpread(f) ? std::optional<double>(f.dStdDev) : std::nullopt);
        Hundredths(writer, f.last5);
        Hundredths(writer, f.previous5);
        Hundredths(writer, f.trendPerMonth);
        if (!writer.EndRecord())
            return false;
    }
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
        while (line.endsWith(u' '))
            line.chop(1);
        text += line + u'\n';
    }
    if (result.byDisziplin.empty())
        text += QStringLiteral("Die Auswahl enthält keine Einträge.\n");
    const QByteArray utf8 = text.toUtf8();
    return out.write(utf8) == utf8.size();
}

} // namespace

QString CFiguresText::Heading(Column column)
{
    return QString::fromUtf8(kHeadings[column]);
}

QString CFiguresText::ToolTip(Column column)
{
    return kToolTips[column] ? QString::fromUtf8(kToolTips[column]) : QString();
}

QString CFiguresText::Name(const QString& strDisziplin)
{
    return strDisziplin.isEmpty() ? QStringLiteral("(ohne Disziplin)") : strDisziplin;
}

qint64 CFiguresText::Hundredths(double dTenths)
{
    return std::llround(dTenths * 10.0);
}

QString CFiguresText::Rings2(double dTenths)
{
    const qint64 nHundredths = Hundredths(dTenths);
    const qint64 nAbs = nHundredths < 0 ? -nHundredths : nHundredths;
    return QStringLiteral("%1%2.%3")
        .arg(nHundredths < 0 ? QStringLiteral("-") : QString())
        .arg(nAbs / 100)
        .arg(nAbs % 100, 2, 10, QLatin1Char('0'));
}

QString CFiguresText::TrendText(double dTenthsPerMonth)
{
    // A trend that rounds to nothing has no direction.
    if (Hundredths(dTenthsPerMonth) == 0)
        return QStringLiteral("0.00");
    const QString text = Rings2(dTenthsPerMonth);
    return dTenthsPerMonth > 0 ? u'+' + text : text;
}

QStringList CFiguresText::Cells(const QString& strName, const SFigures& figures)
{
    const bool bAny = figures.HasFigures();
    // Results without a date have no place in time; the shooter learns how many the other figures miss.
    QString strCount = QString::number(figures.nCount);
    if (figures.nUndated > 0)
        strCount += QStringLiteral(" (%1 ohne Datum)").arg(figures.nUndated);
    return {
        strName,
        strCount,
        QString::number(figures.nWithout),
        bAny ? Dated(figures.nBest, figures.bestDate) : kNone,
        bAny ? Dated(figures.nWorst, figures.worstDate) : kNone,
        bAny ? Rings2(figures.dMean) : kNone,
        bAny ? Rings2(figures.dMedian) : kNone,
        HasSpread(figures) ? Rings2(figures.dStdDev) : kNone,
        Optional(figures.last5),
        Optional(figures.previous5),
        figures.trendPerMonth ? TrendText(*figures.trendPerMonth) : kNone,
    };
}

bool CFiguresText::Write(QIODevice& out, Format format, const CEvaluationStatistics::SResult& result)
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
