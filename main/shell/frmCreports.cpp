#include "frmCreports.h"

#include "ReportPreview.h"
#include "ui_frmCreports.h"

#include <QButtonGroup>

frmCreports::frmCreports(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmCreports>()) {
    ui->setupUi(this);
    setFixedSize(size());
    auto *prints = new QButtonGroup(this);
    prints->addButton(ui->cmdPrint_0, 0);
    prints->addButton(ui->cmdPrint_1, 1);
    connect(prints, &QButtonGroup::idClicked, this, &frmCreports::cmdPrint_Click);
    connect(ui->cmdDone, &QPushButton::clicked, this, &frmCreports::cmdDone_Click);
}

frmCreports::~frmCreports() = default;

void frmCreports::cmdPrint_Click(int index) {
    switch (index) {
    case 0:
        PreviewReport(crp1, QStringLiteral("bCommands.rpt"), QString(), QStringLiteral("Barcode Commands"));
        break;
    case 1:
        PreviewReport(crp1, QStringLiteral("Employee_ID_Badges.rpt"), QString(),
                      QStringLiteral("Employee ID Badges"));
        break;
    default:
        break;
    }
}

void frmCreports::cmdDone_Click() {
    close();
}
