#include "Criteria.h"

#include "SelectionFormula.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"

#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const QStringList kFields = {
    QStringLiteral("Job.JobNo"), QStringLiteral("Job.PONo"), QStringLiteral("Job.PartNo"),
    QStringLiteral("Job.Description"), QStringLiteral("Job.Quantity"), QStringLiteral("Job.InvoiceEach"),
    QStringLiteral("Job.JobDueDate"), QStringLiteral("Job.Shipped"), QStringLiteral("TimeLog.EmpID"),
    QStringLiteral("TimeLog.Status"), QStringLiteral("TimeLog.StartDate"),
    QStringLiteral("TimeLog.AccumTime"), QStringLiteral("Job.CustID"), QStringLiteral("Customer.CustID"),
    QStringLiteral("Customer.Company"),
    // Allowed by mistake; still refused, as they are no plain identifiers.
    QStringLiteral("Job.Part No"), QStringLiteral("Odd.Qu\"ote"), QStringLiteral("NoTable")};

using V = CriteriaValue;
using Op = CriteriaOperator;

CriteriaCondition cond(const QString &field, Op op, QList<CriteriaValue> values) {
    return CriteriaCondition{field, op, std::move(values)};
}

// The condition on a field of another table, selecting through its keys.
CriteriaCondition through(CriteriaCondition condition, const QString &inKey, const QString &ofKey) {
    condition.inKey = inKey;
    condition.ofKey = ofKey;
    return condition;
}

// Criteria over kFields from the given conditions; a refused one leaves the criteria invalid, and the
// test that uses it says so.
Criteria criteria(const QList<CriteriaCondition> &conditions) {
    Criteria result(kFields);
    for (const CriteriaCondition &condition : conditions)
        result.add(condition);
    return result;
}

QDateTime at(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

Q_DECLARE_METATYPE(Criteria)
Q_DECLARE_METATYPE(CriteriaValue)
Q_DECLARE_METATYPE(CriteriaCondition)

class TestCriteria : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sameRowsBothWays_data();
    void sameRowsBothWays();
    void writtenForms_data();
    void writtenForms();
    void rangesEarlierEndFirst_data();
    void rangesEarlierEndFirst();
    void typedValuesAreBound_data();
    void typedValuesAreBound();
    void refused_data();
    void refused();
    void firstRefusalIsKept();
    void bareNamesAndSubSelects_data();
    void bareNamesAndSubSelects();

private:
    QList<qlonglong> select(const QString &table, const QString &clause, const QVariantList &values) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestCriteria::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    const QVariant null;
    const QString job = QStringLiteral(
        "INSERT INTO Job (JobNo, PONo, PartNo, Description, Quantity, InvoiceEach, JobDueDate, Shipped) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    m_folder->exec(job, {1, "A'B", "AB-100", "Bracket", 10, 12.5, "2024-01-01 00:00:00", 1});
    m_folder->exec(job, {2, "ab", "ab-200", "shaft", 5, 0.1, "2024-01-31", 0});
    m_folder->exec(job, {3, "{Job.JobNo}", "XY-100", "Plate", 0, null, "2024-01-31 23:59:59", 0});
    m_folder->exec(job, {4, null, "XY-2000", "ORDER", null, -3.25, "2024-02-01 00:00:00", 0});
    m_folder->exec(job, {5, "x\"y -- ", "Z", "Pin", 7, 1234.5678, "2023-12-31 23:59:59", 1});
    // Yes stored as -1, as older data may hold it: any non-zero value is yes.
    m_folder->exec(job, {6, "B", null, "\u00C9lan", 3, 12.5, null, -1});

    const QString time = QStringLiteral(
        "INSERT INTO TimeLog (ID, EmpID, Status, StartDate, AccumTime) VALUES (?, ?, ?, ?, ?)");
    m_folder->exec(time, {1, 7, "A", "2024-03-05 06:00:00", 1.5});
    m_folder->exec(time, {2, 7, "f", "2024-03-05", 2.0});
    m_folder->exec(time, {3, 7, "S", "2024-03-06 23:59:59", 0.25});
    m_folder->exec(time, {4, 8, "F", "2024-03-07 00:00:00", 8.0});
    m_folder->exec(time, {5, 7, null, null, 0.0});
    m_folder->exec(time, {6, 7, "0", "2024-03-04 23:59:59", 3.0});
}

void TestCriteria::cleanupTestCase() {
    m_folder.reset();
}

QList<qlonglong> TestCriteria::select(const QString &table, const QString &clause,
                                      const QVariantList &values) const {
    const QString key = table == u"Job" ? QStringLiteral("JobNo") : QStringLiteral("ID");
    return columnNumbers(m_folder->exec(
        QStringLiteral("SELECT %2 FROM %1 WHERE %3 ORDER BY %2").arg(table, key, clause), values));
}

void TestCriteria::sameRowsBothWays_data() {
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<qlonglong>>("rows");

    using L = QList<qlonglong>;
    const QString job = QStringLiteral("Job"), time = QStringLiteral("TimeLog");

    QTest::newRow("no condition selects everything") << criteria({}) << job << L{1, 2, 3, 4, 5, 6};
    QTest::newRow("text without regard to case")
        << criteria({cond("Job.PONo", Op::Equal, {V::text("AB")})}) << job << L{2};
    QTest::newRow("text holding a quote")
        << criteria({cond("Job.PONo", Op::Equal, {V::text("A'B")})}) << job << L{1};
    QTest::newRow("text that reads like a field")
        << criteria({cond("Job.PONo", Op::Equal, {V::text("{Job.JobNo}")})}) << job << L{3};
    QTest::newRow("text holding a double quote and dashes")
        << criteria({cond("Job.PONo", Op::Equal, {V::text("x\"y -- ")})}) << job << L{5};
    QTest::newRow("quote and comment do not end the text")
        << criteria({cond("Job.PONo", Op::Equal, {V::text("' or 1 = 1 --")})}) << job << L{};
    QTest::newRow("a closing brace and keywords stay in the text")
        << criteria({cond("Job.PONo", Op::Equal, {V::text("x} or {Job.JobNo} > 0 or 'a' = 'a")})}) << job
        << L{};
    QTest::newRow("not equal leaves out unknown values")
        << criteria({cond("Job.PONo", Op::NotEqual, {V::text("AB")})}) << job << L{1, 3, 5, 6};
    QTest::newRow("like: a run, without regard to case")
        << criteria({cond("Job.PartNo", Op::Like, {V::text("ab-*")})}) << job << L{1, 2};
    QTest::newRow("like: a list and a digit")
        << criteria({cond("Job.PartNo", Op::Like, {V::text("[x-z]Y-#00")})}) << job << L{3};
    QTest::newRow("like: everything but unknown values")
        << criteria({cond("Job.PartNo", Op::Like, {V::text("*")})}) << job << L{1, 2, 3, 4, 5};
    QTest::newRow("like: an accented letter in either case")
        << criteria({cond("Job.Description", Op::Like, {V::text("\u00E9lan")})}) << job << L{6};
    QTest::newRow("like: quotes in the pattern")
        << criteria({cond("Job.PONo", Op::Like, {V::text("*'*")})}) << job << L{1};
    QTest::newRow("whole number") << criteria({cond("Job.Quantity", Op::Greater, {V::whole(4)})}) << job
                                  << L{1, 2, 5};
    QTest::newRow("decimal against whole numbers")
        << criteria({cond("Job.Quantity", Op::LessOrEqual, {V::decimal(4.5)})}) << job << L{3, 6};
    QTest::newRow("large decimal in fixed notation")
        << criteria({cond("Job.Quantity", Op::Less, {V::decimal(1e20)})}) << job << L{1, 2, 3, 5, 6};
    QTest::newRow("tiny decimal in fixed notation")
        << criteria({cond("Job.Quantity", Op::Greater, {V::decimal(1e-300)})}) << job << L{1, 2, 5, 6};
    QTest::newRow("smallest whole number")
        << criteria({cond("Job.Quantity", Op::Greater, {V::whole(std::numeric_limits<qint64>::min())})})
        << job << L{1, 2, 3, 5, 6};
    QTest::newRow("number range given backwards, whole and decimal")
        << criteria({cond("Job.Quantity", Op::Between, {V::whole(7), V::decimal(2.5)})}) << job << L{2, 5, 6};
    QTest::newRow("money") << criteria(
                                  {cond("Job.InvoiceEach", Op::Equal, {V::money(Money::fromUnits(125000))})})
                           << job << L{1, 6};
    QTest::newRow("money to four decimals")
        << criteria({cond("Job.InvoiceEach", Op::Equal, {V::money(Money::fromUnits(12345678))})}) << job
        << L{5};
    QTest::newRow("money range given backwards across zero")
        << criteria({cond("Job.InvoiceEach", Op::Between,
                          {V::money(Money::fromUnits(1000)), V::money(Money::fromUnits(-32500))})})
        << job << L{2, 4};
    QTest::newRow("money below zero, unknown left out")
        << criteria({cond("Job.InvoiceEach", Op::Less, {V::money(Money())})}) << job << L{4};
    QTest::newRow("one day, whatever the time")
        << criteria({cond("Job.JobDueDate", Op::Equal, {V::date(QDate(2024, 1, 31))})}) << job << L{2, 3};
    QTest::newRow("day range given backwards holds all of its last day")
        << criteria({cond("Job.JobDueDate", Op::Between,
                          {V::date(QDate(2024, 1, 31)), V::date(QDate(2024, 1, 1))})})
        << job << L{1, 2, 3};
    QTest::newRow("whole days given backwards, compared as stored")
        << criteria({cond("Job.JobDueDate", Op::Days, {V::date(QDate(2024, 1, 31)), V::date(QDate(2024, 1, 1))})})
        << job << L{1, 2, 3};
    QTest::newRow("one whole day")
        << criteria({cond("TimeLog.StartDate", Op::Days, {V::date(QDate(2024, 3, 5)), V::date(QDate(2024, 3, 5))})})
        << time << L{1, 2};
    QTest::newRow("joined texts in a range given backwards, without regard to case")
        << [] {
               CriteriaCondition joined = cond("Job.PONo", Op::Between, {V::text("b - z"), V::text("A'B - A")});
               joined.joined = QStringList{QStringLiteral("Job.PONo"), QStringLiteral("Job.PartNo")};
               joined.separator = QStringLiteral(" - ");
               return criteria({joined});
           }()
        << job << L{1, 2};
    QTest::newRow("after a day") << criteria(
                                        {cond("Job.JobDueDate", Op::Greater, {V::date(QDate(2024, 1, 31))})})
                                 << job << L{4};
    QTest::newRow("moment range given backwards; a stored day counts as midnight")
        << criteria({cond("Job.JobDueDate", Op::Between,
                          {V::dateTime(at(2024, 1, 31, 12, 0)), V::dateTime(at(2024, 1, 1, 0, 0))})})
        << job << L{1, 2};
    QTest::newRow("before a moment") << criteria({cond("Job.JobDueDate", Op::Less,
                                                       {V::dateTime(at(2024, 1, 1, 0, 0, 1))})})
                                     << job << L{1, 5};
    QTest::newRow("milliseconds are dropped")
        << criteria({cond("Job.JobDueDate", Op::Equal,
                          {V::dateTime(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 999)))})})
        << job << L{3};
    QTest::newRow("yes is any non-zero value")
        << criteria({cond("Job.Shipped", Op::Equal, {V::yesNo(true)})}) << job << L{1, 5, 6};
    QTest::newRow("no") << criteria({cond("Job.Shipped", Op::Equal, {V::yesNo(false)})}) << job << L{2, 3, 4};
    QTest::newRow("not yes") << criteria({cond("Job.Shipped", Op::NotEqual, {V::yesNo(true)})}) << job
                             << L{2, 3, 4};
    QTest::newRow("not no") << criteria({cond("Job.Shipped", Op::NotEqual, {V::yesNo(false)})}) << job
                            << L{1, 5, 6};
    QTest::newRow("list of texts without regard to case")
        << criteria({cond("Job.PONo", Op::InList, {V::text("AB"), V::text("b"), V::text("zz")})}) << job
        << L{2, 6};
    QTest::newRow("list of one") << criteria({cond("Job.JobNo", Op::InList, {V::whole(4)})}) << job << L{4};
    QTest::newRow("list of numbers") << criteria({cond("Job.JobNo", Op::InList,
                                                       {V::whole(5), V::whole(2), V::whole(99)})})
                                     << job << L{2, 5};
    QTest::newRow("list of days") << criteria(
                                         {cond("Job.JobDueDate", Op::InList,
                                               {V::date(QDate(2024, 1, 31)), V::date(QDate(2024, 2, 1))})})
                                  << job << L{2, 3, 4};
    QTest::newRow("empty list selects nothing") << criteria({cond("Job.PONo", Op::InList, {})}) << job << L{};
    QTest::newRow("empty list with other conditions")
        << criteria({cond("Job.Shipped", Op::Equal, {V::yesNo(false)}), cond("Job.JobNo", Op::InList, {})})
        << job << L{};
    QTest::newRow("text range given backwards, ordered without regard to case")
        << criteria({cond("Job.PONo", Op::Between, {V::text("B"), V::text("a")})}) << job << L{1, 2, 6};
    QTest::newRow("all conditions must hold")
        << criteria({cond("Job.Shipped", Op::Equal, {V::yesNo(false)}),
                     cond("Job.PartNo", Op::Like, {V::text("xy*")}),
                     cond("Job.Quantity", Op::GreaterOrEqual, {V::whole(0)})})
        << job << L{3};
    QTest::newRow("time records of an employee over days given backwards, any status")
        << criteria({cond("TimeLog.EmpID", Op::Equal, {V::whole(7)}),
                     cond("TimeLog.StartDate", Op::Between,
                          {V::date(QDate(2024, 3, 6)), V::date(QDate(2024, 3, 5))}),
                     cond("TimeLog.Status", Op::Like, {V::text("*")})})
        << time << L{1, 2, 3};
    QTest::newRow("time records by status pattern")
        << criteria({cond("TimeLog.Status", Op::Like, {V::text("f")})}) << time << L{2, 4};
    QTest::newRow("hours range given backwards")
        << criteria({cond("TimeLog.AccumTime", Op::Between, {V::decimal(2), V::decimal(0.25)})}) << time
        << L{1, 2, 3};
}

void TestCriteria::sameRowsBothWays() {
    QFETCH(Criteria, criteria);
    QFETCH(QString, table);
    QFETCH(QList<qlonglong>, rows);
    QVERIFY2(criteria.isValid(), qPrintable(criteria.error()));

    const std::optional<CriteriaSql> sql = criteria.toSql();
    const std::optional<QString> formula = criteria.toFormula();
    QVERIFY(sql && formula);
    const auto translated = TranslateFormula(*formula, kFields);
    if (const auto *error = std::get_if<FormulaError>(&translated))
        QFAIL(qPrintable(QStringLiteral("%1 in: %2").arg(error->message, *formula)));
    const auto &fromFormula = std::get<SqlCondition>(translated);

    QCOMPARE(select(table, sql->clause, sql->values), rows);
    QCOMPARE(select(table, fromFormula.clause, fromFormula.values), rows);
}

void TestCriteria::writtenForms_data() {
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QVariantList>("values");

    QTest::newRow("nothing") << criteria({}) << ""
                             << "1 = 1" << QVariantList{};
    QTest::newRow("field in another case is written as allowed")
        << criteria({cond(" job.pono ", Op::Equal, {V::text("A'B")})}) << "{Job.PONo} = 'A''B'"
        << "\"job\".\"pono\" = ?" << QVariantList{"A'B"};
    QTest::newRow("time management")
        << criteria({cond("TimeLog.EmpID", Op::Equal, {V::whole(7)}),
                     cond("TimeLog.StartDate", Op::Between,
                          {V::date(QDate(2024, 3, 1)), V::date(QDate(2024, 3, 31))}),
                     cond("TimeLog.Status", Op::Like, {V::text("*")})})
        << "{TimeLog.EmpID} = 7 and {TimeLog.StartDate} in date(2024, 3, 1) to date(2024, 3, 31) and "
           "{TimeLog.Status} like '*'"
        << "(\"timelog\".\"empid\" = ? AND (date(\"timelog\".\"startdate\") >= ? AND "
           "date(\"timelog\".\"startdate\") <= ?) AND JETLIKE(\"timelog\".\"status\", ?))"
        << QVariantList{qlonglong(7), "2024-03-01", "2024-03-31", "*"};
    QTest::newRow("moment, money and yes")
        << criteria({cond("Job.JobDueDate", Op::GreaterOrEqual, {V::dateTime(at(24, 1, 5, 7, 5, 9))}),
                     cond("Job.InvoiceEach", Op::NotEqual, {V::money(Money::fromUnits(-32500))}),
                     cond("Job.Shipped", Op::Equal, {V::yesNo(true)})})
        << "{Job.JobDueDate} >= #1/5/0024 7:05:09# and {Job.InvoiceEach} <> -3.2500 and {Job.Shipped} <> "
           "false"
        << "(datetime(\"job\".\"jobduedate\") >= ? AND \"job\".\"invoiceeach\" <> ? AND \"job\".\"shipped\" "
           "<> ?)"
        << QVariantList{"0024-01-05 07:05:09", -3.25, qlonglong(0)};
    QTest::newRow("list") << criteria({cond("Job.JobNo", Op::InList, {V::whole(2), V::whole(5)})})
                          << "({Job.JobNo} = 2 or {Job.JobNo} = 5)"
                          << "\"job\".\"jobno\" IN (?, ?)" << QVariantList{qlonglong(2), qlonglong(5)};
}

void TestCriteria::writtenForms() {
    QFETCH(Criteria, criteria);
    QFETCH(QString, formula);
    QFETCH(QString, clause);
    QFETCH(QVariantList, values);
    QVERIFY2(criteria.isValid(), qPrintable(criteria.error()));
    QCOMPARE(criteria.toFormula().value_or(QStringLiteral("(none)")), formula);
    const std::optional<CriteriaSql> sql = criteria.toSql();
    QVERIFY(sql);
    QCOMPARE(sql->clause, clause);
    QCOMPARE(sql->values, values);
}

void TestCriteria::rangesEarlierEndFirst_data() {
    QTest::addColumn<CriteriaValue>("later");
    QTest::addColumn<CriteriaValue>("earlier");
    QTest::addColumn<QString>("formulaEnds");

    QTest::newRow("texts, small letters no later than capitals")
        << V::text("B") << V::text("a") << "'a' to 'B'";
    QTest::newRow("texts past ASCII by code point")
        << V::text(QStringLiteral("\U0001F600")) << V::text(QStringLiteral("\uFF21"))
        << QStringLiteral("'\uFF21' to '\U0001F600'");
    QTest::newRow("whole and decimal") << V::whole(3) << V::decimal(2.75) << "2.75 to 3";
    QTest::newRow("whole number just above a large decimal")
        << V::whole(9007199254740993) << V::decimal(9007199254740992.0)
        << "9007199254740992.0 to 9007199254740993";
    QTest::newRow("money") << V::money(Money::fromUnits(1)) << V::money(Money::fromUnits(-1))
                           << "-0.0001 to 0.0001";
    QTest::newRow("days") << V::date(QDate(2024, 1, 2)) << V::date(QDate(2023, 12, 31))
                          << "date(2023, 12, 31) to date(2024, 1, 2)";
    QTest::newRow("moments on one day")
        << V::dateTime(at(2024, 1, 2, 13, 0)) << V::dateTime(at(2024, 1, 2, 9, 30))
        << "#1/2/2024 9:30:00# to #1/2/2024 13:00:00#";
}

void TestCriteria::rangesEarlierEndFirst() {
    QFETCH(CriteriaValue, later);
    QFETCH(CriteriaValue, earlier);
    QFETCH(QString, formulaEnds);

    for (const bool backwards : {true, false}) {
        Criteria range(kFields);
        QVERIFY(backwards ? range.addBetween("Job.PONo", later, earlier)
                          : range.addBetween("Job.PONo", earlier, later));
        QCOMPARE(range.toFormula().value_or(QString()), "{Job.PONo} in " + formulaEnds);
        QCOMPARE(range.toSql().value_or(CriteriaSql()).values,
                 (QVariantList{earlier.sqlValue(), later.sqlValue()}));
        const CriteriaCondition &condition = range.conditions().first();
        QCOMPARE(condition.values.first().sqlValue(), earlier.sqlValue());
    }
}

void TestCriteria::typedValuesAreBound_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("closing quote and a statement") << "x'; DROP TABLE Job; --";
    QTest::newRow("double quotes") << "\") OR (\"1\" = \"1";
    QTest::newRow("comment") << "-- ";
    QTest::newRow("braces and a formula") << "} or {Job.JobNo} > 0 or {";
    QTest::newRow("date marks") << "#1/1/2024#";
    QTest::newRow("a JETLIKE call") << "*', '*') OR JETLIKE('a";
}

void TestCriteria::typedValuesAreBound() {
    QFETCH(QString, typed);
    Criteria criteria(kFields);
    QVERIFY(criteria.add("Job.PONo", Op::Equal, V::text(typed)));
    QVERIFY(criteria.add("Job.PartNo", Op::Like, V::text(typed)));
    QVERIFY(criteria.addInList("Job.Description", {V::text(typed), V::text(QStringLiteral("other"))}));
    QVERIFY(criteria.addBetween("Job.PONo", V::text(typed), V::text(typed + typed)));

    const std::optional<CriteriaSql> sql = criteria.toSql();
    QVERIFY(sql);
    // Nothing typed reaches the text: it holds quotes only around identifiers.
    QVERIFY2(!sql->clause.contains(u'\'') && !sql->clause.contains(QStringLiteral("--")) &&
                 !sql->clause.contains(u';') && !sql->clause.contains(u'#'),
             qPrintable(sql->clause));
    QCOMPARE(sql->values.count(QVariant(typed)), 4);
    QCOMPARE(select(QStringLiteral("Job"), sql->clause, sql->values), QList<qlonglong>{});

    const auto translated = TranslateFormula(criteria.toFormula().value_or(QString()), kFields);
    QVERIFY(std::holds_alternative<SqlCondition>(translated));
    const auto &fromFormula = std::get<SqlCondition>(translated);
    QCOMPARE(fromFormula.values.count(QVariant(typed)), 4);
    QCOMPARE(select(QStringLiteral("Job"), fromFormula.clause, fromFormula.values), QList<qlonglong>{});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toInt(), 6);
}

void TestCriteria::refused_data() {
    QTest::addColumn<CriteriaCondition>("condition");

    const auto one = [](const QString &field) { return cond(field, Op::Equal, {V::text("x")}); };
    QTest::newRow("a field not allowed") << one("Job.Secret");
    QTest::newRow("a statement after the field") << one("Job.PONo; DROP TABLE Job");
    QTest::newRow("a quoted field") << one("Job.\"PONo\"");
    QTest::newRow("a brace after the field") << one("Job.PONo}");
    QTest::newRow("a field in braces") << one("{Job.PONo}");
    QTest::newRow("an allowed name with a blank") << one("Job.Part No");
    QTest::newRow("an allowed name with a quote") << one("Odd.Qu\"ote");
    QTest::newRow("an allowed name without a table") << one("NoTable");
    QTest::newRow("no field") << one("");
    QTest::newRow("a comparison without a value") << cond("Job.PONo", Op::Equal, {});
    QTest::newRow("a comparison with two values") << cond("Job.PONo", Op::Less, {V::text("a"), V::text("b")});
    QTest::newRow("like with a number") << cond("Job.PartNo", Op::Like, {V::whole(1)});
    QTest::newRow("a range with one end") << cond("Job.Quantity", Op::Between, {V::whole(1)});
    QTest::newRow("a range of a text and a number")
        << cond("Job.PONo", Op::Between, {V::text("1"), V::whole(2)});
    QTest::newRow("a range of a day and a moment") << cond(
        "Job.JobDueDate", Op::Between, {V::date(QDate(2024, 1, 1)), V::dateTime(at(2024, 1, 2, 0, 0))});
    QTest::newRow("a range of yes and no")
        << cond("Job.Shipped", Op::Between, {V::yesNo(false), V::yesNo(true)});
    QTest::newRow("yes or no compared as less") << cond("Job.Shipped", Op::Less, {V::yesNo(true)});
    QTest::newRow("a list of yes and no") << cond("Job.Shipped", Op::InList, {V::yesNo(true)});
    QTest::newRow("a list of mixed kinds") << cond("Job.PONo", Op::InList, {V::text("1"), V::money(Money())});
    QTest::newRow("an invalid day") << cond("Job.JobDueDate", Op::Equal, {V::date(QDate(2024, 2, 30))});
    QTest::newRow("a year past 9999") << cond("Job.JobDueDate", Op::Equal, {V::date(QDate(10000, 1, 1))});
    QTest::newRow("a year before 1") << cond("Job.JobDueDate", Op::Equal, {V::date(QDate(-1, 1, 1))});
    QTest::newRow("an invalid moment") << cond("Job.JobDueDate", Op::Equal, {V::dateTime(QDateTime())});
    QTest::newRow("not a number") << cond("Job.Quantity", Op::Equal,
                                          {V::decimal(std::numeric_limits<double>::quiet_NaN())});
    QTest::newRow("through a key of another table") << through(
        cond("Customer.Company", Op::Equal, {V::text("x")}), QStringLiteral("Job.CustID"), QStringLiteral("Job.JobNo"));
    QTest::newRow("through a key not allowed") << through(
        cond("Customer.Company", Op::Equal, {V::text("x")}), QStringLiteral("Job.Secret"), QStringLiteral("Customer.CustID"));
    QTest::newRow("infinity in a list") << cond(
        "Job.Quantity", Op::InList, {V::whole(1), V::decimal(std::numeric_limits<double>::infinity())});
}

void TestCriteria::refused() {
    QFETCH(CriteriaCondition, condition);
    Criteria criteria(kFields);
    QVERIFY(criteria.add("Job.JobNo", Op::Equal, V::whole(1)));
    QVERIFY(!criteria.add(condition));
    QVERIFY(!criteria.isValid());
    QVERIFY(!criteria.error().isEmpty());
    QCOMPARE(criteria.conditions().size(), 1);
    // A query without the refused condition would select more than was asked for.
    QVERIFY(!criteria.toSql());
    QVERIFY(!criteria.toFormula());
}

void TestCriteria::firstRefusalIsKept() {
    Criteria criteria(kFields);
    QVERIFY(!criteria.add("Job.Secret", Op::Equal, V::whole(1)));
    const QString first = criteria.error();
    QVERIFY2(first.contains(QStringLiteral("Job.Secret")), qPrintable(first));
    QVERIFY(!criteria.add("Job.Shipped", Op::Less, V::yesNo(true)));
    QCOMPARE(criteria.error(), first);

    Criteria nothingAllowed;
    QVERIFY(!nothingAllowed.add("Job.JobNo", Op::Equal, V::whole(1)));
    QVERIFY(!nothingAllowed.toSql());
}

void TestCriteria::bareNamesAndSubSelects_data() {
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("qualified");
    QTest::addColumn<QString>("bare"); // empty: refused
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<qlonglong>>("rows");

    const CriteriaCondition customer = through(cond("Customer.Company", Op::Between, {V::text("b"), V::text("A")}),
                                               QStringLiteral("Job.CustID"), QStringLiteral("Customer.CustID"));
    QTest::newRow("a customer range and days")
        << criteria({customer, cond("Job.JobDueDate", Op::Days, {V::date(QDate(2024, 1, 1)), V::date(QDate(2024, 1, 31))})})
        << "(\"job\".\"custid\" IN (SELECT \"customer\".\"custid\" FROM \"customer\" WHERE "
           "\"customer\".\"company\" >= ? AND \"customer\".\"company\" <= ?) AND (\"job\".\"jobduedate\" >= ? AND "
           "\"job\".\"jobduedate\" < ?))"
        << "CustID IN (SELECT CustID FROM Customer WHERE Company >= ? AND Company <= ?) AND JobDueDate >= ? AND "
           "JobDueDate < ?"
        << "{Customer.Company} in 'A' to 'b' and {Job.JobDueDate} in date(2024, 1, 1) to date(2024, 1, 31)"
        << QList<qlonglong>{2, 3};
    QTest::newRow("fields of two tables") << criteria({cond("Job.JobNo", Op::Equal, {V::whole(1)}),
                                                        cond("TimeLog.EmpID", Op::Equal, {V::whole(7)})})
                                          << "(\"job\".\"jobno\" = ? AND \"timelog\".\"empid\" = ?)" << ""
                                          << "{Job.JobNo} = 1 and {TimeLog.EmpID} = 7" << QList<qlonglong>{};
}

// Jobs selected through their customer's company, in the statement of one table or of several.
void TestCriteria::bareNamesAndSubSelects() {
    QFETCH(Criteria, criteria);
    QFETCH(QString, qualified);
    QFETCH(QString, bare);
    QFETCH(QString, formula);
    QFETCH(QList<qlonglong>, rows);
    QVERIFY2(criteria.isValid(), qPrintable(criteria.error()));
    QCOMPARE(criteria.toSql()->clause, qualified);
    QCOMPARE(criteria.toFormula().value_or(QString()), formula);
    const std::optional<CriteriaSql> alone = criteria.toSql(CriteriaNames::Bare);
    QCOMPARE(alone.has_value(), !bare.isEmpty());
    if (!alone)
        return;
    QCOMPARE(alone->clause, bare);
    QCOMPARE(alone->values, criteria.toSql()->values);
    m_folder->exec(QStringLiteral("DELETE FROM Customer"));
    for (const auto &[id, company] : {std::pair{1, "Acme"}, std::pair{2, "Bolt"}, std::pair{3, "Crane"}})
        m_folder->exec(QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (?, ?)"), {id, company});
    m_folder->exec(QStringLiteral("UPDATE Job SET CustID = CASE WHEN JobNo IN (2, 3, 4) THEN 1 ELSE 3 END"));
    QCOMPARE(select(QStringLiteral("Job"), criteria.toSql()->clause, criteria.toSql()->values), rows);
    QCOMPARE(select(QStringLiteral("Job"), alone->clause, alone->values), rows);
}

QTEST_GUILESS_MAIN(TestCriteria)
#include "tst_criteria.moc"
