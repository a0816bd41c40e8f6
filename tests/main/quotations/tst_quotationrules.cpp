// The request-for-quotation rules without a window: keys, the save of a request shown, refusals
// and a failure part way, and taking back an abandoned new group or request.
#include "QuotationRules.h"
#include "RfqShop.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QtTest>

using namespace RfqShop;

class TestQuotationRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void badKeys_data();
    void badKeys();
    void showReadsInOrder();
    void savedLinesAreNumberedInOrder();
    void saveCases_data();
    void saveCases();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failurePartWayKeepsOldLines();
    void removeNew_data();
    void removeNew();

private:
    // Saves inside one write transaction, committed only when the save is done.
    RfqSave save(const RfqShown &shown);
    // The stored rows of the columns, in the order given, each row's values joined by blanks.
    QStringList rows(const QString &sql, const QVariantList &values = {}) const;
    // Every row of the three tables, for "nothing changed".
    QStringList everything() const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestQuotationRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    fill(*m_folder);
}

void TestQuotationRules::cleanup() {
    m_folder.reset();
}

RfqSave TestQuotationRules::save(const RfqShown &shown) {
    Transaction transaction(m_folder->db());
    RfqSave out = saveRFQ(m_folder->db(), shown);
    if (out.status == RfqSave::Done && !transaction.commit()) {
        out.status = RfqSave::Failed;
        out.message = transaction.error();
    }
    return out;
}

QStringList TestQuotationRules::rows(const QString &sql, const QVariantList &values) const {
    QSqlQuery q = m_folder->exec(sql, values);
    QStringList found;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant value = q.value(i);
            // Amounts as money, so both engines read alike.
            row << (value.isNull() ? QStringLiteral("NULL")
                    : q.record().fieldName(i).compare(QLatin1String("ItemTotal"), Qt::CaseInsensitive) == 0
                        ? Money::fromSql(value).toString(2)
                        : value.toString());
        }
        found << row.join(u' ');
    }
    return found;
}

QStringList TestQuotationRules::everything() const {
    QStringList all;
    for (const char *sql :
         {"SELECT * FROM RFQ ORDER BY PONumber", "SELECT * FROM RFQVendor ORDER BY VOrderKey",
          "SELECT * FROM RFQItem ORDER BY ItemKey"})
        all << rows(QLatin1String(sql));
    return all;
}

void TestQuotationRules::keys_data() {
    QTest::addColumn<qint64>("group");
    QTest::addColumn<qint64>("vendor");
    QTest::addColumn<qint64>("item");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("line");
    QTest::newRow("group 12, vendor 7, line 3") << qint64(12) << qint64(7) << qint64(3) << "12-7"
                                                << "12-7-3";
    QTest::newRow("group 105, vendor 10, line 1") << qint64(105) << qint64(10) << qint64(1) << "105-10"
                                                  << "105-10-1";
}

void TestQuotationRules::keys() {
    QFETCH(qint64, group);
    QFETCH(qint64, vendor);
    QFETCH(qint64, item);
    QFETCH(QString, request);
    QFETCH(QString, line);
    QCOMPARE(RfqKey::vOrderKey(group, vendor), request);
    QCOMPARE(RfqKey::itemKey(request, item), line);
    const std::optional<RfqKey> readRequest = RfqKey::read(request);
    QVERIFY(readRequest);
    QCOMPARE(readRequest->group, group);
    QCOMPARE(readRequest->vendId, vendor);
    QVERIFY(!readRequest->itemNumber);
    const std::optional<RfqKey> readLine = RfqKey::read(line);
    QVERIFY(readLine);
    QCOMPARE((QList<qint64>{readLine->group, readLine->vendId, readLine->itemNumber.value_or(-1)}),
             (QList<qint64>{group, vendor, item}));
    // A copy into group 15 keeps everything after the group.
    QCOMPARE(RfqKey::intoGroup(request, 15), RfqKey::vOrderKey(15, vendor));
    QCOMPARE(RfqKey::intoGroup(line, 15), RfqKey::itemKey(RfqKey::vOrderKey(15, vendor), item));
}

void TestQuotationRules::badKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a group alone") << "12";
    QTest::newRow("a letter") << "a-7";
    QTest::newRow("a leading zero") << "12-07";
    QTest::newRow("a sign") << "-1-2";
    QTest::newRow("an empty part") << "12--3";
    QTest::newRow("a blank before") << " 12-7";
    QTest::newRow("a blank after") << "12-7 ";
    QTest::newRow("four parts") << "12-7-3-1";
    QTest::newRow("beyond 64 bits") << "99999999999999999999-7";
    QTest::newRow("nothing") << "";
}

void TestQuotationRules::badKeys() {
    QFETCH(QString, text);
    QVERIFY(!RfqKey::read(text));
    QVERIFY(!RfqKey::intoGroup(text, 15));
}

void TestQuotationRules::showReadsInOrder() {
    // Companies in order (Apex before Brook whatever was added first), lines by item number.
    const std::optional<QList<RfqVendorRequest>> requests = LoadVendorRequests(m_folder->db(), kGroup);
    QVERIFY(requests);
    QStringList keys;
    for (const RfqVendorRequest &request : *requests)
        keys << request.vOrderKey + u' ' + request.vendor.company + u' ' + QString::number(request.group);
    QCOMPARE(keys, (QStringList{"12-7 Apex Metals 12", "12-8 Brook Supply 12"}));
    const RfqShown shown = show(m_folder->db(), QStringLiteral("12-7"));
    QCOMPARE(shown.header.title, QStringLiteral("Bar stock"));
    QCOMPARE(shown.header.poDate, QDate(2026, 3, 2));
    QCOMPARE(shown.request.vendor.mailCity, QStringLiteral("Dayton"));
    QStringList lines;
    for (const PurchaseLine &l : shown.lines)
        lines << QStringLiteral("%1 %2 %3").arg(l.itemNumber).arg(l.partNumber, l.unitPrice.toString(4));
    QCOMPARE(lines, (QStringList{"1 AL-6061 23.4500", "3 SS-304 61.1250", "4 BR-360 0.3875"}));
}

void TestQuotationRules::savedLinesAreNumberedInOrder() {
    RfqShown shown = show(m_folder->db(), QStringLiteral("12-7"));
    // A new line takes the count of the lines shown, which the stored gaps make a number in use.
    PurchaseLine delrin = line(QStringLiteral("DELRIN"), 3, QStringLiteral("14.0000"));
    delrin.itemNumber = VisibleLineCount(shown.lines) + 1;
    shown.lines << delrin;
    QCOMPARE(save(shown).status, RfqSave::Done);
    const QString lineSql = QStringLiteral("SELECT ItemKey, ItemNumber, OrderNumber, VendorID, PartNumber, "
                                           "ItemTotal FROM RFQItem WHERE VOrderKey = ? "
                                           "ORDER BY ItemNumber");
    QCOMPARE(rows(lineSql, {"12-7"}),
             (QStringList{"12-7-1 1 12 7 AL-6061 234.50", "12-7-2 2 12 7 SS-304 244.50",
                          "12-7-3 3 12 7 BR-360 9.69", "12-7-4 4 12 7 DELRIN 42.00"}));
    shown = show(m_folder->db(), QStringLiteral("12-7"));
    QCOMPARE(OrderTotalText(OrderTotal(shown.lines), QStringLiteral("$")),
             QStringLiteral("Total Cost = $530.69"));

    shown.lines[1].deleted = true;
    QCOMPARE(save(shown).status, RfqSave::Done);
    QCOMPARE(rows(lineSql, {"12-7"}),
             (QStringList{"12-7-1 1 12 7 AL-6061 234.50", "12-7-2 2 12 7 BR-360 9.69",
                          "12-7-3 3 12 7 DELRIN 42.00"}));
    shown = show(m_folder->db(), QStringLiteral("12-7"));
    QCOMPARE(OrderTotalText(OrderTotal(shown.lines), QStringLiteral("$")),
             QStringLiteral("Total Cost = $286.19"));
    // The other requests' lines are their own.
    QCOMPARE(rows(QStringLiteral("SELECT ItemKey, Description FROM RFQItem WHERE VOrderKey <> ?"), {"12-7"}),
             QStringList{"12-8-1 Brook's aluminium"});
}

void TestQuotationRules::saveCases_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("columns"); // of the request's stored lines, by item number
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("line 2 of 3 removed")
        << "remove 2"
        << "ItemKey, PartNumber" << QStringList{"12-7-1 AL-6061", "12-7-2 BR-360"};
    QTest::newRow("apostrophes as typed")
        << "apostrophes"
        << "PartNumber, Description, ItemNotes, DeliverySchedule"
        << QStringList{"O'NEIL-1 Don't bend it's 6061 'before' noon", "SS-304 Stainless bar NULL NULL",
                       "BR-360 Brass rod NULL NULL"};
    QTest::newRow("no estimate nor job stores 0")
        << "numbers"
        << "ItemKey, Estimate, Job" << QStringList{"12-7-1 0 0", "12-7-2 0 0", "12-7-3 0 0"};
    QTest::newRow("a Job line keeps its job")
        << "job"
        << "ItemKey, Type, Estimate, Job"
        << QStringList{"12-7-1 Job 0 41", "12-7-2 Stock 0 0", "12-7-3 Stock 0 0"};
}

void TestQuotationRules::saveCases() {
    QFETCH(QString, change);
    QFETCH(QString, columns);
    // Lines stored without estimate or job (Null) read as none.
    m_folder->exec(QStringLiteral("UPDATE RFQItem SET Estimate = NULL, Job = NULL"));
    RfqShown shown = show(m_folder->db(), QStringLiteral("12-7"));
    if (change == QLatin1String("remove 2")) {
        shown.lines[1].deleted = true;
    } else if (change == QLatin1String("apostrophes")) {
        shown.header.title = QStringLiteral("O'Brien's bar stock");
        shown.request.vendor.notes = QStringLiteral("Call Pat O'Hara");
        shown.lines[0].partNumber = QStringLiteral("O'NEIL-1");
        shown.lines[0].description = QStringLiteral("Don't bend");
        shown.lines[0].notes = QStringLiteral("it's 6061");
        shown.lines[0].delivery = QStringLiteral("'before' noon");
    } else if (change == QLatin1String("job")) {
        shown.lines[0].type = QStringLiteral("Job");
        shown.lines[0].job = 41;
    }
    QCOMPARE(save(shown).status, RfqSave::Done);
    QTEST(rows(QStringLiteral("SELECT %1 FROM RFQItem WHERE VOrderKey = '12-7' ORDER BY ItemNumber")
                   .arg(columns)),
          "stored");
    if (change == QLatin1String("apostrophes")) {
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Title FROM RFQ WHERE PONumber = 12")).toString(),
                 QStringLiteral("O'Brien's bar stock"));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Notes FROM RFQVendor WHERE VOrderKey = '12-7'"))
                     .toString(),
                 QStringLiteral("Call Pat O'Hara"));
    }
    // The header and the request are written; an empty date is stored as none, the key fields stay.
    shown.header.poDate = QDate();
    shown.request.vendor.company = QStringLiteral("Renamed");
    shown.request.vendor.mailCity = QStringLiteral("Akron");
    QCOMPARE(save(shown).status, RfqSave::Done);
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT PODate FROM RFQ WHERE PONumber = 12")).isNull());
    QCOMPARE(rows(QStringLiteral(
                 "SELECT OrderNumber, VendorID, Company, MailCity FROM RFQVendor WHERE VOrderKey = "
                 "'12-7'")),
             QStringList{"12 7 Apex Metals Akron"});
}

void TestQuotationRules::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("every line removed") << "no lines" << int(RfqSave::Refused)
                                        << "You must have at least One (1) Line Item to save this record!";
    QTest::newRow("request deleted elsewhere")
        << "deleted" << int(RfqSave::Refused)
        << "This vendor request was deleted by another user. Nothing was saved.";
    QTest::newRow("a request of another group")
        << "other group" << int(RfqSave::Refused)
        << "The vendor request shown is not one of this RFQ group's. Nothing was saved.";
    QTest::newRow("a key that is not the vendor's")
        << "other vendor" << int(RfqSave::Refused)
        << "The vendor request shown is not one of this RFQ group's. Nothing was saved.";
    QTest::newRow("a line of quantity 0") << "quantity 0" << int(RfqSave::Refused)
                                          << "The Quantity must be a whole number from 1 to 9,999,999!";
    QTest::newRow("a line priced above 9,999,999")
        << "price" << int(RfqSave::Refused) << "The Unit Price must be an amount from 0 to 9,999,999!";
}

void TestQuotationRules::refusalsWriteNothing() {
    QFETCH(QString, change);
    QFETCH(int, status);
    RfqShown shown = show(m_folder->db(), QStringLiteral("12-7"));
    shown.header.title = QStringLiteral("Changed");
    shown.lines << line(QStringLiteral("DELRIN"), 3, QStringLiteral("14"));
    if (change == QLatin1String("no lines")) {
        for (PurchaseLine &l : shown.lines)
            l.deleted = true;
    } else if (change == QLatin1String("deleted")) {
        m_folder->exec(QStringLiteral("DELETE FROM RFQItem WHERE VOrderKey = '12-7'"));
        m_folder->exec(QStringLiteral("DELETE FROM RFQVendor WHERE VOrderKey = '12-7'"));
    } else if (change == QLatin1String("quantity 0")) {
        shown.lines.last().quantity = 0;
    } else if (change == QLatin1String("price")) {
        shown.lines.last().unitPrice = Money::fromUnits(10'000'000 * Money::UnitsPerWhole);
    } else if (change == QLatin1String("other group")) {
        shown.group = 13;
    } else {
        shown.request.vendor.vendorId = kBrook;
    }
    const QStringList before = everything();
    Transaction transaction(m_folder->db());
    const RfqSave out = saveRFQ(m_folder->db(), shown);
    QCOMPARE(int(out.status), status);
    QTEST(out.message, "message");
    // Nothing written, even before the caller rolls back.
    QCOMPARE(everything(), before);
}

void TestQuotationRules::failurePartWayKeepsOldLines() {
    const QStringList before = everything();
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("RFQItem"), QStringLiteral("INSERT"),
                          QStringLiteral("the third line is refused"), QStringLiteral("NEW.ItemNumber = 3"),
                          &error),
             qPrintable(error));
    RfqShown shown = show(m_folder->db(), QStringLiteral("12-7"));
    shown.header.title = QStringLiteral("Changed");
    shown.lines << line(QStringLiteral("DELRIN"), 3, QStringLiteral("14"));
    {
        Transaction transaction(m_folder->db());
        const RfqSave out = saveRFQ(m_folder->db(), shown);
        QCOMPARE(out.status, RfqSave::Failed);
        QVERIFY2(out.message.contains(QStringLiteral("the third line is refused")), qPrintable(out.message));
        transaction.rollback();
    }
    QCOMPARE(everything(), before);
}

void TestQuotationRules::removeNew_data() {
    QTest::addColumn<QString>("what");     // "group" 12 or "request" 12-7
    QTest::addColumn<bool>("refused");     // the database refuses the last delete
    QTest::addColumn<QStringList>("left"); // requests and lines left
    const QStringList all{"12-7", "12-8", "13-7", "12-7-1", "12-7-3", "12-7-4", "12-8-1"};
    QTest::newRow("a new group") << "group" << false << QStringList{"13-7"};
    QTest::newRow("a new request") << "request" << false << QStringList{"12-8", "13-7", "12-8-1"};
    QTest::newRow("a group, refused") << "group" << true << all;
    QTest::newRow("a request, refused") << "request" << true << all;
}

void TestQuotationRules::removeNew() {
    QFETCH(QString, what);
    QFETCH(bool, refused);
    const bool group = what == QLatin1String("group");
    QString error;
    if (refused)
        QVERIFY2(RefuseWrites(m_folder->db(), group ? QStringLiteral("RFQ") : QStringLiteral("RFQVendor"),
                              QStringLiteral("DELETE"), QStringLiteral("kept")),
                 "trigger");
    const bool removed = group ? RemoveNewGroup(m_folder->db(), kGroup, &error)
                               : RemoveNewVendorRequest(m_folder->db(), QStringLiteral("12-7"), &error);
    QCOMPARE(removed, !refused);
    QCOMPARE(error.contains(QStringLiteral("kept")), refused);
    QStringList left = rows(QStringLiteral("SELECT VOrderKey FROM RFQVendor ORDER BY VOrderKey"));
    left << rows(QStringLiteral("SELECT ItemKey FROM RFQItem ORDER BY ItemKey"));
    QTEST(left, "left");
    QCOMPARE(rows(QStringLiteral("SELECT PONumber FROM RFQ ORDER BY PONumber")),
             (group && !refused ? QStringList{"13"} : QStringList{"12", "13"}));
}

QTEST_MAIN(TestQuotationRules)
#include "tst_quotationrules.moc"
