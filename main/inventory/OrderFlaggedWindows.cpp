#include "OrderFlaggedWindows.h"

#include "InventoryDialogs.h"
#include "MessageBox.h"
#include "WindowCatalogue.h"
#include "frmItemFlagged.h"
#include "frmItemOrder.h"

namespace {

// From the inventory window (its Order button, drop-menu entry and toolbar button): the item its
// list has selected.
void RunOrderOfSelection(QWidget *parent) {
    const InventorySelection selection = SelectionOrRoot(TakeInventoryOpening(), InventoryView::Type);
    const std::optional<qint64> item = selection.rowIsItem() ? selection.rowId() : std::nullopt;
    if (!item) {
        ShowMessage(QStringLiteral("Please select an item to order."), QMessageBox::NoIcon, QMessageBox::Ok,
                    QStringLiteral("System Message"));
        return;
    }
    RunItemOrder(parent, *item);
}

} // namespace

void RegisterOrderFlaggedWindows(WindowCatalogue &catalogue) {
    AddInventoryDialog(catalogue, QStringLiteral("frmItemOrder"), QStringLiteral("mnuFilePurchaseOrder"),
                       &RunOrderOfSelection);
    // A child window beside the inventory window, made once; no menu item of its own.
    catalogue.add({QStringLiteral("frmItemFlagged"),
                   QStringLiteral("mnuInventory"),
                   QString(),
                   false,
                   [] { return new frmItemFlagged; },
                   {}});
}
