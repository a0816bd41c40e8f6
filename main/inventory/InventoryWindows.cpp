#include "InventoryWindows.h"

#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"
#include "frmItemFolderNewEdit.h"
#include "frmItemNewEdit.h"

namespace {

// The browser a dialog was opened from (or the open one): the dialogs read its selection as they
// open and change it after their commit. Null when the browser is not open.
frmInventory *BrowserOf(QWidget *parent) {
    if (auto *browser = qobject_cast<frmInventory *>(parent))
        return browser;
    return WindowRegistry::instance().find<frmInventory>(QStringLiteral("frmInventory"));
}

// Without a browser a dialog works on the root of its tree.
InventorySelection SelectionOf(const frmInventory *browser, InventoryView view) {
    if (browser)
        return browser->selection();
    InventorySelection selection;
    selection.view = view;
    selection.parentKey = FolderNodeKey(0);
    selection.parentText = RootTextOf(view);
    selection.pathText = RootTextOf(view);
    return selection;
}

void RunFolderDialog(InventoryView view, QWidget *parent) {
    frmInventory *browser = BrowserOf(parent);
    frmItemFolderNewEdit dialog(view, SelectionOf(browser, view), browser, parent);
    dialog.startUp(browser && browser->dialogEdit());
}

void RunItemDialog(QWidget *parent) {
    frmInventory *browser = BrowserOf(parent);
    // Without a browser the item goes where the user picks: the tree of item types is the start.
    frmItemNewEdit dialog(SelectionOf(browser, InventoryView::Type), browser, parent);
    dialog.startUp(browser && browser->dialogEdit());
}

// A dialog opened from the browser: guarded by the browser's own right, no menu item of its own.
void AddDialog(WindowCatalogue &catalogue, const QString &name, WindowCatalogue::Runner run) {
    catalogue.add({name, QStringLiteral("mnuInventory"), /*menuItem*/ QString(), false, {}, std::move(run)});
}

} // namespace

void RegisterInventoryWindows(WindowCatalogue &catalogue) {
    catalogue.addWindow(QStringLiteral("frmInventory"), QStringLiteral("mnuInventory"),
                        [] { return new frmInventory; });
    AddDialog(catalogue, frmInventory::kItemDialog, &RunItemDialog);
    AddDialog(catalogue, frmInventory::kTypeDialog,
              [](QWidget *parent) { RunFolderDialog(InventoryView::Type, parent); });
    AddDialog(catalogue, frmInventory::kLocationDialog,
              [](QWidget *parent) { RunFolderDialog(InventoryView::Location, parent); });
}

QList<std::pair<QString, std::function<void()>>> InventoryNewPopupHandlers() {
    const std::pair<QString, void (frmInventory::*)()> entries[] = {
        {QStringLiteral("mnuInvNewItem"), &frmInventory::mnuInvNewItem_Click},
        {QStringLiteral("mnuInvNewType"), &frmInventory::mnuInvNewType_Click},
        {QStringLiteral("mnuInvNewLoc"), &frmInventory::mnuInvNewLoc_Click},
    };
    const QString dialogs[] = {frmInventory::kItemDialog, frmInventory::kTypeDialog,
                               frmInventory::kLocationDialog};
    QList<std::pair<QString, std::function<void()>>> handlers;
    for (size_t i = 0; i < std::size(entries); ++i) {
        if (!WindowCatalogue::instance().isRegistered(dialogs[i]))
            continue;
        const auto member = entries[i].second;
        const QString dialog = dialogs[i];
        // The popup belongs to the inventory window's New button: its entries act on that window.
        handlers.append({entries[i].first, [member, dialog] {
                             if (auto *inventory = WindowRegistry::instance().find<frmInventory>(
                                     QStringLiteral("frmInventory")))
                                 (inventory->*member)();
                             else
                                 OpenWindow(dialog);
                         }});
    }
    return handlers;
}
