#pragma once

#include "TimeRecordRules.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmNewTime;
}

// Adds finished time records by hand: an employee, a job and one of its operations (or an overhead
// operation), one of the employee's sign-in periods as the day, and the hours. Each record is
// entered closed (status '0') and the job's hours and cost are recomputed from its time log.
class frmNewTime : public QDialog {
    Q_OBJECT
public:
    explicit frmNewTime(QWidget *parent = nullptr);
    ~frmNewTime() override;

    // Shows the dialog modally with the employee chosen. True when at least one record was saved
    // while it was open.
    bool startUp(qint64 empID);

    bool AddManualTimeLogRow();

    void cmdOK_Click();
    void cmdOKNew_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadEmployees();
    void loadJobs();
    void employeeChanged();
    void jobChanged(const QString &text);
    void overheadToggled(bool checked);
    void loadOperations(const QString &sql, const QVariantList &values);
    void clearOperations();
    void operNumberChanged();
    void operNameChosen(int index);
    void showOperType(const QString &type);
    HandEntry entry() const;
    void focusField(HandEntryField field);
    void clearForNext();

    std::unique_ptr<Ui::frmNewTime> ui;
    bool m_saved = false;
};
