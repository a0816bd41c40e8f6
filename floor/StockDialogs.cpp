#include "StockDialogs.h"

#include "Grid.h"
#include "ItemForm.h"
#include "JobStockForms.h"
#include "MessageBox.h"
#include "ScanningWindow.h"
#include "StockInSources.h"
#include "StockMoves.h"
#include "TerminalEmployee.h"
#include "TerminalMain.h"
#include "ui_frmItemCreate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace Barcode {

namespace {

const QString kTitle = QStringLiteral("System Message");

// How a stock-in that was not done is said: a failure of the database beeps with its reason; a
// refusal of the move (a root folder, a folder or item gone meanwhile) is a message to acknowledge.
void SayNotDone(const StockMoveOutcome &outcome) {
    if (outcome.result == StockMoveResult::Failed) {
        BeepMessage(outcome.error, 10);
        return;
    }
    ShowMessage(StockMoveMessage(outcome),
                outcome.result == StockMoveResult::RootFolder ? QMessageBox::NoIcon : QMessageBox::Information,
                QMessageBox::Ok, kTitle);
}

} // namespace

// ---- frmItemStockJob -------------------------------------------------------------------------

frmItemStockJob::frmItemStockJob(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmItemStockJob"));
    setWindowTitle(QStringLiteral("Stock Item from Job"));
    setModal(true);
    auto *frame = new QGroupBox(QStringLiteral("Select Item to Stock"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    sprItems = new Grid(frame);
    sprItems->setObjectName(QStringLiteral("sprItems"));
    SetUpJobStockGrid(sprItems);
    // The columns share the width by the figures below, not by a stretching description.
    sprItems->horizontalHeader()->setSectionResizeMode(JobStockDescription, QHeaderView::Interactive);
    sprItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(sprItems);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(720, 360);
    connect(cmdOK, &QPushButton::clicked, this, &frmItemStockJob::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmItemStockJob::cmdCancel_Click);
}

frmItemStockJob::~frmItemStockJob() = default;

bool frmItemStockJob::startUp(qint64 jobNo, qint64 quantity, const QDateTime &stockDate) {
    m_jobNo = jobNo;
    m_quantity = quantity;
    m_stockDate = stockDate.isValid() ? stockDate : ScanningWindow::Now();
    m_employee = EmployeeAtTerminal().empID;
    m_stocked = false;
    QString error;
    const std::optional<QList<JobStockItem>> items =
        ItemsForJob(TerminalDatabase(), jobNo, &error, JobItemMatch::Crosswise);
    if (!items) {
        BeepMessage(error, 10);
        return false;
    }
    ShowJobStockItems(sprItems, *items);
    applyColumnWidths();
    exec();
    return true;
}

void frmItemStockJob::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    applyColumnWidths();
}

void frmItemStockJob::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The list has its width once the dialog is laid out to be shown.
    applyColumnWidths();
}

void frmItemStockJob::applyColumnWidths() {
    // Part number a quarter, type a tenth, location and quantity 15 % each, the description the rest.
    // A little is left over, so the columns never need the horizontal scroll bar.
    const int width = qMax(0, sprItems->viewport()->width() - 4);
    sprItems->setColumnWidth(JobStockPartNumber, width * 25 / 100);
    sprItems->setColumnWidth(JobStockType, width * 10 / 100);
    sprItems->setColumnWidth(JobStockLocation, width * 15 / 100);
    sprItems->setColumnWidth(JobStockQuantity, width * 15 / 100);
    sprItems->setColumnWidth(JobStockDescription, width - width * 65 / 100);
}

void frmItemStockJob::cmdOK_Click() {
    const std::optional<qint64> picked = PickedJobStockItem(sprItems);
    if (!picked) {
        ShowMessage(QStringLiteral("Please select an item to restock."), QMessageBox::NoIcon, QMessageBox::Ok,
                    kTitle);
        return;
    }
    const StockMoveOutcome outcome = StockInFromJob(TerminalDatabase(), *picked, m_jobNo, m_employee,
                                                    StockDate::at(m_stockDate), m_quantity);
    if (!outcome.done()) {
        SayNotDone(outcome);
        return;
    }
    m_stocked = true;
    accept();
}

void frmItemStockJob::cmdCancel_Click() {
    reject();
}

// ---- frmItemCreate ---------------------------------------------------------------------------

frmItemCreate::frmItemCreate(qint64 jobNo, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemCreate>()), m_jobNo(jobNo) {
    ui->setupUi(this);
    m_form = new ItemForm(ItemFormControlsOf(*ui), this);
    // At the terminal a manufacturer not yet in the list is typed in.
    m_form->setManufacturerTyped(true);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmItemCreate::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemCreate::cmdCancel_Click);
}

frmItemCreate::~frmItemCreate() = default;

bool frmItemCreate::startUp(const QString &description, const QString &partNumber, const Money &price,
                            qint64 quantity, bool descriptionLocked, bool partNumberLocked) {
    m_employee = EmployeeAtTerminal().empID;
    m_saved = false;
    m_itemId = 0;
    QString error;
    if (!m_form->fillManufacturers(&error) || !m_form->loadUnits(&error)) {
        BeepMessage(error, 10);
        return false;
    }
    FillItemFromJob(*m_form, description, partNumber, price, quantity, descriptionLocked, partNumberLocked);
    // Each use starts from the design: no minimum, no fixed-cost copy.
    ui->chkFlag->setChecked(false);
    ui->txtFlagQuantity->setText(QStringLiteral(" 0"));
    ui->chkFixedCost->setChecked(false);
    adjustSize();
    exec();
    return m_saved;
}

bool frmItemCreate::ValidData() {
    return m_form->ValidData();
}

bool frmItemCreate::saveData() {
    if (m_form->refuseRoot())
        return false;
    const NewStockItem item = m_form->fields();
    const QSqlDatabase db = TerminalDatabase();
    // Asked before the write begins: no transaction waits on the user.
    QString error;
    const std::optional<NewItemFixedCost> fixedCost =
        AskNewItemFixedCost(db, item.description, ui->chkFixedCost->isChecked(), &error);
    if (!fixedCost) {
        BeepMessage(error, 10);
        return false;
    }
    const StockMoveOutcome outcome =
        NewItemFromJob(db, item, m_jobNo, m_employee, StockDate::at(ScanningWindow::Now()), *fixedCost);
    if (!outcome.done()) {
        SayNotDone(outcome);
        return false;
    }
    m_itemId = outcome.itemId;
    return true;
}

void frmItemCreate::cmdOK_Click() {
    if (!ValidData() || !saveData())
        return;
    m_saved = true;
    accept();
}

void frmItemCreate::cmdCancel_Click() {
    m_saved = false;
    reject();
}

} // namespace Barcode
