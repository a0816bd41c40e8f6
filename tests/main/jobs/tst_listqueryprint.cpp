// The list-and-query base (main/common) prints with the selection formula of the criteria it lists
// by. Here, where the report engine's formula translator is linked, the formula is checked to select
// exactly the rows the list shows, on the run's engine.
#include "CurrentUser.h"
#include "Globals.h"
#include "ListQueryWindow.h"
#include "MessageRecorder.h"
#include "SelectionFormula.h"
#include "TestProgramFolder.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

namespace {

const QStringList kFields{QStringLiteral("Job.JobNo"), QStringLiteral("Job.PartNo"), QStringLiteral("Job.Shipped"),
                          QStringLiteral("Job.JobDateIn"), QStringLiteral("Job.Quantity")};

class JobList : public ListQueryWindow {
    Q_OBJECT
public:
    JobList() : ListQueryWindow(setup()) {}
    QString formula;

protected:
    void previewReport(const QString &, const QString &printed, const QString &) override { formula = printed; }

private:
    static ListQuerySetup setup() {
        ListQuerySetup s;
        s.windowName = QStringLiteral("frmJobList");
        s.headers = {QStringLiteral("Job #"), QStringLiteral("Part #")};
        s.reportFile = QStringLiteral("Job_List.rpt");
        return s;
    }
};

using Condition = CriteriaCondition;

} // namespace

class TestListQueryPrint : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printedFormulaSelectsTheListedRows_data();
    void printedFormulaSelectsTheListedRows();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestListQueryPrint::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    const qint64 customer = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                                             {QStringLiteral("Acme")}, QStringLiteral("CustID"));
    struct Job {
        const char *part;
        int shipped;
        const char *dateIn;
        int quantity;
    };
    const Job jobs[] = {{"AB-12", 0, "2026-03-02 00:00:00", 10}, {"ab-13", 1, "2026-03-02 14:30:00", 5},
                        {"AB/123", 0, "2026-02-27 08:00:00", 40}, {"O'Neil 7", 0, "2026-03-05 00:00:00", 1},
                        {"ZZ-9", 1, "2026-01-15 00:00:00", 12},   {"A1B", 0, "2026-03-03 00:00:00", 0}};
    for (const Job &job : jobs)
        m_folder->insert(QStringLiteral("INSERT INTO Job (CustID, PartNo, Shipped, JobDateIn, Quantity) VALUES "
                                        "(?, ?, ?, ?, ?)"),
                         {customer, QLatin1String(job.part), job.shipped, QLatin1String(job.dateIn), job.quantity},
                         QStringLiteral("JobNo"));
}

void TestListQueryPrint::cleanup() {
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestListQueryPrint::printedFormulaSelectsTheListedRows_data() {
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<int>("listed");
    const auto text = [](const char *t) { return CriteriaValue::text(QLatin1String(t)); };
    const QString part = QStringLiteral("Job.PartNo");
    QTest::newRow("everything") << QList<Condition>{} << 6;
    QTest::newRow("part pattern, any case")
        << QList<Condition>{{part, CriteriaOperator::Like, {text("ab?1*")}}} << 3;
    QTest::newRow("digit and quote")
        << QList<Condition>{{part, CriteriaOperator::Like, {text("O'Neil #")}}} << 1;
    QTest::newRow("text equal, any case") << QList<Condition>{{part, CriteriaOperator::Equal, {text("ab-12")}}} << 1;
    QTest::newRow("active in a date range")
        << QList<Condition>{{QStringLiteral("Job.Shipped"), CriteriaOperator::Equal, {CriteriaValue::yesNo(false)}},
                            {QStringLiteral("Job.JobDateIn"), CriteriaOperator::Between,
                             {CriteriaValue::date(QDate(2026, 3, 1)), CriteriaValue::date(QDate(2026, 3, 3))}}}
        << 2;
    QTest::newRow("a day holds its times")
        << QList<Condition>{{QStringLiteral("Job.JobDateIn"), CriteriaOperator::Equal,
                             {CriteriaValue::date(QDate(2026, 3, 2))}}}
        << 2;
    QTest::newRow("numbers in a list")
        << QList<Condition>{{QStringLiteral("Job.Quantity"), CriteriaOperator::InList,
                             {CriteriaValue::whole(0), CriteriaValue::whole(12), CriteriaValue::whole(40)}}}
        << 3;
    QTest::newRow("nothing") << QList<Condition>{{part, CriteriaOperator::Greater, {text("zz-9")}}} << 0;
}

void TestListQueryPrint::printedFormulaSelectsTheListedRows() {
    QFETCH(QList<Condition>, conditions);
    QFETCH(int, listed);
    FindQuery query;
    query.table = QStringLiteral("Job");
    query.keyField = QStringLiteral("JobNo");
    query.shown = {QStringLiteral("JobNo"), QStringLiteral("PartNo")};
    query.criteria = Criteria(kFields);
    for (const Condition &condition : conditions)
        QVERIFY2(query.criteria.add(condition), qPrintable(query.criteria.error()));
    query.orderBy = {QStringLiteral("JobNo")};

    JobList list;
    QVERIFY(list.startUp(query));
    QSignalSpy loaded(&list, &ListQueryWindow::loaded);
    while (list.isLoading() && loaded.isEmpty())
        loaded.wait(5000);
    QList<qint64> shown;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        shown << list.model()->rowKey(row);
    QCOMPARE(shown.size(), listed);

    if (listed == 0) {
        // Nothing to print; what the formula would select is still the same nothing.
        QVERIFY(list.selectionFormula());
    } else {
        list.cmdPrint_Click();
        QCOMPARE(list.formula, *list.selectionFormula());
    }
    const auto translated = TranslateFormula(*list.selectionFormula(), kFields);
    if (const auto *error = std::get_if<FormulaError>(&translated))
        QFAIL(qPrintable(error->message));
    const SqlCondition &where = std::get<SqlCondition>(translated);
    QSqlQuery report(MainDatabase());
    QVERIFY(report.prepare(QStringLiteral("SELECT Job.JobNo FROM Job WHERE ") + where.clause +
                           QStringLiteral(" ORDER BY Job.JobNo")));
    for (const QVariant &value : where.values)
        report.addBindValue(value);
    QVERIFY2(report.exec(), qPrintable(report.lastError().text()));
    QList<qint64> printed;
    while (report.next())
        printed << report.value(0).toLongLong();
    QCOMPARE(printed, shown);
    QVERIFY(m_messages->shown().isEmpty());
}

QTEST_MAIN(TestListQueryPrint)
#include "tst_listqueryprint.moc"
