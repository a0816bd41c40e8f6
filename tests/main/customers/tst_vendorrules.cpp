#include "Dialect.h"
#include "Globals.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "TestTriggers.h"
#include "Transaction.h"
#include "VendorRules.h"
#include "WindowRegistry.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A vendor with a different text in every column.
VendorRecord filled(const QString &company = QStringLiteral("Brite Plating")) {
    VendorRecord v;
    int i = 0;
    for (const VendorTextColumn &text : VendorTextColumns())
        v.*text.member = QStringLiteral("%1 %2").arg(QString::fromLatin1(text.column)).arg(++i);
    v.Company = company;
    v.Cotr = true;
    return v;
}

VendorRecord named(const QString &company) {
    VendorRecord v;
    v.Company = company;
    return v;
}
} // namespace

// The vendor's save and delete rules, straight on the database.
class TestVendorRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nameRequired_data();
    void nameRequired();
    void textOneLongerThanItsBoxIsRefused_data();
    void textOneLongerThanItsBoxIsRefused();
    void addStoresEveryColumnWithQBSentZero();
    void emptyBoxesStoreEmptyText();
    void editKeepsQBSent_data();
    void editKeepsQBSent();
    void editOfDeletedVendorSaysSo();
    void renameRewritesOnlyThatVendorsCopies();
    void failedRenameRollsBackTheWholeSave();
    void deleteRefusals_data();
    void deleteRefusals();
    void refusedDeleteInsideCallersTransactionLeavesItUsable();
    void nullColumnsReadEmpty();
    void newVendorDefaults_data();
    void newVendorDefaults();
    void changesAreAnnounced();
    void changeInsideCallersTransactionIsLeftToTheCaller();

private:
    qint64 add(const VendorRecord &vendor);
    qint64 count(const QString &sql, const QVariantList &values = {}) const;
    void addPurchaseOrder(qint64 orderNumber, qint64 vendId, const QString &company);
    void addQuotationRequest(const QString &key, qint64 vendId, const QString &company);

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestVendorRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestVendorRules::cleanup() {
    m_folder.reset();
}

qint64 TestVendorRules::add(const VendorRecord &vendor) {
    const VendorOutcome outcome = AddVendor(MainDatabase(), vendor);
    if (!outcome.ok())
        qWarning() << "add refused:" << outcome.message;
    return outcome.ok() ? outcome.key : 0;
}

qint64 TestVendorRules::count(const QString &sql, const QVariantList &values) const {
    return m_folder->scalar(sql, values).toLongLong();
}

void TestVendorRules::addPurchaseOrder(qint64 orderNumber, qint64 vendId, const QString &company) {
    m_folder->exec(QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (?, ?, ?)"),
                   {orderNumber, vendId, company});
}

void TestVendorRules::addQuotationRequest(const QString &key, qint64 vendId, const QString &company) {
    m_folder->exec(QStringLiteral("INSERT INTO RFQVendor (VOrderKey, VendorID, Company) VALUES (?, ?, ?)"),
                   {key, vendId, company});
}

void TestVendorRules::nameRequired_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one blank") << QStringLiteral(" ") << true;
    QTest::newRow("a name") << QStringLiteral("Acme Steel") << true;
}

void TestVendorRules::nameRequired() {
    QFETCH(QString, company);
    QFETCH(bool, accepted);
    const qint64 existing = add(filled());
    QVERIFY(existing > 0);

    VendorRecord vendor = filled(company);
    const VendorOutcome added = AddVendor(MainDatabase(), vendor);
    const VendorOutcome edited = UpdateVendor(MainDatabase(), existing, vendor);
    for (const VendorOutcome &outcome : {added, edited}) {
        QCOMPARE(outcome.ok(), accepted);
        if (!accepted) {
            QCOMPARE(outcome.status, VendorOutcome::Refused);
            QCOMPARE(outcome.message, QStringLiteral("Vendor Name must be Present!"));
            QCOMPARE(outcome.title, QStringLiteral("Need Vendor Name!"));
        }
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor")), accepted ? 2 : 1);
    // Stored as typed, blanks and all.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM Vendor WHERE VendID = ?"), {existing})
                 .toString(),
             accepted ? company : QStringLiteral("Brite Plating"));
}

void TestVendorRules::textOneLongerThanItsBoxIsRefused_data() {
    QTest::addColumn<int>("column");
    for (int i = 0; i < VendorTextColumns().size(); ++i)
        if (VendorTextColumns().at(i).limit > 0)
            QTest::newRow(VendorTextColumns().at(i).column) << i;
}

void TestVendorRules::textOneLongerThanItsBoxIsRefused() {
    QFETCH(int, column);
    const VendorTextColumn &text = VendorTextColumns().at(column);
    const qint64 existing = add(filled());
    QVERIFY(existing > 0);
    VendorRecord fits = filled();
    fits.*text.member = QString(text.limit, u'a');
    QVERIFY(CheckVendor(fits).ok());

    VendorRecord vendor = filled();
    vendor.*text.member = QString(text.limit + 1, u'a');
    const VendorOutcome added = AddVendor(MainDatabase(), vendor);
    const VendorOutcome edited = UpdateVendor(MainDatabase(), existing, vendor);
    for (const VendorOutcome &outcome : {added, edited}) {
        QCOMPARE(outcome.status, VendorOutcome::Refused);
        QCOMPARE(outcome.message, QStringLiteral("The %1 may be at most %2 characters long.")
                                      .arg(QLatin1String(text.label))
                                      .arg(text.limit));
        QCOMPARE(outcome.focus, QLatin1String(text.control));
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor")), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT %1 FROM Vendor").arg(QLatin1String(text.column))).toString(),
             filled().*text.member);
}

void TestVendorRules::addStoresEveryColumnWithQBSentZero() {
    const VendorRecord written = filled();
    const qint64 first = add(written);
    const qint64 second = add(named(QStringLiteral("Second")));
    QVERIFY(first > 0);
    QVERIFY(second > first);

    QSqlQuery query = m_folder->exec(QStringLiteral("SELECT * FROM Vendor WHERE VendID = ?"), {first});
    QVERIFY(query.next());
    QCOMPARE(VendorFromSqlRecord(query.record()), written);
    QCOMPARE(query.value(QStringLiteral("QBSent")).toLongLong(), 0);
    QCOMPARE(query.value(QStringLiteral("Cotr")).toLongLong(), 1);
    QCOMPARE(count(QStringLiteral("SELECT Cotr FROM Vendor WHERE VendID = ?"), {second}), 0);
}

void TestVendorRules::emptyBoxesStoreEmptyText() {
    VendorRecord vendor = named(QStringLiteral("Acme"));
    vendor.City = QStringLiteral(""); // empty, not null: both must go in as empty text
    const qint64 key = add(vendor);
    QVERIFY(key > 0);
    QSqlQuery query = m_folder->exec(QStringLiteral("SELECT * FROM Vendor WHERE VendID = ?"), {key});
    QVERIFY(query.next());
    for (const VendorTextColumn &text : VendorTextColumns()) {
        const QVariant value = query.value(QString::fromLatin1(text.column));
        QVERIFY2(!value.isNull(), text.column);
    }

    // The same after an edit of a row that held no values at all.
    m_folder->exec(QStringLiteral("UPDATE Vendor SET City = NULL, Phone = NULL WHERE VendID = ?"), {key});
    QVERIFY(UpdateVendor(MainDatabase(), key, vendor).ok());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor WHERE City IS NULL OR Phone IS NULL")), 0);
}

void TestVendorRules::editKeepsQBSent_data() {
    QTest::addColumn<int>("sent");
    QTest::newRow("not sent") << 0;
    QTest::newRow("sent") << 1;
}

void TestVendorRules::editKeepsQBSent() {
    QFETCH(int, sent);
    const qint64 key = add(filled());
    m_folder->exec(QStringLiteral("UPDATE Vendor SET QBSent = ? WHERE VendID = ?"), {sent, key});

    VendorRecord changed = filled(QStringLiteral("Brite Plating Inc."));
    changed.Cotr = false;
    changed.OurNotes = QStringLiteral("line one\nline two");
    const VendorOutcome outcome = UpdateVendor(MainDatabase(), key, changed);
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    QCOMPARE(outcome.key, key);

    QSqlQuery query = m_folder->exec(QStringLiteral("SELECT * FROM Vendor WHERE VendID = ?"), {key});
    QVERIFY(query.next());
    QCOMPARE(VendorFromSqlRecord(query.record()), changed);
    QCOMPARE(query.value(QStringLiteral("QBSent")).toInt(), sent);
}

void TestVendorRules::editOfDeletedVendorSaysSo() {
    const qint64 key = add(filled());
    addPurchaseOrder(1, key, QStringLiteral("Brite Plating"));
    m_folder->exec(QStringLiteral("DELETE FROM Vendor WHERE VendID = ?"), {key});

    const VendorOutcome outcome = UpdateVendor(MainDatabase(), key, filled(QStringLiteral("Renamed")));
    QCOMPARE(outcome.status, VendorOutcome::NotFound);
    QCOMPARE(
        outcome.message,
        QStringLiteral("This Vendor no longer exists. It may have been deleted on another workstation."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor")), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM POVendor")).toString(),
             QStringLiteral("Brite Plating"));
}

void TestVendorRules::renameRewritesOnlyThatVendorsCopies() {
    QList<qint64> keys;
    for (int i = 1; i <= 4; ++i)
        keys << add(named(QStringLiteral("Vendor %1").arg(i)));
    QCOMPARE(keys, (QList<qint64>{1, 2, 3, 4}));
    addPurchaseOrder(101, 3, QStringLiteral("Vendor 3"));
    addPurchaseOrder(102, 2, QStringLiteral("Vendor 2"));
    addPurchaseOrder(103, 3, QStringLiteral("Old name of 3"));
    addPurchaseOrder(104, 4, QStringLiteral("Vendor 4"));
    addQuotationRequest(QStringLiteral("7-3"), 3, QStringLiteral("Vendor 3"));
    addQuotationRequest(QStringLiteral("7-2"), 2, QStringLiteral("Vendor 2"));
    addQuotationRequest(QStringLiteral("8-1"), 1, QStringLiteral("Vendor 1"));

    QVERIFY(UpdateVendor(MainDatabase(), 3, named(QStringLiteral("Vendor Three's"))).ok());

    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM POVendor ORDER BY OrderNumber")),
             (QStringList{"Vendor Three's", "Vendor 2", "Vendor Three's", "Vendor 4"}));
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM RFQVendor ORDER BY VOrderKey")),
             (QStringList{"Vendor 2", "Vendor Three's", "Vendor 1"}));
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM Vendor ORDER BY VendID")),
             (QStringList{"Vendor 1", "Vendor 2", "Vendor Three's", "Vendor 4"}));
}

void TestVendorRules::failedRenameRollsBackTheWholeSave() {
    const qint64 key = add(filled());
    addPurchaseOrder(1, key, QStringLiteral("Brite Plating"));
    addQuotationRequest(QStringLiteral("1-1"), key, QStringLiteral("Brite Plating"));
    // The trigger raises after the row changed, so the statement has already written when it fails.
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("RFQVendor"), QStringLiteral("UPDATE"),
                          QStringLiteral("quotations are locked"), {}, &error),
             qPrintable(error));

    const VendorOutcome outcome = UpdateVendor(MainDatabase(), key, filled(QStringLiteral("Renamed")));
    QCOMPARE(outcome.status, VendorOutcome::Failed);
    QVERIFY2(outcome.message.contains(QStringLiteral("quotations are locked")), qPrintable(outcome.message));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM Vendor")).toString(),
             QStringLiteral("Brite Plating"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM POVendor")).toString(),
             QStringLiteral("Brite Plating"));
    QCOMPARE(TransactionDepth(QString::fromLatin1(kMainConnection)), 0);
}

void TestVendorRules::deleteRefusals_data() {
    QTest::addColumn<QString>("related");
    QTest::newRow("contracted time") << QStringLiteral("TimeLog");
    QTest::newRow("purchase order") << QStringLiteral("POVendor");
    QTest::newRow("quotation request") << QStringLiteral("RFQVendor");
    QTest::newRow("none") << QString();
}

void TestVendorRules::deleteRefusals() {
    QFETCH(QString, related);
    const qint64 other = add(named(QStringLiteral("Other")));
    const qint64 key = add(named(QStringLiteral("Target")));
    // Rows of another vendor never stop the delete.
    m_folder->exec(QStringLiteral("INSERT INTO TimeLog (EmpID, CotrNo) VALUES (1, ?)"), {other});
    addPurchaseOrder(1, other, QStringLiteral("Other"));
    addQuotationRequest(QStringLiteral("1-1"), other, QStringLiteral("Other"));
    if (related == QLatin1String("TimeLog"))
        m_folder->exec(QStringLiteral("INSERT INTO TimeLog (EmpID, CotrNo) VALUES (1, ?)"), {key});
    else if (related == QLatin1String("POVendor"))
        addPurchaseOrder(2, key, QStringLiteral("Target"));
    else if (related == QLatin1String("RFQVendor"))
        addQuotationRequest(QStringLiteral("2-1"), key, QStringLiteral("Target"));

    QCOMPARE(VendorRelatedTable(MainDatabase(), key), std::optional<QString>(related));
    const VendorOutcome outcome = DeleteVendor(MainDatabase(), key);
    if (related.isEmpty()) {
        QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor WHERE VendID = ?"), {key}), 0);
    } else {
        QCOMPARE(outcome.status, VendorOutcome::Refused);
        QCOMPARE(outcome.message,
                 QStringLiteral("This Vendor has related records in one of the following: RFQ; "
                                "Job; Timelog. It cannot be deleted!"));
        QCOMPARE(outcome.title, QStringLiteral("Delete"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor WHERE VendID = ?"), {key}), 1);
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendor WHERE VendID = ?"), {other}), 1);

    // A vendor that has gone already is gone: nothing to refuse.
    m_folder->exec(QStringLiteral("DELETE FROM TimeLog"));
    m_folder->exec(QStringLiteral("DELETE FROM POVendor"));
    m_folder->exec(QStringLiteral("DELETE FROM RFQVendor"));
    QVERIFY(DeleteVendor(MainDatabase(), key).ok());
    QVERIFY(DeleteVendor(MainDatabase(), key).ok());
}

void TestVendorRules::refusedDeleteInsideCallersTransactionLeavesItUsable() {
    const qint64 key = add(named(QStringLiteral("Target")));
    addPurchaseOrder(1, key, QStringLiteral("Target"));
    {
        Transaction outer(MainDatabase());
        QVERIFY(outer.isActive());
        QCOMPARE(DeleteVendor(MainDatabase(), key).status, VendorOutcome::Refused);
        const qint64 added = add(named(QStringLiteral("Added after")));
        QVERIFY(added > key);
        QVERIFY(outer.commit());
    }
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT Company FROM Vendor ORDER BY VendID")),
             (QStringList{"Target", "Added after"}));
}

void TestVendorRules::nullColumnsReadEmpty() {
    const qint64 key = m_folder->insert(QStringLiteral("INSERT INTO Vendor (Company, Cotr) VALUES (?, ?)"),
                                        {"Bare", 1}, "VendID");
    QSqlQuery query = m_folder->exec(QStringLiteral("SELECT * FROM Vendor WHERE VendID = ?"), {key});
    QVERIFY(query.next());
    VendorRecord expected = named(QStringLiteral("Bare"));
    expected.Cotr = true;
    QCOMPARE(VendorFromSqlRecord(query.record()), expected);
    for (const VendorTextColumn &text : VendorTextColumns())
        if (qstrcmp(text.column, "Company") != 0)
            QVERIFY2(VendorFromSqlRecord(query.record()).*text.member == QString(), text.column);
}

void TestVendorRules::newVendorDefaults_data() {
    QTest::addColumn<QVariant>("shipping");
    QTest::addColumn<QVariant>("terms");
    QTest::addColumn<QVariant>("fob");
    QTest::newRow("all set") << QVariant("Freight") << QVariant("Net 45") << QVariant("Origin");
    QTest::newRow("terms null") << QVariant("Freight") << QVariant(QMetaType::fromType<QString>())
                                << QVariant("Origin");
    QTest::newRow("all null") << QVariant(QMetaType::fromType<QString>())
                              << QVariant(QMetaType::fromType<QString>())
                              << QVariant(QMetaType::fromType<QString>());
}

void TestVendorRules::newVendorDefaults() {
    QFETCH(QVariant, shipping);
    QFETCH(QVariant, terms);
    QFETCH(QVariant, fob);
    // The customer's defaults must not leak into a vendor.
    m_folder->exec(
        QStringLiteral("UPDATE SystemSettings SET vShipping = ?, vTerms = ?, vFOB = ?, "
                       "Shipping = 'Customer ship', Terms = 'Customer terms', FOB = 'Customer FOB'"),
        {shipping, terms, fob});
    const VendorRecord vendor = NewVendorRecord(MainDatabase());
    VendorRecord expected;
    expected.Shipping = shipping.toString();
    expected.Terms = terms.toString();
    expected.FOB = fob.toString();
    QCOMPARE(vendor, expected);
}

void TestVendorRules::changesAreAnnounced() {
    QSignalSpy spy(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    const qint64 key = add(named(QStringLiteral("Acme")));
    QVERIFY(UpdateVendor(MainDatabase(), key, named(QStringLiteral("Acme 2"))).ok());
    QVERIFY(DeleteVendor(MainDatabase(), key).ok());
    QCOMPARE(spy.count(), 3);
    for (const QList<QVariant> &arguments : spy)
        QCOMPARE(arguments.at(0).toString(), QStringLiteral("Vendor"));

    // Refusals change nothing and announce nothing.
    spy.clear();
    QCOMPARE(AddVendor(MainDatabase(), VendorRecord()).status, VendorOutcome::Refused);
    QCOMPARE(UpdateVendor(MainDatabase(), key, named(QStringLiteral("Gone"))).status,
             VendorOutcome::NotFound);
    QCOMPARE(spy.count(), 0);
}

void TestVendorRules::changeInsideCallersTransactionIsLeftToTheCaller() {
    QSignalSpy spy(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    {
        Transaction outer(MainDatabase());
        QVERIFY(outer.isActive());
        const qint64 key = add(named(QStringLiteral("Acme")));
        QVERIFY(key > 0);
        QVERIFY(UpdateVendor(MainDatabase(), key, named(QStringLiteral("Acme 2"))).ok());
        QVERIFY(DeleteVendor(MainDatabase(), key).ok());
        QVERIFY(outer.commit());
    }
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestVendorRules)
#include "tst_vendorrules.moc"
