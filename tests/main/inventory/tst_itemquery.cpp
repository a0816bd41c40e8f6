#include "Database.h"
#include "Globals.h"
#include "ItemQueryRules.h"
#include "ItemQueryShop.h"
#include "QueryEngine.h"
#include "SelectionFormula.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(ItemQueryCriteria)
Q_DECLARE_METATYPE(ItemReportDates)

namespace {

// A folder row of the builder, its folders named: "@name" stands for the folder's ID.
FolderCriterion folderRow(const QString &first, const QString &second = {}, bool range = false) {
    return {true, first, u'@' + first, range, second, second.isEmpty() ? QString() : u'@' + second};
}

QDate day(int y, int m, int d) {
    return QDate(y, m, d);
}

} // namespace

class TestItemQuery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findPattern_data();
    void findPattern();
    void find_data();
    void find();
    void findCountText();
    void builder_data();
    void builder();
    void builderLeavesBlankRowsOut();
    void subtreesOnTwoConnectionsAtOnce();
    void formula_data();
    void formula();
    void formulaSelectsTheListedRows();
    void shippedReports();
    void shippedReportsPrintTheirRows_data();
    void shippedReportsPrintTheirRows();

private:
    QStringList descriptions(const ItemStatement &statement) const;
    // The criteria with "@name" folder IDs made the shop's.
    ItemQueryCriteria resolved(ItemQueryCriteria criteria) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ItemQueryShop> m_shop;
};

void TestItemQuery::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ItemQueryShop>(*m_folder);
}

void TestItemQuery::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

QStringList TestItemQuery::descriptions(const ItemStatement &statement) const {
    QString error;
    const std::optional<QList<ListedItem>> rows = ReadListedItems(m_folder->db(), statement, &error);
    if (!rows) {
        qWarning("%s", qPrintable(error));
        return {QStringLiteral("failed")};
    }
    QStringList texts;
    for (const ListedItem &item : *rows)
        texts << item.description;
    return texts;
}

ItemQueryCriteria TestItemQuery::resolved(ItemQueryCriteria c) const {
    const auto resolve = [](const QHash<QString, qint64> &ids, QString &id) {
        if (id.startsWith(u'@'))
            id = id == u"@root" ? QStringLiteral("0") : QString::number(ids.value(id.mid(1)));
    };
    resolve(m_shop->locations, c.location.firstId);
    resolve(m_shop->locations, c.location.secondId);
    resolve(m_shop->types, c.type.firstId);
    resolve(m_shop->types, c.type.secondId);
    return c;
}

void TestItemQuery::findPattern_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("plain") << "bolt"
                           << "*bolt*";
    QTest::newRow("star in front") << "*bolt"
                                   << "*bolt*";
    QTest::newRow("star at the end") << "bolt*"
                                     << "*bolt*";
    QTest::newRow("both") << "*bolt*"
                          << "*bolt*";
    QTest::newRow("other wildcards kept") << "b?lt#"
                                          << "*b?lt#*";
}

void TestItemQuery::findPattern() {
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QCOMPARE(ItemFindPattern(typed), pattern);
}

void TestItemQuery::find_data() {
    QTest::addColumn<bool>("useDescription");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("usePart");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("found");
    const QStringList bolt{QStringLiteral("Hex Bolt M8")};
    const QStringList all{QStringLiteral("Hex Bolt M8"), QStringLiteral("Nut M8"),
                          QStringLiteral("Washer M8")};
    QTest::newRow("bolt") << true << "bolt" << true << "" << bolt;
    QTest::newRow("*bolt") << true << "*bolt" << true << "" << bolt;
    QTest::newRow("bolt*") << true << "bolt*" << true << "" << bolt;
    QTest::newRow("any case") << true << "BOLT" << true << "" << bolt;
    QTest::newRow("m8: the item without its type is not found") << true << "m8" << true << "" << all;
    QTest::newRow("both boxes") << true << "m8" << true << "-m8" << all;
    QTest::newRow("both must hold") << true << "m8" << true << "wa"
                                    << QStringList{QStringLiteral("Washer M8")};
    QTest::newRow("none") << true << "zzz" << true << "" << QStringList();
    QTest::newRow("both empty: every item") << true << "" << true << "" << all;
    QTest::newRow("unticked box left out")
        << false << "zzz" << true << "nu" << QStringList{QStringLiteral("Nut M8")};
    QTest::newRow("both unticked") << false << "zzz" << false << "zzz" << all;
    QTest::newRow("a wildcard typed")
        << true << "?asher" << true << "" << QStringList{QStringLiteral("Washer M8")};
    QTest::newRow("a quote is text") << true << "o'brien" << true << "" << QStringList();
}

void TestItemQuery::find() {
    QFETCH(bool, useDescription);
    QFETCH(QString, description);
    QFETCH(bool, usePart);
    QFETCH(QString, part);
    QFETCH(QStringList, found);
    QString error;
    const std::optional<ItemStatement> statement =
        ItemFindStatement({useDescription, description, usePart, part}, &error);
    QVERIFY2(statement, qPrintable(error));
    // Typed text reaches the statement only as a bound value.
    if (!description.isEmpty())
        QVERIFY(!statement->sql.contains(description));
    QCOMPARE(descriptions(*statement), found);
}

void TestItemQuery::findCountText() {
    QCOMPARE(ItemFindCountText(0), QStringLiteral("0 Item Records Found."));
    QCOMPARE(ItemFindCountText(1), QStringLiteral("1 Item Record Found."));
    QCOMPARE(ItemFindCountText(3), QStringLiteral("3 Item Records Found."));
}

void TestItemQuery::builder_data() {
    QTest::addColumn<ItemQueryCriteria>("criteria");
    QTest::addColumn<QStringList>("found");
    const QString hex = QStringLiteral("Hex Bolt M8"), nut = QStringLiteral("Nut M8"),
                  washer = QStringLiteral("Washer M8");
    const QStringList all{hex, nut, washer};
    ItemQueryCriteria c;
    QTest::newRow("nothing ticked: every item with its folders") << c << all;

    c = {};
    c.description = {true, QStringLiteral(" washer m8 "), false, {}};
    QTest::newRow("equality, trimmed, any case") << c << QStringList{washer};
    c.description = {true, hex, true, nut};
    QTest::newRow("range, both ends") << c << QStringList{hex, nut};
    c.description = {true, nut, true, hex};
    QTest::newRow("range given backwards") << c << QStringList{hex, nut};
    c.description = {true, hex, true, QStringLiteral("  ")};
    QTest::newRow("range without its second value") << c << QStringList{hex};
    c = {};
    c.partNumber = {true, QStringLiteral("NU-M8"), false, {}};
    QTest::newRow("part number") << c << QStringList{nut};
    c = {};
    c.manufacturer = {true, QStringLiteral("acme"), false, {}};
    QTest::newRow("manufacturer") << c << QStringList{hex, nut};

    c = {};
    c.location = folderRow(QStringLiteral("Shelf A"));
    QTest::newRow("location subtree") << c << QStringList{hex, washer};
    c.location = folderRow(QStringLiteral("Tray 2"));
    QTest::newRow("location leaf") << c << QStringList{washer};
    c.location = folderRow(QStringLiteral("root"));
    c.location.firstName = QStringLiteral("Item Locations");
    QTest::newRow("location root: every item") << c << all;
    c.location = folderRow(QStringLiteral("Bin 3"), QStringLiteral("Shelf A"), true);
    QTest::newRow("location name range over the whole table") << c << QStringList{hex};
    c.location = folderRow(QStringLiteral("Shelf A"), QString(), true);
    QTest::newRow("location range without a second folder: subtree") << c << QStringList{hex, washer};
    c = {};
    c.type = folderRow(QStringLiteral("Fasteners"));
    QTest::newRow("type subtree") << c << all;
    c.location = folderRow(QStringLiteral("Shelf A"));
    c.type = folderRow(QStringLiteral("Washers"));
    QTest::newRow("both subtrees") << c << QStringList{washer};
    c.type = folderRow(QStringLiteral("Nuts"));
    QTest::newRow("both subtrees, none in both") << c << QStringList();

    c = {};
    c.issue = {true, day(2024, 1, 20), false, {}};
    QTest::newRow("issue day") << c << QStringList{washer};
    c.issue = {true, day(2024, 1, 15), true, day(2024, 1, 31)};
    QTest::newRow("issue range") << c << QStringList{washer};
    c.issue = {true, day(2024, 1, 21), true, day(2024, 1, 31)};
    QTest::newRow("issue range missing it") << c << QStringList();
    c = {};
    c.stock = {true, day(2024, 1, 31), false, {}};
    QTest::newRow("stock day with a time of day") << c << QStringList{hex};
    c.stock = {true, day(2024, 1, 1), true, day(2024, 1, 31)};
    QTest::newRow("stock range ending that day") << c << QStringList{hex};
    c.issue = {true, day(2024, 1, 20), false, {}};
    QTest::newRow("issue and stock: both needed") << c << QStringList();
    c = {};
    c.location = folderRow(QStringLiteral("Shelf A"));
    c.issue = {true, day(2024, 1, 15), true, day(2024, 1, 31)};
    QTest::newRow("location with an issue range") << c << QStringList{washer};
}

void TestItemQuery::builder() {
    QFETCH(ItemQueryCriteria, criteria);
    QFETCH(QStringList, found);
    const ItemQuery query = BuildItemQuery(resolved(criteria));
    QString error;
    const std::optional<ItemStatement> statement = ItemQueryStatement(query, &error);
    QVERIFY2(statement, qPrintable(error));
    QCOMPARE(descriptions(*statement), found);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ItemQuery")).toInt(), 0);
}

void TestItemQuery::builderLeavesBlankRowsOut() {
    // The rows the window's ClearBlankCriteria unticks, and the folder and date rows ticked without
    // their value, select nothing away.
    ItemQueryCriteria c;
    c.description = {true, QStringLiteral("   "), true, QStringLiteral("Nut M8")};
    c.partNumber = {true, QString(), false, {}};
    c.location = {true, QString(), QString(), false, {}, {}};
    c.type = {true, QString(), QString(), true, QString(), QString()};
    c.issue = {true, QDate(), false, {}};
    c.stock = {true, QDate(), true, day(2024, 1, 1)};
    const ItemQuery query = BuildItemQuery(c);
    QVERIFY(query.criteria.isEmpty());
    QVERIFY(!query.locationSubtree && !query.typeSubtree);
    QVERIFY(!query.dates.issueFirst.isValid() && !query.dates.stockSecond.isValid());
    const std::optional<ItemStatement> statement = ItemQueryStatement(query);
    QVERIFY(statement);
    QCOMPARE(descriptions(*statement).size(), 3);

    // The dates a report gets are those of the query.
    c = {};
    c.issue = {true, day(2024, 1, 15), true, day(2024, 1, 31)};
    c.stock = {true, day(2024, 1, 31), false, day(2024, 2, 1)};
    const ItemReportDates dates = BuildItemQuery(c).dates;
    QCOMPARE(dates.issueFirst, day(2024, 1, 15));
    QCOMPARE(dates.issueSecond, day(2024, 1, 31));
    QCOMPARE(dates.stockFirst, day(2024, 1, 31));
    QVERIFY(!dates.stockSecond.isValid());
}

void TestItemQuery::subtreesOnTwoConnectionsAtOnce() {
    // Two workstations: each statement carries its own subtree, so one's rows never mix with the
    // other's, however their reads interleave.
    const QString name = QStringLiteral("tst_itemquery_second");
    {
        QSqlDatabase second = QSqlDatabase::cloneDatabase(m_folder->db(), name);
        QVERIFY(second.open());
        QString error;
        QVERIFY2(EngineOf(second) != Engine::SQLite || PrepareConnection(second, &error), qPrintable(error));

        ItemQueryCriteria a, b;
        a.location = folderRow(QStringLiteral("Shelf A"));
        b.location = folderRow(QStringLiteral("Shelf B"));
        const std::optional<ItemStatement> first = ItemQueryStatement(BuildItemQuery(resolved(a)));
        const std::optional<ItemStatement> other = ItemQueryStatement(BuildItemQuery(resolved(b)));
        QVERIFY(first && other);
        QSqlQuery reading(m_folder->db());
        reading.setForwardOnly(true);
        QVERIFY(reading.prepare(first->sql));
        for (const QVariant &value : first->values)
            reading.addBindValue(value);
        QVERIFY(reading.exec());
        QVERIFY(reading.next());
        const std::optional<QList<ListedItem>> otherRows = ReadListedItems(second, *other, &error);
        QVERIFY2(otherRows, qPrintable(error));
        QCOMPARE(otherRows->size(), 1);
        QCOMPARE(otherRows->first().description, QStringLiteral("Nut M8"));
        QStringList firstRows{reading.value(1).toString()};
        while (reading.next())
            firstRows << reading.value(1).toString();
        QCOMPARE(firstRows, (QStringList{QStringLiteral("Hex Bolt M8"), QStringLiteral("Washer M8")}));
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ItemQuery")).toInt(), 0);
    }
    CloseDatabase(name);
}

void TestItemQuery::formula_data() {
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<QString>("module");
    QTest::addColumn<ItemReportDates>("dates");
    QTest::addColumn<QString>("formula");
    ItemReportDates issueRange{day(2024, 1, 15), day(2024, 1, 31), {}, {}};
    const QList<qint64> two{5, 9};
    QTest::newRow("issue range, issue report")
        << two << "Inventory Issue" << issueRange
        << "({Items.ID} = 5 OR {Items.ID} = 9) AND {ItemIssue.Date} in #01/15/2024# to #01/31/2024#";
    QTest::newRow("issue range, item report")
        << two << "Inventory" << issueRange << "({Items.ID} = 5 OR {Items.ID} = 9)";
    QTest::newRow("module in any case")
        << two << "inventory issue" << issueRange
        << "({Items.ID} = 5 OR {Items.ID} = 9) AND {ItemIssue.Date} in #01/15/2024# to #01/31/2024#";
    QTest::newRow("one issue date") << QList<qint64>{9} << "Inventory Issue"
                                    << ItemReportDates{day(2024, 1, 20), {}, {}, {}}
                                    << "({Items.ID} = 9) AND {ItemIssue.Date} = #01/20/2024#";
    const ItemReportDates stockOnly{{}, {}, day(2024, 1, 31), {}};
    QTest::newRow("stock only, issue report")
        << two << "Inventory Issue" << stockOnly << "({Items.ID} = 5 OR {Items.ID} = 9)";
    QTest::newRow("stock only, stock report")
        << two << "Inventory Stock" << stockOnly
        << "({Items.ID} = 5 OR {Items.ID} = 9) AND {ItemReStock.Date} = #01/31/2024#";
    const ItemReportDates both{day(2024, 1, 15), day(2024, 1, 31), day(2024, 2, 1), day(2024, 2, 29)};
    QTest::newRow("both ranges, each report its own")
        << QList<qint64>{12, 40} << "Inventory Stock" << both
        << "({Items.ID} = 12 OR {Items.ID} = 40) AND {ItemReStock.Date} in #02/01/2024# to #02/29/2024#";
    QTest::newRow("rows of the find window carry no dates")
        << two << "Inventory Issue" << ItemReportDates{} << "({Items.ID} = 5 OR {Items.ID} = 9)";
    QTest::newRow("no rows: no formula") << QList<qint64>{} << "Inventory" << issueRange << "";
}

void TestItemQuery::formula() {
    QFETCH(QList<qint64>, ids);
    QFETCH(QString, module);
    QFETCH(ItemReportDates, dates);
    QFETCH(QString, formula);
    QCOMPARE(ItemReportFormula(ids, module, dates), formula);
}

void TestItemQuery::formulaSelectsTheListedRows() {
    // The issue report's formula, as the report engine reads it: the washer's issue of the 20th
    // counts as that day, whatever its time.
    const QString formula = ItemReportFormula(
        {m_shop->id(QStringLiteral("Washer M8")), m_shop->id(QStringLiteral("Hex Bolt M8"))},
        QStringLiteral("Inventory Issue"), {day(2024, 1, 15), day(2024, 1, 31), {}, {}});
    const auto translated =
        TranslateFormula(formula, {QStringLiteral("Items.ID"), QStringLiteral("ItemIssue.Date")});
    if (const auto *failure = std::get_if<FormulaError>(&translated))
        QFAIL(qPrintable(failure->message));
    const SqlCondition &where = std::get<SqlCondition>(translated);
    QSqlQuery query(m_folder->db());
    QVERIFY(query.prepare(
        QStringLiteral("SELECT Items.Description FROM Items JOIN ItemIssue ON ItemIssue.ItemID = "
                       "Items.ID WHERE ") +
        where.clause));
    for (const QVariant &value : where.values)
        query.addBindValue(value);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("Washer M8"));
    QVERIFY(!query.next());
}

void TestItemQuery::shippedReports() {
    QString error;
    // The reports of every module whose name begins with "Inventory"; the preset is the default of
    // "Inventory" itself.
    const auto read = [this](QString *error = nullptr) {
        return ReadQueryReports(m_folder->db(), QStringLiteral("Inventory*"), error, true);
    };
    const std::optional<QList<QueryReport>> reports = read(&error);
    QVERIFY2(reports, qPrintable(error));
    QStringList modules;
    for (const QueryReport &report : *reports)
        modules << report.module;
    modules.sort();
    QCOMPARE(modules, (QStringList{QStringLiteral("Inventory"), QStringLiteral("Inventory Issue"),
                                   QStringLiteral("Inventory Stock")}));
    const int preset = DefaultQueryReport(*reports, QStringLiteral("Inventory"));
    QVERIFY(preset >= 0);
    QCOMPARE(reports->at(preset).fileName, QStringLiteral("Inventory_List.rpt"));
    // Without a default there is none to preset.
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Inventory'"));
    QCOMPARE(DefaultQueryReport(*read(), QStringLiteral("Inventory")), -1);
}

void TestItemQuery::shippedReportsPrintTheirRows_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("list") << "Inventory_List.rpt"
                          << "Inventory"
                          << QStringList{QStringLiteral("Hex Bolt M8"), QStringLiteral("Washer M8")}
                          << QStringList{QStringLiteral("Nut M8")};
    QTest::newRow("issues") << "Inventory_Issue.rpt"
                            << "Inventory Issue"
                            << QStringList{QStringLiteral("Washer M8"), QStringLiteral("Overhead")}
                            << QStringList{QStringLiteral("Hex Bolt M8")};
    QTest::newRow("stock-ins") << "Inventory_Stock.rpt"
                               << "Inventory Stock"
                               << QStringList{QStringLiteral("Hex Bolt M8"), QStringLiteral("Manual")}
                               << QStringList{QStringLiteral("Washer M8")};
}

// The shipped templates print the listed items, and each movement report its own days.
void TestItemQuery::shippedReportsPrintTheirRows() {
    QFETCH(QString, fileName);
    QFETCH(QString, module);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, left);
    QVERIFY(installShippedReport(m_folder->path(), fileName));
    const QString formula = ItemReportFormula(
        {m_shop->id(QStringLiteral("Hex Bolt M8")), m_shop->id(QStringLiteral("Washer M8"))}, module,
        {day(2024, 1, 15), day(2024, 1, 31), day(2024, 1, 31), {}});
    const ReportRun run = RunReport(fileName, formula);
    const auto *report = std::get_if<std::unique_ptr<RenderedReport>>(&run);
    if (!report)
        QFAIL(qPrintable(std::get<ReportError>(run).detail));
    const QString text = (*report)->plainText();
    for (const QString &shown : printed)
        QVERIFY2(text.contains(shown), qPrintable(text));
    for (const QString &absent : left)
        QVERIFY2(!text.contains(absent), qPrintable(text));
}

QTEST_MAIN(TestItemQuery)
#include "tst_itemquery.moc"
