#include "SelectionFormula.h"

#include "TestProgramFolder.h"

#include <QSqlQuery>
#include <QTest>

#include <limits>

namespace {

const QStringList kFields = {QStringLiteral("Job.JobNo"),        QStringLiteral("Job.PONo"),
                             QStringLiteral("Job.PartNo"),       QStringLiteral("Job.Description"),
                             QStringLiteral("Job.Quantity"),     QStringLiteral("Job.JobDueDate"),
                             QStringLiteral("Job.Shipped"),      QStringLiteral("Job.OrderRequired"),
                             QStringLiteral("Customer.Company"), QStringLiteral("Odd.Qu\"ote")};

QVariant whole(qlonglong value) {
    return value;
}

QString nested(int depth, const QString &inner) {
    return QStringLiteral("(").repeated(depth) + inner + QStringLiteral(")").repeated(depth);
}

// Groups of "or" and "and" alternating, each inside the next.
QString alternating(int levels) {
    QString formula = QStringLiteral("{Job.JobNo} = 1");
    for (int level = 0; level < levels; ++level)
        formula = "(" + formula + (level % 2 ? " and " : " or ") + "{Job.JobNo} = 2)";
    return formula;
}

const QString kJobNo = QStringLiteral("\"Job\".\"JobNo\"");

} // namespace

class TestSelectionFormula : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void selects_data();
    void selects();
};

void TestSelectionFormula::accepted_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QVariantList>("values");

    const QString dueDate = QStringLiteral("\"Job\".\"JobDueDate\"");

    QTest::newRow("empty selects everything") << ""
                                              << "1 = 1" << QVariantList{};
    QTest::newRow("blanks select everything") << " \t\r\n "
                                              << "1 = 1" << QVariantList{};
    QTest::newRow("field in other case, allowed spelling written")
        << "{job.jobno} = 12" << kJobNo + " = ?" << QVariantList{whole(12)};
    QTest::newRow("every comparison operator")
        << "{Job.Quantity}<1 or {Job.Quantity}>2 or {Job.Quantity}<=3 or {Job.Quantity}>=4 or "
           "{Job.Quantity}<>5"
        << "(\"Job\".\"Quantity\" < ? OR \"Job\".\"Quantity\" > ? OR \"Job\".\"Quantity\" <= ? OR "
           "\"Job\".\"Quantity\" >= ? OR \"Job\".\"Quantity\" <> ?)"
        << QVariantList{whole(1), whole(2), whole(3), whole(4), whole(5)};
    QTest::newRow("negative decimal and the smallest whole number")
        << "{Job.Quantity} > -2.5 and {Job.Quantity} > - 9223372036854775808"
        << "(\"Job\".\"Quantity\" > ? AND \"Job\".\"Quantity\" > ?)"
        << QVariantList{-2.5, whole(std::numeric_limits<qlonglong>::min())};
    QTest::newRow("doubled quotes inside texts")
        << "{Job.PONo} = 'A''B' or {Job.PONo} = \"say \"\"hi\"\"\""
        << "(\"Job\".\"PONo\" = ? OR \"Job\".\"PONo\" = ?)" << QVariantList{"A'B", "say \"hi\""};
    QTest::newRow("keywords inside texts and field names are not keywords")
        << "{Job.OrderRequired} = true and {Job.Description} = 'order and not'"
        << "(\"Job\".\"OrderRequired\" = ? AND \"Job\".\"Description\" = ?)"
        << QVariantList{whole(1), "order and not"};
    QTest::newRow("and binds tighter than or")
        << "{Job.JobNo} = 1 or {Job.JobNo} = 2 and {Job.JobNo} = 3"
        << "(" + kJobNo + " = ? OR (" + kJobNo + " = ? AND " + kJobNo + " = ?))"
        << QVariantList{whole(1), whole(2), whole(3)};
    QTest::newRow("parentheses and keywords in any case")
        << "({Job.JobNo} = 1 OR {Job.JobNo} = 2) AnD {Job.JobNo} = 3"
        << "((" + kJobNo + " = ? OR " + kJobNo + " = ?) AND " + kJobNo + " = ?)"
        << QVariantList{whole(1), whole(2), whole(3)};
    QTest::newRow("not binds tighter than and, and goes into the comparison")
        << "NOT {Job.JobNo} = 1 and not not {Job.JobNo} = 2"
        << "(" + kJobNo + " <> ? AND " + kJobNo + " = ?)" << QVariantList{whole(1), whole(2)};
    QTest::newRow("not of a group turns or into and")
        << "not ({Job.JobNo} < 1 or not ({Job.JobNo} >= 2 and {Job.JobNo} <= 3))"
        << "(" + kJobNo + " >= ? AND " + kJobNo + " >= ? AND " + kJobNo + " <= ?)"
        << QVariantList{whole(1), whole(2), whole(3)};
    QTest::newRow("not of like, range and true")
        << "not ({Job.PartNo} like 'A*' or {Job.JobNo} in 1 to 2 or true)"
        << "(NOT JETLIKE(\"Job\".\"PartNo\", ?) AND (" + kJobNo + " < ? OR " + kJobNo + " > ?) AND 1 = 0)"
        << QVariantList{"A*", whole(1), whole(2)};
    QTest::newRow("runs of one operator are merged")
        << "({Job.JobNo} = 1 or ({Job.JobNo} = 2 or {Job.JobNo} = 3)) or {Job.JobNo} = 4"
        << "(" + kJobNo + " = ? OR " + kJobNo + " = ? OR " + kJobNo + " = ? OR " + kJobNo + " = ?)"
        << QVariantList{whole(1), whole(2), whole(3), whole(4)};
    QTest::newRow("no spaces at all")
        << "{Job.PONo}='x'and({Job.JobNo}<>1)or{Job.Shipped}=false"
        << "((\"Job\".\"PONo\" = ? AND " + kJobNo + " <> ?) OR \"Job\".\"Shipped\" = ?)"
        << QVariantList{"x", whole(1), whole(0)};
    QTest::newRow("range") << "{Job.JobNo} in 10 to 20"
                           << "(" + kJobNo + " >= ? AND " + kJobNo + " <= ?)"
                           << QVariantList{whole(10), whole(20)};
    QTest::newRow("like binds the pattern as typed")
        << "{Job.PartNo} like 'AB*-?#'"
        << "JETLIKE(\"Job\".\"PartNo\", ?)" << QVariantList{"AB*-?#"};
    QTest::newRow("joined texts compare without case")
        << "{Customer.Company} + ' Inc' = 'Acme Inc'"
        << "(\"Customer\".\"Company\" || ?) COLLATE NOCASE = ?" << QVariantList{" Inc", "Acme Inc"};
    QTest::newRow("joined text in a range repeats its values in order")
        << "{Customer.Company} + 'x' in 'a' to 'b'"
        << "((\"Customer\".\"Company\" || ?) COLLATE NOCASE >= ? AND (\"Customer\".\"Company\" || ?) COLLATE "
           "NOCASE <= ?)"
        << QVariantList{"x", "a", "x", "b"};
    QTest::newRow("date function with a field against a date")
        << "date({Job.JobDueDate}) = #3/5/2024#"
        << "date(" + dueDate + ") = ?" << QVariantList{"2024-03-05"};
    QTest::newRow("field against a date compares its date alone, either side")
        << "{Job.JobDueDate} >= date(2024, 2, 29) and #03/05/2024# > {Job.JobDueDate}"
        << "(date(" + dueDate + ") >= ? AND ? > date(" + dueDate + "))"
        << QVariantList{"2024-02-29", "2024-03-05"};
    QTest::newRow("field against a date and time compares as date and time")
        << "{Job.JobDueDate} < #3/5/2024 1:05 PM# or {Job.JobDueDate} = #12/31/2024 12:00:00 am# or "
           "{Job.JobDueDate} <> #1/2/2024 23:59:59#"
        << "(datetime(" + dueDate + ") < ? OR datetime(" + dueDate + ") = ? OR datetime(" + dueDate +
               ") <> ?)"
        << QVariantList{"2024-03-05 13:05:00", "2024-12-31 00:00:00", "2024-01-02 23:59:59"};
    QTest::newRow("date against a date and time counts as midnight")
        << "date({Job.JobDueDate}) >= #1/2/2024 00:00# or #1/2/2024# = #1/2/2024 00:00#"
        << "(datetime(date(" + dueDate + ")) >= ? OR ? = ?)"
        << QVariantList{"2024-01-02 00:00:00", "2024-01-02 00:00:00", "2024-01-02 00:00:00"};
    QTest::newRow("range of a date and a date and time treats each end by its own kind")
        << "{Job.JobDueDate} in #1/1/2024# to #1/31/2024 12:00#"
        << "(date(" + dueDate + ") >= ? AND datetime(" + dueDate + ") <= ?)"
        << QVariantList{"2024-01-01", "2024-01-31 12:00:00"};
    QTest::newRow("bare true") << "true"
                               << "1 = 1" << QVariantList{};
    QTest::newRow("identifier quotes are doubled") << "{odd.qu\"ote} = 1"
                                                   << "\"Odd\".\"Qu\"\"ote\" = ?" << QVariantList{whole(1)};
    QTest::newRow("deepest nesting allowed") << nested(kMaxFormulaDepth, QStringLiteral("{Job.JobNo} = 1"))
                                             << kJobNo + " = ?" << QVariantList{whole(1)};
}

void TestSelectionFormula::accepted() {
    QFETCH(QString, formula);
    QFETCH(QString, clause);
    QFETCH(QVariantList, values);

    const auto result = TranslateFormula(formula, kFields);
    if (const auto *error = std::get_if<FormulaError>(&result))
        QFAIL(qPrintable(error->message));
    const auto &condition = std::get<SqlCondition>(result);
    QCOMPARE(condition.clause, clause);
    QCOMPARE(condition.values, values);
    for (qsizetype i = 0; i < values.size(); ++i)
        QCOMPARE(condition.values[i].metaType(), values[i].metaType());
}

void TestSelectionFormula::rejected_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");

    QTest::newRow("unknown field") << "{Job.JobNo} = 1 or {Job.Secret} = 2"
                                   << "The field {Job.Secret} is not available in this report." << 19;
    QTest::newRow("empty braces") << "{ } = 1"
                                  << "{} names no field; write fields as {Table.Field}." << 0;
    QTest::newRow("unclosed brace") << "{Job.JobNo = 1 and {Job.PONo} = 'x'"
                                    << "The field reference that starts here has no closing }." << 0;
    QTest::newRow("unclosed quote") << "{Job.PONo} = 'A''"
                                    << "The text that starts here has no closing '." << 13;
    QTest::newRow("unclosed double quote") << "{Job.PONo} = \"A"
                                           << "The text that starts here has no closing \"." << 13;
    QTest::newRow("unclosed parenthesis") << "({Job.JobNo} = 1"
                                          << "This ( is not closed by a )." << 0;
    QTest::newRow("parenthesis closed by something else") << "({Job.JobNo} = 1 {Job.PONo}"
                                                          << "Expected ) but found {Job.PONo}." << 17;
    QTest::newRow("unopened parenthesis") << "{Job.JobNo} = 1)"
                                          << "This ) has no matching (." << 15;
    QTest::newRow("dangling comparison")
        << "{Job.JobNo} ="
        << "The formula ends where a field, text, number, date or condition is expected." << 13;
    QTest::newRow("dangling and")
        << "{Job.JobNo} = 1 AND "
        << "The formula ends where a field, text, number, date or condition is expected." << 20;
    QTest::newRow("statement after a semicolon") << "{Job.JobNo} = ; DROP TABLE Job"
                                                 << "The character ; cannot be used here." << 14;
    QTest::newRow("line comment") << "{Job.JobNo} = --1"
                                  << "A minus sign must be followed by a number." << 14;
    QTest::newRow("block comment") << "{Job.JobNo} = 1 /* x */"
                                   << "The character / cannot be used here." << 16;
    QTest::newRow("double equals") << "{Job.JobNo} == 1"
                                   << "Expected a field, text, number, date or condition, but found \"=\"."
                                   << 13;
    QTest::newRow("impossible date")
        << "{Job.JobDueDate} = #2/30/2024#"
        << "#2/30/2024# is not a valid date; write dates as #m/d/yyyy# or #m/d/yyyy "
           "hh:mm:ss#."
        << 19;
    QTest::newRow("two-digit year") << "{Job.JobDueDate} = #3/5/24#"
                                    << "#3/5/24# is not a valid date; write dates as #m/d/yyyy# or #m/d/yyyy "
                                       "hh:mm:ss#."
                                    << 19;
    QTest::newRow("hour past noon with PM")
        << "{Job.JobDueDate} = #3/5/2024 13:00 PM#"
        << "#3/5/2024 13:00 PM# is not a valid date; write dates as #m/d/yyyy# "
           "or #m/d/yyyy hh:mm:ss#."
        << 19;
    QTest::newRow("unclosed date") << "{Job.JobDueDate} = #3/5/2024"
                                   << "The date that starts here has no closing #." << 19;
    QTest::newRow("impossible date function") << "{Job.JobDueDate} = date(2023, 2, 29)"
                                              << "date(2023, 2, 29) is not a valid date." << 19;
    QTest::newRow("date function with a text") << "{Job.JobDueDate} = date('3/5/2024')"
                                               << "\"date\" takes a year, month and day, as in date(2024, 3, "
                                                  "5), or one field, as in date({Table.Field})."
                                               << 24;
    QTest::newRow("unknown function") << "upper({Job.PONo}) = 'A'"
                                      << "Unknown function \"upper\"." << 0;
    QTest::newRow("bare word")
        << "{Job.PONo} = abc"
        << "Unknown word \"abc\"; write fields in braces, as in {Table.Field}, and texts "
           "in quotes."
        << 13;
    QTest::newRow("number run into a word") << "{Job.JobNo} = 1and {Job.PONo} = 'x'"
                                            << "\"1and\" is not a number." << 14;
    QTest::newRow("number too large") << "{Job.JobNo} = 9223372036854775808"
                                      << "The number 9223372036854775808 is too large." << 14;
    QTest::newRow("field alone")
        << "{Job.Shipped}"
        << "{Job.Shipped} is a value, not a condition; compare it with something using =, "
           "<>, <, >, <=, >=, in or like."
        << 0;
    QTest::newRow("value joined by or")
        << "{Job.JobNo} = 1 or 'x'"
        << "'x' is a value, not a condition; compare it with something using =, <>, "
           "<, >, <=, >=, in or like."
        << 19;
    QTest::newRow("chained comparison") << "{Job.JobNo} = 1 = 2"
                                        << "Unexpected \"=\"; join conditions with \"and\" or \"or\"." << 16;
    QTest::newRow("condition compared")
        << "({Job.JobNo} = 1) = true"
        << "({Job.JobNo} = 1) is a condition, not a value; it cannot be used with =." << 0;
    QTest::newRow("text compared with a number")
        << "'a' = 1"
        << "'a' is a text and 1 is a number; they cannot be compared." << 6;
    QTest::newRow("plus on numbers") << "{Job.Quantity} + 1 > 5"
                                     << "+ joins texts, and 1 is not a text." << 17;
    QTest::newRow("range without to")
        << "{Job.JobNo} in 1 and 2"
        << "Expected \"to\" after \"in 1\", as in \"in 1 to 10\", but found \"and\"." << 17;
    QTest::newRow("like with a number")
        << "{Job.PONo} like 5"
        << "\"like\" needs a text pattern in quotes, such as 'AB*'; 5 is not a text." << 16;
    QTest::newRow("nesting too deep")
        << nested(kMaxFormulaDepth + 1, QStringLiteral("{Job.JobNo} = 1"))
        << "The formula is nested too deeply: more than 100 levels of parentheses or \"not\"."
        << kMaxFormulaDepth;
    QTest::newRow("too many nots")
        << QStringLiteral("not ").repeated(kMaxFormulaDepth + 1) + "{Job.JobNo} = 1"
        << "The formula is nested too deeply: more than 100 levels of parentheses or \"not\"."
        << 4 * kMaxFormulaDepth;
    QTest::newRow("groups of and and or nested too deeply")
        << alternating(kMaxConditionNesting + 1)
        << "The formula is nested too deeply for the database: its groups of \"and\" and \"or\" go more than "
           "16 "
           "levels deep."
        << 0;
    QTest::newRow("too long")
        << QStringLiteral("{Job.JobNo} = 1").leftJustified(kMaxFormulaLength + 1)
        << "The formula is too long: it has 10001 characters, and at most 10000 are allowed."
        << kMaxFormulaLength;
}

void TestSelectionFormula::rejected() {
    QFETCH(QString, formula);
    QFETCH(QString, message);
    QFETCH(int, position);

    const auto result = TranslateFormula(formula, kFields);
    if (const auto *condition = std::get_if<SqlCondition>(&result))
        QFAIL(qPrintable(QStringLiteral("accepted as: ") + condition->clause));
    const auto &error = std::get<FormulaError>(result);
    QCOMPARE(error.message, message);
    QCOMPARE(error.position, position);
}

void TestSelectionFormula::selects_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<qlonglong>>("jobs");

    QTest::newRow("everything") << "" << QList<qlonglong>{1, 2, 3, 4, 5};
    QTest::newRow("number or text with a quote")
        << "{Job.JobNo} = 2 or {Job.PONo} = 'A''B'" << QList<qlonglong>{1, 2};
    QTest::newRow("text in quotes") << "{Job.PONo} = \"'x'\"" << QList<qlonglong>{3};
    QTest::newRow("text without regard to case") << "{Job.PONo} = 'ab'" << QList<qlonglong>{2};
    QTest::newRow("like with a run") << "{Job.PartNo} like 'ab-*'" << QList<qlonglong>{1, 2};
    QTest::newRow("like with one character") << "{Job.PartNo} like '?Y-1?0'" << QList<qlonglong>{3};
    QTest::newRow("date range with and without times")
        << "{Job.JobDueDate} in #1/1/2024# to #1/31/2024#" << QList<qlonglong>{1, 2, 3};
    QTest::newRow("one day") << "{Job.JobDueDate} = #1/31/2024#" << QList<qlonglong>{2, 3};
    QTest::newRow("before a moment, date-only value counts as midnight")
        << "{Job.JobDueDate} < #1/31/2024 12:00 PM#" << QList<qlonglong>{1, 2, 5};
    QTest::newRow("joined text of the customer")
        << "{Customer.Company} + ' Inc' = 'ACME TOOL INC'" << QList<qlonglong>{1, 3};
    QTest::newRow("not excludes unknown values as well")
        << "not {Job.Shipped} = true and not {Job.PONo} = 'AB'" << QList<qlonglong>{3};
    QTest::newRow("keyword as a text") << "{Job.Description} = 'ORDER'" << QList<qlonglong>{4};
    QTest::newRow("a long run keeps each value with its comparison")
        << QStringLiteral("{Job.JobNo} > 1 and {Job.JobNo} < 4 and ").repeated(240) + "true"
        << QList<qlonglong>{2, 3};
    QTest::newRow("not of a date range")
        << "not {Job.JobDueDate} in #1/1/2024# to #1/31/2024#" << QList<qlonglong>{4, 5};
    QTest::newRow("not of like, unknown values left out")
        << "not ({Job.PONo} like 'a*' or {Job.JobNo} = 5)" << QList<qlonglong>{3};
}

void TestSelectionFormula::selects() {
    QFETCH(QString, formula);
    QFETCH(QList<qlonglong>, jobs);

    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.exec(
        QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (1, 'Acme Tool'), (2, 'Best Gear')"));
    const QString insert =
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, JobDueDate, "
                       "Shipped) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QVariant null;
    folder.exec(insert, {1, 1, "A'B", "AB-100", "Bracket", "2024-01-01 00:00:00", 1});
    folder.exec(insert, {2, 2, "AB", "ab-200", "Shaft", "2024-01-31", 0});
    folder.exec(insert, {3, 1, "'x'", "XY-100", "Plate", "2024-01-31 23:59:59", 0});
    folder.exec(insert, {4, 2, null, "XY-2000", "Order", "2024-02-01 00:00:00", 0});
    folder.exec(insert, {5, null, "B", "Z", "Pin", "2023-12-31 23:59:59", 1});

    const auto result = TranslateFormula(formula, kFields);
    if (const auto *error = std::get_if<FormulaError>(&result))
        QFAIL(qPrintable(error->message));
    const auto &condition = std::get<SqlCondition>(result);
    QSqlQuery query =
        folder.exec(QStringLiteral("SELECT Job.JobNo FROM Job LEFT JOIN Customer ON Job.CustID = "
                                   "Customer.CustID WHERE %1 ORDER BY Job.JobNo")
                        .arg(condition.clause),
                    condition.values);
    QList<qlonglong> found;
    while (query.next())
        found.append(query.value(0).toLongLong());
    QCOMPARE(found, jobs);
}

QTEST_GUILESS_MAIN(TestSelectionFormula)
#include "tst_selectionformula.moc"
