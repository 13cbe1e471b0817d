/*
 * Turns typed field calls into the bytes of a CSV or JSON list and hands them to a device in large
 * pieces. A caller runs Begin, then for each record BeginRecord, one field call per column in
 * column order and EndRecord, and finally End. The field methods call Separator first, which
 * advances the field counter and, for JSON, writes the key, so the position alone ties a value to
 * its column. Text passes through the CSV or JSON quoting, and everything gathers in one buffer
 * that Flush writes out.
 */
#include "logbook/ExportWriter.h"

#include "dao/OleDateTime.h"

#include <charconv>
#include <cstring>

CExportWriter::CExportWriter(QIODevice& out, Format format, const QStringList& columns)
    : m_out(out), m_format(format)
{
    // Names are encoded once here; the JSON keys are already escaped and carry their colon, so
    // Separator only has to append them.
    for (const QString& name : columns) {
        m_vCsvNames.push_back(name.toUtf8());
        std::string key;
        AppendJsonString(key, name.toUtf8());
        key += ':';
        m_vJsonKeys.push_back(key);
    }
    // The size is checked only between records, so the buffer can pass kFlushSize by one record;
    // the extra 64 KiB leaves room for that.
    m_buffer.reserve(kFlushSize + 64 * 1024);
}

bool CExportWriter::Begin()
{
    if (m_format == Csv) {
        m_buffer += "\xEF\xBB\xBF";
        for (std::size_t i = 0; i < m_vCsvNames.size(); ++i) {
            if (i > 0)
                m_buffer += ';';
            AppendCsv(m_vCsvNames[i], false);
        }
        m_buffer += "\r\n";
    } else {
        m_buffer += '[';
    }
    return Flush(false);
}

void CExportWriter::BeginRecord()
{
    m_nField = 0;
    // The comma goes before each record except the first, because JSON allows none after the last.
    if (m_format == Json)
        m_buffer += m_nRecords == 0 ? "\n{" : ",\n{";
}

bool CExportWriter::EndRecord()
{
    m_buffer += m_format == Csv ? "\r\n" : "}";
    ++m_nRecords;
    return Flush(false);
}

bool CExportWriter::End()
{
    if (m_format == Json)
        m_buffer += m_nRecords == 0 ? "]\n" : "\n]\n";
    // Whatever is still below the flush size reaches the device only through this call.
    return Flush(true);
}

void CExportWriter::Text(const QString& text)
{
    Text(QByteArrayView(text.toUtf8()));
}

void CExportWriter::Text(QByteArrayView utf8)
{
    Separator();
    // Spreadsheets would calculate a text such as "=1+2", so in CSV it gets a leading apostrophe
    // unless m_bRawTexts is set. JSON keeps the text as it is.
    if (m_format == Csv)
        AppendCsv(utf8, !m_bRawTexts && IsFormulaStart(utf8));
    else
        AppendJsonString(m_buffer, utf8);
}

void CExportWriter::Number(long value)
{
    Separator();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_buffer.append(text, std::size_t(result.ptr - text));
}

void CExportWriter::Empty()
{
    Separator();
    if (m_format == Json)
        m_buffer += "null";
}

void CExportWriter::Decimal(qint64 value, int nDecimals)
{
    Separator();
    qint64 nUnit = 1;
    // 10^18 still fits a qint64, 10^19 does not; hence the limit of 18 decimals.
    for (int i = 0; i < nDecimals; ++i)
        nUnit *= 10;
    const qint64 whole = value / nUnit;
    // Division truncates towards zero and the remainder takes the sign of value: -125 with two
    // decimals gives whole -1 and part 25.
    qint64 part = value < 0 ? -(value % nUnit) : value % nUnit;
    // A whole part of 0 carries no sign: -5 with one decimal would otherwise come out as "0,5"
    // instead of "-0,5".
    if (value < 0 && whole == 0)
        m_buffer += '-';
    char wholeText[24];
    const auto result = std::to_chars(wholeText, wholeText + sizeof wholeText, whole);
    m_buffer.append(wholeText, std::size_t(result.ptr - wholeText));
    m_buffer += m_format == Csv ? ',' : '.';
    // Digit by digit into the buffer: an export writes millions of these.
    char digits[20];
    // Filling from the right keeps leading zeros: 1005 with two decimals has part 5 and gives
    // "10,05".
    for (int i = nDecimals - 1; i >= 0; --i, part /= 10)
        digits[i] = char('0' + part % 10);
    m_buffer.append(digits, std::size_t(nDecimals));
}

void CExportWriter::Flag(bool bValue)
{
    Separator();
    if (m_format == Csv)
        m_buffer += bValue ? "ja" : "nein";
    else
        m_buffer += bValue ? "true" : "false";
}

void CExportWriter::Date(const COleDateTime& datum)
{
    Separator();
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // A stored 0 counts as no date, although it is a valid value for the day 30.12.1899.
    const bool bHasDate = datum.GetStatus() == COleDateTime::valid && datum.m_dt != 0.0 &&
                          datum.GetParts(year, month, day, hour, minute, second);
    if (!bHasDate) {
        if (m_format == Json)
            m_buffer += "null";
        return;
    }
    // A valid date lies between the years 100 and 9999: always four digits.
    char yearText[4] = {char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                        char('0' + year % 10)};
    if (m_format == Csv) {
        AppendTwoDigits(day);
        m_buffer += '.';
        AppendTwoDigits(month);
        m_buffer += '.';
        m_buffer.append(yearText, 4);
    } else {
        m_buffer += '"';
        m_buffer.append(yearText, 4);
        m_buffer += '-';
        AppendTwoDigits(month);
        m_buffer += '-';
        AppendTwoDigits(day);
        m_buffer += '"';
    }
}

void CExportWriter::Time(const COleDateTime& time)
{
    Separator();
    int hour = 0;
    int minute = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int second = 0;
    // A value that is no time at all keeps 00:00.
    time.GetParts(year, month, day, hour, minute, second);
    if (m_format == Json)
        m_buffer += '"';
    AppendTwoDigits(hour);
    m_buffer += ':';
    AppendTwoDigits(minute);
    if (m_format == Json)
        m_buffer += '"';
}

void CExportWriter::AppendTwoDigits(int value)
{
    const char digits[2] = {char('0' + value / 10 % 10), char('0' + value % 10)};
    m_buffer.append(digits, 2);
}

void CExportWriter::Separator()
{
    if (m_format == Csv) {
        if (m_nField > 0)
            m_buffer += ';';
    } else {
        if (m_nField > 0)
            m_buffer += ',';
        // The index is not checked, so a record must not have more fields than there are columns.
        m_buffer += m_vJsonKeys[std::size_t(m_nField)];
    }
    ++m_nField;
}

void CExportWriter::AppendCsv(QByteArrayView utf8, bool bApostrophe)
{
    // With an apostrophe in front, a leading tab no longer stands at the edge of the field and
    // needs no quoting for that.
    bool bQuote = !utf8.isEmpty() && (utf8.back() == ' ' || utf8.back() == '\t' ||
                                      (!bApostrophe && (utf8.front() == ' ' || utf8.front() == '\t')));
    if (!bQuote) {
        for (const char c : utf8) {
            if (c == ';' || c == '"' || c == '\n' || c == '\r') {
                bQuote = true;
                break;
            }
        }
    }
    if (bQuote)
        m_buffer += '"';
    if (bApostrophe)
        m_buffer += '\'';
    if (!bQuote) {
        m_buffer.append(utf8.data(), std::size_t(utf8.size()));
        return;
    }
    // Runs without a quote go in whole; each quote is written twice.
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    while (p < end) {
        const char* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
        // The piece includes the quote it found, and the line after it adds the second: a"b
        // becomes "a""b".
        const char* stop = quote ? quote + 1 : end;
        m_buffer.append(p, std::size_t(stop - p));
        if (quote)
            m_buffer += '"';
        p = stop;
    }
    m_buffer += '"';
}

bool CExportWriter::IsFormulaStart(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return false;
    const char c = utf8.front();
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

void CExportWriter::AppendJsonString(std::string& buffer, QByteArrayView utf8)
{
    buffer += '"';
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    const char* run = p;
    for (; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // The unsigned type matters: bytes of multi-byte UTF-8 characters are 0x80 and above and
        // pass unchanged, where a signed char would make them negative and escape them.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // The characters before it need no escape and go in as one piece.
        buffer.append(run, std::size_t(p - run));
        run = p + 1;
        switch (c) {
        case '"':
            buffer += "\\\"";
            break;
        case '\\':
            buffer += "\\\\";
            break;
        case '\n':
            buffer += "\\n";
            break;
        case '\r':
            buffer += "\\r";
            break;
        case '\t':
            buffer += "\\t";
            break;
        default: {
            static const char kHex[] = "0123456789abcdef";
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            buffer.append(escaped, 6);
        }
        }
    }
    buffer.append(run, std::size_t(end - run));
    buffer += '"';
}

bool CExportWriter::Flush(bool bAll)
{
    // A failure is final: part of the buffer may already be on the device, and writing on would
    // leave a gap or a repeat.
    if (m_bFailed)
        return false;
    if (!bAll && m_buffer.size() < kFlushSize)
        return true;
    if (m_out.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size())) {
        m_bFailed = true;
        return false;
    }
    m_buffer.clear();
    return true;
}
