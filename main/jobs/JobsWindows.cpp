#include "JobsWindows.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowCatalogue.h"
#include "frmJob.h"

#include <QSqlQuery>

namespace {
bool HasCustomers() {
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    return query.exec(QStringLiteral("SELECT CustID FROM Customer")) && query.next();
}
} // namespace

void RegisterJobsWindows(WindowCatalogue &catalogue) {
    // The main window's Job item and toolbar button, and every other window that opens the job
    // window, come here; the right to the menu item is checked whoever asks.
    catalogue.addWindow(QStringLiteral("frmJob"), QStringLiteral("mnuFileJob"), []() -> QWidget * {
        if (!HasCustomers()) {
            ShowMessage(
                QStringLiteral("You cannot use the Job module if you do not have any Customers in the "
                               "database!"),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
            return nullptr;
        }
        return OpenRecordWindow<frmJob>([] { return new frmJob; },
                                        UserHasRight(QStringLiteral("ShowDollar")));
    });
}
