#include "PickerRules.h"

#include "OperationLineRules.h"
#include "Statements.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {
// The default note of an operation: nullopt when it has none (and *error empty) or the read fails.
std::optional<QString> readNote(const QSqlDatabase &db, qint64 operNo, QString *error) {
    const std::optional<QVariant> note =
        StatementValue(db, QStringLiteral("SELECT Note FROM OperNote WHERE OperNo = ?"), {operNo}, error);
    if (!note)
        return std::nullopt;
    SetError(error, QString());
    if (note->isNull())
        return std::nullopt;
    return note->toString();
}
} // namespace

qint64 LeadingNumber(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    const qsizetype start = i;
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9')
        ++i;
    bool ok = false;
    const qint64 value = text.mid(start, i - start).toLongLong(&ok);
    if (!ok)
        return 0; // no digits, or more than a row number can be
    return negative ? -value : value;
}

bool IsExcluded(const QStringList &exclude, qint64 number) {
    return std::any_of(exclude.cbegin(), exclude.cend(),
                       [number](const QString &entry) { return LeadingNumber(entry) == number; });
}

std::optional<QStringList> PickValues(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                      QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, sql, values, error))
        return std::nullopt;
    QStringList out;
    while (q.next()) {
        if (!q.value(0).isNull())
            out << q.value(0).toString();
    }
    return out;
}

QString OperationChoiceText(const QString &description, const QString &operType) {
    return description + QStringLiteral("  ") +
           (operType == QLatin1String("C") ? QStringLiteral("*oc") : QStringLiteral("   "));
}

std::optional<QList<OperationChoice>> InsertableOperations(const QSqlDatabase &db, const QStringList &exclude,
                                                           QString *error) {
    QSqlQuery q(db);
    // Overhead operations are never put on a line of their own; one without a type neither.
    if (!RunStatement(
            q, db,
            QStringLiteral(
                "SELECT OperNo, Description, OperType, OperShopRate FROM Operation WHERE OperType <> 'O'"),
            {}, error))
        return std::nullopt;
    QList<OperationChoice> out;
    while (q.next()) {
        OperationChoice choice;
        choice.operNo = q.value(0).toLongLong();
        if (IsExcluded(exclude, choice.operNo))
            continue;
        choice.description = q.value(1).toString();
        choice.operType = q.value(2).toString().trimmed().left(1);
        choice.shopRate = Money::fromSql(q.value(3));
        choice.hasRate = !q.value(3).isNull();
        choice.text = OperationChoiceText(choice.description, q.value(2).toString());
        out << choice;
    }
    std::stable_sort(out.begin(), out.end(), [](const OperationChoice &a, const OperationChoice &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return out;
}

std::optional<QList<ItemChoice>> InsertableItems(const QSqlDatabase &db, const QStringList &exclude,
                                                 QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT ItemNo, Description, UnitOfMeasure, UnitPrice FROM MiscItems "
                                     "ORDER BY Description, ItemNo"),
                      {}, error))
        return std::nullopt;
    QList<ItemChoice> out;
    while (q.next()) {
        ItemChoice item;
        item.itemNo = q.value(0).toLongLong();
        if (IsExcluded(exclude, item.itemNo))
            continue;
        item.description = q.value(1).toString();
        item.unit = q.value(2).toString();
        item.unitPrice = Money::fromSql(q.value(3));
        out << item;
    }
    return out;
}

std::optional<QString> DefaultNoteForDescription(const QSqlDatabase &db, const QString &description,
                                                 QString *error) {
    return DefaultOperationNote(db, description, error);
}

std::optional<QString> DefaultNoteForOperation(const QSqlDatabase &db, qint64 operNo, QString *error) {
    return readNote(db, operNo, error);
}

QString PlainNumberText(Money amount) {
    QString text = amount.toString(4);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

FindQuery EstimatePartQuery(const QString &pattern) {
    FindQuery query;
    query.table = QStringLiteral("Estimate");
    query.keyField = QStringLiteral("EstNo");
    query.shown = {QStringLiteral("EstNo"), QStringLiteral("CustID"), QStringLiteral("RFQNo"),
                   QStringLiteral("PartNo"), QStringLiteral("EstDate")};
    const QString field = QStringLiteral("Estimate.PartNo");
    query.criteria = Criteria({field});
    query.criteria.add(field, CriteriaOperator::Like, CriteriaValue::text(pattern));
    query.orderBy = {QStringLiteral("EstNo")};
    return query;
}

std::optional<qint64> EstimateNumberAnswer(const QString &answer) {
    const QString digits = answer.left(9);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return digits.toLongLong();
}
