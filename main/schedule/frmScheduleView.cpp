#include "frmScheduleView.h"

#include "DateEdit.h"
#include "GanttChart.h"
#include "Globals.h"
#include "MessageBox.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("System Message");
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

QPushButton *button(QWidget *parent, const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

template <class W> W *named(W *widget, const QString &name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmScheduleView::frmScheduleView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmScheduleView"));
    setWindowTitle(QStringLiteral("Schedule Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    m_set = std::make_unique<ScheduleJobSet>(MainDatabase(), QStringLiteral("Viewer"));
    m_pager = std::make_unique<ScheduleViewPager>(MainDatabase(), *m_set);

    cmbSizes->addItems(ScheduleZoomEntries());
    cmbRulerDiv->addItems(SchedulePeriodEntries());
    cmbSizes->setCurrentIndex(1);
    cmbRulerDiv->setCurrentIndex(1);
    SetSchedSize();

    // The schedule window's dates and view when it shows both dates, else two weeks from today.
    QDate start = QDate::currentDate();
    QDate end = start.addDays(14);
    if (QWidget *schedule = WindowRegistry::instance().find(QStringLiteral("frmSchedule"))) {
        auto *in = schedule->findChild<DateEdit *>(QStringLiteral("txtJobDateIn"));
        auto *due = schedule->findChild<DateEdit *>(QStringLiteral("txtJobDueDate"));
        if (in && due && in->date().isValid() && due->date().isValid()) {
            start = in->date();
            end = due->date();
            if (auto *sizes = schedule->findChild<QComboBox *>(QStringLiteral("cmbSizes")))
                cmbSizes->setCurrentIndex(qMax(0, sizes->currentIndex()));
            if (auto *division = schedule->findChild<QComboBox *>(QStringLiteral("cmbRulerDiv")))
                cmbRulerDiv->setCurrentIndex(qMax(0, division->currentIndex()));
        }
    }
    txtStartDate->setDate(start);
    txtEndDate->setDate(end);
    txtStartDate->setMaximumDate(end);
    txtEndDate->setMinimumDate(start);
    txtDate->setDateRange(start, end);
    txtDate->setDate(start);
    ctSchedule->setFirstDate(int(start.toJulianDay()));
    ctSchedule->setLastDate(int(end.toJulianDay()));

    optNormal->setChecked(true);
    viewChosen();
    if (rebuildJobSet())
        freshLoad();
}

frmScheduleView::~frmScheduleView() = default;

QSize frmScheduleView::sizeHint() const {
    return QSize(1000, 720);
}

void frmScheduleView::buildControls() {
    auto *top = new QHBoxLayout;

    auto *fraView = named(new QGroupBox(QStringLiteral("Views"), this), QStringLiteral("fraView"));
    auto *views = new QVBoxLayout(fraView);
    optNormal = named(new QRadioButton(QStringLiteral("Jobs and Operations"), fraView), QStringLiteral("optNormal"));
    optOpOnly = named(new QRadioButton(QStringLiteral("Operations Only"), fraView), QStringLiteral("optOpOnly"));
    optJobOnly = named(new QRadioButton(QStringLiteral("Jobs Only"), fraView), QStringLiteral("optJobOnly"));
    optDeptOnly = named(new QRadioButton(QStringLiteral("Department Only"), fraView), QStringLiteral("optDeptOnly"));
    for (QRadioButton *option : {optNormal, optOpOnly, optJobOnly, optDeptOnly})
        views->addWidget(option);
    top->addWidget(fraView);

    auto *fraOption = named(new QGroupBox(QStringLiteral("Options"), this), QStringLiteral("fraOption"));
    auto *options = new QGridLayout(fraOption);
    txtStartDate = named(new DateEdit(fraOption), QStringLiteral("txtStartDate"));
    txtEndDate = named(new DateEdit(fraOption), QStringLiteral("txtEndDate"));
    cmdStartDateGo = button(fraOption, QStringLiteral("cmdStartDateGo"), QStringLiteral("GO"));
    cmdEndDateGo = button(fraOption, QStringLiteral("cmdEndDateGo"), QStringLiteral("GO"));
    chkJobs = named(new QCheckBox(QStringLiteral("View Unscheduled Jobs"), fraOption), QStringLiteral("chkJobs"));
    chkOp = named(new QCheckBox(QStringLiteral("View Unscheduled Operations"), fraOption), QStringLiteral("chkOp"));
    chkGroup = named(new QCheckBox(QStringLiteral("Group by Department"), fraOption), QStringLiteral("chkGroup"));
    cmbRulerDiv = named(new QComboBox(fraOption), QStringLiteral("cmbRulerDiv"));
    cmbSizes = named(new QComboBox(fraOption), QStringLiteral("cmbSizes"));
    options->addWidget(new QLabel(QStringLiteral("Start Date"), fraOption), 0, 0);
    options->addWidget(txtStartDate, 0, 1);
    options->addWidget(cmdStartDateGo, 0, 2);
    options->addWidget(new QLabel(QStringLiteral("End Date"), fraOption), 1, 0);
    options->addWidget(txtEndDate, 1, 1);
    options->addWidget(cmdEndDateGo, 1, 2);
    options->addWidget(chkJobs, 0, 3);
    options->addWidget(chkOp, 1, 3);
    options->addWidget(chkGroup, 2, 3);
    options->addWidget(new QLabel(QStringLiteral("Display"), fraOption), 0, 4);
    options->addWidget(cmbRulerDiv, 0, 5);
    options->addWidget(new QLabel(QStringLiteral("Zoom"), fraOption), 1, 4);
    options->addWidget(cmbSizes, 1, 5);
    options->setColumnStretch(6, 1);
    top->addWidget(fraOption, 1);

    auto *middle = new QHBoxLayout;
    auto *fraGoto = named(new QGroupBox(QStringLiteral("Go to Information"), this), QStringLiteral("fraGoto"));
    auto *goTo = new QHBoxLayout(fraGoto);
    Label5 = named(new QLabel(QStringLiteral("Go to Job"), fraGoto), QStringLiteral("Label5"));
    dbcJob = named(new QComboBox(fraGoto), QStringLiteral("dbcJob"));
    dbcJob->setEditable(true);
    dbcJob->setMinimumContentsLength(10);
    Label6 = named(new QLabel(QStringLiteral("Go to Dept."), fraGoto), QStringLiteral("Label6"));
    dbcDept = named(new QComboBox(fraGoto), QStringLiteral("dbcDept"));
    dbcDept->setMinimumContentsLength(14);
    lblDate = named(new QLabel(QStringLiteral("Go to Date"), fraGoto), QStringLiteral("lblDate"));
    txtDate = named(new DateEdit(fraGoto), QStringLiteral("txtDate"));
    cmdGotoGo = button(fraGoto, QStringLiteral("cmdGotoGo"), QStringLiteral("GO"));
    for (QWidget *w : std::initializer_list<QWidget *>{Label5, dbcJob, Label6, dbcDept, lblDate, txtDate, cmdGotoGo})
        goTo->addWidget(w);
    goTo->addStretch(1);
    middle->addWidget(fraGoto, 1);

    auto *fraInfo = named(new QGroupBox(QStringLiteral("Information"), this), QStringLiteral("fraInfo"));
    auto *info = new QHBoxLayout(fraInfo);
    Label7 = named(new QLabel(QStringLiteral("Job No.:"), fraInfo), QStringLiteral("Label7"));
    lblJobNo = named(new QLabel(fraInfo), QStringLiteral("lblJobNo"));
    lblJobNo->setMinimumWidth(80);
    info->addWidget(Label7);
    info->addWidget(lblJobNo);
    middle->addWidget(fraInfo);

    ctSchedule = named(new GanttChart(this), QStringLiteral("ctSchedule"));
    ctSchedule->setChartLocked(true);

    auto *fraButtons = named(new QWidget(this), QStringLiteral("fraButtons"));
    auto *buttons = new QHBoxLayout(fraButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    cmdRefresh = button(fraButtons, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"));
    cmdDone = button(fraButtons, QStringLiteral("cmdDone"), QStringLiteral("&Done"));
    buttons->addStretch(1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdDone);

    // The chart takes whatever room the window gains.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(ctSchedule, 1);
    layout->addWidget(fraButtons);

    for (QRadioButton *option : {optNormal, optOpOnly, optJobOnly, optDeptOnly})
        connect(option, &QRadioButton::clicked, this, [this]() {
            viewChosen();
            freshLoad();
        });
    connect(chkGroup, &QCheckBox::clicked, this, [this]() {
        const bool on = chkGroup->isChecked();
        dbcDept->setEnabled(on);
        Label6->setEnabled(on);
        freshLoad();
    });
    connect(chkJobs, &QCheckBox::clicked, this, &frmScheduleView::freshLoad);
    connect(chkOp, &QCheckBox::clicked, this, &frmScheduleView::freshLoad);
    connect(cmdStartDateGo, &QPushButton::clicked, this, &frmScheduleView::cmdStartDateGo_Click);
    connect(cmdEndDateGo, &QPushButton::clicked, this, &frmScheduleView::cmdEndDateGo_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmScheduleView::freshLoad);
    connect(cmdGotoGo, &QPushButton::clicked, this, &frmScheduleView::cmdGotoGo_Click);
    connect(cmdDone, &QPushButton::clicked, this, &QWidget::close);
    connect(txtDate, &DateEdit::dateChanged, this, [this](const QDate &date) {
        if (date.isValid())
            ctSchedule->GoToDate(int(date.toJulianDay()), 0);
    });
    connect(cmbSizes, &QComboBox::currentIndexChanged, this, &frmScheduleView::SetSchedSize);
    connect(cmbRulerDiv, &QComboBox::currentIndexChanged, this, &frmScheduleView::SetSchedSize);
    connect(ctSchedule, &GanttChart::BarMouseDown, this, &frmScheduleView::BarMouseDown);
    connect(ctSchedule, &GanttChart::ChartScroll, this, &frmScheduleView::ChartScroll);
}

void frmScheduleView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame || !frame->mdiArea())
        return;
    const QSize area = frame->mdiArea()->viewport()->size();
    frame->resize(frame->size().boundedTo(area).expandedTo(frame->minimumSizeHint()));
    frame->move(qMax(0, (area.width() - frame->width()) / 2), qMax(0, (area.height() - frame->height()) / 2));
}

void frmScheduleView::closeEvent(QCloseEvent *event) {
    // The set goes with the window; emptied here already, so nothing reads it meanwhile.
    m_set->clear();
    event->accept();
}

void frmScheduleView::SetSchedSize() {
    ::SetSchedSize(*ctSchedule, cmbSizes->currentIndex(), cmbRulerDiv->currentIndex());
}

void frmScheduleView::viewChosen() {
    const bool normal = optNormal->isChecked();
    const bool operations = optOpOnly->isChecked();
    const bool jobs = optJobOnly->isChecked();
    Label7->setEnabled(!jobs);
    lblJobNo->setEnabled(!jobs);
    dbcJob->setEnabled(normal || jobs);
    Label5->setEnabled(normal || jobs);
    const bool departments = optDeptOnly->isChecked() || (operations && chkGroup->isChecked());
    dbcDept->setEnabled(departments);
    Label6->setEnabled(departments);
    chkJobs->setEnabled(normal || jobs);
    chkOp->setEnabled(normal || operations);
    chkGroup->setEnabled(operations);
}

void frmScheduleView::readOptions() {
    ScheduleViewOptions options;
    options.mode = optNormal->isChecked()    ? ScheduleViewMode::JobsAndOperations
                   : optOpOnly->isChecked()  ? ScheduleViewMode::OperationsOnly
                   : optJobOnly->isChecked() ? ScheduleViewMode::JobsOnly
                                             : ScheduleViewMode::DepartmentOnly;
    options.group = chkGroup->isChecked();
    options.unscheduledJobs = chkJobs->isChecked();
    options.unscheduledOperations = chkOp->isChecked();
    m_pager->options = options;
}

bool frmScheduleView::rebuildJobSet() {
    const QDate start = txtStartDate->date();
    const QDate end = txtEndDate->date();
    if (!start.isValid() || !end.isValid()) {
        ShowMessage(QStringLiteral("Enter a valid start date and end date."), QMessageBox::Information,
                    QMessageBox::Ok, kTitle);
        return false;
    }
    QString error;
    if (!m_set->fill(int(start.toJulianDay()), int(end.toJulianDay()), &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    }
    return true;
}

bool frmScheduleView::loadViewerPage(int pageSize, qint64 goToJobNo, const QString &goToKey, bool clearFirst) {
    readOptions();
    QString error;
    const std::optional<ScheduleViewPage> page = m_pager->loadViewerPage(pageSize, goToJobNo, goToKey, clearFirst, &error);
    if (!page) {
        // The chart keeps what it shows; the failure is said, not read as "no jobs".
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    }
    m_loading = true;
    if (clearFirst)
        ctSchedule->Clear();
    while (ctSchedule->ListColumnCount() > 0)
        ctSchedule->RemoveListColumn(ctSchedule->ListColumnCount());
    const QList<ScheduleViewColumn> columns = ScheduleViewColumns(m_pager->options.mode);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int column = ctSchedule->AddListColumn(columns.at(i).caption, columns.at(i).width);
        ctSchedule->setListColumnAlign(column, columns.at(i).align);
        if (columns.at(i).headerAlign != 0)
            ctSchedule->setListColumnHeaderAlign(column, columns.at(i).headerAlign);
    }
    if (page->jobList) {
        const QString typed = dbcJob->currentText();
        dbcJob->clear();
        for (const qint64 jobNo : *page->jobList)
            dbcJob->addItem(QString::number(jobNo));
        dbcJob->setCurrentIndex(-1);
        dbcJob->setEditText(typed);
    }
    if (page->departmentList) {
        const QString chosen = dbcDept->currentText();
        dbcDept->clear();
        dbcDept->addItems(*page->departmentList);
        dbcDept->setCurrentIndex(dbcDept->findText(chosen));
    }
    showPage(*page);
    m_loading = false;
    // A page that fits raises no scrolling, so the next one is appended while every row shows.
    if (!page->rows.isEmpty() && everyRowInView())
        return loadViewerPage(10, 0, QString(), false);
    return true;
}

void frmScheduleView::showPage(const ScheduleViewPage &page) {
    for (const ScheduleViewRow &source : page.rows) {
        const int row = ctSchedule->AddRow(source.cells.join(u';'));
        ctSchedule->setRowLocked(row, true);
        if (source.heading)
            ctSchedule->setRowHeading(row, true);
        if (source.red)
            ctSchedule->setRowColor(row, kRed);
        for (const ScheduleViewBar &b : source.bars) {
            const int bar = ctSchedule->AddBar(row, b.extent.startMinute, b.extent.endMinute, b.extent.startDay,
                                               b.extent.endDay);
            if (b.state != 1)
                ctSchedule->setBarState(row, bar, b.state);
            if (b.colour == ScheduleViewColour::Red)
                ctSchedule->setBarColor(row, bar, kRed);
            else if (b.colour == ScheduleViewColour::Green)
                ctSchedule->setBarColor(row, bar, kGreen);
            ctSchedule->setBarLocked(row, bar, true);
            ctSchedule->setBarTag(row, bar, b.tag);
        }
    }
}

bool frmScheduleView::everyRowInView() const {
    if (!ctSchedule->isVisible())
        return false;
    const QScrollBar *vertical = ctSchedule->timeArea()->verticalScrollBar();
    return vertical->maximum() <= vertical->minimum();
}

void frmScheduleView::freshLoad() {
    m_deptSearchRow = 1;
    loadViewerPage(11, 0, QString(), true);
}

void frmScheduleView::nextPage() {
    loadViewerPage(10, 0, QString(), false);
}

void frmScheduleView::ChartScroll(int horizontal, int row, int verticalUnchanged) {
    if (m_loading || (horizontal == 1 && verticalUnchanged == 1))
        return;
    if (row >= ctSchedule->RowCount() - 11)
        nextPage();
}

bool frmScheduleView::goToJob(qint64 jobNo) {
    const bool jobsOnly = optJobOnly->isChecked();
    if (!jobsOnly && !optNormal->isChecked())
        return false;
    const QString heading = ScheduleHeadingCaption(jobNo);
    bool loaded = false;
    for (;;) {
        for (int row = 1; row <= ctSchedule->RowCount(); ++row) {
            const QString caption = ctSchedule->CellText(row, 1);
            if (jobsOnly ? caption.toLongLong() == jobNo : caption == heading) {
                if (jobsOnly)
                    nextPage();
                ctSchedule->ShowRow(row);
                if (loaded && !jobsOnly)
                    nextPage();
                return true;
            }
        }
        // A load that adds nothing ends the search: the job is in no page of this view.
        const int before = ctSchedule->RowCount();
        if (!loadViewerPage(11, jobNo, QString(), false) || ctSchedule->RowCount() == before)
            return false;
        ctSchedule->RefreshChart(true);
        loaded = true;
    }
}

bool frmScheduleView::goToDepartment(const QString &name, bool resume) {
    if (!resume)
        m_deptSearchRow = 1;
    bool loaded = false;
    for (;;) {
        for (; m_deptSearchRow <= ctSchedule->RowCount(); ++m_deptSearchRow) {
            if (ctSchedule->CellText(m_deptSearchRow, 1) == name) {
                ctSchedule->ShowRow(m_deptSearchRow);
                if (loaded)
                    nextPage();
                return true;
            }
        }
        const int before = ctSchedule->RowCount();
        if (!loadViewerPage(11, 0, name, false) || ctSchedule->RowCount() == before)
            return false;
        ctSchedule->RefreshChart(true);
        loaded = true;
    }
}

void frmScheduleView::cmdGotoGo_Click() {
    if (dbcDept->isEnabled() && !dbcDept->currentText().isEmpty())
        goToDepartment(dbcDept->currentText(), false);
    if (dbcJob->isEnabled() && !dbcJob->currentText().trimmed().isEmpty()) {
        bool ok = false;
        const qint64 jobNo = dbcJob->currentText().trimmed().toLongLong(&ok);
        if (ok)
            goToJob(jobNo);
    }
    if (txtDate->isEnabled() && txtDate->date().isValid())
        ctSchedule->GoToDate(int(txtDate->date().toJulianDay()), 0);
}

void frmScheduleView::cmdStartDateGo_Click() {
    const QDate start = txtStartDate->date();
    if (!start.isValid()) {
        ShowMessage(QStringLiteral("Enter a valid start date."), QMessageBox::Information, QMessageBox::Ok, kTitle);
        return;
    }
    ctSchedule->setFirstDate(int(start.toJulianDay()));
    txtEndDate->setMinimumDate(start);
    txtDate->setMinimumDate(start);
    if (rebuildJobSet())
        freshLoad();
}

void frmScheduleView::cmdEndDateGo_Click() {
    const QDate end = txtEndDate->date();
    if (!end.isValid()) {
        ShowMessage(QStringLiteral("Enter a valid end date."), QMessageBox::Information, QMessageBox::Ok, kTitle);
        return;
    }
    ctSchedule->setLastDate(int(end.toJulianDay()));
    txtStartDate->setMaximumDate(end);
    txtDate->setMaximumDate(end);
    if (rebuildJobSet())
        freshLoad();
}

void frmScheduleView::BarMouseDown(int row, int bar) {
    if (bar == 0 || optJobOnly->isChecked())
        return;
    QString error;
    const std::optional<qint64> jobNo = ScheduleEntryJobNo(MainDatabase(), ctSchedule->BarTag(row, bar), &error);
    if (jobNo)
        lblJobNo->setText(QString::number(*jobNo));
    else if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
}
