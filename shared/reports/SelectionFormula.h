#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <variant>

// A record-selection formula in the report notation ({Job.JobNo} = 12 and ...),
// translated into an SQL condition whose every value is a bound parameter.
//
//   formula     := [ or-expr ]                      blank selects every record
//   or-expr     := and-expr { "or" and-expr }
//   and-expr    := not-expr { "and" not-expr }
//   not-expr    := "not" not-expr | comparison
//   comparison  := join [ op join | "in" join "to" join | "like" join ]     op: = <> < > <= >=
//   join        := primary { "+" primary }         texts only, becomes ||
//   primary     := {Table.Field} | 'text' | "text" | [-]number | #m/d/yyyy[ time]# | true | false
//                | date(year, month, day) | date({Table.Field}) | "(" or-expr ")"
//
// Keywords are whole words in any letter case; a time in a date is h:mm or h:mm:ss, 24-hour or with
// AM/PM. "not" is carried down to the comparisons by De Morgan's laws, which hold for SQL's unknown
// values too: not ({A} = 1 or {B} like 'x*') becomes "A" <> ? AND NOT JETLIKE("B", ?), so it costs
// no nesting.
//
// Dates are stored as 'YYYY-MM-DD HH:MM:SS' or, in date-only fields, 'YYYY-MM-DD', and plain text
// comparison would tell '2024-03-05' and '2024-03-05 00:00:00' apart. So a field compared with a
// date-only value (#3/5/2024#, date(2024, 3, 5), date({T.F})) is read through date(field), and one
// compared with a date and time (#3/5/2024 10:30#) through datetime(field); a date-only value
// compared with a date and time counts as midnight of its day. Each end of "in A to B" follows the
// rule on its own.
//
// When neither side of a comparison is a column, both sides are compared through lower() so that joined
// texts compare without regard to case as the columns do.
//
// A list of records picked one by one ({Job.JobNo} = 1 or {Job.JobNo} = 7 or ...) is folded. Within
// one run of "or", two or more "=" comparisons of the same column, read the same way (as it is,
// through date() or through datetime()), each with a single value, on either side of the "=",
// become one "Job"."JobNo" IN (?, ?, ...), standing where the first of them stood; the other
// conditions of the run stay as they are. Within a run of "and", "<>" comparisons fold the same way
// into NOT IN, which is what "not" of such a list becomes. SQL defines IN as that chain of "=" and
// NOT IN as the chain of "<>", with the column's collation and affinity, so the rows selected are
// the same, NULLs included. Thousands of picked records thus cost one flat list instead of a long
// chain of "or".
//
// The SQL produced holds only operators, parentheses, '?', the functions date, datetime, lower and
// JETLIKE, the words AND OR NOT IN, CAST(? AS double precision) for a decimal number (so that a
// server compares it with a whole-number column as SQLite does, unrounded), the constants 1 = 1 and 1 = 0 (a bare true or false), and
// identifiers quoted from allowedFields (in lower case, see SqlName): nothing typed in the formula is ever copied into it.
struct SqlCondition {
    QString clause; // e.g. "(\"job\".\"jobno\" = ? OR \"job\".\"pono\" = ?)"; "1 = 1" for an empty formula
    QVariantList values; // bound in order of the '?' marks
};

struct FormulaError {
    QString message;   // a clear text for the user, naming what was wrong
    int position = -1; // character offset in the formula where it went wrong, -1 when unknown
};

// A formula may bind at most as many values as one SQLite statement takes by default (a build may
// allow more, and PostgreSQL does), so that a report which runs on one installation runs on all.
inline constexpr int kMaxFormulaValues = 32766;
// Longer formulas are refused before they are read, which bounds the translator's time and memory;
// the limit leaves about 60 characters for each value a formula may bind.
inline constexpr int kMaxFormulaLength = 2'000'000;
// Deeper nesting of parentheses and "not" is refused.
inline constexpr int kMaxFormulaDepth = 100;
// SQLite's parser has a small fixed stack, so the SQL may not nest more parentheses than this: groups
// of "and" inside groups of "or" and so on (a run of one operator is one group), plus the parentheses
// of a comparison itself. Formulas that would need more are refused.
inline constexpr int kMaxConditionNesting = 16;

// allowedFields lists "Table.Field" names the report may select on; fields are
// matched without regard to case.
std::variant<SqlCondition, FormulaError> TranslateFormula(const QString &formula,
                                                          const QStringList &allowedFields);
