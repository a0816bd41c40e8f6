#pragma once

#include "PurchaseOrderRules.h"

#include <QList>
#include <QStringList>

class LookupList;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The address boxes that a purchase order and a request for quotation show alike, under the same
// control names: the ship-to address of the header and the record's own copy of its vendor's
// address and terms. The state, country and terms boxes list their tables with a none entry; a
// code a record holds that its list lacks is kept and written back (LookupList::showStoredCode).
// The title, dates and the vendor's number and company are each window's own.
class PurchaseAddressBoxes {
public:
    struct Boxes {
        QLineEdit *ship2Name;
        QLineEdit *ship2Address1;
        QLineEdit *ship2Address2;
        QLineEdit *ship2Address3;
        QLineEdit *ship2City;
        QComboBox *ship2State;
        QLineEdit *ship2Zip;
        QComboBox *ship2Country;
        QLineEdit *ship2Email;
        QLineEdit *mailAddress1;
        QLineEdit *mailAddress2;
        QLineEdit *mailAddress3;
        QLineEdit *mailCity;
        QComboBox *mailState;
        QLineEdit *mailZip;
        QComboBox *mailCountry;
        QLineEdit *contact;
        QComboBox *terms;
        QLineEdit *shipping;
        QLineEdit *fob;
        QLineEdit *phone;
        QLineEdit *fax;
        QPlainTextEdit *notes;
        QLineEdit *email;
    };

    // The boxes of a form that names them as the order and request windows do.
    template <class Form> static Boxes of(Form *ui) {
        return {ui->txtShip2Name,  ui->txtShip2Address1, ui->txtShip2Address2, ui->txtShip2Address3,
                ui->txtShip2City,  ui->dbcShip2State,    ui->txtShip2Zip,      ui->dbcShip2Country,
                ui->txtShip2Email, ui->txtVMailAddress1, ui->txtVMailAddress2, ui->txtVMailAddress3,
                ui->txtVMailCity,  ui->dbcState,         ui->txtZip,           ui->dbcMailCountry,
                ui->txtVContact,   ui->dbcTerms,         ui->txtVShipping,     ui->txtVFOB,
                ui->txtvPhone,     ui->txtvFax,          ui->txtVNotes,        ui->txtEmail};
    }

    // Makes the code boxes' lists; nothing is read until reloadCodes.
    explicit PurchaseAddressBoxes(const Boxes &boxes);

    // Reads the states, countries and terms again; the errors of the lists that could not be read,
    // in order (each list then keeps what it showed).
    QStringList reloadCodes();

    // The ship-to address of the header, shown and as typed (the other header fields untouched).
    void showShipTo(const PurchaseOrderHeader &header);
    void readShipTo(PurchaseOrderHeader *header) const;
    // The vendor copy's address and terms, shown and as typed (its vendor number and company
    // untouched); clearVendor empties them.
    void showVendor(const VendorCopy &vendor);
    void clearVendor();
    void readVendor(VendorCopy *vendor) const;

private:
    Boxes m_boxes;
    QList<LookupList *> m_codeLists; // ship-to state and country, mail state and country, terms
    LookupList *m_ship2State;
    LookupList *m_ship2Country;
    LookupList *m_mailState;
    LookupList *m_mailCountry;
    LookupList *m_terms;
};
