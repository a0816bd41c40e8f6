#include "frmRfqVendorSelect.h"

#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "ui_frmRfqVendorSelect.h"

frmRfqVendorSelect::frmRfqVendorSelect(qint64 group, const QString &newStyle, QWidget *parent)
    : QDialog(parent), NewStyle(newStyle), ui(std::make_unique<Ui::frmRfqVendorSelect>()),
      m_group(newStyle == kRfqAllNew ? 0 : group) {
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
}

void frmRfqVendorSelect::cmdCancel_Click() {
    reject();
}
