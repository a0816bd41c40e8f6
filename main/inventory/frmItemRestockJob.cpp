#include "frmItemRestockJob.h"

#include "ColumnShares.h"
#include "CommandFailure.h"
#include "Globals.h"
#include "Grid.h"
#include "ItemRecords.h"
#include "JobStockForms.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "StockInSources.h"
#include "StockInWindows.h"
#include "StockMoves.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmItemRestockJob.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

} // namespace

frmItemRestockJob::frmItemRestockJob(qint64 jobNo, qint64 employee, const QDate &date, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemRestockJob>()), m_jobNo(jobNo), m_employee(employee),
      m_date(date) {
    ui->setupUi(this);
    m_employees = new LookupList(ui->dbcEmp, {QStringLiteral("Employee")}, ActiveEmployeesQuery());
    connect(m_employees, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        ui->txtName->setText(key.isNull() ? QString() : QString::number(key.toLongLong()));
    });
    SetUpJobStockGrid(ui->sprItems);
    ShareColumnWidths(ui->sprItems, {0, 0, 0.25, 0.10, 0.15, 0.15});
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmItemRestockJob::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemRestockJob::cmdCancel_Click);
}

frmItemRestockJob::~frmItemRestockJob() = default;

bool frmItemRestockJob::startUp() {
    if (!loadData())
        return false;
    CentreOverMainWindow(this);
    exec();
    return true;
}

bool frmItemRestockJob::loadData() {
    const QSqlDatabase db = MainDatabase();
    QString error;
    std::optional<ShippedJob> job;
    std::optional<QList<JobStockItem>> items;
    {
        WaitCursor wait;
        job = ReadShippedJob(db, m_jobNo, &error);
        if (job)
            items = ItemsForJob(db, m_jobNo, &error);
        if (items && !m_employees->reload())
            error = m_employees->lastError();
    }
    if (!error.isEmpty()) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    if (!job) {
        ShowMessage(StockMoveText(StockMoveResult::JobGone), QMessageBox::Information, QMessageBox::Ok,
                    kTitle);
        return false;
    }
    // At least one piece, at most the job's pieces (a job of no pieces still offers one).
    const int most = int(qBound<qint64>(1, job->quantity, kMaxItemQuantity));
    ui->fpQuantity->setRange(1, most);
    ui->fpQuantity->setValue(most);

    ShowJobStockItems(ui->sprItems, *items);

    if (!m_employees->setCurrentKey(m_employee))
        ui->dbcEmp->setCurrentIndex(-1);
    ui->txtDate->setDate(m_date);
    ui->txtDate->setMaximumDate(QDate::currentDate());
    return true;
}

void frmItemRestockJob::cmdOK_Click() {
    const std::optional<qint64> picked = PickedJobStockItem(ui->sprItems);
    if (!picked) {
        ShowMessage(QStringLiteral("Please select an item to restock."), QMessageBox::NoIcon, QMessageBox::Ok,
                    kTitle);
        return;
    }
    const qint64 itemId = *picked;
    const qint64 employee = ui->dbcEmp->currentText().isEmpty() ? 0 : ui->txtName->text().toLongLong();
    ui->fpQuantity->interpretText();
    StockMoveOutcome outcome;
    {
        WaitCursor wait;
        outcome = StockInFromJob(MainDatabase(), itemId, m_jobNo, employee, ui->txtDate->date(),
                                 ui->fpQuantity->value());
    }
    if (outcome.result == StockMoveResult::Failed) {
        ReportCommandFailure(windowTitle(), outcome.error);
        return;
    }
    if (!outcome.done()) {
        ShowMessage(StockMoveMessage(outcome), QMessageBox::NoIcon, QMessageBox::Ok, kTitle);
        if (outcome.result == StockMoveResult::StockingEmployeeBlank)
            ui->dbcEmp->setFocus();
        else if (outcome.result == StockMoveResult::StockingDateBlank)
            ui->txtDate->setFocus();
        return;
    }
    accept();
}

void frmItemRestockJob::cmdCancel_Click() {
    reject();
}
