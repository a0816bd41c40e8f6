#pragma once

#include "ReceivedStock.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// Receiving against a purchase order: receipts (POReceived) on its lines, each line's received
// total kept as the sum of its receipts, the stock-in of a received part into the one inventory
// item that matches it, the delete of a receipt, and the one rule that keeps the order's Active
// flag true while some line has received less than it ordered. No widgets: the windows say what
// these return. Each write announces the receipts (POReceived), the lines whose totals it rewrote
// (POItem) and, when the active rule changed its flag, the order (PO).

// ----- The active rule -----

// What the active rule did to the order's flag.
enum class ActiveChange { None, MadeActive, MadeInactive };

// The active rule, inside the caller's write transaction (so it sees every receipt written
// there): the order is due while one of its stored lines has received less than it ordered (an
// empty figure counts as 0); the flag is written only when it differs, and the change is what
// that one statement did, so two workstations finishing an order at once change it once.
// nullopt with *error when a statement failed; the caller rolls back.
std::optional<ActiveChange> ApplyActiveRule(const QSqlDatabase &db, qint64 poNumber,
                                            QString *error = nullptr);

// The notice of a change; empty for None. Its title is kActiveNoticeTitle (information icon).
QString ActiveNoticeText(ActiveChange change);
inline const QString kActiveNoticeTitle = QStringLiteral("Notice");

// ----- Receiving -----

// The most one receipt takes: what an order line may order.
inline constexpr qint64 kMaxReceiptQuantity = 9'999'999;

// A typed "Receive" value: a whole number from 1 to kMaxReceiptQuantity (blanks around do not
// count); 0 when it receives nothing (empty, not a number, or below 1 in its whole part); nullopt
// when it is a number this system cannot receive (a fraction above 1, or more than the most).
std::optional<qint64> ReadReceiveQuantity(const QString &text);
// The refusal of such a value; its title is kReceiveTitle.
QString ReceiveQuantityMessage();
inline const QString kReceiveTitle = QStringLiteral("Error");

// One line to receive.
struct ReceiptRequest {
    qint64 lineId = 0;   // POItem.ID as the window read it
    qint64 quantity = 0; // 1 to kMaxReceiptQuantity
    bool stock = false;  // also stock it into the inventory
};

struct Receiving {
    qint64 poNumber = 0;
    qint64 receiver = 0; // Employee.EmpID
    QDate date;          // the day received
    QList<ReceiptRequest> lines;
};

struct ReceivingResult {
    enum Status {
        Done,
        NothingSelected, // no line to receive; nothing was written
        Refused,         // a line is no longer on the order; nothing was written, message says so
        Failed,          // the database failed; nothing was written, message says why
    };
    Status status = Failed;
    QString message;
    int received = 0;
    ActiveChange active = ActiveChange::None;
    // Lines to stock that no item, or several items, match: after the commit the caller has the
    // user make the item or pick one of them.
    using Pending = ReceivedLineToStock;
    QList<Pending> pending;
};

// Receives the lines in one write transaction of its own (a savepoint inside the caller's): a
// receipt for each, each line's received total rewritten from its receipts, the lines to stock
// that match exactly one item stocked into it (the receipt then marked stocked), and the active
// rule. Any failure rolls all of it back.
ReceivingResult receiveLines(const QSqlDatabase &db, const Receiving &receiving);

// ----- Receipts -----

// The receipts of an order as its history lists them, each with its line's part number,
// description, ordered quantity and unit: fields ID, PartNumber, Description, Quantity,
// UnitOfMeasure, QtyRecvd, Date, EmpID, ItemID, StockInventory; values {poNumber}.
QString OrderReceiptsSql();

struct ReceiptDelete {
    enum Status {
        Done,
        Stocked, // the receipt's stock went into the inventory: kept; message says so
        Gone,    // deleted on another workstation meanwhile
        Failed,
    };
    Status status = Failed;
    QString message;
    ActiveChange active = ActiveChange::None;
};
inline const QString kReceiptDeleteTitle = QStringLiteral("System Message");

// Deletes an unstocked receipt, rewrites its line's received total and runs the active rule, in
// one write transaction of its own. A stocked receipt is refused; stock is never taken back.
ReceiptDelete deleteReceipt(const QSqlDatabase &db, qint64 receiptId);

// The receiver the receiving dialog starts with: the employee of the receipt on the most recently
// made line that has one; without receipts, nullopt (the first employee listed). nullopt too when
// the read failed.
std::optional<qint64> LastReceiver(const QSqlDatabase &db);
// The employees as the receiving dialog lists them: EmpID, "LastName , FirstName", by last name
// and first name.
QString ReceiversSql();
