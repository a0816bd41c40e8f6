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

// A database that is busy, locked, unreadable or damaged is the database's fault; any other
// refusal (syntax, an unknown table or column, several statements) is the report's.
ReportError sqliteError(const QSqlDatabase &db, sqlite3 *handle, int code) {
    const QString text = SqliteErrorText(db, handle, code);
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

void bindSelection(QSqlQuery &query, const QVariantList &values, qsizetype uses) {
    for (qsizetype i = 0; i < uses; ++i)
        for (const QVariant &value : values)
            query.addBindValue(value);
}

// The report's query on SQLite is read through the SQLite library on the report connection's own
// handle. Qt's driver gives every '?' of a prepared statement a name of its own, and SQLite looks
// each new name up among all those before it: a selection of thousands of picked records (one IN
// list) would cost the parser time in the square of their number. Bound by position, it costs
// nothing more a value. SQLite tells of each prepared statement whether it writes, so one that does
// is never run.
class SqliteReader : public QueryReader {
public:
    SqliteReader(std::unique_ptr<ReportConnection> connection, sqlite3 *handle, sqlite3_stmt *statement)
        : m_connection(std::move(connection)), m_handle(handle), m_statement(statement) {
        const int count = sqlite3_column_count(statement);
        for (int c = 0; c < count; ++c)
            addColumn(QString::fromUtf8(sqlite3_column_name(statement, c)));
    }
    ~SqliteReader() override { release(); }

    bool read(qsizetype count, QList<QList<QVariant>> &into) override {
        if (!m_statement)
            return m_error.code == ReportCode::Success;
        const int columns = int(m_columns.size());
        static const QVariant none;
        for (qsizetype n = 0; count < 0 || n < count; ++n) {
            const int stepped = sqlite3_step(m_statement);
            if (stepped == SQLITE_DONE) {
                m_atEnd = true;
                release();
                return true;
            }
            if (stepped != SQLITE_ROW) {
                {
                    const QSqlDatabase db = m_connection->database();
                    m_error = m_rowsRead == 0
                                  ? sqliteError(db, m_handle, stepped)
                                  : ReportError{ReportCode::DatabaseError, SqliteErrorText(db, m_handle, stepped)};
                }
                release();
                return false;
            }
            QList<QVariant> row;
            row.reserve(columns);
            const QList<QVariant> *above = into.isEmpty() ? nullptr : &into.constLast();
            for (int c = 0; c < columns; ++c)
                row.append(SqliteColumnValue(m_statement, c, above && above->size() == columns ? above->at(c) : none));
            into.append(std::move(row));
            ++m_rowsRead;
        }
        return true;
    }

private:
    // The statement, then the connection, let go of.
    void release() {
        if (m_statement)
            sqlite3_finalize(std::exchange(m_statement, nullptr));
        m_connection.reset();
    }

    std::unique_ptr<ReportConnection> m_connection;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    qsizetype m_rowsRead = 0;
};

std::variant<std::unique_ptr<QueryReader>, ReportError> startOnSqlite(std::unique_ptr<ReportConnection> connection,
                                                                     const QString &sql, const QVariantList &values,
                                                                     qsizetype uses) {
    const QSqlDatabase db = connection->database();
    sqlite3 *handle = SqliteHandle(db);
    if (!handle)
        return ReportError{ReportCode::DatabaseError, QStringLiteral("the database is not open")};
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *rest = nullptr;
    const int prepared = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, &rest);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> kept(statement, sqlite3_finalize);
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
            if (const int bound = BindSqliteValue(statement, ++index, value); bound != SQLITE_OK)
                return sqliteError(db, handle, bound);
    return std::make_unique<SqliteReader>(std::move(connection), handle, kept.release());
}

// PostgreSQL cannot tell that beforehand; the query runs in a read-only transaction of the
// report's own read-only session, which the server refuses any write, and is always rolled back.
// Read forward only, the driver takes the rows from the server one at a time as they are asked for.
class ServerReader : public QueryReader {
public:
    explicit ServerReader(std::unique_ptr<ReportConnection> connection)
        : m_connection(std::move(connection)), m_db(m_connection->database()), m_control(m_db), m_query(m_db) {
        m_query.setForwardOnly(true);
    }
    ~ServerReader() override { end(); }

    // Begins the transaction and runs the query; false with error() told when either fails.
    bool start(const QString &sql, const QVariantList &values, qsizetype uses) {
        if (!m_control.exec(QStringLiteral("BEGIN READ ONLY"))) {
            m_error = serverQueryError(m_control.lastError(), m_db);
            end();
            return false;
        }
        m_begun = true;
        // The client's own bound too, for a server that stops answering.
        m_deadline = std::make_unique<StatementDeadline>(m_db);
        bool ran = false;
        if (values.isEmpty() || uses == 0) {
            // Nothing to bind (a report of every record): run as it is, which spares the server
            // the statement's preparing and letting go, two round trips and a plan of its own.
            ran = m_query.exec(sql);
        } else if (m_query.prepare(sql)) {
            bindSelection(m_query, values, uses);
            ran = m_query.exec();
        }
        if (!ran) {
            m_error = serverQueryError(m_query.lastError(), m_db);
            end();
            return false;
        }
        const QSqlRecord record = m_query.record();
        for (int i = 0; i < record.count(); ++i)
            addColumn(record.fieldName(i));
        return true;
    }

    bool read(qsizetype count, QList<QList<QVariant>> &into) override {
        if (!m_connection)
            return m_error.code == ReportCode::Success;
        const qsizetype columns = m_columns.size();
        for (qsizetype n = 0; count < 0 || n < count; ++n) {
            if (!m_query.next()) {
                if (m_query.lastError().isValid())
                    m_error = ReportError{ReportCode::DatabaseError, DatabaseErrorText(m_query.lastError(), m_db)};
                else
                    m_atEnd = true;
                end(); // a rollback that fails is a failure too
                return m_error.code == ReportCode::Success;
            }
            QList<QVariant> row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(m_query.value(i));
            into.append(std::move(row));
        }
        return true;
    }

private:
    // The query let go of, the transaction rolled back and the connection closed. The driver's
    // prepared statement is the session's, and dropping it inside a failed transaction would itself
    // fail and leave it behind, so it goes only once the transaction has ended.
    void end() {
        if (!m_connection)
            return;
        m_query.finish();
        m_deadline.reset();
        if (m_begun && !m_control.exec(QStringLiteral("ROLLBACK")) && m_error.code == ReportCode::Success)
            m_error = ReportError{ReportCode::DatabaseError, DatabaseErrorText(m_control.lastError(), m_db)};
        m_query = QSqlQuery();
        m_control = QSqlQuery();
        m_db = QSqlDatabase();
        m_connection.reset();
    }

    std::unique_ptr<ReportConnection> m_connection;
    QSqlDatabase m_db;
    QSqlQuery m_control;
    QSqlQuery m_query;
    std::unique_ptr<StatementDeadline> m_deadline;
    bool m_begun = false;
};

std::variant<std::unique_ptr<QueryReader>, ReportError> startOnServer(std::unique_ptr<ReportConnection> connection,
                                                                     const QString &sql, const QVariantList &values,
                                                                     qsizetype uses) {
    auto reader = std::make_unique<ServerReader>(std::move(connection));
    if (!reader->start(sql, values, uses))
        return reader->error();
    return reader;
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
