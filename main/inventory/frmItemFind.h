#pragma once

#include "ItemQueryRules.h"
#include "ListQueryWindow.h"

#include <memory>

namespace Ui {
class frmItemFind;
}
class QKeyEvent;
class QTableView;

// "Item Find": the items whose description and/or part number contain the typed texts (the
// database's wildcards keep their meaning, no case), with their folders; Goto (and a double-click)
// opens a found item in the inventory window (opened first when it is closed) and Query/Report lists
// the found items in the results window with the inventory reports. A child window; it keeps its
// last result until the next Find.
//
// Stands on the list-and-query base (ListQueryWindow): the base's model reads the found rows, all
// at once, and Goto moves the inventory window by the lists' go-to convention (OpenRecordIn). The
// base's own Print and Close give way to the window's search options and four buttons.
class frmItemFind : public ListQueryWindow {
    Q_OBJECT
public:
    explicit frmItemFind(QWidget *parent = nullptr);
    ~frmItemFind() override;

    QTableView *grid() const { return view(); }

    void cmdStart_Click();
    void cmdGoto_Click();
    void cmdQuery_Click();
    // A double click on a found row (0-based): Goto on that row.
    void sprFound_DblClick(int row);
    // Goto on that row; when the inventory window could not show the item, says why.
    RecordOpened openRecord(int row) override;

    // The rows of the last Find, as the results window takes them.
    QList<ListedItem> foundItems() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmItemFind> ui;
    bool m_placed = false;
};
