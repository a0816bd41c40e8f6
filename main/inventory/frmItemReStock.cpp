#include "frmItemReStock.h"

#include "CommandFailure.h"
#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "StockMoves.h"
#include "WaitCursor.h"
#include "frmItemReStockPO.h"
#include "frmItemReStockSelected.h"
#include "frmItemRestockJob.h"
#include "frmItemRestockJobCreate.h"
#include "ui_frmItemReStock.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

void Say(const QString &text) {
    ShowMessage(text, QMessageBox::NoIcon, QMessageBox::Ok, kTitle);
}

} // namespace

frmItemReStock::frmItemReStock(const InventorySelection &selection, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemReStock>()), m_selection(selection) {
    ui->setupUi(this);
    m_employees = new LookupList(ui->dbcEmp, {QStringLiteral("Employee")}, ActiveEmployeesQuery());
    connect(m_employees, &LookupList::currentKeyChanged, this, &frmItemReStock::dbcEmp_Change);
    for (QRadioButton *option : {ui->Option1, ui->Option2, ui->Option3})
        connect(option, &QRadioButton::toggled, this, &frmItemReStock::optionChosen);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmItemReStock::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemReStock::cmdCancel_Click);
}

frmItemReStock::~frmItemReStock() = default;

bool frmItemReStock::startUp() {
    if (!loadData())
        return false;
    if (exec() != QDialog::Accepted)
        return true;
    openNext();
    return true;
}

bool frmItemReStock::loadData() {
    const QDate today = QDate::currentDate();
    ui->txtDate->setDate(today);
    ui->txtDate->setMaximumDate(today);

    const QSqlDatabase db = MainDatabase();
    QString error;
    std::optional<QList<qint64>> orders;
    std::optional<QList<ShippedJob>> jobs;
    std::optional<qint64> lastEmployee;
    bool employeesRead = false;
    {
        WaitCursor wait;
        orders = ReceivedOrderNumbers(db, &error);
        if (orders)
            jobs = ShippedJobs(db, &error);
        if (jobs)
            lastEmployee = LastStockingEmployee(db, &error);
        employeesRead = lastEmployee && m_employees->reload();
        if (lastEmployee && !employeesRead)
            error = m_employees->lastError();
    }
    if (!employeesRead) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }

    // Stocking the selected item needs an item row of the list, the list being used last.
    const bool itemSelected = !m_selection.treeClick && m_selection.rowIsItem() && m_selection.rowId();
    ui->Option1->setEnabled(itemSelected);
    ui->Option1->setChecked(itemSelected);
    if (!itemSelected)
        ui->Option2->setChecked(true);

    for (const qint64 order : *orders)
        ui->dbcPONo->addItem(QString::number(order), order);
    if (orders->isEmpty()) {
        ui->Option2->setEnabled(false);
        if (ui->Option2->isChecked())
            ui->Option3->setChecked(true);
    } else {
        ui->dbcPONo->setCurrentIndex(0);
    }

    m_jobs = *jobs;
    for (const ShippedJob &job : m_jobs)
        ui->dbcJobNo->addItem(QString::number(job.jobNo), job.jobNo);
    if (m_jobs.isEmpty()) {
        ui->Option3->setEnabled(false);
        if (ui->Option3->isChecked()) {
            ShowMessage(QStringLiteral("To stock an item you must select an item, have a PO with received "
                                       "items, or have a shipped job."),
                        QMessageBox::Information, QMessageBox::Ok, kTitle);
            return false;
        }
    } else {
        ui->dbcJobNo->setCurrentIndex(0);
    }

    if (*lastEmployee != 0) {
        m_employees->setCurrentKey(*lastEmployee);
    } else if (m_employees->count() == 0) {
        Say(QStringLiteral("You must create an employee before stocking an item."));
        return false;
    } else {
        ui->dbcEmp->setCurrentIndex(0);
    }
    dbcEmp_Change();
    optionChosen();
    return true;
}

void frmItemReStock::optionChosen() {
    const bool po = ui->Option2->isChecked();
    const bool job = ui->Option3->isChecked();
    ui->lblPONo->setEnabled(po);
    ui->dbcPONo->setEnabled(po);
    ui->lblJobNo->setEnabled(job);
    ui->dbcJobNo->setEnabled(job);
}

void frmItemReStock::dbcEmp_Change() {
    const QVariant key = m_employees->currentKey();
    ui->txtEmpID->setText(key.isNull() ? QString() : QString::number(key.toLongLong()));
}

qint64 frmItemReStock::employeeId() const {
    return ui->txtEmpID->text().toLongLong();
}

void frmItemReStock::cmdOK_Click() {
    if (ui->dbcEmp->currentText().isEmpty() || employeeId() == 0) {
        Say(QStringLiteral("Please specify the stocking employee."));
        return;
    }
    if (!ui->txtDate->date().isValid()) {
        Say(QStringLiteral("Please specify the stocking date."));
        return;
    }
    if (ui->Option1->isChecked()) {
        m_next = Next::Selected;
        accept();
        return;
    }
    if (ui->Option2->isChecked()) {
        if (ui->dbcPONo->currentIndex() < 0) {
            Say(QStringLiteral("Please select a PO Number."));
            ui->dbcPONo->setFocus();
            return;
        }
        m_next = Next::PO;
        m_number = ui->dbcPONo->currentData().toLongLong();
        accept();
        return;
    }
    if (ui->dbcJobNo->currentIndex() < 0) {
        Say(QStringLiteral("Please select a Job Number."));
        ui->dbcJobNo->setFocus();
        return;
    }
    const qint64 jobNo = ui->dbcJobNo->currentData().toLongLong();
    if (stockFromJob(jobNo))
        accept();
}

// True when the dialog is done: the job's stock-in opens next, or its new item was made here.
bool frmItemReStock::stockFromJob(qint64 jobNo) {
    QString error;
    const std::optional<QList<qint64>> matches = ItemsMatchingJob(MainDatabase(), jobNo, &error);
    if (!matches) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    if (!matches->isEmpty()) {
        m_next = Next::Job;
        m_number = jobNo;
        return true;
    }
    if (ShowMessage(QStringLiteral("An Inventory item with a description or part number matching the job was "
                                   "not found. Create new item?"),
                    QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, kTitle) != QMessageBox::Ok)
        return false;
    ShippedJob job;
    job.jobNo = jobNo;
    for (const ShippedJob &listed : std::as_const(m_jobs))
        if (listed.jobNo == jobNo)
            job = listed;
    // The new item and its stock-in are one write, made by the new-item dialog.
    frmItemRestockJobCreate create(m_selection, jobNo, employeeId(), ui->txtDate->date(), this);
    return create.startUp(job.description, job.partNo, job.invoiceEach, job.quantity, false, false);
}

void frmItemReStock::cmdCancel_Click() {
    reject();
}

void frmItemReStock::openNext() {
    const qint64 employee = employeeId();
    const QDate date = ui->txtDate->date();
    QWidget *owner = parentWidget();
    switch (m_next) {
    case Next::None:
        break;
    case Next::Selected: {
        frmItemReStockSelected dialog(m_selection, employee, date, owner);
        dialog.startUp();
        break;
    }
    case Next::PO: {
        // Not modal: the user may go on working in the browser while it is open.
        auto *dialog = new frmItemReStockPO(m_number, employee, date, owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        if (!dialog->startUp())
            dialog->close();
        break;
    }
    case Next::Job: {
        frmItemRestockJob dialog(m_number, employee, date, owner);
        dialog.startUp();
        break;
    }
    }
}
