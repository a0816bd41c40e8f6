#pragma once

#include "PurchaseOrderRules.h"
#include "QuotationRules.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

// How requests for quotation come into being and go: a new group with its first vendor request, one
// more vendor request in a group, a group copied from another as a template, a vendor request turned
// into a purchase order, and the deletion of a group or of one request. Each write is one
// transaction of its own that either does all it says or nothing; a refusal or a failure comes back
// with its message for the window to say. No widgets.

// ----- How a new request is made -----

// The ways the choice of how to make a new request hands on.
inline const QString kRfqAllNew = QStringLiteral("allnew");
inline const QString kRfqNewGroupCopy = QStringLiteral("newgroupcopy");
inline const QString kRfqNewVendor = QStringLiteral("newvendor");
inline const QString kRfqNewVendorCopy = QStringLiteral("newvendorcopy");

// The way chosen: option 0 a new group, 1 a copy of the group shown, 2 one more vendor in it, with
// its lines carried forward while the check box is ticked (read for option 2 only).
QString RfqNewStyle(int option, bool carryLines);

// ----- The vendors a request may go to -----

// The vendor list of a new request (VendID, Company) by company: every vendor for a new group
// (group 0), otherwise those without a request in the group yet. Its values are VendorListValues.
QString RfqVendorListSql(qint64 group);
QVariantList RfqVendorListValues(qint64 group);
// Whether that list has a vendor; nullopt with *error when the read failed.
std::optional<bool> RfqAnyVendorOffered(const QSqlDatabase &db, qint64 group, QString *error = nullptr);
inline const QString kRfqNoVendorLeft =
    QStringLiteral("All available Vendors have already been included in this RFQ group!");
inline const QString kRfqNoVendorChosen = QStringLiteral("You must select a Vendor!");
inline const QString kRfqVendorTitle = QStringLiteral("Error!");

// ----- The writes -----

// What a write made, or why it made nothing.
struct RfqWrite {
    enum Status {
        Done,
        Refused, // the rows it needed are gone or taken meanwhile; nothing was written
        Failed,  // the database failed; nothing was written
    };
    Status status = Failed;
    qint64 number = 0; // the new group's number, or the new purchase order's
    QString vOrderKey; // the new vendor request's key, when one was made
    QString message;   // why not, when not done
    bool done() const { return status == Done; }
};

// The vendor's current record is gone, or the vendor has a request in the group already (another
// workstation added it after the list was read).
inline const QString kRfqVendorGone =
    QStringLiteral("This Vendor is no longer in the Vendor list. Select another Vendor.");
inline const QString kRfqVendorTaken =
    QStringLiteral("This Vendor has already been included in this RFQ group. Select another Vendor.");
inline const QString kRfqGroupGone = QStringLiteral("This RFQ group has been deleted by another user.");

// A new group, not complete, with the vendor's request in it (the vendor's current address and terms
// copied, its OurNotes as the request's notes). The group's number is the one its own insert got.
RfqWrite CreateRfqGroup(const QSqlDatabase &db, qint64 vendId);
// One more vendor request in a stored group, the vendor read afresh; refused when the vendor is gone,
// already asked in the group, or the group is gone.
RfqWrite AddRfqVendorRequest(const QSqlDatabase &db, qint64 group, qint64 vendId);

// One vendor request of a template copy: its key and the keys of its lines to copy, in order.
struct RfqCopiedRequest {
    QString vOrderKey;
    QStringList itemKeys;
};
// A new group copied from the template group: its title and ship-to address (no dates, not
// complete), and under it each request given with the lines given, keys moved into the new group,
// the lines keeping their numbers and figures. Refused when the template, a request or a line is
// gone; a row the database refuses fails the whole copy.
RfqWrite CopyRfqGroup(const QSqlDatabase &db, qint64 templateGroup, const QList<RfqCopiedRequest> &requests);

// A purchase order from a vendor request (through insertPurchaseOrder): the group's title and
// ship-to address, dated `today`, required on `required`, active, the request's vendor copy as
// stored, and the lines given (by their keys, in that order) numbered 1 to n with the quoted prices.
// Refused when the request or one of the lines is gone, or no line is given.
RfqWrite RfqToPurchaseOrder(const QSqlDatabase &db, const QString &vOrderKey, const QStringList &itemKeys,
                            const QDate &required, const QDate &today);
inline const QString kRfqLineGone =
    QStringLiteral("A line of this RFQ has been changed or deleted by another user. Nothing was written.");
inline const QString kRfqRequestGone =
    QStringLiteral("This RFQ has been deleted by another user. Nothing was written.");

// ----- Deleting -----

// How many vendor requests the stored group has; nullopt with *error when the read failed.
std::optional<int> RfqRequestCount(const QSqlDatabase &db, qint64 group, QString *error = nullptr);
// The group to show once `group` is deleted: the one before it, else the one after it, else 0.
std::optional<qint64> RfqGroupAfterDelete(const QSqlDatabase &db, qint64 group, QString *error = nullptr);
// A whole group with its requests and lines, or one request with its lines, in one transaction;
// false with *error, and nothing deleted.
bool DeleteRfqGroup(const QSqlDatabase &db, qint64 group, QString *error = nullptr);
bool DeleteRfqVendorRequest(const QSqlDatabase &db, const QString &vOrderKey, QString *error = nullptr);

// ----- Printing -----

// The selection of one vendor request within its group:
// "({rfq.ponumber} = 12) and ({RFQVendor.vorderkey} = '12-7')".
QString RfqReportFormula(qint64 group, const QString &vOrderKey);
inline const QString kRfqReportTitle = QStringLiteral("RFQ Report");
