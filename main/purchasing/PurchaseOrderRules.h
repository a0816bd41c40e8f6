#pragma once

#include "Money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

class QSqlQuery;

// Purchase orders as the purchase-order window holds them, and their save: the header (PO), the
// order's own copy of its vendor (POVendor) and its lines (POItem), with the receipts (POReceived)
// that hang on the lines. No widgets: the window, the quotation conversion and the inventory's
// ordering all write orders through here.

// One line of an order.
struct PurchaseLine {
    qint64 id = 0;        // POItem.ID as the line was loaded; 0 for a line added since
    bool deleted = false; // taken out in the window: its stored row goes with the next save
    qint64 itemNumber = 0;
    QString partNumber;
    QString description;
    QString manufacturer;
    QString type; // a LineItemType code
    qint64 estimate = 0; // 0: none
    qint64 job = 0;      // 0: none
    QString unit;
    Money unitPrice; // to four decimals
    qint64 quantity = 0;
    double received = 0; // as loaded; a save writes the sum of the line's receipts
    QString delivery;
    QString notes;

    // Quantity x unit price, rounded to cents: what the line costs and what is stored.
    Money total() const;
};

// The header and ship-to address.
struct PurchaseOrderHeader {
    QString title;
    QDate poDate;  // invalid: none (stored as Null)
    QDate reqDate; // likewise
    QString ship2Name;
    QString ship2Address1;
    QString ship2Address2;
    QString ship2Address3;
    QString ship2City;
    QString ship2State;   // a States code
    QString ship2Zip;
    QString ship2Country; // a Country code
    QString ship2Email;
};

// The order's own copy of its vendor.
struct VendorCopy {
    qint64 vendorId = 0; // 0 with an empty company: no vendor chosen
    QString company;
    QString mailAddress1;
    QString mailAddress2;
    QString mailAddress3;
    QString mailCity;
    QString mailState;   // a States code
    QString mailZip;
    QString mailCountry; // a Country code
    QString contact;
    QString terms;       // a Terms description
    QString shipping;
    QString fob;
    QString phone;
    QString fax;
    QString notes;
    QString email;

    bool isChosen() const { return vendorId != 0 || !company.isEmpty(); }
};

struct PurchaseOrder {
    qint64 poNumber = 0; // 0: a new order
    PurchaseOrderHeader header;
    VendorCopy vendor;
    QList<PurchaseLine> lines; // in the window's order, deleted lines included
};

// ----- Figures and their texts -----

// Quantity x unit price rounded to cents; the unit price counts to four decimals.
Money LineTotal(qint64 quantity, Money unitPrice);
// The sum of the lines' totals, deleted lines left out.
Money OrderTotal(const QList<PurchaseLine> &lines);
// Gives the lines that are not deleted the numbers 1, 2, 3 ... in their order; deleted lines keep
// theirs.
void RenumberLines(QList<PurchaseLine> *lines);
// How many lines are not deleted.
int VisibleLineCount(const QList<PurchaseLine> &lines);
// A line from the add dialog goes in last, as a line not stored and with nothing received, numbered
// after the lines that are not deleted; its index in the list.
int AppendNewLine(QList<PurchaseLine> *lines, const PurchaseLine &typed);
// What the edit dialog typed goes into the line; the line keeps its stored row, its number, what it
// has received and whether it is deleted.
void TakeTypedLine(PurchaseLine *line, const PurchaseLine &typed);

// A unit price as the line list shows it: the currency symbol, then the price in the user's locale
// with four decimals, as the money boxes show it ("$1,212.5000", "$0.5000").
QString UnitPriceText(Money price, const QString &currencySymbol);
// A line total as the line list shows it: as the price with two decimals ("$1.50", "$0.34").
QString LineTotalText(Money total, const QString &currencySymbol);
// An amount with at least one digit before the point and two after it ("1.50", "0.34"), for the
// line dialog's total box.
QString AmountText(Money amount);
// A received or ordered quantity in the user's locale, whole where it is whole ("5", "2.5").
QString QuantityText(double quantity);
// "Total Cost = $1234.50": the order's total as the window shows it.
QString OrderTotalText(Money total, const QString &currencySymbol);

// The module whose default report "Quick &Report Shown" previews, and the selection formula of one
// order: "({po.ponumber} = 1042)".
inline const QString kPurchaseOrderReportModule = QStringLiteral("PO");
QString PurchaseOrderReportFormula(qint64 poNumber);

// ----- Columns that orders and requests for quotation share -----

// The header's columns, named alike in PO and RFQ, and a header's values in their order (an empty
// date as Null).
QStringList HeaderColumns();
QVariantList HeaderValues(const PurchaseOrderHeader &header);
// The vendor copy's columns, named alike in POVendor and RFQVendor, VendorID and Company first, and a
// copy's values in their order.
QStringList VendorCopyColumns();
QVariantList VendorCopyValues(const VendorCopy &vendor);
// A line's own columns as the line writer writes them, named alike in POItem and RFQItem (not its
// keys, its number or what it received), and a line's values in their order: its unit price to
// four decimals, its total as total() gives it.
QStringList LineValueColumns();
QVariantList LineValues(const PurchaseLine &line);

// The line columns, named alike in POItem and RFQItem, that LineFromQuery reads, in its order.
QString LineColumns();
// A line from a query standing on a row whose first fields are LineColumns() (Null texts as
// empty, Null numbers as 0); its ID and received quantity are left 0.
PurchaseLine LineFromQuery(const QSqlQuery &query);

// ----- Reading -----

// The header of a PO row (Null texts as empty, dates as stored days).
PurchaseOrderHeader HeaderFromRecord(const QSqlRecord &record);
// A vendor copy from a row of POVendor or RFQVendor, which name their fields alike (Null texts as
// empty).
VendorCopy VendorCopyFromRecord(const QSqlRecord &record);
// The order's vendor copy: nullopt when it has none (or, with *error, when the read failed).
std::optional<VendorCopy> LoadVendorCopy(const QSqlDatabase &db, qint64 poNumber, QString *error = nullptr);
// A vendor's current record as a vendor copy (its OurNotes as the copy's notes): nullopt when the
// vendor is no longer there (or, with *error, when the read failed).
std::optional<VendorCopy> VendorCopyFromVendor(const QSqlDatabase &db, qint64 vendId, QString *error = nullptr);
// The order's lines by item number (then ID), each with its ID. False with *error when the read failed.
bool LoadPurchaseLines(const QSqlDatabase &db, qint64 poNumber, QList<PurchaseLine> *lines,
                       QString *error = nullptr);
// The ship-to address a new order starts with (the system preferences); empty when there is none.
PurchaseOrderHeader DefaultShipTo(const QSqlDatabase &db);

// ----- Saving -----

// What the Save command tests before anything is written.
enum class PurchaseOrderCheck { Ok, NoVendor, NoLines };
PurchaseOrderCheck CheckPurchaseOrder(const PurchaseOrder &order);
// The refusal's text; its title is kPurchaseOrderCheckTitle.
QString PurchaseOrderCheckMessage(PurchaseOrderCheck check);
inline const QString kPurchaseOrderCheckTitle = QStringLiteral("Error!");

struct PurchaseOrderSave {
    enum Status {
        Done,
        Refused, // a check, or the stored lines are not those loaded; nothing was written
        Failed,  // the database failed; message says why
    };
    Status status = Failed;
    qint64 poNumber = 0;
    QString message;
};

// The refusal of an edit whose order's stored lines changed since they were loaded.
QString LinesChangedMessage();

// Writes the order inside the caller's write transaction (the window's save): a new order
// (poNumber 0) through insertPurchaseOrder; an existing one by updating its header and vendor copy
// (adding the copy when it has none), deleting exactly the rows its lines were loaded from and
// inserting its lines anew under new IDs, numbered as they stand, each loaded line's receipts moved
// to its new row and every line's received quantity written from its receipts. The check runs
// first, then each line's quantity and price against the line dialogs' limits; an edit whose
// order's stored lines are not those loaded is refused. After a refusal or a failure the caller
// rolls back. Announces what it wrote: the order (added or changed), its lines (a new order's
// added; an edited one's loaded rows removed and the rows written in their place added) and, when
// kept lines carried receipts, the receipts (any row).
PurchaseOrderSave savePurchaseOrder(const QSqlDatabase &db, const PurchaseOrder &order);

// Deletes the order with its receipts, lines and vendor copy inside the caller's write transaction,
// and announces the order and its lines removed (and its receipts, any row, when it had lines).
// Stock taken in from its receipts stays in the inventory. False with *error; the caller rolls back.
bool deletePurchaseOrder(const QSqlDatabase &db, qint64 poNumber, QString *error = nullptr);

// A new order, active and not complete, with its vendor copy and its lines (the deleted ones left
// out, the others stored under the item numbers they carry, nothing received), inside the caller's
// write transaction. The new PONumber, or nullopt with *error; the caller then rolls back.
std::optional<qint64> insertPurchaseOrder(const QSqlDatabase &db, const PurchaseOrderHeader &header,
                                          const VendorCopy &vendor, const QList<PurchaseLine> &lines,
                                          QString *error = nullptr);

// A new order made from another (the template) inside the caller's write transaction: the
// template's title and ship-to address, dated today (`today`) and required on `required`, active,
// with the template's vendor copy as it stands and the chosen lines (template line IDs, in their
// order) numbered 1, 2, 3 ... without what they received. Refused, with *error, when the template
// has no vendor copy, no chosen line is still on it, or a line cannot be written; the caller then
// rolls back. The new PONumber.
std::optional<qint64> copyPurchaseOrder(const QSqlDatabase &db, qint64 templateNumber,
                                        const QList<qint64> &lineIds, const QDate &required,
                                        const QDate &today, QString *error = nullptr);

// Says, inside the write's transaction, that a new order and its lines were made (copied, or
// converted from a quotation).
void AnnounceNewPurchaseOrder(const QSqlDatabase &db, qint64 poNumber);

// ----- The line dialogs' look-ups -----

// The estimate numbers a line may name, newest first; the unshipped jobs' numbers likewise.
QString EstimateNumbersSql();
QString UnshippedJobNumbersSql();

// A vendor's part-number history: the lines of every order whose vendor copy names the vendor. The
// statements take their values bound, in the order given.
// Distinct part numbers, in order; values {vendId}.
QString VendorPartNumbersSql();
QVariantList VendorPartNumbersValues(qint64 vendId);
// The distinct non-empty descriptions, or units, of the vendor's lines of one part number, in order;
// values {vendId, partNumber} (VendorPartValues).
QString VendorPartDescriptionsSql();
QString VendorPartUnitsSql();
QVariantList VendorPartValues(qint64 vendId, const QString &partNumber);
// Those descriptions and units read; nullopt with *error when the read failed.
// PartHistoryValues runs any such statement of values {vendId, partNumber} (a request's too).
std::optional<QStringList> PartHistoryValues(const QSqlDatabase &db, const QString &sql, qint64 vendId,
                                             const QString &partNumber, QString *error = nullptr);
std::optional<QStringList> VendorPartDescriptions(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                                                  QString *error = nullptr);
std::optional<QStringList> VendorPartUnits(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                                           QString *error = nullptr);
// Whether the vendor has any line to pick a part number from; nullopt with *error when the read failed.
std::optional<bool> VendorHasPartHistory(const QSqlDatabase &db, qint64 vendId, QString *error = nullptr);
// Makes the description, or the unit, the common one of the part number: on every line of the
// vendor's orders of that part number, in one statement of its own transaction. False with *error.
bool SetCommonDescription(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                          const QString &description, QString *error = nullptr);
bool SetCommonUnit(const QSqlDatabase &db, qint64 vendId, const QString &partNumber, const QString &unit,
                   QString *error = nullptr);

// The line dialogs' checks, in order; empty when the line may go into the order.
struct LineCheck {
    QString message; // empty: accepted
    QString focus;   // the control to put the focus in
    bool ok() const { return message.isEmpty(); }
};
// The quantity is whole, 1 to kMaxLineQuantity; the price (nullopt: not an amount) 0 to kMaxUnitPrice.
LineCheck CheckLine(const QString &partNumber, const QString &description, const QString &unit,
                    const QString &quantityText, const std::optional<Money> &price);
// The figures alone, as CheckLine tests them last: the quantity, then the price.
LineCheck CheckLineFigures(const QString &quantityText, const std::optional<Money> &price);
// The figures of every line not taken out, as a save tests them whoever built the lines: the first
// line's refusal that does not pass, empty when all do.
LineCheck CheckLinesFigures(const QList<PurchaseLine> &lines);
// A line as a line dialog has it typed, for the checks of its OK.
struct LineEntry {
    QString partNumber;
    QString description;
    QString unit;
    QString type;   // a LineItemType code; empty when none is chosen
    QString number; // the estimate's or job's number as shown beside the type
    QString quantityText;
    std::optional<Money> price; // nullopt: not an amount
};
// A typed quantity: a whole number 1 to kMaxLineQuantity (blanks around do not count), else nullopt.
std::optional<qint64> ReadLineQuantity(const QString &text);
inline const QString kLineCheckTitle = QStringLiteral("Error");
// The quantity and price limits of a line.
inline constexpr qint64 kMaxLineQuantity = 9'999'999;
inline const Money kMaxUnitPrice = Money::fromUnits(9'999'999 * Money::UnitsPerWhole);
