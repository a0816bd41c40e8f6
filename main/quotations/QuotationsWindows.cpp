#include "QuotationsWindows.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WindowCatalogue.h"
#include "frmRFQ.h"

void RegisterQuotationsWindows(WindowCatalogue &catalogue) {
    // The main window's Request For Quotation item and toolbar button, and every window that moves
    // the quotation window (the history's RFQ list), come here; the right to the menu item is
    // checked whoever asks.
    catalogue.addWindow(QStringLiteral("frmRFQ"), QStringLiteral("mnuFileRequest"), []() -> QWidget * {
        // A database that cannot be read is said as such, not taken for one without groups.
        QString error;
        if (!StatementHasRow(MainDatabase(), QStringLiteral("SELECT PONumber FROM RFQ"), {}, &error)) {
            ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
            return nullptr;
        }
        // A request's prices are no secret from those who may open it.
        return OpenRecordWindow<frmRFQ>([] { return new frmRFQ; }, true);
    });
    // The line dialogs are made by the quotation window, which hands them the line and reads it back,
    // and so are the dialogs that make, copy, convert, delete and find requests; a command that opens
    // one asks here first, whoever made the window.
    for (const char *dialog : {"frmRFQaddItem", "frmRFQEditItem", "frmRFQNew", "frmRfqVendorSelect",
                               "frmRFQCopyTree", "frmRFQ2POtree", "frmRFQDelete", "frmRFQGoto"})
        catalogue.add({QLatin1String(dialog), QStringLiteral("mnuFileRequest"), QString(), false, {},
                       [](QWidget *) {}});
}
