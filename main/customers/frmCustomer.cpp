#include "frmCustomer.h"

#include "CustomerReports.h"

#include "CustomerRules.h"
#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "RecordNavigator.h"
#include "TavexLibrary.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_frmCustomer.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// The state and country lists: combo, column, and which table it lists.
struct CodeList {
    QComboBox *Ui::frmCustomer::*box;
    const char *column;
    bool state;
};
constexpr CodeList kCodeLists[] = {
    {&Ui::frmCustomer::dbcState, "State", true},
    {&Ui::frmCustomer::dbcBillState, "BillState", true},
    {&Ui::frmCustomer::dbcShipState, "ShipState", true},
    {&Ui::frmCustomer::dbcCountry, "Country", false},
    {&Ui::frmCustomer::dbcBillCountry, "BillCountry", false},
    {&Ui::frmCustomer::dbcShipCountry, "ShipCountry", false},
};

// The text boxes by column; the company, the terms and the codes go their own ways.
struct TextBox {
    QLineEdit *Ui::frmCustomer::*box;
    const char *column;
};
constexpr TextBox kTextBoxes[] = {
    {&Ui::frmCustomer::txtAdd1, "Address1"},
    {&Ui::frmCustomer::txtAdd2, "Address2"},
    {&Ui::frmCustomer::txtAdd3, "Address3"},
    {&Ui::frmCustomer::txtCity, "City"},
    {&Ui::frmCustomer::txtZip1, "Zip"},
    {&Ui::frmCustomer::txtContact, "Contact"},
    {&Ui::frmCustomer::etxtPhone, "Phone"},
    {&Ui::frmCustomer::etxtFax, "Fax"},
    {&Ui::frmCustomer::txtEmail, "Email"},
    {&Ui::frmCustomer::txtAttention, "Attention"},
    {&Ui::frmCustomer::txtShip, "Shipping"},
    {&Ui::frmCustomer::txtFOB, "FOB"},
    {&Ui::frmCustomer::txtQHead, "QteHeader"},
    {&Ui::frmCustomer::txtValid, "QteValid"},
    {&Ui::frmCustomer::txtBillAddress1, "BillAddress1"},
    {&Ui::frmCustomer::txtBillAddress2, "BillAddress2"},
    {&Ui::frmCustomer::txtBillCity, "BillCity"},
    {&Ui::frmCustomer::txtBillPostal, "BillZip"},
    {&Ui::frmCustomer::txtShipAddress1, "ShipAddress1"},
    {&Ui::frmCustomer::txtShipAddress2, "ShipAddress2"},
    {&Ui::frmCustomer::txtShipCity, "ShipCity"},
    {&Ui::frmCustomer::txtShipPostal, "ShipZip"},
    {&Ui::frmCustomer::txtInContact, "InContact"},
    {&Ui::frmCustomer::txtInAltContact, "InAltContact"},
    {&Ui::frmCustomer::txtInEmail, "InEmail"},
    {&Ui::frmCustomer::txtInPhone, "InPhone"},
    {&Ui::frmCustomer::txtInAltPhone, "InAltPhone"},
    {&Ui::frmCustomer::txtInFax, "InFax"},
};

// A column's value as text; Null (or a column that cannot be read) is empty text.
QString text(const QSqlRecord &record, const char *column) {
    return record.value(QLatin1String(column)).toString();
}
} // namespace

frmCustomer::frmCustomer(QWidget *parent) : RecordWindow(parent), ui(std::make_unique<Ui::frmCustomer>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmCustomer"));
    ui->datCustomer->setCaption(QStringLiteral("Move"));
    // Characters that would break the company name out of the finds' and reports' texts.
    KeyFilter::install(ui->txtCustomer, FilterSets::AnyCharacter, true, QStringLiteral("~|'[]\""));

    // The company list chooses by key: two customers of one name stay apart.
    m_names = new LookupList(ui->dbcCustomer, LookupList::source(QStringLiteral("Customer")));
    m_names->reload();
    connect(m_names, &LookupList::currentKeyChanged, this, &frmCustomer::nameChosen);
    for (const CodeList &c : kCodeLists) {
        auto *list =
            new LookupList(ui.get()->*c.box, LookupList::source(c.state ? QStringLiteral("StatesByCode")
                                                                        : QStringLiteral("Country")));
        list->setNoneEntry(true);
        list->reload();
        const QString column = QLatin1String(c.column);
        m_codeLists.insert(column, list);
        connect(ui.get()->*c.box, &QComboBox::activated, this,
                [this, column] { m_unlistedCodes.remove(column); });
    }
    loadTerms();
    connect(&WindowRegistry::instance(), &WindowRegistry::lookupChanged, this, [this](const QString &table) {
        if (table.compare(QStringLiteral("Terms"), Qt::CaseInsensitive) == 0)
            loadTerms();
    });

    connect(ui->cmdFind, &QPushButton::clicked, this, &frmCustomer::cmdFind_Click);
    connect(ui->cmdPrintScr, &QPushButton::clicked, this, &frmCustomer::printShownCustomer);
    connect(ui->cmdPrintAll, &QPushButton::clicked, this, &frmCustomer::printAllCustomers);
    connect(ui->cmdSendtoBill, &QPushButton::clicked, this, &frmCustomer::copyToBillAddress);
    connect(ui->cmdSendtoShip, &QPushButton::clicked, this, &frmCustomer::copyToShipAddress);
    connect(ui->Command3, &QPushButton::clicked, this, &frmCustomer::copyToInvoiceContact);
    connect(ui->Command4, &QPushButton::clicked, this, &frmCustomer::editQuoteRemarks);
    connect(ui->Command5, &QPushButton::clicked, this, &frmCustomer::editQuoteNotes);
    // The query builder opens in Browse mode, where the program has it.
    offerWindowInBrowse(ui->cmdList, QStringLiteral("frmCustQuery"));

    Controls c;
    c.cmdNew = ui->cmdNew;
    c.cmdEdit = ui->cmdEdit;
    c.cmdSave = ui->cmdSave;
    c.cmdDelete = ui->cmdDelete;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    c.browseOnly = {ui->cmdFind, ui->cmdPrintScr, ui->cmdPrintAll};
    c.editOnly = {ui->cmdSendtoBill, ui->cmdSendtoShip, ui->Command3};
    c.fields << ui->txtCustomer << ui->dbcTerms;
    for (const TextBox &t : kTextBoxes)
        c.fields << ui.get()->*t.box;
    for (const CodeList &l : kCodeLists)
        c.fields << ui.get()->*l.box;
    c.navigator = ui->datCustomer;
    c.modeLabel = ui->lblCustomerMode;
    // The accounting exchange marks what it sent; that is no edit of the customer.
    setUp({QStringLiteral("Customer"),
           QStringLiteral("CustID"),
           QStringLiteral("Customer"),
           10000,
           10010,
           10050,
           {{QStringLiteral("Customer"), QStringLiteral("CustID"), {QStringLiteral("QBSent")}, {}}}},
          c);
    setNeededLists({m_codeLists.value(QStringLiteral("Country")), m_codeLists.value(QStringLiteral("State"))});
}

frmCustomer::~frmCustomer() = default;

void frmCustomer::setCustomerMode(const QString &text) {
    const FormMode mode = text == QLatin1String("Add")    ? FormMode::Add
                          : text == QLatin1String("Edit") ? FormMode::Edit
                                                          : FormMode::Browse;
    setMode(mode, text);
}

QString frmCustomer::quoteRemarks() const {
    return ui->txtRemarks->toPlainText();
}

void frmCustomer::setQuoteRemarks(const QString &text) {
    ui->txtRemarks->setPlainText(text);
    markDirty();
}

QString frmCustomer::quoteNotes() const {
    return ui->txtNotes->toPlainText();
}

void frmCustomer::setQuoteNotes(const QString &text) {
    ui->txtNotes->setPlainText(text);
    markDirty();
}

void frmCustomer::loadTerms() {
    // The box holds the terms' text, whatever the list offers; a reload keeps it.
    const QString shown = ui->dbcTerms->currentText();
    QSignalBlocker blocker(ui->dbcTerms);
    ui->dbcTerms->clear();
    QSqlQuery query(MainDatabase());
    if (query.exec(QStringLiteral("SELECT Description FROM Terms ORDER BY \"index\"")))
        while (query.next())
            ui->dbcTerms->addItem(query.value(0).toString());
    ui->dbcTerms->setCurrentIndex(-1);
    ui->dbcTerms->setCurrentText(shown);
}

void frmCustomer::showCompanyBox(bool editable) {
    ui->txtCustomer->setVisible(editable);
    ui->dbcCustomer->setVisible(!editable);
}

void frmCustomer::ShowRecord(const QSqlRecord &record) {
    ui->txtCustid->setText(text(record, "CustID"));
    ui->txtCustomer->setText(text(record, "Company"));
    if (SyncNameList) {
        const qint64 key = record.value(QStringLiteral("CustID")).toLongLong();
        m_choosing = true;
        // A customer added since the list was read is found after reading it again.
        if (!m_names->setCurrentKey(key)) {
            m_names->reload();
            m_names->setCurrentKey(key);
        }
        m_choosing = false;
    }
    for (const TextBox &t : kTextBoxes)
        (ui.get()->*t.box)->setText(text(record, t.column));
    m_unlistedCodes.clear();
    for (auto it = m_codeLists.cbegin(); it != m_codeLists.cend(); ++it) {
        const QString code = record.value(it.key()).toString();
        if (!it.value()->setCurrentKey(code) && !code.isEmpty())
            m_unlistedCodes.insert(it.key(), code);
    }
    ui->dbcTerms->setCurrentText(text(record, "Terms"));
    ui->txtRemarks->setPlainText(text(record, "QteRemark"));
    ui->txtNotes->setPlainText(text(record, "OurNotes"));
    SyncNameList = true;
}

void frmCustomer::nameChosen(const QVariant &key) {
    bool numeric = false;
    const qint64 custId = key.toLongLong(&numeric);
    if (m_choosing || !numeric || key.isNull() || mode() != FormMode::Browse)
        return;
    SyncNameList = false;
    goToRecord(custId);
    SyncNameList = true;
}

void frmCustomer::LockFields() {
    RecordWindow::LockFields();
    showCompanyBox(false);
    // The main postal code is greyed in Browse rather than read-only.
    ui->txtZip1->setReadOnly(false);
    ui->txtZip1->setEnabled(false);
    ui->txtCustid->setReadOnly(true);
}

void frmCustomer::UnlockFields() {
    RecordWindow::UnlockFields();
    showCompanyBox(true);
    ui->txtZip1->setEnabled(true);
    ui->txtCustid->setReadOnly(true);
}

void frmCustomer::PrepareNewRecord() {
    ui->txtCustid->setText(QStringLiteral("???"));
    ui->txtCustomer->clear();
    for (const TextBox &t : kTextBoxes)
        (ui.get()->*t.box)->clear();
    m_unlistedCodes.clear();
    for (LookupList *list : std::as_const(m_codeLists))
        list->setCurrentKey(QVariant());
    ui->dbcTerms->setCurrentIndex(-1);
    ui->dbcTerms->setCurrentText(QString());
    // The new-customer defaults of the settings row; a Null leaves its box empty.
    QSqlQuery query(MainDatabase());
    if (query.exec(QStringLiteral("SELECT * FROM SystemSettings")) && query.next()) {
        const QSqlRecord settings = query.record();
        ui->txtShip->setText(text(settings, "Shipping"));
        ui->dbcTerms->setCurrentText(text(settings, "Terms"));
        ui->txtFOB->setText(text(settings, "FOB"));
        ui->txtQHead->setText(text(settings, "QteHeader"));
        ui->txtValid->setText(text(settings, "QteVMessage"));
    }
    ui->txtRemarks->clear();
    ui->txtNotes->clear();
    focusField(ui->txtCustomer);
}

bool frmCustomer::CheckRecord() {
    if (!CustomerNameMissing(ui->txtCustomer->text()))
        return true;
    ShowMessage(kCustomerNameMissing, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
                kCustomerNameMissingTitle);
    focusField(ui->txtCustomer);
    return false;
}

CustomerValues frmCustomer::values() const {
    CustomerValues v;
    v.insert(QStringLiteral("Company"), ui->txtCustomer->text());
    for (const TextBox &t : kTextBoxes)
        v.insert(QLatin1String(t.column), (ui.get()->*t.box)->text());
    for (auto it = m_codeLists.cbegin(); it != m_codeLists.cend(); ++it) {
        const QVariant key = it.value()->currentKey();
        v.insert(it.key(), key.isNull() ? m_unlistedCodes.value(it.key()) : key.toString());
    }
    v.insert(QStringLiteral("Terms"), ui->dbcTerms->currentText());
    v.insert(QStringLiteral("QteRemark"), ui->txtRemarks->toPlainText());
    v.insert(QStringLiteral("OurNotes"), ui->txtNotes->toPlainText());
    return v;
}

bool frmCustomer::WriteRecord(QSqlDatabase &db, qint64 *key) {
    QString error;
    if (mode() == FormMode::Add) {
        const std::optional<qint64> made = AddCustomer(db, values(), &error);
        if (!made)
            return fail(error);
        *key = *made;
        return true;
    }
    return UpdateCustomer(db, *key, values(), &error) || fail(error);
}

bool frmCustomer::ConfirmDelete(qint64) {
    return ShowMessage(QStringLiteral("Once Deleted, Customer data will be unrecoverable.  Continue?"),
                       QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                       QStringLiteral("Deleting Customer")) == QMessageBox::Ok;
}

bool frmCustomer::DeleteRecord(QSqlDatabase &db, qint64 key) {
    QString error;
    switch (DeleteCustomer(db, key, &error)) {
    case CustomerDeleteResult::Deleted:
        return true;
    case CustomerDeleteResult::InUse:
        ShowMessage(CustomerInUseMessage(), QMessageBox::Warning, QMessageBox::Ok, kCustomerInUseTitle);
        return false;
    case CustomerDeleteResult::Failed:
        break;
    }
    return fail(error);
}

void frmCustomer::DeleteFailure(const QString &reason) {
    qWarning("Customer delete failed: %s", qPrintable(reason));
    ShowMessage(QStringLiteral("An Unkown Error has Occured!"), QMessageBox::NoIcon,
                QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("Unknown Situation!"));
}

void frmCustomer::cmdFind_Click() {
    if (mode() == FormMode::Browse)
        OpenWindow(QStringLiteral("frmCustFind"), this);
}

void frmCustomer::printShownCustomer() {
    PrintShownCustomer(crp1, currentKey());
}

void frmCustomer::printAllCustomers() {
    PrintAllCustomers(crp1);
}

void frmCustomer::copyToBillAddress() {
    CopyToCustomerBill(this);
}

void frmCustomer::copyToShipAddress() {
    CopyToCustomerShip(this);
}

void frmCustomer::copyToInvoiceContact() {
    CopyToCustomerInvoiceContact(this);
}

void frmCustomer::editQuoteRemarks() {
    OpenWindow(QStringLiteral("frmQuoteRemarks"), this);
}

void frmCustomer::editQuoteNotes() {
    OpenWindow(QStringLiteral("frmQuoteNotes"), this);
}
