#include "CribConfigReports.h"

#include "CribQueries.h"
#include "WindowRegistry.h"

namespace Crib {

namespace {

ConfigReportsLook cribLook() {
    ConfigReportsLook look;
    look.types = CribReportModules();
    look.firstType = kToolsOutModule;
    look.exactModules = true;
    look.gridName = QStringLiteral("dbgReport");
    look.labelName = QStringLiteral("Label1");
    look.frameName = QStringLiteral("Frame1");
    look.buttons = {QStringLiteral("cmdAdd"), QStringLiteral("cmdRemove"), QStringLiteral("cmdDefault"),
                    QStringLiteral("cmdDone")};
    // The design's client area and column widths.
    look.minimumTwips = QSize(8580, 4440);
    look.columnTwips = {870, 1995, 3735, 870, 855};
    look.tickCells = false;
    look.editInPlace = true;
    look.severalRows = true;
    look.refusalIcon = QMessageBox::Information;
    look.nothingSelectedTitle = QStringLiteral("Selection Error");
    look.programTitle = QStringLiteral("Cribhall");
    look.systemMessages = true;
    return look;
}

} // namespace

frmConfigReports::frmConfigReports(QWidget *parent) : ConfigReportsWindow(cribLook(), parent) {}

frmConfigReports *ShowConfigReports() {
    return WindowRegistry::instance().open<frmConfigReports>(QStringLiteral("frmConfigReports"));
}

} // namespace Crib
