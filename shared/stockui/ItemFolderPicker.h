#pragma once

#include "InventoryList.h"

#include <QDialog>
#include <QModelIndex>
#include <QString>

#include <memory>

namespace Ui {
class frmItemTreeSelect;
}
class FolderTreeModel;

// What the folder pickers of the inventory share: a modal tree of the item types or the storage
// locations, read lazily as the inventory browser's is, with the path of the node selected shown
// below it, and Select and Close. Each opening reads the tree afresh; a read that fails is said once
// an opening. The picker writes nothing to the database; what Select does with the chosen node is
// the picker's own (pick). A plain QDialog over a FolderTreeModel view: it picks, it saves nothing.
class ItemFolderPicker : public QDialog {
    Q_OBJECT
public:
    ~ItemFolderPicker() override;

    bool tvNodeExists(const QString &key) const;
    FolderTreeModel *treeModel() const { return m_tree; }

protected:
    explicit ItemFolderPicker(QWidget *parent = nullptr);

    // Reads the tree of the view from the top: the root and two levels, nothing selected, the path
    // showing the root's text.
    void loadTree(InventoryView view);
    // The node the user selected; invalid when none is.
    QModelIndex selectedNode() const;
    // The path box: the selected node's path once one is selected.
    QString pathText() const;
    void showPath();
    // Select with a node selected.
    virtual void pick(const QModelIndex &node) = 0;
    // Whether a double click on a folder (never the root) selects it.
    bool selectOnDoubleClick = true;

    void showEvent(QShowEvent *event) override;

private:
    void tvMain_DblClick();
    void cmdSelect_Click();
    void showReadFailure(const QString &error);

    std::unique_ptr<Ui::frmItemTreeSelect> ui;
    FolderTreeModel *m_tree = nullptr;
    bool m_failureShown = false;
};
