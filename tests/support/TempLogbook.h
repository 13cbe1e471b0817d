#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

struct sqlite3;

// A fresh working folder holding an empty log book "Zheft.mdb" made from the real schema. The process
// works in that folder while the object lives, as the program looks for its log book there.
class CTempLogbook
{
public:
    CTempLogbook();
    ~CTempLogbook();
    CTempLogbook(const CTempLogbook&) = delete;
    CTempLogbook& operator=(const CTempLogbook&) = delete;

    QString Dir() const { return m_dir.path(); }
    QString Path() const { return m_dir.filePath(QStringLiteral("Zheft.mdb")); }

    // Plain SQL beside the program's own code, on a connection of its own that is closed after each
    // call, so tests see what is really in the file. Values are bound to ?1, ?2, ...
    void Exec(const QString& sql, const QVariantList& values = {}) const;
    qint64 Count(const QString& sql, const QVariantList& values = {}) const;
    QVariant Value(const QString& sql, const QVariantList& values = {}) const;
    qint64 LastEntryId() const;

    // Makes every write of a row of table that fails condition fail with an error naming name, as a
    // rule the table itself carries (a named CHECK): the way tests make a save fail in the middle. A
    // trigger would do the same, but the program refuses to open a file that holds one. An empty
    // condition takes every rule added so far from the table again.
    void SetWriteRule(const QString& table, const QString& name, const QString& condition) const;

    // Adds an entry row with the given texts; returns its [ID].
    qint64 AddEntry(const QString& veranstaltung, const QString& anlage = {}, const QString& disziplin = {},
                    double datum = 0.0, int ergebnis = 0, const QString& bemerkung = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};
