#include "SalaryDialog.h"

#include "DateEdit.h"
#include "MessageBox.h"
#include "MoneyEdit.h"

#include <QComboBox>
#include <QLineEdit>

SalaryEntry SalaryDialog::entry() const {
    SalaryEntry entry;
    entry.date = m_date->date();
    entry.amountText = m_amount->text();
    entry.amount = m_amount->value();
    entry.frequency = m_frequency->currentText();
    return entry;
}

SalaryRow SalaryDialog::row(qint64 empId) const {
    SalaryRow row;
    row.empId = empId;
    row.date = m_date->date();
    row.amount = m_amount->value().value_or(Money());
    row.frequency = m_frequency->currentText();
    return row;
}

void SalaryDialog::setUpFields(QLineEdit *current, DateEdit *date, MoneyEdit *amount, QComboBox *frequency,
                               QPushButton *save, QPushButton *cancel, FormMode mode) {
    m_current = current;
    m_date = date;
    m_amount = amount;
    m_frequency = frequency;
    // A date the box cannot take (unreadable, or after today) stays typed for correction.
    m_amount->setShowSymbol(true);
    m_frequency->addItems(SalaryEntryFrequencies());
    m_frequency->setCurrentIndex(-1);
    // The caption is the form's own ("Salary - Add ", "Salary - Edit").
    setUp(Setup(), {save, cancel});
    setMode(mode);
}

void SalaryDialog::showEmployee(qint64 empId) {
    m_current->setText(QString::number(empId));
    const QDate today = QDate::currentDate();
    m_date->setMaximumDate(today);
    m_date->setDate(today);
}

void SalaryDialog::showFrequency(const QString &frequency) {
    if (frequency.isEmpty()) {
        m_frequency->setCurrentIndex(-1);
        return;
    }
    int at = m_frequency->findText(frequency, Qt::MatchFixedString);
    if (at < 0) {
        m_frequency->addItem(frequency);
        at = m_frequency->count() - 1;
    }
    m_frequency->setCurrentIndex(at);
}

bool SalaryDialog::checkEntry(const std::optional<QDate> &latestDate) {
    const SalaryProblem problem = CheckSalaryEntry(entry(), QDate::currentDate(), latestDate);
    if (problem.isEmpty())
        return true;
    if (problem.question) {
        if (ShowMessage(problem.message, QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel,
                        problem.title) == QMessageBox::Ok)
            return true;
    } else {
        ShowMessage(problem.message, QMessageBox::Warning, QMessageBox::Ok, problem.title);
    }
    switch (problem.field) {
    case SalaryField::Date:
        m_date->setFocus();
        break;
    case SalaryField::Amount:
        m_amount->setFocus();
        break;
    case SalaryField::Frequency:
        m_frequency->setFocus();
        break;
    case SalaryField::None:
        break;
    }
    return false;
}

void SalaryDialog::tellFailure(const QString &what, const QString &error) {
    ShowMessage(what + QStringLiteral("\n\n") + error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
}
