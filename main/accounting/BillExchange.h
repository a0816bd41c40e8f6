#pragma once

#include "Money.h"
#include "NameExchange.h"
#include "PendingSends.h"
#include "QbxmlExchange.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class XMLBuilder;

// A purchase order's received lines sent to the accounting package as one vendor bill, and the
// record (SentAP) of each bill line the package confirmed. No widgets: the bill window gathers
// what its grids and boxes hold into a BillForm, and shows the boxes that come back. A bill
// changes no stock and no order line.

// ----- What the bill window lists -----

struct BillVendor {
    qint64 vendorId = 0;
    QString company; // as stored with the purchase order: the name the bill goes under
};

// The vendors that have a purchase order (each VendorID and Company of POVendor once), by
// Company. nullopt, with *error, when the database failed.
std::optional<QList<BillVendor>> BillVendors(const QSqlDatabase &db, QString *error = nullptr);

// The vendor's order numbers, highest first.
std::optional<QList<qint64>> BillOrders(const QSqlDatabase &db, qint64 vendorId, QString *error = nullptr);

// One line of the order as the bill window shows it.
struct OrderLine {
    QString partNumber;
    QString description;
    std::optional<double> receivedQuantity; // none when nothing was received
    Money unitPrice;
};

// The order's lines (those whose ItemKey is the order number, a hyphen and the line number), by
// line number.
std::optional<QList<OrderLine>> BillOrderLines(const QSqlDatabase &db, qint64 orderNumber,
                                               QString *error = nullptr);

// ----- The request -----

// One row of the line grid or of the charges grid, as it stands.
struct BillRow {
    bool ticked = false;
    QString item; // the package's item; empty when none was chosen
    QString partNumber;
    QString description;
    std::optional<double> quantity; // an empty cell has none
    std::optional<Money> unitPrice; // likewise
};

// What the window holds when the user sends.
struct BillForm {
    QString vendor;                 // the vendor box's text: the company stored with the order
    qint64 vendorId = 0;            // its key, for the vendor's add
    QString orderText;              // the order box's text; empty when none is chosen
    bool invoiceDateChosen = false; // Check1
    QDate invoiceDate;
    bool dueDateChosen = false; // optDate; otherwise the vendor's terms decide
    QDate dueDate;
    QString invoiceNumber;
    QList<BillRow> lines;   // the order's lines
    QList<BillRow> charges; // miscellaneous, freight and one more
    QString memo;           // the key of the pending send, which the package keeps with the bill
};

// Texts of the bill window.
inline const QString kSelectCompanyAndPo = QStringLiteral("Please select a company and PO.");
inline const QString kSelectItemType = QStringLiteral("Please select an item type for each line item.");
inline const QString kZeroQuantity =
    QStringLiteral("One or more of the received quantities is zero. Please enter the correct quantity.");
inline const QString kBillSent = QStringLiteral("Successfully sent to Quickbooks.");
inline const QString kVendorUnknownQuestion = QStringLiteral("Vendor not found in Quickbooks Database. Add?");
inline const QString kNoVendorRecords = QStringLiteral("No vendor records where selected.");
inline const QString kNoOrdersYet =
    QStringLiteral("You must have at least one PO before you can use this module!");

// The first reason the bill cannot go, as its box: no vendor or order, a ticked line of the order
// without an item, a ticked row whose quantity is zero (the number: "0.00" is zero; an empty
// quantity is not). nullopt when it can go.
std::optional<ExchangeMessage> CheckBill(const BillForm &form);

// The bill's Desc: the part number, then a blank and the description when there is one (so an
// empty part number leaves a leading blank); empty when both are.
QString BillLineDescription(const BillRow &row);

// The whole bill request, envelope included: the vendor; TxnDate (the invoice date when chosen
// and valid, else today); DueDate only when chosen and valid; RefNumber and Memo only when not
// empty; an ItemLineAdd for each ticked row, the order's lines first, then the charges. A line carries
// ItemRef (a charge only when it has an item), Desc always, Quantity and Cost only when their
// cells are not empty.
void WriteBillAdd(XMLBuilder &builder, const BillForm &form, const QDate &today);

// ----- The answer -----

struct BillReading {
    enum class Kind {
        Recorded,      // every line the package returned was recorded (also after a warning)
        VendorUnknown, // 3140: the package does not know the vendor (or a name the bill gives)
        Refused,       // 3180 or another error: message says it, nothing recorded
        Unreadable,    // not XML, no bill answer in it, or an answer without its status
        NotRecorded,   // the package holds the bill, but its lines could not be recorded
    };
    Kind kind = Kind::Unreadable;
    ExchangeMessage message;   // the box to show; empty for Recorded and VendorUnknown
    QString packageMessage;    // the package's own words (3140 and errors)
    QList<RecordedLine> lines; // the SentAP rows written
};

// The lines of one BillRet as they are recorded: each ItemLineRet with a Desc or a Quantity.
QList<RecordedLine> BillRetLines(const XmlElement &ret);

// Reads the package's answer to a bill and records each ItemLineRet with a Desc or a Quantity as
// a SentAP row of the order, sent today. The rows of one answer are written in one transaction,
// which also deletes the pending send of that key: when one fails none stays, and the box says
// the package holds the bill unrecorded. A refusal records nothing and leaves the pending send to
// its caller.
BillReading ReadBillResponse(const QSqlDatabase &db, const QString &answer, qint64 orderNumber,
                             const QDate &today, const QString &pendingKey = QString());

// ----- Sending -----

struct BillSendReport {
    bool sent = false; // the package took the bill and its lines were recorded
    int recorded = 0;  // SentAP rows written
    bool vendorAdded = false;
};

// Sends the bill as the bill window does: the checks; ticked rows already in SentAP for the order
// named in one question (Yes sends them again, No sends the others, or nothing when there are
// none); the request, naming the vendor by the whole name the package gave it (Vendor.QBName) where
// the shop keeps one, written down as a pending send first and carrying its key as the memo; the
// answer. A send whose answer never came or could not be read stays pending for the window's next
// opening to settle; one the package refused, or that never reached it, is dropped. On 3140 the user is
// asked whether to add the vendor; on OK the vendor goes to the package (its terms first) in the
// bill window's style, its answer is read, the vendor is marked sent only when the package holds
// it, and the bill goes once more. A second 3140, or an add that fails, shows the package's words
// and stops. Every box, questions included, goes to ask in order; the success box is the last.
BillSendReport SendBill(const QSqlDatabase &db, QbxmlExchange &exchange, const BillForm &form,
                        const ExchangeAsker &ask, const QDate &today);

// The bill window's vendor add (the add's own answer read and followed): true when the package
// holds the vendor afterwards, so the bill may go again. Boxes go to ask.
bool AddBillVendor(const QSqlDatabase &db, QbxmlExchange &exchange, qint64 vendorId,
                   const ExchangeAsker &ask);

// What the bill window does when it opens: the pending bills settled (PendingSends.h).
SettleReport SettleBillSends(const QSqlDatabase &db, QbxmlExchange &exchange);
