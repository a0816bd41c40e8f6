#include "frmInventory.h"

#include "FolderTreeModel.h"
#include "ItemListModel.h"
#include "MessageBox.h"
#include "Rights.h"
#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "ui_frmInventory.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>

// The inventory window's commands: its buttons, the main window's New popup entries, the drop
// menu and the toolbar. The tree, the list and what they show are in frmInventory.cpp.

namespace {

// The pictures of the drop menu's entries, by the image keys the menu names them with.
QIcon MenuIcon(const QString &key) {
    if (key == u"changeview")
        return frmInventory::toolIcon("document-swap");
    if (key == u"item")
        return ItemListModel::itemIcon();
    if (key == u"newfolder")
        return frmInventory::toolIcon("folder-new");
    if (key == u"editfolder")
        return frmInventory::toolIcon("edit-rename");
    if (key == u"edititem")
        return frmInventory::toolIcon("document-edit");
    if (key == u"delete")
        return frmInventory::toolIcon("delete");
    if (key == u"order")
        return frmInventory::toolIcon("amarok_cart_add");
    return {};
}

} // namespace

// ---- commands ----

QString frmInventory::folderDialog() const {
    return view() == InventoryView::Type ? kTypeDialog : kLocationDialog;
}

QString frmInventory::folderWord() const {
    return view() == InventoryView::Type ? QStringLiteral("Type") : QStringLiteral("Location");
}

void frmInventory::setCommandStates() {
    // Read as the window loads, as the main window's items stand for this user.
    const bool orders = UserMayUse(QStringLiteral("mnuFilePurchaseOrder"));
    ui->cmdCreateEst->setEnabled(UserMayUse(QStringLiteral("mnuFileEstimate")) &&
                                 registered(kCreateEstDialog));
    ui->cmdCreateJob->setEnabled(UserMayUse(QStringLiteral("mnuFileJob")) && registered(kCreateJobDialog));
    ui->cmdOrder->setEnabled(orders && registered(kOrderDialog));
    ui->cmdReStock->setEnabled(orders && registered(kReStockDialog));
    ui->cmdActivity->setEnabled(registered(kActivityWindow));
    ui->cmdFlag->setEnabled(registered(kFlaggedWindow));
    ui->cmdQuery->setEnabled(registered(kQueryDialog));
    ui->cmdIssue->setEnabled(registered(kIssueDialog));
    ui->cmdFind->setEnabled(registered(kFindWindow));
    const bool itemDialog = registered(kItemDialog);
    const bool folder = registered(folderDialog());
    ui->cmdNew->setEnabled(itemDialog || folder);
    ui->cmdEdit->setEnabled(itemDialog || folder);
    m_toolbar.at(1)->setEnabled(itemDialog);
    m_toolbar.at(2)->setEnabled(folder);
    m_toolbar.at(3)->setEnabled(itemDialog);
    m_toolbar.at(4)->setEnabled(folder);
    m_toolbar.at(6)->setVisible(ui->cmdOrder->isEnabled());
}

InventoryOpening frmInventory::openDialog(const QString &name, bool edit) {
    const QScopedValueRollback<bool> editing(m_dialogEdit, edit);
    InventoryOpening opening;
    opening.selection = selection();
    opening.edit = edit;
    const LentInventoryOpening lent(opening);
    OpenWindow(name, this);
    return opening;
}

void frmInventory::openItemDialog(bool edit) {
    const InventoryOpening done = openDialog(kItemDialog, edit);
    // The item edited is shown where it lies now, selected, as the user expects after its save.
    if (done.savedItemId != 0 && !openFolderAtItem(done.savedFolderId, done.savedItemId))
        refreshList();
}

void frmInventory::openFolderDialog(bool edit) {
    openDialog(folderDialog(), edit);
}

void frmInventory::cmdNew_MouseDown(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    QMenu *popup = newPopup();
    if (!popup)
        return;
    const bool locations = mode == u"Location";
    for (QAction *action : popup->actions()) {
        if (action->objectName() == u"mnuInvNewLoc")
            action->setVisible(locations);
        else if (action->objectName() == u"mnuInvNewType")
            action->setVisible(!locations);
    }
    ui->cmdNew->setDown(false);
    popup->popup(QCursor::pos());
}

void frmInventory::mnuInvNewItem_Click() {
    if (!treeClick && m_list->rowCount() == 0) {
        parentKey = selectedNodeKey();
        treeClick = true;
    }
    openItemDialog(false);
}

void frmInventory::mnuInvNewType_Click() {
    openDialog(kTypeDialog, false);
}

void frmInventory::mnuInvNewLoc_Click() {
    openDialog(kLocationDialog, false);
}

void frmInventory::cmdEdit_Click() {
    if (treeClick) {
        openFolderDialog(true);
        return;
    }
    const QString key = selectedRowKey();
    if (key.isEmpty()) {
        refuse(QStringLiteral("Please select an item or folder to edit."));
        return;
    }
    if (key.startsWith(u'f'))
        openFolderDialog(true);
    else
        openItemDialog(true);
}

void frmInventory::cmdDelete_Click() {
    if (treeClick) {
        const QString key = selectedNodeKey();
        if (key.isEmpty() || key == kRootKey)
            refuse(QStringLiteral("Cannot delete the root."));
        else
            deleteTreeNode(key);
        return;
    }
    const QString key = selectedRowKey();
    if (key.isEmpty())
        refuse(QStringLiteral("Please select an item or folder to delete."));
    else if (key.startsWith(u'f'))
        deleteTreeNode(key);
    else
        deleteListItem(key);
}

void frmInventory::openFind(bool fillFromRow) {
    QWidget *find = OpenWindow(kFindWindow, this);
    if (!find || !fillFromRow || treeClick || m_list->rowCount() == 0 || !selectedRowIsPlainItem())
        return;
    const ItemEntry *item = m_list->item(m_list->rowOfKey(selectedRowKey()));
    auto *partNumber = find->findChild<QLineEdit *>(QStringLiteral("txtPartNumber"));
    auto *description = find->findChild<QLineEdit *>(QStringLiteral("txtDescription"));
    if (!item || !partNumber || !description)
        return;
    partNumber->setText(item->partNumber);
    description->setText(item->description);
    description->selectAll();
}

void frmInventory::cmdFind_Click() {
    openFind(false);
}

void frmInventory::openIssue() {
    openDialog(kIssueDialog);
}

void frmInventory::cmdIssue_Click() {
    if (treeClick || selectedItemKey().isEmpty()) {
        refuse(QStringLiteral("Please select an item to issue."));
        return;
    }
    openIssue();
}

void frmInventory::openReStock() {
    openDialog(kReStockDialog);
}

void frmInventory::cmdReStock_Click() {
    openReStock();
}

void frmInventory::openOrder() {
    openDialog(kOrderDialog);
}

void frmInventory::cmdOrder_Click() {
    const QString key = selectedItemKey();
    if (treeClick || key.isEmpty()) {
        refuse(QStringLiteral("Please select an item to order."));
        return;
    }
    const ItemEntry *item = m_list->item(m_list->rowOfKey(key));
    if (!item || item->description.isEmpty() || item->partNumber.isEmpty()) {
        refuse(QStringLiteral("An Item must have both a description and a part number to be ordered."),
               QMessageBox::Information);
        return;
    }
    openOrder();
}

void frmInventory::openQuery() {
    OpenWindow(kQueryDialog, this);
}

void frmInventory::cmdQuery_Click() {
    openQuery();
}

void frmInventory::openFlagged() {
    OpenWindow(kFlaggedWindow, this);
}

void frmInventory::cmdFlag_Click() {
    openFlagged();
}

void frmInventory::openActivity() {
    openDialog(kActivityWindow);
}

void frmInventory::cmdActivity_Click() {
    if (treeClick || selectedItemKey().isEmpty()) {
        refuse(QStringLiteral("Please select an item."));
        return;
    }
    openActivity();
}

void frmInventory::createRecord(const QString &dialog) {
    if (treeClick || selectedItemKey().isEmpty()) {
        refuse(QStringLiteral("Please select an item."));
        return;
    }
    // The dialog offers a new record or a copy of an earlier one for the selected item.
    openDialog(dialog);
}

void frmInventory::cmdCreateJob_Click() {
    createRecord(kCreateJobDialog);
}

void frmInventory::cmdCreateEst_Click() {
    createRecord(kCreateEstDialog);
}

void frmInventory::cmdClose_Click() {
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}

// ---- drop menu and toolbars ----

void frmInventory::buildDropMenu(bool fromTree) {
    enum class Variant { Tree, EmptyList, Item, Folder };
    Variant variant = Variant::Tree;
    if (!fromTree) {
        const QString key = selectedRowKey();
        if (m_list->rowCount() == 0)
            variant = Variant::EmptyList;
        else if (key.startsWith(u'i'))
            variant = Variant::Item;
        else if (key.startsWith(u'f'))
            variant = Variant::Folder;
        else
            return;
    }
    if (m_dropMenu)
        m_dropMenu->deleteLater();
    m_dropMenu = new QMenu(this);
    m_dropMenu->setObjectName(QStringLiteral("ctDropMenu1"));

    const QString word = folderWord();
    // An entry whose window is not there yet shows disabled.
    const auto add = [this](const QString &caption, const QString &image, bool enabled = true) {
        QAction *action = m_dropMenu->addAction(MenuIcon(image), caption);
        action->setEnabled(enabled);
    };
    const bool item = registered(kItemDialog);
    const bool folder = registered(folderDialog());
    const bool reStock = ui->cmdReStock->isEnabled();
    add(QStringLiteral("Change View"), QStringLiteral("changeview"));
    m_dropMenu->addSeparator();
    if (newItemEnabled())
        add(QStringLiteral("New Item"), QStringLiteral("item"), item);
    add(QStringLiteral("New ") + word, QStringLiteral("newfolder"), folder);
    if (variant == Variant::Item)
        add(QStringLiteral("Edit Item"), QStringLiteral("edititem"), item);
    if (variant != Variant::EmptyList)
        add(QStringLiteral("Edit ") + word, QStringLiteral("editfolder"), folder);
    if (variant == Variant::Item) {
        add(QStringLiteral("Delete Item"), QStringLiteral("delete"));
        if (reStock)
            add(QStringLiteral("Order Selected"), QStringLiteral("order"), registered(kOrderDialog));
    } else if (variant != Variant::EmptyList) {
        add(QStringLiteral("Delete ") + word, QStringLiteral("delete"));
    }
    m_dropMenu->addSeparator();
    if (reStock)
        add(QStringLiteral("Stock Inventory"), QString());
    if (variant == Variant::Item)
        add(QStringLiteral("Issue Inventory"), QString(), registered(kIssueDialog));
    add(QStringLiteral("Report Flagged"), QString(), ui->cmdFlag->isEnabled());
    add(QStringLiteral("Query/Report"), QString(), ui->cmdQuery->isEnabled());
    if (variant == Variant::Item) {
        if (ui->cmdCreateJob->isEnabled())
            add(QStringLiteral("Create Job"), QString());
        if (ui->cmdCreateEst->isEnabled())
            add(QStringLiteral("Create Estimate"), QString());
        add(QStringLiteral("Item Activity"), QString(), ui->cmdActivity->isEnabled());
    }
    add(QStringLiteral("Find"), QString(), ui->cmdFind->isEnabled());

    if (variant == Variant::EmptyList)
        selectNode(parentKey);
    connect(m_dropMenu, &QMenu::triggered, this, [this](QAction *action) { dropMenuChosen(action->text()); });
    m_dropMenu->popup(QCursor::pos());
}

void frmInventory::dropMenuChosen(const QString &caption) {
    // A right-click on another node than the current folder makes that node the current folder.
    const QModelIndex node = ui->tvMain->currentIndex();
    if (node.isValid() && m_tree->keyOf(node) != parentKey) {
        treeClick = true;
        parentKey = m_tree->keyOf(node);
        ui->tvMain->expand(node);
        ListSelected(node);
    }
    m_menuChoice = caption;
    // Carried out once the menu has closed and its event is over.
    QMetaObject::invokeMethod(this, &frmInventory::tmrMenu_Timer, Qt::QueuedConnection);
}

void frmInventory::tmrMenu_Timer() {
    const QString caption = std::exchange(m_menuChoice, QString());
    const QString word = folderWord();
    if (caption == u"Change View") {
        ChangeView();
    } else if (caption == u"New Item") {
        if (!treeClick && m_list->rowCount() == 0)
            treeClick = true;
        openItemDialog(false);
    } else if (caption == u"Edit Item") {
        openItemDialog(true);
    } else if (caption == QStringLiteral("New ") + word) {
        openFolderDialog(false);
    } else if (caption == QStringLiteral("Edit ") + word) {
        openFolderDialog(true);
    } else if (caption == QStringLiteral("Delete ") + word) {
        if (!treeClick) {
            deleteTreeNode(selectedRowKey());
        } else {
            const QString key = selectedNodeKey();
            if (key == kRootKey)
                refuse(QStringLiteral("Cannot delete the root."));
            else
                deleteTreeNode(key);
        }
    } else if (caption == u"Delete Item") {
        deleteListItem(selectedRowKey());
    } else if (caption == u"Order Selected") {
        openOrder();
    } else if (caption == u"Stock Inventory") {
        openReStock();
    } else if (caption == u"Issue Inventory") {
        openIssue();
    } else if (caption == u"Report Flagged") {
        ui->cmdFlag->click();
    } else if (caption == u"Query/Report") {
        ui->cmdQuery->click();
    } else if (caption == u"Create Job") {
        cmdCreateJob_Click();
    } else if (caption == u"Create Estimate") {
        cmdCreateEst_Click();
    } else if (caption == u"Item Activity") {
        openActivity();
    } else if (caption == u"Find") {
        openFind(true);
    }
}

void frmInventory::ChangeView() {
    const QString itemKey =
        !treeClick && m_list->rowCount() > 0 && selectedRowIsPlainItem() ? selectedRowKey() : QString();
    mode = mode == u"Type" ? QStringLiteral("Location") : QStringLiteral("Type");
    initTree();
    if (const std::optional<qint64> itemId = KeyId(itemKey))
        showItem(*itemId);
}

void frmInventory::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 1:
        ChangeView();
        break;
    case 2:
        openItemDialog(false);
        break;
    case 3:
        openFolderDialog(false);
        break;
    case 4:
        openItemDialog(true);
        break;
    case 5:
        openFolderDialog(true);
        break;
    case 6:
        cmdDelete_Click();
        break;
    case 7:
        cmdOrder_Click();
        break;
    default:
        break;
    }
}

void frmInventory::Toolbar1_ButtonMenuClick(int index) {
    if (index != 1 && index != 2)
        return;
    mode = index == 1 ? QStringLiteral("Type") : QStringLiteral("Location");
    m_viewMenu->actions().at(0)->setEnabled(index != 1);
    m_viewMenu->actions().at(1)->setEnabled(index != 2);
    initTree();
}

QAction *frmInventory::toolbarButton(int index) const {
    return index >= 1 && index <= m_toolbar.size() ? m_toolbar.at(index - 1) : nullptr;
}
