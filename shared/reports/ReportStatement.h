#pragma once

// A report's query run on the report connection: on SQLite through the library on the
// connection's own handle, on a server in a read-only transaction; and the column and field
// look-ups the runs share.
#include "ReportCodes.h"
#include "ReportData.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <variant>

namespace ReportFill {

struct QueryRows {
    QList<Column> columns;
    QList<QList<QVariant>> values;
};

ReportError loadError(const QString &detail);

// The query with its selection's values (each bound uses times) read whole; a write, a busy or
// damaged database, or a statement the engine refuses is a report error.
std::variant<QueryRows, ReportError> runOnSqlite(const QSqlDatabase &db, const QString &sql,
                                                 const QVariantList &values, qsizetype uses);
std::variant<QueryRows, ReportError> runOnServer(const QSqlDatabase &db, const QString &sql,
                                                 const QVariantList &values, qsizetype uses);

// The report's [fields] with each "Table.*" spelt out as the table's columns.
std::variant<QStringList, ReportError> allowedFields(const QSqlDatabase &db, const QStringList &fields);
// The column named so, whatever its case; -1 when there is none.
qsizetype columnIndex(const QList<Column> &columns, const QString &name);
bool sameGroup(const QList<QVariant> &a, const QList<QVariant> &b, const QList<qsizetype> &keys);

} // namespace ReportFill
