#pragma once

#include "ReportPreview.h" // PreviewDefaultReport

#include <QList>
#include <QPair>
#include <QString>

class ReportControl;
class QWidget;

// The report and copy buttons of the customer and vendor windows. None of them writes to the
// database: the reports only read it, and the copies fill the window's own boxes, which reach
// the row when the user saves the record.

// The formula that selects one customer or one vendor by its number.
QString CustomerSelectionFormula(qint64 custId);
QString VendorSelectionFormula(qint64 vendId);

// "Quick Report  &All" and "Quick &Report Shown" of the customer window.
void PrintAllCustomers(ReportControl &crp1);
void PrintShownCustomer(ReportControl &crp1, qint64 custId);
// The same two of the vendor window.
void PrintAllVendors(ReportControl &crp1);
void PrintShownVendor(ReportControl &crp1, qint64 vendId);

// One copy button: the box whose lock stops the copy, the box whose text makes it ask first, the
// question, and the boxes copied, each target with its source, in the order copied.
struct AddressCopy {
    QString lockField;
    QString firstTarget;
    QString question;
    QList<QPair<QString, QString>> fields; // target, source
};

// The customer window's "Copy to Bill Address", "Copy to Ship Address" and "Copy to Invoice Tab".
const AddressCopy &CustomerBillCopy();
const AddressCopy &CustomerShipCopy();
const AddressCopy &CustomerContactCopy();
// The vendor window's two "Copy to Remit Tab" buttons: address and contact.
const AddressCopy &VendorRemitAddressCopy();
const AddressCopy &VendorRemitContactCopy();

// Runs one copy on the window's boxes, found by name among its children. Nothing happens while
// the lock field is locked (read-only or disabled: the window is in Browse); when the first
// target holds text, the question is asked first and Cancel leaves every box as it was. A text
// box gets the source's text unchanged, an empty one included; a list gets the entry showing the
// source's text. True when the boxes were copied.
bool CopyAddress(QWidget *window, const AddressCopy &copy);

// The button handlers, for a window to connect in one line each.
inline bool CopyToCustomerBill(QWidget *customerWindow) {
    return CopyAddress(customerWindow, CustomerBillCopy());
}
inline bool CopyToCustomerShip(QWidget *customerWindow) {
    return CopyAddress(customerWindow, CustomerShipCopy());
}
inline bool CopyToCustomerInvoiceContact(QWidget *customerWindow) {
    return CopyAddress(customerWindow, CustomerContactCopy());
}
inline bool CopyToVendorRemitAddress(QWidget *vendorWindow) {
    return CopyAddress(vendorWindow, VendorRemitAddressCopy());
}
inline bool CopyToVendorRemitContact(QWidget *vendorWindow) {
    return CopyAddress(vendorWindow, VendorRemitContactCopy());
}
