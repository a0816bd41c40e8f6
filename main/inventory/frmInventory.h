#pragma once

#include "DataChanges.h"
#include "InventoryDialogs.h"
#include "InventoryList.h"
#include "RecordTarget.h"

#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class frmInventory;
}
class FolderTreeModel;
class ItemListModel;
class QAction;
class QTreeView;

// The inventory window ("Inventory"): one of the two folder trees (item types or storage
// locations) in tvMain beside itemList, the chosen folder's sub-folders and items, and every
// inventory command as buttons, a drop menu on a right-click and a toolbar. A plain QWidget over
// two views of models: the tree on FolderTreeModel, the list on ItemListModel. It exists once; the
// dialogs it opens by name take its selection as they open (an InventoryOpening lent for the
// opening) and never reach back into it: it acts itself on what they hand back, and what any
// window writes (its own dialogs too) reaches it as the registry's dataChanged notice: the tree and
// the list shown are brought up to date in place, keeping the selection and the scroll position.
//
// A command whose window is not there yet (not registered in the window catalogue) is disabled.
class frmInventory : public QWidget, public RecordTarget {
    Q_OBJECT
public:
    explicit frmInventory(QWidget *parent = nullptr);
    ~frmInventory() override;

    // The tree shown: "Type" for the item types, any other text for the locations. The view switch
    // sets it and calls initTree.
    QString mode = QStringLiteral("Type");
    // True while the tree is the current pane (commands act on its selected node), false while the
    // list is (commands act on the list's selected row).
    bool treeClick = true;
    // The key of the node whose contents the list shows ("x0" or "C" + ID): the parent of new
    // folders and items.
    QString parentKey = QStringLiteral("x0");

    // Reloads tree and list for mode, from the root; the root selected and shown.
    void initTree();
    // Refills the list with the node's folder (sub-folders, then items), the path and the count;
    // changes neither parentKey, treeClick nor the tree's selection.
    void ListSelected(const QModelIndex &node);
    void ListSelected(const QString &key);
    bool tvNodeExists(const QString &key) const;
    // Expands every ancestor of the folder, root first, so that its node shows; selects nothing.
    // A folder that does not exist changes nothing.
    void expandToNode(qint64 id);
    // Deletes an empty folder (a node key "C" + ID or a row key "f" + ID) after the user's OK.
    void deleteTreeNode(const QString &key);
    // Deletes an item (a row key "i" + ID) with its issue and stock-in records after the user's OK.
    void deleteListItem(const QString &key);
    // Opens the item's folder in the tree shown: node selected and current folder, the list
    // refilled with the item's row selected and the list current. False when the item (or its
    // folder in this tree) is not there; nothing changes then.
    bool showItem(qint64 itemId);
    // The lists' go-to convention (OpenRecordIn): the item shown as showItem shows it.
    bool goToRecord(qint64 itemId) override { return showItem(itemId); }

    // The selection as it stands now: what a dialog opened from here takes as it opens.
    InventorySelection selection() const;

    FolderTreeModel *treeModel() const { return m_tree; }
    ItemListModel *listModel() const { return m_list; }
    InventoryView view() const { return InventoryViewOfMode(mode); }
    // The tree's selected node and the list's selected row, by key; empty when there is none.
    QString selectedNodeKey() const;
    QString selectedRowKey() const;
    // Selects the node (read from the table when the tree does not hold it yet) or the row; false
    // when there is none of that key. Selecting does not refill the list.
    bool selectNode(const QString &key);
    bool selectRow(const QString &key);
    // While a dialog the window opened runs: true when it was opened to edit (the selected folder
    // or item), false for a new one.
    bool dialogEdit() const { return m_dialogEdit; }

    // The command buttons.
    void cmdNew_MouseDown(Qt::MouseButton button);
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdIssue_Click();
    void cmdReStock_Click();
    void cmdOrder_Click();
    void cmdQuery_Click();
    void cmdFlag_Click();
    void cmdActivity_Click();
    void cmdCreateJob_Click();
    void cmdCreateEst_Click();
    void cmdClose_Click();

    // The main window's New popup entries.
    void mnuInvNewItem_Click();
    void mnuInvNewType_Click();
    void mnuInvNewLoc_Click();

    // The drop menu: built afresh for the tree (fromTree) or the list and shown at the pointer; the
    // chosen entry is carried out once after the menu has closed. Nothing shows for a list row that
    // is not selected. The menu last built, for a look at its entries.
    void buildDropMenu(bool fromTree);
    QMenu *dropMenu() const { return m_dropMenu; }

    // Switches to the other tree; a plain (not flagged) item selected in the current list is
    // followed into its folder of the other tree.
    void ChangeView();
    // Toolbar1's buttons 1 to 7, and button 1's drop-down entries 1 ("View by Type") and 2 ("View
    // by Location").
    void Toolbar1_ButtonClick(int index);
    void Toolbar1_ButtonMenuClick(int index);
    QAction *toolbarButton(int index) const;

    // The catalogue names of the dialogs and windows the commands open.
    static inline const QString kItemDialog = QStringLiteral("frmItemNewEdit");
    static inline const QString kTypeDialog = QStringLiteral("frmItemTypeNewEdit");
    static inline const QString kLocationDialog = QStringLiteral("frmItemLocNewEdit");
    static inline const QString kIssueDialog = QStringLiteral("frmItemIssueInv");
    static inline const QString kOrderDialog = QStringLiteral("frmItemOrder");
    static inline const QString kReStockDialog = QStringLiteral("frmItemReStock");
    static inline const QString kFindWindow = QStringLiteral("frmItemFind");
    static inline const QString kFlaggedWindow = QStringLiteral("frmItemFlagged");
    static inline const QString kQueryDialog = QStringLiteral("frmQueryTypeLoc");
    static inline const QString kActivityWindow = QStringLiteral("frmItemActivity");
    static inline const QString kCreateJobDialog = QStringLiteral("frmItemCreateJob");
    static inline const QString kCreateEstDialog = QStringLiteral("frmItemCreateEst");

    // A picture of the window's toolbar and drop menu, by its icon name.
    static QIcon toolIcon(const char *name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static inline const QString kTitle = QStringLiteral("System Message");
    static bool registered(const QString &name);
    static void refuse(const QString &text, QMessageBox::Icon icon = QMessageBox::Critical);

    // The chosen drop-menu entry, run after the menu has gone.
    void dropMenuChosen(const QString &caption);
    void tmrMenu_Timer();

    // The main window's New popup and its New Item entry; null without a main window.
    QMenu *newPopup() const;
    QAction *newItemEntry() const;
    bool newItemEnabled() const;
    void setNewItemEnabled(bool enabled);

    // The enabled state of the commands, from the user's rights and the windows registered.
    void setCommandStates();
    QString folderDialog() const;
    QString folderWord() const;
    // Opens the dialog (or child window) by name with the selection lent to it; what it handed back.
    InventoryOpening openDialog(const QString &name, bool edit = false);
    void openItemDialog(bool edit);
    void openFolderDialog(bool edit);
    void openFind(bool fillFromRow);
    void openFlagged();
    void openQuery();
    void openActivity();
    void openIssue();
    void openOrder();
    void openReStock();
    void createRecord(const QString &dialog);
    void itemList_DblClick(const QModelIndex &index);
    void tvMain_NodeClick(const QModelIndex &node);
    // The row's key when a row is selected and it is an item (plain or flagged); empty otherwise.
    QString selectedItemKey() const;
    bool selectedRowIsPlainItem() const;
    void setCountBox();
    // Opens the folder of the tree shown, makes it current, fills the list from it and selects the
    // item's row with the list current. False when the folder is not there.
    bool openFolderAtItem(qint64 folderId, qint64 itemId);
    // The tree shown now has a folder, so a new item has somewhere to go.
    void newItemPossible();
    void refreshList();
    // The tree and list after a folder left the table.
    void folderGone(qint64 folderId, qint64 parentId);
    // A write committed somewhere: the folders of the tree shown and the list's rows it names are
    // read again.
    void showChanges(const DataChangeList &changes);
    // One folder of the tree shown as the table holds it now: its node added, renamed or gone.
    void showFolderChange(qint64 folderId);
    // The list's rows read again in place, with the path and the count.
    void refreshListInPlace();

    std::unique_ptr<Ui::frmInventory> ui;
    FolderTreeModel *m_tree = nullptr;
    ItemListModel *m_list = nullptr;
    QPointer<QMenu> m_dropMenu;
    QString m_menuChoice;
    QMenu *m_viewMenu = nullptr;
    QList<QAction *> m_toolbar; // buttons 1 to 7
    bool m_quietSelection = false;
    bool m_dialogEdit = false;
    bool m_placed = false;
    // Without a main window: whether the tree shown has a top-level folder.
    bool m_hasTopFolder = false;
};
