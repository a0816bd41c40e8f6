// The company file's name lists (customers, vendors, employees, payment terms) and items: what each
// holds, their adds and their queries.
#include "LedgerAnswering.h"

#include "Dialect.h"
#include "Statements.h"

#include <QSqlQuery>

namespace LedgerAnswering {

namespace {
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
} // namespace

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

} // namespace LedgerAnswering
