#include "FindSearch.h"

#include "Dialect.h"
#include "Globals.h"
#include "Statements.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Table and column names come from the program, never from a user; anything but a plain name is
// refused all the same, so that nothing else can reach the statement's text.
bool isPlainName(const QString &name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}
} // namespace

QString PrefixPattern(const QString &typed) {
    return typed + u'*';
}

QString PartPattern(const QString &typed) {
    QString pattern = typed;
    pattern.replace(u'-', u'?');
    return pattern + u'*';
}

Criteria PrefixCriteria(const QString &table, const QString &field, const QString &typed) {
    const QString name = table + u'.' + field;
    Criteria criteria({name});
    criteria.add(name, CriteriaOperator::Like, CriteriaValue::text(PrefixPattern(typed)));
    return criteria;
}

QString FoundKeyField() {
    return QStringLiteral("tavex_found_key");
}

std::optional<CriteriaSql> FindSql(const FindQuery &query, QString *error) {
    QStringList names = query.shown + query.orderBy;
    names << query.table << query.keyField;
    for (const QString &name : std::as_const(names)) {
        if (!isPlainName(name)) {
            SetError(error, QStringLiteral("\"%1\" is not a name a search can use.").arg(name));
            return std::nullopt;
        }
    }
    std::optional<CriteriaSql> where = query.criteria.toSql();
    if (!where) {
        SetError(error, query.criteria.error());
        return std::nullopt;
    }
    const QString table = SqlName(query.table);
    QStringList columns{QStringLiteral("%1.%2 AS %3").arg(table, SqlName(query.keyField), FoundKeyField())};
    for (const QString &shown : query.shown)
        columns << table + u'.' + SqlName(shown);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(columns.join(QStringLiteral(", ")), table, where->clause);
    if (!query.orderBy.isEmpty()) {
        QStringList order;
        for (const QString &field : query.orderBy)
            order << table + u'.' + SqlName(field);
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    }
    return CriteriaSql{sql, where->values};
}

bool RunFind(const FindQuery &query, QSqlQuery &result, QString *error) {
    const std::optional<CriteriaSql> sql = FindSql(query, error);
    if (!sql)
        return false;
    result = QSqlQuery(MainDatabase());
    return RunStatement(result, MainDatabase(), sql->clause, sql->values, error);
}

std::optional<bool> RecordExists(const QString &table, const QString &keyField, qint64 key, QString *error) {
    if (!isPlainName(table) || !isPlainName(keyField)) {
        SetError(error, QStringLiteral("\"%1.%2\" is not a name a search can use.").arg(table, keyField));
        return std::nullopt;
    }
    return StatementHasRow(
        MainDatabase(),
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(SqlName(table), SqlName(keyField)),
        {qlonglong(key)}, error);
}
