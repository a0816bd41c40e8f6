#pragma once

#include <QString>
#include <QStringList>
#include <variant>

// A report file's [query] is text the shop may edit, and it runs on the shop's database, so
// whether it is one statement that only reads is decided here, before any engine sees it.
//
// The text is read token by token as each engine reads it: strings in single quotes ('' inside
// one is a quote), names in double quotes, "--" comments to the end of the line and /* */
// comments; as PostgreSQL reads it, also escape strings (E'...', where a backslash escapes the
// next character) and dollar quotes ($$...$$, $tag$...$tag$); as SQLite reads it, also names in
// [brackets] and `backquotes`. Whatever the two readings disagree on cannot be trusted, so a query
// must read the same both ways. It is refused when:
//   - a quote, name or comment is not closed, or a comment opens inside a comment (PostgreSQL
//     nests them, SQLite does not);
//   - anything but blanks and comments follows the first ';' (one statement only);
//   - its first word is not SELECT or WITH;
//   - it names INSERT, UPDATE, DELETE, MERGE or INTO anywhere outside quotes and comments (a WITH
//     whose body writes, SELECT ... INTO that makes a table, SELECT ... FOR UPDATE).
// What passes can still call a function that does harm; that is why a report also runs on a
// connection of its own that cannot write (ReportConnection.h).
struct ReportQuery {
    QString statement; // the query up to its ';' (when it has one), as the engine is given it
    QStringList names; // the words and quoted names it holds outside strings and comments, in lower case
};

// The query checked; a sentence saying what is wrong otherwise.
std::variant<ReportQuery, QString> CheckReportQuery(const QString &query);
