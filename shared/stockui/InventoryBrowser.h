#pragma once

#include "InventoryList.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What a dialog opened from the inventory browser takes of it when it opens: the tree shown, the
// current folder, the pane used last and the list's selected row. The dialog keeps this value
// while it runs (it is modal, so none of it changes meanwhile) and never reads the browser's
// widgets; a dialog opened without a browser (the shop-floor terminal) is given one by hand.
struct InventorySelection {
    InventoryView view = InventoryView::Type;
    // The tree is the pane used last (commands act on its node), not the list.
    bool treeClick = true;
    // The key of the folder whose contents the list shows ("x0" or "C" + ID); empty counts as the
    // root.
    QString parentKey;
    // That folder's node text, and its full path (the root's text and the folder names from the
    // top down, joined by "\").
    QString parentText;
    QString pathText;
    // The key of the tree's selected node; empty when none is selected.
    QString nodeKey;
    // The list's selected row: its key ("f" + ID, "i" + ID), empty when none, and its text.
    QString rowKey;
    QString rowText;

    // The current folder's ID: 0 for the root (or an empty key).
    qint64 parentId() const;
    bool rowIsFolder() const;
    bool rowIsItem() const;
    // The ID behind the selected row's key; nullopt when no row is selected.
    std::optional<qint64> rowId() const;
};

// The browser's side: what a dialog changes in it after its write has been committed, so the
// browser shows the change without reading its folder again (except where it says so).
class InventoryBrowser {
public:
    virtual ~InventoryBrowser() = default;

    // The selection as it stands now.
    virtual InventorySelection selection() const = 0;
    // A new item: its row joins the list as it stands (whatever folder it shows); the tree is not
    // touched.
    virtual void itemAdded(const ItemEntry &item) = 0;
    // An item's stock or fields changed (an issue, a stock-in, an undo): its row, where the list
    // shows it, takes the new figures and picture; a list without it stays as it is.
    virtual void itemChanged(const ItemEntry &item) = 0;
    // An item saved from the edit dialog: the browser opens the item's folder of the tree shown
    // (folderId), makes it current, fills the list from it and selects the item's row.
    virtual void itemSaved(qint64 itemId, qint64 folderId) = 0;
    // A new folder under parentId: its node joins the tree, the parent's node opens, and the list
    // is filled again from the current folder.
    virtual void folderAdded(qint64 parentId, qint64 folderId, const QString &description) = 0;
    // A folder renamed: its node (and its list row, if listed) shows the new name; when it is the
    // current folder the list is filled again.
    virtual void folderRenamed(qint64 folderId, const QString &description) = 0;
    // The tree shown now has a folder, so a new item has somewhere to go.
    virtual void newItemPossible() = 0;
};
