#pragma once

#include "InventoryList.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// Deleting a folder of either tree and deleting an item, as the inventory browser does. No widgets:
// each rule returns what happened and the window says it. The question to the user comes before
// the write, so no transaction is open while a message box waits.

// Why a folder cannot go; None when it can (or did).
enum class FolderRefusal {
    None,
    Root,          // the tree's root is not a row
    HasItems,      // some item is placed in it, listed or not
    HasSubFolders, // it has sub-folders
    Gone,          // no such folder: deleted elsewhere
};

// The sentence the window shows for a refusal; empty for None.
QString FolderRefusalMessage(FolderRefusal refusal);

struct FolderDeleteOutcome {
    FolderRefusal refusal = FolderRefusal::None;
    qint64 parentId = 0; // the folder's Parent when it was found
};

// Whether the folder may be deleted now (read only, for the window to refuse before it asks);
// nullopt, with *error, when a read failed. Every item whose Type (type tree) or Location
// (location tree) is the folder counts, also one that the list leaves out because its other folder
// is gone: deleting the folder would lose that item from both trees.
std::optional<FolderDeleteOutcome> CheckFolderDelete(const QSqlDatabase &db, InventoryView view,
                                                     qint64 folderId, QString *error = nullptr);

// The same checks and the delete in one transaction, so no item or sub-folder added meanwhile is
// orphaned. refusal None: the folder is deleted. nullopt, with *error, when the write failed (and
// nothing is deleted).
std::optional<FolderDeleteOutcome> DeleteFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                                QString *error = nullptr);

// The folder the browser shows after the folder it showed was deleted: the sibling with the next
// higher ID, else the one with the next lower ID, else 0 (the root). nullopt, with *error, when the
// read failed.
std::optional<qint64> FolderAfterDelete(const QSqlDatabase &db, InventoryView view, qint64 parentId,
                                        qint64 deletedId, QString *error = nullptr);

// Deletes the item with its issue and stock-in records in one transaction. True: deleted; false
// with an empty *error: there was no such item (deleted elsewhere), nothing written; nullopt with
// *error: the write failed, nothing deleted.
std::optional<bool> DeleteItem(const QSqlDatabase &db, qint64 itemId, QString *error = nullptr);

// The sentences for an item or folder found gone.
QString ItemGoneMessage();
QString FolderGoneMessage();
