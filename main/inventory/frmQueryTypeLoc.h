#pragma once

#include "InventoryList.h"
#include "ItemQueryRules.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmQueryTypeLoc;
}
class QCheckBox;
class QComboBox;

// "Inventory Query": stock items chosen by description, part number, manufacturer, location, type,
// issue date and stock-in date. Each row is switched on by its use box (green when ticked, dark
// red when not) and turned into a range by its "TO" box. Generate builds one query of the rows
// ticked (ItemQueryStatement) and, when it finds items, hands them to the results window and
// closes; otherwise it says so and stays as it was. A location or type row picks its folders in
// the picker of the inventory query (frmItemQueryTree); a folder's items are those of its whole
// subtree. Each opening starts afresh: every row off, the dates today.
//
// On the query base as far as its rows allow: a plain QDialog with a criteria form of its own (its
// folder rows with pickers, its dates opening as today and the way its rows clear each other have
// nothing in QueryBuilder's rows to stand on), painted as the builders' rows are (PaintQueryBox); it
// builds its statement through the query engine's Criteria (BuildItemQuery) and hands its rows to
// the results window on QueryResults (OpenItemResults).
class frmQueryTypeLoc : public QDialog {
    Q_OBJECT
public:
    explicit frmQueryTypeLoc(QWidget *parent = nullptr);
    ~frmQueryTypeLoc() override;

    // Shows the window modally; returns when it has closed.
    int startUp();

    // The query the last Generate built; emptied when the window closes.
    ItemStatement sSqlTypeLoc;

    // What the rows ask for now.
    ItemQueryCriteria criteria() const;

    // Unticks the row of each blank combo (its use box for a first combo, its range box for a
    // second), all but `spare`.
    void ClearBlankCriteria(const QComboBox *spare = nullptr);
    // What the picker writes on Select: pair 1 or 2 of the type or location boxes.
    void setFolder(InventoryView view, int pair, const QString &name, const QString &id);

    void cmdGenerate_Click();
    void cmdLocTree_Click(int index);
    void cmdTypeTree_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadLists();
    void wireTextRow(QCheckBox *use, QComboBox *first, QCheckBox *range, QComboBox *second);
    void wireFolderRow(InventoryView view);
    void wireDateRow(QCheckBox *use, class DateEdit *first, QCheckBox *range, DateEdit *second);
    void openPicker(InventoryView view, int index);

    std::unique_ptr<Ui::frmQueryTypeLoc> ui;
    bool m_placed = false;
};
