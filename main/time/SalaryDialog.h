#pragma once

#include "RecordDialog.h"
#include "SalaryRules.h"

class QComboBox;
class DateEdit;
class QLineEdit;
class MoneyEdit;

// What the salary add and edit dialogs share: the employee box, the date, amount and frequency
// fields and their checks. The date field takes no date after today. Each dialog has one mode
// (Add or Edit) and its own Save button, which is the base's OK.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class SalaryDialog : public RecordDialog {
    Q_OBJECT
public:
    using RecordDialog::RecordDialog;

    // The entry as the fields hold it now.
    SalaryEntry entry() const;
    // The row the fields make for the employee.
    SalaryRow row(qint64 empId) const;

protected:
    // Names the fields and the buttons, fixes the size and sets the dialog's mode.
    void setUpFields(QLineEdit *current, DateEdit *date, MoneyEdit *amount, QComboBox *frequency,
                     QPushButton *save, QPushButton *cancel, FormMode mode);
    // Shows the employee and today's date, and lets no later date be chosen.
    void showEmployee(qint64 empId);
    // Puts the frequency into the list, as a further entry when it is none of the usual ones.
    void showFrequency(const QString &frequency);
    // Runs the checks; a refusal is told and the focus goes to its field. The earlier-date
    // question (latestDate given) goes on only on OK. True when the save may go ahead.
    bool checkEntry(const std::optional<QDate> &latestDate);
    // A failed write, told in the dialog's title.
    void tellFailure(const QString &what, const QString &error);

private:
    QLineEdit *m_current = nullptr;
    DateEdit *m_date = nullptr;
    MoneyEdit *m_amount = nullptr;
    QComboBox *m_frequency = nullptr;
};
