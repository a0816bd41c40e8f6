#include "frmItemReStockSelected.h"

#include "CommandFailure.h"
#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "StockInSources.h"
#include "StockInWindows.h"
#include "StockMoves.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmItemReStockSelected.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

QString InFolder(const QString &description) {
    return QStringLiteral("..\\") + description;
}

} // namespace

frmItemReStockSelected::frmItemReStockSelected(const InventorySelection &selection, qint64 employee,
                                               const QDate &date, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemReStockSelected>()), m_selection(selection),
      m_employee(employee), m_date(date) {
    ui->setupUi(this);
    m_employees = new LookupList(ui->dbcEmployee, {QStringLiteral("Employee")}, ActiveEmployeesQuery());
    m_vendors = new LookupList(ui->dbcVendor, LookupList::source(QStringLiteral("Vendor")));
    connect(m_employees, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        ui->txtEmpID->setText(key.isNull() ? QString() : QString::number(key.toLongLong()));
    });
    connect(m_vendors, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        ui->txtVendorID->setText(key.isNull() ? QString() : QString::number(key.toLongLong()));
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmItemReStockSelected::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemReStockSelected::cmdCancel_Click);
}

frmItemReStockSelected::~frmItemReStockSelected() = default;

bool frmItemReStockSelected::startUp() {
    if (!loadData())
        return false;
    adjustSize();
    CentreOverMainWindow(this);
    exec();
    return true;
}

bool frmItemReStockSelected::loadData() {
    const std::optional<qint64> itemId = m_selection.rowIsItem() ? m_selection.rowId() : std::nullopt;
    if (!itemId) {
        ShowMessage(QStringLiteral("Please select an item to stock."), QMessageBox::Information,
                    QMessageBox::Ok, kTitle);
        return false;
    }
    m_itemId = *itemId;
    QString error;
    std::optional<ItemEntry> item;
    {
        WaitCursor wait;
        item = ReadItemEntry(MainDatabase(), m_itemId, &error);
        if (item && !m_employees->reload())
            error = m_employees->lastError();
        else if (item && !m_vendors->reload())
            error = m_vendors->lastError();
    }
    if (!error.isEmpty()) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    if (!item) {
        ShowMessage(StockMoveText(StockMoveResult::ItemGone), QMessageBox::Information, QMessageBox::Ok,
                    kTitle);
        return false;
    }
    ui->lblItem->setText(item->description);
    ui->Label5->setText(item->partNumber);
    ui->Label7->setText(item->manufacturer);
    ui->Label11->setText(InFolder(item->location));
    ui->Label12->setText(InFolder(item->type));
    ui->Label13->setText(QuantityText(item->quantity, item->units));
    m_employees->setCurrentKey(m_employee);
    m_vendors->setCurrentKey(QVariant());
    ui->dbcVendor->setCurrentIndex(-1);
    ui->txtDate->setDate(m_date);
    ui->txtDate->setMaximumDate(QDate::currentDate());
    ui->txtQuantity->setValue(0);
    return true;
}

void frmItemReStockSelected::cmdOK_Click() {
    ManualStockIn move;
    move.itemId = m_itemId;
    move.employee = ui->dbcEmployee->currentText().isEmpty() ? 0 : ui->txtEmpID->text().toLongLong();
    move.vendor = ui->dbcVendor->currentText().isEmpty() ? 0 : ui->txtVendorID->text().toLongLong();
    move.date = ui->txtDate->date();
    ui->txtQuantity->interpretText();
    move.quantity = ui->txtQuantity->value();
    StockMoveOutcome outcome;
    {
        WaitCursor wait;
        outcome = StockInManual(MainDatabase(), move);
    }
    if (outcome.result == StockMoveResult::Failed) {
        ReportCommandFailure(windowTitle(), outcome.error);
        return;
    }
    if (!outcome.done()) {
        ShowMessage(StockMoveMessage(outcome), QMessageBox::Critical, QMessageBox::Ok, kTitle);
        switch (outcome.result) {
        case StockMoveResult::EmployeeBlank:
            ui->dbcEmployee->setFocus();
            break;
        case StockMoveResult::VendorBlank:
            ui->dbcVendor->setFocus();
            break;
        case StockMoveResult::DateBlank:
            ui->txtDate->setFocus();
            break;
        case StockMoveResult::QuantityBlank:
            ui->txtQuantity->setFocus();
            break;
        default:
            break;
        }
        return;
    }
    accept();
}

void frmItemReStockSelected::cmdCancel_Click() {
    reject();
}
