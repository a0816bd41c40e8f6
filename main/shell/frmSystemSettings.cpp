#include "frmSystemSettings.h"

#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmSystemSettings.h"

#include <QCoreApplication>

namespace {
const QString kNoQuote = QStringLiteral("\"");

// A list of look-up rows whose keys the row stores; a first, blank entry stands for none.
LookupList *lookup(QComboBox *box, const QString &source) {
    auto *list = new LookupList(box, LookupList::source(source));
    list->setNoneEntry(true);
    return list;
}

QString keyText(const LookupList *list) {
    const QVariant key = list->currentKey();
    return key.isNull() ? QString() : key.toString();
}

void showRate(MoneyEdit *box, const std::optional<Money> &rate) {
    if (rate)
        box->setValue(*rate);
    else
        box->clear();
}
} // namespace

frmSystemSettings::frmSystemSettings(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSystemSettings>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    ui->PB->hide();

    KeyFilter::install(ui->txtArchM, FilterSets::Digits, true, kNoQuote);

    m_state = lookup(ui->dbcState, QStringLiteral("States"));
    m_pstate = lookup(ui->dbcPstate, QStringLiteral("States"));
    m_country = lookup(ui->dbcCountry, QStringLiteral("Country"));
    m_pcountry = lookup(ui->dbcPCountry, QStringLiteral("Country"));
    m_terms = lookup(ui->dbcTerms, QStringLiteral("Terms"));
    m_vterms = lookup(ui->dbcVterms, QStringLiteral("Terms"));

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmSystemSettings::cmdOK_Click);
    connect(ui->cmdUpdate, &QPushButton::clicked, this, &frmSystemSettings::cmdUpdate_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmSystemSettings::cmdClose_Click);
}

frmSystemSettings::~frmSystemSettings() = default;

void frmSystemSettings::startUp(QWidget *parent) {
    frmSystemSettings window(parent);
    if (window.Form_Load())
        window.exec();
}

void frmSystemSettings::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

bool frmSystemSettings::Form_Load() {
    WaitCursor wait;
    for (LookupList *list : {m_state, m_country, m_terms, m_vterms, m_pstate, m_pcountry}) {
        if (!list->reload()) {
            wait.restore();
            ShowMessage(list->lastError(), QMessageBox::Critical, QMessageBox::Ok,
                        SystemPreferencesCaption());
            return false;
        }
    }
    SystemPreferences values;
    QString error;
    if (LoadSystemPreferences(MainDatabase(), &values, &error) != PreferencesResult::Done) {
        wait.restore();
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, SystemPreferencesCaption());
        return false;
    }
    m_stored = values;
    fillControls(values);
    ui->SSTab1->setCurrentIndex(0);
    return true;
}

void frmSystemSettings::fillControls(const SystemPreferences &v) {
    ui->txtMname->setText(v.CompanyName);
    ui->txtMAdd1->setText(v.CompanyAddress1);
    ui->txtMAdd2->setText(v.CompanyAddress2);
    ui->txtMcity->setText(v.CompanyCity);
    m_state->setCurrentKey(v.CompanyState);
    ui->txtZip1->setText(v.companyzip);
    m_country->setCurrentKey(v.companycountry);
    ui->txtEm->setText(v.CompanyEmail);
    ui->txtPhone->setText(v.CompanyPhone);
    ui->txtFax->setText(v.CompanyFax);

    m_terms->setCurrentKey(v.Terms);
    ui->txtFob->setText(v.FOB);
    ui->txtShipping->setText(v.Shipping);
    ui->txtQH->setText(v.QteHeader);
    ui->txtQValid->setText(v.QteVMessage);

    m_vterms->setCurrentKey(v.vTerms);
    ui->txtVfob->setText(v.vFOB);
    ui->txtVShipping->setText(v.vShipping);

    ui->txtPname->setText(v.POShiptoName);
    ui->txtPadd1->setText(v.POShiptoAddress1);
    ui->txtPadd2->setText(v.POShiptoAddress2);
    ui->txtPadd3->setText(v.POShiptoAddress3);
    ui->txtPcity->setText(v.POShiptoCity);
    m_pstate->setCurrentKey(v.POShiptoState);
    ui->txtPZip1->setText(v.POShiptoZip);
    m_pcountry->setCurrentKey(v.POShiptoCountry);
    ui->txtEm2->setText(v.POShiptoEmail);

    ui->txtArchM->setText(v.ArchiveMonths ? QString::number(*v.ArchiveMonths) : QString());
    ui->chkPartsQty->setChecked(v.PartsQtyOn);
    showRate(ui->txtRate_1, v.EstOneRate);
    showRate(ui->txtRate_2, v.jobonerate);
    ui->chkSec->setChecked(v.Securityon);
    const auto [opening, closing] = SplitSecurityCode(v.SecurityCode);
    ui->txtSec_0->setText(opening);
    ui->txtSec_1->setText(closing);
}

void frmSystemSettings::refuse(QWidget *box, const QString &message) {
    ShowMessage(message, QMessageBox::Warning, QMessageBox::Ok, SystemPreferencesCaption());
    ui->SSTab1->setCurrentWidget(ui->tabMisc);
    box->setFocus();
}

bool frmSystemSettings::readControls(SystemPreferences *values) {
    const BoxValue<Money> estimate =
        ReadShopRate(ui->txtRate_1->text(), ui->txtRate_1->locale(), m_stored.EstOneRate);
    if (!estimate.ok) {
        refuse(ui->txtRate_1, ShopRateRefusedMessage(QStringLiteral("Estimate")));
        return false;
    }
    const BoxValue<Money> job =
        ReadShopRate(ui->txtRate_2->text(), ui->txtRate_2->locale(), m_stored.jobonerate);
    if (!job.ok) {
        refuse(ui->txtRate_2, ShopRateRefusedMessage(QStringLiteral("Job")));
        return false;
    }
    const BoxValue<qint64> months = ReadArchiveMonths(ui->txtArchM->text(), m_stored.ArchiveMonths);
    if (!months.ok) {
        refuse(ui->txtArchM, ArchiveMonthsRefusedMessage());
        return false;
    }

    SystemPreferences &v = *values;
    v.CompanyName = ui->txtMname->text();
    v.CompanyAddress1 = ui->txtMAdd1->text();
    v.CompanyAddress2 = ui->txtMAdd2->text();
    v.CompanyCity = ui->txtMcity->text();
    v.CompanyState = keyText(m_state);
    v.companycountry = keyText(m_country);
    v.companyzip = ui->txtZip1->text();
    v.CompanyPhone = ui->txtPhone->text();
    v.CompanyFax = ui->txtFax->text();
    v.CompanyEmail = ui->txtEm->text();

    v.Terms = keyText(m_terms);
    v.FOB = ui->txtFob->text();
    v.Shipping = ui->txtShipping->text();
    v.QteHeader = ui->txtQH->text();
    v.QteVMessage = ui->txtQValid->text();

    v.vTerms = keyText(m_vterms);
    v.vFOB = ui->txtVfob->text();
    v.vShipping = ui->txtVShipping->text();

    v.POShiptoName = ui->txtPname->text();
    v.POShiptoAddress1 = ui->txtPadd1->text();
    v.POShiptoAddress2 = ui->txtPadd2->text();
    v.POShiptoAddress3 = ui->txtPadd3->text();
    v.POShiptoCity = ui->txtPcity->text();
    v.POShiptoState = keyText(m_pstate);
    v.POShiptoEmail = ui->txtEm2->text();
    v.POShiptoCountry = keyText(m_pcountry);
    v.POShiptoZip = ui->txtPZip1->text();
    v.EstOneRate = estimate.value;
    v.jobonerate = job.value;
    v.ArchiveMonths = months.value;
    v.Securityon = ui->chkSec->isChecked();

    v.SecurityCode = JoinSecurityCode(ui->txtSec_0->text(), ui->txtSec_1->text());
    v.PartsQtyOn = ui->chkPartsQty->isChecked();
    return true;
}

void frmSystemSettings::setButtonsEnabled(bool enabled) {
    ui->cmdOK->setEnabled(enabled);
    ui->cmdClose->setEnabled(enabled);
    ui->cmdUpdate->setEnabled(enabled);
}

bool frmSystemSettings::cmdUpdate_Click() {
    SystemPreferences values;
    if (!readControls(&values))
        return false;
    setButtonsEnabled(false);
    ui->PB->setValue(0);
    ui->PB->show();
    WaitCursor wait;
    QString error;
    const PreferencesResult result = SaveSystemPreferences(MainDatabase(), values, &error);
    wait.restore();
    ui->PB->setValue(100);
    ui->PB->hide();
    setButtonsEnabled(true);
    switch (result) {
    case PreferencesResult::Done:
        m_stored = values;
        return true;
    case PreferencesResult::NoRow:
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, SystemPreferencesCaption());
        return false;
    case PreferencesResult::Failed:
        break;
    }
    ShowMessage(SaveSystemPreferencesFailedMessage(error), QMessageBox::Critical, QMessageBox::Ok,
                SystemPreferencesCaption());
    return false;
}

void frmSystemSettings::cmdOK_Click() {
    // Closing after a failed save would throw away what the user typed.
    if (cmdUpdate_Click())
        accept();
}

void frmSystemSettings::cmdClose_Click() {
    reject();
}
