// What the stock-in dialogs offer: the orders with receipts, the shipped jobs, who stocked last and
// the items a job's parts may go into.
#include "StockInSources.h"
#include "TestProgramFolder.h"

#include <QtTest>

class TestStockInSources : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void receivedOrders();
    void shippedJobs();
    void lastStockingEmployee();
    void itemsForJob();
    void activeEmployees();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestStockInSources::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestStockInSources::cleanup() {
    m_folder.reset();
}

void TestStockInSources::receivedOrders() {
    m_folder->exec(
        QStringLiteral("INSERT INTO POReceived (ItemID, PONumber, QtyRecvd) VALUES (1, 31, 2), (2, "
                       "57, 1), (3, 31, 4), (4, NULL, 1)"));
    const std::optional<QList<qint64>> orders = ReceivedOrderNumbers(m_folder->db());
    QVERIFY(orders);
    QCOMPARE(*orders, (QList<qint64>{57, 31}));
}

void TestStockInSources::shippedJobs() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, Description, PartNo, Quantity, InvoiceEach, Shipped) "
                       "VALUES (10, 'Shaft', 'S-1', 5, 2.5, 1), (12, 'Plate', 'P-1', 2, NULL, 1), "
                       "(14, 'Open', 'O-1', 1, 1, 0)"));
    const std::optional<QList<ShippedJob>> jobs = ShippedJobs(m_folder->db());
    QVERIFY(jobs);
    QCOMPARE(jobs->size(), 2);
    QCOMPARE(jobs->at(0).jobNo, 12);
    QCOMPARE(jobs->at(0).invoiceEach, Money());
    QCOMPARE(jobs->at(1).jobNo, 10);
    QCOMPARE(jobs->at(1).description, QStringLiteral("Shaft"));
    QCOMPARE(jobs->at(1).partNo, QStringLiteral("S-1"));
    QCOMPARE(jobs->at(1).quantity, 5);
    QCOMPARE(jobs->at(1).invoiceEach, Money::fromSql(2.5));
    // Any job by its number; none for a number without a job.
    QVERIFY(ReadShippedJob(m_folder->db(), 14));
    QString error = QStringLiteral("stale");
    QVERIFY(!ReadShippedJob(m_folder->db(), 99, &error));
    QVERIFY(error.isEmpty());
}

void TestStockInSources::lastStockingEmployee() {
    QCOMPARE(LastStockingEmployee(m_folder->db()), std::optional<qint64>(0));
    m_folder->exec(QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee) VALUES (1, 1, 4)"));
    m_folder->exec(QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee) VALUES (1, 1, 9)"));
    QCOMPARE(LastStockingEmployee(m_folder->db()), std::optional<qint64>(9));
}

void TestStockInSources::itemsForJob() {
    const qint64 type = m_folder->insert(QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES "
                                                        "('Shafts', 0)"),
                                         {}, QStringLiteral("ID"));
    const qint64 place =
        m_folder->insert(QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES "
                                        "('Rack', 0)"),
                         {}, QStringLiteral("ID"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, Description, PartNo, Quantity, Shipped) VALUES (10, "
                       "'Shaft', 'S-1', 5, 1)"));
    const auto item = [&](const char *description, const char *part, qint64 inType) {
        return m_folder->insert(QStringLiteral("INSERT INTO Items (Description, PartNumber, Type, Location, "
                                               "Quantity) VALUES (?, ?, ?, ?, 3)"),
                                {QLatin1String(description), QLatin1String(part), inType, place},
                                QStringLiteral("ID"));
    };
    const qint64 byPart = item("Z shaft", "S-1", type);
    const qint64 byDescription = item("Shaft", "other", type);
    item("Shaft", "S-1", 999); // its type folder is gone: not listed
    item("Collar", "C-1", type);
    const std::optional<QList<JobStockItem>> items = ItemsForJob(m_folder->db(), 10);
    QVERIFY(items);
    QCOMPARE(items->size(), 2);
    QCOMPARE(items->at(0).id, byDescription);
    QCOMPARE(items->at(1).id, byPart);
    QCOMPARE(items->at(1).type, QStringLiteral("Shafts"));
    QCOMPARE(items->at(1).location, QStringLiteral("Rack"));
    QCOMPARE(items->at(1).quantity, 3);
    QVERIFY(ItemsForJob(m_folder->db(), 77)->isEmpty());
}

void TestStockInSources::activeEmployees() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) VALUES (1, 'Ann', "
                       "'Smith', 'Active'), (2, 'Bob', 'Jones', 'Active'), (3, 'Cy', 'Adams', "
                       "'Inactive'), (4, NULL, 'Brown', 'Active')"));
    QSqlQuery q = m_folder->exec(ActiveEmployeesQuery());
    QStringList names;
    while (q.next())
        names << q.value(0).toString() + u' ' + q.value(1).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("4 Brown, "), QStringLiteral("2 Jones, Bob"),
                                 QStringLiteral("1 Smith, Ann")}));
}

QTEST_MAIN(TestStockInSources)
#include "tst_stockinsources.moc"
