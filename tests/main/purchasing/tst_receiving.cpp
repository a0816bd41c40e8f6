// Receiving against an order without a window: receipts and line totals, the stock-in of the one
// matching item, the active rule, deleting receipts, a failure part way, two workstations at once,
// what each write announces.
#include "DataChanges.h"
#include "Database.h"
#include "PurchaseOrderRules.h"
#include "PurchaseShop.h"
#include "ReceivingRules.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QThread>
#include <QtTest>

using namespace PurchaseShop;

class TestReceiving : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void receiveQuantities_data();
    void receiveQuantities();
    void receiveAndStockTheOneItem();
    void stockMatches_data();
    void stockMatches();
    void nothingToReceive();
    void lineNoLongerOnTheOrder();
    void failureAtSecondReceiptWritesNothing();
    void activeRule_data();
    void activeRule();
    void twoWorkstationsReceiveTheLastLines();
    void deleteReceipts_data();
    void deleteReceipts();
    void lastReceiver();
    void announcements();

private:
    // Receives {line index, quantity, stock} against order m_po.
    ReceivingResult receive(const QList<std::tuple<int, qint64, bool>> &lines);
    QList<qlonglong> receivedQuantities() const;
    QStringList everything() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_po = 0;
    QList<qint64> m_lineIds;
};

void TestReceiving::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    fill(*m_folder);
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (12, 'Ann', 'Baker'), "
                       "(15, 'Carl', 'Adams')"));
    PurchaseOrder order = kellerOrder(m_folder->db());
    order.lines[0].description = QStringLiteral("Bearing 6204");
    Transaction transaction(m_folder->db());
    const std::optional<qint64> n =
        insertPurchaseOrder(m_folder->db(), order.header, order.vendor, order.lines);
    QVERIFY(n);
    QVERIFY(transaction.commit());
    m_po = *n;
    m_lineIds.clear();
    for (const PurchaseLine &line : load(m_folder->db(), m_po).lines)
        m_lineIds << line.id;
    QCOMPARE(m_lineIds.size(), 3);
}

void TestReceiving::cleanup() {
    m_folder.reset();
}

ReceivingResult TestReceiving::receive(const QList<std::tuple<int, qint64, bool>> &lines) {
    Receiving r;
    r.poNumber = m_po;
    r.receiver = 12;
    r.date = QDate(2026, 3, 10);
    for (const auto &[index, quantity, stock] : lines)
        r.lines.append({m_lineIds.at(index), quantity, stock});
    return receiveLines(m_folder->db(), r);
}

QList<qlonglong> TestReceiving::receivedQuantities() const {
    QList<qlonglong> out;
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT ReceivedQuantity FROM POItem WHERE PONumber = ? ORDER BY "
                                      "ItemNumber"),
                       {m_po});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

QStringList TestReceiving::everything() const {
    QStringList rows;
    for (const char *sql : {"SELECT * FROM POReceived ORDER BY ID", "SELECT * FROM POItem ORDER BY ID",
                            "SELECT * FROM PO ORDER BY PONumber", "SELECT * FROM Items ORDER BY ID",
                            "SELECT * FROM ItemReStock ORDER BY ID"}) {
        QSqlQuery q = m_folder->exec(QLatin1String(sql));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}

void TestReceiving::receiveQuantities_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected"); // -1: refused
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("half") << "0.5" << qint64(0);
    QTest::newRow("negative") << "-3" << qint64(0);
    QTest::newRow("words") << "three" << qint64(0);
    QTest::newRow("three") << " 3 " << qint64(3);
    QTest::newRow("most") << "9999999" << qint64(9'999'999);
    QTest::newRow("too many") << "10000000" << qint64(-1);
    QTest::newRow("fraction") << "2.5" << qint64(-1);
}

void TestReceiving::receiveQuantities() {
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    const std::optional<qint64> read = ReadReceiveQuantity(text);
    QCOMPARE(read.value_or(-1), expected);
}

void TestReceiving::receiveAndStockTheOneItem() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Items (ID, PartNumber, Description, Quantity) VALUES (9, 'br-100', "
                       "'BEARING 6204', 40)"));
    const ReceivingResult out = receive({{0, 5, true}, {1, 3, false}});
    QCOMPARE(out.status, ReceivingResult::Done);
    QCOMPARE(out.received, 2);
    QCOMPARE(out.active, ActiveChange::None);
    QVERIFY(out.pending.isEmpty());
    QCOMPARE(receivedQuantities(), (QList<qlonglong>{5, 3, 0}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Quantity FROM Items WHERE ID = 9")).toLongLong(), 45);
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT ItemID, Quantity, Employee, Type, Number, Vendor FROM "
                                      "ItemReStock"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 9);
    QCOMPARE(q.value(1).toLongLong(), 5);
    QCOMPARE(q.value(2).toLongLong(), 12);
    QCOMPARE(q.value(3).toString(), QStringLiteral("PO"));
    QCOMPARE(q.value(4).toLongLong(), m_po);
    QCOMPARE(q.value(5).toLongLong(), kKeller);
    QVERIFY(!q.next());
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {m_po}).toLongLong(), 1);
    // The stocked receipt stays; stock once in is never taken back by a delete.
    const qint64 stocked =
        m_folder->scalar(QStringLiteral("SELECT ID FROM POReceived WHERE ItemID = ?"), {m_lineIds.at(0)})
            .toLongLong();
    const QStringList before = everything();
    const ReceiptDelete refused = deleteReceipt(m_folder->db(), stocked);
    QCOMPARE(refused.status, ReceiptDelete::Stocked);
    QCOMPARE(refused.message,
             QStringLiteral("This record has associated inventory records and cannot be deleted."));
    QCOMPARE(everything(), before);
}

void TestReceiving::stockMatches_data() {
    QTest::addColumn<QStringList>("items"); // "part|description" of each item
    QTest::addColumn<int>("pending");       // -1: stocked here; else the items handed on
    QTest::newRow("one, other case") << QStringList{"Br-100|bearing 6204"} << -1;
    QTest::newRow("none") << QStringList{"BR-100|Bearing 6205"} << 0;
    QTest::newRow("several") << QStringList{"BR-100|Bearing 6204", "br-100|BEARING 6204"} << 2;
}

void TestReceiving::stockMatches() {
    QFETCH(QStringList, items);
    QFETCH(int, pending);
    for (const QString &item : items)
        m_folder->exec(
            QStringLiteral("INSERT INTO Items (PartNumber, Description, Quantity) VALUES (?, ?, 40)"),
            {item.section(QLatin1Char('|'), 0, 0), item.section(QLatin1Char('|'), 1)});
    const ReceivingResult out = receive({{0, 5, true}});
    QCOMPARE(out.status, ReceivingResult::Done);
    const qint64 stockIns = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ItemReStock")).toLongLong();
    const qint64 stocked =
        m_folder->scalar(QStringLiteral("SELECT StockInventory FROM POReceived")).toLongLong();
    if (pending < 0) {
        QVERIFY(out.pending.isEmpty());
        QCOMPARE(stockIns, 1);
        QCOMPARE(stocked, 1);
        return;
    }
    // What the user must decide comes after the commit; the receipt is in, nothing stocked yet.
    QCOMPARE(out.pending.size(), 1);
    QCOMPARE(out.pending.first().items.size(), pending);
    const ReceivedLine &line = out.pending.first().line;
    QCOMPARE(line.lineId, m_lineIds.at(0));
    QCOMPARE(line.partNumber, QStringLiteral("BR-100"));
    QCOMPARE(line.quantity, 5);
    QCOMPARE(line.receiver, 12);
    QCOMPARE(line.vendor, kKeller);
    QCOMPARE(line.poNumber, m_po);
    QVERIFY(line.receiptId != 0);
    QCOMPARE(stockIns, 0);
    QCOMPARE(stocked, 0);
    QCOMPARE(receivedQuantities(), (QList<qlonglong>{5, 0, 0}));
}

void TestReceiving::nothingToReceive() {
    const QStringList before = everything();
    QCOMPARE(receive({{0, 0, true}}).status, ReceivingResult::NothingSelected);
    QCOMPARE(receive({}).status, ReceivingResult::NothingSelected);
    QCOMPARE(everything(), before);
}

void TestReceiving::lineNoLongerOnTheOrder() {
    // Another workstation's save gave the line a new ID.
    m_folder->exec(QStringLiteral("UPDATE POItem SET ID = ID + 100 WHERE ID = ?"), {m_lineIds.at(2)});
    const QStringList before = everything();
    const ReceivingResult out = receive({{0, 5, false}, {2, 7, false}});
    QCOMPARE(out.status, ReceivingResult::Refused);
    QVERIFY(!out.message.isEmpty());
    QCOMPARE(everything(), before);
}

void TestReceiving::failureAtSecondReceiptWritesNothing() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Items (ID, PartNumber, Description, Quantity) VALUES (9, 'BR-100', "
                       "'Bearing 6204', 40)"));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("POReceived"), QStringLiteral("INSERT"),
                          QStringLiteral("the second receipt is refused"),
                          QStringLiteral("NEW.ItemID = %1").arg(m_lineIds.at(1)), &error),
             qPrintable(error));
    const QStringList before = everything();
    const ReceivingResult out = receive({{0, 12, true}, {1, 3, false}, {2, 7, false}});
    QCOMPARE(out.status, ReceivingResult::Failed);
    QVERIFY2(out.message.contains(QLatin1String("the second receipt is refused")), qPrintable(out.message));
    QCOMPARE(everything(), before);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("POReceived")));
}

void TestReceiving::activeRule_data() {
    QTest::addColumn<bool>("due");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("notice");
    const QString inactive =
        QStringLiteral("All items have been received. This PO will be marked as Inactive.");
    const QString active =
        QStringLiteral("All items have NOT been received. This PO will be marked as Active.");
    QTest::newRow("due, active") << true << 1 << 1 << QString();
    QTest::newRow("due, inactive") << true << 0 << 1 << active;
    QTest::newRow("received, active") << false << 1 << 0 << inactive;
    QTest::newRow("received, inactive") << false << 0 << 0 << QString();
}

void TestReceiving::activeRule() {
    QFETCH(bool, due);
    QFETCH(int, stored);
    QFETCH(int, expected);
    QFETCH(QString, notice);
    m_folder->exec(QStringLiteral("UPDATE PO SET Active = ? WHERE PONumber = ?"), {stored, m_po});
    // More than ordered counts as received; a line with no figure stored counts as 0 of 0.
    m_folder->exec(QStringLiteral("UPDATE POItem SET ReceivedQuantity = Quantity + 1 WHERE PONumber = ?"),
                   {m_po});
    m_folder->exec(QStringLiteral("UPDATE POItem SET ReceivedQuantity = NULL, Quantity = NULL WHERE ID = ?"),
                   {m_lineIds.at(2)});
    if (due)
        m_folder->exec(QStringLiteral("UPDATE POItem SET ReceivedQuantity = 2 WHERE ID = ?"),
                       {m_lineIds.at(1)});
    std::optional<ActiveChange> change;
    {
        Transaction transaction(m_folder->db());
        change = ApplyActiveRule(m_folder->db(), m_po);
        QVERIFY(transaction.commit());
    }
    QVERIFY(change);
    QCOMPARE(ActiveNoticeText(*change), notice);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {m_po}).toInt(),
             expected);
}

namespace {
// A second workstation receiving on a connection of its own thread.
class ReceivingWorkstation : public QThread {
public:
    ReceivingWorkstation(QString folder, Receiving receiving)
        : m_folder(std::move(folder)), m_receiving(std::move(receiving)) {}
    ReceivingResult out;
    QString error;

protected:
    void run() override {
        const QString name = QStringLiteral("workstationB");
        {
            SharedConnection b;
            if (!OpenProgramDatabase(m_folder, name, &b, &error))
                return;
            out = receiveLines(b.db, m_receiving);
            b.db = QSqlDatabase();
            CloseProgramDatabase(&b, name);
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    QString m_folder;
    Receiving m_receiving;
};
} // namespace

void TestReceiving::twoWorkstationsReceiveTheLastLines() {
    receive({{0, 12, false}});
    Receiving theirs;
    theirs.poNumber = m_po;
    theirs.receiver = 15;
    theirs.date = QDate(2026, 3, 11);
    theirs.lines = {{m_lineIds.at(2), 7, false}};
    ReceivingWorkstation b(m_folder->path(), theirs);
    ReceivingResult mine;
    {
        // B starts while this receipt holds the write lock; each sees the other's receipt or none.
        Transaction transaction(m_folder->db());
        mine = receive({{1, 3, false}});
        b.start();
        QTest::qWait(100);
        QVERIFY(transaction.commit());
    }
    QVERIFY(b.wait(30000));
    QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
    QCOMPARE(mine.status, ReceivingResult::Done);
    QCOMPARE(b.out.status, ReceivingResult::Done);
    QCOMPARE(int(mine.active == ActiveChange::MadeInactive) + int(b.out.active == ActiveChange::MadeInactive),
             1);
    QCOMPARE(mine.active == ActiveChange::MadeActive || b.out.active == ActiveChange::MadeActive, false);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {m_po}).toInt(), 0);
    QCOMPARE(receivedQuantities(), (QList<qlonglong>{12, 3, 7}));
}

void TestReceiving::deleteReceipts_data() {
    QTest::addColumn<QList<qint64>>("receipts"); // of line 1 (CL-7, 7 ordered)
    QTest::addColumn<bool>("stocked");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("notice");
    QTest::newRow("one of two") << QList<qint64>{3, 4} << false << qint64(4)
                                << "All items have NOT been received. This PO will be marked as Active.";
    QTest::newRow("the only") << QList<qint64>{7} << false << qint64(0)
                              << "All items have NOT been received. This PO will be marked as Active.";
    QTest::newRow("stocked") << QList<qint64>{7} << true << qint64(7) << QString();
}

void TestReceiving::deleteReceipts() {
    QFETCH(QList<qint64>, receipts);
    QFETCH(bool, stocked);
    QFETCH(qint64, left);
    QFETCH(QString, notice);
    receive({{0, 12, false}, {1, 3, false}});
    for (qint64 quantity : receipts)
        receive({{2, quantity, false}});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {m_po}).toInt(), 0);
    const qint64 first =
        m_folder->scalar(QStringLiteral("SELECT MIN(ID) FROM POReceived WHERE ItemID = ?"), {m_lineIds.at(2)})
            .toLongLong();
    if (stocked)
        m_folder->exec(QStringLiteral("UPDATE POReceived SET StockInventory = 1 WHERE ID = ?"), {first});
    const ReceiptDelete out = deleteReceipt(m_folder->db(), first);
    QCOMPARE(out.status, stocked ? ReceiptDelete::Stocked : ReceiptDelete::Done);
    QCOMPARE(ActiveNoticeText(out.active), notice);
    QCOMPARE(receivedQuantities(), (QList<qlonglong>{12, 3, left}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {m_po}).toInt(),
             stocked ? 0 : 1);
    // A second delete finds the order already active: no second notice.
    if (receipts.size() > 1) {
        const ReceiptDelete again = deleteReceipt(
            m_folder->db(),
            m_folder->scalar(QStringLiteral("SELECT ID FROM POReceived WHERE ItemID = ?"), {m_lineIds.at(2)})
                .toLongLong());
        QCOMPARE(again.status, ReceiptDelete::Done);
        QCOMPARE(again.active, ActiveChange::None);
    }
    QCOMPARE(deleteReceipt(m_folder->db(), 999999).status, ReceiptDelete::Gone);
}

void TestReceiving::lastReceiver() {
    QVERIFY(!LastReceiver(m_folder->db()));
    receive({{2, 1, false}});
    receive({{0, 1, false}});
    // The receipt on the most recently made line counts, not the latest receipt.
    QCOMPARE(LastReceiver(m_folder->db()).value_or(0), 12);
    m_folder->exec(QStringLiteral("UPDATE POReceived SET EmpID = 15 WHERE ItemID = ?"), {m_lineIds.at(2)});
    QCOMPARE(LastReceiver(m_folder->db()).value_or(0), 15);
}

void TestReceiving::announcements() {
    // What went out, one entry a change: table, kind, keys.
    QStringList heard;
    const QMetaObject::Connection listening = connect(
        &DataChangeNotices::instance(), &DataChangeNotices::committed, this, [&](const DataChangeList &changes) {
            for (const DataChange &c : changes) {
                QStringList keys;
                for (qint64 key : c.keys)
                    keys << QString::number(key);
                heard << QStringLiteral("%1 %2 %3").arg(c.table).arg(int(c.kind)).arg(keys.join(u','));
            }
        });
    const auto receiptOf = [this](int line) {
        return m_folder->scalar(QStringLiteral("SELECT MAX(ID) FROM POReceived WHERE ItemID = ?"), {m_lineIds.at(line)})
            .toString();
    };
    const QString added = QString::number(int(DataChange::Kind::Added));
    const QString changed = QString::number(int(DataChange::Kind::Changed));
    const QString removed = QString::number(int(DataChange::Kind::Removed));
    const QString line0 = QString::number(m_lineIds.at(0)), line1 = QString::number(m_lineIds.at(1)),
                  line2 = QString::number(m_lineIds.at(2)), po = QString::number(m_po);

    // The order stays due: its receipts and lines, not the order.
    QCOMPARE(receive({{0, 5, false}, {1, 3, false}}).status, ReceivingResult::Done);
    QCOMPARE(heard, (QStringList{"POReceived " + added + " " + receiptOf(0) + "," + receiptOf(1),
                                 "POItem " + changed + " " + line0 + "," + line1}));
    // Finished: the active rule's flag too.
    heard.clear();
    QCOMPARE(receive({{0, 7, false}, {2, 7, false}}).status, ReceivingResult::Done);
    QCOMPARE(heard, (QStringList{"POReceived " + added + " " + receiptOf(0) + "," + receiptOf(2),
                                 "POItem " + changed + " " + line0 + "," + line2, "PO " + changed + " " + po}));
    // A receipt deleted makes the order due again.
    heard.clear();
    const QString last = receiptOf(2);
    QCOMPARE(deleteReceipt(m_folder->db(), last.toLongLong()).status, ReceiptDelete::Done);
    QCOMPARE(heard, (QStringList{"POReceived " + removed + " " + last, "POItem " + changed + " " + line2,
                                 "PO " + changed + " " + po}));
    // Deleted elsewhere first: only that it is gone.
    heard.clear();
    QCOMPARE(deleteReceipt(m_folder->db(), last.toLongLong()).status, ReceiptDelete::Gone);
    QCOMPARE(heard, QStringList{"POReceived " + removed + " " + last});
    // Refused: nothing was written, nothing is said.
    heard.clear();
    m_folder->exec(QStringLiteral("UPDATE POItem SET ID = ID + 100 WHERE ID = ?"), {m_lineIds.at(2)});
    QCOMPARE(receive({{0, 1, false}, {2, 1, false}}).status, ReceivingResult::Refused);
    QVERIFY(heard.isEmpty());
    disconnect(listening);
}

QTEST_MAIN(TestReceiving)
#include "tst_receiving.moc"
