#include "OfficeWindows.h"

#include "AccountingWindows.h"
#include "CustomersWindows.h"
#include "EstimatesWindows.h"
#include "InventoryWindows.h"
#include "JobsWindows.h"
#include "PurchasingWindows.h"
#include "QueryWindows.h"
#include "QuotationsWindows.h"
#include "ScheduleWindows.h"
#include "SparesWindows.h"
#include "TablesWindows.h"
#include "TimeWindows.h"
#include "WindowCatalogue.h"
#include "frmAbout.h"
#include "frmConfigReports.h"
#include "frmCreports.h"
#include "frmDBMaint.h"
#include "frmPass.h"
#include "frmSystemSettings.h"
#include "frmUser_Group.h"

namespace {
void RegisterShellWindows(WindowCatalogue &catalogue) {
    catalogue.addWindow(QStringLiteral("frmConfigReports"), QStringLiteral("mnuOptionsReportsConfigure"),
                        [] { return new frmConfigReports; });
    catalogue.addWindow(QStringLiteral("frmCreports"), QStringLiteral("mnuCreports"),
                        [] { return new frmCreports; });
    catalogue.addDialog(QStringLiteral("frmAbout"), QString(), [](QWidget *parent) {
        frmAbout about(parent);
        about.exec();
    });
    catalogue.addDialog(QStringLiteral("frmSystemSettings"), QStringLiteral("mnuUtilitiesSystemParameters"),
                        &frmSystemSettings::startUp);
    // Security Setup: the built-in administrator's alone, whatever the rights tables say.
    catalogue.add({QStringLiteral("frmUser_Group"),
                   QStringLiteral("mnuUtilitiesLoginSetup"),
                   QStringLiteral("mnuUtilitiesLoginSetup"),
                   true,
                   {},
                   [](QWidget *parent) {
                       frmUser_Group security(parent);
                       security.startUp();
                   }});
    // Every user's own password: no right guards it.
    catalogue.add({QStringLiteral("frmPass"),
                   QString(),
                   QStringLiteral("mnuUtilitiesChangePassword"),
                   false,
                   {},
                   [](QWidget *parent) {
                       frmPass pass(parent);
                       pass.Update();
                   }});
    catalogue.addDialog(QStringLiteral("frmDBMaint"), QStringLiteral("mnuUtilitiesDMCompact"),
                        [](QWidget *parent) {
                            frmDBMaint maintenance(parent);
                            QString process = QStringLiteral("Compact");
                            bool noShow = false;
                            maintenance.startUp(process, noShow);
                        });
}
} // namespace

void RegisterOfficeWindows(WindowCatalogue &catalogue) {
    RegisterShellWindows(catalogue);
    RegisterTablesWindows(catalogue);
    RegisterCustomersWindows(catalogue);
    RegisterTimeWindows(catalogue);
    RegisterEstimatesWindows(catalogue);
    RegisterJobsWindows(catalogue);
    RegisterPurchasingWindows(catalogue);
    RegisterQuotationsWindows(catalogue);
    RegisterAccountingWindows(catalogue);
    RegisterInventoryWindows(catalogue);
    RegisterSparesWindows(catalogue);
    RegisterQueryWindows(catalogue);
    RegisterScheduleWindows(catalogue);
}
