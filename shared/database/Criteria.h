#pragma once

#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

#include <optional>
#include <utility>
#include <variant>

// One value of a criterion. What kind of value it is decides how the field is compared:
//   Text      compared as the column compares texts (COLLATE NOCASE in every text column)
//   Number    a whole number or a decimal; both kinds may be mixed in one criterion
//   Money     an amount, compared as the 4-decimal value the column stores
//   Date      a day: the field is read through date(), so a date and time stored in it counts as its day
//   DateTime  a moment to the second: the field is read through datetime(), so a stored date without a
//             time counts as midnight; milliseconds are dropped
//   YesNo     a Yes/No field, which is true when non-zero
class CriteriaValue {
public:
    enum class Type { Text, Number, Money, Date, DateTime, YesNo };

    static CriteriaValue text(const QString &text) { return CriteriaValue(text); }
    static CriteriaValue whole(qint64 number) { return CriteriaValue(number); }
    static CriteriaValue decimal(double number) { return CriteriaValue(number); }
    static CriteriaValue money(Money amount) { return CriteriaValue(amount); }
    static CriteriaValue date(QDate day) { return CriteriaValue(day); }
    // The moment's own date and time of day, as it shows them.
    static CriteriaValue dateTime(const QDateTime &moment);
    static CriteriaValue yesNo(bool yes) { return CriteriaValue(yes); }

    Type type() const;
    // The value as it is bound to SQL: a text, a qlonglong, a double, an ISO date or date and time
    // text, or 0/1.
    QVariant sqlValue() const;
    // The value as a literal of a selection formula. Empty for a value neither can write (an invalid
    // date, a decimal that is not finite, a year outside 1 to 9999).
    QString formulaLiteral() const;
    // Whether the value can be written at all; see formulaLiteral.
    bool isValid() const { return !formulaLiteral().isEmpty(); }

    // -1, 0 or 1 in the order the database sorts values of this type; both must be of the same type.
    // Texts follow COLLATE NOCASE: ASCII letters without regard to case, the rest by code point.
    int compare(const CriteriaValue &other) const;

private:
    struct Moment {
        QDate day;
        QTime time; // whole seconds
    };
    using Data = std::variant<QString, qint64, double, Money, QDate, Moment, bool>;
    template <typename T> explicit CriteriaValue(T value) : m_data(std::in_place_type<T>, std::move(value)) {}

    Data m_data;
};

enum class CriteriaOperator {
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    Between, // two values, both ends included; given the later one first, they are swapped
    Like,    // one text: a pattern of the old engine's LIKE (*, ?, #, [...]), matched by JETLIKE
    InList,  // any number of values; none selects nothing
    // Two days (the same one twice for a single day), the later one first swapped as for Between:
    // the field from the start of the earlier day up to, not including, the start of the day after
    // the later one, so a stored date and time counts on its day. The field is compared as it is
    // stored (ISO text), so an index on it serves the condition.
    Days,
};

struct CriteriaCondition {
    CriteriaCondition(QString field = {}, CriteriaOperator op = CriteriaOperator::Equal, QList<CriteriaValue> values = {})
        : field(std::move(field)), op(op), values(std::move(values)) {}

    QString field; // "Table.Field", in the spelling of the allowed list
    CriteriaOperator op = CriteriaOperator::Equal;
    QList<CriteriaValue> values;
    // A text joined of several allowed fields with `separator` between them (a name as
    // "LastName , FirstName") instead of the one field: compared through lower() on both sides,
    // with = or Between and text values only. `field` is then the first of them.
    QStringList joined;
    QString separator;
    // A row selected through the rows of another table (jobs by their customer's company): the
    // allowed field `inKey` of the row's table is one of the `ofKey` values (a field of the table
    // `field` belongs to) of the rows that meet the condition. In SQL a sub-select; in the formula
    // the condition on `field` alone, since a report reads the other table joined.
    QString inKey;
    QString ofKey;
};

// How toSql names the fields: "Table"."Field", or the field alone, for a statement that reads one
// table ("SELECT * FROM Job WHERE JobNo = ?"; the fields are then plain names of no SQL keyword).
enum class CriteriaNames { Qualified, Bare };

// A bound SQL condition: every value is a parameter, in the order of the '?' marks.
struct CriteriaSql {
    QString clause;
    QVariantList values;
};

// What the find dialogs, Time Management, History and the query builders select by: a list of
// conditions that all must hold. The same structure gives the SQL the window runs (toSql) and the
// selection formula its report prints (toFormula); TranslateFormula of that formula, given the same
// fields, selects exactly the rows the SQL selects.
//
// A field is named "Table.Field" and must be one of the allowed fields (matched without regard to
// case, written in the allowed spelling); both parts must be plain identifiers (letters, digits and
// '_', not starting with a digit). Anything else is refused, so nothing but an allowed name ever
// reaches the SQL text or the formula outside a quoted literal.
//
// A condition that cannot be used (an unknown field, a value of the wrong kind for the operator, an
// invalid date) is refused: add returns false, error() tells why, and from then on toSql and toFormula
// give nothing, so a window cannot run a query that silently lacks a condition.
//
// A Yes/No field is compared only with = and <>, and "yes" means non-zero. Between takes two values of
// one type (not Yes/No); Like takes a text; InList takes values of one type (not Yes/No).
class Criteria {
public:
    // No field allowed: every condition is refused.
    Criteria() = default;
    explicit Criteria(QStringList allowedFields) : m_allowedFields(std::move(allowedFields)) {}

    // A comparison or Like with one value.
    bool add(const QString &field, CriteriaOperator op, const CriteriaValue &value);
    bool addBetween(const QString &field, const CriteriaValue &from, const CriteriaValue &to);
    bool addInList(const QString &field, const QList<CriteriaValue> &values);
    // The days from `from` to `to`, both whole (Days).
    bool addDays(const QString &field, QDate from, QDate to);
    // Any condition; the others come here.
    bool add(CriteriaCondition condition);

    bool isEmpty() const { return m_conditions.isEmpty(); }
    bool isValid() const { return m_error.isEmpty(); }
    // The first refusal, empty when there was none.
    QString error() const { return m_error; }
    // The accepted conditions in the order given, with allowed spellings and ranges earlier end first.
    const QList<CriteriaCondition> &conditions() const { return m_conditions; }
    const QStringList &allowedFields() const { return m_allowedFields; }

    // "1 = 1" without conditions; several conditions are joined by AND inside one pair of parentheses.
    // Fields are written "Table"."Field". nullopt after a refusal.
    // With bare names the fields are written alone and the conditions joined by AND without any
    // parentheses (only AND joins them); nullopt as well when the conditions are not all of one
    // table (a sub-select's own condition being of its table).
    std::optional<CriteriaSql> toSql(CriteriaNames names = CriteriaNames::Qualified) const;
    // Empty without conditions; conditions are joined by "and". Fields are written {Table.Field},
    // texts between single quotes with quotes doubled, days as date(y, m, d), moments as
    // #m/d/yyyy h:mm:ss#, Yes/No as comparisons with false. nullopt after a refusal.
    std::optional<QString> toFormula() const;

private:
    bool refuse(const QString &message);
    // The allowed spelling of a field; nullopt after refusing it.
    std::optional<QString> allowedName(const QString &field);

    QStringList m_allowedFields;
    QList<CriteriaCondition> m_conditions;
    QString m_error;
};
