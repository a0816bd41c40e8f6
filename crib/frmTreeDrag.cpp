#include "frmTree.h"

#include "CribGlobals.h"
#include "CribMoves.h"
#include "FolderTreeModel.h"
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
#include <QTreeView>

namespace Crib {

namespace {

// What a drag inside the explorer carries: nothing but its mark, as the explorer keeps the rest.
const QString kDragFormat = QStringLiteral("application/x-tavex-crib-move");

} // namespace

// ---- mouse and pop-ups ----

bool frmTree::eventFilter(QObject *watched, QEvent *event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    const bool folderView = this->folderView();
    const bool onTree = watched == m_tree->viewport();
    const bool onList = watched == m_list->viewport();
    if ((onTree || onList) && folderView) {
        if (press && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            m_pressedNode = onTree ? QPersistentModelIndex(m_tree->indexAt(at)) : QPersistentModelIndex();
            m_pressedRow = !onTree && m_list->indexAt(at).isValid();
            m_pressPos = at;
        } else if (release) {
            m_pressedNode = QPersistentModelIndex();
            m_pressedRow = false;
        } else if (event->type() == QEvent::MouseMove && (m_pressedNode.isValid() || m_pressedRow)) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton) {
                if (onTree) {
                    // A tree drag starts once the pointer reaches another node; until then the move
                    // changes no selection.
                    const QModelIndex over = m_tree->indexAt(mouse->position().toPoint());
                    if (m_pressedNode.isValid() && over.isValid() && over != m_pressedNode) {
                        beginTreeDrag(m_pressedNode);
                        startDrag(m_tree);
                    }
                    return true;
                }
                if (m_pressedRow && (mouse->position().toPoint() - m_pressPos).manhattanLength() >=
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
        setDropNode(m_tree->indexAt(drag->position().toPoint()));
        drag->acceptProposedAction();
        return true;
    }
    if (onTree && event->type() == QEvent::DragLeave) {
        setDropNode({});
        return true;
    }
    if (onTree && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (folderView && drop->mimeData()->hasFormat(kDragFormat)) {
            drop->acceptProposedAction();
            const QModelIndex target = m_tree->indexAt(drop->position().toPoint());
            // The move may show a message: it runs once the drag has ended.
            const qint64 targetId = target.isValid() ? m_folders->folderIdOf(target) : -1;
            QTimer::singleShot(0, this, [this, targetId] {
                dropOnTree(targetId >= 0 ? folderNode(targetId) : QModelIndex());
            });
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
            if (folderView) {
                if (const QModelIndex node = m_tree->indexAt(mouse->position().toPoint()); node.isValid()) {
                    m_silent = true;
                    m_tree->setCurrentIndex(node);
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

void frmTree::beginTreeDrag(const QModelIndex &node) {
    m_listDrag = false;
    m_treeDrag = node.isValid() && node.model() == m_folders;
    m_draggedFolder = m_treeDrag ? m_folders->folderIdOf(node) : -1;
}

void frmTree::beginListDrag() {
    m_treeDrag = false;
    m_draggedFolder = -1;
    m_listDrag = true;
}

void frmTree::startDrag(QWidget *source) {
    auto *drag = new QDrag(source);
    auto *mime = new QMimeData;
    mime->setData(kDragFormat, QByteArray());
    drag->setMimeData(mime);
    drag->setPixmap(CribImage(source == m_tree ? kImageFolder : kImageTool).pixmap(16, 16));
    drag->exec(Qt::MoveAction);
    m_pressedNode = QPersistentModelIndex();
    m_pressedRow = false;
    setDropNode({});
}

void frmTree::setDropNode(const QModelIndex &node) {
    m_folders->markNode(node, palette().highlight().color().lighter(160));
}

void frmTree::endDrag() {
    setDropNode({});
    m_pressedNode = QPersistentModelIndex();
    m_pressedRow = false;
    m_draggedFolder = -1;
    m_treeDrag = false;
    m_listDrag = false;
}

bool frmTree::dropOnTree(const QModelIndex &target) {
    if (!folderView())
        return false;
    if (m_listDrag)
        return MoveListItems(target);
    if (m_treeDrag)
        return MoveTreeFolder(target);
    return false;
}

void frmTree::rebuildFolderTree(qint64 selectFolder) {
    if (mstrTreemode == kTypeMode)
        initTreetype();
    else
        initTreeLocation();
    const QModelIndex node = folderNode(selectFolder);
    selectNode(node.isValid() ? node : rootNode());
}

bool frmTree::MoveTreeFolder(const QModelIndex &target) {
    const QModelIndex dragged = m_folders->indexOfFolder(m_draggedFolder);
    const qint64 selected = m_folders->folderIdOf(currentNode());
    if (!target.isValid() || target.model() != m_folders || !dragged.isValid()) {
        endDrag();
        return false;
    }
    bool ownChild = dragged == rootNode();
    for (QModelIndex up = target; up.isValid() && !ownChild; up = up.parent())
        ownChild = up == dragged;
    if (ownChild) {
        endDrag();
        info(OwnChildMessage());
        return false;
    }
    const qint64 folderId = m_folders->folderIdOf(dragged);
    const qint64 targetId = m_folders->folderIdOf(target);
    endDrag();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = MoveFolders(gDatabase(), FolderTableOf(mstrTreemode), {folderId}, targetId);
    QApplication::restoreOverrideCursor();
    if (!outcome.done()) {
        // The tree may be stale: it is read again from the table as it stands.
        info(outcome.result == WriteResult::Failed
                 ? QStringLiteral("Unable to move the item. ") + outcome.message + QStringLiteral(".")
                 : outcome.message);
        rebuildFolderTree(selected < 0 ? 0 : selected);
        return false;
    }
    m_silent = true;
    m_folders->moveFolder(folderId, targetId);
    m_silent = false;
    return true;
}

bool frmTree::MoveListItems(const QModelIndex &target) {
    const QList<int> selected = selectedRows();
    if (!target.isValid() || target.model() != m_folders || selected.isEmpty()) {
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
    const qint64 targetId = m_folders->folderIdOf(target);
    const qint64 sourceId = m_folders->folderIdOf(currentNode());
    if (sourceId == targetId) {
        endDrag();
        return false;
    }
    QList<qint64> toolIds, folderIds;
    for (const int row : selected) {
        if (const std::optional<qint64> tool = m_rows->toolIdOf(row)) {
            toolIds << *tool;
            continue;
        }
        const std::optional<qint64> id = m_rows->isFolder(row) ? m_rows->numberOf(row) : std::nullopt;
        if (!id)
            continue;
        if (*id == targetId) {
            endDrag();
            return false;
        }
        folderIds << *id;
    }
    endDrag();
    if (ShowMessage(QStringLiteral("Move the items to ") + nodeText(target) + QStringLiteral("?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, kExplorerCaption) != QMessageBox::Yes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = MoveTools(gDatabase(), FolderTableOf(mstrTreemode), toolIds, folderIds, targetId);
    QApplication::restoreOverrideCursor();
    if (outcome.result == WriteResult::Failed) {
        info(QStringLiteral("Unable to move the items. ") + outcome.message);
        rebuildFolderTree(sourceId < 0 ? 0 : sourceId);
        return false;
    }
    if (outcome.result == WriteResult::Refused) {
        info(outcome.message);
        rebuildFolderTree(sourceId < 0 ? 0 : sourceId);
        return false;
    }
    if (!outcome.stayed.isEmpty())
        info(ToolsStayedMessage(int(outcome.stayed.size())));
    // The tree keeps moved sub-folders at their old place until it is read again (Refresh).
    if (const QModelIndex again = folderNode(sourceId); again.isValid())
        tvMain_NodeClick(again);
    if (const QModelIndex node = folderNode(targetId); node.isValid())
        selectNode(node);
    return true;
}

} // namespace Crib
