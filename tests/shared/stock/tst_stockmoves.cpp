// Stock moves of received parts: which items match a line, a stock-in adding to what is on hand,
// an item deleted meanwhile; what each move announces once it has committed.
#include "ChangeRecorder.h"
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
    void movesAnnounceAtCommit_data();
    void movesAnnounceAtCommit();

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

void TestStockMoves::movesAnnounceAtCommit_data() {
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("announced");
    QTest::newRow("manual stock-in") << "manual" << QStringList{"Items changed 4", "ItemReStock added"};
    QTest::newRow("issue") << "issue" << QStringList{"Items changed 6", "ItemIssue added"};
    QTest::newRow("issue refused") << "issue above stock" << QStringList{};
    QTest::newRow("undo") << "undo"
                          << QStringList{"Items changed 4", "ItemReStock added", "ItemReStock removed 1",
                                         "Items changed 4"};
    QTest::newRow("new item") << "new item" << QStringList{"Items added 10", "ItemReStock added"};
}

void TestStockMoves::movesAnnounceAtCommit() {
    QFETCH(QString, move);
    QFETCH(QStringList, announced);
    const QSqlDatabase db = m_folder->db();
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (12, 'Ann', 'Lee')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO ItemTypes (ID, Description, Parent) VALUES (1, 'Bearings', 0)"));
    m_folder->exec(
        QStringLiteral("INSERT INTO ItemLocations (ID, Description, Parent) VALUES (1, 'Bin', 0)"));
    const QDate day(2026, 3, 10);
    ChangeRecorder recorder;
    StockMoveOutcome outcome;
    qint64 undone = 0;
    if (move == u"manual" || move == u"undo") {
        outcome = StockInManual(db, {4, 12, 3, day, 5});
        if (move == u"undo") {
            QVERIFY(outcome.done());
            ActivityUndo undo;
            undone = m_folder->scalar(QStringLiteral("SELECT MAX(ID) FROM ItemReStock")).toLongLong();
            undo.stockIns = {undone};
            outcome = UndoItemActivity(db, 4, undo);
        }
    } else if (move.startsWith(u"issue")) {
        StockIssue issue;
        issue.itemId = 6;
        issue.employee = 12;
        issue.kind = IssueKind::Sales;
        issue.issueTo = 7;
        issue.date = day;
        issue.quantity = move == u"issue" ? 2 : 3;
        outcome = IssueStock(db, issue);
    } else {
        NewStockItem item;
        item.description = QStringLiteral("Bearing 6206");
        item.units = QStringLiteral("EA");
        item.type = 1;
        item.location = 1;
        item.quantity = 4;
        outcome = NewItemFromJob(db, item, 0, 12, day, NewItemFixedCost::None);
    }
    QCOMPARE(outcome.done(), !announced.isEmpty());
    // The undone row's key and the new item's are the rows the moves made.
    QStringList expected = announced;
    expected.replaceInStrings(QStringLiteral("removed 1"), QStringLiteral("removed %1").arg(undone));
    expected.replaceInStrings(QStringLiteral("added 10"), QStringLiteral("added %1").arg(outcome.itemId));
    QCOMPARE(recorder.lines, expected);
    QCOMPARE(recorder.commits, move == u"undo" ? 2 : announced.isEmpty() ? 0 : 1);
}

QTEST_MAIN(TestStockMoves)
#include "tst_stockmoves.moc"
