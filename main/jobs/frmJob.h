#pragma once

#include "DataChanges.h"
#include "JobRules.h"
#include "PickerClients.h"
#include "RecordWindow.h"
#include "ReportControl.h"

#include <QList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Grid;
class LookupList;
class DateEdit;
class QLineEdit;

namespace Ui {
class frmJob;
}

// The job window ("Job"): one job at a time with its operations and fixed-cost lines, moving
// through the active jobs (or all jobs) in JobNo order, on the record-window base. New jobs start
// from a default set, from chosen operations or as a copy of the job shown (frmJobNew); a save
// writes the job, its operations, notes and lines in one transaction and rolls its cost up from
// the time log. One instance, a child window of the main window.
// Stands on RecordWindow, with its line grids. Rows of the job shown written elsewhere reach it as
// the registry's change notices and are shown again in Browse.
class frmJob : public RecordWindow, public ItemPickerClient, public OperPickerClient {
    Q_OBJECT
    // "Browse", "Add" or "Edit" (other windows compare it with "BROWSE" without regard to case).
    Q_PROPERTY(QString JobMode READ JobMode WRITE setJobMode)
public:
    explicit frmJob(QWidget *parent = nullptr);
    ~frmJob() override;

    QString JobMode() const;
    void setJobMode(const QString &mode);

    // The operations and fixed-cost lines of the job shown or being typed, in grid order.
    const QList<JobOperRow> &operRows() const { return m_opers; }
    const QList<JobMiscRow> &miscRows() const { return m_misc; }
    // The note of the operation at a grid row (0-based), as the note window reads and sets it.
    // Outside Add and Edit a note cannot be set; it is written by the save.
    QString operNote(int row) const;
    bool setOperNote(int row, const QString &note);

    // One job rate for every in-house operation.
    bool oneRateMode() const { return m_oneRate; }
    void setOneRateMode(bool one);

    // The job as the controls and lists hold it.
    JobEntry entry() const;
    // Shows the five figures of the job as held.
    void computeJobTotals();
    // Whether the last Save was refused or failed.
    bool saveRefused() const { return SaveFailed; }

    // The job-list filter: 0 active jobs only, 1 all jobs; the list moves to its last job.
    Q_INVOKABLE void optShow_Click(int index);
    // Whether the list holds active jobs only (the filter's first option).
    bool listsActiveOnly() const;
    void cmdNew_Click();
    void cmdEdit_Click();
    // Opens ready for a new job, for a table whose jobs are all shipped (no question asked).
    void startWithoutActiveJobs();

    // "+" (0) and "-" (1) of the operations and of the fixed-cost lines; "One Rate" (0) and
    // "Rate/Operation" (1).
    void cmdOper_Click(int index);
    void cmdMisc_Click(int index);
    void cmdOperRate_Click(int index);

    // The pickers of the grids' "+" buttons, given what the job holds already; tests put their
    // own in place. The operation's number is 0 and the item list empty when nothing was chosen.
    std::function<PickedItems(const QStringList &exclude)> pickItems;
    std::function<PickedOperation(const QStringList &exclude)> pickOperation;

    QStringList pickerExcludedItems() const override;
    void pickerItemsChosen(const PickedItems &items) override;
    QStringList pickerExcludedOperations() const override;
    void pickerOperationChosen(const PickedOperation &operation) override;

    // The pickers New opens; tests put their own in place.
    std::function<std::optional<NewJobChoice>()> newJobDialog;
    std::function<qint64()> pickDefaultSet; // 0: none chosen
    std::function<std::optional<QList<std::array<qint64, 2>>>()> pickOperations;

    // The number of the job shown; 0 while none is (an empty list, a job being added).
    qint64 shownJobNo() const;
    // The report control the window's previews run through.
    ReportControl crp1;

    // Printing.
    void cmdPrintBOM_Click();
    void cmdQuery_Click();
    void cmdQryRpt_Click();
    // Pops up the main window's traveler menu; its items print through printTraveler.
    void cmdTraveler_Click();
    void printTraveler(bool withNotes);

    // Look-ups and links to other windows.
    void cmdFind_Click();
    void cmdGotoPart_Click();
    void cmdPartno_Click();
    void cmdPONo_Click();
    void cmdAssembly_Click();
    void cmdInvoice_Click();
    void cmdSchedule_Click();
    void cmdShippingHistory_Click();

    static constexpr int kHelpBrowse = 9000;
    static constexpr int kHelpAdd = 9040;
    static constexpr int kHelpEdit = 9030;

protected:
    void ShowRecord(const QSqlRecord &record) override;
    void PrepareNewRecord() override;
    bool CheckRecord() override;
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override;
    bool ConfirmDelete(qint64 key) override;
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyJobControls();
    void setUpGrids();
    void fillOperGrid();
    void fillMiscGrid();
    void showOperRow(int row);
    void showMiscRow(int row);
    // A line's cells as its grid shows them, in column order.
    QVariantList operCells(int row) const;
    QVariantList miscCells(int row) const;
    static void numberRows(Grid *grid);
    // Whether a user may type into an operation cell now (outside Browse).
    bool operCellEditable(int row, int column) const;
    void showDate(DateEdit *box, const QDate &date, bool limitToToday);
    static QDate dateOf(const DateEdit *box);
    void setOperRows(const QList<JobOperRow> &rows);
    void startBlankJob(const NewJobChoice &choice, const QList<JobOperRow> &rows);
    void chkShipped_Click(bool checked);
    void removeOperation();
    void removeMiscLine();
    void insertOperation();
    void insertMiscLines();
    void operCellChanged(int row, int column, const QVariant &oldValue);
    void miscCellChanged(int row, int column, const QVariant &oldValue);
    void sizeOperColumns();
    void afterSave(qint64 jobNo);
    void afterDelete();
    void showChanges(const DataChangeList &changes);
    void updateRemoveButtons();
    // The print and link buttons: their handlers, and which of them the user may press.
    void connectLinkButtons();
    void applyLinkButtons();
    void pickJobValue(const QString &column, const QString &title, const QString &emptyMessage,
                      QLineEdit *box);

    std::unique_ptr<Ui::frmJob> ui;
    LookupList *m_customers = nullptr;
    QList<JobOperRow> m_opers;
    QList<JobMiscRow> m_misc;
    bool m_oneRate = false;
    PickedItems m_pickedItems;
    PickedOperation m_pickedOperation;
    bool m_copying = false;   // the Add mode being set up is a copy of the job shown
    bool m_activated = false; // the window was active once
    // The kept values of the New button: the PO number and customer shown when it was pressed.
    QString m_keptPONo;
    QVariant m_keptCustomer;
};
