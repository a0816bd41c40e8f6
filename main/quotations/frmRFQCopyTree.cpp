#include "frmRFQCopyTree.h"

#include "Globals.h"
#include "MessageBox.h"
#include "RfqCreation.h"
#include "ui_frmRFQCopyTree.h"

frmRFQCopyTree::frmRFQCopyTree(qint64 templateGroup, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRFQCopyTree>()), m_template(templateGroup) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRFQCopyTree"));
    connect(ui->tvMain, &LineChoiceTree::choiceChanged, this, [this] { applyOk(); });
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmRFQCopyTree::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmRFQCopyTree::cmdCancel_Click);
}

frmRFQCopyTree::~frmRFQCopyTree() = default;

bool frmRFQCopyTree::loadGroupTree() {
    const QString number = QString::number(m_template);
    ui->tvMain->setRoot(QStringLiteral("r") + number, QStringLiteral("RFQ") + number);
    m_requests.clear();
    QString error;
    const std::optional<QList<RfqVendorRequest>> requests =
        LoadVendorRequests(MainDatabase(), m_template, &error);
    if (!requests) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    for (const RfqVendorRequest &request : *requests) {
        const int group =
            ui->tvMain->addGroup(QStringLiteral("v") + request.vOrderKey, request.vendor.company);
        m_requests << request.vOrderKey;
        QList<PurchaseLine> lines;
        if (!LoadRfqLines(MainDatabase(), request.vOrderKey, &lines, &error)) {
            ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
            return false;
        }
        // Each line is found again by its key when the copy is made.
        for (const PurchaseLine &line : lines)
            ui->tvMain->addLine(group, RfqKey::itemKey(request.vOrderKey, line.itemNumber),
                                line.partNumber + QStringLiteral(" - ") + line.description);
    }
    ui->tvMain->expandAll();
    applyOk();
    return true;
}

bool frmRFQCopyTree::requestIncluded(int group) const {
    // A request without lines has nothing to take out, so it is copied, empty.
    return ui->tvMain->lineCount(group) == 0 || ui->tvMain->groupShowsFolder(group);
}

void frmRFQCopyTree::applyOk() {
    bool any = false;
    for (int g = 0; g < ui->tvMain->groupCount(); ++g)
        any = any || requestIncluded(g);
    ui->cmdSelect->setEnabled(any);
}

void frmRFQCopyTree::cmdSelect_Click() {
    if (!ui->cmdSelect->isEnabled())
        return;
    QList<RfqCopiedRequest> requests;
    for (int g = 0; g < ui->tvMain->groupCount(); ++g)
        if (requestIncluded(g))
            requests << RfqCopiedRequest{m_requests.at(g), ui->tvMain->chosenKeys(g)};
    const RfqWrite made = CopyRfqGroup(MainDatabase(), m_template, requests);
    if (!made.done()) {
        ShowMessage(made.message,
                    made.status == RfqWrite::Refused ? QMessageBox::Warning : QMessageBox::Critical,
                    QMessageBox::Ok, windowTitle());
        return;
    }
    m_newGroup = made.number;
    accept();
}

void frmRFQCopyTree::cmdCancel_Click() {
    reject();
}
