#include "frmInventory.h"

#include "ColumnFit.h"
#include "FolderTreeModel.h"
#include "Globals.h"
#include "InventoryDeletes.h"
#include "ItemListModel.h"
#include "MessageBox.h"
#include "Statements.h"
#include "TreeKeys.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "ui_frmInventory.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// The toolbar's buttons: text and picture.
struct ToolbarEntry {
    const char *text;
    const char *icon;
};
constexpr ToolbarEntry kToolbar[] = {
    {"Change View", "document-swap"},      {"New Item", "package-x-generic"},
    {"New Type/Location", "folder-new"},   {"Edit Item", "document-edit"},
    {"Edit Type/Location", "edit-rename"}, {"Delete", "delete"},
    {"Order", "amarok_cart_add"},
};

} // namespace

bool frmInventory::registered(const QString &name) {
    return WindowCatalogue::instance().isRegistered(name);
}

void frmInventory::refuse(const QString &text, QMessageBox::Icon icon) {
    ShowMessage(text, icon, QMessageBox::Ok, kTitle);
}

QIcon frmInventory::toolIcon(const char *name) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

frmInventory::frmInventory(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmInventory>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmInventory"));

    m_tree = new FolderTreeModel(FolderTableOf(view()), RootTextOf(view()), this);
    m_tree->attach(ui->tvMain);
    m_list = new ItemListModel(this);
    ui->itemList->setModel(m_list);
    ui->itemList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->itemList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->itemList->header()->setStretchLastSection(false);
    const int widths[] = {140, 80, 85, 65, 60, 60};
    for (int column = 0; column < ItemListModel::ColumnCount; ++column)
        ui->itemList->setColumnWidth(column, widths[column]);
    // A column widens to what it holds, so no description or quantity reads cut off.
    ColumnFit::install(ui->itemList);
    ui->Splitter1->setStretchFactor(1, 3);
    // The panes take what the window gains in height; the buttons keep theirs.
    ui->layoutMain->setStretchFactor(ui->Splitter1, 1);
    ui->fraButtonBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui->Splitter1->setSizes({200, 650});

    connect(ui->tvMain->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_quietSelection && current.isValid())
                    tvMain_NodeClick(current);
            });
    connect(ui->tvMain, &QTreeView::clicked, this, [this](const QModelIndex &node) {
        treeClick = true;
        if (m_tree->keyOf(node) != parentKey)
            tvMain_NodeClick(node);
    });
    connect(ui->tvMain, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex node = ui->tvMain->indexAt(pos);
        if (!node.isValid())
            return;
        treeClick = true;
        selectNode(m_tree->keyOf(node));
        buildDropMenu(true);
    });
    connect(ui->itemList, &QWidget::customContextMenuRequested, this, [this](const QPoint &) {
        treeClick = false;
        buildDropMenu(false);
    });
    connect(ui->itemList, &QAbstractItemView::doubleClicked, this, &frmInventory::itemList_DblClick);
    for (QWidget *pane : {ui->tvMain->viewport(), ui->itemList->viewport(),
                          static_cast<QWidget *>(ui->tvMain), static_cast<QWidget *>(ui->itemList)})
        pane->installEventFilter(this);

    // The New button pops up the main window's menu on the left button's press.
    connect(ui->cmdNew, &QPushButton::pressed, this, [this] { cmdNew_MouseDown(Qt::LeftButton); });
    const std::pair<QPushButton *, void (frmInventory::*)()> clicks[] = {
        {ui->cmdEdit, &frmInventory::cmdEdit_Click},
        {ui->cmdDelete, &frmInventory::cmdDelete_Click},
        {ui->cmdFind, &frmInventory::cmdFind_Click},
        {ui->cmdIssue, &frmInventory::cmdIssue_Click},
        {ui->cmdReStock, &frmInventory::cmdReStock_Click},
        {ui->cmdOrder, &frmInventory::cmdOrder_Click},
        {ui->cmdQuery, &frmInventory::cmdQuery_Click},
        {ui->cmdFlag, &frmInventory::cmdFlag_Click},
        {ui->cmdActivity, &frmInventory::cmdActivity_Click},
        {ui->cmdCreateJob, &frmInventory::cmdCreateJob_Click},
        {ui->cmdCreateEst, &frmInventory::cmdCreateEst_Click},
        {ui->cmdClose, &frmInventory::cmdClose_Click},
    };
    for (const auto &[button, member] : clicks)
        connect(button, &QPushButton::clicked, this, member);

    // Toolbar1: seven buttons; the first also drops down the choice of tree.
    int index = 1;
    for (const ToolbarEntry &entry : kToolbar) {
        QAction *action = ui->Toolbar1->addAction(
            index == 2 ? ItemListModel::itemIcon() : toolIcon(entry.icon), QLatin1String(entry.text));
        action->setObjectName(QStringLiteral("Toolbar1Button%1").arg(index));
        connect(action, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        m_toolbar.append(action);
        ++index;
    }
    m_viewMenu = new QMenu(this);
    m_viewMenu->setObjectName(QStringLiteral("Toolbar1ViewMenu"));
    for (int entry : {1, 2}) {
        QAction *action = m_viewMenu->addAction(entry == 1 ? QStringLiteral("View by Type")
                                                           : QStringLiteral("View by Location"));
        connect(action, &QAction::triggered, this, [this, entry] { Toolbar1_ButtonMenuClick(entry); });
    }
    m_viewMenu->actions().at(0)->setEnabled(false); // the window opens on the item types
    m_toolbar.at(0)->setMenu(m_viewMenu);
    if (auto *button = qobject_cast<QToolButton *>(ui->Toolbar1->widgetForAction(m_toolbar.at(0))))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    ui->Toolbar1->setIconSize(QSize(22, 22));
    // Toolbar2 only labels the path box.
    ui->Toolbar2->addAction(QStringLiteral("Item &Path"))->setObjectName(QStringLiteral("Toolbar2Button1"));

    setCommandStates();
    initTree();
    ui->tvMain->setFocus(Qt::OtherFocusReason);
    connect(&WindowRegistry::instance(), &WindowRegistry::dataChanged, this, &frmInventory::showChanges);
}

frmInventory::~frmInventory() = default;

void frmInventory::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Room for the tree beside every column of the list.
    OpenInWorkspace(this, QSize(870, 535));
}

// ---- the main window's menu items ----

QMenu *frmInventory::newPopup() const {
    QWidget *main = nullptr;
    if (QMdiArea *area = WindowRegistry::instance().mdiArea())
        main = area->window();
    if (!main)
        main = window() != this ? window() : nullptr;
    return main ? main->findChild<QMenu *>(QStringLiteral("InventoryNewPopup")) : nullptr;
}

QAction *frmInventory::newItemEntry() const {
    QMenu *popup = newPopup();
    if (!popup)
        return nullptr;
    for (QAction *action : popup->actions())
        if (action->objectName() == u"mnuInvNewItem")
            return action;
    return nullptr;
}

bool frmInventory::newItemEnabled() const {
    if (QAction *entry = newItemEntry())
        return entry->isEnabled();
    return m_hasTopFolder && WindowCatalogue::instance().mayOpen(kItemDialog);
}

void frmInventory::setNewItemEnabled(bool enabled) {
    // The entry opens the item dialog: only while it exists and the user may open it.
    enabled = enabled && WindowCatalogue::instance().mayOpen(kItemDialog);
    if (QAction *entry = newItemEntry())
        entry->setEnabled(enabled);
}

// ---- tree and list ----

void frmInventory::initTree() {
    WaitCursor wait;
    m_list->clear();
    m_tree->setTable(FolderTableOf(view()), RootTextOf(view()));
    ui->txtPath->setText(RootTextOf(view()));
    if (!m_tree->load()) {
        wait.restore();
        refuse(m_tree->lastError());
    }
    const QModelIndex root = m_tree->rootIndex();
    m_hasTopFolder = m_tree->rowCount(root) > 0;
    setNewItemEnabled(m_hasTopFolder);
    ui->tvMain->expand(root);
    selectNode(kRootKey.toString());
    parentKey = kRootKey.toString();
    ListSelected(root);
    treeClick = true;
    setCommandStates();
}

void frmInventory::ListSelected(const QModelIndex &node) {
    const qint64 folderId = m_tree->folderIdOf(node);
    if (folderId < 0)
        return;
    WaitCursor wait;
    if (!m_list->showFolder(MainDatabase(), view(), folderId)) {
        wait.restore();
        refuse(m_list->lastError());
    }
    ui->txtPath->setText(m_tree->pathText(node));
    setCountBox();
}

void frmInventory::ListSelected(const QString &key) {
    ListSelected(m_tree->indexOfKey(key));
}

void frmInventory::setCountBox() {
    ui->txtObjCount->setText(QStringLiteral("%1 object(s)").arg(m_list->rowCount()));
}

void frmInventory::refreshList() {
    QModelIndex node = m_tree->indexOfKey(parentKey);
    if (!node.isValid()) {
        parentKey = kRootKey.toString();
        node = m_tree->rootIndex();
    }
    ListSelected(node);
}

bool frmInventory::tvNodeExists(const QString &key) const {
    return m_tree->hasNode(key);
}

void frmInventory::expandToNode(qint64 id) {
    m_tree->expandToFolder(ui->tvMain, id);
}

QString frmInventory::selectedNodeKey() const {
    return m_tree->keyOf(ui->tvMain->currentIndex());
}

QString frmInventory::selectedRowKey() const {
    const QModelIndexList rows = ui->itemList->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : m_list->key(rows.first().row());
}

bool frmInventory::selectNode(const QString &key) {
    QModelIndex node = m_tree->indexOfKey(key);
    if (!node.isValid())
        if (const std::optional<qint64> id = FolderKeyId(key))
            node = m_tree->revealFolder(*id);
    if (!node.isValid())
        return false;
    m_quietSelection = true;
    ui->tvMain->setCurrentIndex(node);
    m_quietSelection = false;
    ui->tvMain->scrollTo(node);
    return true;
}

bool frmInventory::selectRow(const QString &key) {
    const int row = m_list->rowOfKey(key);
    if (row < 0)
        return false;
    ui->itemList->setCurrentIndex(m_list->index(row, 0));
    ui->itemList->scrollTo(m_list->index(row, 0));
    return true;
}

QString frmInventory::selectedItemKey() const {
    const QString key = selectedRowKey();
    return key.startsWith(u'i') ? key : QString();
}

bool frmInventory::selectedRowIsPlainItem() const {
    const int row = m_list->rowOfKey(selectedItemKey());
    return row >= 0 && !m_list->isFlagged(row);
}

void frmInventory::tvMain_NodeClick(const QModelIndex &node) {
    parentKey = m_tree->keyOf(node);
    ListSelected(node);
}

void frmInventory::itemList_DblClick(const QModelIndex &index) {
    if (!index.isValid())
        return;
    const QString key = m_list->key(index.row());
    if (m_list->isFolderRow(index.row())) {
        const std::optional<qint64> id = KeyId(key);
        if (!id)
            return;
        expandToNode(*id);
        if (!selectNode(FolderNodeKey(*id)))
            return;
        parentKey = selectedNodeKey();
        ListSelected(ui->tvMain->currentIndex());
        return;
    }
    openItemDialog(true);
}

bool frmInventory::eventFilter(QObject *watched, QEvent *event) {
    const bool tree = watched == ui->tvMain || watched == ui->tvMain->viewport();
    const bool list = watched == ui->itemList || watched == ui->itemList->viewport();
    if (tree || list) {
        // The pane pressed (or tabbed into) last is the one the commands act on.
        bool entered = event->type() == QEvent::MouseButtonPress;
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            entered = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        }
        if (entered)
            treeClick = tree;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmInventory::showItem(qint64 itemId) {
    QString error;
    // Kept: one round trip to a server, where opening an item is a handful of reads in all.
    KeptStatement folder(MainDatabase());
    if (!folder.run(QStringLiteral("SELECT %1 FROM Items WHERE ID = ?").arg(ItemColumnOf(view())), {itemId},
                    &error)) {
        refuse(error);
        return false;
    }
    if (!folder.next() || folder.value(0).isNull())
        return false;
    return openFolderAtItem(folder.value(0).toLongLong(), itemId);
}

bool frmInventory::openFolderAtItem(qint64 folderId, qint64 itemId) {
    expandToNode(folderId);
    if (!selectNode(FolderNodeKey(folderId)))
        return false;
    parentKey = selectedNodeKey();
    ListSelected(ui->tvMain->currentIndex());
    selectRow(ItemRowKey(itemId));
    treeClick = false;
    ui->itemList->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---- what the dialogs take ----

InventorySelection frmInventory::selection() const {
    InventorySelection selection;
    selection.view = view();
    selection.treeClick = treeClick;
    selection.parentKey = parentKey;
    const QModelIndex current = m_tree->indexOfKey(parentKey.isEmpty() ? kRootKey.toString() : parentKey);
    selection.parentText = current.isValid() ? current.data().toString() : RootTextOf(view());
    selection.pathText = ui->txtPath->text();
    selection.nodeKey = selectedNodeKey();
    selection.rowKey = selectedRowKey();
    if (const int row = m_list->rowOfKey(selection.rowKey); row >= 0)
        selection.rowText = m_list->index(row, ItemListModel::DescriptionColumn).data().toString();
    return selection;
}

void frmInventory::newItemPossible() {
    m_hasTopFolder = true;
    setNewItemEnabled(true);
}

// ---- what other windows wrote ----

void frmInventory::showChanges(const DataChangeList &changes) {
    const QString folders = FolderTableOf(view());
    const bool folderChanged = Touches(changes, folders);
    if (folderChanged) {
        if (AnyRowOf(changes, folders)) {
            m_tree->refresh(m_tree->rootIndex());
            if (const QModelIndex shown = m_tree->indexOfKey(parentKey); shown.isValid())
                m_tree->refresh(shown);
        }
        for (const qint64 id : KeysOf(changes, folders))
            showFolderChange(id);
    }
    if (folderChanged || Touches(changes, QStringLiteral("Items")))
        refreshListInPlace();
}

void frmInventory::showFolderChange(qint64 folderId) {
    QString error;
    KeptStatement folder(MainDatabase());
    if (!folder.run(
            QStringLiteral("SELECT Parent, Description FROM %1 WHERE ID = ?").arg(FolderTableOf(view())),
            {folderId}, &error)) {
        refuse(error);
        return;
    }
    const QModelIndex node = m_tree->indexOfFolder(folderId);
    if (!folder.next()) {
        if (node.isValid() || m_list->rowOfKey(FolderRowKey(folderId)) >= 0)
            folderGone(folderId, std::max<qint64>(m_list->folderId(), 0));
        return;
    }
    const qint64 parentId = folder.value(0).toLongLong();
    const QString description = folder.value(1).toString();
    if (node.isValid()) {
        if (node.data().toString() != description)
            m_tree->renameFolder(folderId, description);
        return;
    }
    m_tree->addFolder(parentId, folderId, description);
    if (const QModelIndex parent = m_tree->indexOfFolder(parentId); parent.isValid())
        ui->tvMain->expand(parent);
    // The tree has a folder now, so a new item has somewhere to go.
    newItemPossible();
}

void frmInventory::refreshListInPlace() {
    if (!m_list->refresh(MainDatabase())) {
        refuse(m_list->lastError());
        return;
    }
    if (const QModelIndex shown = m_tree->indexOfKey(parentKey); shown.isValid())
        ui->txtPath->setText(m_tree->pathText(shown));
    setCountBox();
}

// ---- deleting ----

void frmInventory::deleteTreeNode(const QString &key) {
    const std::optional<qint64> id = KeyId(key);
    if (!id || key.startsWith(u'i'))
        return;
    const QSqlDatabase db = MainDatabase();
    QString error;
    std::optional<FolderDeleteOutcome> outcome = CheckFolderDelete(db, view(), *id, &error);
    if (outcome && outcome->refusal == FolderRefusal::None) {
        const QModelIndex node = m_tree->indexOfKey(FolderNodeKey(*id));
        const int row = m_list->rowOfKey(FolderRowKey(*id));
        const QString name = node.isValid() ? node.data().toString()
                             : row >= 0     ? m_list->index(row, 0).data().toString()
                                            : QString();
        // Asked before the write begins: no transaction waits on the user.
        if (ShowMessage(QStringLiteral("Delete folder %1?").arg(name), QMessageBox::Question,
                        QMessageBox::Ok | QMessageBox::Cancel, kTitle) != QMessageBox::Ok)
            return;
        outcome = DeleteFolder(db, view(), *id, &error);
    }
    if (!outcome) {
        refuse(error);
        return;
    }
    if (outcome->refusal != FolderRefusal::None) {
        refuse(FolderRefusalMessage(outcome->refusal));
        // Deleted elsewhere: no write of this window announces it.
        if (outcome->refusal == FolderRefusal::Gone)
            folderGone(*id, outcome->parentId);
    }
    // Deleted here: the delete's notice has taken the folder out of the tree and the list.
}

void frmInventory::folderGone(qint64 folderId, qint64 parentId) {
    const QString nodeKey = FolderNodeKey(folderId);
    const QModelIndex node = m_tree->indexOfKey(nodeKey);
    // A folder found gone before it was read has no known parent: its node says where it was.
    if (node.isValid())
        parentId = std::max<qint64>(m_tree->folderIdOf(node.parent()), 0);
    if (nodeKey == parentKey) {
        // The shown folder went: its next sibling by ID is shown, else the one before, else the root.
        QString error;
        const std::optional<qint64> next =
            FolderAfterDelete(MainDatabase(), view(), parentId, folderId, &error);
        if (!next)
            refuse(error);
        const qint64 shown = next.value_or(0);
        if (!selectNode(FolderNodeKey(shown)))
            selectNode(kRootKey.toString());
        parentKey = selectedNodeKey();
    } else {
        selectNode(parentKey);
    }
    m_tree->removeFolder(folderId);
    m_list->removeKey(FolderRowKey(folderId));
    refreshList();
    if (m_tree->rowCount(m_tree->rootIndex()) == 0) {
        m_hasTopFolder = false;
        setNewItemEnabled(false);
    }
}

void frmInventory::deleteListItem(const QString &key) {
    const std::optional<qint64> id = KeyId(key);
    const int row = m_list->rowOfKey(key);
    if (!id || !key.startsWith(u'i') || row < 0)
        return;
    const QString description = m_list->index(row, ItemListModel::DescriptionColumn).data().toString();
    if (ShowMessage(QStringLiteral("Delete %1?").arg(description), QMessageBox::Question,
                    QMessageBox::Ok | QMessageBox::Cancel, kTitle) != QMessageBox::Ok)
        return;
    QString error;
    const std::optional<bool> deleted = DeleteItem(MainDatabase(), *id, &error);
    if (!deleted) {
        refuse(error);
        return;
    }
    if (!*deleted) {
        refuse(ItemGoneMessage());
        refreshList();
        return;
    }
    m_list->removeKey(key);
    setCountBox();
}
