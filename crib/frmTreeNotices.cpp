#include "frmTree.h"

#include "CribGlobals.h"

#include <QItemSelection>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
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
    QTreeWidgetItem *node = m_tree->currentItem();
    if (changes.isEmpty() || !node)
        return;
    const QString nodeKey = keyOf(node);
    const QString nodeText = node->text(0);
    QStringList selected;
    for (const int row : selectedRows())
        selected << m_rows->identityOf(row);
    const QString current = m_rows->identityOf(m_list->currentIndex().row());
    const int scroll = m_list->verticalScrollBar()->value();
    const bool treeClicked = gTreeClicked;
    QStringList expanded;
    for (QTreeWidgetItem *shown : std::as_const(m_nodeOrder))
        if (shown->isExpanded())
            expanded << keyOf(shown);

    // A tree built again opens the nodes that were open (the checked-out view's keys are numbered
    // anew, and it opens its root only) and goes back to the node.
    auto nodeAgain = [this, &expanded](QTreeWidgetItem *found) {
        m_silent = true;
        for (const QString &key : std::as_const(expanded))
            if (QTreeWidgetItem *open = mstrTreemode == kCheckedOutMode ? nullptr : nodeOfKey(key))
                open->setExpanded(true);
        m_silent = false;
        QTreeWidgetItem *again = found ? found : m_tree->topLevelItem(0);
        if (again)
            placeOnNode(again);
        return again;
    };
    if (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode) {
        const FolderTable table = FolderTableOf(mstrTreemode);
        if (Touches(changes, FolderTableName(table))) {
            if (table == FolderTable::Types)
                initTreetype();
            else
                initTreeLocation();
            node = nodeAgain(nodeOfKey(nodeKey));
        }
        if (node)
            listFolder(node, table);
    } else if (mstrTreemode == kCheckedOutMode) {
        // The descriptions are numbered anew by each load: the node is found by its text.
        initTreeCheckedOut();
        node = nodeAgain(nodeKey == kRootKey ? nullptr : nodeOfText(nodeText));
        if (node)
            ListByCheckedOut(node);
    } else if (mstrTreemode == kScrapMode) {
        initTreeScrap();
        node = nodeAgain(nodeOfKey(nodeKey));
        if (node)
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
