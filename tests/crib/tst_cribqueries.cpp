// The crib's queries: each criterion's statement and the formula its shipped report reads select the
// same records; line types, folders with their sub-folders, employee ranges by last name, days.
#include "CribQueries.h"
#include "CribQueryShop.h"
#include "ReportFile.h"
#include "SelectionFormula.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QFile>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(QueryEntry)

namespace {

const QueryDescription &queryNamed(const QString &name) {
    if (name == u"out")
        return CheckedOutQuery();
    if (name == u"scrap")
        return ScrapQuery();
    if (name == u"type")
        return ToolTypeQuery();
    if (name == u"loc")
        return ToolLocationQuery();
    if (name == u"all")
        return AllToolsQuery();
    return JunkToolsQuery();
}

QString templateOf(const QString &name) {
    if (name == u"out")
        return QStringLiteral("Tools_CheckedOut.rpt");
    if (name == u"scrap")
        return QStringLiteral("Tools_Scrapped.rpt");
    if (name == u"type")
        return QStringLiteral("Tools_Type.rpt");
    if (name == u"loc")
        return QStringLiteral("Tools_Loc.rpt");
    if (name == u"all")
        return QStringLiteral("All_Tools.rpt");
    return QStringLiteral("Junk_Tools.rpt");
}

QueryEntry one(const QString &text, const QString &bound = QString()) {
    QueryEntry e;
    e.use = true;
    e.first = text;
    e.firstBound = bound;
    return e;
}

QueryEntry range(const QString &a, const QString &b, const QString &boundA = QString(), const QString &boundB = QString()) {
    QueryEntry e = one(a, boundA);
    e.range = true;
    e.second = b;
    e.secondBound = boundB;
    return e;
}

QueryEntry day(QDate d, QDate to = QDate()) {
    QueryEntry e;
    e.use = true;
    e.first = d.toString(Qt::ISODate);
    e.firstDate = d;
    if (to.isValid()) {
        e.range = true;
        e.second = to.toString(Qt::ISODate);
        e.secondDate = to;
    }
    return e;
}

QList<qint64> keysOf(QSqlQuery &query) {
    QList<qint64> keys;
    while (query.next())
        keys << query.value(0).toLongLong();
    std::sort(keys.begin(), keys.end());
    return keys;
}

const QDate kMarch5(2024, 3, 5);
const QDate kMarch6(2024, 3, 6);

} // namespace

class TestCribQueries : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sqlAndTemplateSelectTheSameRecords_data();
    void sqlAndTemplateSelectTheSameRecords();
    void formulas_data();
    void formulas();
    void noCriteria();
    void lookupOfAGoneEmployee();
    void folderKeysAre64Bit();
    void sortedStatements_data();
    void sortedStatements();
    void shippedReportsOfTheCrib();

private:
    QueryBuild build(const QString &name, int row, QueryEntry entry, QString *error = nullptr);
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestCribQueries::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    AddCribQueryShop(*m_folder);
}

void TestCribQueries::cleanup() {
    m_folder.reset();
}

QueryBuild TestCribQueries::build(const QString &name, int row, QueryEntry entry, QString *error) {
    const QueryDescription &q = queryNamed(name);
    QList<QueryEntry> entries(q.rows.size());
    entries[row] = std::move(entry);
    QString resolveError;
    if (!ResolveQueryEntries(m_folder->db(), q, entries, &resolveError)) {
        if (error)
            *error = resolveError;
        QueryBuild refused;
        refused.outcome = QueryBuild::Outcome::Refused;
        refused.error = resolveError;
        return refused;
    }
    return BuildQuery(q, entries);
}

void TestCribQueries::sqlAndTemplateSelectTheSameRecords_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QueryEntry>("entry");
    QTest::addColumn<QList<qint64>>("keys");
    using K = QList<qint64>;
    // Check-outs: overhead rows only for an operation; a job adds its line type.
    QTest::newRow("out overhead Deburr") << "out" << 4 << one("Deburr") << K{3};
    QTest::newRow("out job 100") << "out" << 3 << one("100") << K{1, 2};
    QTest::newRow("out jobs 90 to 100") << "out" << 3 << range("90", "100") << K{1, 2};
    QTest::newRow("out on 03/05") << "out" << 6 << day(kMarch5) << K{1, 2};
    QTest::newRow("out 03/05 to 03/06") << "out" << 6 << day(kMarch5, kMarch6) << K{1, 2, 3};
    QTest::newRow("in on 03/06") << "out" << 5 << day(kMarch6) << K{1};
    QTest::newRow("out employee 17") << "out" << 1 << one("SMITH ANN", "17") << K{1, 2};
    QTest::newRow("out Smith to Van Dyke") << "out" << 1 << range("SMITH ANN", "VAN DYKE BOB", "17", "22") << K{1, 2, 3};
    QTest::newRow("out description") << "out" << 0 << one(" 1/4 Drill ") << K{1, 2};
    QTest::newRow("out descriptions") << "out" << 0 << range("1/4 Drill", "Face Mill") << K{1, 2, 3};
    QTest::newRow("out part") << "out" << 2 << one("FM-2") << K{3};
    QTest::newRow("out injection") << "out" << 0 << one("x' OR '1'='1") << K{};
    // Scrap records.
    QTest::newRow("scrap job 100") << "scrap" << 3 << one("100") << K{1};
    QTest::newRow("scrap overhead Deburr") << "scrap" << 4 << one("Deburr") << K{2};
    QTest::newRow("scrap reason") << "scrap" << 5 << one("Broken") << K{1, 2};
    QTest::newRow("scrap on 03/05") << "scrap" << 6 << day(kMarch5) << K{1};
    QTest::newRow("scrap employee 22") << "scrap" << 1 << one("VAN DYKE BOB", "22") << K{2};
    QTest::newRow("scrap mfg") << "scrap" << 7 << one("Acme") << K{1};
    // Tools: a folder takes in its direct sub-folders, by key.
    QTest::newRow("type Cutting") << "type" << 3 << one("Cutting", "1") << K{4, 5, 7};
    QTest::newRow("type Drills") << "type" << 3 << one("Drills", "2") << K{4, 5, 8};
    QTest::newRow("types Cutting to Drills") << "type" << 3 << range("Cutting", "Drills", "1", "2") << K{4, 5, 7};
    QTest::newRow("location Crib A") << "loc" << 2 << one("Crib A", "1") << K{4, 5, 7, 8};
    QTest::newRow("tool mfg O'Brien") << "type" << 4 << one("O'Brien") << K{8};
    QTest::newRow("all price 12.5") << "all" << 3 << one("12.5", "12.5") << K{4, 5};
    QTest::newRow("all prices 5 to 40") << "all" << 3 << range("5", "40", "5", "40") << K{4, 5};
    QTest::newRow("all manufacturer") << "all" << 2 << one("Acme") << K{4, 5};
    // Junk tools: job by its scrap records' line type, the day of the scrapping.
    QTest::newRow("junk job 100") << "junk" << 1 << one("100") << K{1};
    QTest::newRow("junk on 03/05") << "junk" << 2 << day(kMarch5) << K{1};
    QTest::newRow("junk employees 17 to 22") << "junk" << 0 << range("17", "22") << K{1, 2};
}

void TestCribQueries::sqlAndTemplateSelectTheSameRecords() {
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QueryEntry, entry);
    QFETCH(QList<qint64>, keys);
    const QueryBuild built = build(query, row, entry);
    QCOMPARE(built.error, QString());
    QCOMPARE(built.outcome, QueryBuild::Outcome::Built);
    QVERIFY(!built.criteria.toSql()->clause.contains(u'\''));
    QSqlQuery listed = m_folder->exec(built.statement.sql, built.statement.values);
    QCOMPARE(keysOf(listed), keys);

    // The shipped report of the module, given the formula, prints the same records.
    QFile file(shippedReport(templateOf(query)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ReportLoad load = ParseReport(QString::fromUtf8(file.readAll()));
    QVERIFY(std::holds_alternative<ReportDefinition>(load));
    const ReportDefinition report = std::get<ReportDefinition>(load);
    QStringList fields;
    for (const QString &field : report.fields) {
        const QString table = field.chopped(2);
        const QSqlRecord record =
            m_folder->db().record(TestProgramFolder::engine() == Engine::SQLite ? table : table.toLower());
        for (int i = 0; i < record.count(); ++i)
            fields << table + u'.' + record.fieldName(i);
    }
    const auto translated = TranslateFormula(built.formula, fields);
    QVERIFY2(std::holds_alternative<SqlCondition>(translated), qPrintable(built.formula));
    const SqlCondition condition = std::get<SqlCondition>(translated);
    QString sql = report.query;
    sql.replace(QStringLiteral("{selection}"), condition.clause);
    QSqlQuery printed = m_folder->exec(sql, condition.values);
    QCOMPARE(keysOf(printed), keys);
}

void TestCribQueries::formulas_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("row");
    QTest::addColumn<QueryEntry>("entry");
    QTest::addColumn<QString>("formula");
    QTest::newRow("overhead") << "out" << 4 << one("Deburr")
                              << "{Operation.Description} = 'Deburr' and {CheckOutIn.LineItemTypeID} = 5";
    QTest::newRow("job") << "out" << 3 << one("100") << "{CheckOutIn.JobOrOH} = 100 and {CheckOutIn.LineItemTypeID} = 4";
    QTest::newRow("employee range by last names")
        << "out" << 1 << range("SMITH ANN", "VAN DYKE BOB", "17", "22") << "{Employee.LastName} in 'Smith' to 'Van Dyke'";
    QTest::newRow("part trimmed") << "out" << 2 << one(" FM-2 ") << "{CheckOutIn.CheckOutPartNo} = 'FM-2'";
    QTest::newRow("type with its sub-folders") << "type" << 3 << one("Cutting", "1")
                                               << "({Tools.Type} = 1 or {Tools.Type} = 2)";
    QTest::newRow("type without sub-folders") << "type" << 3 << one("Small", "4") << "{Tools.Type} = 4";
    QTest::newRow("junk day") << "junk" << 2 << day(kMarch5) << "{Scrap.ScrapDate} in date(2024, 3, 5) to date(2024, 3, 5)";
}

void TestCribQueries::formulas() {
    QFETCH(QString, query);
    QFETCH(int, row);
    QFETCH(QueryEntry, entry);
    QFETCH(QString, formula);
    const QueryBuild built = build(query, row, entry);
    QCOMPARE(built.error, QString());
    QCOMPARE(built.formula.simplified().remove(u' '), formula.simplified().remove(u' '));
}

void TestCribQueries::noCriteria() {
    for (const QueryDescription *q : {&CheckedOutQuery(), &ScrapQuery(), &ToolTypeQuery(), &AllToolsQuery(),
                                      &JunkToolsQuery()}) {
        QList<QueryEntry> entries(q->rows.size());
        entries[0].use = true; // in use, but blank
        entries[0].first = QStringLiteral("  ");
        QCOMPARE(BuildQuery(*q, entries).outcome, QueryBuild::Outcome::NoCriteria);
    }
}

void TestCribQueries::lookupOfAGoneEmployee() {
    QString error;
    const QueryBuild built = build(QStringLiteral("out"), 1, range("SMITH ANN", "NOBODY", "17", "99"), &error);
    QCOMPARE(built.outcome, QueryBuild::Outcome::Refused);
    QCOMPARE(error, QStringLiteral("The Employee \"NOBODY\" is not in the list."));
}

void TestCribQueries::folderKeysAre64Bit() {
    m_folder->exec(QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (5000000000, 'Taps', 1)"));
    m_folder->exec(QStringLiteral("INSERT INTO Tools (ID, Type, Location, Description) VALUES (9, 5000000000, 1, 'M6 Tap')"));
    const QueryBuild built = build(QStringLiteral("type"), 3, one("Cutting", "1"));
    QCOMPARE(built.error, QString());
    QVERIFY(built.formula.contains(QStringLiteral("{Tools.Type} = 5000000000")));
    QSqlQuery listed = m_folder->exec(built.statement.sql, built.statement.values);
    QCOMPARE(keysOf(listed), (QList<qint64>{4, 5, 7, 9}));
}

void TestCribQueries::sortedStatements_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QList<qint64>>("order");
    using K = QList<qint64>;
    // Tools still out first, by the day they came back.
    QTest::newRow("out by check-in") << "out" << 6 << false << K{2, 3, 1};
    QTest::newRow("out by employee") << "out" << 2 << false << K{1, 2, 3};
    QTest::newRow("scrap by job or operation") << "scrap" << 3 << false << K{1, 2};
    QTest::newRow("junk by tool, descending") << "junk" << 0 << true << K{2, 1};
    QTest::newRow("junk by tool") << "junk" << 0 << false << K{1, 2};
}

void TestCribQueries::sortedStatements() {
    QFETCH(QString, query);
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QList<qint64>, order);
    const QueryDescription &q = queryNamed(query);
    const QueryBuild built = build(query, 0, query == u"junk" ? range("1", "99") : range("0", "zzz"));
    QCOMPARE(built.error, QString());
    const QueryStatement sorted = CribSortedStatement(built.statement, CribSortKeys(q).value(column), descending);
    QSqlQuery listed = m_folder->exec(sorted.sql, sorted.values);
    QList<qint64> keys;
    while (listed.next())
        keys << listed.value(0).toLongLong();
    QCOMPARE(keys, order);
}

void TestCribQueries::shippedReportsOfTheCrib() {
    // Every crib module has its shipped default, a report that loads.
    QSqlQuery rows = m_folder->exec(QStringLiteral(
        "SELECT Module, Name, FileName FROM Reports WHERE \"default\" <> 0 AND OEM <> 0 AND Name LIKE 'Tools - %' "
        "ORDER BY Module"));
    QStringList modules;
    while (rows.next()) {
        modules << rows.value(0).toString();
        QFile file(shippedReport(rows.value(2).toString()));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(rows.value(2).toString()));
        QVERIFY(std::holds_alternative<ReportDefinition>(ParseReport(QString::fromUtf8(file.readAll()))));
    }
    QCOMPARE(modules, (QStringList{kAllToolsModule, kJunkToolsModule, kToolsCheckedOutModule, kToolsLocModule,
                                   kToolsScrappedModule, kToolsTypeModule}));
}

QTEST_GUILESS_MAIN(TestCribQueries)
#include "tst_cribqueries.moc"
