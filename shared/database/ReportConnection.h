#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The connection a report's query runs on: one of its own, opened from the program's connection
// for one run and closed with this object, that cannot write to the database whatever the query
// holds. A report file is text the shop may edit; the query is checked before it runs
// (ReportQuery.h), and this is what holds should something pass the check.
//
//   - On a PostgreSQL server the session is read-only from its start (default_transaction_read_only
//     among the connection's options, so a connection opened again has it too), with the program's
//     statement timeout (or kServerStatementTimeoutSeconds when the program's connection has none)
//     and its client-side bound (StatementDeadline), and standard strings, so a backslash in a quote
//     means what the query check read it as. A statement that ends its own session ends this one,
//     not the program's.
//   - On SQLite the file is opened read-only and the connection is made query-only, with the
//     settings and functions every connection has (PrepareConnection).
//
// A scratch list that the program keeps in a TEMP table of its connection (the history window's
// History) is that connection's alone; the tables a query names are copied to this one, so the
// report prints what the window shows. Rows the program's connection has written in a transaction
// still open are not seen, as from any other connection.
class ReportConnection {
public:
    explicit ReportConnection(const QSqlDatabase &program);
    ~ReportConnection();
    ReportConnection(const ReportConnection &) = delete;
    ReportConnection &operator=(const ReportConnection &) = delete;

    // Opens the connection and copies the program connection's TEMP tables whose names are among
    // `names` (in lower case). False with a sentence in *error when it cannot be opened.
    bool open(const QStringList &names, QString *error);
    QSqlDatabase database() const;

private:
    bool copyScratchTables(const QStringList &names, QString *error);

    QSqlDatabase m_program;
    QString m_name;
};
