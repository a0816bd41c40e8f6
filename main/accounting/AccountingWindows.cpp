#include "AccountingWindows.h"

#include "ImportExportWindow.h"
#include "SentRecordsWindow.h"
#include "StaffTermsWindows.h"
#include "WindowCatalogue.h"
#include "frmAP.h"
#include "frmInvoice.h"

namespace {
// A window whose opening cannot reach the package has told the user so and goes unseen.
template <class W> QWidget *openExchangeWindow() {
    auto *window = new W;
    if (!window->startUp()) {
        delete window;
        return nullptr;
    }
    return window;
}

// A history window opens with the right of the window that sends its documents and reads that
// window's purchase order; the menu item stays the sending window's, so it goes in without one.
template <class W>
void addSentRecords(WindowCatalogue &catalogue, const QString &name, const QString &right) {
    const WindowCatalogue::Factory create = [] {
        auto *window = new W;
        window->startUp();
        return static_cast<QWidget *>(window);
    };
    catalogue.add({name, right, /*menuItem*/ QString(), false, create, {}});
}
} // namespace

void RegisterAccountingWindows(WindowCatalogue &catalogue) {
    catalogue.addWindow(QStringLiteral("frmImportCustomer"), QStringLiteral("mnuImportCust"),
                        &openExchangeWindow<frmImportCustomer>);
    catalogue.addWindow(QStringLiteral("frmImportVendor"), QStringLiteral("mnuVendors"),
                        &openExchangeWindow<frmImportVendor>);
    catalogue.addWindow(QStringLiteral("frmImportEmployee"), QStringLiteral("mnuImportEmp"),
                        &openExchangeWindow<frmImportEmployee>);
    catalogue.addWindow(QStringLiteral("frmImportTerm"), QStringLiteral("mnuImportTerms"),
                        &openExchangeWindow<frmImportTerm>);
    catalogue.addWindow(QStringLiteral("frmInvoice"), QStringLiteral("mnuInvoice"),
                        &openExchangeWindow<frmInvoice>);
    catalogue.addWindow(QStringLiteral("frmAP"), QStringLiteral("mnuAP"), &openExchangeWindow<frmAP>);
    addSentRecords<frmInvoiceRecord>(catalogue, QStringLiteral("frmInvoiceRecord"),
                                     QStringLiteral("mnuInvoice"));
    addSentRecords<frmAPRecord>(catalogue, QStringLiteral("frmAPRecord"), QStringLiteral("mnuAP"));
}
