#pragma once

#include "SqlText.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>

// SQLite can add a column to a table but cannot change one, nor add a foreign key:
// for that the table is made again under a temporary name from its edited CREATE
// text, filled with every row, checked, and put in the old one's place, with its
// indexes, triggers and AUTOINCREMENT counter, all in one transaction. Any failure
// rolls the whole change back, so the table is either as it was or fully rebuilt.

// Runs on the filled new table (by its temporary name) before it replaces the old
// one; returning false (with a reason) abandons the rebuild.
using RebuildCheck = std::function<bool(QSqlDatabase &db, const QString &newTable, QString *error)>;

// `definition` is the table's CREATE text with its changes made (the name in it is
// replaced). `expressions` may give, per column (lower-case name), the expression
// that fills it from the old row in place of the plain column.
bool RebuildTable(QSqlDatabase &db, const QString &table, const TableText &definition,
                  const QHash<QString, QString> &expressions, const RebuildCheck &check, QString *error);

// The CREATE TABLE text that the database holds for a table (found in any case).
bool ReadTableText(QSqlDatabase &db, const QString &table, TableText *out, QString *error);

struct ColumnType {
    QString type;      // the declared type: INTEGER, REAL or TEXT
    QString collation; // required collation, or empty when any will do
    int decimals = -1; // values are rounded to this many places (money), -1 not at all
};

enum class TypeChange { AlreadyDeclared, Changed, Refused };

// Gives a column the declared type (and collation). Values move into the new type
// as SQLite's column affinity converts them ('12' becomes 12 in an INTEGER column),
// and blank text becomes NULL in a numeric column; when any value would keep another
// storage class ('abc', 12.5 in a whole-number column) the change is refused and the
// column stays exactly as it was.
TypeChange ChangeColumnType(QSqlDatabase &db, const QString &table, const QString &column,
                            const ColumnType &type, QString *error = nullptr);
