#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

// The rules of the vendor record: reading a Vendor row, the defaults of a new one, its save
// (add or edit) and its delete. Each write runs in one transaction (a part of the caller's when
// one is open on the connection) and, once committed, is announced to the open windows as a
// change of the lookup "Vendor"; inside a caller's transaction the caller announces it after
// its own commit (the record windows do), since nothing is committed before.

// The Vendor columns the vendor window shows and the save writes: every column but the key
// VendID and QBSent, which the accounting exchange keeps. Texts are kept as typed; a column
// without a value reads as empty text, and an empty text is written as empty text, never as
// no value.
struct VendorRecord {
    QString Company;
    bool Cotr = false; // an outside contractor
    QString Address1;
    QString Address2;
    QString Address3;
    QString City;
    QString State; // a States code
    QString Zip;
    QString Country; // a Country code
    QString Contact;
    QString Phone;
    QString Fax;
    QString Email;
    QString Attention;
    QString Shipping;
    QString Terms; // a Terms description
    QString FOB;
    QString OurNotes;
    QString BillAddress1;
    QString BillAddress2;
    QString BillAddress3;
    QString BillCity;
    QString BillState; // a States code
    QString BillZip;
    QString BillCountry; // a Country code
    QString BillContact;
    QString BillPhone;
    QString BillFax;
    QString BillEmail;
    QString AltContact;
    QString AltPhone;

    bool operator==(const VendorRecord &) const = default;
};

// The text columns of VendorRecord by their names in the table, in the order the window shows
// them, with the member that holds each (Company first; Cotr is not among them), and for a
// column typed into a line box: the box's objectName, its label and the most characters it takes.
// The window's boxes take their limits from here and a save refuses a longer text (CheckVendor).
// Look-up choices and the notes have no limit (0).
struct VendorTextColumn {
    const char *column;
    QString VendorRecord::*member;
    const char *control = nullptr;
    const char *label = nullptr;
    int limit = 0;
};
const QList<VendorTextColumn> &VendorTextColumns();

// What a check, save or delete came to.
struct VendorOutcome {
    enum Status {
        Done,     // saved or deleted; key is the row written
        Refused,  // a rule refused it: message and title to show
        NotFound, // the edited row has gone meanwhile: message to show
        Failed,   // the database failed: message (the reason), nothing was written
    };
    Status status = Done;
    QString message;
    QString title; // empty: the program's title
    QString focus; // a refusal's box (its objectName); empty: the name box
    qint64 key = 0;

    bool ok() const { return status == Done; }
};

// The name of the lookup whose change the saves and the delete announce.
QString VendorLookup();

// The record a Vendor row holds (a row read with SELECT * or any subset of the columns;
// columns without a value, or missing, read as empty text and Cotr as false).
VendorRecord VendorFromSqlRecord(const QSqlRecord &row);

// A new vendor: everything empty but the new-vendor defaults of SystemSettings (vShipping,
// vTerms, vFOB), each empty when it has no value or cannot be read.
VendorRecord NewVendorRecord(const QSqlDatabase &db);

// The test a vendor must pass before it is written: a name of at least one character (blanks
// count). Refused with "Vendor Name must be Present!", titled "Need Vendor Name!". Then each text
// longer than its box takes is refused with TextLengthError's text, titled as the program.
VendorOutcome CheckVendor(const VendorRecord &vendor);

// The most characters of a vendor's column (as VendorTextColumns spells it), 0 for no limit.
int VendorTextLimit(const char *column);

// Checks the vendor and inserts it with QBSent 0; Done carries the key the database gave it.
VendorOutcome AddVendor(const QSqlDatabase &db, const VendorRecord &vendor);

// Checks the vendor and writes it over the row of vendId, leaving QBSent as it is, and gives
// the vendor's copies of its name in POVendor and RFQVendor that name (every edit rewrites
// them, so copies left behind by an earlier failure come right). NotFound when the row has
// gone meanwhile.
VendorOutcome UpdateVendor(const QSqlDatabase &db, qint64 vendId, const VendorRecord &vendor);

// The first table whose rows name the vendor, tested in this order: "TimeLog" (CotrNo, its
// contracted work), "POVendor" and "RFQVendor" (VendorID); empty when none does; nullopt
// and *error when a read fails.
std::optional<QString> VendorRelatedTable(const QSqlDatabase &db, qint64 vendId, QString *error = nullptr);

// What the user is told when a vendor with related rows is to be deleted, and its title.
QString VendorHasRelatedRecordsMessage();
QString VendorDeleteTitle();

// Deletes the vendor unless rows of VendorRelatedTable name it, tested in the same transaction
// so no such row can slip in between: Refused with VendorHasRelatedRecordsMessage. A vendor
// that has gone already counts as deleted.
VendorOutcome DeleteVendor(const QSqlDatabase &db, qint64 vendId);
