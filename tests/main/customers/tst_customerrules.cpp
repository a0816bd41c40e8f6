#include "CustomerRules.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QtTest>

// Writing and deleting customers.
class TestCustomerRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nameRequired_data();
    void nameRequired();
    void addWritesEveryColumnWithQBSentZero();
    void emptyValuesAreEmptyTextNeverNull();
    void editWritesColumnsAndKeepsQBSent();
    void editOfCustomerDeletedMeanwhileFails();
    void deleteRefusedWhileReferredTo_data();
    void deleteRefusedWhileReferredTo();
    void refusalTexts();
    void nameHeldToItsLength_data();
    void nameHeldToItsLength();

private:
    CustomerValues filled(const QString &company) const;
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestCustomerRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestCustomerRules::cleanup() {
    m_folder.reset();
}

CustomerValues TestCustomerRules::filled(const QString &company) const {
    CustomerValues values;
    for (const QString &column : CustomerColumns())
        values.insert(column, column + QStringLiteral(" of ") + company);
    values.insert(QStringLiteral("Company"), company);
    return values;
}

void TestCustomerRules::nameRequired_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("missing");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("null") << QString() << true;
    QTest::newRow("a blank is a name") << " " << false;
    QTest::newRow("name") << "Acme Tool" << false;
}

void TestCustomerRules::nameRequired() {
    QFETCH(QString, company);
    QFETCH(bool, missing);
    QCOMPARE(CustomerNameMissing(company), missing);
}

void TestCustomerRules::addWritesEveryColumnWithQBSentZero() {
    QCOMPARE(CustomerColumns().size(), 38);
    QString error;
    const std::optional<qint64> first =
        AddCustomer(m_folder->db(), filled(QStringLiteral("  Acme Tool ")), &error);
    QVERIFY2(first, qPrintable(error));
    QCOMPARE(*first, 1);
    const std::optional<qint64> second =
        AddCustomer(m_folder->db(), filled(QStringLiteral("Pacific")), &error);
    QVERIFY2(second, qPrintable(error));
    QCOMPARE(*second, 2);

    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT * FROM Customer WHERE CustID = ?"), {*first});
    QVERIFY(q.next());
    const CustomerValues expected = filled(QStringLiteral("  Acme Tool "));
    for (const QString &column : CustomerColumns())
        QCOMPARE(q.value(column).toString(), expected.value(column));
    QCOMPARE(q.value(QStringLiteral("QBSent")).toInt(), 0);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
}

void TestCustomerRules::emptyValuesAreEmptyTextNeverNull() {
    CustomerValues values;
    values.insert(QStringLiteral("Company"), QStringLiteral("Acme Tool"));
    values.insert(QStringLiteral("City"), QString()); // a null text, as an untouched box may give
    const std::optional<qint64> key = AddCustomer(m_folder->db(), values);
    QVERIFY(key);
    for (const QString &column : CustomerColumns()) {
        const QVariant value =
            m_folder->scalar(QStringLiteral("SELECT %1 FROM Customer WHERE CustID = ?").arg(column), {*key});
        QVERIFY2(!value.isNull(), qPrintable(column));
    }
    values.insert(QStringLiteral("City"), QString());
    QVERIFY(UpdateCustomer(m_folder->db(), *key, values));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer WHERE City IS NULL OR Zip IS NULL").toInt(), 0);
}

void TestCustomerRules::editWritesColumnsAndKeepsQBSent() {
    const qint64 sent = *AddCustomer(m_folder->db(), filled(QStringLiteral("Acme")));
    const qint64 other = *AddCustomer(m_folder->db(), filled(QStringLiteral("Other")));
    m_folder->exec(QStringLiteral("UPDATE Customer SET QBSent = 1 WHERE CustID = ?"), {sent});
    QString error;
    QVERIFY2(UpdateCustomer(m_folder->db(), sent, filled(QStringLiteral("Acme Renamed")), &error),
             qPrintable(error));
    QCOMPARE(m_folder->scalar("SELECT QBSent FROM Customer WHERE CustID = ?", {sent}).toInt(), 1);
    QCOMPARE(m_folder->scalar("SELECT InFax FROM Customer WHERE CustID = ?", {sent}).toString(),
             QStringLiteral("InFax of Acme Renamed"));
    QCOMPARE(m_folder->scalar("SELECT Company FROM Customer WHERE CustID = ?", {other}).toString(),
             QStringLiteral("Other"));
    QCOMPARE(m_folder->scalar("SELECT QBSent FROM Customer WHERE CustID = ?", {other}).toInt(), 0);
}

void TestCustomerRules::editOfCustomerDeletedMeanwhileFails() {
    const qint64 key = *AddCustomer(m_folder->db(), filled(QStringLiteral("Acme")));
    m_folder->exec(QStringLiteral("DELETE FROM Customer WHERE CustID = ?"), {key});
    QString error;
    QVERIFY(!UpdateCustomer(m_folder->db(), key, filled(QStringLiteral("Acme")), &error));
    QCOMPARE(error, QStringLiteral("This customer was deleted by another user meanwhile."));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer").toInt(), 0);
}

void TestCustomerRules::deleteRefusedWhileReferredTo_data() {
    QTest::addColumn<QString>("reference"); // a statement with the customer's number as its value
    QTest::addColumn<bool>("refused");
    QTest::newRow("job") << "INSERT INTO Job (CustID) VALUES (?)" << true;
    QTest::newRow("estimate") << "INSERT INTO Estimate (CustID) VALUES (?)" << true;
    QTest::newRow("spare part") << "INSERT INTO SpareParts (SCustID) VALUES (?)" << true;
    // Another customer's rows do not hold this one back.
    QTest::newRow("another's job") << "INSERT INTO Job (CustID) VALUES (? + 1)" << false;
    QTest::newRow("another's spare part") << "INSERT INTO SpareParts (SCustID) VALUES (? + 1)" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestCustomerRules::deleteRefusedWhileReferredTo() {
    QFETCH(QString, reference);
    QFETCH(bool, refused);
    const qint64 key = *AddCustomer(m_folder->db(), filled(QStringLiteral("Acme")));
    QVERIFY(AddCustomer(m_folder->db(), filled(QStringLiteral("Next"))));
    if (!reference.isEmpty())
        m_folder->exec(reference, {key});
    QString error;
    QCOMPARE(DeleteCustomer(m_folder->db(), key, &error),
             refused ? CustomerDeleteResult::InUse : CustomerDeleteResult::Deleted);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer WHERE CustID = ?", {key}).toInt(),
             refused ? 1 : 0);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Customer").toInt(), refused ? 2 : 1);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    // Inside a caller's transaction, a refusal leaves that transaction going.
    Transaction outer(m_folder->db());
    QVERIFY(outer.isActive());
    DeleteCustomer(m_folder->db(), key);
    QVERIFY(outer.isActive());
    QVERIFY(outer.commit());
}

void TestCustomerRules::refusalTexts() {
    QCOMPARE(kCustomerNameMissing, QStringLiteral("Customer Name must be Present!"));
    QCOMPARE(kCustomerNameMissingTitle, QStringLiteral("Need Customer Name!"));
    QCOMPARE(CustomerInUseMessage(), QStringLiteral("Jobs, Estimates or Spare Parts exist for this company!\n"
                                                    "You must delete associated records for\n"
                                                    "this company before it can be deleted!"));
    QCOMPARE(kCustomerInUseTitle, QStringLiteral("Error"));
}

void TestCustomerRules::nameHeldToItsLength_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("refusal"); // empty: saved, and stored as `stored`
    QTest::addColumn<QString>("stored");

    const QString tooLong = QStringLiteral("The Customer Name may be at most 30 characters long.");
    QTest::newRow("field length") << QString(kCustomerNameLength, u'a') << QString()
                                  << QString(kCustomerNameLength, u'a');
    QTest::newRow("field length + 1") << QString(kCustomerNameLength + 1, u'a') << tooLong << QString();
    QTest::newRow("a million characters") << QString(1000000, u'a') << tooLong << QString();
    QTest::newRow("NUL") << QStringLiteral("Acme") + QChar(u'\0') + QStringLiteral(" Tool") << QString()
                         << QStringLiteral("Acme Tool");
    QTest::newRow("lone surrogate") << QChar(0xD800) + QStringLiteral("Surrogate") << QString()
                                    << QStringLiteral("Surrogate");
}

void TestCustomerRules::nameHeldToItsLength() {
    QFETCH(QString, company);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    QString error;
    const std::optional<qint64> key = AddCustomer(m_folder->db(), filled(company), &error);
    QCOMPARE(error, refusal);
    QCOMPARE(key.has_value(), refusal.isEmpty());
    const qint64 existing = *AddCustomer(m_folder->db(), filled(QStringLiteral("Acme")));
    error.clear();
    QCOMPARE(UpdateCustomer(m_folder->db(), existing, filled(company), &error), refusal.isEmpty());
    QCOMPARE(error, refusal);
    if (key) {
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM Customer WHERE CustID = ?"), {*key}).toString(),
                 stored);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM Customer WHERE CustID = ?"), {existing})
                     .toString(),
                 stored);
    }
}

QTEST_MAIN(TestCustomerRules)
#include "tst_customerrules.moc"
