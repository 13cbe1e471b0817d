#include "support/TempLogbook.h"

#include "logbook/LogbookSchema.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

class CRawConnection
{
public:
    explicit CRawConnection(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot open test log book: ") + sqlite3_errmsg(m_db));
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~CRawConnection() { sqlite3_close(m_db); }

    // Runs sql with values bound; returns the first column of the first row, if any.
    QVariant Run(const QString& sql, const QVariantList& values)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bad test SQL: ") + sqlite3_errmsg(m_db));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            if (v.isNull()) {
                sqlite3_bind_null(stmt, i + 1);
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(stmt, i + 1, v.toDouble());
            } else if (v.typeId() == QMetaType::QString) {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (v.typeId() == QMetaType::QByteArray) {
                const QByteArray blob = v.toByteArray();
                sqlite3_bind_blob(stmt, i + 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            }
        }
        QVariant result;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER:
                result = qint64(sqlite3_column_int64(stmt, 0));
                break;
            case SQLITE_FLOAT:
                result = sqlite3_column_double(stmt, 0);
                break;
            case SQLITE_TEXT:
                result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                break;
            case SQLITE_BLOB:
                result = QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                                    sqlite3_column_bytes(stmt, 0));
                break;
            default:
                break;
            }
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("test SQL failed: ") + sqlite3_errmsg(m_db));
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

CTempLogbook::CTempLogbook()
{
    EXPECT_TRUE(m_dir.isValid());
    QString error;
    const bool created = CLogbookSchema::CreateLogbook(Path(), error);
    EXPECT_TRUE(created) << error.toStdString();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
}

CTempLogbook::~CTempLogbook()
{
    QDir::setCurrent(m_previousDir);
}

void CTempLogbook::Exec(const QString& sql, const QVariantList& values) const
{
    CRawConnection(Path()).Run(sql, values);
}

void CTempLogbook::SetWriteRule(const QString& table, const QString& name, const QString& condition) const
{
    CRawConnection db(Path());
    QString sql =
        db.Run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"), {table})
            .toString();
    static const QRegularExpression added(
        QStringLiteral(",\\n    CONSTRAINT \"[^\"]*\" CHECK \\(.*\\) -- Testregel\\n"));
    if (condition.isEmpty())
        sql.remove(added);
    else
        sql.insert(sql.lastIndexOf(u')'),
                   QStringLiteral(",\n    CONSTRAINT \"%1\" CHECK (%2) -- Testregel\n").arg(name, condition));
    // A CHECK changes nothing that is stored, so the table's text may be changed in place.
    const qint64 version = db.Run(QStringLiteral("PRAGMA schema_version"), {}).toLongLong();
    db.Run(QStringLiteral("PRAGMA writable_schema = ON"), {});
    db.Run(QStringLiteral("UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2"),
           {sql, table});
    db.Run(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1), {});
    db.Run(QStringLiteral("PRAGMA writable_schema = OFF"), {});
}

QVariant CTempLogbook::Value(const QString& sql, const QVariantList& values) const
{
    return CRawConnection(Path()).Run(sql, values);
}

qint64 CTempLogbook::Count(const QString& sql, const QVariantList& values) const
{
    return Value(sql, values).toLongLong();
}

qint64 CTempLogbook::LastEntryId() const
{
    return Count(QStringLiteral("SELECT MAX(ID) FROM Formular"));
}

qint64 CTempLogbook::AddEntry(const QString& veranstaltung, const QString& anlage, const QString& disziplin,
                              double datum, int ergebnis, const QString& bemerkung) const
{
    CRawConnection db(Path());
    db.Run(
        QStringLiteral("INSERT INTO Formular (Veranstaltung, Anlage, Disziplin, Datum, Ergebnis, Bemerkung, "
                       "Koerpergewicht, Resultate, Schussrichtung, Distanz, Prio) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, '', '', '', '', 0)"),
        {veranstaltung, anlage, disziplin, datum, ergebnis, bemerkung});
    return db.Run(QStringLiteral("SELECT last_insert_rowid()"), {}).toLongLong();
}
