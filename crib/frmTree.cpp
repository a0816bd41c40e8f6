#include "frmTree.h"

#include "CellTextDelegate.h"
#include "CribGlobals.h"
#include "CribQueryWindows.h"
#include "FolderTreeModel.h"
#include "MessageBox.h"
#include "WindowRegistry.h"
#include "frmSplash.h"
#include "mdiMain.h"
#include "ui_frmTree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QSet>
#include <QTimer>
#include <QTreeView>

namespace Crib {

namespace {

// Twips to pixels, at 15 twips a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

// What a node of the checked-out or scrapped view stands for, under these roles of its item.
enum GroupRole {
    GroupKindRole = Qt::UserRole + 20,
    GroupIdRole,
    GroupNumberRole,
};

} // namespace

void frmTree::info(const QString &text) {
    ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, kExplorerCaption);
}

frmTree::frmTree(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmTree>()) {
    ui->setupUi(this);
    QRadioButton *modes[4] = {ui->optMode0, ui->optMode1, ui->optMode2, ui->optMode3};
    for (int i = 0; i < 4; ++i) {
        m_modes[i] = modes[i];
        connect(m_modes[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    }
    m_split = ui->Split;
    m_lblTree = ui->lblTree;
    m_tree = ui->tvMain;
    m_lblList = ui->lblList;
    m_list = ui->lstToolList;
    m_rows = new ToolListModel(this);
    m_list->setModel(m_rows);
    // A folder's list is drawn anew at every click: each text is laid out once and kept.
    m_list->setItemDelegate(new CellTextDelegate(m_list));
    m_pB = ui->pB;
    m_progress = std::make_unique<PacedProgress>(m_pB);
    m_cmdNew = ui->cmdNew;
    m_folders = new FolderTreeModel(FolderTableName(FolderTable::Types), kRootText, this);
    connect(m_folders, &FolderTreeModel::readFailed, this, &frmTree::readFailed);
    m_folders->attach(m_tree);
    m_groups = new QStandardItemModel(this);
    showModel(m_folders);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    m_split->setSizes({px(3750), px(7200)});
    m_pB->hide();
    connect(ui->cmdQuery, &QPushButton::clicked, this, [this] { ShowCribQuery(this, mstrTreemode); });
    connect(ui->cmdCheckOut, &QPushButton::clicked, this, &frmTree::BeginCheckOut);
    connect(ui->cmdCheckIn, &QPushButton::clicked, this, &frmTree::BeginCheckIn);
    connect(ui->cmdRestoreScrap, &QPushButton::clicked, this, &frmTree::BeginRestore);
    connect(m_cmdNew, &QPushButton::pressed, this, &frmTree::cmdNew_Press);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmTree::cmdDelete_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmTree::cmdEdit_Click);
    connect(ui->cmdRefresh, &QPushButton::clicked, this, &frmTree::cmdRefresh_Click);
    connect(ui->cmdScrapTool, &QPushButton::clicked, this, &frmTree::cmdScrapTool_Click);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmTree::cmdFind_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmTree::cmdClose_Click);

    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        // A click on the node already selected lists it again, as any node click does.
        if (!m_silent && index == m_tree->currentIndex())
            gTreeClicked = true;
    });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (!m_silent)
            tvMain_Expand(index);
    });
    connect(m_list, &QTreeView::doubleClicked, this, [this] { lstToolList_DblClick(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &frmTree::lstToolList_ColumnClick);
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmTree::showChanges);
    m_tree->viewport()->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // Folders and tools are dropped on the tree; the explorer makes the moves itself.
    m_tree->viewport()->setAcceptDrops(true);

    resize(px(11325), px(7125));
    // The load selects the type view, which loads it.
    m_modes[0]->setChecked(true);
    SetListColumns(kTypeMode);
}

frmTree::~frmTree() = default;

void frmTree::Startup(bool showProgress, mdiMain *mdi, frmSplash *splash) {
    if (m_started)
        return;
    m_started = true;
    m_mdi = mdi;
    if (mdi) {
        connect(mdi, &mdiMain::TreeNewTool, this, &frmTree::mdi_TreeNewTool);
        connect(mdi, &mdiMain::TreeNewType, this, &frmTree::mdi_TreeNewType);
        connect(mdi, &mdiMain::TreeNewLocation, this, &frmTree::mdi_TreeNewLocation);
    }
    mstrTreemode.clear();
    // Placed in the middle of the main window's workspace, less its toolbar.
    QWidget *frame = parentWidget() && qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const QSize size(px(11325), px(7125));
    frame->resize(size);
    if (mdi && frame != this) {
        const QSize client = mdi->workspace()->size();
        frame->move(std::max(0, (client.width() - size.width()) / 2),
                    std::max(0, (client.height() - mdi->toolbarHeight() - size.height()) / 2));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (showProgress && splash) {
        splash->setProgress(5);
        splash->setStatus(QStringLiteral("Loading Data from database..."));
        splash->setProgress(40);
        QCoreApplication::processEvents();
    }
    ViewByType();
    if (showProgress && splash)
        splash->setProgress(100);
    QApplication::restoreOverrideCursor();
}

void frmTree::optMode_Click(int index) {
    switch (index) {
    case 0:
        SetListColumns(kTypeMode);
        ViewByType();
        break;
    case 1:
        SetListColumns(kLocationMode);
        ViewByLocation();
        break;
    case 2:
        SetListColumns(kCheckedOutMode);
        ViewByCheckedOut();
        break;
    case 3:
        SetListColumns(kScrapMode);
        ViewByScrap();
        break;
    default:
        break;
    }
}

void frmTree::SetListColumns(const QString &mode) {
    if (!m_rows->setMode(mode))
        return;
    const QList<ToolListModel::Column> columns = ToolListModel::columnsOf(mode);
    for (int i = 0; i < columns.size(); ++i)
        m_list->setColumnWidth(i, px(columns.at(i).twips));
}

void frmTree::readFailed(const QString &error) {
    QApplication::restoreOverrideCursor();
    ShowMessage(error, QMessageBox::Information, QMessageBox::Ok, kExplorerCaption);
}

// ---- trees ----

void frmTree::showModel(QAbstractItemModel *model) {
    if (m_tree->model() == model && m_followed == m_tree->selectionModel())
        return;
    m_silent = true;
    m_tree->setModel(model);
    m_silent = false;
    // Each model gets a selection model of its own from the view.
    m_followed = m_tree->selectionModel();
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_silent && current.isValid())
                    tvMain_NodeClick(current);
            });
}

QModelIndex frmTree::rootNode() const {
    return m_tree->model() ? m_tree->model()->index(0, 0) : QModelIndex();
}

QModelIndex frmTree::currentNode() const {
    return m_tree->currentIndex();
}

QStandardItem *frmTree::groupItem(const QModelIndex &node) const {
    return node.model() == m_groups ? m_groups->itemFromIndex(node) : nullptr;
}

NodeRef frmTree::refOf(const QModelIndex &node) const {
    if (node.model() == m_folders) {
        const qint64 id = m_folders->folderIdOf(node);
        return id == 0 ? NodeRef{} : NodeRef{NodeKind::Folder, id, 0};
    }
    if (const QStandardItem *item = groupItem(node))
        return {NodeKind(item->data(GroupKindRole).toInt()), item->data(GroupIdRole).toLongLong(),
                item->data(GroupNumberRole).toLongLong()};
    return {};
}

QString frmTree::nodeText(const QModelIndex &node) const {
    return node.data().toString();
}

QString frmTree::fullPath(const QModelIndex &node) const {
    QStringList parts;
    for (QModelIndex n = node; n.isValid(); n = n.parent())
        parts.prepend(nodeText(n));
    return parts.join(QLatin1Char('\\'));
}

QModelIndex frmTree::folderNode(qint64 folderId) {
    if (m_tree->model() != m_folders)
        return {};
    const QModelIndex held = m_folders->indexOfFolder(folderId);
    return held.isValid() && m_folders->childrenRead(held) ? held : m_folders->revealFolder(folderId);
}

QModelIndex frmTree::nodeOf(const NodeRef &ref) {
    if (m_tree->model() == m_folders)
        return ref.kind == NodeKind::Root ? rootNode() : ref.kind == NodeKind::Folder ? folderNode(ref.id) : QModelIndex();
    // The groups' trees are small: a walk finds the node.
    for (const QModelIndex &node : groupNodes())
        if (refOf(node) == ref)
            return node;
    return {};
}

QModelIndexList frmTree::groupNodes() const {
    QModelIndexList nodes;
    if (m_groups->rowCount() > 0)
        nodes << m_groups->index(0, 0);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QModelIndex node = nodes.at(i);
        for (int row = 0; row < m_groups->rowCount(node); ++row)
            nodes << m_groups->index(row, 0, node);
    }
    return nodes;
}

QModelIndex frmTree::nodeOfText(const QString &text) const {
    if (m_tree->model() != m_groups)
        return {};
    for (const QModelIndex &node : groupNodes())
        if (nodeText(node) == text)
            return node;
    return {};
}

QString frmTree::keyOfNode(const QModelIndex &node) const {
    if (!node.isValid())
        return {};
    const NodeRef ref = refOf(node);
    switch (ref.kind) {
    case NodeKind::Root:
        return kRootKey;
    case NodeKind::ScrapGroup:
        return ScrapGroupNodeKey(ref.id, ref.number);
    case NodeKind::Folder:
    case NodeKind::CheckedOutGroup:
    case NodeKind::ScrapBranch:
        return FolderNodeKey(ref.id);
    }
    return {};
}

QModelIndex frmTree::nodeOfKey(const QString &key) {
    if (key == kRootKey)
        return rootNode();
    if (const auto group = ScrapGroupOfKey(key); group && mstrTreemode == kScrapMode)
        return nodeOf({NodeKind::ScrapGroup, group->first, group->second});
    const std::optional<qint64> number = KeyNumber(key);
    if (!number)
        return {};
    const NodeKind kind = mstrTreemode == kScrapMode        ? NodeKind::ScrapBranch
                          : mstrTreemode == kCheckedOutMode ? NodeKind::CheckedOutGroup
                                                            : NodeKind::Folder;
    return nodeOf({kind, *number, 0});
}

void frmTree::clearTree() {
    m_silent = true;
    m_groups->clear();
    m_silent = false;
}

QStandardItem *frmTree::addGroupNode(QStandardItem *parent, const NodeRef &ref, const QString &text) {
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(int(ref.kind), GroupKindRole);
    item->setData(ref.id, GroupIdRole);
    item->setData(ref.number, GroupNumberRole);
    // The root shows open; the other nodes are folders, open while selected.
    item->setIcon(ref.kind == NodeKind::Root ? FolderTreeModel::openFolderIcon() : FolderTreeModel::folderIcon());
    if (parent)
        parent->appendRow(item);
    else
        m_groups->appendRow(item);
    return item;
}

void frmTree::selectFirstNode() {
    const QModelIndex root = rootNode();
    if (root.isValid())
        selectNode(root);
}

void frmTree::expandSilently(const QModelIndex &node) {
    m_silent = true;
    if (m_tree->model() == m_folders)
        m_folders->showNode(m_tree, node);
    else
        for (QModelIndex up = node.parent(); up.isValid(); up = up.parent())
            m_tree->expand(up);
    m_silent = false;
}

void frmTree::placeOnNode(const QModelIndex &node) {
    if (!node.isValid())
        return;
    expandSilently(node);
    m_silent = true;
    m_tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
    m_silent = false;
}

void frmTree::selectNode(const QModelIndex &node) {
    if (!node.isValid())
        return;
    const QPersistentModelIndex kept = node;
    placeOnNode(kept);
    // The scrap view reads a branch's nodes again when it is expanded, a folder view the folder's.
    if (!m_tree->isExpanded(kept))
        m_tree->expand(kept);
    m_tree->scrollTo(kept);
    tvMain_NodeClick(kept);
}

namespace {
// The progress bar's text while a tree is built.
const QString kTreeItems = QStringLiteral("Tree Items");
} // namespace

void frmTree::initFolderTree(FolderTable table, const QString &label) {
    m_pB->hide();
    mstrTreemode = table == FolderTable::Types ? kTypeMode : kLocationMode;
    emit TreeModeChanged(mstrTreemode);
    m_lblTree->setText(label);
    clearTree();
    m_silent = true;
    if (m_folders->table() != FolderTableName(table))
        m_folders->setTable(FolderTableName(table), kRootText);
    showModel(m_folders);
    // A failed read is said by the model's signal.
    m_folders->load();
    m_silent = false;
}

void frmTree::initTreetype() {
    initFolderTree(FolderTable::Types, QStringLiteral("Tool Types"));
}

void frmTree::initTreeLocation() {
    initFolderTree(FolderTable::Locations, QStringLiteral("Tool Locations"));
}

void frmTree::initTreeScrap() {
    m_tree->hide();
    clearTree();
    showModel(m_groups);
    mstrTreemode = kScrapMode;
    emit TreeModeChanged(mstrTreemode);
    m_lblTree->setText(QStringLiteral("Tools Scrapped"));
    QStandardItem *root = addGroupNode(nullptr, {}, kRootText);
    QString error;
    const auto branches = ReadScrapBranches(gDatabase(), &error);
    const auto groups = branches ? ReadScrapGroups(gDatabase(), std::nullopt, &error) : std::nullopt;
    m_tree->show();
    if (!groups)
        return readFailed(error);
    if (branches->isEmpty())
        return;
    m_progress->start(int(branches->size() + groups->size()), kTreeItems);
    QHash<qint64, QStandardItem *> byType;
    for (const ScrapBranch &branch : *branches) {
        if (!byType.contains(branch.lineItemType))
            byType.insert(branch.lineItemType,
                          addGroupNode(root, {NodeKind::ScrapBranch, branch.lineItemType, 0}, branch.code));
        m_progress->step();
    }
    // A group whose line-item type has no row has no branch to hang on, and is left out.
    QSet<QPair<qint64, qint64>> added;
    for (const ScrapGroup &group : *groups) {
        QStandardItem *branch = byType.value(group.lineItemType);
        if (branch && !added.contains({group.lineItemType, group.number})) {
            added.insert({group.lineItemType, group.number});
            addGroupNode(branch, {NodeKind::ScrapGroup, group.lineItemType, group.number}, group.text);
        }
        m_progress->step();
    }
    m_progress->finish();
}

void frmTree::initTreeCheckedOut() {
    m_tree->hide();
    clearTree();
    showModel(m_groups);
    mstrTreemode = kCheckedOutMode;
    emit TreeModeChanged(mstrTreemode);
    m_lblTree->setText(QStringLiteral("Tools Checked Out"));
    QStandardItem *root = addGroupNode(nullptr, {}, kRootText);
    QString error;
    const auto descriptions = ReadCheckedOutDescriptions(gDatabase(), &error);
    m_tree->show();
    if (!descriptions)
        return readFailed(error);
    if (!descriptions->isEmpty()) {
        m_progress->start(int(descriptions->size()), kTreeItems);
        for (int n = 0; n < descriptions->size(); ++n) {
            addGroupNode(root, {NodeKind::CheckedOutGroup, n + 1, 0}, descriptions->at(n));
            m_progress->step();
        }
        m_progress->finish();
    }
    root->sortChildren(0, Qt::AscendingOrder);
}

void frmTree::ViewByType() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    initTreetype();
    QApplication::restoreOverrideCursor();
    selectFirstNode();
}

void frmTree::ViewByLocation() {
    if (mstrTreemode == kLocationMode)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    initTreeLocation();
    QApplication::restoreOverrideCursor();
    selectFirstNode();
}

void frmTree::ViewByScrap() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    initTreeScrap();
    QApplication::restoreOverrideCursor();
    selectFirstNode();
}

void frmTree::ViewByCheckedOut() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    initTreeCheckedOut();
    QApplication::restoreOverrideCursor();
    selectFirstNode();
}

void frmTree::tvMain_NodeClick(const QModelIndex &node) {
    if (!node.isValid())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gTreeClicked = true;
    if (m_lastTreeButton != Qt::RightButton) {
        if (mstrTreemode == kTypeMode)
            ListByType(node);
        else if (mstrTreemode == kLocationMode)
            ListByLoc(node);
        else if (mstrTreemode == kCheckedOutMode)
            ListByCheckedOut(node);
        else if (mstrTreemode == kScrapMode)
            ListByScrap(node);
    }
    QApplication::restoreOverrideCursor();
}

void frmTree::tvMain_Expand(const QModelIndex &node) {
    QStandardItem *branch = groupItem(node);
    if (!branch || mstrTreemode != kScrapMode || refOf(node).kind != NodeKind::ScrapBranch)
        return;
    const qint64 type = refOf(node).id;
    QString error;
    const auto groups = ReadScrapGroups(gDatabase(), type, &error);
    if (!groups)
        return readFailed(error);
    // The branch's nodes are brought up to what Scrap holds now: new ones added, names taken. The
    // expansion may be part of selecting one of them, so those gone are removed only afterwards,
    // and never the selected node.
    QList<qint64> gone;
    QHash<qint64, QStandardItem *> shown;
    for (int i = 0; i < branch->rowCount(); ++i) {
        QStandardItem *child = branch->child(i);
        gone << child->data(GroupNumberRole).toLongLong();
        shown.insert(gone.last(), child);
    }
    m_silent = true;
    for (const ScrapGroup &group : *groups) {
        gone.removeAll(group.number);
        if (QStandardItem *existing = shown.value(group.number))
            existing->setText(group.text);
        else
            shown.insert(group.number, addGroupNode(branch, {NodeKind::ScrapGroup, type, group.number}, group.text));
    }
    branch->sortChildren(0, Qt::AscendingOrder);
    m_silent = false;
    if (gone.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, type, gone] {
        m_silent = true;
        for (const qint64 number : gone) {
            const QModelIndex child = nodeOf({NodeKind::ScrapGroup, type, number});
            if (child.isValid() && child != m_tree->currentIndex())
                m_groups->removeRow(child.row(), child.parent());
        }
        m_silent = false;
    });
}

// ---- list ----

void frmTree::startList(const QModelIndex &node, bool cutLabel) {
    m_rows->clear();
    m_lblList->setText(ContentsLabel(fullPath(node), cutLabel));
}

void frmTree::addRows(const QList<CribRow> &rows, const QString &progressText) {
    if (rows.isEmpty())
        return;
    // The rows go to the model at once: one insertion, with the view's bookkeeping once, too soon
    // over for the bar to show.
    m_progress->start(int(rows.size()), progressText);
    m_rows->append(rows);
}

void frmTree::endList() {
    m_progress->finish();
    applySort();
}

void frmTree::applySort() {
    if (m_sortOn)
        m_rows->sort(m_sortColumn, m_sortOrder);
}

void frmTree::lstToolList_ColumnClick(int column) {
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    m_sortOn = true;
    applySort();
}

void frmTree::ListByType(const QModelIndex &node) {
    listFolder(node, FolderTable::Types);
}

void frmTree::ListByLoc(const QModelIndex &node) {
    listFolder(node, FolderTable::Locations);
}

void frmTree::listFolder(const QModelIndex &node, FolderTable table) {
    startList(node, false);
    if (node.model() != m_folders)
        return endList();
    QString error;
    const auto rows = ReadFolderRows(gDatabase(), table, m_folders->folderIdOf(node), &error);
    if (!rows) {
        endList();
        return readFailed(error);
    }
    QList<CribRow> folders, tools;
    for (const CribRow &row : *rows)
        (row.image == kImageFolder ? folders : tools).append(row);
    addRows(folders, QStringLiteral("List View Types"));
    addRows(tools, QStringLiteral("List View Tools"));
    endList();
}

void frmTree::ListByCheckedOut(const QModelIndex &node) {
    startList(node, true);
    QString error;
    if (refOf(node).kind == NodeKind::Root) {
        const auto descriptions = ReadCheckedOutDescriptions(gDatabase(), &error);
        if (!descriptions) {
            endList();
            return readFailed(error);
        }
        addRows(CheckedOutDescriptionRows(*descriptions), QStringLiteral("List View Checked Out"));
        return endList();
    }
    const auto rows = ReadCheckedOutTools(gDatabase(), nodeText(node), &error);
    if (!rows) {
        endList();
        return readFailed(error);
    }
    addRows(*rows, QStringLiteral("List View Tools Checked Out"));
    endList();
}

void frmTree::ListByScrap(const QModelIndex &node) {
    startList(node, true);
    QString error;
    const NodeRef ref = refOf(node);
    std::optional<QList<CribRow>> rows;
    if (ref.kind == NodeKind::Root) {
        if (m_groups->rowCount(node) > 0) {
            const auto branches = ReadScrapBranches(gDatabase(), &error);
            if (branches)
                rows = ScrapBranchRows(*branches);
        } else {
            rows = QList<CribRow>();
        }
    } else if (ref.kind == NodeKind::ScrapGroup) {
        rows = ReadScrappedTools(gDatabase(), ref.id, ref.number, &error);
    } else if (ref.kind == NodeKind::ScrapBranch) {
        const auto groups = ReadScrapGroups(gDatabase(), ref.id, &error);
        if (groups)
            rows = ScrapGroupRows(*groups);
    } else {
        rows = QList<CribRow>();
    }
    if (!rows) {
        endList();
        return readFailed(error);
    }
    addRows(*rows, QStringLiteral("List View Scrap"));
    endList();
}

int frmTree::selectedRow() const {
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid() && m_list->selectionModel()->isRowSelected(current.row()))
        return current.row();
    const QList<int> selected = selectedRows();
    return selected.isEmpty() ? -1 : selected.first();
}

QList<int> frmTree::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void frmTree::selectRow(int row) {
    const QModelIndex index = m_rows->index(row, 0);
    if (!index.isValid())
        return;
    m_list->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

bool frmTree::selectListRow(const QStringList &keys, const QString &rowText) {
    if (m_rows->size() == 0)
        return false;
    m_list->clearSelection();
    for (int row = 0; row < m_rows->size(); ++row) {
        const bool match = rowText.isEmpty() ? keys.contains(m_rows->keyOf(row))
                                             : (m_rows->isFolder(row) && m_rows->text(row, 0) == rowText);
        if (match) {
            selectRow(row);
            return true;
        }
    }
    return false;
}

void frmTree::lstToolList_DblClick() {
    const int row = selectedRow();
    if (!m_rows->isFolder(row))
        return;
    // A folder row opens its folder's node; in the scrapped view a line-item type's row its
    // branch, a job's or operation's row its node.
    const std::optional<qint64> number = m_rows->numberOf(row);
    NodeRef ref;
    if (folderView() && number)
        ref = {NodeKind::Folder, *number, 0};
    else if (mstrTreemode == kCheckedOutMode && number)
        ref = {NodeKind::CheckedOutGroup, *number, 0};
    else if (mstrTreemode == kScrapMode && m_rows->scrapGroupOf(row))
        ref = {NodeKind::ScrapGroup, m_rows->scrapGroupOf(row)->first, m_rows->scrapGroupOf(row)->second};
    else if (mstrTreemode == kScrapMode && number)
        ref = {NodeKind::ScrapBranch, *number, 0};
    else
        return;
    const QModelIndex node = nodeOf(ref);
    if (node.isValid())
        selectNode(node);
}

void frmTree::closeEvent(QCloseEvent *event) {
    m_started = false;
    emit FormUnload();
    QWidget::closeEvent(event);
}

} // namespace Crib
