// Ordering a stock item: the write (a new order, a line added to an order, what a refusal or a
// failure leaves, two workstations at once) and the Order Item dialog driven by its controls.

#include "CurrentUser.h"
#include "Database.h"
#include "ItemOrderRules.h"
#include "MessageRecorder.h"
#include "OrderShop.h"
#include "PostgresServer.h"
#include "PurchaseOrderRules.h"
#include "PurchasingWindows.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmItemOrder.h"
#include "frmPO.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

#include <mutex>
#include <thread>

namespace {

// Every PO, POVendor and POItem row as text, to see that nothing was written.
QStringList everything(const TestProgramFolder &folder) {
    QStringList rows;
    for (const char *sql : {"SELECT PONumber, Title, Active, Complete FROM PO ORDER BY PONumber",
                            "SELECT OrderNumber, VendorID, Company FROM POVendor ORDER BY OrderNumber",
                            "SELECT ItemKey, ItemNumber, Quantity FROM POItem ORDER BY ItemKey"}) {
        QSqlQuery q = folder.exec(QLatin1String(sql));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            rows << fields.join(u'|');
        }
    }
    return rows;
}

ItemOrder newOrder(qint64 item) {
    ItemOrder order;
    order.itemId = item;
    order.newOrder = true;
    order.vendorCompany = QStringLiteral("Fastco");
    order.quantity = 20;
    order.type = QStringLiteral("Job");
    order.number = 2041;
    order.title = QStringLiteral("Bolts");
    order.required = QDate(2027, 1, 15);
    order.today = QDate::currentDate();
    return order;
}

ItemOrder addTo(qint64 item, qint64 po, const QString &type = QStringLiteral("Stock"), qint64 number = 0) {
    ItemOrder order;
    order.itemId = item;
    order.newOrder = false;
    order.poNumber = po;
    order.quantity = 1;
    order.type = type;
    order.number = number;
    return order;
}

// Opens a connection of its own for a thread ("another workstation") on this run's engine.
bool openOther(const TestProgramFolder &folder, const QString &name, QString *error) {
    if (TestProgramFolder::engine() == Engine::SQLite) {
        QSqlDatabase db;
        return OpenDatabaseFile(folder.databasePath(), name, &db, error);
    }
    return PostgresServer::shared().openConnection(name, folder.serverDatabase(), error);
}

void closeOther(const QString &name) {
    ForgetTransactions(name);
    CloseDatabase(name);
}

} // namespace

class TestItemOrder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // The write.
    void newOrderRows();
    void addedLineNumber_data();
    void addedLineNumber();
    void estimateLine();
    void refusedWritesNothing_data();
    void refusedWritesNothing();
    void failurePartWayWritesNothing_data();
    void failurePartWayWritesNothing();
    void twoConnectionsMakingOrders();
    void twoConnectionsAddingToOneOrder();

    // The checks.
    void checks_data();
    void checks();
    void shortfall_data();
    void shortfall();

    // The dialog.
    void dialogOpens();
    void typeHandler_data();
    void typeHandler();
    void bothNumberBoxesListWhatWasAskedLast();
    void dialogRefusals_data();
    void dialogRefusals();
    void switchingSectionsKeepsValues();
    void cancelWritesNothing();
    void addToOrderWithPurchaseOrderWindow_data();
    void addToOrderWithPurchaseOrderWindow();
    void newOrderWithPurchaseOrderWindow_data();
    void newOrderWithPurchaseOrderWindow();
    void writeShowsInPurchaseOrderWindow_data();
    void writeShowsInPurchaseOrderWindow();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<OrderShop> m_shop;
};

void TestItemOrder::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<OrderShop>(*m_folder);
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
}

void TestItemOrder::cleanup() {
    if (auto *po = WindowRegistry::instance().find<frmPO>(QStringLiteral("frmPO"))) {
        if (po->mode() != FormMode::Browse) {
            MessageRecorder quiet;
            po->setMode(FormMode::Browse);
        }
    }
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowCatalogue::instance().remove(QStringLiteral("frmPO"));
    ClearCurrentUser();
    m_shop.reset();
    m_folder.reset();
}

// ----- The write -----

void TestItemOrder::newOrderRows() {
    const ItemOrderResult out = WriteItemOrder(m_folder->db(), newOrder(m_shop->hexBolt));
    QVERIFY2(out.done(), qPrintable(out.message));
    QCOMPARE(out.itemNumber, 1);
    const qint64 n = out.poNumber;
    QVERIFY(n != 57 && n != 60);

    QSqlQuery po = m_folder->exec(QStringLiteral("SELECT * FROM PO WHERE PONumber = ?"), {n});
    QVERIFY(po.next());
    const PurchaseOrderHeader header = HeaderFromRecord(po.record());
    QCOMPARE(header.title, QStringLiteral("Bolts"));
    QCOMPARE(header.poDate, QDate::currentDate());
    QCOMPARE(header.reqDate, QDate(2027, 1, 15));
    QCOMPARE(po.value(QStringLiteral("Active")).toInt(), 1);
    QCOMPARE(po.value(QStringLiteral("Complete")).toInt(), 0);
    QVERIFY(header.ship2Name.isEmpty());
    QVERIFY(header.ship2Address1.isEmpty());

    // The lowest-numbered Fastco, its Null fields as empty texts.
    QSqlQuery v = m_folder->exec(
        QStringLiteral(
            "SELECT VendorID, Company, MailAddress1, MailAddress2, MailCity, Contact, Terms, Notes "
            "FROM POVendor WHERE OrderNumber = ?"),
        {n});
    QVERIFY(v.next());
    QCOMPARE(v.value(0).toLongLong(), 3);
    QCOMPARE(v.value(1).toString(), QStringLiteral("Fastco"));
    QCOMPARE(v.value(2).toString(), QStringLiteral("12 Mill Rd"));
    QVERIFY(!v.value(3).isNull());
    QCOMPARE(v.value(3).toString(), QString());
    QCOMPARE(v.value(4).toString(), QStringLiteral("Dayton"));
    QCOMPARE(v.value(5).toString(), QStringLiteral("Ann"));
    QCOMPARE(v.value(6).toString(), QStringLiteral("Net 30"));
    QVERIFY(!v.value(7).isNull());

    QSqlQuery line = m_folder->exec(
        QStringLiteral("SELECT ItemKey, ItemNumber, Quantity, PartNumber, Description, Manufacturer, Type, "
                       "UnitPrice, ItemTotal, Estimate, Job, UnitOfMeasure FROM POItem WHERE PONumber = ?"),
        {n});
    QVERIFY(line.next());
    QCOMPARE(line.value(0).toString(), QStringLiteral("%1-1").arg(n));
    QCOMPARE(line.value(1).toLongLong(), 1);
    QCOMPARE(line.value(2).toDouble(), 20.0);
    QCOMPARE(line.value(3).toString(), QStringLiteral("HB-M8"));
    QCOMPARE(line.value(4).toString(), QStringLiteral("Hex Bolt M8"));
    QCOMPARE(line.value(5).toString(), QStringLiteral("Acme"));
    QCOMPARE(line.value(6).toString(), QStringLiteral("Job"));
    QCOMPARE(Money::fromSql(line.value(7)), Money::fromUnits(3500));
    QCOMPARE(Money::fromSql(line.value(8)), Money::fromUnits(70000));
    QCOMPARE(line.value(9).toLongLong(), 0);
    QCOMPARE(line.value(10).toLongLong(), 2041);
    QCOMPARE(line.value(11).toString(), QStringLiteral("EA"));
    QVERIFY(!line.next());
}

void TestItemOrder::addedLineNumber_data() {
    QTest::addColumn<qint64>("po");
    QTest::addColumn<qint64>("line");
    QTest::newRow("lines 1, 2, 5") << qint64(57) << qint64(6);
    QTest::newRow("no lines") << qint64(60) << qint64(1);
}

void TestItemOrder::addedLineNumber() {
    QFETCH(qint64, po);
    QFETCH(qint64, line);
    const ItemOrderResult out = WriteItemOrder(m_folder->db(), addTo(m_shop->hexBolt, po));
    QVERIFY2(out.done(), qPrintable(out.message));
    QCOMPARE(out.poNumber, po);
    QCOMPARE(out.itemNumber, line);
    QSqlQuery q = m_folder->exec(
        QStringLiteral(
            "SELECT ItemNumber, Quantity, UnitPrice, ItemTotal, Estimate, Job, UnitOfMeasure, Type "
            "FROM POItem WHERE ItemKey = ?"),
        {QStringLiteral("%1-%2").arg(po).arg(line)});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), line);
    QCOMPARE(q.value(1).toDouble(), 1.0);
    QCOMPARE(Money::fromSql(q.value(2)), Money::fromUnits(3500));
    QCOMPARE(Money::fromSql(q.value(3)), Money::fromUnits(3500));
    QCOMPARE(q.value(4).toLongLong(), 0);
    QCOMPARE(q.value(5).toLongLong(), 0);
    QCOMPARE(q.value(6).toString(), QStringLiteral("EA"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("Stock"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {po}).toInt(), 1);
}

void TestItemOrder::estimateLine() {
    ItemOrder order = addTo(m_shop->hexBolt, 57, QStringLiteral("Estimate"), 310);
    order.quantity = 3;
    const ItemOrderResult out = WriteItemOrder(m_folder->db(), order);
    QVERIFY2(out.done(), qPrintable(out.message));
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT Estimate, Job, ItemTotal FROM POItem WHERE ItemKey = '57-6'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 310);
    QCOMPARE(q.value(1).toLongLong(), 0);
    QCOMPARE(Money::fromSql(q.value(2)), Money::fromUnits(10500));
}

void TestItemOrder::refusedWritesNothing_data() {
    QTest::addColumn<QString>("gone");
    QTest::addColumn<bool>("toNew");
    QTest::addColumn<QString>("message");
    QTest::newRow("order gone") << "PO" << false
                                << "Purchase order 57 was deleted on another workstation meanwhile.";
    QTest::newRow("item gone, existing order")
        << "Items" << false << "This item was deleted on another workstation meanwhile.";
    QTest::newRow("item gone, new order")
        << "Items" << true << "This item was deleted on another workstation meanwhile.";
    QTest::newRow("vendor gone") << "Vendor" << true
                                 << "The vendor Fastco was deleted on another workstation meanwhile.";
}

void TestItemOrder::refusedWritesNothing() {
    QFETCH(QString, gone);
    QFETCH(bool, toNew);
    QFETCH(QString, message);
    if (gone == u"PO")
        m_folder->exec(QStringLiteral("DELETE FROM PO WHERE PONumber = 57"));
    else if (gone == u"Items")
        m_folder->exec(QStringLiteral("DELETE FROM Items"));
    else
        m_folder->exec(QStringLiteral("DELETE FROM Vendor"));
    const QStringList before = everything(*m_folder);
    const ItemOrderResult out =
        WriteItemOrder(m_folder->db(), toNew ? newOrder(m_shop->hexBolt) : addTo(m_shop->hexBolt, 57));
    QCOMPARE(out.status, ItemOrderResult::Refused);
    QCOMPARE(out.message, message);
    QCOMPARE(everything(*m_folder), before);
}

void TestItemOrder::failurePartWayWritesNothing_data() {
    QTest::addColumn<bool>("toNew");
    QTest::newRow("new order") << true;
    QTest::newRow("existing order") << false;
}

void TestItemOrder::failurePartWayWritesNothing() {
    QFETCH(bool, toNew);
    // Order 60 is inactive: the failed add must leave it so.
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("POItem"), QStringLiteral("INSERT"),
                          QStringLiteral("disk full"), {}, &error),
             qPrintable(error));
    const QStringList before = everything(*m_folder);
    const ItemOrderResult out =
        WriteItemOrder(m_folder->db(), toNew ? newOrder(m_shop->hexBolt) : addTo(m_shop->hexBolt, 60));
    QCOMPARE(out.status, ItemOrderResult::Failed);
    QVERIFY(out.message.contains(QStringLiteral("disk full")));
    QCOMPARE(out.poNumber, 0);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("POItem")));
    QCOMPARE(everything(*m_folder), before);
}

// Two workstations making orders at the same moment: each number read back is that of the order
// its own insert made, with its own title, vendor copy and line.
void TestItemOrder::twoConnectionsMakingOrders() {
    constexpr int kRounds = 4;
    QStringList failures;
    QList<ItemOrderResult> madeBy[2];
    std::mutex mutex;
    const qint64 item = m_shop->hexBolt;
    const auto maker = [&](int which) {
        const QString name = QStringLiteral("tst_itemorder_new_%1").arg(which);
        QString error;
        const bool opened = openOther(*m_folder, name, &error);
        QList<ItemOrderResult> made;
        for (int round = 0; opened && round < kRounds; ++round) {
            ItemOrder order = newOrder(item);
            order.title = QStringLiteral("W%1").arg(which);
            const ItemOrderResult out = WriteItemOrder(QSqlDatabase::database(name, false), order);
            if (!out.done())
                error = out.message;
            made << out;
        }
        closeOther(name);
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
        for (const ItemOrderResult &out : std::as_const(madeBy[which])) {
            numbers.insert(out.poNumber);
            QCOMPARE(
                m_folder->scalar(QStringLiteral("SELECT Title FROM PO WHERE PONumber = ?"), {out.poNumber})
                    .toString(),
                QStringLiteral("W%1").arg(which));
            QCOMPARE(
                m_folder
                    ->scalar(QStringLiteral("SELECT COUNT(*) FROM POItem WHERE PONumber = ? AND ItemKey = ?"),
                             {out.poNumber, QStringLiteral("%1-1").arg(out.poNumber)})
                    .toInt(),
                1);
            QCOMPARE(m_folder
                         ->scalar(QStringLiteral("SELECT VendorID FROM POVendor WHERE OrderNumber = ?"),
                                  {out.poNumber})
                         .toLongLong(),
                     3);
        }
    }
    QCOMPARE(numbers.size(), 2 * kRounds);
}

// Two workstations adding the item to order 57 at once: lines 6 and 7, never two of one number.
void TestItemOrder::twoConnectionsAddingToOneOrder() {
    QStringList failures;
    QList<qint64> lines;
    std::mutex mutex;
    const qint64 item = m_shop->hexBolt;
    const auto adder = [&](int which) {
        const QString name = QStringLiteral("tst_itemorder_add_%1").arg(which);
        QString error;
        ItemOrderResult out;
        if (openOther(*m_folder, name, &error)) {
            out = WriteItemOrder(QSqlDatabase::database(name, false), addTo(item, 57));
            if (!out.done())
                error = out.message;
        }
        closeOther(name);
        std::lock_guard<std::mutex> lock(mutex);
        if (!error.isEmpty())
            failures << error;
        lines << out.itemNumber;
    };
    std::thread first(adder, 0);
    std::thread second(adder, 1);
    first.join();
    second.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines, (QList<qint64>{6, 7}));
    QStringList keys;
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT ItemKey FROM POItem WHERE PONumber = 57 ORDER BY ItemNumber"));
    while (q.next())
        keys << q.value(0).toString();
    QCOMPARE(keys, (QStringList{"57-1", "57-2", "57-5", "57-6", "57-7"}));
}

// ----- The checks -----

void TestItemOrder::checks_data() {
    QTest::addColumn<bool>("newOrder");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("numberEnabled");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("dateValid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString qty = QStringLiteral("Please enter a quantity.");
    const QString type = QStringLiteral("Please choose an item type.");
    // Each refusal comes although everything after it is wrong too: the order of the checks.
    QTest::newRow("no vendor") << true << ""
                               << "0"
                               << "" << true << "" << false << "Please select a vendor."
                               << "dbcVendor";
    QTest::newRow("no PO") << false << ""
                           << "0"
                           << "" << true << "" << true << "Please select a PO."
                           << "dbcPONo";
    QTest::newRow("quantity 0") << true << "Fastco"
                                << "0"
                                << "" << true << "" << false << qty << "txtQuantity";
    QTest::newRow("quantity empty") << false << "57"
                                    << ""
                                    << "" << true << "" << true << qty << "txtQuantity2";
    QTest::newRow("no type, new") << true << "Fastco"
                                  << "5"
                                  << "" << true << "" << false << type << "cboType";
    QTest::newRow("no type, existing") << false << "57"
                                       << "5"
                                       << "" << false << "" << true << type << "cboType2";
    QTest::newRow("job blank") << true << "Fastco"
                               << "5"
                               << "Job" << true << "" << false << "Job number cannot be blank."
                               << "dbcNumber";
    QTest::newRow("estimate blank") << false << "57"
                                    << "5"
                                    << "Estimate" << true << "" << true << "Estimate number cannot be blank."
                                    << "dbcNumber2";
    QTest::newRow("no required date")
        << true << "Fastco"
        << "5"
        << "Stock" << false << "" << false << "Please enter the date the order is required."
        << "txtReqDate";
    QTest::newRow("stock needs no number") << true << "Fastco"
                                           << "5"
                                           << "Stock" << false << "" << true << ""
                                           << "";
    QTest::newRow("job with number") << false << "57"
                                     << "5"
                                     << "Job" << true << "2041" << false << ""
                                     << "";
}

void TestItemOrder::checks() {
    QFETCH(bool, newOrder);
    QFETCH(QString, choice);
    QFETCH(QString, quantity);
    QFETCH(QString, type);
    QFETCH(bool, numberEnabled);
    QFETCH(QString, number);
    QFETCH(bool, dateValid);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    const ItemOrderCheck check =
        CheckItemOrder({newOrder, choice, quantity, type, numberEnabled, number, dateValid});
    QCOMPARE(check.message, message);
    QCOMPARE(check.focus, focus);
}

void TestItemOrder::shortfall_data() {
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<qint64>("missing");
    QTest::newRow("one short") << QVariant(5.0) << QVariant(4.0) << qint64(1);
    QTest::newRow("at the flag") << QVariant(5.0) << QVariant(5.0) << qint64(0);
    QTest::newRow("a part short") << QVariant(8.0) << QVariant(7.5) << qint64(1);
    QTest::newRow("stored a hair off") << QVariant(8.1) << QVariant(0.1) << qint64(8);
}

void TestItemOrder::shortfall() {
    QFETCH(QVariant, flag);
    QFETCH(QVariant, quantity);
    QFETCH(qint64, missing);
    QCOMPARE(Shortfall(flag, quantity), missing);
}

// ----- The dialog -----

void TestItemOrder::dialogOpens() {
    frmItemOrder dialog(m_shop->hexBolt);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Order Item"));
    QVERIFY(child<QRadioButton>(&dialog, QStringLiteral("Option1"))->isChecked());
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtQuantity"))->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtDescription"))->text(), QString());
    QVERIFY(!combo(&dialog, "dbcPONo")->isEnabled());
    QVERIFY(combo(&dialog, "dbcVendor")->isEnabled());
    QVERIFY(!combo(&dialog, "dbcNumber")->isEnabled());
    QVERIFY(!combo(&dialog, "dbcNumber2")->isEnabled());
    QVERIFY(child<QLabel>(&dialog, QStringLiteral("lblNumber"))->isHidden());
    // Each company once; the active orders, newest first.
    QCOMPARE(combo(&dialog, "dbcVendor")->count(), 1);
    QCOMPARE(combo(&dialog, "dbcVendor")->itemText(0), QStringLiteral("Fastco"));
    QCOMPARE(combo(&dialog, "dbcVendor")->currentIndex(), -1);
    QCOMPARE(combo(&dialog, "dbcPONo")->count(), 1);
    QCOMPARE(combo(&dialog, "dbcPONo")->itemText(0), QStringLiteral("57"));
    QStringList types;
    for (int i = 0; i < combo(&dialog, "cboType2")->count(); ++i)
        types << combo(&dialog, "cboType2")->itemText(i);
    QCOMPARE(types, ExistingOrderLineTypes());
}

void TestItemOrder::typeHandler_data() {
    QTest::addColumn<bool>("newOrder");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("estimate") << true << "Estimate" << true << "Select Estimate"
                              << "310";
    QTest::newRow("job: highest unshipped") << true << "Job" << true << "Select Job"
                                            << "2041";
    QTest::newRow("overhead") << true << "Overhead" << false << ""
                              << "";
    QTest::newRow("stock, existing order") << false << "Stock" << false << ""
                                           << "";
    QTest::newRow("job, existing order") << false << "Job" << true << "Select Job"
                                         << "2041";
}

void TestItemOrder::typeHandler() {
    QFETCH(bool, newOrder);
    QFETCH(QString, type);
    QFETCH(bool, enabled);
    QFETCH(QString, label);
    QFETCH(QString, value);
    frmItemOrder dialog(m_shop->hexBolt);
    dialog.show();
    if (!newOrder)
        child<QRadioButton>(&dialog, QStringLiteral("Option2"))->click();
    QComboBox *typeBox = combo(&dialog, newOrder ? "cboType" : "cboType2");
    QComboBox *number = combo(&dialog, newOrder ? "dbcNumber" : "dbcNumber2");
    auto *numberLabel =
        child<QLabel>(&dialog, newOrder ? QStringLiteral("lblNumber") : QStringLiteral("lblNumber2"));
    typeBox->setCurrentIndex(typeBox->findText(type));
    QCOMPARE(number->isEnabled(), enabled);
    QCOMPARE(numberLabel->isVisible(), enabled);
    if (enabled) {
        QCOMPARE(numberLabel->text(), label);
        QCOMPARE(number->currentText(), value);
    }
}

void TestItemOrder::bothNumberBoxesListWhatWasAskedLast() {
    frmItemOrder dialog(m_shop->hexBolt);
    dialog.show();
    combo(&dialog, "cboType")->setCurrentText(QStringLiteral("Job"));
    QCOMPARE(combo(&dialog, "dbcNumber2")->itemText(0), QStringLiteral("2041"));
    child<QRadioButton>(&dialog, QStringLiteral("Option2"))->click();
    combo(&dialog, "cboType2")->setCurrentText(QStringLiteral("Estimate"));
    for (const char *name : {"dbcNumber", "dbcNumber2"}) {
        QCOMPARE(combo(&dialog, name)->count(), 2);
        QCOMPARE(combo(&dialog, name)->itemText(0), QStringLiteral("310"));
    }
    QCOMPARE(combo(&dialog, "dbcNumber2")->currentText(), QStringLiteral("310"));
    // Back in the first section its number box is enabled again, with what it now lists.
    child<QRadioButton>(&dialog, QStringLiteral("Option1"))->click();
    QVERIFY(combo(&dialog, "dbcNumber")->isEnabled());
    QVERIFY(!combo(&dialog, "dbcNumber2")->isEnabled());
    QVERIFY(child<QLabel>(&dialog, QStringLiteral("lblNumber2"))->isHidden());
}

void TestItemOrder::dialogRefusals_data() {
    QTest::addColumn<bool>("newOrder");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no vendor") << true << "5"
                               << "Stock"
                               << "Please select a vendor."
                               << "dbcVendor";
    QTest::newRow("no PO") << false << "5"
                           << "Stock"
                           << "Please select a PO."
                           << "dbcPONo";
    // Every job shipped: the number box is enabled and empty.
    QTest::newRow("no unshipped job") << true << "5"
                                      << "Job"
                                      << "Job number cannot be blank."
                                      << "dbcNumber";
}

void TestItemOrder::dialogRefusals() {
    QFETCH(bool, newOrder);
    QFETCH(QString, quantity);
    QFETCH(QString, type);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    const bool chooses = message.startsWith(u"Job");
    if (chooses)
        m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1"));
    const QStringList before = everything(*m_folder);
    frmItemOrder dialog(m_shop->hexBolt);
    dialog.show();
    if (!newOrder)
        child<QRadioButton>(&dialog, QStringLiteral("Option2"))->click();
    if (chooses)
        combo(&dialog, "dbcVendor")->setCurrentIndex(0);
    child<QLineEdit>(&dialog, newOrder ? QStringLiteral("txtQuantity") : QStringLiteral("txtQuantity2"))
        ->setText(quantity);
    combo(&dialog, newOrder ? "cboType" : "cboType2")->setCurrentText(type);
    MessageRecorder messages;
    child<QPushButton>(&dialog, QStringLiteral("cmdOK"))->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("System Message"));
    QCOMPARE(messages.last().icon, QMessageBox::NoIcon);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), focus);
    QCOMPARE(everything(*m_folder), before);
}

void TestItemOrder::switchingSectionsKeepsValues() {
    frmItemOrder dialog(m_shop->hexBolt);
    dialog.show();
    child<QLineEdit>(&dialog, QStringLiteral("txtDescription"))->setText(QStringLiteral("Bolts"));
    child<QLineEdit>(&dialog, QStringLiteral("txtQuantity"))->setText(QStringLiteral("20"));
    child<QRadioButton>(&dialog, QStringLiteral("Option2"))->click();
    child<QLineEdit>(&dialog, QStringLiteral("txtQuantity2"))->setText(QStringLiteral("3"));
    QVERIFY(!child<QLineEdit>(&dialog, QStringLiteral("txtDescription"))->isEnabled());
    child<QRadioButton>(&dialog, QStringLiteral("Option1"))->click();
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtDescription"))->text(), QStringLiteral("Bolts"));
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtQuantity"))->text(), QStringLiteral("20"));
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtQuantity2"))->text(), QStringLiteral("3"));
    QVERIFY(!combo(&dialog, "dbcPONo")->isEnabled());
}

void TestItemOrder::cancelWritesNothing() {
    const QStringList before = everything(*m_folder);
    frmItemOrder dialog(m_shop->hexBolt);
    dialog.show();
    combo(&dialog, "dbcVendor")->setCurrentIndex(0);
    child<QLineEdit>(&dialog, QStringLiteral("txtQuantity"))->setText(QStringLiteral("5"));
    combo(&dialog, "cboType")->setCurrentText(QStringLiteral("Stock"));
    child<QPushButton>(&dialog, QStringLiteral("cmdCancel"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(everything(*m_folder), before);
}

// The purchase-order window open in Browse goes to the order; in Edit on another order (or adding
// one) it stays and says so; in Edit on order 57 itself the line is refused and nothing is written.
void TestItemOrder::addToOrderWithPurchaseOrderWindow_data() {
    QTest::addColumn<QString>("poState"); // "closed", "browse", "edit 57", "edit 60", "add 60"
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("written");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("closed") << "closed" << QStringList() << true << qint64(57);
    QTest::newRow("browse") << "browse" << QStringList() << true << qint64(57);
    QTest::newRow("edit 60")
        << "edit 60"
        << QStringList{"Purchase order 57 was written. The Purchase Order window stays on the "
                       "order being edited there; finish it to see the new one."}
        << true << qint64(60);
    QTest::newRow("add, 60 shown before")
        << "add 60"
        << QStringList{"Purchase order 57 was written. The Purchase Order window stays on the "
                       "order being added there; finish it to see the new one."}
        << true << qint64(60);
    QTest::newRow("edit 57")
        << "edit 57"
        << QStringList{"Purchase order 57 is being edited in the Purchase Order window. Save "
                       "or cancel that edit first."}
        << false << qint64(57);
}

void TestItemOrder::addToOrderWithPurchaseOrderWindow() {
    QFETCH(QString, poState);
    QFETCH(QStringList, messages);
    QFETCH(bool, written);
    QFETCH(qint64, shown);
    RegisterPurchasingWindows(WindowCatalogue::instance());
    if (poState != u"closed") {
        auto *po = OpenWindow<frmPO>(QStringLiteral("frmPO"));
        QVERIFY(po);
        QCOMPARE(po->mode(), FormMode::Browse);
        if (poState.startsWith(u"edit")) {
            QVERIFY(po->goToRecord(poState.mid(5).toLongLong()));
            child<QPushButton>(po, QStringLiteral("cmdEdit"))->click();
            QCOMPARE(po->mode(), FormMode::Edit);
        } else if (poState.startsWith(u"add")) {
            QVERIFY(po->goToRecord(poState.mid(4).toLongLong()));
            po->AddNew();
            QCOMPARE(po->mode(), FormMode::Add);
        }
    }
    const QStringList before = everything(*m_folder);
    MessageRecorder recorder;
    {
        frmItemOrder dialog(m_shop->hexBolt);
        dialog.show();
        child<QRadioButton>(&dialog, QStringLiteral("Option2"))->click();
        combo(&dialog, "dbcPONo")->setCurrentText(QStringLiteral("57"));
        child<QLineEdit>(&dialog, QStringLiteral("txtQuantity2"))->setText(QStringLiteral("1"));
        combo(&dialog, "cboType2")->setCurrentText(QStringLiteral("Stock"));
        child<QPushButton>(&dialog, QStringLiteral("cmdOK"))->click();
        QCOMPARE(dialog.isVisible(), !written);
    }
    QCOMPARE(recorder.texts(), messages);
    if (written)
        QCOMPARE(
            m_folder->scalar(QStringLiteral("SELECT ItemNumber FROM POItem WHERE ItemKey = '57-6'")).toInt(),
            6);
    else
        QCOMPARE(everything(*m_folder), before);
    auto *po = WindowRegistry::instance().find<frmPO>(QStringLiteral("frmPO"));
    QVERIFY(po);
    QCOMPARE(po->currentKey(), shown);
}

void TestItemOrder::newOrderWithPurchaseOrderWindow_data() {
    QTest::addColumn<QString>("poState");
    QTest::addColumn<bool>("moves");
    QTest::newRow("closed") << "closed" << true;
    QTest::newRow("browse") << "browse" << true;
    QTest::newRow("edit") << "edit 57" << false;
}

void TestItemOrder::newOrderWithPurchaseOrderWindow() {
    QFETCH(QString, poState);
    QFETCH(bool, moves);
    RegisterPurchasingWindows(WindowCatalogue::instance());
    if (poState != u"closed") {
        auto *po = OpenWindow<frmPO>(QStringLiteral("frmPO"));
        QVERIFY(po);
        QVERIFY(po->goToRecord(57));
        if (poState.startsWith(u"edit"))
            child<QPushButton>(po, QStringLiteral("cmdEdit"))->click();
    }
    MessageRecorder recorder;
    frmItemOrder dialog(m_shop->hexBolt);
    dialog.setQuantity(QStringLiteral("20"));
    dialog.show();
    combo(&dialog, "dbcVendor")->setCurrentText(QStringLiteral("Fastco"));
    child<QLineEdit>(&dialog, QStringLiteral("txtDescription"))->setText(QStringLiteral("Bolts"));
    combo(&dialog, "cboType")->setCurrentText(QStringLiteral("Job"));
    QCOMPARE(combo(&dialog, "dbcNumber")->currentText(), QStringLiteral("2041"));
    child<QPushButton>(&dialog, QStringLiteral("cmdOK"))->click();
    QVERIFY(!dialog.isVisible());
    const ItemOrderResult &out = dialog.written();
    QVERIFY2(out.done(), qPrintable(out.message));
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT Job FROM POItem WHERE ItemKey = ?"),
                          {QStringLiteral("%1-1").arg(out.poNumber)})
                 .toLongLong(),
             2041);
    auto *po = WindowRegistry::instance().find<frmPO>(QStringLiteral("frmPO"));
    QVERIFY(po);
    QCOMPARE(po->currentKey(), moves ? out.poNumber : qint64(57));
    QCOMPARE(recorder.texts().size(), moves ? 0 : 1);
}

// The write alone, without the dialog: the purchase-order window in Browse learns of it from the
// notice and shows the order with its new line, read afresh even when it was shown already.
void TestItemOrder::writeShowsInPurchaseOrderWindow_data() {
    QTest::addColumn<qint64>("before"); // the order shown before the write
    QTest::addColumn<bool>("makesOrder");
    QTest::addColumn<int>("lines"); // the order's lines shown afterwards
    QTest::newRow("new order") << qint64(57) << true << 1;
    QTest::newRow("line on 57, 60 shown") << qint64(60) << false << 4;
    QTest::newRow("line on 57, 57 shown") << qint64(57) << false << 4;
}

void TestItemOrder::writeShowsInPurchaseOrderWindow() {
    QFETCH(qint64, before);
    QFETCH(bool, makesOrder);
    QFETCH(int, lines);
    RegisterPurchasingWindows(WindowCatalogue::instance());
    auto *po = OpenWindow<frmPO>(QStringLiteral("frmPO"));
    QVERIFY(po);
    QVERIFY(po->goToRecord(before));
    const ItemOrderResult out =
        WriteItemOrder(m_folder->db(), makesOrder ? newOrder(m_shop->hexBolt) : addTo(m_shop->hexBolt, 57));
    QVERIFY2(out.done(), qPrintable(out.message));
    QCOMPARE(po->mode(), FormMode::Browse);
    QCOMPARE(po->currentKey(), out.poNumber);
    QCOMPARE(VisibleLineCount(po->lines()), lines);
}

QTEST_MAIN(TestItemOrder)
#include "tst_itemorder.moc"
