// Item records as the item dialogs read and write them: the checks before a save, the minimum
// quantity, the edit read (a missing minimum set on that item only), a new item with its own key and
// its fixed-cost copy, and an edit that never overwrites a stock move made elsewhere.
#include "ItemRecords.h"
#include "TestProgramFolder.h"

#include <QtTest>

class TestItemRecords : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fieldChecks_data();
    void fieldChecks();
    void minimumQuantity_data();
    void minimumQuantity();
    void readForEditSetsMissingMinimumOnThatItemOnly();
    void readForEditOfAGoneItem();
    void folderOfItem();
    void insertTakesItsOwnKey();
    void insertRefusesRootAndGoneFolders();
    void fixedCostCopy_data();
    void fixedCostCopy();
    void quantityChangedElsewhereIsRefused();
    void editWithoutQuantityKeepsAStockMove();
    void editOfAGoneItem();

private:
    qint64 addFolder(const char *table, const QString &name, qint64 parent = 0);
    qint64 addItem(const QString &description, QVariant flag = 0, qint64 quantity = 10);
    ItemFields newItem() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_bolts = 0, m_nuts = 0, m_shelf = 0, m_bin = 0;
};

qint64 TestItemRecords::addFolder(const char *table, const QString &name, qint64 parent) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)").arg(QLatin1String(table)),
        {name, parent}, QStringLiteral("ID"));
}

qint64 TestItemRecords::addItem(const QString &description, QVariant flag, qint64 quantity) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Items (Description, PartNumber, Manufacturer, Location, Type, "
                       "Quantity, Units, FlagQuantity, PricePer) VALUES (?, 'P-1', 'Acme', ?, ?, "
                       "?, 'EA', ?, 1.5)"),
        {description, m_bin, m_bolts, quantity, flag}, QStringLiteral("ID"));
}

ItemFields TestItemRecords::newItem() const {
    ItemFields fields;
    fields.description = QStringLiteral("Hex Nut M8");
    fields.partNumber = QStringLiteral("HN-8");
    fields.manufacturer = QStringLiteral("Acme");
    fields.units = QStringLiteral("EA");
    fields.type = m_nuts;
    fields.location = m_bin;
    fields.quantity = 25;
    fields.flagQuantity = 5;
    fields.pricePer = Money::fromUnits(12345);
    return fields;
}

void TestItemRecords::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_bolts = addFolder("ItemTypes", QStringLiteral("Bolts"));
    m_nuts = addFolder("ItemTypes", QStringLiteral("Nuts"));
    m_shelf = addFolder("ItemLocations", QStringLiteral("Shelf A"));
    m_bin = addFolder("ItemLocations", QStringLiteral("Bin 3"), m_shelf);
}

void TestItemRecords::cleanup() {
    m_folder.reset();
}

void TestItemRecords::fieldChecks_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("manufacturerLength");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("message");
    const QString none;
    QTest::newRow("all blank") << " "
                               << "" << 300 << ""
                               << ""
                               << "Location may not be blank!";
    QTest::newRow("type next") << "Bin"
                               << "  " << 300 << ""
                               << ""
                               << "Tool Type may not be blank!";
    QTest::newRow("manufacturer next") << "Bin"
                                       << "Nuts" << 256 << ""
                                       << ""
                                       << "Manufacturer may not be longer than 255 characters!";
    QTest::newRow("255 is fine") << "Bin"
                                 << "Nuts" << 255 << " "
                                 << ""
                                 << "Description may not be blank!";
    QTest::newRow("units last") << "Bin"
                                << "Nuts" << 0 << "Nut"
                                << " "
                                << "Units may not be blank!";
    QTest::newRow("all given") << "Bin"
                               << "Nuts" << 0 << "Nut"
                               << "EA" << none;
}

void TestItemRecords::fieldChecks() {
    QFETCH(QString, location);
    QFETCH(QString, type);
    QFETCH(int, manufacturerLength);
    QFETCH(QString, description);
    QFETCH(QString, units);
    QFETCH(QString, message);
    const ItemFieldProblem problem =
        CheckItemFields({location, type, QString(manufacturerLength, u'm'), description, units});
    QCOMPARE(ItemFieldMessage(problem), message);
    QCOMPARE(problem == ItemFieldProblem::None, message.isEmpty());
}

void TestItemRecords::minimumQuantity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<qint64>("quantity"); // -1: refused
    QTest::newRow("box not in use") << "abc" << false << qint64(0);
    QTest::newRow("empty") << " " << true << qint64(0);
    QTest::newRow("a figure") << " 12 " << true << qint64(12);
    QTest::newRow("the most") << "2147483647" << true << qint64(2147483647);
    QTest::newRow("too many") << "2147483648" << true << qint64(-1);
    QTest::newRow("negative") << "-1" << true << qint64(-1);
    QTest::newRow("decimal") << "1.5" << true << qint64(-1);
    QTest::newRow("text") << "ten" << true << qint64(-1);
}

void TestItemRecords::minimumQuantity() {
    QFETCH(QString, text);
    QFETCH(bool, inUse);
    QFETCH(qint64, quantity);
    const std::optional<qint64> read = MinimumQuantityOf(text, inUse);
    QCOMPARE(read.value_or(-1), quantity);
}

void TestItemRecords::readForEditSetsMissingMinimumOnThatItemOnly() {
    const qint64 opened = addItem(QStringLiteral("Hex Bolt"), QVariant());
    const qint64 other = addItem(QStringLiteral("Carriage Bolt"), QVariant());
    QString error;
    const std::optional<ItemForEdit> item = ReadItemForEdit(m_folder->db(), opened, &error);
    QVERIFY2(item, qPrintable(error));
    QCOMPARE(item->fields.flagQuantity, 0);
    QCOMPARE(item->fields.description, QStringLiteral("Hex Bolt"));
    QCOMPARE(item->fields.quantity, 10);
    QCOMPARE(item->fields.pricePer, Money::fromUnits(15000));
    QCOMPARE(item->typeText, QStringLiteral("Bolts"));
    QCOMPARE(item->locationText, QStringLiteral("Bin 3"));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT FlagQuantity FROM Items WHERE ID = ?"), {opened}).toInt(), 0);
    QVERIFY(
        !m_folder->scalar(QStringLiteral("SELECT FlagQuantity FROM Items WHERE ID = ?"), {opened}).isNull());
    QVERIFY(
        m_folder->scalar(QStringLiteral("SELECT FlagQuantity FROM Items WHERE ID = ?"), {other}).isNull());
}

void TestItemRecords::readForEditOfAGoneItem() {
    QString error = QStringLiteral("x");
    QVERIFY(!ReadItemForEdit(m_folder->db(), 4242, &error));
    QVERIFY(error.isEmpty());
}

void TestItemRecords::folderOfItem() {
    const qint64 item = addItem(QStringLiteral("Hex Bolt"));
    QCOMPARE(FolderOfItem(m_folder->db(), InventoryView::Type, item), std::optional<qint64>(m_bolts));
    QCOMPARE(FolderOfItem(m_folder->db(), InventoryView::Location, item), std::optional<qint64>(m_bin));
    QString error;
    QVERIFY(!FolderOfItem(m_folder->db(), InventoryView::Type, item + 100, &error));
    QVERIFY(error.isEmpty());
}

void TestItemRecords::insertTakesItsOwnKey() {
    const ItemWriteOutcome first = InsertItem(m_folder->db(), newItem(), FixedCostCopy::None);
    QVERIFY2(first.saved(), qPrintable(first.error));
    // Another item of the same folder with a higher key meanwhile: the second insert still names its own.
    const qint64 later = addItem(QStringLiteral("Later"));
    QVERIFY(later > first.itemId);
    ItemFields twin = newItem();
    twin.quantity = 3;
    const ItemWriteOutcome second = InsertItem(m_folder->db(), twin, FixedCostCopy::None);
    QVERIFY2(second.saved(), qPrintable(second.error));
    QVERIFY(second.entry);
    QCOMPARE(second.entry->id, second.itemId);
    QCOMPARE(second.entry->description, QStringLiteral("Hex Nut M8"));
    QCOMPARE(second.entry->type, QStringLiteral("Nuts"));
    QCOMPARE(second.entry->location, QStringLiteral("Bin 3"));
    QCOMPARE(second.entry->quantity.toLongLong(), 3);
    QVERIFY(second.entry->flagged());
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT Description, PartNumber, Manufacturer, Units, Type, Location, "
                                      "Quantity, FlagQuantity, PricePer FROM Items WHERE ID = ?"),
                       {first.itemId});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Hex Nut M8"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("HN-8"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Acme"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("EA"));
    QCOMPARE(q.value(4).toLongLong(), m_nuts);
    QCOMPARE(q.value(5).toLongLong(), m_bin);
    QCOMPARE(q.value(6).toLongLong(), 25);
    QCOMPARE(q.value(7).toLongLong(), 5);
    QCOMPARE(Money::fromSql(q.value(8)), Money::fromUnits(12345));
    // The same description twice in one folder is accepted.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE Description = 'hex nut m8'"))
                 .toInt(),
             2);
}

void TestItemRecords::insertRefusesRootAndGoneFolders() {
    ItemFields fields = newItem();
    fields.type = 0;
    QCOMPARE(InsertItem(m_folder->db(), fields, FixedCostCopy::AddIfMissing).result, ItemWrite::RootFolder);
    fields = newItem();
    fields.location = m_bin + 1000;
    const ItemWriteOutcome gone = InsertItem(m_folder->db(), fields, FixedCostCopy::AddIfMissing);
    QCOMPARE(gone.result, ItemWrite::FolderGone);
    QVERIFY(!ItemWriteMessage(gone).isEmpty());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM MiscItems")).toInt(), 0);
}

void TestItemRecords::fixedCostCopy_data() {
    QTest::addColumn<int>("existing"); // MiscItems rows of that description (in another letter case)
    QTest::addColumn<FixedCostCopy>("copy");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("updated"); // rows holding the item's units and price
    QTest::newRow("none: one added") << 0 << FixedCostCopy::AddIfMissing << 1 << 1;
    QTest::newRow("twice, overwritten") << 2 << FixedCostCopy::Overwrite << 2 << 2;
    QTest::newRow("twice, kept") << 2 << FixedCostCopy::None << 2 << 0;
    QTest::newRow("added meanwhile: kept") << 1 << FixedCostCopy::AddIfMissing << 1 << 0;
    QTest::newRow("not asked") << 0 << FixedCostCopy::None << 0 << 0;
}

void TestItemRecords::fixedCostCopy() {
    QFETCH(int, existing);
    QFETCH(FixedCostCopy, copy);
    QFETCH(int, rows);
    QFETCH(int, updated);
    for (int i = 0; i < existing; ++i)
        m_folder->exec(QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES "
                                      "('HEX NUT m8', 'BOX', 9)"));
    m_folder->exec(QStringLiteral(
        "INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES ('Washer', 'BOX', 9)"));
    QCOMPARE(FixedCostItemCount(m_folder->db(), QStringLiteral("Hex Nut M8")),
             std::optional<qint64>(existing));
    const ItemWriteOutcome outcome = InsertItem(m_folder->db(), newItem(), copy);
    QVERIFY2(outcome.saved(), qPrintable(outcome.error));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM MiscItems WHERE Description = 'hex nut m8'"))
            .toInt(),
        rows);
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM MiscItems WHERE Description = 'hex nut m8' AND "
                                    "UnitOfMeasure = 'EA' AND UnitPrice = 1.2345"))
            .toInt(),
        updated);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT UnitOfMeasure FROM MiscItems WHERE Description = 'Washer'"))
            .toString(),
        QStringLiteral("BOX"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 1);
}

void TestItemRecords::quantityChangedElsewhereIsRefused() {
    const qint64 item = addItem(QStringLiteral("Hex Bolt"));
    const std::optional<ItemForEdit> read = ReadItemForEdit(m_folder->db(), item);
    QVERIFY(read);
    // A stock-in elsewhere after the dialog read the item.
    m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = Quantity + 5 WHERE ID = ?"), {item});
    ItemFields fields = read->fields;
    fields.quantity = 12;
    fields.description = QStringLiteral("Hex Bolt M10");
    const ItemWriteOutcome outcome = UpdateItem(m_folder->db(), item, fields, read->quantityRead);
    QCOMPARE(outcome.result, ItemWrite::QuantityChanged);
    QCOMPARE(outcome.storedQuantity, 15);
    QCOMPARE(ItemWriteMessage(outcome),
             QStringLiteral(
                 "The quantity of this item was changed by another user; it is now 15. Check the quantity "
                 "and save again."));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {item}).toInt(), 15);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Description FROM Items WHERE ID = ?"), {item}).toString(),
        QStringLiteral("Hex Bolt"));
    // Against the figure stored now it goes through.
    const ItemWriteOutcome again = UpdateItem(m_folder->db(), item, fields, outcome.quantityStored);
    QVERIFY2(again.saved(), qPrintable(again.error));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = ?"), {item}).toInt(), 12);
}

void TestItemRecords::editWithoutQuantityKeepsAStockMove() {
    const qint64 item = addItem(QStringLiteral("Hex Bolt"), QVariant());
    const std::optional<ItemForEdit> read = ReadItemForEdit(m_folder->db(), item);
    QVERIFY(read);
    m_folder->exec(QStringLiteral("UPDATE Items SET Quantity = Quantity - 4 WHERE ID = ?"), {item});
    ItemFields fields = read->fields;
    fields.description = QStringLiteral("Hex Bolt M10");
    fields.type = m_nuts;
    fields.manufacturer.clear();
    const ItemWriteOutcome outcome = UpdateItem(m_folder->db(), item, fields, std::nullopt);
    QVERIFY2(outcome.saved(), qPrintable(outcome.error));
    QSqlQuery q = m_folder->exec(
        QStringLiteral(
            "SELECT Quantity, Description, Type, Manufacturer, FlagQuantity FROM Items WHERE ID = ?"),
        {item});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 6);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Hex Bolt M10"));
    QCOMPARE(q.value(2).toLongLong(), m_nuts);
    QCOMPARE(q.value(3).toString(), QString());
    QCOMPARE(q.value(4).toInt(), 0);
}

void TestItemRecords::editOfAGoneItem() {
    const qint64 item = addItem(QStringLiteral("Hex Bolt"));
    const std::optional<ItemForEdit> read = ReadItemForEdit(m_folder->db(), item);
    QVERIFY(read);
    m_folder->exec(QStringLiteral("DELETE FROM Items WHERE ID = ?"), {item});
    const ItemWriteOutcome outcome = UpdateItem(m_folder->db(), item, read->fields, std::nullopt);
    QCOMPARE(outcome.result, ItemWrite::ItemGone);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestItemRecords)
#include "tst_itemrecords.moc"
