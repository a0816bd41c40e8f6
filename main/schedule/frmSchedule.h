#pragma once

#include "DataChanges.h"
#include "ReportControl.h"
#include "ScheduleRules.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class DateEdit;
class frmScheduleEntry;
struct ScheduleEntrySource;
class GanttChart;
class LookupList;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Ui {
class frmSchedule;
}

// The schedule window ("Schedule"): the operations of one job, or of every job of one customer
// purchase order, as rows of a gantt chart, each schedule entry a bar. It opens in Browse; Edit
// unlocks the chart so bars can be dragged and resized (optionally shifting the others along,
// multi-move), marked deleted and brought back; Save checks every entry against its job's dates and
// writes the chart in one transaction, Cancel reads it again. One instance, a child window of the
// main window.
//
// Each operation row carries its job operation's key as its RowTag (ScheduleRowTag), which the
// save, the multi-move and the entry dialogs go by.
//
// A plain QWidget, not RecordWindow: what it edits is no one record but a chart of many entries
// of one job or order, saved as a whole, with its own Browse and Edit. Rows written anywhere reach
// it as the registry's change notices, shown again in Browse; its own save's notice tells the job
// window, which reads its job again. Of the job window it asks only what it shows, by its name
// (RecordShownIn): its mode and its job's key. The dates and view it shows it publishes for the
// viewer to start on (PublishScheduleRange). The loading, modes and saving are in
// frmSchedule.cpp, the work on the chart's bars (entry dialogs, delete, multi-move, the right-click
// menu) in frmScheduleBars.cpp.
class frmSchedule : public QWidget {
    Q_OBJECT
public:
    explicit frmSchedule(QWidget *parent = nullptr);
    ~frmSchedule() override;

    // Before the window is made: says why it cannot open (no customer with an unshipped job, the
    // job window not in Browse) and gives true.
    static bool refuseToOpen();

    GanttChart *chart() const { return ctSchedule; }
    // The bar styles of the purchase-order view's blackout bars.
    int startBlackOutStyle = 0;
    int endBlackOutStyle = 0;
    // The quick report's preview.
    ReportControl crp1;

    // Fill the chart: the job of the job list, the order of the purchase-order list.
    void initOperations();
    void initOperationsByPO();
    // Applies the zoom and period lists' choice to the chart.
    void SetSchedSize();

    bool isEditMode() const;
    bool showsJobView() const;
    // What an entry dialog is given as it opens, and drawing what its OK left on the chart (entering
    // Edit first); the bar it drew, 0 when the window could not enter Edit.
    ScheduleEntrySource entrySource() const;
    int applyEntry(const frmScheduleEntry &dialog);
    // The dates shown, the purchase order shown and the zoom and period positions.
    std::optional<int> shownDateIn() const { return m_dateIn; }
    std::optional<int> shownDueDate() const { return m_dueDate; }
    QString shownOrder() const;
    int zoomPosition() const;
    int periodPosition() const;
    // The job shown in the job view (0 when none is).
    qint64 shownJobNo() const { return m_jobNo; }

    // A change of the chart made in Browse (Delete, the Edit dialog's OK) enters Edit first, so
    // that nothing changes unseen and the close question applies; true when the window is in Edit.
    bool enterEditForChange();

    // The commands.
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDone_Click();
    void cmdAddEntry_Click();
    void cmdEditEntry_Click();
    // "Quick &Report Shown": the default schedule report of the job or purchase order shown.
    void cmdQuery_Click();
    // "&Query/Report": the schedule query, modal.
    void cmdQryRpt_Click();
    void cmdDeleteEntry_Click();
    void undoDelete();
    // Runs the right-click menu's command of that caption, as its timer does.
    void runMenuCommand(const QString &caption);
    // The captions the right-click menu would show now.
    QStringList menuCaptions() const;

    // Checks and saves the chart; false when refused or failed (the window stays in Edit).
    bool saveSchedule();

    // The chart's rows and bars as the rules read them.
    QList<ScheduleRow> chartRows() const;

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void customerChanged();
    void showChanges(const DataChangeList &changes);
    void fillCustomerLists();
    void reloadAllLists();
    void optJobNo_Click();
    void optJobPO_Click();
    void loadJobView();
    void loadPOView();
    void showDates(const std::optional<int> &dateIn, const std::optional<int> &dueDate);
    // Hands what the boxes and lists show to a viewer opening (PublishScheduleRange).
    void publishShownRange() const;
    void applyStoredView(const QVariant &zoom, const QVariant &period);
    void addOperationRows(const ScheduleJob &job, bool blackouts);
    void setEstimateColumn(double total);
    void jobGone(const QString &message);
    static bool registered(const QString &name);
    bool mayEnterEdit() const;
    void setBrowseMode();
    void setEditMode();
    void chkMultiMove_Click();
    void txtJobDateIn_Change();
    void txtJobDueDate_Change();
    void redrawBlackouts(bool start);
    void markSelectedDeleted();
    bool selectedIsEntry() const;
    void ChartClick();
    void BarClick(int row, int bar);
    void RowClick(int row, int column);
    void BarDblClick(int row, int bar);
    void ChartKeyDown(int key, int shift);
    void BarDragStart(int row, int bar);
    void BarChanged(int row, int bar, const QString &text, int startMinute, int endMinute, int startDay, int endDay);
    void ChartMouseClick(int x, int y, int button);
    void tmrMenu_Timer();
    void cmbSizes_Click();
    void cmbRulerDiv_Click();
    const ScheduleJob *orderJob(qint64 jobNo) const;

    std::unique_ptr<Ui::frmSchedule> ui;
    // The controls of the layout, by their names there.
    // Selection.
    QGroupBox *fraSelect = nullptr;
    QLabel *lblCustomer = nullptr;
    QComboBox *dbcCustomer = nullptr;
    QLineEdit *txtCustomerNo = nullptr;
    QRadioButton *optJobNo = nullptr;
    QRadioButton *optJobPO = nullptr;
    QComboBox *dbcJobNo = nullptr;
    QComboBox *dbcJobPO = nullptr;
    LookupList *m_customers = nullptr;
    LookupList *m_jobs = nullptr;
    LookupList *m_orders = nullptr;
    // Job information.
    QGroupBox *fraInfo = nullptr;
    QLabel *lblJobDateIn = nullptr;
    QLabel *lblJobDueDate = nullptr;
    DateEdit *txtJobDateIn = nullptr;
    DateEdit *txtJobDueDate = nullptr;
    QLineEdit *txtLockDateIn = nullptr;
    QLineEdit *txtLockDueDate = nullptr;
    // Options.
    QGroupBox *fraOptions = nullptr;
    QCheckBox *chkMultiMove = nullptr;
    QCheckBox *chkMultiResize = nullptr;
    QRadioButton *optDate = nullptr;
    QRadioButton *optSeq = nullptr;
    QComboBox *cmbSizes = nullptr;
    QComboBox *cmbRulerDiv = nullptr;
    // Commands.
    QPushButton *cmdAddEntry = nullptr;
    QPushButton *cmdEditEntry = nullptr;
    QPushButton *cmdDeleteEntry = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdQuery = nullptr;
    QPushButton *cmdQryRpt = nullptr;
    QPushButton *cmdViewer = nullptr;
    QPushButton *cmdDone = nullptr;
    GanttChart *ctSchedule = nullptr;
    QMenu *ctDropMenu1 = nullptr;
    QTimer *tmrMenu = nullptr;

    QString m_menuCaption;

    // The view shown, as loaded: its jobs (the order view's, highest first; the job view's one) and
    // the job view's job number.
    QList<ScheduleJob> m_shown;
    qint64 m_jobNo = 0;
    // The dates the boxes hold, as committed.
    std::optional<int> m_dateIn;
    std::optional<int> m_dueDate;
    // The bar about to be dragged, as it was.
    ScheduleExtent m_old;
    // Set while the window itself refills the lists, so their changes load nothing.
    bool m_filling = false;
    bool m_editMode = false;
    bool m_centred = false;
};
