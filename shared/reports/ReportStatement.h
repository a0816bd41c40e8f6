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
#include <memory>
#include <variant>

class ReportConnection;

namespace ReportFill {

ReportError loadError(const QString &detail);

// A report's query running on the report's own connection (ReportConnection), its rows read a few at
// a time: on SQLite through the library on the connection's handle, on a server in a read-only
// transaction of the report's read-only session, which the server streams a row at a time. The
// connection, and on a server its transaction, stay open until the last row is read or the reader
// goes, so a reader is read to its end soon after it starts.
class QueryReader {
public:
    virtual ~QueryReader() = default;
    QueryReader(const QueryReader &) = delete;
    QueryReader &operator=(const QueryReader &) = delete;

    const QList<Column> &columns() const { return m_columns; }
    // Reads up to `count` more rows (every row left when negative) onto `into`; false on a failure,
    // then told by error(). A failure before the first row is the report's or the database's by what
    // it is; once rows have come it is the database's whatever it is.
    virtual bool read(qsizetype count, QList<QList<QVariant>> &into) = 0;
    // True once the last row has been read, when the connection is let go of.
    bool atEnd() const { return m_atEnd; }
    const ReportError &error() const { return m_error; }

protected:
    QueryReader() = default;
    // A column of the result by its name ("Table.Column").
    void addColumn(const QString &name) { m_columns.append({name, name.split(QLatin1Char('.'))}); }

    QList<Column> m_columns;
    bool m_atEnd = false;
    ReportError m_error;
};

// The query with its selection's values (each bound uses times) started on the open report
// connection, which the reader keeps; a write, a busy or damaged database, or a statement the
// engine refuses is a report error.
std::variant<std::unique_ptr<QueryReader>, ReportError> startOnSqlite(std::unique_ptr<ReportConnection> connection,
                                                                     const QString &sql, const QVariantList &values,
                                                                     qsizetype uses);
std::variant<std::unique_ptr<QueryReader>, ReportError> startOnServer(std::unique_ptr<ReportConnection> connection,
                                                                     const QString &sql, const QVariantList &values,
                                                                     qsizetype uses);

// The report's [fields] with each "Table.*" spelt out as the table's columns.
std::variant<QStringList, ReportError> allowedFields(const QSqlDatabase &db, const QStringList &fields);
// The column named so, whatever its case; -1 when there is none.
qsizetype columnIndex(const QList<Column> &columns, const QString &name);
bool sameGroup(const QList<QVariant> &a, const QList<QVariant> &b, const QList<qsizetype> &keys);

} // namespace ReportFill
