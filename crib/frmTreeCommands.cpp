#include "frmTree.h"

#include "CribGlobals.h"
#include "CribMoveWindows.h"
#include "CribMoves.h"
#include "CribWrites.h"
#include "FolderTreeModel.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WindowRegistry.h"
#include "frmFind.h"
#include "frmFolderNewEdit.h"
#include "frmToolNewEdit.h"
#include "mdiMain.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace Crib {

namespace {

const QString kFindName = QStringLiteral("frmFind");

} // namespace

// ---- commands ----

void frmTree::cmdNew_Press() {
    if (mstrTreemode == kScrapMode || mstrTreemode == kCheckedOutMode) {
        info(QStringLiteral(
            "To add a tool use the New button while in the View by Type or View by Location mode. "));
        return;
    }
    if (!m_mdi)
        return;
    m_mdi->mnuTreeNewLocation->setVisible(mstrTreemode == kLocationMode);
    m_mdi->mnuTreeNewType->setVisible(mstrTreemode == kTypeMode);
    m_mdi->mnuTreeNew->popup(m_cmdNew->mapToGlobal(QPoint(0, m_cmdNew->height())));
}


void frmTree::cmdDelete_Click() {
    const int row = selectedRow();
    if (!currentNode().isValid() && row < 0) {
        info(QStringLiteral("Please select a tool to delete."));
        return;
    }
    if (mstrTreemode == kScrapMode && m_rows->isFolder(row)) {
        info(QStringLiteral("Please select a tool to delete."));
        return;
    }
    TreeDeleteItems();
}

namespace {
// What a move window is told of a row of the list: the tool (a restore's Scrap row) and its texts.
ToolShown shownTool(const ToolListModel &rows, int row, const QString &location) {
    ToolShown tool;
    tool.id = rows.numberOf(row);
    tool.description = rows.text(row, 0);
    tool.partNumber = rows.text(row, 1);
    tool.location = location;
    tool.checkedOut = rows.stateOf(row) == RowState::CheckedOut;
    return tool;
}
} // namespace

void frmTree::cmdScrapTool_Click() {
    const int row = selectedRow();
    if (row < 0 || gTreeClicked) {
        info(QStringLiteral("Please select a tool to scrap."));
        offerFirstRow();
        return;
    }
    if (m_rows->isFolder(row)) {
        info(QStringLiteral("Please select a tool to scrap."));
        return;
    }
    if (m_rows->stateOf(row) == RowState::Scrapped) {
        info(QStringLiteral("The selected tool has already been scrapped."));
        return;
    }
    if (m_rows->toolIdOf(row)) {
        const QScopedValueRollback<bool> own(m_ownWrite, true);
        // The checked-out view's third cell is the date out, not the location.
        frmScrap scrap(shownTool(*m_rows, row, mstrTreemode == kCheckedOutMode ? QString() : m_rows->text(row, 3)),
                       this);
        scrap.exec();
        if (scrap.refused()) {
            listAgain();
        } else if (scrap.result() == QDialog::Accepted) {
            const int scrapped = selectedRow();
            if (scrapped >= 0)
                m_rows->removeRow(scrapped);
            if (mstrTreemode == kCheckedOutMode && m_rows->size() == 0)
                ViewByCheckedOut();
            m_list->setFocus();
        }
    }
}

void frmTree::cmdFind_Click() {
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->showNormal();
    auto *find = WindowRegistry::instance().open<frmFind>(kFindName);
    if (!find)
        return;
    find->Startup(mstrTreemode, m_mdi);
    connect(find, &frmFind::goToFound, this, &frmTree::showFound, Qt::UniqueConnection);
    connect(this, &frmTree::TreeModeChanged, find, &frmFind::setTreeMode, Qt::UniqueConnection);
    connect(this, &frmTree::FormUnload, find, &frmFind::cmdClose_Click, Qt::UniqueConnection);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(find->parentWidget()))
        frame->raise();
    find->raise();
}

void frmTree::showFound(const FindTarget &target) {
    const bool location = mstrTreemode == kLocationMode;
    const QString path = location && !target.locationPath.isEmpty() ? target.locationPath : target.typePath;
    const auto folderFamily = [](const QString &mode) { return mode == kTypeMode || mode == kLocationMode; };
    QModelIndex node;
    // A row leads only into the view it was found in; a type or location row into either folder view.
    if (target.mode == mstrTreemode || (folderFamily(target.mode) && folderFamily(mstrTreemode))) {
        if (!target.nodeText.isEmpty()) {
            node = nodeOfText(target.nodeText);
        } else {
            const QString key = location ? target.locationNode : target.typeNode;
            if (!key.isEmpty())
                node = nodeOfKey(key);
        }
    }
    if (!node.isValid()) {
        ShowMessage(
            QStringLiteral("Unable to find the tree node ") + path +
                QStringLiteral(". Make sure that the View mode has not changed since you ran this search. If "
                               "so, please click on the Start button to refresh the results."),
            QMessageBox::Information, QMessageBox::Ok, kExplorerCaption);
        return;
    }
    selectNode(node);
    selectListRow(target.rowKeys, target.rowText);
}

void frmTree::cmdClose_Click() {
    close();
}

QModelIndex frmTree::findNode(const QModelIndex &start, const QString &text, Qt::CaseSensitivity comparison) {
    if (!start.isValid())
        return {};
    const QPersistentModelIndex top = start;
    if (top.model() == m_folders && !m_folders->readSubtree(top))
        return {};
    QAbstractItemModel *model = m_tree->model();
    QList<QModelIndex> pending{top};
    while (!pending.isEmpty()) {
        const QModelIndex node = pending.takeFirst();
        if (nodeText(node).contains(text, comparison))
            return node;
        QList<QModelIndex> children;
        for (int row = 0; row < model->rowCount(node); ++row)
            children << model->index(row, 0, node);
        pending = children + pending;
    }
    return {};
}

void frmTree::SelectNodeByText(const QString &text, const QString &mode) {
    if (mode != kCheckedOutMode && mode != kScrapMode)
        return;
    const QModelIndex node = nodeOfText(text);
    selectNode(node.isValid() ? node : rootNode());
}

void frmTree::cmdRefresh_Click() {
    const QModelIndex selected = currentNode();
    if (!selected.isValid() || nodeText(selected).isEmpty()) {
        ShowMessage(QStringLiteral("No item selected in tree or list"));
        return;
    }
    // The node is found again by what it stands for, so a folder renamed elsewhere is still the one
    // shown, and one deleted elsewhere gives the root. Checked-out descriptions are numbered anew by
    // each load, so that view finds its node by the exact description.
    const NodeRef ref = refOf(selected);
    const QString text = nodeText(selected);
    m_lastTreeButton = Qt::LeftButton;
    if (mstrTreemode == kTypeMode) {
        ViewByType();
        if (const QModelIndex node = nodeOf(ref); node.isValid() && node != rootNode())
            selectNode(node);
    } else if (mstrTreemode == kLocationMode) {
        // The location tree is not read again: the folder is listed again, or the root when it is
        // gone from the table.
        QString error;
        std::optional<bool> exists = true;
        if (ref.kind == NodeKind::Folder)
            exists = StatementHasRow(gDatabase(), QStringLiteral("SELECT ID FROM Locations WHERE ID = ?"),
                                     {ref.id}, &error);
        if (!exists)
            return readFailed(error);
        selectNode(*exists ? selected : rootNode());
    } else if (mstrTreemode == kScrapMode) {
        ViewByScrap();
        if (const QModelIndex node = nodeOf(ref); node.isValid() && node != rootNode())
            selectNode(node);
    } else if (mstrTreemode == kCheckedOutMode) {
        ViewByCheckedOut();
        if (ref.kind != NodeKind::Root)
            SelectNodeByText(text, kCheckedOutMode);
    }
}

// ---- editors ----

void frmTree::cmdEdit_Click() {
    const QModelIndex node = currentNode();
    const int row = selectedRow();
    if (!node.isValid() && row < 0) {
        info(QStringLiteral("Please select an item first."));
        return;
    }
    const bool listActive = !gTreeClicked && row >= 0;
    if (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode) {
        const FolderTable table = FolderTableOf(mstrTreemode);
        if (listActive) {
            const RowState state = m_rows->stateOf(row);
            if (state == RowState::CheckedOut)
                info(QStringLiteral("A checked out tool cannot be edited!"));
            else if (state == RowState::InCrib)
                TreeEditTool();
            else
                editFolder(table);
        } else if (node.isValid()) {
            if (refOf(node).kind == NodeKind::Root)
                info(QStringLiteral("You cannot edit this Node"));
            else
                editFolder(table);
        }
    } else if (mstrTreemode == kScrapMode) {
        if (listActive && m_rows->stateOf(row) == RowState::Scrapped)
            info(QStringLiteral("A scrapped tool cannot be edited!"));
        else if (node.isValid())
            info(QStringLiteral("This node cannot be edited."));
    } else if (mstrTreemode == kCheckedOutMode) {
        if (!gTreeClicked)
            info(QStringLiteral("A checked out tool cannot be edited!"));
    }
}

void frmTree::mdi_TreeNewTool() {
    const QString refusal = QStringLiteral("Please select a tool ") + mstrTreemode + QStringLiteral(" first.");
    const QModelIndex node = currentNode();
    const NodeRef ref = refOf(node);
    if (!folderView() || ref.kind != NodeKind::Folder) {
        info(refusal);
        return;
    }
    const std::optional<qint64> folderId = ref.id;
    const QString path = fullPath(node);
    bool saved = false;
    {
        const QScopedValueRollback<bool> own(m_ownWrite, true);
        frmToolNewEdit editor(this);
        if (mstrTreemode == kTypeMode)
            editor.Startup(QStringLiteral("New"), true, false, 0, *folderId, 0, path, QString(), saved);
        else
            editor.Startup(QStringLiteral("New"), false, true, 0, 0, *folderId, QString(), path, saved);
    }
    if (saved) {
        if (const QModelIndex again = nodeOf(ref); again.isValid()) {
            m_tree->expand(again);
            tvMain_NodeClick(again);
        }
    }
}

void frmTree::TreeEditTool() {
    const int row = selectedRow();
    const std::optional<qint64> toolId = m_rows->toolIdOf(row);
    if (!toolId || m_rows->stateOf(row) != RowState::InCrib)
        return;
    bool saved = false;
    {
        const QScopedValueRollback<bool> own(m_ownWrite, true);
        frmToolNewEdit editor(this);
        editor.Startup(QStringLiteral("Edit"), false, false, *toolId, 0, 0, m_rows->text(row, 2),
                       m_rows->text(row, 3), saved);
    }
    if (saved) {
        if (const QModelIndex node = currentNode(); node.isValid()) {
            m_tree->expand(node);
            tvMain_NodeClick(node);
        }
    }
}

void frmTree::openFolderEditor(FolderTable table, const QString &mode, qint64 folderId, const QString &text,
                               qint64 parentId, const QString &parentPath, bool &saved) {
    const QScopedValueRollback<bool> own(m_ownWrite, true);
    frmFolderNewEdit editor(table, this);
    editor.Startup(mode, folderId, text, parentId, parentPath, saved);
    for (const FolderEditor::SavedFolder &folder : editor.savedFolders()) {
        if (mode == QLatin1String("New"))
            folderAdded(parentId, folder.id, folder.name);
        else
            folderRenamed(folder.id, folder.name);
    }
}

void frmTree::editFolder(FolderTable table) {
    const QModelIndex node = currentNode();
    const int row = selectedRow();
    if (gTreeClicked ? !node.isValid() : row < 0)
        return;
    const std::optional<qint64> folderId =
        gTreeClicked ? (refOf(node).kind == NodeKind::Folder ? std::optional<qint64>(refOf(node).id) : std::nullopt)
                     : (m_rows->isFolder(row) ? m_rows->numberOf(row) : std::nullopt);
    if (!folderId || *folderId == 0)
        return;
    const QString text = gTreeClicked ? nodeText(node) : m_rows->text(row, 0);
    bool saved = false;
    openFolderEditor(table, QStringLiteral("Edit"), *folderId, text, 0, QString(), saved);
}

void frmTree::TreeEditType() {
    editFolder(FolderTable::Types);
}

void frmTree::TreeEditLocation() {
    editFolder(FolderTable::Locations);
}

void frmTree::mdi_TreeNewType() {
    const QString refusal = QStringLiteral("Please select a tool ") + mstrTreemode + QStringLiteral(" first.");
    qint64 parentId = 0;
    QString parentPath;
    if (gTreeClicked) {
        const QModelIndex node = currentNode();
        const NodeRef ref = refOf(node);
        if (!node.isValid() || node.model() != m_folders) {
            info(refusal);
            return;
        }
        parentId = ref.id;
        parentPath = fullPath(node);
    } else {
        const int row = selectedRow();
        const std::optional<qint64> id = m_rows->numberOf(row);
        if (!id) {
            info(refusal);
            return;
        }
        // The row's own record says where the new type goes: beside a tool in that tool's type, beside
        // a folder in that folder's parent.
        QString error;
        const std::optional<qint64> parent = m_rows->isFolder(row)
                                                 ? FolderParent(gDatabase(), FolderTable::Types, *id, &error)
                                                 : ToolFolder(gDatabase(), FolderTable::Types, *id, &error);
        const std::optional<QString> name =
            parent ? FolderDescription(gDatabase(), FolderTable::Types, *parent, &error) : std::nullopt;
        if (!name)
            return readFailed(error);
        parentId = *parent;
        parentPath = *name;
    }
    bool saved = false;
    openFolderEditor(FolderTable::Types, QStringLiteral("New"), 0, QString(), parentId, parentPath, saved);
}

void frmTree::mdi_TreeNewLocation() {
    const QModelIndex node = currentNode();
    if (!node.isValid() || node.model() != m_folders) {
        info(QStringLiteral("Please select a tool ") + mstrTreemode + QStringLiteral(" first."));
        return;
    }
    const NodeRef ref = refOf(node);
    bool saved = false;
    openFolderEditor(FolderTable::Locations, QStringLiteral("New"), 0, QString(), ref.id, fullPath(node), saved);
    if (!saved)
        return;
    if (ref.kind == NodeKind::Root) {
        rebuildFolderTree(0);
    } else if (const QModelIndex again = nodeOf(ref); again.isValid()) {
        m_tree->expand(again);
        tvMain_NodeClick(again);
    }
}

void frmTree::folderAdded(qint64 parentId, qint64 folderId, const QString &text) {
    const QModelIndex parent = folderNode(parentId);
    if (!parent.isValid())
        return;
    const QPersistentModelIndex kept = parent;
    m_folders->addFolder(parentId, folderId, text);
    if (currentNode() != kept) {
        m_silent = true;
        m_tree->setCurrentIndex(kept);
        m_silent = false;
    }
    m_tree->expand(kept);
    if (mstrTreemode == kTypeMode)
        ListByType(kept);
    else
        ListByLoc(kept);
}

void frmTree::folderRenamed(qint64 folderId, const QString &text) {
    const int row = selectedRow();
    const bool listActive = !gTreeClicked && row >= 0;
    m_folders->renameFolder(folderId, text);
    if (listActive) {
        if (m_rows->isFolder(row) && m_rows->numberOf(row) == folderId)
            m_rows->setText(row, 0, text);
        return;
    }
    if (const QModelIndex node = currentNode(); node.isValid()) {
        if (mstrTreemode == kTypeMode)
            ListByType(node);
        else
            ListByLoc(node);
    }
}

// ---- movements ----

void frmTree::offerFirstRow() {
    if (m_rows->size() == 0)
        return;
    selectRow(0);
    m_list->setFocus();
}

void frmTree::listAgain() {
    if (const QModelIndex node = currentNode(); node.isValid())
        tvMain_NodeClick(node);
}

void frmTree::BeginCheckOut() {
    const int row = selectedRow();
    if (row < 0) {
        info(QStringLiteral("Please select a tool to Check Out."));
        return offerFirstRow();
    }
    const RowState state = m_rows->stateOf(row);
    if (state == RowState::CheckedOut) {
        ShowMessage(AlreadyOutMessage(), QMessageBox::NoIcon, QMessageBox::Ok, kExplorerCaption);
        return;
    }
    if (state == RowState::Scrapped) {
        ShowMessage(QStringLiteral("The selected tool is scrapped and cannot be Checked Out!"), QMessageBox::NoIcon,
                    QMessageBox::Ok, kExplorerCaption);
        return;
    }
    if (state == RowState::InCrib) {
        const QScopedValueRollback<bool> own(m_ownWrite, true);
        frmCheckOut window(shownTool(*m_rows, row, m_rows->text(row, 3).mid(3)), this);
        window.exec();
        if (window.refused()) {
            listAgain();
        } else if (window.result() == QDialog::Accepted) {
            const int out = selectedRow();
            if (out >= 0) {
                m_rows->setRow(out, m_rows->keyOf(out).replace(0, 1, QStringLiteral("co")), RowState::CheckedOut);
                m_rows->setText(out, 5, window.employeeName());
            }
            m_list->setFocus();
        }
    }
}

void frmTree::BeginCheckIn() {
    const int row = selectedRow();
    if (row < 0) {
        info(QStringLiteral("Please select a tool to Check In."));
        return offerFirstRow();
    }
    const RowState state = m_rows->stateOf(row);
    if (state == RowState::InCrib) {
        ShowMessage(AlreadyInMessage(), QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, kExplorerCaption);
        return;
    }
    if (state == RowState::Scrapped) {
        ShowMessage(QStringLiteral("The selected tool is scrapped and must be restored before using!"),
                    QMessageBox::NoIcon, QMessageBox::Ok, kExplorerCaption);
        return;
    }
    if (state == RowState::CheckedOut) {
        const QScopedValueRollback<bool> own(m_ownWrite, true);
        frmCheckIn window(shownTool(*m_rows, row, QString()), this);
        window.exec();
        if (window.refused()) {
            listAgain();
        } else if (window.result() == QDialog::Accepted) {
            const int in = selectedRow();
            if (mstrTreemode != kCheckedOutMode) {
                if (in >= 0) {
                    m_rows->setText(in, 5, QString());
                    m_rows->setRow(in, m_rows->keyOf(in).replace(0, 2, QStringLiteral("r")), RowState::InCrib);
                }
            } else if (m_rows->size() < 2) {
                ViewByCheckedOut();
            } else if (in >= 0) {
                m_rows->removeRow(in);
            }
            m_list->setFocus();
        }
    }
}

void frmTree::BeginRestore() {
    const int row = selectedRow();
    if (row < 0) {
        info(QStringLiteral("Please select a scrapped tool to restore."));
        return offerFirstRow();
    }
    if (m_rows->stateOf(row) == RowState::Scrapped) {
        const QScopedValueRollback<bool> own(m_ownWrite, true);
        frmScrapRestore window(shownTool(*m_rows, row, QString()), this);
        QTimer::singleShot(0, &window, &frmScrapRestore::showMissing);
        if (window.exec() == QDialog::Accepted) {
            const int restored = selectedRow();
            if (restored >= 0)
                m_rows->removeRow(restored);
            if (m_rows->size() == 0)
                ViewByScrap();
        }
    }
}

void frmTree::TreeDeleteItems() {
    const QString nothing = QStringLiteral("Nothing to delete. Please select the item(s) to delete first.");
    const bool location = mstrTreemode == kLocationMode;
    const FolderTable table = FolderTableOf(mstrTreemode);
    const QString kind = location ? QStringLiteral("location") : QStringLiteral("type");
    const QString folderQuestion = QStringLiteral("You are about to delete a tool ") + kind +
                                   QStringLiteral(". This can not be undone. Are you sure?");
    const QString toolQuestion =
        QStringLiteral("You are about to delete the selected tool.\r\nAll checked in and checked out history will "
                       "also be removed.\r\nThis can not be undone.\r\n Are you sure you want to continue?");
    auto ask = [](const QString &text) {
        return ShowMessage(text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, kExplorerCaption,
                           QMessageBox::No) == QMessageBox::Yes;
    };
    // A folder that holds tools is refused before any question (the delete checks once more).
    auto holdsNoTools = [&](qint64 folderId) {
        QString error;
        const std::optional<bool> tools = FolderHoldsTools(gDatabase(), table, folderId, &error);
        if (!tools)
            info(QStringLiteral(" Unable to delete.\n\nError: ") + error);
        else if (*tools)
            info(FolderHasToolsMessage(table));
        return tools && !*tools;
    };
    QList<qint64> toolIds, folderIds;
    qint64 parentId = 0;
    const bool fromTree = gTreeClicked;
    if (fromTree) {
        const QModelIndex node = currentNode();
        const NodeRef ref = refOf(node);
        if (mstrTreemode == kScrapMode) {
            info(ref.kind == NodeKind::Root ? QStringLiteral("You cannot delete the Tools node.")
                                            : QStringLiteral("Scrapped tools must be deleted individually."));
            return;
        }
        if (mstrTreemode == kCheckedOutMode) {
            info(QStringLiteral("You must check tools in before deleting."));
            return;
        }
        if (ref.kind != NodeKind::Folder) {
            info(nothing);
            return;
        }
        if (m_folders->rowCount(node) > 0) {
            info(QStringLiteral("Cannot delete folders that contain sub folders"));
            return;
        }
        if (!holdsNoTools(ref.id))
            return;
        if (!ask(folderQuestion))
            return;
        folderIds << ref.id;
        parentId = m_folders->folderIdOf(node.parent());
    } else {
        int processed = 0, deleted = 0;
        bool asked = false;
        for (const int row : selectedRows()) {
            const RowState state = m_rows->stateOf(row);
            if (state == RowState::InCrib) {
                if (const auto id = m_rows->toolIdOf(row))
                    toolIds << *id;
            } else if (state == RowState::Scrapped) {
                if (!asked && !ask(toolQuestion))
                    return;
                asked = true;
                ++processed;
                const WriteOutcome outcome = DeleteScrappedTool(gDatabase(), m_rows->numberOf(row).value_or(0));
                if (outcome.done())
                    ++deleted;
                else
                    ShowMessage(outcome.message, QMessageBox::NoIcon, QMessageBox::Ok, QStringLiteral("Cribhall"));
            } else if (state == RowState::CheckedOut || state == RowState::CheckedOutGroup) {
                if (m_rows->stateOf(selectedRow()) == RowState::CheckedOut)
                    info(CheckInBeforeDeleteMessage());
                return;
            } else if (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode) {
                const std::optional<qint64> id = m_rows->numberOf(row);
                if (!id)
                    continue;
                // The list's folders are the children of the node listed: the tree has read theirs.
                if (const QModelIndex node = folderNode(*id); node.isValid() && m_folders->rowCount(node) > 0) {
                    info(FolderHasSubFoldersMessage(table));
                    return;
                }
                if (!holdsNoTools(*id))
                    return;
                folderIds << *id;
            }
        }
        if (processed > 0 && deleted > 0) {
            const NodeRef ref = refOf(currentNode());
            ViewByScrap();
            if (const QModelIndex node = nodeOf(ref); node.isValid())
                selectNode(node);
            if (deleted == processed)
                ShowMessage(QStringLiteral("Selected Scrapped Tool(s) deleted."), QMessageBox::NoIcon, QMessageBox::Ok,
                            kExplorerCaption);
            else
                ShowMessage(QStringLiteral("One or more Scrapped Tools could not be deleted"), QMessageBox::Warning,
                            QMessageBox::Ok, kExplorerCaption);
            return;
        }
        if (processed > 0)
            return;
        if (toolIds.isEmpty() && folderIds.isEmpty()) {
            info(nothing);
            return;
        }
        const QString question =
            !toolIds.isEmpty() && !folderIds.isEmpty() ? toolQuestion
            : folderIds.isEmpty()
                ? QStringLiteral("You are about to delete selected tool(s) on the list.\r\nAll checked in and checked "
                                 "out history will also be removed.\r\nThis can not be undone. Are you sure?")
                : folderQuestion;
        if (!ask(question))
            return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WriteOutcome outcome = DeleteToolsAndFolders(gDatabase(), table, toolIds, folderIds);
    QApplication::restoreOverrideCursor();
    if (!outcome.done()) {
        info(outcome.message);
        if (outcome.result == WriteResult::Refused)
            listAgain();
        return;
    }
    if (fromTree) {
        rebuildFolderTree(parentId);
    } else if (refOf(currentNode()).kind == NodeKind::Root) {
        rebuildFolderTree(0);
    } else {
        listAgain();
    }
}

} // namespace Crib
