#include "frmRFQ2POtree.h"

#include "DateEdit.h"
#include "Globals.h"
#include "MessageBox.h"
#include "RfqCreation.h"
#include "ui_frmRFQ2POtree.h"

frmRFQ2POtree::frmRFQ2POtree(qint64 group, const QString &vOrderKey, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRFQ2POtree>()), m_group(group), m_vOrderKey(vOrderKey) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRFQ2POtree"));
    ui->txtDate->setLongDisplay(true);
    ui->txtDate->setDate(QDate::currentDate());
    connect(ui->tvMain, &LineChoiceTree::choiceChanged, this, [this] { applyOk(); });
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmRFQ2POtree::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmRFQ2POtree::cmdCancel_Click);
}

frmRFQ2POtree::~frmRFQ2POtree() = default;

bool frmRFQ2POtree::loadVendorTree() {
    if (m_vOrderKey.isEmpty())
        return false;
    const qint64 group = m_group;
    const QString number = QString::number(group);
    ui->tvMain->setRoot(QStringLiteral("r") + number, QStringLiteral("RFQ") + number);
    QString error;
    const std::optional<QList<RfqVendorRequest>> requests = LoadVendorRequests(MainDatabase(), group, &error);
    QList<PurchaseLine> lines;
    if (!requests || !LoadRfqLines(MainDatabase(), m_vOrderKey, &lines, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    QString company;
    bool found = false;
    for (const RfqVendorRequest &request : *requests)
        if (request.vOrderKey.compare(m_vOrderKey, Qt::CaseInsensitive) == 0) {
            company = request.vendor.company;
            found = true;
        }
    if (!found) {
        ShowMessage(kRfqRequestGone, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    }
    const int node = ui->tvMain->addGroup(QStringLiteral("v") + m_vOrderKey, company);
    for (const PurchaseLine &line : lines)
        ui->tvMain->addLine(node, RfqKey::itemKey(m_vOrderKey, line.itemNumber),
                            line.partNumber + QStringLiteral(" - ") + line.description);
    ui->tvMain->expandAll();
    applyOk();
    return true;
}

void frmRFQ2POtree::applyOk() {
    // An order needs a line.
    ui->cmdSelect->setEnabled(ui->tvMain->anyChosen());
}

void frmRFQ2POtree::cmdSelect_Click() {
    if (!ui->cmdSelect->isEnabled())
        return;
    const QDate required = ui->txtDate->date();
    if (!required.isValid()) {
        ShowMessage(QStringLiteral("Enter the date the new purchase order is required."),
                    QMessageBox::Warning, QMessageBox::Ok, QStringLiteral("Error"));
        ui->txtDate->setFocus();
        return;
    }
    const RfqWrite made = RfqToPurchaseOrder(MainDatabase(), m_vOrderKey, ui->tvMain->chosenKeys(0), required,
                                             QDate::currentDate());
    if (!made.done()) {
        ShowMessage(made.message,
                    made.status == RfqWrite::Refused ? QMessageBox::Warning : QMessageBox::Critical,
                    QMessageBox::Ok, windowTitle());
        return;
    }
    m_newOrder = made.number;
    accept();
}

void frmRFQ2POtree::cmdCancel_Click() {
    reject();
}
