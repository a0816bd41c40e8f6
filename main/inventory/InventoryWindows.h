#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class WindowCatalogue;

// The inventory window, one shared instance, opened by the main window's Inventory item (and its
// toolbar button).
void RegisterInventoryWindows(WindowCatalogue &catalogue);

// What the entries of the main window's New popup (shown by the inventory window's New button) run,
// by entry name. An entry whose dialog is not registered yet is left out, so the main window keeps
// it disabled.
QList<std::pair<QString, std::function<void()>>> InventoryNewPopupHandlers();

class frmInventory;
class QWidget;
struct InventorySelection;
enum class InventoryView;

// For the runners of the dialogs the browser opens. The browser a dialog was opened from (or the
// open one); null when the browser is not open.
frmInventory *InventoryBrowserOf(QWidget *parent);
// The browser's selection, or without a browser the root of that tree.
InventorySelection InventorySelectionOf(const frmInventory *browser, InventoryView view);
// A dialog opened from the browser: guarded by `right`, no menu item of its own.
void AddInventoryDialog(WindowCatalogue &catalogue, const QString &name, const QString &right,
                        std::function<void(QWidget *parent)> run);
