#include "frmItemReStockCreate.h"

#include "CommandFailure.h"
#include "Globals.h"
#include "ItemForm.h"
#include "ItemRecords.h"
#include "MessageBox.h"
#include "NewItemOutcome.h"
#include "StockInWindows.h"
#include "StockMoves.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmItemReStockCreate.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

} // namespace

frmItemReStockCreate::frmItemReStockCreate(qint64 lineId, qint64 quantity, qint64 employee, const QDate &date,
                                           QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemReStockCreate>()), m_lineId(lineId),
      m_quantity(quantity), m_employee(employee), m_date(date) {
    ui->setupUi(this);
    m_form = new ItemForm(ItemFormControlsOf(*ui), this);
    ui->txtFlagQuantity->setMaxLength(11);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmItemReStockCreate::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemReStockCreate::cmdCancel_Click);
}

frmItemReStockCreate::~frmItemReStockCreate() = default;

bool frmItemReStockCreate::startUp() {
    if (!loadData())
        return false;
    m_saved = false;
    adjustSize();
    CentreOverMainWindow(this);
    exec();
    return m_saved;
}

bool frmItemReStockCreate::loadData() {
    QString error;
    std::optional<StockableLine> line;
    bool read = false;
    {
        WaitCursor wait;
        read = m_form->fillManufacturers(&error) && m_form->loadUnits(&error);
        if (read)
            line = ReadStockableLine(MainDatabase(), m_lineId, &error);
    }
    if (!read || (!line && !error.isEmpty())) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    if (!line) {
        ShowMessage(StockMoveText(StockMoveResult::LineGone), QMessageBox::Information, QMessageBox::Ok,
                    kTitle);
        return false;
    }
    ui->txtDescription->setText(line->description);
    ui->txtPartNumber->setText(line->partNumber);
    m_form->setType(QString(), 0);
    m_form->setLocation(QString(), 0);
    ui->txtType->clear();
    ui->txtLocation->clear();
    m_form->showManufacturer(line->manufacturer);
    m_form->showMinimumQuantity(0);
    m_form->showUnits(line->unit);
    // What the user chose to stock of the line, not all it ever received.
    ui->fpQuantity->setValue(int(qBound<qint64>(0, m_quantity, kMaxItemQuantity)));
    ui->fpCost->setValue(line->unitPrice);
    ui->cmdTreeType->setEnabled(true);
    ui->cmdTreeLoc->setEnabled(true);
    return true;
}

bool frmItemReStockCreate::ValidData() {
    const auto refuse = [](const QString &text, QWidget *box) {
        ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, kTitle);
        box->setFocus();
        return false;
    };
    // This dialog asks for the description and the part number before the other boxes.
    if (ui->txtDescription->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Description may not be blank!"), ui->txtDescription);
    if (ui->txtPartNumber->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Part Number may not be blank!"), ui->txtPartNumber);
    return m_form->ValidData();
}

bool frmItemReStockCreate::saveData() {
    if (m_form->refuseRoot())
        return false;
    const NewStockItem item = NewStockItemOf(*m_form);
    StockMoveOutcome outcome;
    {
        WaitCursor wait;
        outcome = NewItemFromPOLine(MainDatabase(), item, m_lineId, m_employee, m_date);
    }
    if (FinishNewItemStockIn(windowTitle(), outcome))
        return true;
    if (outcome.result == StockMoveResult::QuantityAboveUnstocked ||
        outcome.result == StockMoveResult::QuantityBlank)
        ui->fpQuantity->setFocus();
    return false;
}

void frmItemReStockCreate::cmdOK_Click() {
    if (!ValidData() || !saveData())
        return;
    m_saved = true;
    accept();
}

void frmItemReStockCreate::cmdCancel_Click() {
    reject();
}
