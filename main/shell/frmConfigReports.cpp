#include "frmConfigReports.h"

namespace {

ConfigReportsLook officeLook() {
    ConfigReportsLook look;
    look.types = ReportTypes();
    look.firstType = QStringLiteral("Customer");
    look.gridName = QStringLiteral("sprReport");
    look.labelName = QStringLiteral("lblRtype");
    look.typeListWidth = 200;
    look.buttons = {QStringLiteral("cmdDefault"), QStringLiteral("cmdRemove"), QStringLiteral("cmdAdd"),
                    QString(), QStringLiteral("cmdDone")};
    look.fixedSize = QSize(640, 380);
    look.nothingSelectedTitle = QStringLiteral("Error");
    look.oemRefusedBeforeAsking = true;
    look.helpTopic = 7000;
    return look;
}

} // namespace

frmConfigReports::frmConfigReports(QWidget *parent) : ConfigReportsWindow(officeLook(), parent) {}
