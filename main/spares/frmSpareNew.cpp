#include "frmSpareNew.h"
#include "ui_frmSpareNew.h"

#include "EditMenus.h"
#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SpareEditRules.h"
#include "SpareParts.h"
#include "SparePriceBoxes.h"
#include "TavexLibrary.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

// A typed whole number; beyond what 64 bits hold it comes back as `tooLarge`, so the add rule
// refuses it rather than wrapping it.
qint64 TypedWhole(const QString &text, qint64 tooLarge) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? value : tooLarge;
}

QString FailTitle(SpareAddResult result) {
    switch (result) {
    case SpareAddResult::CompanyBlank:
        return QStringLiteral("Must have Company!");
    case SpareAddResult::LocationBlank:
        return QStringLiteral("Must have location!");
    case SpareAddResult::SpareQtyBlank:
        return QStringLiteral("Must have Spare Quantity!");
    case SpareAddResult::EmployeeBlank:
        return QStringLiteral("Must Have ID!");
    case SpareAddResult::PartBlank:
        return QStringLiteral("Must Have Part Number!");
    default:
        return QStringLiteral("Error!");
    }
}

} // namespace

frmSpareNew::frmSpareNew(qint64 custId, const QString &location, QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmSpareNew>()) {
    ui->setupUi(this);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(m_menuBar);
    EditMenuTexts texts;
    texts.spelling = QStringLiteral("&Spelling ...");
    AddEditMenus(m_menuBar, this, texts, [this] { return activeTextBox(); });

    KeyFilter::install(ui->dbcLocation->lineEdit(), FilterSets::AnyCharacter, true,
                       FilterSets::NoSqlBreakers);
    KeyFilter::install(ui->txtPO, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    KeyFilter::install(ui->txtPart, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    KeyFilter::install(ui->dbcJob->lineEdit(), FilterSets::Digits, true);
    KeyFilter::install(ui->txtJQty, FilterSets::Digits, true);
    KeyFilter::install(ui->txtSqty, FilterSets::Digits, true);

    m_companies = new LookupList(ui->dbcCompID, {QStringLiteral("Customer")}, SpareCompaniesSql());
    m_employees = new LookupList(ui->dbcEmpId, {QStringLiteral("Employee")}, SpareEmployeesSql());

    connect(m_companies, &LookupList::currentKeyChanged, this, &frmSpareNew::dbcCompID_Change);
    // A click on the box reloads its customer's lists even when the customer stays the same.
    connect(ui->dbcCompID, &QComboBox::activated, this, &frmSpareNew::dbcCompID_Change);
    connect(m_employees, &LookupList::currentKeyChanged, this, &frmSpareNew::dbcEmpId_Change);
    connect(ui->dbcJob, &QComboBox::editTextChanged, this, &frmSpareNew::dbcJob_Change);
    connect(ui->dbcJob, &QComboBox::activated, this, &frmSpareNew::dbcJob_Change);
    connect(ui->dbcLocation, &QComboBox::editTextChanged, this, &frmSpareNew::dbcLocation_Change);
    m_prices =
        new SparePriceBoxes(ui->txtSqty, ui->txtSparePrice, ui->txtSpareTotPrice,
                            {ui->txtSparePrice, ui->txtSpareTotPrice, ui->lblPrice, ui->lblTotPrice}, this);
    // Where Qt puts a dialog over its parent, sized by its layout, as it always opened.
    Setup setup;
    setup.captionAdd = QStringLiteral("Add Spare Parts");
    setup.placement = Placement::Parent;
    setup.fixedSize = false;
    setUp(setup, {ui->cmdNew, ui->cmdClose, nullptr});
    setMode(FormMode::Add);
    connect(ui->cmdOkNew, &QPushButton::clicked, this, &frmSpareNew::cmdOkNew_Click);
    connect(ui->cmdClear, &QPushButton::clicked, this, &frmSpareNew::cmdClear_Click);

    Form_Load(custId, location);
}

frmSpareNew::~frmSpareNew() = default;

void frmSpareNew::Form_Load(qint64 custId, const QString &location) {
    m_companies->reload();
    m_employees->reload();
    if (custId > 0)
        m_companies->setCurrentKey(custId);
    else
        m_companies->setCurrentKey(QVariant());
    dbcCompID_Change();
    ui->dbcLocation->setEditText(location);
    m_employees->setCurrentKey(QVariant());
    ui->txtEmpName->clear();
    ui->dbcJob->setEditText(QString());
    ui->txtPart->clear();
    ui->txtPO->clear();
    ui->txtNotes->clear();
    ui->txtSqty->setText(QStringLiteral("1"));
    ui->txtJQty->clear();
    // No customer chosen in the window: the first by company name.
    if (m_companies->count() > 0 && m_companies->currentKey().isNull()) {
        m_companies->setCurrentKey(ui->dbcCompID->itemData(0));
        dbcCompID_Change();
    }
    m_prices->showPrices();
}

void frmSpareNew::dbcCompID_Change() {
    const QVariant custId = m_companies->currentKey();
    if (custId.isNull() || ui->dbcCompID->currentText().isEmpty())
        return;
    ui->txtName->setText(custId.toString());
    const QSqlDatabase db = MainDatabase();
    QString error;
    std::optional<QStringList> locations = SpareLocations(db, custId.toLongLong(), &error);
    if (locations)
        locations->removeAll(QString()); // nothing to pick
    const std::optional<QList<qint64>> jobs = ReadSpareJobNumbers(db, custId.toLongLong(), &error);
    // The lists are refilled quietly: a combo box makes its first new entry current, which is no
    // choice of the user's.
    ui->dbcLocation->blockSignals(true);
    ui->dbcLocation->clear();
    ui->dbcLocation->addItems(locations.value_or(QStringList()));
    ui->dbcLocation->setCurrentIndex(-1);
    ui->dbcLocation->setEditText(QString());
    ui->dbcLocation->blockSignals(false);
    const bool jobHeldNumber = !ui->dbcJob->currentText().isEmpty();
    ui->dbcJob->blockSignals(true);
    ui->dbcJob->clear();
    for (qint64 job : jobs.value_or(QList<qint64>()))
        ui->dbcJob->addItem(QString::number(job));
    ui->dbcJob->setCurrentIndex(-1);
    ui->dbcJob->setEditText(QString());
    ui->dbcJob->blockSignals(false);
    // Emptying a job box that held a number is a job change; an empty one stays quiet, so a part
    // typed without a job survives a change of customer.
    if (jobHeldNumber)
        dbcJob_Change();
    if (!locations || !jobs)
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error!"));
}

void frmSpareNew::dbcJob_Change() {
    const QString text = ui->dbcJob->currentText().trimmed();
    if (text.isEmpty()) {
        // The prices stay as they are.
        ui->txtJQty->clear();
        ui->txtPart->clear();
        ui->txtPO->clear();
        return;
    }
    bool ok = false;
    const qint64 jobNo = text.toLongLong(&ok);
    const QVariant custId = m_companies->currentKey();
    if (!ok || custId.isNull())
        return;
    QString error;
    const std::optional<std::optional<SpareJob>> found =
        ReadSpareJob(MainDatabase(), custId.toLongLong(), jobNo, &error);
    if (!found) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error!"));
        return;
    }
    // A number that is none of the customer's jobs fills nothing.
    if (!found->has_value())
        return;
    const SpareJob &job = **found;
    ui->txtJQty->setText(QString::number(job.quantity));
    ui->txtPart->setText(job.partNo.left(kSpareTextLength));
    ui->txtPO->setText(job.poNo.left(kSpareTextLength));
    // The job's own total for its quantity shows until the price or the spare quantity changes.
    m_prices->setPrices(job.invoiceEach, job.invoiceTotal);
}

void frmSpareNew::dbcEmpId_Change() {
    const QVariant empId = m_employees->currentKey();
    ui->txtEmpName->setText(empId.isNull() ? QString() : empId.toString());
}

void frmSpareNew::dbcLocation_Change() {
    const QString text = ui->dbcLocation->currentText();
    if (text.size() <= kSpareTextLength)
        return;
    QApplication::beep();
    ui->dbcLocation->setEditText(text.left(kSpareTextLength));
    ui->dbcLocation->lineEdit()->setCursorPosition(kSpareTextLength);
}

bool frmSpareNew::SaveRecord() {
    SpareBatch batch;
    if (!ui->dbcCompID->currentText().isEmpty())
        batch.custId = m_companies->currentKey().toLongLong();
    batch.location = ui->dbcLocation->currentText();
    batch.spareQty = TypedWhole(ui->txtSqty->text(), kSpareMaxQuantity + 1);
    batch.jobNo = TypedWhole(ui->dbcJob->currentText(), -1);
    batch.jobQty = TypedWhole(ui->txtJQty->text(), kSpareMaxQuantity + 1);
    batch.partNo = ui->txtPart->text();
    batch.poNo = ui->txtPO->text();
    if (!ui->dbcEmpId->currentText().isEmpty())
        batch.empId = m_employees->currentKey().toLongLong();
    batch.notes = ui->txtNotes->toPlainText();
    batch.date = QDate::currentDate();
    if (m_prices->showMoney()) {
        const std::optional<Money> price = ui->txtSparePrice->value();
        batch.price = price.value_or(Money::fromUnits(-1));
    } else {
        batch.price = m_prices->price();
    }

    SpareAddOutcome outcome;
    {
        WaitCursor wait;
        outcome = AddSpareParts(MainDatabase(), batch);
    }
    if (outcome.result != SpareAddResult::Done) {
        QWidget *focus = nullptr;
        switch (outcome.result) {
        case SpareAddResult::CompanyBlank:
            focus = ui->dbcCompID;
            break;
        case SpareAddResult::LocationBlank:
        case SpareAddResult::TextTooLong:
            focus = ui->dbcLocation;
            break;
        case SpareAddResult::SpareQtyBlank:
        case SpareAddResult::SpareQtyTooLarge:
            focus = ui->txtSqty;
            break;
        case SpareAddResult::EmployeeBlank:
            focus = ui->dbcEmpId;
            break;
        case SpareAddResult::PartBlank:
            focus = ui->txtPart;
            break;
        case SpareAddResult::JobQtyOutOfRange:
            focus = ui->txtJQty;
            break;
        case SpareAddResult::JobNoOutOfRange:
            focus = ui->dbcJob;
            break;
        default:
            break;
        }
        ShowMessage(SpareAddMessage(outcome.result, outcome.error), QMessageBox::Critical, QMessageBox::Ok,
                    FailTitle(outcome.result));
        if (focus)
            focus->setFocus();
        return false;
    }
    m_savedIndex = outcome.index;
    m_savedCustomer = batch.custId;
    m_savedLocation = batch.location;
    return true;
}

void frmSpareNew::cmdOkNew_Click() {
    // Saved and closed like OK; the opener then opens a fresh dialog.
    cmdOK_Click();
    if (result() == QDialog::Accepted)
        m_newRequested = true;
}

void frmSpareNew::cmdClear_Click() {
    m_employees->setCurrentKey(QVariant());
    ui->txtPO->clear();
    ui->dbcJob->setEditText(QString());
    ui->dbcLocation->setEditText(QString());
    if (m_companies->count() > 0) {
        const QVariant first = ui->dbcCompID->itemData(0);
        if (!LookupList::sameKey(first, m_companies->currentKey()))
            m_companies->setCurrentKey(first);
    }
    ui->txtSqty->clear();
    ui->txtJQty->clear();
    ui->txtEmpName->clear();
    ui->txtNotes->clear();
    m_prices->setPrices(Money(), Money());
}

void frmSpareNew::cmdClose_Click() {
    cmdCancel_Click();
}

QWidget *frmSpareNew::activeTextBox() const {
    QWidget *focus = focusWidget();
    for (QWidget *box :
         {static_cast<QWidget *>(ui->dbcLocation->lineEdit()), static_cast<QWidget *>(ui->txtPO),
          static_cast<QWidget *>(ui->txtPart), static_cast<QWidget *>(ui->txtSqty),
          static_cast<QWidget *>(ui->txtJQty), static_cast<QWidget *>(ui->dbcJob->lineEdit()),
          static_cast<QWidget *>(ui->txtSparePrice), static_cast<QWidget *>(ui->txtSpareTotPrice),
          static_cast<QWidget *>(ui->txtNotes)})
        if (focus && (focus == box || box->isAncestorOf(focus)))
            return box;
    return nullptr;
}
