#include "frmTree.h"

#include "CribGlobals.h"
#include "FolderTreeModel.h"

#include <QItemSelection>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <utility>

namespace Crib {

namespace {

// The tables the explorer shows something of.
const QStringList kShownTables = {QStringLiteral("Tools"), QStringLiteral("CheckOutIn"), QStringLiteral("Scrap"),
                                  QStringLiteral("Types"), QStringLiteral("Locations")};

} // namespace

void frmTree::showChanges(const DataChangeList &changes) {
    if (!m_started || m_ownWrite ||
        std::none_of(kShownTables.begin(), kShownTables.end(),
                     [&](const QString &table) { return Touches(changes, table); }))
        return;
    const bool waiting = !m_pendingChanges.isEmpty();
    m_pendingChanges += changes;
    // The code that wrote may still be at work on the explorer's nodes (a move, a new folder's
    // node): the explorer reads again once it has returned, once for all the changes met so far.
    if (!waiting)
        QTimer::singleShot(0, this, &frmTree::refreshShown);
}

void frmTree::refreshShown() {
    const DataChangeList changes = std::exchange(m_pendingChanges, {});
    QModelIndex node = currentNode();
    if (changes.isEmpty() || !node.isValid())
        return;
    const NodeRef nodeRef = refOf(node);
    const QString nodeText = this->nodeText(node);
    QStringList selected;
    for (const int row : selectedRows())
        selected << m_rows->identityOf(row);
    const QString current = m_rows->identityOf(m_list->currentIndex().row());
    const int scroll = m_list->verticalScrollBar()->value();
    const int treeScroll = m_tree->verticalScrollBar()->value();
    const bool treeClicked = gTreeClicked;
    // What was open: the folders by ID; the scrapped view's branches and groups by what they stand
    // for (the checked-out view's places are numbered anew, and it opens its root only).
    const QList<qint64> expandedFolders = m_tree->model() == m_folders ? m_folders->expandedFolders() : QList<qint64>();
    QList<NodeRef> expandedGroups;
    if (m_tree->model() == m_groups)
        for (const QModelIndex &shown : groupNodes())
            if (m_tree->isExpanded(shown))
                expandedGroups << refOf(shown);

    // A tree read again opens the nodes that were open (the folders a level a statement), then goes
    // back to the node, met on the way, and to where the tree was scrolled.
    auto nodeAgain = [&](const std::function<QModelIndex()> &find) {
        m_silent = true;
        if (m_tree->model() == m_folders) {
            m_folders->expandFolders(m_tree, expandedFolders);
        } else {
            for (const NodeRef &ref : std::as_const(expandedGroups))
                if (mstrTreemode != kCheckedOutMode || ref.kind == NodeKind::Root)
                    if (const QModelIndex open = nodeOf(ref); open.isValid())
                        m_tree->expand(open);
        }
        m_silent = false;
        const QModelIndex found = find();
        const QModelIndex again = found.isValid() ? found : rootNode();
        placeOnNode(again);
        m_tree->doItemsLayout();
        m_tree->verticalScrollBar()->setValue(treeScroll);
        return again;
    };
    if (folderView()) {
        const FolderTable table = FolderTableOf(mstrTreemode);
        if (Touches(changes, FolderTableName(table))) {
            if (table == FolderTable::Types)
                initTreetype();
            else
                initTreeLocation();
            node = nodeAgain([&] { return nodeOf(nodeRef); });
        }
        if (node.isValid())
            listFolder(node, table);
    } else if (mstrTreemode == kCheckedOutMode) {
        // The descriptions are numbered anew by each load: the node is found by its text.
        initTreeCheckedOut();
        node = nodeAgain([&] { return nodeRef.kind == NodeKind::Root ? QModelIndex() : nodeOfText(nodeText); });
        if (node.isValid())
            ListByCheckedOut(node);
    } else if (mstrTreemode == kScrapMode) {
        initTreeScrap();
        node = nodeAgain([&] { return nodeOf(nodeRef); });
        if (node.isValid())
            ListByScrap(node);
    }

    QItemSelection selection;
    for (int row = 0; row < m_rows->size(); ++row) {
        const QString identity = m_rows->identityOf(row);
        if (selected.contains(identity))
            selection.select(m_rows->index(row, 0), m_rows->index(row, m_rows->columnCount() - 1));
        if (!current.isEmpty() && identity == current)
            m_list->selectionModel()->setCurrentIndex(m_rows->index(row, 0), QItemSelectionModel::NoUpdate);
    }
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_list->verticalScrollBar()->setValue(scroll);
    gTreeClicked = treeClicked;
}

} // namespace Crib
