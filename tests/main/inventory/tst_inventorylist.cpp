#include "FolderTreeModel.h"
#include "InventoryList.h"
#include "ItemListModel.h"
#include "TestProgramFolder.h"
#include "TreeKeys.h"

#include <QIcon>
#include <QTest>

namespace {

// Types Fasteners > Bolts, Nuts; locations Shelf A > Bin 3; items in Bolts and Bin 3, one of them
// in Fasteners itself, and one whose type folder is gone.
struct Shop {
    qint64 fasteners = 0, bolts = 0, nuts = 0, shelf = 0, bin = 0;
    qint64 hexBolt = 0, carriageBolt = 0, lagBolt = 0, kit = 0, lost = 0;

    explicit Shop(const TestProgramFolder &folder) {
        const auto type = [&](const QString &description, qint64 parent) {
            return folder.insert(QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES (?, ?)"),
                                 {description, parent}, QStringLiteral("ID"));
        };
        const auto location = [&](const QString &description, qint64 parent) {
            return folder.insert(
                QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES (?, ?)"),
                {description, parent}, QStringLiteral("ID"));
        };
        fasteners = type(QStringLiteral("Fasteners"), 0);
        nuts = type(QStringLiteral("Nuts"), fasteners);
        bolts = type(QStringLiteral("Bolts"), fasteners);
        shelf = location(QStringLiteral("Shelf A"), 0);
        bin = location(QStringLiteral("Bin 3"), shelf);
        const auto item = [&](const QString &description, const QString &part, qint64 typeId,
                              qint64 locationId, const QVariant &quantity, const QVariant &flag) {
            return folder.insert(
                QStringLiteral("INSERT INTO Items (Description, PartNumber, Manufacturer, Location, "
                               "Type, Quantity, Units, FlagQuantity, PricePer) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {description, part, QStringLiteral("Acme"), locationId, typeId, quantity,
                 QStringLiteral("EA"), flag, 0.35},
                QStringLiteral("ID"));
        };
        hexBolt = item(QStringLiteral("Hex Bolt M8"), QStringLiteral("HB-M8"), bolts, bin, 10, 8);
        lagBolt = item(QStringLiteral("lag bolt"), QStringLiteral("LB-6"), bolts, bin, 4, QVariant());
        carriageBolt = item(QStringLiteral("Carriage Bolt"), QStringLiteral("CB-10"), bolts, bin, 2, 5);
        // Before "Bolts" by name, yet listed after the sub-folders.
        kit = item(QStringLiteral("Assorted Kit"), QStringLiteral("AK"), fasteners, bin, 1, 0);
        lost = item(QStringLiteral("Lost Bolt"), QStringLiteral("LOST"), 999999, bin, 1, 0);
    }
};

QStringList rowKeys(const ItemListModel &model) {
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys.append(model.index(row, 0).data(ItemListModel::KeyRole).toString());
    return keys;
}

QStringList rowCells(const ItemListModel &model, int row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(model.index(row, column).data().toString());
    return cells;
}

// Whether a row's picture is that one (each QIcon made anew has a key of its own).
bool shows(const ItemListModel &model, int row, const QIcon &icon) {
    const QImage shown = model.index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    return !shown.isNull() && shown == icon.pixmap(16).toImage();
}

} // namespace

class TestInventoryList : public QObject {
    Q_OBJECT
private slots:
    void flagRule_data();
    void flagRule();
    void quantityText_data();
    void quantityText();
    void views();
    void listsFolder_data();
    void listsFolder();
    void rootListsTopFolders();
    void callersWrites();
};

void TestInventoryList::flagRule_data() {
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("at the minimum") << QVariant(5) << QVariant(5) << false;
    QTest::newRow("one over") << QVariant(6) << QVariant(5) << true;
    QTest::newRow("above the minimum") << QVariant(5) << QVariant(6) << false;
    QTest::newRow("minimum Null") << QVariant() << QVariant(5) << false;
    QTest::newRow("quantity Null") << QVariant(5) << QVariant() << false;
    QTest::newRow("both Null") << QVariant() << QVariant() << false;
    QTest::newRow("no minimum, none on hand") << QVariant(0) << QVariant(0) << false;
    QTest::newRow("none on hand") << QVariant(1) << QVariant(0) << true;
    QTest::newRow("read as decimals") << QVariant(5.0) << QVariant(4.0) << true;
    QTest::newRow("read as text") << QVariant(QStringLiteral("5")) << QVariant(QStringLiteral("4")) << true;
}

void TestInventoryList::flagRule() {
    QFETCH(QVariant, flag);
    QFETCH(QVariant, quantity);
    QFETCH(bool, flagged);
    QCOMPARE(IsFlagged(flag, quantity), flagged);
    ItemEntry item;
    item.flagQuantity = flag;
    item.quantity = quantity;
    QCOMPARE(item.flagged(), flagged);
}

void TestInventoryList::quantityText_data() {
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << QVariant(10) << "10 EA";
    QTest::newRow("stored as a decimal") << QVariant(10.0) << "10 EA";
    QTest::newRow("zero") << QVariant(0.0) << "0 EA";
    QTest::newRow("large") << QVariant(2147483647.0) << "2147483647 EA";
    QTest::newRow("fraction kept") << QVariant(2.5) << "2.5 EA";
    QTest::newRow("Null") << QVariant() << " EA";
}

void TestInventoryList::quantityText() {
    QFETCH(QVariant, quantity);
    QFETCH(QString, text);
    QCOMPARE(QuantityText(quantity, QStringLiteral("EA")), text);
}

void TestInventoryList::views() {
    QCOMPARE(InventoryViewOfMode(u"Type"), InventoryView::Type);
    QCOMPARE(InventoryViewOfMode(u"Location"), InventoryView::Location);
    QCOMPARE(InventoryViewOfMode(u""), InventoryView::Location);
    QCOMPARE(InventoryModeText(InventoryView::Type), QStringLiteral("Type"));
    QCOMPARE(FolderTableOf(InventoryView::Type), QStringLiteral("ItemTypes"));
    QCOMPARE(FolderTableOf(InventoryView::Location), QStringLiteral("ItemLocations"));
    QCOMPARE(ItemColumnOf(InventoryView::Location), QStringLiteral("Location"));
    QCOMPARE(RootTextOf(InventoryView::Type), QStringLiteral("Item Types"));
    QCOMPARE(RootTextOf(InventoryView::Location), QStringLiteral("Item Locations"));
}

void TestInventoryList::listsFolder_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::newRow("types") << InventoryView::Type;
    QTest::newRow("locations") << InventoryView::Location;
}

void TestInventoryList::listsFolder() {
    QFETCH(InventoryView, view);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);

    ItemListModel model;
    QCOMPARE(model.columnCount(), 6);
    QStringList headings;
    for (int column = 0; column < model.columnCount(); ++column)
        headings.append(model.headerData(column, Qt::Horizontal).toString());
    QCOMPARE(headings, (QStringList{QStringLiteral("Description"), QStringLiteral("Part Number"),
                                    QStringLiteral("Manufacturer"), QStringLiteral("Location"),
                                    QStringLiteral("Type"), QStringLiteral("Quantity")}));

    // The items' own folder: by name without regard to case; the one whose type is gone is left out.
    const qint64 shown = view == InventoryView::Type ? shop.bolts : shop.bin;
    QVERIFY2(model.showFolder(folder.db(), view, shown), qPrintable(model.lastError()));
    QCOMPARE(model.folderId(), shown);
    const QStringList itemKeys{ItemRowKey(shop.carriageBolt), ItemRowKey(shop.hexBolt),
                               ItemRowKey(shop.lagBolt)};
    if (view == InventoryView::Type) {
        QCOMPARE(rowKeys(model), itemKeys);
    } else {
        QCOMPARE(rowKeys(model), QStringList{ItemRowKey(shop.kit)} + itemKeys);
        QVERIFY(!rowKeys(model).contains(ItemRowKey(shop.lost)));
    }
    const int hex = model.rowOfKey(ItemRowKey(shop.hexBolt));
    QCOMPARE(rowCells(model, hex), (QStringList{QStringLiteral("Hex Bolt M8"), QStringLiteral("HB-M8"),
                                                QStringLiteral("Acme"), QStringLiteral("..\\Bin 3"),
                                                QStringLiteral("..\\Bolts"), QStringLiteral("10 EA")}));
    QCOMPARE(
        model.index(hex, ItemListModel::QuantityColumn).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!model.isFolderRow(hex));
    QCOMPARE(model.item(hex)->id, shop.hexBolt);
    // Flagged: 2 on hand under a minimum of 5; 10 over 8 is not, nor a missing minimum.
    QVERIFY(model.isFlagged(model.rowOfKey(ItemRowKey(shop.carriageBolt))));
    QVERIFY(!model.isFlagged(hex));
    QVERIFY(!model.isFlagged(model.rowOfKey(ItemRowKey(shop.lagBolt))));
    QVERIFY(ItemListModel::itemIcon().pixmap(16).toImage() !=
            ItemListModel::flaggedItemIcon().pixmap(16).toImage());
    QVERIFY(shows(model, model.rowOfKey(ItemRowKey(shop.carriageBolt)), ItemListModel::flaggedItemIcon()));
    QVERIFY(shows(model, hex, ItemListModel::itemIcon()));

    // The parent folder: its sub-folders first, then its own items.
    const qint64 parent = view == InventoryView::Type ? shop.fasteners : shop.shelf;
    QVERIFY2(model.showFolder(folder.db(), view, parent), qPrintable(model.lastError()));
    if (view == InventoryView::Type) {
        QCOMPARE(rowKeys(model),
                 (QStringList{FolderRowKey(shop.bolts), FolderRowKey(shop.nuts), ItemRowKey(shop.kit)}));
    } else {
        QCOMPARE(rowKeys(model), QStringList{FolderRowKey(shop.bin)});
    }
    QVERIFY(model.isFolderRow(0));
    QVERIFY(!model.item(0));
    QCOMPARE(rowCells(model, 0)[0],
             view == InventoryView::Type ? QStringLiteral("Bolts") : QStringLiteral("Bin 3"));
    QCOMPARE(rowCells(model, 0).mid(1), QStringList(5, QString()));
    QVERIFY(shows(model, 0, FolderTreeModel::folderIcon()));

    // An item read alone shows as in the list; one whose folder is gone, or no item, gives none.
    QString error;
    const std::optional<ItemEntry> entry = ReadItemEntry(folder.db(), shop.hexBolt, &error);
    QVERIFY2(entry, qPrintable(error));
    QCOMPARE(entry->type, QStringLiteral("Bolts"));
    QCOMPARE(QuantityText(entry->quantity, entry->units), QStringLiteral("10 EA"));
    QVERIFY(!ReadItemEntry(folder.db(), shop.lost, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(!ReadItemEntry(folder.db(), 888888, &error));
    QVERIFY(error.isEmpty());
}

void TestInventoryList::rootListsTopFolders() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    // An item placed at the root by mistake still lists nowhere: no folder row has the ID 0.
    folder.exec(QStringLiteral("UPDATE Items SET Type = 0, Location = 0 WHERE ID = ?"), {shop.kit});
    ItemListModel model;
    QVERIFY(model.showFolder(folder.db(), InventoryView::Type, 0));
    QCOMPARE(rowKeys(model), QStringList{FolderRowKey(shop.fasteners)});
    QVERIFY(model.showFolder(folder.db(), InventoryView::Location, 0));
    QCOMPARE(rowKeys(model), QStringList{FolderRowKey(shop.shelf)});
    // An empty folder lists nothing.
    QVERIFY(model.showFolder(folder.db(), InventoryView::Type, shop.nuts));
    QCOMPARE(model.rowCount(), 0);
}

void TestInventoryList::callersWrites() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    ItemListModel model;
    QVERIFY(model.showFolder(folder.db(), InventoryView::Type, shop.fasteners));

    // A new folder goes among the folders by name, before the items.
    model.setFolderRow(500, QStringLiteral("Clips"));
    QCOMPARE(rowKeys(model), (QStringList{FolderRowKey(shop.bolts), FolderRowKey(500),
                                          FolderRowKey(shop.nuts), ItemRowKey(shop.kit)}));
    // A renamed one moves to its new place.
    model.setFolderRow(shop.bolts, QStringLiteral("Washers"));
    QCOMPARE(rowKeys(model), (QStringList{FolderRowKey(500), FolderRowKey(shop.nuts),
                                          FolderRowKey(shop.bolts), ItemRowKey(shop.kit)}));
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("Washers"));

    // A new item goes among the items by name.
    ItemEntry item;
    item.id = 600;
    item.description = QStringLiteral("Zinc Washer");
    item.location = QStringLiteral("Bin 3");
    item.type = QStringLiteral("Fasteners");
    item.quantity = 3;
    item.units = QStringLiteral("EA");
    item.flagQuantity = 0;
    model.setItemRow(item);
    QCOMPARE(rowKeys(model).mid(3), (QStringList{ItemRowKey(shop.kit), ItemRowKey(600)}));
    // A stock move elsewhere drops it below its minimum: same row, new quantity and picture.
    item.quantity = 1;
    item.flagQuantity = 2;
    model.setItemRow(item);
    QCOMPARE(model.rowCount(), 5);
    const int row = model.rowOfKey(ItemRowKey(600));
    QCOMPARE(model.index(row, ItemListModel::QuantityColumn).data().toString(), QStringLiteral("1 EA"));
    QVERIFY(model.isFlagged(row));
    QVERIFY(shows(model, row, ItemListModel::flaggedItemIcon()));
    // A renamed item moves before the kit.
    item.description = QStringLiteral("Anchor");
    model.setItemRow(item);
    QCOMPARE(rowKeys(model).mid(3), (QStringList{ItemRowKey(600), ItemRowKey(shop.kit)}));

    QVERIFY(model.removeKey(ItemRowKey(600)));
    QVERIFY(model.removeKey(FolderRowKey(500)));
    QVERIFY(!model.removeKey(FolderRowKey(500)));
    QVERIFY(!model.removeKey(u"C12"));
    QCOMPARE(rowKeys(model),
             (QStringList{FolderRowKey(shop.nuts), FolderRowKey(shop.bolts), ItemRowKey(shop.kit)}));
    QCOMPARE(model.rowOfKey(u"x0"), -1);
    QCOMPARE(model.key(99), QString());

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.folderId(), qint64(-1));
}

QTEST_MAIN(TestInventoryList)
#include "tst_inventorylist.moc"
