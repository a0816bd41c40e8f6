#include "frmPOItemRestock.h"

#include "CommandFailure.h"
#include "Globals.h"
#include "ItemForm.h"
#include "MessageBox.h"
#include "MoneyEdit.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmPOItemRestock.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

} // namespace

frmPOItemRestock::frmPOItemRestock(const ReceivedLine &line, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPOItemRestock>()), m_line(line) {
    ui->setupUi(this);
    m_form = new ItemForm(ItemFormControlsOf(*ui), this);
    ui->txtFlagQuantity->setMaxLength(11);
    // What came in is what the line says: only where the item goes and how it is named are chosen.
    for (QWidget *fixed : std::initializer_list<QWidget *>{ui->txtPartNumber, ui->cboMan, ui->dbcUnits,
                                                           ui->fpQuantity, ui->fpCost})
        fixed->setEnabled(false);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmPOItemRestock::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPOItemRestock::cmdCancel_Click);
}

frmPOItemRestock::~frmPOItemRestock() = default;

bool frmPOItemRestock::startUp() {
    m_saved = false;
    m_nothingLeft = false;
    if (!loadData())
        return false;
    adjustSize();
    CentreOverMainWindow(this);
    exec();
    return m_saved;
}

bool frmPOItemRestock::ValidData() {
    return m_form->ValidData();
}

bool frmPOItemRestock::loadData() {
    QString error;
    std::optional<StockableLine> stored;
    bool read = false;
    {
        WaitCursor wait;
        read = m_form->fillManufacturers(&error) && m_form->loadUnits(&error);
        if (read) {
            stored = ReadStockableLine(MainDatabase(), m_line.lineId, &error);
            read = stored || error.isEmpty();
        }
    }
    if (!read) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    m_form->setType(QString(), 0);
    m_form->setLocation(QString(), 0);
    m_form->showManufacturer(m_line.manufacturer);
    ui->txtPartNumber->setText(m_line.partNumber);
    ui->txtDescription->setText(m_line.description);
    // A line taken off the order since it was received keeps no price: the item starts at 0.
    ui->fpCost->setValue(stored ? stored->unitPrice : Money());
    ui->fpQuantity->setValue(static_cast<int>(qBound<qint64>(0, m_line.quantity, kMaxItemQuantity)));
    m_form->showMinimumQuantity(0);
    m_form->showUnits(m_line.unit);
    ui->cmdTreeType->setEnabled(true);
    ui->cmdTreeLoc->setEnabled(true);
    ui->txtDescription->setFocus();
    return true;
}

bool frmPOItemRestock::saveData() {
    if (m_form->refuseRoot())
        return false;
    const ItemFields fields = m_form->fields();
    NewStockItem item;
    item.description = fields.description;
    item.partNumber = fields.partNumber;
    item.manufacturer = fields.manufacturer;
    item.units = fields.units;
    item.type = fields.type;
    item.location = fields.location;
    // The item starts with what this receipt brought in, which is also its stock-in.
    item.quantity = m_line.quantity;
    item.flagQuantity = fields.flagQuantity;
    item.pricePer = fields.pricePer;
    WaitCursor wait;
    const StockMoveOutcome outcome = NewItemFromReceipt(MainDatabase(), item, m_line);
    wait.restore();
    switch (outcome.result) {
    case StockMoveResult::Done:
        break;
    case StockMoveResult::Failed:
        ShowMessage(QStringLiteral("Unable to save data.\n\nError: %1").arg(outcome.error),
                    QMessageBox::Information, QMessageBox::Ok, kTitle);
        return false;
    case StockMoveResult::ReceiptStocked:
        m_nothingLeft = true;
        ShowMessage(StockMoveMessage(outcome), QMessageBox::Information, QMessageBox::Ok, kTitle);
        return false;
    default:
        ShowMessage(StockMoveMessage(outcome),
                    outcome.result == StockMoveResult::RootFolder ? QMessageBox::NoIcon
                                                                  : QMessageBox::Information,
                    QMessageBox::Ok, kTitle);
        return false;
    }
    return true;
}

void frmPOItemRestock::cmdOK_Click() {
    if (!ValidData())
        return;
    m_saved = saveData();
    if (m_saved || m_nothingLeft)
        accept();
}

void frmPOItemRestock::cmdCancel_Click() {
    reject();
}
