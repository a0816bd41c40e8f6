#include "JobOperWindow.h"

#include "DateText.h"
#include "TerminalImages.h"
#include "TerminalMain.h"
#include "TerminalUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Barcode {

namespace {

constexpr int kListIconSize = 16;

QLabel *valueLabel(QWidget *parent, const QString &name) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(120);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QLineEdit *dateField(QWidget *parent, const QString &name) {
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

TimeLogClock TerminalClock() {
    return [] { return ScanningWindow::Now(); };
}

bool AllowAnotherOperation(const TerminalEmployee &employee, bool hasActiveRows) {
    if (!hasActiveRows || employee.multiJobs || employee.supervisor)
        return true;
    return ScanSupervisor(QStringLiteral("Scan Supervisor ID to allow Multiple Operations"));
}

// ---- JobInfoFrame ----------------------------------------------------------------------------

JobInfoFrame::JobInfoFrame(QWidget *parent) : QGroupBox(QStringLiteral("Job Information"), parent) {
    setObjectName(QStringLiteral("fraJobInfo"));
    m_poNo = valueLabel(this, QStringLiteral("lblJobPONo"));
    m_custID = valueLabel(this, QStringLiteral("lblJobCustID"));
    m_partNo = valueLabel(this, QStringLiteral("lblJobPartNo"));
    m_quantity = valueLabel(this, QStringLiteral("lblJobQuantity"));
    m_dateIn = dateField(this, QStringLiteral("fpJobDateIn"));
    m_dueDate = dateField(this, QStringLiteral("fpJobDueDate"));
    m_orderRequired = new QCheckBox(QStringLiteral("Sequential Required"), this);
    m_orderRequired->setObjectName(QStringLiteral("chkOrderRequired"));
    // Shown, never changed here.
    m_orderRequired->setFocusPolicy(Qt::NoFocus);
    m_orderRequired->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("txtTravelerNotes"));
    m_notes->setReadOnly(true);
    m_notes->setFocusPolicy(Qt::NoFocus);
    m_notes->setMaximumHeight(60);

    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("PO No.:"), m_poNo);
    left->addRow(QStringLiteral("Customer No.:"), m_custID);
    left->addRow(QStringLiteral("Part No.:"), m_partNo);
    left->addRow(QStringLiteral("Quantity:"), m_quantity);
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("Date In:"), m_dateIn);
    right->addRow(QStringLiteral("Due Date:"), m_dueDate);
    right->addRow(QString(), m_orderRequired);
    auto *grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    auto *notesLabel = new QLabel(QStringLiteral("Notes:"), this);
    grid->addWidget(notesLabel, 1, 0, 1, 2);
    grid->addWidget(m_notes, 2, 0, 1, 2);
}

void JobInfoFrame::showJob(const TerminalJob &job) {
    m_poNo->setText(job.poNo);
    m_custID->setText(job.custID);
    m_partNo->setText(job.partNo);
    m_quantity->setText(job.quantity);
    m_dateIn->setText(LongDate(job.dateIn));
    m_dueDate->setText(LongDate(job.dueDate));
    m_orderRequired->setChecked(job.orderRequired);
    m_notes->setPlainText(job.travelerNotes);
}

bool JobInfoFrame::orderRequired() const {
    return m_orderRequired->isChecked();
}

// ---- The job scan --------------------------------------------------------------------------

namespace {

enum class JobRead { Found, Missing, Failed };

// Reads the job the terminal names; a failed read is said.
JobRead readJob(qint64 jobNo, TerminalJob *job) {
    if (!IsTerminalNumber(jobNo))
        return JobRead::Missing;
    QString error;
    const std::optional<TerminalJob> found = ReadTerminalJob(TerminalDatabase(), jobNo, &error);
    if (!error.isEmpty()) {
        BeepMessage(error, 10);
        return JobRead::Failed;
    }
    if (!found)
        return JobRead::Missing;
    *job = *found;
    return JobRead::Found;
}

// The job goes on unless its time log holds a row of the refusing statuses (or the read fails).
std::optional<TerminalJob> unlessSentAll(const TerminalJob &job, const JobScanRules &rules) {
    bool sentAll = false;
    const TimeLogResult sent =
        TimeLogRowsExist(TerminalDatabase(), job.jobNo, rules.sentAllStatuses, &sentAll);
    if (!sent.done()) {
        BeepMessage(sent.error, 10);
        return std::nullopt;
    }
    if (sentAll) {
        BeepMessage(rules.sentAllMessage, 10);
        return std::nullopt;
    }
    return job;
}

const QString kInvalidJob = QStringLiteral("You have entered an Invalid Job No!");

} // namespace

std::optional<TerminalJob> CheckTerminalJob(qint64 jobNo, const JobScanRules &rules) {
    TerminalJob job;
    switch (readJob(jobNo, &job)) {
    case JobRead::Found:
        return unlessSentAll(job, rules);
    case JobRead::Missing:
        BeepMessage(kInvalidJob, 3);
        break;
    case JobRead::Failed:
        break;
    }
    return std::nullopt;
}

std::optional<TerminalJob> ScanTerminalJob(const JobScanRules &rules) {
    for (;;) {
        const QString answer = ScanCode(QStringLiteral("Scan Job Number"), 10, false).toUpper();
        const bool busy = CheckVorloBusy();
        if (answer.trimmed() == QLatin1String("ESC") || busy)
            return std::nullopt;
        if (rules.textAsksAgain && !ScanIsNumber(answer))
            continue;
        TerminalJob job;
        switch (readJob(JobNoOfScan(answer), &job)) {
        case JobRead::Found:
            return unlessSentAll(job, rules);
        case JobRead::Missing:
            BeepMessage(kInvalidJob, 3); // and again
            break;
        case JobRead::Failed:
            return std::nullopt;
        }
    }
}

// ---- OperationWindow ------------------------------------------------------------------------

OperationWindow::OperationWindow(QWidget *parent) : ScanningWindow(parent), m_employee(EmployeeAtTerminal()) {
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwOperations"));
    InitListView(m_list);
    m_list->setIconSize(QSize(kListIconSize, kListIconSize));
    m_list->header()->setStretchLastSection(false);
    m_list->setMouseTracking(true);

    m_barcodeInput = new QLineEdit(QStringLiteral("for Enable Barcode"), this);
    m_barcodeInput->setObjectName(QStringLiteral("txtEnableBarcode"));
    m_barcodeInput->hide();

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            itemClicked(current);
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { itemClicked(item); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { itemDoubleClicked(item); });
}

QString OperationWindow::ImageOf(const QTreeWidgetItem *item) {
    return item ? item->data(0, ImageRole).toString() : QString();
}

QTreeWidgetItem *OperationWindow::selectedItem() const {
    return m_list->currentItem();
}

void OperationWindow::setColumns(const QStringList &names, const QList<double> &fractions) {
    m_list->setColumnCount(int(names.size()));
    m_list->setHeaderLabels(names);
    m_fractions = fractions;
    applyColumnWidths();
}

void OperationWindow::setColumnFraction(int column, double fraction) {
    if (column < m_fractions.size() && m_fractions.at(column) != fraction) {
        m_fractions[column] = fraction;
        applyColumnWidths();
    }
}

void OperationWindow::applyColumnWidths() {
    // The list's inside: its viewport may not have followed a resize yet.
    const int width = m_list->contentsRect().width();
    for (int i = 0; i < m_fractions.size(); ++i)
        m_list->setColumnWidth(i, int(width * m_fractions.at(i)));
}

void OperationWindow::setImage(QTreeWidgetItem *item, const QString &key) {
    item->setData(0, ImageRole, key);
    item->setIcon(0, TerminalImage(key));
}

void OperationWindow::selectFirstItem() {
    QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        item = m_list->topLevelItem(0);
    if (!item)
        return;
    if (m_list->currentItem() != item)
        m_list->setCurrentItem(item); // handled as a click by currentItemChanged
    else
        itemClicked(item);
    item->setSelected(true);
}

void OperationWindow::focusList() {
    m_list->setFocus();
    selectFirstItem();
    listFocusChanged(true);
}

QPushButton *OperationWindow::addButton(QBoxLayout *layout, const QString &name, const QString &caption) {
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setMinimumSize(110, 34);
    layout->addWidget(button);
    return button;
}

void OperationWindow::setDefaultButton(QPushButton *button) {
    if (m_default == button)
        return;
    if (m_default)
        m_default->setDefault(false);
    m_default = button;
    if (button)
        button->setDefault(true);
}

void OperationWindow::setUpScannerInput() {
    SetTabStops(this, !ScannerEnabled);
    if (ScannerEnabled) {
        m_barcodeInput->show();
        m_barcodeInput->setFocus();
        // Out of sight, but it still takes what the scanner types.
        m_barcodeInput->move(-m_barcodeInput->width(), 0);
    } else {
        m_barcodeInput->hide();
    }
}

void OperationWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        QPushButton *button = focused ? focused : m_default.data();
        if (button && button->isVisibleTo(this) && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    ScanningWindow::keyPressEvent(event);
}

bool OperationWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_list) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (!m_list->currentItem())
                selectFirstItem();
            listFocusChanged(true);
            break;
        case QEvent::FocusOut:
            // The hidden scan input holds the focus while the scanner is on: that is no leaving.
            if (QApplication::focusWidget() != m_barcodeInput)
                listFocusChanged(false);
            break;
        case QEvent::Resize:
            applyColumnWidths();
            break;
        default:
            break;
        }
    }
    return ScanningWindow::eventFilter(watched, event);
}

// ---- JobOperWindow ---------------------------------------------------------------------------

JobOperWindow::JobOperWindow(const QString &captionWords, QWidget *parent)
    : OperationWindow(parent), m_captionWords(captionWords) {
    m_jobInfo = new JobInfoFrame(this);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_jobInfo);
    layout->addWidget(list(), 1);
    layout->addLayout(m_buttons);
    resize(640, 500);
}

const JobOperRow *JobOperWindow::rowOf(const QTreeWidgetItem *item) const {
    if (!item)
        return nullptr;
    const qint64 id = item->data(0, KeyRole).toLongLong();
    for (const JobOperRow &row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

const JobOperRow *JobOperWindow::selectedRow() const {
    return rowOf(selectedItem());
}

bool JobOperWindow::openJob(qint64 jobNo, const JobScanRules &rules) {
    const std::optional<TerminalJob> job =
        jobNo == 0 ? ScanTerminalJob(rules) : CheckTerminalJob(jobNo, rules);
    if (!job)
        return false;
    m_job = *job;
    m_jobInfo->showJob(m_job);
    setWindowTitle(employee().name + m_captionWords + QString::number(m_job.jobNo));
    return true;
}

bool JobOperWindow::readRows() {
    QString error;
    m_readFailed = !ReadJobOperations(TerminalDatabase(), m_job.jobNo, employee().empID, &m_rows, &error);
    if (m_readFailed) {
        BeepMessage(error, 10);
        return false;
    }
    if (m_rows.isEmpty()) {
        BeepMessage(QStringLiteral("No operations found for this job!"), 3);
        return false;
    }
    return true;
}

void JobOperWindow::clearList() {
    list()->clear();
}

QTreeWidgetItem *JobOperWindow::addRow(const JobOperRow &row, const QString &text, const QString &image,
                                       const QStringList &columns) {
    auto *item = new QTreeWidgetItem(list());
    item->setText(0, text);
    for (int i = 0; i < columns.size(); ++i)
        item->setText(i + 1, columns.at(i));
    item->setData(0, KeyRole, row.id);
    item->setData(0, TagRole, row.status);
    setImage(item, image);
    return item;
}

void JobOperWindow::reloadList() {
    const QTreeWidgetItem *selected = selectedItem();
    const qint64 id = selected ? selected->data(0, KeyRole).toLongLong() : 0;
    if (!loadListItems())
        return;
    for (int i = 0; i < list()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list()->topLevelItem(i);
        if (item->data(0, KeyRole).toLongLong() == id) {
            list()->setCurrentItem(item);
            break;
        }
    }
    selectFirstItem();
}

bool JobOperWindow::wroteRow(const TimeLogResult &result) {
    switch (result.outcome) {
    case TimeLogOutcome::Done:
        return true;
    case TimeLogOutcome::AlreadyClosed:
        BeepMessage(QStringLiteral("An employee has just started on this operation!"), 3);
        reloadList();
        return false;
    case TimeLogOutcome::Failed:
        break;
    }
    BeepMessage(result.error, 10);
    return false;
}

bool JobOperWindow::locateRow(QTreeWidgetItem *item, const JobOperRow &row, const QString &image) {
    const bool located = image == kImageLocked;
    if (!wroteRow(SetOperLocated(TerminalDatabase(), row.id, located)))
        return false;
    setImage(item, located ? kImageGreenlight : kImageLocked);
    return true;
}

} // namespace Barcode
