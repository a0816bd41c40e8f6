#include "AccountingWindows.h"

#include "ImportExportWindow.h"
#include "StaffTermsWindows.h"
#include "WindowCatalogue.h"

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
}
