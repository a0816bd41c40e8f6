#include "JobsWindows.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowCatalogue.h"
#include "frmJob.h"
#include "frmJobOperNote.h"

#include <QSqlQuery>

namespace {
bool HasRow(const QString &sql) {
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    return query.exec(sql) && query.next();
}
} // namespace

void RegisterJobsWindows(WindowCatalogue &catalogue) {
    RegisterJobFindWindows(catalogue);
    RegisterHistoryWindows(catalogue);
    // The main window's Job item and toolbar button, and every other window that opens the job
    // window, come here; the right to the menu item is checked whoever asks.
    catalogue.addWindow(QStringLiteral("frmJob"), QStringLiteral("mnuFileJob"), []() -> QWidget * {
        if (!HasRow(QStringLiteral("SELECT CustID FROM Customer"))) {
            ShowMessage(
                QStringLiteral("You cannot use the Job module if you do not have any Customers in the "
                               "database!"),
                QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
            return nullptr;
        }
        const bool showMoney = UserHasRight(QStringLiteral("ShowDollar"));
        // Only shipped jobs: the list of active jobs is empty, and the window starts a new one.
        if (HasRow(QStringLiteral("SELECT JobNo FROM Job")) &&
            !HasRow(QStringLiteral("SELECT JobNo FROM Job WHERE Shipped = 0"))) {
            auto *window = new frmJob;
            window->setShowMoney(showMoney);
            window->startWithoutActiveJobs();
            return window;
        }
        return OpenRecordWindow<frmJob>([] { return new frmJob; }, showMoney);
    });
    // Made by the job window, which hands it the row's note and reads it back.
    catalogue.add({QStringLiteral("frmJobOperNote"),
                   QStringLiteral("mnuFileJob"),
                   QString(),
                   false,
                   {},
                   [](QWidget *parent) {
                       frmJobOperNote editor(parent);
                       editor.startUp(FormMode::Browse, QString(), 0, QString(), QString());
                   }});
}
