#pragma once

#include "RecordDialog.h"
#include "TimeRecordRules.h"

#include <memory>

namespace Ui {
class frmNewTime;
}

// Adds finished time records by hand: an employee, a job and one of its operations (or an overhead
// operation), one of the employee's sign-in periods as the day, and the hours. Each record is
// entered closed (status '0') and the job's hours and cost are recomputed from its time log. It only
// adds (FormMode Add).
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmNewTime : public RecordDialog {
    Q_OBJECT
public:
    explicit frmNewTime(QWidget *parent = nullptr);
    ~frmNewTime() override;

    // Shows the dialog modally with the employee chosen. True when at least one record was saved
    // while it was open.
    bool startUp(qint64 empID);

    bool AddManualTimeLogRow();

protected:
    bool SaveRecord() override;
    void ClearForNext() override;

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
