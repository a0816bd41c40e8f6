#include "StockInWindows.h"

#include "InventoryDialogs.h"
#include "ItemForm.h"
#include "WindowCatalogue.h"
#include "frmInventory.h"
#include "frmItemReStock.h"

namespace {

void RunStockInChoice(QWidget *parent) {
    frmInventory *browser = InventoryBrowserOf(parent);
    InventorySelection selection = InventorySelectionOf(browser, InventoryView::Type);
    // Without the browser there is no tree whose root could stand in the way of a new item.
    if (!browser)
        selection.treeClick = false;
    frmItemReStock dialog(selection, parent);
    dialog.startUp();
}

} // namespace

void RegisterStockInDialogs(WindowCatalogue &catalogue) {
    AddInventoryDialog(catalogue, QStringLiteral("frmItemReStock"), QStringLiteral("mnuFilePurchaseOrder"),
                       &RunStockInChoice);
}

void TellBrowserOfNewItem(InventoryBrowser *browser, const StockMoveOutcome &outcome,
                          const NewStockItem &item) {
    if (!browser || !outcome.entry)
        return;
    const InventorySelection shown = browser->selection();
    const qint64 folder = shown.view == InventoryView::Type ? item.type : item.location;
    if (folder == shown.parentId())
        browser->itemAdded(*outcome.entry);
}

QString StockMoveText(StockMoveResult result) {
    StockMoveOutcome outcome;
    outcome.result = result;
    return StockMoveMessage(outcome);
}

NewStockItem NewStockItemOf(const ItemForm &form) {
    return form.fields();
}
