#include "SelectionFormula.h"

#include "TestProgramFolder.h"
#include "TestQueries.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <limits>
#include <random>

namespace {

const QStringList kFields = {QStringLiteral("Job.JobNo"),        QStringLiteral("Job.PONo"),
                             QStringLiteral("Job.PartNo"),       QStringLiteral("Job.Description"),
                             QStringLiteral("Job.Quantity"),     QStringLiteral("Job.JobDueDate"),
                             QStringLiteral("Job.Shipped"),      QStringLiteral("Job.OrderRequired"),
                             QStringLiteral("Customer.Company"), QStringLiteral("Odd.Qu\"ote"),
                             QStringLiteral("Job.CustID")};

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

const QString kJobNo = QStringLiteral("\"job\".\"jobno\"");
const QString kPoNo = QStringLiteral("\"job\".\"pono\"");

// A list of job numbers that decides the condition on its own: the column compared with itself
// beside it, which lets SQLite drive a LEFT JOIN from the listed rows.
QString wholeList(const QString &list) {
    return "(" + list + " AND " + kJobNo + " = " + kJobNo + ")";
}

// Six jobs with texts in several cases, days with and without times, and unknown values.
void addJobs(const TestProgramFolder &folder) {
    folder.exec(
        QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (1, 'Acme Tool'), (2, 'Best Gear')"));
    const QString insert =
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, JobDueDate, "
                       "Shipped, Quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariant null;
    folder.exec(insert, {1, 1, "A'B", "AB-100", "Bracket", "2024-01-01 00:00:00", 1, 10});
    folder.exec(insert, {2, 2, "AB", "ab-200", "Shaft", "2024-01-31", 0, 0});
    folder.exec(insert, {3, 1, "'x'", "XY-100", "Plate", "2024-01-31 23:59:59", 0, 20});
    folder.exec(insert, {4, 2, null, "XY-2000", "Order", "2024-02-01 00:00:00", 0, 10});
    folder.exec(insert, {5, null, "B", "Z", "Pin", "2023-12-31 23:59:59", 1, null});
    folder.exec(insert, {6, null, null, null, null, null, 0, null});
}

QList<qlonglong> selectedJobs(const TestProgramFolder &folder, const QString &clause,
                              const QVariantList &values) {
    return columnNumbers(
        folder.exec(QStringLiteral("SELECT Job.JobNo FROM Job LEFT JOIN Customer ON Job.CustID = "
                                   "Customer.CustID WHERE %1 ORDER BY Job.JobNo")
                        .arg(clause),
                    values));
}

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
    void folds_data();
    void folds();
    void manyPickedJobs();
};

void TestSelectionFormula::accepted_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QVariantList>("values");

    const QString dueDate = QStringLiteral("\"job\".\"jobduedate\"");

    QTest::newRow("empty selects everything") << ""
                                              << "1 = 1" << QVariantList{};
    QTest::newRow("blanks select everything") << " \t\r\n "
                                              << "1 = 1" << QVariantList{};
    QTest::newRow("field in other case, allowed spelling written")
        << "{job.jobno} = 12" << kJobNo + " = ?" << QVariantList{whole(12)};
    QTest::newRow("every comparison operator")
        << "{Job.Quantity}<1 or {Job.Quantity}>2 or {Job.Quantity}<=3 or {Job.Quantity}>=4 or "
           "{Job.Quantity}<>5"
        << "(\"job\".\"quantity\" < ? OR \"job\".\"quantity\" > ? OR \"job\".\"quantity\" <= ? OR "
           "\"job\".\"quantity\" >= ? OR \"job\".\"quantity\" <> ?)"
        << QVariantList{whole(1), whole(2), whole(3), whole(4), whole(5)};
    QTest::newRow("negative decimal and the smallest whole number")
        << "{Job.Quantity} > -2.5 and {Job.Quantity} > - 9223372036854775808"
        << "(\"job\".\"quantity\" > CAST(? AS double precision) AND \"job\".\"quantity\" > ?)"
        << QVariantList{-2.5, whole(std::numeric_limits<qlonglong>::min())};
    QTest::newRow("doubled quotes inside texts")
        << "{Job.PONo} = 'A''B' or {Job.PartNo} = \"say \"\"hi\"\"\""
        << "(\"job\".\"pono\" = ? OR \"job\".\"partno\" = ?)" << QVariantList{"A'B", "say \"hi\""};
    QTest::newRow("keywords inside texts and field names are not keywords")
        << "{Job.OrderRequired} = true and {Job.Description} = 'order and not'"
        << "(\"job\".\"orderrequired\" = ? AND \"job\".\"description\" = ?)"
        << QVariantList{whole(1), "order and not"};
    QTest::newRow("and binds tighter than or")
        << "{Job.JobNo} = 1 or {Job.JobNo} = 2 and {Job.JobNo} = 3"
        << "(" + kJobNo + " = ? OR (" + kJobNo + " = ? AND " + kJobNo + " = ?))"
        << QVariantList{whole(1), whole(2), whole(3)};
    QTest::newRow("parentheses and keywords in any case")
        << "({Job.JobNo} = 1 OR {Job.PONo} = 'x') AnD {Job.JobNo} = 3"
        << "((" + kJobNo + " = ? OR \"job\".\"pono\" = ?) AND " + kJobNo + " = ?)"
        << QVariantList{whole(1), "x", whole(3)};
    QTest::newRow("not binds tighter than and, and goes into the comparison")
        << "NOT {Job.JobNo} = 1 and not not {Job.JobNo} = 2"
        << "(" + kJobNo + " <> ? AND " + kJobNo + " = ?)" << QVariantList{whole(1), whole(2)};
    QTest::newRow("not of a group turns or into and")
        << "not ({Job.JobNo} < 1 or not ({Job.JobNo} >= 2 and {Job.JobNo} <= 3))"
        << "(" + kJobNo + " >= ? AND " + kJobNo + " >= ? AND " + kJobNo + " <= ?)"
        << QVariantList{whole(1), whole(2), whole(3)};
    QTest::newRow("not of like, range and true")
        << "not ({Job.PartNo} like 'A*' or {Job.JobNo} in 1 to 2 or true)"
        << "(NOT JETLIKE(\"job\".\"partno\", ?) AND (" + kJobNo + " < ? OR " + kJobNo + " > ?) AND 1 = 0)"
        << QVariantList{"A*", whole(1), whole(2)};
    QTest::newRow("runs of one operator are merged")
        << "({Job.JobNo} = 1 or ({Job.JobNo} < 2 or {Job.JobNo} > 3)) or {Job.JobNo} >= 4"
        << "(" + kJobNo + " = ? OR " + kJobNo + " < ? OR " + kJobNo + " > ? OR " + kJobNo + " >= ?)"
        << QVariantList{whole(1), whole(2), whole(3), whole(4)};
    QTest::newRow("no spaces at all")
        << "{Job.PONo}='x'and({Job.JobNo}<>1)or{Job.Shipped}=false"
        << "((\"job\".\"pono\" = ? AND " + kJobNo + " <> ?) OR \"job\".\"shipped\" = ?)"
        << QVariantList{"x", whole(1), whole(0)};
    QTest::newRow("range") << "{Job.JobNo} in 10 to 20"
                           << "(" + kJobNo + " >= ? AND " + kJobNo + " <= ?)"
                           << QVariantList{whole(10), whole(20)};
    QTest::newRow("like binds the pattern as typed")
        << "{Job.PartNo} like 'AB*-?#'"
        << "JETLIKE(\"job\".\"partno\", ?)" << QVariantList{"AB*-?#"};
    QTest::newRow("joined texts compare without case")
        << "{Customer.Company} + ' Inc' = 'Acme Inc'"
        << "lower((\"customer\".\"company\" || ?)) = lower(?)" << QVariantList{" Inc", "Acme Inc"};
    QTest::newRow("joined text in a range repeats its values in order")
        << "{Customer.Company} + 'x' in 'a' to 'b'"
        << "(lower((\"customer\".\"company\" || ?)) >= lower(?) AND "
           "lower((\"customer\".\"company\" || ?)) <= lower(?))"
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
                                                   << "\"odd\".\"qu\"\"ote\" = ?" << QVariantList{whole(1)};
    QTest::newRow("deepest nesting allowed") << nested(kMaxFormulaDepth, QStringLiteral("{Job.JobNo} = 1"))
                                             << kJobNo + " = ?" << QVariantList{whole(1)};
    const QString longest = QStringLiteral("x").repeated(kMaxFormulaLength - 15);
    QTest::newRow("longest formula") << "{Job.PONo} = '" + longest + "'"
                                     << "\"job\".\"pono\" = ?" << QVariantList{longest};

    // Folding the picked values of one column into a list.
    QTest::newRow("equalities of one column under or become a list")
        << "{Job.JobNo} = 1 or {Job.JobNo} = 2 or {Job.JobNo} = 3" << wholeList(kJobNo + " IN (?, ?, ?)")
        << QVariantList{whole(1), whole(2), whole(3)};
    QTest::newRow("the column on either side")
        << "5 = {Job.JobNo} or {job.jobno} = 6" << wholeList(kJobNo + " IN (?, ?)") << QVariantList{whole(5), whole(6)};
    QTest::newRow("a list that is a term of and")
        << "{Job.PONo} = 'a' and ({Job.JobNo} = 1 or {Job.JobNo} = 2)"
        << "(" + kPoNo + " = ? AND " + wholeList(kJobNo + " IN (?, ?)") + ")" << QVariantList{QStringLiteral("a"), whole(1), whole(2)};
    QTest::newRow("each column's list stands where its first comparison stood")
        << "{Job.JobNo} = 1 or {Job.PONo} = 'a' or {Job.JobNo} = 2 or {Job.Quantity} > 3 or "
           "{Job.PONo} = 'b' or {Job.JobNo} = 4"
        << "(" + kJobNo + " IN (?, ?, ?) OR \"job\".\"pono\" IN (?, ?) OR \"job\".\"quantity\" > ?)"
        << QVariantList{whole(1), whole(2), whole(4), "a", "b", whole(3)};
    QTest::newRow("a column compared once stays a comparison")
        << "({Job.JobNo} = 1 and {Job.PONo} = 'a') or {Job.JobNo} = 2 or {Job.PONo} = 'b' or {Job.JobNo} = 3"
        << "((" + kJobNo + " = ? AND \"job\".\"pono\" = ?) OR " + kJobNo +
               " IN (?, ?) OR \"job\".\"pono\" = ?)"
        << QVariantList{whole(1), "a", whole(2), whole(3), "b"};
    QTest::newRow("dates fold by how the column is read")
        << "{Job.JobDueDate} = #1/1/2024# or {Job.JobDueDate} = #1/3/2024 10:00# or "
           "{Job.JobDueDate} = date(2024, 1, 2) or date({Job.JobDueDate}) = #1/4/2024# or "
           "#1/5/2024 11:00# = {Job.JobDueDate} or date({Job.JobDueDate}) = #1/6/2024 00:00#"
        << "(date(" + dueDate + ") IN (?, ?, ?) OR datetime(" + dueDate + ") IN (?, ?) OR datetime(date(" +
               dueDate + ")) = ?)"
        << QVariantList{"2024-01-01",          "2024-01-02",          "2024-01-04",
                        "2024-01-03 10:00:00", "2024-01-05 11:00:00", "2024-01-06 00:00:00"};
    QTest::newRow("not of a list is NOT IN") << "not ({Job.JobNo} = 1 or {Job.JobNo} = 2)"
                                             << kJobNo + " NOT IN (?, ?)" << QVariantList{whole(1), whole(2)};
    QTest::newRow("unequal under and is NOT IN")
        << "{Job.PONo} <> 'a' and {Job.Shipped} = true and 'b' <> {Job.PONo}"
        << "(\"job\".\"pono\" NOT IN (?, ?) AND \"job\".\"shipped\" = ?)" << QVariantList{"a", "b", whole(1)};
    QTest::newRow("unequal under or and equal under and stay comparisons")
        << "({Job.JobNo} <> 1 or {Job.JobNo} <> 2) and {Job.PONo} = 'a' and {Job.PONo} = 'b'"
        << "((" + kJobNo + " <> ? OR " + kJobNo + " <> ?) AND \"job\".\"pono\" = ? AND \"job\".\"pono\" = ?)"
        << QVariantList{whole(1), whole(2), "a", "b"};
    QTest::newRow("only a column against one value folds")
        << "{Job.JobNo} = {Job.Quantity} or {Job.JobNo} = {Job.Quantity} or "
           "{Customer.Company} + 'x' = 'a' or {Customer.Company} + 'x' = 'b' or 'a' = 'b' or 'a' = 'c'"
        << "(" + kJobNo + " = \"job\".\"quantity\" OR " + kJobNo +
               " = \"job\".\"quantity\" OR lower((\"customer\".\"company\" || ?)) = lower(?) OR "
               "lower((\"customer\".\"company\" || ?)) = lower(?) OR lower(?) = lower(?) OR "
               "lower(?) = lower(?))"
        << QVariantList{"x", "a", "x", "b", "a", "b", "a", "c"};
    QString manyFormula = QStringLiteral("{Job.JobNo} = 0");
    QVariantList manyValues{whole(0)};
    for (int i = 1; i < kMaxFormulaValues; ++i) {
        manyFormula += QStringLiteral(" or {Job.JobNo} = %1").arg(i);
        manyValues.append(whole(i));
    }
    QTest::newRow("as many values as the database takes")
        << manyFormula << wholeList(kJobNo + " IN (?" + QStringLiteral(", ?").repeated(kMaxFormulaValues - 1) + ")")
        << manyValues;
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
        << "The formula is too long: it has 2000001 characters, and at most 2000000 are allowed."
        << kMaxFormulaLength;
    QTest::newRow("too many values")
        << "{Job.JobNo} = 1" + QStringLiteral(" or {Job.JobNo} = 1").repeated(kMaxFormulaValues)
        << "The formula has too many values for the database: it uses 32767, and at most 32766 are allowed."
        << -1;
    // Each end of a range repeats what is joined on its left.
    QTest::newRow("too many values in a range of joins")
        << "{Job.PONo}" + QStringLiteral(" + 'a'").repeated(kMaxFormulaValues / 2) + " in 'a' to 'b'"
        << "The formula has too many values for the database: it uses 32768, and at most 32766 are allowed."
        << -1;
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

    QTest::newRow("everything") << "" << QList<qlonglong>{1, 2, 3, 4, 5, 6};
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
    addJobs(folder);
    const auto result = TranslateFormula(formula, kFields);
    if (const auto *error = std::get_if<FormulaError>(&result))
        QFAIL(qPrintable(error->message));
    const auto &condition = std::get<SqlCondition>(result);
    QCOMPARE(selectedJobs(folder, condition.clause, condition.values), jobs);
}

void TestSelectionFormula::folds_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("lists");
    QTest::addColumn<QList<qlonglong>>("jobs");

    QTest::newRow("picked job numbers, one not there")
        << "{Job.JobNo} = 1 or {Job.JobNo} = 3 or {Job.JobNo} = 5 or {Job.JobNo} = 7" << 1
        << QList<qlonglong>{1, 3, 5};
    QTest::newRow("the column on either side")
        << "2 = {Job.JobNo} or {Job.JobNo} = 4 or 6 = {job.jobno}" << 1 << QList<qlonglong>{2, 4, 6};
    QTest::newRow("texts without regard to case")
        << "{Job.PONo} = 'ab' or {Job.PONo} = 'a''b' or {Job.PONo} = 'none'" << 1 << QList<qlonglong>{1, 2};
    QTest::newRow("texts on the left, the column's case rule still holds")
        << "'b' = {Job.PONo} or 'aB' = {Job.PONo}" << 1 << QList<qlonglong>{2, 5};
    // SQLite reads a text as a number where it meets a number column; a server refuses a text that
    // is not written as that column's type, so this holds on SQLite alone.
    if (TestProgramFolder::engine() == Engine::SQLite)
        QTest::newRow("numbers typed as texts are read as numbers by a number column")
            << "{Job.JobNo} = '2' or {Job.JobNo} = '3' or {Job.Quantity} = '10' or {Job.Quantity} = '20.0'"
            << 2 << QList<qlonglong>{1, 2, 3, 4};
    QTest::newRow("decimals against a whole-number column are not rounded")
        << "{Job.Quantity} = 10.0 or {Job.Quantity} = 19.5 or {Job.Quantity} = 20.4" << 1
        << QList<qlonglong>{1, 4};
    QTest::newRow("looked up in an index") << "{Job.CustID} = '2' or {Job.CustID} = 7 or 1.0 = {Job.CustID}"
                                           << 1 << QList<qlonglong>{1, 2, 3, 4};
    QTest::newRow("texts of a joined table")
        << "{Customer.Company} = 'BEST GEAR' or 'none' = {Customer.Company}" << 1 << QList<qlonglong>{2, 4};
    QTest::newRow("unknown values are in no list")
        << "{Job.Quantity} = 10 or {Job.Quantity} = 0" << 1 << QList<qlonglong>{1, 2, 4};
    QTest::newRow("nor outside one") << "not ({Job.Quantity} = 10 or {Job.Quantity} = 20)" << 1
                                     << QList<qlonglong>{2};
    QTest::newRow("not of texts, unknown values left out")
        << "not ({Job.PONo} = 'ab' or {Job.PONo} = 'B')" << 1 << QList<qlonglong>{1, 3};
    QTest::newRow("unequal under and") << "{Job.JobNo} <> 1 and {Job.Shipped} = false and {Job.JobNo} <> 2"
                                       << 1 << QList<qlonglong>{3, 4, 6};
    QTest::newRow("days with and without times")
        << "{Job.JobDueDate} = #1/31/2024# or {Job.JobDueDate} = date(2024, 2, 1) or {Job.JobDueDate} = "
           "#12/31/2023#"
        << 1 << QList<qlonglong>{2, 3, 4, 5};
    QTest::newRow("moments apart from days")
        << "{Job.JobDueDate} = #1/1/2024 00:00# or {Job.JobDueDate} = #1/31/2024 11:59:59 PM# or "
           "{Job.JobDueDate} = #2/1/2024# or {Job.JobDueDate} = #12/31/2023 00:00# or {Job.JobDueDate} = "
           "#12/31/2023#"
        << 2 << QList<qlonglong>{1, 3, 4, 5};
    QTest::newRow("date of the column and the column against days")
        << "date({Job.JobDueDate}) = #1/1/2024# or {Job.JobDueDate} = #12/31/2023#" << 1
        << QList<qlonglong>{1, 5};
    QTest::newRow("yes and no") << "{Job.Shipped} = true or {Job.Shipped} = false" << 1
                                << QList<qlonglong>{1, 2, 3, 4, 5, 6};
    QTest::newRow("mixed run")
        << "{Job.JobNo} = 1 or {Job.PONo} = 'b' or {Job.JobNo} = 3 or {Job.PartNo} like "
           "'xy-2*' or {Job.PONo} = 'ab'"
        << 2 << QList<qlonglong>{1, 2, 3, 4, 5};
    QTest::newRow("lists inside groups") << "({Job.JobNo} = 1 or {Job.JobNo} = 2 or {Job.JobNo} = 6) and "
                                            "not ({Job.PONo} = 'ab' or {Job.PONo} = 'x')"
                                         << 2 << QList<qlonglong>{1};
}

// Each list selects what the comparisons it stands for select: the test writes the lists back out
// as those comparisons, with the same values in the same order, and runs both.
void TestSelectionFormula::folds() {
    QFETCH(QString, formula);
    QFETCH(int, lists);
    QFETCH(QList<qlonglong>, jobs);

    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    addJobs(folder);
    const auto result = TranslateFormula(formula, kFields);
    if (const auto *error = std::get_if<FormulaError>(&result))
        QFAIL(qPrintable(error->message));
    const auto &condition = std::get<SqlCondition>(result);
    QCOMPARE(condition.clause.count(QStringLiteral(" IN (")), lists);
    QCOMPARE(selectedJobs(folder, condition.clause, condition.values), jobs);

    static const QRegularExpression list(QStringLiteral(
        "((?:date\\(|datetime\\()*\"[^\"]*\"\\.\"[^\"]*\"\\)*)( NOT)? IN \\(((?:\\?|CAST\\(\\? AS double "
        "precision\\))(?:, (?:\\?|CAST\\(\\? AS double precision\\)))*)\\)"));
    QString unfolded = condition.clause;
    for (QRegularExpressionMatch match = list.match(unfolded); match.hasMatch();
         match = list.match(unfolded)) {
        const bool negated = match.hasCaptured(2);
        QStringList comparisons;
        for (const QString &mark : match.captured(3).split(QStringLiteral(", ")))
            comparisons.append(match.captured(1) +
                               (negated ? QStringLiteral(" <> ") : QStringLiteral(" = ")) + mark);
        unfolded.replace(match.capturedStart(), match.capturedLength(),
                         u'(' + comparisons.join(negated ? u" AND " : u" OR ") + u')');
    }
    QVERIFY(!unfolded.contains(QStringLiteral(" IN (")));
    QCOMPARE(selectedJobs(folder, unfolded, condition.values), jobs);
}

// A list of picked jobs far longer than a run of "or" may be: thousands of job numbers, in no order.
void TestSelectionFormula::manyPickedJobs() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.exec(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 6000) "
                       "INSERT INTO Job (JobNo, PONo) SELECT x, 'P' || x FROM n"));
    QList<qlonglong> picked, others;
    for (qlonglong job = 1; job <= 6000; ++job)
        (job % 6 != 0 ? picked : others).append(job);
    QCOMPARE(picked.size(), 5000);
    QList<qlonglong> shuffled = picked;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(20240531u));
    QStringList comparisons;
    for (const qlonglong job : shuffled)
        comparisons.append(QStringLiteral("{Job.JobNo} = %1").arg(job));
    const QString formula = comparisons.join(QStringLiteral(" OR "));

    const auto result = TranslateFormula(formula, kFields);
    if (const auto *error = std::get_if<FormulaError>(&result))
        QFAIL(qPrintable(error->message));
    const auto &condition = std::get<SqlCondition>(result);
    QCOMPARE(condition.clause, wholeList(kJobNo + " IN (?" + QStringLiteral(", ?").repeated(4999) + ")"));
    QCOMPARE(selectedJobs(folder, condition.clause, condition.values), picked);

    const auto negated = TranslateFormula("not (" + formula + ")", kFields);
    QVERIFY(std::holds_alternative<SqlCondition>(negated));
    const auto &rest = std::get<SqlCondition>(negated);
    QVERIFY(rest.clause.startsWith(kJobNo + " NOT IN (?, ?"));
    QCOMPARE(selectedJobs(folder, rest.clause, rest.values), others);

    // As many job numbers as a formula may hold, with other conditions around them.
    comparisons.clear();
    for (int job = kMaxFormulaValues; job > 2; --job)
        comparisons.append(QStringLiteral("{Job.JobNo} = %1").arg(job));
    const auto widest = TranslateFormula(
        "{Job.PONo} like 'P1*' and (" + comparisons.join(QStringLiteral(" or ")) + ") and {Job.JobNo} < 100",
        kFields);
    if (const auto *error = std::get_if<FormulaError>(&widest))
        QFAIL(qPrintable(error->message));
    const auto &all = std::get<SqlCondition>(widest);
    QCOMPARE(all.values.size(), kMaxFormulaValues);
    QList<qlonglong> expected;
    for (qlonglong job = 3; job < 100; ++job) {
        if (QString::number(job).startsWith(u'1'))
            expected.append(job);
    }
    QCOMPARE(selectedJobs(folder, all.clause, all.values), expected);
}

QTEST_GUILESS_MAIN(TestSelectionFormula)
#include "tst_selectionformula.moc"
