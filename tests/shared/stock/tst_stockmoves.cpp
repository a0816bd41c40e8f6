// Stock moves of received parts: which items match a line, a stock-in adding to what is on hand,
// an item deleted meanwhile.
#include "StockMoves.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QtTest>

class TestStockMoves : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void matching_data();
    void matching();
    void stockInAddsToStock();
    void stockInOfAGoneItemFails();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestStockMoves::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_folder->exec(
        QStringLiteral("INSERT INTO Items (ID, PartNumber, Description, Quantity) VALUES (4, 'br-100', "
                       "'BEARING 6204', 40), (6, 'BR-100', 'Bearing 6204', 2), (8, 'BR-100', "
                       "'Bearing 6205', 1), (9, NULL, 'Shim', 0)"));
}

void TestStockMoves::cleanup() {
    m_folder.reset();
}

void TestStockMoves::matching_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<qint64>>("items");
    QTest::newRow("both, any case") << "Br-100"
                                    << "bearing 6204" << QList<qint64>{4, 6};
    QTest::newRow("one") << "BR-100"
                         << "Bearing 6205" << QList<qint64>{8};
    QTest::newRow("part alone") << "BR-100"
                                << "Bearing" << QList<qint64>{};
    QTest::newRow("no part number") << ""
                                    << "Shim" << QList<qint64>{};
}

void TestStockMoves::matching() {
    QFETCH(QString, part);
    QFETCH(QString, description);
    QFETCH(QList<qint64>, items);
    const std::optional<QList<qint64>> found = ItemsMatching(m_folder->db(), part, description);
    QVERIFY(found);
    QCOMPARE(*found, items);
}

void TestStockMoves::stockInAddsToStock() {
    ReceivedLine line;
    line.quantity = 5;
    line.receiver = 12;
    line.date = QDate(2026, 3, 10);
    line.poNumber = 31;
    line.vendor = 3;
    for (int i = 0; i < 2; ++i) {
        Transaction transaction(m_folder->db());
        QString error;
        QVERIFY2(StockInReceived(m_folder->db(), 4, line, &error), qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = 4")).toLongLong(), 50);
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT ItemID, Quantity, Employee, Date, Type, Number, Vendor FROM "
                                      "ItemReStock ORDER BY ID"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        QCOMPARE(q.value(0).toLongLong(), 4);
        QCOMPARE(q.value(1).toLongLong(), 5);
        QCOMPARE(q.value(2).toLongLong(), 12);
        QVERIFY(q.value(3).toString().startsWith(QLatin1String("2026-03-10")));
        QCOMPARE(q.value(4).toString(), QStringLiteral("PO"));
        QCOMPARE(q.value(5).toLongLong(), 31);
        QCOMPARE(q.value(6).toLongLong(), 3);
    }
    QCOMPARE(rows, 2);
}

void TestStockMoves::stockInOfAGoneItemFails() {
    ReceivedLine line;
    line.quantity = 5;
    Transaction transaction(m_folder->db());
    QString error;
    QVERIFY(!StockInReceived(m_folder->db(), 77, line, &error));
    QVERIFY(!error.isEmpty());
    transaction.rollback();
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")).toLongLong(), 0);
}

QTEST_MAIN(TestStockMoves)
#include "tst_stockmoves.moc"
