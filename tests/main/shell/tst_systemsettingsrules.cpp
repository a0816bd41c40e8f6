#include "Dialect.h"
#include "SystemSettingsRules.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QtTest>

namespace {
const QStringList kTextColumns = {"CompanyName",
                                  "CompanyAddress1",
                                  "CompanyAddress2",
                                  "CompanyCity",
                                  "CompanyState",
                                  "companyzip",
                                  "companycountry",
                                  "CompanyPhone",
                                  "CompanyFax",
                                  "CompanyEmail",
                                  "Terms",
                                  "FOB",
                                  "Shipping",
                                  "QteHeader",
                                  "QteVMessage",
                                  "vTerms",
                                  "vFOB",
                                  "vShipping",
                                  "POShiptoName",
                                  "POShiptoAddress1",
                                  "POShiptoAddress2",
                                  "POShiptoAddress3",
                                  "POShiptoCity",
                                  "POShiptoState",
                                  "POShiptoZip",
                                  "POShiptoCountry",
                                  "POShiptoEmail",
                                  "SecurityCode"};

Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

// Preferences with a different value in every field, blanks around some of them.
SystemPreferences filled() {
    SystemPreferences v;
    v.CompanyName = QStringLiteral("  Acme Machining  ");
    v.CompanyAddress1 = QStringLiteral("1 Mill Road");
    v.CompanyAddress2 = QStringLiteral(" ");
    v.CompanyCity = QStringLiteral("Albany");
    v.CompanyState = QStringLiteral("NY");
    v.companyzip = QStringLiteral("12203 ");
    v.companycountry = QStringLiteral("US");
    v.CompanyPhone = QStringLiteral("518-555-0100");
    v.CompanyFax = QStringLiteral("518-555-0101");
    v.CompanyEmail = QStringLiteral("office@acme.example");
    v.Terms = QStringLiteral("Net 30");
    v.FOB = QStringLiteral("Albany");
    v.Shipping = QStringLiteral("UPS Ground");
    v.QteHeader = QStringLiteral("We are pleased to quote:");
    v.QteVMessage = QStringLiteral("Valid for 30 days");
    v.vTerms = QStringLiteral("Net 45");
    v.vFOB = QStringLiteral("Origin");
    v.vShipping = QStringLiteral("Freight");
    v.POShiptoName = QStringLiteral("Acme Receiving");
    v.POShiptoAddress1 = QStringLiteral("Dock 4");
    v.POShiptoAddress2 = QStringLiteral("O'Neil Building");
    v.POShiptoAddress3 = QString();
    v.POShiptoCity = QStringLiteral("Troy");
    v.POShiptoState = QStringLiteral("NY");
    v.POShiptoZip = QStringLiteral("12180");
    v.POShiptoCountry = QStringLiteral("US");
    v.POShiptoEmail = QStringLiteral("dock@acme.example");
    v.EstOneRate = money("85.5");
    v.jobonerate = money("92.1234");
    v.ArchiveMonths = 24;
    v.Securityon = true;
    v.SecurityCode = QStringLiteral("*#");
    v.PartsQtyOn = true;
    return v;
}

void compare(const SystemPreferences &a, const SystemPreferences &b) {
    QCOMPARE(a.CompanyName, b.CompanyName);
    QCOMPARE(a.CompanyAddress1, b.CompanyAddress1);
    QCOMPARE(a.CompanyAddress2, b.CompanyAddress2);
    QCOMPARE(a.CompanyCity, b.CompanyCity);
    QCOMPARE(a.CompanyState, b.CompanyState);
    QCOMPARE(a.companyzip, b.companyzip);
    QCOMPARE(a.companycountry, b.companycountry);
    QCOMPARE(a.CompanyPhone, b.CompanyPhone);
    QCOMPARE(a.CompanyFax, b.CompanyFax);
    QCOMPARE(a.CompanyEmail, b.CompanyEmail);
    QCOMPARE(a.Terms, b.Terms);
    QCOMPARE(a.FOB, b.FOB);
    QCOMPARE(a.Shipping, b.Shipping);
    QCOMPARE(a.QteHeader, b.QteHeader);
    QCOMPARE(a.QteVMessage, b.QteVMessage);
    QCOMPARE(a.vTerms, b.vTerms);
    QCOMPARE(a.vFOB, b.vFOB);
    QCOMPARE(a.vShipping, b.vShipping);
    QCOMPARE(a.POShiptoName, b.POShiptoName);
    QCOMPARE(a.POShiptoAddress1, b.POShiptoAddress1);
    QCOMPARE(a.POShiptoAddress2, b.POShiptoAddress2);
    QCOMPARE(a.POShiptoAddress3, b.POShiptoAddress3);
    QCOMPARE(a.POShiptoCity, b.POShiptoCity);
    QCOMPARE(a.POShiptoState, b.POShiptoState);
    QCOMPARE(a.POShiptoZip, b.POShiptoZip);
    QCOMPARE(a.POShiptoCountry, b.POShiptoCountry);
    QCOMPARE(a.POShiptoEmail, b.POShiptoEmail);
    QCOMPARE(a.EstOneRate, b.EstOneRate);
    QCOMPARE(a.jobonerate, b.jobonerate);
    QCOMPARE(a.ArchiveMonths, b.ArchiveMonths);
    QCOMPARE(a.Securityon, b.Securityon);
    QCOMPARE(a.SecurityCode, b.SecurityCode);
    QCOMPARE(a.PartsQtyOn, b.PartsQtyOn);
}
} // namespace

// The preferences' load and save rules, and how the window's boxes are read.
class TestSystemSettingsRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripKeepsEveryField();
    void nullsLoadEmptyAndSaveAsEmptyTextAndNoNumber();
    void yesNoFieldsReadNonZeroAsYes_data();
    void yesNoFieldsReadNonZeroAsYes();
    void saveLeavesOtherFieldsAlone();
    void failingSaveRollsBack();
    void failingSaveInsideACallersTransactionLeavesItUsable();
    void noRow();

    void securityCode_data();
    void securityCode();
    void shopRate_data();
    void shopRate();
    void archiveMonths_data();
    void archiveMonths();

private:
    // Makes every later update of SystemSettings fail inside the database.
    void refuseUpdates();

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestSystemSettingsRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestSystemSettingsRules::cleanup() {
    m_folder.reset();
}

void TestSystemSettingsRules::refuseUpdates() {
    // The trigger raises after the row changed, so the statement has already written when it fails.
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SystemSettings"), QStringLiteral("UPDATE"),
                          QStringLiteral("preferences are locked"), {}, &error),
             qPrintable(error));
}

void TestSystemSettingsRules::roundTripKeepsEveryField() {
    const SystemPreferences written = filled();
    QString error;
    QCOMPARE(SaveSystemPreferences(m_folder->db(), written, &error), PreferencesResult::Done);
    SystemPreferences read;
    QCOMPARE(LoadSystemPreferences(m_folder->db(), &read, &error), PreferencesResult::Done);
    compare(read, written);
    // Blanks stay as typed, and a text without a value goes in as empty text.
    QCOMPARE(m_folder->scalar("SELECT CompanyName FROM SystemSettings").toString(),
             QStringLiteral("  Acme Machining  "));
    const QVariant address3 = m_folder->scalar("SELECT POShiptoAddress3 FROM SystemSettings");
    QVERIFY(!address3.isNull());
    QCOMPARE(address3.toString(), QString());
    QCOMPARE(Money::fromSql(m_folder->scalar("SELECT jobonerate FROM SystemSettings")), money("92.1234"));
    QCOMPARE(m_folder->scalar("SELECT Securityon FROM SystemSettings").toLongLong(), 1);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
}

void TestSystemSettingsRules::nullsLoadEmptyAndSaveAsEmptyTextAndNoNumber() {
    QStringList nulls;
    for (const QString &column : kTextColumns)
        nulls << column + QStringLiteral(" = NULL");
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET %1, EstOneRate = NULL, jobonerate = NULL, "
                                  "ArchiveMonths = NULL")
                       .arg(nulls.join(QStringLiteral(", "))));

    SystemPreferences read;
    QCOMPARE(LoadSystemPreferences(m_folder->db(), &read), PreferencesResult::Done);
    QVERIFY(read.CompanyName.isEmpty());
    QVERIFY(read.SecurityCode.isEmpty());
    QVERIFY(!read.EstOneRate);
    QVERIFY(!read.jobonerate);
    QVERIFY(!read.ArchiveMonths);

    // Saved untouched: every text becomes an empty text, the numbers stay without a value.
    QCOMPARE(SaveSystemPreferences(m_folder->db(), read), PreferencesResult::Done);
    for (const QString &column : kTextColumns) {
        const QVariant value = m_folder->scalar(QStringLiteral("SELECT %1 FROM SystemSettings").arg(column));
        QVERIFY2(!value.isNull(), qPrintable(column));
        QCOMPARE(value.toString(), QString());
    }
    QCOMPARE(
        m_folder
            ->scalar("SELECT COUNT(*) FROM SystemSettings WHERE EstOneRate IS NULL AND jobonerate IS NULL "
                     "AND ArchiveMonths IS NULL")
            .toLongLong(),
        1);
}

void TestSystemSettingsRules::yesNoFieldsReadNonZeroAsYes_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << 0 << false;
    QTest::newRow("yes") << 1 << true;
    QTest::newRow("yes of an older database") << -1 << true;
}

void TestSystemSettingsRules::yesNoFieldsReadNonZeroAsYes() {
    QFETCH(int, stored);
    QFETCH(bool, yes);
    m_folder->exec("UPDATE SystemSettings SET Securityon = ?, PartsQtyOn = ?", {stored, stored});
    SystemPreferences read;
    QCOMPARE(LoadSystemPreferences(m_folder->db(), &read), PreferencesResult::Done);
    QCOMPARE(read.Securityon, yes);
    QCOMPARE(read.PartsQtyOn, yes);
    // Written back as 1 or 0.
    QCOMPARE(SaveSystemPreferences(m_folder->db(), read), PreferencesResult::Done);
    QCOMPARE(m_folder->scalar("SELECT Securityon FROM SystemSettings").toLongLong(), yes ? 1 : 0);
    QCOMPARE(m_folder->scalar("SELECT PartsQtyOn FROM SystemSettings").toLongLong(), yes ? 1 : 0);
}

void TestSystemSettingsRules::saveLeavesOtherFieldsAlone() {
    m_folder->exec(
        "UPDATE SystemSettings SET Vorlo = ?, BuiltInUserID = ?, BuiltInUserName = ?, BuiltInPassword = ?",
        {7, "boss", "The Boss", "$stored-form$"});
    QCOMPARE(SaveSystemPreferences(m_folder->db(), filled()), PreferencesResult::Done);
    QSqlQuery q =
        m_folder->exec("SELECT Vorlo, BuiltInUserID, BuiltInUserName, BuiltInPassword FROM SystemSettings");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 7);
    QCOMPARE(q.value(1).toString(), QStringLiteral("boss"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("The Boss"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("$stored-form$"));
}

void TestSystemSettingsRules::failingSaveRollsBack() {
    QCOMPARE(SaveSystemPreferences(m_folder->db(), filled()), PreferencesResult::Done);
    refuseUpdates();
    SystemPreferences changed = filled();
    changed.CompanyName = QStringLiteral("Other Shop");
    changed.EstOneRate.reset();
    changed.Securityon = false;
    QString error;
    QCOMPARE(SaveSystemPreferences(m_folder->db(), changed, &error), PreferencesResult::Failed);
    QVERIFY2(error.contains(QStringLiteral("preferences are locked")), qPrintable(error));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);

    SystemPreferences read;
    QCOMPARE(LoadSystemPreferences(m_folder->db(), &read), PreferencesResult::Done);
    compare(read, filled());
}

void TestSystemSettingsRules::failingSaveInsideACallersTransactionLeavesItUsable() {
    refuseUpdates();
    Transaction outer(m_folder->db());
    QVERIFY(outer.isActive());
    m_folder->exec("INSERT INTO Terms (Description, NetDue) VALUES (?, ?)", {"Net 60", 60});
    QCOMPARE(SaveSystemPreferences(m_folder->db(), filled()), PreferencesResult::Failed);
    // Only the save's own part went: the caller's work goes on and commits.
    QVERIFY(outer.isActive());
    QVERIFY(outer.commit());
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Terms WHERE Description = ?", {"Net 60"}).toLongLong(),
             1);
    QCOMPARE(m_folder->scalar("SELECT CompanyName FROM SystemSettings").toString(), QString());
}

void TestSystemSettingsRules::noRow() {
    m_folder->exec("DELETE FROM SystemSettings");
    SystemPreferences read;
    QString error;
    QCOMPARE(LoadSystemPreferences(m_folder->db(), &read, &error), PreferencesResult::NoRow);
    QCOMPARE(error, NoSystemSettingsMessage());
    error.clear();
    // A save never makes a row of its own.
    QCOMPARE(SaveSystemPreferences(m_folder->db(), filled(), &error), PreferencesResult::NoRow);
    QCOMPARE(error, NoSystemSettingsMessage());
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM SystemSettings").toLongLong(), 0);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
}

void TestSystemSettingsRules::securityCode_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("savedAgain");
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "";
    QTest::newRow("two") << "*#"
                         << "*"
                         << "#"
                         << "*#";
    QTest::newRow("one character, shown and stored twice") << "X"
                                                           << "X"
                                                           << "X"
                                                           << "XX";
    QTest::newRow("longer, its ends") << "ABC"
                                      << "A"
                                      << "C"
                                      << "AC";
}

void TestSystemSettingsRules::securityCode() {
    QFETCH(QString, stored);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(QString, savedAgain);
    m_folder->exec("UPDATE SystemSettings SET SecurityCode = ?", {stored});
    SystemPreferences read;
    QCOMPARE(LoadSystemPreferences(m_folder->db(), &read), PreferencesResult::Done);
    const auto [first, second] = SplitSecurityCode(read.SecurityCode);
    QCOMPARE(first, opening);
    QCOMPARE(second, closing);
    read.SecurityCode = JoinSecurityCode(first, second);
    QCOMPARE(SaveSystemPreferences(m_folder->db(), read), PreferencesResult::Done);
    const QVariant saved = m_folder->scalar("SELECT SecurityCode FROM SystemSettings");
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.toString(), savedAgain);
}

void TestSystemSettingsRules::shopRate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("loaded"); // empty: the row held no rate
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rate"); // empty: no rate

    QTest::newRow("blank") << ""
                           << "" << true << "";
    QTest::newRow("spaces") << "  "
                            << "50" << true << "";
    QTest::newRow("plain") << "85.5"
                           << "" << true << "85.50";
    QTest::newRow("too high, with the symbol") << "$1,234.00"
                                               << "" << false << "";
    QTest::newRow("grouped, in range") << "$999.99"
                                       << "" << true << "999.99";
    QTest::newRow("lowest") << "0.01"
                            << "" << true << "0.01";
    QTest::newRow("grouped thousand") << "1,000.00"
                                      << "" << false << "";
    QTest::newRow("thousand") << "1000"
                              << "" << false << "";
    QTest::newRow("rounds up out of range") << "999.995"
                                            << "" << false << "";
    QTest::newRow("rounds down in range") << "999.994"
                                          << "" << true << "999.99";
    QTest::newRow("zero") << "0"
                          << "" << false << "";
    QTest::newRow("rounds to zero") << "0.004"
                                    << "" << false << "";
    QTest::newRow("negative") << "-5"
                              << "" << false << "";
    QTest::newRow("not an amount") << "85/hr"
                                   << "" << false << "";
    QTest::newRow("bad grouping") << "1,5"
                                  << "" << false << "";
    QTest::newRow("zero as the row held it") << "$0.00"
                                             << "0" << true << "0.00";
    QTest::newRow("thousand as the row held it") << "$1,000.00"
                                                 << "1000" << true << "1000.00";
    QTest::newRow("held to more places, shown to the cent") << "1,000.00"
                                                            << "1000.004" << true << "1000.00";
    QTest::newRow("changed away from an out-of-range rate") << "1,000.01"
                                                            << "1000" << false << "";
}

void TestSystemSettingsRules::shopRate() {
    QFETCH(QString, text);
    QFETCH(QString, loaded);
    QFETCH(bool, ok);
    QFETCH(QString, rate);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    std::optional<Money> held;
    if (!loaded.isEmpty())
        held = Money::parse(loaded, QLocale::c());
    const BoxValue<Money> read = ReadShopRate(text, us, held);
    QCOMPARE(read.ok, ok);
    if (!ok)
        return;
    QCOMPARE(read.value.has_value(), !rate.isEmpty());
    if (read.value)
        QCOMPARE(read.value->toString(2), rate);
}

void TestSystemSettingsRules::archiveMonths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("loaded"); // -1: the row held no value
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("months"); // -1: no value

    QTest::newRow("blank") << "" << 12 << true << -1;
    QTest::newRow("lowest") << "3" << -1 << true << 3;
    QTest::newRow("highest") << "120" << -1 << true << 120;
    QTest::newRow("too few") << "2" << -1 << false << 0;
    QTest::newRow("too many") << "121" << -1 << false << 0;
    QTest::newRow("zero as the row held it") << "0" << 0 << true << 0;
    QTest::newRow("zero typed") << "0" << 12 << false << 0;
    QTest::newRow("not a number") << "1x" << -1 << false << 0;
}

void TestSystemSettingsRules::archiveMonths() {
    QFETCH(QString, text);
    QFETCH(int, loaded);
    QFETCH(bool, ok);
    QFETCH(int, months);
    const BoxValue<qint64> read =
        ReadArchiveMonths(text, loaded < 0 ? std::nullopt : std::optional<qint64>(loaded));
    QCOMPARE(read.ok, ok);
    if (!ok)
        return;
    QCOMPARE(read.value.has_value(), months >= 0);
    if (read.value)
        QCOMPARE(*read.value, qint64(months));
}

QTEST_MAIN(TestSystemSettingsRules)
#include "tst_systemsettingsrules.moc"
