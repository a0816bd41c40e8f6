#pragma once

#include "Criteria.h"

#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;

// The searches behind the find dialogs and found lists: which rows of one table a list shows.
// No window here; the dialogs and the windows that build on them run these.
//
// Every search is a Criteria over the one table, so the typed text reaches the database only as
// a bound value, and a pattern keeps the old engine's LIKE meaning (*, ?, #, [...], no case).

// The pattern of a search by the beginning of a text: the text exactly as typed (not trimmed,
// case kept, its own wildcards keeping their meaning) and the any-characters wildcard.
QString PrefixPattern(const QString &typed);

// The pattern the "G&oto Part" buttons search with: the typed part number with every hyphen
// standing for any one character, and anything after it ("AB-12" gives "AB?12*").
QString PartPattern(const QString &typed);

// The criteria "Table.field begins with typed". A number field is matched through its decimal
// text, so "12" finds 12, 120 to 129, 1200 and so on. A field that is not a plain name gives
// criteria that are not valid.
Criteria PrefixCriteria(const QString &table, const QString &field, const QString &typed);

// What a found list reads of one table.
struct FindQuery {
    QString table;       // "Customer"
    QString keyField;    // the key column, read into each row's key: "CustID"
    QStringList shown;   // the columns the list shows, in order: "CustID", "Company"
    Criteria criteria;   // over fields named "Table.Field" of that table
    QStringList orderBy; // columns to sort by, first first; empty: the database's order
};

// The statement of the search: the key (as FoundKeyField) and the shown columns of the rows that
// meet the criteria. nullopt with a sentence in *error when the criteria or a name are refused.
std::optional<CriteriaSql> FindSql(const FindQuery &query, QString *error = nullptr);

// The name the key comes under in the search's result, so that the key column can be shown too.
QString FoundKeyField();

// Runs the search on the main connection, leaving `result` before its first row. False with a
// sentence in *error when it could not run.
bool RunFind(const FindQuery &query, QSqlQuery &result, QString *error = nullptr);

// Whether the table still holds the row of that key, read now on the main connection; nullopt
// with a sentence in *error when the database could not answer.
std::optional<bool> RecordExists(const QString &table, const QString &keyField, qint64 key,
                                 QString *error = nullptr);
