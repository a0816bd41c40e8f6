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
// When neither side of a comparison is a column, the comparison says COLLATE NOCASE so that joined
// texts compare without regard to case as the columns do.
//
// The SQL produced holds only operators, parentheses, '?', the functions date, datetime and JETLIKE,
// the words AND OR NOT COLLATE NOCASE, the constants 1 = 1 and 1 = 0 (a bare true or false), and
// identifiers quoted from allowedFields: nothing typed in the formula is ever copied into it.
struct SqlCondition {
    QString clause; // e.g. "(\"Job\".\"JobNo\" = ? OR \"Job\".\"PONo\" = ?)"; "1 = 1" for an empty formula
    QVariantList values; // bound in order of the '?' marks
};

struct FormulaError {
    QString message;   // a clear text for the user, naming what was wrong
    int position = -1; // character offset in the formula where it went wrong, -1 when unknown
};

// Longer formulas, and deeper nesting of parentheses and "not", are refused.
inline constexpr int kMaxFormulaLength = 10000;
inline constexpr int kMaxFormulaDepth = 100;
// SQLite's parser has a small fixed stack, so the SQL may not nest more parentheses than this: groups
// of "and" inside groups of "or" and so on (a run of one operator is one group), plus the parentheses
// of a comparison itself. Formulas that would need more are refused.
inline constexpr int kMaxConditionNesting = 16;

// allowedFields lists "Table.Field" names the report may select on; fields are
// matched without regard to case and written into SQL in the allowed spelling.
std::variant<SqlCondition, FormulaError> TranslateFormula(const QString &formula,
                                                          const QStringList &allowedFields);
