// The export writer: random cells of every kind go into a CSV and a JSON export. The CSV, read back
// under RFC 4180 with ';' as separator, gives the byte-order mark, the header and each cell as the
// dialogs read it (with the formula guard's apostrophe before a text that begins with "=", "+", "-",
// "@", a tab or a carriage return, unless the texts are raw); the JSON, parsed by QJsonDocument, gives
// the values.
#include "FuzzSupport.h"
#include "formats/ExportWriter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Column names the quoting has to deal with.
const QStringList kColumns = {QStringLiteral("Nr."),       QStringLiteral("Text;mit"),
                              QStringLiteral("\"Zitat\""), QStringLiteral(" Blank"),
                              QStringLiteral("=Formel"),   QStringLiteral("Über\nzwei")};

enum Kind { TextString, TextBytes, Number, Decimal, Flag, Empty, KindCount };

struct SCell
{
    QByteArray csv;   // the field's content as read back, quotes undone
    QJsonValue json;  // the value
    QByteArray shown; // for the message
};

// value / 10^nDecimals written out exactly, with the given decimal separator.
QByteArray DecimalText(qint64 value, int nDecimals, char separator)
{
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    quint64 unit = 1;
    for (int i = 0; i < nDecimals; ++i)
        unit *= 10;
    QByteArray part = QByteArray::number(magnitude % unit).rightJustified(nDecimals, '0');
    return (value < 0 ? "-" : "") + QByteArray::number(magnitude / unit) + separator + part;
}

bool IsFormulaStart(const QByteArray& utf8)
{
    return !utf8.isEmpty() && QByteArray("=+-@\t\r").contains(utf8.front());
}

// Writes one cell and returns what reading the files must give for it.
SCell WriteCell(CFuzzInput& in, CExportWriter& csv, CExportWriter& json, bool bRaw)
{
    const auto kind = Kind(in.Next<std::uint8_t>() % KindCount);
    SCell cell;
    switch (kind) {
    case TextString:
    case TextBytes: {
        const QByteArray bytes = in.Bytes(in.Next<std::uint8_t>() % 24);
        QString text;
        if (kind == TextString) {
            text = QString::fromUtf8(bytes);
            csv.Text(text);
            json.Text(text);
        } else {
            // What the dialogs show of the stored bytes: the replacement character for what is no UTF-8,
            // a leading byte-order mark kept.
            QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            text = decoder(bytes);
            csv.Text(QByteArrayView(bytes));
            json.Text(QByteArrayView(bytes));
        }
        cell.csv = text.toUtf8();
        if (!bRaw && IsFormulaStart(cell.csv))
            cell.csv.prepend('\'');
        cell.json = text;
        cell.shown = bytes.toHex();
        break;
    }
    case Number: {
        const long value = long(in.Next<qint64>());
        csv.Number(value);
        json.Number(value);
        cell.csv = QByteArray::number(qint64(value));
        cell.json = qint64(value);
        cell.shown = cell.csv;
        break;
    }
    case Decimal: {
        const qint64 value = in.Next<qint64>();
        const int nDecimals = 1 + in.Next<std::uint8_t>() % 18;
        csv.Decimal(value, nDecimals);
        json.Decimal(value, nDecimals);
        cell.csv = DecimalText(value, nDecimals, ',');
        const QByteArray point = DecimalText(value, nDecimals, '.');
        cell.json = std::strtod(point.constData(), nullptr);
        cell.shown = point;
        break;
    }
    case Flag: {
        const bool bValue = in.Next<std::uint8_t>() & 1;
        csv.Flag(bValue);
        json.Flag(bValue);
        cell.csv = bValue ? "ja" : "nein";
        cell.json = bValue;
        cell.shown = cell.csv;
        break;
    }
    default:
        csv.Empty();
        json.Empty();
        cell.json = QJsonValue::Null;
        cell.shown = "leer";
        break;
    }
    return cell;
}

// RFC 4180 with ';': records end with CR LF, a quoted field doubles its quotes, an unquoted one holds no
// quote, separator or line break. False for anything else.
bool ReadCsv(const QByteArray& text, std::vector<std::vector<QByteArray>>& records)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        std::vector<QByteArray> record;
        for (;;) {
            QByteArray field;
            if (i < n && text[i] == '"') {
                for (++i;; ++i) {
                    if (i >= n)
                        return false;
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    field += text[i];
                }
            } else {
                while (i < n && text[i] != ';' && text[i] != '\r') {
                    if (text[i] == '"' || text[i] == '\n')
                        return false;
                    field += text[i++];
                }
                // A field with a blank at either end is quoted, so a reader that trims keeps it.
                if (!field.isEmpty() && (field.front() == ' ' || field.front() == '\t' ||
                                         field.back() == ' ' || field.back() == '\t'))
                    return false;
            }
            record.push_back(field);
            if (i < n && text[i] == ';') {
                ++i;
                continue;
            }
            if (i + 1 < n && text[i] == '\r' && text[i + 1] == '\n') {
                i += 2;
                break;
            }
            return false;
        }
        records.push_back(record);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput in(data, size);
    const std::uint8_t head = in.Next<std::uint8_t>();
    const bool bRaw = head & 1;
    const QStringList columns = kColumns.mid(0, 1 + (head >> 1) % kColumns.size());

    QBuffer csvOut;
    QBuffer jsonOut;
    csvOut.open(QIODevice::WriteOnly);
    jsonOut.open(QIODevice::WriteOnly);
    CExportWriter csv(csvOut, CExportWriter::Csv, columns);
    CExportWriter json(jsonOut, CExportWriter::Json, columns);
    csv.SetRawTexts(bRaw);
    FUZZ_CHECK(csv.Begin() && json.Begin(), "Begin");
    std::vector<std::vector<SCell>> written;
    while (!in.AtEnd() && written.size() < 64) {
        csv.BeginRecord();
        json.BeginRecord();
        std::vector<SCell> record;
        for (qsizetype c = 0; c < columns.size(); ++c)
            record.push_back(WriteCell(in, csv, json, bRaw));
        FUZZ_CHECK(csv.EndRecord() && json.EndRecord(), "EndRecord");
        written.push_back(record);
    }
    FUZZ_CHECK(csv.End() && json.End(), "End");

    const QByteArray csvText = csvOut.data();
    FUZZ_CHECK(csvText.startsWith("\xEF\xBB\xBF"), "no byte-order mark");
    std::vector<std::vector<QByteArray>> records;
    FUZZ_CHECK(ReadCsv(csvText.mid(3), records), "no RFC 4180: %s", csvText.toHex().constData());
    FUZZ_CHECK(records.size() == written.size() + 1, "%zu records for %zu", records.size(), written.size());
    std::vector<QByteArray> header;
    for (const QString& name : columns)
        header.push_back(name.toUtf8());
    FUZZ_CHECK(records[0] == header, "header %s", csvText.left(80).toHex().constData());
    for (std::size_t r = 0; r < written.size(); ++r) {
        FUZZ_CHECK(records[r + 1].size() == written[r].size(), "record %zu has %zu fields", r,
                   records[r + 1].size());
        for (std::size_t c = 0; c < written[r].size(); ++c)
            FUZZ_CHECK(records[r + 1][c] == written[r][c].csv, "CSV record %zu field %zu of %s: %s, not %s",
                       r, c, written[r][c].shown.constData(), records[r + 1][c].toHex().constData(),
                       written[r][c].csv.toHex().constData());
    }

    // QJsonDocument drops a U+FEFF that begins the bytes of a string, as QString::fromUtf8 does; written
    // as an escape it reads as the character. Only that character is ever written as these bytes.
    QByteArray jsonText = jsonOut.data();
    jsonText.replace("\xEF\xBB\xBF", "\\ufeff");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(jsonText, &error);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && doc.isArray(), "JSON: %s in %s",
               qPrintable(error.errorString()), jsonOut.data().toHex().constData());
    const QJsonArray array = doc.array();
    FUZZ_CHECK(std::size_t(array.size()) == written.size(), "%lld JSON records", qlonglong(array.size()));
    for (std::size_t r = 0; r < written.size(); ++r) {
        const QJsonObject object = array.at(qsizetype(r)).toObject();
        FUZZ_CHECK(object.keys().size() == columns.size(), "JSON record %zu has %lld keys", r,
                   qlonglong(object.keys().size()));
        for (std::size_t c = 0; c < written[r].size(); ++c) {
            const QJsonValue value = object.value(columns[qsizetype(c)]);
            const QJsonValue& expected = written[r][c].json;
            const bool bSame =
                expected.isDouble() && expected.toInteger(-1) == expected.toDouble() && value.isDouble()
                    ? value.toInteger(-1) == expected.toInteger(-1) && value.toDouble() == expected.toDouble()
                    : value == expected;
            FUZZ_CHECK(bSame, "JSON record %zu field %zu of %s: %s", r, c, written[r][c].shown.constData(),
                       QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).constData());
        }
    }
    return 0;
}
