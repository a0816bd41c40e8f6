#pragma once

#include "ScheduleEntryRules.h"

#include <QDialog>

#include <memory>
#include <optional>

class DateEdit;
class GanttChart;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TimeEdit;
class frmSchedule;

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

    GanttChart *loadChart() const { return ctSchedule; }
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
    void showDetails(bool shown);

    frmSchedule *m_schedule;
    Kind m_kind;
    std::unique_ptr<ScheduleJobSet> m_set;
    ScheduleLoadRequest m_request;
    int m_entryRow = 0;
    int m_entryBar = 0;
    int m_loadRow = 0;
    int m_loadBar = 0;
    ScheduleExtent m_prev;
    bool m_filling = false;

    QGroupBox *fraMain = nullptr;
    DateEdit *txtStartDate = nullptr;
    DateEdit *txtEndDate = nullptr;
    TimeEdit *ctStartTime = nullptr;
    TimeEdit *ctEndTime = nullptr;
    QLineEdit *txtNotes = nullptr;
    QRadioButton *optLeft = nullptr;
    QRadioButton *optRight = nullptr;
    QRadioButton *optCenter = nullptr;
    QRadioButton *optRightBar = nullptr;
    QLabel *lblCurrentJobNo = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *lblEstHours = nullptr;
    QGroupBox *fraView = nullptr;
    QCheckBox *chkViewUnScheduled = nullptr;
    QComboBox *cmbSizes = nullptr;
    QComboBox *cmbRulerDiv = nullptr;
    QGroupBox *fraInfo = nullptr;
    QList<QLabel *> m_infoCaptions;
    QLabel *lblJobNo = nullptr;
    QLabel *lblStartDate = nullptr;
    QLabel *lblStartTime = nullptr;
    QLabel *lblEndDate = nullptr;
    QLabel *lblEndTime = nullptr;
    GanttChart *ctSchedule = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
