#include "frmTree.h"

#include "CribGlobals.h"
#include "CribMoves.h"
#include "MessageBox.h"
#include "mdiMain.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
namespace Crib {

namespace {

// What a drag inside the explorer carries: nothing but its mark, as the explorer keeps the rest.
const QString kDragFormat = QStringLiteral("application/x-tavex-crib-move");

} // namespace

// ---- mouse and pop-ups ----

bool frmTree::eventFilter(QObject *watched, QEvent *event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    const bool folderView = mstrTreemode == kTypeMode || mstrTreemode == kLocationMode;
    const bool onTree = watched == m_tree->viewport();
    const bool onList = watched == m_list->viewport();
    if ((onTree || onList) && folderView) {
        if (press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            m_dragKey = onTree ? keyOf(m_tree->itemAt(at)) : m_rows->keyOf(m_list->indexAt(at).row());
            m_pressPos = at;
        } else if (release) {
            m_dragKey.clear();
        } else if (event->type() == QEvent::MouseMove && !m_dragKey.isEmpty()) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                if (onTree) {
                    // A tree drag starts once the pointer reaches another node; until then the move
                    // changes no selection.
                    QTreeWidgetItem *over = m_tree->itemAt(mouse->position().toPoint());
                    if (over && keyOf(over) != m_dragKey) {
                        beginTreeDrag(nodeOfKey(m_dragKey));
                        startDrag(m_tree);
                    }
                    return true;
                }
                if ((mouse->position().toPoint() - m_pressPos).manhattanLength() >=
                    QApplication::startDragDistance()) {
                    beginListDrag();
                    startDrag(m_list);
                    return true;
                }
            }
        }
    }
    if (onTree && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!folderView || !drag->mimeData()->hasFormat(kDragFormat) || (!m_treeDrag && !m_listDrag)) {
            drag->ignore();
            return true;
        }
        setDropNode(m_tree->itemAt(drag->position().toPoint()));
        drag->acceptProposedAction();
        return true;
    }
    if (onTree && event->type() == QEvent::DragLeave) {
        setDropNode(nullptr);
        return true;
    }
    if (onTree && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (folderView && drop->mimeData()->hasFormat(kDragFormat)) {
            drop->acceptProposedAction();
            QTreeWidgetItem *target = m_tree->itemAt(drop->position().toPoint());
            // The move may show a message: it runs once the drag has ended.
            const QString targetKey = keyOf(target);
            QTimer::singleShot(0, this, [this, targetKey] { dropOnTree(nodeOfKey(targetKey)); });
        } else {
            drop->ignore();
        }
        return true;
    }
    if (watched == m_tree->viewport() && (press || release)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (press) {
            m_lastTreeButton = mouse->button();
            // Only the folder views take the node under the pointer at the press; the selection
            // change lists it unless the button was the right one.
        } else if (mouse->button() == Qt::RightButton) {
            if (mouse->button() == Qt::RightButton &&
                (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode)) {
                if (QTreeWidgetItem *node = m_tree->itemAt(mouse->position().toPoint())) {
                    m_silent = true;
                    m_tree->setCurrentItem(node);
                    m_silent = false;
                    gTreeClicked = true;
                }
            }
            showTreePopup();
        }
    } else if (watched == m_list->viewport() && (press || release)) {
        gTreeClicked = false;
        if (release && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            showListPopup();
    }
    return QWidget::eventFilter(watched, event);
}

void frmTree::showTreePopup() {
    if (!m_mdi)
        return;
    QMenu *menu = mstrTreemode == kTypeMode       ? m_mdi->mnuTreePopType
                  : mstrTreemode == kLocationMode ? m_mdi->mnuTreePopLoc
                  : mstrTreemode == kScrapMode    ? m_mdi->mnuTreePopScrap
                                                  : nullptr;
    if (menu)
        menu->popup(QCursor::pos());
}

void frmTree::showListPopup() {
    const int row = selectedRow();
    if (row < 0 || !m_mdi)
        return;
    QMenu *menu = nullptr;
    switch (m_rows->stateOf(row)) {
    case RowState::InCrib:
        menu = m_mdi->mnuTreePopTool;
        break;
    case RowState::Scrapped:
        menu = m_mdi->mnuListPopScrap;
        break;
    case RowState::CheckedOut:
        menu = m_mdi->mnuListCheckIn;
        break;
    case RowState::Folder:
    case RowState::CheckedOutGroup:
        break;
    }
    if (menu)
        menu->popup(QCursor::pos());
}

// ---- drag and drop ----

void frmTree::beginTreeDrag(QTreeWidgetItem *node) {
    m_listDrag = false;
    m_treeDrag = node != nullptr;
    m_draggedKey = keyOf(node);
}

void frmTree::beginListDrag() {
    m_treeDrag = false;
    m_draggedKey.clear();
    m_listDrag = true;
}

void frmTree::startDrag(QWidget *source) {
    auto *drag = new QDrag(source);
    auto *mime = new QMimeData;
    mime->setData(kDragFormat, QByteArray());
    drag->setMimeData(mime);
    drag->setPixmap(CribImage(source == m_tree ? kImageFolder : kImageTool).pixmap(16, 16));
    drag->exec(Qt::MoveAction);
    m_dragKey.clear();
    setDropNode(nullptr);
}

void frmTree::setDropNode(QTreeWidgetItem *node) {
    if (QTreeWidgetItem *old = nodeOfKey(m_dropKey))
        old->setBackground(0, QBrush());
    m_dropKey = keyOf(node);
    if (node)
        node->setBackground(0, palette().highlight().color().lighter(160));
}

void frmTree::endDrag() {
    setDropNode(nullptr);
    m_dragKey.clear();
    m_draggedKey.clear();
    m_treeDrag = false;
    m_listDrag = false;
}

bool frmTree::dropOnTree(QTreeWidgetItem *target) {
    if (mstrTreemode != kTypeMode && mstrTreemode != kLocationMode)
        return false;
    if (m_listDrag)
        return MoveListItems(target);
    if (m_treeDrag)
        return MoveTreeFolder(target);
    return false;
}

void frmTree::rebuildFolderTree(const QString &selectKey) {
    if (mstrTreemode == kTypeMode)
        initTreetype();
    else
        initTreeLocation();
    QTreeWidgetItem *node = nodeOfKey(selectKey);
    selectNode(node ? node : m_tree->topLevelItem(0));
}

bool frmTree::MoveTreeFolder(QTreeWidgetItem *target) {
    QTreeWidgetItem *dragged = nodeOfKey(m_draggedKey);
    const QString selectedKey = keyOf(m_tree->currentItem());
    if (!target || !dragged) {
        endDrag();
        return false;
    }
    bool ownChild = dragged == m_tree->topLevelItem(0);
    for (QTreeWidgetItem *up = target; up && !ownChild; up = up->parent())
        ownChild = up == dragged;
    if (ownChild) {
        endDrag();
        info(OwnChildMessage());
        return false;
    }
    const std::optional<qint64> folderId = KeyNumber(keyOf(dragged));
    const std::optional<qint64> targetId = KeyNumber(keyOf(target));
    endDrag();
    if (!folderId || !targetId)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = MoveFolders(gDatabase(), FolderTableOf(mstrTreemode), {*folderId}, *targetId);
    QApplication::restoreOverrideCursor();
    if (!outcome.done()) {
        // The tree may be stale: it is built again from the table as it stands.
        info(outcome.result == WriteResult::Failed
                 ? QStringLiteral("Unable to move the item. ") + outcome.message + QStringLiteral(".")
                 : outcome.message);
        rebuildFolderTree(selectedKey);
        return false;
    }
    m_silent = true;
    if (QTreeWidgetItem *parent = dragged->parent())
        parent->removeChild(dragged);
    target->addChild(dragged);
    target->sortChildren(0, Qt::AscendingOrder);
    m_silent = false;
    return true;
}

bool frmTree::MoveListItems(QTreeWidgetItem *target) {
    const QList<int> selected = selectedRows();
    if (!target || selected.isEmpty()) {
        endDrag();
        return false;
    }
    for (const int row : selected) {
        if (m_rows->stateOf(row) == RowState::CheckedOut) {
            endDrag();
            ShowMessage(QStringLiteral("You must Check In the tool before moving."), QMessageBox::NoIcon,
                        QMessageBox::Ok, kExplorerCaption);
            return false;
        }
    }
    const std::optional<qint64> targetId = KeyNumber(keyOf(target));
    QTreeWidgetItem *source = m_tree->currentItem();
    if (!targetId || source == target) {
        endDrag();
        return false;
    }
    QList<qint64> toolIds, folderIds;
    for (const int row : selected) {
        if (const std::optional<qint64> tool = m_rows->toolIdOf(row)) {
            toolIds << *tool;
            continue;
        }
        const std::optional<qint64> id = KeyNumber(m_rows->keyOf(row));
        if (!id)
            continue;
        if (*id == *targetId) {
            endDrag();
            return false;
        }
        folderIds << *id;
    }
    endDrag();
    if (ShowMessage(QStringLiteral("Move the items to ") + target->text(0) + QStringLiteral("?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, kExplorerCaption) != QMessageBox::Yes)
        return false;
    const QString targetKey = keyOf(target);
    const QString sourceKey = keyOf(source);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = MoveTools(gDatabase(), FolderTableOf(mstrTreemode), toolIds, folderIds, *targetId);
    QApplication::restoreOverrideCursor();
    if (outcome.result == WriteResult::Failed) {
        info(QStringLiteral("Unable to move the items. ") + outcome.message);
        rebuildFolderTree(sourceKey);
        return false;
    }
    if (outcome.result == WriteResult::Refused) {
        info(outcome.message);
        rebuildFolderTree(sourceKey);
        return false;
    }
    if (!outcome.stayed.isEmpty())
        info(ToolsStayedMessage(int(outcome.stayed.size())));
    // The tree keeps moved sub-folders at their old place until it is built again (Refresh).
    if (QTreeWidgetItem *again = nodeOfKey(sourceKey))
        tvMain_NodeClick(again);
    if (QTreeWidgetItem *node = nodeOfKey(targetKey))
        selectNode(node);
    return true;
}

} // namespace Crib
