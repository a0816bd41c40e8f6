#include "Dialect.h"
#include "ReportEngine.h"
#include "SelectionFormula.h"
#include "Statements.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TimeRecordCriteria.h"

#include <QSqlRecord>
#include <QtTest>

Q_DECLARE_METATYPE(NamedSpan)
Q_DECLARE_METATYPE(TimeRecordType)

namespace {

QList<qint64> ids(const QSqlDatabase &db, const QString &sql, const QVariantList &values) {
    QSqlQuery query(db);
    QString error;
    if (!RunStatement(query, sql, values, &error))
        qWarning("%s", qPrintable(error));
    QList<qint64> found;
    while (query.next())
        found << query.value(0).toLongLong();
    std::sort(found.begin(), found.end());
    return found;
}

// Every field of the tables the time report selects on, as the report engine allows them.
QStringList reportFields(const QSqlDatabase &db) {
    QStringList fields;
    for (const QString &table :
         {QStringLiteral("TimeLog"), QStringLiteral("Employee"), QStringLiteral("Sign_In")}) {
        const QSqlRecord record = TableRecord(db, table);
        for (int i = 0; i < record.count(); ++i)
            fields << table + QLatin1Char('.') + record.fieldName(i);
    }
    return fields;
}

// The rows a formula selects, through the report engine's translator, over the joins of the time
// report.
QList<qint64> formulaIds(const QSqlDatabase &db, const QString &select, const QString &formula) {
    const auto translated = TranslateFormula(formula, reportFields(db));
    if (const auto *error = std::get_if<FormulaError>(&translated)) {
        qWarning("%s", qPrintable(error->message));
        return {};
    }
    const SqlCondition &condition = std::get<SqlCondition>(translated);
    return ids(db, select + QStringLiteral(" WHERE (") + condition.clause + QLatin1Char(')'),
               condition.values);
}

} // namespace

class TestTimeRecordCriteria : public QObject {
    Q_OBJECT
private slots:
    void namedSpans_data();
    void namedSpans();
    void typedSpans_data();
    void typedSpans();
    void listTexts();

    void initTestCase();
    void sameRows_data();
    void sameRows();
    void formulasRunInTheShippedReport();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    QMap<QString, qint64> m_time; // time records by a name
    QMap<QString, qint64> m_sign; // sign-in periods by a name
};

void TestTimeRecordCriteria::namedSpans_data() {
    QTest::addColumn<NamedSpan>("span");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    const QDate mid(2024, 3, 16);
    QTest::newRow("today") << NamedSpan::Today << mid << mid << mid;
    QTest::newRow("yesterday") << NamedSpan::Yesterday << mid << QDate(2024, 3, 15) << QDate(2024, 3, 15);
    QTest::newRow("yesterday on the 1st")
        << NamedSpan::Yesterday << QDate(2024, 3, 1) << QDate(2024, 2, 29) << QDate(2024, 2, 29);
    QTest::newRow("yesterday on new year's day")
        << NamedSpan::Yesterday << QDate(2025, 1, 1) << QDate(2024, 12, 31) << QDate(2024, 12, 31);
    QTest::newRow("previous 7 days: eight days")
        << NamedSpan::Previous7Days << mid << QDate(2024, 3, 9) << mid;
    QTest::newRow("previous 14 days over a month end")
        << NamedSpan::Previous14Days << QDate(2024, 3, 5) << QDate(2024, 2, 20) << QDate(2024, 3, 5);
    QTest::newRow("current month, leap february")
        << NamedSpan::CurrentMonth << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("current month, plain february")
        << NamedSpan::CurrentMonth << QDate(2023, 2, 28) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
    QTest::newRow("last month in january")
        << NamedSpan::LastMonth << QDate(2024, 1, 31) << QDate(2023, 12, 1) << QDate(2023, 12, 31);
    QTest::newRow("last month is a leap february")
        << NamedSpan::LastMonth << QDate(2024, 3, 31) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
}

void TestTimeRecordCriteria::namedSpans() {
    QFETCH(NamedSpan, span);
    QFETCH(QDate, today);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const DaySpan days = NamedSpanDays(span, today);
    QCOMPARE(days.first, first);
    QCOMPARE(days.last, last);
    QVERIFY(days.isValid());
}

void TestTimeRecordCriteria::typedSpans_data() {
    QTest::addColumn<QDate>("date1");
    QTest::addColumn<QDate>("date2");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    const QDate a(2024, 3, 4), b(2024, 3, 9);
    QTest::newRow("one day") << a << QDate() << a << a;
    QTest::newRow("forward") << a << b << a << b;
    QTest::newRow("backward") << b << a << a << b;
    QTest::newRow("same day twice") << a << a << a << a;
}

void TestTimeRecordCriteria::typedSpans() {
    QFETCH(QDate, date1);
    QFETCH(QDate, date2);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QCOMPARE(TypedSpanDays(date1, date2), (DaySpan{first, last}));
}

void TestTimeRecordCriteria::listTexts() {
    QCOMPARE(TimeRecordTypeItems(),
             (QStringList{"All Records", "Active Records", "Suspended Records", "Finished Records"}));
    QCOMPARE(NamedSpanItems(), (QStringList{"Today", "Yesterday", "Previous 7 Days", "Previous 14 Days",
                                            "Current Month", "Last Month"}));
    // The earlier day comes first in the SQL and in the formula, whichever way the span was typed.
    TimeRecordCriteria criteria{7, TypedSpanDays(QDate(2024, 3, 9), QDate(2024, 3, 4)), TimeRecordType::All};
    QCOMPARE(TimeLogLoadQuery(criteria).values, (QVariantList{7, "2024-03-04", "2024-03-10"}));
    QCOMPARE(TimeLogSelectionFormula(criteria),
             QStringLiteral("{Employee.EmpID} = 7 and date({TimeLog.StartDate}) in date(2024,03,04) to "
                            "date(2024,03,09) and {TimeLog.Status} like '*'"));
    QCOMPARE(SignInSelectionFormula(criteria),
             QStringLiteral("{Employee.EmpID} = 7 and date({Sign_In.Sign_In}) in date(2024,03,04) to "
                            "date(2024,03,09)"));
}

void TestTimeRecordCriteria::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    for (const qint64 empID : {7, 8})
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) "
                                      "VALUES (?, 'Ann', 'Smith', 'Active')"),
                       {empID});
    const auto period = [this](const QString &name, qint64 empID, const char *in, const QVariant &out) {
        m_sign[name] = m_folder->insert(
            QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (?, ?, ?)"),
            {empID, QString::fromLatin1(in), out}, QStringLiteral("ID"));
    };
    const QVariant none(QMetaType(QMetaType::QString));
    period("feb29", 7, "2024-02-29 23:00:00", QStringLiteral("2024-03-01 01:00:00"));
    period("mar01", 7, "2024-03-01 00:00:00", QStringLiteral("2024-03-01 08:00:00"));
    period("mar04", 7, "2024-03-04 07:00:00", none);
    period("mar31", 7, "2024-03-31 23:59:59", QStringLiteral("2024-04-01 02:00:00"));
    period("apr01", 7, "2024-04-01 00:00:00", QStringLiteral("2024-04-01 04:00:00"));
    period("other", 8, "2024-03-04 07:00:00", QStringLiteral("2024-03-04 15:00:00"));
    const auto record = [this](const QString &name, qint64 empID, const QVariant &status, const char *start,
                               const QString &period) {
        m_time[name] = m_folder->insert(
            QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, StartDate, SignID) "
                           "VALUES (?, 0, 1, ?, ?, ?)"),
            {empID, status, QString::fromLatin1(start), m_sign.value(period)}, QStringLiteral("ID"));
    };
    record("feb29 D", 7, QStringLiteral("D"), "2024-02-29 23:59:59", "feb29");
    record("mar01 F", 7, QStringLiteral("F"), "2024-03-01 00:00:00", "feb29");
    record("mar01 hand", 7, QStringLiteral("0"), "2024-03-01 00:00:00", "mar01");
    record("mar04 A", 7, QStringLiteral("A"), "2024-03-04 07:00:00", "mar04");
    record("mar04 D", 7, QStringLiteral("D"), "2024-03-04 07:45:00", "mar04");
    record("mar04 contractor", 7, QStringLiteral("U"), "2024-03-04 09:00:00", "mar04");
    record("mar04 no status", 7, none, "2024-03-04 10:00:00", "mar04");
    record("mar31 F", 7, QStringLiteral("F"), "2024-03-31 23:59:59", "mar31");
    record("apr01 D", 7, QStringLiteral("D"), "2024-04-01 00:00:00", "apr01");
    record("other D", 8, QStringLiteral("D"), "2024-03-04 08:00:00", "other");
}

void TestTimeRecordCriteria::sameRows_data() {
    QTest::addColumn<QDate>("date1");
    QTest::addColumn<QDate>("date2");
    QTest::addColumn<TimeRecordType>("type");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("periods");
    const QDate feb29(2024, 2, 29), mar1(2024, 3, 1), mar4(2024, 3, 4), mar31(2024, 3, 31);
    QTest::newRow("one day, all") << mar4 << QDate() << TimeRecordType::All
                                  << QStringList{"mar04 A", "mar04 D", "mar04 contractor"}
                                  << QStringList{"mar04"};
    QTest::newRow("one day, active") << mar4 << QDate() << TimeRecordType::Active << QStringList{"mar04 A"}
                                     << QStringList{"mar04"};
    QTest::newRow("first of the month, all") << mar1 << QDate() << TimeRecordType::All
                                             << QStringList{"mar01 F", "mar01 hand"} << QStringList{"mar01"};
    QTest::newRow("march, suspended") << mar1 << mar31 << TimeRecordType::Suspended << QStringList{"mar04 D"}
                                      << QStringList{"mar01", "mar04", "mar31"};
    QTest::newRow("march backwards, finished")
        << mar31 << mar1 << TimeRecordType::Finished << QStringList{"mar01 F", "mar31 F"}
        << QStringList{"mar01", "mar04", "mar31"};
    QTest::newRow("leap day to the 1st, all")
        << feb29 << mar1 << TimeRecordType::All << QStringList{"feb29 D", "mar01 F", "mar01 hand"}
        << QStringList{"feb29", "mar01"};
    QTest::newRow("a day without records")
        << QDate(2024, 3, 2) << QDate() << TimeRecordType::All << QStringList{} << QStringList{};
}

void TestTimeRecordCriteria::sameRows() {
    QFETCH(QDate, date1);
    QFETCH(QDate, date2);
    QFETCH(TimeRecordType, type);
    QFETCH(QStringList, records);
    QFETCH(QStringList, periods);
    const QSqlDatabase db = m_folder->db();
    const TimeRecordCriteria criteria{7, TypedSpanDays(date1, date2), type};

    QList<qint64> expectedRecords, expectedPeriods;
    for (const QString &name : records)
        expectedRecords << m_time.value(name);
    for (const QString &name : periods)
        expectedPeriods << m_sign.value(name);
    std::sort(expectedRecords.begin(), expectedRecords.end());
    std::sort(expectedPeriods.begin(), expectedPeriods.end());

    const TimeRecordQuery timeLog = TimeLogLoadQuery(criteria);
    QCOMPARE(ids(db, QStringLiteral("SELECT ID FROM (") + timeLog.sql + QStringLiteral(") AS loaded"),
                 timeLog.values),
             expectedRecords);
    QCOMPARE(formulaIds(db,
                        QStringLiteral("SELECT TimeLog.ID FROM TimeLog JOIN Employee ON Employee.EmpID = "
                                       "TimeLog.EmpID LEFT JOIN Sign_In ON Sign_In.ID = TimeLog.SignID"),
                        TimeLogSelectionFormula(criteria)),
             expectedRecords);

    const TimeRecordQuery signIn = SignInLoadQuery(criteria);
    QCOMPARE(ids(db, QStringLiteral("SELECT ID FROM (") + signIn.sql + QStringLiteral(") AS loaded"),
                 signIn.values),
             expectedPeriods);
    QCOMPARE(formulaIds(db,
                        QStringLiteral("SELECT Sign_In.ID FROM Sign_In JOIN Employee ON Employee.EmpID = "
                                       "Sign_In.EmpID"),
                        SignInSelectionFormula(criteria)),
             expectedPeriods);
}

void TestTimeRecordCriteria::formulasRunInTheShippedReport() {
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Time_Records.rpt")));
    const TimeRecordCriteria criteria{7, TypedSpanDays(QDate(2024, 3, 31), QDate(2024, 3, 1)),
                                      TimeRecordType::Finished};
    for (const QString &formula : {TimeLogSelectionFormula(criteria), SignInSelectionFormula(criteria)}) {
        const ReportRun run = RunReport(QStringLiteral("Time_Records.rpt"), formula);
        QVERIFY2(codeOf(run) == ReportCode::Success, qPrintable(detailOf(run)));
    }
    const ReportRun run = RunReport(QStringLiteral("Time_Records.rpt"), TimeLogSelectionFormula(criteria));
    QVERIFY(reportOf(run)->plainText().contains(QStringLiteral("2 record(s)")));
}

QTEST_MAIN(TestTimeRecordCriteria)
#include "tst_timerecordcriteria.moc"
