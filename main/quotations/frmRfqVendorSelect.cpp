#include "frmRfqVendorSelect.h"

#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "frmRFQ.h"
#include "ui_frmRfqVendorSelect.h"

frmRfqVendorSelect::frmRfqVendorSelect(frmRFQ *rfq, const QString &newStyle, QWidget *parent)
    : QDialog(parent), NewStyle(newStyle), ui(std::make_unique<Ui::frmRfqVendorSelect>()), m_rfq(rfq),
      m_group(newStyle == kRfqAllNew ? 0 : rfq->currentKey()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRfqVendorSelect"));
    m_vendors = new LookupList(ui->dbcVendor, {QStringLiteral("Vendor"), QStringLiteral("RFQVendor")},
                               RfqVendorListSql(m_group), RfqVendorListValues(m_group));
    connect(m_vendors, &LookupList::currentKeyChanged, this, &frmRfqVendorSelect::vendorChosen);
    connect(ui->dbcVendor, &QComboBox::editTextChanged, this, &frmRfqVendorSelect::vendorChosen);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmRfqVendorSelect::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmRfqVendorSelect::cmdCancel_Click);
}

frmRfqVendorSelect::~frmRfqVendorSelect() = default;

bool frmRfqVendorSelect::Form_Load() {
    if (!m_vendors->reload()) {
        ShowMessage(m_vendors->lastError(), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (vendorCount() == 0) {
        ShowMessage(kRfqNoVendorLeft, QMessageBox::Warning, QMessageBox::Ok, kRfqVendorTitle);
        ui->dbcVendor->setCurrentIndex(-1);
        ui->dbcVendor->clearEditText();
        ui->txtNum->clear();
        return false;
    }
    // The first vendor by company is the one Select takes untouched.
    ui->dbcVendor->setCurrentIndex(0);
    vendorChosen();
    return true;
}

int frmRfqVendorSelect::vendorCount() const {
    return m_vendors->count();
}

void frmRfqVendorSelect::vendorChosen() {
    // Typed text that names no vendor chooses none.
    const int row = ui->dbcVendor->findText(ui->dbcVendor->currentText(), Qt::MatchFixedString);
    const QVariant key = row >= 0 ? ui->dbcVendor->itemData(row) : QVariant();
    ui->txtNum->setText(key.isNull() ? QString() : key.toString());
}

void frmRfqVendorSelect::cmdSelect_Click() {
    if (ui->dbcVendor->currentText().isEmpty()) {
        ShowMessage(kRfqNoVendorChosen, QMessageBox::Warning, QMessageBox::Ok, kRfqVendorTitle);
        ui->dbcVendor->setFocus();
        return;
    }
    vendorChosen();
    if (ui->txtNum->text().trimmed().isEmpty())
        return;
    const qint64 vendId = ui->txtNum->text().toLongLong();
    // The lines carried forward are those on screen before the window moves to the new request.
    const QList<PurchaseLine> carried = m_rfq->lines();
    const RfqWrite made = NewStyle == kRfqAllNew ? CreateRfqGroup(MainDatabase(), vendId)
                                                 : AddRfqVendorRequest(MainDatabase(), m_group, vendId);
    if (!made.done()) {
        ShowMessage(made.message,
                    made.status == RfqWrite::Refused ? QMessageBox::Warning : QMessageBox::Critical,
                    QMessageBox::Ok, kRfqVendorTitle);
        // Another workstation's change shows in the list: the vendor taken or gone is no longer offered.
        if (made.status == RfqWrite::Refused && m_vendors->reload() && vendorCount() > 0)
            ui->dbcVendor->setCurrentIndex(0);
        vendorChosen();
        return;
    }
    Made = made;
    accept();
    // The window's first group is shown by the window once it is open.
    if (m_rfq->mode() != FormMode::Browse)
        return;
    if (!showMade())
        return;
    if (NewStyle == kRfqNewVendorCopy)
        for (const PurchaseLine &line : carried)
            if (!line.deleted)
                m_rfq->addLine(line);
}

bool frmRfqVendorSelect::showMade() {
    const bool shown = NewStyle == kRfqAllNew ? m_rfq->showNewGroup(Made.number, Made.vOrderKey)
                                              : m_rfq->showNewVendorRequest(Made.vOrderKey);
    if (shown)
        return true;
    // Not shown for editing (refused and said): a record nobody edits is not left behind.
    QString error;
    const bool removed = NewStyle == kRfqAllNew
                             ? RemoveNewGroup(MainDatabase(), Made.number, &error)
                             : RemoveNewVendorRequest(MainDatabase(), Made.vOrderKey, &error);
    if (!removed)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

void frmRfqVendorSelect::cmdCancel_Click() {
    reject();
}
