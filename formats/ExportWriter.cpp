#include "formats/ExportWriter.h"

#include "dao/OleDateTime.h"

#include <QStringDecoder>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

CExportWriter::CExportWriter(QIODevice& out, Format format, const QStringList& columns)
    : m_out(out), m_format(format)
{
    for (const QString& name : columns) {
        m_vCsvNames.push_back(name.toUtf8());
        std::string key;
        AppendJsonString(key, name.toUtf8());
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
            AppendCsv(m_vCsvNames[i], false, Scan(m_vCsvNames[i]).bSpecial);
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
    const QByteArray utf8 = text.toUtf8();
    AppendText(utf8, Scan(utf8));
}

void CExportWriter::Text(QByteArrayView utf8)
{
    const SScan scan = Scan(utf8);
    if (scan.bPlain) {
        AppendText(utf8, scan);
        return;
    }
    // Not UTF-8 as the program reads it: written as the dialogs show it, with a replacement character
    // where the bytes mean nothing, and a leading byte-order mark kept as the character it is.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QByteArray shown = QString(decoder(utf8)).toUtf8();
    AppendText(shown, Scan(shown));
}

void CExportWriter::AppendText(QByteArrayView utf8, const SScan& scan)
{
    Separator();
    if (m_format == Csv) {
        AppendCsv(utf8, !m_bRawTexts && IsFormulaStart(utf8), scan.bSpecial);
    } else if (!scan.bEscape) {
        m_buffer += '"';
        m_buffer.append(utf8.data(), std::size_t(utf8.size()));
        m_buffer += '"';
    } else {
        AppendJsonString(m_buffer, utf8);
    }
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
    for (int i = 0; i < nDecimals; ++i)
        nUnit *= 10;
    const qint64 whole = value / nUnit;
    qint64 part = value < 0 ? -(value % nUnit) : value % nUnit;
    if (value < 0 && whole == 0)
        m_buffer += '-';
    char wholeText[24];
    const auto result = std::to_chars(wholeText, wholeText + sizeof wholeText, whole);
    m_buffer.append(wholeText, std::size_t(result.ptr - wholeText));
    m_buffer += m_format == Csv ? ',' : '.';
    // Digit by digit into the buffer: an export writes millions of these.
    char digits[20];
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
    int second = 0;
    // A value that is no time at all keeps 00:00.
    time.GetTime(hour, minute, second);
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
        m_buffer += m_vJsonKeys[std::size_t(m_nField)];
    }
    ++m_nField;
}

void CExportWriter::AppendCsv(QByteArrayView utf8, bool bApostrophe, bool bSpecial)
{
    const bool bQuote =
        bSpecial || (!utf8.isEmpty() && (utf8.back() == ' ' || utf8.back() == '\t' ||
                                         (!bApostrophe && (utf8.front() == ' ' || utf8.front() == '\t'))));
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
        const char* stop = quote ? quote + 1 : end;
        m_buffer.append(p, std::size_t(stop - p));
        if (quote)
            m_buffer += '"';
        p = stop;
    }
    m_buffer += '"';
}

CExportWriter::SScan CExportWriter::Scan(QByteArrayView utf8)
{
    // Per ASCII character: 1 when it makes a CSV field quoted, 2 when JSON escapes it. Looked up rather
    // than compared, as an export scans every byte of every text.
    static constexpr auto s_class = [] {
        std::array<unsigned char, 128> table{};
        for (std::size_t c = 0; c < 0x20; ++c)
            table[c] = 2;
        table[std::size_t(';')] = 1;
        table[std::size_t('"')] = table[std::size_t('\n')] = table[std::size_t('\r')] = 3;
        table[std::size_t('\\')] = 2;
        return table;
    }();
    SScan scan;
    unsigned char found = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    // Eight bytes at a time while they are printable ASCII with no character of either kind: almost
    // every text of a log book is, and this is the loop an export spends its own time in.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const auto hasByte = [](std::uint64_t word, unsigned char c) {
        const std::uint64_t x = word ^ (kOnes * c);
        return ((x - kOnes) & ~x & kHigh) != 0;
    };
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        // A byte below 0x20 borrows when 0x20 is taken from it; a byte of 0x80 or above is no ASCII.
        if (((word | ((word - kOnes * 0x20) & ~word)) & kHigh) != 0 || hasByte(word, ';') ||
            hasByte(word, '"') || hasByte(word, '\\'))
            break;
        p += 8;
    }
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            found |= s_class[c];
            ++p;
            continue;
        }
        // A sequence QString gives back unchanged: no malformed or overlong one, no surrogate, nothing
        // beyond U+10FFFF and no noncharacter. Past one that is not, the scan goes on byte by byte, so
        // that the characters of either kind are still all found.
        const int n = c >= 0xC2 && c <= 0xDF   ? 1
                      : c >= 0xE0 && c <= 0xEF ? 2
                      : c >= 0xF0 && c <= 0xF4 ? 3
                                               : 0;
        char32_t code = n == 1 ? c & 0x1F : n == 2 ? c & 0x0F : c & 0x07;
        bool bValid = n > 0 && end - p > n;
        for (int i = 1; bValid && i <= n; ++i) {
            bValid = (p[i] & 0xC0) == 0x80;
            code = (code << 6) | (p[i] & 0x3F);
        }
        bValid = bValid && !(n == 2 && code < 0x800) && !(n == 3 && (code < 0x10000 || code > 0x10FFFF)) &&
                 !(code >= 0xD800 && code <= 0xDFFF) && !(code >= 0xFDD0 && code <= 0xFDEF) &&
                 (code & 0xFFFE) != 0xFFFE;
        if (!bValid) {
            scan.bPlain = false;
            ++p;
            continue;
        }
        p += n + 1;
    }
    scan.bSpecial = (found & 1) != 0;
    scan.bEscape = (found & 2) != 0;
    return scan;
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
