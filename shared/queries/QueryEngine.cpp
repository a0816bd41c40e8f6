#include "QueryEngine.h"

#include "Money.h"
#include "Statements.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

QueryRow textRow(QString caption, QString use, QString first, QString range, QString second, QString field,
                 QString listSql, QueryValueSource source) {
    QueryRow row;
    row.caption = std::move(caption);
    row.useBox = std::move(use);
    row.firstBox = std::move(first);
    row.rangeBox = std::move(range);
    row.secondBox = std::move(second);
    row.field = std::move(field);
    row.listSql = std::move(listSql);
    row.source = source;
    row.rangeSource = source;
    return row;
}

QueryRow numberRow(QueryRow row) {
    row.kind = QueryValueKind::Number;
    row.rangeKind = QueryValueKind::Number;
    return row;
}

QueryRow dateRow(QString caption, QString use, QString first, QString range, QString second, QString field) {
    QueryRow row = textRow(std::move(caption), std::move(use), std::move(first), std::move(range), std::move(second),
                           std::move(field), QString());
    row.kind = QueryValueKind::Date;
    row.rangeKind = QueryValueKind::Date;
    return row;
}

namespace {

QString valueOf(const QueryRow &row, const QueryEntry &entry, bool second, QueryValueSource source) {
    const std::optional<QString> &lookup = second ? entry.secondLookup : entry.firstLookup;
    if (lookup && entry.range)
        return row.trim ? lookup->trimmed() : *lookup;
    QString value = source == QueryValueSource::Bound ? (second ? entry.secondBound : entry.firstBound)
                                                      : (second ? entry.second : entry.first);
    return row.trim ? value.trimmed() : value;
}

// One end of a row's value as the criteria take it; nullopt with *error naming the row.
std::optional<CriteriaValue> criteriaValue(const QueryRow &row, const QueryEntry &entry, bool second,
                                           QueryValueKind kind, QueryValueSource source, QString *error) {
    const QString shown = (second ? entry.second : entry.first).trimmed();
    if (kind == QueryValueKind::Date) {
        const QDate day = second ? entry.secondDate : entry.firstDate;
        if (!day.isValid() || !CriteriaValue::date(day).isValid()) {
            *error = QStringLiteral("The %1 is not a valid date.").arg(row.caption);
            return std::nullopt;
        }
        return CriteriaValue::date(day);
    }
    const QString value = valueOf(row, entry, second, source);
    if (source == QueryValueSource::Bound && value.isEmpty()) {
        *error = QStringLiteral("The %1 \"%2\" is not in the list.").arg(row.caption, shown);
        return std::nullopt;
    }
    if (kind == QueryValueKind::Number) {
        const std::optional<qint64> number = ParseWholeNumber(value.trimmed());
        if (!number) {
            *error = QStringLiteral("The %1 \"%2\" is not a whole number.").arg(row.caption, shown);
            return std::nullopt;
        }
        return CriteriaValue::whole(*number);
    }
    if (kind == QueryValueKind::Decimal) {
        const std::optional<double> number = ReadQueryNumber(value);
        if (!number) {
            *error = QStringLiteral("The %1 \"%2\" is not a number.").arg(row.caption, shown);
            return std::nullopt;
        }
        return CriteriaValue::decimal(*number);
    }
    return CriteriaValue::text(value);
}

bool addRowValues(Criteria &criteria, const QueryRow &row, const QueryEntry &entry, QString *error);

bool addRow(Criteria &criteria, const QueryRow &row, const QueryEntry &entry, QString *error) {
    if (!addRowValues(criteria, row, entry, error))
        return false;
    for (const CriteriaCondition &condition : row.alsoWhenUsed) {
        if (!criteria.add(condition))
            return false;
    }
    return true;
}

bool addRowValues(Criteria &criteria, const QueryRow &row, const QueryEntry &entry, QString *error) {
    if (row.kind == QueryValueKind::Code) {
        if (entry.choice < 0 || entry.choice >= row.codes.size())
            return true;
        return criteria.add(row.field, CriteriaOperator::Equal, CriteriaValue::text(row.codes[entry.choice]));
    }
    const bool range = row.hasRange() && entry.range && !IsBlankEntry(row, entry, true);
    if (!range) {
        const std::optional<CriteriaValue> value =
            criteriaValue(row, entry, false, row.kind, row.source, error);
        if (!value)
            return false;
        if (row.kind == QueryValueKind::Date)
            return criteria.addDays(row.field, entry.firstDate, entry.firstDate);
        if (!row.childrenSql.isEmpty()) {
            QList<CriteriaValue> keys{*value};
            for (const qint64 child : entry.children)
                keys << CriteriaValue::whole(child);
            return criteria.addInList(row.field, keys);
        }
        if (!row.inKey.isEmpty()) {
            CriteriaCondition through(row.field, CriteriaOperator::Equal, {*value});
            through.inKey = row.inKey;
            through.ofKey = row.ofKey;
            return criteria.add(through);
        }
        if (row.oneValueJoined) {
            CriteriaCondition joined(row.field, CriteriaOperator::Equal, {*value});
            joined.joined = row.rangeFields;
            joined.separator = row.rangeSeparator;
            return criteria.add(joined);
        }
        return criteria.add(row.field, CriteriaOperator::Equal, *value);
    }
    const QueryValueKind kind = row.rangeFields.isEmpty() ? row.kind : row.rangeKind;
    const QueryValueSource source = row.rangeFields.isEmpty() ? row.source : row.rangeSource;
    const std::optional<CriteriaValue> from = criteriaValue(row, entry, false, kind, source, error);
    if (!from)
        return false;
    const std::optional<CriteriaValue> to = criteriaValue(row, entry, true, kind, source, error);
    if (!to)
        return false;
    if (kind == QueryValueKind::Date)
        return criteria.addDays(row.field, entry.firstDate, entry.secondDate);
    if (!row.inKey.isEmpty()) {
        CriteriaCondition through(row.rangeFields.isEmpty() ? row.field : row.rangeFields.first(),
                                  CriteriaOperator::Between, {*from, *to});
        through.inKey = row.inKey;
        through.ofKey = row.ofKey;
        return criteria.add(through);
    }
    if (row.rangeFields.size() > 1) {
        CriteriaCondition joined;
        joined.op = CriteriaOperator::Between;
        joined.values = {*from, *to};
        joined.joined = row.rangeFields;
        joined.separator = row.rangeSeparator;
        return criteria.add(joined);
    }
    return criteria.addBetween(row.rangeFields.isEmpty() ? row.field : row.rangeFields.first(), *from, *to);
}

} // namespace

QString PostalCodeText(const QString &stored) {
    static const QRegularExpression nine(QStringLiteral("^[0-9]{9}$"));
    return nine.match(stored).hasMatch() ? stored.left(5) + u'-' + stored.mid(5) : stored;
}

bool IsBlankEntry(const QueryRow &row, const QueryEntry &entry, bool second) {
    if (row.kind == QueryValueKind::Code)
        return entry.choice < 0;
    // A date box holding text that reads as no day is not blank: Generate refuses it.
    if (row.kind == QueryValueKind::Date)
        return !(second ? entry.secondDate : entry.firstDate).isValid() &&
               (second ? entry.second : entry.first).trimmed().isEmpty();
    return (second ? entry.second : entry.first).trimmed().isEmpty();
}

bool ResolveQueryEntries(const QSqlDatabase &db, const QueryDescription &query, QList<QueryEntry> &entries,
                         QString *error) {
    for (qsizetype i = 0; i < query.rows.size() && i < entries.size(); ++i) {
        const QueryRow &row = query.rows[i];
        QueryEntry &entry = entries[i];
        entry.children.clear();
        entry.firstLookup.reset();
        entry.secondLookup.reset();
        if (!entry.use || IsBlankEntry(row, entry, false))
            continue;
        const bool range = row.hasRange() && entry.range && !IsBlankEntry(row, entry, true);
        if (!range && !row.childrenSql.isEmpty() && !entry.firstBound.trimmed().isEmpty()) {
            QSqlQuery children(db);
            if (!RunStatement(children, db, row.childrenSql, {entry.firstBound.trimmed()}, error))
                return false;
            while (children.next())
                entry.children << children.value(0).toLongLong();
        }
        if (range && !row.rangeLookupSql.isEmpty()) {
            for (const bool second : {false, true}) {
                const QString bound = (second ? entry.secondBound : entry.firstBound).trimmed();
                QSqlQuery lookup(db);
                if (!RunStatement(lookup, db, row.rangeLookupSql, {bound}, error))
                    return false;
                if (!lookup.next()) {
                    SetError(error, QStringLiteral("The %1 \"%2\" is not in the list.")
                                        .arg(row.caption, (second ? entry.second : entry.first).trimmed()));
                    return false;
                }
                (second ? entry.secondLookup : entry.firstLookup) = lookup.value(0).toString();
            }
        }
    }
    return true;
}

QueryBuild BuildQuery(const QueryDescription &query, const QList<QueryEntry> &entries) {
    QueryBuild build;
    build.criteria = Criteria(query.allowedFields);
    for (qsizetype i = 0; i < query.rows.size() && i < entries.size(); ++i) {
        const QueryRow &row = query.rows[i];
        const QueryEntry &entry = entries[i];
        if (!entry.use || IsBlankEntry(row, entry, false))
            continue;
        QString error;
        if (!addRow(build.criteria, row, entry, &error)) {
            build.outcome = QueryBuild::Outcome::Refused;
            build.error = error.isEmpty() ? build.criteria.error() : error;
            return build;
        }
    }
    if (build.criteria.isEmpty())
        return build;
    std::optional<QueryStatement> statement;
    if (query.selectsAll) {
        if (const std::optional<CriteriaSql> where = build.criteria.toSql(CriteriaNames::Bare))
            statement = QueryStatement{QStringLiteral("SELECT * FROM %1 WHERE %2").arg(query.from, where->clause),
                                       where->values};
        else
            build.error = build.criteria.isValid()
                              ? QStringLiteral("The criteria name fields of another table than %1.").arg(query.from)
                              : build.criteria.error();
    } else {
        statement = QueryListStatement(query, build.criteria, &build.error);
    }
    const std::optional<QString> formula = build.criteria.toFormula();
    if (!statement || !formula) {
        build.outcome = QueryBuild::Outcome::Refused;
        return build;
    }
    build.outcome = QueryBuild::Outcome::Built;
    build.statement = *statement;
    build.formula = *formula;
    return build;
}

std::optional<QueryStatement> QueryListStatement(const QueryDescription &query, const Criteria &criteria, QString *error) {
    const std::optional<CriteriaSql> where = criteria.toSql();
    if (!where) {
        SetError(error, criteria.error());
        return std::nullopt;
    }
    QStringList columns{query.keyExpression};
    for (const QueryColumn &column : query.columns)
        columns << column.expression;
    return QueryStatement{QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                              .arg(columns.join(QStringLiteral(", ")), query.from, where->clause),
                          where->values};
}

QueryStatement ResultsStatement(const QueryDescription &query, const QueryStatement &built) {
    if (!query.selectsAll)
        return built;
    QStringList columns{query.keyExpression};
    for (const QueryColumn &column : query.columns)
        columns << column.expression;
    // The rows read under the table's own name, so the columns name them as they name the table.
    return {QStringLiteral("SELECT %1 FROM (%2) AS %3 ORDER BY %4")
                .arg(columns.join(QStringLiteral(", ")), built.sql, query.from, query.keyExpression),
            built.values};
}

QueryStatement ExistsStatement(const QueryStatement &list) {
    return {QStringLiteral("SELECT CASE WHEN EXISTS (%1) THEN 1 ELSE 0 END").arg(list.sql), list.values};
}

std::optional<bool> QueryFindsRows(const QSqlDatabase &db, const QueryStatement &list, QString *error) {
    const QueryStatement exists = ExistsStatement(list);
    QSqlQuery query(db);
    if (!RunStatement(query, db, exists.sql, exists.values, error))
        return std::nullopt;
    return query.next() && query.value(0).toLongLong() != 0;
}

QString CountCaptionText(CountCaption style, qsizetype rows) {
    return style == CountCaption::RecordsFound ? QStringLiteral("%1 Record(s) Found Matching Query.").arg(rows)
                                               : QStringLiteral(" %1 Records Found Matching Query.").arg(rows);
}

std::optional<double> ReadQueryNumber(const QString &text) {
    // Read as the amount boxes read what is typed: the user's decimal point and grouping, or '.'.
    const std::optional<Money> number = Money::parse(text, QLocale());
    return number ? std::optional<double>(number->toDouble()) : std::nullopt;
}

bool IsQueryNumber(const QString &text) {
    return ReadQueryNumber(text).has_value();
}

QString KeysFormula(const QString &keyField, const QList<qint64> &keys) {
    QStringList terms;
    for (const qint64 key : keys)
        terms << QStringLiteral("{%1} = %2").arg(keyField).arg(key);
    return terms.join(QStringLiteral(" OR "));
}

QString TextKeysFormula(const QString &keyField, const QStringList &keys) {
    QStringList terms;
    for (const QString &key : keys)
        terms << QStringLiteral("{%1} = %2").arg(keyField, CriteriaValue::text(key).formulaLiteral());
    return terms.join(QStringLiteral(" OR "));
}

QString ListedRowsFormula(const QueryDescription &query, const QList<QVariant> &keys,
                          const QList<QVariant> &keylessValues) {
    QStringList textKeys;
    QList<qint64> numberKeys, keyless;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QVariant &key = keys[i];
        if (!key.isNull() && !key.toString().isEmpty()) {
            if (query.textKeys)
                textKeys << key.toString();
            else
                numberKeys << key.toLongLong();
        } else if (!query.keylessField.isEmpty() && i < keylessValues.size() && !keylessValues[i].isNull()) {
            keyless << keylessValues[i].toLongLong();
        }
    }
    QStringList parts;
    const QString keyed =
        query.textKeys ? TextKeysFormula(query.keyField, textKeys) : KeysFormula(query.keyField, numberKeys);
    if (!keyed.isEmpty())
        parts << keyed;
    if (!keyless.isEmpty())
        parts << KeysFormula(query.keylessField, keyless);
    return parts.join(QStringLiteral(" OR "));
}

std::optional<QList<QueryReport>> ReadQueryReports(const QSqlDatabase &db, const QString &module, QString *error,
                                                   bool alike) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT ID, Name, Description, FileName, \"default\", Module FROM Reports "
                                     "WHERE %1 ORDER BY Name, ID")
                          .arg(alike ? QStringLiteral("JETLIKE(Module, ?)") : QStringLiteral("Module = ?")),
                      {module}, error))
        return std::nullopt;
    QList<QueryReport> reports;
    while (query.next())
        reports.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toLongLong() != 0, query.value(5).toString()});
    return reports;
}

int DefaultQueryReport(const QList<QueryReport> &reports, const QString &module) {
    for (qsizetype i = 0; i < reports.size(); ++i) {
        if (reports[i].isDefault && (module.isEmpty() || reports[i].module.compare(module, Qt::CaseInsensitive) == 0))
            return int(i);
    }
    return -1;
}

std::optional<QString> QueryReportFile(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT FileName FROM Reports WHERE ID = ?"), {qlonglong(id)}, error))
        return std::nullopt;
    if (!query.next()) {
        SetError(error, QStringLiteral("The report is no longer in the report list."));
        return std::nullopt;
    }
    return query.value(0).toString();
}
