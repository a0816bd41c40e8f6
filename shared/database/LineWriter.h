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
// taken for it: ReserveKeys in Dialect.h). The deletes and the inserts go many rows to a
// statement, so on a server a long record costs a few round trips for them, not one per line.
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
