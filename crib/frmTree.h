#pragma once

#include "CribRules.h"
#include "DataChanges.h"
#include "ProgressPacer.h"
#include "ToolListModel.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QScopedValueRollback>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class frmTree;
}
class FolderTreeModel;
class QItemSelectionModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace Crib {

class frmSplash;
struct FindTarget;
class mdiMain;

// The caption of the explorer's messages.
inline const QString kExplorerCaption = QStringLiteral("System Message");

// What a node of the explorer's tree stands for, as the read that built the tree found it.
enum class NodeKind {
    Root,            // the root of any view
    Folder,          // a type or location folder: its ID
    CheckedOutGroup, // a description of the checked-out view: its place (1, 2, ...) in the read
    ScrapBranch,     // a line-item type of the scrapped-tools view: the type
    ScrapGroup,      // a job or overhead operation under its branch: the type and the number
};

// A node by what it stands for, kept across a new read of the tree.
struct NodeRef {
    NodeKind kind = NodeKind::Root;
    qint64 id = 0;
    qint64 number = 0;
    bool operator==(const NodeRef &) const = default;
};

// The tool explorer: a tree of tool types, tool locations, checked-out tools or scrapped tools
// beside the list of what the selected node holds, and the commands over the selection. It stands
// on two views of models: the tree a QTreeView of FolderTreeModel in the type and location views
// (read a level ahead, as the inventory browser's) and of a small item model of the checked-out
// descriptions and scrap groups in the other two, each node holding what it stands for (NodeRef);
// the list a QTreeView of the tool-list model (ToolListModel.h), which holds what each row stands for
// as read from the database. The commands ask the models, never a text, a picture or a key's
// letters. The views and their reads are in frmTree.cpp, the commands and the editors they open in
// frmTreeCommands.cpp, the mouse, the pop-up menus and drag-and-drop in frmTreeDrag.cpp, and what
// it does with the changes other windows commit in frmTreeNotices.cpp.
class frmTree : public QWidget {
    Q_OBJECT
public:
    // The key and picture number of a row of the find window's list.
    enum Role {
        KeyRole = Qt::UserRole + 1,
        ImageRole,
    };

    explicit frmTree(QWidget *parent = nullptr);
    ~frmTree() override;

    // The view mode: "type", "location", "checkedOut" or "scrap".
    QString mstrTreemode;

    // The one-time set-up on the main window: places the window and loads the type view, writing
    // the progress into the splash window when one is given. Does nothing once done.
    void Startup(bool showProgress, mdiMain *mdi, frmSplash *splash = nullptr);
    QString TreeMode() const { return mstrTreemode; }

    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdRefresh_Click();
    void cmdScrapTool_Click();
    void cmdFind_Click();
    void cmdNew_Press();
    void cmdClose_Click();

    void initTreetype();
    void initTreeLocation();
    void initTreeScrap();
    void initTreeCheckedOut();
    void ViewByType();
    void ViewByLocation();
    void ViewByScrap();
    void ViewByCheckedOut();
    void tvMain_NodeClick(const QModelIndex &node);
    void tvMain_Expand(const QModelIndex &node);
    void ListByType(const QModelIndex &node);
    void ListByLoc(const QModelIndex &node);
    void ListByScrap(const QModelIndex &node);
    void ListByCheckedOut(const QModelIndex &node);
    void lstToolList_DblClick();
    void lstToolList_ColumnClick(int column);
    void TreeEditTool();
    void TreeDeleteItems();

    // The checks before the check-out, check-in and restore windows open, on the list's selected row.
    void BeginCheckOut();
    void BeginCheckIn();
    void BeginRestore();

    // Lists the tree's selected node again (after a change made elsewhere was found).
    void listAgain();

    // The requests for a new tool, type folder or location folder, from the main window's menus and
    // the New button's pop-up, and the renames of Edit.
    void mdi_TreeNewTool();
    void mdi_TreeNewType();
    void mdi_TreeNewLocation();
    void TreeEditType();
    void TreeEditLocation();

    // What a folder editor tells the explorer after a save: the new folder's node under its parent's
    // node, which is then selected and listed; a renamed folder's node, and its row when the list
    // was used last (else the node is listed again).
    void folderAdded(qint64 parentId, qint64 folderId, const QString &text);
    void folderRenamed(qint64 folderId, const QString &text);

    // Drag and drop in the type and location views. A drag begins from the tree (the node pressed)
    // or from the list (its selected rows); each beginning clears the other's flag, so a drop acts on
    // the drag being dropped. dropOnTree runs the move of the drag under way onto the node.
    void beginTreeDrag(const QModelIndex &node);
    void beginListDrag();
    bool dropOnTree(const QModelIndex &target);
    bool treeDragging() const { return m_treeDrag; }
    bool listDragging() const { return m_listDrag; }

    // Replaces the list's columns with the set of the mode; any other text changes nothing.
    void SetListColumns(const QString &mode);

    QTreeView *tree() const { return m_tree; }
    QTreeView *list() const { return m_list; }
    ToolListModel *rows() const { return m_rows; }
    FolderTreeModel *folders() const { return m_folders; }

    // The tree's root and its current node; invalid when there is none.
    QModelIndex rootNode() const;
    QModelIndex currentNode() const;
    // What a node stands for, its text and its texts from the root down, joined by backslashes.
    NodeRef refOf(const QModelIndex &node) const;
    QString nodeText(const QModelIndex &node) const;
    QString fullPath(const QModelIndex &node) const;
    // The node that stands for that in the view shown, a folder's read down to it when the tree
    // holds it not yet; invalid when there is none.
    QModelIndex nodeOf(const NodeRef &ref);
    // The node of a folder of the view (0 the root).
    QModelIndex folderNode(qint64 folderId);
    // The first node of the checked-out or scrapped view, in the tree's order, whose text is exactly
    // that one.
    QModelIndex nodeOfText(const QString &text) const;
    // The key the crib's rules give a node (CribRules.h), and the node of such a key in the view
    // shown: what the find window's targets name.
    QString keyOfNode(const QModelIndex &node) const;
    QModelIndex nodeOfKey(const QString &key);

    // The list's selected row (its current one when selected, else the first selected); -1 when none.
    int selectedRow() const;
    // Makes the row the list's current and only selected one, and shows it.
    void selectRow(int row);

    // Selects the node, expands it and lists it as a click does.
    void selectNode(const QModelIndex &node);
    // Selects, highlights and shows the first row (in the list's order) of one of the keys, or
    // when rowText is given the first folder row of that exact text; unselects every row first.
    // False when there is none.
    bool selectListRow(const QStringList &keys, const QString &rowText = QString());

    // The node search of Refresh: from the start node depth first, the first whose text contains
    // the text under the comparison; invalid when none. A folder view reads the folders below the
    // start node first, a level a statement.
    QModelIndex findNode(const QModelIndex &start, const QString &text, Qt::CaseSensitivity comparison);
    // Re-selects the node of that exact text after a reload of the checked-out or scrapped view,
    // the root when there is none.
    void SelectNodeByText(const QString &text, const QString &mode);

    // Committed writes (DataChanges.h), of this window or any other: once the write's own code has
    // run to its end, what the explorer shows of the crib tables is read again. The list of the
    // selected node is filled anew, keeping the selected rows (a tool by its ID, whether it went
    // out or came back), the list's scroll and whether the tree or the list was used last; the
    // tree is read again when it shows what changed (the folders of the view, or the checked-out
    // descriptions and the scrap groups, which follow the tools), opening the nodes that were
    // open, on the same node and at the same scroll.
    void showChanges(const DataChangeList &changes);

    // Opens the node and selects the row a find found, or says the node is not in this view.
    void showFound(const FindTarget &target);

signals:
    void FormUnload();
    // The view shows another mode (kTypeMode ... kCheckedOutMode).
    void TreeModeChanged(const QString &mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void optMode_Click(int index);
    bool folderView() const { return mstrTreemode == kTypeMode || mstrTreemode == kLocationMode; }
    // The tree shows the model (the folders or the groups), its current node followed.
    void showModel(QAbstractItemModel *model);
    void initFolderTree(FolderTable table, const QString &label);
    // A node of the checked-out or scrapped view, under the parent item (the model's top when null).
    QStandardItem *addGroupNode(QStandardItem *parent, const NodeRef &ref, const QString &text);
    QStandardItem *groupItem(const QModelIndex &node) const;
    // Every node of the checked-out or scrapped view, each before its children.
    QModelIndexList groupNodes() const;
    void clearTree();
    void addRows(const QList<CribRow> &rows, const QString &progressText);
    // A type or location folder's contents: its sub-folders first, then its tools.
    void listFolder(const QModelIndex &node, FolderTable table);
    void startList(const QModelIndex &node, bool cutLabel);
    void endList();
    void applySort();
    // Reports a failed read; the window stays as the read left it.
    void readFailed(const QString &error);
    void showListPopup();
    void showTreePopup();
    void selectFirstNode();
    // Makes the node the tree's current one, its ancestors expanded, without listing it.
    void placeOnNode(const QModelIndex &node);
    void expandSilently(const QModelIndex &node);
    void refreshShown();
    // Selects the list's first row after a refusal that asked for a selection.
    void offerFirstRow();
    // The moves of a drop; true when something moved.
    bool MoveTreeFolder(const QModelIndex &target);
    bool MoveListItems(const QModelIndex &target);
    // Reads the folder tree of the view again and selects the folder's node (the root when gone).
    void rebuildFolderTree(qint64 selectFolder);
    void openFolderEditor(FolderTable table, const QString &mode, qint64 folderId, const QString &text,
                          qint64 parentId, const QString &parentPath, bool &saved);
    void editFolder(FolderTable table);
    void startDrag(QWidget *source);
    void setDropNode(const QModelIndex &node);
    void endDrag();

    // An information message under the explorer's caption.
    static void info(const QString &text);
    // The list's selected rows, in the list's order.
    QList<int> selectedRows() const;

    std::unique_ptr<Ui::frmTree> ui;
    QPointer<mdiMain> m_mdi;
    bool m_started = false;
    Qt::MouseButton m_lastTreeButton = Qt::LeftButton;
    bool m_silent = false; // a node is being selected by code: the selection change is no click
    bool m_sortOn = false;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The drag: the node or row pressed, where, the flags, and the folder a tree drag carries.
    QPersistentModelIndex m_pressedNode;
    bool m_pressedRow = false;
    qint64 m_draggedFolder = -1;
    QPoint m_pressPos;
    bool m_treeDrag = false;
    bool m_listDrag = false;
    DataChangeList m_pendingChanges; // committed, not shown yet
    // While the explorer's own dialog writes, it shows the outcome itself from what the dialog
    // hands back (as the user picked it: the employee's name, not the number stored), so the
    // notices of that write are not read again.
    bool m_ownWrite = false;

    QRadioButton *m_modes[4] = {};
    QLabel *m_lblTree = nullptr;
    QLabel *m_lblList = nullptr;
    QSplitter *m_split = nullptr;
    QTreeView *m_tree = nullptr;
    FolderTreeModel *m_folders = nullptr;
    QStandardItemModel *m_groups = nullptr;
    QPointer<QItemSelectionModel> m_followed; // the tree's selection model whose current node is listed
    QTreeView *m_list = nullptr;
    ToolListModel *m_rows = nullptr;
    QProgressBar *m_pB = nullptr;
    std::unique_ptr<PacedProgress> m_progress;
    QPushButton *m_cmdNew = nullptr;
};

} // namespace Crib
