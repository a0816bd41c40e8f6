#pragma once

#include "SalaryRules.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class MoneyEdit;

// What the salary add and edit dialogs share: the employee box, the date, amount and frequency
// fields and their checks. The date field takes no date after today.
class SalaryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // The entry as the fields hold it now.
    SalaryEntry entry() const;
    // The row the fields make for the employee.
    SalaryRow row(qint64 empId) const;

protected:
    void setUpFields(QLineEdit *current, QDateEdit *date, MoneyEdit *amount, QComboBox *frequency);
    // Shows the employee and today's date, and lets no later date be chosen.
    void showEmployee(qint64 empId);
    // Puts the frequency into the list, as a further entry when it is none of the usual ones.
    void showFrequency(const QString &frequency);
    // Runs the checks; a refusal is told and the focus goes to its field. The earlier-date
    // question (latestDate given) goes on only on OK. True when the save may go ahead.
    bool checkEntry(const std::optional<QDate> &latestDate);
    // A failed write, told in the dialog's title.
    void tellFailure(const QString &what, const QString &error);

    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_current = nullptr;
    QDateEdit *m_date = nullptr;
    MoneyEdit *m_amount = nullptr;
    QComboBox *m_frequency = nullptr;
};
