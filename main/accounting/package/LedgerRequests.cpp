#include "LedgerRequests.h"

#include "Dialect.h"
#include "LedgerAnswering.h"
#include "Statements.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace LedgerAnswering {

// ----- Statuses -----

RequestAnswer errorAnswer(const QString &code, const QString &message) {
    RequestAnswer answer;
    answer.statusCode = code;
    answer.statusSeverity = QStringLiteral("Error");
    answer.statusMessage = message;
    return answer;
}

RequestAnswer missing(const QString &element) {
    return errorAnswer(QStringLiteral("3020"), QStringLiteral("The element \"%1\" is missing.").arg(element));
}

RequestAnswer noNumber(const QString &element) {
    return errorAnswer(QStringLiteral("3020"),
                       QStringLiteral("The element \"%1\" holds no number.").arg(element));
}

RequestAnswer noDate(const QString &element) {
    return errorAnswer(QStringLiteral("3020"),
                       QStringLiteral("The element \"%1\" holds no date.").arg(element));
}

RequestAnswer nameInUse(const QString &name) {
    // The exchange takes the name from the message's 11th character to the next double quote.
    return errorAnswer(QStringLiteral("3100"),
                       QStringLiteral("The name \"%1\" is already in use.").arg(name));
}

RequestAnswer invalidReference(const QString &list, const QString &name) {
    return errorAnswer(QStringLiteral("3140"),
                       QStringLiteral("There is an invalid reference to the %1 \"%2\".").arg(list, name));
}

RequestAnswer noLines(const QString &what) {
    return errorAnswer(QStringLiteral("3180"), QStringLiteral("The %1 has no lines.").arg(what));
}

RequestAnswer foundNothing() {
    RequestAnswer answer;
    answer.statusCode = QStringLiteral("1");
    answer.statusMessage = QStringLiteral("The query found nothing that matches it.");
    return answer;
}

// ----- Values -----

// A decimal number as qbXML writes one: digits, at most one point, a sign in front.
bool isDecimal(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    return pattern.match(text).hasMatch();
}

std::optional<Money> readMoney(const QString &text) {
    if (!isDecimal(text))
        return std::nullopt;
    return Money::parse(text, QLocale::c(), QString(), 4);
}

// A day as qbXML writes one: YYYY-MM-DD.
QDate readDate(const QString &text) {
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, Qt::ISODate);
}

QString dateText(const QDate &date) {
    return date.toString(Qt::ISODate);
}

// An amount or a rate for the answer: two decimals, more only when it has them.
QString decimalText(const Money &value) {
    if (value.rounded(2) == value)
        return value.toString(2);
    QString text = value.toString(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

// A quantity for the answer: as few decimals as it needs.
QString quantityText(const Money &value) {
    QString text = value.toString(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

std::optional<bool> readFlag(const QString &text) {
    if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString flagText(const QVariant &value) {
    return value.toLongLong() != 0 ? QStringLiteral("true") : QStringLiteral("false");
}

QString listId(const QString &list, qint64 id) {
    return QStringLiteral("%1-%2").arg(list).arg(id, 8, 10, QLatin1Char('0'));
}

QString textOf(const QSqlRecord &row, const QString &column) {
    const QVariant value = row.value(column);
    return value.isNull() ? QString() : value.toString();
}

QVariant orNull(const QString &text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariant orNull(const std::optional<Money> &value) {
    return value ? value->toSql() : QVariant(QMetaType(QMetaType::Double));
}

std::optional<QList<qint64>> Ledger::ids(const QString &sql, const QVariantList &values) {
    QSqlQuery query(m_db);
    if (!RunStatement(query, m_db, sql, values, m_error))
        return std::nullopt;
    QList<qint64> found;
    while (query.next())
        found.append(query.value(0).toLongLong());
    return found;
}

std::optional<QSqlRecord> Ledger::row(const QString &sql, const QVariantList &values) {
    QSqlQuery query(m_db);
    if (!RunStatement(query, m_db, sql, values, m_error))
        return std::nullopt;
    if (!query.next()) {
        SetError(m_error, QStringLiteral("A row of the company file is gone."));
        return std::nullopt;
    }
    return query.record();
}

std::optional<qint64> Ledger::idByName(const QString &table, const QString &column, const QString &name) {
    const std::optional<QVariant> id = StatementValue(
        m_db, QStringLiteral("SELECT ID FROM %1 WHERE %2 = ?").arg(table, column), {name}, m_error);
    if (!id)
        return std::nullopt;
    return id->isValid() ? id->toLongLong() : 0;
}

std::optional<QString> Ledger::nameById(const QString &table, const QString &column, const QVariant &id) {
    if (id.isNull() || !id.isValid())
        return QString();
    const std::optional<QVariant> name = StatementValue(
        m_db, QStringLiteral("SELECT %2 FROM %1 WHERE ID = ?").arg(table, column), {id}, m_error);
    if (!name)
        return std::nullopt;
    return name->toString();
}

std::optional<qint64> Ledger::insert(const QString &sql, const QVariantList &values) {
    return InsertReturningKey(m_db, sql, QStringLiteral("ID"), values, m_error);
}

std::optional<RequestAnswer> Ledger::reference(const QString &table, const QString &column,
                                               const QString &name, QVariant *id) {
    *id = QVariant(QMetaType(QMetaType::LongLong));
    if (name.isEmpty())
        return RequestAnswer();
    const std::optional<qint64> found = idByName(table, column, name);
    if (!found)
        return std::nullopt;
    if (*found == 0)
        return invalidReference(table.toLower(), name);
    *id = *found;
    return RequestAnswer();
}

std::optional<RequestAnswer> Ledger::filter(const XmlElement &request, const QString &column, QString *where,
                                            QVariantList *values) {
    QStringList conditions;
    QStringList marks;
    for (const XmlElement &child : request.children)
        if (child.name == QLatin1String("FullName")) {
            marks.append(QStringLiteral("?"));
            values->append(child.text);
        }
    if (!marks.isEmpty())
        conditions.append(QStringLiteral("%1 IN (%2)").arg(column, marks.join(u", ")));
    const QString active = request.textAt(u"ActiveStatus");
    if (active.isEmpty() || active == QLatin1String("ActiveOnly"))
        conditions.append(QStringLiteral("IsActive <> 0"));
    else if (active == QLatin1String("InactiveOnly"))
        conditions.append(QStringLiteral("IsActive = 0"));
    else if (active != QLatin1String("All"))
        return errorAnswer(
            QStringLiteral("3020"),
            QStringLiteral("The element \"ActiveStatus\" holds none of ActiveOnly, InactiveOnly and All."));
    *where = conditions.isEmpty() ? QString()
                                  : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return RequestAnswer();
}

std::optional<RequestAnswer>
Ledger::answerFound(const QString &sql, const QVariantList &values,
                    const std::function<std::optional<XmlElement>(qint64)> &retOf) {
    const std::optional<QList<qint64>> found = ids(sql, values);
    if (!found)
        return std::nullopt;
    if (found->isEmpty())
        return foundNothing();
    RequestAnswer answer;
    for (qint64 id : *found) {
        const std::optional<XmlElement> ret = retOf(id);
        if (!ret)
            return std::nullopt;
        answer.rets.append(*ret);
    }
    return answer;
}

std::optional<RequestAnswer> Ledger::answer(const XmlElement &request) {
    const QString name = request.name;
    for (const NameList &list : nameLists()) {
        if (name == list.prefix + QStringLiteral("AddRq"))
            return addName(list, request);
        if (name == list.prefix + QStringLiteral("QueryRq"))
            return queryNames(list, request);
    }
    if (name == QLatin1String("ItemQueryRq"))
        return queryItems(request);
    if (name == QLatin1String("InvoiceAddRq"))
        return addInvoice(request);
    if (name == QLatin1String("BillAddRq"))
        return addBill(request);
    if (name == QLatin1String("InvoiceQueryRq"))
        return queryTransactions(invoiceNames(), request);
    if (name == QLatin1String("BillQueryRq"))
        return queryTransactions(billNames(), request);
    SetError(m_error, QStringLiteral("The package does not answer %1.").arg(name));
    return std::nullopt;
}

} // namespace LedgerAnswering

using namespace LedgerAnswering;

bool LedgerAnswers(QStringView requestName) {
    for (const NameList &list : nameLists())
        if (requestName == QString(list.prefix + QStringLiteral("AddRq")) ||
            requestName == QString(list.prefix + QStringLiteral("QueryRq")))
            return true;
    return requestName == QLatin1String("ItemQueryRq") || requestName == QLatin1String("InvoiceAddRq") ||
           requestName == QLatin1String("BillAddRq") || requestName == QLatin1String("InvoiceQueryRq") ||
           requestName == QLatin1String("BillQueryRq");
}

QString ResponseNameOf(const QString &requestName) {
    return requestName.endsWith(QLatin1String("Rq")) ? requestName.chopped(2) + QStringLiteral("Rs")
                                                     : requestName;
}

std::optional<RequestAnswer> AnswerRequest(const QSqlDatabase &db, const XmlElement &request,
                                           QString *error) {
    return Ledger(db, error).answer(request);
}
