#include "frmScheduleEntry.h"

#include "DateEdit.h"
#include "DateText.h"
#include "GanttChart.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ScheduleTime.h"
#include "Statements.h"
#include "TimeEdit.h"
#include "ui_frmScheduleEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

const QColor kEntryColor(0, 0, 128);
const QColor kEntryTextColor(255, 255, 255);

QDate dateOf(int day) {
    return QDate::fromJulianDay(day);
}

std::optional<int> dayOf(const DateEdit *box) {
    const QDate date = box->date();
    return date.isValid() ? std::optional<int>(int(date.toJulianDay())) : std::nullopt;
}

std::optional<int> secondsOf(const TimeEdit *box) {
    const QTime time = box->time();
    return time.isValid() ? std::optional<int>(time.msecsSinceStartOfDay() / 1000) : std::nullopt;
}

// A minute of the day in a time box; minute 1440 shows as the day's last second.
QTime timeOfMinute(int minute) {
    return minute >= 1440 ? QTime(23, 59, 59) : QTime::fromMSecsSinceStartOfDay(std::max(0, minute) * 60000);
}

// The box's minute of the day, its last second counting as 1440.
std::optional<int> minuteOf(const TimeEdit *box) {
    const std::optional<int> seconds = secondsOf(box);
    if (!seconds)
        return std::nullopt;
    return *seconds >= 86399 ? 1440 : ScheduleEntryMinute(*seconds);
}

} // namespace

frmScheduleEntry::frmScheduleEntry(FormMode formMode, ScheduleEntrySource source, QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmScheduleEntry>()), m_source(std::move(source)) {
    // The mode first: the layout drops what belongs to the other one.
    setMode(formMode == FormMode::Add ? FormMode::Add : FormMode::Edit);
    buildControls();
    setObjectName(isNew() ? QStringLiteral("frmScheduleAdd") : QStringLiteral("frmScheduleEdit"));
    Setup setup;
    setup.captionAdd = QStringLiteral("Add Schedule Entry");
    setup.captionEdit = QStringLiteral("Edit Schedule Entry");
    // Over the schedule window, and as large as the user makes it.
    setup.placement = Placement::Parent;
    setup.fixedSize = false;
    setUp(setup, {ui->cmdOK, ui->cmdCancel});
    setMode(mode());
}

frmScheduleEntry::~frmScheduleEntry() = default;

GanttChart *frmScheduleEntry::loadChart() const {
    return ui->ctSchedule;
}

void frmScheduleEntry::buildControls() {
    ui->setupUi(this);
    // One layout for both kinds: each drops what belongs to the other.
    if (isNew()) {
        ui->fraView->setTitle(QStringLiteral("View Options"));
        delete ui->chkViewUnScheduled;
        ui->chkViewUnScheduled = nullptr;
    } else {
        for (QLabel **addOnly : {&ui->Label11, &ui->lblCurrentJobNo, &ui->Label12, &ui->lblEstHours}) {
            delete *addOnly;
            *addOnly = nullptr;
        }
    }
    m_infoCaptions = {ui->Label6, ui->Label7, ui->Label8, ui->Label9, ui->Label10};
    // The details of a load bar keep their room while hidden, wide enough for any job, date and
    // time, so showing them never resizes the dialog.
    const QFontMetrics metrics(ui->lblJobNo->font());
    const QString widest[] = {QStringLiteral("0000000"), ShortDate(QDate(2000, 12, 28)), timeTextOf(1440)};
    const std::pair<QLabel *, int> details[] = {{ui->lblJobNo, 0},     {ui->lblStartDate, 1}, {ui->lblEndDate, 1},
                                                {ui->lblStartTime, 2}, {ui->lblEndTime, 2}};
    for (const auto &[value, kind] : details) {
        value->setMinimumWidth(metrics.horizontalAdvance(widest[kind]) + 4);
        QSizePolicy policy = value->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        value->setSizePolicy(policy);
    }
    // A department's rows show both their list cells, the operation's number and its description.
    ui->ctSchedule->setListColumnWidth(1, 60);
    ui->ctSchedule->AddListColumn(QString(), 160);
    // Every change of a field is drawn on the entry bar at once.
    connect(ui->txtStartDate, &DateEdit::dateChanged, this, &frmScheduleEntry::startDateChanged);
    connect(ui->txtEndDate, &DateEdit::dateChanged, this, [this] {
        boundDates();
        writeEntryBar();
    });
    connect(ui->ctStartTime, &TimeEdit::timeChanged, this, &frmScheduleEntry::writeEntryBar);
    connect(ui->ctEndTime, &TimeEdit::timeChanged, this, &frmScheduleEntry::writeEntryBar);
    // The time boxes step by the minute, from midnight to the day's end, and show hours and
    // minutes with a small am or pm ("12:00 am"); an empty one shows the shape of a time.
    for (TimeEdit *box : {ui->ctStartTime, ui->ctEndTime}) {
        box->setSpins(true);
        box->setDisplayFormat(QStringLiteral("hh:mm ap"));
        box->setPlaceholderText(QStringLiteral("__:__"));
        connect(box, &TimeEdit::spun, this, [box](bool up) {
            if (const std::optional<int> minute = minuteOf(box))
                box->setTime(timeOfMinute(ScheduleEntrySpin(*minute, up)));
        });
    }
    connect(ui->txtNotes, &QLineEdit::textChanged, this, &frmScheduleEntry::writeEntryBar);
    for (QRadioButton *option : {ui->optLeft, ui->optRight, ui->optCenter, ui->optRightBar})
        connect(option, &QRadioButton::clicked, this, &frmScheduleEntry::writeEntryBar);
    if (ui->chkViewUnScheduled)
        connect(ui->chkViewUnScheduled, &QCheckBox::clicked, this, &frmScheduleEntry::buildLoadChart);
    connect(ui->cmbSizes, &QComboBox::currentIndexChanged, this,
            [this] { SetSchedSize(*ui->ctSchedule, ui->cmbSizes->currentIndex(), ui->cmbRulerDiv->currentIndex()); });
    connect(ui->cmbRulerDiv, &QComboBox::currentIndexChanged, this,
            [this] { SetSchedPeriod(*ui->ctSchedule, ui->cmbSizes->currentIndex(), ui->cmbRulerDiv->currentIndex()); });
    connect(ui->ctSchedule, &GanttChart::BarClick, this, &frmScheduleEntry::BarClick);
    connect(ui->ctSchedule, &GanttChart::BarMouseDown, this, &frmScheduleEntry::BarMouseDown);
    connect(ui->ctSchedule, &GanttChart::BarMouseUp, this, &frmScheduleEntry::BarMouseUp);
    connect(ui->ctSchedule, &GanttChart::BarChangeStart, this, &frmScheduleEntry::BarChangeStart);
    connect(ui->ctSchedule, &GanttChart::BarChanged, this, &frmScheduleEntry::BarChanged);
}

bool frmScheduleEntry::prepare(int row, int bar) {
    if (row < 1 || row > m_source.rows.size() || m_source.rows.at(row - 1).heading)
        return false;
    const ScheduleRow &source = m_source.rows.at(row - 1);
    const ScheduleEntrySource::RowLook &look = m_source.looks.at(row - 1);
    const std::optional<ScheduleRowKey> key = ScheduleRowKeyOf(source.tag);
    if (!key)
        return false;
    if (!isNew() && (bar < 1 || bar > source.bars.size()))
        return false;
    m_entryRow = row;
    m_entryBar = isNew() ? 0 : bar;
    const QSqlDatabase db = MainDatabase();
    QSqlQuery query(db);
    QString error;
    if (!isNew()) {
        if (!RunStatement(query, db,
                          QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND SeqNo = ? ORDER BY Status"),
                          {key->jobNo, key->seqNo}, &error)) {
            ShowMessage(error, QMessageBox::Warning);
            return false;
        }
        if (query.next() && query.value(0).toString() == QLatin1String("F") &&
            ShowMessage(QStringLiteral("Operation has been marked as finished. Continue?"), QMessageBox::Question,
                        QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("System Message")) != QMessageBox::Ok)
            return false;
    }
    if (!RunStatement(query, db, QStringLiteral("SELECT JobDateIn, JobDueDate FROM Job WHERE JobNo = ?"),
                      {key->jobNo}, &error)) {
        ShowMessage(error, QMessageBox::Warning);
        return false;
    }
    std::optional<int> storedIn, storedDue;
    if (query.next()) {
        storedIn = dayNumberOf(query.value(0));
        storedDue = dayNumberOf(query.value(1));
    }
    const int firstDay = storedIn.value_or(m_source.firstDate);

    ScheduleExtent extent;
    if (!isNew()) {
        const ScheduleBar &edited = source.bars.at(bar - 1);
        extent = edited.extent;
        // The window's span limits the dates, widened to the entry so that opening never moves it.
        const ScheduleDateLimits limits = ScheduleEntryLimits(m_source.shownDateIn, m_source.shownDueDate, extent);
        if (limits.earliest)
            ui->txtStartDate->setMinimumDate(dateOf(*limits.earliest));
        if (limits.latest)
            ui->txtEndDate->setMaximumDate(dateOf(*limits.latest));
        m_request.entryText = edited.text;
        m_request.entryAlign = ScheduleEntryAlign(edited.textAlign);
        m_request.entryTag = edited.tag;
    } else {
        // The new entry is drawn for the operation's estimate, and the fields follow it.
        double hours = 0;
        if (m_source.estimateColumn && key->operType != QLatin1String("C"))
            hours = look.estimate.toDouble();
        extent = hours > 0 ? ScheduleNewEntryExtent(firstDay, hours) : ScheduleExtent{firstDay, 0, firstDay + 1, 0};
        ui->lblCurrentJobNo->setText(QString::number(key->jobNo));
        if (m_source.estimateColumn) {
            ui->lblEstHours->setText(look.estimate);
        } else {
            ui->Label12->hide();
            ui->lblEstHours->hide();
        }
    }
    m_request.add = isNew();
    m_request.entryJobNo = key->jobNo;
    m_request.key = *key;
    m_request.description = source.caption;
    m_request.entryRow = row;
    m_request.entryBar = m_entryBar;
    m_request.entryExtent = extent;

    m_filling = true;
    showFields(extent);
    ui->txtNotes->setText(m_request.entryText);
    QList<QRadioButton *> options{ui->optLeft, ui->optRight, ui->optCenter, ui->optRightBar};
    options.at(m_request.entryAlign)->setChecked(true);
    m_filling = false;

    if (storedIn)
        ui->ctSchedule->setFirstDate(*storedIn);
    if (storedDue)
        ui->ctSchedule->setLastDate(std::max(*storedDue, extent.endDay));
    ui->ctSchedule->setChartSettingFlag(true);
    ui->ctSchedule->setChartSettingColor(QColor(255, 255, 255));
    ui->ctSchedule->setChartSettingSize(10);

    m_set = std::make_unique<ScheduleJobSet>(db, QStringLiteral("ScheduleEntry"));
    if (!FillScheduleLoadSet(*m_set, db, extent.startDay, extent.endDay, m_source.order, &error)) {
        ShowMessage(error, QMessageBox::Warning);
        return false;
    }
    buildLoadChart();

    ui->cmbSizes->addItems(ScheduleZoomEntries());
    ui->cmbRulerDiv->addItems(SchedulePeriodEntries());
    ui->cmbSizes->setCurrentIndex(m_source.zoom);
    ui->cmbRulerDiv->setCurrentIndex(m_source.period);
    // The positions may equal those the filled lists already had, which chose nothing anew.
    SetSchedPeriod(*ui->ctSchedule, ui->cmbSizes->currentIndex(), ui->cmbRulerDiv->currentIndex());
    showDetails(false);
    if (!isNew())
        ui->ctSchedule->GoToDate(extent.startDay, 0);
    return true;
}

bool frmScheduleEntry::startUp(int row, int bar) {
    return prepare(row, bar) && exec() == QDialog::Accepted;
}

void frmScheduleEntry::showFields(const ScheduleExtent &extent) {
    ui->txtStartDate->setDate(dateOf(extent.startDay));
    ui->txtEndDate->setDate(dateOf(extent.endDay));
    m_startDay = extent.startDay;
    boundDates();
    ui->ctStartTime->setTime(timeOfMinute(extent.startMinute));
    ui->ctEndTime->setTime(timeOfMinute(extent.endMinute));
}

// A start moved past the end takes the end along, so the entry keeps its length; the planner
// moves an entry by its start and expects the rest of it to follow.
void frmScheduleEntry::startDateChanged(const QDate &date) {
    const std::optional<int> endDay = dayOf(ui->txtEndDate);
    if (!m_filling && date.isValid() && endDay && m_startDay) {
        const ScheduleExtent moved =
            ScheduleEntryStartMoved({*m_startDay, 0, *endDay, 0}, int(date.toJulianDay()));
        m_startDay = moved.startDay;
        if (moved.endDay != *endDay)
            ui->txtEndDate->setDate(dateOf(moved.endDay));
    }
    if (date.isValid())
        m_startDay = int(date.toJulianDay());
    boundDates();
    writeEntryBar();
}

// The end never before the start; the start as late as the end can follow it within the end's own
// limit (the window's due date when editing).
void frmScheduleEntry::boundDates() {
    ui->txtStartDate->setMaximumDate(QDate());
    ui->txtEndDate->setMinimumDate(QDate());
    const std::optional<int> startDay = dayOf(ui->txtStartDate);
    const std::optional<int> endDay = dayOf(ui->txtEndDate);
    if (startDay)
        ui->txtEndDate->setMinimumDate(dateOf(*startDay));
    const QDate latestEnd = ui->txtEndDate->maximumDate();
    if (startDay && endDay && latestEnd.isValid())
        ui->txtStartDate->setMaximumDate(
            dateOf(*ScheduleEntryLatestStart(int(latestEnd.toJulianDay()), *startDay, *endDay)));
}

void frmScheduleEntry::buildLoadChart() {
    ScheduleLoadRequest request = m_request;
    request.viewUnscheduled = ui->chkViewUnScheduled && ui->chkViewUnScheduled->isChecked();
    QString error;
    const std::optional<ScheduleLoadChart> chart =
        BuildScheduleLoad(MainDatabase(), *m_set, m_source.rows, request, &error);
    if (!chart) {
        ShowMessage(error, QMessageBox::Warning);
        return;
    }
    if (chart->department)
        ui->fraView->setTitle((isNew() ? QStringLiteral("View Options for Department ")
                                               : QStringLiteral("Options for Department ")) +
                          chart->departmentName);
    fillLoadChart(*chart);
    writeEntryBar(); // the fields as they stand now
}

void frmScheduleEntry::fillLoadChart(const ScheduleLoadChart &load) {
    ui->ctSchedule->Clear();
    // The entry's row alone shows its caption, in the description's column.
    if (!load.department && ui->ctSchedule->ListColumnCount() > 1)
        ui->ctSchedule->RemoveListColumn(1);
    for (int r = 0; r < load.rows.size(); ++r) {
        const ScheduleLoadRow &row = load.rows.at(r);
        const int added = ui->ctSchedule->AddRow(load.department ? row.text() : m_source.looks.at(m_entryRow - 1).text);
        ui->ctSchedule->setRowLocked(added, true);
        for (const ScheduleLoadBar &bar : row.bars) {
            const ScheduleExtent &e = bar.bar.extent;
            const int b = ui->ctSchedule->AddBar(added, e.startMinute, e.endMinute, e.startDay, e.endDay);
            ui->ctSchedule->setBarTag(added, b, bar.bar.tag);
            ui->ctSchedule->setBarText(added, b, bar.bar.text);
            ui->ctSchedule->setBarTextAlign(added, b, bar.bar.textAlign);
            if (bar.entry) {
                ui->ctSchedule->setBarColor(added, b, kEntryColor);
                ui->ctSchedule->setBarTextColor(added, b, kEntryTextColor);
            } else if (bar.sourceRow) {
                const ScheduleEntrySource::RowLook &copied = m_source.looks.at(bar.sourceRow - 1);
                ui->ctSchedule->setBarColor(added, b, copied.barColors.value(bar.sourceBar - 1));
                ui->ctSchedule->setBarTextColor(added, b, copied.barTextColors.value(bar.sourceBar - 1));
            }
            ui->ctSchedule->setBarLocked(added, b, true);
        }
    }
    m_loadRow = load.entryRow;
    m_loadBar = load.entryBar;
    if (m_loadRow)
        ui->ctSchedule->ShowRow(m_loadRow);
}

int frmScheduleEntry::alignment() const {
    if (ui->optRight->isChecked())
        return 1;
    if (ui->optCenter->isChecked())
        return 2;
    if (ui->optRightBar->isChecked())
        return 3;
    return 0;
}

void frmScheduleEntry::writeEntryBar() {
    if (m_filling || m_loadRow == 0 || m_loadBar == 0)
        return;
    const std::optional<int> startDay = dayOf(ui->txtStartDate);
    const std::optional<int> endDay = dayOf(ui->txtEndDate);
    const std::optional<int> startMinute = minuteOf(ui->ctStartTime);
    const std::optional<int> endMinute = minuteOf(ui->ctEndTime);
    if (startDay && startMinute && endDay && endMinute) {
        const ScheduleExtent extent{*startDay, *startMinute, *endDay, *endMinute};
        if (ScheduleEntryDragged(extent))
            ui->ctSchedule->MoveBar(m_loadRow, m_loadBar, extent.startMinute, extent.endMinute, extent.startDay,
                                extent.endDay);
    }
    ui->ctSchedule->setBarText(m_loadRow, m_loadBar, ui->txtNotes->text());
    ui->ctSchedule->setBarColor(m_loadRow, m_loadBar, kEntryColor);
    ui->ctSchedule->RefreshBar(m_loadRow, m_loadBar);
}

bool frmScheduleEntry::SaveRecord() {
    const std::optional<int> startDay = dayOf(ui->txtStartDate);
    const std::optional<int> endDay = dayOf(ui->txtEndDate);
    const std::optional<int> startSeconds = secondsOf(ui->ctStartTime);
    const std::optional<int> endSeconds = secondsOf(ui->ctEndTime);
    if (const std::optional<QString> message = ScheduleEntryCheck(startDay, startSeconds, endDay, endSeconds)) {
        ShowMessage(*message, QMessageBox::NoIcon, QMessageBox::Ok, QStringLiteral("System Message"));
        return false;
    }
    if (!m_source.mayChange)
        return false;
    m_extent = {*startDay, *minuteOf(ui->ctStartTime), *endDay, *minuteOf(ui->ctEndTime)};
    m_text = ui->txtNotes->text();
    m_align = alignment();
    return true;
}

void frmScheduleEntry::showDetails(bool shown) {
    for (QLabel *value : {ui->lblJobNo, ui->lblStartDate, ui->lblStartTime, ui->lblEndDate, ui->lblEndTime})
        value->setVisible(shown);
    for (QLabel *caption : m_infoCaptions)
        caption->setEnabled(shown);
}

// A click comes after its release (press, release, click): the details its press showed are
// hidden again by then, and the click only tells where it was.
void frmScheduleEntry::BarClick(int row, int bar) {
    ui->lblIndex->setText(QString::number(row));
    ui->lblBar->setText(QString::number(bar));
    if (row == m_loadRow && bar == m_loadBar)
        return;
    ui->ctSchedule->setRowLocked(row, true);
    ui->ctSchedule->setBarLocked(row, bar, true);
}

// A load bar's details, shown while the mouse holds it.
void frmScheduleEntry::showBarDetails(int row, int bar) {
    showDetails(true);
    bool numeric = false;
    const qint64 id = ui->ctSchedule->BarTag(row, bar).toLongLong(&numeric);
    if (numeric) {
        QSqlQuery query(MainDatabase());
        if (RunStatement(query, MainDatabase(), QStringLiteral("SELECT JobNo FROM JobOperSchedule WHERE ID = ?"), {id}) &&
            query.next())
            ui->lblJobNo->setText(query.value(0).toString());
    } else {
        ui->lblJobNo->setText(QString::number(m_request.entryJobNo));
    }
    // The dates as the user writes them, as the date boxes above show them.
    ui->lblStartDate->setText(ShortDate(dateOf(ui->ctSchedule->BarStartDay(row, bar))));
    ui->lblEndDate->setText(ShortDate(dateOf(ui->ctSchedule->BarEndDay(row, bar))));
    ui->lblStartTime->setText(timeTextOf(ui->ctSchedule->BarStartMinute(row, bar)));
    ui->lblEndTime->setText(timeTextOf(ui->ctSchedule->BarEndMinute(row, bar)));
}

void frmScheduleEntry::BarMouseDown(int row, int bar) {
    const bool entry = row == m_loadRow && bar == m_loadBar;
    ui->ctSchedule->setRowLocked(row, !entry);
    ui->ctSchedule->setBarLocked(row, bar, !entry);
    if (!entry && bar > 0)
        showBarDetails(row, bar);
}

void frmScheduleEntry::BarMouseUp(int row, int bar) {
    showDetails(false);
    ui->ctSchedule->setRowLocked(row, true);
    ui->ctSchedule->setBarLocked(row, bar, true);
}

void frmScheduleEntry::BarChangeStart(int row, int bar) {
    const GanttChart *chart = ui->ctSchedule;
    m_prev = {chart->BarStartDay(row, bar), chart->BarStartMinute(row, bar), chart->BarEndDay(row, bar),
              chart->BarEndMinute(row, bar)};
}

void frmScheduleEntry::BarChanged(int row, int bar, const QString &text, int startMinute, int endMinute, int startDay,
                                  int endDay) {
    Q_UNUSED(text);
    if (row != m_loadRow || bar != m_loadBar)
        return;
    const std::optional<ScheduleExtent> kept =
        ScheduleEntryDragged({startDay, startMinute, endDay, endMinute});
    const ScheduleExtent extent = kept.value_or(m_prev);
    if (!kept)
        ui->ctSchedule->MoveBar(row, bar, m_prev.startMinute, m_prev.endMinute, m_prev.startDay, m_prev.endDay);
    m_filling = true;
    showFields(extent);
    m_filling = false;
}
