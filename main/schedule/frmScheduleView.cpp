#include "frmScheduleView.h"

#include "DateEdit.h"
#include "GanttChart.h"
#include "Globals.h"
#include "MessageBox.h"
#include "WindowRegistry.h"
#include "ui_frmScheduleView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>

namespace {

const QString kTitle = QStringLiteral("System Message");
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
// What a list cell needs beside its text: the chart's padding on both sides and a little air.
constexpr int kCellRoom = 12;

} // namespace

frmScheduleView::frmScheduleView(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmScheduleView>()) {
    setObjectName(QStringLiteral("frmScheduleView"));
    setWindowTitle(QStringLiteral("Schedule Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    m_set = std::make_unique<ScheduleJobSet>(MainDatabase(), QStringLiteral("Viewer"));
    m_pager = std::make_unique<ScheduleViewPager>(MainDatabase(), *m_set);

    ui->cmbSizes->addItems(ScheduleZoomEntries());
    ui->cmbRulerDiv->addItems(SchedulePeriodEntries());
    ui->cmbSizes->setCurrentIndex(1);
    ui->cmbRulerDiv->setCurrentIndex(1);

    // The schedule window's dates and view when it shows both dates, else two weeks from today.
    QDate start = QDate::currentDate();
    QDate end = start.addDays(14);
    if (const std::optional<ScheduleShownRange> shown = PublishedScheduleRange()) {
        start = shown->start;
        end = shown->end;
        ui->cmbSizes->setCurrentIndex(qMax(0, shown->zoom));
        ui->cmbRulerDiv->setCurrentIndex(qMax(0, shown->period));
    }
    ui->txtStartDate->setDate(start);
    ui->txtEndDate->setDate(end);
    // Only the go-to date keeps inside the window until a date "GO" bounds the other two boxes.
    ui->txtDate->setDateRange(start, end);
    ui->txtDate->setDate(start);
    ui->ctSchedule->setFirstDate(int(start.toJulianDay()));
    ui->ctSchedule->setLastDate(int(end.toJulianDay()));

    viewChosen();
    if (rebuildJobSet())
        freshLoad();
}

frmScheduleView::~frmScheduleView() = default;

GanttChart *frmScheduleView::chart() const {
    return ui->ctSchedule;
}

QSize frmScheduleView::sizeHint() const {
    return QSize(1000, 720);
}

void frmScheduleView::buildControls() {
    ui->setupUi(this);
    ui->ctSchedule->setChartLocked(true);

    for (QRadioButton *option : {ui->optNormal, ui->optOpOnly, ui->optJobOnly, ui->optDeptOnly})
        connect(option, &QRadioButton::clicked, this, [this]() {
            viewChosen();
            freshLoad();
        });
    connect(ui->chkGroup, &QCheckBox::clicked, this, [this]() {
        const bool on = ui->chkGroup->isChecked();
        ui->dbcDept->setEnabled(on);
        ui->Label6->setEnabled(on);
        freshLoad();
    });
    connect(ui->chkJobs, &QCheckBox::clicked, this, &frmScheduleView::freshLoad);
    connect(ui->chkOp, &QCheckBox::clicked, this, &frmScheduleView::freshLoad);
    connect(ui->cmdStartDateGo, &QPushButton::clicked, this, &frmScheduleView::cmdStartDateGo_Click);
    connect(ui->cmdEndDateGo, &QPushButton::clicked, this, &frmScheduleView::cmdEndDateGo_Click);
    connect(ui->cmdRefresh, &QPushButton::clicked, this, &frmScheduleView::freshLoad);
    connect(ui->cmdGotoGo, &QPushButton::clicked, this, &frmScheduleView::cmdGotoGo_Click);
    connect(ui->cmdDone, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->txtDate, &DateEdit::dateChanged, this, [this](const QDate &date) {
        if (date.isValid())
            ui->ctSchedule->GoToDate(int(date.toJulianDay()), 0);
    });
    connect(ui->cmbSizes, &QComboBox::currentIndexChanged, this, &frmScheduleView::SetSchedSize);
    connect(ui->cmbRulerDiv, &QComboBox::currentIndexChanged, this, &frmScheduleView::cmbRulerDiv_Click);
    connect(ui->ctSchedule, &GanttChart::BarMouseDown, this, &frmScheduleView::BarMouseDown);
    connect(ui->ctSchedule, &GanttChart::ChartScroll, this, &frmScheduleView::ChartScroll);
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmScheduleView::showChanges);
}

// A schedule, an operation or a job written anywhere may move a job into or out of the dates
// applied last, or change its bars: the set is made again for those dates and read from the top.
void frmScheduleView::showChanges(const DataChangeList &changes) {
    if (!Touches(changes, QStringLiteral("JobOperSchedule")) && !Touches(changes, QStringLiteral("JobOper")) &&
        !Touches(changes, QStringLiteral("Job")))
        return;
    QString error;
    if (!m_set->fill(ui->ctSchedule->FirstDate(), ui->ctSchedule->LastDate(), &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return;
    }
    freshLoad();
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
    ::SetSchedSize(*ui->ctSchedule, ui->cmbSizes->currentIndex(), ui->cmbRulerDiv->currentIndex());
}

void frmScheduleView::cmbRulerDiv_Click() {
    SetSchedPeriod(*ui->ctSchedule, ui->cmbSizes->currentIndex(), ui->cmbRulerDiv->currentIndex());
}

void frmScheduleView::viewChosen() {
    const bool normal = ui->optNormal->isChecked();
    const bool operations = ui->optOpOnly->isChecked();
    const bool jobs = ui->optJobOnly->isChecked();
    ui->Label7->setEnabled(!jobs);
    ui->lblJobNo->setEnabled(!jobs);
    ui->dbcJob->setEnabled(normal || jobs);
    ui->Label5->setEnabled(normal || jobs);
    const bool departments = ui->optDeptOnly->isChecked() || (operations && ui->chkGroup->isChecked());
    ui->dbcDept->setEnabled(departments);
    ui->Label6->setEnabled(departments);
    ui->chkJobs->setEnabled(normal || jobs);
    ui->chkOp->setEnabled(normal || operations);
    ui->chkGroup->setEnabled(operations);
}

void frmScheduleView::readOptions() {
    ScheduleViewOptions options;
    options.mode = ui->optNormal->isChecked()    ? ScheduleViewMode::JobsAndOperations
                   : ui->optOpOnly->isChecked()  ? ScheduleViewMode::OperationsOnly
                   : ui->optJobOnly->isChecked() ? ScheduleViewMode::JobsOnly
                                             : ScheduleViewMode::DepartmentOnly;
    options.group = ui->chkGroup->isChecked();
    options.unscheduledJobs = ui->chkJobs->isChecked();
    options.unscheduledOperations = ui->chkOp->isChecked();
    m_pager->options = options;
}

bool frmScheduleView::rebuildJobSet() {
    const QDate start = ui->txtStartDate->date();
    const QDate end = ui->txtEndDate->date();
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
    if (clearFirst) {
        ui->ctSchedule->Clear();
        m_cellWidths.clear();
    }
    while (ui->ctSchedule->ListColumnCount() > 0)
        ui->ctSchedule->RemoveListColumn(ui->ctSchedule->ListColumnCount());
    const QList<ScheduleViewColumn> columns = ScheduleViewColumns(m_pager->options.mode);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int column = ui->ctSchedule->AddListColumn(columns.at(i).caption, columns.at(i).width);
        ui->ctSchedule->setListColumnAlign(column, columns.at(i).align);
        if (columns.at(i).headerAlign != 0)
            ui->ctSchedule->setListColumnHeaderAlign(column, columns.at(i).headerAlign);
    }
    if (page->jobList) {
        const QString typed = ui->dbcJob->currentText();
        ui->dbcJob->clear();
        // In one insertion: the list is every job of the set, and each insertion alone is announced
        // to the box's model and view.
        QStringList jobs;
        jobs.reserve(page->jobList->size());
        for (const qint64 jobNo : *page->jobList)
            jobs.append(QString::number(jobNo));
        ui->dbcJob->addItems(jobs);
        ui->dbcJob->setCurrentIndex(-1);
        ui->dbcJob->setEditText(typed);
    }
    if (page->departmentList) {
        const QString chosen = ui->dbcDept->currentText();
        ui->dbcDept->clear();
        ui->dbcDept->addItems(*page->departmentList);
        ui->dbcDept->setCurrentIndex(ui->dbcDept->findText(chosen));
    }
    const int firstRow = ui->ctSchedule->RowCount() + 1;
    showPage(*page);
    fitListColumns(firstRow);
    m_loading = false;
    // A page that fits raises no scrolling, so the next one is appended while every row shows.
    if (!page->rows.isEmpty() && everyRowInView())
        return loadViewerPage(10, 0, QString(), false);
    return true;
}

void frmScheduleView::showPage(const ScheduleViewPage &page) {
    // The page's rows first, in one layout of the chart, then what each row holds.
    QStringList texts;
    texts.reserve(page.rows.size());
    for (const ScheduleViewRow &source : page.rows)
        texts.append(source.cells.join(u';'));
    int row = ui->ctSchedule->AddRows(texts);
    for (const ScheduleViewRow &source : page.rows) {
        ui->ctSchedule->setRowLocked(row, true);
        if (source.heading)
            ui->ctSchedule->setRowHeading(row, true);
        if (source.red)
            ui->ctSchedule->setRowColor(row, kRed);
        for (const ScheduleViewBar &b : source.bars) {
            const int bar = ui->ctSchedule->AddBar(row, b.extent.startMinute, b.extent.endMinute, b.extent.startDay,
                                               b.extent.endDay);
            if (b.state != 1)
                ui->ctSchedule->setBarState(row, bar, b.state);
            if (b.colour == ScheduleViewColour::Red)
                ui->ctSchedule->setBarColor(row, bar, kRed);
            else if (b.colour == ScheduleViewColour::Green)
                ui->ctSchedule->setBarColor(row, bar, kGreen);
            ui->ctSchedule->setBarLocked(row, bar, true);
            ui->ctSchedule->setBarTag(row, bar, b.tag);
        }
        ++row;
    }
}

// The list columns widen to what the rows show, so no operation or job number is cut; a heading
// runs on over the cells after it and asks for no room of its own. Every load sets the view's
// columns afresh; the widths the rows of earlier pages asked for are kept since the chart was
// cleared, so only the rows from firstRow on are measured: of a page of thousands of job numbers,
// only the widest by their characters' widths are laid out (WidestTexts).
void frmScheduleView::fitListColumns(int firstRow) {
    GanttChart *chart = ui->ctSchedule;
    const QFontMetrics metrics(chart->font());
    m_cellWidths.resize(chart->ListColumnCount());
    for (int column = 1; column <= m_cellWidths.size(); ++column) {
        int &width = m_cellWidths[column - 1];
        const auto measure = [&](int row) {
            width = std::max(width, metrics.horizontalAdvance(chart->CellText(row, column)) + kCellRoom);
        };
        m_widestTexts.start(chart->font());
        for (int row = firstRow; row <= chart->RowCount(); ++row)
            if (!chart->RowHeading(row) && !m_widestTexts.offer(chart->CellText(row, column), row))
                measure(row);
        for (const int row : m_widestTexts.widest())
            measure(row);
    }
    for (int column = 1; column <= m_cellWidths.size(); ++column)
        if (m_cellWidths.at(column - 1) > chart->ListColumnWidth(column))
            chart->setListColumnWidth(column, m_cellWidths.at(column - 1));
}

bool frmScheduleView::everyRowInView() const {
    if (!ui->ctSchedule->isVisible())
        return false;
    const QScrollBar *vertical = ui->ctSchedule->timeArea()->verticalScrollBar();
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
    if (row >= ui->ctSchedule->RowCount() - 11)
        nextPage();
}

bool frmScheduleView::goToJob(qint64 jobNo) {
    const bool jobsOnly = ui->optJobOnly->isChecked();
    if (!jobsOnly && !ui->optNormal->isChecked())
        return false;
    const QString heading = ScheduleHeadingCaption(jobNo);
    bool loaded = false;
    for (;;) {
        for (int row = 1; row <= ui->ctSchedule->RowCount(); ++row) {
            const QString caption = ui->ctSchedule->CellText(row, 1);
            if (jobsOnly ? caption.toLongLong() == jobNo : caption == heading) {
                if (jobsOnly)
                    nextPage();
                ui->ctSchedule->ShowRow(row);
                if (loaded && !jobsOnly)
                    nextPage();
                return true;
            }
        }
        // A load that adds nothing ends the search: the job is in no page of this view.
        const int before = ui->ctSchedule->RowCount();
        if (!loadViewerPage(11, jobNo, QString(), false) || ui->ctSchedule->RowCount() == before)
            return false;
        ui->ctSchedule->RefreshChart(true);
        loaded = true;
    }
}

bool frmScheduleView::goToDepartment(const QString &name, bool resume) {
    if (!resume)
        m_deptSearchRow = 1;
    bool loaded = false;
    for (;;) {
        for (; m_deptSearchRow <= ui->ctSchedule->RowCount(); ++m_deptSearchRow) {
            if (ui->ctSchedule->CellText(m_deptSearchRow, 1) == name) {
                ui->ctSchedule->ShowRow(m_deptSearchRow);
                if (loaded)
                    nextPage();
                return true;
            }
        }
        const int before = ui->ctSchedule->RowCount();
        if (!loadViewerPage(11, 0, name, false) || ui->ctSchedule->RowCount() == before)
            return false;
        ui->ctSchedule->RefreshChart(true);
        loaded = true;
    }
}

void frmScheduleView::cmdGotoGo_Click() {
    if (ui->dbcDept->isEnabled() && !ui->dbcDept->currentText().isEmpty())
        goToDepartment(ui->dbcDept->currentText(), false);
    if (ui->dbcJob->isEnabled() && !ui->dbcJob->currentText().trimmed().isEmpty()) {
        bool ok = false;
        const qint64 jobNo = ui->dbcJob->currentText().trimmed().toLongLong(&ok);
        if (ok)
            goToJob(jobNo);
    }
    if (ui->txtDate->isEnabled() && ui->txtDate->date().isValid())
        ui->ctSchedule->GoToDate(int(ui->txtDate->date().toJulianDay()), 0);
}

void frmScheduleView::cmdStartDateGo_Click() {
    const QDate start = ui->txtStartDate->date();
    if (!start.isValid()) {
        ShowMessage(QStringLiteral("Enter a valid start date."), QMessageBox::Information, QMessageBox::Ok, kTitle);
        return;
    }
    ui->ctSchedule->setFirstDate(int(start.toJulianDay()));
    ui->txtEndDate->setMinimumDate(start);
    ui->txtDate->setMinimumDate(start);
    if (rebuildJobSet())
        freshLoad();
}

void frmScheduleView::cmdEndDateGo_Click() {
    const QDate end = ui->txtEndDate->date();
    if (!end.isValid()) {
        ShowMessage(QStringLiteral("Enter a valid end date."), QMessageBox::Information, QMessageBox::Ok, kTitle);
        return;
    }
    ui->ctSchedule->setLastDate(int(end.toJulianDay()));
    ui->txtStartDate->setMaximumDate(end);
    ui->txtDate->setMaximumDate(end);
    if (rebuildJobSet())
        freshLoad();
}

void frmScheduleView::BarMouseDown(int row, int bar) {
    if (bar == 0 || ui->optJobOnly->isChecked())
        return;
    QString error;
    const std::optional<qint64> jobNo = ScheduleEntryJobNo(MainDatabase(), ui->ctSchedule->BarTag(row, bar), &error);
    if (jobNo)
        ui->lblJobNo->setText(QString::number(*jobNo));
    else if (!error.isEmpty())
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
}
