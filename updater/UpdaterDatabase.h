#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

// A connection of the updater's own, closed and removed when it goes.
class ScopedConnection {
public:
    explicit ScopedConnection(const QString &purpose);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    // The database to update, opened read-write as every program opens it.
    bool openApplication(const QString &path, QString *error);
    // The model, opened read-only: the updater never writes to it. A file that holds
    // no table at all is refused, so an empty or foreign file is never taken for a model.
    bool openModel(const QString &path, QString *error);
    // The file as it is, with no setting of the programs' connections (a database in
    // another journal mode stays in it).
    bool openAsIs(const QString &path, QString *error);

    QSqlDatabase &db() { return m_db; }
    void close();

private:
    bool openFile(const QString &path, bool readOnly, QString *error);

    QString m_name;
    QSqlDatabase m_db;
};

// The description the engine gave for a failure, on one line, as the updater's boxes give it in
// their titles (DatabaseEngineWords: never the driver's own words).
QString EngineError(const QSqlError &error);

// Runs one statement with bound values; false (with the engine's description) on failure.
bool ExecSql(QSqlDatabase &db, const QString &sql, const QVariantList &values = {}, QString *error = nullptr);

struct SchemaObject {
    QString name;
    QString sql;
};

// Ordinary tables in the order they were made, without SQLite's own tables and the
// updater's table of saved-query dates.
QList<SchemaObject> ListTables(QSqlDatabase &db);
// Indexes written with CREATE INDEX (not those SQLite makes for keys) of one table.
QList<SchemaObject> ListIndexes(QSqlDatabase &db, const QString &table);
QList<SchemaObject> ListViews(QSqlDatabase &db);

// The table that keeps when each saved query (view) was last changed; databases
// that hold saved queries have it.
inline QString QueryDatesTable() {
    return QStringLiteral("QueryDates");
}
