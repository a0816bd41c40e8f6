#include "IssueActivityWindows.h"

#include "InventoryDialogs.h"
#include "WindowCatalogue.h"
#include "frmInventory.h"
#include "frmItemActivity.h"
#include "frmItemIssueInv.h"

namespace {

const QString kRight = QStringLiteral("mnuInventory");

void RunIssueDialog(QWidget *parent) {
    const frmInventory *browser = InventoryBrowserOf(parent);
    frmItemIssueInv dialog(InventorySelectionOf(browser, InventoryView::Type), parent);
    dialog.startUp();
}

// Made once, for the item selected in the browser when it is asked for; asked for again while it
// is open, it comes to the front with the item (and the marks) it has.
QWidget *CreateActivityWindow() {
    const frmInventory *browser = InventoryBrowserOf(nullptr);
    auto *window = new frmItemActivity(InventorySelectionOf(browser, InventoryView::Type));
    if (!window->startUp()) {
        delete window;
        return nullptr;
    }
    return window;
}

} // namespace

void RegisterIssueActivityWindows(WindowCatalogue &catalogue) {
    AddInventoryDialog(catalogue, QStringLiteral("frmItemIssueInv"), kRight, &RunIssueDialog);
    catalogue.add({QStringLiteral("frmItemActivity"),
                   kRight,
                   /*menuItem*/ QString(),
                   false,
                   &CreateActivityWindow,
                   {}});
}
