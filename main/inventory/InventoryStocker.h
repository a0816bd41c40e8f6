#pragma once

#include "StockMoves.h"

// Stocks the received lines the receiving dialog cannot stock by itself: a line no item matches
// through the new-item dialog (frmPOItemRestock), one that several match through the chooser
// (frmItemReStockPOMulti). Each dialog opens over the window that is waiting (the receiving
// dialog) and tells the inventory browser, when it is open, after its commit.
class InventoryStocker : public ReceivedLineStocker {
public:
    bool stockNewItem(const ReceivedLine &line) override;
    bool stockOneOf(const ReceivedLine &line, const QList<qint64> &items) override;
};

// Hands the inventory's stocker to the receiving dialog, which then lets its lines be stocked, and
// the chooser among several matching items to the purchase order's stock-in (frmItemReStockPO).
void InstallInventoryStocker();
