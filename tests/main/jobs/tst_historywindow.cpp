#include "CurrentUser.h"
#include "DateText.h"
#include "Globals.h"
#include "Grid.h"
#include "HistoryRules.h"
#include "HistoryShop.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "RecordTarget.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmHistory.h"
#include "frmJob.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

QStringList historyRows() {
    QSqlQuery query(MainDatabase());
    if (!query.exec(QStringLiteral("SELECT Type, Job, Est, RFQ, PO FROM History ORDER BY ID")))
        qFatal("History cannot be read");
    QStringList rows;
    while (query.next()) {
        QString key;
        for (int i = 1; i <= 4 && key.isEmpty(); ++i)
            if (!query.value(i).isNull())
                key = query.value(i).toString();
        rows << query.value(0).toString() + u' ' + key;
    }
    return rows;
}

// Clicks a cell of a grid (0-based row and column), as the user does.
void clickCell(Grid *grid, int row, int column, Qt::KeyboardModifiers modifiers = {}) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
}

// Clicks a column heading of a grid.
void clickHeading(Grid *grid, int column) {
    QHeaderView *header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

void doubleClickCell(Grid *grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Stands for a record window keyed by text (the quotation-request window): keeps what it was sent.
class TextKeyedRecordWindow : public QWidget, public RecordTarget {
    Q_OBJECT
public:
    bool goToRecord(qint64 key) override {
        numbers << key;
        return true;
    }
    bool goToRecordByText(const QString &key) override {
        texts << key;
        return true;
    }
    QList<qint64> numbers;
    QStringList texts;
};

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnTheMostRecentJob();
    void opensEmptyWithoutJobs();
    void partListing();
    void customerListing();
    void noCriteria_data();
    void noCriteria();
    void clearingTheCustomerBringsBackAllParts();
    void reportShown();
    void reportShownWithNothingListed();
    void reportSelected();
    void reportSelectedFollowsTheClickedGrid();
    void reportSelectedNeedsAPick();
    void noRecordsSelected();
    void doubleClickGoesToTheRecord();
    void doubleClickOnAnRfqRowDoesNothing();
    void doubleClickOnRfqAndPoRowsGoesToTheirWindows();
    void lockedJobWindow();
    void shippedJobIsFound();
    void moneyHiddenWithoutTheRight();
    void refreshesOnChanges();
    void closingDropsTheList();
    void menuOpensIt();

private:
    frmHistory *open();
    Grid *grid(HistoryGrid which) const { return m_window->grid(which); }
    QStringList keys(HistoryGrid which) const { return gridColumn(grid(which), 0); }
    void list(const QString &customer, const QString &part);
    FakeRecordWindow *fake(const QString &name) const {
        return qobject_cast<FakeRecordWindow *>(WindowRegistry::instance().find(name));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<HistoryShop> m_shop;
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
    frmHistory *m_window = nullptr;
};

void TestHistoryWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_main = new QMainWindow;
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(1280, 900);
    m_main->show();
    WindowRegistry::instance().setMdiArea(m_area);
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    RegisterHistoryWindows(catalogue);
    for (const char *name : {"frmJob", "frmEstimate"})
        catalogue.add(
            {QLatin1String(name), QString(), QString(), false, [] { return new FakeRecordWindow; }, {}});
    m_window = nullptr;
}

void TestHistoryWindow::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    delete m_main;
    m_main = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char *name : {"frmJob", "frmEstimate", "frmHistory", "frmRFQ", "frmPO"})
        WindowCatalogue::instance().remove(QLatin1String(name));
    ClearCurrentUser();
    m_shop.reset();
    m_messages.reset();
    m_folder.reset();
}

frmHistory *TestHistoryWindow::open() {
    m_window = qobject_cast<frmHistory *>(OpenWindow(QStringLiteral("frmHistory")));
    if (!m_window)
        qFatal("frmHistory did not open");
    return m_window;
}

void TestHistoryWindow::list(const QString &customer, const QString &part) {
    child<QPushButton>(m_window, QStringLiteral("cmdClear_0"))->click();
    if (!customer.isEmpty())
        child<QComboBox>(m_window, QStringLiteral("dbcCustomer"))->setEditText(customer);
    child<QComboBox>(m_window, QStringLiteral("dbcPart"))->setEditText(part);
    child<QPushButton>(m_window, QStringLiteral("cmdShow"))->click();
}

void TestHistoryWindow::opensOnTheMostRecentJob() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    QCOMPARE(child<QComboBox>(m_window, QStringLiteral("dbcCustomer"))->currentText(),
             QStringLiteral("Bolt"));
    QCOMPARE(child<QComboBox>(m_window, QStringLiteral("dbcPart"))->currentText(), QStringLiteral("ZZ-9"));
    QCOMPARE(keys(HistoryGrid::Job), QStringList{QString::number(m_shop->job3)});
    QCOMPARE(m_window->gridTitle(HistoryGrid::Job),
             QStringLiteral("Job Records Displayed for Part Number ZZ-9"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("History"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestHistoryWindow::opensEmptyWithoutJobs() {
    open();
    QVERIFY(child<QComboBox>(m_window, QStringLiteral("dbcCustomer"))->currentText().isEmpty());
    QCOMPARE(child<QComboBox>(m_window, QStringLiteral("dbcPart"))->count(), 0);
    for (const HistoryGrid which :
         {HistoryGrid::Job, HistoryGrid::Estimate, HistoryGrid::RFQ, HistoryGrid::PO})
        QCOMPARE(grid(which)->rowCount(), 0);
    QCOMPARE(m_window->gridTitle(HistoryGrid::Job), QStringLiteral("Job Records"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestHistoryWindow::partListing() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    list(QString(), QStringLiteral("AB-12"));
    QCOMPARE(keys(HistoryGrid::Job),
             (QStringList{QString::number(m_shop->job1), QString::number(m_shop->job2)}));
    QCOMPARE(keys(HistoryGrid::Estimate), QStringList{QString::number(m_shop->est5)});
    QCOMPARE(keys(HistoryGrid::RFQ), (QStringList{"57-12", "57-12"}));
    QCOMPARE(keys(HistoryGrid::PO), QStringList{"12"});
    QCOMPARE(m_window->gridTitle(HistoryGrid::Job),
             QStringLiteral("Job Records Displayed for Part Number AB-12"));
    QCOMPARE(m_window->gridTitle(HistoryGrid::PO),
             QStringLiteral("PO Items Displayed for Part Number AB-12"));
    QCOMPARE(
        historyRows(),
        (QStringList{QStringLiteral("job %1").arg(m_shop->job1), QStringLiteral("job %1").arg(m_shop->job2),
                     QStringLiteral("est %1").arg(m_shop->est5), "rfq 57-12", "rfq 57-12", "po 12-2"}));
    // The amounts of a job carry the currency symbol; a job's and an estimate's day shows as a day.
    QCOMPARE(grid(HistoryGrid::Job)->text(0, 5), CurrencySymbol + QLocale().toString(12.5, 'f', 4));
    QCOMPARE(grid(HistoryGrid::Job)->text(0, 3), ShortDate(QDate(2026, 3, 2)));
    QCOMPARE(grid(HistoryGrid::Estimate)->text(0, 3), ShortDate(QDate(2026, 3, 1)));
}

void TestHistoryWindow::customerListing() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    list(QStringLiteral("Bolt"), QString());
    QCOMPARE(keys(HistoryGrid::Job), QStringList{QString::number(m_shop->job3)});
    QCOMPARE(keys(HistoryGrid::RFQ), QStringList{"58-3"});
    QCOMPARE(grid(HistoryGrid::Estimate)->rowCount(), 0);
    QCOMPARE(m_window->gridTitle(HistoryGrid::RFQ), QStringLiteral("RFQ Items Displayed for Customer Bolt"));
    // Customer and part.
    list(QStringLiteral("Acme"), QStringLiteral("AB/"));
    QCOMPARE(keys(HistoryGrid::Job), QStringList{QString::number(m_shop->job2)});
    QCOMPARE(historyRows(), QStringList{QStringLiteral("job %1").arg(m_shop->job2)});
}

void TestHistoryWindow::noCriteria_data() {
    QTest::addColumn<QString>("part");
    QTest::newRow("nothing") << "";
    QTest::newRow("a lone star") << "*";
}

void TestHistoryWindow::noCriteria() {
    QFETCH(QString, part);
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    QVERIFY(grid(HistoryGrid::Job)->rowCount() > 0);
    list(QString(), part);
    QCOMPARE(m_messages->last().text,
             QStringLiteral("You must select some criteria before displaying records!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    for (const HistoryGrid which :
         {HistoryGrid::Job, HistoryGrid::Estimate, HistoryGrid::RFQ, HistoryGrid::PO})
        QCOMPARE(grid(which)->rowCount(), 0);
    QVERIFY(historyRows().isEmpty());
    QVERIFY(child<QComboBox>(m_window, QStringLiteral("dbcPart"))->currentText().isEmpty());
}

void TestHistoryWindow::clearingTheCustomerBringsBackAllParts() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    auto *parts = child<QComboBox>(m_window, QStringLiteral("dbcPart"));
    QCOMPARE(parts->count(), 1); // Bolt's ZZ-9
    child<QPushButton>(m_window, QStringLiteral("cmdClear_0"))->click();
    QCOMPARE(parts->count(), 3);
    QVERIFY(parts->currentText().isEmpty());
    parts->setEditText(QStringLiteral("AB"));
    child<QPushButton>(m_window, QStringLiteral("cmdClear_1"))->click();
    QVERIFY(parts->currentText().isEmpty());
    // A typed name that is no customer counts as none.
    child<QComboBox>(m_window, QStringLiteral("dbcCustomer"))->setEditText(QStringLiteral("Nobody"));
    QCOMPARE(parts->count(), 3);
    QVERIFY(!m_window->criteria().custId);
}

void TestHistoryWindow::reportShown() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("History.rpt")));
    open();
    list(QString(), QStringLiteral("AB-12"));
    child<QPushButton>(m_window, QStringLiteral("cmdHistoryPrint"))->click();
    ReportControl &crp = m_window->reportControl();
    QCOMPARE(crp.LastErrorNumber, 0);
    QCOMPARE(crp.WindowTitle, QStringLiteral("History Records"));
    QVERIFY(crp.SelectionFormula.isEmpty());
    QVERIFY(crp.previewWindow());
    const QString text = crp.previewWindow()->report().plainText();
    QVERIFY2(text.contains(QLatin1String("AB/123")) && text.contains(QLatin1String("12-2")),
             qPrintable(text));
    QVERIFY(!text.contains(QLatin1String("ZZ-9")));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestHistoryWindow::reportShownWithNothingListed() {
    open();
    child<QPushButton>(m_window, QStringLiteral("cmdHistoryPrint"))->click();
    QCOMPARE(m_messages->last().text, QStringLiteral("There are no Records Displayed to Print!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error!"));
    QVERIFY(!m_window->reportControl().previewWindow());
}

void TestHistoryWindow::reportSelected() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    // The picker lists the module's reports: the one added here alone, not the shipped default too.
    m_folder->exec(QStringLiteral("DELETE FROM Reports WHERE Module = 'RFQ'"));
    m_folder->exec(QStringLiteral("INSERT INTO Reports (Name, Module, FileName) VALUES ('Job List', 'Jobs', "
                                  "'Job_List.rpt'), ('RFQ List', 'RFQ', 'RFQ_List.rpt')"));
    open();
    list(QString(), QStringLiteral("AB-12"));
    // Right after opening nothing is chosen: nothing happens.
    child<QPushButton>(m_window, QStringLiteral("cmdPrint"))->click();
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(m_window->reportControl().SelectionFormula.isEmpty());

    Grid *rfq = grid(HistoryGrid::RFQ);
    clickCell(rfq, 0, 0);
    auto *picker = child<QComboBox>(m_window, QStringLiteral("dbcReport"));
    QCOMPARE(picker->count(), 1);
    QVERIFY(picker->currentText().isEmpty());
    picker->setCurrentIndex(0);
    child<QPushButton>(m_window, QStringLiteral("cmdPrint"))->click();
    QCOMPARE(m_window->reportControl().SelectionFormula, QStringLiteral("{RFQItem.VOrderKey} = '57-12'"));
    QCOMPARE(m_window->reportControl().WindowTitle, QStringLiteral("Selected Records"));
    QVERIFY(m_window->reportControl().ReportFileName.endsWith(QLatin1String("RFQ_List.rpt")));
}

void TestHistoryWindow::reportSelectedFollowsTheClickedGrid() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    m_folder->exec(QStringLiteral("INSERT INTO Reports (Name, Module, FileName) VALUES ('Job List', 'Jobs', "
                                  "'Job_List.rpt'), ('Estimate List', 'Estimates', 'Estimate_List.rpt')"));
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Job_List.rpt")));
    open();
    list(QString(), QStringLiteral("AB-12"));
    Grid *jobs = grid(HistoryGrid::Job);
    clickCell(jobs, 0, 0);
    clickCell(jobs, 1, 0, Qt::ControlModifier);
    clickCell(grid(HistoryGrid::Estimate), 0, 0);
    QCOMPARE(m_window->reportModule(), QStringLiteral("Estimates"));
    // A job-grid heading click lists the job reports again; the job rows stay selected.
    clickHeading(grid(HistoryGrid::Job), 3);
    QCOMPARE(m_window->reportModule(), QStringLiteral("Jobs"));
    jobs->selectRow(0);
    jobs->selectionModel()->select(jobs->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto *picker = child<QComboBox>(m_window, QStringLiteral("dbcReport"));
    picker->setCurrentIndex(0);
    child<QPushButton>(m_window, QStringLiteral("cmdPrint"))->click();
    QCOMPARE(m_window->reportControl().SelectionFormula,
             QStringLiteral("{Job.JobNo} = %1 OR {Job.JobNo} = %2").arg(m_shop->job1).arg(m_shop->job2));
    QCOMPARE(m_window->reportControl().LastErrorNumber, 0);
}

void TestHistoryWindow::reportSelectedNeedsAPick() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    m_folder->exec(QStringLiteral("INSERT INTO Reports (Name, Module, FileName) VALUES ('Job List', 'Jobs', "
                                  "'Job_List.rpt')"));
    open();
    clickCell(grid(HistoryGrid::Job), 0, 0);
    auto *picker = child<QComboBox>(m_window, QStringLiteral("dbcReport"));
    picker->setCurrentIndex(0);
    // Another click empties the report already chosen.
    clickCell(grid(HistoryGrid::Job), 0, 1);
    QVERIFY(picker->currentText().isEmpty());
    child<QPushButton>(m_window, QStringLiteral("cmdPrint"))->click();
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(m_window->reportControl().SelectionFormula.isEmpty());
}

void TestHistoryWindow::noRecordsSelected() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    m_folder->exec(QStringLiteral("INSERT INTO Reports (Name, Module, FileName) VALUES ('PO List', 'PO', "
                                  "'PO_List.rpt')"));
    open(); // Bolt's ZZ-9: no purchase-order lines
    clickHeading(grid(HistoryGrid::PO), 0);
    child<QComboBox>(m_window, QStringLiteral("dbcReport"))->setCurrentIndex(0);
    child<QPushButton>(m_window, QStringLiteral("cmdPrint"))->click();
    QCOMPARE(m_messages->last().text, QStringLiteral("No Records Selected!"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error"));
    QVERIFY(m_window->reportControl().SelectionFormula.isEmpty());
}

void TestHistoryWindow::doubleClickGoesToTheRecord() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    list(QString(), QStringLiteral("AB-12"));
    doubleClickCell(grid(HistoryGrid::Job), 1, 2);
    QVERIFY(fake(QStringLiteral("frmJob")));
    QCOMPARE(fake(QStringLiteral("frmJob"))->keys, QList<qint64>{m_shop->job2});
    doubleClickCell(grid(HistoryGrid::Estimate), 0, 0);
    QVERIFY(fake(QStringLiteral("frmEstimate")));
    QCOMPARE(fake(QStringLiteral("frmEstimate"))->keys, QList<qint64>{m_shop->est5});
    QVERIFY(m_messages->shown().isEmpty());
}

void TestHistoryWindow::doubleClickOnAnRfqRowDoesNothing() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    list(QString(), QStringLiteral("AB-12"));
    doubleClickCell(grid(HistoryGrid::RFQ), 0, 0);
    doubleClickCell(grid(HistoryGrid::PO), 0, 0);
    QVERIFY(!fake(QStringLiteral("frmJob")));
    QVERIFY(!fake(QStringLiteral("frmEstimate")));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestHistoryWindow::doubleClickOnRfqAndPoRowsGoesToTheirWindows() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    catalogue.add({QStringLiteral("frmRFQ"), QString(), QString(), false, [] { return new TextKeyedRecordWindow; }, {}});
    catalogue.add({QStringLiteral("frmPO"), QString(), QString(), false, [] { return new FakeRecordWindow; }, {}});
    open();
    list(QString(), QStringLiteral("AB-12"));
    // The quotation request goes by its text key, whole.
    doubleClickCell(grid(HistoryGrid::RFQ), 0, 2);
    auto *rfq = qobject_cast<TextKeyedRecordWindow *>(WindowRegistry::instance().find(QStringLiteral("frmRFQ")));
    QVERIFY(rfq);
    QCOMPARE(rfq->texts, QStringList{m_shop->rfqKey});
    QVERIFY(rfq->numbers.isEmpty());
    // The purchase order by its number.
    doubleClickCell(grid(HistoryGrid::PO), 0, 2);
    QVERIFY(fake(QStringLiteral("frmPO")));
    QCOMPARE(fake(QStringLiteral("frmPO"))->keys, QList<qint64>{12});
    QVERIFY(m_messages->shown().isEmpty());
}

void TestHistoryWindow::lockedJobWindow() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    RegisterJobsWindows(WindowCatalogue::instance()); // the real job window
    auto *job = qobject_cast<frmJob *>(OpenWindow(QStringLiteral("frmJob")));
    QVERIFY(job);
    const qint64 shown = job->currentKey();
    job->cmdEdit_Click();
    QCOMPARE(job->JobMode(), QStringLiteral("Edit"));
    open();
    list(QString(), QStringLiteral("AB-12"));
    doubleClickCell(grid(HistoryGrid::Job), 0, 0);
    QCOMPARE(m_messages->last().text,
             QStringLiteral(
                 "The Job Module is currently in 'Edit' or 'Add' mode.  You cannot goto a record unless "
                 "the Job module is in 'Browse' mode"));
    QCOMPARE(m_messages->last().title, QStringLiteral("Job Module Locked!"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QCOMPARE(job->currentKey(), shown);
    QCOMPARE(job->JobMode(), QStringLiteral("Edit"));
    job->setMode(FormMode::Browse); // so that it closes without a question
}

void TestHistoryWindow::shippedJobIsFound() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    RegisterJobsWindows(WindowCatalogue::instance());
    open();
    list(QString(), QStringLiteral("AB-12"));
    doubleClickCell(grid(HistoryGrid::Job), 1, 0); // job 2 is shipped
    auto *job = qobject_cast<frmJob *>(WindowRegistry::instance().find(QStringLiteral("frmJob")));
    QVERIFY(job);
    QCOMPARE(job->currentKey(), m_shop->job2);
}

void TestHistoryWindow::moneyHiddenWithoutTheRight() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    frmHistory window(false);
    m_window = &window;
    list(QString(), QStringLiteral("AB-12"));
    QVERIFY(grid(HistoryGrid::Job)->text(0, 5).isEmpty());
    QVERIFY(grid(HistoryGrid::Job)->text(0, 6).isEmpty());
    QVERIFY(grid(HistoryGrid::Estimate)->text(0, 5).isEmpty());
    QVERIFY(grid(HistoryGrid::RFQ)->text(0, 5).isEmpty());
    QVERIFY(grid(HistoryGrid::PO)->text(0, 5).isEmpty());
    QCOMPARE(grid(HistoryGrid::Job)->text(0, 4), QStringLiteral("10"));
    m_window = nullptr;
}

void TestHistoryWindow::refreshesOnChanges() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    list(QString(), QStringLiteral("AB-12"));
    const qint64 added =
        m_folder->insert(QStringLiteral("INSERT INTO Job (CustID, PartNo) VALUES (?, 'AB-129')"),
                         {m_shop->bolt}, QStringLiteral("JobNo"));
    m_folder->exec(QStringLiteral("INSERT INTO Customer (Company) VALUES ('Crane')"));
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Job"));
    QCOMPARE(keys(HistoryGrid::Job).size(), 3);
    QCOMPARE(keys(HistoryGrid::Job).last(), QString::number(added));
    QVERIFY(child<QComboBox>(m_window, QStringLiteral("dbcPart"))->findText(QStringLiteral("AB-129")) >= 0);
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Customer"));
    QVERIFY(child<QComboBox>(m_window, QStringLiteral("dbcCustomer"))->findText(QStringLiteral("Crane")) >=
            0);
    m_folder->exec(QStringLiteral("DELETE FROM POItem"));
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("POItem"));
    QCOMPARE(grid(HistoryGrid::PO)->rowCount(), 0);
}

void TestHistoryWindow::closingDropsTheList() {
    m_shop = std::make_unique<HistoryShop>(*m_folder);
    open();
    list(QString(), QStringLiteral("AB-12"));
    QCOMPARE(historyRows().size(), 6);
    child<QPushButton>(m_window, QStringLiteral("cmdCancel"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmHistory")));
    // The shared table shows again, untouched.
    QVERIFY(historyRows().isEmpty());
    open();
    QCOMPARE(historyRows().size(), 2); // Bolt's ZZ-9: job 3 and its request line
}

void TestHistoryWindow::menuOpensIt() {
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuHistory")),
             QStringLiteral("frmHistory"));
}

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
