#include "frmItemIssueInv.h"

#include "CodedValues.h"
#include "DateEdit.h"
#include "Globals.h"
#include "ItemActivityReads.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "StockMoves.h"
#include "ui_frmItemIssueInv.h"

#include <QComboBox>
#include <QIntValidator>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("System Message");

// The largest quantity the box takes.
constexpr int kMaxIssueQuantity = 147483647;

// The list words of the issue types, in their order, and the code each stands for.
struct IssueWord {
    const char *word;
    const char *caption; // of lblInfo
    IssueKind kind;
};
constexpr IssueWord kIssueWords[] = {
    {"Job", "Job", IssueKind::Job},
    {"Sales", "Customer", IssueKind::Sales},
    {"OverHead", "OverHead", IssueKind::Overhead},
};

QString Refusal(StockMoveResult result) {
    StockMoveOutcome outcome;
    outcome.result = result;
    return StockMoveMessage(outcome);
}

} // namespace

frmItemIssueInv::frmItemIssueInv(const InventorySelection &selection, QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmItemIssueInv>()), m_selection(selection) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmItemIssueInv"));
    for (const IssueWord &w : kIssueWords)
        ui->cboIssueType->addItem(QLatin1String(w.word));
    ui->cboIssueType->setCurrentIndex(-1);
    ui->txtQuantity->setValidator(new QIntValidator(0, kMaxIssueQuantity, ui->txtQuantity));

    m_employees = new LookupList(ui->dbcEmployee, {QStringLiteral("Employee")}, IssuingEmployeesSql());
    connect(m_employees, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        ui->txtEmpID->setText(key.isNull() ? QString() : key.toString());
    });
    // One list serves the three kinds; its query follows the issue type.
    m_info = new LookupList(ui->dbcInfo,
                            {QStringLiteral("Job"), QStringLiteral("Customer"), QStringLiteral("Operation")},
                            OpenJobsSql());
    connect(m_info, &LookupList::currentKeyChanged, this,
            [this](const QVariant &key) { ui->txtInfo->setText(key.isNull() ? QString() : key.toString()); });
    connect(ui->cboIssueType, &QComboBox::textActivated, this, &frmItemIssueInv::takeIssueType);
    connect(ui->cboIssueType, &QComboBox::currentTextChanged, this, &frmItemIssueInv::takeIssueType);

    // Until an issue type is taken there is nothing to issue to. The hidden controls keep their
    // room, so the fixed-size dialog has it when they show.
    for (QWidget *control : {static_cast<QWidget *>(ui->lblInfo), static_cast<QWidget *>(ui->dbcInfo),
                             static_cast<QWidget *>(ui->txtInfo), static_cast<QWidget *>(ui->chkFixedCost)}) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
        control->hide();
    }

    Setup setup;
    setup.placement = Placement::MainWindow;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, nullptr});
    setMode(FormMode::Add);
}

frmItemIssueInv::~frmItemIssueInv() = default;

bool frmItemIssueInv::load() {
    const std::optional<qint64> id = m_selection.rowIsItem() ? m_selection.rowId() : std::nullopt;
    if (!id) {
        ShowMessage(QStringLiteral("Please select an item to issue."), QMessageBox::Critical, QMessageBox::Ok,
                    kTitle);
        return false;
    }
    QString error;
    const std::optional<ItemEntry> item = ReadItemEntry(MainDatabase(), *id, &error);
    if (!item) {
        ShowMessage(error.isEmpty() ? Refusal(StockMoveResult::ItemGone) : error, QMessageBox::Critical,
                    QMessageBox::Ok, kTitle);
        return false;
    }
    m_itemId = *id;
    showItem(*item);
    ui->txtDate->setDate(QDate::currentDate());
    ui->txtQuantity->setText(QStringLiteral("0"));
    loadEmployees();
    return true;
}

bool frmItemIssueInv::startUp() {
    m_issued = false;
    if (!load())
        return false;
    exec();
    return m_issued;
}

void frmItemIssueInv::showItem(const ItemEntry &item) {
    ui->lblItem->setText(item.description);
    ui->Label5->setText(item.partNumber);
    ui->Label7->setText(item.manufacturer);
    ui->Label11->setText(QStringLiteral("..\\") + item.location);
    ui->Label12->setText(QStringLiteral("..\\") + item.type);
    ui->Label13->setText(QuantityText(item.quantity, item.units));
}

void frmItemIssueInv::loadEmployees() {
    if (!m_employees->reload()) {
        ShowMessage(m_employees->lastError(), QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return;
    }
    // The one who issued stock with the highest number is proposed; nobody when that one is no
    // longer active.
    const std::optional<qint64> last = LastIssuingEmployee(MainDatabase());
    if (!last || !m_employees->setCurrentKey(*last))
        m_employees->setCurrentKey(QVariant());
    const QVariant key = m_employees->currentKey();
    ui->txtEmpID->setText(key.isNull() ? QString() : key.toString());
}

void frmItemIssueInv::takeIssueType(const QString &word) {
    const IssueWord *taken = nullptr;
    for (const IssueWord &w : kIssueWords)
        if (word == QLatin1String(w.word))
            taken = &w;
    if (!taken)
        return;
    const bool job = taken->kind == IssueKind::Job;
    ui->lblInfo->setText(QLatin1String(taken->caption));
    switch (taken->kind) {
    case IssueKind::Job:
        m_info->setQuery(OpenJobsSql());
        break;
    case IssueKind::Sales:
        m_info->setQuery(LookupList::source(QStringLiteral("Customer")).sql);
        break;
    case IssueKind::Overhead:
        m_info->setQuery(OverheadOperationsSql());
        break;
    }
    if (!m_info->reload())
        ShowMessage(m_info->lastError(), QMessageBox::Critical, QMessageBox::Ok, kTitle);
    // The list's first entry, whatever was chosen in the list before.
    m_info->setCurrentKey(ui->dbcInfo->count() > 0 ? ui->dbcInfo->itemData(0) : QVariant());
    const QVariant key = m_info->currentKey();
    ui->txtInfo->setText(job || key.isNull() ? QString() : key.toString());
    ui->lblInfo->show();
    ui->dbcInfo->show();
    ui->txtInfo->setVisible(!job);
    // The box keeps its tick while hidden; only a Job issue reads it.
    ui->chkFixedCost->setVisible(job);
    issueType = IssueTypeCode(taken->kind);
}

qint64 frmItemIssueInv::typedQuantity() const {
    bool ok = false;
    const qint64 quantity = ui->txtQuantity->text().trimmed().toLongLong(&ok);
    return ok ? quantity : 0;
}

void frmItemIssueInv::refuse(const QString &text, QWidget *focus) {
    ShowMessage(text, QMessageBox::Critical, QMessageBox::Ok, kTitle);
    if (focus)
        focus->setFocus();
}

bool frmItemIssueInv::SaveRecord() {
    const QVariant employee = m_employees->currentKey();
    if (employee.isNull()) {
        refuse(Refusal(StockMoveResult::EmployeeBlank), ui->dbcEmployee);
        return false;
    }
    if (ui->cboIssueType->currentText().isEmpty() || issueType.isEmpty()) {
        refuse(QStringLiteral("Issue type must be specified."), ui->cboIssueType);
        return false;
    }
    const QVariant issueTo = m_info->currentKey();
    if (issueTo.isNull()) {
        refuse(Refusal(StockMoveResult::IssueToBlank), ui->dbcInfo);
        return false;
    }
    if (ui->txtDate->isEmpty()) {
        refuse(Refusal(StockMoveResult::DateBlank), ui->txtDate);
        return false;
    }
    if (const TypedEdit::Problem problem = ui->txtDate->problem(); problem != TypedEdit::Problem::None) {
        refuse(ui->txtDate->problemText(problem), ui->txtDate);
        return false;
    }
    ui->txtDate->commit();
    const qint64 quantity = typedQuantity();
    if (quantity < 1) {
        refuse(Refusal(StockMoveResult::QuantityBlank), ui->txtQuantity);
        return false;
    }

    // The stock as it stands now: more than that is refused before anything is asked. The issue
    // checks it again as it takes the stock off.
    QString error;
    const std::optional<ItemEntry> item = ReadItemEntry(MainDatabase(), m_itemId, &error);
    if (!item) {
        if (!error.isEmpty()) {
            refuse(error, ui->cmdOK);
            return false;
        }
        refuse(Refusal(StockMoveResult::ItemGone), nullptr);
        reject();
        return false;
    }
    if (quantity > WholeQuantity(item->quantity)) {
        refuse(Refusal(StockMoveResult::QuantityAboveStock), ui->txtQuantity);
        return false;
    }

    StockIssue issue;
    issue.itemId = m_itemId;
    issue.employee = employee.toLongLong();
    for (const IssueWord &w : kIssueWords)
        if (IssueTypeCode(w.kind) == issueType)
            issue.kind = w.kind;
    issue.issueTo = issueTo.toLongLong();
    issue.date = ui->txtDate->date();
    issue.quantity = quantity;
    issue.fixedCost = issue.kind == IssueKind::Job && ui->chkFixedCost->isChecked();
    if (issue.fixedCost) {
        // Asked before the issue is written: no transaction waits on the answer.
        const std::optional<bool> missing = FixedCostItemMissing(MainDatabase(), m_itemId, &error);
        if (!missing) {
            refuse(error, ui->cmdOK);
            return false;
        }
        if (*missing)
            issue.createFixedCostItem =
                ShowMessage(FixedCostQuestion(), QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
                            kTitle) == QMessageBox::Ok;
    }

    const StockMoveOutcome outcome = IssueStock(MainDatabase(), issue);
    if (!outcome.done()) {
        switch (outcome.result) {
        case StockMoveResult::QuantityAboveStock:
            ui->Label13->setText(QuantityText(outcome.onHand, item->units));
            refuse(StockMoveMessage(outcome), ui->txtQuantity);
            break;
        case StockMoveResult::ItemGone:
            refuse(StockMoveMessage(outcome), nullptr);
            reject();
            break;
        case StockMoveResult::JobGone:
            refuse(StockMoveMessage(outcome), ui->dbcInfo);
            m_info->reload();
            break;
        default:
            refuse(StockMoveMessage(outcome), ui->cmdOK);
            break;
        }
        return false;
    }
    m_issued = true;
    return true;
}
