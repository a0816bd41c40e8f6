#include "IssueActivityWindows.h"

#include "InventoryDialogs.h"
#include "WindowCatalogue.h"
#include "frmItemActivity.h"
#include "frmItemIssueInv.h"

namespace {

const QString kRight = QStringLiteral("mnuInventory");

void RunIssueDialog(QWidget *parent) {
    frmItemIssueInv dialog(SelectionOrRoot(TakeInventoryOpening(), InventoryView::Type), parent);
    dialog.startUp();
}

// Made once, for the item selected in the inventory window when that asks for it; asked for again
// while it is open, it comes to the front with the item (and the marks) it has.
QWidget *CreateActivityWindow() {
    auto *window = new frmItemActivity(SelectionOrRoot(TakeInventoryOpening(), InventoryView::Type));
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
