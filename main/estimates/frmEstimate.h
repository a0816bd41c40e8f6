#pragma once

#include "EstimateRecord.h"
#include "RecordWindow.h"
#include "ReportControl.h"

#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class Grid;
class frmCreatJob;
class LookupList;
class MoneyEdit;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class frmEstimate;
}

// The estimate window ("Estimate"): one Estimate row at a time with its operations, fixed-cost
// lines, notes and five price breaks, paged in EstNo order. The estimate on screen lives in one
// EstimateRecord: the controls show it and every edit goes into it, so the pricing, the checks
// and the save read the record, never the controls. A user without the money right sees no
// amount anywhere: the secured controls stay hidden and empty and the grids leave money cells
// blank, while the pricing and the save still run on the record.
//
// The operation and fixed-cost grids are the base's line grids: each row carries the key of the
// line it shows (EstOper ID, ItemNo), the base asks before a line goes and keeps the keys of stored
// lines removed, and the save writes kept lines over their own rows through the one line writer.
// Enter in a grid ends the cell's edit and moves down a line; it never saves.
//
// Its mode is public as EstimateMode ("Browse", "Add", "Edit"). The customer list follows
// changes of Customer announced through the window registry.
// Stands on RecordWindow, with its line grids.
class frmEstimate : public RecordWindow {
    Q_OBJECT
public:
    explicit frmEstimate(QWidget *parent = nullptr);
    ~frmEstimate() override;

    // The mode as last written; writing runs the mode switch: "Add" and "Edit" (case counts)
    // give those modes, "CopyEst" Edit's controls on a new estimate (read back as "Add"),
    // anything else Browse.
    QString EstimateMode() const;
    void setEstimateMode(const QString &text);

    // The estimate as shown and typed so far (grid edits in progress not yet included).
    const EstimateRecord &estimate() const { return m_est; }

    // The one-rate choice: every in-house operation at the estimate's hourly rate.
    bool oneRateChoice() const { return m_est.oneShopRate; }
    void setOneRateChoice(bool oneRate);

    // What the pickers hand back, put on the estimate (Add and Edit only): an operation at list
    // position `position` (0-based; it becomes that sequence number + 1), fixed-cost lines from
    // `position` on, and the note of the operation at `row`. Each reprices the estimate.
    void insertOperation(int position, const EstimateOperation &operation);
    void insertFixedCosts(int position, const std::vector<EstimateFixedCost> &lines);
    void setOperationNote(int row, const QString &note);

    // The pricing of the record, shown where the user may see money.
    void computeEstimateTotals();
    void computeBreakTotals();

    // New: asks how the new estimate begins (frmEstNew: a default set, picked operations, a copy of
    // the estimate shown or of a job) and prepares it in Add, notes on their operations. It stays in
    // Browse when the user cancels or declines at any step, or when the database fails (said in a
    // message), so code pressing it tells by EstimateMode whether an estimate was started.
    void cmdNew_Click();
    // The operations of default set `setNo` in place of those on the estimate, each with its default
    // note when defaultNotes; false (said in a message, nothing changed) when the database failed.
    bool InitAddEstOper(qint64 setNo, bool defaultNotes);
    // No fixed-cost lines.
    void InitAddEstMiscCost();

    // The buttons.
    void cmdSave_Click() { save(); }
    void cmdDelete_Click() { deleteCurrent(); }
    void cmdCancel_Click() { cancel(); }
    void cmdEdit_Click();
    void cmdFind_Click();
    void cmdGotoPart_Click();
    void cmdPartno_Click();
    void cmdRfqno_Click();
    void cmdOper_Click(int index);
    void cmdMisc_Click(int index);
    void cmdOperRate_Click(int index);
    void txtRfqno_LostFocus();
    void chkNotes_Click(int index);

    // "Assembl&y Tree": the assembly tree of the estimate's customer and RFQ number (not in Add).
    void cmdAssembly_Click();
    // "Quick &Report Shown" and "Print BOM" (Browse only): the estimate shown, previewed.
    void cmdPrintScr_Click();
    void cmdPrintBOM_Click();
    // Makes a job of the shown estimate through the create-a-job dialog.
    void cmdCreateJob_Click();

    // The report control of the two print buttons.
    ReportControl crp1;

protected:
    void ShowRecord(const QSqlRecord &record) override;
    void PrepareNewRecord() override;
    void LockFields() override;
    void UnlockFields() override;
    bool CheckRecord() override;
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override;
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override;
    bool ConfirmDelete(qint64 key) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpGrids();
    void setModeControls();
    // The whole record into the controls.
    void showEstimate();
    void showOperations();
    void showOperationRow(int row);
    void showFixedCosts();
    void showFixedCostRow(int row);
    // What a line shows, cell by cell in column order.
    QVariantList operationCells(int row) const;
    QVariantList fixedCostCells(int row) const;
    // The note picture of an operation with a note; none without.
    QVariant noteMarker(int row) const;
    void showPricing();
    void showAssembly();
    // The jobs made from the estimate shown, newest first; the box shows the newest.
    void refreshJobsCreated();
    // Makes the job from the estimate and the create-a-job dialog's answers, then rolls its cost,
    // previews its traveler when asked and says so.
    void createJobFromEstimate();
    void printNewJobTraveler(const QString &jobNo);
    // What the user typed, from the controls into the record: the grid edit in progress first.
    void commitTyping();
    void readHeader();
    // Prices the record as it stands and shows the result.
    void reprice();
    void operCellChanged(int row, int column);
    void miscCellChanged(int row, int column);
    void customerChosen();
    void setNoteMarker(int row);
    void editOperationNote(int row);
    // Whether a cell of the operation grid opens in Add and Edit.
    bool operCellEditable(int row, int column) const;
    bool adding() const;

    std::unique_ptr<Ui::frmEstimate> ui;
    LookupList *m_customers = nullptr;
    EstimateRecord m_est;
    Money m_outContr;
    Money m_fixed;
    bool m_showing = false;
    std::array<QLineEdit *, kPriceBreakCount> m_qtyBreak{};
    std::array<QLineEdit *, kPriceBreakCount> m_qtyDiscount{};
    std::array<MoneyEdit *, kPriceBreakCount> m_qtyPrice{};
    std::array<MoneyEdit *, kPriceBreakCount> m_qtyQP{};
    std::array<MoneyEdit *, kPriceBreakCount> m_qtyTotal{};
    std::array<QPlainTextEdit *, 4> m_notes{};
    std::array<QCheckBox *, 4> m_noteChecks{};
    // Made on first use and kept, so it proposes the PO number last confirmed.
    std::unique_ptr<frmCreatJob> m_createJob;
};
