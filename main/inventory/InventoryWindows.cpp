#include "InventoryWindows.h"

#include "CreateRecordWindows.h"
#include "InventoryDialogs.h"
#include "IssueActivityWindows.h"
#include "ItemQueryWindows.h"
#include "OrderFlaggedWindows.h"
#include "StockInWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"
#include "frmItemFolderNewEdit.h"
#include "frmItemNewEdit.h"

namespace {

void RunFolderDialog(InventoryView view, QWidget *parent) {
    const InventoryOpening *opening = TakeInventoryOpening();
    frmItemFolderNewEdit dialog(view, SelectionOrRoot(opening, view), parent);
    // The folders it writes reach the open window through the notice of their commit.
    dialog.startUp(opening && opening->edit);
}

void RunItemDialog(QWidget *parent) {
    InventoryOpening *opening = TakeInventoryOpening();
    // Without the window the item goes where the user picks: the tree of item types is the start.
    frmItemNewEdit dialog(SelectionOrRoot(opening, InventoryView::Type), parent);
    dialog.startUp(opening && opening->edit ? FormMode::Edit : FormMode::Add);
    if (opening) {
        opening->savedItemId = dialog.savedItemId;
        opening->savedFolderId = dialog.savedFolderId;
    }
}

} // namespace

void RegisterInventoryWindows(WindowCatalogue &catalogue) {
    catalogue.addWindow(QStringLiteral("frmInventory"), QStringLiteral("mnuInventory"),
                        [] { return new frmInventory; });
    AddInventoryDialog(catalogue, frmInventory::kItemDialog, QStringLiteral("mnuInventory"), &RunItemDialog);
    AddInventoryDialog(catalogue, frmInventory::kTypeDialog, QStringLiteral("mnuInventory"),
                       [](QWidget *parent) { RunFolderDialog(InventoryView::Type, parent); });
    AddInventoryDialog(catalogue, frmInventory::kLocationDialog, QStringLiteral("mnuInventory"),
                       [](QWidget *parent) { RunFolderDialog(InventoryView::Location, parent); });
    RegisterStockInDialogs(catalogue);
    RegisterIssueActivityWindows(catalogue);
    RegisterOrderFlaggedWindows(catalogue);
    RegisterCreateRecordDialogs(catalogue);
    RegisterItemQueryWindows(catalogue);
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
