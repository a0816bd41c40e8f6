#include "StockInWindows.h"

#include "InventoryDialogs.h"
#include "ItemForm.h"
#include "WindowCatalogue.h"
#include "frmItemReStock.h"

namespace {

void RunStockInChoice(QWidget *parent) {
    const InventoryOpening *opening = TakeInventoryOpening();
    InventorySelection selection = SelectionOrRoot(opening, InventoryView::Type);
    // Without the window there is no tree whose root could stand in the way of a new item.
    if (!opening)
        selection.treeClick = false;
    frmItemReStock dialog(selection, parent);
    dialog.startUp();
}

} // namespace

void RegisterStockInDialogs(WindowCatalogue &catalogue) {
    AddInventoryDialog(catalogue, QStringLiteral("frmItemReStock"), QStringLiteral("mnuFilePurchaseOrder"),
                       &RunStockInChoice);
}

QString StockMoveText(StockMoveResult result) {
    StockMoveOutcome outcome;
    outcome.result = result;
    return StockMoveMessage(outcome);
}

NewStockItem NewStockItemOf(const ItemForm &form) {
    return form.fields();
}
