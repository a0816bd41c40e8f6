#include "CurrentUser.h"
#include "FolderRules.h"
#include "FolderTreeModel.h"
#include "Globals.h"
#include "InventoryDeletes.h"
#include "InventoryDialogs.h"
#include "InventoryWindows.h"
#include "ItemListModel.h"
#include "ItemRecords.h"
#include "MessageRecorder.h"
#include "StockMoves.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmInventory.h"
#include "frmItemTreeSelect.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

namespace {

// Types Fasteners > Nuts, Bolts (Nuts made first, so Bolts has the higher ID); Empty A > Lonely;
// Empty B; Empty C. Locations Shelf A > Bin 3, Bin 9. Items in Bolts and Bin 3, and in Bin 9 one
// whose type folder is gone.
struct Shop {
    QHash<QString, qint64> ids;
    qint64 hexBolt = 0, carriageBolt = 0, lost = 0;

    explicit Shop(const TestProgramFolder &folder) {
        const auto add = [&](const char *table, const QString &name, const QString &parent) {
            ids.insert(name,
                       folder.insert(QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)")
                                         .arg(QLatin1String(table)),
                                     {name, ids.value(parent)}, QStringLiteral("ID")));
        };
        add("ItemTypes", QStringLiteral("Fasteners"), {});
        add("ItemTypes", QStringLiteral("Nuts"), QStringLiteral("Fasteners"));
        add("ItemTypes", QStringLiteral("Bolts"), QStringLiteral("Fasteners"));
        add("ItemTypes", QStringLiteral("Empty A"), {});
        add("ItemTypes", QStringLiteral("Lonely"), QStringLiteral("Empty A"));
        add("ItemTypes", QStringLiteral("Empty B"), {});
        add("ItemTypes", QStringLiteral("Empty C"), {});
        add("ItemLocations", QStringLiteral("Shelf A"), {});
        add("ItemLocations", QStringLiteral("Bin 3"), QStringLiteral("Shelf A"));
        add("ItemLocations", QStringLiteral("Bin 9"), QStringLiteral("Shelf A"));
        hexBolt = item(folder, QStringLiteral("Hex Bolt M8"), QStringLiteral("HB-M8"), ids["Bolts"],
                       ids["Bin 3"], 10, 8);
        carriageBolt = item(folder, QStringLiteral("Carriage Bolt"), QStringLiteral("CB-10"), ids["Bolts"],
                            ids["Bin 3"], 2, 5);
        lost = item(folder, QStringLiteral("Lost Bolt"), QStringLiteral("LOST"), 999999, ids["Bin 9"], 1, 0);
    }

    static qint64 item(const TestProgramFolder &folder, const QString &description, const QString &part,
                       qint64 type, qint64 location, int quantity, int flag) {
        return folder.insert(
            QStringLiteral("INSERT INTO Items (Description, PartNumber, Manufacturer, Location, "
                           "Type, Quantity, Units, FlagQuantity, PricePer) "
                           "VALUES (?, ?, 'Acme', ?, ?, ?, 'EA', ?, 0.35)"),
            {description, part, location, type, quantity, flag}, QStringLiteral("ID"));
    }

    // "x0" for "root", else the folder's node key.
    QString key(const QString &name) const {
        return name == u"root" ? kRootKey.toString() : FolderNodeKey(ids.value(name));
    }
};

// The windows the inventory window opens, which come later: stand-ins that note each opening.
const QStringList kDialogs = {"frmItemNewEdit",  "frmItemTypeNewEdit", "frmItemLocNewEdit",
                              "frmItemIssueInv", "frmItemReStock",     "frmItemOrder",
                              "frmItemFind",     "frmItemFlagged",     "frmQueryTypeLoc",
                              "frmItemActivity", "frmItemCreateJob",   "frmItemCreateEst"};

// The folder picker's answer in the item dialog: the type folder "Nuts" (its ID set by the test).
QString g_pickedId;

void PickNuts(QWidget *, QString &path, QString &id, bool) {
    path = QStringLiteral("Item Types\\Fasteners\\Nuts");
    id = g_pickedId;
}

QStringList menuEntries(const QMenu *menu) {
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << (action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return entries;
}

} // namespace

class TestInventoryWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFromTheCatalogue();
    void deleteFolder_data();
    void deleteFolder();
    void deleteFolderGoneElsewhere();
    void deleteItem_data();
    void deleteItem();
    void changeView_data();
    void changeView();
    void showItemSixDeep();
    void dropMenu_data();
    void dropMenu();
    void dropMenuChoiceMakesTheNodeCurrent();
    void commandsRefuseWithoutSelection_data();
    void commandsRefuseWithoutSelection();
    void newPopupByView();
    void showsWritesOfOtherWindows_data();
    void showsWritesOfOtherWindows();
    void editedItemShownWhereItWent();

private:
    void registerStandIns();
    frmInventory *makeWindow();
    // Makes the folder current as a click on its node does.
    void showFolder(const QString &name);
    void selectListRow(const QString &key);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<Shop> m_shop;
    std::unique_ptr<frmInventory> m_window;
    QStringList m_opened;
};

void TestInventoryWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<Shop>(*m_folder);
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_opened.clear();
}

void TestInventoryWindow::cleanup() {
    m_window.reset();
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString &name : kDialogs)
        WindowCatalogue::instance().remove(name);
    WindowCatalogue::instance().remove(QStringLiteral("frmInventory"));
    ClearCurrentUser();
    m_shop.reset();
    m_folder.reset();
}

void TestInventoryWindow::registerStandIns() {
    for (const QString &name : kDialogs)
        WindowCatalogue::instance().addDialog(name, QString(), [this, name](QWidget *parent) {
            auto *inventory = qobject_cast<frmInventory *>(parent);
            m_opened << name + (inventory && inventory->dialogEdit() ? QStringLiteral(" edit") : QString());
        });
}

frmInventory *TestInventoryWindow::makeWindow() {
    m_window = std::make_unique<frmInventory>();
    m_window->show();
    return m_window.get();
}

void TestInventoryWindow::showFolder(const QString &name) {
    const qint64 id = m_shop->ids.value(name);
    m_window->expandToNode(id);
    auto *tree = child<QTreeView>(m_window.get(), QStringLiteral("tvMain"));
    tree->setCurrentIndex(m_window->treeModel()->indexOfKey(FolderNodeKey(id)));
    QCOMPARE(m_window->parentKey, FolderNodeKey(id));
    m_window->treeClick = true;
}

void TestInventoryWindow::selectListRow(const QString &key) {
    QVERIFY(m_window->selectRow(key));
    m_window->treeClick = false;
}

void TestInventoryWindow::opensFromTheCatalogue() {
    RegisterInventoryWindows(WindowCatalogue::instance());
    QCOMPARE(InventoryNewPopupHandlers().size(), 3); // New Item, New Type, New Location
    auto *window = OpenWindow<frmInventory>(QStringLiteral("frmInventory"));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Inventory"));
    QCOMPARE(window->mode, QStringLiteral("Type"));
    QCOMPARE(window->parentKey, QStringLiteral("x0"));
    QVERIFY(window->treeClick);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPath"))->text(), QStringLiteral("Item Types"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtObjCount"))->text(), QStringLiteral("4 object(s)"));
    // One instance, kept with its view and selection.
    window->Toolbar1_ButtonMenuClick(2);
    QCOMPARE(OpenWindow<frmInventory>(QStringLiteral("frmInventory")), window);
    QCOMPARE(window->mode, QStringLiteral("Location"));

    // A user without the right is refused.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint32 group = m_folder->addGroup(QStringLiteral("Floor"), {QStringLiteral("mnuFileJob")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("op"), QStringLiteral("Op"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("op"), user, group);
    MessageRecorder messages;
    QVERIFY(!OpenWindow(QStringLiteral("frmInventory")));
    QCOMPARE(messages.texts(), QStringList{NoRightToOpenMessage()});
}

void TestInventoryWindow::deleteFolder_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("fromList"); // a folder row of the shown folder's list, not the shown folder
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("selected"); // the current folder afterwards
    const QString items = QStringLiteral("Cannot delete a folder with items.");
    QTest::newRow("root") << "Type"
                          << "root" << false << false << QStringList{"Cannot delete the root."} << "root";
    QTest::newRow("items") << "Type"
                           << "Bolts" << false << false << QStringList{items} << "Bolts";
    QTest::newRow("item whose type row is gone")
        << "Location"
        << "Bin 9" << false << false << QStringList{items} << "Bin 9";
    QTest::newRow("sub-folders") << "Type"
                                 << "Fasteners" << false << false
                                 << QStringList{"Cannot delete a folder with sub-folders."} << "Fasteners";
    QTest::newRow("cancel") << "Type"
                            << "Empty B" << false << true << QStringList{"Delete folder Empty B?"}
                            << "Empty B";
    QTest::newRow("next higher ID") << "Type"
                                    << "Empty B" << false << false << QStringList{"Delete folder Empty B?"}
                                    << "Empty C";
    QTest::newRow("next lower ID") << "Type"
                                   << "Empty C" << false << false << QStringList{"Delete folder Empty C?"}
                                   << "Empty B";
    QTest::newRow("no sibling: the root, not the parent")
        << "Type"
        << "Lonely" << false << false << QStringList{"Delete folder Lonely?"} << "root";
    QTest::newRow("a sub-folder nuts before a higher bolts")
        << "Type"
        << "Nuts" << false << false << QStringList{"Delete folder Nuts?"} << "Bolts";
    QTest::newRow("a row of the list keeps the shown folder")
        << "Type"
        << "Nuts" << true << false << QStringList{"Delete folder Nuts?"} << "Fasteners";
}

void TestInventoryWindow::deleteFolder() {
    QFETCH(QString, mode);
    QFETCH(QString, target);
    QFETCH(bool, fromList);
    QFETCH(bool, cancel);
    QFETCH(QStringList, messages);
    QFETCH(QString, selected);
    frmInventory *window = makeWindow();
    if (mode != window->mode)
        window->ChangeView();
    const QString table = mode == u"Type" ? QStringLiteral("ItemTypes") : QStringLiteral("ItemLocations");
    const auto count = [&] {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    };
    const int before = count();
    const qint64 id = m_shop->ids.value(target);
    if (fromList) {
        showFolder(QStringLiteral("Fasteners"));
        selectListRow(FolderRowKey(id));
    } else if (target != u"root") {
        showFolder(target);
    }

    MessageRecorder recorder;
    if (cancel)
        recorder.answer(QMessageBox::Cancel);
    child<QPushButton>(window, QStringLiteral("cmdDelete"))->click();
    QCOMPARE(recorder.texts(), messages);
    QCOMPARE(recorder.last().title, QStringLiteral("System Message"));
    const bool deleted = messages.first().startsWith(u"Delete") && !cancel;
    QCOMPARE(count(), before - (deleted ? 1 : 0));
    QCOMPARE(window->tvNodeExists(FolderNodeKey(id)), !deleted || id == 0);
    QCOMPARE(window->parentKey, m_shop->key(selected));
    QCOMPARE(window->selectedNodeKey(), m_shop->key(selected));
    QCOMPARE(window->listModel()->folderId(), m_shop->ids.value(selected));
    QCOMPARE(window->listModel()->rowOfKey(FolderRowKey(id)) >= 0, fromList && !deleted);
}

void TestInventoryWindow::deleteFolderGoneElsewhere() {
    frmInventory *window = makeWindow();
    showFolder(QStringLiteral("Empty B"));
    m_folder->exec(QStringLiteral("DELETE FROM ItemTypes WHERE ID = ?"), {m_shop->ids["Empty B"]});
    MessageRecorder recorder;
    window->deleteTreeNode(m_shop->key(QStringLiteral("Empty B")));
    QCOMPARE(recorder.texts(), QStringList{FolderGoneMessage()});
    QCOMPARE(window->parentKey, m_shop->key(QStringLiteral("Empty C")));
    QVERIFY(!window->tvNodeExists(m_shop->key(QStringLiteral("Empty B"))));

    // An item added meanwhile is caught by the delete's own check.
    QCOMPARE(DeleteFolder(MainDatabase(), InventoryView::Type, m_shop->ids["Bolts"])->refusal,
             FolderRefusal::HasItems);
}

void TestInventoryWindow::deleteItem_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("ok") << "ok";
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("deleted elsewhere") << "elsewhere";
}

void TestInventoryWindow::deleteItem() {
    QFETCH(QString, how);
    const qint64 hex = m_shop->hexBolt;
    for (const qint64 item : {hex, m_shop->carriageBolt}) {
        m_folder->exec(
            QStringLiteral("INSERT INTO ItemIssue (ItemID, Date, Type, IssueTo, Quantity, Employee) "
                           "VALUES (?, '2024-01-02', 'Job', 7, 1, 1)"),
            {item});
        m_folder->exec(
            QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, Number, "
                           "Vendor) VALUES (?, 5, 1, '2024-01-03', 'Manual', 0, 2)"),
            {item});
    }
    const auto rows = [&](const char *table, qint64 item) {
        return m_folder
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                         .arg(QLatin1String(table), QLatin1String(qstrcmp(table, "Items") ? "ItemID" : "ID")),
                     {item})
            .toInt();
    };
    frmInventory *window = makeWindow();
    showFolder(QStringLiteral("Bolts"));
    selectListRow(ItemRowKey(hex));
    if (how == u"elsewhere")
        m_folder->exec(QStringLiteral("DELETE FROM Items WHERE ID = ?"), {hex});

    MessageRecorder recorder;
    if (how == u"cancel")
        recorder.answer(QMessageBox::Cancel);
    child<QPushButton>(window, QStringLiteral("cmdDelete"))->click();
    QStringList expected{QStringLiteral("Delete Hex Bolt M8?")};
    if (how == u"elsewhere")
        expected << ItemGoneMessage();
    QCOMPARE(recorder.texts(), expected);
    const int left = how == u"cancel" ? 1 : 0;
    QCOMPARE(rows("Items", hex), left);
    QCOMPARE(rows("ItemIssue", hex), how == u"elsewhere" ? 1 : left); // another's delete is not this one's
    QCOMPARE(rows("ItemReStock", hex), how == u"elsewhere" ? 1 : left);
    for (const char *table : {"Items", "ItemIssue", "ItemReStock"})
        QCOMPARE(rows(table, m_shop->carriageBolt), 1);
    QCOMPARE(window->listModel()->rowOfKey(ItemRowKey(hex)) >= 0, bool(left));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtObjCount"))->text(),
             QStringLiteral("%1 object(s)").arg(1 + left));
}

void TestInventoryWindow::changeView_data() {
    QTest::addColumn<bool>("flagged");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain item followed") << false << "Item Locations\\Shelf A\\Bin 3";
    QTest::newRow("flagged item not followed") << true << "Item Locations";
}

void TestInventoryWindow::changeView() {
    QFETCH(bool, flagged);
    QFETCH(QString, path);
    frmInventory *window = makeWindow();
    showFolder(QStringLiteral("Bolts"));
    const QString key = ItemRowKey(flagged ? m_shop->carriageBolt : m_shop->hexBolt);
    selectListRow(key);
    window->toolbarButton(1)->trigger();
    QCOMPARE(window->mode, QStringLiteral("Location"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPath"))->text(), path);
    QCOMPARE(window->treeClick, flagged);
    QCOMPARE(window->parentKey, flagged ? QStringLiteral("x0") : m_shop->key(QStringLiteral("Bin 3")));
    QCOMPARE(window->selectedNodeKey(), window->parentKey);
    QCOMPARE(window->selectedRowKey(), flagged ? QString() : key);
}

void TestInventoryWindow::showItemSixDeep() {
    QString parent;
    for (int level = 1; level <= 6; ++level) {
        const QString name = QStringLiteral("Level %1").arg(level);
        m_shop->ids.insert(name,
                           m_folder->insert(QStringLiteral("INSERT INTO ItemTypes (Description, Parent) "
                                                           "VALUES (?, ?)"),
                                            {name, m_shop->ids.value(parent)}, QStringLiteral("ID")));
        parent = name;
    }
    const qint64 deep = Shop::item(*m_folder, QStringLiteral("Shim"), QStringLiteral("SH-1"),
                                   m_shop->ids[parent], m_shop->ids["Bin 3"], 3, 0);
    frmInventory *window = makeWindow();
    QVERIFY(!window->showItem(deep + 1000));
    QCOMPARE(window->parentKey, QStringLiteral("x0"));
    QVERIFY(window->showItem(deep));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPath"))->text(),
             QStringLiteral("Item Types\\Level 1\\Level 2\\Level 3\\Level 4\\Level 5\\Level 6"));
    QCOMPARE(window->parentKey, m_shop->key(parent));
    QCOMPARE(window->selectedNodeKey(), m_shop->key(parent));
    QCOMPARE(window->selectedRowKey(), ItemRowKey(deep));
    QVERIFY(!window->treeClick);
    QVERIFY(child<QTreeView>(window, QStringLiteral("tvMain"))
                ->isExpanded(window->treeModel()->indexOfKey(m_shop->key(QStringLiteral("Level 5")))));
}

void TestInventoryWindow::dropMenu_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("orders");  // the user may use purchase orders, jobs and estimates
    QTest::addColumn<bool>("dialogs"); // the windows the entries open are there
    QTest::addColumn<QStringList>("entries");
    const QString sep = QStringLiteral("-");
    QTest::newRow("tree, types")
        << "tree"
        << "Type" << true << true
        << QStringList{"Change View", sep, "New Item",        "New Type",       "Edit Type",
                       "Delete Type", sep, "Stock Inventory", "Report Flagged", "Query/Report",
                       "Find"};
    QTest::newRow("folder row, locations, no ordering")
        << "folder"
        << "Location" << false << true
        << QStringList{"Change View",     sep, "New Item",       "New Location", "Edit Location",
                       "Delete Location", sep, "Report Flagged", "Query/Report", "Find"};
    QTest::newRow("item row") << "item"
                              << "Type" << true << true
                              << QStringList{"Change View",
                                             sep,
                                             "New Item",
                                             "New Type",
                                             "Edit Item",
                                             "Edit Type",
                                             "Delete Item",
                                             "Order Selected",
                                             sep,
                                             "Stock Inventory",
                                             "Issue Inventory",
                                             "Report Flagged",
                                             "Query/Report",
                                             "Create Job",
                                             "Create Estimate",
                                             "Item Activity",
                                             "Find"};
    QTest::newRow("item row, no ordering, jobs or estimates")
        << "item"
        << "Type" << false << true
        << QStringList{
               "Change View", sep, "New Item",        "New Type",       "Edit Item",    "Edit Type",
               "Delete Item", sep, "Issue Inventory", "Report Flagged", "Query/Report", "Item Activity",
               "Find"};
    QTest::newRow("empty list")
        << "empty"
        << "Type" << true << true
        << QStringList{
               "Change View",  sep,   "New Item", "New Type", sep, "Stock Inventory", "Report Flagged",
               "Query/Report", "Find"};
    QTest::newRow("windows not there yet") << "item"
                                           << "Type" << true << false << QStringList{"Change View",
                                                                                     sep,
                                                                                     "New Type (off)",
                                                                                     "Edit Item (off)",
                                                                                     "Edit Type (off)",
                                                                                     "Delete Item",
                                                                                     sep,
                                                                                     "Issue Inventory (off)",
                                                                                     "Report Flagged (off)",
                                                                                     "Query/Report (off)",
                                                                                     "Item Activity (off)",
                                                                                     "Find (off)"};
}

void TestInventoryWindow::dropMenu() {
    QFETCH(QString, variant);
    QFETCH(QString, mode);
    QFETCH(bool, orders);
    QFETCH(bool, dialogs);
    QFETCH(QStringList, entries);
    if (dialogs)
        registerStandIns();
    if (!orders) {
        const qint32 group = m_folder->addGroup(QStringLiteral("Stores"), {QStringLiteral("mnuInventory")});
        const qint32 user =
            m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
        SetCurrentUser(QStringLiteral("clerk"), user, group);
    }
    frmInventory *window = makeWindow();
    if (mode != window->mode)
        window->ChangeView();
    if (variant == u"folder") {
        showFolder(QStringLiteral("Shelf A"));
        selectListRow(FolderRowKey(m_shop->ids["Bin 3"]));
    } else if (variant == u"item") {
        showFolder(QStringLiteral("Bolts"));
        selectListRow(ItemRowKey(m_shop->hexBolt));
    } else if (variant == u"empty") {
        showFolder(QStringLiteral("Empty B"));
        window->treeClick = false;
    }
    window->buildDropMenu(variant == u"tree");
    QVERIFY(window->dropMenu());
    QCOMPARE(menuEntries(window->dropMenu()), entries);
    QCOMPARE(window->toolbarButton(7)->isVisible(), orders && dialogs);
    window->dropMenu()->close();
}

void TestInventoryWindow::dropMenuChoiceMakesTheNodeCurrent() {
    registerStandIns();
    frmInventory *window = makeWindow();
    showFolder(QStringLiteral("Bolts"));
    // A right-click on another node selects it; the choice makes it the current folder first.
    QVERIFY(window->selectNode(m_shop->key(QStringLiteral("Empty C"))));
    QCOMPARE(window->parentKey, m_shop->key(QStringLiteral("Bolts")));
    window->buildDropMenu(true);
    const auto entry = [window](const QString &caption) {
        for (QAction *action : window->dropMenu()->actions())
            if (action->text() == caption)
                return action;
        return static_cast<QAction *>(nullptr);
    };
    entry(QStringLiteral("Edit Type"))->trigger();
    QCOMPARE(window->parentKey, m_shop->key(QStringLiteral("Empty C")));
    QVERIFY(m_opened.isEmpty()); // not before the menu's event is over
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
    QCOMPARE(m_opened, QStringList{"frmItemTypeNewEdit edit"});

    // Delete Type on the root refuses.
    QVERIFY(window->selectNode(QStringLiteral("x0")));
    window->buildDropMenu(true);
    MessageRecorder recorder;
    entry(QStringLiteral("Delete Type"))->trigger();
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
    QCOMPARE(recorder.texts(), QStringList{"Cannot delete the root."});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ItemTypes")).toInt(), 7);
}

void TestInventoryWindow::commandsRefuseWithoutSelection_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit") << "cmdEdit"
                          << "Please select an item or folder to edit.";
    QTest::newRow("delete") << "cmdDelete"
                            << "Please select an item or folder to delete.";
    QTest::newRow("issue") << "cmdIssue"
                           << "Please select an item to issue.";
    QTest::newRow("order") << "cmdOrder"
                           << "Please select an item to order.";
    QTest::newRow("activity") << "cmdActivity"
                              << "Please select an item.";
    QTest::newRow("create job") << "cmdCreateJob"
                                << "Please select an item.";
    QTest::newRow("create estimate") << "cmdCreateEst"
                                     << "Please select an item.";
}

void TestInventoryWindow::commandsRefuseWithoutSelection() {
    QFETCH(QString, button);
    QFETCH(QString, message);
    registerStandIns();
    frmInventory *window = makeWindow();
    showFolder(QStringLiteral("Empty B"));
    window->treeClick = false;
    MessageRecorder recorder;
    auto *command = child<QPushButton>(window, button);
    QVERIFY(command->isEnabled());
    command->click();
    QCOMPARE(recorder.texts(), QStringList{message});
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY(m_opened.isEmpty());

    // An item without a part number cannot be ordered; with both it is.
    if (button != u"cmdOrder")
        return;
    m_folder->exec(QStringLiteral("UPDATE Items SET PartNumber = '' WHERE ID = ?"), {m_shop->carriageBolt});
    showFolder(QStringLiteral("Bolts"));
    for (const qint64 item : {m_shop->carriageBolt, m_shop->hexBolt}) {
        selectListRow(ItemRowKey(item));
        command->click();
    }
    QCOMPARE(recorder.last().text,
             QStringLiteral("An Item must have both a description and a part number to be ordered."));
    QCOMPARE(recorder.last().icon, QMessageBox::Information);
    QCOMPARE(m_opened, QStringList{"frmItemOrder"});
}

void TestInventoryWindow::newPopupByView() {
    registerStandIns();
    // The main window's popup, as the shell names it.
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto *popup = new QMenu(QStringLiteral("InventoryNewPopup"), &main);
    popup->setObjectName(QStringLiteral("InventoryNewPopup"));
    for (const char *name : {"mnuInvNewLoc", "mnuInvNewType", "mnuInvNewItem"})
        popup->addAction(QLatin1String(name))->setObjectName(QLatin1String(name));
    WindowRegistry::instance().setMdiArea(area);
    const auto visible = [popup](const char *name) {
        for (const QAction *action : popup->actions())
            if (action->objectName() == QLatin1String(name))
                return action->isVisible();
        return false;
    };
    QCOMPARE(InventoryNewPopupHandlers().size(), 3);
    frmInventory *window = makeWindow();
    for (const QString &mode : {QStringLiteral("Location"), QStringLiteral("Type")}) {
        if (window->mode != mode)
            window->ChangeView();
        window->cmdNew_MouseDown(Qt::RightButton);
        QVERIFY(!popup->isVisible());
        QTest::mousePress(child<QPushButton>(window, QStringLiteral("cmdNew")), Qt::LeftButton);
        QVERIFY(popup->isVisible());
        QCOMPARE(visible("mnuInvNewLoc"), mode == u"Location");
        QCOMPARE(visible("mnuInvNewType"), mode == u"Type");
        popup->close();
    }
    // The New Item entry, run while the list is current and empty, makes the tree current first.
    showFolder(QStringLiteral("Empty B"));
    window->treeClick = false;
    window->mnuInvNewItem_Click();
    QVERIFY(window->treeClick);
    QCOMPARE(window->parentKey, m_shop->key(QStringLiteral("Empty B")));
    QCOMPARE(m_opened, QStringList{"frmItemNewEdit"});

    // It follows the tree: disabled while the tree has no top-level folder.
    QAction *newItem = popup->actions().at(2);
    QVERIFY(newItem->isEnabled());
    m_folder->exec(QStringLiteral("DELETE FROM ItemLocations"));
    window->ChangeView();
    QVERIFY(!newItem->isEnabled());
    window->buildDropMenu(true);
    QVERIFY(!menuEntries(window->dropMenu()).contains(QStringLiteral("New Item")));
    window->dropMenu()->close();
    m_window.reset();
    WindowRegistry::instance().setMdiArea(nullptr);
}

QTEST_MAIN(TestInventoryWindow)
void TestInventoryWindow::showsWritesOfOtherWindows_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("rows");  // the list afterwards: description, quantity, flagged
    QTest::addColumn<QStringList>("nodes"); // Fasteners' sub-folders afterwards
    const QStringList folders{"Bolts", "Nuts"};
    QTest::newRow("stock-in") << "stock-in" << QStringList{"Carriage Bolt 12 EA", "Hex Bolt M8 10 EA"}
                              << folders;
    QTest::newRow("issue") << "issue" << QStringList{"Carriage Bolt 2 EA flagged", "Hex Bolt M8 4 EA flagged"}
                           << folders;
    QTest::newRow("new item") << "new item"
                              << QStringList{"Anchor Bolt 3 EA", "Carriage Bolt 2 EA flagged",
                                             "Hex Bolt M8 10 EA"}
                              << folders;
    QTest::newRow("item deleted") << "delete" << QStringList{"Hex Bolt M8 10 EA"} << folders;
    QTest::newRow("folder added") << "folder added"
                                  << QStringList{"Carriage Bolt 2 EA flagged", "Hex Bolt M8 10 EA"}
                                  << QStringList{"Bolts", "Nuts", "Screws"};
    QTest::newRow("folder renamed") << "folder renamed"
                                    << QStringList{"Carriage Bolt 2 EA flagged", "Hex Bolt M8 10 EA"}
                                    << QStringList{"Bolts", "Hex Nuts"};
}

void TestInventoryWindow::showsWritesOfOtherWindows() {
    QFETCH(QString, write);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, nodes);
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (12, 'Ann', 'Lee')"));
    frmInventory *window = makeWindow();
    showFolder(QStringLiteral("Bolts"));
    selectListRow(ItemRowKey(m_shop->hexBolt));
    const QDate day(2026, 3, 10);

    // Written as another window writes: through the rules, never through this window.
    const QSqlDatabase db = MainDatabase();
    QString error;
    if (write == u"stock-in") {
        QVERIFY(StockInManual(db, {m_shop->carriageBolt, 12, 3, day, 10}).done());
    } else if (write == u"issue") {
        QVERIFY(IssueStock(db, {m_shop->hexBolt, 12, IssueKind::Sales, 7, day, 6}).done());
    } else if (write == u"new item") {
        ItemFields item;
        item.description = QStringLiteral("Anchor Bolt");
        item.units = QStringLiteral("EA");
        item.type = m_shop->ids["Bolts"];
        item.location = m_shop->ids["Bin 3"];
        item.quantity = 3;
        QVERIFY(InsertItem(db, item, FixedCostCopy::None).saved());
    } else if (write == u"delete") {
        QVERIFY(DeleteItem(db, m_shop->carriageBolt, &error).value_or(false));
    } else if (write == u"folder added") {
        QVERIFY(
            AddFolder(db, InventoryView::Type, m_shop->ids["Fasteners"], QStringLiteral("Screws"), &error));
    } else {
        QVERIFY(
            RenameFolder(db, InventoryView::Type, m_shop->ids["Nuts"], QStringLiteral("Hex Nuts"), &error));
    }

    ItemListModel *list = window->listModel();
    QStringList shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << QStringLiteral("%1 %2%3").arg(
            list->index(row, ItemListModel::DescriptionColumn).data().toString(),
            list->index(row, ItemListModel::QuantityColumn).data().toString(),
            list->isFlagged(row) ? QStringLiteral(" flagged") : QString());
    QCOMPARE(shown, rows);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtObjCount"))->text(),
             QStringLiteral("%1 object(s)").arg(rows.size()));
    // The user's place is kept: the same folder current, the same row selected.
    QCOMPARE(window->parentKey, m_shop->key(QStringLiteral("Bolts")));
    QCOMPARE(window->selectedRowKey(), ItemRowKey(m_shop->hexBolt));
    FolderTreeModel *tree = window->treeModel();
    const QModelIndex fasteners = tree->indexOfKey(m_shop->key(QStringLiteral("Fasteners")));
    QStringList children;
    for (int row = 0; row < tree->rowCount(fasteners); ++row)
        children << tree->index(row, 0, fasteners).data().toString();
    QCOMPARE(children, nodes);
}

// The real item dialog, opened by name from the window: it takes the window's selection, and what
// it hands back moves the window to the folder the edited item went to.
void TestInventoryWindow::editedItemShownWhereItWent() {
    RegisterInventoryWindows(WindowCatalogue::instance());
    m_folder->exec(QStringLiteral("INSERT INTO UnitOfMeasure (Code, Description) VALUES ('EA', 'Each')"));
    m_folder->exec(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES ('Acme')"));
    g_pickedId = QString::number(m_shop->ids.value(QStringLiteral("Nuts")));
    frmItemTreeSelect::setRunner(&PickNuts);
    frmInventory *window = makeWindow();
    showFolder(QStringLiteral("Bolts"));
    selectListRow(ItemRowKey(m_shop->hexBolt));
    MessageRecorder messages;
    bool shown = false;
    whenShown<QDialog>(QStringLiteral("frmItemNewEdit"), [&](QDialog *dialog) {
        shown = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Item"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtDescription"))->text(),
                 QStringLiteral("Hex Bolt M8"));
        // Taken by the dialog's runner: nothing the dialog opens by name finds it again.
        QVERIFY(!TakeInventoryOpening());
        click(dialog, "cmdTreeType");
        click(dialog, "cmdOK");
    });
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    frmItemTreeSelect::setRunner(nullptr);
    QVERIFY(shown);
    QVERIFY(messages.texts().isEmpty());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Type FROM Items WHERE ID = ?"), {m_shop->hexBolt})
                 .toLongLong(),
             m_shop->ids.value(QStringLiteral("Nuts")));
    QCOMPARE(window->parentKey, m_shop->key(QStringLiteral("Nuts")));
    QCOMPARE(window->selectedRowKey(), ItemRowKey(m_shop->hexBolt));
    QVERIFY(!window->treeClick);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPath"))->text(),
             QStringLiteral("Item Types\\Fasteners\\Nuts"));
}

#include "tst_inventorywindow.moc"
