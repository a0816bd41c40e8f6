#include "frmTree.h"

#include "CribGlobals.h"
#include "CribMoveWindows.h"
#include "CribMoves.h"
#include "CribQueryWindows.h"
#include "CribWrites.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WindowRegistry.h"
#include "frmFind.h"
#include "frmFolderNewEdit.h"
#include "frmSplash.h"
#include "frmToolNewEdit.h"
#include "mdiMain.h"
#include "ui_frmTree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

namespace Crib {

namespace {

const QString kSystemMessage = QStringLiteral("System Message");
const QString kFindName = QStringLiteral("frmFind");
// What a drag inside the explorer carries: nothing but its mark, as the explorer keeps the rest.
const QString kDragFormat = QStringLiteral("application/x-tavex-crib-move");

// Twips to pixels, at 15 twips a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

void info(const QString &text) {
    ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
}

bool isFolderRow(const QTreeWidgetItem *row) {
    const int image = frmTree::imageOf(row);
    return image == kImageFolder || image == kImageOpenFolder;
}

struct ColumnSpec {
    const char *title;
    int twips;
};

QList<ColumnSpec> listColumns(const QString &mode) {
    if (mode == kTypeMode || mode == kLocationMode)
        return {{"Description", 2000}, {"Part Number", 1440},  {"Type", 1440},
                {"Location", 1440},    {"Manufacturer", 1440}, {"Checkout Employee", 2000}};
    if (mode == kCheckedOutMode)
        return {{"Description", 2000}, {"Part Number", 1440}, {"Employee", 1440},
                {"Date Out", 1440},    {"Type", 1440},        {"Location", 1440}};
    if (mode == kScrapMode)
        return {{"Description", 2000},
                {"Part Number", 1440},
                {"Type", 1440},
                {"Employee", 1440},
                {"Date Scrapped", 1440}};
    return {};
}

// What a move window is told of a row of the list: the tool ("r" + ID, "co" + ID, or a scrap
// row's "j" + ID) and its texts.
ToolShown ShownTool(QTreeWidgetItem *row, const QString &location) {
    ToolShown tool;
    const QString key = frmTree::keyOf(row);
    tool.id = KeyNumber(key.startsWith(QLatin1String("co")) ? key.mid(1) : key);
    tool.description = row->text(0);
    tool.partNumber = row->text(1);
    tool.location = location;
    tool.checkedOut = frmTree::imageOf(row) == kImageCheckedOut;
    return tool;
}

} // namespace

QIcon CribImage(int image) {
    // Made once: an icon renders its picture file each time a new one is drawn.
    static const QIcon checkedOut(QStringLiteral(":/icons/user.svg"));
    static const QIcon folder(QStringLiteral(":/icons/folder.svg"));
    static const QIcon openFolder(QStringLiteral(":/icons/folder-open.svg"));
    static const QIcon tool(QStringLiteral(":/icons/tools.svg"));
    static const QIcon scrapped(QStringLiteral(":/icons/trash-empty.svg"));
    switch (image) {
    case kImageCheckedOut:
        return checkedOut;
    case kImageFolder:
        return folder;
    case kImageOpenFolder:
        return openFolder;
    case kImageTool:
        return tool;
    case kImageScrapped:
        return scrapped;
    default:
        return {};
    }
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
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { lstToolList_DblClick(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &frmTree::lstToolList_ColumnClick);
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
    const QList<ColumnSpec> columns = listColumns(mode);
    if (columns.isEmpty())
        return;
    QStringList titles;
    for (const ColumnSpec &column : columns)
        titles << QString::fromLatin1(column.title);
    m_list->clear();
    m_list->setColumnCount(titles.size());
    m_list->setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i)
        m_list->setColumnWidth(i, px(columns.at(i).twips));
}

void frmTree::readFailed(const QString &error) {
    QApplication::restoreOverrideCursor();
    ShowMessage(error, QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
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

void frmTree::selectNode(QTreeWidgetItem *node) {
    if (!node)
        return;
    m_silent = true;
    m_tree->setCurrentItem(node);
    node->setSelected(true);
    for (QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    m_silent = false;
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
    m_list->clear();
    m_lblList->setText(ContentsLabel(fullPath(node), cutLabel));
}

void frmTree::addRows(const QList<CribRow> &rows, const QString &progressText) {
    if (rows.isEmpty())
        return;
    m_progress->start(int(rows.size()), progressText);
    // The rows are made apart from the list and handed to it at once: an item made in the list is
    // one insertion each, with the view's bookkeeping every time.
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const CribRow &row : rows) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, row.text);
        for (int i = 0; i < row.cells.size(); ++i)
            item->setText(i + 1, row.cells.at(i));
        item->setData(0, KeyRole, row.key);
        item->setData(0, ImageRole, row.image);
        item->setIcon(0, CribImage(row.image));
        items.append(item);
        m_progress->step();
    }
    m_list->addTopLevelItems(items);
}

void frmTree::endList() {
    m_progress->finish();
    applySort();
}

void frmTree::applySort() {
    if (m_sortOn)
        m_list->sortItems(m_sortColumn, m_sortOrder);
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

QTreeWidgetItem *frmTree::selectedRow() const {
    QTreeWidgetItem *current = m_list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

bool frmTree::selectListRow(const QStringList &keys, const QString &rowText) {
    if (m_list->topLevelItemCount() == 0)
        return false;
    m_list->clearSelection();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_list->topLevelItem(i);
        const bool match =
            rowText.isEmpty() ? keys.contains(keyOf(row)) : (isFolderRow(row) && row->text(0) == rowText);
        if (match) {
            m_list->setCurrentItem(row);
            row->setSelected(true);
            m_list->scrollToItem(row);
            return true;
        }
    }
    return false;
}

void frmTree::lstToolList_DblClick() {
    QTreeWidgetItem *row = selectedRow();
    if (!row || !isFolderRow(row))
        return;
    const QString key = keyOf(row);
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
            QTreeWidgetItem *item = (onTree ? m_tree : m_list)->itemAt(mouse->position().toPoint());
            m_dragKey = onTree && item ? keyOf(item) : QString();
            m_pressPos = mouse->position().toPoint();
            if (onList && item)
                m_dragKey = keyOf(item);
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
    QTreeWidgetItem *row = selectedRow();
    if (!row || !m_mdi)
        return;
    const QString key = keyOf(row);
    const int image = imageOf(row);
    QMenu *menu = nullptr;
    if (key.startsWith(QLatin1Char('r')))
        menu = image != kImageCheckedOut ? m_mdi->mnuTreePopTool : nullptr;
    else if (key.startsWith(QLatin1Char('j')))
        menu = m_mdi->mnuListPopScrap;
    else if (key.startsWith(QLatin1String("co")) &&
             (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode || image == kImageCheckedOut))
        menu = m_mdi->mnuListCheckIn;
    if (menu)
        menu->popup(QCursor::pos());
}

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
    QTreeWidgetItem *row = selectedRow();
    if (!m_tree->currentItem() && !row) {
        info(QStringLiteral("Please select a tool to delete."));
        return;
    }
    if (mstrTreemode == kScrapMode && row && isFolderRow(row)) {
        info(QStringLiteral("Please select a tool to delete."));
        return;
    }
    TreeDeleteItems();
}

void frmTree::cmdScrapTool_Click() {
    QTreeWidgetItem *row = selectedRow();
    if (!row || gTreeClicked) {
        info(QStringLiteral("Please select a tool to scrap."));
        if (m_list->topLevelItemCount() > 0) {
            m_list->clearSelection();
            m_list->setCurrentItem(m_list->topLevelItem(0));
            m_list->topLevelItem(0)->setSelected(true);
            m_list->setFocus();
        }
        return;
    }
    if (isFolderRow(row)) {
        info(QStringLiteral("Please select a tool to scrap."));
        return;
    }
    const QString key = keyOf(row);
    if (key.startsWith(QLatin1Char('j'))) {
        info(QStringLiteral("The selected tool has already been scrapped."));
        return;
    }
    if (key.startsWith(QLatin1Char('r')) || key.startsWith(QLatin1String("co"))) {
        // The checked-out view's third cell is the date out, not the location.
        frmScrap scrap(ShownTool(row, mstrTreemode == kCheckedOutMode ? QString() : row->text(3)), this);
        scrap.exec();
        if (scrap.refused()) {
            listAgain();
        } else if (scrap.result() == QDialog::Accepted) {
            delete selectedRow();
            if (mstrTreemode == kCheckedOutMode && m_list->topLevelItemCount() == 0)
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
    QTreeWidgetItem *node = nullptr;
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
    if (!node) {
        ShowMessage(
            QStringLiteral("Unable to find the tree node ") + path +
                QStringLiteral(". Make sure that the View mode has not changed since you ran this search. If "
                               "so, please click on the Start button to refresh the results."),
            QMessageBox::Information, QMessageBox::Ok, kSystemMessage);
        return;
    }
    selectNode(node);
    selectListRow(target.rowKeys, target.rowText);
}

void frmTree::cmdClose_Click() {
    close();
}

int frmTree::FindNodeIndex(QTreeWidgetItem *start, const QString &text,
                           Qt::CaseSensitivity comparison) const {
    if (!start)
        return 0;
    if (start->text(0).contains(text, comparison))
        return int(m_nodeOrder.indexOf(start)) + 1;
    for (int i = 0; i < start->childCount(); ++i) {
        QTreeWidgetItem *child = start->child(i);
        if (child->childCount() > 0) {
            if (const int found = FindNodeIndex(child, text, comparison))
                return found;
        } else if (child->text(0).contains(text, comparison)) {
            return int(m_nodeOrder.indexOf(child)) + 1;
        }
    }
    return 0;
}

void frmTree::SelectNodeByText(const QString &text, const QString &mode) {
    if (mode != kCheckedOutMode && mode != kScrapMode)
        return;
    QTreeWidgetItem *node = nodeOfText(text);
    selectNode(node ? node : m_tree->topLevelItem(0));
}

void frmTree::cmdRefresh_Click() {
    QTreeWidgetItem *selected = m_tree->currentItem();
    if (!selected || selected->text(0).isEmpty()) {
        ShowMessage(QStringLiteral("No item selected in tree or list"));
        return;
    }
    // The node is found again by its key, so a folder renamed elsewhere is still the one shown,
    // and one deleted elsewhere gives the root. Checked-out descriptions are numbered anew by each
    // load, so that view finds its node by the exact description.
    const QString key = keyOf(selected);
    const QString text = selected->text(0);
    m_lastTreeButton = Qt::LeftButton;
    if (mstrTreemode == kTypeMode) {
        ViewByType();
        if (QTreeWidgetItem *node = nodeOfKey(key); node && node != m_tree->topLevelItem(0))
            selectNode(node);
    } else if (mstrTreemode == kLocationMode) {
        // The location tree is not built again: the folder is listed again, or the root when it is
        // gone from the table.
        const std::optional<qint64> id = KeyNumber(key);
        QString error;
        std::optional<bool> exists = true;
        if (id && *id != 0)
            exists = StatementHasRow(gDatabase(), QStringLiteral("SELECT ID FROM Locations WHERE ID = ?"),
                                     {*id}, &error);
        if (!exists)
            return readFailed(error);
        selectNode(*exists ? selected : m_tree->topLevelItem(0));
    } else if (mstrTreemode == kScrapMode) {
        ViewByScrap();
        if (QTreeWidgetItem *node = nodeOfKey(key); node && node != m_tree->topLevelItem(0))
            selectNode(node);
    } else if (mstrTreemode == kCheckedOutMode) {
        ViewByCheckedOut();
        if (key != kRootKey)
            SelectNodeByText(text, kCheckedOutMode);
    }
}

// ---- editors ----

void frmTree::cmdEdit_Click() {
    QTreeWidgetItem *node = m_tree->currentItem();
    QTreeWidgetItem *row = selectedRow();
    if (!node && !row) {
        info(QStringLiteral("Please select an item first."));
        return;
    }
    const bool listActive = !gTreeClicked && row;
    if (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode) {
        const FolderTable table = FolderTableOf(mstrTreemode);
        if (listActive) {
            const QString key = keyOf(row);
            if (key.startsWith(QLatin1String("co")))
                info(QStringLiteral("A checked out tool cannot be edited!"));
            else if (key.startsWith(QLatin1Char('r')))
                TreeEditTool();
            else
                editFolder(table);
        } else if (node) {
            if (keyOf(node) == kRootKey)
                info(QStringLiteral("You cannot edit this Node"));
            else
                editFolder(table);
        }
    } else if (mstrTreemode == kScrapMode) {
        if (listActive && keyOf(row).startsWith(QLatin1Char('j')))
            info(QStringLiteral("A scrapped tool cannot be edited!"));
        else if (node)
            info(QStringLiteral("This node cannot be edited."));
    } else if (mstrTreemode == kCheckedOutMode) {
        if (!gTreeClicked)
            info(QStringLiteral("A checked out tool cannot be edited!"));
    }
}

void frmTree::mdi_TreeNewTool() {
    const QString refusal = QStringLiteral("Please select a tool ") + mstrTreemode + QStringLiteral(" first.");
    QTreeWidgetItem *node = m_tree->currentItem();
    const std::optional<qint64> folderId = node ? KeyNumber(keyOf(node)) : std::nullopt;
    if (!node || !folderId || *folderId == 0 ||
        (mstrTreemode != kTypeMode && mstrTreemode != kLocationMode)) {
        info(refusal);
        return;
    }
    const QString path = fullPath(node);
    const QString key = keyOf(node);
    bool saved = false;
    {
        frmToolNewEdit editor(this);
        if (mstrTreemode == kTypeMode)
            editor.Startup(QStringLiteral("New"), true, false, 0, *folderId, 0, path, QString(), saved);
        else
            editor.Startup(QStringLiteral("New"), false, true, 0, 0, *folderId, QString(), path, saved);
    }
    if (saved) {
        if (QTreeWidgetItem *again = nodeOfKey(key)) {
            again->setExpanded(true);
            tvMain_NodeClick(again);
        }
    }
}

void frmTree::TreeEditTool() {
    QTreeWidgetItem *row = selectedRow();
    if (!row || !keyOf(row).startsWith(QLatin1Char('r')))
        return;
    const std::optional<qint64> toolId = KeyNumber(keyOf(row));
    if (!toolId)
        return;
    bool saved = false;
    {
        frmToolNewEdit editor(this);
        editor.Startup(QStringLiteral("Edit"), false, false, *toolId, 0, 0, row->text(2), row->text(3), saved);
    }
    if (saved) {
        if (QTreeWidgetItem *node = m_tree->currentItem()) {
            node->setExpanded(true);
            tvMain_NodeClick(node);
        }
    }
}

void frmTree::openFolderEditor(FolderTable table, const QString &mode, qint64 folderId, const QString &text,
                               qint64 parentId, const QString &parentPath, bool &saved) {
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
    QTreeWidgetItem *item = gTreeClicked ? m_tree->currentItem() : selectedRow();
    if (!item)
        return;
    const std::optional<qint64> folderId = KeyNumber(keyOf(item));
    if (!folderId || *folderId == 0)
        return;
    bool saved = false;
    openFolderEditor(table, QStringLiteral("Edit"), *folderId, item->text(0), 0, QString(), saved);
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
        QTreeWidgetItem *node = m_tree->currentItem();
        const std::optional<qint64> id = node ? KeyNumber(keyOf(node)) : std::nullopt;
        if (!node || !id) {
            info(refusal);
            return;
        }
        parentId = *id;
        parentPath = fullPath(node);
    } else {
        QTreeWidgetItem *row = selectedRow();
        // A checked-out tool's key has two letters before its ID.
        const QString key = keyOf(row);
        const std::optional<qint64> id =
            row ? KeyNumber(key.startsWith(QLatin1String("co")) ? key.mid(1) : key) : std::nullopt;
        if (!row || !id) {
            info(refusal);
            return;
        }
        // The row's own record says where the new type goes: beside a tool in that tool's type, beside
        // a folder in that folder's parent.
        QString error;
        const std::optional<qint64> parent = isFolderRow(row)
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
    QTreeWidgetItem *node = m_tree->currentItem();
    const std::optional<qint64> id = node ? KeyNumber(keyOf(node)) : std::nullopt;
    if (!node || !id) {
        info(QStringLiteral("Please select a tool ") + mstrTreemode + QStringLiteral(" first."));
        return;
    }
    const QString key = keyOf(node);
    bool saved = false;
    openFolderEditor(FolderTable::Locations, QStringLiteral("New"), 0, QString(), *id, fullPath(node), saved);
    if (!saved)
        return;
    if (key == kRootKey) {
        rebuildFolderTree(kRootKey);
    } else if (QTreeWidgetItem *again = nodeOfKey(key)) {
        again->setExpanded(true);
        tvMain_NodeClick(again);
    }
}

void frmTree::folderAdded(qint64 parentId, qint64 folderId, const QString &text) {
    QTreeWidgetItem *parent = nodeOfKey(FolderNodeKey(parentId));
    if (!parent)
        return;
    addNode(parent, FolderNodeKey(folderId), text);
    if (m_tree->currentItem() != parent) {
        m_silent = true;
        m_tree->setCurrentItem(parent);
        m_silent = false;
    }
    parent->setExpanded(true);
    if (mstrTreemode == kTypeMode)
        ListByType(parent);
    else
        ListByLoc(parent);
}

void frmTree::folderRenamed(qint64 folderId, const QString &text) {
    QTreeWidgetItem *row = selectedRow();
    const bool listActive = !gTreeClicked && row;
    if (QTreeWidgetItem *node = nodeOfKey(FolderNodeKey(folderId)))
        node->setText(0, text);
    if (listActive) {
        if (KeyNumber(keyOf(row)) == folderId && isFolderRow(row))
            row->setText(0, text);
        return;
    }
    if (QTreeWidgetItem *node = m_tree->currentItem()) {
        if (mstrTreemode == kTypeMode)
            ListByType(node);
        else
            ListByLoc(node);
    }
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
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (!target || selected.isEmpty()) {
        endDrag();
        return false;
    }
    for (QTreeWidgetItem *row : selected) {
        if (keyOf(row).startsWith(QLatin1String("co"))) {
            endDrag();
            ShowMessage(QStringLiteral("You must Check In the tool before moving."), QMessageBox::NoIcon,
                        QMessageBox::Ok, kSystemMessage);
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
    for (QTreeWidgetItem *row : selected) {
        const std::optional<qint64> id = KeyNumber(keyOf(row));
        if (!id)
            continue;
        if (keyOf(row).startsWith(QLatin1Char('r'))) {
            toolIds << *id;
        } else {
            if (*id == *targetId) {
                endDrag();
                return false;
            }
            folderIds << *id;
        }
    }
    endDrag();
    if (ShowMessage(QStringLiteral("Move the items to ") + target->text(0) + QStringLiteral("?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, kSystemMessage) != QMessageBox::Yes)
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

// ---- movements ----

void frmTree::offerFirstRow() {
    if (m_list->topLevelItemCount() == 0)
        return;
    m_list->clearSelection();
    m_list->setCurrentItem(m_list->topLevelItem(0));
    m_list->topLevelItem(0)->setSelected(true);
    m_list->setFocus();
}

void frmTree::setRow(QTreeWidgetItem *row, const QString &key, int image) {
    if (!row)
        return;
    row->setData(0, KeyRole, key);
    row->setData(0, ImageRole, image);
    row->setIcon(0, CribImage(image));
}

void frmTree::listAgain() {
    if (QTreeWidgetItem *node = m_tree->currentItem())
        tvMain_NodeClick(node);
}

void frmTree::BeginCheckOut() {
    QTreeWidgetItem *row = selectedRow();
    if (!row) {
        info(QStringLiteral("Please select a tool to Check Out."));
        return offerFirstRow();
    }
    if (imageOf(row) == kImageCheckedOut) {
        ShowMessage(AlreadyOutMessage(), QMessageBox::NoIcon, QMessageBox::Ok, kSystemMessage);
        return;
    }
    if (imageOf(row) == kImageScrapped) {
        ShowMessage(QStringLiteral("The selected tool is scrapped and cannot be Checked Out!"), QMessageBox::NoIcon,
                    QMessageBox::Ok, kSystemMessage);
        return;
    }
    if (keyOf(row).startsWith(QLatin1Char('r'))) {
        frmCheckOut window(ShownTool(row, row->text(3).mid(3)), this);
        window.exec();
        if (window.refused()) {
            listAgain();
        } else if (window.result() == QDialog::Accepted) {
            if (QTreeWidgetItem *out = selectedRow()) {
                setRow(out, keyOf(out).replace(0, 1, QStringLiteral("co")), kImageCheckedOut);
                out->setText(5, window.employeeName());
            }
            m_list->setFocus();
        }
    }
}

void frmTree::BeginCheckIn() {
    QTreeWidgetItem *row = selectedRow();
    if (!row) {
        info(QStringLiteral("Please select a tool to Check In."));
        return offerFirstRow();
    }
    if (imageOf(row) == kImageTool) {
        ShowMessage(AlreadyInMessage(), QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, kSystemMessage);
        return;
    }
    if (imageOf(row) == kImageScrapped) {
        ShowMessage(QStringLiteral("The selected tool is scrapped and must be restored before using!"),
                    QMessageBox::NoIcon, QMessageBox::Ok, kSystemMessage);
        return;
    }
    if (keyOf(row).startsWith(QLatin1String("co")) && imageOf(row) == kImageCheckedOut) {
        frmCheckIn window(ShownTool(row, QString()), this);
        window.exec();
        if (window.refused()) {
            listAgain();
        } else if (window.result() == QDialog::Accepted) {
            QTreeWidgetItem *in = selectedRow();
            if (mstrTreemode != kCheckedOutMode) {
                if (in) {
                    in->setText(5, QString());
                    setRow(in, keyOf(in).replace(0, 2, QStringLiteral("r")), kImageTool);
                }
            } else if (m_list->topLevelItemCount() < 2) {
                ViewByCheckedOut();
            } else {
                delete in;
            }
            m_list->setFocus();
        }
    }
}

void frmTree::BeginRestore() {
    QTreeWidgetItem *row = selectedRow();
    if (!row) {
        info(QStringLiteral("Please select a scrapped tool to restore."));
        return offerFirstRow();
    }
    if (keyOf(row).startsWith(QLatin1Char('j'))) {
        frmScrapRestore window(ShownTool(row, QString()), this);
        QTimer::singleShot(0, &window, &frmScrapRestore::showMissing);
        if (window.exec() == QDialog::Accepted) {
            delete selectedRow();
            if (m_list->topLevelItemCount() == 0)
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
        return ShowMessage(text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, kSystemMessage,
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
    QString parentKey;
    const bool fromTree = gTreeClicked;
    if (fromTree) {
        QTreeWidgetItem *node = m_tree->currentItem();
        if (mstrTreemode == kScrapMode) {
            info(keyOf(node).startsWith(QLatin1Char('x')) ? QStringLiteral("You cannot delete the Tools node.")
                                                          : QStringLiteral("Scrapped tools must be deleted individually."));
            return;
        }
        if (mstrTreemode == kCheckedOutMode) {
            info(QStringLiteral("You must check tools in before deleting."));
            return;
        }
        const std::optional<qint64> id = node ? KeyNumber(keyOf(node)) : std::nullopt;
        if (!id || *id == 0) {
            info(nothing);
            return;
        }
        if (node->childCount() > 0) {
            info(QStringLiteral("Cannot delete folders that contain sub folders"));
            return;
        }
        if (!holdsNoTools(*id))
            return;
        if (!ask(folderQuestion))
            return;
        folderIds << *id;
        parentKey = keyOf(node->parent());
    } else {
        int processed = 0, deleted = 0;
        bool asked = false;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = m_list->topLevelItem(i);
            if (!row->isSelected())
                continue;
            const QString key = keyOf(row);
            if (key.startsWith(QLatin1Char('r'))) {
                if (const auto id = KeyNumber(key))
                    toolIds << *id;
            } else if (key.startsWith(QLatin1Char('j'))) {
                if (!asked && !ask(toolQuestion))
                    return;
                asked = true;
                ++processed;
                const WriteOutcome outcome = DeleteScrappedTool(gDatabase(), KeyNumber(key).value_or(0));
                if (outcome.done())
                    ++deleted;
                else
                    ShowMessage(outcome.message, QMessageBox::NoIcon, QMessageBox::Ok, QStringLiteral("Cribhall"));
            } else if (key.startsWith(QLatin1String("co"))) {
                if (imageOf(selectedRow()) == kImageCheckedOut)
                    info(CheckInBeforeDeleteMessage());
                return;
            } else if (mstrTreemode == kTypeMode || mstrTreemode == kLocationMode) {
                const std::optional<qint64> id = KeyNumber(key);
                if (!id)
                    continue;
                if (QTreeWidgetItem *node = nodeOfKey(FolderNodeKey(*id)); node && node->childCount() > 0) {
                    info(FolderHasSubFoldersMessage(table));
                    return;
                }
                if (!holdsNoTools(*id))
                    return;
                folderIds << *id;
            }
        }
        if (processed > 0 && deleted > 0) {
            const QString key = keyOf(m_tree->currentItem());
            ViewByScrap();
            if (QTreeWidgetItem *node = nodeOfKey(key))
                selectNode(node);
            if (deleted == processed)
                ShowMessage(QStringLiteral("Selected Scrapped Tool(s) deleted."), QMessageBox::NoIcon, QMessageBox::Ok,
                            kSystemMessage);
            else
                ShowMessage(QStringLiteral("One or more Scrapped Tools could not be deleted"), QMessageBox::Warning,
                            QMessageBox::Ok, kSystemMessage);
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
        rebuildFolderTree(parentKey);
    } else if (keyOf(m_tree->currentItem()) == kRootKey) {
        rebuildFolderTree(kRootKey);
    } else {
        listAgain();
    }
}

void frmTree::closeEvent(QCloseEvent *event) {
    m_started = false;
    emit FormUnload();
    QWidget::closeEvent(event);
}

} // namespace Crib
