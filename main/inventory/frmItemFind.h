#pragma once

#include "ItemQueryRules.h"

#include <QWidget>

#include <memory>

namespace Ui {
class frmItemFind;
}
class ListedItemModel;
class QKeyEvent;
class QTableView;

// "Find Items": the items whose description and/or part number contain the typed texts (the
// database's wildcards keep their meaning, no case), with their folders; Goto opens a found item in
// the inventory window (opened first when it is closed) and Query/Report lists the found items in
// the results window with the inventory reports. A child window; it keeps its last result until
// the next Find.
class frmItemFind : public QWidget {
    Q_OBJECT
public:
    explicit frmItemFind(QWidget *parent = nullptr);
    ~frmItemFind() override;

    QTableView *grid() const;
    // The rows of the last Find.
    ListedItemModel *model() const { return m_model; }

    void cmdStart_Click();
    void cmdGoto_Click();
    void cmdQuery_Click();
    // A double click on a found row (0-based): Goto on that row.
    void sprFound_DblClick(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void gotoRow(int row);

    std::unique_ptr<Ui::frmItemFind> ui;
    ListedItemModel *m_model = nullptr;
    bool m_placed = false;
};
