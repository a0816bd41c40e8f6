#include "InventoryList.h"

#include "Statements.h"

#include <QSqlQuery>

#include <cmath>

InventoryView InventoryViewOfMode(QStringView mode) {
    return mode == u"Type" ? InventoryView::Type : InventoryView::Location;
}

QString InventoryModeText(InventoryView view) {
    return view == InventoryView::Type ? QStringLiteral("Type") : QStringLiteral("Location");
}

QString FolderTableOf(InventoryView view) {
    return view == InventoryView::Type ? QStringLiteral("ItemTypes") : QStringLiteral("ItemLocations");
}

std::optional<bool> TreeHasFolders(const QSqlDatabase &db, InventoryView view, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM %1").arg(FolderTableOf(view)), {}, error);
}

QString ItemColumnOf(InventoryView view) {
    return InventoryModeText(view);
}

QString RootTextOf(InventoryView view) {
    return view == InventoryView::Type ? QStringLiteral("Item Types") : QStringLiteral("Item Locations");
}

namespace {

std::optional<double> Number(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// Both trees' folders joined, so an item lists only while both its folders exist.
const QString ItemSelect = QStringLiteral(
    "SELECT i.ID, i.Description, i.PartNumber, i.Manufacturer, l.Description, t.Description, i.Quantity, "
    "i.Units, i.FlagQuantity FROM Items i INNER JOIN ItemTypes t ON t.ID = i.Type "
    "INNER JOIN ItemLocations l ON l.ID = i.Location ");

template <class Query> ItemEntry ReadItem(const Query &query) {
    ItemEntry item;
    item.id = query.value(0).toLongLong();
    item.description = query.value(1).toString();
    item.partNumber = query.value(2).toString();
    item.manufacturer = query.value(3).toString();
    item.location = query.value(4).toString();
    item.type = query.value(5).toString();
    item.quantity = query.value(6);
    item.units = query.value(7).toString();
    item.flagQuantity = query.value(8);
    return item;
}

} // namespace

bool IsFlagged(const QVariant &flagQuantity, const QVariant &quantity) {
    const std::optional<double> flag = Number(flagQuantity);
    const std::optional<double> onHand = Number(quantity);
    return flag && onHand && *flag > *onHand;
}

QString QuantityText(const QVariant &quantity, const QString &units) {
    QString text;
    if (const std::optional<double> number = Number(quantity)) {
        // Quantities are whole; one that is not still shows what is stored.
        text = std::trunc(*number) == *number && std::abs(*number) < 1e15 ? QString::number(qint64(*number))
                                                                          : QString::number(*number, 'g', 15);
    }
    return text + u' ' + units;
}

std::optional<FolderContents> ReadFolderContents(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                                 QString *error) {
    // Statements kept prepared for the connection: each folder the user opens runs the same two,
    // which on a server is then a round trip each rather than a prepare, a run and a release.
    FolderContents contents;
    KeptStatement folders(db);
    if (!folders.run(QStringLiteral("SELECT ID, Description FROM %1 WHERE Parent = ? ORDER BY Description, ID")
                         .arg(FolderTableOf(view)),
                     {folderId}, error))
        return std::nullopt;
    while (folders.next())
        contents.folders.append({folders.value(0).toLongLong(), folders.value(1).toString()});
    KeptStatement items(db);
    if (!items.run(ItemSelect +
                       QStringLiteral("WHERE i.%1 = ? ORDER BY i.Description, i.ID").arg(ItemColumnOf(view)),
                   {folderId}, error))
        return std::nullopt;
    while (items.next())
        contents.items.append(ReadItem(items));
    return contents;
}

std::optional<ItemEntry> ReadItemEntry(const QSqlDatabase &db, qint64 itemId, QString *error) {
    SetError(error, QString());
    QSqlQuery query(db);
    if (!RunStatement(query, db, ItemSelect + QStringLiteral("WHERE i.ID = ?"), {itemId}, error) ||
        !query.next())
        return std::nullopt;
    return ReadItem(query);
}
