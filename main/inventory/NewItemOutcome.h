#pragma once

#include "StockMoves.h"

#include <QString>

// How a dialog that makes a new item by a stock-in ends its save, once the write has run: a
// failure reported under the dialog's title, a refusal said (the root refusal without an icon),
// or done (the open windows learn of the new item from the write's notice). True only when done.
bool FinishNewItemStockIn(const QString &windowTitle, const StockMoveOutcome &outcome);
