#include "OfficeWindows.h"

#include "WindowCatalogue.h"
#include "frmAbout.h"
#include "frmConfigReports.h"
#include "frmCreports.h"
#include "frmDBMaint.h"
#include "frmPass.h"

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
    catalogue.addDialog(QStringLiteral("frmPass"), QStringLiteral("mnuUtilitiesChangePassword"),
                        [](QWidget *parent) {
                            frmPass pass(parent);
                            pass.Update();
                        });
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
}
