#pragma once

#include "StockMoves.h"

#include <QString>

class ItemForm;
class WindowCatalogue;

// The stock-in dialogs the inventory browser opens: the choice "frmItemReStock" (its "Stock
// Inventory" command), guarded by the purchase-order right.
void RegisterStockInDialogs(WindowCatalogue &catalogue);

// The sentence of a refusal that carries no figures.
QString StockMoveText(StockMoveResult result);

// A new item's fields as the item form holds them, with the stock it starts with.
NewStockItem NewStockItemOf(const ItemForm &form);
