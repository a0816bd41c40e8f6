#include "CurrentUser.h"
#include "EstimatePricing.h"
#include "EstimateStore.h"
#include "EstimatesWindows.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "MoneyEdit.h"
#include "NewEstimate.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmDefSet.h"
#include "frmEstNew.h"
#include "frmEstimate.h"
#include "frmSelOper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
// The new-estimate dialog answered by its controls: the option of `choice`, its boxes ticked as asked.
struct Answer {
    const char *option;
    QList<const char *> ticks;
    QString jobNo;
};

void answerNew(const Answer &answer) {
    whenModal<frmEstNew>([answer](frmEstNew *dialog) {
        child<QRadioButton>(dialog, answer.option)->click();
        for (const char *tick : answer.ticks)
            child<QCheckBox>(dialog, tick)->click();
        if (!answer.jobNo.isEmpty())
            QTest::keyClicks(child<QComboBox>(dialog, "txtJobno")->lineEdit(), answer.jobNo);
        child<QPushButton>(dialog, "Command1")->click();
    });
}

QStringList notesOf(const std::vector<EstimateOperation> &operations) {
    QStringList notes;
    for (const EstimateOperation &operation : operations)
        notes << operation.note;
    return notes;
}

QStringList descriptionsOf(const std::vector<EstimateOperation> &operations) {
    QStringList texts;
    for (const EstimateOperation &operation : operations)
        texts << operation.description;
    return texts;
}

const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// How a new estimate begins: the rules for each way, and the estimate window's New running them.
class TestNewEstimate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void joinNotes_data();
    void joinNotes();
    void defaultSetFollowsItsOrderWithGaps();
    void defaultSetEmptyOrMissingOperation();
    void chosenOperationsSkipMissingAndTakeNotesAsked();
    void copyKeepsValuesAndMergesNotes_data();
    void copyKeepsValuesAndMergesNotes();
    void jobCopyFigures();
    void jobCopyNotes_data();
    void jobCopyNotes();
    void missingJob();
    void emptyJobValuesKeepAddDefaults();
    void customerCarry_data();
    void customerCarry();

    void newCancelledOrNothingChosenStaysInBrowse_data();
    void newCancelledOrNothingChosenStaysInBrowse();
    void newFromDefaultSet();
    void newFromSelectedOperations();
    void copyOfEstimateSavedWithMergedNote();
    void copyOfJobPricedAndCustomerById();
    void copyOfMissingJobSaysSo();
    void databaseFailureLeavesBrowse();

private:
    qint64 addCustomer(const QString &company);
    qint64 addOperation(const QString &description, const QString &type, double rate);
    // Estimate A: Turn, Mill, Plate; notes "Face first" on 1 and "Check flatness" on 3.
    qint64 addEstimateA();
    // Job 7: quantity 25, rate 45.00, one rate, cost each 18.20; Turn 3.25 h logged (SeqNo 1) and
    // Plate 150.00 (SeqNo 5, note "Mask threads"); fixed 4 x 2.50.
    void addJob7(qint64 custId);
    frmEstimate *open();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    qint64 m_acme = 0, m_beta = 0;
    qint64 m_turn = 0, m_mill = 0, m_plate = 0, m_item = 0;
};

void TestNewEstimate::initTestCase() {
    RegisterEstimatesWindows(WindowCatalogue::instance());
}

void TestNewEstimate::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1400, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET EstOneRate = 45"));
    m_acme = addCustomer(QStringLiteral("Acme"));
    m_beta = addCustomer(QStringLiteral("Beta"));
    m_turn = addOperation(QStringLiteral("Turn"), QStringLiteral("I"), 40);
    m_mill = addOperation(QStringLiteral("Mill"), QStringLiteral("I"), 60);
    m_plate = addOperation(QStringLiteral("Plate"), QStringLiteral("C"), 0);
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'Deburr')"), {m_plate});
    m_item = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
        {QStringLiteral("Washer"), QStringLiteral("ea"), 2.5}, QStringLiteral("ItemNo"));
}

void TestNewEstimate::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

qint64 TestNewEstimate::addCustomer(const QString &company) {
    return m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES (?, 0)"), {company},
                            QStringLiteral("CustID"));
}

qint64 TestNewEstimate::addOperation(const QString &description, const QString &type, double rate) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
        {description, type, rate}, QStringLiteral("OperNo"));
}

qint64 TestNewEstimate::addEstimateA() {
    EstimateRecord a;
    a.custId = m_acme;
    a.rfqNo = QStringLiteral("R-1");
    a.partNo = QStringLiteral("P-1");
    a.description = QStringLiteral("Shaft");
    a.quantity = 10;
    a.estDate = QDate(2026, 3, 1);
    a.shopRate = Money::fromDouble(45);
    a.material = QStringLiteral("4140");
    a.breaks[0].quotedPrice = Money::fromDouble(7.5);
    a.operations = {{m_turn, QStringLiteral("Turn"), QStringLiteral("I"), Money::fromDouble(2),
                     Money::fromDouble(40), QStringLiteral("Face first")},
                    {m_mill,
                     QStringLiteral("Mill"),
                     QStringLiteral("I"),
                     Money::fromDouble(1),
                     Money::fromDouble(60),
                     {}},
                    {m_plate, QStringLiteral("Plate"), QStringLiteral("C"), Money::fromDouble(30), Money(),
                     QStringLiteral("Check flatness")}};
    a.fixedCosts = {{m_item, QStringLiteral("Washer"), QStringLiteral("ea"), Money::fromDouble(2.5), 4,
                     Money::fromDouble(10)}};
    computeEstimateTotals(a);
    computeBreakTotals(a);
    const EstimateSaveOutcome outcome = SaveEstimate(MainDatabase(), a);
    if (outcome.result != EstimateSaveResult::Saved)
        qFatal("estimate A not saved: %s", qPrintable(outcome.error));
    return a.estNo;
}

void TestNewEstimate::addJob7(qint64 custId) {
    // Inserted directly, as an older job would be, with its cost each already worked out.
    m_folder->exec(
        QStringLiteral(
            "INSERT INTO Job (JobNo, CustID, PartNo, Description, Quantity, JobShopRate, OneShopRate, "
            "JobShopCost, TravelerNotes, JobNotes, Material) "
            "VALUES (7, ?, 'J-7', 'Bracket', 25, 45, 1, 18.2, 'Handle with care', 'Rush', 'Brass')"),
        {custId});
    const qint64 turn = m_folder->insert(
        QStringLiteral(
            "INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, OperShopRate, EstOper, Status) "
            "VALUES (7, 1, ?, 3.25, 45, 9, ' ')"),
        {m_turn}, QStringLiteral("ID"));
    const qint64 plate = m_folder->insert(
        QStringLiteral(
            "INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, OperShopRate, EstOper, Status) "
            "VALUES (7, 5, ?, 150, 0, 140, ' ')"),
        {m_plate}, QStringLiteral("ID"));
    Q_UNUSED(turn);
    m_folder->exec(
        QStringLiteral(
            "INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, 7, 5, 'Mask threads')"),
        {plate});
    m_folder->exec(
        QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (7, ?, 'ea', 2.5, 4, 10)"),
        {m_item});
}

frmEstimate *TestNewEstimate::open() {
    return OpenWindow<frmEstimate>(QStringLiteral("frmEstimate"));
}

// ----- The rules -----

void TestNewEstimate::joinNotes_data() {
    QTest::addColumn<QString>("defaultNote");
    QTest::addColumn<QString>("carried");
    QTest::addColumn<QString>("joined");
    QTest::newRow("neither") << QString() << QString() << QString();
    QTest::newRow("default only") << "Deburr" << QString() << "Deburr";
    QTest::newRow("carried only") << QString() << "Check flatness"
                                  << "Check flatness";
    QTest::newRow("both, CR LF between") << "Deburr"
                                         << "Check flatness"
                                         << "Deburr\r\nCheck flatness";
}

void TestNewEstimate::joinNotes() {
    QFETCH(QString, defaultNote);
    QFETCH(QString, carried);
    QFETCH(QString, joined);
    QCOMPARE(JoinOperationNotes(defaultNote, carried), joined);
}

void TestNewEstimate::defaultSetFollowsItsOrderWithGaps() {
    const qint64 set =
        m_folder->insert(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES ('Std')"), {},
                         QStringLiteral("SetNo"));
    // Read in the reverse of their order, with a gap before the last.
    for (auto [seq, oper] : {std::pair{5, m_plate}, std::pair{2, m_mill}, std::pair{1, m_turn}})
        m_folder->exec(QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, ?, ?)"),
                       {set, seq, oper});
    QString error;
    std::optional<std::vector<EstimateOperation>> withNotes =
        DefaultSetOperations(MainDatabase(), set, true, &error);
    QVERIFY2(withNotes, qPrintable(error));
    QCOMPARE(descriptionsOf(*withNotes), QStringList({"Turn", "Mill", "Plate"}));
    // The third row, SeqNo 5 in the set, carries its own operation's note.
    QCOMPARE(notesOf(*withNotes), QStringList({"", "", "Deburr"}));
    QCOMPARE(withNotes->at(1).rate, Money::fromDouble(60));
    QCOMPARE(withNotes->at(1).timeAmount, Money());
    QVERIFY(!withNotes->at(2).isInHouse());

    std::optional<std::vector<EstimateOperation>> without = DefaultSetOperations(MainDatabase(), set, false);
    QVERIFY(without);
    QCOMPARE(notesOf(*without), QStringList({"", "", ""}));
}

void TestNewEstimate::defaultSetEmptyOrMissingOperation() {
    const qint64 empty =
        m_folder->insert(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES ('Empty')"), {},
                         QStringLiteral("SetNo"));
    std::optional<std::vector<EstimateOperation>> none = DefaultSetOperations(MainDatabase(), empty, true);
    QVERIFY(none);
    QVERIFY(none->empty());

    const qint64 set =
        m_folder->insert(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES ('Old')"), {},
                         QStringLiteral("SetNo"));
    m_folder->exec(QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, 1, 99999)"),
                   {set});
    m_folder->exec(QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, 2, ?)"),
                   {set, m_plate});
    std::optional<std::vector<EstimateOperation>> left = DefaultSetOperations(MainDatabase(), set, true);
    QVERIFY(left);
    QCOMPARE(descriptionsOf(*left), QStringList({"Plate"}));
    QCOMPARE(notesOf(*left), QStringList({"Deburr"}));
}

void TestNewEstimate::chosenOperationsSkipMissingAndTakeNotesAsked() {
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'Climb cut')"), {m_mill});
    // Turn without its note; Plate with it; a pick gone from the catalogue; Mill with its note.
    const QList<std::array<qint64, 2>> picks{{m_turn, 1}, {m_plate, 1}, {99999, 1}, {m_mill, 0}};
    QString error;
    std::optional<std::vector<EstimateOperation>> operations =
        ChosenOperations(MainDatabase(), picks, &error);
    QVERIFY2(operations, qPrintable(error));
    QCOMPARE(descriptionsOf(*operations), QStringList({"Turn", "Plate", "Mill"}));
    QCOMPARE(notesOf(*operations), QStringList({"", "Deburr", ""}));
    QCOMPARE(operations->at(0).rate, Money::fromDouble(40));
    QCOMPARE(operations->at(2).operNo, m_mill);
}

void TestNewEstimate::copyKeepsValuesAndMergesNotes_data() {
    QTest::addColumn<bool>("defaultNotes");
    QTest::addColumn<bool>("carryNotes");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("no notes") << false << false << QStringList({"", "", ""});
    QTest::newRow("default notes") << true << false << QStringList({"", "", "Deburr"});
    QTest::newRow("carried notes") << false << true << QStringList({"Face first", "", "Check flatness"});
    QTest::newRow("both") << true << true
                          << QStringList({"Face first", "", "Deburr" + kCrLf + "Check flatness"});
}

void TestNewEstimate::copyKeepsValuesAndMergesNotes() {
    QFETCH(bool, defaultNotes);
    QFETCH(bool, carryNotes);
    QFETCH(QStringList, notes);
    const qint64 a = addEstimateA();
    const qint64 parent = addEstimateA();
    m_folder->exec(QStringLiteral("UPDATE Estimate SET AssemblyEstno = ?, PONo = 'PO-3' WHERE EstNo = ?"),
                   {parent, a});
    std::optional<EstimateRecord> source = LoadEstimate(MainDatabase(), a);
    QVERIFY(source);
    QCOMPARE(source->assemblyEstNo, parent);
    std::optional<EstimateRecord> copy = EstimateCopy(MainDatabase(), *source, defaultNotes, carryNotes);
    QVERIFY(copy);
    QCOMPARE(notesOf(copy->operations), notes);
    QCOMPARE(copy->estNo, 0);
    QCOMPARE(copy->assemblyEstNo, 0);
    QVERIFY(copy->poNo.isEmpty());
    QCOMPARE(copy->estDate, QDate::currentDate());
    QCOMPARE(copy->partNo, source->partNo);
    QCOMPARE(copy->quantity, 10);
    QCOMPARE(copy->material, QStringLiteral("4140"));
    QCOMPARE(copy->breaks[0].quotedPrice, Money::fromDouble(7.5));
    QCOMPARE(copy->fixedCosts.size(), 1u);
    QCOMPARE(descriptionsOf(copy->operations), descriptionsOf(source->operations));
}

void TestNewEstimate::jobCopyFigures() {
    addJob7(m_beta);
    JobCopy job;
    QString error;
    QCOMPARE(ReadJobCopy(MainDatabase(), 7, false, false, &job, &error), JobCopyRead::Read);
    EstimateRecord estimate;
    estimate.shopRate = Money::fromDouble(30);
    estimate.estNotes = QStringLiteral("quote note from Add");
    ApplyJobCopy(estimate, job);
    computeEstimateTotals(estimate);
    computeBreakTotals(estimate);
    QCOMPARE(estimate.partNo, QStringLiteral("J-7"));
    QCOMPARE(estimate.quantity, 25);
    QCOMPARE(estimate.shopRate, Money::fromDouble(45));
    QVERIFY(estimate.oneShopRate);
    QCOMPARE(estimate.travelerNotes, QStringLiteral("Handle with care"));
    QCOMPARE(estimate.jobNotes, QStringLiteral("Rush"));
    QCOMPARE(estimate.material, QStringLiteral("Brass"));
    QCOMPARE(estimate.estNotes, QStringLiteral("quote note from Add"));
    QCOMPARE(estimate.estDate, QDate::currentDate());
    // The hours logged, not those estimated for the job.
    QCOMPARE(descriptionsOf(estimate.operations), QStringList({"Turn", "Plate"}));
    QCOMPARE(estimate.operations[0].timeAmount, Money::fromDouble(3.25));
    QCOMPARE(estimate.operations[1].timeAmount, Money::fromDouble(150));
    QCOMPARE(estimate.fixedCosts.size(), 1u);
    QCOMPARE(estimate.fixedCosts[0].costAmount, Money::fromDouble(10));
    QCOMPARE(estimate.breaks[0].quantity, 25);
    QCOMPARE(estimate.breaks[0].quotedPrice, Money::fromDouble(18.2));
    QCOMPARE(estimate.breaks[0].total, Money::fromDouble(455));
    // (3.25 h x 45.00 + 150.00 + 10.00) / 25
    QCOMPARE(estimate.breaks[0].priceEach, Money::fromDouble(12.25));
}

void TestNewEstimate::jobCopyNotes_data() {
    QTest::addColumn<bool>("defaultNotes");
    QTest::addColumn<bool>("carryNotes");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("no notes") << false << false << QStringList({"", ""});
    QTest::newRow("default notes") << true << false << QStringList({"", "Deburr"});
    QTest::newRow("carried notes") << false << true << QStringList({"", "Mask threads"});
    QTest::newRow("both") << true << true << QStringList({"", "Deburr" + kCrLf + "Mask threads"});
}

void TestNewEstimate::jobCopyNotes() {
    QFETCH(bool, defaultNotes);
    QFETCH(bool, carryNotes);
    QFETCH(QStringList, notes);
    addJob7(m_beta);
    JobCopy job;
    QCOMPARE(ReadJobCopy(MainDatabase(), 7, defaultNotes, carryNotes, &job), JobCopyRead::Read);
    // The note of SeqNo 5 stays on its operation, the second row.
    QCOMPARE(notesOf(job.operations), notes);
}

void TestNewEstimate::missingJob() {
    JobCopy job;
    QString error;
    QCOMPARE(ReadJobCopy(MainDatabase(), 404, true, true, &job, &error), JobCopyRead::Missing);
    QVERIFY(error.isEmpty());
}

void TestNewEstimate::emptyJobValuesKeepAddDefaults() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, Quantity, JobShopRate, JobShopCost, OneShopRate) "
                       "VALUES (8, ?, NULL, NULL, NULL, 0)"),
        {m_acme});
    JobCopy job;
    QCOMPARE(ReadJobCopy(MainDatabase(), 8, true, true, &job), JobCopyRead::Read);
    EstimateRecord estimate;
    estimate.shopRate = Money::fromDouble(45);
    estimate.quantity = 0;
    ApplyJobCopy(estimate, job);
    QCOMPARE(estimate.shopRate, Money::fromDouble(45));
    QCOMPARE(estimate.quantity, 0);
    QCOMPARE(estimate.breaks[0].quotedPrice, Money());
    QVERIFY(estimate.partNo.isEmpty());
    QVERIFY(estimate.operations.empty());
    QVERIFY(!estimate.oneShopRate);
}

void TestNewEstimate::customerCarry_data() {
    QTest::addColumn<bool>("fromJob");
    QTest::addColumn<bool>("carry");
    QTest::newRow("shown, carried") << false << true;
    QTest::newRow("shown, not carried") << false << false;
    QTest::newRow("job's, carried") << true << true;
    QTest::newRow("job's, not carried") << true << false;
}

void TestNewEstimate::customerCarry() {
    QFETCH(bool, fromJob);
    QFETCH(bool, carry);
    // A second customer of the same name: the job's is taken by its number.
    const qint64 otherAcme = addCustomer(QStringLiteral("Acme"));
    addJob7(otherAcme);
    JobCopy job;
    QCOMPARE(ReadJobCopy(MainDatabase(), 7, false, false, &job), JobCopyRead::Read);
    EstimateRecord estimate;
    estimate.custId = m_beta;
    estimate.rfqNo = QStringLiteral("from Add");
    const ShownCustomer shown{m_acme, QStringLiteral("R-55")};
    if (fromJob)
        CarryJobCustomer(estimate, carry, job, shown.rfqNo);
    else
        CarryCustomer(estimate, carry, shown);
    QCOMPARE(estimate.custId, carry ? (fromJob ? otherAcme : m_acme) : 0);
    QCOMPARE(estimate.rfqNo, carry ? QStringLiteral("R-55") : QString());
}

// ----- The window's New -----

void TestNewEstimate::newCancelledOrNothingChosenStaysInBrowse_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Cancel") << "cmdCancel";
    QTest::newRow("OK without a choice") << "Command1";
    QTest::newRow("close box") << "";
}

void TestNewEstimate::newCancelledOrNothingChosenStaysInBrowse() {
    QFETCH(QString, button);
    const qint64 a = addEstimateA();
    frmEstimate *w = open();
    QVERIFY(w);
    whenModal<frmEstNew>([button](frmEstNew *dialog) {
        if (button != QLatin1String("Command1"))
            child<QRadioButton>(dialog, "Option3")->click();
        if (button.isEmpty())
            dialog->close();
        else
            dialog->findChild<QPushButton *>(button)->click();
    });
    // As another window presses it from code.
    child<QPushButton>(w, "cmdNew")->click();
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    QCOMPARE(child<QLabel>(w, "lblEstno")->text(), QString::number(a));
    QCOMPARE(child<QLabel>(w, "lblCustID")->text(), QString::number(m_acme));
}

void TestNewEstimate::newFromDefaultSet() {
    addEstimateA();
    const qint64 set =
        m_folder->insert(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES ('Std')"), {},
                         QStringLiteral("SetNo"));
    for (auto [seq, oper] : {std::pair{1, m_turn}, std::pair{2, m_mill}, std::pair{5, m_plate}})
        m_folder->exec(QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, ?, ?)"),
                       {set, seq, oper});
    frmEstimate *w = open();
    // The set picker closed without a choice leaves the window as it was.
    answerNew({"Option1", {"chkCarryCus_3", "chkDefault_0"}, {}});
    whenModal<frmDefSet>([](frmDefSet *sets) { child<QPushButton>(sets, "cmdExit")->click(); });
    w->cmdNew_Click();
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));

    answerNew({"Option1", {"chkCarryCus_3", "chkDefault_0"}, {}});
    whenModal<frmDefSet>([](frmDefSet *sets) { child<QPushButton>(sets, "cmdSelect")->click(); });
    w->cmdNew_Click();
    QCOMPARE(w->EstimateMode(), QStringLiteral("Add"));
    QCOMPARE(child<QLabel>(w, "lblEstno")->text(), QStringLiteral("New"));
    QCOMPARE(descriptionsOf(w->estimate().operations), QStringList({"Turn", "Mill", "Plate"}));
    QCOMPARE(notesOf(w->estimate().operations), QStringList({"", "", "Deburr"}));
    QVERIFY(w->estimate().fixedCosts.empty());
    QCOMPARE(child<Grid>(w, "sprOper")->rowCount(), 3);
    QCOMPARE(w->estimate().custId, m_acme);
    QCOMPARE(child<QLabel>(w, "lblCustID")->text(), QString::number(m_acme));
    QCOMPARE(child<QLineEdit>(w, "txtRfqno")->text(), QStringLiteral("R-1"));
    // Notes stay on the rows until the save.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = 0")).toInt(), 0);
}

void TestNewEstimate::newFromSelectedOperations() {
    addEstimateA();
    frmEstimate *w = open();
    // Without carrying the customer: none, and no RFQ number.
    answerNew({"Option2", {}, {}});
    whenModal<frmSelOper>([this](frmSelOper *picker) {
        picker->SelOpers = {{m_mill, 0}, {99999, 1}, {m_plate, 1}};
        picker->SelOK = true;
        picker->accept();
    });
    w->cmdNew_Click();
    QCOMPARE(w->EstimateMode(), QStringLiteral("Add"));
    QCOMPARE(descriptionsOf(w->estimate().operations), QStringList({"Mill", "Plate"}));
    QCOMPARE(notesOf(w->estimate().operations), QStringList({"", "Deburr"}));
    QCOMPARE(child<Grid>(w, "sprOper")->rowCount(), 2);
    QCOMPARE(w->estimate().custId, 0);
    QVERIFY(child<QLabel>(w, "lblCustID")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w, "txtRfqno")->text().isEmpty());
}

void TestNewEstimate::copyOfEstimateSavedWithMergedNote() {
    const qint64 a = addEstimateA();
    frmEstimate *w = open();
    QVERIFY(w->goToRecord(a));
    {
        // Declined: nothing changes.
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        answerNew({"Option3", {"chkCarryCus_0", "chkNotes_1", "chkDefault_1"}, {}});
        w->cmdNew_Click();
        QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
        QCOMPARE(
            recorder.last().text,
            QStringLiteral("You are about to copy the current Estimate into a new Estimate. Are you sure?"));
        QCOMPARE(recorder.last().icon, QMessageBox::Question);
    }
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    answerNew({"Option3", {"chkCarryCus_0", "chkNotes_1", "chkDefault_1"}, {}});
    w->cmdNew_Click();
    QCOMPARE(w->EstimateMode(), QStringLiteral("Add"));
    QCOMPARE(child<QLabel>(w, "lblEstno")->text(), QStringLiteral("New"));
    QVERIFY(child<QLabel>(w, "lblAssembly")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(w, "txtPartno")->text(), QStringLiteral("P-1"));
    QCOMPARE(child<QLineEdit>(w, "txtRfqno")->text(), QStringLiteral("R-1"));
    QCOMPARE(child<QLabel>(w, "lblCustID")->text(), QString::number(m_acme));
    w->cmdSave_Click();
    QVERIFY(!w->SaveFailed);
    const qint64 copy = w->estimate().estNo;
    QVERIFY(copy != a && copy > 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EstOper WHERE EstNo = ?"), {copy}).toInt(),
             3);
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = ? AND SeqNo = 3"), {copy})
            .toInt(),
        1);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT OperNotes FROM EstOperNote WHERE EstNo = ? AND SeqNo = 3"),
                          {copy})
                 .toString(),
             "Deburr" + kCrLf + "Check flatness");
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral(
                              "SELECT n.ID - o.ID FROM EstOperNote n INNER JOIN EstOper o ON "
                              "o.EstNo = n.EstNo AND o.SeqNo = n.SeqNo WHERE n.EstNo = ? AND n.SeqNo = 3"),
                          {copy})
                 .toInt(),
             0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = 0")).toInt(), 0);
    // The source keeps its own note.
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT OperNotes FROM EstOperNote WHERE EstNo = ? AND SeqNo = 3"), {a})
            .toString(),
        QStringLiteral("Check flatness"));
}

void TestNewEstimate::copyOfJobPricedAndCustomerById() {
    addEstimateA();
    // Two customers named alike; the job belongs to the second.
    const qint64 otherAcme = addCustomer(QStringLiteral("Acme"));
    addJob7(otherAcme);
    frmEstimate *w = open();
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    answerNew({"Option4", {"chkCarryCus_1", "chkNotes_0"}, QStringLiteral("7")});
    w->cmdNew_Click();
    QCOMPARE(recorder.last().text,
             QStringLiteral("You are about to copy Job No. 7 into a new Estimate. Are you sure?"));
    QCOMPARE(w->EstimateMode(), QStringLiteral("Add"));
    QCOMPARE(w->estimate().custId, otherAcme);
    QCOMPARE(child<QLabel>(w, "lblCustID")->text(), QString::number(otherAcme));
    QCOMPARE(child<QComboBox>(w, "dbcCustomer")->currentText(), QStringLiteral("Acme"));
    // The RFQ number shown before New.
    QCOMPARE(child<QLineEdit>(w, "txtRfqno")->text(), QStringLiteral("R-1"));
    QCOMPARE(child<QLineEdit>(w, "txtQuantity")->text(), QStringLiteral("25"));
    QCOMPARE(child<MoneyEdit>(w, "fpQtyQP_0")->text(), QStringLiteral("18.2000"));
    QCOMPARE(child<MoneyEdit>(w, "fpQtyTotal_0")->value().value_or(Money()), Money::fromDouble(455));
    QCOMPARE(child<MoneyEdit>(w, "fpOutContr")->value().value_or(Money()), Money::fromDouble(150));
    QCOMPARE(child<MoneyEdit>(w, "fpFixed")->value().value_or(Money()), Money::fromDouble(10));
    QCOMPARE(child<MoneyEdit>(w, "fpQtyPrice_0")->value().value_or(Money()), Money::fromDouble(12.25));
    QCOMPARE(notesOf(w->estimate().operations), QStringList({"", "Mask threads"}));
    QCOMPARE(child<Grid>(w, "sprMisc")->rowCount(), 1);
}

void TestNewEstimate::copyOfMissingJobSaysSo() {
    const qint64 a = addEstimateA();
    frmEstimate *w = open();
    MessageRecorder recorder;
    answerNew({"Option4", {"chkCarryCus_1"}, QStringLiteral("404")});
    w->cmdNew_Click();
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().text, QStringLiteral("Job No. 404 does not exist!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Information);
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    QCOMPARE(child<QLabel>(w, "lblEstno")->text(), QString::number(a));
}

void TestNewEstimate::databaseFailureLeavesBrowse() {
    const qint64 a = addEstimateA();
    addJob7(m_acme);
    frmEstimate *w = open();
    // A table gone makes the read of the job's fixed costs fail (run unprepared: the server
    // prepares no DROP).
    QSqlQuery drop(m_folder->db());
    QVERIFY(drop.exec(QStringLiteral("DROP TABLE JobMiscCost")));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    answerNew({"Option4", {}, QStringLiteral("7")});
    w->cmdNew_Click();
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    QCOMPARE(child<QLabel>(w, "lblEstno")->text(), QString::number(a));
    QCOMPARE(w->estimate().estNo, a);
}

QTEST_MAIN(TestNewEstimate)
#include "tst_newestimate.moc"
