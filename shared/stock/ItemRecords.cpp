#include "ItemRecords.h"

#include "DataChanges.h"
#include "Dialect.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>

#include <cmath>

namespace {

qint64 WholeNumber(const QVariant &value) {
    return value.isNull() ? 0 : std::llround(value.toDouble());
}

bool Blank(const QString &text) {
    return text.trimmed().isEmpty();
}

// Whether the folder is still there, inside the save's transaction.
std::optional<bool> FolderExists(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                 QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(FolderTableOf(view)),
                           {folderId}, error);
}

// Both folders of the item exist: Saved; FolderGone or Failed otherwise.
ItemWrite CheckFolders(const QSqlDatabase &db, const ItemFields &fields, QString *error) {
    if (IsRootFolder(fields.type, fields.location))
        return ItemWrite::RootFolder;
    for (const auto &[view, id] :
         {std::pair{InventoryView::Type, fields.type}, std::pair{InventoryView::Location, fields.location}}) {
        const std::optional<bool> exists = FolderExists(db, view, id, error);
        if (!exists)
            return ItemWrite::Failed;
        if (!*exists)
            return ItemWrite::FolderGone;
    }
    return ItemWrite::Saved;
}

ItemWriteOutcome Outcome(ItemWrite result, const QString &error = QString()) {
    ItemWriteOutcome outcome;
    outcome.result = result;
    outcome.error = error;
    return outcome;
}

} // namespace

std::optional<ItemForEdit> ReadItemForEdit(const QSqlDatabase &db, qint64 itemId, QString *error) {
    SetError(error, QString());
    if (!RunStatement(
            db, QStringLiteral("UPDATE Items SET FlagQuantity = 0 WHERE ID = ? AND FlagQuantity IS NULL"),
            {itemId}, error))
        return std::nullopt;
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT i.Description, i.PartNumber, i.Manufacturer, i.Units, i.Type, "
                                     "i.Location, i.Quantity, i.FlagQuantity, i.PricePer, t.Description, "
                                     "l.Description FROM Items i LEFT JOIN ItemTypes t ON t.ID = i.Type "
                                     "LEFT JOIN ItemLocations l ON l.ID = i.Location WHERE i.ID = ?"),
                      {itemId}, error) ||
        !q.next())
        return std::nullopt;
    ItemForEdit item;
    item.id = itemId;
    item.fields.description = q.value(0).toString();
    item.fields.partNumber = q.value(1).toString();
    item.fields.manufacturer = q.value(2).toString();
    item.fields.units = q.value(3).toString();
    item.fields.type = q.value(4).toLongLong();
    item.fields.location = q.value(5).toLongLong();
    item.quantityRead = q.value(6).isNull() ? QVariant(0) : q.value(6);
    item.fields.quantity = WholeNumber(q.value(6));
    item.fields.flagQuantity = WholeNumber(q.value(7));
    item.fields.pricePer = Money::fromSql(q.value(8));
    item.typeText = q.value(9).toString();
    item.locationText = q.value(10).toString();
    return item;
}

std::optional<qint64> FolderOfItem(const QSqlDatabase &db, InventoryView view, qint64 itemId,
                                   QString *error) {
    SetError(error, QString());
    const std::optional<QVariant> folder = StatementValue(
        db, QStringLiteral("SELECT %1 FROM Items WHERE ID = ?").arg(ItemColumnOf(view)), {itemId}, error);
    if (!folder || !folder->isValid())
        return std::nullopt;
    return folder->toLongLong();
}

ItemFieldProblem CheckItemFields(const ItemFieldTexts &texts) {
    if (Blank(texts.location))
        return ItemFieldProblem::LocationBlank;
    if (Blank(texts.type))
        return ItemFieldProblem::TypeBlank;
    if (texts.manufacturer.size() > kItemManufacturerLength)
        return ItemFieldProblem::ManufacturerTooLong;
    if (Blank(texts.description))
        return ItemFieldProblem::DescriptionBlank;
    if (Blank(texts.units))
        return ItemFieldProblem::UnitsBlank;
    return ItemFieldProblem::None;
}

QString ItemFieldMessage(ItemFieldProblem problem) {
    switch (problem) {
    case ItemFieldProblem::None:
        break;
    case ItemFieldProblem::LocationBlank:
        return QStringLiteral("Location may not be blank!");
    case ItemFieldProblem::TypeBlank:
        return QStringLiteral("Tool Type may not be blank!");
    case ItemFieldProblem::ManufacturerTooLong:
        return QStringLiteral("Manufacturer may not be longer than 255 characters!");
    case ItemFieldProblem::DescriptionBlank:
        return QStringLiteral("Description may not be blank!");
    case ItemFieldProblem::UnitsBlank:
        return QStringLiteral("Units may not be blank!");
    }
    return QString();
}

std::optional<qint64> MinimumQuantityOf(const QString &text, bool inUse) {
    const QString typed = text.trimmed();
    if (!inUse || typed.isEmpty())
        return 0;
    for (const QChar c : typed)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 number = typed.toLongLong(&ok);
    if (!ok || number > kMaxItemQuantity)
        return std::nullopt;
    return number;
}

QString MinimumQuantityMessage() {
    return QStringLiteral("Minimum Quantity must be a whole number from 0 to 2147483647!");
}

QString ItemPriceMessage() {
    return QStringLiteral("Unit Price must be an amount from 0 to 999,999!");
}

bool IsRootFolder(qint64 typeId, qint64 locationId) {
    return typeId == 0 || locationId == 0;
}

QString RootFolderMessage() {
    return QStringLiteral("Inventory Items cannot be assigned to the root type or location.");
}

QString FixedCostOverwriteQuestion() {
    return QStringLiteral("Item already exists in Fixed Cost Item table.  Overwrite?");
}

std::optional<qint64> FixedCostItemCount(const QSqlDatabase &db, const QString &description, QString *error) {
    const std::optional<QVariant> count = StatementValue(
        db, QStringLiteral("SELECT COUNT(*) FROM MiscItems WHERE Description = ?"), {description}, error);
    if (!count)
        return std::nullopt;
    return count->toLongLong();
}

bool CopyToFixedCost(const QSqlDatabase &db, const QString &description, const QString &units, Money price,
                     FixedCostCopy copy, QString *error) {
    if (copy == FixedCostCopy::None)
        return true;
    if (copy == FixedCostCopy::Overwrite) {
        const std::optional<int> changed = ChangedRows(
            db, QStringLiteral("UPDATE MiscItems SET UnitOfMeasure = ?, UnitPrice = ? WHERE Description = ?"),
            {units, price.toSql(), description}, error);
        if (!changed)
            return false;
        if (*changed > 0) {
            AnnounceChange(db, DataChange{QStringLiteral("MiscItems"), {}, DataChange::Kind::Changed});
            return true;
        }
    } else {
        // The user was not asked about rows written meanwhile, so they stay as they are.
        const std::optional<qint64> count = FixedCostItemCount(db, description, error);
        if (!count)
            return false;
        if (*count > 0)
            return true;
    }
    if (!RunStatement(
            db,
            QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
            {description, units, price.toSql()}, error))
        return false;
    AnnounceChange(db, DataChange{QStringLiteral("MiscItems"), {}, DataChange::Kind::Added});
    return true;
}

QString ItemWriteMessage(const ItemWriteOutcome &outcome) {
    switch (outcome.result) {
    case ItemWrite::Saved:
        break;
    case ItemWrite::ItemGone:
        return QStringLiteral("This item was deleted by another user; nothing was saved.");
    case ItemWrite::QuantityChanged:
        return QStringLiteral(
                   "The quantity of this item was changed by another user; it is now %1. Check the "
                   "quantity and save again.")
            .arg(outcome.storedQuantity);
    case ItemWrite::FolderGone:
        return QStringLiteral(
            "The type or location of this item was deleted by another user; choose it again. "
            "Nothing was saved.");
    case ItemWrite::RootFolder:
        return RootFolderMessage();
    case ItemWrite::Failed:
        return outcome.error;
    }
    return QString();
}

ItemWriteOutcome InsertItem(const QSqlDatabase &db, const ItemFields &fields, FixedCostCopy copy) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return Outcome(ItemWrite::Failed, error);
    if (const ItemWrite folders = CheckFolders(db, fields, &error); folders != ItemWrite::Saved)
        return Outcome(folders, error);
    const std::optional<qint64> id = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO Items (Units, Type, FlagQuantity, Quantity, Manufacturer, PartNumber, "
                       "Description, PricePer, Location) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QStringLiteral("ID"),
        {fields.units, fields.type, fields.flagQuantity, fields.quantity, fields.manufacturer,
         fields.partNumber, fields.description, fields.pricePer.toSql(), fields.location},
        &error);
    if (!id)
        return Outcome(ItemWrite::Failed, error);
    AnnounceChange(db, QStringLiteral("Items"), *id, DataChange::Kind::Added);
    ItemWriteOutcome outcome;
    outcome.itemId = *id;
    outcome.entry = ReadItemEntry(db, *id, &error);
    if (!outcome.entry)
        return Outcome(ItemWrite::Failed,
                       error.isEmpty() ? QStringLiteral("The new item could not be read back.") : error);
    if (!CopyToFixedCost(db, fields.description, fields.units, fields.pricePer, copy, &error) ||
        !CommitTransaction(transaction, &error))
        return Outcome(ItemWrite::Failed, error);
    outcome.result = ItemWrite::Saved;
    return outcome;
}

ItemWriteOutcome UpdateItem(const QSqlDatabase &db, qint64 itemId, const ItemFields &fields,
                            const std::optional<QVariant> &quantityRead) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return Outcome(ItemWrite::Failed, error);
    const std::optional<QVariant> stored = StatementValue(
        db, QStringLiteral("SELECT COALESCE(Quantity, 0) FROM Items WHERE ID = ?"), {itemId}, &error);
    if (!stored)
        return Outcome(ItemWrite::Failed, error);
    if (!stored->isValid())
        return Outcome(ItemWrite::ItemGone);
    if (const ItemWrite folders = CheckFolders(db, fields, &error); folders != ItemWrite::Saved)
        return Outcome(folders, error);
    if (quantityRead) {
        // Only over the figure the dialog showed: a stock move since then is never overwritten.
        const std::optional<int> changed = ChangedRows(
            db, QStringLiteral("UPDATE Items SET Quantity = ? WHERE ID = ? AND COALESCE(Quantity, 0) = ?"),
            {fields.quantity, itemId, *quantityRead}, &error);
        if (!changed)
            return Outcome(ItemWrite::Failed, error);
        if (*changed != 1) {
            ItemWriteOutcome outcome = Outcome(ItemWrite::QuantityChanged);
            outcome.itemId = itemId;
            outcome.storedQuantity = WholeNumber(*stored);
            outcome.quantityStored = *stored;
            return outcome;
        }
    }
    if (!RunStatement(
            db,
            QStringLiteral("UPDATE Items SET Manufacturer = ?, PartNumber = ?, Description = ?, "
                           "PricePer = ?, Units = ?, Location = ?, Type = ?, FlagQuantity = ? WHERE ID = ?"),
            {fields.manufacturer, fields.partNumber, fields.description, fields.pricePer.toSql(),
             fields.units, fields.location, fields.type, fields.flagQuantity, itemId},
            &error))
        return Outcome(ItemWrite::Failed, error);
    AnnounceChange(db, QStringLiteral("Items"), itemId);
    if (!CommitTransaction(transaction, &error))
        return Outcome(ItemWrite::Failed, error);
    ItemWriteOutcome outcome = Outcome(ItemWrite::Saved);
    outcome.itemId = itemId;
    return outcome;
}
