#pragma once

#include "RecordWindow.h"
#include "ReportControl.h"

#include "EmployeeSave.h"

#include <QHash>
#include <QString>
#include <memory>

class LookupList;
class QComboBox;

namespace Ui {
class frmEmployee;
}

// The employee record window ("Employees"): one Employee row at a time on two tabs, paged with
// its Move bar, Alt+Left and Alt+Right, or chosen by name, within the employees of the status
// chosen under "Display:". Its mode is public as EmployeeMode. Employees are never deleted here;
// one who leaves is marked "Terminated".
//
// A save announces "Employee" through the window registry (the Time Management window reloads its
// employee chooser on it); the state, country and shift lists follow changes of those tables.
// Users without the right to see money get no pay in it at all: the pay boxes stay empty and
// hidden, a new employee is made without pay, and the Salary button stays disabled.
// Stands on RecordWindow: its modes, the save in one transaction, delete and navigation.
class frmEmployee : public RecordWindow {
    Q_OBJECT
public:
    explicit frmEmployee(QWidget *parent = nullptr);
    ~frmEmployee() override;

    // The mode as last written ("Add", "Edit", "Browse", "BROWSE"...); empty until first set.
    // Writing runs the mode switch: exactly "Add" or "Edit" (case counts) give those modes,
    // anything else Browse.
    QString EmployeeMode() const { return modeText(); }
    void setEmployeeMode(const QString &text);

    // The status filter, as "Display:" offers it: "All", "Active", "Suspended" or "Terminated".
    // A status without employees says so and goes back to "All". Browse only; false otherwise or
    // when it went back to "All".
    bool setDisplayFilter(const QString &choice);
    QString displayFilter() const;

    // Shows the employee shown again as stored now, in Browse (after the salary history changed its
    // pay). False when not in Browse or the employee is gone.
    bool showStoredEmployee() { return currentKey() != 0 && goToRecord(currentKey()); }

    // What the window holds, as the save reads it.
    EmployeeEntry entry() const;

    // The buttons.
    void cmdSave_Click() { save(); }
    void cmdCancel_Click() { cancel(); }
    void cmdFind_Click();
    void cmdHistory_Click();
    void cmdPrintScr_Click();
    void cmdPrintAll_Click();

protected:
    void ShowRecord(const QSqlRecord &record) override;
    void PrepareNewRecord() override;
    void LockFields() override;
    void UnlockFields() override;
    bool CheckRecord() override;
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override;
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override;

private:
    // The report control of the window's report buttons.
    ReportControl crp1;
    void nameChosen(const QVariant &key);
    void statusChosen();
    void positionChosen();
    void filterChosen();
    void afterSave(qint64 key);
    // The name boxes (Add, Edit) and the name list (Browse) share one place.
    void showNameBoxes(bool editable);
    void updateSalaryControls();
    // The SQL of the name list for the current filter.
    void setNameQuery(const QString &status);
    bool signedIn() const;

    std::unique_ptr<Ui::frmEmployee> ui;
    LookupList *m_names = nullptr;
    LookupList *m_shifts = nullptr;
    QHash<QString, LookupList *> m_codeLists; // the state and country lists by column
    // Codes of the row shown that its list does not hold: kept by a save unless changed.
    QHash<QString, QString> m_unlistedCodes;
    bool m_choosing = false;
    bool m_showing = false;
};
