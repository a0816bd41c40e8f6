#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A query's rows read once, forward, for a window that lists hundreds or thousands of them. On
// SQLite they are read straight from the library on the connection's own handle: Qt's driver
// copies each row into a list of values before it is asked for and has the library turn every text
// into UTF-16, which over a long list costs more than the library's own reading. The values are
// the driver's (SqliteColumnValue in SqliteHandle.h). On a server the rows come through Qt's
// driver as RunStatement runs them.
//
// The statement runs as RunStatement runs it: its values cleaned and bound in order, a failure told
// in the same words, naming the connection's file or server. A failure while the rows are read ends
// them; failed() tells it apart from their end.
class RowReader {
public:
    explicit RowReader(const QSqlDatabase &db);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Runs the statement, positioned before its first row; false with *error when it cannot be
    // prepared or run.
    bool run(const QString &sql, const QVariantList &values, QString *error = nullptr);

    int fieldCount() const { return int(m_names.size()); }
    // As the driver names it: the column's name or its alias, without quotes.
    QString fieldName(int field) const { return m_names.value(field); }

    // On to the next row; false after the last one, or when the database failed on the way.
    bool next();
    // The field (from 0) of the current row; an invalid QVariant outside a row or the fields.
    QVariant value(int field) const;

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    void finish();

    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    std::optional<QSqlQuery> m_query;
    QStringList m_names;
    // On SQLite the first row is read by run(), as the driver reads it, so that a failure to start
    // is told there; next() then only moves onto it.
    bool m_firstWaiting = false;
    bool m_onRow = false;
    QString m_error;
};
