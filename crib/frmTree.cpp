#include "frmTree.h"

#include "CribGlobals.h"
#include "CribQueryWindows.h"
#include "MessageBox.h"
#include "Statements.h"
#include "WindowRegistry.h"
#include "frmFind.h"
#include "frmSplash.h"
#include "mdiMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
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
#include <QVBoxLayout>

namespace Crib {

namespace {

const QString kSystemMessage = QStringLiteral("System Message");
const QString kFindName = QStringLiteral("frmFind");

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

frmTree::frmTree(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTree"));
    setWindowTitle(QStringLiteral("Tools"));
    auto *layout = new QVBoxLayout(this);

    auto *picMode = new QWidget(this);
    picMode->setObjectName(QStringLiteral("picMode"));
    auto *modes = new QGridLayout(picMode);
    modes->setContentsMargins(0, 0, 0, 0);
    const char *captions[4] = {"View by &Tool Type", "View by Tool &Location", "View by Tools Checked &Out",
                               "View by Tools &Scrapped"};
    for (int i = 0; i < 4; ++i) {
        m_modes[i] = new QRadioButton(QString::fromLatin1(captions[i]), picMode);
        m_modes[i]->setObjectName(QStringLiteral("optMode%1").arg(i));
        // 0 and 2 in the upper row, 1 and 3 below them.
        modes->addWidget(m_modes[i], i % 2, i / 2);
        connect(m_modes[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    }
    layout->addWidget(picMode);

    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setObjectName(QStringLiteral("Split"));
    auto *left = new QWidget(m_split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_lblTree = new QLabel(left);
    m_lblTree->setObjectName(QStringLiteral("lblTree"));
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("tvMain"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    leftLayout->addWidget(m_lblTree);
    leftLayout->addWidget(m_tree);
    auto *right = new QWidget(m_split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_lblList = new QLabel(right);
    m_lblList->setObjectName(QStringLiteral("lblList"));
    m_list = new QTreeWidget(right);
    m_list->setObjectName(QStringLiteral("lstToolList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    rightLayout->addWidget(m_lblList);
    rightLayout->addWidget(m_list);
    m_split->addWidget(left);
    m_split->addWidget(right);
    m_split->setSizes({px(3750), px(7200)});
    layout->addWidget(m_split, 1);

    m_pB = new QProgressBar(this);
    m_pB->setObjectName(QStringLiteral("pB"));
    m_pB->setTextVisible(true);
    m_pB->hide();
    layout->addWidget(m_pB);

    auto *picOptions = new QWidget(this);
    picOptions->setObjectName(QStringLiteral("picOptions"));
    auto *buttons = new QGridLayout(picOptions);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char *name, const char *caption, int row, int column) {
        auto *b = new QPushButton(QString::fromLatin1(caption), picOptions);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(px(1305), px(375));
        b->setAutoDefault(false);
        buttons->addWidget(b, row, column);
        return b;
    };
    m_cmdNew = button("cmdNew", "&New", 0, 0);
    QPushButton *cmdDelete = button("cmdDelete", "Delete", 0, 1);
    QPushButton *cmdCheckIn = button("cmdCheckIn", "Check &In", 0, 2);
    QPushButton *cmdRestoreScrap = button("cmdRestoreScrap", "Scra&p Restore", 0, 3);
    QPushButton *cmdQuery = button("cmdQuery", "&Query/Report", 0, 4);
    QPushButton *cmdRefresh = button("cmdRefresh", "&Refresh", 0, 5);
    QPushButton *cmdEdit = button("cmdEdit", "&Edit", 1, 0);
    QPushButton *cmdCheckOut = button("cmdCheckOut", "Check Ou&t", 1, 1);
    QPushButton *cmdScrapTool = button("cmdScrapTool", "Scr&ap Tool", 1, 2);
    QPushButton *cmdFind = button("cmdFind", "&Find", 1, 3);
    QPushButton *cmdClose = button("cmdClose", "&Close", 1, 4);
    buttons->setColumnStretch(6, 1);
    layout->addWidget(picOptions);
    // Check-out, check-in, the restore and the query builders come with the crib's movements and
    // queries; until then their buttons do nothing.
    Q_UNUSED(cmdCheckIn);
    Q_UNUSED(cmdRestoreScrap);
    connect(cmdQuery, &QPushButton::clicked, this, [this] { ShowCribQuery(this, mstrTreemode); });
    Q_UNUSED(cmdCheckOut);
    connect(m_cmdNew, &QPushButton::pressed, this, &frmTree::cmdNew_Press);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTree::cmdDelete_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmTree::cmdEdit_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmTree::cmdRefresh_Click);
    connect(cmdScrapTool, &QPushButton::clicked, this, &frmTree::cmdScrapTool_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmTree::cmdFind_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTree::cmdClose_Click);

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
        connect(mdi, &mdiMain::TreeNewTool, this, [] { /* the tool editor handles it */ });
        connect(mdi, &mdiMain::TreeNewType, this, [] { /* the type-folder editor handles it */ });
        connect(mdi, &mdiMain::TreeNewLocation, this, [] { /* the location-folder editor handles it */ });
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

void frmTree::initTreetype() {
    m_pB->hide();
    mstrTreemode = kTypeMode;
    m_lblTree->setText(QStringLiteral("Tool Types"));
    clearTree();
    QTreeWidgetItem *root = addNode(nullptr, kRootKey, QStringLiteral("Tools"));
    QString error;
    const auto folders = ReadFolderTree(gDatabase(), FolderTable::Types, &error);
    if (!folders)
        return readFailed(error);
    for (const FolderEntry &folder : *folders)
        addNode(nodeOfKey(FolderNodeKey(folder.parent)), FolderNodeKey(folder.id), folder.description);
    Q_UNUSED(root);
}

void frmTree::initTreeLocation() {
    m_pB->hide();
    mstrTreemode = kLocationMode;
    m_lblTree->setText(QStringLiteral("Tool Locations"));
    clearTree();
    addNode(nullptr, kRootKey, QStringLiteral("Tools"));
    QString error;
    const auto folders = ReadFolderTree(gDatabase(), FolderTable::Locations, &error);
    if (!folders)
        return readFailed(error);
    for (const FolderEntry &folder : *folders)
        addNode(nodeOfKey(FolderNodeKey(folder.parent)), FolderNodeKey(folder.id), folder.description);
}

void frmTree::initTreeScrap() {
    m_tree->hide();
    clearTree();
    mstrTreemode = kScrapMode;
    m_lblTree->setText(QStringLiteral("Tools Scrapped"));
    QTreeWidgetItem *root = addNode(nullptr, kRootKey, QStringLiteral("Tools"));
    root->setData(0, ImageRole, int(kImageOpenFolder));
    root->setIcon(0, CribImage(kImageOpenFolder));
    QString error;
    const auto branches = ReadScrapBranches(gDatabase(), &error);
    const auto groups = branches ? ReadScrapGroups(gDatabase(), std::nullopt, &error) : std::nullopt;
    m_tree->show();
    if (!groups)
        return readFailed(error);
    for (const ScrapBranch &branch : *branches)
        addNode(root, FolderNodeKey(branch.lineItemType), branch.code);
    // A group whose line-item type has no row has no branch to hang on, and is left out.
    for (const ScrapGroup &group : *groups)
        if (QTreeWidgetItem *branch = nodeOfKey(FolderNodeKey(group.lineItemType)))
            addNode(branch, ScrapGroupNodeKey(group.lineItemType, group.number), group.text);
}

void frmTree::initTreeCheckedOut() {
    m_tree->hide();
    clearTree();
    mstrTreemode = kCheckedOutMode;
    m_lblTree->setText(QStringLiteral("Tools Checked Out"));
    QTreeWidgetItem *root = addNode(nullptr, kRootKey, QStringLiteral("Tools"));
    root->setData(0, ImageRole, int(kImageOpenFolder));
    root->setIcon(0, CribImage(kImageOpenFolder));
    QString error;
    const auto descriptions = ReadCheckedOutDescriptions(gDatabase(), &error);
    m_tree->show();
    if (!descriptions)
        return readFailed(error);
    for (int n = 0; n < descriptions->size(); ++n)
        addNode(root, FolderNodeKey(n + 1), descriptions->at(n));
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
    m_pB->setMaximum(int(rows.size()));
    m_pB->setValue(0);
    m_pB->setFormat(progressText);
    m_pB->show();
    for (const CribRow &row : rows) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, row.text);
        for (int i = 0; i < row.cells.size(); ++i)
            item->setText(i + 1, row.cells.at(i));
        item->setData(0, KeyRole, row.key);
        item->setData(0, ImageRole, row.image);
        item->setIcon(0, CribImage(row.image));
        m_pB->setValue(m_pB->value() + 1);
    }
}

void frmTree::endList() {
    m_pB->setValue(0);
    m_pB->hide();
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
    startList(node, false);
    const std::optional<qint64> folderId = KeyNumber(keyOf(node));
    if (!folderId)
        return endList();
    QString error;
    const auto rows = ReadFolderRows(gDatabase(), FolderTable::Types, *folderId, &error);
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

void frmTree::ListByLoc(QTreeWidgetItem *node) {
    startList(node, false);
    const std::optional<qint64> folderId = KeyNumber(keyOf(node));
    if (!folderId)
        return endList();
    QString error;
    const auto rows = ReadFolderRows(gDatabase(), FolderTable::Locations, *folderId, &error);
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

void frmTree::cmdEdit_Click() {
    // The tool and folder editors handle it.
}

void frmTree::TreeEditTool() {
    // The tool editor handles it.
}

void frmTree::TreeDeleteItems() {
    // The deletes of tools and folders handle it.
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
    if (key.startsWith(QLatin1Char('j')))
        info(QStringLiteral("The selected tool has already been scrapped."));
    // A tool in the crib or checked out goes to the scrap dialog, which the scrapping brings.
}

void frmTree::cmdFind_Click() {
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->showNormal();
    auto *find = WindowRegistry::instance().open<frmFind>(kFindName);
    if (!find)
        return;
    find->Startup(this, m_mdi);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(find->parentWidget()))
        frame->raise();
    find->raise();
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

void frmTree::closeEvent(QCloseEvent *event) {
    m_started = false;
    emit FormUnload();
    QWidget::closeEvent(event);
}

} // namespace Crib
