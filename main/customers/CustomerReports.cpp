#include "CustomerReports.h"

#include "MessageBox.h"
#include "ReportPreview.h"
#include "WindowBoxes.h"

#include <QWidget>

QString CustomerSelectionFormula(qint64 custId) {
    return QStringLiteral("{Customer.Custid} = %1").arg(custId);
}

QString VendorSelectionFormula(qint64 vendId) {
    return QStringLiteral("{Vendor.Vendid} = %1").arg(vendId);
}

void PrintAllCustomers(ReportControl &crp1) {
    PreviewDefaultReport(crp1, QStringLiteral("Customer"), QString(), QStringLiteral("Full Customer Report"));
}

void PrintShownCustomer(ReportControl &crp1, qint64 custId) {
    PreviewDefaultReport(crp1, QStringLiteral("Customer"), CustomerSelectionFormula(custId),
                         QStringLiteral("Customer Report"));
}

void PrintAllVendors(ReportControl &crp1) {
    PreviewDefaultReport(crp1, QStringLiteral("Vendor"), QString(), QStringLiteral("Full Vendor Report"));
}

void PrintShownVendor(ReportControl &crp1, qint64 vendId) {
    PreviewDefaultReport(crp1, QStringLiteral("Vendor"), VendorSelectionFormula(vendId),
                         QStringLiteral("Vendor Report"));
}

// The customer's bill and ship sets have two address lines, so its third main line goes nowhere;
// the invoice contact's alternate contact and phone, and the vendor's, are left as they are.

const AddressCopy &CustomerBillCopy() {
    static const AddressCopy copy{
        QStringLiteral("txtBillAddress1"),
        QStringLiteral("txtBillAddress1"),
        QStringLiteral("This will overwrite the bill address information in the invoice tab. Continue?"),
        {{QStringLiteral("txtBillAddress1"), QStringLiteral("txtAdd1")},
         {QStringLiteral("txtBillAddress2"), QStringLiteral("txtAdd2")},
         {QStringLiteral("txtBillCity"), QStringLiteral("txtCity")},
         {QStringLiteral("txtBillPostal"), QStringLiteral("txtZip1")},
         {QStringLiteral("dbcBillState"), QStringLiteral("dbcState")},
         {QStringLiteral("dbcBillCountry"), QStringLiteral("dbcCountry")}}};
    return copy;
}

const AddressCopy &CustomerShipCopy() {
    static const AddressCopy copy{
        QStringLiteral("txtShipAddress1"),
        QStringLiteral("txtShipAddress1"),
        QStringLiteral("This will overwrite the ship address information in the invoice tab. Continue?"),
        {{QStringLiteral("txtShipAddress1"), QStringLiteral("txtAdd1")},
         {QStringLiteral("txtShipAddress2"), QStringLiteral("txtAdd2")},
         {QStringLiteral("txtShipCity"), QStringLiteral("txtCity")},
         {QStringLiteral("txtShipPostal"), QStringLiteral("txtZip1")},
         {QStringLiteral("dbcShipState"), QStringLiteral("dbcState")},
         {QStringLiteral("dbcShipCountry"), QStringLiteral("dbcCountry")}}};
    return copy;
}

const AddressCopy &CustomerContactCopy() {
    // The invoice tab's boxes lock together, so the ship address's lock stands for them all.
    static const AddressCopy copy{
        QStringLiteral("txtShipAddress1"),
        QStringLiteral("txtInContact"),
        QStringLiteral("This will overwrite the contact information in the invoice tab. Continue?"),
        {{QStringLiteral("txtInContact"), QStringLiteral("txtContact")},
         {QStringLiteral("txtInEmail"), QStringLiteral("txtEmail")},
         {QStringLiteral("txtInPhone"), QStringLiteral("etxtPhone")},
         {QStringLiteral("txtInFax"), QStringLiteral("etxtFax")}}};
    return copy;
}

const AddressCopy &VendorRemitAddressCopy() {
    static const AddressCopy copy{
        QStringLiteral("BillAddress1"),
        QStringLiteral("BillAddress1"),
        QStringLiteral("This will overwrite the bill address information in the Bill To tab. Continue?"),
        {{QStringLiteral("BillAddress1"), QStringLiteral("txtAdd1")},
         {QStringLiteral("BillAddress2"), QStringLiteral("txtAdd2")},
         {QStringLiteral("BillAddress3"), QStringLiteral("txtAdd3")},
         {QStringLiteral("BillCity"), QStringLiteral("txtCity")},
         {QStringLiteral("BillZip"), QStringLiteral("txtZip1")},
         {QStringLiteral("dbcBillState"), QStringLiteral("dbcState")},
         {QStringLiteral("dbcBillCountry"), QStringLiteral("dbcCountry")}}};
    return copy;
}

const AddressCopy &VendorRemitContactCopy() {
    static const AddressCopy copy{
        QStringLiteral("BillAddress1"),
        QStringLiteral("BillContact"),
        QStringLiteral("This will overwrite the contact information in the Bill To tab. Continue?"),
        {{QStringLiteral("BillContact"), QStringLiteral("txtContact")},
         {QStringLiteral("BillEmail"), QStringLiteral("txtEmail")},
         {QStringLiteral("BillPhone"), QStringLiteral("etxtPhone")},
         {QStringLiteral("BillFax"), QStringLiteral("etxtFax")}}};
    return copy;
}

bool CopyAddress(QWidget *window, const AddressCopy &copy) {
    // The boxes are locked in Browse, so a copy happens only while the record is being typed.
    if (BoxLocked(window, copy.lockField))
        return false;
    // Only the first box is asked about: the others are overwritten whatever they hold.
    if (!BoxText(window, copy.firstTarget).isEmpty() &&
        ShowMessage(copy.question, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("Overwrite Information?"), QMessageBox::Ok) != QMessageBox::Ok)
        return false;
    for (const auto &[target, source] : copy.fields)
        SetBoxText(window, target, BoxText(window, source));
    return true;
}
