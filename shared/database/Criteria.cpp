#include "Criteria.h"

#include "CleanText.h"
#include "Dialect.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

template <typename... F> struct Overloaded : F... { using F::operator()...; };
template <typename... F> Overloaded(F...) -> Overloaded<F...>;

template <typename T> int threeWay(const T &a, const T &b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Exact, as SQLite compares an integer with a real.
int compareWholeDecimal(qint64 whole, double decimal) {
    constexpr double twoTo63 = 9223372036854775808.0;
    if (decimal >= twoTo63)
        return -1;
    if (decimal < -twoTo63)
        return 1;
    const double floor = std::floor(decimal);
    const int byWhole = threeWay(whole, qint64(floor));
    if (byWhole != 0)
        return byWhole;
    return decimal > floor ? -1 : 0;
}

// COLLATE NOCASE: the UTF-8 bytes, with ASCII capitals taken as small letters.
QByteArray noCaseKey(const QString &text) {
    QByteArray bytes = text.toUtf8();
    for (char &c : bytes) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return bytes;
}

bool validYear(QDate day) {
    return day.isValid() && day.year() >= 1 && day.year() <= 9999;
}

QString isoDay(QDate day) {
    return day.toString(Qt::ISODate);
}

bool isIdentifier(QStringView part) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(part).hasMatch();
}

QString quoteIdentifier(QStringView name) {
    return SqlName(name);
}

// The table of an allowed name.
QString tableOf(const QString &field) {
    return field.left(field.indexOf(u'.'));
}

// "Table"."Field" of an allowed name.
QString columnOf(const QString &field) {
    const qsizetype dot = field.indexOf(u'.');
    return quoteIdentifier(QStringView(field).left(dot)) + u'.' + quoteIdentifier(QStringView(field).mid(dot + 1));
}

QString sqlOperator(CriteriaOperator op) {
    switch (op) {
    case CriteriaOperator::Equal:
        return QStringLiteral("=");
    case CriteriaOperator::NotEqual:
        return QStringLiteral("<>");
    case CriteriaOperator::Less:
        return QStringLiteral("<");
    case CriteriaOperator::Greater:
        return QStringLiteral(">");
    case CriteriaOperator::LessOrEqual:
        return QStringLiteral("<=");
    case CriteriaOperator::GreaterOrEqual:
        return QStringLiteral(">=");
    case CriteriaOperator::Between:
    case CriteriaOperator::Like:
    case CriteriaOperator::InList:
    case CriteriaOperator::Days:
        break;
    }
    return {};
}

QString typeName(CriteriaValue::Type type) {
    switch (type) {
    case CriteriaValue::Type::Text:
        return QStringLiteral("a text");
    case CriteriaValue::Type::Number:
        return QStringLiteral("a number");
    case CriteriaValue::Type::Money:
        return QStringLiteral("an amount");
    case CriteriaValue::Type::Date:
        return QStringLiteral("a date");
    case CriteriaValue::Type::DateTime:
        return QStringLiteral("a date and time");
    case CriteriaValue::Type::YesNo:
        return QStringLiteral("yes or no");
    }
    return {};
}

// A Yes/No condition reduced to the field being zero or non-zero, so that any non-zero value is yes.
bool selectsYes(const CriteriaCondition &condition) {
    const bool yes = condition.values.first().sqlValue().toLongLong() != 0;
    return (condition.op == CriteriaOperator::Equal) == yes;
}

} // namespace

CriteriaValue CriteriaValue::dateTime(const QDateTime &moment) {
    const QTime time = moment.time();
    return CriteriaValue(Moment{moment.date(), QTime(time.hour(), time.minute(), time.second())});
}

CriteriaValue::Type CriteriaValue::type() const {
    return std::visit(
        Overloaded{[](const QString &) { return Type::Text; }, [](qint64) { return Type::Number; },
                   [](double) { return Type::Number; }, [](const Money &) { return Type::Money; },
                   [](const QDate &) { return Type::Date; }, [](const Moment &) { return Type::DateTime; },
                   [](bool) { return Type::YesNo; }},
        m_data);
}

QVariant CriteriaValue::sqlValue() const {
    // A text reaches SQL as the value every engine stores alike (see CleanText.h).
    return std::visit(Overloaded{[](const QString &text) { return QVariant(CleanText(text)); },
                                 [](qint64 number) { return QVariant(qlonglong(number)); },
                                 [](double number) { return QVariant(number); },
                                 [](const Money &amount) { return amount.toSql(); },
                                 [](const QDate &day) { return QVariant(isoDay(day)); },
                                 [](const Moment &moment) {
                                     return QVariant(isoDay(moment.day) + u' ' +
                                                     moment.time.toString(QStringLiteral("HH:mm:ss")));
                                 },
                                 [](bool yes) { return QVariant(qlonglong(yes ? 1 : 0)); }},
                      m_data);
}

QString CriteriaValue::formulaLiteral() const {
    return std::visit(
        Overloaded{
            [](const QString &text) {
                QString quoted = text;
                quoted.replace(u'\'', QStringLiteral("''"));
                return u'\'' + quoted + u'\'';
            },
            [](qint64 number) { return QString::number(number); },
            [](double number) {
                if (!std::isfinite(number))
                    return QString();
                // Fixed notation (the formula has no exponents) with the fewest digits that give the same
                // double back; a decimal point keeps it a decimal however large it is.
                QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
                if (!text.contains(u'.'))
                    text += QStringLiteral(".0");
                return text;
            },
            [](const Money &amount) { return amount.toString(4); },
            [](const QDate &day) {
                if (!validYear(day))
                    return QString();
                return QStringLiteral("date(%1, %2, %3)").arg(day.year()).arg(day.month()).arg(day.day());
            },
            [](const Moment &moment) {
                if (!validYear(moment.day) || !moment.time.isValid())
                    return QString();
                return QStringLiteral("#%1/%2/%3 %4#")
                    .arg(moment.day.month())
                    .arg(moment.day.day())
                    .arg(moment.day.year(), 4, 10, QLatin1Char('0'))
                    .arg(moment.time.toString(QStringLiteral("H:mm:ss")));
            },
            [](bool yes) { return yes ? QStringLiteral("true") : QStringLiteral("false"); }},
        m_data);
}

int CriteriaValue::compare(const CriteriaValue &other) const {
    return std::visit(Overloaded{[](const QString &a, const QString &b) {
                                     const QByteArray keyA = noCaseKey(a), keyB = noCaseKey(b);
                                     return std::clamp(keyA.compare(keyB), -1, 1);
                                 },
                                 [](qint64 a, qint64 b) { return threeWay(a, b); },
                                 [](double a, double b) { return threeWay(a, b); },
                                 [](qint64 a, double b) { return compareWholeDecimal(a, b); },
                                 [](double a, qint64 b) { return -compareWholeDecimal(b, a); },
                                 [](const Money &a, const Money &b) { return threeWay(a, b); },
                                 [](const QDate &a, const QDate &b) { return threeWay(a, b); },
                                 [](const Moment &a, const Moment &b) {
                                     const int byDay = threeWay(a.day, b.day);
                                     return byDay != 0 ? byDay : threeWay(a.time, b.time);
                                 },
                                 [](bool a, bool b) { return threeWay(a, b); },
                                 [](const auto &, const auto &) {
                                     Q_ASSERT_X(false, "CriteriaValue::compare", "values of different types");
                                     return 0;
                                 }},
                      m_data, other.m_data);
}

bool Criteria::refuse(const QString &message) {
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

bool Criteria::add(const QString &field, CriteriaOperator op, const CriteriaValue &value) {
    return add(CriteriaCondition{field, op, {value}});
}

bool Criteria::addBetween(const QString &field, const CriteriaValue &from, const CriteriaValue &to) {
    return add(CriteriaCondition{field, CriteriaOperator::Between, {from, to}});
}

bool Criteria::addInList(const QString &field, const QList<CriteriaValue> &values) {
    return add(CriteriaCondition{field, CriteriaOperator::InList, values});
}

bool Criteria::addDays(const QString &field, QDate from, QDate to) {
    return add(CriteriaCondition{field, CriteriaOperator::Days, {CriteriaValue::date(from), CriteriaValue::date(to)}});
}

std::optional<QString> Criteria::allowedName(const QString &field) {
    const QString name = field.trimmed();
    const auto allowed =
        std::find_if(m_allowedFields.cbegin(), m_allowedFields.cend(),
                     [&](const QString &f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
    if (allowed == m_allowedFields.cend()) {
        refuse(QStringLiteral("The field %1 cannot be used in these criteria.").arg(field));
        return std::nullopt;
    }
    const qsizetype dot = allowed->indexOf(u'.');
    if (dot < 0 || !isIdentifier(QStringView(*allowed).left(dot)) ||
        !isIdentifier(QStringView(*allowed).mid(dot + 1))) {
        refuse(QStringLiteral("The field %1 is not named as Table.Field in letters, digits and _.").arg(*allowed));
        return std::nullopt;
    }
    return *allowed;
}

bool Criteria::add(CriteriaCondition condition) {
    if (!condition.joined.isEmpty()) {
        for (QString &part : condition.joined) {
            const std::optional<QString> name = allowedName(part);
            if (!name)
                return false;
            part = *name;
        }
        condition.field = condition.joined.first();
        const bool texts = std::all_of(condition.values.cbegin(), condition.values.cend(), [](const CriteriaValue &v) {
            return v.type() == CriteriaValue::Type::Text;
        });
        if (!texts || (condition.op != CriteriaOperator::Equal && condition.op != CriteriaOperator::Between))
            return refuse(QStringLiteral("A joined text of %1 is compared with = or a range of texts only.")
                              .arg(condition.joined.join(QStringLiteral(", "))));
    }
    const std::optional<QString> allowed = allowedName(condition.field);
    if (!allowed)
        return false;
    condition.field = *allowed;
    if (!condition.inKey.isEmpty() || !condition.ofKey.isEmpty()) {
        const std::optional<QString> inKey = allowedName(condition.inKey);
        if (!inKey)
            return false;
        const std::optional<QString> ofKey = allowedName(condition.ofKey);
        if (!ofKey)
            return false;
        if (tableOf(*ofKey).compare(tableOf(condition.field), Qt::CaseInsensitive) != 0 || !condition.joined.isEmpty())
            return refuse(QStringLiteral("%1 is selected through %2 of another table than its own.")
                              .arg(condition.field, *ofKey));
        condition.inKey = *inKey;
        condition.ofKey = *ofKey;
    }

    const QString &field = condition.field;
    QList<CriteriaValue> &values = condition.values;
    for (const CriteriaValue &value : values) {
        if (!value.isValid())
            return refuse(QStringLiteral("A value for %1 is not a valid %2.")
                              .arg(field, typeName(value.type()).section(u' ', 1, -1)));
    }
    const auto sameType = [&values] {
        return std::all_of(values.cbegin(), values.cend(),
                           [&](const CriteriaValue &v) { return v.type() == values.first().type(); });
    };
    const auto isYesNo = [&values] {
        return !values.isEmpty() && values.first().type() == CriteriaValue::Type::YesNo;
    };

    switch (condition.op) {
    case CriteriaOperator::Equal:
    case CriteriaOperator::NotEqual:
    case CriteriaOperator::Less:
    case CriteriaOperator::Greater:
    case CriteriaOperator::LessOrEqual:
    case CriteriaOperator::GreaterOrEqual:
        if (values.size() != 1)
            return refuse(QStringLiteral("A comparison of %1 takes one value.").arg(field));
        if (isYesNo() && condition.op != CriteriaOperator::Equal &&
            condition.op != CriteriaOperator::NotEqual)
            return refuse(QStringLiteral("%1 is yes or no and can only be equal or not equal.").arg(field));
        break;
    case CriteriaOperator::Days:
        if (values.size() != 2 || values[0].type() != CriteriaValue::Type::Date ||
            values[1].type() != CriteriaValue::Type::Date)
            return refuse(QStringLiteral("The days of %1 are two dates.").arg(field));
        if (values[0].compare(values[1]) > 0)
            values.swapItemsAt(0, 1);
        break;
    case CriteriaOperator::Between:
        if (values.size() != 2)
            return refuse(QStringLiteral("A range of %1 takes two values.").arg(field));
        if (!sameType())
            return refuse(QStringLiteral("The two ends of the range of %1 are %2 and %3.")
                              .arg(field, typeName(values[0].type()), typeName(values[1].type())));
        if (isYesNo())
            return refuse(QStringLiteral("%1 is yes or no and cannot be a range.").arg(field));
        // The range is the same whichever end is given first; it is kept earlier end first.
        if (values[0].compare(values[1]) > 0)
            values.swapItemsAt(0, 1);
        break;
    case CriteriaOperator::Like:
        if (values.size() != 1 || values.first().type() != CriteriaValue::Type::Text)
            return refuse(QStringLiteral("A pattern for %1 must be one text.").arg(field));
        break;
    case CriteriaOperator::InList:
        if (!sameType())
            return refuse(QStringLiteral("The values listed for %1 are not all of one kind.").arg(field));
        if (isYesNo())
            return refuse(QStringLiteral("%1 is yes or no and cannot take a list.").arg(field));
        break;
    }
    m_conditions.append(std::move(condition));
    return true;
}

std::optional<CriteriaSql> Criteria::toSql(CriteriaNames names) const {
    if (!isValid())
        return std::nullopt;
    const bool bare = names == CriteriaNames::Bare;
    if (bare) {
        // One table, named by the statement: every field (a sub-select's key on the outside) of it.
        for (const CriteriaCondition &condition : m_conditions) {
            const QString outer = tableOf(condition.inKey.isEmpty() ? condition.field : condition.inKey);
            if (outer.compare(tableOf(m_conditions.first().inKey.isEmpty() ? m_conditions.first().field
                                                                           : m_conditions.first().inKey),
                              Qt::CaseInsensitive) != 0)
                return std::nullopt;
            for (const QString &part : condition.joined) {
                if (tableOf(part).compare(outer, Qt::CaseInsensitive) != 0)
                    return std::nullopt;
            }
        }
    }
    const auto column = [bare](const QString &field) {
        return bare ? field.mid(field.indexOf(u'.') + 1) : columnOf(field);
    };
    // A condition of several comparisons joined by AND: in parentheses where it stands beside others
    // in a qualified clause; bare clauses are joined by AND alone, so none are needed.
    const auto group = [bare](const QString &clause) { return bare ? clause : u'(' + clause + u')'; };
    CriteriaSql sql;
    QStringList clauses;
    // A server takes a bound value as the type of the column it meets, so a decimal compared with
    // a whole-number column would be rounded (or refused when out of its range); read as a double,
    // it compares as SQLite compares it.
    const auto mark = [](const CriteriaValue &value) {
        const bool decimal =
            value.type() == CriteriaValue::Type::Number && value.sqlValue().typeId() == QMetaType::Double;
        return decimal ? QStringLiteral("CAST(? AS double precision)") : QStringLiteral("?");
    };
    for (const CriteriaCondition &condition : m_conditions) {
        QString clause;
        if (!condition.joined.isEmpty()) {
            // Joined texts compare through lower() on both sides, as the formula's translation
            // compares texts that are no plain column.
            QStringList parts;
            for (const QString &part : condition.joined) {
                if (!parts.isEmpty()) {
                    parts << QStringLiteral("CAST(? AS TEXT)");
                    sql.values << QVariant(condition.separator);
                }
                parts << column(part);
            }
            const QString joinedText = QStringLiteral("lower(%1)").arg(parts.join(QStringLiteral(" || ")));
            const QVariantList joinValues = sql.values.mid(sql.values.size() - (condition.joined.size() - 1));
            if (condition.op == CriteriaOperator::Between) {
                clauses.append(group(QStringLiteral("%1 >= lower(?) AND %1 <= lower(?)").arg(joinedText)));
                sql.values << condition.values[0].sqlValue() << joinValues << condition.values[1].sqlValue();
            } else {
                clauses.append(QStringLiteral("%1 = lower(?)").arg(joinedText));
                sql.values << condition.values[0].sqlValue();
            }
            continue;
        }
        const QString name = column(condition.field);
        // Read as a day or a moment, so that stored texts with and without a time compare as the value
        // does; the selection formula's translation reads date fields the same way.
        QString operand = name;
        if (!condition.values.isEmpty()) {
            if (condition.values.first().type() == CriteriaValue::Type::Date)
                operand = QStringLiteral("date(%1)").arg(name);
            else if (condition.values.first().type() == CriteriaValue::Type::DateTime)
                operand = QStringLiteral("datetime(%1)").arg(name);
        }
        // Inside a sub-select the condition stands alone, so it needs no parentheses of its own.
        const bool through = !condition.inKey.isEmpty();
        const auto part = [&](const QString &text) { return through ? text : group(text); };
        switch (condition.op) {
        case CriteriaOperator::Days:
            clause = part(QStringLiteral("%1 >= ? AND %1 < ?").arg(name));
            sql.values << condition.values[0].sqlValue()
                       << CriteriaValue::date(
                              QDate::fromString(condition.values[1].sqlValue().toString(), Qt::ISODate).addDays(1))
                              .sqlValue();
            break;
        case CriteriaOperator::Between:
            clause = part(QStringLiteral("%1 >= %2 AND %1 <= %3")
                              .arg(operand, mark(condition.values[0]), mark(condition.values[1])));
            sql.values << condition.values[0].sqlValue() << condition.values[1].sqlValue();
            break;
        case CriteriaOperator::Like:
            clause = QStringLiteral("JETLIKE(%1, ?)").arg(name);
            sql.values << condition.values.first().sqlValue();
            break;
        case CriteriaOperator::InList: {
            if (condition.values.isEmpty()) {
                clause = QStringLiteral("1 = 0");
                break;
            }
            QStringList marks;
            for (const CriteriaValue &value : condition.values) {
                marks.append(mark(value));
                sql.values << value.sqlValue();
            }
            clause = QStringLiteral("%1 IN (%2)").arg(operand, marks.join(QStringLiteral(", ")));
            break;
        }
        default:
            if (condition.values.first().type() == CriteriaValue::Type::YesNo) {
                clause = QStringLiteral("%1 %2 ?").arg(name, selectsYes(condition) ? u"<>" : u"=");
                sql.values << QVariant(qlonglong(0));
                break;
            }
            clause = QStringLiteral("%1 %2 %3").arg(operand, sqlOperator(condition.op), mark(condition.values.first()));
            sql.values << condition.values.first().sqlValue();
            break;
        }
        if (through) {
            // The table is an allowed name's, so a plain identifier.
            const QString table = tableOf(condition.ofKey);
            clause = QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %4)")
                         .arg(column(condition.inKey), column(condition.ofKey),
                              bare ? table : quoteIdentifier(table), clause);
        }
        clauses.append(clause);
    }
    if (clauses.isEmpty())
        sql.clause = QStringLiteral("1 = 1");
    else if (clauses.size() == 1 || bare)
        sql.clause = clauses.join(QStringLiteral(" AND "));
    else
        sql.clause = u'(' + clauses.join(QStringLiteral(" AND ")) + u')';
    return sql;
}

std::optional<QString> Criteria::toFormula() const {
    if (!isValid())
        return std::nullopt;
    QStringList terms;
    for (const CriteriaCondition &condition : m_conditions) {
        QString field = u'{' + condition.field + u'}';
        if (!condition.joined.isEmpty()) {
            QStringList parts;
            for (const QString &part : condition.joined)
                parts << u'{' + part + u'}';
            field = parts.join(QStringLiteral(" + ") + CriteriaValue::text(condition.separator).formulaLiteral() +
                               QStringLiteral(" + "));
        }
        switch (condition.op) {
        case CriteriaOperator::Days:
        case CriteriaOperator::Between:
            terms.append(
                QStringLiteral("%1 in %2 to %3")
                    .arg(field, condition.values[0].formulaLiteral(), condition.values[1].formulaLiteral()));
            break;
        case CriteriaOperator::Like:
            terms.append(QStringLiteral("%1 like %2").arg(field, condition.values.first().formulaLiteral()));
            break;
        case CriteriaOperator::InList: {
            if (condition.values.isEmpty()) {
                terms.append(QStringLiteral("false"));
                break;
            }
            QStringList alternatives;
            for (const CriteriaValue &value : condition.values)
                alternatives.append(QStringLiteral("%1 = %2").arg(field, value.formulaLiteral()));
            terms.append(alternatives.size() == 1 ? alternatives.first()
                                                  : u'(' + alternatives.join(QStringLiteral(" or ")) + u')');
            break;
        }
        default:
            if (condition.values.first().type() == CriteriaValue::Type::YesNo) {
                terms.append(QStringLiteral("%1 %2 false").arg(field, selectsYes(condition) ? u"<>" : u"="));
                break;
            }
            terms.append(
                QStringLiteral("%1 %2 %3")
                    .arg(field, sqlOperator(condition.op), condition.values.first().formulaLiteral()));
            break;
        }
    }
    return terms.join(QStringLiteral(" and "));
}
