#pragma once

#include "DataChanges.h"
#include "ScheduleViewRules.h"
#include "WidestTexts.h"

#include <QWidget>

#include <memory>

class GanttChart;

namespace Ui {
class frmScheduleView;
}

// The schedule viewer ("Schedule Viewer"): every unshipped job active in a date window on one
// locked gantt chart, by job and operation, by operation, by job alone or by department, filled a
// page at a time as the user scrolls. It reads schedules only; its job set is its own (a TEMP
// table of its connection), rebuilt on opening, on a date "GO" and when a schedule, an operation
// or a job is written anywhere (the registry's change notices), dropped on closing. One instance,
// a child window of the main window.
//
// It starts on the dates and view the schedule window shows when that window is open. The schedule
// window publishes them as a small value of the schedule rules (PublishedScheduleRange), which
// this window reads as it opens: it is opened by its name through the window catalogue, from the
// schedule window's button and chart menu alike, so nothing is handed to it as it is made, and it
// never looks at the schedule window or its controls.
//
// A plain QWidget, not the list-and-query base: it shows no rows found by criteria in a list but a
// locked chart, read a page at a time as the user scrolls.
class frmScheduleView : public QWidget {
    Q_OBJECT
public:
    explicit frmScheduleView(QWidget *parent = nullptr);
    ~frmScheduleView() override;

    GanttChart *chart() const;
    // The page loader, with the statements its pages ran.
    const ScheduleViewPager &pager() const { return *m_pager; }
    // Applies the zoom and period lists' choice to the chart.
    void SetSchedSize();

    // Appends a page (see ScheduleViewPager); false when a statement failed (said to the user).
    bool loadViewerPage(int pageSize, qint64 goToJobNo, const QString &goToKey, bool clearFirst);
    void freshLoad();
    void nextPage();
    // Finds the job's (the department's) row, loading further pages until a load adds nothing;
    // true when it is shown.
    bool goToJob(qint64 jobNo);
    bool goToDepartment(const QString &name, bool resume);

    void cmdGotoGo_Click();
    void cmdStartDateGo_Click();
    void cmdEndDateGo_Click();

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void showChanges(const DataChangeList &changes);
    bool rebuildJobSet();
    // The period list's choice: the ruler's division, then SetSchedSize.
    void cmbRulerDiv_Click();
    void viewChosen();
    void readOptions();
    void showPage(const ScheduleViewPage &page);
    void fitListColumns(int firstRow);
    void BarMouseDown(int row, int bar);
    void ChartScroll(int horizontal, int row, int verticalUnchanged);
    bool everyRowInView() const;

    std::unique_ptr<Ui::frmScheduleView> ui;
    std::unique_ptr<ScheduleJobSet> m_set;
    std::unique_ptr<ScheduleViewPager> m_pager;
    // The widest cell of each list column among the rows measured since the chart was cleared.
    QList<int> m_cellWidths;
    WidestTexts m_widestTexts;
    int m_deptSearchRow = 1;
    bool m_loading = false;
    bool m_centred = false;
};
