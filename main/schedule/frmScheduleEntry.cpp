#include "frmScheduleEntry.h"

#include "DateEdit.h"
#include "GanttChart.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ScheduleTime.h"
#include "Statements.h"
#include "TimeEdit.h"
#include "frmSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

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

QLabel *label(QWidget *parent, const QString &name, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

frmScheduleEntry::frmScheduleEntry(frmSchedule *schedule, Kind kind, QWidget *parent)
    : QDialog(parent), m_schedule(schedule), m_kind(kind) {
    setObjectName(kind == Kind::Edit ? QStringLiteral("frmScheduleEdit") : QStringLiteral("frmScheduleAdd"));
    setWindowTitle(kind == Kind::Edit ? QStringLiteral("Edit Schedule Entry") : QStringLiteral("Add Schedule Entry"));
    setModal(true);
    buildControls();
}

frmScheduleEntry::~frmScheduleEntry() = default;

void frmScheduleEntry::buildControls() {
    auto *layout = new QVBoxLayout(this);
    fraMain = new QGroupBox(QStringLiteral("Entry Properties"), this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    auto *grid = new QGridLayout(fraMain);
    txtStartDate = new DateEdit(fraMain);
    txtStartDate->setObjectName(QStringLiteral("txtStartDate"));
    txtEndDate = new DateEdit(fraMain);
    txtEndDate->setObjectName(QStringLiteral("txtEndDate"));
    ctStartTime = new TimeEdit(fraMain);
    ctStartTime->setObjectName(QStringLiteral("ctStartTime"));
    ctEndTime = new TimeEdit(fraMain);
    ctEndTime->setObjectName(QStringLiteral("ctEndTime"));
    ctStartTime->setTime(QTime(0, 0));
    ctEndTime->setTime(QTime(0, 0));
    grid->addWidget(label(fraMain, QStringLiteral("Label1"), QStringLiteral("Start Date")), 0, 0);
    grid->addWidget(txtStartDate, 0, 1);
    grid->addWidget(label(fraMain, QStringLiteral("Label3"), QStringLiteral("Start Time")), 0, 2);
    grid->addWidget(ctStartTime, 0, 3);
    grid->addWidget(label(fraMain, QStringLiteral("Label2"), QStringLiteral("End Date")), 1, 0);
    grid->addWidget(txtEndDate, 1, 1);
    grid->addWidget(label(fraMain, QStringLiteral("Label4"), QStringLiteral("End Time")), 1, 2);
    grid->addWidget(ctEndTime, 1, 3);
    auto *notes = new QGroupBox(QStringLiteral("Entry Notes"), fraMain);
    auto *notesLayout = new QGridLayout(notes);
    txtNotes = new QLineEdit(notes);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    notesLayout->addWidget(label(notes, QStringLiteral("Label5"), QStringLiteral("Notes")), 0, 0);
    notesLayout->addWidget(txtNotes, 0, 1, 1, 4);
    optLeft = new QRadioButton(QStringLiteral("Left Align"), notes);
    optLeft->setObjectName(QStringLiteral("optLeft"));
    optRight = new QRadioButton(QStringLiteral("Right Align"), notes);
    optRight->setObjectName(QStringLiteral("optRight"));
    optCenter = new QRadioButton(QStringLiteral("Center"), notes);
    optCenter->setObjectName(QStringLiteral("optCenter"));
    optRightBar = new QRadioButton(QStringLiteral("Right of Bar"), notes);
    optRightBar->setObjectName(QStringLiteral("optRightBar"));
    optLeft->setChecked(true);
    int column = 1;
    for (QRadioButton *option : {optLeft, optRight, optCenter, optRightBar})
        notesLayout->addWidget(option, 1, column++);
    grid->addWidget(notes, 0, 4, 2, 1);
    if (m_kind == Kind::Add) {
        grid->addWidget(label(fraMain, QStringLiteral("Label11"), QStringLiteral("Job No.:")), 2, 0);
        lblCurrentJobNo = label(fraMain, QStringLiteral("lblCurrentJobNo"), QString());
        grid->addWidget(lblCurrentJobNo, 2, 1);
        Label12 = label(fraMain, QStringLiteral("Label12"), QStringLiteral("Estimated Hours:"));
        grid->addWidget(Label12, 2, 2);
        lblEstHours = label(fraMain, QStringLiteral("lblEstHours"), QString());
        grid->addWidget(lblEstHours, 2, 3);
    }
    layout->addWidget(fraMain);

    auto *options = new QHBoxLayout;
    fraView = new QGroupBox(m_kind == Kind::Add ? QStringLiteral("View Options") : QStringLiteral("Options"), this);
    fraView->setObjectName(QStringLiteral("fraView"));
    auto *view = new QHBoxLayout(fraView);
    if (m_kind == Kind::Edit) {
        chkViewUnScheduled = new QCheckBox(QStringLiteral("View Operations with no schedule entrys"), fraView);
        chkViewUnScheduled->setObjectName(QStringLiteral("chkViewUnScheduled"));
        view->addWidget(chkViewUnScheduled);
    }
    cmbSizes = new QComboBox(fraView);
    cmbSizes->setObjectName(QStringLiteral("cmbSizes"));
    cmbRulerDiv = new QComboBox(fraView);
    cmbRulerDiv->setObjectName(QStringLiteral("cmbRulerDiv"));
    view->addWidget(cmbSizes);
    view->addWidget(cmbRulerDiv);
    options->addWidget(fraView);
    fraInfo = new QGroupBox(QStringLiteral("Information"), this);
    fraInfo->setObjectName(QStringLiteral("fraInfo"));
    auto *info = new QHBoxLayout(fraInfo);
    const QStringList captions{QStringLiteral("Job No.:"), QStringLiteral("Start Date:"), QStringLiteral("Start Time:"),
                               QStringLiteral("End Date:"), QStringLiteral("End Time:")};
    const QStringList names{QStringLiteral("lblJobNo"), QStringLiteral("lblStartDate"), QStringLiteral("lblStartTime"),
                            QStringLiteral("lblEndDate"), QStringLiteral("lblEndTime")};
    QList<QLabel *> values;
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *caption = label(fraInfo, QStringLiteral("Label%1").arg(6 + i), captions.at(i));
        QLabel *value = label(fraInfo, names.at(i), QString());
        info->addWidget(caption);
        info->addWidget(value);
        m_infoCaptions << caption;
        values << value;
    }
    lblJobNo = values.at(0);
    lblStartDate = values.at(1);
    lblStartTime = values.at(2);
    lblEndDate = values.at(3);
    lblEndTime = values.at(4);
    options->addWidget(fraInfo, 1);
    layout->addLayout(options);

    ctSchedule = new GanttChart(this);
    ctSchedule->setObjectName(QStringLiteral("ctSchedule"));
    ctSchedule->setMinimumHeight(260);
    layout->addWidget(ctSchedule, 1);

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(900, 620);

    connect(cmdOK, &QPushButton::clicked, this, &frmScheduleEntry::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmScheduleEntry::cmdCancel_Click);
    // Every change of a field is drawn on the entry bar at once.
    connect(txtStartDate, &DateEdit::dateChanged, this, [this](const QDate &date) {
        if (date.isValid())
            txtEndDate->setMinimumDate(date);
        writeEntryBar();
    });
    connect(txtEndDate, &DateEdit::dateChanged, this, [this](const QDate &date) {
        if (date.isValid())
            txtStartDate->setMaximumDate(date);
        writeEntryBar();
    });
    connect(ctStartTime, &TimeEdit::timeChanged, this, &frmScheduleEntry::writeEntryBar);
    connect(ctEndTime, &TimeEdit::timeChanged, this, &frmScheduleEntry::writeEntryBar);
    connect(txtNotes, &QLineEdit::textChanged, this, &frmScheduleEntry::writeEntryBar);
    for (QRadioButton *option : {optLeft, optRight, optCenter, optRightBar})
        connect(option, &QRadioButton::clicked, this, &frmScheduleEntry::writeEntryBar);
    if (chkViewUnScheduled)
        connect(chkViewUnScheduled, &QCheckBox::clicked, this, &frmScheduleEntry::buildLoadChart);
    connect(cmbSizes, &QComboBox::currentIndexChanged, this,
            [this] { SetSchedSize(*ctSchedule, cmbSizes->currentIndex(), cmbRulerDiv->currentIndex()); });
    connect(cmbRulerDiv, &QComboBox::currentIndexChanged, this,
            [this] { SetSchedSize(*ctSchedule, cmbSizes->currentIndex(), cmbRulerDiv->currentIndex()); });
    connect(ctSchedule, &GanttChart::BarClick, this, &frmScheduleEntry::BarClick);
    connect(ctSchedule, &GanttChart::BarMouseDown, this, &frmScheduleEntry::BarMouseDown);
    connect(ctSchedule, &GanttChart::BarMouseUp, this, &frmScheduleEntry::BarMouseUp);
    connect(ctSchedule, &GanttChart::BarChangeStart, this, &frmScheduleEntry::BarChangeStart);
    connect(ctSchedule, &GanttChart::BarChanged, this, &frmScheduleEntry::BarChanged);
}

bool frmScheduleEntry::prepare(int row, int bar) {
    GanttChart *chart = m_schedule->chart();
    if (row < 1 || row > chart->RowCount() || chart->RowHeading(row))
        return false;
    const std::optional<ScheduleRowKey> key = ScheduleRowKeyOf(chart->RowTag(row));
    if (!key)
        return false;
    if (m_kind == Kind::Edit && (bar < 1 || bar > chart->BarCount(row)))
        return false;
    m_entryRow = row;
    m_entryBar = m_kind == Kind::Edit ? bar : 0;
    const QSqlDatabase db = MainDatabase();
    QSqlQuery query(db);
    QString error;
    if (m_kind == Kind::Edit) {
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
    const int firstDay = storedIn.value_or(chart->FirstDate());

    ScheduleExtent extent;
    if (m_kind == Kind::Edit) {
        extent = {chart->BarStartDay(row, bar), chart->BarStartMinute(row, bar), chart->BarEndDay(row, bar),
                  chart->BarEndMinute(row, bar)};
        // The window's span limits the dates, widened to the entry so that opening never moves it.
        const ScheduleDateLimits limits =
            ScheduleEntryLimits(m_schedule->shownDateIn(), m_schedule->shownDueDate(), extent);
        if (limits.earliest)
            txtStartDate->setMinimumDate(dateOf(*limits.earliest));
        if (limits.latest)
            txtEndDate->setMaximumDate(dateOf(*limits.latest));
        m_request.entryText = chart->BarText(row, bar);
        m_request.entryAlign = ScheduleEntryAlign(chart->BarTextAlign(row, bar));
        m_request.entryTag = chart->BarTag(row, bar);
    } else {
        // The new entry is drawn for the operation's estimate, and the fields follow it.
        double hours = 0;
        if (chart->ListColumnCount() > 1 && key->operType != QLatin1String("C"))
            hours = chart->CellText(row, 2).toDouble();
        extent = hours > 0 ? ScheduleNewEntryExtent(firstDay, hours) : ScheduleExtent{firstDay, 0, firstDay + 1, 0};
        lblCurrentJobNo->setText(QString::number(key->jobNo));
        if (chart->ListColumnCount() > 1) {
            lblEstHours->setText(chart->CellText(row, 2));
        } else {
            Label12->hide();
            lblEstHours->hide();
        }
    }
    m_request.add = m_kind == Kind::Add;
    m_request.entryJobNo = key->jobNo;
    m_request.key = *key;
    m_request.description = chart->CellText(row, 1);
    m_request.entryRow = row;
    m_request.entryBar = m_entryBar;
    m_request.entryExtent = extent;

    m_filling = true;
    showFields(extent);
    txtNotes->setText(m_request.entryText);
    QList<QRadioButton *> options{optLeft, optRight, optCenter, optRightBar};
    options.at(m_request.entryAlign)->setChecked(true);
    m_filling = false;

    if (storedIn)
        ctSchedule->setFirstDate(*storedIn);
    if (storedDue)
        ctSchedule->setLastDate(std::max(*storedDue, extent.endDay));
    ctSchedule->setChartSettingFlag(true);
    ctSchedule->setChartSettingColor(QColor(255, 255, 255));
    ctSchedule->setChartSettingSize(10);

    m_set = std::make_unique<ScheduleJobSet>(db, QStringLiteral("ScheduleEntry"));
    const std::optional<QString> order =
        m_schedule->showsJobView() ? std::nullopt : std::optional<QString>(m_schedule->shownOrder());
    if (!FillScheduleLoadSet(*m_set, db, extent.startDay, extent.endDay, order, &error)) {
        ShowMessage(error, QMessageBox::Warning);
        return false;
    }
    buildLoadChart();

    cmbSizes->addItems(ScheduleZoomEntries());
    cmbRulerDiv->addItems(SchedulePeriodEntries());
    cmbSizes->setCurrentIndex(m_schedule->zoomPosition());
    cmbRulerDiv->setCurrentIndex(m_schedule->periodPosition());
    SetSchedSize(*ctSchedule, cmbSizes->currentIndex(), cmbRulerDiv->currentIndex());
    showDetails(false);
    if (m_kind == Kind::Edit)
        ctSchedule->GoToDate(extent.startDay, 0);
    return true;
}

void frmScheduleEntry::startUp(int row, int bar) {
    if (prepare(row, bar))
        exec();
}

void frmScheduleEntry::showFields(const ScheduleExtent &extent) {
    txtStartDate->setDate(dateOf(extent.startDay));
    txtEndDate->setDate(dateOf(extent.endDay));
    txtEndDate->setMinimumDate(std::max(txtEndDate->minimumDate(), dateOf(extent.startDay)));
    if (!txtStartDate->maximumDate().isValid() || txtStartDate->maximumDate() > dateOf(extent.endDay))
        txtStartDate->setMaximumDate(dateOf(extent.endDay));
    ctStartTime->setTime(timeOfMinute(extent.startMinute));
    ctEndTime->setTime(timeOfMinute(extent.endMinute));
}

void frmScheduleEntry::buildLoadChart() {
    ScheduleLoadRequest request = m_request;
    request.viewUnscheduled = chkViewUnScheduled && chkViewUnScheduled->isChecked();
    QString error;
    const std::optional<ScheduleLoadChart> chart =
        BuildScheduleLoad(MainDatabase(), *m_set, m_schedule->chartRows(), request, &error);
    if (!chart) {
        ShowMessage(error, QMessageBox::Warning);
        return;
    }
    if (chart->department)
        fraView->setTitle((m_kind == Kind::Add ? QStringLiteral("View Options for Department ")
                                               : QStringLiteral("Options for Department ")) +
                          chart->departmentName);
    fillLoadChart(*chart);
    writeEntryBar(); // the fields as they stand now
}

void frmScheduleEntry::fillLoadChart(const ScheduleLoadChart &load) {
    GanttChart *source = m_schedule->chart();
    ctSchedule->Clear();
    for (int r = 0; r < load.rows.size(); ++r) {
        const ScheduleLoadRow &row = load.rows.at(r);
        const int added = ctSchedule->AddRow(load.department ? row.text() : source->RowText(m_entryRow));
        ctSchedule->setRowLocked(added, true);
        for (const ScheduleLoadBar &bar : row.bars) {
            const ScheduleExtent &e = bar.bar.extent;
            const int b = ctSchedule->AddBar(added, e.startMinute, e.endMinute, e.startDay, e.endDay);
            ctSchedule->setBarTag(added, b, bar.bar.tag);
            ctSchedule->setBarText(added, b, bar.bar.text);
            ctSchedule->setBarTextAlign(added, b, bar.bar.textAlign);
            if (bar.entry) {
                ctSchedule->setBarColor(added, b, kEntryColor);
                ctSchedule->setBarTextColor(added, b, kEntryTextColor);
            } else if (bar.sourceRow) {
                ctSchedule->setBarColor(added, b, source->BarColor(bar.sourceRow, bar.sourceBar));
                ctSchedule->setBarTextColor(added, b, source->BarTextColor(bar.sourceRow, bar.sourceBar));
            }
            ctSchedule->setBarLocked(added, b, true);
        }
    }
    m_loadRow = load.entryRow;
    m_loadBar = load.entryBar;
    if (m_loadRow)
        ctSchedule->ShowRow(m_loadRow);
}

int frmScheduleEntry::alignment() const {
    if (optRight->isChecked())
        return 1;
    if (optCenter->isChecked())
        return 2;
    if (optRightBar->isChecked())
        return 3;
    return 0;
}

void frmScheduleEntry::writeEntryBar() {
    if (m_filling || m_loadRow == 0 || m_loadBar == 0)
        return;
    const std::optional<int> startDay = dayOf(txtStartDate);
    const std::optional<int> endDay = dayOf(txtEndDate);
    const std::optional<int> startMinute = minuteOf(ctStartTime);
    const std::optional<int> endMinute = minuteOf(ctEndTime);
    if (startDay && startMinute && endDay && endMinute) {
        const ScheduleExtent extent{*startDay, *startMinute, *endDay, *endMinute};
        if (ScheduleEntryDragged(extent))
            ctSchedule->MoveBar(m_loadRow, m_loadBar, extent.startMinute, extent.endMinute, extent.startDay,
                                extent.endDay);
    }
    ctSchedule->setBarText(m_loadRow, m_loadBar, txtNotes->text());
    ctSchedule->setBarColor(m_loadRow, m_loadBar, kEntryColor);
    ctSchedule->RefreshBar(m_loadRow, m_loadBar);
}

void frmScheduleEntry::cmdOK_Click() {
    const std::optional<int> startDay = dayOf(txtStartDate);
    const std::optional<int> endDay = dayOf(txtEndDate);
    const std::optional<int> startSeconds = secondsOf(ctStartTime);
    const std::optional<int> endSeconds = secondsOf(ctEndTime);
    if (const std::optional<QString> message = ScheduleEntryCheck(startDay, startSeconds, endDay, endSeconds)) {
        ShowMessage(*message, QMessageBox::NoIcon, QMessageBox::Ok, QStringLiteral("System Message"));
        return;
    }
    if (!m_schedule->enterEditForChange())
        return;
    GanttChart *chart = m_schedule->chart();
    const int startMinute = *minuteOf(ctStartTime);
    const int endMinute = *minuteOf(ctEndTime);
    if (m_kind == Kind::Add) {
        m_entryBar = chart->AddBar(m_entryRow, startMinute, endMinute, *startDay, *endDay);
    } else {
        chart->MoveBar(m_entryRow, m_entryBar, startMinute, endMinute, *startDay, *endDay);
    }
    chart->setBarText(m_entryRow, m_entryBar, txtNotes->text());
    chart->setBarTextAlign(m_entryRow, m_entryBar, alignment());
    chart->RefreshBar(m_entryRow, m_entryBar);
    accept();
}

void frmScheduleEntry::cmdCancel_Click() {
    reject();
}

void frmScheduleEntry::showDetails(bool shown) {
    for (QLabel *value : {lblJobNo, lblStartDate, lblStartTime, lblEndDate, lblEndTime})
        value->setVisible(shown);
    for (QLabel *caption : m_infoCaptions)
        caption->setEnabled(shown);
}

void frmScheduleEntry::BarClick(int row, int bar) {
    if (row == m_loadRow && bar == m_loadBar)
        return;
    showDetails(true);
    bool numeric = false;
    const qint64 id = ctSchedule->BarTag(row, bar).toLongLong(&numeric);
    if (numeric) {
        QSqlQuery query(MainDatabase());
        if (RunStatement(query, MainDatabase(), QStringLiteral("SELECT JobNo FROM JobOperSchedule WHERE ID = ?"), {id}) &&
            query.next())
            lblJobNo->setText(query.value(0).toString());
    } else {
        lblJobNo->setText(QString::number(m_request.entryJobNo));
    }
    lblStartDate->setText(dateTextOf(ctSchedule->BarStartDay(row, bar)));
    lblEndDate->setText(dateTextOf(ctSchedule->BarEndDay(row, bar)));
    lblStartTime->setText(timeTextOf(ctSchedule->BarStartMinute(row, bar)));
    lblEndTime->setText(timeTextOf(ctSchedule->BarEndMinute(row, bar)));
    ctSchedule->setRowLocked(row, true);
    ctSchedule->setBarLocked(row, bar, true);
}

void frmScheduleEntry::BarMouseDown(int row, int bar) {
    const bool entry = row == m_loadRow && bar == m_loadBar;
    ctSchedule->setRowLocked(row, !entry);
    ctSchedule->setBarLocked(row, bar, !entry);
}

void frmScheduleEntry::BarMouseUp(int row, int bar) {
    showDetails(false);
    ctSchedule->setRowLocked(row, true);
    ctSchedule->setBarLocked(row, bar, true);
}

void frmScheduleEntry::BarChangeStart(int row, int bar) {
    m_prev = {ctSchedule->BarStartDay(row, bar), ctSchedule->BarStartMinute(row, bar), ctSchedule->BarEndDay(row, bar),
              ctSchedule->BarEndMinute(row, bar)};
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
        ctSchedule->MoveBar(row, bar, m_prev.startMinute, m_prev.endMinute, m_prev.startDay, m_prev.endDay);
    m_filling = true;
    txtStartDate->setMaximumDate(QDate());
    txtEndDate->setMinimumDate(QDate());
    showFields(extent);
    m_filling = false;
}
