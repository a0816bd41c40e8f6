#include "ReportConnection.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSettings.h"
#include "Dialect.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>

namespace {

QAtomicInt g_serial;

// The program connection's libpq options with the session made read-only. Its timeouts stay; a
// connection made without a statement timeout gets the program's usual one.
QString readOnlyServerOptions(const QString &programOptions) {
    QStringList kept;
    QString session;
    for (const QString &option : programOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (equals > 0 && option.left(equals).trimmed() == QLatin1String("options")) {
            session = option.mid(equals + 1).trimmed();
            if (session.size() >= 2 && session.startsWith(QLatin1Char('\'')) &&
                session.endsWith(QLatin1Char('\'')))
                session = session.mid(1, session.size() - 2);
        } else {
            kept.append(option);
        }
    }
    if (!session.contains(QLatin1String("statement_timeout")))
        session +=
            QStringLiteral(" -c statement_timeout=%1").arg(qint64(kServerStatementTimeoutSeconds) * 1000);
    session += QStringLiteral(" -c default_transaction_read_only=on -c standard_conforming_strings=on");
    kept.append(QStringLiteral("options='%1'").arg(session.trimmed()));
    return kept.join(QLatin1Char(';'));
}

// The same database file, read-only: mode=ro in its URI and the read-only open flag.
void makeFileReadOnly(QSqlDatabase &db) {
    const QString name = db.databaseName();
    if (name.startsWith(QLatin1String("file:"))) {
        QUrl url(name);
        QUrlQuery query(url);
        query.removeAllQueryItems(QStringLiteral("mode"));
        query.addQueryItem(QStringLiteral("mode"), QStringLiteral("ro"));
        url.setQuery(query);
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    }
    QString options = db.connectOptions();
    if (!options.contains(QLatin1String("QSQLITE_OPEN_READONLY")))
        options += options.isEmpty() ? QStringLiteral("QSQLITE_OPEN_READONLY")
                                     : QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
}

} // namespace

ReportConnection::ReportConnection(const QSqlDatabase &program)
    : m_program(program), m_name(QStringLiteral("%1 report %2")
                                     .arg(program.connectionName())
                                     .arg(g_serial.fetchAndAddRelaxed(1) + 1)) {}

ReportConnection::~ReportConnection() {
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    SetStatementBound(m_name, 0);
}

QSqlDatabase ReportConnection::database() const {
    return QSqlDatabase::database(m_name, false);
}

bool ReportConnection::open(const QStringList &names, QString *error) {
    QSqlDatabase db = QSqlDatabase::cloneDatabase(m_program, m_name);
    const bool server = EngineOf(m_program) == Engine::PostgreSQL;
    if (server) {
        db.setConnectOptions(readOnlyServerOptions(m_program.connectOptions()));
        const int bound = StatementBound(m_program.connectionName());
        SetStatementBound(m_name, bound > 0 ? bound : ClientStatementBoundMs(DatabaseChoice{}));
    } else {
        makeFileReadOnly(db);
    }
    if (!db.open()) {
        if (error)
            *error = DatabaseErrorText(db.lastError(), db);
        return false;
    }
    if (!server && !PrepareConnection(db, error))
        return false;
    if (!copyScratchTables(names, error))
        return false;
    if (!server) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA query_only = 1"))) {
            if (error)
                *error = DatabaseErrorText(query.lastError(), db);
            return false;
        }
    }
    return true;
}

bool ReportConnection::copyScratchTables(const QStringList &names, QString *error) {
    QSqlDatabase db = database();
    const bool server = EngineOf(m_program) == Engine::PostgreSQL;
    const auto failed = [error](const QSqlQuery &query, const QSqlDatabase &on) {
        if (error)
            *error = DatabaseErrorText(query.lastError(), on);
        return false;
    };
    QStringList scratch;
    {
        QSqlQuery list(m_program);
        list.setForwardOnly(true);
        const QString sql = server
                                ? QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND "
                                                 "relnamespace = pg_my_temp_schema()")
                                : QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type = 'table'");
        StatementDeadline deadline(m_program);
        if (!list.exec(sql))
            return failed(list, m_program);
        while (list.next()) {
            const QString table = list.value(0).toString();
            if (names.contains(table.toLower()))
                scratch.append(table);
        }
    }
    if (scratch.isEmpty())
        return true;
    QSqlQuery write(db);
    // The session only reads; the copies are written in a transaction that may write, which
    // only this program's own code runs.
    if (server && !write.exec(QStringLiteral("BEGIN READ WRITE")))
        return failed(write, db);
    for (const QString &table : scratch) {
        const QString name = SqlName(table);
        // The structure's table of that name gives the columns and their text comparison, as the
        // program's own copy was made.
        if (!write.exec(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT * FROM %1 WHERE 1 = 0").arg(name)))
            return failed(write, db);
        QSqlQuery read(m_program);
        read.setForwardOnly(true);
        StatementDeadline deadline(m_program);
        if (!read.exec(QStringLiteral("SELECT * FROM %1").arg(name)))
            return failed(read, m_program);
        const QSqlRecord record = read.record();
        QStringList columns, marks;
        for (int c = 0; c < record.count(); ++c) {
            columns.append(SqlName(record.fieldName(c)));
            marks.append(QStringLiteral("?"));
        }
        if (!write.prepare(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
            return failed(write, db);
        while (read.next()) {
            for (int c = 0; c < record.count(); ++c)
                write.bindValue(c, read.value(c));
            if (!write.exec())
                return failed(write, db);
        }
    }
    if (server && !write.exec(QStringLiteral("COMMIT")))
        return failed(write, db);
    return true;
}
