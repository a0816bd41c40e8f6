#pragma once

#include "SalaryRules.h"

#include <QDialog>
#include <memory>

class Grid;

namespace Ui {
class frmEmpSalary;
}

// The salary history of one employee: "Salary", oldest first, with New, Edit and Delete. Rows are
// written at once; the employee's start and current pay change only with Done, which takes them
// from the earliest and the latest row. Only users with the right to see amounts open it.
//
// The employee window opens it with ShowSalaryHistory(empId, this) and, when pay comes back, shows
// it in its four pay boxes (ShowPayFields); nothing else of it is read.
// Stands on a plain QDialog: a list of one employee's salary rows; a row is edited in SalaryDialog.
class frmEmpSalary : public QDialog {
    Q_OBJECT
public:
    explicit frmEmpSalary(QWidget *parent = nullptr);
    ~frmEmpSalary() override;

    // Loads the employee's history and shows the window modally. The pay Done wrote into the
    // employee row; nullopt when the window was closed without Done (or the history could not be read).
    std::optional<PayFields> startUp(qint64 empId);

    qint64 empId() const { return m_empId; }
    // The rows shown, oldest first.
    const QList<SalaryRow> &history() const { return m_rows; }
    Grid *grid() const;

    // Reads the history again and shows it. False (after saying why) when it could not be read.
    bool refresh();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    // A double-click on a row edits it.
    void sprSalary_DblClick(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Resize();
    // The key of the grid's active row; 0 when no row is selected.
    qint64 selectedIndex() const;

    std::unique_ptr<Ui::frmEmpSalary> ui;
    qint64 m_empId = 0;
    QList<SalaryRow> m_rows;
    std::optional<PayFields> m_pay;
};

// Opens the salary window (when the user may) for the employee; the pay Done wrote, else nullopt.
std::optional<PayFields> ShowSalaryHistory(qint64 empId, QWidget *parent = nullptr);

// Shows pay in a window's boxes txtStartPay and txtCurrPay (formatted "0.00") and txtStartFreq and
// txtCurrFreq, found by name among its children; a box it does not have is left out.
void ShowPayFields(QWidget *window, const PayFields &pay);
