#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

class COleDateTime;

// Writes the records of an export, for spreadsheets (CSV) or for other programs (JSON), so that every
// export of the log book quotes, separates and formats alike. Records are collected in one buffer that
// goes to the device in large pieces.
//
// CSV: UTF-8 with a byte-order mark, semicolons, records ended by CR LF, a header of the column names,
// numbers with a decimal comma ("98,7"), dates as TT.MM.JJJJ (empty without a date), times as HH:MM;
// a field holding a semicolon, a quote, a line break or a leading or trailing blank is quoted, its
// quotes written twice. JSON: one array of objects keyed by the column names; numbers as JSON numbers,
// dates as "JJJJ-MM-TT" (null without a date), an absent value as null.
class CExportWriter
{
public:
    enum Format { Csv, Json };

    CExportWriter(QIODevice& out, Format format, const QStringList& columns);

    // The header or the opening of the list. False when the device refuses the write.
    bool Begin();
    void BeginRecord();
    // False when the device refuses the write.
    bool EndRecord();
    // Ends the list and writes what is left. False when the device refuses the write.
    bool End();

    // The fields of a record, in the order of the columns.
    void Text(const QString& text);
    void Number(long value);
    // A value that is not there: an empty field, or null.
    void Empty();
    // Tenths of a ring: "98,7" in CSV, 98.7 in JSON.
    void Score(long value) { Decimal(value, 1); }
    // value / 10^nDecimals with that many decimals (1 to 18): "-1,25" in CSV, -1.25 in JSON.
    void Decimal(qint64 value, int nDecimals);
    // "ja" or "nein" in CSV, true or false in JSON.
    void Flag(bool bValue);
    void Date(const COleDateTime& datum);
    // Hours and minutes; a value that is no time at all shows as "00:00", as in the dialogs.
    void Time(const COleDateTime& time);

private:
    static constexpr qsizetype kFlushSize = 256 * 1024;

    void Separator();
    void AppendCsv(const QByteArray& utf8);
    static void AppendJsonString(QByteArray& buffer, const QString& text);
    bool Flush(bool bAll);

    QIODevice& m_out;
    Format m_format;
    std::vector<QByteArray> m_vCsvNames;
    std::vector<QByteArray> m_vJsonKeys;
    QByteArray m_buffer;
    int m_nField = 0;
    qint64 m_nRecords = 0;
    bool m_bFailed = false;
};
