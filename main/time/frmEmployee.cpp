#include "frmEmployee.h"

#include "DateEdit.h"
#include "EmployeeReports.h"
#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "SetupGuidance.h"
#include "Money.h"
#include "RecordNavigator.h"
#include "StoredDate.h"
#include "WindowCatalogue.h"
#include "ui_frmEmployee.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kAll = QStringLiteral("All");
const QString kSSNMask = QStringLiteral("000-00-0000;_");

// A column's value as text; Null (or a column that cannot be read) is empty text.
QString text(const QSqlRecord &record, const char *column) {
    return record.value(QLatin1String(column)).toString();
}

// Shows a stored date ("YYYY-MM-DD", with or without a time) in its box; a stored text that is no
// date stays in view as it is, so a save asks for it to be corrected rather than dropping it.
void showDate(DateEdit *box, const QSqlRecord &record, const char *column) {
    const QDate date = ReadStoredDate(record.value(QLatin1String(column)));
    box->setDate(date);
    if (!date.isValid())
        box->setText(text(record, column));
}

// Pay in the form "0.00"; empty for Null.
QString pay(const QSqlRecord &record, const char *column) {
    const QVariant value = record.value(QLatin1String(column));
    return value.isNull() ? QString() : Money::fromSql(value).toString(2);
}

// Shows a text in a list of fixed entries; a text the list does not offer is added, so that a save
// keeps what is stored.
void showText(QComboBox *box, const QString &value) {
    if (value.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    int index = box->findText(value, Qt::MatchFixedString);
    if (index < 0) {
        box->addItem(value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void fillFrom(QComboBox *box, const QString &sql) {
    box->clear();
    QSqlQuery query(MainDatabase());
    if (query.exec(sql))
        while (query.next())
            box->addItem(query.value(0).toString());
    box->setCurrentIndex(-1);
}
} // namespace

frmEmployee::frmEmployee(QWidget *parent) : RecordWindow(parent), ui(std::make_unique<Ui::frmEmployee>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmEmployee"));
    ui->datEmployee->setCaption(QStringLiteral("Move"));
    ui->mskSSN->setInputMask(kSSNMask);
    ui->txtNewSalary->setShowSymbol(false);

    m_names = new LookupList(ui->dbcName, {QStringLiteral("Employee")}, QString());
    setNameQuery(kAll);
    m_names->reload();
    connect(m_names, &LookupList::currentKeyChanged, this, &frmEmployee::nameChosen);
    auto *states = new LookupList(ui->dbcState, LookupList::source(QStringLiteral("States")));
    auto *countries = new LookupList(ui->dbcCountry, LookupList::source(QStringLiteral("Country")));
    m_shifts = new LookupList(ui->dbcShift, {QStringLiteral("Shifts")},
                              QStringLiteral("SELECT ID, Description FROM Shifts ORDER BY Description"));
    m_codeLists.insert(QStringLiteral("State"), states);
    m_codeLists.insert(QStringLiteral("Country"), countries);
    for (auto it = m_codeLists.cbegin(); it != m_codeLists.cend(); ++it) {
        LookupList *list = it.value();
        list->setNoneEntry(true);
        list->reload();
    }
    connect(ui->dbcState, &QComboBox::activated, this,
            [this] { m_unlistedCodes.remove(QStringLiteral("State")); });
    connect(ui->dbcCountry, &QComboBox::activated, this,
            [this] { m_unlistedCodes.remove(QStringLiteral("Country")); });
    m_shifts->setNoneEntry(true);
    m_shifts->setEmptyGuidance(SetupGuidance::Shifts);
    m_shifts->reload();
    fillFrom(ui->cboMarried, QStringLiteral("SELECT Married FROM Married ORDER BY Married"));
    fillFrom(ui->cboStatus, QStringLiteral("SELECT Status FROM EmpStatus ORDER BY Status"));
    ui->txtPosition->setCurrentIndex(-1);
    ui->cboNewFreq->setCurrentIndex(-1);

    connect(ui->cboDisplay, &QComboBox::activated, this, &frmEmployee::filterChosen);
    connect(ui->cboStatus, &QComboBox::activated, this, &frmEmployee::statusChosen);
    connect(ui->txtPosition, &QComboBox::activated, this, &frmEmployee::positionChosen);
    // Exemption counts are never left empty. "Other" gets its "0" as soon as it is emptied, but not
    // while it is typed in: Backspace then a digit would read "02" with the caret before the 2.
    for (QLineEdit *box : {ui->txtEFederal, ui->txtEState, ui->txtEOther})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            if (mode() != FormMode::Browse && box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        });
    connect(ui->txtEOther, &QLineEdit::textChanged, this, [this](const QString &typed) {
        if (mode() != FormMode::Browse && !m_showing && typed.isEmpty() && !ui->txtEOther->hasFocus())
            ui->txtEOther->setText(QStringLiteral("0"));
    });
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmEmployee::cmdFind_Click);
    connect(ui->cmdHistory, &QPushButton::clicked, this, &frmEmployee::cmdHistory_Click);
    connect(ui->cmdPrintScr, &QPushButton::clicked, this, &frmEmployee::cmdPrintScr_Click);
    connect(ui->cmdPrintAll, &QPushButton::clicked, this, &frmEmployee::cmdPrintAll_Click);
    // The query builder opens in Browse mode, where the program has it.
    offerWindowInBrowse(ui->cmdList, QStringLiteral("frmEmpQuery"));

    Controls c;
    c.cmdNew = ui->cmdNew;
    c.cmdEdit = ui->cmdEdit;
    c.cmdSave = ui->cmdSave;
    c.cmdCancel = ui->cmdCancel;
    c.cmdClose = ui->cmdClose;
    c.browseOnly = {ui->cmdFind, ui->cmdPrintScr, ui->cmdPrintAll, ui->cmdHistory, ui->cboDisplay};
    c.fields = {ui->txtFirstName, ui->txtLastName, ui->txtAdd1,    ui->txtAdd2,    ui->txtAdd3,
                ui->txtCity,      ui->dbcState,    ui->txtZip1,    ui->dbcCountry, ui->mskSSN,
                ui->txtCSSN,      ui->etxtPhone,   ui->cboMarried, ui->etxtBday,   ui->txtNotes,
                ui->txtPosition,  ui->txtTitle,    ui->cboStatus,  ui->dbcShift,   ui->chkMJob,
                ui->chkLocate,    ui->etxtHDate,   ui->etxtEDate,  ui->etxtTDate,  ui->txtNewSalary,
                ui->cboNewFreq,   ui->txtEFederal, ui->txtEState,  ui->txtEOther};
    c.money = {ui->txtStartPay, ui->lblStartPay, ui->txtCurrPay, ui->lblCurrPay};
    c.navigator = ui->datEmployee;
    c.modeLabel = ui->lblEmployeeMode;
    // What the shop floor and the accounting exchange keep in the row is no edit of the employee.
    setUp({QStringLiteral("Employee"),
           QStringLiteral("EmpID"),
           QStringLiteral("Employee"),
           11000,
           11010,
           11020,
           {{QStringLiteral("Employee"),
             QStringLiteral("EmpID"),
             {QStringLiteral("SignedIn"), QStringLiteral("OpenJobs"), QStringLiteral("locateFlag"),
              QStringLiteral("QBSent")},
             {}}}},
          c);
    setNeededLists({m_shifts});
    connect(this, &RecordWindow::modeChanged, this, &frmEmployee::updateSalaryControls);
    connect(this, &RecordWindow::recordSaved, this, &frmEmployee::afterSave);
}

frmEmployee::~frmEmployee() = default;

void frmEmployee::setEmployeeMode(const QString &text) {
    const FormMode mode = text == QLatin1String("Add")    ? FormMode::Add
                          : text == QLatin1String("Edit") ? FormMode::Edit
                                                          : FormMode::Browse;
    setMode(mode, text);
}

void frmEmployee::setNameQuery(const QString &status) {
    const QString names =
        QStringLiteral("SELECT EmpID, COALESCE(LastName, '') || ' , ' || COALESCE(FirstName, '') "
                       "AS Name FROM Employee%1 ORDER BY LastName, FirstName, EmpID");
    if (status == kAll)
        m_names->setQuery(names.arg(QString()));
    else
        m_names->setQuery(names.arg(QStringLiteral(" WHERE EmpStatus = ?")), {status});
}

QString frmEmployee::displayFilter() const {
    return ui->cboDisplay->currentText();
}

bool frmEmployee::setDisplayFilter(const QString &choice) {
    if (mode() != FormMode::Browse)
        return false;
    const int index = ui->cboDisplay->findText(choice);
    if (index < 0)
        return false;
    ui->cboDisplay->setCurrentIndex(index);
    const bool all = choice == kAll;
    RecordNavigator *nav = navigator();
    if (all)
        nav->setSource(QStringLiteral("Employee"), QStringLiteral("EmpID"));
    else
        nav->setSource(QStringLiteral("Employee"), QStringLiteral("EmpID"), QStringLiteral("EmpStatus = ?"),
                       {choice});
    // Suspended employees are gone through by name, the others by number.
    nav->setOrder(choice == QLatin1String("Suspended") ? QStringLiteral("LastName, FirstName") : QString());
    setNameQuery(choice);
    m_names->reload();
    if (nav->moveLast())
        return true;
    if (all) {
        // Every employee was removed behind the window's back: nothing to show.
        nav->clear();
        return true;
    }
    ShowMessage(QStringLiteral("No Records Available"), QMessageBox::Critical, QMessageBox::Ok,
                QStringLiteral("No Records"));
    setDisplayFilter(kAll);
    return false;
}

void frmEmployee::filterChosen() {
    setDisplayFilter(ui->cboDisplay->currentText());
}

void frmEmployee::showNameBoxes(bool editable) {
    ui->txtFirstName->setVisible(editable);
    ui->txtLastName->setVisible(editable);
    ui->dbcName->setVisible(!editable);
}

void frmEmployee::updateSalaryControls() {
    // Pay is for those who may see money: no new salary and no salary history without it.
    ui->Frame11->setVisible(mode() == FormMode::Add && showsMoney());
    ui->cmdHistory->setEnabled(mode() == FormMode::Browse && showsMoney());
}

void frmEmployee::ShowRecord(const QSqlRecord &record) {
    m_showing = true;
    const qint64 key = record.value(QStringLiteral("EmpID")).toLongLong();
    ui->txtEmpID->setText(text(record, "EmpID"));
    m_choosing = true;
    // An employee added since the list was read is found after reading it again.
    if (!m_names->setCurrentKey(key)) {
        m_names->reload();
        m_names->setCurrentKey(key);
    }
    m_choosing = false;
    ui->txtFirstName->setText(text(record, "FirstName"));
    ui->txtLastName->setText(text(record, "LastName"));
    ui->txtAdd1->setText(text(record, "Address1"));
    ui->txtAdd2->setText(text(record, "Address2"));
    ui->txtAdd3->setText(text(record, "Address3"));
    ui->txtCity->setText(text(record, "City"));
    ui->txtZip1->setText(text(record, "Zip"));
    m_unlistedCodes.clear();
    for (auto it = m_codeLists.cbegin(); it != m_codeLists.cend(); ++it) {
        const QString code = record.value(it.key()).toString();
        if (!it.value()->setCurrentKey(code) && !code.isEmpty())
            m_unlistedCodes.insert(it.key(), code);
    }
    showDate(ui->etxtBday, record, "birthdate");
    showDate(ui->etxtHDate, record, "HireDate");
    showDate(ui->etxtEDate, record, "EntryDate");
    showDate(ui->etxtTDate, record, "Terminate");
    ui->etxtPhone->setText(text(record, "Phone"));
    ui->txtNotes->setPlainText(text(record, "Notes"));
    ui->txtTitle->setText(text(record, "Title"));
    ui->txtCSSN->setText(text(record, "cssn"));
    showText(ui->cboMarried, text(record, "MaritalStatus"));
    showText(ui->cboStatus, text(record, "EmpStatus"));
    showText(ui->txtPosition, text(record, "Position"));
    ui->mskSSN->setText(text(record, "SSN"));
    // Pay is left out altogether for those who may not see it.
    ui->txtStartPay->setText(showsMoney() ? pay(record, "StartPay") : QString());
    ui->txtCurrPay->setText(showsMoney() ? pay(record, "CurrPay") : QString());
    ui->txtStartFreq->setText(text(record, "StartFrq"));
    ui->txtCurrFreq->setText(text(record, "CurrFrq"));
    ui->txtEState->setText(text(record, "ExempState"));
    ui->txtEFederal->setText(text(record, "ExempFed"));
    ui->txtEOther->setText(text(record, "ExempOther"));
    ui->chkMJob->setChecked(record.value(QStringLiteral("MultiJobs")).toLongLong() != 0);
    ui->chkLocate->setChecked(record.value(QStringLiteral("locateflag")).toLongLong() != 0);
    const QVariant shift = record.value(QStringLiteral("ShiftsID"));
    if (shift.isNull() || !m_shifts->setCurrentKey(shift))
        m_shifts->setCurrentKey(QVariant());
    m_showing = false;
}

void frmEmployee::nameChosen(const QVariant &key) {
    bool numeric = false;
    const qint64 empId = key.toLongLong(&numeric);
    if (m_choosing || !numeric || key.isNull() || mode() != FormMode::Browse)
        return;
    goToRecord(empId);
}

bool frmEmployee::signedIn() const {
    QSqlQuery query(MainDatabase());
    query.prepare(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = ?"));
    query.addBindValue(currentKey());
    return query.exec() && query.next() && query.value(0).toLongLong() != 0;
}

void frmEmployee::LockFields() {
    RecordWindow::LockFields();
    showNameBoxes(false);
    // Greyed rather than read-only in Browse.
    for (QWidget *field : std::initializer_list<QWidget *>{
             ui->txtZip1, ui->etxtPhone, ui->etxtBday, ui->etxtHDate, ui->etxtEDate, ui->etxtTDate,
             ui->mskSSN, ui->txtEState, ui->txtEFederal, ui->txtEOther})
        field->setEnabled(false);
    ui->Frame11->setVisible(false);
}

void frmEmployee::UnlockFields() {
    RecordWindow::UnlockFields();
    showNameBoxes(true);
    ui->mskSSN->setInputMask(kSSNMask);
    // The termination date is typed only after "Terminated" is picked.
    ui->etxtTDate->setEnabled(false);
    if (mode() == FormMode::Edit) {
        ui->chkMJob->setEnabled(ui->txtPosition->currentText() != QLatin1String("Supervisor"));
        // The shift of an employee who is signed in stays as it is until the employee signs out.
        ui->dbcShift->setEnabled(!signedIn());
    }
    ui->Frame11->setVisible(mode() == FormMode::Add && showsMoney());
}

void frmEmployee::PrepareNewRecord() {
    m_showing = true;
    ui->txtEmpID->setText(QStringLiteral("???"));
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{
             ui->txtFirstName, ui->txtLastName, ui->txtAdd1,      ui->txtAdd2,    ui->txtAdd3,
             ui->txtCity,      ui->txtCSSN,     ui->txtTitle,     ui->txtZip1,    ui->etxtPhone,
             ui->mskSSN,       ui->txtNewSalary, ui->txtStartPay, ui->txtStartFreq, ui->txtCurrPay,
             ui->txtCurrFreq})
        box->clear();
    for (DateEdit *box : {ui->etxtBday, ui->etxtHDate, ui->etxtEDate, ui->etxtTDate})
        box->clearDate();
    ui->txtNotes->clear();
    m_unlistedCodes.clear();
    for (LookupList *list : std::as_const(m_codeLists))
        list->setCurrentKey(QVariant());
    m_shifts->setCurrentKey(QVariant());
    for (QComboBox *box : {ui->txtPosition, ui->cboMarried, ui->cboNewFreq})
        box->setCurrentIndex(-1);
    showText(ui->cboStatus, QStringLiteral("Active"));
    for (QLineEdit *box : {ui->txtEState, ui->txtEFederal, ui->txtEOther})
        box->setText(QStringLiteral("0"));
    ui->chkMJob->setChecked(false);
    ui->chkLocate->setChecked(false);
    m_showing = false;
    focusField(ui->txtFirstName);
}

void frmEmployee::statusChosen() {
    if (mode() == FormMode::Browse)
        return;
    const bool terminated = ui->cboStatus->currentText() == QLatin1String("Terminated");
    if (!terminated)
        ui->etxtTDate->clearDate();
    ui->etxtTDate->setEnabled(terminated);
}

void frmEmployee::positionChosen() {
    if (EmployeeMode() != QLatin1String("Add") && EmployeeMode() != QLatin1String("Edit"))
        return;
    // A supervisor may always run several jobs at once.
    if (ui->txtPosition->currentText() == QLatin1String("Supervisor")) {
        ui->chkMJob->setChecked(true);
        ui->chkMJob->setEnabled(false);
    } else {
        ui->chkMJob->setEnabled(true);
    }
}

EmployeeEntry frmEmployee::entry() const {
    EmployeeEntry e;
    e.FirstName = ui->txtFirstName->text();
    e.LastName = ui->txtLastName->text();
    e.Address1 = ui->txtAdd1->text();
    e.Address2 = ui->txtAdd2->text();
    e.Address3 = ui->txtAdd3->text();
    e.City = ui->txtCity->text();
    e.Zip = ui->txtZip1->text();
    for (auto it = m_codeLists.cbegin(); it != m_codeLists.cend(); ++it) {
        const QVariant key = it.value()->currentKey();
        const QString code = key.isNull() ? m_unlistedCodes.value(it.key()) : key.toString();
        (it.key() == QLatin1String("State") ? e.State : e.Country) = code;
    }
    e.Phone = ui->etxtPhone->text();
    e.cssn = ui->txtCSSN->text();
    e.MaritalStatus = ui->cboMarried->currentText();
    e.Notes = ui->txtNotes->toPlainText();
    for (const QChar ch : ui->mskSSN->text())
        if (ch.isDigit())
            e.SSNDigits += ch;
    e.Position = ui->txtPosition->currentText();
    e.Title = ui->txtTitle->text();
    e.EmpStatus = ui->cboStatus->currentText();
    e.MultiJobs = ui->chkMJob->isChecked();
    e.locateflag = ui->chkLocate->isChecked();
    e.ShiftText = ui->dbcShift->currentText();
    e.ShiftsID = m_shifts->currentKey().toLongLong();
    e.birthdate = ui->etxtBday->text();
    e.HireDate = ui->etxtHDate->text();
    e.EntryDate = ui->etxtEDate->text();
    e.Terminate = ui->etxtTDate->text();
    e.ExempState = ui->txtEState->text();
    e.ExempFed = ui->txtEFederal->text();
    e.ExempOther = ui->txtEOther->text();
    if (mode() == FormMode::Add && showsMoney()) {
        e.NewSalary = ui->txtNewSalary->text();
        e.NewFrequency = ui->cboNewFreq->currentText();
    }
    return e;
}

bool frmEmployee::CheckRecord() {
    const std::optional<EmployeeRefusal> refusal =
        EmployeeSave(MainDatabase()).check(entry(), mode() == FormMode::Add, showsMoney());
    if (!refusal)
        return true;
    // A shift refused while none is defined says where shifts are made.
    ShowMessage(refusal->focus == QLatin1String("dbcShift") ? WithEmptyListGuidance(refusal->text, m_shifts)
                                                             : refusal->text,
                QMessageBox::Warning, QMessageBox::Ok, refusal->title);
    if (refusal->tab >= 0)
        ui->SSTab1->setCurrentIndex(refusal->tab);
    focusField(findChild<QWidget *>(refusal->focus));
    return false;
}

bool frmEmployee::WriteRecord(QSqlDatabase &db, qint64 *key) {
    QString error;
    const EmployeeSave writer(db);
    if (mode() == FormMode::Add) {
        const std::optional<qint64> made = writer.add(entry(), showsMoney(), &error);
        if (!made)
            return fail(error);
        *key = *made;
        return true;
    }
    return writer.update(*key, entry(), &error) || fail(error);
}

bool frmEmployee::DeleteRecord(QSqlDatabase &, qint64) {
    // Employees are never deleted: time records, sign-ins and the tool crib keep their numbers.
    return false;
}

void frmEmployee::afterSave(qint64 key) {
    // A new employee outside the status shown is shown under "All".
    if (currentKey() != key && displayFilter() != kAll) {
        setDisplayFilter(kAll);
        goToRecord(key);
    }
}

void frmEmployee::cmdFind_Click() {
    if (mode() == FormMode::Browse)
        OpenWindow(QStringLiteral("frmEmpFind"), this);
}

void frmEmployee::cmdHistory_Click() {
    // The salary window reads the employee number from txtEmpID and writes the pay boxes back.
    if (mode() == FormMode::Browse && showsMoney() && currentKey() != 0)
        OpenWindow(QStringLiteral("frmEmpSalary"), this);
}

void frmEmployee::cmdPrintScr_Click() {
    PrintShownEmployee(crp1, currentKey());
}

void frmEmployee::cmdPrintAll_Click() {
    PrintAllEmployees(crp1);
}
