#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// Ordering a stock item on a purchase order, and the list of flagged items (those below their
// minimum quantity), without widgets: the order dialog and the flagged window call these.

// ----- The order dialog's lists -----

// The line types each section's type box offers, in its order.
QStringList NewOrderLineTypes();      // "Estimate", "Job", "Overhead", "Stock"
QStringList ExistingOrderLineTypes(); // "Job", "Estimate", "Overhead", "Stock"

// What a line type asks of the number box beside it: the label and the numbers to choose from
// (newest first). nullopt for a type without a number ("Overhead", "Stock", anything else).
struct LineNumberChoice {
    QString label; // "Select Estimate", "Select Job"
    QString sql;   // the estimates, or the jobs not shipped yet
};
std::optional<LineNumberChoice> LineNumberChoiceOf(const QString &type);

// The first column of a statement without values, each row as text; nullopt with *error.
std::optional<QStringList> ReadTextList(const QSqlDatabase &db, const QString &sql, QString *error = nullptr);
// The active purchase orders, newest first; the vendors' company names, each once, in order.
QString ActiveOrderNumbersSql();
QString VendorCompaniesSql();

// ----- The checks of OK -----

// A section of the dialog as typed.
struct ItemOrderForm {
    bool newOrder = true;          // the new-PO section (else the existing-PO one)
    QString choice;                // the vendor's company name, or the PO number, chosen; empty: none
    QString quantityText;          // the quantity box
    QString type;                  // the type box
    bool numberEnabled = false;    // whether the number box is enabled
    QString number;                // the number box
    bool requiredDateValid = true; // new PO: whether the required date box holds a date
};

struct ItemOrderCheck {
    QString message; // empty: accepted
    QString focus;   // the control to put the focus in
    bool ok() const { return message.isEmpty(); }
};
// The checks in their order: the vendor or PO, the quantity, the type, the number, and (new PO)
// the required date. The refusals' title is kItemOrderTitle.
ItemOrderCheck CheckItemOrder(const ItemOrderForm &form);
inline const QString kItemOrderTitle = QStringLiteral("System Message");

// ----- The write -----

struct ItemOrder {
    qint64 itemId = 0;
    bool newOrder = true;
    QString vendorCompany; // new PO: the company name chosen
    qint64 poNumber = 0;   // existing PO: the order chosen
    qint64 quantity = 0;
    QString type;      // a line type
    qint64 number = 0; // the estimate's or job's number for those types; else not used
    QString title;     // new PO
    QDate required;    // new PO
    QDate today;       // new PO: its date
};

struct ItemOrderResult {
    enum Status {
        Done,
        Refused, // the item, the vendor or the order is gone; nothing was written
        Failed,  // the database failed; nothing was written
    };
    Status status = Failed;
    qint64 poNumber = 0;
    qint64 itemNumber = 0;
    QString message;
    bool done() const { return status == Done; }
};

// Orders the item in one write transaction: a new order (through insertPurchaseOrder: active,
// not complete, no ship-to, the copy of the lowest-numbered vendor of that company name, Null
// fields as empty text, one line numbered 1), or a line added to an existing order, which becomes
// active, numbered one past its highest line number read inside that transaction. The line costs
// the item's PricePer each, its total that times the quantity in cents; it names the estimate or
// job only for those types (else 0). Nothing is written unless everything is.
ItemOrderResult WriteItemOrder(const QSqlDatabase &db, const ItemOrder &order);

// ----- The flagged items -----

// The items whose minimum quantity is above the quantity in stock, with both folders present, by
// description: ID, Description, PartNumber, Manufacturer, LocationDesc, TypeDesc, Quantity,
// FlagQuantity, Location, Type.
QString FlaggedItemsSql();
// "1 Item Found", "3 Items Found".
QString FlaggedCaption(int count);
// What is missing to reach the flag, as a whole number of units (a part of one counts as one);
// 0 when nothing is missing.
qint64 Shortfall(const QVariant &flagQuantity, const QVariant &quantity);
