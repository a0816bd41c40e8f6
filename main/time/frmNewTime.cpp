#include "frmNewTime.h"

#include "Globals.h"
#include "MessageBox.h"
#include "SignInRules.h"
#include "Statements.h"
#include "TavexLibrary.h"
#include "TimeLog.h"
#include "TimeRecordRules.h"
#include "WaitCursor.h"
#include "ui_frmNewTime.h"

#include <QSignalBlocker>
#include <QSqlQuery>

namespace {
const QString kError = QStringLiteral("Error");
// The item data role that carries an operation's catalogue type in the number list.
constexpr int kOperTypeRole = Qt::UserRole + 1;
} // namespace

frmNewTime::frmNewTime(QWidget *parent) : RecordDialog(parent), ui(std::make_unique<Ui::frmNewTime>()) {
    ui->setupUi(this);
    KeyFilter::install(ui->dbcJobNo->lineEdit(), FilterSets::Digits);
    KeyFilter::install(ui->dbcOp->lineEdit(), FilterSets::Digits);
    KeyFilter::install(ui->txtAccum, FilterSets::DecimalNumber);
    connect(ui->dbcEmpNum, &QComboBox::currentIndexChanged, this, &frmNewTime::employeeChanged);
    connect(ui->dbcJobNo, &QComboBox::currentTextChanged, this, &frmNewTime::jobChanged);
    connect(ui->chkOver, &QCheckBox::toggled, this, &frmNewTime::overheadToggled);
    connect(ui->dbcOp, &QComboBox::currentTextChanged, this, &frmNewTime::operNumberChanged);
    connect(ui->dbcOpName, &QComboBox::activated, this, &frmNewTime::operNameChosen);
    setUp(Setup(), {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
    setMode(FormMode::Add);
}

frmNewTime::~frmNewTime() = default;

bool frmNewTime::startUp(qint64 empID) {
    m_saved = false;
    loadJobs();
    loadEmployees();
    const int index = ui->dbcEmpNum->findData(empID);
    ui->dbcEmpNum->setCurrentIndex(index);
    employeeChanged();
    exec();
    return m_saved;
}

void frmNewTime::loadEmployees() {
    const QSignalBlocker quiet(ui->dbcEmpNum);
    ui->dbcEmpNum->clear();
    QSqlQuery query(MainDatabase());
    if (!RunStatement(
            query, MainDatabase(),
            QStringLiteral("SELECT EmpID, LastName, FirstName FROM Employee WHERE EmpStatus = 'Active' "
                           "ORDER BY EmpID"),
            {}))
        return;
    while (query.next())
        ui->dbcEmpNum->addItem(query.value(1).toString() + QStringLiteral(" , ") + query.value(2).toString(),
                               query.value(0).toLongLong());
    ui->dbcEmpNum->setCurrentIndex(-1);
}

void frmNewTime::loadJobs() {
    const QSignalBlocker quiet(ui->dbcJobNo);
    ui->dbcJobNo->clear();
    QSqlQuery query(MainDatabase());
    if (!RunStatement(query, MainDatabase(), QStringLiteral("SELECT JobNo FROM Job ORDER BY JobNo DESC"), {}))
        return;
    while (query.next())
        ui->dbcJobNo->addItem(QString::number(query.value(0).toLongLong()));
    ui->dbcJobNo->setCurrentIndex(-1);
    ui->dbcJobNo->setEditText(QString());
}

void frmNewTime::employeeChanged() {
    const QVariant empID = ui->dbcEmpNum->currentData();
    ui->dbcDate->clear();
    if (!empID.isValid()) {
        ui->txtEmpName->clear();
        return;
    }
    ui->txtEmpName->setText(QString::number(empID.toLongLong()));
    // Open periods are offered too: time may be booked under the day still running.
    QSqlQuery query(MainDatabase());
    if (!RunStatement(
            query, MainDatabase(),
            QStringLiteral("SELECT ID, Sign_In FROM Sign_In WHERE EmpID = ? ORDER BY Sign_In DESC, ID DESC"),
            {empID.toLongLong()}))
        return;
    while (query.next())
        ui->dbcDate->addItem(SignInTimeText(TimeLogTimeFromText(query.value(1).toString())),
                             query.value(0).toLongLong());
    ui->dbcDate->setCurrentIndex(-1);
}

void frmNewTime::jobChanged(const QString &text) {
    if (text.trimmed().isEmpty() || ui->chkOver->isChecked())
        return;
    bool ok = false;
    const qint64 jobNo = text.trimmed().toLongLong(&ok);
    // Contractor operations are sent and received at the terminal, never entered as hours.
    loadOperations(QStringLiteral("SELECT OperNo, Description, OperType FROM Operation "
                                  "WHERE OperNo IN (SELECT OperNo FROM JobOper WHERE JobNo = ?) "
                                  "AND (OperType IS NULL OR OperType <> 'C')"),
                   {ok ? jobNo : qint64(-1)});
}

void frmNewTime::overheadToggled(bool checked) {
    {
        const QSignalBlocker quiet(ui->dbcJobNo);
        ui->dbcJobNo->setCurrentIndex(-1);
        ui->dbcJobNo->setEditText(QString());
    }
    ui->dbcJobNo->setEnabled(!checked);
    if (checked)
        loadOperations(
            QStringLiteral("SELECT OperNo, Description, OperType FROM Operation WHERE OperType = 'O'"), {});
    else
        clearOperations();
}

void frmNewTime::loadOperations(const QString &sql, const QVariantList &values) {
    clearOperations();
    const QSignalBlocker quietNumbers(ui->dbcOp);
    const QSignalBlocker quietNames(ui->dbcOpName);
    QSqlQuery byNumber(MainDatabase());
    if (RunStatement(byNumber, MainDatabase(), sql + QStringLiteral(" ORDER BY OperNo"), values))
        while (byNumber.next()) {
            ui->dbcOp->addItem(QString::number(byNumber.value(0).toLongLong()), byNumber.value(1).toString());
            ui->dbcOp->setItemData(ui->dbcOp->count() - 1, byNumber.value(2).toString(), kOperTypeRole);
        }
    QSqlQuery byName(MainDatabase());
    if (RunStatement(byName, MainDatabase(), sql + QStringLiteral(" ORDER BY Description, OperNo"), values))
        while (byName.next())
            ui->dbcOpName->addItem(byName.value(1).toString(), byName.value(0).toLongLong());
    ui->dbcOp->setCurrentIndex(-1);
    ui->dbcOp->setEditText(QString());
    ui->dbcOpName->setCurrentIndex(-1);
}

void frmNewTime::clearOperations() {
    const QSignalBlocker quietNumbers(ui->dbcOp);
    const QSignalBlocker quietNames(ui->dbcOpName);
    ui->dbcOp->clear();
    ui->dbcOp->setEditText(QString());
    ui->dbcOpName->clear();
    ui->lblType->clear();
}

void frmNewTime::operNumberChanged() {
    // A number picked or typed shows its name; one the list does not hold shows none.
    const int index = ui->dbcOp->findText(ui->dbcOp->currentText().trimmed());
    const QSignalBlocker quiet(ui->dbcOpName);
    if (index < 0) {
        ui->dbcOpName->setCurrentIndex(-1);
        showOperType(QString());
        return;
    }
    ui->dbcOpName->setCurrentIndex(ui->dbcOpName->findData(ui->dbcOp->itemText(index).toLongLong()));
    showOperType(ui->dbcOp->itemData(index, kOperTypeRole).toString());
}

void frmNewTime::operNameChosen(int index) {
    if (index < 0)
        return;
    const QString number = QString::number(ui->dbcOpName->itemData(index).toLongLong());
    const int numberIndex = ui->dbcOp->findText(number);
    {
        const QSignalBlocker quiet(ui->dbcOp);
        ui->dbcOp->setCurrentIndex(numberIndex);
        ui->dbcOp->setEditText(number);
    }
    showOperType(numberIndex < 0 ? QString() : ui->dbcOp->itemData(numberIndex, kOperTypeRole).toString());
}

void frmNewTime::showOperType(const QString &type) {
    const QString letter = type.trimmed().toUpper();
    ui->lblType->setText(letter == QLatin1String("I")   ? QStringLiteral("In-House Operation")
                         : letter == QLatin1String("O") ? QStringLiteral("Overhead Operation")
                         : letter == QLatin1String("C") ? QStringLiteral("Outside Contractor Operation")
                                                        : QString());
}

HandEntry frmNewTime::entry() const {
    HandEntry e;
    e.empID = ui->dbcEmpNum->currentData().isValid() ? ui->dbcEmpNum->currentData().toLongLong() : 0;
    e.overhead = ui->chkOver->isChecked();
    e.jobText = e.overhead ? QString() : ui->dbcJobNo->currentText();
    e.operText = ui->dbcOp->currentText();
    e.signID = ui->dbcDate->currentData().isValid() ? ui->dbcDate->currentData().toLongLong() : 0;
    e.hoursText = ui->txtAccum->text();
    return e;
}

void frmNewTime::focusField(HandEntryField field) {
    switch (field) {
    case HandEntryField::Employee:
        ui->dbcEmpNum->setFocus();
        break;
    case HandEntryField::Job:
        ui->dbcJobNo->setFocus();
        break;
    case HandEntryField::Operation:
        ui->dbcOp->setFocus();
        break;
    case HandEntryField::Date:
        ui->dbcDate->setFocus();
        break;
    case HandEntryField::Hours:
        ui->txtAccum->setFocus();
        break;
    case HandEntryField::None:
        break;
    }
}

bool frmNewTime::AddManualTimeLogRow() {
    const HandEntry typed = entry();
    const HandEntryProblem problem = ValidateHandEntry(typed);
    if (!problem.isEmpty()) {
        ShowMessage(problem.message, QMessageBox::Critical, QMessageBox::Ok, kError);
        focusField(problem.field);
        return false;
    }
    HandEntryResult result;
    {
        WaitCursor wait;
        result = AddHandEnteredTime(MainDatabase(), typed, false);
    }
    if (result.outcome == HandEntryOutcome::AskSequential) {
        if (ShowMessage(SequentialJobQuestion(), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
                        QStringLiteral("Warning!")) != QMessageBox::Yes)
            return false;
        WaitCursor wait;
        result = AddHandEnteredTime(MainDatabase(), typed, true);
    }
    switch (result.outcome) {
    case HandEntryOutcome::Saved:
        m_saved = true;
        return true;
    case HandEntryOutcome::Refused:
        ShowMessage(result.problem.message, QMessageBox::Critical, QMessageBox::Ok, kError);
        focusField(result.problem.field);
        return false;
    case HandEntryOutcome::AskSequential: // not answered once the conversion is allowed
    case HandEntryOutcome::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The time record could not be saved; nothing was changed.\n\n") + result.error,
                QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

void frmNewTime::clearForNext() {
    ui->chkOver->setChecked(false);
    {
        const QSignalBlocker quiet(ui->dbcJobNo);
        ui->dbcJobNo->setCurrentIndex(-1);
        ui->dbcJobNo->setEditText(QString());
    }
    clearOperations();
    ui->dbcDate->setCurrentIndex(-1);
    ui->txtAccum->setText(QStringLiteral("0.01"));
}

bool frmNewTime::SaveRecord() {
    return AddManualTimeLogRow();
}

void frmNewTime::ClearForNext() {
    // The employee and his days stay for the next record.
    clearForNext();
    ui->dbcJobNo->setFocus();
}
