#include "CurrentUser.h"
#include "Globals.h"
#include "JobCost.h"
#include "JobPrinting.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "ReportControl.h"
#include "ReportPreviewWindow.h"
#include "SharedPickers.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {
const QString kNoDefault = QStringLiteral(
    "You do not have a Default Report specified for this Module or the Default Report is missing!");

QString previewText(const ReportControl &crp) {
    ReportPreviewWindow *preview = crp.previewWindow();
    return preview ? preview->report().plainText() : QString();
}

// A printed table has a line for each cell: the text `cells` lines after the last line that is
// exactly `label`; "?" when there is no such line.
QString cellAfter(const QString &text, const QString &label, int cells) {
    const QStringList lines = text.split(u'\n');
    const qsizetype at = lines.lastIndexOf(label);
    return at >= 0 && at + cells < lines.size() ? lines.at(at + cells).trimmed() : QStringLiteral("?");
}
} // namespace

// The job window's print buttons, the reports they run, and its look-ups and links.
class TestJobPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formulas();
    void shownJobNumber_data();
    void shownJobNumber();
    void printsTheOneJob_data();
    void printsTheOneJob();
    void reportsRunOnFormulas_data();
    void reportsRunOnFormulas();
    void travelerCatalogueRows_data();
    void travelerCatalogueRows();
    void noDefaultReport();
    void windowButtonsPreviewTheShownJob_data();
    void windowButtonsPreviewTheShownJob();
    void travelerButtonPopsTheMainWindowsMenu();
    void travelerNeedsAShownJob();
    void buttonsOfMissingWindowsStayDisabled();
    void pickLists_data();
    void pickLists();
    void assemblyTreeIsToldTheJob();
    void shippingHistoryOfTheShownJob();
    void printedFiguresAreTheWindows_data();
    void printedFiguresAreTheWindows();

private:
    frmJob *open();
    qint64 addJob(const QString &poNo, const QString &partNo, const QString &operation, const QString &item,
                  bool shipped = false) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
    QMenu *m_travelMenu = nullptr;
    qint64 m_cust = 0;
};

void TestJobPrinting::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
    // The pickers another library registers; the tests put their own behind them.
    for (const char *name : {"frmTblPopup", "frmAssemblyInfo"})
        WindowCatalogue::instance().addDialog(QLatin1String(name), QString(), [](QWidget *) {});
}

void TestJobPrinting::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    m_main = new QMainWindow;
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    // The main window's traveler menu, as the job window finds it.
    m_travelMenu = new QMenu(QStringLiteral("TravelerPopup"), m_main);
    m_travelMenu->setObjectName(QStringLiteral("mnuTravelPopup"));
    m_main->resize(1400, 900);
    m_main->show();
    WindowRegistry::instance().setMdiArea(m_area);
    for (const char *name : {"Job_Traveler.rpt", "Job_Traveler_Notes.rpt", "Job_List.rpt", "job_bom.rpt"})
        QVERIFY(installShippedReport(m_folder->path(), QLatin1String(name)));
    m_cust =
        m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES ('Acme Tool', 0)"), {},
                         QStringLiteral("CustID"));
}

void TestJobPrinting::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    delete m_main;
    m_main = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Pickers() = SharedPickers();
    ClearCurrentUser();
    m_folder.reset();
}

frmJob *TestJobPrinting::open() {
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    if (!window)
        qFatal("frmJob did not open");
    return window;
}

// A job with one in-house operation (with a note) and one fixed-cost line.
qint64 TestJobPrinting::addJob(const QString &poNo, const QString &partNo, const QString &operation,
                               const QString &item, bool shipped) const {
    const qint64 jobNo = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, Description, Quantity, JobShopRate, InvoiceEach, "
            "JobDateIn, JobDueDate, Material, Shipped) VALUES (?, ?, ?, 'Bracket', 4, 45, 30, "
            "'2026-01-05', '2026-02-01', ?, ?)"),
        {m_cust, poNo, partNo, partNo + QStringLiteral(" bar"), shipped ? 1 : 0}, QStringLiteral("JobNo"));
    const qint64 oper = m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, 'I', 45)"),
        {operation}, QStringLiteral("OperNo"));
    const qint64 jobOper = m_folder->insert(
        QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, OperTime_Amount, Status) "
                       "VALUES (?, 1, ?, 45, 2, ' ')"),
        {jobNo, oper}, QStringLiteral("ID"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, ?)"),
        {jobOper, jobNo, operation + QStringLiteral(" slowly")});
    const qint64 misc = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, 'ea', 2.5)"),
        {item}, QStringLiteral("ItemNo"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (?, ?, 'ea', 2.5, 3, 7.5)"),
        {jobNo, misc});
    return jobNo;
}

void TestJobPrinting::formulas() {
    QCOMPARE(JobReportFormula(57), QStringLiteral("{Job.JobNo} = 57"));
    QCOMPARE(JobTravelerFormula(57), QStringLiteral("{Job.jobno} = 57"));
}

void TestJobPrinting::shownJobNumber_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("number");
    QTest::newRow("a job") << "57" << qint64(57);
    QTest::newRow("a job being added") << "New" << qint64(0);
    QTest::newRow("an empty list") << "" << qint64(0);
    QTest::newRow("an empty record") << "0" << qint64(0);
    QTest::newRow("beyond 32 bits") << "4294967297" << qint64(4294967297LL);
}

void TestJobPrinting::shownJobNumber() {
    QFETCH(QString, label);
    QFETCH(qint64, number);
    QCOMPARE(ShownJobNumber(label), number);
}

void TestJobPrinting::printsTheOneJob_data() {
    QTest::addColumn<int>("which"); // 0 quick report, 1 BOM, 2 traveler, 3 traveler with notes
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("formulaStart");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shows");
    QTest::newRow("quick report") << 0 << "Job_Traveler.rpt"
                                  << "{Job.JobNo} = "
                                  << "Job Report" << QStringList{"Acme Tool", "P-2", "Mill"};
    QTest::newRow("bill of materials")
        << 1 << "job_bom.rpt"
        << "{Job.JobNo} = "
        << "Job BOM Report" << QStringList{"Acme Tool", "P-2", "Saw blade", "P-2 bar"};
    QTest::newRow("traveler") << 2 << "Job_Traveler.rpt"
                              << "{Job.jobno} = "
                              << "Traveler Report" << QStringList{"Acme Tool", "P-2", "Mill"};
    QTest::newRow("traveler with notes") << 3 << "Job_Traveler_Notes.rpt"
                                         << "{Job.jobno} = "
                                         << "Traveler Report" << QStringList{"P-2", "Mill", "Mill slowly"};
}

void TestJobPrinting::printsTheOneJob() {
    QFETCH(int, which);
    QFETCH(QString, fileName);
    QFETCH(QString, formulaStart);
    QFETCH(QString, title);
    QFETCH(QStringList, shows);
    addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
           QStringLiteral("Bar stock"));
    const qint64 second = addJob(QStringLiteral("PO-2"), QStringLiteral("P-2"), QStringLiteral("Mill"),
                                 QStringLiteral("Saw blade"));
    addJob(QStringLiteral("PO-3"), QStringLiteral("P-3"), QStringLiteral("Grind"), QStringLiteral("Tape"));
    MessageRecorder messages;
    ReportControl crp1;
    switch (which) {
    case 0:
        PrintJobShown(crp1, second);
        break;
    case 1:
        PrintJobBom(crp1, second);
        break;
    default:
        PrintJobTraveler(crp1, second, which == 3);
    }
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(crp1.ReportFileName, m_folder->filePath(fileName));
    QCOMPARE(crp1.SelectionFormula, formulaStart + QString::number(second));
    QCOMPARE(crp1.WindowTitle, title);
    const QString text = previewText(crp1);
    for (const QString &shown : shows)
        QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" in:\n") + text));
    for (const char *other : {"P-1", "P-3", "Turn", "Bar stock", "Grind", "Tape"})
        QVERIFY2(!text.contains(QLatin1String(other)), other);
    QCOMPARE(m_area->subWindowList().size(), 1);
    QCOMPARE(m_area->subWindowList().first()->windowTitle(), title);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestJobPrinting::reportsRunOnFormulas_data() {
    QTest::addColumn<QString>("fileName");
    for (const char *name : {"Job_Traveler.rpt", "Job_Traveler_Notes.rpt", "Job_List.rpt", "job_bom.rpt"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestJobPrinting::reportsRunOnFormulas() {
    QFETCH(QString, fileName);
    // A job without operations or fixed costs prints too, and so does every job.
    const qint64 bare = m_folder->insert(
        QStringLiteral("INSERT INTO Job (CustID, PartNo, Quantity, Shipped) VALUES (?, 'BARE', 1, 0)"),
        {m_cust}, QStringLiteral("JobNo"));
    addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
           QStringLiteral("Bar stock"));
    for (const QString &formula : {JobReportFormula(bare), JobTravelerFormula(bare), QString()}) {
        const ReportRun run = RunReport(fileName, formula);
        QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
        const QString text = reportOf(run)->plainText();
        QVERIFY(text.contains(QLatin1String("BARE")));
        QCOMPARE(text.contains(QLatin1String("P-1")), formula.isEmpty());
    }
}

void TestJobPrinting::travelerCatalogueRows_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("withNotes");
    QTest::addColumn<QString>("found");
    QTest::newRow("shipped catalogue") << "" << false << "Job_Traveler.rpt";
    QTest::newRow("shipped catalogue, notes") << "" << true << "Job_Traveler_Notes.rpt";
    QTest::newRow("name typed in another case")
        << "UPDATE Reports SET FileName = 'job_traveler.rpt' WHERE FileName = 'Job_Traveler.rpt'" << false
        << "job_traveler.rpt";
    QTest::newRow("row of another module")
        << "UPDATE Reports SET Module = 'Estimates' WHERE FileName = 'Job_Traveler.rpt'" << false << "";
    QTest::newRow("no row") << "DELETE FROM Reports WHERE FileName = 'Job_Traveler_Notes.rpt'" << true << "";
}

void TestJobPrinting::travelerCatalogueRows() {
    QFETCH(QString, change);
    QFETCH(bool, withNotes);
    QFETCH(QString, found);
    if (!change.isEmpty())
        m_folder->exec(change);
    QCOMPARE(FindTravelerReport(withNotes), found);
    if (!found.isEmpty())
        return;
    const qint64 jobNo = addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
                                QStringLiteral("Bar stock"));
    MessageRecorder messages;
    ReportControl crp1;
    PrintJobTraveler(crp1, jobNo, withNotes);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("The Job Traveler Report is missing!"));
    QCOMPARE(messages.last().title, QStringLiteral("No Job Traveler Report"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(!crp1.previewWindow());
    QVERIFY(m_area->subWindowList().isEmpty());
}

void TestJobPrinting::noDefaultReport() {
    const qint64 jobNo = addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
                                QStringLiteral("Bar stock"));
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Jobs'"));
    MessageRecorder messages;
    ReportControl crp1;
    PrintJobShown(crp1, jobNo);
    QCOMPARE(messages.texts(), QStringList{kNoDefault});
    QCOMPARE(messages.last().title, QStringLiteral("No Default Report"));
    QVERIFY(m_area->subWindowList().isEmpty());
    // The bill of materials is no catalogue report: it prints without a row.
    m_folder->exec(QStringLiteral("DELETE FROM Reports"));
    messages.clear();
    PrintJobBom(crp1, jobNo);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(crp1.WindowTitle, QStringLiteral("Job BOM Report"));
}

void TestJobPrinting::windowButtonsPreviewTheShownJob_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("Print BOM") << "cmdPrintBOM"
                               << "Job BOM Report";
    QTest::newRow("Quick Report Shown") << "cmdQuery"
                                        << "Job Report";
}

void TestJobPrinting::windowButtonsPreviewTheShownJob() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    const qint64 first = addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
                                QStringLiteral("Bar stock"));
    const qint64 last = addJob(QStringLiteral("PO-2"), QStringLiteral("P-2"), QStringLiteral("Mill"),
                               QStringLiteral("Saw blade"));
    frmJob *window = open();
    QCOMPARE(window->shownJobNo(), last);
    QVERIFY(window->goToRecord(first));
    MessageRecorder messages;
    click(window, qPrintable(button));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(window->crp1.SelectionFormula, JobReportFormula(first));
    QCOMPARE(window->crp1.WindowTitle, title);
    QVERIFY(previewText(window->crp1).contains(QLatin1String("P-1")));
}

void TestJobPrinting::travelerButtonPopsTheMainWindowsMenu() {
    addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
           QStringLiteral("Bar stock"));
    const qint64 last = addJob(QStringLiteral("PO-2"), QStringLiteral("P-2"), QStringLiteral("Mill"),
                               QStringLiteral("Saw blade"));
    frmJob *window = open();
    QVERIFY(!m_travelMenu->isVisible());
    click(window, "cmdTraveler");
    QVERIFY(m_travelMenu->isVisible());
    m_travelMenu->hide();
    // What the menu's items do.
    MessageRecorder messages;
    window->printTraveler(true);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(window->crp1.ReportFileName, m_folder->filePath(QStringLiteral("Job_Traveler_Notes.rpt")));
    QCOMPARE(window->crp1.SelectionFormula, JobTravelerFormula(last));
    QCOMPARE(window->crp1.WindowTitle, QStringLiteral("Traveler Report"));
    QVERIFY(previewText(window->crp1).contains(QLatin1String("Mill slowly")));
}

void TestJobPrinting::travelerNeedsAShownJob() {
    addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
           QStringLiteral("Bar stock"));
    frmJob *window = open();
    window->setJobMode(QStringLiteral("Add"));
    QCOMPARE(window->shownJobNo(), qint64(0));
    MessageRecorder messages;
    window->printTraveler(false);
    window->cmdTraveler_Click();
    QVERIFY(!m_travelMenu->isVisible());
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(window->crp1.ReportFileName.isEmpty());
    QVERIFY(m_area->subWindowList().size() == 1); // the job window alone
}

void TestJobPrinting::buttonsOfMissingWindowsStayDisabled() {
    addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
           QStringLiteral("Bar stock"));
    frmJob *window = open();
    // The query builder, the schedule and the invoice windows are not part of the program yet.
    for (const char *name : {"cmdQryRpt", "cmdSchedule", "cmdInvoice"})
        QVERIFY2(!child(window, name)->isEnabled(), name);
    for (const char *name : {"cmdQuery", "cmdTraveler", "cmdFind", "cmdGotoPart", "cmdPrintBOM",
                             "cmdAssembly", "cmdShippingHistory"})
        QVERIFY2(child(window, name)->isEnabled(), name);
}

void TestJobPrinting::pickLists_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("empty");
    QTest::newRow("part numbers") << "cmdPartno"
                                  << "txtPartno"
                                  << "Select Part No."
                                  << "There is no Part No. list to select from!";
    QTest::newRow("PO numbers") << "cmdPONo"
                                << "txtPONo"
                                << "Select PO No."
                                << "There is no PO No. list to select from!";
}

void TestJobPrinting::pickLists() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, title);
    QFETCH(QString, empty);
    QStringList asked;
    Pickers().pickValue = [&asked](QWidget *, const QString &sql, const QVariantList &, const QString &listTitle,
                                   const QString &) -> std::optional<QString> {
        asked << listTitle;
        QSqlQuery q(MainDatabase());
        if (!q.exec(sql))
            return std::nullopt;
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        asked << values.join(u',');
        return values.last();
    };
    // A job of another customer, a shipped one, and a blank value count as they should.
    const qint64 other = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES ('Brite')"),
                                          {}, QStringLiteral("CustID"));
    const qint64 jobNo = m_folder->insert(
        QStringLiteral("INSERT INTO Job (CustID, PONo, PartNo, Quantity, Shipped) VALUES (?, '', '', 1, 0)"),
        {m_cust}, QStringLiteral("JobNo"));
    frmJob *window = open();
    QVERIFY(window->goToRecord(jobNo));
    window->setJobMode(QStringLiteral("Edit"));
    auto *text = child<QLineEdit>(window, qPrintable(box));
    text->setText(QStringLiteral("typed"));
    {
        MessageRecorder messages;
        click(window, qPrintable(button));
        QCOMPARE(messages.texts(), QStringList{empty});
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        QVERIFY(asked.isEmpty());
        QCOMPARE(text->text(), QStringLiteral("typed"));
    }
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (CustID, PONo, PartNo, Quantity, Shipped) VALUES "
                       "(?, 'B-7', 'B-7', 1, 1), (?, 'A-1', 'A-1', 1, 0), (?, 'A-1', 'A-1', 1, 0)"),
        {other, m_cust, other});
    MessageRecorder messages;
    click(window, qPrintable(button));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(asked, (QStringList{title, QStringLiteral("A-1,B-7")}));
    QCOMPARE(text->text(), QStringLiteral("B-7"));
}

void TestJobPrinting::assemblyTreeIsToldTheJob() {
    struct Told {
        qint64 number = -1, custId = -1;
        QString po, kind;
        bool activeOnly = false;
    } told;
    Pickers().assemblyTree = [&told](QWidget *, qint64 number, qint64 custId, const QString &po,
                                     const QString &kind, bool activeOnly) {
        told = {number, custId, po, kind, activeOnly};
    };
    addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
           QStringLiteral("Bar stock"));
    const qint64 last = addJob(QStringLiteral("PO-2"), QStringLiteral("P-2"), QStringLiteral("Mill"),
                               QStringLiteral("Saw blade"));
    frmJob *window = open();
    click(window, "cmdAssembly");
    QCOMPARE(told.number, last);
    QCOMPARE(told.custId, m_cust);
    QCOMPARE(told.po, QStringLiteral("PO-2"));
    QCOMPARE(told.kind, QStringLiteral("Job"));
    QVERIFY(told.activeOnly);
    click(window, "optShow_1");
    click(window, "cmdAssembly");
    QVERIFY(!told.activeOnly);
}

void TestJobPrinting::shippingHistoryOfTheShownJob() {
    // Opening it in Add mode does nothing: the new job has no shipments.
    addJob(QStringLiteral("PO-1"), QStringLiteral("P-1"), QStringLiteral("Turn"),
           QStringLiteral("Bar stock"));
    frmJob *window = open();
    window->setJobMode(QStringLiteral("Add"));
    QVERIFY(!child(window, "cmdShippingHistory")->isEnabled());
    QVERIFY(!child(window, "cmdAssembly")->isEnabled());
    bool ran = false;
    Pickers().assemblyTree = [&ran](QWidget *, qint64, qint64, const QString &, const QString &, bool) {
        ran = true;
    };
    window->cmdAssembly_Click();
    window->cmdShippingHistory_Click();
    QVERIFY(!ran);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestJobPrinting::printedFiguresAreTheWindows_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("showDollar");
    QTest::addColumn<QString>("label"); // the cell the figure is read after
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("figure");
    const QString traveler = QStringLiteral("Job_Traveler.rpt"), notes = QStringLiteral("Job_Traveler_Notes.rpt"),
                  bom = QStringLiteral("job_bom.rpt");
    // Estimated hours are the in-house operations' alone; a contractor's estimate is money.
    for (const QString &report : {traveler, notes}) {
        const QByteArray name = report.toLatin1();
        QTest::newRow(name + ": hours total") << report << true << "Total estimated hours" << 1 << "2.75";
        QTest::newRow(name + ": mill's hours") << report << true << "Mill" << 3 << "2.00";
        QTest::newRow(name + ": plating has no hours") << report << true << "Plating" << 3 << "";
        QTest::newRow(name + ": plating as money") << report << true << "Plating" << 4 << "$120.00";
        QTest::newRow(name + ": no dollars, hours total") << report << false << "Total estimated hours" << 1 << "2.75";
        QTest::newRow(name + ": no dollars, no contract column") << report << false << "Plating" << 4 << "";
    }
    QTest::newRow("bill of materials: cost") << bom << true << "Total fixed cost" << 1 << "170.00";
    QTest::newRow("bill of materials: unit price") << bom << true << "Hardware kit" << 3 << "170.00";
    QTest::newRow("bill of materials without dollars: quantity") << bom << false << "Hardware kit" << 2 << "1";
}

void TestJobPrinting::printedFiguresAreTheWindows() {
    QFETCH(QString, report);
    QFETCH(bool, showDollar);
    QFETCH(QString, label);
    QFETCH(int, cells);
    QFETCH(QString, figure);
    const qint64 jobNo = m_folder->insert(
        QStringLiteral("INSERT INTO Job (CustID, PartNo, Quantity, JobShopRate, OneShopRate) VALUES (?, 'P-40', 10, 40, 1)"),
        {m_cust}, QStringLiteral("JobNo"));
    const struct {
        const char *name, *type;
        double estimated;
    } operations[] = {{"Saw", "I", 0.5}, {"Mill", "I", 2}, {"Deburr", "I", 0.25}, {"Plating", "C", 120}};
    int seq = 0;
    for (const auto &o : operations) {
        const qint64 oper = m_folder->insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType) VALUES (?, ?)"),
            {QLatin1String(o.name), QLatin1String(o.type)}, QStringLiteral("OperNo"));
        m_folder->exec(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, EstOper, OperTime_Amount) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {jobNo, ++seq, oper, o.estimated, QLatin1String(o.type) == QLatin1String("C") ? o.estimated : 0});
    }
    const qint64 misc = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES ('Hardware kit', 'ea', 170)"),
        {}, QStringLiteral("ItemNo"));
    m_folder->exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                                  "CostAmount) VALUES (?, ?, 'ea', 170, 1, 170)"),
                   {jobNo, misc});
    // The job window's figures: contractor's amount and fixed cost by the one cost rule.
    JobTotalsInput input;
    bool found = false;
    QVERIFY(ReadJobTotalsInput(MainDatabase(), jobNo, &input, &found) && found);
    const JobTotals totals = ComputeJobTotals(input);
    QCOMPARE(totals.contractorCost.format(QStringLiteral("$"), 2), QStringLiteral("$120.00"));
    QCOMPARE(totals.fixedCost.formatNumber(2), QStringLiteral("170.00"));
    // A clerk without "ShowDollar", from whom the job window hides every amount.
    if (!showDollar)
        SetCurrentUser(QStringLiteral("clerk"), 999, 0);
    const ReportRun run = RunReport(report, JobReportFormula(jobNo));
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    const QString text = reportOf(run)->plainText();
    QVERIFY2(cellAfter(text, label, cells) == figure, qPrintable(text));
    if (!showDollar) {
        for (const char *amount : {"120", "170", "$"})
            QVERIFY2(!text.contains(QLatin1String(amount)), amount);
        for (const char *header : {"Contract", "Unit Price", "Cost"})
            QVERIFY2(!text.split(u'\n').contains(QLatin1String(header)), header);
    }
}

QTEST_MAIN(TestJobPrinting)
#include "tst_jobprinting.moc"
