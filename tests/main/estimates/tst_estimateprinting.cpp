#include "CurrentUser.h"
#include "EstimatePricing.h"
#include "EstimatePrinting.h"
#include "EstimateStore.h"
#include "Globals.h"
#include "EstimatesWindows.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "ReportControl.h"
#include "ReportPreviewWindow.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmEstimate.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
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

// Any amount, as {{#money}} prints one.
const QRegularExpression kAmount(QStringLiteral("\\d\\.\\d\\d(?!\\d)"));
} // namespace

// The estimate window's "Quick &Report Shown" and "Print BOM", and the reports they run.
class TestEstimatePrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formulas();
    void catalogueDefault();
    void printsTheOneEstimate_data();
    void printsTheOneEstimate();
    void reportsRunOnFormulas_data();
    void reportsRunOnFormulas();
    void whichDefault_data();
    void whichDefault();
    void missingReportFile();
    void windowButtons();
    void printedFiguresAreTheWindows_data();
    void printedFiguresAreTheWindows();

private:
    qint64 addEstimate(const QString &partNo, const QString &operation, const QString &item);
    qint64 addPricedEstimate(bool oneRate, EstimateTotals *totals);

    std::unique_ptr<TestProgramFolder> m_folder;
    QMainWindow *m_main = nullptr;
    QMdiArea *m_area = nullptr;
    qint64 m_cust = 0;
};

void TestEstimatePrinting::initTestCase() {
    RegisterEstimatesWindows(WindowCatalogue::instance());
}

void TestEstimatePrinting::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_main = new QMainWindow;
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(1400, 900);
    m_main->show();
    WindowRegistry::instance().setMdiArea(m_area);
    for (const QString &name :
         {QStringLiteral("Estimate.rpt"), QStringLiteral("Estimate_List.rpt"), kEstimateBomReport})
        QVERIFY(installShippedReport(m_folder->path(), name));
    m_cust =
        m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES ('Acme Tool', 0)"), {},
                         QStringLiteral("CustID"));
}

void TestEstimatePrinting::cleanup() {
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
    ClearCurrentUser();
    m_folder.reset();
}

// An estimate with one in-house operation, one fixed-cost line and two breaks.
qint64 TestEstimatePrinting::addEstimate(const QString &partNo, const QString &operation,
                                         const QString &item) {
    const qint64 estNo = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Estimate (CustID, RFQNo, PartNo, Description, Quantity, EstDate, EstShopRate, "
            "OneShopRate, QtyBreakA, QtyQPA, QtyTotalA, QtyBreakB, QtyQPB, QtyTotalB, Material) "
            "VALUES (?, 'R1', ?, 'Shaft', 10, '2026-03-01', 40, 1, 10, 7.5, 75, 100, 6.25, 625, ?)"),
        {m_cust, partNo, partNo + QStringLiteral(" bar")}, QStringLiteral("EstNo"));
    const qint64 oper = m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, 'I', 40)"),
        {operation}, QStringLiteral("OperNo"));
    m_folder->exec(QStringLiteral("INSERT INTO EstOper (EstNo, SeqNo, OperNo, OperTime_Amount, OperShopRate) "
                                  "VALUES (?, 1, ?, 2.5, 40)"),
                   {estNo, oper});
    const qint64 misc = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, 'ft', 10)"),
        {item}, QStringLiteral("ItemNo"));
    m_folder->exec(
        QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (?, ?, 'ft', 10, 3, 30)"),
        {estNo, misc});
    return estNo;
}

void TestEstimatePrinting::formulas() {
    QCOMPARE(EstimateReportFormula(57), QStringLiteral("{Estimate.Estno} = 57"));
    QCOMPARE(EstimateBomFormula(57), QStringLiteral("{estimate.estNo} = 57"));
}

void TestEstimatePrinting::catalogueDefault() {
    // The one-estimate report is the module's default; the list stays in the catalogue.
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral(
                     "SELECT FileName FROM Reports WHERE Module = 'Estimates' AND \"default\" <> 0"))
                 .toString(),
             QStringLiteral("Estimate.rpt"));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT count(*) FROM Reports WHERE FileName = 'Estimate_List.rpt'"))
            .toInt(),
        1);
}

void TestEstimatePrinting::printsTheOneEstimate_data() {
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("shows");
    QTest::newRow("estimate") << false << "Estimate.rpt"
                              << "Estimate Report"
                              << QStringList{"Acme Tool",  "P-2",         "Mill",   "Saw blade",
                                             "Operations", "Fixed Costs", "625.00", "6.25"};
    QTest::newRow("bill of materials")
        << true << "estimate_bom.rpt"
        << "Estimate BOM Report" << QStringList{"Acme Tool", "P-2", "Saw blade", "P-2 bar"};
}

void TestEstimatePrinting::printsTheOneEstimate() {
    QFETCH(bool, bom);
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    QFETCH(QStringList, shows);
    addEstimate(QStringLiteral("P-1"), QStringLiteral("Turn"), QStringLiteral("Bar stock"));
    const qint64 second =
        addEstimate(QStringLiteral("P-2"), QStringLiteral("Mill"), QStringLiteral("Saw blade"));
    addEstimate(QStringLiteral("P-3"), QStringLiteral("Grind"), QStringLiteral("Tape"));
    MessageRecorder messages;
    ReportControl crp1;
    bom ? PrintEstimateBom(crp1, second) : PrintEstimateShown(crp1, second);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(crp1.ReportFileName, m_folder->filePath(fileName));
    QCOMPARE(crp1.SelectionFormula, bom ? EstimateBomFormula(second) : EstimateReportFormula(second));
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

void TestEstimatePrinting::reportsRunOnFormulas_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("estimate") << "Estimate.rpt";
    QTest::newRow("bill of materials") << "estimate_bom.rpt";
}

void TestEstimatePrinting::reportsRunOnFormulas() {
    QFETCH(QString, fileName);
    // An estimate without operations or fixed costs prints too, and so does every estimate.
    const qint64 bare = m_folder->insert(
        QStringLiteral("INSERT INTO Estimate (CustID, PartNo, Quantity) VALUES (?, 'BARE', 1)"), {m_cust},
        QStringLiteral("EstNo"));
    addEstimate(QStringLiteral("P-1"), QStringLiteral("Turn"), QStringLiteral("Bar stock"));
    for (const QString &formula : {EstimateReportFormula(bare), EstimateBomFormula(bare), QString()}) {
        const ReportRun run = RunReport(fileName, formula);
        QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
        const QString text = reportOf(run)->plainText();
        QVERIFY(text.contains(QLatin1String("BARE")));
        QCOMPARE(text.contains(QLatin1String("P-1")), formula.isEmpty());
    }
}

void TestEstimatePrinting::whichDefault_data() {
    QTest::addColumn<QStringList>("rows"); // file:default, added after the shipped rows are unmarked
    QTest::addColumn<QString>("used");     // empty: the missing-default message
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("only one not default") << QStringList{"Estimate.rpt:0"} << "";
    QTest::newRow("first of two defaults")
        << QStringList{"Estimate_List.rpt:1", "Estimate.rpt:1"} << "Estimate_List.rpt";
    QTest::newRow("the default, not the one before")
        << QStringList{"Estimate_List.rpt:0", "Estimate.rpt:1"} << "Estimate.rpt";
}

void TestEstimatePrinting::whichDefault() {
    QFETCH(QStringList, rows);
    QFETCH(QString, used);
    m_folder->exec(QStringLiteral("DELETE FROM Reports WHERE Module = 'Estimates'"));
    // Another module's default is none of this one's.
    m_folder->exec(QStringLiteral("UPDATE Reports SET FileName = 'Estimate.rpt' WHERE Module = 'Customer'"));
    for (const QString &row : rows) {
        const QStringList parts = row.split(u':');
        m_folder->exec(QStringLiteral("INSERT INTO Reports (Name, Module, FileName, \"default\") VALUES (?, "
                                      "'Estimates', ?, ?)"),
                       {parts[0], parts[0], parts[1].toInt()});
    }
    const qint64 estNo =
        addEstimate(QStringLiteral("P-1"), QStringLiteral("Turn"), QStringLiteral("Bar stock"));
    MessageRecorder messages;
    ReportControl crp1;
    PrintEstimateShown(crp1, estNo);
    if (used.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{kNoDefault});
        QCOMPARE(messages.last().title, QStringLiteral("No Default Report"));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QCOMPARE(messages.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(m_area->subWindowList().isEmpty());
    } else {
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(crp1.ReportFileName, m_folder->filePath(used));
        QVERIFY(previewText(crp1).contains(QLatin1String("P-1")));
    }
}

void TestEstimatePrinting::missingReportFile() {
    QVERIFY(QFile::remove(m_folder->filePath(kEstimateBomReport)));
    MessageRecorder messages;
    ReportControl crp1;
    PrintEstimateBom(crp1, 1);
    QCOMPARE(messages.texts(),
             QStringList{"20504:  Report Not Found.  You have specified a report that does not exist."});
    QCOMPARE(messages.last().title, QStringLiteral("Report Error"));
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestEstimatePrinting::windowButtons() {
    addEstimate(QStringLiteral("P-1"), QStringLiteral("Turn"), QStringLiteral("Bar stock"));
    const qint64 last =
        addEstimate(QStringLiteral("P-2"), QStringLiteral("Mill"), QStringLiteral("Saw blade"));
    auto *w = OpenWindow<frmEstimate>(QStringLiteral("frmEstimate"));
    QVERIFY(w);
    QCOMPARE(w->currentKey(), last);
    MessageRecorder messages;
    child<QPushButton>(w, "cmdPrintScr")->click();
    QCOMPARE(w->crp1.WindowTitle, QStringLiteral("Estimate Report"));
    QCOMPARE(w->crp1.SelectionFormula, EstimateReportFormula(last));
    QVERIFY(previewText(w->crp1).contains(QLatin1String("Mill")));
    w->cmdPrintBOM_Click();
    QCOMPARE(w->crp1.WindowTitle, QStringLiteral("Estimate BOM Report"));
    QCOMPARE(w->crp1.SelectionFormula, EstimateBomFormula(last));
    QVERIFY(previewText(w->crp1).contains(QLatin1String("Saw blade")));
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    // Outside Browse neither prints.
    w->cmdEdit_Click();
    w->crp1.WindowTitle.clear();
    w->cmdPrintScr_Click();
    w->cmdPrintBOM_Click();
    QVERIFY(w->crp1.WindowTitle.isEmpty());
}

// Saw 0.5 h at 35, Mill 2 h at 55, Deburr 0.25 h at 30, a contractor's Plating at 120, fixed
// cost 170, quantity 10, hourly rate 40: priced and saved as the estimate window does it.
qint64 TestEstimatePrinting::addPricedEstimate(bool oneRate, EstimateTotals *totals) {
    EstimateRecord estimate;
    estimate.custId = m_cust;
    estimate.rfqNo = QStringLiteral("R-40");
    estimate.partNo = QStringLiteral("P-40");
    estimate.description = QStringLiteral("Bracket");
    estimate.quantity = 10;
    estimate.estDate = QDate(2026, 3, 1);
    estimate.shopRate = Money::fromDouble(40);
    estimate.oneShopRate = oneRate;
    const struct {
        const char *name, *type;
        double amount, rate;
    } operations[] = {{"Saw", "I", 0.5, 35}, {"Mill", "I", 2, 55}, {"Deburr", "I", 0.25, 30}, {"Plating", "C", 120, 0}};
    for (const auto &o : operations) {
        EstimateOperation operation;
        operation.operNo = m_folder->insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
            {QLatin1String(o.name), QLatin1String(o.type), o.rate}, QStringLiteral("OperNo"));
        operation.description = QLatin1String(o.name);
        operation.operType = QLatin1String(o.type);
        operation.timeAmount = Money::fromDouble(o.amount);
        operation.rate = Money::fromDouble(o.rate);
        estimate.operations.push_back(operation);
    }
    EstimateFixedCost line;
    line.itemNo = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES ('Hardware kit', 'ea', 170)"),
        {}, QStringLiteral("ItemNo"));
    line.description = QStringLiteral("Hardware kit");
    line.unitOfMeasure = QStringLiteral("ea");
    line.unitPrice = Money::fromDouble(170);
    line.quantity = 1;
    line.costAmount = Money::fromDouble(170);
    estimate.fixedCosts.push_back(line);
    *totals = computeEstimateTotals(estimate);
    estimate.breaks[0].quotedPrice = estimate.breaks[0].priceEach;
    computeBreakTotals(estimate);
    const EstimateSaveOutcome saved = SaveEstimate(MainDatabase(), estimate);
    if (saved.result != EstimateSaveResult::Saved)
        qFatal("the estimate was not saved: %s", qPrintable(saved.error));
    return estimate.estNo;
}

void TestEstimatePrinting::printedFiguresAreTheWindows_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("oneRate");
    QTest::addColumn<bool>("showDollar");
    QTest::addColumn<QString>("label"); // the cell the figure is read after
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("rule"); // the rules' figure it is, when they have one
    const QString estimate = QStringLiteral("Estimate.rpt"), bom = QStringLiteral("estimate_bom.rpt");
    // One Rate: every in-house line at the estimate's 40.
    QTest::newRow("one rate: saw") << estimate << true << true << "Saw" << 6 << "20.00" << "";
    QTest::newRow("one rate: saw's rate") << estimate << true << true << "Saw" << 2 << "40.00" << "";
    QTest::newRow("one rate: mill") << estimate << true << true << "Mill" << 6 << "80.00" << "";
    QTest::newRow("one rate: deburr") << estimate << true << true << "Deburr" << 6 << "10.00" << "";
    QTest::newRow("one rate: plating") << estimate << true << true << "Plating" << 6 << "120.00" << "";
    QTest::newRow("one rate: plating has no hours") << estimate << true << true << "Plating" << 1 << "" << "";
    QTest::newRow("one rate: operations")
        << estimate << true << true << "Operations total" << 1 << "230.00" << "operations";
    QTest::newRow("one rate: fixed") << estimate << true << true << "Fixed cost total" << 1 << "170.00" << "fixed";
    QTest::newRow("one rate: estimate") << estimate << true << true << "Estimate total" << 1 << "400.00" << "grand";
    QTest::newRow("one rate: price each A") << estimate << true << true << "A" << 3 << "40.00" << "priceA";
    // Rate per operation: each in-house line at its own rate.
    QTest::newRow("own rates: saw") << estimate << false << true << "Saw" << 6 << "17.50" << "";
    QTest::newRow("own rates: mill") << estimate << false << true << "Mill" << 6 << "110.00" << "";
    QTest::newRow("own rates: deburr") << estimate << false << true << "Deburr" << 6 << "7.50" << "";
    QTest::newRow("own rates: operations")
        << estimate << false << true << "Operations total" << 1 << "255.00" << "operations";
    QTest::newRow("own rates: estimate") << estimate << false << true << "Estimate total" << 1 << "425.00" << "grand";
    QTest::newRow("own rates: price each A") << estimate << false << true << "A" << 3 << "42.50" << "priceA";
    QTest::newRow("no dollars: estimate hours stay") << estimate << true << false << "Mill" << 1 << "2.00" << "";
    QTest::newRow("bill of materials: cost")
        << bom << true << true << "Total fixed cost" << 1 << "170.00" << "fixed";
    QTest::newRow("bill of materials without dollars: quantity")
        << bom << true << false << "Hardware kit" << 2 << "1" << "";
}

void TestEstimatePrinting::printedFiguresAreTheWindows() {
    QFETCH(QString, report);
    QFETCH(bool, oneRate);
    QFETCH(bool, showDollar);
    QFETCH(QString, label);
    QFETCH(int, cells);
    QFETCH(QString, figure);
    QFETCH(QString, rule);
    EstimateTotals totals;
    const qint64 estNo = addPricedEstimate(oneRate, &totals);
    const QHash<QString, Money> rules{{QStringLiteral("operations"), totals.operations},
                                      {QStringLiteral("fixed"), totals.fixed},
                                      {QStringLiteral("grand"), totals.grand},
                                      {QStringLiteral("priceA"), totals.grand.divide(10)}};
    if (!rule.isEmpty())
        QCOMPARE(rules.value(rule).formatNumber(2), figure);
    // A clerk without "ShowDollar", as the estimate window hides amounts from one.
    if (!showDollar)
        SetCurrentUser(QStringLiteral("clerk"), 999, 0);
    const ReportRun run = RunReport(report, EstimateReportFormula(estNo));
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    const QString text = reportOf(run)->plainText();
    QVERIFY2(cellAfter(text, label, cells) == figure, qPrintable(text));
    if (report == QLatin1String("Estimate.rpt") && showDollar) {
        // The lines add up to the printed total.
        Money lines;
        for (const char *name : {"Saw", "Mill", "Deburr", "Plating", "Hardware kit"})
            lines += ReadMoneyText(cellAfter(text, QLatin1String(name), 6));
        QCOMPARE(lines.formatNumber(2), cellAfter(text, QStringLiteral("Estimate total"), 1));
    }
    if (!showDollar) {
        // No amount and no column of them: every amount is hidden, hours are not.
        for (const char *money : {"Rate", "Unit Price", "Amount", "Cost", "Est Price Each", "Total"})
            QVERIFY2(!text.split(u'\n').contains(QLatin1String(money)), money);
        const QString amounts = report == QLatin1String("Estimate.rpt")
                                    ? QString(text).remove(QRegularExpression(QStringLiteral("\\b[0-9]\\.[0-9]{2}\\b")))
                                    : text;
        QVERIFY2(!amounts.contains(QLatin1String("40.00")) && !amounts.contains(QLatin1String("170")), qPrintable(text));
        if (report != QLatin1String("Estimate.rpt"))
            QVERIFY2(!kAmount.match(text).hasMatch(), qPrintable(text));
    }
}

QTEST_MAIN(TestEstimatePrinting)
#include "tst_estimateprinting.moc"
