#pragma once

#include "StockMoves.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// The stock-in of a line just received against a purchase order, as the receiving's own write
// does it: the receipt goes into the one item whose part number and description are the line's.
// A line that no item or several items match is left to the user, who makes the item
// (frmPOItemRestock) or picks one (frmItemReStockPOMulti) once the receipt has committed.

// A received line the receiving could not stock by itself, with the items it matches (none, or
// several by ID).
struct ReceivedLineToStock {
    ReceivedLine line;
    QList<qint64> items;
};

// Inside the caller's write transaction: stocks the line into its one matching item ('PO' row,
// quantity added, the receipt marked stocked); a line matching none or several is put into *left
// and nothing is written for it. False with *error when a statement failed (the caller rolls back).
bool StockReceivedLine(const QSqlDatabase &db, const ReceivedLine &line, QList<ReceivedLineToStock> *left,
                       QString *error = nullptr);
