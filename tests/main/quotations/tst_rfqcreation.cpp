// Making, copying, converting and deleting requests for quotation without a window: what each write
// stores, what a refusal leaves (nothing), and two workstations making groups at once.
#include "Database.h"
#include "PostgresServer.h"
#include "RfqCreation.h"
#include "RfqCreationShop.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QtTest>

#include <mutex>
#include <thread>

using namespace RfqCreationShop;

class TestRfqCreation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newStyle_data();
    void newStyle();
    void vendorsOffered();
    void createGroup_data();
    void createGroup();
    void addVendorRequest();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void twoConnectionsCreateGroups();
    void copy_data();
    void copy();
    void copyKeepsEveryField();
    void purchaseOrder_data();
    void purchaseOrder();
    void purchaseOrderTwice();
    void deleteGroup_data();
    void deleteGroup();
    void deleteRequest();
    void formula();

private:
    // The rows of a statement, each row's values joined by blanks; amounts as money, quantities as
    // numbers, so both engines read alike.
    QStringList rows(const QString &sql, const QVariantList &values = {}) const;
    QStringList everything() const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestRfqCreation::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    fill(*m_folder);
}

void TestRfqCreation::cleanup() {
    m_folder.reset();
}

QStringList TestRfqCreation::rows(const QString &sql, const QVariantList &values) const {
    QSqlQuery q = m_folder->exec(sql, values);
    QStringList found;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant value = q.value(i);
            const QString name = q.record().fieldName(i).toLower();
            row << (value.isNull()                         ? QStringLiteral("NULL")
                    : name == QLatin1String("itemtotal")   ? Money::fromSql(value).toString(2)
                    : name == QLatin1String("unitprice")   ? Money::fromSql(value).toString(4)
                    : name == QLatin1String("quantity")    ? QString::number(value.toDouble())
                    : name.endsWith(QLatin1String("date")) ? value.toString().left(10)
                                                           : value.toString());
        }
        found << row.join(u' ');
    }
    return found;
}

QStringList TestRfqCreation::everything() const {
    return rows(QStringLiteral("SELECT * FROM RFQ ORDER BY PONumber")) +
           rows(QStringLiteral("SELECT * FROM RFQVendor ORDER BY VOrderKey")) +
           rows(QStringLiteral("SELECT * FROM RFQItem ORDER BY ItemKey")) +
           rows(QStringLiteral("SELECT PONumber FROM PO")) +
           rows(QStringLiteral("SELECT ItemKey FROM POItem"));
}

// ----- The choice -----

void TestRfqCreation::newStyle_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("carry");
    QTest::addColumn<QString>("style");
    QTest::newRow("new group") << 0 << false << kRfqAllNew;
    QTest::newRow("new group, box ticked earlier") << 0 << true << kRfqAllNew;
    QTest::newRow("template") << 1 << false << kRfqNewGroupCopy;
    QTest::newRow("template, box ticked earlier") << 1 << true << kRfqNewGroupCopy;
    QTest::newRow("vendor") << 2 << false << kRfqNewVendor;
    QTest::newRow("vendor with lines") << 2 << true << kRfqNewVendorCopy;
}

void TestRfqCreation::newStyle() {
    QFETCH(int, option);
    QFETCH(bool, carry);
    QFETCH(QString, style);
    QCOMPARE(RfqNewStyle(option, carry), style);
}

void TestRfqCreation::vendorsOffered() {
    QCOMPARE(rows(RfqVendorListSql(0), RfqVendorListValues(0)),
             QStringList({"7 Apex Metals", "9 Birch Tool", "11 Cobalt Supply"}));
    QCOMPARE(rows(RfqVendorListSql(kGroup), RfqVendorListValues(kGroup)), QStringList({"11 Cobalt Supply"}));
    QCOMPARE(RfqAnyVendorOffered(m_folder->db(), kGroup), std::optional<bool>(true));
    addRequest(*m_folder, kGroup, kCobalt, QStringLiteral("Cobalt Supply"));
    QCOMPARE(RfqAnyVendorOffered(m_folder->db(), kGroup), std::optional<bool>(false));
}

// ----- New groups and requests -----

void TestRfqCreation::createGroup_data() {
    QTest::addColumn<bool>("emptyTable");
    QTest::newRow("empty table") << true;
    QTest::newRow("beside groups") << false;
}

void TestRfqCreation::createGroup() {
    QFETCH(bool, emptyTable);
    if (emptyTable)
        for (const char *table : {"RFQItem", "RFQVendor", "RFQ"})
            m_folder->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // A group inserted and deleted meanwhile: the counter never gives its number again, and the new
    // group takes its own insert's number, whichever number is highest.
    const qint64 other =
        m_folder->insert(QStringLiteral("INSERT INTO RFQ (Title, Complete) VALUES ('gone', 0)"), {},
                         QStringLiteral("PONumber"));
    m_folder->exec(QStringLiteral("DELETE FROM RFQ WHERE PONumber = ?"), {other});

    const RfqWrite made = CreateRfqGroup(m_folder->db(), kApex);
    QVERIFY2(made.done(), qPrintable(made.message));
    QVERIFY(made.number > other);
    const QString g = QString::number(made.number);
    QCOMPARE(made.vOrderKey, g + QStringLiteral("-7"));
    QCOMPARE(
        rows(QStringLiteral("SELECT Title, PODate, ReqDate, Ship2Name, Ship2Address1, Ship2City, Ship2State, "
                            "Ship2Zip, Ship2Country, Ship2Email, Complete FROM RFQ WHERE PONumber = ?"),
             {made.number}),
        QStringList({"NULL NULL NULL Tavex Works 500 Shop Ln Akron OH 44308 US receiving@example.com 0"}));
    QCOMPARE(
        rows(QStringLiteral(
                 "SELECT VOrderKey, OrderNumber, VendorID, Company, MailAddress1, MailCity, MailState, "
                 "MailZip, MailCountry, Email, Notes, Terms, Phone FROM RFQVendor WHERE OrderNumber = ?"),
             {made.number}),
        QStringList({g + "-7 " + g +
                     " 7 Apex Metals 1 Mill Rd Dayton OH 45402 US apex@example.com Ships Fridays "
                     "Net 30 NULL"}));
    QCOMPARE(rows(QStringLiteral("SELECT ItemKey FROM RFQItem WHERE OrderNumber = ?"), {made.number}),
             QStringList());
}

void TestRfqCreation::addVendorRequest() {
    const RfqWrite made = AddRfqVendorRequest(m_folder->db(), kGroup, kCobalt);
    QVERIFY2(made.done(), qPrintable(made.message));
    QCOMPARE(made.vOrderKey, QStringLiteral("12-11"));
    QCOMPARE(made.number, kGroup);
    // Missing fields of the vendor stay missing, as a vendor copy stores them; an apostrophe as typed.
    QCOMPARE(
        rows(QStringLiteral("SELECT VOrderKey, OrderNumber, VendorID, Company, MailCity, Email, Notes, Terms "
                            "FROM RFQVendor WHERE VOrderKey = '12-11'")),
        QStringList({"12-11 12 11 Cobalt Supply Flint NULL Cobalt's own NULL"}));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM RFQItem WHERE VOrderKey = '12-11'")),
             QStringList({"0"}));
}

void TestRfqCreation::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("group, vendor deleted") << "group gone vendor" << kRfqVendorGone;
    QTest::newRow("request, vendor deleted") << "request gone vendor" << kRfqVendorGone;
    QTest::newRow("request, vendor added elsewhere") << "request taken" << kRfqVendorTaken;
    QTest::newRow("request, group deleted") << "request gone group" << kRfqGroupGone;
    QTest::newRow("copy, line deleted") << "copy gone line" << kRfqLineGone;
    QTest::newRow("copy, request deleted") << "copy gone request" << kRfqRequestGone;
    QTest::newRow("order, line renumbered") << "order gone line" << kRfqLineGone;
    QTest::newRow("order, request deleted") << "order gone request" << kRfqRequestGone;
}

void TestRfqCreation::refusalsWriteNothing() {
    QFETCH(QString, what);
    QFETCH(QString, message);
    const QStringList before = everything();
    const QSqlDatabase db = m_folder->db();
    const QDate day(2026, 5, 4);
    RfqWrite out;
    if (what == QLatin1String("group gone vendor"))
        out = CreateRfqGroup(db, 99);
    else if (what == QLatin1String("request gone vendor"))
        out = AddRfqVendorRequest(db, kGroup, 99);
    else if (what == QLatin1String("request taken"))
        out = AddRfqVendorRequest(db, kGroup, kBirch);
    else if (what == QLatin1String("request gone group"))
        out = AddRfqVendorRequest(db, 77, kCobalt);
    else if (what == QLatin1String("copy gone line"))
        out = CopyRfqGroup(db, kGroup, {{"12-7", {"12-7-1", "12-7-8"}}});
    else if (what == QLatin1String("copy gone request"))
        out = CopyRfqGroup(db, kGroup, {{"12-7", {"12-7-1"}}, {"12-11", {}}});
    else if (what == QLatin1String("order gone line"))
        out = RfqToPurchaseOrder(db, "12-7", {"12-7-1", "12-7-5"}, day, day);
    else
        out = RfqToPurchaseOrder(db, "12-11", {"12-11-1"}, day, day);
    QCOMPARE(out.status, RfqWrite::Refused);
    QCOMPARE(out.message, message);
    QCOMPARE(everything(), before);
}

// Two workstations making groups at the same moment: each group holds the request of the
// workstation that made it, under the number its own insert got.
void TestRfqCreation::twoConnectionsCreateGroups() {
    // Few enough that the new numbers stay below the shop's own groups on a server, whose counter
    // does not count rows inserted with their number given.
    constexpr int kRounds = 4;
    QStringList failures;
    QList<RfqWrite> madeBy[2];
    std::mutex mutex;
    const auto maker = [&](int which) {
        const QString name = QStringLiteral("tst_rfqcreation_%1").arg(which);
        QString error;
        bool opened = false;
        if (TestProgramFolder::engine() == Engine::SQLite) {
            QSqlDatabase db;
            opened = OpenDatabaseFile(m_folder->databasePath(), name, &db, &error);
        } else {
            opened = PostgresServer::shared().openConnection(name, m_folder->serverDatabase(), &error);
        }
        QList<RfqWrite> made;
        for (int round = 0; opened && round < kRounds; ++round) {
            const RfqWrite out =
                CreateRfqGroup(QSqlDatabase::database(name, false), which == 0 ? kApex : kBirch);
            if (!out.done())
                error = out.message;
            made << out;
        }
        ForgetTransactions(name);
        CloseDatabase(name);
        std::lock_guard<std::mutex> lock(mutex);
        if (!error.isEmpty())
            failures << error;
        madeBy[which] = made;
    };
    std::thread first(maker, 0);
    std::thread second(maker, 1);
    first.join();
    second.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QSet<qint64> numbers;
    for (int which = 0; which < 2; ++which) {
        QCOMPARE(madeBy[which].size(), kRounds);
        for (const RfqWrite &out : std::as_const(madeBy[which])) {
            numbers.insert(out.number);
            const QString vendor = which == 0 ? QStringLiteral("7") : QStringLiteral("9");
            QCOMPARE(rows(QStringLiteral("SELECT VOrderKey, VendorID FROM RFQVendor WHERE OrderNumber = ?"),
                          {out.number}),
                     QStringList({QString::number(out.number) + "-" + vendor + " " + vendor}));
        }
    }
    QCOMPARE(numbers.size(), 2 * kRounds);
}

// ----- The template copy -----

void TestRfqCreation::copy_data() {
    QTest::addColumn<qint64>("group");
    QTest::addColumn<QStringList>("off");
    QTest::addColumn<QStringList>("keys"); // the copy's requests and lines, c standing for its number
    QTest::newRow("nothing off") << kGroup << QStringList()
                                 << QStringList(
                                        {"c-7", "c-7-1", "c-7-2", "c-7-3", "c-7-4", "c-9", "c-9-1", "c-9-2"});
    QTest::newRow("one request's lines all off") << kGroup << QStringList({"12-9-1", "12-9-2"})
                                                 << QStringList({"c-7", "c-7-1", "c-7-2", "c-7-3", "c-7-4"});
    QTest::newRow("12-7-2 off") << kGroup << QStringList({"12-7-2"})
                                << QStringList({"c-7", "c-7-1", "c-7-3", "c-7-4", "c-9", "c-9-1", "c-9-2"});
    QTest::newRow("lines 2 and 5 off") << kSixLines << QStringList({"14-9-2", "14-9-5"})
                                       << QStringList({"c-9", "c-9-1", "c-9-3", "c-9-4", "c-9-6"});
    // Cobalt is asked in group 14 without a line yet: its request is copied, empty.
    QTest::newRow("a request without lines")
        << kSixLines << QStringList({"14-9-1", "14-9-2", "14-9-3", "14-9-4"})
        << QStringList({"c-11", "c-9", "c-9-5", "c-9-6"});
}

void TestRfqCreation::copy() {
    QFETCH(qint64, group);
    QFETCH(QStringList, off);
    QFETCH(QStringList, keys);
    if (QByteArray(QTest::currentDataTag()) == "a request without lines")
        addRequest(*m_folder, kSixLines, kCobalt, QStringLiteral("Cobalt Supply"));
    // The choice as the tree gives it: a request whose lines are all off is not copied.
    QList<RfqCopiedRequest> chosen;
    QSqlQuery requests = m_folder->exec(
        QStringLiteral("SELECT VOrderKey FROM RFQVendor WHERE OrderNumber = ? ORDER BY Company"), {group});
    while (requests.next()) {
        RfqCopiedRequest request{requests.value(0).toString(), {}};
        QSqlQuery lines = m_folder->exec(
            QStringLiteral("SELECT ItemKey FROM RFQItem WHERE VOrderKey = ? ORDER BY ItemNumber"),
            {request.vOrderKey});
        bool any = false;
        while (lines.next()) {
            any = true;
            if (!off.contains(lines.value(0).toString()))
                request.itemKeys << lines.value(0).toString();
        }
        if (!any || !request.itemKeys.isEmpty())
            chosen << request;
    }
    const QStringList before = everything();
    const RfqWrite made = CopyRfqGroup(m_folder->db(), group, chosen);
    QVERIFY2(made.done(), qPrintable(made.message));
    QVERIFY(made.number != group);
    const QString c = QString::number(made.number);
    QStringList expected;
    for (const QString &key : keys)
        expected << c + key.mid(1);
    QCOMPARE(rows(QStringLiteral(
                      "SELECT VOrderKey FROM RFQVendor WHERE OrderNumber = ? UNION ALL SELECT ItemKey FROM "
                      "RFQItem WHERE OrderNumber = ? ORDER BY 1"),
                  {made.number, made.number}),
             expected);
    // The template stays as it was.
    QStringList now = everything();
    for (const QString &row : everything())
        if (row.startsWith(c + u' ') || row.startsWith(c + u'-'))
            now.removeOne(row);
    QCOMPARE(now, before);
}

void TestRfqCreation::copyKeepsEveryField() {
    const RfqWrite made = CopyRfqGroup(
        m_folder->db(), kGroup, {{"12-7", {"12-7-1", "12-7-3", "12-7-4"}}, {"12-9", {"12-9-1", "12-9-2"}}});
    QVERIFY2(made.done(), qPrintable(made.message));
    const QString c = QString::number(made.number);
    // Title and ship-to copied; no dates; not complete.
    QCOMPARE(rows(QStringLiteral(
                      "SELECT Title, PODate, ReqDate, Ship2Name, Ship2Address1, Ship2Address2, Ship2City, "
                      "Ship2State, Ship2Zip, Ship2Country, Ship2Email, Complete FROM RFQ WHERE PONumber = ?"),
                  {made.number}),
             QStringList(
                 {"Bar stock NULL NULL Plant 2 20 Forge St NULL Canton OH 44702 US plant2@example.com 0"}));
    // Each field where it was: the country stays the country, the notes the notes.
    QCOMPARE(
        rows(QStringLiteral(
                 "SELECT VOrderKey, OrderNumber, VendorID, Company, MailAddress1, MailCity, MailCountry, "
                 "Email, Notes, Terms FROM RFQVendor WHERE OrderNumber = ? ORDER BY VOrderKey"),
             {made.number}),
        QStringList(
            {c + "-7 " + c + " 7 Apex Metals Apex Metals Dock Apex Metals City US sales@7 asked in 12 Net 30",
             c + "-9 " + c + " 9 Birch Tool Birch Tool Dock Birch Tool City US sales@9 asked in 12 Net 30"}));
    QCOMPARE(
        rows(QStringLiteral(
                 "SELECT ItemKey, VOrderKey, OrderNumber, VendorID, ItemNumber, PartNumber, Description, "
                 "Type, UnitOfMeasure, Quantity, UnitPrice, ItemTotal, ItemNotes, DeliverySchedule "
                 "FROM RFQItem WHERE VOrderKey = ? ORDER BY ItemNumber"),
             {c + "-7"}),
        QStringList({c + "-7-1 " + c + "-7 " + c +
                         " 7 1 AL-6061 AL-6061 stock Stock EA 10 23.4500 234.50 notes of AL-6061 week 1",
                     c + "-7-3 " + c + "-7 " + c +
                         " 7 3 BR-360 BR-360 stock Stock EA 25 0.3875 9.69 notes of BR-360 week 3",
                     c + "-7-4 " + c + "-7 " + c +
                         " 7 4 DELRIN DELRIN stock Stock EA 3 14.0000 42.00 notes of DELRIN week 4"}));
    QCOMPARE(rows(QStringLiteral("SELECT SUM(ItemTotal) AS ItemTotal FROM RFQItem WHERE VOrderKey = ?"),
                  {c + "-7"}),
             QStringList({"286.19"}));
}

// ----- The purchase order -----

void TestRfqCreation::purchaseOrder_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("lines"); // n, part, total
    QTest::newRow("BR-360 off") << "12-7" << QStringList({"12-7-1", "12-7-2", "12-7-4"})
                                << QStringList({"1 AL-6061 234.50", "2 SS-304 244.50", "3 DELRIN 42.00"});
    QTest::newRow("lines 2 and 4 of 5 off")
        << "14-9" << QStringList({"14-9-1", "14-9-3", "14-9-5"})
        << QStringList({"1 BOLT-1 5.00", "2 BOLT-3 45.00", "3 BOLT-5 125.00"});
}

void TestRfqCreation::purchaseOrder() {
    QFETCH(QString, request);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, lines);
    const QStringList rfqBefore = rows(QStringLiteral("SELECT * FROM RFQItem ORDER BY ItemKey"));
    const RfqWrite made =
        RfqToPurchaseOrder(m_folder->db(), request, chosen, QDate(2025, 10, 15), QDate(2025, 10, 1));
    QVERIFY2(made.done(), qPrintable(made.message));
    const QString p = QString::number(made.number);
    const RfqKey key = *RfqKey::read(request);
    QCOMPARE(rows(QStringLiteral(
                      "SELECT Title, PODate, ReqDate, Ship2Name, Ship2City, Active, Complete FROM PO WHERE "
                      "PONumber = ?"),
                  {made.number}),
             QStringList({key.group == kGroup
                              ? QStringLiteral("Bar stock 2025-10-01 2025-10-15 Plant 2 Canton 1 0")
                              : QStringLiteral("Fasteners 2025-10-01 2025-10-15 Plant 3 Kent 1 0")}));
    QCOMPARE(rows(QStringLiteral(
                      "SELECT VendorID, Company, MailAddress1, Notes FROM POVendor WHERE OrderNumber = ?"),
                  {made.number}),
             QStringList({QStringLiteral("%1 %2 %2 Dock asked in %3")
                              .arg(key.vendId)
                              .arg(key.vendId == kApex ? "Apex Metals" : "Birch Tool")
                              .arg(key.group)}));
    QStringList expected;
    for (const QString &line : lines)
        expected << p + "-" + line.section(u' ', 0, 0) + " " + line + " 0";
    QCOMPARE(rows(QStringLiteral(
                      "SELECT ItemKey, ItemNumber, PartNumber, ItemTotal, COALESCE(ReceivedQuantity, 0) AS "
                      "Quantity FROM POItem WHERE PONumber = ? ORDER BY ItemNumber"),
                  {made.number}),
             expected);
    // The request is only read.
    QCOMPARE(rows(QStringLiteral("SELECT * FROM RFQItem ORDER BY ItemKey")), rfqBefore);
}

void TestRfqCreation::purchaseOrderTwice() {
    const QDate day(2025, 10, 15);
    const RfqWrite first = RfqToPurchaseOrder(m_folder->db(), "12-7", {"12-7-1"}, day, day);
    const RfqWrite second = RfqToPurchaseOrder(m_folder->db(), "12-7", {"12-7-1", "12-7-2"}, day, day);
    QVERIFY(first.done() && second.done());
    QVERIFY(first.number != second.number);
    QCOMPARE(
        rows(QStringLiteral("SELECT PONumber, COUNT(*) FROM POItem GROUP BY PONumber ORDER BY PONumber")),
        QStringList({QStringLiteral("%1 1").arg(first.number), QStringLiteral("%1 2").arg(second.number)}));
}

// ----- Deleting -----

void TestRfqCreation::deleteGroup_data() {
    QTest::addColumn<QList<qint64>>("groups");
    QTest::addColumn<qint64>("deleted");
    QTest::addColumn<qint64>("next");
    QTest::newRow("groups before and after") << QList<qint64>{12, 13, 14} << qint64(13) << qint64(12);
    QTest::newRow("lowest") << QList<qint64>{12, 13, 14} << qint64(12) << qint64(13);
    QTest::newRow("highest") << QList<qint64>{12, 13, 14} << qint64(14) << qint64(13);
    QTest::newRow("only") << QList<qint64>{14} << qint64(14) << qint64(0);
}

void TestRfqCreation::deleteGroup() {
    QFETCH(QList<qint64>, groups);
    QFETCH(qint64, deleted);
    QFETCH(qint64, next);
    if (!groups.contains(12))
        for (const char *sql :
             {"DELETE FROM RFQItem WHERE OrderNumber = 12", "DELETE FROM RFQVendor WHERE OrderNumber = 12",
              "DELETE FROM RFQ WHERE PONumber = 12"})
            m_folder->exec(QLatin1String(sql));
    if (groups.contains(13)) {
        m_folder->exec(QStringLiteral("INSERT INTO RFQ (PONumber, Title, Complete) VALUES (13, 'Sheet', 0)"));
        addRequest(*m_folder, 13, kCobalt, QStringLiteral("Cobalt Supply"));
        addLine(*m_folder, QStringLiteral("13-11"), 1, QStringLiteral("SHEET"), 2, 5);
    }
    QCOMPARE(RfqGroupAfterDelete(m_folder->db(), deleted), std::optional<qint64>(next));
    const QString g = QString::number(deleted);
    QStringList kept;
    for (const QString &row : everything())
        if (!row.startsWith(g + u' ') && !row.startsWith(g + u'-'))
            kept << row;
    QString error;
    QVERIFY2(DeleteRfqGroup(m_folder->db(), deleted, &error), qPrintable(error));
    QCOMPARE(everything(), kept);
}

void TestRfqCreation::deleteRequest() {
    QCOMPARE(RfqRequestCount(m_folder->db(), kSixLines), std::optional<int>(1));
    addRequest(*m_folder, kGroup, kCobalt, QStringLiteral("Cobalt Supply"));
    addLine(*m_folder, QStringLiteral("12-11"), 1, QStringLiteral("AL-6061"), 10, 20);
    QCOMPARE(RfqRequestCount(m_folder->db(), kGroup), std::optional<int>(3));
    // The second of three by company.
    QStringList kept;
    for (const QString &row : everything())
        if (!row.startsWith(QLatin1String("12-9")))
            kept << row;
    QString error;
    QVERIFY2(DeleteRfqVendorRequest(m_folder->db(), QStringLiteral("12-9"), &error), qPrintable(error));
    QCOMPARE(everything(), kept);
    QCOMPARE(RfqRequestCount(m_folder->db(), kGroup), std::optional<int>(2));
}

void TestRfqCreation::formula() {
    QCOMPARE(RfqReportFormula(12, QStringLiteral("12-7")),
             QStringLiteral("({rfq.ponumber} = 12) and ({RFQVendor.vorderkey} = '12-7')"));
}

QTEST_MAIN(TestRfqCreation)
#include "tst_rfqcreation.moc"
