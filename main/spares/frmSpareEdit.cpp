#include "frmSpareEdit.h"
#include "ui_frmSpareEdit.h"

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

const QString kErrorTitle = QStringLiteral("Error!");

} // namespace

frmSpareEdit::frmSpareEdit(qint64 index, QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmSpareEdit>()), m_index(index) {
    ui->setupUi(this);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(m_menuBar);
    EditMenuTexts texts;
    texts.spelling = QStringLiteral("&Spelling...");
    AddEditMenus(m_menuBar, this, texts, [this] { return activeTextBox(); });

    KeyFilter::install(ui->mskQty, FilterSets::Digits, true, FilterSets::NoSqlBreakers);
    ui->dbcLocation->lineEdit()->setMaxLength(32767);
    m_employees = new LookupList(ui->dbcEmployee, {QStringLiteral("Employee")}, SpareEmployeesSql());

    connect(m_employees, &LookupList::currentKeyChanged, this, &frmSpareEdit::dbcEmployee_Change);
    connect(ui->dbcLocation, &QComboBox::editTextChanged, this, &frmSpareEdit::dbcLocation_Change);
    m_prices =
        new SparePriceBoxes(ui->mskQty, ui->txtSparePrice, ui->txtSpareTotPrice,
                            {ui->txtSparePrice, ui->txtSpareTotPrice, ui->lblPrice, ui->lblTotPrice}, this);
    // Where Qt puts a dialog over its parent, sized by its layout, as it always opened.
    Setup setup;
    setup.captionEdit = QStringLiteral("Edit Spare Parts Record");
    setup.placement = Placement::Parent;
    setup.fixedSize = false;
    setUp(setup, {ui->cmdOK, ui->Command2, nullptr});
    setMode(FormMode::Edit);

    ui->lblRecID->setText(QString::number(index));
    loadRecord();
}

frmSpareEdit::~frmSpareEdit() = default;

void frmSpareEdit::loadRecord() {
    const QSqlDatabase db = MainDatabase();
    QString error;
    const std::optional<std::optional<SpareRecord>> read = ReadSpareBatch(db, m_index, &error);
    if (!read) {
        m_loadError = error;
        return;
    }
    if (!read->has_value()) {
        m_loadError = SpareEditMessage(SpareEditResult::Gone);
        return;
    }
    const SpareRecord &record = **read;
    m_employees->reload();
    std::optional<QStringList> locations = SpareLocations(db, record.custId, &error);
    if (locations)
        locations->removeAll(QString()); // nothing to pick
    ui->dbcLocation->addItems(locations.value_or(QStringList()));

    m_prices->setFilling(true);
    ui->Frame1->setTitle(QStringLiteral("Spare Parts Entry for Part Number ") + record.partNo);
    ui->mskQty->setText(QString::number(record.spareQty));
    ui->dbcLocation->setCurrentIndex(-1);
    ui->dbcLocation->setEditText(record.location);
    m_employees->setCurrentKey(record.empId > 0 ? QVariant(record.empId) : QVariant());
    dbcEmployee_Change();
    ui->txtNotes->setPlainText(record.notes);
    m_prices->setFilling(false);
    // The stored total, even where it differs from price x quantity.
    m_prices->setPrices(record.price, record.total);
    m_loaded = true;
}

int frmSpareEdit::exec() {
    if (!m_loaded) {
        ShowMessage(m_loadError, QMessageBox::Warning, QMessageBox::Ok, kErrorTitle);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void frmSpareEdit::dbcEmployee_Change() {
    const QVariant empId = m_employees->currentKey();
    ui->txtEmployee->setText(empId.isNull() ? QString() : empId.toString());
}

void frmSpareEdit::dbcLocation_Change() {
    // A longer text keeps its last characters.
    const QString text = ui->dbcLocation->currentText();
    if (text.size() <= kSpareTextLength)
        return;
    QApplication::beep();
    ui->dbcLocation->setEditText(text.right(kSpareTextLength));
}

bool frmSpareEdit::SaveRecord() {
    SpareEdit edit;
    const QString quantity = ui->mskQty->text().trimmed();
    bool ok = true;
    edit.spareQty = quantity.isEmpty() ? 0 : quantity.toLongLong(&ok);
    if (!ok)
        edit.spareQty = kSpareMaxQuantity + 1;
    edit.location = ui->dbcLocation->currentText();
    if (!ui->dbcEmployee->currentText().isEmpty())
        edit.empId = m_employees->currentKey().toLongLong();
    edit.notes = ui->txtNotes->toPlainText();
    edit.date = QDate::currentDate();
    edit.price = m_prices->price();
    edit.total = m_prices->total();
    if (m_prices->showMoney()) {
        edit.price = ui->txtSparePrice->value().value_or(Money::fromUnits(-1));
        edit.total = ui->txtSpareTotPrice->value().value_or(Money::fromUnits(-1));
    }

    SpareEditOutcome outcome;
    {
        WaitCursor wait;
        outcome = SaveSpareEdit(MainDatabase(), m_index, edit);
    }
    switch (outcome.result) {
    case SpareEditResult::Done:
        m_savedIndex = m_index;
        return true;
    case SpareEditResult::Gone:
        // Nothing is left to edit.
        ShowMessage(SpareEditMessage(outcome.result), QMessageBox::Warning, QMessageBox::Ok, kErrorTitle);
        reject();
        return false;
    default:
        ShowMessage(SpareEditMessage(outcome.result, outcome.error), QMessageBox::Warning, QMessageBox::Ok,
                    kErrorTitle);
        return false;
    }
}

QWidget *frmSpareEdit::activeTextBox() const {
    QWidget *focus = focusWidget();
    for (QWidget *box :
         {static_cast<QWidget *>(ui->mskQty), static_cast<QWidget *>(ui->dbcLocation->lineEdit()),
          static_cast<QWidget *>(ui->txtSparePrice), static_cast<QWidget *>(ui->txtSpareTotPrice),
          static_cast<QWidget *>(ui->txtNotes)})
        if (focus && (focus == box || box->isAncestorOf(focus)))
            return box;
    return nullptr;
}
