#include "QueryRules.h"
#include "QueryShop.h"
#include "ReportFile.h"
#include "SelectionFormula.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QFile>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(QueryEntry)

namespace {

const QueryDescription &queryNamed(const QString &name) {
    if (name == u"customer")
        return CustomerQuery();
    if (name == u"vendor")
        return VendorQuery();
    if (name == u"job")
        return JobQuery();
    if (name == u"employee")
        return EmployeeQuery();
    if (name == u"estimate")
        return EstimateQuery();
    if (name == u"po")
        return PurchaseOrderQuery();
    if (name == u"rfq")
        return QuotationQuery();
    if (name == u"spare")
        return SpareQuery();
    return TimeQuery();
}

QString templateOf(const QString &name) {
    if (name == u"customer")
        return QStringLiteral("Customer_List.rpt");
    if (name == u"vendor")
        return QStringLiteral("Vendor_List.rpt");
    if (name == u"job")
        return QStringLiteral("Job_List.rpt");
    if (name == u"employee")
        return QStringLiteral("Employee_List.rpt");
    if (name == u"estimate")
        return QStringLiteral("Estimate_List.rpt");
    if (name == u"spare")
        return QStringLiteral("Spare_Parts.rpt");
    return QStringLiteral("Time_Records.rpt");
}

QueryEntry one(const QString &text, const QString &bound = QString()) {
    QueryEntry e;
    e.use = true;
    e.first = text;
    e.firstBound = bound;
    return e;
}

QueryEntry range(const QString &a, const QString &b, const QString &boundA = QString(),
                 const QString &boundB = QString()) {
    QueryEntry e = one(a, boundA);
    e.range = true;
    e.second = b;
    e.secondBound = boundB;
    return e;
}

QueryEntry day(QDate d) {
    QueryEntry e;
    e.use = true;
    e.firstDate = d;
    return e;
}

QueryEntry days(QDate a, QDate b) {
    QueryEntry e = day(a);
    e.range = true;
    e.secondDate = b;
    return e;
}

QueryEntry choice(int index) {
    QueryEntry e;
    e.use = true;
    e.choice = index;
    return e;
}

QList<qint64> keysOf(QSqlQuery &query) {
    QList<qint64> keys;
    while (query.next())
        keys << query.value(0).toLongLong();
    std::sort(keys.begin(), keys.end());
    return keys;
}

const QString kInjection = QStringLiteral("x' OR '1'='1");

} // namespace

class TestQueryRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sqlAndFormulaSelectTheSameRows_data();
    void sqlAndFormulaSelectTheSameRows();
    void refusedValues_data();
    void refusedValues();
    void orderLinesPrintAsListed_data();
    void orderLinesPrintAsListed();
    void noCriteria();
    void existsAndDays();
    void countCaptions_data();
    void countCaptions();
    void statusWords_data();
    void statusWords();
    void keysFormula();
    void postalCodes();
    void reportsOfAModule();
    void numbersThatNameRowsArePlainDigits();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestQueryRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    QueryShop shop(*m_folder);
}

void TestQueryRules::cleanup() {
    m_folder.reset();
}

void TestQueryRules::sqlAndFormulaSelectTheSameRows_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QueryEntry>("entry");
    QTest::addColumn<QList<qint64>>("keys");
    using K = QList<qint64>;
    const QDate d0301(2024, 3, 1), d0305(2024, 3, 5), d0308(2024, 3, 8), d0315(2024, 3, 15), d0304(2024, 3, 4);

    for (const QString &q : {QStringLiteral("customer"), QStringLiteral("vendor")}) {
        const bool c = q == u"customer";
        const auto row = [&q](const char *name) { return (q + u' ' + QLatin1String(name)).toUtf8(); };
        QTest::newRow(row("company").constData()) << q << 0 << one(c ? "Acme Tool" : "ABC Supply") << K{1};
        QTest::newRow(row("company blanks and case").constData()) << q << 0 << one(c ? " ACME TOOL " : " abc supply ") << K{1};
        QTest::newRow(row("company range").constData()) << q << 0 << range(c ? "Acme Tool" : "ABC Supply", c ? "Beta Works" : "Delta Metals")
                                            << (c ? K{1, 2, 3} : K{1, 2});
        QTest::newRow(row("company backwards").constData()) << q << 0 << range(c ? "Beta Works" : "Delta Metals", c ? "Acme Tool" : "ABC Supply")
                                                << (c ? K{1, 2, 3} : K{1, 2});
        QTest::newRow(row("company O'Brien").constData()) << q << 0 << one(c ? "O'Brien Machine" : "O'Brien Plating") << (c ? K{5} : K{3});
        QTest::newRow(row("company injection").constData()) << q << 0 << one(kInjection) << K{};
        QTest::newRow(row("company injection range").constData()) << q << 0 << range(kInjection, kInjection) << K{};
        QTest::newRow(row("city").constData()) << q << 1 << one("Dayton") << K{1};
        QTest::newRow(row("city range").constData()) << q << 1 << range("Akron", c ? "Chicago" : "Dayton") << (c ? K{2, 3, 5} : K{1, 2});
        QTest::newRow(row("city backwards").constData()) << q << 1 << range(c ? "Chicago" : "Dayton", "Akron") << (c ? K{2, 3, 5} : K{1, 2});
        QTest::newRow(row("city injection").constData()) << q << 1 << one(kInjection) << K{};
        QTest::newRow(row("state").constData()) << q << 2 << one("Test Ohio", "OH") << K{1, 2};
        QTest::newRow(row("state range").constData()) << q << 2 << range("Test Illinois", "Test Ohio", "IL", "OH")
                                          << (c ? K{1, 2, 3, 5} : K{1, 2});
        QTest::newRow(row("state backwards").constData()) << q << 2 << range("Test Ohio", "Test Ontario", "OH", "ON")
                                              << (c ? K{1, 2, 4} : K{1, 2, 3});
        QTest::newRow(row("zip").constData()) << q << 3 << one("44301", "44301") << K{2};
        QTest::newRow(row("zip range").constData()) << q << 3 << range("02101", "44301", "02101", "44301") << (c ? K{2, 5} : K{2});
        QTest::newRow(row("country").constData()) << q << 4 << one("Test Canada", "CA") << (c ? K{4} : K{3});
        QTest::newRow(row("country range").constData()) << q << 4 << range("Test United States", "Test Canada", "US", "CA")
                                            << (c ? K{1, 2, 3, 4, 5} : K{1, 2, 3});
    }

    QTest::newRow("job customer") << "job" << 0 << one("Acorn Mfg", "2") << K{5, 6, 11};
    QTest::newRow("job customer O'Brien") << "job" << 0 << one("O'Brien Machine", "5") << K{10};
    QTest::newRow("job customer range backwards") << "job" << 0 << range("Beta Works", "Acme Tool", "3", "1")
                                                  << K{1, 2, 3, 4, 5, 6, 7, 8, 11};
    QTest::newRow("job customer range O'Brien") << "job" << 0 << range("O'Brien Machine", "Zenith Gear", "5", "4")
                                                << K{9, 10, 12};
    QTest::newRow("job customer range injection") << "job" << 0 << range(kInjection, kInjection, "1", "1") << K{};
    QTest::newRow("job number") << "job" << 1 << one(" 12 ") << K{12};
    QTest::newRow("job range") << "job" << 1 << range("9", "12") << K{9, 10, 11, 12};
    QTest::newRow("job backwards") << "job" << 1 << range("12", "9") << K{9, 10, 11, 12};
    QTest::newRow("job part") << "job" << 2 << one("A-2") << K{2};
    QTest::newRow("job part range as texts") << "job" << 2 << range("A-10", "A-2") << K{1, 2};
    QTest::newRow("job part O'Brien") << "job" << 2 << one("O'B-1") << K{10};
    QTest::newRow("job part injection") << "job" << 2 << one(kInjection) << K{};
    QTest::newRow("job order range") << "job" << 3 << range("PO-7", "PO-5") << K{5, 6, 7};
    QTest::newRow("job order O'Brien") << "job" << 3 << one("O'B PO") << K{10};
    QTest::newRow("job date in") << "job" << 4 << day(QDate(2024, 2, 5)) << K{5};
    QTest::newRow("job date in backwards") << "job" << 4 << days(QDate(2024, 2, 5), QDate(2024, 2, 3)) << K{3, 4, 5};
    QTest::newRow("job due day with a time") << "job" << 5 << day(d0315) << K{3, 11};
    QTest::newRow("job due range") << "job" << 5 << days(d0301, d0308) << K{2, 5, 9, 12};

    QTest::newRow("time employee") << "time" << 0 << one("Baker , Ann", "1") << K{1, 2};
    QTest::newRow("time employee range") << "time" << 0 << range("Baker , Ann", "O'Brien , Pat") << K{1, 2, 3, 5};
    QTest::newRow("time employee backwards") << "time" << 0 << range("o'brien , pat", "Baker , Ann") << K{1, 2, 3, 5};
    QTest::newRow("time employee injection") << "time" << 0 << range(kInjection, kInjection) << K{};
    QTest::newRow("time job") << "time" << 1 << one("2") << K{1};
    QTest::newRow("time job backwards") << "time" << 1 << range("7", "3") << K{2, 3, 4};
    QTest::newRow("time start day") << "time" << 2 << day(d0305) << K{1, 4};
    QTest::newRow("time start days backwards") << "time" << 2 << days(d0305, d0304) << K{1, 2, 4};
    QTest::newRow("time operation") << "time" << 3 << one("Mill", "1") << K{1, 5};
    QTest::newRow("time operation range") << "time" << 3 << range("Cleanup", "Mill", "4", "1") << K{1, 2, 4, 5};
    QTest::newRow("time operation injection") << "time" << 3 << one(kInjection) << K{};
    QTest::newRow("time op type") << "time" << 4 << choice(2) << K{3};
    QTest::newRow("time op status") << "time" << 5 << choice(2) << K{1};

    QTest::newRow("employee name") << "employee" << 0 << one("baker , ann") << K{1};
    QTest::newRow("employee O'Brien") << "employee" << 0 << one("O'Brien , Pat") << K{2};
    QTest::newRow("employee names backwards") << "employee" << 0 << range("Smith , Joe", "O'Brien , Pat") << K{2, 3};
    QTest::newRow("employee injection") << "employee" << 0 << one(kInjection) << K{};
    QTest::newRow("employee position") << "employee" << 1 << one(" Supervisor ") << K{1, 3};
    QTest::newRow("employee position typed") << "employee" << 1 << one("Foreman") << K{};
    QTest::newRow("employee position range") << "employee" << 1 << range("Supervisor", "Employee") << K{1, 2, 3};
    QTest::newRow("employee city") << "employee" << 2 << one("Akron") << K{2};
    QTest::newRow("employee state") << "employee" << 3 << one("Test Illinois", "IL") << K{3};
    QTest::newRow("employee status") << "employee" << 5 << one("Active") << K{1, 2};

    QTest::newRow("estimate customer") << "estimate" << 0 << one("Acme Tool", "1") << K{101, 102, 103};
    QTest::newRow("estimate customer range") << "estimate" << 0 << range("Beta Works", "Acme Tool") << K{101, 102, 103, 104};
    QTest::newRow("estimate number backwards") << "estimate" << 1 << range("103", "102") << K{102, 103};
    QTest::newRow("estimate part") << "estimate" << 2 << one("E-4") << K{104};
    QTest::newRow("estimate RFQ O'Brien") << "estimate" << 3 << one("O'R-2") << K{102};
    QTest::newRow("estimate RFQ injection") << "estimate" << 3 << one(kInjection) << K{};
    QTest::newRow("estimate days backwards") << "estimate" << 4 << days(d0315, d0301) << K{101, 102, 104};

    QTest::newRow("spare customer") << "spare" << 0 << one(" acme tool ") << K{7, 8, 31};
    QTest::newRow("spare customer range backwards") << "spare" << 0 << range("Beta Works", "Acme Tool") << K{7, 8, 31, 40};
    QTest::newRow("spare customer injection") << "spare" << 0 << range(kInjection, kInjection) << K{};
    QTest::newRow("spare job") << "spare" << 1 << one(" 3 ") << K{8};
    QTest::newRow("spare job backwards") << "spare" << 1 << range("4", "2") << K{7, 8, 31};
    QTest::newRow("spare part O'S") << "spare" << 2 << one("O'S-31") << K{31};
    QTest::newRow("spare part injection") << "spare" << 2 << one(kInjection) << K{};
    QTest::newRow("spare order O'B") << "spare" << 3 << one("O'B PO") << K{8};
    QTest::newRow("spare order range") << "spare" << 3 << range("PO-4", "PO-2") << K{7, 31};
    QTest::newRow("spare location") << "spare" << 4 << one("Bin 4") << K{7, 31};
    QTest::newRow("spare location backwards") << "spare" << 4 << range("Bin 9", "bin 4") << K{7, 8, 31};
    QTest::newRow("spare employee") << "spare" << 5 << one("baker , ann") << K{7, 31};
    QTest::newRow("spare employees backwards") << "spare" << 5 << range("Smith , Joe", "O'Brien , Pat") << K{8, 40};
    QTest::newRow("spare employee injection") << "spare" << 5 << one(kInjection) << K{};
    QTest::newRow("spare job qty") << "spare" << 6 << one(" 10 ") << K{7, 8, 40};
    QTest::newRow("spare job qty backwards") << "spare" << 6 << range("20", "11") << K{31};
    QTest::newRow("spare qty with a fraction") << "spare" << 7 << one("1.5") << K{8};
    QTest::newRow("spare qty range") << "spare" << 7 << range("2", "3") << K{7, 40};
    QTest::newRow("spare day with a time") << "spare" << 8 << day(d0315) << K{8};
    QTest::newRow("spare days backwards") << "spare" << 8 << days(QDate(2024, 3, 16), d0305) << K{8, 31, 40};
}

void TestQueryRules::sqlAndFormulaSelectTheSameRows() {
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QueryEntry, entry);
    QFETCH(QList<qint64>, keys);
    const QueryDescription &q = queryNamed(query);
    QList<QueryEntry> entries(q.rows.size());
    entries[row] = entry;
    const QueryBuild build = BuildQuery(q, entries);
    QCOMPARE(build.error, QString());
    QCOMPARE(build.outcome, QueryBuild::Outcome::Built);
    // Nothing typed reaches the statement's text: its conditions hold no literal at all.
    QVERIFY(!build.criteria.toSql()->clause.contains(u'\''));
    QVERIFY(build.statement.sql.endsWith(build.criteria.toSql()->clause));

    QSqlQuery listed = m_folder->exec(build.statement.sql, build.statement.values);
    QCOMPARE(keysOf(listed), keys);

    // The module's report, given the formula, selects the same rows.
    QFile file(shippedReport(templateOf(query)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ReportLoad load = ParseReport(QString::fromUtf8(file.readAll()));
    QVERIFY(std::holds_alternative<ReportDefinition>(load));
    QStringList fields;
    for (const QString &field : std::get<ReportDefinition>(load).fields) {
        if (!field.endsWith(QStringLiteral(".*"))) {
            fields << field;
            continue;
        }
        const QString table = field.chopped(2);
        const QSqlRecord record = m_folder->db().record(TestProgramFolder::engine() == Engine::SQLite ? table : table.toLower());
        for (int i = 0; i < record.count(); ++i)
            fields << table + u'.' + record.fieldName(i);
    }
    const auto translated = TranslateFormula(build.formula, fields);
    QVERIFY2(std::holds_alternative<SqlCondition>(translated),
             qPrintable(build.formula + QStringLiteral(": ") +
                        (std::holds_alternative<FormulaError>(translated) ? std::get<FormulaError>(translated).message
                                                                          : QString())));
    const SqlCondition condition = std::get<SqlCondition>(translated);
    QSqlQuery printed = m_folder->exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(q.keyExpression, q.from, condition.clause), condition.values);
    QCOMPARE(keysOf(printed), keys);
}

void TestQueryRules::refusedValues_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QueryEntry>("entry");
    QTest::addColumn<QString>("error");
    QTest::newRow("job 12a") << "job" << 1 << one("12a") << "The Job # \"12a\" is not a whole number.";
    QTest::newRow("job beyond 64 bits") << "job" << 1 << range("1", "99999999999999999999")
                                        << "The Job # \"99999999999999999999\" is not a whole number.";
    QTest::newRow("job customer not listed") << "job" << 0 << one("Nobody Inc") << "The Customer \"Nobody Inc\" is not in the list.";
    QTest::newRow("time job") << "time" << 1 << one("3x") << "The Job \"3x\" is not a whole number.";
    QTest::newRow("time employee not listed") << "time" << 0 << one("Nobody") << "The Employee \"Nobody\" is not in the list.";
    QTest::newRow("state not listed") << "customer" << 2 << one("Atlantis") << "The State / Prov. \"Atlantis\" is not in the list.";
    QTest::newRow("estimate 10x") << "estimate" << 1 << range("101", "10x") << "The Est. # \"10x\" is not a whole number.";
    QTest::newRow("estimate customer not listed") << "estimate" << 0 << one("Nobody Inc")
                                                  << "The Customer \"Nobody Inc\" is not in the list.";
    QTest::newRow("order 12a") << "po" << 0 << one("12a") << "The PO # \"12a\" is not a whole number.";
    QTest::newRow("request group 3x") << "rfq" << 0 << one("3x") << "The RFQ Group # \"3x\" is not a whole number.";
    QTest::newRow("spare job 12a") << "spare" << 1 << one("12a") << "The Job # \"12a\" is not a whole number.";
    QTest::newRow("spare job qty abc") << "spare" << 6 << one("abc") << "The Job Qty \"abc\" is not a number.";
    QTest::newRow("spare qty range to inf") << "spare" << 7 << range("1", "inf") << "The Spare Qty \"inf\" is not a number.";
}

void TestQueryRules::refusedValues() {
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QueryEntry, entry);
    QFETCH(QString, error);
    const QueryDescription &q = queryNamed(query);
    QList<QueryEntry> entries(q.rows.size());
    entries[row] = entry;
    const QueryBuild build = BuildQuery(q, entries);
    QCOMPARE(build.outcome, QueryBuild::Outcome::Refused);
    QCOMPARE(build.error, error);
    QVERIFY(build.statement.sql.isEmpty());
}

void TestQueryRules::orderLinesPrintAsListed_data() {
    QTest::addColumn<bool>("quotation");
    QTest::addColumn<int>("row");
    QTest::addColumn<QueryEntry>("entry");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("vendor with an order without lines")
        << false << 1 << one("ABC Supply") << QStringList{"1200-1", "1200-2", "order 1202"};
    QTest::newRow("vendor O'Hara") << false << 1 << one("O'Hara Steel") << QStringList{"1201-1"};
    QTest::newRow("vendor injection") << false << 1 << one(kInjection) << QStringList{};
    QTest::newRow("orders backwards") << false << 0 << range("1201", "1200") << QStringList{"1200-1", "1200-2", "1201-1"};
    QTest::newRow("part") << false << 2 << one("bar-1") << QStringList{"1200-1", "1201-1"};
    QTest::newRow("ordered days") << false << 3 << days(QDate(2024, 3, 5), QDate(2024, 3, 10))
                                  << QStringList{"1201-1", "order 1202"};
    QTest::newRow("request group") << true << 0 << one("310") << QStringList{"310-1-1", "310-1-2", "310-2-1"};
    QTest::newRow("request") << true << 1 << one("310-2") << QStringList{"310-2-1"};
    QTest::newRow("request vendor O'Hara, no lines") << true << 2 << one("O'Hara Steel") << QStringList{};
    QTest::newRow("request part") << true << 3 << one("ROD-1") << QStringList{"310-1-1", "310-2-1"};
    QTest::newRow("request issued days backwards") << true << 4 << days(QDate(2024, 3, 12), QDate(2024, 3, 1))
                                                 << QStringList{"310-1-1", "310-1-2", "310-2-1"};
}

void TestQueryRules::orderLinesPrintAsListed() {
    QFETCH(bool, quotation);
    QFETCH(int, row);
    QFETCH(QueryEntry, entry);
    QFETCH(QStringList, keys);
    const QueryDescription &q = quotation ? QuotationQuery() : PurchaseOrderQuery();
    QList<QueryEntry> entries(q.rows.size());
    entries[row] = entry;
    const QueryBuild build = BuildQuery(q, entries);
    QCOMPARE(build.outcome, QueryBuild::Outcome::Built);
    QSqlQuery listed = m_folder->exec(build.statement.sql, build.statement.values);
    // A row without a line (an order without lines) is listed, and prints by its order's number.
    const auto named = [](const QVariant &key, const QVariant &order) {
        return key.isNull() ? QStringLiteral("order ") + order.toString() : key.toString();
    };
    QStringList found;
    QList<QVariant> listedKeys, listedOrders;
    while (listed.next()) {
        const QVariant order = q.keylessColumn >= 0 ? listed.value(1 + q.keylessColumn) : QVariant();
        if (listed.value(0).isNull() && order.isNull())
            continue;
        found << named(listed.value(0), order);
        listedKeys << listed.value(0);
        listedOrders << order;
    }
    found.sort();
    QCOMPARE(found, keys);
    if (keys.isEmpty())
        return;
    // The order report, given the listed lines' keys, prints exactly those lines.
    QFile file(shippedReport(quotation ? QStringLiteral("RFQ.rpt") : QStringLiteral("PO.rpt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ReportLoad load = ParseReport(QString::fromUtf8(file.readAll()));
    QVERIFY(std::holds_alternative<ReportDefinition>(load));
    QVERIFY(std::get<ReportDefinition>(load).fields.contains(quotation ? QStringLiteral("RFQItem.*")
                                                                       : QStringLiteral("POItem.*")));
    const auto translated =
        TranslateFormula(ListedRowsFormula(q, listedKeys, listedOrders), {q.keyField, QStringLiteral("PO.PONumber")});
    QVERIFY(std::holds_alternative<SqlCondition>(translated));
    const SqlCondition condition = std::get<SqlCondition>(translated);
    const QString from = quotation ? QStringLiteral("RFQ JOIN RFQVendor ON RFQVendor.OrderNumber = RFQ.PONumber "
                                                    "LEFT JOIN RFQItem ON RFQItem.VOrderKey = RFQVendor.VOrderKey")
                                   : QStringLiteral("PO LEFT JOIN POVendor ON POVendor.OrderNumber = PO.PONumber "
                                                    "LEFT JOIN POItem ON POItem.PONumber = PO.PONumber");
    QSqlQuery printed = m_folder->exec(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
            .arg(q.keyExpression, quotation ? QStringLiteral("NULL") : QStringLiteral("PO.PONumber"), from, condition.clause),
        condition.values);
    QStringList lines;
    while (printed.next())
        lines << named(printed.value(0), printed.value(1));
    lines.sort();
    QCOMPARE(lines, keys);
}

void TestQueryRules::noCriteria() {
    QList<QueryEntry> entries(CustomerQuery().rows.size());
    entries[1] = one("   ");
    entries[1].use = true;
    entries[2] = one("Test Ohio", "OH");
    entries[2].use = false;
    QCOMPARE(BuildQuery(CustomerQuery(), entries).outcome, QueryBuild::Outcome::NoCriteria);
    // A range without its second value is one value.
    entries[1] = range("Dayton", "  ");
    const QueryBuild build = BuildQuery(CustomerQuery(), entries);
    QCOMPARE(build.formula, QStringLiteral("{Customer.City} = 'Dayton'"));
}

void TestQueryRules::existsAndDays() {
    QList<QueryEntry> entries(JobQuery().rows.size());
    entries[0] = range("Beta Works", "Acme Tool");
    entries[5] = days(QDate(2024, 3, 1), QDate(2024, 3, 15));
    const QueryBuild build = BuildQuery(JobQuery(), entries);
    QCOMPARE(build.formula, QStringLiteral("{Customer.Company} in 'Acme Tool' to 'Beta Works' and {Job.JobDueDate} in "
                                           "date(2024, 3, 1) to date(2024, 3, 15)"));
    // Whole days as ISO parameters: from the first day up to the day after the last.
    QVERIFY(build.statement.values.contains(QStringLiteral("2024-03-01")));
    QVERIFY(build.statement.values.contains(QStringLiteral("2024-03-16")));
    QSqlQuery listed = m_folder->exec(build.statement.sql, build.statement.values);
    QCOMPARE(keysOf(listed), (QList<qint64>{2, 3, 5, 7, 11}));
    QCOMPARE(QueryFindsRows(m_folder->db(), build.statement), std::optional<bool>(true));

    entries[0] = one("Zenith Gear", "4");
    QCOMPARE(QueryFindsRows(m_folder->db(), BuildQuery(JobQuery(), entries).statement), std::optional<bool>(true));
    entries[5] = day(QDate(2024, 3, 2));
    QCOMPARE(QueryFindsRows(m_folder->db(), BuildQuery(JobQuery(), entries).statement), std::optional<bool>(false));
    QString error;
    QCOMPARE(QueryFindsRows(m_folder->db(), {QStringLiteral("SELECT NoSuchColumn FROM Job"), {}}, &error), std::nullopt);
    QVERIFY(!error.isEmpty());
}

void TestQueryRules::countCaptions_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");
    QTest::newRow("customer one") << int(CountCaption::RecordsFound) << 1 << "1 Record(s) Found Matching Query.";
    QTest::newRow("job five") << int(CountCaption::RecordsFound) << 5 << "5 Record(s) Found Matching Query.";
    QTest::newRow("vendor one") << int(CountCaption::BlankRecords) << 1 << " 1 Records Found Matching Query.";
    QTest::newRow("time three") << int(CountCaption::BlankRecords) << 3 << " 3 Records Found Matching Query.";
}

void TestQueryRules::countCaptions() {
    QFETCH(int, style);
    QFETCH(int, rows);
    QFETCH(QString, caption);
    QCOMPARE(CountCaptionText(CountCaption(style), rows), caption);
    QCOMPARE(CustomerQuery().count, CountCaption::RecordsFound);
    QCOMPARE(JobQuery().count, CountCaption::RecordsFound);
    QCOMPARE(VendorQuery().count, CountCaption::BlankRecords);
    QCOMPARE(TimeQuery().count, CountCaption::BlankRecords);
}

void TestQueryRules::statusWords_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("word");
    QTest::newRow("active") << "A" << "Active";
    QTest::newRow("suspended") << "D" << "Suspended";
    QTest::newRow("finished") << "F" << "Finished";
    QTest::newRow("by hand") << "0" << "Manual";
    QTest::newRow("contractor U") << "U" << "OC";
    QTest::newRow("contractor Z") << "Z" << "OC";
}

void TestQueryRules::statusWords() {
    QFETCH(QString, letter);
    QFETCH(QString, word);
    QCOMPARE(StatusCodeText(letter), word);
    // The list's statement writes the same word.
    const QueryColumn &status = TimeQuery().columns[3];
    QSqlQuery query = m_folder->exec(QStringLiteral("SELECT %1 FROM TimeLog WHERE TimeLog.ID = 1")
                                         .arg(QString(status.expression).replace(QStringLiteral("TimeLog.Status"),
                                                                                 QStringLiteral("CAST(? AS TEXT)"))),
                                     {letter});
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), word);
}

void TestQueryRules::keysFormula() {
    QCOMPARE(TextKeysFormula(QStringLiteral("POItem.ItemKey"), {QStringLiteral("1200-1"), QStringLiteral("O'B-2")}),
             QStringLiteral("{POItem.ItemKey} = '1200-1' OR {POItem.ItemKey} = 'O''B-2'"));
    QCOMPARE(KeysFormula(QStringLiteral("Job.JobNo"), {3, 7}), QStringLiteral("{Job.JobNo} = 3 OR {Job.JobNo} = 7"));
    QCOMPARE(KeysFormula(QStringLiteral("Job.JobNo"), {1234}), QStringLiteral("{Job.JobNo} = 1234"));
    QCOMPARE(KeysFormula(QStringLiteral("TimeLog.ID"), {}), QString());
}

void TestQueryRules::postalCodes() {
    QCOMPARE(PostalCodeText(QStringLiteral("454021234")), QStringLiteral("45402-1234"));
    QCOMPARE(PostalCodeText(QStringLiteral("44301")), QStringLiteral("44301"));
    QCOMPARE(PostalCodeText(QStringLiteral("M5V 3L9")), QStringLiteral("M5V 3L9"));
}

void TestQueryRules::reportsOfAModule() {
    const std::optional<QList<QueryReport>> jobs = ReadQueryReports(m_folder->db(), QStringLiteral("Jobs"));
    QVERIFY(jobs);
    QStringList names;
    for (const QueryReport &report : *jobs)
        names << report.name;
    QCOMPARE(names, (QStringList{QStringLiteral("Job Traveler"), QStringLiteral("Job Traveler with Notes"),
                                 QStringLiteral("Jobs - List")}));
    QCOMPARE(DefaultQueryReport(*jobs), 0);
    QCOMPARE(QueryReportFile(m_folder->db(), jobs->at(2).id), std::optional<QString>(QStringLiteral("Job_List.rpt")));
    QCOMPARE(QueryReportFile(m_folder->db(), 999999), std::nullopt);
}

QTEST_GUILESS_MAIN(TestQueryRules)
// Every column that holds a row's number (job, customer, order, estimate, employee) shows it as
// typed, never grouped by the locale ("12,345"); quantities and amounts are not such columns.
void TestQueryRules::numbersThatNameRowsArePlainDigits() {
    const QList<std::pair<const QueryDescription *, QStringList>> expected = {
        {&CustomerQuery(), {"Cust. #"}},
        {&VendorQuery(), {"Vendor #"}},
        {&JobQuery(), {"Job #", "Cust. #", "Assy"}},
        {&TimeQuery(), {"Job", "Vendor"}},
        {&PurchaseOrderQuery(), {"PO #", "Est. #", "Job #"}},
        {&QuotationQuery(), {"Group #", "RFQ #", "Est.", "Job"}},
        {&EstimateQuery(), {"Est. #", "Cust. #", "RFQ #", "Assy"}},
        {&EmployeeQuery(), {"Emp. #"}},
        {&SpareQuery(), {"Cust. #", "Job #", "Emp ID"}},
    };
    for (const auto &[query, headers] : expected) {
        QStringList digits;
        for (const QueryColumn &column : query->columns)
            if (column.digits)
                digits << column.header;
        QCOMPARE(digits, headers);
    }
}

#include "tst_queryrules.moc"
