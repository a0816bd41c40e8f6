#pragma once

#include <QString>

#include <functional>

class WindowCatalogue;
class frmInventory;
class QWidget;
struct InventorySelection;
enum class InventoryView;

// What the runners of the dialogs the inventory window opens share.

// The inventory window a dialog was opened from (or the open one); null when it is not open.
frmInventory *InventoryBrowserOf(QWidget *parent);
// That window's selection, or without it the root of that tree.
InventorySelection InventorySelectionOf(const frmInventory *browser, InventoryView view);
// A dialog opened from the inventory window: guarded by `right`, no menu item of its own.
void AddInventoryDialog(WindowCatalogue &catalogue, const QString &name, const QString &right,
                        std::function<void(QWidget *parent)> run);
