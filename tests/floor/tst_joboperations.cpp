#include "JobOperations.h"
#include "ShopFloorData.h"
#include "TestProgramFolder.h"

#include <QTest>
#include <memory>

using namespace Barcode;

// The rules behind the terminal's job windows: the pictures and texts of the lists, the scanned job
// number, what a start writes, and the locate and finish writes.
class TestJobOperations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listImages_data();
    void listImages();
    void contractorTexts_data();
    void contractorTexts();
    void sequenceText();
    void scannedJobNumbers_data();
    void scannedJobNumbers();
    void startKinds_data();
    void startKinds();

    void rowsAreKeyedByJobOperID();
    void locateWritesTheOfferedStateOnThePickedRow();
    void locateRefusedWhileActive();
    void finishStampsSuspendedRowsOnly();
    void finishRefusedWhileAStretchIsActive();
    void startRefusedWhenChangedMeanwhile_data();
    void startRefusedWhenChangedMeanwhile();
    void overheadStartedOnceAtATime();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ShopFloorData> m_shop;
};

void TestJobOperations::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ShopFloorData>(*m_folder);
}

void TestJobOperations::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

void TestJobOperations::listImages_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("located");
    QTest::addColumn<bool>("working");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("locate");
    QTest::addColumn<QString>("finish");

    QTest::newRow("in-house located") << "I" << true << false << ""
                                      << "greenlight"
                                      << "greenlight"
                                      << "greenlight";
    QTest::newRow("in-house not located") << "I" << false << false << ""
                                          << "locked"
                                          << "locked"
                                          << "greenlight";
    QTest::newRow("in-house, employee on it") << "I" << true << true << "A"
                                              << "redlight"
                                              << "greenlight"
                                              << "redlight";
    QTest::newRow("in-house not located, employee on it") << "I" << false << true << "A"
                                                          << "redlight"
                                                          << "locked"
                                                          << "redlight";
    QTest::newRow("suspended") << "I" << true << false << "D"
                               << "greenlight"
                               << "greenlight"
                               << "greenlight";
    QTest::newRow("finished") << "I" << true << false << "F"
                              << "greenlight"
                              << "greenlight"
                              << "finish";
    QTest::newRow("rework") << "I" << true << false << "R"
                            << "greenlight"
                            << "greenlight"
                            << "redlight";
    QTest::newRow("contractor") << "C" << true << false << "X"
                                << "disabled"
                                << "disabled"
                                << "box";
    QTest::newRow("contractor, employee on it") << "C" << false << true << ""
                                                << "disabled"
                                                << "disabled"
                                                << "box";
    QTest::newRow("overhead") << "O" << true << false << ""
                              << ""
                              << ""
                              << "box";
    QTest::newRow("overhead, employee on it") << "O" << true << true << ""
                                              << "redlight"
                                              << ""
                                              << "box";
}

void TestJobOperations::listImages() {
    QFETCH(QString, type);
    QFETCH(bool, located);
    QFETCH(bool, working);
    QFETCH(QString, status);
    JobOperRow row;
    row.operType = type;
    row.located = located;
    row.working = working;
    row.status = status;
    QTEST(StartListImage(row), "start");
    QTEST(LocateListImage(row), "locate");
    QTEST(FinishListImage(row), "finish");
}

void TestJobOperations::contractorTexts_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("located");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("center");

    QTest::newRow("in-house located") << "I" << true << "X"
                                      << "Mill"
                                      << "Mill";
    QTest::newRow("in-house not located") << "I" << false << ""
                                          << "Mill"
                                          << "";
    QTest::newRow("W") << "C" << false << "W"
                       << "Sent Partial and Received All"
                       << "Sent Partial and Received All";
    QTest::newRow("U") << "C" << false << "U"
                       << "Sent Partial and Received None"
                       << "Sent Partial and Received None";
    QTest::newRow("V") << "C" << false << "V"
                       << "Sent Partial and Received Partial"
                       << "Sent Partial and Received Partial";
    QTest::newRow("Z") << "C" << false << "Z"
                       << "Sent All and Received All"
                       << "Sent All and Received All";
    QTest::newRow("X") << "C" << false << "X"
                       << "Sent All and Received None"
                       << "Sent All and Received None";
    QTest::newRow("Y") << "C" << false << "Y"
                       << "Sent All and Received Partial"
                       << "Sent All and Received Partial";
    QTest::newRow("other letter") << "C" << false << "D"
                                  << ""
                                  << "";
}

void TestJobOperations::contractorTexts() {
    QFETCH(QString, type);
    QFETCH(bool, located);
    QFETCH(QString, status);
    JobOperRow row;
    row.operType = type;
    row.located = located;
    row.status = status;
    row.department = QStringLiteral("Mill");
    QTEST(StartDepartmentText(row), "department");
    QTEST(LocateCenterText(row), "center");
    QCOMPARE(OperTypeText(row),
             type == QLatin1String("I") ? QStringLiteral("Inhouse") : QStringLiteral("OC"));
}

void TestJobOperations::sequenceText() {
    QCOMPARE(SequenceText(3), QStringLiteral("  3.  "));
    QCOMPARE(SequenceText(120), QStringLiteral("120.  "));
    QCOMPARE(SequenceText(1234), QStringLiteral("1234.  "));
}

void TestJobOperations::scannedJobNumbers_data() {
    QTest::addColumn<QString>("scan");
    QTest::addColumn<bool>("number");
    QTest::addColumn<qint64>("jobNo");

    QTest::newRow("job") << "2041" << true << qint64(2041);
    QTest::newRow("six digits read five") << "204199" << true << qint64(20419);
    QTest::newRow("leading zeros") << "00042XY" << false << qint64(42);
    QTest::newRow("letters") << "ABC" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign") << "-12" << false << qint64(0);
}

void TestJobOperations::scannedJobNumbers() {
    QFETCH(QString, scan);
    QTEST(ScanIsNumber(scan), "number");
    QTEST(JobNoOfScan(scan), "jobNo");
}

void TestJobOperations::startKinds_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("rework");
    QTest::addColumn<QString>("operStatus");
    QTest::addColumn<bool>("clearsOrder");
    QTest::addColumn<QString>("reason");

    QTest::newRow("finished") << "F" << false << true << "R" << true << "This operation has been finished.";
    QTest::newRow("rework in progress")
        << "R" << false << true << "" << true << "This operation has been finished.";
    QTest::newRow("shipped job") << "D" << true << false << "R" << true << "This job has been shipped.";
    QTest::newRow("finished, shipped job")
        << "F" << true << true << "R" << true << "This job has been shipped.";
    QTest::newRow("normal") << "" << false << false << "A" << false << "";
    QTest::newRow("normal, suspended") << "D" << false << false << "A" << false << "";
}

void TestJobOperations::startKinds() {
    QFETCH(QString, status);
    QFETCH(bool, shipped);
    const StartKind kind = StartKindOf(status, shipped);
    QTEST(StartIsRework(kind), "rework");
    QTEST(StartOperStatus(kind), "operStatus");
    QTEST(StartClearsOrderRequired(kind, true), "clearsOrder");
    QVERIFY(!StartClearsOrderRequired(kind, false));
    QTEST(StartReason(kind, shipped), "reason");
}

void TestJobOperations::rowsAreKeyedByJobOperID() {
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"), QStringLiteral("Bench"));
    m_shop->addOperation(40, QStringLiteral("Plate"), QStringLiteral("C"));
    m_shop->addJob(2041);
    const qint64 first = m_shop->addJobOper(2041, 1, 30);
    const qint64 plate = m_shop->addJobOper(2041, 2, 40, QStringLiteral("X"));
    const qint64 again = m_shop->addJobOper(2041, 3, 30, QString(), false);
    m_shop->addJobOper(2041, 4, 99); // not in the catalogue
    m_shop->addTimeLog(17, 2041, 30, QStringLiteral("A"));

    QList<JobOperRow> rows;
    QString error;
    QVERIFY2(ReadJobOperations(m_folder->db(), 2041, 17, &rows, &error), qPrintable(error));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).id, first);
    QCOMPARE(rows.at(1).id, plate);
    QCOMPARE(rows.at(2).id, again);
    QCOMPARE(rows.at(0).department, QStringLiteral("Bench"));
    QCOMPARE(rows.at(1).status, QStringLiteral("X"));
    QVERIFY(rows.at(0).working && rows.at(2).working && !rows.at(1).working);
    QVERIFY(ReadJobOperations(m_folder->db(), 2041, 18, &rows, &error));
    QVERIFY(!rows.at(0).working);
}

void TestJobOperations::locateWritesTheOfferedStateOnThePickedRow() {
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->addJob(2041);
    const qint64 picked = m_shop->addJobOper(2041, 1, 30, QString(), false);
    const qint64 other = m_shop->addJobOper(2041, 2, 30, QString(), false);
    const QString located = QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?");
    // Twice the same offer (two terminals) leaves it located, where a toggle would undo it.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(SetOperLocated(m_folder->db(), picked, true).done());
        QCOMPARE(m_shop->value(located, {picked}).toInt(), 1);
    }
    QCOMPARE(m_shop->value(located, {other}).toInt(), 0);
    QVERIFY(SetOperLocated(m_folder->db(), picked, false).done());
    QCOMPARE(m_shop->value(located, {picked}).toInt(), 0);
}

void TestJobOperations::locateRefusedWhileActive() {
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->addJob(2041);
    const qint64 id = m_shop->addJobOper(2041, 1, 30, QStringLiteral("A"), true);
    QCOMPARE(SetOperLocated(m_folder->db(), id, false).outcome, TimeLogOutcome::AlreadyClosed);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?"), {id}).toInt(), 1);
    QCOMPARE(SetOperLocated(m_folder->db(), id + 100, true).outcome, TimeLogOutcome::AlreadyClosed);
}

void TestJobOperations::finishStampsSuspendedRowsOnly() {
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->addJob(2041);
    m_shop->addJobOper(2041, 1, 30, QStringLiteral("D"));
    const qint64 d1 = m_shop->addTimeLog(17, 2041, 30, QStringLiteral("D"));
    const qint64 d2 = m_shop->addTimeLog(18, 2041, 30, QStringLiteral("D"));
    const qint64 done = m_shop->addTimeLog(17, 2041, 30, QStringLiteral("F"));
    const qint64 otherOper = m_shop->addTimeLog(17, 2041, 40, QStringLiteral("D"));
    const QDateTime when(QDate(2026, 3, 2), QTime(14, 10, 5));
    QVERIFY(FinishJobOperation(m_folder->db(), 2041, 30, 5, when).done());
    const QString row =
        QStringLiteral("SELECT Status || '/' || COALESCE(CAST(SupervID AS TEXT), '-') FROM TimeLog "
                       "WHERE ID = ?");
    QCOMPARE(m_shop->value(row, {d1}).toString(), QStringLiteral("F/5"));
    QCOMPARE(m_shop->value(row, {d2}).toString(), QStringLiteral("F/5"));
    QCOMPARE(m_shop->value(row, {done}).toString(), QStringLiteral("F/-"));
    QCOMPARE(m_shop->value(row, {otherOper}).toString(), QStringLiteral("D/-"));
    QCOMPARE(
        TimeLogTimeFromText(
            m_shop->value(QStringLiteral("SELECT FinishDate FROM TimeLog WHERE ID = ?"), {d1}).toString()),
        when);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = 2041")).toString(),
             QStringLiteral("F"));
}

void TestJobOperations::finishRefusedWhileAStretchIsActive() {
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->addJob(2041);
    m_shop->addJobOper(2041, 1, 30, QStringLiteral("A"));
    const qint64 suspended = m_shop->addTimeLog(17, 2041, 30, QStringLiteral("D"));
    m_shop->addTimeLog(18, 2041, 30, QStringLiteral("A"));
    QCOMPARE(FinishJobOperation(m_folder->db(), 2041, 30, 5, QDateTime::currentDateTime()).outcome,
             TimeLogOutcome::AlreadyClosed);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {suspended}).toString(),
             QStringLiteral("D"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = 2041")).toString(),
             QStringLiteral("A"));
}

void TestJobOperations::startRefusedWhenChangedMeanwhile_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("approved"); // StartKind
    QTest::addColumn<bool>("started");

    QTest::newRow("unchanged") << "" << int(StartKind::Normal) << true;
    QTest::newRow("finished meanwhile")
        << "UPDATE JobOper SET Status = 'F'" << int(StartKind::Normal) << false;
    QTest::newRow("unlocated meanwhile")
        << "UPDATE JobOper SET OperLocated = 0" << int(StartKind::Normal) << false;
    QTest::newRow("shipped meanwhile") << "UPDATE Job SET Shipped = 1" << int(StartKind::Normal) << false;
    QTest::newRow("rework allowed, still finished")
        << "UPDATE JobOper SET Status = 'F'" << int(StartKind::ReworkOfFinished) << true;
    QTest::newRow("out of sequence meanwhile")
        << "UPDATE JobOper SET Status = 'U' WHERE SeqNo = 1" << int(StartKind::Normal) << false;
}

void TestJobOperations::startRefusedWhenChangedMeanwhile() {
    QFETCH(QString, change);
    QFETCH(int, approved);
    m_shop->addEmployee(17);
    m_shop->addOperation(20, QStringLiteral("Plate"), QStringLiteral("C"));
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->addJob(2041, 12, true);
    m_shop->addJobOper(2041, 1, 20, QStringLiteral("X"));
    const qint64 id = m_shop->addJobOper(2041, 2, 30);
    if (!change.isEmpty())
        m_folder->exec(change);
    const TimeLogResult result = StartJobOperation(m_folder->db(), 17, id, {StartKind(approved), false}, 0);
    QFETCH(bool, started);
    QCOMPARE(result.outcome, started ? TimeLogOutcome::Done : TimeLogOutcome::AlreadyClosed);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), started ? 1 : 0);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = 17")).toInt(),
             started ? 1 : 0);
}

void TestJobOperations::overheadStartedOnceAtATime() {
    m_shop->addEmployee(17);
    m_shop->addOperation(90, QStringLiteral("Cleaning"), QStringLiteral("O"));
    QVERIFY(StartOverheadWork(m_folder->db(), 17, 90, 0).done());
    QCOMPARE(StartOverheadWork(m_folder->db(), 17, 90, 0).outcome, TimeLogOutcome::AlreadyClosed);
    QCOMPARE(
        m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE JobNo = 0 AND OperNo = 90")).toInt(),
        1);
    QList<OverheadRow> rows;
    QString error;
    QVERIFY(ReadOverheadOperations(m_folder->db(), 17, &rows, &error));
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.at(0).working);
}

QTEST_MAIN(TestJobOperations)
#include "tst_joboperations.moc"
