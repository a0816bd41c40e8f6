#include "frmRFQDelete.h"

#include "Globals.h"
#include "MessageBox.h"
#include "RfqCreation.h"
#include "ui_frmRFQDelete.h"

frmRFQDelete::frmRFQDelete(qint64 group, const QString &vOrderKey, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRFQDelete>()), m_group(group), m_vOrderKey(vOrderKey) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRFQDelete"));
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmRFQDelete::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmRFQDelete::cmdCancel_Click);
}

frmRFQDelete::~frmRFQDelete() = default;

bool frmRFQDelete::Form_Load() {
    ui->optSelect_0->setChecked(true);
    QString error;
    const std::optional<int> requests = RfqRequestCount(MainDatabase(), m_group, &error);
    if (!requests) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    // A group's last request goes only with its group.
    ui->optSelect_1->setEnabled(*requests > 1 && !m_vOrderKey.isEmpty());
    return true;
}

void frmRFQDelete::cmdSelect_Click() {
    const bool wholeGroup = !ui->optSelect_1->isChecked();
    if (ShowMessage(wholeGroup ? QStringLiteral("Delete Current Group?")
                               : QStringLiteral("Delete Current RFQ (Vendor)?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Delete")) != QMessageBox::Yes)
        return;
    QString error;
    qint64 next = m_group;
    bool done = false;
    if (wholeGroup) {
        const std::optional<qint64> after = RfqGroupAfterDelete(MainDatabase(), m_group, &error);
        done = after && DeleteRfqGroup(MainDatabase(), m_group, &error);
        next = after.value_or(0);
    } else {
        done = DeleteRfqVendorRequest(MainDatabase(), m_vOrderKey, &error);
    }
    if (!done) {
        ShowMessage(QStringLiteral("Nothing was deleted: %1").arg(error), QMessageBox::Critical,
                    QMessageBox::Ok, windowTitle());
        return;
    }
    deleted = true;
    nextGroup = next;
    accept();
}

void frmRFQDelete::cmdCancel_Click() {
    reject();
}
