#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class COleDateTime;

// Writes the records of an export, for spreadsheets (CSV) or for other programs (JSON), so that every
// export of the log book quotes, separates and formats alike. Records are collected in one buffer that
// goes to the device in large pieces.
//
// CSV: UTF-8 with a byte-order mark, semicolons, records ended by CR LF, a header of the column names,
// numbers with a decimal comma ("98,7"), dates as TT.MM.JJJJ (empty without a date), times as HH:MM;
// a field holding a semicolon, a quote, a line break or a leading or trailing blank is quoted, its
// quotes written twice. A text that a spreadsheet would take for a formula (beginning with "=", "+",
// "-", "@", a tab or a carriage return) gets a leading apostrophe, so the spreadsheet shows it as text;
// numbers and dates never do, and SetRawTexts turns it off for programs that read the file. JSON: one array
// of objects keyed by the column names; numbers as JSON numbers, dates as "JJJJ-MM-TT" (null without a date),
// an absent value as null.
class CExportWriter
{
public:
    enum Format { Csv, Json };

    CExportWriter(QIODevice& out, Format format, const QStringList& columns);

    // CSV texts exactly as stored, without the apostrophe before a formula's first character.
    void SetRawTexts(bool bRaw) { m_bRawTexts = bRaw; }

    // The header or the opening of the list. False when the device refuses the write.
    bool Begin();
    void BeginRecord();
    // False when the device refuses the write.
    bool EndRecord();
    // Ends the list and writes what is left. False when the device refuses the write.
    bool End();

    // The fields of a record, in the order of the columns.
    void Text(const QString& text);
    // A text given as its bytes, as the log book stores it: UTF-8 goes in as it is, anything else as
    // the program's dialogs read it (QString's reading, which replaces what is no UTF-8).
    void Text(QByteArrayView utf8);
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
    static constexpr std::size_t kFlushSize = 256 * 1024;

    void Separator();
    // What one pass over a text's bytes tells: whether QString would give them back unchanged, whether
    // a CSV field of them needs quotes (a separator, a quote or a line break) and whether a JSON string
    // of them needs escapes (a quote, a backslash or a control character).
    struct SScan
    {
        bool bPlain = true;
        bool bSpecial = false;
        bool bEscape = false;
    };
    static SScan Scan(QByteArrayView utf8);
    // A text with what Scan found in it.
    void AppendText(QByteArrayView utf8, const SScan& scan);
    // bApostrophe: the field begins with an apostrophe before the text (the text is a formula's start).
    void AppendCsv(QByteArrayView utf8, bool bApostrophe, bool bSpecial);
    static bool IsFormulaStart(QByteArrayView utf8);
    static void AppendJsonString(std::string& buffer, QByteArrayView utf8);
    void AppendTwoDigits(int value);
    bool Flush(bool bAll);

    QIODevice& m_out;
    Format m_format;
    std::vector<QByteArray> m_vCsvNames;
    std::vector<std::string> m_vJsonKeys;
    // A standard string: appending a character or a few bytes is inlined, and clearing it keeps its room.
    std::string m_buffer;
    int m_nField = 0;
    qint64 m_nRecords = 0;
    bool m_bFailed = false;
    bool m_bRawTexts = false;
};
