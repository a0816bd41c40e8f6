#include "frmVendor.h"

#include "CustomerReports.h"

#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "RecordNavigator.h"
#include "TavexLibrary.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_frmVendor.h"

#include <QLineEdit>
#include <QShortcut>
#include <QSqlQuery>
#include <QTabBar>

namespace {
// What the vendor's name may not hold: characters that break the lists and reports it goes into.
const QString kNameRefused = QStringLiteral("~|'[]\"");
} // namespace

frmVendor::frmVendor(QWidget *parent) : RecordWindow(parent), ui(std::make_unique<Ui::frmVendor>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmVendor"));
    ui->datVendor->setCaption(QStringLiteral("Move"));
    ui->SSTab2->setCurrentIndex(0);
    // Tab runs from the name through the fields in reading order; the pages are changed with the
    // mouse or Ctrl+Tab, so the strip's tabs are no stop of their own.
    ui->SSTab2->tabBar()->setFocusPolicy(Qt::NoFocus);
    KeyFilter::install(ui->txtVendor, FilterSets::AnyCharacter, true, kNameRefused);
    for (const VendorTextColumn &text : VendorTextColumns())
        if (auto *box = text.limit > 0 ? findChild<QLineEdit *>(QLatin1String(text.control)) : nullptr)
            box->setMaxLength(text.limit);

    m_names = new LookupList(ui->dbcVendor, LookupList::source(QStringLiteral("Vendor")));
    m_names->reload();
    const LookupList::Source states = LookupList::source(QStringLiteral("States"));
    const LookupList::Source countries = LookupList::source(QStringLiteral("Country"));
    m_state = makeCodeBox(ui->dbcState, states);
    m_billState = makeCodeBox(ui->dbcBillState, states);
    m_country = makeCodeBox(ui->dbcCountry, countries);
    m_billCountry = makeCodeBox(ui->dbcBillCountry, countries);
    // The terms box holds the text of the vendor's terms, which need not be one of the list's.
    ui->txtTerms->setInsertPolicy(QComboBox::NoInsert);
    reloadTerms();
    connect(&WindowRegistry::instance(), &WindowRegistry::lookupChanged, this, &frmVendor::lookupChanged);
    connect(m_names, &LookupList::currentKeyChanged, this, &frmVendor::nameChosen);

    Controls c;
    c.cmdNew = ui->cmdNew;
    c.cmdEdit = ui->cmdEdit;
    c.cmdSave = ui->cmdSave;
    c.cmdDelete = ui->cmdDelete;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    c.browseOnly = {ui->cmdFind, ui->cmdPrintScr, ui->cmdPrintAll};
    c.editOnly = {ui->cmdSendtoBill, ui->Command3};
    c.fields = {ui->txtVendor,    ui->chkCotr,   ui->txtAdd1,      ui->txtAdd2,      ui->txtAdd3,
                ui->txtCity,      ui->dbcState,  ui->txtZip1,      ui->dbcCountry,   ui->txtContact,
                ui->etxtPhone,    ui->etxtFax,   ui->txtEmail,     ui->txtAttention, ui->txtShip,
                ui->txtTerms,     ui->txtFOB,    ui->txtVnote,     ui->BillAddress1, ui->BillAddress2,
                ui->BillAddress3, ui->BillCity,  ui->dbcBillState, ui->BillZip,      ui->dbcBillCountry,
                ui->BillContact,  ui->BillPhone, ui->BillFax,      ui->BillEmail,    ui->AltContact,
                ui->AltPhone};
    c.navigator = ui->datVendor;
    c.modeLabel = ui->lblVendorMode;
    Setup setup;
    setup.table = QStringLiteral("Vendor");
    setup.keyColumn = QStringLiteral("VendID");
    setup.module = QStringLiteral("Vendor");
    setup.helpBrowse = kHelpBrowse;
    setup.helpAdd = kHelpAdd;
    setup.helpEdit = kHelpEdit;
    // The accounting exchange marks what it sent; that is no edit of the vendor.
    setup.fingerprint = {
        {QStringLiteral("Vendor"), QStringLiteral("VendID"), {QStringLiteral("QBSent")}, {}}};
    setUp(setup, c);
    setNeededLists({m_country, m_state});

    // Unlike the other record windows, this one has no default or cancel button: Enter and Esc
    // neither save, nor close, nor ask, in any mode. The base's keys for them are switched off.
    for (QShortcut *shortcut : findChildren<QShortcut *>(Qt::FindDirectChildrenOnly)) {
        const QKeySequence key = shortcut->key();
        if (key == QKeySequence(Qt::Key_Escape) || key == QKeySequence(Qt::Key_Return) ||
            key == QKeySequence(Qt::Key_Enter))
            shortcut->setEnabled(false);
    }
    connect(this, &RecordWindow::modeChanged, this, [this] {
        ui->cmdSave->setDefault(false);
        ui->cmdClose->setDefault(false);
    });

    // The query builder opens in Browse mode, where the program has it.
    offerWindowInBrowse(ui->cmdList, QStringLiteral("frmVendQuery"));
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmVendor::cmdFind_Click);
    connect(ui->cmdPrintScr, &QPushButton::clicked, this, &frmVendor::cmdPrintScr_Click);
    connect(ui->cmdPrintAll, &QPushButton::clicked, this, &frmVendor::cmdPrintAll_Click);
    connect(ui->cmdSendtoBill, &QPushButton::clicked, this, &frmVendor::cmdSendtoBill_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &frmVendor::Command3_Click);
}

frmVendor::~frmVendor() = default;

void frmVendor::setVendorMode(const QString &mode) {
    // Only the exact texts switch to Add or Edit; "add" or "EDIT" is Browse.
    if (mode == QLatin1String("Add"))
        setMode(FormMode::Add, mode);
    else if (mode == QLatin1String("Edit"))
        setMode(FormMode::Edit, mode);
    else
        setMode(FormMode::Browse, mode);
}

VendorRecord frmVendor::fieldValues() const {
    VendorRecord v;
    v.Company = ui->txtVendor->text();
    v.Cotr = ui->chkCotr->isChecked();
    v.Address1 = ui->txtAdd1->text();
    v.Address2 = ui->txtAdd2->text();
    v.Address3 = ui->txtAdd3->text();
    v.City = ui->txtCity->text();
    v.State = code(m_state);
    v.Zip = ui->txtZip1->text();
    v.Country = code(m_country);
    v.Contact = ui->txtContact->text();
    v.Phone = ui->etxtPhone->text();
    v.Fax = ui->etxtFax->text();
    v.Email = ui->txtEmail->text();
    v.Attention = ui->txtAttention->text();
    v.Shipping = ui->txtShip->text();
    v.Terms = ui->txtTerms->currentText();
    v.FOB = ui->txtFOB->text();
    v.OurNotes = ui->txtVnote->toPlainText();
    v.BillAddress1 = ui->BillAddress1->text();
    v.BillAddress2 = ui->BillAddress2->text();
    v.BillAddress3 = ui->BillAddress3->text();
    v.BillCity = ui->BillCity->text();
    v.BillState = code(m_billState);
    v.BillZip = ui->BillZip->text();
    v.BillCountry = code(m_billCountry);
    v.BillContact = ui->BillContact->text();
    v.BillPhone = ui->BillPhone->text();
    v.BillFax = ui->BillFax->text();
    v.BillEmail = ui->BillEmail->text();
    v.AltContact = ui->AltContact->text();
    v.AltPhone = ui->AltPhone->text();
    return v;
}

void frmVendor::showValues(const VendorRecord &v) {
    ui->txtVendor->setText(v.Company);
    ui->chkCotr->setChecked(v.Cotr);
    ui->txtAdd1->setText(v.Address1);
    ui->txtAdd2->setText(v.Address2);
    ui->txtAdd3->setText(v.Address3);
    ui->txtCity->setText(v.City);
    m_state->showStoredCode(v.State);
    ui->txtZip1->setText(v.Zip);
    m_country->showStoredCode(v.Country);
    ui->txtContact->setText(v.Contact);
    ui->etxtPhone->setText(v.Phone);
    ui->etxtFax->setText(v.Fax);
    ui->txtEmail->setText(v.Email);
    ui->txtAttention->setText(v.Attention);
    ui->txtShip->setText(v.Shipping);
    ui->txtTerms->setCurrentIndex(ui->txtTerms->findText(v.Terms, Qt::MatchFixedString));
    ui->txtTerms->setEditText(v.Terms);
    ui->txtFOB->setText(v.FOB);
    ui->txtVnote->setPlainText(v.OurNotes);
    ui->BillAddress1->setText(v.BillAddress1);
    ui->BillAddress2->setText(v.BillAddress2);
    ui->BillAddress3->setText(v.BillAddress3);
    ui->BillCity->setText(v.BillCity);
    m_billState->showStoredCode(v.BillState);
    ui->BillZip->setText(v.BillZip);
    m_billCountry->showStoredCode(v.BillCountry);
    ui->BillContact->setText(v.BillContact);
    ui->BillPhone->setText(v.BillPhone);
    ui->BillFax->setText(v.BillFax);
    ui->BillEmail->setText(v.BillEmail);
    ui->AltContact->setText(v.AltContact);
    ui->AltPhone->setText(v.AltPhone);
}

LookupList *frmVendor::makeCodeBox(QComboBox *combo, const LookupList::Source &source) {
    auto *list = new LookupList(combo, source);
    list->setNoneEntry(true);
    list->reload();
    return list;
}

QString frmVendor::code(const LookupList *list) {
    // A box without a code is written as an empty text, never as Null.
    const QString code = list->storedCode();
    return code.isNull() ? QStringLiteral("") : code;
}

void frmVendor::ShowRecord(const QSqlRecord &record) {
    const QVariant key = record.value(QStringLiteral("VendID"));
    ui->txtVendID->setText(key.isNull() ? QString() : key.toString());
    showValues(VendorFromSqlRecord(record));
    // The name list stands on the vendor shown, by its key, so two vendors of one name stay
    // apart; a vendor added elsewhere since the list was read is not in it yet.
    if (m_names->rowOfKey(key) < 0)
        m_names->reload();
    m_names->setCurrentKey(key);
}

void frmVendor::PrepareNewRecord() {
    ui->txtVendID->setText(QStringLiteral("???"));
    showValues(NewVendorRecord(MainDatabase()));
    focusField(ui->txtVendor);
}

void frmVendor::setLookFields(bool locked) {
    // The name is typed in Add and Edit and chosen from the list in Browse, in one place.
    ui->txtVendor->setVisible(!locked);
    ui->dbcVendor->setVisible(locked);
    ui->lblVendor->setBuddy(locked ? static_cast<QWidget *>(ui->dbcVendor) : ui->txtVendor);
    // The postal code shows greyed rather than read-only while it cannot be changed.
    ui->txtZip1->setEnabled(!locked);
}

void frmVendor::LockFields() {
    RecordWindow::LockFields();
    setLookFields(true);
}

QWidget *frmVendor::refusedBox(const VendorOutcome &outcome) const {
    auto *box = outcome.focus.isEmpty() ? nullptr : findChild<QLineEdit *>(outcome.focus);
    return box ? box : ui->txtVendor;
}

void frmVendor::UnlockFields() {
    RecordWindow::UnlockFields();
    setLookFields(false);
}

bool frmVendor::CheckRecord() {
    const VendorOutcome checked = CheckVendor(fieldValues());
    if (checked.ok())
        return true;
    ShowMessage(checked.message, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, checked.title);
    if (!isVisible())
        show();
    focusField(refusedBox(checked));
    return false;
}

bool frmVendor::WriteRecord(QSqlDatabase &db, qint64 *key) {
    const VendorRecord vendor = fieldValues();
    const VendorOutcome outcome =
        mode() == FormMode::Add ? AddVendor(db, vendor) : UpdateVendor(db, *key, vendor);
    switch (outcome.status) {
    case VendorOutcome::Done:
        *key = outcome.key;
        return true;
    case VendorOutcome::Refused:
        ShowMessage(outcome.message, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
                    outcome.title);
        focusField(refusedBox(outcome));
        return false;
    case VendorOutcome::NotFound:
        ShowMessage(outcome.message, QMessageBox::Information, QMessageBox::Ok, windowTitle());
        return false;
    case VendorOutcome::Failed:
        break;
    }
    return fail(outcome.message);
}

bool frmVendor::ConfirmDelete(qint64 key) {
    WaitCursor wait;
    QString error;
    const std::optional<QString> related = VendorRelatedTable(MainDatabase(), key, &error);
    wait.restore();
    if (!related) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, VendorDeleteTitle());
        return false;
    }
    if (!related->isEmpty()) {
        ShowMessage(VendorHasRelatedRecordsMessage(), QMessageBox::Information, QMessageBox::Ok,
                    VendorDeleteTitle());
        return false;
    }
    return ShowMessage(QStringLiteral("Once Deleted, Vendor data will be unrecoverable.  Continue?"),
                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                       VendorDeleteTitle()) == QMessageBox::Yes;
}

bool frmVendor::DeleteRecord(QSqlDatabase &db, qint64 key) {
    // The tests run again with the delete, in its transaction: a purchase order or time record
    // written since the question would otherwise lose its vendor.
    const VendorOutcome outcome = DeleteVendor(db, key);
    switch (outcome.status) {
    case VendorOutcome::Done:
        return true;
    case VendorOutcome::Refused:
    case VendorOutcome::NotFound:
        ShowMessage(outcome.message, QMessageBox::Information, QMessageBox::Ok, outcome.title);
        return false;
    case VendorOutcome::Failed:
        break;
    }
    return fail(outcome.message);
}

void frmVendor::nameChosen(const QVariant &key) {
    if (mode() != FormMode::Browse || key.isNull())
        return;
    bool numeric = false;
    const qint64 vendId = key.toLongLong(&numeric);
    if (!numeric || vendId == currentKey())
        return;
    if (!goToRecord(vendId)) {
        // Deleted on another workstation since the list was read: the list is read again and
        // stays on the vendor shown.
        ShowMessage(QStringLiteral("This Vendor no longer exists. It may have been deleted on another "
                                   "workstation."),
                    QMessageBox::Information, QMessageBox::Ok, windowTitle());
        m_names->reload();
        m_names->setCurrentKey(currentKey());
    }
}

void frmVendor::reloadTerms() {
    const QString text = ui->txtTerms->currentText();
    QStringList terms;
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    if (query.exec(LookupList::source(QStringLiteral("Terms")).sql))
        while (query.next())
            terms << query.value(0).toString();
    const QSignalBlocker block(ui->txtTerms);
    ui->txtTerms->clear();
    ui->txtTerms->addItems(terms);
    ui->txtTerms->setCurrentIndex(ui->txtTerms->findText(text, Qt::MatchFixedString));
    ui->txtTerms->setEditText(text);
}

void frmVendor::lookupChanged(const QString &table) {
    // The address lists follow their tables by themselves; the terms box keeps its own text.
    if (table.compare(QLatin1String("Terms"), Qt::CaseInsensitive) == 0)
        reloadTerms();
}

void frmVendor::cmdFind_Click() {
    OpenWindow(QStringLiteral("frmVendFind"), this);
}

void frmVendor::cmdPrintScr_Click() {
    previewShownVendor();
}

void frmVendor::cmdPrintAll_Click() {
    previewAllVendors();
}

void frmVendor::cmdSendtoBill_Click() {
    copyAddressToRemittance();
}

void frmVendor::Command3_Click() {
    copyContactToRemittance();
}

void frmVendor::previewShownVendor() {
    PrintShownVendor(crp1, currentKey());
}

void frmVendor::previewAllVendors() {
    PrintAllVendors(crp1);
}

void frmVendor::copyAddressToRemittance() {
    CopyToVendorRemitAddress(this);
}

void frmVendor::copyContactToRemittance() {
    CopyToVendorRemitContact(this);
}
