#pragma once

#include "InventoryBrowser.h"
#include "StockMoves.h"

class ItemForm;
class WindowCatalogue;

// The stock-in dialogs the inventory browser opens: the choice "frmItemReStock" (its "Stock
// Inventory" command), guarded by the purchase-order right.
void RegisterStockInDialogs(WindowCatalogue &catalogue);

// A new item made by a stock-in (item: its fields, outcome: its entry), as the browser should
// learn of it: its row joins the list when the list shows the item's own folder of the tree shown
// (the browser's selection as it stands now); otherwise the browser is left as it is. Nothing
// without a browser or an entry.
void TellBrowserOfNewItem(InventoryBrowser *browser, const StockMoveOutcome &outcome,
                          const NewStockItem &item);

// The sentence of a refusal that carries no figures.
QString StockMoveText(StockMoveResult result);

// A new item's fields as the item form holds them, with the stock it starts with.
NewStockItem NewStockItemOf(const ItemForm &form);
