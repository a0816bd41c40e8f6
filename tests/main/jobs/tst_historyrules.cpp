#include "Database.h"
#include "Globals.h"
#include "HistoryRules.h"
#include "HistoryShop.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

QList<QVariantList> rows(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {}) {
    QSqlQuery query(db);
    if (!query.prepare(sql))
        qFatal("%s", qPrintable(sql));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("%s", qPrintable(sql));
    QList<QVariantList> result;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

QStringList firstFields(HistoryGrid grid, const HistoryCriteria &criteria) {
    const std::optional<HistoryQuery> query = HistoryListQuery(grid, criteria);
    if (!query)
        return {};
    const int at = grid == HistoryGrid::Job || grid == HistoryGrid::Estimate ? 0 : 2;
    QStringList keys;
    for (const QVariantList &row : rows(MainDatabase(), query->sql, query->values))
        keys << row.value(at).toString();
    return keys;
}

QStringList historyRows(const QSqlDatabase &db) {
    QStringList result;
    for (const QVariantList &row :
         rows(db, QStringLiteral("SELECT Type, Job, Est, RFQ, PO FROM History ORDER BY ID")))
        result << row.value(0).toString() + u' ' +
                      (row.value(1).isNull()
                           ? row.value(2).isNull()
                                 ? row.value(3).isNull() ? row.value(4).toString() : row.value(3).toString()
                                 : row.value(2).toString()
                           : row.value(1).toString());
    return result;
}

HistoryCriteria criteriaOf(std::optional<qint64> custId, const QString &name, const QString &part) {
    HistoryCriteria c;
    c.custId = custId;
    c.customerName = name;
    c.part = part;
    return c;
}

} // namespace

class TestHistoryRules : public QObject {
    Q_OBJECT

private slots:
    void partPattern_data();
    void partPattern();
    void listingAndTitles_data();
    void listingAndTitles();
    void listings_data();
    void listings();
    void historyRowsInOrder();
    void eachConnectionKeepsItsOwnRows();
    void clearingAfterManyListings();
    void historyReportPrintsTheConnectionsRows();
    void partNumbers();
    void formula_data();
    void formula();
    void modules();
};

void TestHistoryRules::partPattern_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("each hyphen is any one character") << "AB-12"
                                                      << "AB?12*";
    QTest::newRow("two hyphens") << "A-B-1"
                                 << "A?B?1*";
    QTest::newRow("the user's own wildcard") << "A*B"
                                             << "A*B*";
}

void TestHistoryRules::partPattern() {
    QFETCH(QString, part);
    QFETCH(QString, pattern);
    QCOMPARE(HistoryPartPattern(part), pattern);
}

void TestHistoryRules::listingAndTitles_data() {
    QTest::addColumn<bool>("customer");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("listing");
    QTest::addColumn<QString>("jobTitle");
    QTest::addColumn<QString>("rfqTitle");
    QTest::newRow("part") << false << "AB-12" << int(HistoryListing::Part)
                          << "Job Records Displayed for Part Number AB-12"
                          << "RFQ Items Displayed for Part Number AB-12";
    QTest::newRow("customer") << true << "" << int(HistoryListing::Customer)
                              << "Job Records Displayed for Customer Acme"
                              << "RFQ Items Displayed for Customer Acme";
    QTest::newRow("both") << true << "AB-12" << int(HistoryListing::PartAndCustomer)
                          << "Job Records Displayed for Part Number AB-12"
                          << "RFQ Items Displayed for Part Number AB-12";
    QTest::newRow("neither") << false << "" << int(HistoryListing::None) << ""
                             << "";
    QTest::newRow("a lone star is no part number") << false << "*" << int(HistoryListing::None) << ""
                                                   << "";
    QTest::newRow("a star with a customer")
        << true << "*" << int(HistoryListing::Customer) << "Job Records Displayed for Customer Acme"
        << "RFQ Items Displayed for Customer Acme";
}

void TestHistoryRules::listingAndTitles() {
    QFETCH(bool, customer);
    QFETCH(QString, part);
    QFETCH(int, listing);
    QFETCH(QString, jobTitle);
    QFETCH(QString, rfqTitle);
    const HistoryCriteria c = criteriaOf(customer ? std::optional<qint64>(7) : std::nullopt,
                                         customer ? QStringLiteral("Acme") : QString(), part);
    QCOMPARE(int(ChooseHistoryListing(c)), listing);
    QCOMPARE(HistoryTitle(HistoryGrid::Job, c), jobTitle);
    QCOMPARE(HistoryTitle(HistoryGrid::RFQ, c), rfqTitle);
    if (!jobTitle.isEmpty()) {
        QVERIFY(HistoryTitle(HistoryGrid::Estimate, c)
                    .startsWith(QLatin1String("Estimate Records Displayed for ")));
        QVERIFY(HistoryTitle(HistoryGrid::PO, c).startsWith(QLatin1String("PO Items Displayed for ")));
    }
}

void TestHistoryRules::listings_data() {
    QTest::addColumn<QString>("customer"); // "acme", "bolt" or none
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("jobs"); // by name: job1, job2, job3
    QTest::addColumn<QStringList>("estimates");
    QTest::addColumn<QStringList>("rfq");
    QTest::addColumn<QStringList>("po");
    QTest::newRow("part AB-12: AB-12 and AB/123, a line of a job and an estimate twice")
        << ""
        << "AB-12" << QStringList{"job1", "job2"} << QStringList{"est5"} << QStringList{"57-12", "57-12"}
        << QStringList{"12"};
    QTest::newRow("customer Acme") << "acme"
                                   << "" << QStringList{"job1", "job2"} << QStringList{"est5"}
                                   << QStringList{"57-12", "57-12"} << QStringList{"12"};
    QTest::newRow("customer Bolt") << "bolt"
                                   << "" << QStringList{"job3"} << QStringList{} << QStringList{"58-3"}
                                   << QStringList{};
    QTest::newRow("both: Bolt has no AB-12")
        << "bolt"
        << "AB-12" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("both: Acme and AB/")
        << "acme"
        << "AB/" << QStringList{"job2"} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("the part's case does not matter")
        << ""
        << "zz-9" << QStringList{"job3"} << QStringList{} << QStringList{"58-3"} << QStringList{};
    QTest::newRow("XAB-12 does not start with AB")
        << ""
        << "XAB" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
}

void TestHistoryRules::listings() {
    QFETCH(QString, customer);
    QFETCH(QString, part);
    QFETCH(QStringList, jobs);
    QFETCH(QStringList, estimates);
    QFETCH(QStringList, rfq);
    QFETCH(QStringList, po);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const HistoryShop shop(folder);
    const QHash<QString, QString> names{{"job1", QString::number(shop.job1)},
                                        {"job2", QString::number(shop.job2)},
                                        {"job3", QString::number(shop.job3)},
                                        {"est5", QString::number(shop.est5)}};
    const auto keys = [&](const QStringList &list) {
        QStringList result;
        for (const QString &name : list)
            result << names.value(name);
        return result;
    };
    std::optional<qint64> custId;
    if (customer == QLatin1String("acme"))
        custId = shop.acme;
    else if (customer == QLatin1String("bolt"))
        custId = shop.bolt;
    const HistoryCriteria c = criteriaOf(custId, customer, part);
    QCOMPARE(firstFields(HistoryGrid::Job, c), keys(jobs));
    QCOMPARE(firstFields(HistoryGrid::Estimate, c), keys(estimates));
    QCOMPARE(firstFields(HistoryGrid::RFQ, c), rfq);
    QCOMPARE(firstFields(HistoryGrid::PO, c), po);
}

void TestHistoryRules::historyRowsInOrder() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const HistoryShop shop(folder);
    QString error;
    QVERIFY2(OpenHistoryTable(MainDatabase(), &error), qPrintable(error));
    const HistoryCriteria part = criteriaOf(std::nullopt, QString(), QStringLiteral("AB-12"));
    QVERIFY2(WriteHistoryRows(MainDatabase(), part, &error), qPrintable(error));
    const QStringList expected{QStringLiteral("job %1").arg(shop.job1),
                               QStringLiteral("job %1").arg(shop.job2),
                               QStringLiteral("est %1").arg(shop.est5),
                               QStringLiteral("rfq 57-12"),
                               QStringLiteral("rfq 57-12"),
                               QStringLiteral("po 12-2")};
    QCOMPARE(historyRows(MainDatabase()), expected);
    QCOMPARE(HistoryRowCount(MainDatabase()), 6);
    // IDs go on from the rows there, one by one.
    QCOMPARE(rows(MainDatabase(), QStringLiteral("SELECT MIN(ID), MAX(ID) FROM History")).first(),
             (QVariantList{1, 6}));

    // A new listing starts from an empty list; the shared table is never written.
    QVERIFY2(ClearHistory(MainDatabase(), &error), qPrintable(error));
    QVERIFY2(
        WriteHistoryRows(MainDatabase(), criteriaOf(shop.bolt, QStringLiteral("Bolt"), QString()), &error),
        qPrintable(error));
    QCOMPARE(historyRows(MainDatabase()), (QStringList{QStringLiteral("job %1").arg(shop.job3), "rfq 58-3"}));
    QVERIFY2(DropHistoryTable(MainDatabase(), &error), qPrintable(error));
    QCOMPARE(HistoryRowCount(MainDatabase()), 0);
}

void TestHistoryRules::eachConnectionKeepsItsOwnRows() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const HistoryShop shop(folder);
    SharedConnection second;
    QString error;
    QVERIFY2(OpenProgramDatabase(folder.path(), QStringLiteral("second"), &second, &error),
             qPrintable(error));
    {
        QVERIFY2(OpenHistoryTable(MainDatabase(), &error), qPrintable(error));
        QVERIFY2(OpenHistoryTable(second.db, &error), qPrintable(error));
        QVERIFY(WriteHistoryRows(MainDatabase(), criteriaOf(std::nullopt, QString(), QStringLiteral("AB-12")),
                                 &error));
        QVERIFY(
            WriteHistoryRows(second.db, criteriaOf(std::nullopt, QString(), QStringLiteral("ZZ-9")), &error));
        QCOMPARE(historyRows(MainDatabase()).size(), 6);
        QCOMPARE(historyRows(second.db),
                 (QStringList{QStringLiteral("job %1").arg(shop.job3), QStringLiteral("rfq 58-3")}));
        // Emptying one list leaves the other.
        QVERIFY(ClearHistory(second.db, &error));
        QCOMPARE(historyRows(MainDatabase()).size(), 6);
        QVERIFY(DropHistoryTable(second.db, &error));
        QVERIFY(DropHistoryTable(MainDatabase(), &error));
    }
    CloseProgramDatabase(&second, QStringLiteral("second"));
}

void TestHistoryRules::clearingAfterManyListings() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const HistoryShop shop(folder);
    folder.exec(QStringLiteral("INSERT INTO History (ID, Type, Job) VALUES (1, 'job', ?)"), {shop.job3});
    QString error;
    QVERIFY2(OpenHistoryTable(MainDatabase(), &error), qPrintable(error));
    // As many rows as a long session's listings leave behind, cleared once; every clear after
    // that still empties the connection's list, and numbering starts again from 1.
    folder.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                       "INSERT INTO History (ID, Type, Job) SELECT i, 'job', i FROM n"));
    const HistoryCriteria part = criteriaOf(std::nullopt, QString(), QStringLiteral("AB-12"));
    for (int listing = 0; listing < 3; ++listing) {
        QVERIFY2(ClearHistory(MainDatabase(), &error), qPrintable(error));
        QCOMPARE(HistoryRowCount(MainDatabase()), 0);
        QVERIFY2(WriteHistoryRows(MainDatabase(), part, &error), qPrintable(error));
        QCOMPARE(rows(MainDatabase(), QStringLiteral("SELECT MIN(ID), MAX(ID) FROM History")).first(),
                 (QVariantList{1, 6}));
    }
    QVERIFY2(DropHistoryTable(MainDatabase(), &error), qPrintable(error));
    // The shared table keeps its row.
    QCOMPARE(historyRows(MainDatabase()), QStringList{QStringLiteral("job %1").arg(shop.job3)});
}

void TestHistoryRules::historyReportPrintsTheConnectionsRows() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const HistoryShop shop(folder);
    folder.exec(QStringLiteral("INSERT INTO RFQVendor (VOrderKey, OrderNumber) VALUES ('57-12', 57)"));
    SharedConnection second;
    QString error;
    QVERIFY2(OpenProgramDatabase(folder.path(), QStringLiteral("second"), &second, &error),
             qPrintable(error));
    QVERIFY2(OpenHistoryTable(MainDatabase(), &error), qPrintable(error));
    QVERIFY2(OpenHistoryTable(second.db, &error), qPrintable(error));
    QVERIFY(WriteHistoryRows(MainDatabase(), criteriaOf(std::nullopt, QString(), QStringLiteral("AB-12")),
                             &error));
    QVERIFY(WriteHistoryRows(second.db, criteriaOf(std::nullopt, QString(), QStringLiteral("ZZ-9")), &error));
    {
        QFile file(shippedReport(QStringLiteral("History.rpt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ReportRun run = runText(QString::fromUtf8(file.readAll()));
        RenderedReport *report = reportOf(run);
        QVERIFY2(report, qPrintable(detailOf(run)));
        const QString text = report->plainText();
        QVERIFY2(text.contains(QLatin1String("AB/123")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("57-12")));
        QVERIFY(text.contains(QLatin1String("12-2")));
        QVERIFY2(!text.contains(QLatin1String("ZZ-9")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("58-3")));
    }
    QVERIFY(DropHistoryTable(second.db, &error));
    QVERIFY(DropHistoryTable(MainDatabase(), &error));
    CloseProgramDatabase(&second, QStringLiteral("second"));
}

void TestHistoryRules::partNumbers() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const HistoryShop shop(folder);
    folder.exec(QStringLiteral("INSERT INTO Estimate (CustID, PartNo) VALUES (?, 'QQ')"), {shop.bolt});
    QCOMPARE(HistoryPartNumbers(MainDatabase(), std::nullopt),
             (QStringList{"AB-12", "AB/123", "QQ", "ZZ-9"}));
    QCOMPARE(HistoryPartNumbers(MainDatabase(), shop.acme), (QStringList{"AB-12", "AB/123"}));
    QCOMPARE(HistoryPartNumbers(MainDatabase(), shop.bolt), (QStringList{"QQ", "ZZ-9"}));
}

void TestHistoryRules::formula_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("formula");
    QTest::newRow("jobs 141 and 143")
        << int(HistoryGrid::Job) << QStringList{"141", "143"} << "{Job.JobNo} = 141 OR {Job.JobNo} = 143";
    QTest::newRow("an estimate") << int(HistoryGrid::Estimate) << QStringList{"5"} << "{Estimate.EstNo} = 5";
    QTest::newRow("RFQ key 57-12") << int(HistoryGrid::RFQ) << QStringList{"57-12"}
                                   << "{RFQItem.VOrderKey} = '57-12'";
    QTest::newRow("a quote in a text key is doubled")
        << int(HistoryGrid::RFQ) << QStringList{"5'7", "8"}
        << "{RFQItem.VOrderKey} = '5''7' OR {RFQItem.VOrderKey} = '8'";
    QTest::newRow("a purchase order")
        << int(HistoryGrid::PO) << QStringList{"12"} << "{POItem.PONumber} = 12";
    QTest::newRow("no keys") << int(HistoryGrid::Job) << QStringList{} << "";
}

void TestHistoryRules::formula() {
    QFETCH(int, grid);
    QFETCH(QStringList, keys);
    QFETCH(QString, formula);
    QCOMPARE(HistorySelectionFormula(HistoryGrid(grid), keys), formula);
}

void TestHistoryRules::modules() {
    for (const HistoryGrid grid :
         {HistoryGrid::Job, HistoryGrid::Estimate, HistoryGrid::RFQ, HistoryGrid::PO})
        QCOMPARE(HistoryGridOfModule(HistoryReportModule(grid)), std::optional<HistoryGrid>(grid));
    QCOMPARE(HistoryReportModule(HistoryGrid::Estimate), QStringLiteral("Estimates"));
    QVERIFY(!HistoryGridOfModule(QStringLiteral("Customers")));
}

QTEST_MAIN(TestHistoryRules)
#include "tst_historyrules.moc"
