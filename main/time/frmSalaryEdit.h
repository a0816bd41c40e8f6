#pragma once

#include "SalaryDialog.h"

#include <memory>

namespace Ui {
class frmSalaryEdit;
}

// Changes the date, amount and frequency of one salary row: "Salary - Edit". The employee's pay
// fields are left alone; Done of the salary window sets them from the history.
// Stands on SalaryDialog, a RecordDialog.
class frmSalaryEdit : public SalaryDialog {
    Q_OBJECT
public:
    explicit frmSalaryEdit(QWidget *parent = nullptr);
    ~frmSalaryEdit() override;

    // Loads the row of that key and shows the dialog modally; the row is saved under the
    // employee given. True when it was saved; false at once, after saying so, when the row is
    // not there.
    bool startUp(qint64 index, qint64 empId);

    // The Save button: OK of the base.
    void cmdSave_Click() { cmdOK_Click(); }

protected:
    bool SaveRecord() override;

private:
    std::unique_ptr<Ui::frmSalaryEdit> ui;
    qint64 m_index = 0;
    qint64 m_empId = 0;
};
