#include "PurchasingWindows.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WindowCatalogue.h"
#include "frmPO.h"

void RegisterPurchasingWindows(WindowCatalogue &catalogue) {
    // The main window's Purchase Order item and toolbar button, and every window that moves the
    // purchase-order window, come here; the right to the menu item is checked whoever asks.
    catalogue.addWindow(QStringLiteral("frmPO"), QStringLiteral("mnuFilePurchaseOrder"), []() -> QWidget * {
        QString error;
        const std::optional<bool> vendors =
            StatementHasRow(MainDatabase(), QStringLiteral("SELECT VendID FROM Vendor"), {}, &error);
        if (!vendors) {
            ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok);
            return nullptr;
        }
        if (!*vendors) {
            ShowMessage(QStringLiteral("You must have at least one Vendor before you can use the Purchase Order "
                                       "module!"),
                        QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Warning"));
            return nullptr;
        }
        // An order's prices are no secret from those who may open it.
        return OpenRecordWindow<frmPO>([] { return new frmPO; }, true);
    });
    // The line dialogs are made by the purchase-order window, which hands them the line and reads it
    // back; a command that opens one asks here first, whoever made the window.
    for (const char *dialog :
         {"frmPOaddItem", "frmPOEditItem", "frmRecHistory", "frmPOaddRec", "frmPOcopyTree"})
        catalogue.add({QLatin1String(dialog), QStringLiteral("mnuFilePurchaseOrder"), QString(), false, {},
                       [](QWidget *) {}});
}
