#include "ItemQueryRules.h"

#include "Statements.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kItemDescription = QStringLiteral("Items.Description");
const QString kItemPartNumber = QStringLiteral("Items.PartNumber");
const QString kItemManufacturer = QStringLiteral("Items.Manufacturer");
const QString kLocationName = QStringLiteral("ItemLocations.Description");
const QString kTypeName = QStringLiteral("ItemTypes.Description");
const QString kIssueDate = QStringLiteral("ItemIssue.Date");
const QString kStockDate = QStringLiteral("ItemReStock.Date");

// The folders every list of items comes with: an item whose type or location folder is gone is
// never listed.
const QString kItemFrom = QStringLiteral(" FROM Items INNER JOIN ItemTypes ON ItemTypes.ID = Items.Type "
                                         "INNER JOIN ItemLocations ON ItemLocations.ID = Items.Location");

// The columns of the inventory query, in its own order.
QString itemSelect(const QString &descriptionName) {
    return QStringLiteral("SELECT Items.ID, Items.Description AS %1, Items.Location, Items.Type, "
                          "Items.Manufacturer, Items.PartNumber, Items.Quantity, "
                          "ItemLocations.Description AS LocationDesc, ItemTypes.Description AS TypeDesc")
               .arg(descriptionName) +
           kItemFrom;
}

// The columns of the find, in the order its list shows them after the ID.
const QString kFindSelect = QStringLiteral(
    "SELECT Items.ID, Items.Description AS Description, Items.PartNumber, Items.Manufacturer, "
    "ItemLocations.Description AS LocationDesc, ItemTypes.Description AS TypeDesc, Items.Quantity, "
    "Items.Location, Items.Type");

const QString kItemOrder = QStringLiteral(" ORDER BY Items.Description, Items.ID");

void addText(Criteria &criteria, const QString &field, const TextCriterion &row) {
    const QString first = row.first.trimmed();
    if (!row.use || first.isEmpty())
        return;
    const QString second = row.second.trimmed();
    if (row.range && !second.isEmpty())
        criteria.addBetween(field, CriteriaValue::text(first), CriteriaValue::text(second));
    else
        criteria.add(field, CriteriaOperator::Equal, CriteriaValue::text(first));
}

void addDate(Criteria &criteria, const QString &field, const DateCriterion &row, QDate *first,
             QDate *second) {
    if (!row.use || !row.first.isValid())
        return;
    *first = row.first;
    if (row.range && row.second.isValid()) {
        *second = row.second;
        criteria.addBetween(field, CriteriaValue::date(row.first), CriteriaValue::date(row.second));
    } else {
        criteria.add(field, CriteriaOperator::Equal, CriteriaValue::date(row.first));
    }
}

// The folder ID a box holds as text; nullopt for none (or anything but a whole number).
std::optional<qint64> folderId(const QString &text) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok || id < 0)
        return std::nullopt;
    return id;
}

// Adds the folder row: a range of names over the whole table, or else the subtree of the first.
void addFolder(Criteria &criteria, const QString &nameField, const FolderCriterion &row,
               std::optional<qint64> *subtree) {
    if (!row.use)
        return;
    const std::optional<qint64> first = folderId(row.firstId);
    if (!first)
        return;
    if (row.range && folderId(row.secondId))
        criteria.addBetween(nameField, CriteriaValue::text(row.firstName.trimmed()),
                            CriteriaValue::text(row.secondName.trimmed()));
    else
        *subtree = *first;
}

// The conditions of those tables, as a Criteria of their own, so that each reaches the part of the
// statement where its table is read.
Criteria partOf(const Criteria &criteria, const QStringList &tables) {
    Criteria part(criteria.allowedFields());
    for (const CriteriaCondition &condition : criteria.conditions()) {
        const QString table = condition.field.section(u'.', 0, 0);
        if (tables.contains(table, Qt::CaseInsensitive))
            part.add(condition);
    }
    return part;
}

QString formulaDate(const QDate &day) {
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

std::optional<QList<ListedItem>> ReadListedItems(const QSqlDatabase &db, const ItemStatement &statement,
                                                 QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, statement.sql, statement.values, error))
        return std::nullopt;
    // By name: the statements list their columns in orders of their own.
    const QSqlRecord fields = query.record();
    const int description = fields.indexOf(QStringLiteral("Description")) >= 0
                                ? fields.indexOf(QStringLiteral("Description"))
                                : fields.indexOf(QStringLiteral("ItemDesc"));
    const int id = fields.indexOf(QStringLiteral("ID")), location = fields.indexOf(QStringLiteral("Location")),
              type = fields.indexOf(QStringLiteral("Type")),
              manufacturer = fields.indexOf(QStringLiteral("Manufacturer")),
              partNumber = fields.indexOf(QStringLiteral("PartNumber")),
              quantity = fields.indexOf(QStringLiteral("Quantity")),
              locationDesc = fields.indexOf(QStringLiteral("LocationDesc")),
              typeDesc = fields.indexOf(QStringLiteral("TypeDesc"));
    QList<ListedItem> rows;
    while (query.next()) {
        ListedItem item;
        item.id = query.value(id).toLongLong();
        item.description = query.value(description).toString();
        item.location = query.value(location).toLongLong();
        item.type = query.value(type).toLongLong();
        item.manufacturer = query.value(manufacturer).toString();
        item.partNumber = query.value(partNumber).toString();
        item.quantity = query.value(quantity);
        item.locationDesc = query.value(locationDesc).toString();
        item.typeDesc = query.value(typeDesc).toString();
        rows.append(item);
    }
    return rows;
}

QString ItemFindPattern(const QString &typed) {
    QString pattern = typed;
    if (!pattern.startsWith(u'*'))
        pattern.prepend(u'*');
    if (pattern.size() == 1 || !pattern.endsWith(u'*'))
        pattern.append(u'*');
    return pattern;
}

std::optional<ItemStatement> ItemFindStatement(const ItemFindCriteria &find, QString *error) {
    Criteria criteria({kItemDescription, kItemPartNumber});
    if (find.useDescription && !find.description.isEmpty())
        criteria.add(kItemDescription, CriteriaOperator::Like,
                     CriteriaValue::text(ItemFindPattern(find.description)));
    if (find.usePartNumber && !find.partNumber.isEmpty())
        criteria.add(kItemPartNumber, CriteriaOperator::Like,
                     CriteriaValue::text(ItemFindPattern(find.partNumber)));
    const std::optional<CriteriaSql> where = criteria.toSql();
    if (!where) {
        SetError(error, criteria.error());
        return std::nullopt;
    }
    return ItemStatement{kFindSelect + kItemFrom + QStringLiteral(" WHERE ") + where->clause + kItemOrder,
                         where->values};
}

QString ItemFindCountText(qsizetype found) {
    if (found == 1)
        return QStringLiteral("1 Item Record Found.");
    return QStringLiteral("%1 Item Records Found.").arg(found);
}

ItemQuery BuildItemQuery(const ItemQueryCriteria &c) {
    ItemQuery query;
    query.criteria = Criteria({kItemDescription, kItemPartNumber, kItemManufacturer, kLocationName, kTypeName,
                               kIssueDate, kStockDate});
    // In the order the window's rows stand.
    addText(query.criteria, kItemDescription, c.description);
    addText(query.criteria, kItemPartNumber, c.partNumber);
    addFolder(query.criteria, kLocationName, c.location, &query.locationSubtree);
    addFolder(query.criteria, kTypeName, c.type, &query.typeSubtree);
    addText(query.criteria, kItemManufacturer, c.manufacturer);
    addDate(query.criteria, kIssueDate, c.issue, &query.dates.issueFirst, &query.dates.issueSecond);
    addDate(query.criteria, kStockDate, c.stock, &query.dates.stockFirst, &query.dates.stockSecond);
    return query;
}

std::optional<ItemStatement> ItemQueryStatement(const ItemQuery &query, QString *error) {
    if (!query.criteria.isValid()) {
        SetError(error, query.criteria.error());
        return std::nullopt;
    }
    ItemStatement statement;
    QStringList trees;
    QStringList conditions;
    QVariantList conditionValues;
    // Each tree is walked from the chosen folder down; UNION drops a folder met again, so a loop in
    // the Parent chain ends the walk instead of running on.
    const auto subtree = [&](const std::optional<qint64> &folder, const QString &name, const QString &table,
                             const QString &column) {
        if (!folder)
            return;
        trees << QStringLiteral("%1 (ID) AS (SELECT ID FROM %2 WHERE Parent = ? "
                                "UNION SELECT f.ID FROM %2 f INNER JOIN %1 t ON f.Parent = t.ID)")
                     .arg(name, table);
        statement.values << *folder;
        conditions << QStringLiteral("(Items.%1 = ? OR Items.%1 IN (SELECT ID FROM %2))").arg(column, name);
        conditionValues << *folder;
    };
    subtree(query.locationSubtree, QStringLiteral("LocationTree"), QStringLiteral("ItemLocations"),
            QStringLiteral("Location"));
    subtree(query.typeSubtree, QStringLiteral("TypeTree"), QStringLiteral("ItemTypes"),
            QStringLiteral("Type"));

    const std::optional<CriteriaSql> item =
        partOf(query.criteria,
               {QStringLiteral("Items"), QStringLiteral("ItemLocations"), QStringLiteral("ItemTypes")})
            .toSql();
    if (!item) {
        SetError(error, query.criteria.error());
        return std::nullopt;
    }
    QStringList where{item->clause};
    QVariantList whereValues = item->values;
    where << conditions;
    whereValues << conditionValues;
    // An item with at least one issue (stock-in) of those days.
    const auto moves = [&](const QString &table) {
        const Criteria part = partOf(query.criteria, {table});
        if (part.isEmpty())
            return true;
        const std::optional<CriteriaSql> sql = part.toSql();
        if (!sql)
            return false;
        where << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.ItemID = Items.ID AND %2)")
                     .arg(table, sql->clause);
        whereValues << sql->values;
        return true;
    };
    if (!moves(QStringLiteral("ItemIssue")) || !moves(QStringLiteral("ItemReStock"))) {
        SetError(error, query.criteria.error());
        return std::nullopt;
    }

    if (!trees.isEmpty())
        statement.sql = QStringLiteral("WITH RECURSIVE ") + trees.join(QStringLiteral(", ")) + u' ';
    statement.sql += itemSelect(QStringLiteral("ItemDesc")) + QStringLiteral(" WHERE ") +
                     where.join(QStringLiteral(" AND ")) + kItemOrder;
    statement.values << whereValues;
    return statement;
}

QString ItemReportFormula(const QList<qint64> &ids, const QString &module, const ItemReportDates &dates) {
    if (ids.isEmpty())
        return {};
    QStringList terms;
    terms.reserve(ids.size());
    for (const qint64 id : ids)
        terms << QStringLiteral("{Items.ID} = %1").arg(id);
    return u'(' + terms.join(QStringLiteral(" OR ")) + u')' + ItemReportDatesFormula(module, dates);
}

QString ItemReportDatesFormula(const QString &module, const ItemReportDates &dates) {
    QString formula;
    const auto datePart = [&formula](const QString &field, const QDate &first, const QDate &second) {
        if (!first.isValid())
            return;
        if (second.isValid())
            formula += QStringLiteral(" AND {%1} in #%2# to #%3#")
                           .arg(field, formulaDate(first), formulaDate(second));
        else
            formula += QStringLiteral(" AND {%1} = #%2#").arg(field, formulaDate(first));
    };
    if (module.compare(kInventoryIssueModule, Qt::CaseInsensitive) == 0)
        datePart(kIssueDate, dates.issueFirst, dates.issueSecond);
    else if (module.compare(kInventoryStockModule, Qt::CaseInsensitive) == 0)
        datePart(kStockDate, dates.stockFirst, dates.stockSecond);
    return formula;
}
