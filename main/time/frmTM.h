#pragma once

#include "ReportControl.h"
#include "TimeRecordCriteria.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmTM;
}
class Grid;
class GridLoadingRow;
class QAbstractButton;

// The Time Management window: one employee's time records and sign-in periods of a day or a span
// of days, each kind on a tab of its own. The criteria (employee, typed dates or a pre-named span,
// the kind of time record) are loaded with the show button; New, Edit and Edit Parts Qty hand the
// records to their dialogs and refresh the grids afterwards; Delete removes the selected records,
// each in a transaction of its own; the quick reports print the module's default report for the
// records shown or for all.
// Stands on a plain QWidget: two lists of one employee's time, each edited in its own RecordDialog.
class frmTM : public QWidget {
    Q_OBJECT
public:
    // The clock gives today's date; empty means the workstation's.
    explicit frmTM(QWidget *parent = nullptr, std::function<QDate()> today = {});
    ~frmTM() override;

    // The opening: false (after saying so) when there is no employee, and the window is then to be
    // discarded unseen.
    bool startUp();

    // The selection formulas of the last load: of the time records and of the sign-in periods.
    QString crpStringT;
    QString crpStringS;
    // The report control the quick reports preview through.
    ReportControl crp1;

    // The status pictures of the two grids, set on each row as a grid is loaded: green for a
    // running time record (Actives) or an open sign-in period (OpenS), red for the rest.
    static void Actives(GridLoadingRow &row);
    static void OpenS(GridLoadingRow &row);

    // The picture a grid row shows in its status column (also the value of that cell).
    static constexpr int GreenDot = 1;
    static constexpr int RedDot = 2;

    // The employee chosen in the chooser; 0 when none.
    qint64 chosenEmployee() const;
    // The criteria the controls hold now; nullopt when they name no day or no employee.
    std::optional<TimeRecordCriteria> criteria() const;

    void chkShow_Click();
    void cboCanned_Click();
    void cboType_Click();
    void optDisplay_Click(int index);
    void chkTO_Click();
    void tab1_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdEditParts_Click();
    void cmdDelete_Click();
    void cmdList_Click();
    void cmdPrintScr_Click();
    void cmdPrintAll_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QDate today() const;
    void fillEmployees();
    void chooseEmployee(qint64 empID);
    void dbcEmpNum_Change();
    void dbcDate1_Change();
    void dbcDate2_Change();
    void applyToggleColours();
    void showLines(int option);
    void release();
    bool load();
    // Shows the load's progress bar, while a load runs.
    void showLoadProgress();
    // False (after saying so) when the rows could not be read.
    bool loadTimeLog();
    // Fills a grid with the rows of its query in one reset (the grid is emptied first only when no
    // query replaces them); false after saying so (failure, then why) when the rows could not be read.
    bool fillGrid(Grid *grid, const std::optional<TimeRecordQuery> &text,
                  const std::function<void(GridLoadingRow &)> &colour, const QString &failure);
    bool loadSignIn();
    void setButtonsForTab();
    void setButtonsAfterDelete();
    void deleteTimeRecords();
    void deleteSignInRecords();
    void layOutGrids();
    // Grows the window so the time-log grid shows its columns whole.
    void widenForColumns();
    void setShowChecked(bool checked);
    bool hasDate(int box) const;
    QDate dateOf(int box) const;

    std::unique_ptr<Ui::frmTM> ui;
    std::function<QDate()> m_today;
    std::optional<TimeRecordCriteria> m_loaded; // what the grids show, while they show anything
    bool m_placed = false;
    bool m_loading = false; // while load() runs
};
