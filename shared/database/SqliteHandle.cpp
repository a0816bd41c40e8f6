#include "SqliteHandle.h"

#include "DatabaseError.h"

#include <QSqlDatabase>
#include <QString>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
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

QString SqliteErrorText(const QSqlDatabase &db, sqlite3 *handle, int code) {
    // The extended code says more (which constraint, which kind of I/O), when it is of the failure.
    const int extended = sqlite3_extended_errcode(handle);
    const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                          QString::number((extended & 0xff) == (code & 0xff) ? extended : code));
    return DatabaseErrorText(error, db);
}

namespace {
int bindSqliteText(sqlite3_stmt *statement, int index, const QString &text) {
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * qsizetype(sizeof(QChar))),
                               SQLITE_TRANSIENT);
}
} // namespace

int BindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value) {
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QDateTime:
        return bindSqliteText(statement, index, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindSqliteText(statement, index, value.toTime().toString(Qt::ISODateWithMs));
    default:
        return bindSqliteText(statement, index, value.toString());
    }
}

QVariant SqliteColumnValue(sqlite3_stmt *statement, int column, const QVariant &above) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default: {
        // Read as the file stores it (UTF-8): the library's own conversion to UTF-16 is slower.
        const QUtf8StringView text(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                   sqlite3_column_bytes(statement, column));
        if (above.typeId() == QMetaType::QString && !above.isNull() &&
            QAnyStringView::equal(text, *static_cast<const QString *>(above.constData())))
            return above;
        return QVariant(text.toString());
    }
    }
}
