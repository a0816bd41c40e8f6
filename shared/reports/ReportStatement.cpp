#include "ReportStatement.h"

#include "Database.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "ReportConnection.h"
#include "SqliteHandle.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace ReportFill {

ReportError loadError(const QString &detail) {
    return {ReportCode::UnableToLoad, detail};
}

// The library's last failure on the report connection told as every other failure of the
// database is (DatabaseErrorText), so the log reads alike on both engines.
QString sqliteErrorText(const QSqlDatabase &db, sqlite3 *handle, int code) {
    const int extended = sqlite3_extended_errcode(handle);
    const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                          QString::number((extended & 0xff) == (code & 0xff) ? extended : code));
    return DatabaseErrorText(error, db);
}

// A database that is busy, locked, unreadable or damaged is the database's fault; any other
// refusal (syntax, an unknown table or column, several statements) is the report's.
ReportError sqliteError(const QSqlDatabase &db, sqlite3 *handle, int code) {
    const QString text = sqliteErrorText(db, handle, code);
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return {ReportCode::DatabaseError, text};
    default:
        return loadError(QStringLiteral("query: %1").arg(text));
    }
}

// The same for PostgreSQL, by its SQL state: a write refused by the read-only transaction
// is the report's, like any statement the server cannot run. The detail is told in the system's
// words, the server's code and own words on its detail line, never the driver's.
ReportError serverQueryError(const QSqlError &error, const QSqlDatabase &db) {
    if (ClassifyDatabaseError(error, db) != DatabaseFailure::Other)
        return {ReportCode::DatabaseError, DatabaseErrorText(error, db)};
    if (error.nativeErrorCode() == QLatin1String("25006"))
        return loadError(QStringLiteral("query: a report may only read"));
    return loadError(QStringLiteral("query: %1").arg(DatabaseErrorText(error, db)));
}

// Runs the prepared, bound query of the server connection db (unless it has run already) and reads
// every row of it.
std::variant<QueryRows, ReportError> readRows(QSqlQuery &query, const QSqlDatabase &db) {
    if (!query.isActive() && !query.exec())
        return serverQueryError(query.lastError(), db);
    QueryRows rows;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        rows.columns.append({record.fieldName(i), record.fieldName(i).split(QLatin1Char('.'))});
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(rows.columns.size());
        for (int i = 0; i < rows.columns.size(); ++i)
            row.append(query.value(i));
        rows.values.append(row);
    }
    if (query.lastError().isValid())
        return ReportError{ReportCode::DatabaseError, DatabaseErrorText(query.lastError(), db)};
    return rows;
}

void bindSelection(QSqlQuery &query, const QVariantList &values, qsizetype uses) {
    for (qsizetype i = 0; i < uses; ++i)
        for (const QVariant &value : values)
            query.addBindValue(value);
}

int bindSqliteText(sqlite3_stmt *statement, int index, const QString &text) {
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * qsizetype(sizeof(QChar))),
                               SQLITE_TRANSIENT);
}

// A value bound as Qt's SQLite driver binds it.
int bindSqlite(sqlite3_stmt *statement, int index, const QVariant &value) {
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

// A value read as Qt's SQLite driver reads it.
QVariant sqliteValue(sqlite3_stmt *statement, int column) {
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
    default:
        return QVariant(QString(static_cast<const QChar *>(sqlite3_column_text16(statement, column)),
                                sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar))));
    }
}

// The report's query on SQLite is read through the SQLite library on the report connection's own
// handle. Qt's driver gives every '?' of a prepared statement a name of its own, and SQLite looks
// each new name up among all those before it: a selection of thousands of picked records (one IN
// list) would cost the parser time in the square of their number. Bound by position, it costs
// nothing more a value. SQLite tells of each prepared statement whether it writes, so one that does
// is never run.
std::variant<QueryRows, ReportError> runOnSqlite(const QSqlDatabase &db, const QString &sql,
                                                 const QVariantList &values, qsizetype uses) {
    sqlite3 *handle = SqliteHandle(db);
    if (!handle)
        return ReportError{ReportCode::DatabaseError, QStringLiteral("the database is not open")};
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *rest = nullptr;
    const int prepared = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, &rest);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> kept(statement, sqlite3_finalize);
    if (prepared != SQLITE_OK)
        return sqliteError(db, handle, prepared);
    if (!statement)
        return loadError(QStringLiteral("query: there is no statement"));
    if (rest && !QString::fromUtf8(rest).trimmed().isEmpty())
        return loadError(QStringLiteral("query: one statement at a time"));
    if (sqlite3_stmt_readonly(statement) == 0)
        return loadError(QStringLiteral("query: a report may only read"));
    if (sqlite3_bind_parameter_count(statement) != values.size() * uses)
        return loadError(QStringLiteral("query: the values do not match its parameters"));
    int index = 0;
    for (qsizetype i = 0; i < uses; ++i)
        for (const QVariant &value : values)
            if (const int bound = bindSqlite(statement, ++index, value); bound != SQLITE_OK)
                return sqliteError(db, handle, bound);

    QueryRows rows;
    const int count = sqlite3_column_count(statement);
    for (int c = 0; c < count; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, c));
        rows.columns.append({name, name.split(QLatin1Char('.'))});
    }
    for (bool first = true;; first = false) {
        const int stepped = sqlite3_step(statement);
        if (stepped == SQLITE_DONE)
            break;
        if (stepped != SQLITE_ROW) {
            // once rows have come, a failure is the database's whatever it is
            return first ? sqliteError(db, handle, stepped)
                         : ReportError{ReportCode::DatabaseError, sqliteErrorText(db, handle, stepped)};
        }
        QList<QVariant> row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row.append(sqliteValue(statement, c));
        rows.values.append(std::move(row));
    }
    return rows;
}

// PostgreSQL cannot tell that beforehand; the query runs in a read-only transaction of the
// report's own read-only session, which the server refuses any write, and is always rolled back.
std::variant<QueryRows, ReportError> runOnServer(const QSqlDatabase &db, const QString &sql,
                                                 const QVariantList &values, qsizetype uses) {
    std::variant<QueryRows, ReportError> result = QueryRows{};
    QSqlQuery control(db);
    // Kept until the transaction has ended: the driver's prepared statement is the session's,
    // and dropping it inside a failed transaction would itself fail and leave it behind.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!control.exec(QStringLiteral("BEGIN READ ONLY")))
        return serverQueryError(control.lastError(), db);
    {
        // The client's own bound too, for a server that stops answering.
        StatementDeadline deadline(db);
        if (values.isEmpty() || uses == 0) {
            // Nothing to bind (a report of every record): run as it is, which spares the server
            // the statement's preparing and letting go, two round trips and a plan of its own.
            result = query.exec(sql) ? readRows(query, db) : serverQueryError(query.lastError(), db);
        } else if (query.prepare(sql)) {
            bindSelection(query, values, uses);
            result = readRows(query, db);
        } else {
            result = serverQueryError(query.lastError(), db);
        }
    }
    query.finish();
    if (!control.exec(QStringLiteral("ROLLBACK")) && !std::holds_alternative<ReportError>(result))
        result = ReportError{ReportCode::DatabaseError, DatabaseErrorText(control.lastError(), db)};
    return result;
}

std::variant<QStringList, ReportError> allowedFields(const QSqlDatabase &db, const QStringList &fields) {
    QStringList allowed;
    for (const QString &field : fields) {
        if (!field.endsWith(QLatin1String(".*"))) {
            allowed.append(field);
            continue;
        }
        const QString table = field.chopped(2);
        const QStringList columns = TableColumnNames(db, table);
        if (columns.isEmpty())
            return loadError(QStringLiteral("[fields]: there is no table %1").arg(table));
        for (const QString &column : columns)
            allowed.append(table + QLatin1Char('.') + column);
    }
    return allowed;
}

qsizetype columnIndex(const QList<Column> &columns, const QString &name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool sameGroup(const QList<QVariant> &a, const QList<QVariant> &b, const QList<qsizetype> &keys) {
    for (const qsizetype k : keys)
        if (a.at(k) != b.at(k))
            return false;
    return true;
}

} // namespace ReportFill
