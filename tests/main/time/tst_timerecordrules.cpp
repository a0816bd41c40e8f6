#include "JobCost.h"
#include "SignInRules.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TimeLog.h"
#include "TimeRecordRules.h"
#include "TimeRecordShop.h"
#include "Transaction.h"

#include <QtTest>

namespace {
using Shop = TimeRecordShop;

// "in|out" pairs; an empty out is an open period.
QStringList periods(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *p : list)
        out << QString::fromLatin1(p);
    return out;
}

QDateTime at(const char *text) {
    return Shop::at(text);
}
} // namespace

// The rules behind the sign-in period editor, the hand-entry dialog and the parts correction.
class TestTimeRecordRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void overlap_data();
    void overlap();
    void overlapMessageNamesTheFirstPeriod();
    void recordBounds_data();
    void recordBounds();
    void editOfAVanishedPeriodIsCritical();
    void trackTimeBounds_data();
    void trackTimeBounds();
    void validateEntry_data();
    void validateEntry();

    void editClosesTheActiveRecordByTheEngineRules();
    void editBeforeTheActiveStartIsRefused();
    void editClosingKeepsThePartsOfTheActiveRecord();
    void newPeriodGetsItsOwnKeyAndClosesNothing();
    void olderPeriodEditLeavesSignedIn();
    void failedCloseLeavesNothing();

    void parseHundredths_data();
    void parseHundredths();
    void validateHandEntry_data();
    void validateHandEntry();
    void handEntryOnThePeriod();
    void handEntryRefusals_data();
    void handEntryRefusals();
    void sequentialJobAsksAndConverts();
    void overheadHandEntryChangesNoJob();
    void failedHandEntryLeavesNothing();

    void readPartsQuantity_data();
    void readPartsQuantity();
    void partsKeepThePendingFlag();
    void partsOfAMissingRecord();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<Shop> m_shop;
};

void TestTimeRecordRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<Shop>(*m_folder);
}

void TestTimeRecordRules::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

// ---- Overlap ---------------------------------------------------------------------------------

void TestTimeRecordRules::overlap_data() {
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("signIn");
    QTest::addColumn<QString>("signOut");
    QTest::addColumn<bool>("allowed");

    const QString in = QStringLiteral("2024-03-04 08:00:00");
    const QString out = QStringLiteral("2024-03-04 10:00:00");
    const QString newAction = QStringLiteral("New");
    QTest::newRow("ends at the sign-in")
        << periods({"2024-03-04 06:00:00|2024-03-04 08:00:00"}) << newAction << in << out << false;
    QTest::newRow("begins at the sign-out")
        << periods({"2024-03-04 10:00:00|2024-03-04 12:00:00"}) << newAction << in << out << false;
    QTest::newRow("ends a second before")
        << periods({"2024-03-04 06:00:00|2024-03-04 07:59:59"}) << newAction << in << out << true;
    QTest::newRow("begins a second after")
        << periods({"2024-03-04 10:00:01|2024-03-04 12:00:00"}) << newAction << in << out << true;
    QTest::newRow("inside") << periods({"2024-03-04 08:30:00|2024-03-04 09:30:00"}) << newAction << in << out
                            << false;
    QTest::newRow("enclosing") << periods({"2024-03-04 07:00:00|2024-03-04 11:00:00"}) << newAction << in
                               << out << false;
    QTest::newRow("open, begun before")
        << periods({"2024-03-04 07:00:00|"}) << newAction << in << out << true;
    QTest::newRow("open, begun inside")
        << periods({"2024-03-04 09:00:00|"}) << newAction << in << out << false;
    QTest::newRow("other days") << periods({"2024-03-03 08:00:00|2024-03-03 16:00:00",
                                            "2024-03-05 08:00:00|2024-03-05 16:00:00"})
                                << newAction << in << out << true;
    // The edited period is the first one listed.
    QTest::newRow("own row") << periods({"2024-03-04 08:00:00|2024-03-04 10:00:00"}) << QStringLiteral("Edit")
                             << in << out << true;
    QTest::newRow("own row moved onto another")
        << periods({"2024-03-04 08:00:00|2024-03-04 10:00:00", "2024-03-04 11:00:00|2024-03-04 12:00:00"})
        << QStringLiteral("Edit") << in << QStringLiteral("2024-03-04 11:00:00") << false;
}

void TestTimeRecordRules::overlap() {
    QFETCH(QStringList, others);
    QFETCH(QString, action);
    QFETCH(QString, signIn);
    QFETCH(QString, signOut);
    QFETCH(bool, allowed);
    m_shop->employee(Shop::kEmp);
    m_shop->employee(8);
    // Another employee's period at the very same times never counts.
    m_shop->period(8, signIn, signOut);
    QList<qint64> ids;
    for (const QString &p : others)
        ids << m_shop->period(Shop::kEmp, p.section(u'|', 0, 0), p.section(u'|', 1, 1));
    const SignInCheckResult result = CheckSignIn(
        m_folder->db(), action, Shop::kEmp, Shop::at(signIn.toLatin1().constData()),
        Shop::at(signOut.toLatin1().constData()), action == QLatin1String("Edit") ? ids.first() : 0);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.allowed, allowed);
    if (!allowed) {
        QVERIFY(result.refusal.message.startsWith(
            QStringLiteral("Invalid Sign In and Sign Out Range. An existing record with Sign In=")));
        QVERIFY(!result.refusal.critical);
    }
}

void TestTimeRecordRules::overlapMessageNamesTheFirstPeriod() {
    m_shop->employee(Shop::kEmp);
    m_shop->period(Shop::kEmp, QStringLiteral("2024-03-04 09:00:00"));
    m_shop->period(Shop::kEmp, QStringLiteral("2024-03-04 07:00:00"), QStringLiteral("2024-03-04 08:00:00"));
    const SignInCheckResult result =
        CheckNewSignIn(m_folder->db(), Shop::kEmp, at("2024-03-04 07:30:00"), at("2024-03-04 09:30:00"));
    QCOMPARE(result.refusal.message,
             QStringLiteral("Invalid Sign In and Sign Out Range. An existing record with Sign In=") +
                 SignInTimeText(at("2024-03-04 07:00:00")) + QStringLiteral(" and Sign Out=") +
                 SignInTimeText(at("2024-03-04 08:00:00")) +
                 QStringLiteral(" conflicts with your entered data!"));
    QVERIFY(SignInTimeText(at("2024-03-04 07:00:00")).endsWith(QLatin1String(" 07:00:00")));
}

// ---- Time records bound an edited period -----------------------------------------------------

void TestTimeRecordRules::recordBounds_data() {
    // Records as "status|type|start|susp|finish|supervisor" (supervisor: "own", "other" or empty).
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("signIn");
    QTest::addColumn<QString>("signOut");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");

    const QStringList suspended{QStringLiteral("D|I|2024-03-04 08:00:00|2024-03-04 09:00:00||")};
    QTest::newRow("exact bounds") << suspended << "2024-03-04 08:00:00"
                                  << "2024-03-04 09:00:00" << true << ""
                                  << "";
    QTest::newRow("sign-in a second late") << suspended << "2024-03-04 08:00:01"
                                           << "2024-03-04 09:00:00" << false << "08:00:00"
                                           << "09:00:00";
    QTest::newRow("sign-out a second early") << suspended << "2024-03-04 08:00:00"
                                             << "2024-03-04 08:59:59" << false << "08:00:00"
                                             << "09:00:00";
    QTest::newRow("one active record bounds both by its start")
        << QStringList{QStringLiteral("A|I|2024-03-04 08:00:00|||")} << "2024-03-04 07:00:00"
        << "2024-03-04 07:59:59" << false << "08:00:00"
        << "08:00:00";
    QTest::newRow("an active record not first bounds the sign-out")
        << QStringList{suspended.first(), QStringLiteral("A|I|2024-03-04 10:00:00|||")}
        << "2024-03-04 07:00:00"
        << "2024-03-04 09:30:00" << false << "08:00:00"
        << "10:00:00";
    QTest::newRow("finished by the employee himself")
        << QStringList{QStringLiteral("F|I|2024-03-04 08:00:00|2024-03-04 09:00:00|2024-03-04 11:00:00|own")}
        << "2024-03-04 08:00:00"
        << "2024-03-04 10:00:00" << false << "08:00:00"
        << "11:00:00";
    QTest::newRow("finished by another supervisor")
        << QStringList{QStringLiteral(
               "F|I|2024-03-04 08:00:00|2024-03-04 09:00:00|2024-03-04 11:00:00|other")}
        << "2024-03-04 08:00:00"
        << "2024-03-04 10:00:00" << true << ""
        << "";
    QTest::newRow("overhead ends when finished")
        << QStringList{QStringLiteral("F|O|2024-03-04 08:00:00||2024-03-04 11:00:00|")}
        << "2024-03-04 08:00:00"
        << "2024-03-04 10:59:59" << false << "08:00:00"
        << "11:00:00";
    QTest::newRow("hand-entered and contractor records bind nothing")
        << QStringList{QStringLiteral("0|I|2024-03-04 00:00:00|||"),
                       QStringLiteral("X|C|2024-03-04 06:00:00|2024-03-04 18:00:00||")}
        << "2024-03-04 08:00:00"
        << "2024-03-04 09:00:00" << true << ""
        << "";
}

void TestTimeRecordRules::recordBounds() {
    QFETCH(QStringList, records);
    QFETCH(QString, signIn);
    QFETCH(QString, signOut);
    QFETCH(bool, allowed);
    QFETCH(QString, earliest);
    QFETCH(QString, latest);
    m_shop->employee(Shop::kEmp);
    m_shop->operation(10, QStringLiteral("I"));
    m_shop->operation(20, QStringLiteral("O"));
    m_shop->operation(30, QStringLiteral("C"));
    const qint64 p = m_shop->period(Shop::kEmp, QStringLiteral("2024-03-04 07:00:00"));
    for (const QString &r : records) {
        const QStringList f = r.split(u'|');
        const qint64 operNo = f.at(1) == QLatin1String("I") ? 10 : f.at(1) == QLatin1String("O") ? 20 : 30;
        const QVariant supervisor = f.at(5) == QLatin1String("own")     ? QVariant(Shop::kEmp)
                                    : f.at(5) == QLatin1String("other") ? QVariant(qint64(99))
                                                                        : QVariant();
        m_shop->record(Shop::kEmp, 1, operNo, f.at(0), p, f.at(2), f.at(3), f.at(4), supervisor);
    }
    const SignInCheckResult result = CheckEditSignIn(m_folder->db(), Shop::kEmp, Shop::at(qPrintable(signIn)),
                                                     Shop::at(qPrintable(signOut)), p);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.allowed, allowed);
    if (!allowed) {
        const QDateTime first = Shop::at(qPrintable(QStringLiteral("2024-03-04 ") + earliest));
        const QDateTime last = Shop::at(qPrintable(QStringLiteral("2024-03-04 ") + latest));
        QCOMPARE(
            result.refusal.message,
            QStringLiteral("Invalid Sign In and Sign Out Range. Based on employee's Timelog records, Sign In "
                           "should be earlier than or equal to ") +
                SignInTimeText(first) + QStringLiteral(", and Sign Out should be later than or equal to ") +
                SignInTimeText(last) + u'!');
    }
}

void TestTimeRecordRules::editOfAVanishedPeriodIsCritical() {
    const SignInCheckResult result = CheckSignIn(m_folder->db(), QStringLiteral("Edit"), 7,
                                                 at("2024-03-04 07:00:00"), at("2024-03-04 08:00:00"), 41);
    QVERIFY(!result.allowed);
    QVERIFY(result.refusal.critical);
    QCOMPARE(result.refusal.message,
             QStringLiteral("41 record id not found! Sign_in table may need to be fixed!"));
}

void TestTimeRecordRules::trackTimeBounds_data() {
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("expected");
    QTest::newRow("earlier moves the earliest") << "2024-03-04 08:00:00"
                                                << "2024-03-04 07:00:00"
                                                << "earliest"
                                                << "2024-03-04 07:00:00";
    QTest::newRow("later leaves the earliest") << "2024-03-04 08:00:00"
                                               << "2024-03-04 09:00:00"
                                               << "Earliest"
                                               << "2024-03-04 08:00:00";
    QTest::newRow("later moves the latest") << "2024-03-04 08:00:00"
                                            << "2024-03-04 09:00:00"
                                            << "Latest"
                                            << "2024-03-04 09:00:00";
    QTest::newRow("empty changes nothing") << "2024-03-04 08:00:00"
                                           << ""
                                           << "Latest"
                                           << "2024-03-04 08:00:00";
    QTest::newRow("empty bound takes the value") << ""
                                                 << "2024-03-04 09:00:00"
                                                 << "Latest"
                                                 << "2024-03-04 09:00:00";
}

void TestTimeRecordRules::trackTimeBounds() {
    QFETCH(QString, bound);
    QFETCH(QString, value);
    QFETCH(QString, which);
    QFETCH(QString, expected);
    QDateTime b = Shop::at(qPrintable(bound));
    TrackTimeBounds(b, Shop::at(qPrintable(value)), which);
    QCOMPARE(b, Shop::at(qPrintable(expected)));
}

// ---- The editor's fields -------------------------------------------------------------------

void TestTimeRecordRules::validateEntry_data() {
    QTest::addColumn<QDate>("inDate");
    QTest::addColumn<QTime>("inTime");
    QTest::addColumn<QDate>("outDate");
    QTest::addColumn<QTime>("outTime");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");

    const QDate day(2024, 3, 4);
    const QTime seven(7, 0);
    const QTime three(15, 0);
    QTest::newRow("sign-in date blank") << QDate() << seven << day << three
                                        << "Sign In Date may not be blank!" << int(SignInField::SignInDate);
    QTest::newRow("sign-in time blank")
        << day << QTime() << day << three << "Sign In Time may not be blank!" << int(SignInField::SignInTime);
    QTest::newRow("sign-out date blank")
        << day << seven << QDate() << three << "Sign Out Date may not be blank!"
        << int(SignInField::SignOutDate);
    QTest::newRow("sign-out time blank")
        << day << seven << day << QTime() << "Sign Out Time may not be blank!"
        << int(SignInField::SignOutTime);
    QTest::newRow("equal") << day << seven << day << seven
                           << "Sign In may not be later than or equal to Sign Out!"
                           << int(SignInField::SignInDate);
    QTest::newRow("backwards") << day << three << day << seven
                               << "Sign In may not be later than or equal to Sign Out!"
                               << int(SignInField::SignInDate);
    QTest::newRow("sign-out today") << QDate(2024, 3, 9) << seven << QDate(2024, 3, 10) << QTime(0, 0)
                                    << "Sign In record may be added or changed for past dates only!"
                                    << int(SignInField::SignInDate);
    QTest::newRow("ends a second before today") << QDate(2024, 3, 9) << seven << QDate(2024, 3, 9)
                                                << QTime(23, 59, 59) << "" << int(SignInField::None);
    QTest::newRow("over midnight") << QDate(2024, 3, 3) << QTime(22, 0) << day << QTime(6, 0) << ""
                                   << int(SignInField::None);
}

void TestTimeRecordRules::validateEntry() {
    QFETCH(QDate, inDate);
    QFETCH(QTime, inTime);
    QFETCH(QDate, outDate);
    QFETCH(QTime, outTime);
    QFETCH(QString, message);
    QFETCH(int, field);
    const SignInProblem problem = ValidateSignInEntry({inDate, inTime, outDate, outTime}, QDate(2024, 3, 10));
    QCOMPARE(problem.message, message);
    QCOMPARE(int(problem.field), field);
}

// ---- Saving a period -------------------------------------------------------------------------

void TestTimeRecordRules::editClosesTheActiveRecordByTheEngineRules() {
    m_shop->build();
    QCOMPARE(m_shop->operHours(), 75);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("9.3750"));
    QCOMPARE(m_shop->openJobs(), 1);

    const SignInSaveResult result =
        SaveSignInPeriod(m_folder->db(), QStringLiteral("Edit"), Shop::kEmp, m_shop->p,
                         at("2024-03-04 07:00:00"), at("2024-03-04 11:15:00"));
    QVERIFY2(result.outcome == SignInSaveOutcome::Saved, qPrintable(result.error + result.refusal.message));
    QCOMPARE(result.closedRows, 1);
    QCOMPARE(SignInRowsClosedText(result.closedRows),
             QStringLiteral("1 record(s) updated in Timelog. Job cost and time have been adjusted!"));
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("D"));
    QCOMPARE(m_shop->recordHours(m_shop->r2), 350);
    QCOMPARE(m_shop->operHours(), 425);
    QCOMPARE(m_shop->totalHours(), 425);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("53.1250"));
    QCOMPARE(m_shop->operStatus(), QStringLiteral("D"));
    QCOMPARE(m_shop->openJobs(), 0);
    QCOMPARE(m_shop->signedIn(), 0);
    QVERIFY(result.signedOut);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {m_shop->p}).toString(),
        QStringLiteral("2024-03-04 11:15:00"));

    // The roll-up and a recomputation from the whole time log agree.
    {
        Transaction transaction(m_folder->db());
        QString error;
        QVERIFY2(RecalcJobCost(m_folder->db(), Shop::kJob, nullptr, &error), qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(m_shop->operHours(), 425);
    QCOMPARE(m_shop->totalHours(), 425);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("53.1250"));
}

void TestTimeRecordRules::editBeforeTheActiveStartIsRefused() {
    m_shop->build();
    const SignInSaveResult result =
        SaveSignInPeriod(m_folder->db(), QStringLiteral("Edit"), Shop::kEmp, m_shop->p,
                         at("2024-03-04 07:00:00"), at("2024-03-04 07:40:00"));
    QVERIFY(result.outcome == SignInSaveOutcome::Refused);
    QVERIFY2(result.refusal.message.contains(SignInTimeText(at("2024-03-04 07:45:00"))),
             qPrintable(result.refusal.message));
    QVERIFY(result.refusal.message.contains(QLatin1String("07:45:00")));
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("A"));
    QCOMPARE(m_shop->shopCost(), QStringLiteral("9.3750"));
    QCOMPARE(m_shop->signedIn(), 1);
    QVERIFY(m_shop->value(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {m_shop->p}).isNull());
}

void TestTimeRecordRules::editClosingKeepsThePartsOfTheActiveRecord() {
    m_shop->build();
    // Parts corrected in the office while the record still runs, and still to be reported.
    QCOMPARE(SavePartsQuantities(m_folder->db(), m_shop->r2, 5, 1), PartsOutcome::Done);
    m_folder->exec(QStringLiteral("UPDATE TimeLog SET PartsFlag = 1 WHERE ID = ?"), {m_shop->r2});

    const SignInSaveResult result =
        SaveSignInPeriod(m_folder->db(), QStringLiteral("Edit"), Shop::kEmp, m_shop->p,
                         at("2024-03-04 07:00:00"), at("2024-03-04 11:15:00"));
    QVERIFY2(result.outcome == SignInSaveOutcome::Saved, qPrintable(result.error + result.refusal.message));
    QCOMPARE(result.closedRows, 1);
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("D"));
    const QVariantList id{m_shop->r2};
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), id).toLongLong(), 5);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsScrap FROM TimeLog WHERE ID = ?"), id).toLongLong(),
             1);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), id).toLongLong(), 1);
}

void TestTimeRecordRules::newPeriodGetsItsOwnKeyAndClosesNothing() {
    m_shop->build();
    // A later period of the employee with a higher key than the one about to be added could not
    // be told apart by "the highest ID"; the new one's own key is taken.
    const SignInSaveResult result = SaveSignInPeriod(m_folder->db(), QStringLiteral("New"), Shop::kEmp, 0,
                                                     at("2024-03-01 07:00:00"), at("2024-03-01 15:00:00"));
    QVERIFY2(result.outcome == SignInSaveOutcome::Saved, qPrintable(result.error + result.refusal.message));
    QVERIFY(result.signID != m_shop->p);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT Sign_In FROM Sign_In WHERE ID = ?"), {result.signID}).toString(),
        QStringLiteral("2024-03-01 07:00:00"));
    QCOMPARE(result.closedRows, 0);
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("A"));
    QCOMPARE(m_shop->signedIn(), 1);
    // Overlapping the open period's start: refused, and nothing added.
    const SignInSaveResult overlapping =
        SaveSignInPeriod(m_folder->db(), QStringLiteral("New"), Shop::kEmp, 0, at("2024-03-04 06:00:00"),
                         at("2024-03-04 07:00:00"));
    QVERIFY(overlapping.outcome == SignInSaveOutcome::Refused);
    QCOMPARE(m_shop->count(QStringLiteral("Sign_In")), 2);
}

void TestTimeRecordRules::olderPeriodEditLeavesSignedIn() {
    m_shop->build();
    const qint64 older = m_shop->period(Shop::kEmp, QStringLiteral("2024-03-01 07:00:00"),
                                        QStringLiteral("2024-03-01 15:00:00"));
    const SignInSaveResult result =
        SaveSignInPeriod(m_folder->db(), QStringLiteral("Edit"), Shop::kEmp, older, at("2024-03-01 06:30:00"),
                         at("2024-03-01 15:00:00"));
    QVERIFY(result.outcome == SignInSaveOutcome::Saved);
    QVERIFY(!result.signedOut);
    QCOMPARE(m_shop->signedIn(), 1);
}

void TestTimeRecordRules::failedCloseLeavesNothing() {
    m_shop->build();
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Job"), QStringLiteral("UPDATE"),
                          QStringLiteral("job locked"), {}, &error),
             qPrintable(error));
    const SignInSaveResult result =
        SaveSignInPeriod(m_folder->db(), QStringLiteral("Edit"), Shop::kEmp, m_shop->p,
                         at("2024-03-04 07:00:00"), at("2024-03-04 11:15:00"));
    QVERIFY(result.outcome == SignInSaveOutcome::Failed);
    QVERIFY2(result.error.contains(QLatin1String("job locked")), qPrintable(result.error));
    QVERIFY(m_shop->value(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {m_shop->p}).isNull());
    QCOMPARE(m_shop->recordStatus(m_shop->r2), QStringLiteral("A"));
    QCOMPARE(m_shop->operHours(), 75);
    QCOMPARE(m_shop->operStatus(), QStringLiteral("A"));
    QCOMPARE(m_shop->openJobs(), 1);
    QCOMPARE(m_shop->signedIn(), 1);
}

// ---- Hand-entered records --------------------------------------------------------------------

void TestTimeRecordRules::parseHundredths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: refused
    QTest::newRow("two decimals") << "3.50" << 350;
    QTest::newRow("one decimal") << "3.5" << 350;
    QTest::newRow("whole") << "4" << 400;
    QTest::newRow("point only after") << "4." << 400;
    QTest::newRow("leading point") << ".25" << 25;
    QTest::newRow("float trap") << "0.29" << 29;
    QTest::newRow("float trap 2") << "23.99" << 2399;
    QTest::newRow("blanks around") << " 1.01 " << 101;
    QTest::newRow("three decimals") << "1.005" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("point") << "." << -1;
    QTest::newRow("minus") << "-1" << -1;
    QTest::newRow("two points") << "1.2.3" << -1;
    QTest::newRow("letters") << "1h" << -1;
}

void TestTimeRecordRules::parseHundredths() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ParseHundredths(text).value_or(-1), expected);
}

void TestTimeRecordRules::validateHandEntry_data() {
    QTest::addColumn<qint64>("empID");
    QTest::addColumn<bool>("overhead");
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("oper");
    QTest::addColumn<qint64>("signID");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");

    const QString timeAmount = QStringLiteral("You must enter a valid time amount!");
    QTest::newRow("filled") << qint64(7) << false << "1"
                            << "10" << qint64(3) << "3.50"
                            << "" << int(HandEntryField::None);
    QTest::newRow("no employee") << qint64(0) << false << "1"
                                 << "10" << qint64(3) << "3.50"
                                 << "You must enter an employee ID!" << int(HandEntryField::Employee);
    QTest::newRow("no job") << qint64(7) << false << " "
                            << "10" << qint64(3) << "3.50"
                            << "You must enter a Job Number!" << int(HandEntryField::Job);
    QTest::newRow("overhead needs no job") << qint64(7) << true << ""
                                           << "20" << qint64(3) << "1"
                                           << "" << int(HandEntryField::None);
    QTest::newRow("no operation") << qint64(7) << false << "1"
                                  << "" << qint64(3) << "3.50"
                                  << "You must enter an Operation!" << int(HandEntryField::Operation);
    QTest::newRow("no date") << qint64(7) << false << "1"
                             << "10" << qint64(0) << "3.50"
                             << "You must enter a Date!" << int(HandEntryField::Date);
    QTest::newRow("no hours") << qint64(7) << false << "1"
                              << "10" << qint64(3) << "" << timeAmount << int(HandEntryField::Hours);
    QTest::newRow("zero hours") << qint64(7) << false << "1"
                                << "10" << qint64(3) << "0.00" << timeAmount << int(HandEntryField::Hours);
    QTest::newRow("least") << qint64(7) << false << "1"
                           << "10" << qint64(3) << "0.01"
                           << "" << int(HandEntryField::None);
    QTest::newRow("most") << qint64(7) << false << "1"
                          << "10" << qint64(3) << "23.99"
                          << "" << int(HandEntryField::None);
    QTest::newRow("a whole day") << qint64(7) << false << "1"
                                 << "10" << qint64(3) << "24" << timeAmount << int(HandEntryField::Hours);
    QTest::newRow("thousandths") << qint64(7) << false << "1"
                                 << "10" << qint64(3) << "1.005" << timeAmount << int(HandEntryField::Hours);
}

void TestTimeRecordRules::validateHandEntry() {
    QFETCH(qint64, empID);
    QFETCH(bool, overhead);
    QFETCH(QString, job);
    QFETCH(QString, oper);
    QFETCH(qint64, signID);
    QFETCH(QString, hours);
    QFETCH(QString, message);
    QFETCH(int, field);
    const HandEntryProblem problem = ValidateHandEntry({empID, overhead, job, oper, signID, hours});
    QCOMPARE(problem.message, message);
    QCOMPARE(int(problem.field), field);
}

void TestTimeRecordRules::handEntryOnThePeriod() {
    m_shop->build();
    const HandEntry entry{Shop::kEmp,           false,     QStringLiteral("1"),
                          QStringLiteral("10"), m_shop->p, QStringLiteral("3.50")};
    const HandEntryResult result = AddHandEnteredTime(m_folder->db(), entry, false);
    QVERIFY2(result.outcome == HandEntryOutcome::Saved, qPrintable(result.error + result.problem.message));
    QCOMPARE(m_shop->recordStatus(result.timeLogID), QStringLiteral("0"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT StartDate FROM TimeLog WHERE ID = ?"), {result.timeLogID})
                 .toString(),
             QStringLiteral("2024-03-04 00:00:00"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT SignID FROM TimeLog WHERE ID = ?"), {result.timeLogID})
                 .toLongLong(),
             m_shop->p);
    QCOMPARE(m_shop->recordHours(result.timeLogID), 350);
    QCOMPARE(m_shop->operHours(), 425);
    QCOMPARE(m_shop->totalHours(), 425);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("53.1250"));
    // Entered closed: the employee's open work and the operation's status stay.
    QCOMPARE(m_shop->openJobs(), 1);
    QCOMPARE(m_shop->operStatus(), QStringLiteral("A"));

    QVERIFY(DeleteTimeLogRow(m_folder->db(), result.timeLogID).done());
    QCOMPARE(m_shop->operHours(), 75);
    QCOMPARE(m_shop->totalHours(), 75);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("9.3750"));
}

void TestTimeRecordRules::handEntryRefusals_data() {
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("oper");
    QTest::addColumn<bool>("overhead");
    QTest::addColumn<bool>("otherPeriod");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");
    QTest::newRow("unknown job") << "99"
                                 << "10" << false << false << "Job Number 99 does not exist!"
                                 << int(HandEntryField::Job);
    QTest::newRow("operation not on the job")
        << "1"
        << "20" << false << false << "Operation 20 is not an operation of Job Number 1!"
        << int(HandEntryField::Operation);
    QTest::newRow("contractor operation")
        << "1"
        << "30" << false << false << "Operation 30 is not an operation of Job Number 1!"
        << int(HandEntryField::Operation);
    QTest::newRow("unknown operation")
        << "1"
        << "77" << false << false << "Operation 77 is not an operation of Job Number 1!"
        << int(HandEntryField::Operation);
    QTest::newRow("in-house operation as overhead")
        << ""
        << "10" << true << false << "Operation 10 is not an overhead operation!"
        << int(HandEntryField::Operation);
    QTest::newRow("another employee's period")
        << "1"
        << "10" << false << true << "You must enter a Date!" << int(HandEntryField::Date);
}

void TestTimeRecordRules::handEntryRefusals() {
    QFETCH(QString, job);
    QFETCH(QString, oper);
    QFETCH(bool, overhead);
    QFETCH(bool, otherPeriod);
    QFETCH(QString, message);
    QFETCH(int, field);
    m_shop->build();
    m_shop->operation(20, QStringLiteral("O"));
    m_shop->operation(30, QStringLiteral("C"));
    m_shop->jobOper(Shop::kJob, 2, 30, 0);
    m_shop->employee(8);
    const qint64 other = m_shop->period(8, QStringLiteral("2024-03-04 07:00:00"));
    const qint64 records = m_shop->count(QStringLiteral("TimeLog"));
    const HandEntryResult result = AddHandEnteredTime(
        m_folder->db(),
        {Shop::kEmp, overhead, job, oper, otherPeriod ? other : m_shop->p, QStringLiteral("1")}, true);
    QVERIFY(result.outcome == HandEntryOutcome::Refused);
    QCOMPARE(result.problem.message, message);
    QCOMPARE(int(result.problem.field), field);
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), records);
}

void TestTimeRecordRules::sequentialJobAsksAndConverts() {
    m_shop->build();
    m_folder->exec(QStringLiteral("UPDATE Job SET OrderRequired = 1 WHERE JobNo = ?"), {Shop::kJob});
    const HandEntry entry{Shop::kEmp,           false,     QStringLiteral("1"),
                          QStringLiteral("10"), m_shop->p, QStringLiteral("1")};
    const qint64 records = m_shop->count(QStringLiteral("TimeLog"));
    QVERIFY(AddHandEnteredTime(m_folder->db(), entry, false).outcome == HandEntryOutcome::AskSequential);
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), records);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OrderRequired FROM Job WHERE JobNo = 1")).toLongLong(), 1);
    QVERIFY(AddHandEnteredTime(m_folder->db(), entry, true).outcome == HandEntryOutcome::Saved);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OrderRequired FROM Job WHERE JobNo = 1")).toLongLong(), 0);
    // Converted once, it is asked no more.
    QVERIFY(AddHandEnteredTime(m_folder->db(), entry, false).outcome == HandEntryOutcome::Saved);
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), records + 2);
}

void TestTimeRecordRules::overheadHandEntryChangesNoJob() {
    m_shop->build();
    m_shop->operation(20, QStringLiteral("O"));
    const HandEntryResult result = AddHandEnteredTime(
        m_folder->db(), {Shop::kEmp, true, QString(), QStringLiteral("20"), m_shop->p, QStringLiteral("2")},
        false);
    QVERIFY2(result.outcome == HandEntryOutcome::Saved, qPrintable(result.error + result.problem.message));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT JobNo FROM TimeLog WHERE ID = ?"), {result.timeLogID})
                 .toLongLong(),
             0);
    QCOMPARE(m_shop->totalHours(), 75);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("9.3750"));
}

void TestTimeRecordRules::failedHandEntryLeavesNothing() {
    m_shop->build();
    m_folder->exec(QStringLiteral("UPDATE Job SET OrderRequired = 1 WHERE JobNo = ?"), {Shop::kJob});
    QString error;
    // The record is written and the job converted before the recomputation fails.
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobOper"), QStringLiteral("UPDATE"),
                          QStringLiteral("operation locked"), {}, &error),
             qPrintable(error));
    const qint64 records = m_shop->count(QStringLiteral("TimeLog"));
    const HandEntryResult result = AddHandEnteredTime(
        m_folder->db(),
        {Shop::kEmp, false, QStringLiteral("1"), QStringLiteral("10"), m_shop->p, QStringLiteral("3.5")},
        true);
    QVERIFY(result.outcome == HandEntryOutcome::Failed);
    QVERIFY2(result.error.contains(QLatin1String("operation locked")), qPrintable(result.error));
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), records);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OrderRequired FROM Job WHERE JobNo = 1")).toLongLong(), 1);
    QCOMPARE(m_shop->totalHours(), 75);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("9.3750"));
}

// ---- Parts quantities ----------------------------------------------------------------------

void TestTimeRecordRules::readPartsQuantity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("digits") << "12" << 12.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("leading blanks") << "  7" << 7.0;
    QTest::newRow("pasted negative") << "-3" << -3.0;
    QTest::newRow("no leading digits") << "x3" << 0.0;
    QTest::newRow("trailing junk") << "4a" << 4.0;
}

void TestTimeRecordRules::readPartsQuantity() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ReadPartsQuantity(text), expected);
}

void TestTimeRecordRules::partsKeepThePendingFlag() {
    m_shop->build();
    m_folder->exec(
        QStringLiteral("UPDATE TimeLog SET PartsFlag = 1, PartsQty = NULL, PartsScrap = NULL WHERE ID = ?"),
        {m_shop->r1});
    PartsQuantities loaded;
    QVERIFY(LoadPartsQuantities(m_folder->db(), m_shop->r1, &loaded) == PartsOutcome::Done);
    QCOMPARE(loaded.partsQty, QString());
    QCOMPARE(loaded.partsScrap, QString());
    QVERIFY(SavePartsQuantities(m_folder->db(), m_shop->r1, 3, 1) == PartsOutcome::Done);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
             3);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT PartsScrap FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(),
        1);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {m_shop->r1}).toInt(), 1);
    // Hours and cost stay.
    QCOMPARE(m_shop->recordHours(m_shop->r1), 75);
    QCOMPARE(m_shop->shopCost(), QStringLiteral("9.3750"));
}

void TestTimeRecordRules::partsOfAMissingRecord() {
    PartsQuantities loaded;
    QVERIFY(LoadPartsQuantities(m_folder->db(), 404, &loaded) == PartsOutcome::NotFound);
    QVERIFY(SavePartsQuantities(m_folder->db(), 404, 1, 0) == PartsOutcome::NotFound);
}

QTEST_MAIN(TestTimeRecordRules)
#include "tst_timerecordrules.moc"
