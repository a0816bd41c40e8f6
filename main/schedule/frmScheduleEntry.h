#pragma once

#include "RecordDialog.h"
#include "ScheduleEntryRules.h"

#include <QColor>
#include <QDate>
#include <QList>

#include <memory>
#include <optional>

class GanttChart;
class QLabel;

namespace Ui {
class frmScheduleEntry;
}

// What an entry dialog is given of the schedule window as it opens: the chart's rows and bars as
// the rules read them, with what the load chart copies of them, and the window's view.
struct ScheduleEntrySource {
    struct RowLook {
        QString text;     // the row's list cells, as one text
        QString estimate; // the estimate column's cell (empty without that column)
        QList<QColor> barColors;
        QList<QColor> barTextColors;
    };
    QList<ScheduleRow> rows;
    QList<RowLook> looks; // one for each of rows
    bool estimateColumn = false;
    int firstDate = 0;
    // The dates shown, the purchase order of the order view (none in the job view), and the zoom
    // and period positions.
    std::optional<int> shownDateIn;
    std::optional<int> shownDueDate;
    std::optional<QString> order;
    int zoom = 0;
    int period = 0;
    // Whether the window can take the change (it is in Edit or can enter it); OK does nothing
    // otherwise.
    bool mayChange = true;
};

// The schedule window's entry dialogs, one design on RecordDialog: "Edit Schedule Entry"
// (frmScheduleEdit, FormMode Edit) changes a bar of the schedule window's chart, "Add Schedule
// Entry" (frmScheduleAdd, FormMode Add) adds one to a row. Beside the entry's fields a load chart
// shows what other unshipped jobs hold on the operations of the entry's department; only the entry
// bar can be dragged there. The dialog knows the schedule window only by what it was given
// (ScheduleEntrySource); OK leaves the entry in entryExtent/entryText/entryAlign, which the schedule
// window draws on its chart: the database gets the entry when the schedule window saves. The load
// set is the dialog's own, so a viewer's set stays as it is.
class frmScheduleEntry : public RecordDialog {
    Q_OBJECT
public:
    frmScheduleEntry(FormMode formMode, ScheduleEntrySource source, QWidget *parent = nullptr);
    ~frmScheduleEntry() override;

    // Prepares the dialog for the row (and bar, to edit) of the source; false when it does not
    // open (a heading row, no such bar, Cancel at the finished-operation question, a failed read).
    bool prepare(int row, int bar = 0);
    // Prepares and runs the dialog modally; true when OK closed it.
    bool startUp(int row, int bar = 0);

    GanttChart *loadChart() const;
    int loadRow() const { return m_loadRow; }
    int loadBar() const { return m_loadBar; }
    // The entry's place in the schedule window's chart (its bar 0 for a new entry).
    int entryRow() const { return m_entryRow; }
    int entryBar() const { return m_entryBar; }
    // The entry as OK left it.
    const ScheduleExtent &entryExtent() const { return m_extent; }
    const QString &entryText() const { return m_text; }
    int entryAlign() const { return m_align; }

protected:
    bool SaveRecord() override;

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
    ScheduleEntrySource m_source;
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
    ScheduleExtent m_extent;
    QString m_text;
    int m_align = 0;

    QList<QLabel *> m_infoCaptions;
};
