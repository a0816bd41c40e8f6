#include "EstimatesWindows.h"

#include "CodedValues.h"
#include "Globals.h"
#include "MessageBox.h"
#include "RecordWindow.h"
#include "Rights.h"
#include "WindowCatalogue.h"
#include "frmEstimate.h"

#include <QSqlQuery>

namespace {
// Estimates are made for customers: without one there is nothing to estimate for.
bool CustomersExist() {
    QSqlQuery query(MainDatabase());
    return query.exec(QStringLiteral("SELECT CustID FROM Customer")) && query.next();
}
} // namespace

void RegisterEstimateWindows(WindowCatalogue &catalogue) {
    catalogue.addWindow(QStringLiteral("frmEstimate"), QStringLiteral("mnuFileEstimate"), []() -> QWidget * {
        if (!CustomersExist()) {
            ShowMessage(
                QStringLiteral("You cannot use the Estimate module if you do not have any Customers in "
                               "the database!"),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
            return nullptr;
        }
        return OpenRecordWindow<frmEstimate>([] { return new frmEstimate; },
                                             UserHasRight(QString::fromLatin1(SecurityCode::ShowDollar)));
    });
}
