#include "frmTree.h"

#include "CribGlobals.h"
#include "CribQueryWindows.h"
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
#include <QTimer>
#include <QTreeWidget>
namespace Crib {

namespace {

// Twips to pixels, at 15 twips a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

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
    m_pB = ui->pB;
    m_progress = std::make_unique<PacedProgress>(m_pB);
    m_cmdNew = ui->cmdNew;
    m_tree->setColumnCount(1);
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

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
                // A selected folder shows open.
                if (previous && imageOf(previous) == kImageFolder)
                    previous->setIcon(0, CribImage(kImageFolder));
                if (current && imageOf(current) == kImageFolder)
                    current->setIcon(0, CribImage(kImageOpenFolder));
                if (!m_silent && current)
                    tvMain_NodeClick(current);
            });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // A click on the node already selected lists it again, as any node click does.
        if (!m_silent && item == m_tree->currentItem())
            gTreeClicked = true;
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (!m_silent)
            tvMain_Expand(item);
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

QString frmTree::keyOf(const QTreeWidgetItem *item) {
    return item ? item->data(0, KeyRole).toString() : QString();
}

int frmTree::imageOf(const QTreeWidgetItem *item) {
    return item ? item->data(0, ImageRole).toInt() : 0;
}

QString frmTree::fullPath(const QTreeWidgetItem *node) {
    QStringList parts;
    for (const QTreeWidgetItem *n = node; n; n = n->parent())
        parts.prepend(n->text(0));
    return parts.join(QLatin1Char('\\'));
}

QTreeWidgetItem *frmTree::nodeOfKey(const QString &key) const {
    return m_nodes.value(key);
}

QTreeWidgetItem *frmTree::nodeOfText(const QString &text) const {
    for (QTreeWidgetItem *node : m_nodeOrder)
        if (node->text(0) == text)
            return node;
    return nullptr;
}

QTreeWidgetItem *frmTree::nodeAt(int index) const {
    return index >= 1 && index <= m_nodeOrder.size() ? m_nodeOrder.at(index - 1) : nullptr;
}

void frmTree::clearTree() {
    m_silent = true;
    m_tree->clear();
    m_silent = false;
    m_nodes.clear();
    m_nodeOrder.clear();
}

QTreeWidgetItem *frmTree::addNode(QTreeWidgetItem *parent, const QString &key, const QString &text) {
    if (m_nodes.contains(key))
        return nullptr;
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    node->setData(0, ImageRole, int(kImageFolder));
    node->setIcon(0, CribImage(kImageFolder));
    m_nodes.insert(key, node);
    m_nodeOrder.append(node);
    return node;
}

void frmTree::selectFirstNode() {
    if (QTreeWidgetItem *root = m_tree->topLevelItem(0))
        selectNode(root);
}

void frmTree::placeOnNode(QTreeWidgetItem *node) {
    m_silent = true;
    m_tree->setCurrentItem(node);
    node->setSelected(true);
    for (QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    m_silent = false;
}

void frmTree::selectNode(QTreeWidgetItem *node) {
    if (!node)
        return;
    placeOnNode(node);
    // The scrap view reads a branch's nodes again when it is expanded.
    if (!node->isExpanded())
        node->setExpanded(true);
    m_tree->scrollToItem(node);
    tvMain_NodeClick(node);
}

namespace {
// The progress bar's text while a tree is built.
const QString kTreeItems = QStringLiteral("Tree Items");
} // namespace

void frmTree::initTreetype() {
    m_pB->hide();
    mstrTreemode = kTypeMode;
    emit TreeModeChanged(mstrTreemode);
    m_lblTree->setText(QStringLiteral("Tool Types"));
    clearTree();
    QTreeWidgetItem *root = addNode(nullptr, kRootKey, kRootText);
    QString error;
    const auto folders = ReadFolderTree(gDatabase(), FolderTable::Types, &error);
    if (!folders)
        return readFailed(error);
    m_progress->start(int(folders->size()), kTreeItems);
    for (const FolderEntry &folder : *folders) {
        addNode(nodeOfKey(FolderNodeKey(folder.parent)), FolderNodeKey(folder.id), folder.description);
        m_progress->step();
    }
    m_progress->finish();
    Q_UNUSED(root);
}

void frmTree::initTreeLocation() {
    m_pB->hide();
    mstrTreemode = kLocationMode;
    emit TreeModeChanged(mstrTreemode);
    m_lblTree->setText(QStringLiteral("Tool Locations"));
    clearTree();
    addNode(nullptr, kRootKey, kRootText);
    QString error;
    const auto folders = ReadFolderTree(gDatabase(), FolderTable::Locations, &error);
    if (!folders)
        return readFailed(error);
    m_progress->start(int(folders->size()), kTreeItems);
    for (const FolderEntry &folder : *folders) {
        addNode(nodeOfKey(FolderNodeKey(folder.parent)), FolderNodeKey(folder.id), folder.description);
        m_progress->step();
    }
    m_progress->finish();
}

void frmTree::initTreeScrap() {
    m_tree->hide();
    clearTree();
    mstrTreemode = kScrapMode;
    emit TreeModeChanged(mstrTreemode);
    m_lblTree->setText(QStringLiteral("Tools Scrapped"));
    QTreeWidgetItem *root = addNode(nullptr, kRootKey, kRootText);
    root->setData(0, ImageRole, int(kImageOpenFolder));
    root->setIcon(0, CribImage(kImageOpenFolder));
    QString error;
    const auto branches = ReadScrapBranches(gDatabase(), &error);
    const auto groups = branches ? ReadScrapGroups(gDatabase(), std::nullopt, &error) : std::nullopt;
    m_tree->show();
    if (!groups)
        return readFailed(error);
    if (branches->isEmpty())
        return;
    m_progress->start(int(branches->size() + groups->size()), kTreeItems);
    for (const ScrapBranch &branch : *branches) {
        addNode(root, FolderNodeKey(branch.lineItemType), branch.code);
        m_progress->step();
    }
    // A group whose line-item type has no row has no branch to hang on, and is left out.
    for (const ScrapGroup &group : *groups) {
        if (QTreeWidgetItem *branch = nodeOfKey(FolderNodeKey(group.lineItemType)))
            addNode(branch, ScrapGroupNodeKey(group.lineItemType, group.number), group.text);
        m_progress->step();
    }
    m_progress->finish();
}

void frmTree::initTreeCheckedOut() {
    m_tree->hide();
    clearTree();
    mstrTreemode = kCheckedOutMode;
    emit TreeModeChanged(mstrTreemode);
    m_lblTree->setText(QStringLiteral("Tools Checked Out"));
    QTreeWidgetItem *root = addNode(nullptr, kRootKey, kRootText);
    root->setData(0, ImageRole, int(kImageOpenFolder));
    root->setIcon(0, CribImage(kImageOpenFolder));
    QString error;
    const auto descriptions = ReadCheckedOutDescriptions(gDatabase(), &error);
    m_tree->show();
    if (!descriptions)
        return readFailed(error);
    if (!descriptions->isEmpty()) {
        m_progress->start(int(descriptions->size()), kTreeItems);
        for (int n = 0; n < descriptions->size(); ++n) {
            addNode(root, FolderNodeKey(n + 1), descriptions->at(n));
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

void frmTree::tvMain_NodeClick(QTreeWidgetItem *node) {
    if (!node)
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

void frmTree::tvMain_Expand(QTreeWidgetItem *node) {
    if (!node || keyOf(node) == kRootKey || mstrTreemode != kScrapMode ||
        node->parent() != m_tree->topLevelItem(0))
        return;
    const std::optional<qint64> type = KeyNumber(keyOf(node));
    if (!type)
        return;
    QString error;
    const auto groups = ReadScrapGroups(gDatabase(), *type, &error);
    if (!groups)
        return readFailed(error);
    // The branch's nodes are brought up to what Scrap holds now: new ones added, names taken. The
    // expansion may be part of selecting one of them, so those gone are removed only afterwards,
    // and never the selected node.
    QStringList gone;
    for (int i = 0; i < node->childCount(); ++i)
        gone << keyOf(node->child(i));
    m_silent = true;
    for (const ScrapGroup &group : *groups) {
        const QString key = ScrapGroupNodeKey(group.lineItemType, group.number);
        gone.removeAll(key);
        if (QTreeWidgetItem *existing = nodeOfKey(key))
            existing->setText(0, group.text);
        else
            addNode(node, key, group.text);
    }
    node->sortChildren(0, Qt::AscendingOrder);
    m_silent = false;
    if (gone.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, gone] {
        m_silent = true;
        for (const QString &key : gone) {
            QTreeWidgetItem *child = nodeOfKey(key);
            if (!child || child == m_tree->currentItem())
                continue;
            m_nodes.remove(key);
            m_nodeOrder.removeOne(child);
            delete child;
        }
        m_silent = false;
    });
}

// ---- list ----

void frmTree::startList(QTreeWidgetItem *node, bool cutLabel) {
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

void frmTree::ListByType(QTreeWidgetItem *node) {
    listFolder(node, FolderTable::Types);
}

void frmTree::ListByLoc(QTreeWidgetItem *node) {
    listFolder(node, FolderTable::Locations);
}

void frmTree::listFolder(QTreeWidgetItem *node, FolderTable table) {
    startList(node, false);
    const std::optional<qint64> folderId = KeyNumber(keyOf(node));
    if (!folderId)
        return endList();
    QString error;
    const auto rows = ReadFolderRows(gDatabase(), table, *folderId, &error);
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

void frmTree::ListByCheckedOut(QTreeWidgetItem *node) {
    startList(node, true);
    QString error;
    if (keyOf(node) == kRootKey) {
        const auto descriptions = ReadCheckedOutDescriptions(gDatabase(), &error);
        if (!descriptions) {
            endList();
            return readFailed(error);
        }
        addRows(CheckedOutDescriptionRows(*descriptions), QStringLiteral("List View Checked Out"));
        return endList();
    }
    const auto rows = ReadCheckedOutTools(gDatabase(), node->text(0), &error);
    if (!rows) {
        endList();
        return readFailed(error);
    }
    addRows(*rows, QStringLiteral("List View Tools Checked Out"));
    endList();
}

void frmTree::ListByScrap(QTreeWidgetItem *node) {
    startList(node, true);
    QString error;
    const QString key = keyOf(node);
    std::optional<QList<CribRow>> rows;
    if (key == kRootKey) {
        if (node->childCount() > 0) {
            const auto branches = ReadScrapBranches(gDatabase(), &error);
            if (branches)
                rows = ScrapBranchRows(*branches);
        } else {
            rows = QList<CribRow>();
        }
    } else if (const auto group = ScrapGroupOfKey(key)) {
        rows = ReadScrappedTools(gDatabase(), group->first, group->second, &error);
    } else if (const auto type = KeyNumber(key)) {
        const auto groups = ReadScrapGroups(gDatabase(), *type, &error);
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
    const QString key = m_rows->keyOf(row);
    QString nodeKey;
    if (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode) {
        nodeKey = QStringLiteral("l") + key.mid(1);
    } else if (mstrTreemode == kCheckedOutMode) {
        nodeKey = QStringLiteral("l") + key.mid(2);
    } else if (mstrTreemode == kScrapMode) {
        // A line-item row "s" + type opens its branch, a job or overhead row its node.
        if (key.startsWith(QLatin1Char('s')))
            nodeKey = QStringLiteral("l") + key.mid(1);
        else if (const auto group = ScrapGroupOfKey(key))
            nodeKey = ScrapGroupNodeKey(group->first, group->second);
    }
    if (QTreeWidgetItem *node = nodeOfKey(nodeKey))
        selectNode(node);
}

void frmTree::closeEvent(QCloseEvent *event) {
    m_started = false;
    emit FormUnload();
    QWidget::closeEvent(event);
}

} // namespace Crib
