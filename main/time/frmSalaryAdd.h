#pragma once

#include "SalaryDialog.h"

#include <memory>

namespace Ui {
class frmSalaryAdd;
}

// Adds a row to an employee's salary history: "Salary - Add ". It proposes the amount of the
// latest row, and a date before the latest row's is saved only after the user agrees.
// Stands on SalaryDialog, a RecordDialog.
class frmSalaryAdd : public SalaryDialog {
    Q_OBJECT
public:
    explicit frmSalaryAdd(QWidget *parent = nullptr);
    ~frmSalaryAdd() override;

    // Shows the dialog modally for the employee, whose history is given (any order). True when
    // a row was saved.
    bool startUp(qint64 empId, const QList<SalaryRow> &history);

    // The key of the row saved; 0 when none was.
    qint64 SavedIndex = 0;

    // The Save button: OK of the base.
    void cmdSave_Click() { cmdOK_Click(); }

protected:
    bool SaveRecord() override;

private:
    std::unique_ptr<Ui::frmSalaryAdd> ui;
    qint64 m_empId = 0;
    std::optional<QDate> m_latestDate;
};
