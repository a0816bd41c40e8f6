// The purchase-order rules without a window: figures and their texts, the save's checks, a new
// order, an edit that keeps receipts with their lines, a failure part way, two workstations adding
// at once, what a save and a delete announce.
#include "ChangeRecorder.h"
#include "Database.h"
#include "DefaultLocale.h"
#include "PurchaseOrderRules.h"
#include "PurchaseShop.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QThread>
#include <QtTest>

#include <limits>

using namespace PurchaseShop;

// Amounts read in a US shop's locale, as the money boxes show them there, whatever the machine's.
struct UsLocale : DefaultLocale {
    UsLocale() : DefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)) {}
};

class TestPurchaseOrderRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void orderTotalSumsRoundedLines();
    void dialogLinesKeepTheirPlace();
    void checks_data();
    void checks();
    void lineChecks_data();
    void lineChecks();
    void newOrderIsStoredAsShown();
    void editKeepsReceiptsWithTheirLines();
    void editCases_data();
    void editCases();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void figuresBeyondTheDialogs_data();
    void figuresBeyondTheDialogs();
    void failureOfSecondLineChangesNothing();
    void twoWorkstationsAddingAtOnce();
    void orderWithoutCopyGetsOne();
    void partHistoryOfOneVendor();
    void saveAndDeleteAnnounceTheirRows();

private:
    // Saves inside one write transaction, committed only when the save is done.
    PurchaseOrderSave save(const PurchaseOrder &order);
    // Every stored row of the three tables, for "nothing changed".
    QStringList everything() const;
    QList<qlonglong> numbers(const QString &sql, const QVariantList &values = {}) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestPurchaseOrderRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    fill(*m_folder);
}

void TestPurchaseOrderRules::cleanup() {
    m_folder.reset();
}

PurchaseOrderSave TestPurchaseOrderRules::save(const PurchaseOrder &order) {
    Transaction transaction(m_folder->db());
    PurchaseOrderSave out = savePurchaseOrder(m_folder->db(), order);
    if (out.status == PurchaseOrderSave::Done && !transaction.commit()) {
        out.status = PurchaseOrderSave::Failed;
        out.message = transaction.error();
    }
    return out;
}

QStringList TestPurchaseOrderRules::everything() const {
    QStringList rows;
    for (const char *sql : {"SELECT * FROM PO ORDER BY PONumber", "SELECT * FROM POVendor ORDER BY OrderNumber",
                            "SELECT * FROM POItem ORDER BY ID",
                            "SELECT * FROM POReceived ORDER BY ItemID, QtyRecvd"}) {
        QSqlQuery q = m_folder->exec(QLatin1String(sql));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            rows << row.join(u'|');
        }
    }
    return rows;
}

QList<qlonglong> TestPurchaseOrderRules::numbers(const QString &sql, const QVariantList &values) const {
    QSqlQuery q = m_folder->exec(sql, values);
    QList<qlonglong> found;
    while (q.next())
        found << q.value(0).toLongLong();
    return found;
}

void TestPurchaseOrderRules::texts_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("priceText");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<QString>("amount");
    QTest::newRow("12.5") << qint64(1) << "12.5" << "$12.5000" << "$12.50" << "12.50";
    QTest::newRow("below one") << qint64(1) << "0.5" << "$0.5000" << "$0.50" << "0.50";
    QTest::newRow("3 x 0.5") << qint64(3) << "0.5" << "$0.5000" << "$1.50" << "1.50";
    QTest::newRow("7 x 12.3456 to cents") << qint64(7) << "12.3456" << "$12.3456" << "$86.42" << "86.42";
    QTest::newRow("half a cent up") << qint64(1) << "0.335" << "$0.3350" << "$0.34" << "0.34";
    QTest::newRow("grouped") << qint64(1000) << "1234.5" << "$1,234.5000" << "$1,234,500.00" << "1,234,500.00";
    QTest::newRow("nothing") << qint64(1) << "0" << "$0.0000" << "$0.00" << "0.00";
}

void TestPurchaseOrderRules::texts() {
    QFETCH(qint64, quantity);
    QFETCH(QString, price);
    const UsLocale us;
    const Money unit = *Money::parse(price, QLocale::c(), QString(), 4);
    QTEST(UnitPriceText(unit, QStringLiteral("$")), "priceText");
    QTEST(LineTotalText(LineTotal(quantity, unit), QStringLiteral("$")), "totalText");
    QTEST(AmountText(LineTotal(quantity, unit)), "amount");
}

void TestPurchaseOrderRules::orderTotalSumsRoundedLines() {
    // Three lines of 1 x 0.335: each costs $.34, and the order the sum of what its lines cost.
    QList<PurchaseLine> lines(3, line(QStringLiteral("X"), 1, QStringLiteral("0.335")));
    QCOMPARE(OrderTotalText(OrderTotal(lines), QStringLiteral("$")), QStringLiteral("Total Cost = $1.02"));
    lines[1].deleted = true;
    QCOMPARE(OrderTotalText(OrderTotal(lines), QStringLiteral("$")), QStringLiteral("Total Cost = $0.68"));
    {
        const UsLocale us;
        QCOMPARE(OrderTotalText(Money::fromUnits(12345000), QStringLiteral("$")),
                 QStringLiteral("Total Cost = $1,234.50"));
    }
    RenumberLines(&lines);
    QCOMPARE(lines[0].itemNumber, qint64(1));
    QCOMPARE(lines[2].itemNumber, qint64(2));
}

void TestPurchaseOrderRules::dialogLinesKeepTheirPlace() {
    QList<PurchaseLine> lines = {line(QStringLiteral("A"), 1, QStringLiteral("1")),
                                 line(QStringLiteral("B"), 2, QStringLiteral("2")),
                                 line(QStringLiteral("C"), 3, QStringLiteral("3"))};
    RenumberLines(&lines);
    lines[0].id = 11;
    lines[0].received = 1;
    lines[1].deleted = true;

    // A new line: nothing stored or received, numbered after the lines still there.
    PurchaseLine typed = line(QStringLiteral("D"), 4, QStringLiteral("4.5"), QStringLiteral("Job"), 41);
    typed.id = 99;
    typed.received = 2;
    typed.deleted = true;
    typed.itemNumber = 9;
    QCOMPARE(AppendNewLine(&lines, typed), 3);
    const PurchaseLine &added = lines.at(3);
    QCOMPARE(added.id, qint64(0));
    QCOMPARE(added.received, 0.0);
    QVERIFY(!added.deleted);
    QCOMPARE(added.itemNumber, qint64(3));
    QCOMPARE(added.partNumber, QStringLiteral("D"));
    QCOMPARE(added.job, qint64(41));

    // An edited line takes what was typed and stays the line it was.
    TakeTypedLine(&lines[0], typed);
    const PurchaseLine &edited = lines.at(0);
    QCOMPARE(edited.id, qint64(11));
    QCOMPARE(edited.received, 1.0);
    QVERIFY(!edited.deleted);
    QCOMPARE(edited.itemNumber, qint64(1));
    QCOMPARE(edited.partNumber, QStringLiteral("D"));
    QCOMPARE(edited.description, typed.description);
    QCOMPARE(edited.type, QStringLiteral("Job"));
    QCOMPARE(edited.job, qint64(41));
    QCOMPARE(edited.unitPrice, typed.unitPrice);
    QCOMPARE(edited.quantity, qint64(4));
}

void TestPurchaseOrderRules::checks_data() {
    QTest::addColumn<bool>("vendor");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("expected");
    QTest::newRow("no vendor, no line: the vendor is asked first")
        << false << 0 << 0 << int(PurchaseOrderCheck::NoVendor);
    QTest::newRow("no line") << true << 0 << 0 << int(PurchaseOrderCheck::NoLines);
    QTest::newRow("only deleted lines") << true << 2 << 2 << int(PurchaseOrderCheck::NoLines);
    QTest::newRow("one line left") << true << 2 << 1 << int(PurchaseOrderCheck::Ok);
}

void TestPurchaseOrderRules::checks() {
    QFETCH(bool, vendor);
    QFETCH(int, lines);
    QFETCH(int, deleted);
    PurchaseOrder order;
    if (vendor)
        order.vendor = *VendorCopyFromVendor(m_folder->db(), kKeller);
    for (int i = 0; i < lines; ++i) {
        order.lines << line(QStringLiteral("P"), 1, QStringLiteral("1"));
        order.lines.last().deleted = i < deleted;
    }
    QFETCH(int, expected);
    QCOMPARE(int(CheckPurchaseOrder(order)), expected);
}

void TestPurchaseOrderRules::lineChecks_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("blank part") << "  " << "D" << "EA" << "1" << "1" << "You must include a Part Number!"
                                << "txtPartNumber";
    QTest::newRow("blank description") << "P" << " " << "EA" << "1" << "1" << "You must include a description!"
                                       << "txtDescription";
    QTest::newRow("blank unit") << "P" << "D" << "" << "1" << "1" << "Units Field cannot be blank!" << "dbcUnits";
    QTest::newRow("quantity 0") << "P" << "D" << "EA" << "0" << "1"
                                << "The Quantity must be a whole number from 1 to 9,999,999!" << "txtQty";
    QTest::newRow("quantity too large") << "P" << "D" << "EA" << "10000000" << "1"
                                        << "The Quantity must be a whole number from 1 to 9,999,999!" << "txtQty";
    QTest::newRow("price too large") << "P" << "D" << "EA" << "1" << "10000000"
                                     << "The Unit Price must be an amount from 0 to 9,999,999!" << "txtPrice";
    QTest::newRow("price not an amount") << "P" << "D" << "EA" << "1" << ""
                                         << "The Unit Price must be an amount from 0 to 9,999,999!" << "txtPrice";
    QTest::newRow("the largest") << "P" << "D" << "EA" << "9999999" << "9999999" << "" << "";
}

void TestPurchaseOrderRules::lineChecks() {
    QFETCH(QString, part);
    QFETCH(QString, description);
    QFETCH(QString, unit);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    const std::optional<Money> amount =
        price.isEmpty() ? std::nullopt : Money::parse(price, QLocale::c(), QString(), 4);
    const LineCheck check = CheckLine(part, description, unit, quantity, amount);
    QTEST(check.message, "message");
    QTEST(check.focus, "focus");
}

void TestPurchaseOrderRules::newOrderIsStoredAsShown() {
    const PurchaseOrderSave out = save(kellerOrder(m_folder->db()));
    QCOMPARE(out.status, PurchaseOrderSave::Done);
    const qint64 n = out.poNumber;
    QVERIFY(n > 0);
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT ItemKey, ItemNumber, PartNumber, ItemTotal, UnitPrice, Job, "
                                                "Estimate, ReceivedQuantity, PONumber FROM POItem ORDER BY ID"));
    QStringList stored;
    while (q.next())
        stored << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           Money::fromSql(q.value(3)).toString(2), Money::fromSql(q.value(4)).toString(4),
                           q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                           q.value(8).toString());
    const QString p = QString::number(n);
    QCOMPARE(stored, (QStringList{p + "-1 1 BR-100 52.50 4.3750 0 0 0 " + p, p + "-2 2 SH-22 354.00 118.0000 41 0 0 " + p,
                                  p + "-3 3 CL-7 86.42 12.3456 0 57 0 " + p}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {n}).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Complete FROM PO WHERE PONumber = ?"), {n}).toInt(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Notes FROM POVendor WHERE OrderNumber = ?"), {n}).toString(),
             QStringLiteral("Call first"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT VendorID FROM POVendor WHERE OrderNumber = ?"), {n}).toInt(), 3);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PODate FROM PO WHERE PONumber = ?"), {n}).toString().left(10),
             QStringLiteral("2026-03-02"));
    // An empty date is none, not an empty text.
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT ReqDate FROM PO WHERE PONumber = ?"), {n}).isNull());
    QCOMPARE(OrderTotalText(OrderTotal(load(m_folder->db(), n).lines), QStringLiteral("$")),
             QStringLiteral("Total Cost = $492.92"));
}

void TestPurchaseOrderRules::editKeepsReceiptsWithTheirLines() {
    const qint64 n = save(kellerOrder(m_folder->db())).poNumber;
    PurchaseOrder order = load(m_folder->db(), n);
    const qint64 brId = order.lines[0].id;
    const qint64 shId = order.lines[1].id;
    receive(m_folder->db(), brId, n, 5);
    receive(m_folder->db(), brId, n, 4);
    receive(m_folder->db(), shId, n, 3);
    order = load(m_folder->db(), n); // Edit begins

    {
        // Another workstation receives 2 more of BR-100 meanwhile.
        const QString name = QStringLiteral("receiving");
        SharedConnection other;
        QString error;
        QVERIFY2(OpenProgramDatabase(m_folder->path(), name, &other, &error), qPrintable(error));
        receive(other.db, brId, n, 2);
        other.db = QSqlDatabase();
        CloseProgramDatabase(&other, name);
    }

    order.lines[1].deleted = true;
    order.lines << line(QStringLiteral("PL-9"), 25, QStringLiteral("0.8000"));
    RenumberLines(&order.lines);
    QCOMPARE(UnitPriceText(order.lines[3].unitPrice, QStringLiteral("$")), QStringLiteral("$0.8000"));
    QCOMPARE(LineTotalText(order.lines[3].total(), QStringLiteral("$")), QStringLiteral("$20.00"));
    const PurchaseOrderSave out = save(order);
    QCOMPARE(out.status, PurchaseOrderSave::Done);

    const PurchaseOrder saved = load(m_folder->db(), n);
    QCOMPARE(saved.lines.size(), 3);
    const QString p = QString::number(n);
    QStringList keys;
    for (const PurchaseLine &l : saved.lines)
        keys << QStringLiteral("%1-%2 %3").arg(p).arg(l.itemNumber).arg(l.partNumber);
    QCOMPARE(keys, (QStringList{p + "-1 BR-100", p + "-2 CL-7", p + "-3 PL-9"}));
    QCOMPARE(numbers(QStringLiteral("SELECT ItemNumber FROM POItem WHERE ItemKey = ?"), {p + "-2"}),
             QList<qlonglong>{2});
    const qint64 newBr = saved.lines[0].id;
    QVERIFY(newBr > brId);
    QCOMPARE(numbers(QStringLiteral("SELECT QtyRecvd FROM POReceived WHERE ItemID = ? ORDER BY QtyRecvd"), {newBr}),
             (QList<qlonglong>{2, 4, 5}));
    QCOMPARE(saved.lines[0].received, 11.0);
    QCOMPARE(saved.lines[2].received, 0.0);
    // The deleted line's receipt stays as it was.
    QCOMPARE(numbers(QStringLiteral("SELECT QtyRecvd FROM POReceived WHERE ItemID = ?"), {shId}), QList<qlonglong>{3});
    QCOMPARE(numbers(QStringLiteral("SELECT ID FROM POItem WHERE ID = ?"), {shId}), QList<qlonglong>{});
    QCOMPARE(OrderTotalText(OrderTotal(saved.lines), QStringLiteral("$")), QStringLiteral("Total Cost = $158.92"));
}

void TestPurchaseOrderRules::editCases_data() {
    QTest::addColumn<QList<int>>("deleted"); // positions of loaded lines taken out, in that order
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("keys");       // the stored lines after the save: key and part
    QTest::addColumn<QStringList>("receiptsOf"); // each stored line's receipts, by part
    QTest::newRow("one added, the second deleted")
        << QList<int>{1} << 1 << QStringList{"1 BR-100", "2 CL-7", "3 NEW"} << QStringList{"BR-100:5", "CL-7:7", "NEW:"};
    QTest::newRow("the first and the third deleted")
        << QList<int>{0, 2} << 0 << QStringList{"1 SH-22"} << QStringList{"SH-22:3"};
}

void TestPurchaseOrderRules::editCases() {
    QFETCH(QList<int>, deleted);
    QFETCH(int, added);
    const qint64 n = save(kellerOrder(m_folder->db())).poNumber;
    PurchaseOrder order = load(m_folder->db(), n);
    const QList<double> receipts{5, 3, 7};
    for (int i = 0; i < 3; ++i)
        receive(m_folder->db(), order.lines[i].id, n, receipts[i]);
    order = load(m_folder->db(), n);
    QList<qint64> gone;
    for (const int position : deleted) {
        order.lines[position].deleted = true;
        gone << order.lines[position].id;
        RenumberLines(&order.lines);
    }
    for (int i = 0; i < added; ++i)
        order.lines << line(QStringLiteral("NEW"), 1, QStringLiteral("1"));
    RenumberLines(&order.lines);
    QCOMPARE(save(order).status, PurchaseOrderSave::Done);

    const PurchaseOrder saved = load(m_folder->db(), n);
    QStringList keys;
    QStringList receiptsOf;
    for (const PurchaseLine &l : saved.lines) {
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT ItemKey FROM POItem WHERE ID = ?"), {l.id}).toString(),
                 QStringLiteral("%1-%2").arg(n).arg(l.itemNumber));
        keys << QStringLiteral("%1 %2").arg(l.itemNumber).arg(l.partNumber);
        QStringList got;
        for (const qlonglong q : numbers(QStringLiteral("SELECT QtyRecvd FROM POReceived WHERE ItemID = ?"), {l.id}))
            got << QString::number(q);
        receiptsOf << l.partNumber + u':' + got.join(u',');
    }
    QTEST(keys, "keys");
    QTEST(receiptsOf, "receiptsOf");
    // Neither deleted line stays; their receipts stay where they were.
    for (const qint64 id : gone) {
        QVERIFY(numbers(QStringLiteral("SELECT ID FROM POItem WHERE ID = ?"), {id}).isEmpty());
        QCOMPARE(numbers(QStringLiteral("SELECT COUNT(*) FROM POReceived WHERE ItemID = ?"), {id}),
                 QList<qlonglong>{1});
    }
}

void TestPurchaseOrderRules::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no vendor") << "You must specify a Vendor to save this record!";
    QTest::newRow("no line") << "You must have at least One (1) Line Item to save this record!";
    QTest::newRow("lines changed elsewhere") << LinesChangedMessage();
}

void TestPurchaseOrderRules::refusalsWriteNothing() {
    QFETCH(QString, refusal);
    const qint64 n = save(kellerOrder(m_folder->db())).poNumber;
    // A line that belongs to no order stays whatever is saved.
    m_folder->exec(QStringLiteral("INSERT INTO POItem (ItemKey, PartNumber) VALUES ('-1', 'STRAY')"));
    PurchaseOrder order = load(m_folder->db(), n);
    order.header.title = QStringLiteral("Changed");
    if (refusal.startsWith(QLatin1String("You must specify")))
        order.vendor = VendorCopy();
    else if (refusal.startsWith(QLatin1String("You must have")))
        for (PurchaseLine &l : order.lines)
            l.deleted = true;
    else // another workstation saved the order again meanwhile: its lines have new IDs
        QCOMPARE(save(load(m_folder->db(), n)).status, PurchaseOrderSave::Done);
    const QStringList before = everything();
    const PurchaseOrderSave out = save(order);
    QCOMPARE(out.status, PurchaseOrderSave::Refused);
    QCOMPARE(out.message, refusal);
    QCOMPARE(everything(), before);

    // Saved as loaded, the order keeps the stray line too.
    QCOMPARE(save(load(m_folder->db(), n)).status, PurchaseOrderSave::Done);
    QCOMPARE(numbers(QStringLiteral("SELECT COUNT(*) FROM POItem WHERE PONumber IS NULL")), QList<qlonglong>{1});
}

void TestPurchaseOrderRules::figuresBeyondTheDialogs_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<qlonglong>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    const QString quantity = QStringLiteral("The Quantity must be a whole number from 1 to 9,999,999!");
    const QString price = QStringLiteral("The Unit Price must be an amount from 0 to 9,999,999!");
    QTest::newRow("new, quantity 0") << false << 0LL << "5" << quantity;
    QTest::newRow("new, quantity below 0") << false << -4LL << "5" << quantity;
    QTest::newRow("new, quantity 10,000,000") << false << 10'000'000LL << "5" << quantity;
    QTest::newRow("new, the largest quantity")
        << false << std::numeric_limits<qlonglong>::max() << "5" << quantity;
    QTest::newRow("new, a price below 0") << false << 1LL << "-0.01" << price;
    QTest::newRow("edit, quantity 0") << true << 0LL << "5" << quantity;
    QTest::newRow("edit, a price above 9,999,999") << true << 1LL << "10000000" << price;
}

void TestPurchaseOrderRules::figuresBeyondTheDialogs() {
    QFETCH(bool, edit);
    QFETCH(qlonglong, quantity);
    QFETCH(QString, price);
    QFETCH(QString, message);
    PurchaseOrder order = kellerOrder(m_folder->db());
    if (edit)
        order = load(m_folder->db(), save(order).poNumber);
    order.lines.last().quantity = quantity;
    order.lines.last().unitPrice = *Money::parse(price, QLocale::c());
    const QStringList before = everything();
    const PurchaseOrderSave out = save(order);
    QCOMPARE(out.status, PurchaseOrderSave::Refused);
    QCOMPARE(out.message, message);
    QCOMPARE(everything(), before);
}

void TestPurchaseOrderRules::failureOfSecondLineChangesNothing() {
    const qint64 n = save(kellerOrder(m_folder->db())).poNumber;
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("POItem"), QStringLiteral("INSERT"),
                          QStringLiteral("the second line is refused"), QStringLiteral("NEW.ItemNumber = 2"), &error),
             qPrintable(error));
    const QStringList before = everything();
    // An edit and a new order alike.
    for (const PurchaseOrder &order : {load(m_folder->db(), n), kellerOrder(m_folder->db())}) {
        const PurchaseOrderSave out = save(order);
        QCOMPARE(out.status, PurchaseOrderSave::Failed);
        QVERIFY2(out.message.contains(QLatin1String("the second line is refused")), qPrintable(out.message));
        QCOMPARE(everything(), before);
    }
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("POItem")));
}

namespace {
// A second workstation: adds its own order on a connection of its own thread.
class AddingWorkstation : public QThread {
public:
    AddingWorkstation(QString folder, PurchaseOrder order) : m_folder(std::move(folder)), m_order(std::move(order)) {}
    PurchaseOrderSave out;
    QString error;

protected:
    void run() override {
        const QString name = QStringLiteral("workstationB");
        {
            SharedConnection b;
            if (!OpenProgramDatabase(m_folder, name, &b, &error))
                return;
            {
                Transaction transaction(b.db);
                out = savePurchaseOrder(b.db, m_order);
                if (out.status == PurchaseOrderSave::Done && !transaction.commit())
                    error = transaction.error();
            }
            b.db = QSqlDatabase();
            CloseProgramDatabase(&b, name);
        }
    }

private:
    QString m_folder;
    PurchaseOrder m_order;
};
} // namespace

void TestPurchaseOrderRules::twoWorkstationsAddingAtOnce() {
    PurchaseOrder mine = kellerOrder(m_folder->db());
    PurchaseOrder theirs = kellerOrder(m_folder->db());
    theirs.vendor = *VendorCopyFromVendor(m_folder->db(), kOther);
    theirs.lines.removeLast();
    qint64 myNumber = 0;
    AddingWorkstation b(m_folder->path(), theirs);
    {
        Transaction transaction(m_folder->db());
        const PurchaseOrderSave out = savePurchaseOrder(m_folder->db(), mine);
        QCOMPARE(out.status, PurchaseOrderSave::Done);
        myNumber = out.poNumber;
        // B starts its save while this one holds the write lock, and waits for it.
        b.start();
        QTest::qWait(200);
        QVERIFY(transaction.commit());
    }
    QVERIFY(b.wait(30000));
    QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
    QCOMPARE(b.out.status, PurchaseOrderSave::Done);
    QVERIFY(b.out.poNumber != myNumber);
    for (const auto &[number, vendor, lines] : {std::tuple{myNumber, kKeller, 3}, std::tuple{b.out.poNumber, kOther, 2}}) {
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT VendorID FROM POVendor WHERE OrderNumber = ?"), {number})
                     .toLongLong(),
                 vendor);
        QCOMPARE(numbers(QStringLiteral("SELECT COUNT(*) FROM POItem WHERE PONumber = ? AND ItemKey LIKE ?"),
                         {number, QStringLiteral("%1-%").arg(number)}),
                 QList<qlonglong>{lines});
    }
    QCOMPARE(numbers(QStringLiteral("SELECT COUNT(*) FROM POItem")), QList<qlonglong>{5});
}

void TestPurchaseOrderRules::orderWithoutCopyGetsOne() {
    const qint64 n = save(kellerOrder(m_folder->db())).poNumber;
    PurchaseOrder order = load(m_folder->db(), n);
    m_folder->exec(QStringLiteral("DELETE FROM POVendor WHERE OrderNumber = ?"), {n});
    QCOMPARE(save(order).status, PurchaseOrderSave::Done);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM POVendor WHERE OrderNumber = ?"), {n}).toString(),
             QStringLiteral("Keller Supply"));
}

void TestPurchaseOrderRules::partHistoryOfOneVendor() {
    const QSqlDatabase db = m_folder->db();
    QCOMPARE(VendorHasPartHistory(db, kKeller), std::optional<bool>(false));
    PurchaseOrder first = kellerOrder(db);
    first.lines[0].unit = QStringLiteral("FT");
    const qint64 n1 = save(first).poNumber;
    PurchaseOrder second = kellerOrder(db);
    second.lines[0].description = QStringLiteral("Brass rod");
    save(second);
    PurchaseOrder other = kellerOrder(db);
    other.vendor = *VendorCopyFromVendor(db, kOther);
    const qint64 n3 = save(other).poNumber;

    QCOMPARE(VendorHasPartHistory(db, kKeller), std::optional<bool>(true));
    QCOMPARE(*VendorPartDescriptions(db, kKeller, QStringLiteral("br-100")),
             (QStringList{"BR-100 part", "Brass rod"}));
    QCOMPARE(*VendorPartDescriptions(db, kKeller, QStringLiteral("CL-7")), QStringList{"CL-7 part"});
    QCOMPARE(*VendorPartUnits(db, kKeller, QStringLiteral("BR-100")), (QStringList{"EA", "FT"}));
    QVERIFY(SetCommonDescription(db, kKeller, QStringLiteral("BR-100"), QStringLiteral("Brass rod")));
    // That vendor's lines of that part, and no other.
    QCOMPARE(*VendorPartDescriptions(db, kKeller, QStringLiteral("BR-100")), QStringList{"Brass rod"});
    QCOMPARE(load(db, n1).lines[1].description, QStringLiteral("SH-22 part"));
    QCOMPARE(load(db, n3).lines[0].description, QStringLiteral("BR-100 part"));
}

// Each write announces, once it has committed, the rows another workstation then reads: the order
// and its lines by key, the receipts that moved with their lines as any row.
void TestPurchaseOrderRules::saveAndDeleteAnnounceTheirRows() {
    const QString name = QStringLiteral("other");
    SharedConnection other;
    QString error;
    QVERIFY2(OpenProgramDatabase(m_folder->path(), name, &other, &error), qPrintable(error));
    const auto linesOf = [&other](qint64 poNumber) {
        QSqlQuery q(other.db);
        q.prepare(QStringLiteral("SELECT ID FROM POItem WHERE PONumber = ? ORDER BY ID"));
        q.addBindValue(poNumber);
        QList<qint64> ids;
        if (q.exec())
            while (q.next())
                ids << q.value(0).toLongLong();
        return ids;
    };
    using Kind = DataChange::Kind;
    ChangeRecorder changes;

    // A new order.
    const qint64 n = save(kellerOrder(m_folder->db())).poNumber;
    QVERIFY(n > 0);
    QCOMPARE(changes.commits, 1);
    QCOMPARE(changes.keys(QStringLiteral("PO"), Kind::Added), QList<qint64>{n});
    const QList<qint64> made = linesOf(n);
    QCOMPARE(made.size(), 3);
    QCOMPARE(changes.keys(QStringLiteral("POItem"), Kind::Added), made);
    QVERIFY(!Touches(changes.all, QStringLiteral("POReceived")));

    // An edit: a received line kept, one taken out, one added.
    PurchaseOrder order = load(m_folder->db(), n);
    receive(m_folder->db(), order.lines[0].id, n, 5);
    changes.clear();
    order.lines[1].deleted = true;
    order.lines << line(QStringLiteral("PL-9"), 25, QStringLiteral("0.8000"));
    RenumberLines(&order.lines);
    QCOMPARE(save(order).status, PurchaseOrderSave::Done);
    QCOMPARE(changes.commits, 1);
    QCOMPARE(changes.keys(QStringLiteral("PO")), QList<qint64>{n});
    QCOMPARE(changes.keys(QStringLiteral("POItem"), Kind::Removed), made);
    const QList<qint64> rewritten = linesOf(n);
    QCOMPARE(rewritten.size(), 3);
    QCOMPARE(changes.keys(QStringLiteral("POItem"), Kind::Added), rewritten);
    QVERIFY(Touches(changes.all, QStringLiteral("POReceived")));
    QVERIFY(AnyRowOf(changes.all, QStringLiteral("POReceived")));

    // A refused edit announces nothing.
    changes.clear();
    PurchaseOrder refused = load(m_folder->db(), n);
    refused.vendor = VendorCopy();
    QCOMPARE(save(refused).status, PurchaseOrderSave::Refused);
    QCOMPARE(changes.commits, 0);

    // The delete.
    {
        Transaction transaction(m_folder->db());
        QVERIFY(deletePurchaseOrder(m_folder->db(), n, &error));
        QVERIFY(changes.lines.isEmpty()); // not before the commit
        QVERIFY(transaction.commit());
    }
    QCOMPARE(changes.commits, 1);
    QCOMPARE(changes.keys(QStringLiteral("PO"), Kind::Removed), QList<qint64>{n});
    QCOMPARE(changes.keys(QStringLiteral("POItem"), Kind::Removed), rewritten);
    QVERIFY(linesOf(n).isEmpty());
    other.db = QSqlDatabase();
    CloseProgramDatabase(&other, name);
}

QTEST_MAIN(TestPurchaseOrderRules)
#include "tst_purchaseorderrules.moc"
