#include "InventoryWindows.h"

#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"

void RegisterInventoryWindows(WindowCatalogue &catalogue) {
    catalogue.addWindow(QStringLiteral("frmInventory"), QStringLiteral("mnuInventory"),
                        [] { return new frmInventory; });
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
