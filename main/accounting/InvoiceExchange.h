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

// The invoice exchange, without widgets: the lists the invoice window offers (customers with
// jobs, their purchase-order numbers, the jobs of one order), the invoice request built from the
// lines the window holds, the terms request that goes before it, the reading of the package's
// answer with the recording of the confirmed lines in SentInvoice, and the customer add that
// runs when the package does not know a name. Boxes go to the asker the window gives, in order.

// ----- The lists -----

// The customers that have at least one job (activeOnly: one not shipped yet): CustID, Company,
// by Company.
QString InvoiceCustomerSql(bool activeOnly);
// The purchase-order numbers of one customer's jobs (bind the CustID), highest first; a job
// without a number is not offered. The same number of another customer stays apart.
QString InvoiceOrderSql(bool activeOnly);
// The jobs of one customer's purchase order (bind the CustID, then the number), by job number:
// JJobNo, PartNo, Description, JQuantity, InvoiceEach and SQuantity, the pieces shipped (Null
// when the job has no shipment).
QString InvoiceJobSql(bool activeOnly);
// Whether the customer has a job on that order that is not shipped yet; nullopt, with *error,
// when the database failed.
std::optional<bool> OrderHasActiveJob(const QSqlDatabase &db, qint64 custId, const QString &po,
                                      QString *error = nullptr);

// ----- The request -----

// One line of the invoice as the window holds it: a job row or the optional line.
struct InvoiceLine {
    bool ticked = false;
    QString item;
    QString partNo;
    QString description;
    std::optional<double> quantity; // none: the cell is empty and no Quantity goes
    std::optional<Money> rate;      // none: the cell is empty and no Rate goes
};

// What the window sends: the customer and purchase order chosen and its lines.
struct InvoiceDraft {
    qint64 custId = 0;
    QString po;
    QList<InvoiceLine> jobLines;
    InvoiceLine optionalLine;
    QString memo; // the key of the pending send, which the package keeps with the invoice
};

// What the lines allow: nothing ticked, lines to send, or a ticked job row without an item.
enum class InvoiceLineStatus { Nothing = 0, Lines = 1, MissingItem = 2 };
InvoiceLineStatus CheckInvoiceLines(const InvoiceDraft &draft);

// The line's Desc. A job row: its part number, then a blank and its description when there is
// one (so " Bolt" without a part number). The optional line: the two joined by a blank only when
// both are there. Empty when both are.
QString InvoiceLineDesc(const InvoiceLine &line, bool jobLine);

// The invoice request, envelope included: the customer (a Customer row's fields) with both
// addresses, the purchase order, TermsRef when termsRef and the customer has terms, FOB (empty
// when it has none), the memo when the draft has one, then a line for each ticked job row and for the ticked
// optional line (with ItemRef only when it names an item). Returns what the lines allowed; with anything but
// Lines the builder holds no whole request.
InvoiceLineStatus WriteInvoiceAdd(XMLBuilder &builder, const NameFields &customer, const InvoiceDraft &draft,
                                  bool termsRef);

// The terms request of the invoice window (requestID "1"); StdDueDays only with dueDays.
void WriteInvoiceTermsAdd(XMLBuilder &builder, const QString &terms, std::optional<qint64> dueDays);

// The Customer row's fields (keys in lower case, Null as empty text); nullopt, with *error, when
// the row is gone or the database failed.
std::optional<NameFields> ReadInvoiceCustomer(const QSqlDatabase &db, qint64 custId, QString *error);
// The days of the terms of that description: none when no Terms row or no days are there;
// nullopt, with *error, when the database failed.
std::optional<std::optional<qint64>> TermsDueDays(const QSqlDatabase &db, const QString &terms,
                                                  QString *error);

// ----- The answer -----

struct InvoiceAnswer {
    enum class Kind {
        Added,        // the package added the invoice and its lines are recorded
        UnknownName,  // 3140: the package does not know a name the invoice gives
        PackageError, // the package refused the invoice
        Unreadable,   // not XML, or no invoice response in it
        NotRecorded,  // the package holds the invoice, but its lines could not be recorded
    };
    Kind kind = Kind::Unreadable;
    QList<ExchangeMessage> messages; // to show in order: warnings, then the error or the failure
    QString packageMessage;          // the package's words with a 3140
    QString invoiceNo;
    int recorded = 0; // SentInvoice rows written
};

// The lines of one InvoiceRet as they are recorded: each InvoiceLineRet with its Desc, its Quantity
// when given, and the RefNumber before it (*invoiceNo, which carries on from one Ret to the next).
QList<RecordedLine> InvoiceRetLines(const XmlElement &ret, QString *invoiceNo);

// Reads the answer to the invoice request and records each InvoiceLineRet as a SentInvoice row
// (POID po, InvoiceNo the RefNumber before it, Desc, Quantity when given, SentDate day), all rows
// of the answer in one transaction, which also deletes the pending send of that key when the
// package holds the invoice: when one fails, none stay and the message names the invoice the
// package holds unrecorded. A warning is said and the lines are recorded; an error or a 3140
// records nothing and leaves the pending send to its caller.
InvoiceAnswer ReadInvoiceAnswer(const QSqlDatabase &db, const QString &answer, const QString &po,
                                const QDate &day, const QString &pendingKey = QString());

// ----- The customer add -----

// Adds the customer to the package as the invoice window does: the terms request first when it
// has terms (StdDueDays when the shop knows them), then its add (requestID "1", the addresses
// only with both bill lines), whose answer is followed box by box through ask. Marks QBSent 1
// when the package holds the customer (AddOutcome::marksSent). True when it does and the user
// did not stop on the way.
bool AddInvoiceCustomer(const QSqlDatabase &db, QbxmlExchange &exchange, qint64 custId,
                        const ExchangeAsker &ask);

// ----- Sending -----

inline const QString kInvoiceAddedText = QStringLiteral("Successfully added the Invoice.");
inline const QString kCustomerNotFoundText =
    QStringLiteral("Customer not found in Quickbooks Database. Add?");

struct InvoiceRun {
    bool added = false;
    QString invoiceNo;
    int recorded = 0;
};

// Sends the invoice of the draft: the lines are checked first ("No Records were selected.", "Please
// select an item type for each invoice line item."); ticked lines already in SentInvoice for the
// order are named in one question (Yes sends them again, No sends the others, or nothing when
// there are none); the customer's terms request; the invoice, written down as a pending send
// first and carrying its key as the memo; its answer read and recorded. A send whose answer never
// came or could not be read stays pending for the window's next opening to settle; one the package
// refused, or that never reached it, is dropped. When the package does not know a name (3140) the user is
// asked whether to add the customer; after OK the customer is added and the invoice goes once more; a second
// 3140, or an add the package did not take, ends with the package's words. Every box, the closing
// "Successfully added the Invoice." included, goes through ask in order; no answer, an unreadable one or an
// error is said and is never followed by that success.
InvoiceRun SendInvoice(const QSqlDatabase &db, QbxmlExchange &exchange, const InvoiceDraft &draft,
                       const ExchangeAsker &ask, const QDate &day = QDate::currentDate());

// What the invoice window does when it opens: the pending invoices settled (PendingSends.h).
SettleReport SettleInvoiceSends(const QSqlDatabase &db, QbxmlExchange &exchange);
