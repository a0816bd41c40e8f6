#pragma once

#include <QSqlDatabase>
#include <QString>
#include <vector>

// One write transaction. The outermost one on a connection takes the database's write
// lock before the first statement runs (BEGIN IMMEDIATE on SQLite, waiting up to the
// busy timeout; on PostgreSQL BEGIN and the write lock of BeginWriteStatements), so two
// workstations never interleave half a save and a check and its write are safe.
//
// Transactions nest: one opened while another is active on the same connection (a
// rule with a transaction of its own, called from inside a window's save) becomes a
// savepoint of it. Its rollback undoes only its own part, and the outer one goes on;
// its commit hands its part to the outer one, which still commits or rolls back the
// whole. Ending a transaction ends the ones opened inside it too: they are then no
// longer active and their commit or rollback does nothing.
//
// Unless committed, a transaction rolls back when it goes out of scope, so an early
// return or an exception never leaves a half-written record behind. Nesting is kept
// per connection name; a connection belongs to one thread.
//
// On a server connection found lost, the outermost transaction opens the connection again
// (ReconnectDatabase in Database.h) before its first statement, so a save after a restart
// of the server works without code of its own. A transaction under way when the connection
// was lost was rolled back by the server: its statements and its commit fail with the
// lost-connection sentence, never report success.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // True from a successful start until it is committed or rolled back (itself or by
    // the end of a transaction it is nested in).
    bool isActive() const;
    // True when it runs inside another transaction of its connection.
    bool isNested() const { return m_level > 1; }
    QString error() const { return m_error; }
    // False, with error(), when the commit failed; the transaction is then rolled back.
    bool commit();
    void rollback();

private:
    QSqlDatabase m_db;
    quint64 m_id = 0; // 0 when the start failed
    int m_level = 0;  // 1 for the outermost transaction of the connection
    QString m_error;
};

// How many transactions are open on a connection (0 when none is).
int TransactionDepth(const QString &connectionName);

// Forgets every transaction of a connection name, for the code that opens and closes
// connections: a connection made anew under a used name starts outside any transaction.
void ForgetTransactions(const QString &connectionName);

struct DataChange;
// Keeps a change a write made inside the innermost open level of the connection, to be announced
// when the outermost commits (DataChanges.h: AnnounceChange is the call for rules). False when no
// transaction is open there.
bool HoldUntilCommit(const QString &connectionName, const DataChange &change);

// The workspace of a program: begin, commit and roll back on its main connection,
// for code that spreads one transaction over several functions. It nests like
// Transaction: each BeginTrans opens a level (a savepoint inside an open one) and
// CommitTrans or Rollback ends the innermost level it opened.
class Workspace {
public:
    explicit Workspace(QString connectionName) : m_connection(std::move(connectionName)) {}
    bool BeginTrans(QString *error = nullptr);
    bool CommitTrans(QString *error = nullptr);
    void Rollback();

private:
    // Drops the levels that were ended meanwhile (by an outer level or a closed connection).
    void dropEnded();

    QString m_connection;
    std::vector<quint64> m_levels;
};
