#include "LedgerRequests.h"

#include "Dialect.h"
#include "Money.h"
#include "Statements.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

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

// ----- The name lists -----

enum class FieldKind { Text, Date, Whole };

struct ListField {
    QString path;   // below the add and Ret elements: "Phone", "BillAddress/City"
    QString column; // in the list's table
    FieldKind kind = FieldKind::Text;
};

struct NameList {
    QString prefix; // of the request and Ret names: CustomerAddRq, CustomerRet
    QString table;
    QString label;             // in an invalid reference: "customer"
    bool hierarchical = false; // FullName, ParentRef and Sublevel (customers and their jobs)
    bool termsRef = false;
    QList<ListField> fields; // in the Ret's order
};

QList<ListField> addressFields(const QString &aggregate, const QString &columnPrefix) {
    QList<ListField> fields;
    const QStringList parts = {QStringLiteral("Addr1"),  QStringLiteral("Addr2"),
                               QStringLiteral("Addr3"),  QStringLiteral("City"),
                               QStringLiteral("State"),  QStringLiteral("PostalCode"),
                               QStringLiteral("Country")};
    for (const QString &part : parts)
        fields.append({aggregate + u'/' + part, columnPrefix + part, FieldKind::Text});
    return fields;
}

QList<ListField> textFields(const QStringList &names) {
    QList<ListField> fields;
    for (const QString &name : names)
        fields.append({name, name, FieldKind::Text});
    return fields;
}

const QList<NameList> &nameLists() {
    static const QList<NameList> lists = [] {
        NameList customer{QStringLiteral("Customer"),
                          QStringLiteral("Customer"),
                          QStringLiteral("customer"),
                          true,
                          true,
                          textFields({QStringLiteral("CompanyName")})};
        customer.fields += addressFields(QStringLiteral("BillAddress"), QStringLiteral("Bill"));
        customer.fields += addressFields(QStringLiteral("ShipAddress"), QStringLiteral("Ship"));
        customer.fields +=
            textFields({QStringLiteral("Phone"), QStringLiteral("AltPhone"), QStringLiteral("Fax"),
                        QStringLiteral("Email"), QStringLiteral("Contact"), QStringLiteral("AltContact")});

        NameList vendor{QStringLiteral("Vendor"),
                        QStringLiteral("Vendor"),
                        QStringLiteral("vendor"),
                        false,
                        true,
                        textFields({QStringLiteral("CompanyName")})};
        vendor.fields += addressFields(QStringLiteral("VendorAddress"), QString());
        vendor.fields +=
            textFields({QStringLiteral("Phone"), QStringLiteral("AltPhone"), QStringLiteral("Fax"),
                        QStringLiteral("Email"), QStringLiteral("Contact"), QStringLiteral("AltContact"),
                        QStringLiteral("NameOnCheck")});

        NameList employee{QStringLiteral("Employee"),
                          QStringLiteral("Employee"),
                          QStringLiteral("employee"),
                          false,
                          false,
                          textFields({QStringLiteral("FirstName"), QStringLiteral("LastName")})};
        employee.fields += addressFields(QStringLiteral("EmployeeAddress"), QString());
        employee.fields +=
            textFields({QStringLiteral("PrintAs"), QStringLiteral("Phone"), QStringLiteral("SSN")});
        employee.fields.append({QStringLiteral("HiredDate"), QStringLiteral("HiredDate"), FieldKind::Date});
        employee.fields.append(
            {QStringLiteral("ReleasedDate"), QStringLiteral("ReleasedDate"), FieldKind::Date});

        NameList terms{QStringLiteral("StandardTerms"),
                       QStringLiteral("Terms"),
                       QStringLiteral("terms"),
                       false,
                       false,
                       {{QStringLiteral("StdDueDays"), QStringLiteral("StdDueDays"), FieldKind::Whole}}};
        return QList<NameList>{customer, vendor, employee, terms};
    }();
    return lists;
}

// The column that holds a list's unique name: a customer's job is known by its full name.
QString nameColumn(const NameList &list) {
    return list.hierarchical ? QStringLiteral("FullName") : QStringLiteral("Name");
}

// The parts of a field path before its last step: the aggregate it stands in ("" for none).
QString aggregateOf(const QString &path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

QString leafOf(const QString &path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

struct TransactionNames;

class Ledger {
public:
    Ledger(const QSqlDatabase &db, QString *error) : m_db(db), m_error(error) {}

    std::optional<RequestAnswer> answer(const XmlElement &request);

private:
    std::optional<RequestAnswer> addName(const NameList &list, const XmlElement &request);
    std::optional<RequestAnswer> queryNames(const NameList &list, const XmlElement &request);
    std::optional<RequestAnswer> queryItems(const XmlElement &request);
    std::optional<RequestAnswer> addInvoice(const XmlElement &request);
    std::optional<RequestAnswer> addBill(const XmlElement &request);
    // InvoiceQueryRq and BillQueryRq: by TxnID, by RefNumber, or by the day and party filters.
    std::optional<RequestAnswer> queryTransactions(const TransactionNames &names, const XmlElement &request);

    std::optional<XmlElement> nameRet(const NameList &list, qint64 id);
    std::optional<XmlElement> itemRet(qint64 id);
    // A transaction as the company file holds it, the same for its add and for a query; its
    // lines only with withLines (IncludeLineItems).
    std::optional<XmlElement> invoiceRet(qint64 id, bool withLines);
    std::optional<XmlElement> billRet(qint64 id, bool withLines);
    bool addLineRets(XmlElement &ret, const TransactionNames &names, qint64 id);
    // A company file made before memos were kept gets the column on its first use.
    bool ensureMemo(const QString &table);

    // The rows' IDs of a query; nullopt when it failed.
    std::optional<QList<qint64>> ids(const QString &sql, const QVariantList &values);
    std::optional<QSqlRecord> row(const QString &sql, const QVariantList &values);
    // The ID of the row whose name column equals name (any case); 0 when there is none.
    std::optional<qint64> idByName(const QString &table, const QString &column, const QString &name);
    std::optional<QString> nameById(const QString &table, const QString &column, const QVariant &id);
    std::optional<qint64> insert(const QString &sql, const QVariantList &values);
    // The ID of the row of table whose column equals a name sent as a reference (any case), in *id;
    // null when no name is sent. No row of that name is an invalid reference to the list, which
    // is called by its table's name in lower case.
    std::optional<RequestAnswer> reference(const QString &table, const QString &column, const QString &name,
                                           QVariant *id);

    // The list-query filters every query takes: FullName (any number) and ActiveStatus.
    std::optional<RequestAnswer> filter(const XmlElement &request, const QString &column, QString *where,
                                        QVariantList *values);
    // A query's answer: the Ret of each ID the statement finds, in its order, or that it found
    // nothing.
    std::optional<RequestAnswer> answerFound(const QString &sql, const QVariantList &values,
                                             const std::function<std::optional<XmlElement>(qint64)> &retOf);

    QSqlDatabase m_db;
    QString *m_error;
    // The tables known to have their Memo column, so an answer of many transactions asks once.
    QSet<QString> m_withMemo;
};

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

std::optional<XmlElement> Ledger::nameRet(const NameList &list, qint64 id) {
    const std::optional<QSqlRecord> r =
        row(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(list.table), {id});
    if (!r)
        return std::nullopt;
    XmlElement ret(list.prefix + QStringLiteral("Ret"));
    ret.add(QStringLiteral("ListID"), listId(list.prefix, id));
    ret.add(QStringLiteral("Name"), textOf(*r, QStringLiteral("Name")));
    if (list.hierarchical)
        ret.add(QStringLiteral("FullName"), textOf(*r, QStringLiteral("FullName")));
    ret.add(QStringLiteral("IsActive"), flagText(r->value(QStringLiteral("IsActive"))));
    if (list.hierarchical) {
        const std::optional<QString> parent =
            nameById(list.table, QStringLiteral("FullName"), r->value(QStringLiteral("ParentID")));
        if (!parent)
            return std::nullopt;
        if (!parent->isEmpty())
            ret.add(QStringLiteral("ParentRef")).add(QStringLiteral("FullName"), *parent);
        ret.add(QStringLiteral("Sublevel"),
                QString::number(r->value(QStringLiteral("Sublevel")).toLongLong()));
    }
    // Fields in order; the parts of one address go into one aggregate, left out when all are empty.
    XmlElement *aggregate = nullptr;
    QString aggregateName;
    for (const ListField &field : list.fields) {
        const QString text = textOf(*r, field.column);
        const QString in = aggregateOf(field.path);
        if (in.isEmpty()) {
            aggregate = nullptr;
            ret.addIfAny(field.path, text);
            continue;
        }
        if (text.isEmpty())
            continue;
        if (!aggregate || aggregateName != in) {
            aggregate = &ret.add(in);
            aggregateName = in;
        }
        aggregate->add(leafOf(field.path), text);
    }
    if (list.termsRef) {
        const std::optional<QString> terms =
            nameById(QStringLiteral("Terms"), QStringLiteral("Name"), r->value(QStringLiteral("TermsID")));
        if (!terms)
            return std::nullopt;
        if (!terms->isEmpty())
            ret.add(QStringLiteral("TermsRef")).add(QStringLiteral("FullName"), *terms);
    }
    return ret;
}

std::optional<RequestAnswer> Ledger::addName(const NameList &list, const XmlElement &request) {
    const QString addName = list.prefix + QStringLiteral("Add");
    const XmlElement *add = request.child(addName);
    if (!add)
        return missing(addName);
    QString name = add->textAt(u"Name");
    // An employee may come by first and last name alone.
    if (name.isEmpty() && list.table == QLatin1String("Employee"))
        name = QStringList{add->textAt(u"FirstName"), add->textAt(u"LastName")}.join(u' ').trimmed();
    if (name.isEmpty())
        return missing(QStringLiteral("Name"));

    QStringList columns{QStringLiteral("Name"), QStringLiteral("IsActive")};
    QVariantList values{name, 1};
    if (const XmlElement *active = add->child(u"IsActive")) {
        const std::optional<bool> flag = readFlag(active->text);
        if (!flag)
            return errorAnswer(QStringLiteral("3020"),
                               QStringLiteral("The element \"IsActive\" holds neither "
                                              "true nor false."));
        values[1] = *flag ? 1 : 0;
    }
    if (list.hierarchical) {
        columns << QStringLiteral("FullName") << QStringLiteral("Sublevel");
        values << name << 0;
    }
    for (const ListField &field : list.fields) {
        const QString text = add->textAt(field.path);
        QVariant value = orNull(text);
        if (!text.isEmpty() && field.kind == FieldKind::Date && !readDate(text).isValid())
            return noDate(leafOf(field.path));
        if (!text.isEmpty() && field.kind == FieldKind::Whole) {
            bool whole = false;
            value = text.toLongLong(&whole);
            if (!whole)
                return noNumber(leafOf(field.path));
        }
        columns.append(field.column);
        values.append(value);
    }
    if (list.termsRef) {
        QVariant termsId;
        const std::optional<RequestAnswer> checked = reference(
            QStringLiteral("Terms"), QStringLiteral("Name"), add->textAt(u"TermsRef/FullName"), &termsId);
        if (!checked || checked->isError())
            return checked;
        columns.append(QStringLiteral("TermsID"));
        values.append(termsId);
    }

    const std::optional<qint64> existing = idByName(list.table, nameColumn(list), name);
    if (!existing)
        return std::nullopt;
    if (*existing != 0)
        return nameInUse(name);

    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    const std::optional<qint64> id = insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(list.table, columns.join(u", "), marks.join(u", ")),
                                            values);
    if (!id)
        return std::nullopt;
    const std::optional<XmlElement> ret = nameRet(list, *id);
    if (!ret)
        return std::nullopt;
    RequestAnswer answer;
    answer.rets.append(*ret);
    return answer;
}

std::optional<RequestAnswer> Ledger::queryNames(const NameList &list, const XmlElement &request) {
    QString where;
    QVariantList values;
    const std::optional<RequestAnswer> refused = filter(request, nameColumn(list), &where, &values);
    if (!refused || refused->isError())
        return refused;
    return answerFound(
        QStringLiteral("SELECT ID FROM %1%2 ORDER BY %3, ID").arg(list.table, where, nameColumn(list)),
        values, [&](qint64 id) { return nameRet(list, id); });
}

std::optional<XmlElement> Ledger::itemRet(qint64 id) {
    const std::optional<QSqlRecord> r = row(QStringLiteral("SELECT * FROM Item WHERE ID = ?"), {id});
    if (!r)
        return std::nullopt;
    const QString kind = textOf(*r, QStringLiteral("Kind"));
    XmlElement ret(QStringLiteral("Item%1Ret").arg(kind));
    ret.add(QStringLiteral("ListID"), listId(QStringLiteral("Item"), id));
    ret.add(QStringLiteral("Name"), textOf(*r, QStringLiteral("Name")));
    ret.add(QStringLiteral("FullName"), textOf(*r, QStringLiteral("Name")));
    ret.add(QStringLiteral("IsActive"), flagText(r->value(QStringLiteral("IsActive"))));
    const auto amount = [&](const QString &column) {
        const QVariant value = r->value(column);
        return value.isNull() ? QString() : decimalText(Money::fromSql(value));
    };
    if (kind == QLatin1String("Discount")) {
        ret.addIfAny(QStringLiteral("ItemDesc"), textOf(*r, QStringLiteral("Description")));
        ret.addIfAny(QStringLiteral("DiscountRate"), amount(QStringLiteral("DiscountRate")));
        ret.addIfAny(QStringLiteral("DiscountRatePercent"), amount(QStringLiteral("DiscountRatePercent")));
    } else {
        XmlElement &sales = ret.add(QStringLiteral("SalesOrPurchase"));
        sales.addIfAny(QStringLiteral("Desc"), textOf(*r, QStringLiteral("Description")));
        sales.addIfAny(QStringLiteral("Price"), amount(QStringLiteral("Price")));
        sales.addIfAny(QStringLiteral("PricePercent"), amount(QStringLiteral("PricePercent")));
    }
    return ret;
}

std::optional<RequestAnswer> Ledger::queryItems(const XmlElement &request) {
    QString where;
    QVariantList values;
    const std::optional<RequestAnswer> refused = filter(request, QStringLiteral("Name"), &where, &values);
    if (!refused || refused->isError())
        return refused;
    return answerFound(QStringLiteral("SELECT ID FROM Item%1 ORDER BY Name, ID").arg(where), values,
                       [this](qint64 id) { return itemRet(id); });
}

// ----- Invoices and bills -----

// One line as sent, read and checked.
struct SentLine {
    QString item;
    QString description;
    std::optional<Money> quantity;
    std::optional<Money> price;   // Rate or Cost
    std::optional<Money> percent; // RatePercent
};

// What an invoice and a bill call their parts.
struct TransactionNames {
    QString add;         // InvoiceAdd, BillAdd
    QString party;       // CustomerRef, VendorRef
    QString lineAdd;     // InvoiceLineAdd, ItemLineAdd
    QString lineRet;     // InvoiceLineRet, ItemLineRet
    QString lineTable;   // InvoiceLine, BillLine
    QString price;       // Rate, Cost
    QString table;       // Invoice, Bill
    QString partyTable;  // Customer, Vendor
    QString partyColumn; // the party's unique name there: FullName, Name
};

const TransactionNames &invoiceNames() {
    static const TransactionNames names{
        QStringLiteral("InvoiceAdd"),     QStringLiteral("CustomerRef"), QStringLiteral("InvoiceLineAdd"),
        QStringLiteral("InvoiceLineRet"), QStringLiteral("InvoiceLine"), QStringLiteral("Rate"),
        QStringLiteral("Invoice"),        QStringLiteral("Customer"),    QStringLiteral("FullName")};
    return names;
}

const TransactionNames &billNames() {
    static const TransactionNames names{
        QStringLiteral("BillAdd"),     QStringLiteral("VendorRef"), QStringLiteral("ItemLineAdd"),
        QStringLiteral("ItemLineRet"), QStringLiteral("BillLine"),  QStringLiteral("Cost"),
        QStringLiteral("Bill"),        QStringLiteral("Vendor"),    QStringLiteral("Name")};
    return names;
}

// A transaction as sent, read and checked.
struct SentTransaction {
    const XmlElement *add = nullptr;
    QString party; // the customer's or the vendor's full name
    QDate txnDate;
    QDate dueDate;
    QList<SentLine> lines;
};

// Reads the lines of a transaction: each child named lineName; price is Rate or Cost. A number
// that is none gives the 3020 answer.
std::optional<RequestAnswer> readLines(const XmlElement &add, const QString &lineName,
                                       const QString &priceName, QList<SentLine> *lines) {
    for (const XmlElement &child : add.children) {
        if (child.name != lineName)
            continue;
        SentLine line;
        line.item = child.textAt(u"ItemRef/FullName");
        line.description = child.textAt(u"Desc");
        const auto number = [&child](const QString &name, std::optional<Money> *out) {
            bool present = false;
            const QString text = child.textAt(name, &present);
            if (!present)
                return true;
            *out = readMoney(text.trimmed());
            return out->has_value();
        };
        if (!number(QStringLiteral("Quantity"), &line.quantity))
            return noNumber(QStringLiteral("Quantity"));
        if (!number(priceName, &line.price))
            return noNumber(priceName);
        if (priceName == QLatin1String("Rate") && !number(QStringLiteral("RatePercent"), &line.percent))
            return noNumber(QStringLiteral("RatePercent"));
        lines->append(line);
    }
    return RequestAnswer();
}

// The transaction's day (today when not sent) and due day (invalid when not sent); a text that is
// no date gives the 3020 answer.
std::optional<RequestAnswer> readDates(const XmlElement &add, QDate *txnDate, QDate *dueDate) {
    bool present = false;
    QString text = add.textAt(u"TxnDate", &present);
    *txnDate = present ? readDate(text) : QDate::currentDate();
    if (!txnDate->isValid())
        return noDate(QStringLiteral("TxnDate"));
    text = add.textAt(u"DueDate", &present);
    *dueDate = present ? readDate(text) : QDate();
    if (present && !dueDate->isValid())
        return noDate(QStringLiteral("DueDate"));
    return RequestAnswer();
}

// Reads a transaction's add element: its party, days and lines. A part that is missing, or a
// number or date that is none, gives the 3020 answer.
std::optional<RequestAnswer> readTransaction(const XmlElement &request, const TransactionNames &names,
                                             SentTransaction *sent) {
    sent->add = request.child(names.add);
    if (!sent->add)
        return missing(names.add);
    sent->party = sent->add->textAt(QString(names.party + QStringLiteral("/FullName")));
    if (sent->party.isEmpty())
        return missing(names.party);
    for (const std::optional<RequestAnswer> &checked :
         {readDates(*sent->add, &sent->txnDate, &sent->dueDate),
          readLines(*sent->add, names.lineAdd, names.price, &sent->lines)})
        if (!checked || checked->isError())
            return checked;
    return RequestAnswer();
}

// A line of the transaction's Ret: the line as sent (its price under the name it came by) with its
// ID and amount.
void addLineRet(XmlElement &ret, const TransactionNames &names, qint64 lineId, const SentLine &sent,
                const Money &amount) {
    XmlElement &line = ret.add(names.lineRet);
    line.add(QStringLiteral("TxnLineID"), listId(names.lineTable, lineId));
    if (!sent.item.isEmpty())
        line.add(QStringLiteral("ItemRef")).add(QStringLiteral("FullName"), sent.item);
    line.addIfAny(QStringLiteral("Desc"), sent.description);
    if (sent.quantity)
        line.add(QStringLiteral("Quantity"), quantityText(*sent.quantity));
    if (sent.price)
        line.add(names.price, decimalText(*sent.price));
    else if (sent.percent)
        line.add(QStringLiteral("RatePercent"), decimalText(*sent.percent));
    line.add(QStringLiteral("Amount"), decimalText(amount));
}

std::optional<RequestAnswer> Ledger::addInvoice(const XmlElement &request) {
    const TransactionNames &names = invoiceNames();
    SentTransaction sent;
    const std::optional<RequestAnswer> checked = readTransaction(request, names, &sent);
    if (!checked || checked->isError())
        return checked;
    const XmlElement *add = sent.add;

    QVariant customerId;
    const std::optional<RequestAnswer> customer =
        reference(QStringLiteral("Customer"), QStringLiteral("FullName"), sent.party, &customerId);
    if (!customer || customer->isError())
        return customer;
    const std::optional<QSqlRecord> party =
        row(QStringLiteral("SELECT TermsID FROM Customer WHERE ID = ?"), {customerId});
    if (!party)
        return std::nullopt;
    QVariant termsId = party->value(0);
    const QString terms = add->textAt(u"TermsRef/FullName");
    if (!terms.isEmpty()) {
        const std::optional<RequestAnswer> sentTerms =
            reference(QStringLiteral("Terms"), QStringLiteral("Name"), terms, &termsId);
        if (!sentTerms || sentTerms->isError())
            return sentTerms;
    }
    struct Priced {
        SentLine sent;
        QVariant itemId;
        Money amount;
    };
    QList<Priced> priced;
    Money subtotal;
    for (const SentLine &line : sent.lines) {
        Priced p{line, QVariant(), Money()};
        const std::optional<RequestAnswer> item =
            reference(QStringLiteral("Item"), QStringLiteral("Name"), line.item, &p.itemId);
        if (!item || item->isError())
            return item;
        std::optional<QSqlRecord> itemRow;
        if (!p.itemId.isNull()) {
            itemRow = row(QStringLiteral("SELECT * FROM Item WHERE ID = ?"), {p.itemId});
            if (!itemRow)
                return std::nullopt;
        }
        const Money quantity = line.quantity.value_or(Money::fromUnits(Money::UnitsPerWhole));
        const auto itemValue = [&itemRow](const char *column) -> std::optional<Money> {
            if (!itemRow || itemRow->value(QLatin1String(column)).isNull())
                return std::nullopt;
            return Money::fromSql(itemRow->value(QLatin1String(column)));
        };
        const auto share = [&subtotal](const Money &percent) {
            return subtotal.multiply(percent.toDouble()).divide(100);
        };
        if (line.price)
            p.amount = line.price->multiply(quantity.toDouble());
        else if (line.percent)
            p.amount = share(*line.percent);
        else if (const std::optional<Money> rate = itemValue("DiscountRate"))
            p.amount = -*rate;
        else if (const std::optional<Money> percent = itemValue("DiscountRatePercent"))
            p.amount = -share(*percent);
        else if (const std::optional<Money> percent = itemValue("PricePercent")) {
            p.sent.percent = percent;
            p.amount = share(*percent);
        } else if (const std::optional<Money> price = itemValue("Price")) {
            p.sent.price = price;
            p.amount = price->multiply(quantity.toDouble());
        }
        p.amount = p.amount.rounded(2);
        subtotal += p.amount;
        priced.append(p);
    }
    if (priced.isEmpty())
        return noLines(QStringLiteral("invoice"));

    if (!sent.dueDate.isValid()) {
        const std::optional<QVariant> days = StatementValue(
            m_db, QStringLiteral("SELECT StdDueDays FROM Terms WHERE ID = ?"), {termsId}, m_error);
        if (!days)
            return std::nullopt;
        sent.dueDate = sent.txnDate.addDays(days->toLongLong());
    }
    QString number = add->textAt(u"RefNumber");
    if (number.isEmpty()) {
        // The next number, counted in the company file: a rolled-back request gives its number back.
        if (!RunStatement(
                m_db,
                QStringLiteral("UPDATE Company SET LastInvoiceNumber = LastInvoiceNumber + 1 WHERE ID = 1"),
                {}, m_error))
            return std::nullopt;
        const std::optional<QVariant> last = StatementValue(
            m_db, QStringLiteral("SELECT LastInvoiceNumber FROM Company WHERE ID = 1"), {}, m_error);
        if (!last)
            return std::nullopt;
        number = QString::number(last->toLongLong());
    }
    if (!ensureMemo(names.table))
        return std::nullopt;
    const std::optional<qint64> invoiceId = insert(
        QStringLiteral(
            "INSERT INTO Invoice (RefNumber, CustomerID, TxnDate, DueDate, PONumber, TermsID, FOB, "
            "Subtotal, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, customerId, dateText(sent.txnDate), dateText(sent.dueDate), orNull(add->textAt(u"PONumber")),
         termsId, orNull(add->textAt(u"FOB")), subtotal.toSql(), orNull(add->textAt(u"Memo"))});
    if (!invoiceId)
        return std::nullopt;
    for (const Priced &p : priced) {
        const std::optional<qint64> lineId = insert(
            QStringLiteral(
                "INSERT INTO InvoiceLine (InvoiceID, ItemID, Description, Quantity, Rate, RatePercent, "
                "Amount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {*invoiceId, p.itemId, orNull(p.sent.description), orNull(p.sent.quantity), orNull(p.sent.price),
             orNull(p.sent.percent), p.amount.toSql()});
        if (!lineId)
            return std::nullopt;
    }
    const std::optional<XmlElement> ret = invoiceRet(*invoiceId, true);
    if (!ret)
        return std::nullopt;
    RequestAnswer answer;
    answer.rets.append(*ret);
    return answer;
}

std::optional<RequestAnswer> Ledger::addBill(const XmlElement &request) {
    const TransactionNames &names = billNames();
    SentTransaction sent;
    const std::optional<RequestAnswer> checked = readTransaction(request, names, &sent);
    if (!checked || checked->isError())
        return checked;

    QVariant vendorId;
    const std::optional<RequestAnswer> vendor =
        reference(QStringLiteral("Vendor"), QStringLiteral("Name"), sent.party, &vendorId);
    if (!vendor || vendor->isError())
        return vendor;
    QList<QVariant> itemIds;
    for (const SentLine &line : sent.lines) {
        QVariant itemId;
        const std::optional<RequestAnswer> item =
            reference(QStringLiteral("Item"), QStringLiteral("Name"), line.item, &itemId);
        if (!item || item->isError())
            return item;
        itemIds.append(itemId);
    }
    if (sent.lines.isEmpty())
        return noLines(QStringLiteral("bill"));

    if (!sent.dueDate.isValid()) {
        const std::optional<QVariant> days = StatementValue(
            m_db,
            QStringLiteral(
                "SELECT t.StdDueDays FROM Vendor v JOIN Terms t ON t.ID = v.TermsID WHERE v.ID = ?"),
            {vendorId}, m_error);
        if (!days)
            return std::nullopt;
        sent.dueDate = sent.txnDate.addDays(days->toLongLong());
    }
    QList<Money> amounts;
    Money due;
    for (const SentLine &line : sent.lines) {
        const Money quantity = line.quantity.value_or(Money::fromUnits(Money::UnitsPerWhole));
        const Money amount = line.price ? line.price->multiply(quantity.toDouble()).rounded(2) : Money();
        amounts.append(amount);
        due += amount;
    }
    const QString number = sent.add->textAt(u"RefNumber");
    if (!ensureMemo(names.table))
        return std::nullopt;
    const std::optional<qint64> billId = insert(
        QStringLiteral("INSERT INTO Bill (RefNumber, VendorID, TxnDate, DueDate, AmountDue, Memo) VALUES "
                       "(?, ?, ?, ?, ?, ?)"),
        {orNull(number), vendorId, dateText(sent.txnDate), dateText(sent.dueDate), due.toSql(),
         orNull(sent.add->textAt(u"Memo"))});
    if (!billId)
        return std::nullopt;
    for (qsizetype i = 0; i < sent.lines.size(); ++i) {
        const SentLine &line = sent.lines.at(i);
        const std::optional<qint64> lineId = insert(
            QStringLiteral(
                "INSERT INTO BillLine (BillID, ItemID, Description, Quantity, Cost, Amount) VALUES (?, ?, ?, "
                "?, ?, ?)"),
            {*billId, itemIds.at(i), orNull(line.description), orNull(line.quantity), orNull(line.price),
             amounts.at(i).toSql()});
        if (!lineId)
            return std::nullopt;
    }
    const std::optional<XmlElement> ret = billRet(*billId, true);
    if (!ret)
        return std::nullopt;
    RequestAnswer answer;
    answer.rets.append(*ret);
    return answer;
}

bool Ledger::ensureMemo(const QString &table) {
    if (m_withMemo.contains(table))
        return true;
    if (!TableRecord(m_db, table).contains(QStringLiteral("Memo")) &&
        !RunStatement(m_db, QStringLiteral("ALTER TABLE %1 ADD COLUMN Memo TEXT").arg(table), {}, m_error))
        return false;
    m_withMemo.insert(table);
    return true;
}

bool Ledger::addLineRets(XmlElement &ret, const TransactionNames &names, qint64 id) {
    const bool invoice = names.table == QLatin1String("Invoice");
    QSqlQuery lines(m_db);
    if (!RunStatement(
            lines, m_db,
            QStringLiteral("SELECT l.ID, i.Name, l.Description, l.Quantity, l.%1, %2, l.Amount FROM %3 l "
                           "LEFT JOIN Item i ON i.ID = l.ItemID WHERE l.%4ID = ? ORDER BY l.ID")
                .arg(names.price, invoice ? QStringLiteral("l.RatePercent") : QStringLiteral("NULL"),
                     names.lineTable, names.table),
            {id}, m_error))
        return false;
    const auto money = [&lines](int column) -> std::optional<Money> {
        if (lines.value(column).isNull())
            return std::nullopt;
        return Money::fromSql(lines.value(column));
    };
    while (lines.next()) {
        const SentLine line{lines.value(1).toString(), lines.value(2).toString(), money(3), money(4),
                            money(5)};
        addLineRet(ret, names, lines.value(0).toLongLong(), line, money(6).value_or(Money()));
    }
    return true;
}

std::optional<XmlElement> Ledger::invoiceRet(qint64 id, bool withLines) {
    if (!ensureMemo(QStringLiteral("Invoice")))
        return std::nullopt;
    const std::optional<QSqlRecord> r =
        row(QStringLiteral("SELECT i.RefNumber, i.TxnDate, i.DueDate, i.PONumber, i.FOB, i.Subtotal, i.Memo, "
                           "c.FullName AS Party, t.Name AS Terms FROM Invoice i JOIN Customer c ON c.ID = "
                           "i.CustomerID LEFT JOIN Terms t ON t.ID = i.TermsID WHERE i.ID = ?"),
            {id});
    if (!r)
        return std::nullopt;
    XmlElement ret(QStringLiteral("InvoiceRet"));
    ret.add(QStringLiteral("TxnID"), listId(QStringLiteral("Invoice"), id));
    ret.add(QStringLiteral("TxnDate"), textOf(*r, QStringLiteral("TxnDate")));
    ret.add(QStringLiteral("RefNumber"), textOf(*r, QStringLiteral("RefNumber")));
    ret.add(QStringLiteral("CustomerRef"))
        .add(QStringLiteral("FullName"), textOf(*r, QStringLiteral("Party")));
    ret.addIfAny(QStringLiteral("PONumber"), textOf(*r, QStringLiteral("PONumber")));
    const QString terms = textOf(*r, QStringLiteral("Terms"));
    if (!terms.isEmpty())
        ret.add(QStringLiteral("TermsRef")).add(QStringLiteral("FullName"), terms);
    ret.add(QStringLiteral("DueDate"), textOf(*r, QStringLiteral("DueDate")));
    ret.addIfAny(QStringLiteral("FOB"), textOf(*r, QStringLiteral("FOB")));
    ret.add(QStringLiteral("Subtotal"), decimalText(Money::fromSql(r->value(QStringLiteral("Subtotal")))));
    ret.addIfAny(QStringLiteral("Memo"), textOf(*r, QStringLiteral("Memo")));
    if (withLines && !addLineRets(ret, invoiceNames(), id))
        return std::nullopt;
    return ret;
}

std::optional<XmlElement> Ledger::billRet(qint64 id, bool withLines) {
    if (!ensureMemo(QStringLiteral("Bill")))
        return std::nullopt;
    const std::optional<QSqlRecord> r =
        row(QStringLiteral("SELECT b.RefNumber, b.TxnDate, b.DueDate, b.AmountDue, b.Memo, v.Name AS Party "
                           "FROM Bill b JOIN Vendor v ON v.ID = b.VendorID WHERE b.ID = ?"),
            {id});
    if (!r)
        return std::nullopt;
    XmlElement ret(QStringLiteral("BillRet"));
    ret.add(QStringLiteral("TxnID"), listId(QStringLiteral("Bill"), id));
    ret.add(QStringLiteral("VendorRef")).add(QStringLiteral("FullName"), textOf(*r, QStringLiteral("Party")));
    ret.add(QStringLiteral("TxnDate"), textOf(*r, QStringLiteral("TxnDate")));
    ret.add(QStringLiteral("DueDate"), textOf(*r, QStringLiteral("DueDate")));
    ret.add(QStringLiteral("AmountDue"), decimalText(Money::fromSql(r->value(QStringLiteral("AmountDue")))));
    ret.addIfAny(QStringLiteral("RefNumber"), textOf(*r, QStringLiteral("RefNumber")));
    ret.addIfAny(QStringLiteral("Memo"), textOf(*r, QStringLiteral("Memo")));
    if (withLines && !addLineRets(ret, billNames(), id))
        return std::nullopt;
    return ret;
}

std::optional<RequestAnswer> Ledger::queryTransactions(const TransactionNames &names,
                                                       const XmlElement &request) {
    QStringList conditions;
    QVariantList values;
    const auto oneOf = [&](const QString &column, const QStringList &texts) {
        QStringList marks;
        for (const QString &text : texts) {
            marks.append(QStringLiteral("?"));
            values.append(text);
        }
        conditions.append(QStringLiteral("%1 IN (%2)").arg(column, marks.join(u", ")));
    };
    QStringList txnIds;
    QStringList refNumbers;
    for (const XmlElement &child : request.children) {
        if (child.name == QLatin1String("TxnID"))
            txnIds.append(child.text);
        else if (child.name == QLatin1String("RefNumber"))
            refNumbers.append(child.text);
    }
    if (!txnIds.isEmpty()) {
        QStringList numbers;
        const QString prefix = names.table + u'-';
        // A TxnID of another list, or none of this package's, matches nothing.
        for (const QString &txnId : txnIds)
            numbers.append(txnId.startsWith(prefix) ? QString::number(txnId.mid(prefix.size()).toLongLong())
                                                    : QStringLiteral("0"));
        oneOf(QStringLiteral("t.ID"), numbers);
    } else if (!refNumbers.isEmpty()) {
        oneOf(QStringLiteral("t.RefNumber"), refNumbers);
    } else {
        if (const XmlElement *range = request.child(u"TxnDateRangeFilter")) {
            for (const auto &[element, comparison] :
                 {std::pair{QStringLiteral("FromTxnDate"), QStringLiteral(">=")},
                  std::pair{QStringLiteral("ToTxnDate"), QStringLiteral("<=")}}) {
                bool present = false;
                const QString text = range->textAt(element, &present);
                if (!present)
                    continue;
                if (!readDate(text).isValid())
                    return noDate(element);
                conditions.append(QStringLiteral("t.TxnDate %1 ?").arg(comparison));
                values.append(text);
            }
        }
        if (const XmlElement *entity = request.child(u"EntityFilter")) {
            QStringList parties;
            for (const XmlElement &child : entity->children)
                if (child.name == QLatin1String("FullName"))
                    parties.append(child.text);
            if (parties.isEmpty())
                return missing(QStringLiteral("FullName"));
            oneOf(QStringLiteral("p.") + names.partyColumn, parties);
        }
    }
    bool withLines = false;
    bool present = false;
    const QString include = request.textAt(u"IncludeLineItems", &present);
    if (present) {
        const std::optional<bool> flag = readFlag(include);
        if (!flag)
            return errorAnswer(
                QStringLiteral("3020"),
                QStringLiteral("The element \"IncludeLineItems\" holds neither true nor false."));
        withLines = *flag;
    }
    QString limit;
    const QString most = request.textAt(u"MaxReturned", &present);
    if (present) {
        bool whole = false;
        const qint64 count = most.toLongLong(&whole);
        if (!whole || count < 1)
            return noNumber(QStringLiteral("MaxReturned"));
        limit = QStringLiteral(" LIMIT %1").arg(count);
    }
    const QString sql =
        QStringLiteral("SELECT t.ID FROM %1 t JOIN %2 p ON p.ID = t.%2ID%3 ORDER BY t.TxnDate, t.ID%4")
            .arg(names.table, names.partyTable,
                 conditions.isEmpty() ? QString()
                                      : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")),
                 limit);
    const bool invoice = names.table == QLatin1String("Invoice");
    return answerFound(
        sql, values, [&](qint64 id) { return invoice ? invoiceRet(id, withLines) : billRet(id, withLines); });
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
} // namespace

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
