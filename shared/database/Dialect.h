#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The one place where what SQLite and PostgreSQL do differently is spelled out: everything
// else speaks the SQL both engines read and asks here for the rest.

enum class Engine { SQLite, PostgreSQL };

// Names. On PostgreSQL every table, column and index of the structure is named in lower case.
// A statement names them unquoted, in the model's spelling or any other letter case: PostgreSQL
// folds an unquoted name to lower case and SQLite compares names without regard to case, so both
// find the same table. A name that is a reserved word in either engine ("Index", "Default",
// "Order", "User") is written quoted and in lower case ("index"), which both engines read as that
// column; a name put together by a program is always quoted that way (SqlName). Result columns
// come back in lower case from PostgreSQL, so they are looked up without regard to case
// (QSqlRecord::indexOf, QSqlQuery::value(name) already do).

// Values. A Yes/No column holds 1 or 0 on both engines and is tested as non-zero ("<> 0", never
// bare in CASE WHEN or WHERE); bind it as 1 or 0, never as a bool, which the server refuses for an
// integer column. A decimal compared with a whole-number column is written CAST(? AS double
// precision), since the server would take it as the column's type and round it.
//
// Failures. On PostgreSQL a statement that fails inside a transaction leaves the transaction good
// for nothing but a rollback, where SQLite goes on; so after a failed statement the work rolls back
// (Transaction does so when it goes without a commit), or the statement runs in a nested
// Transaction (a SAVEPOINT) of its own when the work is meant to go on.

// A table or column name as a statement for both engines writes it: in lower case, in double
// quotes (a quote inside doubled).
QString SqlName(QStringView name);

// The columns of a table named in any letter case, as QSqlDatabase::record gives them; empty
// when there is no such table.
QSqlRecord TableRecord(const QSqlDatabase &db, const QString &table);

// The names of a table's columns in their order, the table named in any letter case, as
// TableRecord gives them; empty when there is no such table (or it cannot be read). On a server
// they are read in one small kept statement rather than through the driver, whose look-up of a
// table's columns and their details costs a round trip of its own a table at several times the
// time: the report engine asks this for every table a report allows the fields of.
QStringList TableColumnNames(const QSqlDatabase &db, const QString &table);

// The engine of a connection, from its driver: QPSQL is PostgreSQL, anything else (QSQLITE) SQLite.
Engine EngineOf(const QSqlDatabase &db);

// The key of the database-wide transaction-level advisory lock that every write transaction on
// PostgreSQL takes first, so writers queue one after another as BEGIN IMMEDIATE makes them on
// SQLite. Any other use of advisory locks must keep clear of this number.
inline constexpr qint64 kWriteLockKey = 0x5461766578; // "Tavex"

// The statements that open a write transaction on the connection's engine, to run in order:
// on SQLite BEGIN IMMEDIATE; on PostgreSQL one text of two statements, BEGIN and then the wait for
// the write lock, which is held until the transaction ends (sent as one, they cost one round trip
// to the server, and the server runs the second only once the first has begun the transaction).
// A check and the write that depends on it inside one such transaction are therefore safe on
// either engine. Nested levels are SAVEPOINTs, which both engines speak alike.
QStringList BeginWriteStatements(Engine engine);

// Runs a prepared INSERT with the values bound in order and returns the key the engine gave the
// new row in keyColumn (a counter: AUTOINCREMENT on SQLite, an identity on PostgreSQL). insertSql
// is a single "INSERT INTO ... VALUES (...)" with "?" placeholders and no RETURNING clause;
// keyColumn is the counter's name in any letter case (it is written here through SqlName). On SQLite the key is the connection's last inserted row id; on PostgreSQL the
// statement gets RETURNING "<keyColumn>" and the key is read from its result. Run it inside the
// write transaction of the save, so the key is the one of this insert and no other program's.
// std::nullopt and a sentence in *error (see DatabaseErrorText) when the insert fails or gives no key.
std::optional<qint64> InsertReturningKey(const QSqlDatabase &db, const QString &insertSql,
                                         const QString &keyColumn, const QVariantList &values,
                                         QString *error = nullptr);

// The most values one statement may bind on the connection: SQLite's bound for the connection
// (SQLITE_LIMIT_VARIABLE_NUMBER, 999 in old builds), 65535 on PostgreSQL, whose protocol numbers
// the parameters of a statement in 16 bits. A statement over many rows is cut to stay within it.
int MaxBoundValues(const QSqlDatabase &db);

// Takes `count` new keys of the counter keyColumn of table (plain names in any letter case), in
// ascending order, for rows the caller then inserts with those keys given: a save that inserts
// many rows asks once instead of once per row. Counters never hand out a number again, and these
// keys are no exception: they come from the identity's sequence, which gives each number once
// whatever the transactions do (a rolled-back save leaves a gap, as an insert does). On a server
// only: on SQLite, where a statement costs no round trip, each insert takes its own key. std::nullopt
// and a sentence in *error when they cannot be had (and always on SQLite).
std::optional<QList<qint64>> ReserveKeys(const QSqlDatabase &db, const QString &table,
                                         const QString &keyColumn, qsizetype count, QString *error = nullptr);

// Whether rows are updated many to a statement (UPDATE ... FROM a list of rows, BindRowList) on
// the connection's engine. On a server every statement is a round trip, so a save that updates many
// rows sends them together; SQLite runs in the program and has no round trips, and there one
// statement kept prepared and run for each row costs less than a long one.
bool UpdatesManyRowsPerStatement(const QSqlDatabase &db);

// Rows bound as values for a statement that changes many rows at once, to put in its FROM: there
// they are the table v with the columns column1, column2, ... (the columns given, in order). On
// SQLite a VALUES list with a bound value for each cell; on PostgreSQL unnest over one bound array
// for each column, cast to an array of the column's own type (read from the server's catalogue once
// for each database and table): a bound value in a VALUES list has no column to take its type from,
// and the server reads one array far faster than a value bound for each cell. The rows' values are
// in the columns' order; text is cleaned as every bound value is (CleanValue). nullopt, with a
// sentence in *error, when a name is not plain, a column is unknown or the catalogue cannot be read.
struct BoundRowList {
    QString sql;         // e.g. "(VALUES (?, ?), (?, ?)) AS v"
    QVariantList values; // bound in order
};
std::optional<BoundRowList> BindRowList(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                                        const QList<QVariantList> &rows, QString *error = nullptr);

// The most rows one BindRowList takes when each row holds `width` values and the statement binds
// `fixed` values beside them: within what SQLite binds (MaxBoundValues); on PostgreSQL, where the
// list binds one array for each column whatever its length, many thousands.
qsizetype MostRowsInList(const QSqlDatabase &db, qsizetype width, qsizetype fixed);
