#pragma once

#include <QSqlDatabase>
#include <QString>

// One write transaction. It starts with BEGIN IMMEDIATE, so the write lock is
// taken (waiting up to the busy timeout) before the first statement runs and two
// workstations never interleave half a save. Unless committed, it rolls back when
// it goes out of scope, so an early return or an exception never leaves a
// half-written record behind.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    QString error() const { return m_error; }
    bool commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_active = false;
    QString m_error;
};

// The workspace of a program: begin, commit and roll back on its main connection,
// for code that spreads one transaction over several functions.
class Workspace {
public:
    explicit Workspace(QString connectionName) : m_connection(std::move(connectionName)) {}
    bool BeginTrans(QString *error = nullptr);
    bool CommitTrans(QString *error = nullptr);
    void Rollback();

private:
    QString m_connection;
};
