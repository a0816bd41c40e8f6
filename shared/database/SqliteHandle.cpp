#include "SqliteHandle.h"

#include <QSqlDatabase>
#include <QString>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

sqlite3 *SqliteHandle(const QSqlDatabase &db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool RegisterSqliteFunction(QSqlDatabase &db, const char *name, int arguments, SqliteScalarFunction function,
                            QString *error) {
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    sqlite3 *connection = SqliteHandle(db);
    if (!connection && db.driverName() != QLatin1String("QSQLITE"))
        return fail(QStringLiteral("The connection is not a SQLite connection."));
    if (!db.isOpen() || !connection)
        return fail(QStringLiteral("The database connection is not open."));

    int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
#ifdef SQLITE_INNOCUOUS
    // It reads nothing but its arguments, so it may also be used in views, triggers and indexes.
    flags |= SQLITE_INNOCUOUS;
#endif
    const int rc =
        sqlite3_create_function_v2(connection, name, arguments, flags, nullptr, function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(QStringLiteral("The %1 function could not be registered: %2")
                        .arg(QString::fromLatin1(name), QString::fromUtf8(sqlite3_errstr(rc))));
    return true;
}
