#include "InventoryDialogs.h"

#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"

frmInventory *InventoryBrowserOf(QWidget *parent) {
    if (auto *browser = qobject_cast<frmInventory *>(parent))
        return browser;
    return WindowRegistry::instance().find<frmInventory>(QStringLiteral("frmInventory"));
}

InventorySelection InventorySelectionOf(const frmInventory *browser, InventoryView view) {
    if (browser)
        return browser->selection();
    InventorySelection selection;
    selection.view = view;
    selection.parentKey = FolderNodeKey(0);
    selection.parentText = RootTextOf(view);
    selection.pathText = RootTextOf(view);
    return selection;
}

void AddInventoryDialog(WindowCatalogue &catalogue, const QString &name, const QString &right,
                        std::function<void(QWidget *parent)> run) {
    catalogue.add({name, right, /*menuItem*/ QString(), false, {}, std::move(run)});
}
