#include "frmSchedule.h"

#include "DateEdit.h"
#include "DateText.h"
#include "GanttChart.h"
#include "Globals.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "ReportPreview.h"
#include "ScheduleQueryRules.h"
#include "ScheduleTime.h"
#include "ScheduleViewRules.h"
#include "Statements.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "ui_frmSchedule.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("System Message");
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kGrey(128, 128, 128);

QString dayText(const std::optional<int> &day) {
    return day ? ShortDate(QDate::fromJulianDay(*day)) : QString();
}

} // namespace

frmSchedule::frmSchedule(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmSchedule>()) {
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(QStringLiteral("Schedule"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    // The zoom first and the period second, each applied as it is chosen.
    // A choice made here runs the lists' handlers as the user's does.
    cmbSizes->addItems(ScheduleZoomEntries());
    cmbSizes->setCurrentIndex(1);
    cmbRulerDiv->addItems(SchedulePeriodEntries());
    cmbRulerDiv->setCurrentIndex(1);

    m_customers =
        new LookupList(dbcCustomer, {QStringLiteral("Customer"), QStringLiteral("Job")}, ScheduleCustomersSql());
    m_jobs = new LookupList(dbcJobNo, {QStringLiteral("Job")}, ScheduleCustomerJobsSql(), {QVariant(0)});
    m_orders = new LookupList(dbcJobPO, {QStringLiteral("Job")}, ScheduleCustomerOrdersSql(), {QVariant(0)});
    m_filling = true;
    m_customers->reload();
    dbcCustomer->setCurrentIndex(-1);
    m_filling = false;

    startBlackOutStyle = ctSchedule->AddStyle(25, 0);
    endBlackOutStyle = ctSchedule->AddStyle(25, 0);
    for (const int style : {startBlackOutStyle, endBlackOutStyle}) {
        ctSchedule->setStyleColor(style, kGrey);
        ctSchedule->setStyleEdgeColor(style, kGrey);
    }

    optJobNo->setChecked(true);
    optJobNo_Click();
    setBrowseMode();

    // The customer of the job window's job, when that job is not shipped; the job is not chosen.
    if (const std::optional<RecordShown> job = RecordShownIn(QStringLiteral("frmJob")); job && job->key != 0) {
        const std::optional<qint64> custId = ScheduleUnshippedJobCustomer(MainDatabase(), job->key);
        if (custId && m_customers->setCurrentKey(*custId))
            customerChanged();
    }
}

QSize frmSchedule::sizeHint() const {
    return QSize(1000, 600);
}

void frmSchedule::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    // Centred on the main window's client area, as far as it fits.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame || !frame->mdiArea())
        return;
    const QSize area = frame->mdiArea()->viewport()->size();
    frame->resize(frame->size().boundedTo(area).expandedTo(frame->minimumSizeHint()));
    frame->move(qMax(0, (area.width() - frame->width()) / 2), qMax(0, (area.height() - frame->height()) / 2));
}

frmSchedule::~frmSchedule() {
    PublishScheduleRange(std::nullopt);
}

bool frmSchedule::registered(const QString &name) {
    return WindowCatalogue::instance().isRegistered(name);
}

bool frmSchedule::refuseToOpen() {
    QString error;
    const std::optional<bool> any = StatementHasRow(MainDatabase(), ScheduleCustomersSql(), {}, &error);
    if (!any) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return true;
    }
    if (!*any) {
        ShowMessage(QStringLiteral("You must have at least one Customer with at least one active job."),
                    QMessageBox::NoIcon, QMessageBox::Ok, kTitle);
        return true;
    }
    if (const std::optional<RecordShown> job = RecordShownIn(QStringLiteral("frmJob")); job && !job->browsing) {
        ShowMessage(QStringLiteral("The job module must be in browse mode to use the scheduler."),
                    QMessageBox::NoIcon, QMessageBox::Ok, kTitle);
        return true;
    }
    return false;
}

void frmSchedule::buildControls() {
    ui->setupUi(this);
    fraSelect = ui->fraSelect;
    lblCustomer = ui->lblCustomer;
    dbcCustomer = ui->dbcCustomer;
    txtCustomerNo = ui->txtCustomerNo;
    optJobNo = ui->optJobNo;
    optJobPO = ui->optJobPO;
    dbcJobNo = ui->dbcJobNo;
    dbcJobPO = ui->dbcJobPO;
    fraInfo = ui->fraInfo;
    lblJobDateIn = ui->lblJobDateIn;
    lblJobDueDate = ui->lblJobDueDate;
    txtJobDateIn = ui->txtJobDateIn;
    txtJobDueDate = ui->txtJobDueDate;
    txtLockDateIn = ui->txtLockDateIn;
    txtLockDueDate = ui->txtLockDueDate;
    fraOptions = ui->fraOptions;
    chkMultiMove = ui->chkMultiMove;
    chkMultiResize = ui->chkMultiResize;
    optDate = ui->optDate;
    optSeq = ui->optSeq;
    cmbSizes = ui->cmbSizes;
    cmbRulerDiv = ui->cmbRulerDiv;
    cmdAddEntry = ui->cmdAddEntry;
    cmdEditEntry = ui->cmdEditEntry;
    cmdDeleteEntry = ui->cmdDeleteEntry;
    cmdEdit = ui->cmdEdit;
    cmdSave = ui->cmdSave;
    cmdCancel = ui->cmdCancel;
    cmdQuery = ui->cmdQuery;
    cmdQryRpt = ui->cmdQryRpt;
    cmdViewer = ui->cmdViewer;
    cmdDone = ui->cmdDone;
    ctSchedule = ui->ctSchedule;
    ctSchedule->setListColumnWidth(1, 160);
    // The date labels fit the captions of both views, and the read-only texts and the date boxes
    // share their cells and keep their room while hidden, so the frames keep their size between the
    // views and the modes.
    const QFontMetrics metrics(lblJobDateIn->font());
    int labelWidth = 0;
    for (const char *caption : {"Date In", "Due Date", "View Start", "View End"})
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QLatin1String(caption)));
    for (QLabel *label : {lblJobDateIn, lblJobDueDate})
        label->setMinimumWidth(labelWidth);
    for (QWidget *box : std::initializer_list<QWidget *>{txtJobDateIn, txtLockDateIn, txtJobDueDate, txtLockDueDate}) {
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
    }

    ctDropMenu1 = new QMenu(this);
    ctDropMenu1->setObjectName(QStringLiteral("ctDropMenu1"));
    tmrMenu = new QTimer(this);
    tmrMenu->setObjectName(QStringLiteral("tmrMenu"));
    tmrMenu->setInterval(100);
    tmrMenu->setSingleShot(true);

    connect(dbcCustomer, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            customerChanged();
    });
    connect(dbcJobNo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            loadJobView();
    });
    connect(dbcJobPO, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            loadPOView();
    });
    connect(optJobNo, &QRadioButton::clicked, this, &frmSchedule::optJobNo_Click);
    connect(optJobPO, &QRadioButton::clicked, this, &frmSchedule::optJobPO_Click);
    connect(txtJobDateIn, &DateEdit::dateChanged, this, [this](const QDate &date) {
        m_dateIn = date.isValid() ? std::optional<int>(int(date.toJulianDay())) : std::nullopt;
        txtJobDateIn_Change();
        publishShownRange();
    });
    connect(txtJobDueDate, &DateEdit::dateChanged, this, [this](const QDate &date) {
        m_dueDate = date.isValid() ? std::optional<int>(int(date.toJulianDay())) : std::nullopt;
        txtJobDueDate_Change();
        publishShownRange();
    });
    connect(chkMultiMove, &QCheckBox::clicked, this, &frmSchedule::chkMultiMove_Click);
    connect(cmbSizes, &QComboBox::currentIndexChanged, this, &frmSchedule::cmbSizes_Click);
    connect(cmbRulerDiv, &QComboBox::currentIndexChanged, this, &frmSchedule::cmbRulerDiv_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmSchedule::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSchedule::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSchedule::cmdCancel_Click);
    connect(cmdDone, &QPushButton::clicked, this, &frmSchedule::cmdDone_Click);
    connect(cmdAddEntry, &QPushButton::clicked, this, &frmSchedule::cmdAddEntry_Click);
    connect(cmdEditEntry, &QPushButton::clicked, this, &frmSchedule::cmdEditEntry_Click);
    connect(cmdDeleteEntry, &QPushButton::clicked, this, &frmSchedule::cmdDeleteEntry_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmSchedule::cmdQuery_Click);
    connect(cmdQryRpt, &QPushButton::clicked, this, &frmSchedule::cmdQryRpt_Click);
    connect(cmdViewer, &QPushButton::clicked, this, [this] {
        if (!registered(QStringLiteral("frmScheduleView")))
            return;
        // A date still being typed is committed by now; the viewer starts on what the boxes hold.
        publishShownRange();
        OpenWindow(QStringLiteral("frmScheduleView"), this);
    });
    connect(tmrMenu, &QTimer::timeout, this, &frmSchedule::tmrMenu_Timer);
    connect(ctSchedule, &GanttChart::ChartClick, this, &frmSchedule::ChartClick);
    connect(ctSchedule, &GanttChart::BarClick, this, &frmSchedule::BarClick);
    connect(ctSchedule, &GanttChart::RowClick, this, &frmSchedule::RowClick);
    connect(ctSchedule, &GanttChart::BarDblClick, this, &frmSchedule::BarDblClick);
    connect(ctSchedule, &GanttChart::ChartKeyDown, this, &frmSchedule::ChartKeyDown);
    connect(ctSchedule, &GanttChart::BarDragStart, this, &frmSchedule::BarDragStart);
    connect(ctSchedule, &GanttChart::BarChanged, this, &frmSchedule::BarChanged);
    connect(ctSchedule, &GanttChart::ChartMouseClick, this, &frmSchedule::ChartMouseClick);
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmSchedule::showChanges);
}

// ---------------------------------------------------------------------------------------------
// Selection

void frmSchedule::customerChanged() {
    const QVariant key = m_customers->currentKey();
    txtCustomerNo->setText(key.isNull() ? QString() : key.toString());
    bool number = false;
    const qint64 custId = txtCustomerNo->text().toLongLong(&number);
    if (!number)
        return;
    m_filling = true;
    m_jobs->setQuery(ScheduleCustomerJobsSql(), {custId});
    m_jobs->reload();
    dbcJobNo->setCurrentIndex(-1);
    m_orders->setQuery(ScheduleCustomerOrdersSql(), {custId});
    m_orders->reload();
    dbcJobPO->setCurrentIndex(-1);
    m_filling = false;
}

void frmSchedule::reloadAllLists() {
    m_filling = true;
    const QVariant customer = m_customers->currentKey();
    m_customers->reload();
    if (!customer.isNull() && !m_customers->setCurrentKey(customer))
        dbcCustomer->setCurrentIndex(-1);
    m_filling = false;
    customerChanged();
}

void frmSchedule::optJobNo_Click() {
    dbcJobNo->setEnabled(true);
    dbcJobPO->setEnabled(false);
    txtLockDateIn->show();
    txtLockDueDate->show();
    txtJobDateIn->hide();
    txtJobDueDate->hide();
    txtJobDateIn->setEnabled(false);
    txtJobDueDate->setEnabled(false);
    lblJobDateIn->setText(QStringLiteral("Date In"));
    lblJobDueDate->setText(QStringLiteral("Due Date"));
    loadJobView();
}

void frmSchedule::optJobPO_Click() {
    dbcJobPO->setEnabled(true);
    dbcJobNo->setEnabled(false);
    txtLockDateIn->hide();
    txtLockDueDate->hide();
    txtJobDateIn->show();
    txtJobDueDate->show();
    txtJobDateIn->setEnabled(true);
    txtJobDueDate->setEnabled(true);
    lblJobDateIn->setText(QStringLiteral("View Start"));
    lblJobDueDate->setText(QStringLiteral("View End"));
    loadPOView();
}

bool frmSchedule::showsJobView() const {
    return optJobNo->isChecked();
}

void frmSchedule::applyStoredView(const QVariant &zoom, const QVariant &period) {
    if (!zoom.isNull() && zoom.toInt() >= 0 && zoom.toInt() < cmbSizes->count())
        cmbSizes->setCurrentIndex(zoom.toInt());
    if (!period.isNull() && period.toInt() >= 0 && period.toInt() < cmbRulerDiv->count())
        cmbRulerDiv->setCurrentIndex(period.toInt());
}

void frmSchedule::showDates(const std::optional<int> &dateIn, const std::optional<int> &dueDate) {
    // The limits go first, so they never change the dates shown; the boxes' own handlers set the
    // chart's window.
    txtJobDateIn->setDateRange(QDate(), QDate());
    txtJobDueDate->setDateRange(QDate(), QDate());
    txtJobDateIn->setDate(dateIn ? QDate::fromJulianDay(*dateIn) : QDate());
    txtJobDueDate->setDate(dueDate ? QDate::fromJulianDay(*dueDate) : QDate());
    m_dateIn = dateIn;
    m_dueDate = dueDate;
    txtLockDateIn->setText(dayText(dateIn));
    txtLockDueDate->setText(dayText(dueDate));
    txtJobDueDate->setMinimumDate(dateIn ? QDate::fromJulianDay(*dateIn) : QDate());
    txtJobDateIn->setMaximumDate(dueDate ? QDate::fromJulianDay(*dueDate) : QDate());
    if (dateIn)
        ctSchedule->setFirstDate(*dateIn);
    if (dueDate)
        ctSchedule->setLastDate(*dueDate);
    publishShownRange();
}

void frmSchedule::publishShownRange() const {
    // A date box's date is there only while its text is a date inside its limits, as the viewer
    // always took it.
    PublishScheduleRange(ScheduleShownRange{txtJobDateIn->date(), txtJobDueDate->date(), cmbSizes->currentIndex(),
                                            cmbRulerDiv->currentIndex()});
}

void frmSchedule::jobGone(const QString &message) {
    ShowMessage(message, QMessageBox::Information, QMessageBox::Ok, kTitle);
    ctSchedule->Clear();
    m_shown.clear();
    m_jobNo = 0;
    reloadAllLists();
}

void frmSchedule::loadJobView() {
    bool number = false;
    const qint64 jobNo = dbcJobNo->currentText().toLongLong(&number);
    if (!number)
        return;
    QString error;
    const std::optional<ScheduleJob> job = ReadScheduleJob(MainDatabase(), jobNo, &error);
    if (!job) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return;
    }
    if (!job->state.exists) {
        jobGone(QStringLiteral("Job %1 is no longer in the database.").arg(jobNo));
        return;
    }
    // The old rows go before the view and the dates change, so that nothing places their bars anew.
    ctSchedule->Clear();
    applyStoredView(job->zoom, job->period);
    m_shown = {*job};
    m_jobNo = jobNo;
    showDates(job->dateIn, job->dueDate);
    initOperations();
}

void frmSchedule::loadPOView() {
    const QString poNo = dbcJobPO->currentText();
    if (poNo.isEmpty())
        return;
    QString error;
    const std::optional<QList<ScheduleJob>> jobs =
        ReadScheduleOrder(MainDatabase(), txtCustomerNo->text().toLongLong(), poNo, &error);
    if (!jobs) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return;
    }
    if (jobs->isEmpty()) {
        jobGone(QStringLiteral("Purchase order %1 has no jobs any more.").arg(poNo));
        return;
    }
    ctSchedule->Clear();
    applyStoredView(jobs->first().zoom, jobs->first().period);
    m_shown = *jobs;
    m_jobNo = 0;
    showDates(jobs->first().dateIn, jobs->first().dueDate);
    initOperationsByPO();
}

// A schedule, an operation or a shown job written elsewhere (or by this window's own save, which
// reads the view again itself) shows at once in Browse; in Edit the chart keeps what the user did.
void frmSchedule::showChanges(const DataChangeList &changes) {
    if (m_editMode || m_shown.isEmpty())
        return;
    bool shown = Touches(changes, QStringLiteral("JobOperSchedule")) || Touches(changes, QStringLiteral("JobOper"));
    for (const ScheduleJob &job : std::as_const(m_shown))
        shown = shown || Touches(changes, QStringLiteral("Job"), job.jobNo);
    if (!shown)
        return;
    if (showsJobView())
        loadJobView();
    else
        loadPOView();
}

// ---------------------------------------------------------------------------------------------
// Loading

void frmSchedule::setEstimateColumn(double total) {
    if (total != 0) {
        if (ctSchedule->ListColumnCount() < 2) {
            ctSchedule->AddListColumn(QStringLiteral("Est. Hours"), 70);
            ctSchedule->setListColumnAlign(2, 1);
        }
    } else if (ctSchedule->ListColumnCount() >= 2) {
        ctSchedule->RemoveListColumn(2);
    }
}

void frmSchedule::addOperationRows(const ScheduleJob &job, bool blackouts) {
    const bool estimates = ctSchedule->ListColumnCount() == 2;
    for (const ScheduleOperation &operation : job.operations) {
        // The caption as a cell of its own: a description may hold the cells' separator.
        const int row = ctSchedule->AddRow(QString());
        ctSchedule->setCellText(row, 1, operation.description);
        if (estimates)
            ctSchedule->setCellText(row, 2, ScheduleEstimateText(operation, CurrencySymbol));
        ctSchedule->setRowTag(row, ScheduleRowTag(operation.key));
        if (blackouts) {
            const int first = ctSchedule->FirstDate();
            const int last = ctSchedule->LastDate();
            if (job.dateIn && first < *job.dateIn) {
                const int bar = ctSchedule->AddBar(row, 0, 0, first, *job.dateIn);
                ctSchedule->setBarStyle(row, bar, startBlackOutStyle);
                ctSchedule->setBarLocked(row, bar, true);
            }
            if (job.dueDate && last > *job.dueDate) {
                const int bar = ctSchedule->AddBar(row, 1440, 1440, *job.dueDate, last);
                ctSchedule->setBarStyle(row, bar, endBlackOutStyle);
                ctSchedule->setBarLocked(row, bar, true);
            }
        }
        if (operation.located)
            ctSchedule->setRowColor(row, kGreen);
        for (const ScheduleEntry &entry : operation.entries) {
            const int bar =
                ctSchedule->AddBar(row, entry.startMinute, entry.endMinute, entry.startDay, entry.endDay);
            ctSchedule->setBarColor(row, bar, operation.located ? kGreen : kRed);
            ctSchedule->setBarTag(row, bar, QString::number(entry.id));
            ctSchedule->setBarTextAlign(row, bar, entry.textAlign);
            ctSchedule->setBarText(row, bar, entry.description);
            if (operation.status.compare(u"F", Qt::CaseInsensitive) == 0)
                ctSchedule->setBarState(row, bar, 4);
        }
    }
}

void frmSchedule::initOperations() {
    bool number = false;
    dbcJobNo->currentText().toLongLong(&number);
    if (!number || m_shown.isEmpty())
        return;
    ctSchedule->Clear();
    setEstimateColumn(ScheduleEstimateTotal(m_shown));
    addOperationRows(m_shown.first(), false);
}

void frmSchedule::initOperationsByPO() {
    ctSchedule->Clear();
    setEstimateColumn(ScheduleEstimateTotal(m_shown));
    for (const ScheduleJob &job : std::as_const(m_shown)) {
        const int heading = ctSchedule->AddRow(ScheduleHeadingCaption(job.jobNo));
        ctSchedule->setRowHeading(heading, true);
        ctSchedule->setRowLocked(heading, true);
        ctSchedule->setRowColor(heading, kRed);
        addOperationRows(job, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Zoom and period

void frmSchedule::SetSchedSize() {
    ::SetSchedSize(*ctSchedule, cmbSizes->currentIndex(), cmbRulerDiv->currentIndex());
}

void frmSchedule::cmbSizes_Click() {
    SetSchedSize();
    publishShownRange();
}

void frmSchedule::cmbRulerDiv_Click() {
    SetSchedPeriod(*ctSchedule, cmbSizes->currentIndex(), cmbRulerDiv->currentIndex());
    publishShownRange();
}

// ---------------------------------------------------------------------------------------------
// Modes

bool frmSchedule::isEditMode() const {
    return m_editMode;
}

void frmSchedule::setEditMode() {
    m_editMode = true;
    txtLockDateIn->hide();
    txtLockDueDate->hide();
    txtJobDateIn->show();
    txtJobDueDate->show();
    txtJobDateIn->setEnabled(true);
    txtJobDueDate->setEnabled(true);
    cmdSave->show();
    cmdCancel->show();
    cmdEdit->hide();
    cmdQuery->setEnabled(false);
    cmdQryRpt->setEnabled(false);
    ctSchedule->setChartLocked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{fraSelect, lblCustomer, dbcCustomer, txtCustomerNo, optJobNo,
                                                       dbcJobNo, optJobPO, dbcJobPO})
        w->setEnabled(false);
    chkMultiMove->setEnabled(true);
    chkMultiMove_Click();
}

void frmSchedule::setBrowseMode() {
    m_editMode = false;
    if (showsJobView()) {
        txtLockDateIn->show();
        txtLockDueDate->show();
        txtJobDateIn->hide();
        txtJobDueDate->hide();
        txtJobDateIn->setEnabled(false);
        txtJobDueDate->setEnabled(false);
    }
    cmdSave->hide();
    cmdCancel->hide();
    cmdEdit->show();
    // The query and the viewer are enabled where their windows are part of the program.
    cmdQuery->setEnabled(true);
    cmdQryRpt->setEnabled(registered(QStringLiteral("frmScheduleQuery")));
    cmdViewer->setEnabled(registered(QStringLiteral("frmScheduleView")));
    for (QPushButton *b : {cmdAddEntry, cmdEditEntry, cmdDeleteEntry})
        b->setEnabled(false);
    ctSchedule->setChartLocked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{fraSelect, lblCustomer, dbcCustomer, txtCustomerNo, optJobNo,
                                                       dbcJobNo, optJobPO, dbcJobPO})
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{chkMultiMove, chkMultiResize, optSeq, optDate})
        w->setEnabled(false);
}

bool frmSchedule::mayEnterEdit() const {
    return !(showsJobView() ? dbcJobNo : dbcJobPO)->currentText().isEmpty() && !m_shown.isEmpty();
}

void frmSchedule::cmdEdit_Click() {
    if (mayEnterEdit())
        setEditMode();
}

bool frmSchedule::enterEditForChange() {
    if (!m_editMode)
        cmdEdit_Click();
    return m_editMode;
}

void frmSchedule::cmdCancel_Click() {
    setBrowseMode();
    if (showsJobView())
        loadJobView();
    else
        loadPOView();
}

void frmSchedule::cmdSave_Click() {
    for (QWidget *w : std::initializer_list<QWidget *>{chkMultiMove, chkMultiResize, optDate, optSeq})
        w->setEnabled(false);
    if (!saveSchedule()) {
        for (QWidget *w : std::initializer_list<QWidget *>{chkMultiMove, chkMultiResize, optDate, optSeq})
            w->setEnabled(true);
        return;
    }
    setBrowseMode();
    if (showsJobView())
        loadJobView();
    else
        loadPOView();
}

void frmSchedule::cmdDone_Click() {
    close();
}

void frmSchedule::closeEvent(QCloseEvent *event) {
    if (m_editMode) {
        const auto answer = ShowMessage(QStringLiteral("Save changes to Job Schedule before closing?"),
                                        QMessageBox::Question,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, kTitle);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !saveSchedule())) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // A viewer opened from now on starts on its own dates.
    PublishScheduleRange(std::nullopt);
}

void frmSchedule::chkMultiMove_Click() {
    const bool on = chkMultiMove->isChecked() && chkMultiMove->isEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{chkMultiResize, optSeq, optDate})
        w->setEnabled(on);
}

// ---------------------------------------------------------------------------------------------
// Date boxes

const ScheduleJob *frmSchedule::orderJob(qint64 jobNo) const {
    for (const ScheduleJob &job : m_shown)
        if (job.jobNo == jobNo)
            return &job;
    return nullptr;
}

void frmSchedule::txtJobDateIn_Change() {
    txtJobDueDate->setMinimumDate(m_dateIn ? QDate::fromJulianDay(*m_dateIn) : QDate());
    if (m_dateIn)
        ctSchedule->setFirstDate(*m_dateIn);
    if (showsJobView() || !m_dateIn)
        return;
    redrawBlackouts(true);
}

void frmSchedule::txtJobDueDate_Change() {
    txtJobDateIn->setMaximumDate(m_dueDate ? QDate::fromJulianDay(*m_dueDate) : QDate());
    if (m_dueDate)
        ctSchedule->setLastDate(*m_dueDate);
    if (showsJobView() || !m_dueDate)
        return;
    redrawBlackouts(false);
}

void frmSchedule::redrawBlackouts(bool start) {
    const int style = start ? startBlackOutStyle : endBlackOutStyle;
    const int first = ctSchedule->FirstDate();
    const int last = ctSchedule->LastDate();
    const ScheduleJob *job = nullptr;
    for (int row = 1; row <= ctSchedule->RowCount(); ++row) {
        if (ctSchedule->RowHeading(row))
            job = orderJob(ScheduleHeadingJobNo(ctSchedule->CellText(row, 1)).value_or(0));
        for (int bar = ctSchedule->BarCount(row); bar >= 1; --bar)
            if (ctSchedule->BarStyle(row, bar) == style)
                ctSchedule->DeleteBar(row, bar);
        if (!job)
            continue;
        int added = 0;
        if (start && job->dateIn && *job->dateIn > first)
            added = ctSchedule->AddBar(row, 0, 0, first, *job->dateIn);
        else if (!start && job->dueDate && *job->dueDate < last)
            added = ctSchedule->AddBar(row, 1440, 1440, *job->dueDate, last);
        if (added > 0) {
            ctSchedule->setBarStyle(row, added, style);
            ctSchedule->setBarLocked(row, added, true);
            ctSchedule->RefreshBar(row, added);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Reports

void frmSchedule::cmdQuery_Click() {
    const bool jobView = showsJobView();
    if (dbcCustomer->currentText().trimmed().isEmpty() ||
        (jobView ? dbcJobNo : dbcJobPO)->currentText().trimmed().isEmpty())
        return;
    QString error;
    const std::optional<QString> file = DefaultScheduleReport(MainDatabase(), &error);
    if (!file) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    if (file->trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("You do not have a Default Report specified for this Module or the Default "
                                   "Report is missing!"),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("No Default Report"));
        return;
    }
    const std::optional<QString> formula =
        QuickReportFormula(jobView, dbcJobNo->currentText(), dbcJobPO->currentText(), txtCustomerNo->text());
    if (!formula)
        return;
    PreviewReport(crp1, *file, *formula, QStringLiteral("Job Schedule Report"));
}

void frmSchedule::cmdQryRpt_Click() {
    // Modal: the schedule window waits, and does nothing once it is closed.
    if (registered(QStringLiteral("frmScheduleQuery")))
        OpenWindow(QStringLiteral("frmScheduleQuery"), this);
}

// ---------------------------------------------------------------------------------------------
// Saving

QList<ScheduleRow> frmSchedule::chartRows() const {
    QList<ScheduleRow> rows;
    rows.reserve(ctSchedule->RowCount());
    for (int r = 1; r <= ctSchedule->RowCount(); ++r) {
        ScheduleRow row;
        row.caption = ctSchedule->CellText(r, 1);
        row.heading = ctSchedule->RowHeading(r);
        row.tag = ctSchedule->RowTag(r);
        for (int b = 1; b <= ctSchedule->BarCount(r); ++b) {
            ScheduleBar bar;
            bar.extent = {ctSchedule->BarStartDay(r, b), ctSchedule->BarStartMinute(r, b), ctSchedule->BarEndDay(r, b),
                          ctSchedule->BarEndMinute(r, b)};
            bar.text = ctSchedule->BarText(r, b);
            bar.textAlign = ctSchedule->BarTextAlign(r, b);
            bar.tag = ctSchedule->BarTag(r, b);
            bar.style = ctSchedule->BarStyle(r, b);
            bar.state = ctSchedule->BarState(r, b);
            row.bars.append(bar);
        }
        rows.append(row);
    }
    return rows;
}

bool frmSchedule::saveSchedule() {
    if (m_shown.isEmpty())
        return true;
    ScheduleSave save;
    save.kind = showsJobView() ? ScheduleViewKind::Job : ScheduleViewKind::Order;
    save.jobNo = m_jobNo;
    save.rows = chartRows();
    for (const ScheduleJob &job : std::as_const(m_shown))
        save.loaded.append({job.jobNo, job.state});
    save.firstDate = ctSchedule->FirstDate();
    save.lastDate = ctSchedule->LastDate();
    save.dateIn = m_dateIn;
    save.dueDate = m_dueDate;
    save.zoom = cmbSizes->currentIndex();
    save.period = cmbRulerDiv->currentIndex();
    const ScheduleSaveOutcome outcome = SaveSchedule(MainDatabase(), save);
    switch (outcome.result) {
    case ScheduleSaveResult::Saved:
        break;
    case ScheduleSaveResult::Refused:
        ShowMessage(outcome.message, QMessageBox::Warning, QMessageBox::Ok, kTitle);
        return false;
    case ScheduleSaveResult::Changed:
        ShowMessage(outcome.message, QMessageBox::Warning, QMessageBox::Ok, kTitle);
        return false;
    case ScheduleSaveResult::Failed:
        ShowMessage(outcome.message, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    }
    // A job window browsing this very job learns of the saved dates from the save's notice.
    return true;
}

QString frmSchedule::shownOrder() const {
    return dbcJobPO->currentText();
}

int frmSchedule::zoomPosition() const {
    return cmbSizes->currentIndex();
}

int frmSchedule::periodPosition() const {
    return cmbRulerDiv->currentIndex();
}
