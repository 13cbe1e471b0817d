#include "logbook/ExportWriter.h"

#include "dao/OleDateTime.h"

#include <cstdio>

CExportWriter::CExportWriter(QIODevice& out, Format format, const QStringList& columns)
    : m_out(out), m_format(format)
{
    for (const QString& name : columns) {
        m_vCsvNames.push_back(name.toUtf8());
        QByteArray key;
        AppendJsonString(key, name);
        key += ':';
        m_vJsonKeys.push_back(key);
    }
    m_buffer.reserve(kFlushSize + 64 * 1024);
}

bool CExportWriter::Begin()
{
    if (m_format == Csv) {
        m_buffer += "\xEF\xBB\xBF";
        for (std::size_t i = 0; i < m_vCsvNames.size(); ++i) {
            if (i > 0)
                m_buffer += ';';
            AppendCsv(m_vCsvNames[i]);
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
    return Flush(true);
}

void CExportWriter::Text(const QString& text)
{
    Separator();
    if (m_format == Csv)
        AppendCsv(text.toUtf8());
    else
        AppendJsonString(m_buffer, text);
}

void CExportWriter::Number(long value)
{
    Separator();
    m_buffer += QByteArray::number(qint64(value));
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
    for (int i = 0; i < nDecimals; ++i)
        nUnit *= 10;
    const qint64 whole = value / nUnit;
    qint64 part = value < 0 ? -(value % nUnit) : value % nUnit;
    if (value < 0 && whole == 0)
        m_buffer += '-';
    m_buffer += QByteArray::number(whole);
    m_buffer += m_format == Csv ? ',' : '.';
    // Digit by digit into the buffer: an export writes millions of these.
    char digits[20];
    for (int i = nDecimals - 1; i >= 0; --i, part /= 10)
        digits[i] = char('0' + part % 10);
    m_buffer.append(digits, nDecimals);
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
    const bool bHasDate = datum.GetStatus() == COleDateTime::valid && datum.m_dt != 0.0;
    if (!bHasDate) {
        if (m_format == Json)
            m_buffer += "null";
        return;
    }
    char text[16];
    const int n = m_format == Csv ? std::snprintf(text, sizeof text, "%02d.%02d.%04d", datum.GetDay(),
                                                  datum.GetMonth(), datum.GetYear())
                                  : std::snprintf(text, sizeof text, "\"%04d-%02d-%02d\"", datum.GetYear(),
                                                  datum.GetMonth(), datum.GetDay());
    m_buffer.append(text, n);
}

void CExportWriter::Time(const COleDateTime& time)
{
    Separator();
    int hour = 0;
    int minute = 0;
    if (time.GetStatus() == COleDateTime::valid) {
        hour = time.GetHour();
        minute = time.GetMinute();
    }
    char text[16];
    const int n =
        std::snprintf(text, sizeof text, m_format == Csv ? "%02d:%02d" : "\"%02d:%02d\"", hour, minute);
    m_buffer.append(text, n);
}

void CExportWriter::Separator()
{
    if (m_format == Csv) {
        if (m_nField > 0)
            m_buffer += ';';
    } else {
        if (m_nField > 0)
            m_buffer += ',';
        m_buffer += m_vJsonKeys[std::size_t(m_nField)];
    }
    ++m_nField;
}

void CExportWriter::AppendCsv(const QByteArray& utf8)
{
    bool bQuote = !utf8.isEmpty() &&
                  (utf8.front() == ' ' || utf8.back() == ' ' || utf8.front() == '\t' || utf8.back() == '\t');
    for (const char c : utf8) {
        if (c == ';' || c == '"' || c == '\n' || c == '\r') {
            bQuote = true;
            break;
        }
    }
    if (!bQuote) {
        m_buffer += utf8;
        return;
    }
    m_buffer += '"';
    for (const char c : utf8) {
        if (c == '"')
            m_buffer += '"';
        m_buffer += c;
    }
    m_buffer += '"';
}

void CExportWriter::AppendJsonString(QByteArray& buffer, const QString& text)
{
    buffer += '"';
    for (const char c : text.toUtf8()) {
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
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                buffer += escaped;
            } else {
                buffer += c;
            }
        }
    }
    buffer += '"';
}

bool CExportWriter::Flush(bool bAll)
{
    if (m_bFailed)
        return false;
    if (!bAll && m_buffer.size() < kFlushSize)
        return true;
    if (m_out.write(m_buffer) != m_buffer.size()) {
        m_bFailed = true;
        return false;
    }
    m_buffer.clear();
    return true;
}
