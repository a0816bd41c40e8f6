#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class WindowCatalogue;

// The inventory window, one shared instance, opened by the main window's Inventory item (and its
// toolbar button), with every dialog and window it opens. Registration only: what the runners of
// those dialogs share is in InventoryDialogs.h.
void RegisterInventoryWindows(WindowCatalogue &catalogue);

// What the entries of the main window's New popup (shown by the inventory window's New button) run,
// by entry name. An entry whose dialog is not registered yet is left out, so the main window keeps
// it disabled.
QList<std::pair<QString, std::function<void()>>> InventoryNewPopupHandlers();
