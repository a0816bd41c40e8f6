#pragma once

#include "ScheduleEntryRules.h"

#include <QDate>
#include <QDialog>

#include <memory>
#include <optional>

class GanttChart;
class QLabel;
class frmSchedule;

namespace Ui {
class frmScheduleEntry;
}

// The schedule window's entry dialogs, one design: "Edit Schedule Entry" (frmScheduleEdit) changes
// a bar of the schedule window's chart, "Add Schedule Entry" (frmScheduleAdd) adds one to a row.
// Beside the entry's fields a load chart shows what other unshipped jobs hold on the operations of
// the entry's department; only the entry bar can be dragged there. OK writes the schedule window's
// chart and nothing else: the database gets the entry when the schedule window saves. The load set
// is the dialog's own, so a viewer's set stays as it is.
class frmScheduleEntry : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Edit, Add };
    frmScheduleEntry(frmSchedule *schedule, Kind kind, QWidget *parent = nullptr);
    ~frmScheduleEntry() override;

    // Prepares the dialog for the schedule window's row (and bar, to edit); false when it does not
    // open (a heading row, no such bar, Cancel at the finished-operation question, a failed read).
    bool prepare(int row, int bar = 0);
    // Prepares and runs the dialog modally.
    void startUp(int row, int bar = 0);

    GanttChart *loadChart() const;
    int loadRow() const { return m_loadRow; }
    int loadBar() const { return m_loadBar; }
    int entryBar() const { return m_entryBar; }

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void buildControls();
    void buildLoadChart();
    void fillLoadChart(const ScheduleLoadChart &chart);
    void writeEntryBar();
    int alignment() const;
    void BarClick(int row, int bar);
    void BarMouseDown(int row, int bar);
    void BarMouseUp(int row, int bar);
    void BarChangeStart(int row, int bar);
    void BarChanged(int row, int bar, const QString &text, int startMinute, int endMinute, int startDay, int endDay);
    void showFields(const ScheduleExtent &extent);
    void startDateChanged(const QDate &date);
    void boundDates();
    void showDetails(bool shown);
    void showBarDetails(int row, int bar);

    std::unique_ptr<Ui::frmScheduleEntry> ui;
    frmSchedule *m_schedule;
    Kind m_kind;
    std::unique_ptr<ScheduleJobSet> m_set;
    ScheduleLoadRequest m_request;
    int m_entryRow = 0;
    int m_entryBar = 0;
    int m_loadRow = 0;
    int m_loadBar = 0;
    ScheduleExtent m_prev;
    // The start date the fields last held, which a moved start measures its step from.
    std::optional<int> m_startDay;
    bool m_filling = false;

    QList<QLabel *> m_infoCaptions;
};
