#include "frmRFQDelete.h"

#include "Globals.h"
#include "MessageBox.h"
#include "RfqCreation.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmRFQ.h"
#include "ui_frmRFQDelete.h"

#include <QCoreApplication>
#include <QPointer>

frmRFQDelete::frmRFQDelete(frmRFQ *rfq, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRFQDelete>()), m_rfq(rfq), m_group(rfq->currentKey()) {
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
    ui->optSelect_1->setEnabled(*requests > 1 && !m_rfq->vOrderKey().isEmpty());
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
    bool deleted = false;
    if (wholeGroup) {
        const std::optional<qint64> after = RfqGroupAfterDelete(MainDatabase(), m_group, &error);
        deleted = after && DeleteRfqGroup(MainDatabase(), m_group, &error);
        next = after.value_or(0);
    } else {
        deleted = DeleteRfqVendorRequest(MainDatabase(), m_rfq->vOrderKey(), &error);
    }
    if (!deleted) {
        ShowMessage(QStringLiteral("Nothing was deleted: %1").arg(error), QMessageBox::Critical,
                    QMessageBox::Ok, windowTitle());
        return;
    }
    accept();
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("RFQItem"));
    if (next != 0) {
        m_rfq->goToRecord(next);
        return;
    }
    // No group left: the window opens again as on an empty table, once the command that asked has
    // returned.
    QPointer<frmRFQ> rfq = m_rfq;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [rfq] {
            if (!rfq)
                return;
            if (rfq->close())
                OpenWindow(QStringLiteral("frmRFQ"));
        },
        Qt::QueuedConnection);
}

void frmRFQDelete::cmdCancel_Click() {
    reject();
}
