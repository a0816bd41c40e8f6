#include "Transaction.h"

#include "DatabaseError.h"

#include <QSqlQuery>

namespace {
bool run(QSqlDatabase &db, const char *sql, QString *error) {
    QSqlQuery q(db);
    if (q.exec(QString::fromLatin1(sql)))
        return true;
    if (error)
        *error = DatabaseErrorText(q.lastError(), DatabaseFileOf(db));
    return false;
}
} // namespace

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db)) {
    m_active = run(m_db, "BEGIN IMMEDIATE", &m_error);
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit() {
    if (!m_active)
        return false;
    if (!run(m_db, "COMMIT", &m_error)) {
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void Transaction::rollback() {
    if (m_active) {
        run(m_db, "ROLLBACK", nullptr);
        m_active = false;
    }
}

bool Workspace::BeginTrans(QString *error) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return run(db, "BEGIN IMMEDIATE", error);
}

bool Workspace::CommitTrans(QString *error) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (run(db, "COMMIT", error))
        return true;
    run(db, "ROLLBACK", nullptr);
    return false;
}

void Workspace::Rollback() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    run(db, "ROLLBACK", nullptr);
}
