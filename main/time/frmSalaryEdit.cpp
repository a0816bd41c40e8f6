#include "frmSalaryEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "ui_frmSalaryEdit.h"

frmSalaryEdit::frmSalaryEdit(QWidget *parent)
    : SalaryDialog(parent), ui(std::make_unique<Ui::frmSalaryEdit>()) {
    ui->setupUi(this);
    setUpFields(ui->txtCurrent, ui->mskDate, ui->txtAmount, ui->cboFreq, ui->cmdSave, ui->cmdCancel,
                FormMode::Edit);
}

frmSalaryEdit::~frmSalaryEdit() = default;

bool frmSalaryEdit::startUp(qint64 index, qint64 empId) {
    m_index = index;
    m_empId = empId;
    QString error;
    const std::optional<SalaryRow> row = LoadSalaryRow(MainDatabase(), index, &error);
    if (!row) {
        ShowMessage(error.isEmpty() ? QStringLiteral("This salary entry no longer exists. It may have been "
                                                     "deleted on another workstation.")
                                    : error,
                    QMessageBox::Information, QMessageBox::Ok, windowTitle());
        return false;
    }
    showEmployee(row->empId);
    ui->mskDate->setDate(row->date);
    ui->txtAmount->setValue(row->amount);
    showFrequency(row->frequency);
    ui->mskDate->setFocus();
    return exec() == QDialog::Accepted;
}

bool frmSalaryEdit::SaveRecord() {
    if (!checkEntry(std::nullopt))
        return false;
    SalaryRow changed = row(m_empId);
    changed.index = m_index;
    QString error;
    if (!UpdateSalary(MainDatabase(), changed, &error)) {
        tellFailure(QStringLiteral("The salary could not be saved."), error);
        return false;
    }
    return true;
}
