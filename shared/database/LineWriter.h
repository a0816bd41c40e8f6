#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <utility>

// Writing the lines of a record that is a header with lines (an estimate's operations, a job's
// fixed-cost lines, the lines of a purchase order): only what changed since the lines were read,
// so the keys of kept lines, and whatever other tables hang on them, stay as they were.

// The table of one kind of line.
struct LineTable {
    QString table;        // e.g. "EstOper"
    QString parentColumn; // the column that holds the record's key, e.g. "EstNo"
    QString keyColumn;    // the line's own key, e.g. "ID" (a counter) or "ItemNo"
    // True: the engine numbers new lines (a counter) and a new line's key comes from its insert.
    // False: a line's key is a value of its own (an item number) that the row gives.
    bool counterKey = true;
    QStringList columns; // what each row writes, in the order of LineRow::values (not parent, not key)
};

// One line as the window holds it.
struct LineRow {
    qint64 key = 0;      // the line's key; 0 for a new line of a counter-keyed table
    bool stored = false; // read from the database (then updated by its key); else inserted
    QVariantList values; // the values of LineTable::columns
};

// Inside the caller's write transaction: deletes the record's stored lines whose keys are in
// `removed` (lines read and then removed), updates every stored row by its key and inserts every
// other row. `keys`, when given, receives the key of each row in order (a new counter line's
// taken for it: ReserveKeys in Dialect.h). The deletes, the updates and the inserts go many rows
// to a statement, so on a server a long record costs a few round trips, not one per line (on
// SQLite, which has no round trips, updates go one kept statement a row where that is faster:
// UpdatesManyRowsPerStatement in Dialect.h).
// False with *error at the first failure, after which the caller rolls back; a stored
// row that is no longer there (deleted elsewhere) is such a failure.
// The rows are not changed, so a save that rolls back can be tried again as it stands.
bool WriteLines(const QSqlDatabase &db, const LineTable &table, qint64 parentKey, const QList<qint64> &removed,
                const QList<LineRow> &rows, QList<qint64> *keys = nullptr, QString *error = nullptr);

// Points the rows of `table` whose `column` holds the first key of a pair at the pair's second
// key (what hangs on a line that went in again under a new key), in one statement per many
// pairs. The first keys are distinct. False with *error when a statement fails; the caller rolls
// back.
bool MoveReferences(const QSqlDatabase &db, const QString &table, const QString &column,
                    const QList<std::pair<qint64, qint64>> &moves, QString *error = nullptr);

// The same pieces for what hangs on lines (their notes, their schedule bars), each inside the
// caller's write transaction and false (or nullopt) with *error when a statement fails, after which
// the caller rolls back. `table` names the rows of one parent: its table, parentColumn and
// keyColumn, and for updates the columns written; counterKey is not read.

// Deletes the parent's rows whose key column holds one of `keys`, many keys to a statement. A key
// of another parent's row is passed over, never deleted.
bool DeleteRows(const QSqlDatabase &db, const LineTable &table, qint64 parentKey, const QList<qint64> &keys,
                QString *error = nullptr);

// Writes each row's values (of table.columns) over the parent's rows whose key column holds the
// row's key (LineRow::stored is not read); a key given twice takes its last row's values. On a
// server many rows to a statement (UPDATE ... FROM a list of rows: BindRowList in Dialect.h), on
// SQLite one kept statement run for each row. The keys that found rows to change, each once, in
// the order of the rows, so the caller can tell the rows that are not there (to insert them, or
// to refuse the save).
std::optional<QList<qint64>> UpdateRows(const QSqlDatabase &db, const LineTable &table, qint64 parentKey,
                                        const QList<LineRow> &rows, QString *error = nullptr);

// Inserts rows of the columns (plain names) of a table, each row's values in the columns' order,
// many rows to a statement.
bool InsertRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                const QList<QVariantList> &rows, QString *error = nullptr);
