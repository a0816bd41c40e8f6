#pragma once

#include "RecordDialog.h"

#include <QDate>
#include <QTime>
#include <memory>

namespace Ui {
class frmSignAddEdit;
}
class DateEdit;
class TimeEdit;

// Adds sign-in periods of an employee by hand, or corrects one: how a forgotten sign-out at the
// terminal is repaired. Editing a period closes its time records still active at the new sign-out.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmSignAddEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmSignAddEdit(QWidget *parent = nullptr);
    ~frmSignAddEdit() override;

    // Shows the dialog modally for mode Add (signID ignored) or Edit (the period signID) of the
    // employee. True when a period was saved while it was open; false at once when the period to
    // edit is gone.
    bool startUp(FormMode mode, qint64 empID, qint64 signID);

    bool LoadSignIn(qint64 signID);
    bool ValidateSignIn();
    bool SaveSignIn();

protected:
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    QDate dateOf(const DateEdit *box) const;
    void showDate(DateEdit *box, const QDate &date);
    static QTime timeOf(const TimeEdit *field);
    void signInDateChanged();

    std::unique_ptr<Ui::frmSignAddEdit> ui;
    qint64 m_empID = 0;
    qint64 m_signID = 0;
    bool m_saved = false;
};
