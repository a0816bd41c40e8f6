#include "UpdaterDatabase.h"

#include "Database.h"
#include "DatabaseError.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

ScopedConnection::ScopedConnection(const QString &purpose)
    : m_name(
          QStringLiteral("updater-%1-%2").arg(purpose, QUuid::createUuid().toString(QUuid::WithoutBraces))) {}

ScopedConnection::~ScopedConnection() {
    close();
}

void ScopedConnection::close() {
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool ScopedConnection::openApplication(const QString &path, QString *error) {
    close();
    return OpenDatabaseFile(path, m_name, &m_db, error);
}

bool ScopedConnection::openFile(const QString &path, bool readOnly, QString *error) {
    close();
    m_db = AddExistingFileConnection(path, m_name, readOnly);
    if (m_db.open())
        return true;
    *error = EngineError(m_db.lastError());
    close();
    return false;
}

bool ScopedConnection::openAsIs(const QString &path, QString *error) {
    QString why;
    if (openFile(path, false, &why))
        return true;
    *error = QStringLiteral("'%1' cannot be opened: %2").arg(QDir::toNativeSeparators(path), why);
    return false;
}

bool ScopedConnection::openModel(const QString &path, QString *error) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("The model database '%1' cannot be found.").arg(shown);
        return false;
    }
    QString why;
    if (openFile(path, true, &why)) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")))
            why = EngineError(q.lastError());
        else if (!q.next() || q.value(0).toInt() == 0)
            why = QStringLiteral("it holds no tables");
    }
    if (why.isEmpty())
        return true;
    close();
    *error = QStringLiteral("The model database '%1' cannot be opened: %2").arg(shown, why);
    return false;
}

QString EngineError(const QSqlError &error) {
    return DatabaseEngineWords(error);
}

bool ExecSql(QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error) {
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok && error)
        *error = EngineError(q.lastError());
    return ok;
}

namespace {
QList<SchemaObject> listObjects(QSqlDatabase &db, const QString &sql, const QVariantList &values = {}) {
    QList<SchemaObject> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}
} // namespace

QList<SchemaObject> ListTables(QSqlDatabase &db) {
    return listObjects(
        db,
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> ? COLLATE NOCASE "
                       "AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY rowid"),
        {QueryDatesTable()});
}

QList<SchemaObject> ListIndexes(QSqlDatabase &db, const QString &table) {
    return listObjects(db,
                       QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                      "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"),
                       {table});
}

QList<SchemaObject> ListViews(QSqlDatabase &db) {
    return listObjects(
        db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid"));
}
