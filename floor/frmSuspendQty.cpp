#include "frmSuspendQty.h"

#include "TerminalMain.h"
#include "ui_frmSuspendQty.h"

#include <QSqlQuery>

namespace Barcode {

frmSuspendQty::frmSuspendQty(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSuspendQty>()) {
    ui->setupUi(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmSuspendQty::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmSuspendQty::cmdCancel_Click);
}

frmSuspendQty::~frmSuspendQty() = default;

bool frmSuspendQty::startUp(qint64 jobNo, qint64 *completed, qint64 *scrapped) {
    Cancelled = true;
    PartsCompleted = 0;
    PartsScrapped = 0;
    // The job's quantity is shown only as a guide: a failed read leaves it blank.
    QSqlQuery q(TerminalDatabase());
    q.setForwardOnly(true);
    if (q.prepare(QStringLiteral("SELECT Quantity FROM Job WHERE JobNo = ?"))) {
        q.addBindValue(jobNo);
        if (q.exec() && q.next())
            ui->lblQuantity->setText(QString::number(q.value(0).toLongLong()));
    }
    ui->fpCompleted->selectAll();
    ui->fpCompleted->setFocus();
    exec();
    if (Cancelled) {
        PartsCompleted = 0;
        PartsScrapped = 0;
    }
    *completed = PartsCompleted;
    *scrapped = PartsScrapped;
    return !Cancelled;
}

void frmSuspendQty::cmdOK_Click() {
    // A value still being typed counts as it reads.
    ui->fpCompleted->interpretText();
    ui->fpScrapped->interpretText();
    PartsCompleted = ui->fpCompleted->value();
    PartsScrapped = ui->fpScrapped->value();
    Cancelled = false;
    accept();
}

void frmSuspendQty::cmdCancel_Click() {
    Cancelled = true;
    reject();
}

} // namespace Barcode
