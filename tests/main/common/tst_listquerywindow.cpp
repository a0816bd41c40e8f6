#include "ColumnFit.h"
#include "CurrentUser.h"
#include "DateText.h"
#include "ListQueryWindow.h"
#include "MessageRecorder.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

namespace {
const QString kRecordWindow = QStringLiteral("frmMakerRecord");

// A list of makers (Manufacturer: ID, Company) that keeps what it was asked to print.
class MakerList : public ListQueryWindow {
    Q_OBJECT
public:
    explicit MakerList(ListQuerySetup setup) : ListQueryWindow(std::move(setup)) {}
    struct Printed {
        QString fileName;
        QString formula;
        QString title;
    };
    QList<Printed> printed;

protected:
    void previewReport(const QString &fileName, const QString &formula, const QString &title) override {
        printed << Printed{fileName, formula, title};
    }
};

ListQuerySetup makerSetup() {
    ListQuerySetup setup;
    setup.windowName = QStringLiteral("frmMakerList");
    setup.caption = QStringLiteral("Makers");
    setup.viewName = QStringLiteral("grdMakers");
    setup.headers = {QStringLiteral("No."), QStringLiteral("Name")};
    setup.record = {kRecordWindow, QStringLiteral("Maker"), {}};
    setup.reportFile = QStringLiteral("Makers.rpt");
    setup.reportTitle = QStringLiteral("Makers Listed");
    return setup;
}

// The makers whose name matches the pattern (all of them for "*"), by number.
FindQuery makerQuery(const QString &pattern) {
    FindQuery query;
    query.table = QStringLiteral("Manufacturer");
    query.keyField = QStringLiteral("ID");
    query.shown = {QStringLiteral("ID"), QStringLiteral("Company")};
    const QString company = QStringLiteral("Manufacturer.Company");
    query.criteria = Criteria({company});
    if (pattern != QLatin1String("*"))
        query.criteria.add(company, CriteriaOperator::Like, CriteriaValue::text(pattern));
    query.orderBy = {QStringLiteral("ID")};
    return query;
}

QList<qint64> keysOf(const ListQueryModel *model) {
    QList<qint64> keys;
    for (int row = 0; row < model->rowCount(); ++row)
        keys << model->rowKey(row);
    return keys;
}

void clickHeading(QTableView *view, int column) {
    // The heading takes its size from the columns once the events waiting are handled.
    QCoreApplication::processEvents();
    QHeaderView *header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Waits (without a limit that counts) until every row is read.
void waitLoaded(ListQueryWindow &list) {
    QSignalSpy loaded(&list, &ListQueryWindow::loaded);
    while (list.isLoading() && loaded.isEmpty())
        loaded.wait(5000);
    QVERIFY(!list.isLoading());
    QVERIFY(list.model()->isComplete());
}
} // namespace

// The list-and-query base on a small table of its own, on the run's engine.
class TestListQueryWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void criteriaGiveTheRows();
    void refusedCriteriaAreTold();
    void sortsByAHeading_data();
    void sortsByAHeading();
    void longListComesInSlices();
    void printUsesTheCriteriaItWasOpenedWith();
    void printWithNothingListed();
    void doubleClickOpensTheRecord();
    void storedDatesReadAsDates_data();
    void storedDatesReadAsDates();
    void numberColumnsShowTheStoredNumber();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<QMdiArea> m_area;
    QList<qint64> m_ids;
};

void TestListQueryWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_area = std::make_unique<QMdiArea>();
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    WindowCatalogue::instance().addWindow(kRecordWindow, QString(), [] { return new FakeRecordWindow; });
    m_ids.clear();
    // Names that sort apart only without regard to case, and one without a name.
    const QList<QVariant> names{QStringLiteral("Bolt"), QStringLiteral("acme"),    QStringLiteral("Cobalt"),
                                QVariant(),             QStringLiteral("ACME"),    QStringLiteral("bearing")};
    for (const QVariant &name : names)
        m_ids << m_folder->insert(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES (?)"), {name},
                                  QStringLiteral("ID"));
}

void TestListQueryWindow::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    WindowCatalogue::instance().remove(kRecordWindow);
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestListQueryWindow::criteriaGiveTheRows() {
    MakerList list(makerSetup());
    const bool started = list.startUp(makerQuery(QStringLiteral("b*")));
    QVERIFY2(started, qPrintable(m_messages->texts().join(u'|')));
    waitLoaded(list);
    const ListQueryModel *model = list.model();
    QCOMPARE(keysOf(model), (QList<qint64>{m_ids[0], m_ids[5]}));
    QCOMPARE(model->value(1, 1).toString(), QStringLiteral("bearing"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model->rowOfKey(m_ids[5]), 1);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(child<QTableView>(&list, QStringLiteral("grdMakers"))->model(), model);
    QCOMPARE(list.selectionFormula().value_or(QString()), QStringLiteral("{Manufacturer.Company} like 'b*'"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestListQueryWindow::refusedCriteriaAreTold() {
    MakerList list(makerSetup());
    FindQuery query = makerQuery(QStringLiteral("*"));
    query.shown << QStringLiteral("Company; DROP TABLE Job");
    QVERIFY(!list.startUp(query));
    QCOMPARE(list.model()->rowCount(), 0);
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY(!list.selectionFormula());
}

void TestListQueryWindow::sortsByAHeading_data() {
    QTest::addColumn<bool>("ready");
    QTest::newRow("criteria") << false;
    QTest::newRow("ready statement") << true;
}

void TestListQueryWindow::sortsByAHeading() {
    QFETCH(bool, ready);
    MakerList list(makerSetup());
    list.resize(500, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A ready statement sorts by the expressions it gives for its columns.
    const ReadyStatement statement{
        QStringLiteral("SELECT Manufacturer.ID, Manufacturer.ID, Manufacturer.Company FROM Manufacturer"),
        {},
        2,
        {QStringLiteral("Manufacturer.ID"), QStringLiteral("Manufacturer.Company")},
        QStringLiteral("Manufacturer.ID")};
    QVERIFY(ready ? list.startUp(statement, QString()) : list.startUp(makerQuery(QStringLiteral("*"))));
    waitLoaded(list);
    QCOMPARE(keysOf(list.model()), m_ids);
    // Going up: the one without a name first, then by name without regard to case, equal
    // names by number; going down, the reverse.
    clickHeading(list.view(), 1);
    waitLoaded(list);
    QCOMPARE(list.model()->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(keysOf(list.model()), (QList<qint64>{m_ids[3], m_ids[1], m_ids[4], m_ids[5], m_ids[0], m_ids[2]}));
    clickHeading(list.view(), 1);
    waitLoaded(list);
    QCOMPARE(list.model()->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(keysOf(list.model()), (QList<qint64>{m_ids[2], m_ids[0], m_ids[5], m_ids[4], m_ids[1], m_ids[3]}));
    // Sorting reads the same rows: the formula is unchanged.
    QCOMPARE(list.selectionFormula().value_or(QStringLiteral("none")), QString());
    QVERIFY(m_messages->shown().isEmpty());
}

void TestListQueryWindow::longListComesInSlices() {
    const int rows = 3 * ListQueryModel::kSliceRows + 10;
    QSqlDatabase db = m_folder->db();
    QVERIFY(db.transaction());
    QSqlQuery insert(db);
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES (?)")));
    for (int i = 0; i < rows; ++i) {
        insert.addBindValue(QStringLiteral("Maker %1").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(insert.exec());
    }
    QVERIFY(db.commit());

    MakerList list(makerSetup());
    QVERIFY(list.startUp(makerQuery(QStringLiteral("Maker *"))));
    // The first slice is there at once; the rest comes while events are handled.
    QCOMPARE(list.model()->rowCount(), ListQueryModel::kSliceRows);
    QVERIFY(list.isLoading());
    waitLoaded(list);
    QCOMPARE(list.model()->rowCount(), rows);
    const QList<qint64> keys = keysOf(list.model());
    QVERIFY(std::is_sorted(keys.begin(), keys.end()));
    QCOMPARE(list.model()->value(rows - 1, 1).toString(), QStringLiteral("Maker %1").arg(rows - 1, 4, 10, QLatin1Char('0')));
}

void TestListQueryWindow::printUsesTheCriteriaItWasOpenedWith() {
    MakerList list(makerSetup());
    FindQuery query = makerQuery(QStringLiteral("a*"));
    QVERIFY(list.startUp(query));
    waitLoaded(list);
    // The criteria change after the list opened: it prints what it lists.
    query.criteria.add(QStringLiteral("Manufacturer.Company"), CriteriaOperator::Equal,
                       CriteriaValue::text(QStringLiteral("Bolt")));
    child<QPushButton>(&list, QStringLiteral("cmdPrint"))->click();
    QCOMPARE(list.printed.size(), 1);
    QCOMPARE(list.printed[0].fileName, QStringLiteral("Makers.rpt"));
    QCOMPARE(list.printed[0].title, QStringLiteral("Makers Listed"));
    QCOMPARE(list.printed[0].formula, QStringLiteral("{Manufacturer.Company} like 'a*'"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestListQueryWindow::printWithNothingListed() {
    MakerList list(makerSetup());
    child<QPushButton>(&list, QStringLiteral("cmdPrint"))->click();
    QVERIFY(list.startUp(makerQuery(QStringLiteral("nobody*"))));
    waitLoaded(list);
    child<QPushButton>(&list, QStringLiteral("cmdPrint"))->click();
    QVERIFY(list.printed.isEmpty());
    QCOMPARE(m_messages->texts(), QStringList(2, QStringLiteral("There are no Records Displayed to Print!")));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error!"));
}

void TestListQueryWindow::doubleClickOpensTheRecord() {
    MakerList list(makerSetup());
    list.resize(500, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.startUp(makerQuery(QStringLiteral("*"))));
    waitLoaded(list);
    QTableView *view = list.view();
    const QPoint at = view->visualRect(list.model()->index(2, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    auto *record = qobject_cast<FakeRecordWindow *>(WindowRegistry::instance().find(kRecordWindow));
    QVERIFY(record);
    QCOMPARE(record->keys, QList<qint64>{m_ids[2]});

    // A list whose record window the program does not have opens nothing, and says nothing.
    ListQuerySetup elsewhere = makerSetup();
    elsewhere.record.window = QStringLiteral("frmNotThere");
    MakerList other(elsewhere);
    QVERIFY(other.startUp(makerQuery(QStringLiteral("*"))));
    waitLoaded(other);
    QCOMPARE(other.openRecord(0), RecordOpened::NoWindow);
    QCOMPARE(record->keys, QList<qint64>{m_ids[2]});
    QVERIFY(m_messages->shown().isEmpty());
}

void TestListQueryWindow::storedDatesReadAsDates_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QDate day(2026, 12, 17);
    QTest::newRow("day") << "2026-12-17" << ShortDate(day);
    QTest::newRow("day kept with midnight") << "2026-12-17 00:00:00" << ShortDate(day);
    QTest::newRow("moment") << "2026-12-17 08:30:05" << ShortDateTime(QDateTime(day, QTime(8, 30, 5)));
    QTest::newRow("text that is no date") << "2026-12-17 rush" << "2026-12-17 rush";
}

// A stored day reads in the user's format, as in every other list, and its column shows it whole.
void TestListQueryWindow::storedDatesReadAsDates() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const qint64 job = m_folder->insert(QStringLiteral("INSERT INTO Job (PONo, JobDueDate) VALUES (?, ?)"),
                                        {stored, stored}, QStringLiteral("JobNo"));
    ListQuerySetup setup = makerSetup();
    setup.headers = {QStringLiteral("PO #"), QStringLiteral("Due")};
    MakerList list(setup);
    FindQuery query;
    query.table = QStringLiteral("Job");
    query.keyField = QStringLiteral("JobNo");
    query.shown = {QStringLiteral("PONo"), QStringLiteral("JobDueDate")};
    query.criteria = Criteria();
    QVERIFY(list.startUp(query));
    waitLoaded(list);
    const ListQueryModel *model = list.model();
    QCOMPARE(model->rowKey(0), job);
    const QString expectedPo = stored.endsWith(QLatin1String("rush")) ? stored : shown;
    QCOMPARE(model->index(0, 0).data().toString(), expectedPo);
    QCOMPARE(model->index(0, 1).data().toString(), shown);
    QCOMPARE(model->value(0, 1).toString(), stored); // as read
    QTableView *view = list.view();
    ColumnFit::of(view)->fitNow();
    QVERIFY(view->columnWidth(1) >= view->fontMetrics().horizontalAdvance(shown));
}

// A number column shows a stored quantity to fifteen digits, where a plain column rounds it to six.
void TestListQueryWindow::numberColumnsShowTheStoredNumber() {
    ListQuerySetup setup = makerSetup();
    setup.numberColumns = {1};
    MakerList list(setup);
    list.startUp({{QVariant(1), {QStringLiteral("Bolts"), QVariant(1234567.25)}},
                  {QVariant(2), {QStringLiteral("Nuts"), QVariant()}}},
                 2, QString());
    const auto shown = [&list](int row, int column) {
        const QModelIndex index = list.model()->index(row, column);
        auto *delegate = qobject_cast<QStyledItemDelegate *>(list.view()->itemDelegateForIndex(index));
        return delegate ? delegate->displayText(index.data(), QLocale()) : QStringLiteral("no delegate");
    };
    QCOMPARE(shown(0, 1), QLocale().toString(1234567.25, 'g', 15));
    QCOMPARE(shown(1, 1), QString());
    QCOMPARE(shown(0, 0), QStringLiteral("Bolts"));
}

QTEST_MAIN(TestListQueryWindow)
#include "tst_listquerywindow.moc"
