#include "ItemQueryWindows.h"

#include "InventoryDialogs.h"
#include "WindowCatalogue.h"
#include "frmItemFind.h"
#include "frmQueryTypeLoc.h"
#include "frmReportAllItemsQresults.h"

namespace {

const QString kRight = QStringLiteral("mnuInventory");

// A child window guarded by the inventory's right, without a menu item of its own (the menu item
// opens the inventory window).
void addChildWindow(WindowCatalogue &catalogue, const QString &name, WindowCatalogue::Factory create) {
    catalogue.add({name, kRight, QString(), false, std::move(create), {}});
}

} // namespace

void RegisterItemQueryWindows(WindowCatalogue &catalogue) {
    addChildWindow(catalogue, QStringLiteral("frmItemFind"), [] { return new frmItemFind; });
    addChildWindow(catalogue, kItemResultsWindow.toString(), [] { return new frmReportAllItemsQresults; });
    AddInventoryDialog(catalogue, QStringLiteral("frmQueryTypeLoc"), kRight, [](QWidget *parent) {
        frmQueryTypeLoc query(parent);
        query.startUp();
    });
}
