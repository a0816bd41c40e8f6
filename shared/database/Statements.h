#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class Transaction;

// Running one statement with its values bound in order, for rules that check and write rows.
// Every text value is cleaned on its way in (CleanValue in CleanText.h), here and in RunPrepared
// for the values its caller bound, so both engines store the same text.
// A failure comes back as false (or nullopt) with a sentence in *error, which a caller may leave
// out. A statement without values runs unprepared: a server prepares queries and changes of rows
// only, not the making of a table or the start of a transaction.
//
// On a server every statement run here is held to the connection's bound (StatementDeadline in
// Database.h), and the functions that take a connection and make their own query open a lost
// connection again first when no transaction is open on it (ReconnectDatabase); inside a
// transaction a lost connection fails the statement, as the server rolled the work back.

// Puts the text in *error when the caller asked for one.
void SetError(QString *error, const QString &text);

// Prepares and runs the statement on the query; false with *error (see DatabaseErrorText, naming
// the program's database file) when it cannot be prepared or run.
bool RunStatement(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error = nullptr);

// The same for a query on db: a failure names db's file or server. The query reads forward only.
bool RunStatement(QSqlQuery &query, const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                  QString *error = nullptr);

// Runs a query its caller prepared and bound (a statement kept prepared); false with *error, naming
// db's file or server, when it fails.
bool RunPrepared(QSqlQuery &query, const QSqlDatabase &db, QString *error = nullptr);

// Runs a statement whose rows nobody reads (a change of rows, a table made) on db.
bool RunStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                  QString *error = nullptr);

// The rows a change of rows on db touched; nullopt, with *error, when it fails.
std::optional<int> ChangedRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                               QString *error = nullptr);

// Whether the statement gives a row; nullopt, with *error, when it fails.
std::optional<bool> StatementHasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                    QString *error = nullptr);

// The first field of the statement's first row: an invalid QVariant when there is no row, a null
// one for a Null field; nullopt, with *error, when it fails.
std::optional<QVariant> StatementValue(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                       QString *error = nullptr);

// Whether the transaction started; false, with its error in *error, when it did not.
bool TransactionStarted(const Transaction &transaction, QString *error);

// Commits the transaction; false, with its error in *error, when the commit failed.
bool CommitTransaction(Transaction &transaction, QString *error);

// One statement kept prepared for its connection (StatementCache), for work that runs the same
// few statements very often (a scan at the terminal, the time log). Its values are bound in order;
// a SELECT's rows are let go when it goes, so no statement stays open between operations.
class KeptStatement {
public:
    // Prepared by run().
    explicit KeptStatement(const QSqlDatabase &db);
    // Prepared now, run by exec().
    KeptStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
    ~KeptStatement();
    KeptStatement(const KeptStatement &) = delete;
    KeptStatement &operator=(const KeptStatement &) = delete;

    // False with the reason in *error (naming db's file or server) when the statement fails; the
    // connection's kept statements are then prepared again on their next use.
    bool exec(QString *error);
    // Takes the statement and its values, and runs it.
    bool run(const QString &sql, const QVariantList &values, QString *error);

    QSqlQuery &query() { return *m_query; }
    bool next() { return m_query && m_query->next(); }
    QVariant value(int column) const { return m_query ? m_query->value(column) : QVariant(); }
    int rowsAffected() const { return m_query ? m_query->numRowsAffected() : -1; }

private:
    void prepare(const QString &sql, const QVariantList &values);

    QSqlDatabase m_db;
    std::optional<QSqlQuery> m_query;
    QString m_error;
};
