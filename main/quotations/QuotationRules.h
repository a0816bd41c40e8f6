#pragma once

#include "DataChanges.h"

#include "Money.h"
#include "PurchaseOrderRules.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

// Requests for quotation as the quotation window holds them, and their writes. A group (RFQ row,
// keyed by its number) holds what every vendor is asked alike: its title, dates and ship-to address
// (the same fields a purchase order's header has, so the header type is shared). Each vendor asked
// has a vendor request (RFQVendor, keyed by its VOrderKey "group-vendor") with a copy of the vendor's
// address and terms, and the request has its own lines (RFQItem, keyed "group-vendor-line"). Lines
// carry the fields of a purchase-order line. No widgets: the window, its dialogs and the conversion
// into a purchase order all come through here.

// ----- Keys -----

// The text keys of vendor requests and their lines: numbers in plain digits joined by hyphens.
class RfqKey {
public:
    // "12-7": group 12, vendor 7.
    static QString vOrderKey(qint64 group, qint64 vendId);
    // "12-7-3": line 3 of the request 12-7.
    static QString itemKey(const QString &vOrderKey, qint64 itemNumber);
    // A request's or a line's key read back; nullopt when the text is not such a key (each part
    // plain digits, two parts or three).
    static std::optional<RfqKey> read(const QString &text);
    // The key of a copy in another group: the new group number in front of everything after the
    // first hyphen ("12-7-3" into 15 gives "15-7-3"); nullopt when the text is not a key.
    static std::optional<QString> intoGroup(const QString &key, qint64 group);

    qint64 group = 0;
    qint64 vendId = 0;
    std::optional<qint64> itemNumber; // only in a line's key
};

// ----- What the window holds -----

// One vendor request: its key, the group and vendor it joins, and the vendor's copied address and
// terms (vendor.vendorId and vendor.company as stored).
struct RfqVendorRequest {
    QString vOrderKey;
    qint64 group = 0;
    VendorCopy vendor;
};

// The group as the window holds it, with the request shown and that request's lines (deleted lines
// kept, marked, in the window's order). Lines use PurchaseLine; its id and received stay 0 here.
struct RfqShown {
    qint64 group = 0;
    PurchaseOrderHeader header;
    RfqVendorRequest request;
    QList<PurchaseLine> lines;
};

// Help topics of the window by what it is doing.
inline constexpr int kRfqHelpBrowse = 16000;
inline constexpr int kRfqHelpNew = 16010;
inline constexpr int kRfqHelpEdit = 16100;

// The module whose default report prints a request.
inline const QString kRfqReportModule = QStringLiteral("RFQ");

// ----- Reading -----

// A group's header from its RFQ row (Null texts as empty, dates as stored days).
PurchaseOrderHeader RfqHeaderFromRecord(const QSqlRecord &record);
// The group's vendor requests ordered by company; nullopt with *error when the read failed.
std::optional<QList<RfqVendorRequest>> LoadVendorRequests(const QSqlDatabase &db, qint64 group,
                                                          QString *error = nullptr);
// The request's lines by item number; false with *error when the read failed.
bool LoadRfqLines(const QSqlDatabase &db, const QString &vOrderKey, QList<PurchaseLine> *lines,
                  QString *error = nullptr);

// ----- Saving -----

// What Save tests before anything is written: at least one line that is not deleted.
enum class RfqCheck { Ok, NoLines };
RfqCheck CheckRfq(const QList<PurchaseLine> &lines);
// "You must have at least One (1) Line Item to save this record!", titled kRfqCheckTitle.
QString RfqCheckMessage(RfqCheck check);
inline const QString kRfqCheckTitle = QStringLiteral("Error!");

struct RfqSave {
    enum Status {
        Done,
        Refused, // a check failed, or the vendor request is no longer stored; nothing was written
        Failed,  // the database failed; message says why
    };
    Status status = Failed;
    QString message;
};

// Writes the group's header, the shown request's address and terms and its lines inside the
// caller's write transaction: the lines that are not deleted are stored numbered 1 to n in their
// order, under keys made from the request's key, with the request's group and vendor; every other
// stored line of the request goes. A request deleted elsewhere is refused (nothing written). After
// a refusal or a failure the caller rolls back.
RfqSave saveRFQ(const QSqlDatabase &db, const RfqShown &shown);

// Says, inside the write's transaction, that the group changed as `kind` tells (0: any group) and
// that its requests and lines changed as `rows` tells; their keys are texts, so any row of each.
void AnnounceRfqChange(const QSqlDatabase &db, qint64 group, DataChange::Kind kind,
                       DataChange::Kind rows = DataChange::Kind::Changed);

// Takes back what a creation made and the user abandoned, in a transaction of its own: a new group
// with its vendor requests (and any line), or one new vendor request (and any line) of a group that
// stays. False with *error; then nothing was removed.
bool RemoveNewGroup(const QSqlDatabase &db, qint64 group, QString *error = nullptr);
bool RemoveNewVendorRequest(const QSqlDatabase &db, const QString &vOrderKey, QString *error = nullptr);

// ----- The line dialogs' look-ups: the vendor's earlier request lines -----

// Distinct part numbers of the vendor's request lines, in order; values {vendId}.
QString RfqPartNumbersSql();
// The distinct non-empty descriptions, or units, of the vendor's lines of one part number, in order;
// values {vendId, partNumber}.
QString RfqPartDescriptionsSql();
QString RfqPartUnitsSql();
// Makes the description, or the unit, the common one of the part number on every request line of
// the vendor with that part number, in every group, in one statement of its own transaction.
// False with *error.
bool SetCommonRfqDescription(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                             const QString &description, QString *error = nullptr);
bool SetCommonRfqUnit(const QSqlDatabase &db, qint64 vendId, const QString &partNumber, const QString &unit,
                      QString *error = nullptr);
// Those look-ups read: whether the vendor has any request line to pick a part number from, and the
// descriptions or units of one part number; nullopt with *error when the read failed.
std::optional<bool> RfqHasPartHistory(const QSqlDatabase &db, qint64 vendId, QString *error = nullptr);
std::optional<QStringList> RfqPartDescriptions(const QSqlDatabase &db, qint64 vendId,
                                               const QString &partNumber, QString *error = nullptr);
std::optional<QStringList> RfqPartUnits(const QSqlDatabase &db, qint64 vendId, const QString &partNumber,
                                        QString *error = nullptr);

// ----- The line dialogs' checks -----

// OK's checks of a request line, in order: part number, description and unit present (a missing
// unit puts the focus back in the part number, whose history fills it), a Job line's job and an
// Estimate line's estimate chosen, then the quantity and price as a purchase-order line has them.
// Titled kLineCheckTitle.
LineCheck CheckRfqLine(const LineEntry &entry);
