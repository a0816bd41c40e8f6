#pragma once

#include "InventorySelection.h"
#include "StockMoves.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <memory>

namespace Ui {
class frmItemActivity;
}
class Grid;

// The item activity window ("Item Activity"): every issue and every stock-in of one item, each
// list in a grid of its own, and the undo of wrongly entered ones. Delete Selected marks rows (they
// leave the grid; nothing is written yet); Save undoes the marked rows in one transaction
// (UndoItemActivity: the stock put right, a job issue's fixed-cost line lowered by what that issue
// charged to it, when ticked; one message names the issues too old to say); the open windows learn
// of the new stock from its notice. Cancel writes nothing. A plain QWidget over two Grids: it adds
// no record, it only removes rows.
//
// A child window of the main window, not modal: it takes the item of the browser's selection when
// it is made and keeps it, whatever the browser selects afterwards.
class frmItemActivity : public QWidget {
    Q_OBJECT
public:
    explicit frmItemActivity(const InventorySelection &selection, QWidget *parent = nullptr);
    ~frmItemActivity() override;

    // Reads the item and its activity into the grids. False, after saying why, when the selection
    // holds no item or the item is gone: the window is then not to be shown.
    bool startUp();

    qint64 itemId() const { return m_itemId; }
    Grid *issueGrid() const;
    Grid *stockGrid() const;
    // The record IDs marked for undoing.
    QList<qint64> markedIssues() const { return m_issues; }
    QList<qint64> markedStockIns() const { return m_stockIns; }

    // The buttons' work.
    void cmdDelete_Click();
    // True when the marked rows were undone (the window then closes).
    bool cmdSave_Click();
    void cmdCancel_Click();

    QSize sizeHint() const override;

    // The grids' columns.
    enum Column { DateCol, TypeCol, NumberCol, CompanyCol, QuantityCol, EmployeeCol, IdCol, ItemIdCol };

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpGrid(Grid *grid, const QString &numberCaption);
    // Fills a grid from the rows; false after saying why when a company could not be read.
    void fillGrid(Grid *grid, const QList<ActivityRow> &rows, bool stockIn);
    // The selected rows still shown, their records marked and the rows hidden.
    int markSelected(Grid *grid, QList<qint64> &marked);
    void spreadColumns(Grid *grid);

    std::unique_ptr<Ui::frmItemActivity> ui;
    InventorySelection m_selection;
    qint64 m_itemId = 0;
    QString m_units; // as the item showed when the window opened
    QList<qint64> m_issues;
    QList<qint64> m_stockIns;
    bool m_placed = false;
};
