#pragma once

#include "InventoryBrowser.h"
#include "StockMoves.h"

#include <QString>

// How a dialog that makes a new item by a stock-in ends its save, once the write has run: a
// failure reported under the dialog's title, a refusal said (the root refusal without an icon),
// or, when done, the browser told of the new item. True only when done.
bool FinishNewItemStockIn(const QString &windowTitle, InventoryBrowser *browser,
                          const StockMoveOutcome &outcome, const NewStockItem &item);
