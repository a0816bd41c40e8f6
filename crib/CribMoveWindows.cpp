#include "CribMoveWindows.h"

#include "CribGlobals.h"
#include "CribMoves.h"
#include "DateText.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "MoneyEdit.h"
#include "SetupGuidance.h"
#include "TavexLibrary.h"
#include "frmTreeSelect.h"
#include "ui_frmCheckIn.h"
#include "ui_frmCheckOut.h"
#include "ui_frmScrap.h"
#include "ui_frmScrapRestore.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace Crib {

namespace {

const QString kSystemMessage = QStringLiteral("System Message");

void info(const QString &text) {
    ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
}

QString nowText() {
    return ShortDateTime(QDateTime::currentDateTime());
}

} // namespace

JobChoice::JobChoice(QComboBox *employee, QLineEdit *employeeNumber, QComboBox *jobType, QComboBox *job,
                     QLabel *jobLabel, const QString &jobCaption, bool overheadByNumber, QObject *parent)
    : QObject(parent), m_employeeBox(employee), m_employeeNumber(employeeNumber), m_jobTypeBox(jobType),
      m_jobBox(job), m_jobLabel(jobLabel), m_jobCaption(jobCaption), m_overheadByNumber(overheadByNumber) {
    m_employees = new LookupList(
        employee, {QStringLiteral("Employee")},
        QStringLiteral("SELECT EmpID, UPPER(COALESCE(LastName, '')) || ' ' || UPPER(COALESCE(FirstName, '')) "
                       "FROM Employee WHERE EmpStatus = 'Active' ORDER BY LastName, FirstName"));
    m_employees->setNoneEntry(true);
    m_employees->setEmptyGuidance(SetupGuidance::CribEmployees);
    m_jobTypes = new LookupList(
        jobType, {QStringLiteral("LineItemType")},
        QStringLiteral("SELECT \"index\", Code FROM LineItemType WHERE Code = 'Job' OR Code = 'Overhead'"));
    m_jobTypes->setNoneEntry(true);
    m_jobs = new LookupList(job, {QStringLiteral("Job"), QStringLiteral("JobCribhall"), QStringLiteral("Operation")},
                            QStringLiteral("SELECT JobNo FROM Job WHERE 1 = 0"));
    connect(m_employees, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        m_employeeNumber->setText(key.isNull() ? QString() : key.toString());
    });
    connect(m_jobTypes, &LookupList::currentKeyChanged, this, [this] { GetJobOverheadList(); });
    // At the crib window people know their own number: typed, it picks the employee it names.
    m_employeeNumber->setMaxLength(18);
    KeyFilter::install(m_employeeNumber, FilterSets::Digits);
    connect(m_employeeNumber, &QLineEdit::editingFinished, this, &JobChoice::employeeNumberTyped);
}

void JobChoice::employeeNumberTyped() {
    const QString typed = m_employeeNumber->text().trimmed();
    const QVariant shown = m_employees->currentKey();
    if (typed == (shown.isNull() ? QString() : shown.toString())) {
        m_refusedNumber.clear();
        return;
    }
    if (typed.isEmpty()) {
        m_employees->setCurrentKey(QVariant());
        return;
    }
    bool ok = false;
    const qint64 number = typed.toLongLong(&ok);
    if (ok && m_employees->setCurrentKey(number)) {
        m_refusedNumber.clear();
        return;
    }
    // Leaving the box for the message ends its editing again: one message per number typed.
    if (typed == m_refusedNumber)
        return;
    m_refusedNumber = typed;
    info(QStringLiteral("No active employee has the number %1.").arg(typed));
    m_employeeNumber->setFocus();
    m_employeeNumber->selectAll();
}

void JobChoice::load() {
    m_employees->reload();
    m_jobTypes->reload();
    m_employees->setCurrentKey(QVariant());
    m_jobTypes->setCurrentKey(QVariant());
    m_employeeNumber->clear();
    m_refusedNumber.clear();
    GetJobOverheadList();
}

void JobChoice::GetJobOverheadList() {
    const QString code = m_jobTypes->currentText();
    if (code == QLatin1String("Job")) {
        m_jobs->setQuery(gMainProgramPresent
                             ? QStringLiteral("SELECT JobNo, JobNo FROM Job WHERE Shipped = 0 ORDER BY JobNo DESC")
                             : QStringLiteral("SELECT ID, JobNo FROM JobCribhall ORDER BY JobNo DESC"));
        m_jobLabel->setText(m_jobCaption);
    } else if (code == QLatin1String("Overhead")) {
        m_jobs->setQuery(QStringLiteral("SELECT OperNo, Description FROM Operation WHERE OperType = 'O' ORDER BY %1")
                             .arg(m_overheadByNumber ? QStringLiteral("OperNo") : QStringLiteral("Description")));
        m_jobLabel->setText(QStringLiteral("Overhead Operation"));
    } else {
        m_jobs->setQuery(QStringLiteral("SELECT JobNo FROM Job WHERE 1 = 0"));
        m_jobLabel->clear();
    }
    m_jobs->reload();
    m_jobBox->setCurrentIndex(-1);
    m_jobBox->setEditText(QString());
}

std::optional<qint64> JobChoice::employee() const {
    const QVariant key = m_employees->currentKey();
    if (key.isNull() || m_employeeBox->currentText().isEmpty())
        return std::nullopt;
    return key.toLongLong();
}

std::optional<std::pair<qint64, qint64>> JobChoice::job() const {
    const QVariant type = m_jobTypes->currentKey();
    const QString text = m_jobBox->currentText().trimmed();
    if (type.isNull() || text.isEmpty())
        return std::nullopt;
    if (type.toLongLong() == kOverheadLineItemType) {
        // The operation picked, by its key; a typed text that names none is no choice.
        const int row = m_jobBox->findText(text, Qt::MatchFixedString);
        if (row < 0)
            return std::nullopt;
        return std::pair(type.toLongLong(), m_jobBox->itemData(row).toLongLong());
    }
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return std::pair(type.toLongLong(), text.toLongLong());
}

void JobChoice::preset(qint64 employee, qint64 lineItemType, qint64 jobOrOH) {
    m_employees->setCurrentKey(employee);
    if (!m_jobTypes->setCurrentKey(lineItemType))
        return;
    GetJobOverheadList();
    if (lineItemType == kOverheadLineItemType) {
        m_jobs->setCurrentKey(jobOrOH);
    } else if (const int row = m_jobBox->findText(QString::number(jobOrOH)); row >= 0) {
        m_jobBox->setCurrentIndex(row);
    }
}

// ---- check-out ----

frmCheckOut::frmCheckOut(const ToolShown &tool, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCheckOut>()), m_tool(tool) {
    ui->setupUi(this);
    setModal(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->lblDate->setText(nowText());
    ui->Label2->clear();
    m_choice = new JobChoice(ui->dbcEmp, ui->txtEmpNo, ui->dbcJobType, ui->dbcJob, ui->Label2,
                             QStringLiteral("Job Number"), false, this);
    m_choice->load();
    ui->lblTool->setText(tool.description);
    ui->lblLocation->setText(tool.location);
    QApplication::restoreOverrideCursor();
    SayEmptyLists({m_choice->employees()});
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        if (SaveCheckOut())
            accept();
    });
    connect(ui->cndCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmCheckOut::~frmCheckOut() = default;

QString frmCheckOut::employeeName() const {
    return ui->dbcEmp->currentText();
}

bool frmCheckOut::SaveCheckOut() {
    const std::optional<qint64> employee = m_choice->employee();
    if (!employee) {
        info(WithEmptyListGuidance(QStringLiteral("You must select an Employee!"), m_choice->employees()));
        ui->dbcEmp->setFocus();
        return false;
    }
    const auto job = m_choice->job();
    if (!job) {
        info(QStringLiteral("You must select a Job Number or Overhead Description!"));
        ui->dbcJob->setFocus();
        return false;
    }
    const std::optional<qint64> toolId = m_tool.id;
    if (!toolId)
        return false;
    CheckOutEntry entry;
    entry.toolId = *toolId;
    entry.employee = *employee;
    entry.lineItemType = job->first;
    entry.jobOrOH = job->second;
    entry.when = QDateTime::currentDateTime();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = CheckOutTool(gDatabase(), entry);
    QApplication::restoreOverrideCursor();
    if (outcome.result == WriteResult::Failed) {
        info(QStringLiteral("Unable to save data.\n\nError: ") + outcome.message);
        return false;
    }
    if (outcome.result == WriteResult::Refused) {
        // Checked out or gone at another workstation: the list shows it as it is now.
        info(outcome.message);
        m_refused = true;
        reject();
        return false;
    }
    return true;
}

// ---- check-in ----

frmCheckIn::frmCheckIn(const ToolShown &tool, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCheckIn>()), m_tool(tool) {
    ui->setupUi(this);
    setModal(true);
    ui->lblDate->setText(nowText());
    ui->lblDescription->setText(tool.description);
    ui->lblPartNo->setText(tool.partNumber);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmCheckIn::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmCheckIn::~frmCheckIn() = default;

void frmCheckIn::cmdOK_Click() {
    const std::optional<qint64> toolId = m_tool.id;
    if (!toolId)
        return reject();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = CheckInTool(gDatabase(), *toolId, QDateTime::currentDateTime());
    QApplication::restoreOverrideCursor();
    if (outcome.result == WriteResult::Failed) {
        info(QStringLiteral("Unable to save data.\n\nError: ") + outcome.message);
        return;
    }
    if (outcome.result == WriteResult::Refused) {
        info(outcome.message);
        m_refused = true;
        return reject();
    }
    accept();
}

// ---- scrap ----

frmScrap::frmScrap(const ToolShown &tool, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmScrap>()), m_tool(tool) {
    ui->setupUi(this);
    setModal(true);
    m_choice = new JobChoice(ui->dbcEmp, ui->txtEmpNo, ui->dbcJobType, ui->dbcJob, ui->Label2,
                             QStringLiteral("Scrapped on Job Number:"), true, this);
    m_reasons = new LookupList(ui->dbcScrapReason, {QStringLiteral("ScrapReasons")},
                               QStringLiteral("SELECT ID, Description FROM ScrapReasons ORDER BY Description"));
    m_reasons->setEmptyGuidance(SetupGuidance::ScrapReasons);
    m_choice->load();
    m_reasons->reload();
    ui->dbcScrapReason->setCurrentIndex(-1);
    ui->dbcScrapReason->setEditText(QString());
    KeyFilter::install(ui->dbcScrapReason->lineEdit(), FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    KeyFilter::install(ui->txtNotes, FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    ui->lblTool->setText(tool.description);
    ui->lblLocation->setText(tool.location);
    if (tool.checkedOut && tool.id)
        GetCheckedOutInfo(*tool.id);
    SayEmptyLists({m_choice->employees(), m_reasons});
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmScrap::cmdOK_Click);
    connect(ui->cndCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmScrap::~frmScrap() = default;

void frmScrap::GetCheckedOutInfo(qint64 toolId) {
    QString error;
    const auto open = ReadOpenCheckOut(gDatabase(), toolId, &error);
    if (!open || !*open)
        return;
    m_choice->preset((*open)->employee, (*open)->lineItemType, (*open)->jobOrOH);
}

void frmScrap::GetJobOverheadList() {
    m_choice->GetJobOverheadList();
}

void frmScrap::cmdOK_Click() {
    const std::optional<qint64> employee = m_choice->employee();
    if (!employee) {
        info(WithEmptyListGuidance(QStringLiteral("You must select an employee!"), m_choice->employees()));
        ui->dbcEmp->setFocus();
        return;
    }
    const auto job = m_choice->job();
    if (!job) {
        info(QStringLiteral("You must enter a job or overhead number!"));
        ui->dbcJob->setFocus();
        return;
    }
    const QString reason = ui->dbcScrapReason->currentText().trimmed();
    if (reason.isEmpty()) {
        info(QStringLiteral("You must select a scrap reason!"));
        ui->dbcScrapReason->setFocus();
        return;
    }
    const std::optional<qint64> toolId = m_tool.id;
    if (!toolId)
        return reject();
    ScrapEntry entry;
    entry.toolId = *toolId;
    entry.employee = *employee;
    entry.lineItemType = job->first;
    entry.jobOrOH = job->second;
    entry.reason = reason;
    entry.notes = ui->txtNotes->text();
    entry.when = QDateTime::currentDateTime();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = ScrapTool(gDatabase(), entry);
    QApplication::restoreOverrideCursor();
    if (outcome.result == WriteResult::Failed) {
        info(QStringLiteral("Unable to save data.\n\nError: ") + outcome.message);
        return;
    }
    if (outcome.result == WriteResult::Refused) {
        info(outcome.message);
        m_refused = true;
        return reject();
    }
    accept();
}

// ---- restore ----

frmScrapRestore::frmScrapRestore(const ToolShown &scrapped, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmScrapRestore>()), m_scrapId(scrapped.id.value_or(0)) {
    ui->setupUi(this);
    setModal(true);
    QString error;
    const auto tool = ReadScrappedTool(gDatabase(), m_scrapId, &error);
    if (tool && *tool) {
        ui->txtPart->setText((*tool)->partNumber);
        ui->txtDesc->setText((*tool)->description);
        ui->txtCost->setValue(Money::fromDouble((*tool)->pricePer));
        const auto type = FolderDescription(gDatabase(), FolderTable::Types, (*tool)->type, &error);
        if (type && !type->isEmpty() && (*tool)->type != 0) {
            ui->txtToolType->setText(*type);
            m_typeId = (*tool)->type;
        } else {
            m_missing = QStringLiteral("Scrapped Tool Type no longer exist! Please select a new Tool Type.");
        }
        const auto location = FolderDescription(gDatabase(), FolderTable::Locations, (*tool)->location, &error);
        if (location && !location->isEmpty() && (*tool)->location != 0) {
            ui->txtLocation->setText(*location);
            m_locationId = (*tool)->location;
        } else {
            if (!m_missing.isEmpty())
                m_missing += QStringLiteral("\r\n");
            m_missing += QStringLiteral("Scrapped Tool location no longer exist! Please select a new Tool Location.");
        }
        if (const auto names = ReadManufacturers(gDatabase(), &error))
            ui->cboMfg->addItems(*names);
        ui->cboMfg->setEditText((*tool)->manufacturer);
    }
    connect(ui->cmdTreeType, &QPushButton::clicked, this, [this] {
        gTreeSelectMode = kTypeMode;
        frmTreeSelect picker(this);
        if (picker.exec() == QDialog::Accepted && !picker.sType.isEmpty()) {
            ui->txtToolType->setText(picker.sType);
            m_typeId = picker.iSelectTypeId;
        }
    });
    connect(ui->cmdTreeLoc, &QPushButton::clicked, this, [this] {
        gTreeSelectMode = kLocationMode;
        frmTreeSelect picker(this);
        if (picker.exec() == QDialog::Accepted && !picker.sLocation.isEmpty()) {
            ui->txtLocation->setText(picker.sLocation);
            m_locationId = picker.iSelectLocationId;
        }
    });
    connect(ui->cmdRestore, &QPushButton::clicked, this, &frmScrapRestore::cmdRestore_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmScrapRestore::~frmScrapRestore() = default;

void frmScrapRestore::showMissing() {
    if (!m_missing.isEmpty())
        ShowMessage(m_missing, QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Restore criteria missing"));
}

QString frmScrapRestore::RestoreTool() {
    RestoreEntry entry;
    entry.scrapId = m_scrapId;
    entry.type = m_typeId;
    entry.location = m_locationId;
    entry.manufacturer = ui->cboMfg->currentText();
    entry.partNumber = ui->txtPart->text();
    entry.description = ui->txtDesc->text();
    entry.pricePer = ui->txtCost->value().value_or(Money()).toDouble();
    const WriteOutcome outcome = RestoreScrappedTool(gDatabase(), entry);
    m_refused = outcome.result == WriteResult::Refused;
    return outcome.done() ? QString() : outcome.message;
}

void frmScrapRestore::cmdRestore_Click() {
    auto refuse = [](const QString &text, QWidget *box) {
        info(text);
        box->setFocus();
    };
    if (ui->txtLocation->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Location may not be blank!"), ui->txtLocation);
    if (ui->txtToolType->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Tool Type may not be blank!"), ui->txtToolType);
    if (ui->cboMfg->currentText().size() > 255)
        return refuse(QStringLiteral("Manufacturer may not be longer than 255 characters!"), ui->cboMfg);
    if (ui->txtDesc->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Description may not be blank!"), ui->txtDesc);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = RestoreTool();
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        if (m_refused)
            info(error);
        else
            ShowMessage(QStringLiteral("Restore failed due to:") + error, QMessageBox::NoIcon, QMessageBox::Ok,
                        QStringLiteral("Cribhall"));
        return;
    }
    ShowMessage(QStringLiteral("Tool was successfully restored"), QMessageBox::NoIcon, QMessageBox::Ok,
                QStringLiteral("Restore Tool"));
    accept();
}

} // namespace Crib
