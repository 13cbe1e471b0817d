#include "dao/JetCriteria.h"

#include "dao/DaoException.h"

#include <QDate>

namespace {

// A cursor over a filter or sort text that refuses anything it does not expect.
class CReader
{
public:
    explicit CReader(const QString& text) : m_text(text) {}

    bool AtEnd() const { return m_pos == m_text.size(); }

    [[noreturn]] void Fail() const
    {
        throw CDaoException(CDaoException::SyntaxError,
                            QStringLiteral("Der Such- oder Sortiertext \"%1\" ist ungültig.").arg(m_text));
    }

    // One or more blanks.
    void Blanks()
    {
        if (AtEnd() || m_text.at(m_pos) != u' ')
            Fail();
        while (!AtEnd() && m_text.at(m_pos) == u' ')
            ++m_pos;
    }

    bool PeekBlank() const { return !AtEnd() && m_text.at(m_pos) == u' '; }

    // A word such as Like, AND or DESC, in any case, followed by a blank or the end.
    bool Word(const QString& word)
    {
        if (m_text.size() - m_pos < word.size() ||
            QStringView(m_text).mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype after = m_pos + word.size();
        if (after != m_text.size() && m_text.at(after) != u' ')
            return false;
        m_pos = after;
        return true;
    }

    void Expect(QChar c)
    {
        if (AtEnd() || m_text.at(m_pos) != c)
            Fail();
        ++m_pos;
    }

    const CJetCriteria::Column* BracketedColumn(const CJetCriteria::ColumnLookup& lookup)
    {
        Expect(u'[');
        const qsizetype start = m_pos;
        while (!AtEnd() && m_text.at(m_pos) != u']') {
            const QChar c = m_text.at(m_pos);
            if (!(c.isLetterOrNumber() || c == u'_'))
                Fail();
            ++m_pos;
        }
        const QString name = m_text.mid(start, m_pos - start);
        Expect(u']');
        if (name.isEmpty())
            Fail();
        const CJetCriteria::Column* column = lookup(name);
        if (!column)
            throw CDaoException(CDaoException::UnknownColumn,
                                QStringLiteral("Die Spalte [%1] gibt es in dieser Tabelle nicht.").arg(name));
        return column;
    }

    // A string literal in single quotes, a quote inside written twice.
    QString Literal()
    {
        Expect(u'\'');
        QString value;
        for (;;) {
            if (AtEnd())
                Fail();
            const QChar c = m_text.at(m_pos++);
            if (c != u'\'') {
                value += c;
                continue;
            }
            if (!AtEnd() && m_text.at(m_pos) == u'\'') {
                value += c;
                ++m_pos;
                continue;
            }
            return value;
        }
    }

    // A decimal integer with an optional minus sign.
    qint64 Integer()
    {
        const qsizetype start = m_pos;
        if (!AtEnd() && m_text.at(m_pos) == u'-')
            ++m_pos;
        while (!AtEnd() && m_text.at(m_pos) >= u'0' && m_text.at(m_pos) <= u'9')
            ++m_pos;
        bool ok = false;
        const qint64 value = QStringView(m_text).mid(start, m_pos - start).toLongLong(&ok);
        if (!ok)
            Fail();
        return value;
    }

    // One of = <> < <= > >=, returned as SQL writes it.
    QString Comparison()
    {
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QLatin1String candidate(op);
            if (QStringView(m_text).mid(m_pos).startsWith(candidate)) {
                m_pos += candidate.size();
                return QString(candidate);
            }
        }
        Fail();
    }

    bool PeekDate() const { return !AtEnd() && m_text.at(m_pos) == u'#'; }

    // A date literal as Jet writes it, month first: #MM/DD/YYYY#, month and day with one or two
    // digits, the year with four. Its value is that of a stored date at the start of that day.
    double Date()
    {
        Expect(u'#');
        const int month = Digits(1, 2);
        Expect(u'/');
        const int day = Digits(1, 2);
        Expect(u'/');
        const int year = Digits(4, 4);
        Expect(u'#');
        const QDate date(year, month, day);
        if (!date.isValid() || year < 100)
            Fail();
        return double(QDate(1899, 12, 30).daysTo(date));
    }

private:
    // Between nMin and nMax decimal digits.
    int Digits(int nMin, int nMax)
    {
        int value = 0;
        int n = 0;
        while (n < nMax && !AtEnd() && m_text.at(m_pos) >= u'0' && m_text.at(m_pos) <= u'9') {
            value = value * 10 + (m_text.at(m_pos).unicode() - u'0');
            ++m_pos;
            ++n;
        }
        if (n < nMin)
            Fail();
        return value;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

QString Quoted(const QString& name)
{
    return u'"' + name + u'"';
}

} // namespace

QString CJetCriteria::TranslateCondition(const QString& text, const ColumnLookup& lookup, QVariantList& binds)
{
    CReader reader(text);
    QString sql;
    for (;;) {
        const Column* column = reader.BracketedColumn(lookup);
        if (reader.PeekBlank())
            reader.Blanks();
        if (reader.Word(QStringLiteral("Like"))) {
            reader.Blanks();
            binds.append(reader.Literal());
            sql += QStringLiteral("jet_like(%1, ?)").arg(Quoted(column->strName));
        } else {
            const QString op = reader.Comparison();
            if (reader.PeekBlank())
                reader.Blanks();
            if (reader.PeekDate()) {
                // Text columns would compare the date's number with their text: never what was meant.
                if (column->bText)
                    reader.Fail();
                binds.append(reader.Date());
            } else {
                // A text column keeps only "= number": the engine orders every text after every
                // number, so "<" or ">" on a text would hold for all rows or for none.
                if (column->bText && op != QLatin1String("="))
                    reader.Fail();
                binds.append(reader.Integer());
            }
            sql += Quoted(column->strName) + u' ' + op + QStringLiteral(" ?");
        }
        if (reader.AtEnd())
            return sql;
        reader.Blanks();
        if (!reader.Word(QStringLiteral("AND")))
            reader.Fail();
        reader.Blanks();
        sql += QStringLiteral(" AND ");
    }
}

CJetCriteria::Sort CJetCriteria::ReadSort(const QString& text, const ColumnLookup& lookup)
{
    CReader reader(text);
    Sort sort{*reader.BracketedColumn(lookup), false};
    if (!reader.AtEnd()) {
        reader.Blanks();
        if (reader.Word(QStringLiteral("DESC")))
            sort.bDescending = true;
        else if (!reader.Word(QStringLiteral("ASC")))
            reader.Fail();
        if (!reader.AtEnd())
            reader.Fail();
    }
    return sort;
}

QString CJetCriteria::TranslateSort(const QString& text, const ColumnLookup& lookup)
{
    const Sort sort = ReadSort(text, lookup);
    const QString direction = sort.bDescending ? QStringLiteral(" DESC") : QString();
    const QString key = sort.column.bText ? QStringLiteral("jet_sortkey(%1)").arg(Quoted(sort.column.strName))
                                          : Quoted(sort.column.strName);
    return key + direction + QStringLiteral(", rowid") + direction;
}
