#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>

class QSqlDriver;
struct pg_conn;

// Queries of a server connection that speak to the server through libpq on the connection's own
// session, beside Qt's driver. The driver runs a statement with values in three round trips (a
// PREPARE, an EXECUTE with every value written into its text, which the server parses back, and
// a DEALLOCATE), and reads a forward-only query's rows one result a row. Here a statement with
// values is sent with them as parameters in one round trip; a statement kept prepared
// (StatementCache) is prepared once under a name of its own and then run by that name; and the
// rows come in one result.
//
// What the rest of the program sees is the driver's: the same values read (a whole number as int
// or qint64 by its column's type, a decimal or float as a double, a text as a QString, a Null as a
// null value of its column's type), the same values bound (a null text or an invalid date as
// Null, a text as the untyped literal the driver writes, so the server gives it the type the
// statement expects), the same errors (the server's message, its SQL state as the native code),
// the same rows affected and the same session (transactions begun through the driver hold these
// statements too). `?` placeholders are numbered in order outside quotes, as the driver numbers
// them.

// A query over libpq for a connection of Qt's server driver (QPSQL); otherwise the plain
// QSqlQuery(db). With keptPrepared its statement is prepared on the server at its first run and
// kept there until the query goes (or is prepared with another statement), for a statement run
// again and again; without it a statement with values is parsed by the server at each run, which
// for a statement run once is one round trip instead of two.
QSqlQuery ServerQuery(const QSqlDatabase &db, bool keptPrepared = false);
// The same for a query's driver: a plain QSqlQuery on it when it is not the server driver.
QSqlQuery ServerQuery(const QSqlDriver *driver, bool keptPrepared = false);

// Whether the query already runs over libpq.
bool IsServerQuery(const QSqlQuery &query);

// The libpq connection of a driver of Qt's server driver; null for any other driver, or when it
// has none (closed).
pg_conn *ServerConnectionOf(const QSqlDriver *driver);
