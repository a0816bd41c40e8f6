#include "CreateRecordRules.h"
#include "CreateRecordWindows.h"
#include "CurrentUser.h"
#include "EstimatesWindows.h"
#include "FolderTreeModel.h"
#include "Globals.h"
#include "InventorySelection.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "StoredDate.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmEstNew.h"
#include "frmEstimate.h"
#include "frmInventory.h"
#include "frmItemCreateRecord.h"
#include "frmJob.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeView>
#include <QtTest>

namespace {

const QString kTitle = QStringLiteral("System Message");

// What the record window is doing when Use Selected copies.
enum class Target { Closed, Browsing, Editing };

QString dialogName(CreateKind kind) {
    return kind == CreateKind::Job ? QStringLiteral("frmItemCreateJob") : QStringLiteral("frmItemCreateEst");
}

// Closes any window shown modally by the call that follows, and notes that one was.
void noneShownHere(bool *shown) {
    QTimer::singleShot(0, [shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *shown = true;
            modal->close();
        }
    });
}

} // namespace

Q_DECLARE_METATYPE(CreateKind)
Q_DECLARE_METATYPE(Target)

// A new job or estimate for a stock item: the list of earlier ones, their copies, and the windows.
class TestCreateRecord : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void registeredUnderTheRecordWindowsRights();
    void listsByPartNumberOrDescription_data();
    void listsByPartNumberOrDescription();
    void jobCopyCarriesAndResets();
    void estimateCopyCarriesEveryHeaderValue();
    void failedNoteInsertLeavesNothing_data();
    void failedNoteInsertLeavesNothing();
    void copyOfARecordGoneIsRefused_data();
    void copyOfARecordGoneIsRefused();
    void useSelected_data();
    void useSelected();
    void useSelectedTakesThePickedRow();
    void createNewFillsThePartOfTheNewJob_data();
    void createNewFillsThePartOfTheNewJob();
    void createNewEstimateIsSavedWithTheItemsPart();
    void withoutEarlierJobsTheJobWindowStartsOne();
    void refusals_data();
    void refusals();
    void theBrowsersButtonsOpenTheDialogs_data();
    void theBrowsersButtonsOpenTheDialogs();

private:
    InventorySelection itemSelection(qint64 itemId) const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_acme = 0;
    qint64 m_saw = 0;
    qint64 m_deburr = 0;
    qint64 m_fixed = 0;
    qint64 m_deburrOper = 0;
    qint64 m_deburrEstOper = 0;
    qint64 m_bracket = 0; // the item "Bracket", part A-1
};

void TestCreateRecord::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
    RegisterEstimatesWindows(WindowCatalogue::instance());
    RegisterCreateRecordDialogs(WindowCatalogue::instance());
}

void TestCreateRecord::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    const TestProgramFolder &f = *m_folder;
    m_acme = f.insert(QStringLiteral("INSERT INTO Customer (Company) VALUES ('Acme')"), {},
                      QStringLiteral("CustID"));
    m_saw = f.insert(QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES "
                                    "('Saw', 'I', 40)"),
                     {}, QStringLiteral("OperNo"));
    m_deburr = f.insert(QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES "
                                       "('Deburr', 'I', 30)"),
                        {}, QStringLiteral("OperNo"));
    m_fixed = f.insert(QStringLiteral("INSERT INTO MiscItems (Description) VALUES ('Hardware kit')"), {},
                       QStringLiteral("ItemNo"));

    // Job 1499, active: the job window opens on it (it lists active jobs).
    f.exec(QStringLiteral(
               "INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, Quantity, JobDateIn, "
               "JobDueDate) VALUES (1499, ?, 'PO-8', 'S-1', 'Spacer', 5, '2024-01-02', '2024-01-09')"),
           {m_acme});
    f.exec(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, EstOper) VALUES "
                          "(1499, 1, ?, 40, 1)"),
           {m_saw});
    // Job 1500: a shipped sub-job with 3.5 h logged on its saw, made from estimate 77.
    f.exec(
        QStringLiteral(
            "INSERT INTO Job (JobNo, EstNo, CustID, PONo, PartNo, Description, AssemblyJobNo, Quantity, "
            "QtyQuotedPrice, JobDateIn, JobDueDate, OrderRequired, JobShopRate, OneShopRate, TotalHours, "
            "JobShopCost, InvoiceEach, InvoiceTotal, Shipped, shipdate, Material, TravelerNotes, JobNotes, "
            "ScheduleZoom, SchedulePeriod) VALUES (1500, 77, ?, 'PO-9', 'A-1', 'Bracket', 1400, 10, 24.5, "
            "'2024-01-02', '2024-01-20', 1, 45, 0, 3.5, 16, 25, 250, 1, '2024-01-25', 'Steel', 'Handle with "
            "care', 'Rush', 3, 2)"),
        {m_acme});
    f.exec(
        QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, EstOper, OperTime_Amount, "
                       "Status, OperLocated) VALUES (1500, 1, ?, 40, 2, 3.5, 'F', 1)"),
        {m_saw});
    m_deburrOper =
        f.insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, EstOper, "
                                "OperTime_Amount, Status, OperLocated) VALUES (1500, 2, ?, 30, 0.5, "
                                "0, 'A', 0)"),
                 {m_deburr}, QStringLiteral("ID"));
    f.exec(QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, 1500, 2, "
                          "'Break edges')"),
           {m_deburrOper});
    f.exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, CostAmount, UnitOfMeasure, UnitPrice, "
                          "Quantity) VALUES (1500, ?, 20, 'ea', 10, 2)"),
           {m_fixed});

    // Estimate 700, for the same part, a sub-estimate of 650.
    f.exec(
        QStringLiteral(
            "INSERT INTO Estimate (EstNo, RFQNo, CustID, PONo, PartNo, Description, AssemblyEstno, EstDate, "
            "EstShopRate, OneShopRate, Quantity, QtyBreakA, QtyBreakB, QtyDiscountB, QtyPriceA, QtyQPA, "
            "QtyTotalA, Material, EstNotes, TravelerNotes, JobNotes) VALUES (700, 'R-5', ?, 'PO-E', 'A-1', "
            "'Bracket', 650, '2023-11-02', 38, 1, 10, 10, 50, 5, 27.5, 26, 260, 'Steel', 'Quote note', "
            "'Traveler note', 'Job note')"),
        {m_acme});
    f.exec(QStringLiteral("INSERT INTO EstOper (EstNo, SeqNo, OperNo, OperTime_Amount, OperShopRate) VALUES "
                          "(700, 1, ?, 1.75, 40)"),
           {m_saw});
    m_deburrEstOper = f.insert(QStringLiteral("INSERT INTO EstOper (EstNo, SeqNo, OperNo, OperTime_Amount, "
                                              "OperShopRate) VALUES (700, 2, ?, 0.25, 30)"),
                               {m_deburr}, QStringLiteral("ID"));
    f.exec(QStringLiteral("INSERT INTO EstOperNote (ID, EstNo, SeqNo, OperNotes) VALUES (?, 700, 2, "
                          "'Break edges')"),
           {m_deburrEstOper});
    f.exec(QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo, CostAmount, UnitOfMeasure, UnitPrice, "
                          "Quantity) VALUES (700, ?, 30, 'ea', 10, 3)"),
           {m_fixed});

    m_bracket = f.insert(QStringLiteral("INSERT INTO Items (Description, PartNumber, Quantity) VALUES "
                                        "('Bracket', 'A-1', 4)"),
                         {}, QStringLiteral("ID"));
}

void TestCreateRecord::cleanup() {
    {
        MessageRecorder recorder; // a window left in Add or Edit is let go without saving
        recorder.answer(QMessageBox::No);
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_folder.reset();
}

InventorySelection TestCreateRecord::itemSelection(qint64 itemId) const {
    InventorySelection s;
    s.treeClick = false;
    s.parentKey = FolderNodeKey(0);
    s.rowKey = ItemRowKey(itemId);
    s.rowText = QStringLiteral("Bracket");
    return s;
}

void TestCreateRecord::registeredUnderTheRecordWindowsRights() {
    const auto job = WindowCatalogue::instance().entry(QStringLiteral("frmItemCreateJob"));
    const auto estimate = WindowCatalogue::instance().entry(QStringLiteral("frmItemCreateEst"));
    QVERIFY(job && estimate);
    QCOMPARE(job->right, QStringLiteral("mnuFileJob"));
    QCOMPARE(estimate->right, QStringLiteral("mnuFileEstimate"));
    QVERIFY(job->menuItem.isEmpty() && estimate->menuItem.isEmpty());
}

void TestCreateRecord::listsByPartNumberOrDescription_data() {
    QTest::addColumn<CreateKind>("kind");
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<qint64>>("listed");
    QTest::addColumn<bool>("exist");
    // Besides the seeded ones: 1501 part A-1 "Plate", 1502 part B-2 "Bracket", 1503 unrelated,
    // 1504 part A-1 of a customer gone (not listed, yet it counts as an earlier job), 1505 "O'Ring".
    QTest::newRow("part or description") << CreateKind::Job << "A-1"
                                         << "Bracket" << QList<qint64>{1500, 1501, 1502} << true;
    QTest::newRow("description only") << CreateKind::Job << "Z-9"
                                      << "Bracket" << QList<qint64>{1500, 1502} << true;
    QTest::newRow("apostrophe") << CreateKind::Job << "O'R-1"
                                << "O'Ring" << QList<qint64>{1505} << true;
    QTest::newRow("none") << CreateKind::Job << "Q-1"
                          << "Nothing" << QList<qint64>{} << false;
    QTest::newRow("estimates") << CreateKind::Estimate << "A-1"
                               << "Bracket" << QList<qint64>{700, 701} << true;
    QTest::newRow("estimate gone customer only") << CreateKind::Estimate << "C-3"
                                                 << "Clamp" << QList<qint64>{} << true;
}

void TestCreateRecord::listsByPartNumberOrDescription() {
    QFETCH(CreateKind, kind);
    QFETCH(QString, partNo);
    QFETCH(QString, description);
    QFETCH(QList<qint64>, listed);
    QFETCH(bool, exist);
    const TestProgramFolder &f = *m_folder;
    const auto job = [&](int no, const QString &part, const QString &desc, qint64 cust) {
        f.exec(QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, Description) VALUES (?, ?, ?, ?)"),
               {no, cust, part, desc});
    };
    job(1501, QStringLiteral("A-1"), QStringLiteral("Plate"), m_acme);
    job(1502, QStringLiteral("B-2"), QStringLiteral("Bracket"), m_acme);
    job(1503, QStringLiteral("C-3"), QStringLiteral("Clamp"), m_acme);
    job(1504, QStringLiteral("A-1"), QStringLiteral("Bracket"), m_acme + 100);
    job(1505, QStringLiteral("O'R-1"), QStringLiteral("O'Ring"), m_acme);
    f.exec(QStringLiteral("INSERT INTO Estimate (EstNo, CustID, PartNo, Description) VALUES (701, ?, 'X', "
                          "'Bracket'), (702, ?, 'C-3', 'Clamp')"),
           {m_acme, m_acme + 100});

    QSqlQuery query(MainDatabase());
    QString error;
    QVERIFY2(SelectEarlierRecords(query, MainDatabase(), kind, {partNo, description}, &error),
             qPrintable(error));
    QList<qint64> keys;
    while (query.next()) {
        keys << query.value(EarlierKeyField()).toLongLong();
        QCOMPARE(query.value(QStringLiteral("Company")).toString(), QStringLiteral("Acme"));
    }
    QCOMPARE(keys, listed);
    QCOMPARE(EarlierRecordsExist(MainDatabase(), kind, {partNo, description}), std::optional<bool>(exist));
}

void TestCreateRecord::jobCopyCarriesAndResets() {
    const QDate today(2026, 12, 18);
    const CopyOutcome copied = CopyJob(MainDatabase(), 1500, today);
    QVERIFY2(copied.done(), qPrintable(copied.message));
    QVERIFY(copied.number != 1500 && copied.number > 0);
    QSqlQuery job = m_folder->exec(QStringLiteral("SELECT * FROM Job WHERE JobNo = ?"), {copied.number});
    QVERIFY(job.next());
    const auto v = [&job](const char *name) { return job.value(QLatin1String(name)); };
    // Carried over.
    QCOMPARE(v("CustID").toLongLong(), m_acme);
    QCOMPARE(v("PONo").toString(), QStringLiteral("PO-9"));
    QCOMPARE(v("PartNo").toString(), QStringLiteral("A-1"));
    QCOMPARE(v("Description").toString(), QStringLiteral("Bracket"));
    QCOMPARE(v("Material").toString(), QStringLiteral("Steel"));
    QCOMPARE(v("TravelerNotes").toString(), QStringLiteral("Handle with care"));
    QCOMPARE(v("JobNotes").toString(), QStringLiteral("Rush"));
    QCOMPARE(v("Quantity").toLongLong(), 10);
    QCOMPARE(v("JobShopRate").toDouble(), 45.0);
    QCOMPARE(v("OneShopRate").toLongLong(), 0);
    QCOMPARE(v("QtyQuotedPrice").toDouble(), 24.5);
    QCOMPARE(v("InvoiceEach").toDouble(), 25.0);
    QCOMPARE(v("AssemblyJobNo").toLongLong(), 1400);
    QCOMPARE(v("ScheduleZoom").toLongLong(), 3);
    QCOMPARE(v("SchedulePeriod").toLongLong(), 2);
    // Set: today's dates.
    QCOMPARE(ReadStoredDate(v("JobDateIn")), today);
    QCOMPARE(ReadStoredDate(v("JobDueDate")), today);
    // Left to their defaults.
    QCOMPARE(v("EstNo").toLongLong(), 0);
    QCOMPARE(v("OrderRequired").toLongLong(), 0);
    QCOMPARE(v("Shipped").toLongLong(), 0);
    QVERIFY(v("shipdate").isNull() || v("shipdate").toString().isEmpty());
    // The roll-up of the new job: no hours logged, so only the fixed line: 20.00 / 10.
    QCOMPARE(v("TotalHours").toDouble(), 0.0);
    QCOMPARE(v("JobShopCost").toDouble(), 2.0);
    QCOMPARE(v("InvoiceTotal").toDouble(), 250.0);

    QSqlQuery opers = m_folder->exec(
        QStringLiteral(
            "SELECT ID, SeqNo, OperNo, OperShopRate, EstOper, OperTime_Amount, Status, OperLocated "
            "FROM JobOper WHERE JobNo = ? ORDER BY SeqNo"),
        {copied.number});
    QList<QVariantList> rows;
    qint64 newDeburr = 0;
    while (opers.next()) {
        rows.append({opers.value(1).toLongLong(), opers.value(2).toLongLong(), opers.value(3).toDouble(),
                     opers.value(4).toDouble(), opers.value(5).toDouble(),
                     opers.value(6).toString().trimmed(), opers.value(7).toLongLong()});
        if (opers.value(2).toLongLong() == m_deburr)
            newDeburr = opers.value(0).toLongLong();
    }
    const QList<QVariantList> expected{{qint64(1), m_saw, 40.0, 2.0, 0.0, QString(), qint64(0)},
                                       {qint64(2), m_deburr, 30.0, 0.5, 0.0, QString(), qint64(0)}};
    QCOMPARE(rows, expected);
    QVERIFY(newDeburr != m_deburrOper);

    // The note sits on the new Deburr, by its own ID.
    QSqlQuery note = m_folder->exec(
        QStringLiteral("SELECT ID, SeqNo, OperNotes FROM JobOperNote WHERE JobNo = ?"), {copied.number});
    QVERIFY(note.next());
    QCOMPARE(note.value(0).toLongLong(), newDeburr);
    QCOMPARE(note.value(1).toLongLong(), 2);
    QCOMPARE(note.value(2).toString(), QStringLiteral("Break edges"));
    QVERIFY(!note.next());

    QSqlQuery misc = m_folder->exec(
        QStringLiteral("SELECT ItemNo, CostAmount, UnitOfMeasure, UnitPrice, Quantity FROM JobMiscCost "
                       "WHERE JobNo = ?"),
        {copied.number});
    QVERIFY(misc.next());
    QCOMPARE(misc.value(0).toLongLong(), m_fixed);
    QCOMPARE(misc.value(1).toDouble(), 20.0);
    QCOMPARE(misc.value(2).toString(), QStringLiteral("ea"));
    QCOMPARE(misc.value(3).toDouble(), 10.0);
    QCOMPARE(misc.value(4).toDouble(), 2.0);
    QVERIFY(!misc.next());

    // The job copied from is as it was.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 1500")).toDouble(),
             16.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = 1500 AND Status = 'F'")), 1);
}

void TestCreateRecord::estimateCopyCarriesEveryHeaderValue() {
    const QDate today(2026, 12, 18);
    const CopyOutcome copied = CopyEstimate(MainDatabase(), 700, today);
    QVERIFY2(copied.done(), qPrintable(copied.message));
    QVERIFY(copied.number != 700 && copied.number > 0);
    QSqlQuery est = m_folder->exec(QStringLiteral("SELECT * FROM Estimate WHERE EstNo = ?"), {copied.number});
    QVERIFY(est.next());
    const auto v = [&est](const char *name) { return est.value(QLatin1String(name)); };
    QCOMPARE(v("CustID").toLongLong(), m_acme);
    QCOMPARE(v("RFQNo").toString(), QStringLiteral("R-5"));
    QCOMPARE(v("PONo").toString(), QStringLiteral("PO-E"));
    QCOMPARE(v("PartNo").toString(), QStringLiteral("A-1"));
    QCOMPARE(v("Description").toString(), QStringLiteral("Bracket"));
    QCOMPARE(v("AssemblyEstno").toLongLong(), 650);
    QCOMPARE(ReadStoredDate(v("EstDate")), today);
    QCOMPARE(v("EstShopRate").toDouble(), 38.0);
    QCOMPARE(v("OneShopRate").toLongLong(), 1);
    QCOMPARE(v("Quantity").toLongLong(), 10);
    QCOMPARE(v("QtyBreakB").toLongLong(), 50);
    QCOMPARE(v("QtyDiscountB").toDouble(), 5.0);
    QCOMPARE(v("QtyPriceA").toDouble(), 27.5);
    QCOMPARE(v("QtyQPA").toDouble(), 26.0);
    QCOMPARE(v("QtyTotalA").toDouble(), 260.0);
    QCOMPARE(v("Material").toString(), QStringLiteral("Steel"));
    QCOMPARE(v("EstNotes").toString(), QStringLiteral("Quote note"));
    QCOMPARE(v("TravelerNotes").toString(), QStringLiteral("Traveler note"));
    QCOMPARE(v("JobNotes").toString(), QStringLiteral("Job note"));

    QSqlQuery opers = m_folder->exec(QStringLiteral("SELECT ID, SeqNo, OperNo, OperTime_Amount, OperShopRate "
                                                    "FROM EstOper WHERE EstNo = ? ORDER BY SeqNo"),
                                     {copied.number});
    QList<QVariantList> rows;
    qint64 newDeburr = 0;
    while (opers.next()) {
        rows.append({opers.value(1).toLongLong(), opers.value(2).toLongLong(), opers.value(3).toDouble(),
                     opers.value(4).toDouble()});
        if (opers.value(2).toLongLong() == m_deburr)
            newDeburr = opers.value(0).toLongLong();
    }
    const QList<QVariantList> expected{{qint64(1), m_saw, 1.75, 40.0}, {qint64(2), m_deburr, 0.25, 30.0}};
    QCOMPARE(rows, expected);
    QVERIFY(newDeburr != m_deburrEstOper);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT OperNotes FROM EstOperNote WHERE EstNo = ? AND ID = ?"),
                          {copied.number, newDeburr})
                 .toString(),
             QStringLiteral("Break edges"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = ?"), {copied.number}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstMiscCost WHERE EstNo = ? AND ItemNo = ? AND "
                                  "CostAmount = 30 AND Quantity = 3"),
                   {copied.number, m_fixed}),
             1);
}

void TestCreateRecord::failedNoteInsertLeavesNothing_data() {
    QTest::addColumn<CreateKind>("kind");
    QTest::newRow("job") << CreateKind::Job;
    QTest::newRow("estimate") << CreateKind::Estimate;
}

void TestCreateRecord::failedNoteInsertLeavesNothing() {
    QFETCH(CreateKind, kind);
    const bool job = kind == CreateKind::Job;
    QString error;
    QVERIFY2(RefuseWrites(MainDatabase(), job ? QStringLiteral("JobOperNote") : QStringLiteral("EstOperNote"),
                          QStringLiteral("INSERT"), QStringLiteral("note refused"), {}, &error),
             qPrintable(error));
    const CopyOutcome copied = job ? CopyJob(MainDatabase(), 1500, QDate::currentDate())
                                   : CopyEstimate(MainDatabase(), 700, QDate::currentDate());
    QCOMPARE(copied.status, CopyOutcome::Failed);
    QVERIFY2(copied.message.contains(QStringLiteral("note refused")), qPrintable(copied.message));
    QCOMPARE(copied.number, 0);
    for (const char *table : {"Job", "JobOper", "JobOperNote", "JobMiscCost"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE JobNo NOT IN (1499, 1500)")
                           .arg(QLatin1String(table))),
                 0);
    for (const char *table : {"Estimate", "EstOper", "EstOperNote", "EstMiscCost"})
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EstNo <> 700").arg(QLatin1String(table))), 0);
}

void TestCreateRecord::copyOfARecordGoneIsRefused_data() {
    failedNoteInsertLeavesNothing_data();
}

void TestCreateRecord::copyOfARecordGoneIsRefused() {
    QFETCH(CreateKind, kind);
    const CopyOutcome copied = kind == CreateKind::Job
                                   ? CopyJob(MainDatabase(), 9999, QDate::currentDate())
                                   : CopyEstimate(MainDatabase(), 9999, QDate::currentDate());
    QCOMPARE(copied.status, CopyOutcome::Missing);
    QCOMPARE(copied.message, CopySourceMissingMessage(kind, 9999));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Estimate")), 1);
}

void TestCreateRecord::useSelected_data() {
    QTest::addColumn<CreateKind>("kind");
    QTest::addColumn<Target>("target");
    for (const CreateKind kind : {CreateKind::Job, CreateKind::Estimate}) {
        const char *name = kind == CreateKind::Job ? "job" : "estimate";
        QTest::addRow("%s window closed", name) << kind << Target::Closed;
        QTest::addRow("%s window browsing", name) << kind << Target::Browsing;
        QTest::addRow("%s window in Edit", name) << kind << Target::Editing;
    }
}

void TestCreateRecord::useSelected() {
    QFETCH(CreateKind, kind);
    QFETCH(Target, target);
    // What the window shows when it opens: the last active job, the last estimate.
    const qint64 shownFirst = kind == CreateKind::Job ? 1499 : 700;
    RecordWindow *window = nullptr;
    if (target != Target::Closed) {
        window = qobject_cast<RecordWindow *>(OpenWindow(RecordWindowOf(kind)));
        QVERIFY(window);
        QCOMPARE(window->currentKey(), shownFirst);
        if (target == Target::Editing) {
            if (kind == CreateKind::Job)
                static_cast<frmJob *>(window)->cmdEdit_Click();
            else
                static_cast<frmEstimate *>(window)->cmdEdit_Click();
            QCOMPARE(window->mode(), FormMode::Edit);
        }
    }
    MessageRecorder recorder;
    bool shown = false;
    qint64 created = 0;
    whenShown<frmItemCreateRecord>(dialogName(kind), [&shown, &created](frmItemCreateRecord *dialog) {
        shown = true;
        QCOMPARE(dialog->windowTitle(), dialog->kind() == CreateKind::Job
                                            ? QStringLiteral("Create Job")
                                            : QStringLiteral("Create Estimate"));
        QCOMPARE(child<Grid>(dialog, dialog->kind() == CreateKind::Job ? QStringLiteral("sprJob")
                                                                       : QStringLiteral("sprEst"))
                     ->rowCount(),
                 1);
        click(dialog, "cmdCreateSelect");
        created = dialog->createdNumber();
    });
    CreateRecordForItem(kind, itemSelection(m_bracket));
    QVERIFY(shown);
    QVERIFY(created > 0 && created != shownFirst);
    QCOMPARE(count(kind == CreateKind::Job
                       ? QStringLiteral("SELECT COUNT(*) FROM Job WHERE JobNo = ? AND PartNo = 'A-1'")
                       : QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE EstNo = ? AND PartNo = 'A-1'"),
                   {created}),
             1);

    auto *now = qobject_cast<RecordWindow *>(WindowRegistry::instance().find(RecordWindowOf(kind)));
    QVERIFY(now);
    if (target == Target::Editing) {
        // The record being edited stays; the new number is told.
        QCOMPARE(now, window);
        QCOMPARE(now->mode(), FormMode::Edit);
        QCOMPARE(now->currentKey(), shownFirst);
        QCOMPARE(recorder.texts(), QStringList{CopiedNotShownMessage(kind, created)});
        QCOMPARE(recorder.last().title, kTitle);
    } else {
        QCOMPARE(now->mode(), FormMode::Edit);
        QCOMPARE(now->currentKey(), created);
        QCOMPARE(recorder.texts(), QStringList());
    }
}

void TestCreateRecord::useSelectedTakesThePickedRow() {
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, Quantity) VALUES "
                       "(1510, ?, 'PO-10', 'A-1', 'Other', 3)"),
        {m_acme});
    MessageRecorder recorder;
    qint64 created = 0;
    whenShown<frmItemCreateRecord>(
        QStringLiteral("frmItemCreateJob"), [&created](frmItemCreateRecord *dialog) {
            auto *grid = child<Grid>(dialog, QStringLiteral("sprJob"));
            QCOMPARE(grid->rowCount(), 2);
            QCOMPARE(dialog->selectedNumber(), 1500); // the first while none is picked
            grid->setCurrentCell(grid->rowOfKey(1510), 1);
            QCOMPARE(dialog->selectedNumber(), 1510);
            click(dialog, "cmdCreateSelect");
            created = dialog->createdNumber();
        });
    CreateRecordForItem(CreateKind::Job, itemSelection(m_bracket));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PONo FROM Job WHERE JobNo = ?"), {created}).toString(),
             QStringLiteral("PO-10"));
}

void TestCreateRecord::createNewFillsThePartOfTheNewJob_data() {
    QTest::addColumn<bool>("abandoned");
    QTest::newRow("new job") << false;
    QTest::newRow("abandoned") << true;
}

void TestCreateRecord::createNewFillsThePartOfTheNewJob() {
    QFETCH(bool, abandoned);
    m_folder->exec(QStringLiteral("UPDATE Items SET PartNumber = 'A-1 rev B' WHERE ID = ?"), {m_bracket});
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(window);
    window->newJobDialog = [abandoned]() -> std::optional<NewJobChoice> {
        if (abandoned)
            return std::nullopt;
        NewJobChoice choice;
        choice.selChoice = 1;
        return choice;
    };
    window->pickOperations = [this] { return std::optional(QList<std::array<qint64, 2>>{{m_saw, 0}}); };
    MessageRecorder recorder;
    whenShown<frmItemCreateRecord>(QStringLiteral("frmItemCreateJob"),
                                   [](frmItemCreateRecord *dialog) { click(dialog, "cmdCreateNew"); });
    CreateRecordForItem(CreateKind::Job, itemSelection(m_bracket));
    QCOMPARE(window->mode(), abandoned ? FormMode::Browse : FormMode::Add);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPartno"))->text(),
             abandoned ? QStringLiteral("S-1") : QStringLiteral("A-1 rev B"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtDescription"))->text(),
             abandoned ? QStringLiteral("Spacer") : QStringLiteral("Bracket"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job")), 2);
}

void TestCreateRecord::createNewEstimateIsSavedWithTheItemsPart() {
    m_folder->exec(QStringLiteral("UPDATE Items SET PartNumber = 'A-1 rev B' WHERE ID = ?"), {m_bracket});
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes); // to copy the estimate shown
    // New in the estimate window, a copy of the estimate it shows.
    whenModal<frmEstNew>([](frmEstNew *dialog) {
        child<QRadioButton>(dialog, QStringLiteral("Option3"))->click();
        child<QAbstractButton>(dialog, QStringLiteral("chkCarryCus_0"))->click(); // its customer and RFQ
        click(dialog, "Command1");
    });
    whenShown<frmItemCreateRecord>(QStringLiteral("frmItemCreateEst"),
                                   [](frmItemCreateRecord *dialog) { click(dialog, "cmdCreateNew"); });
    CreateRecordForItem(CreateKind::Estimate, itemSelection(m_bracket));
    auto *window = WindowRegistry::instance().find<frmEstimate>(QStringLiteral("frmEstimate"));
    QVERIFY(window);
    QCOMPARE(window->EstimateMode(), QStringLiteral("Add"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPartno"))->text(), QStringLiteral("A-1 rev B"));
    window->cmdSave_Click();
    QVERIFY2(!window->SaveFailed, qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE PartNo = 'A-1 rev B' AND "
                                  "Description = 'Bracket' AND EstNo = ?"),
                   {window->estimate().estNo}),
             1);
}

void TestCreateRecord::withoutEarlierJobsTheJobWindowStartsOne() {
    const qint64 widget = m_folder->insert(
        QStringLiteral("INSERT INTO Items (Description, PartNumber) VALUES ('Widget', 'W-1')"), {},
        QStringLiteral("ID"));
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(window);
    window->newJobDialog = []() -> std::optional<NewJobChoice> {
        NewJobChoice choice;
        choice.selChoice = 1;
        return choice;
    };
    window->pickOperations = [this] { return std::optional(QList<std::array<qint64, 2>>{{m_saw, 0}}); };
    MessageRecorder recorder;
    bool shown = false;
    noneShownHere(&shown);
    CreateRecordForItem(CreateKind::Job, itemSelection(widget));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(window->mode(), FormMode::Add);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtPartno"))->text(), QStringLiteral("W-1"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtDescription"))->text(), QStringLiteral("Widget"));
}

void TestCreateRecord::refusals_data() {
    QTest::addColumn<CreateKind>("kind");
    QTest::addColumn<QString>("case_");
    QTest::addColumn<QString>("message");
    for (const CreateKind kind : {CreateKind::Job, CreateKind::Estimate}) {
        const char *name = kind == CreateKind::Job ? "job" : "estimate";
        QTest::addRow("%s, tree current", name) << kind << "tree"
                                                << "Please select an item.";
        QTest::addRow("%s, folder row", name) << kind << "folder"
                                              << "Please select an item.";
        QTest::addRow("%s, no row", name) << kind << "none"
                                          << "Please select an item.";
        QTest::addRow("%s, item gone", name) << kind << "gone" << CreateItemMissingMessage();
    }
}

void TestCreateRecord::refusals() {
    QFETCH(CreateKind, kind);
    QFETCH(QString, case_);
    QFETCH(QString, message);
    InventorySelection s = itemSelection(m_bracket);
    if (case_ == u"tree")
        s.treeClick = true;
    else if (case_ == u"folder")
        s.rowKey = FolderRowKey(3);
    else if (case_ == u"none")
        s.rowKey.clear();
    else
        m_folder->exec(QStringLiteral("DELETE FROM Items WHERE ID = ?"), {m_bracket});
    MessageRecorder recorder;
    CreateRecordForItem(kind, s);
    QCOMPARE(recorder.texts(), QStringList{message});
    QCOMPARE(recorder.last().title, kTitle);
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY(WindowRegistry::instance().windows().isEmpty());
}

void TestCreateRecord::theBrowsersButtonsOpenTheDialogs_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Create Job") << "cmdCreateJob"
                                << "frmItemCreateJob";
    QTest::newRow("Create Estimate") << "cmdCreateEst"
                                     << "frmItemCreateEst";
}

void TestCreateRecord::theBrowsersButtonsOpenTheDialogs() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    const qint64 folder =
        m_folder->insert(QStringLiteral("INSERT INTO ItemTypes (Description, Parent) VALUES ('Brackets', 0)"),
                         {}, QStringLiteral("ID"));
    const qint64 shelf = m_folder->insert(
        QStringLiteral("INSERT INTO ItemLocations (Description, Parent) VALUES ('Shelf A', 0)"), {},
        QStringLiteral("ID"));
    m_folder->exec(QStringLiteral("UPDATE Items SET Type = ?, Location = ? WHERE ID = ?"),
                   {folder, shelf, m_bracket});
    frmInventory browser;
    browser.show();
    browser.expandToNode(folder);
    child<QTreeView>(&browser, QStringLiteral("tvMain"))
        ->setCurrentIndex(browser.treeModel()->indexOfKey(FolderNodeKey(folder)));
    QVERIFY(browser.selectRow(ItemRowKey(m_bracket)));
    browser.treeClick = false;
    auto *command = child<QPushButton>(&browser, button);
    QVERIFY(command->isEnabled());
    bool shown = false;
    whenShown<frmItemCreateRecord>(dialog, [&shown](frmItemCreateRecord *d) {
        shown = true;
        QCOMPARE(d->selectedNumber(), d->kind() == CreateKind::Job ? 1500 : 700);
        click(d, "cmdCancel");
    });
    command->click();
    QVERIFY(shown);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Estimate")), 1);
}

QTEST_MAIN(TestCreateRecord)
#include "tst_createrecord.moc"
