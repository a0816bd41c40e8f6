#pragma once

#include "InventoryList.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What a dialog opened from the inventory window takes of it when it opens: the tree shown, the
// current folder, the pane used last and the list's selected row. The dialog keeps this value
// while it runs (it is modal, so none of it changes meanwhile), never reads the window, and hands
// back what it did through its own members; a dialog opened without the window (the shop-floor
// terminal, the receiving dialog, the window catalogue) is given one by hand.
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
