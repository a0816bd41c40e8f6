#pragma once

#include "ReportControl.h"

#include <QWidget>

class Grid;
class QGroupBox;
class QModelIndex;
class QPushButton;

// The flagged-items window ("Flagged Items"): every stock item whose minimum quantity is above
// its quantity in stock, as the list stood when the window opened (it is not read again while it
// stays open). From a row the user moves the inventory window to the item (Goto, a double-click),
// orders it with what is missing proposed (Order Selected, which closes this window once the order
// dialog has closed), or previews the flagged-items report. One instance, beside the inventory
// window.
//
// Stands on the list-and-query base as its found lists do: a plain QWidget child window whose rows
// the base's model (ListQueryModel) reads, shown in a Grid filled by LoadFoundRows; Goto and the
// double-click move the inventory window by the lists' go-to convention (OpenRecordIn), never
// through that window's pointer.
class frmItemFlagged : public QWidget {
    Q_OBJECT
public:
    explicit frmItemFlagged(QWidget *parent = nullptr);

    // The catalogue name of the record window Goto moves.
    static inline const QString kInventoryWindow = QStringLiteral("frmInventory");
    ~frmItemFlagged() override;

    Grid *grid() const { return vaSpread1; }

    void cmdGoto_Click();
    void cmdOrder_Click();
    void cmdReport_Click();
    void cmdDone_Click();
    // A double-click on a cell (a row of the list, not a header).
    void vaSpread1_DblClick(const QModelIndex &index);

    // The report control the report previews through.
    ReportControl crpMain;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
    void loadList();
    // The grid's active row; -1 when the list is empty or no row is active.
    int activeRow() const;
    // Whether the row's item is still there; says so when it is not (or the read failed).
    bool itemStillThere(int row) const;
    // Moves the inventory window (opened when it is not open) to the row's item; false when it
    // could not.
    bool positionInventory(int row);
    void closeWindow();

    QGroupBox *Frame1 = nullptr;
    Grid *vaSpread1 = nullptr;
    QPushButton *cmdGoto = nullptr;
    QPushButton *cmdOrder = nullptr;
    QPushButton *cmdReport = nullptr;
    QPushButton *cmdDone = nullptr;
};
