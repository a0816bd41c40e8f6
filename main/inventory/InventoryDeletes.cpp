#include "InventoryDeletes.h"

#include "DataChanges.h"
#include "Statements.h"
#include "Transaction.h"

QString FolderRefusalMessage(FolderRefusal refusal) {
    switch (refusal) {
    case FolderRefusal::None:
        return {};
    case FolderRefusal::Root:
        return QStringLiteral("Cannot delete the root.");
    case FolderRefusal::HasItems:
        return QStringLiteral("Cannot delete a folder with items.");
    case FolderRefusal::HasSubFolders:
        return QStringLiteral("Cannot delete a folder with sub-folders.");
    case FolderRefusal::Gone:
        return FolderGoneMessage();
    }
    return {};
}

QString ItemGoneMessage() {
    return QStringLiteral("This item no longer exists. It may have been deleted on another workstation.");
}

QString FolderGoneMessage() {
    return QStringLiteral("This folder no longer exists. It may have been deleted on another workstation.");
}

std::optional<FolderDeleteOutcome> CheckFolderDelete(const QSqlDatabase &db, InventoryView view,
                                                     qint64 folderId, QString *error) {
    SetError(error, QString());
    FolderDeleteOutcome outcome;
    if (folderId == 0) {
        outcome.refusal = FolderRefusal::Root;
        return outcome;
    }
    const QString table = FolderTableOf(view);
    const std::optional<QVariant> parent = StatementValue(
        db, QStringLiteral("SELECT Parent FROM %1 WHERE ID = ?").arg(table), {folderId}, error);
    if (!parent)
        return std::nullopt;
    if (!parent->isValid()) {
        outcome.refusal = FolderRefusal::Gone;
        return outcome;
    }
    outcome.parentId = parent->toLongLong();
    // No join to the other tree: an item whose other folder is gone is still this folder's.
    const std::optional<bool> items = StatementHasRow(
        db, QStringLiteral("SELECT ID FROM Items WHERE %1 = ?").arg(ItemColumnOf(view)), {folderId}, error);
    if (!items)
        return std::nullopt;
    if (*items) {
        outcome.refusal = FolderRefusal::HasItems;
        return outcome;
    }
    const std::optional<bool> subFolders = StatementHasRow(
        db, QStringLiteral("SELECT ID FROM %1 WHERE Parent = ?").arg(table), {folderId}, error);
    if (!subFolders)
        return std::nullopt;
    if (*subFolders)
        outcome.refusal = FolderRefusal::HasSubFolders;
    return outcome;
}

std::optional<FolderDeleteOutcome> DeleteFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                                QString *error) {
    SetError(error, QString());
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    std::optional<FolderDeleteOutcome> outcome = CheckFolderDelete(db, view, folderId, error);
    if (!outcome || outcome->refusal != FolderRefusal::None)
        return outcome;
    if (!RunStatement(db, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(FolderTableOf(view)), {folderId},
                      error))
        return std::nullopt;
    AnnounceChange(db, FolderTableOf(view), folderId, DataChange::Kind::Removed);
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return outcome;
}

std::optional<qint64> FolderAfterDelete(const QSqlDatabase &db, InventoryView view, qint64 parentId,
                                        qint64 deletedId, QString *error) {
    const QString table = FolderTableOf(view);
    for (const auto &[comparison, order] : {std::pair{">", "ASC"}, std::pair{"<", "DESC"}}) {
        const std::optional<QVariant> sibling =
            StatementValue(db,
                           QStringLiteral("SELECT ID FROM %1 WHERE ID %2 ? AND Parent = ? ORDER BY ID %3")
                               .arg(table, QLatin1String(comparison), QLatin1String(order)),
                           {deletedId, parentId}, error);
        if (!sibling)
            return std::nullopt;
        if (sibling->isValid())
            return sibling->toLongLong();
    }
    return 0;
}

std::optional<bool> DeleteItem(const QSqlDatabase &db, qint64 itemId, QString *error) {
    SetError(error, QString());
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    const std::optional<int> items =
        ChangedRows(db, QStringLiteral("DELETE FROM Items WHERE ID = ?"), {itemId}, error);
    if (!items)
        return std::nullopt;
    // Gone already: its records, if any, are not this delete's to clear.
    if (*items == 0)
        return false;
    if (!RunStatement(db, QStringLiteral("DELETE FROM ItemIssue WHERE ItemID = ?"), {itemId}, error) ||
        !RunStatement(db, QStringLiteral("DELETE FROM ItemReStock WHERE ItemID = ?"), {itemId}, error))
        return std::nullopt;
    AnnounceChange(db, QStringLiteral("Items"), itemId, DataChange::Kind::Removed);
    // The item's activity went with it; its row keys were not read, so any row may be gone.
    AnnounceChange(db, DataChange{QStringLiteral("ItemIssue"), {}, DataChange::Kind::Removed});
    AnnounceChange(db, DataChange{QStringLiteral("ItemReStock"), {}, DataChange::Kind::Removed});
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return true;
}
