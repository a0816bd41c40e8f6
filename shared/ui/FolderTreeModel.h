#pragma once

#include <QAbstractItemModel>
#include <QBrush>
#include <QHash>
#include <QIcon>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

class QTreeView;

// A tree of folders over a table that holds one folder a row (ID, Description, Parent, Parent 0
// at the top), such as ItemTypes or ItemLocations: one root node above the top-level folders,
// keyed "x0" and showing the text its caller gives ("Item Types"), and a node keyed "C" + ID
// (TreeKeys.h) for each folder, its sub-folders ordered by Description.
//
// The tree is read lazily and always one level ahead of what is shown: reading a node's
// sub-folders reads theirs too, so each shown node has its child nodes and shows an expander
// exactly when it has sub-folders, and a whole hierarchy is never read at once. A node's level is
// read when a view expands it or asks for it (fetchMore), or by revealFolder. Other workstations
// add and rename folders while the tree is open: each expansion of a node reads its two levels
// again, adding new folders and taking changed names (so a rename shows when the folder's parent
// or grandparent expands). A re-read removes no folder: one deleted elsewhere stays until the next
// load(), and the window that opens it finds it gone.
//
// The model does not write the table. A window that writes a folder updates the tree after its
// commit with addFolder, renameFolder, moveFolder or removeFolder, or reads it again (load, and
// expandFolders to open it as it was).
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1, // the node's key, "x0" or "C" + ID
        FolderIdRole,               // the folder's ID, 0 for the root
    };

    // A tree over `table`, its root showing `rootText`; nothing is read until load(). It reads
    // the program's main connection unless setDatabase names another.
    FolderTreeModel(const QString &table, const QString &rootText, QObject *parent = nullptr);
    ~FolderTreeModel() override;

    // Another table (and root text) for the next load(); the tree is emptied.
    void setTable(const QString &table, const QString &rootText);
    QString table() const { return m_table; }
    QString rootText() const { return m_rootText; }
    void setDatabase(const QSqlDatabase &db);

    // Reads the tree again from the top: the root, the top-level folders and their sub-folders.
    // False, with the reason in lastError() and readFailed emitted, when the read failed; the root
    // is then shown alone.
    bool load();
    // The reason the last read failed; empty after one that succeeded.
    QString lastError() const { return m_error; }

    // The root's index; invalid before load().
    QModelIndex rootIndex() const;
    // The node of that key ("x0", "C" + ID) or that folder ID (0 for the root), when the tree holds
    // it; invalid otherwise.
    QModelIndex indexOfKey(QStringView key) const;
    QModelIndex indexOfFolder(qint64 folderId) const;
    bool hasNode(QStringView key) const { return indexOfKey(key).isValid(); }
    // The key and folder ID of a node; empty and -1 for an invalid index.
    QString keyOf(const QModelIndex &index) const;
    qint64 folderIdOf(const QModelIndex &index) const;
    // The node's full path: the texts of the nodes from the root down, joined by "\" (the root
    // alone gives its text). Empty for an invalid index.
    QString pathText(const QModelIndex &index) const;
    // Whether the node's sub-folders have been read, so its rows (and expander) are what the table
    // held then.
    bool childrenRead(const QModelIndex &index) const;

    // A view expanded the node: reads its sub-folders and theirs again. False, with lastError(),
    // when the read failed (the tree stays as it was).
    bool refresh(const QModelIndex &index);

    // After a caller's write. A new folder becomes a node under its parent's node in Description
    // order, when the tree has read that parent's sub-folders (otherwise the next read brings it);
    // gives its node, or that of the folder when the tree holds it already, or an invalid index.
    QModelIndex addFolder(qint64 parentId, qint64 folderId, const QString &description);
    // A folder's new name, its node moved to its place among its siblings. False when the tree
    // does not hold the folder (or for the root).
    bool renameFolder(qint64 folderId, const QString &description);
    // Removes the folder's node and everything below it. False when the tree does not hold it (or
    // for the root).
    bool removeFolder(qint64 folderId);
    // A folder moved under another parent: its node, with everything below it, goes to its place
    // among the new parent's children; when the tree has not read that parent's sub-folders the
    // node is removed (the next read brings it). False when the tree does not hold the folder, for
    // the root, and for a parent below the folder itself.
    bool moveFolder(qint64 folderId, qint64 parentId);

    // Reads the nodes down to a folder, following its Parent chain from the top, so the tree holds
    // its node; gives that node, or an invalid index when there is no such folder (or its chain
    // does not reach the top) or a read failed. 0 gives the root.
    QModelIndex revealFolder(qint64 folderId);
    // The same, and expands each of the folder's ancestors in the view, the root first, so its
    // node is shown; selects nothing. The view shows this model.
    QModelIndex expandToFolder(QTreeView *view, qint64 folderId);

    // Reads every folder below the node, a level at a time: one statement a level (the sub-folders
    // of every folder of the level above), however many folders each level holds, bringing the
    // nodes up to date as an expansion does. False, with lastError(), when a read failed.
    bool readSubtree(const QModelIndex &index);
    // Expands the node and every node below it in the view, reading the subtree first
    // (readSubtree), so the expansions read nothing more. The view shows this model.
    bool expandSubtree(QTreeView *view, const QModelIndex &index);

    // The folders whose nodes are expanded in the attached view, each after its parent; with
    // expandFolders after a load() a view opens again as it was.
    QList<qint64> expandedFolders() const;
    // Expands the nodes of those folders (and the root when it is among them) in the view, reading
    // their levels top down: one statement for each depth, however many folders each holds, so the
    // expansions read nothing more. A folder the table no longer holds within reach is left out.
    // False, with lastError(), when a read failed. The view shows this model.
    bool expandFolders(QTreeView *view, const QList<qint64> &folderIds);
    // Expands the ancestors of a node the tree holds, the root first, reading nothing: the node is
    // shown as the tree holds it. The view shows this model.
    void showNode(QTreeView *view, const QModelIndex &index);

    // The node a drag would drop on, shown with that background; an invalid index marks none.
    void markNode(const QModelIndex &index, const QBrush &background);

    // Shows the tree in the view (without a heading): an expanded node refreshes and shows the open
    // folder, and a selected folder node shows the open folder too (the root does not). The view's
    // "*" key, which expands the current node and everything below it, goes through expandSubtree.
    void attach(QTreeView *view);

    // The pictures of a folder: closed, and open (expanded or selected).
    static QIcon folderIcon();
    static QIcon openFolderIcon();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // A read failed (load, an expansion, revealFolder), with the reason.
    void readFailed(const QString &error);

private:
    struct Node;
    struct FolderRow {
        qint64 id = 0;
        QString description;
        qint64 parent = 0;
    };

    QSqlDatabase database() const;
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const Node *node) const;
    bool failed(const QString &error);
    // Reads the nodes' sub-folders and theirs in one statement and brings both levels up to date.
    bool readLevels(Node *node);
    bool readLevels(const QList<Node *> &nodes);
    // The sub-folders of the parents and theirs, by parent; nullopt, said as a failed read, when
    // the read failed.
    std::optional<QHash<qint64, QList<FolderRow>>> readTwoLevels(const QList<qint64> &parents);
    // Brings the node's children and their children up to those rows.
    void takeLevels(Node *node, const QHash<qint64, QList<FolderRow>> &byParent);
    // Makes the node's children those rows (in their order), adding the missing, renaming the
    // changed and keeping those gone from the table after them.
    void reconcile(Node *node, const QList<FolderRow> &rows);
    void moveChild(Node *parent, int from, int to);
    // The row a child of that text and ID takes among the parent's other children.
    int orderedRow(const Node *parent, const QString &description, qint64 id, const Node *skip) const;
    void forget(const Node *node);
    void setExpanded(const QModelIndex &index, bool expanded);
    // The folder's chain of IDs up to the top, the folder first; nullopt when it fails.
    std::optional<QList<qint64>> parentChain(qint64 folderId);

    QString m_table;
    QString m_rootText;
    std::optional<QSqlDatabase> m_db;
    std::unique_ptr<Node> m_root;
    QHash<qint64, Node *> m_nodes; // every folder node the tree holds, by ID
    QString m_error;
    // While expandSubtree opens a subtree it has just read (or expandFolders and showNode their
    // nodes): the expansions read nothing.
    bool m_subtreeRead = false;
    qint64 m_marked = -1; // the folder markNode marked
    QBrush m_markBrush;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
