#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// What the inventory browser lists: a folder's sub-folders and the items placed in it, read from
// one of the two folder trees (item types or storage locations). No widgets: the browser's list
// model, the flagged-items list and the dialogs that re-show an item after a stock move share it.

// The tree shown: the item types (ItemTypes, placed by Items.Type) or the storage locations
// (ItemLocations, placed by Items.Location).
enum class InventoryView { Type, Location };

// The browser's mode text: "Type" is the type tree, any other text the locations.
InventoryView InventoryViewOfMode(QStringView mode);
QString InventoryModeText(InventoryView view);
// "ItemTypes" or "ItemLocations".
QString FolderTableOf(InventoryView view);
// The Items column that places an item in a folder of the tree: "Type" or "Location".
QString ItemColumnOf(InventoryView view);
// The root's text: "Item Types" or "Item Locations".
QString RootTextOf(InventoryView view);
// Whether the tree has any folder below its root; empty after a failed read (error set).
std::optional<bool> TreeHasFolders(const QSqlDatabase &db, InventoryView view, QString *error);

// An item is flagged (below its minimum stock) when its FlagQuantity is greater than its
// Quantity; when either is missing (Null) it is not.
bool IsFlagged(const QVariant &flagQuantity, const QVariant &quantity);

// The Quantity column's text: the quantity, one blank and the units ("10 EA"); a missing quantity
// shows as nothing before the blank.
QString QuantityText(const QVariant &quantity, const QString &units);

struct FolderEntry {
    qint64 id = 0;
    QString description;
};

struct ItemEntry {
    qint64 id = 0;
    QString description;
    QString partNumber;
    QString manufacturer;
    QString location; // the Description of its location folder
    QString type;     // the Description of its type folder
    QVariant quantity;
    QString units;
    QVariant flagQuantity;

    bool flagged() const { return IsFlagged(flagQuantity, quantity); }
};

struct FolderContents {
    QList<FolderEntry> folders; // by Description
    QList<ItemEntry> items;     // by Description
};

// A folder's sub-folders and the items placed in it (0: the top-level folders, and no items). An
// item whose type or location folder is gone is not listed. nullopt, with *error, when a read
// failed.
std::optional<FolderContents> ReadFolderContents(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                                 QString *error = nullptr);

// One item as the list shows it, for a window that changed it; nullopt with an empty *error when
// there is no such item (or its type or location folder is gone), with the reason when the read
// failed.
std::optional<ItemEntry> ReadItemEntry(const QSqlDatabase &db, qint64 itemId, QString *error = nullptr);
