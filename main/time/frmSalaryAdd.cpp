#include "frmSalaryAdd.h"

#include "Globals.h"
#include "ui_frmSalaryAdd.h"

frmSalaryAdd::frmSalaryAdd(QWidget *parent) : SalaryDialog(parent), ui(std::make_unique<Ui::frmSalaryAdd>()) {
    ui->setupUi(this);
    setUpFields(ui->txtCurrent, ui->mskDate, ui->txtAmount, ui->cboFreq, ui->cmdSave, ui->cmdCancel,
                FormMode::Add);
}

frmSalaryAdd::~frmSalaryAdd() = default;

bool frmSalaryAdd::startUp(qint64 empId, const QList<SalaryRow> &history) {
    m_empId = empId;
    SavedIndex = 0;
    showEmployee(empId);
    // A new row most often keeps the pay and changes the date, so the latest amount is offered.
    m_latestDate.reset();
    if (const std::optional<SalaryRow> latest = LatestSalary(history)) {
        ui->txtAmount->setValue(latest->amount);
        m_latestDate = latest->date;
    } else {
        ui->txtAmount->clear();
    }
    ui->mskDate->setFocus();
    exec();
    return SavedIndex != 0;
}

bool frmSalaryAdd::SaveRecord() {
    if (!checkEntry(m_latestDate))
        return false;
    QString error;
    const std::optional<qint64> key = AddSalary(MainDatabase(), row(m_empId), &error);
    if (!key) {
        tellFailure(QStringLiteral("The salary could not be saved."), error);
        return false;
    }
    SavedIndex = *key;
    return true;
}
