#include "AssemblyTree.h"
#include "CurrentUser.h"
#include "EstimatesWindows.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmAssemblyInfo.h"
#include "frmEstimate.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
// Records written "number:parent" (parent 0 for the top level), "s" after it for a shipped job.
QList<AssemblyRecord> recordsOf(const QStringList &texts) {
    QList<AssemblyRecord> records;
    for (const QString &text : texts) {
        const QStringList parts = QString(text).remove(QLatin1Char('s')).split(QLatin1Char(':'));
        records.append({parts[0].toLongLong(), QStringLiteral("P") + parts[0], parts[1].toLongLong(),
                        text.endsWith(QLatin1Char('s'))});
    }
    return records;
}

// Placements written "number<parent@pass", or "number<0*" for a stray under the root.
QStringList placementsOf(const AssemblyLayout &layout) {
    QStringList out;
    for (const AssemblyPlacement &p : layout.nodes)
        out << (p.stray ? QStringLiteral("%1<%2*").arg(p.number).arg(p.parent)
                        : QStringLiteral("%1<%2@%3").arg(p.number).arg(p.parent).arg(p.pass));
    return out;
}

// The tree under a node, written "key(child,child...)" depth first, children in order.
QString shape(const QTreeWidgetItem *item) {
    QString text = item->data(0, Qt::UserRole).toString();
    if (item->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << shape(item->child(i));
    return text + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString treeShape(const frmAssemblyInfo &w) {
    auto *tree = child<QTreeWidget>(&w, "tvwAssembly");
    QStringList top;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << shape(tree->topLevelItem(i));
    return top.join(QLatin1Char(';'));
}
} // namespace

// The assembly tree: arranging records from their links, reading them for a customer, and the
// window that shows them and re-links them.
class TestAssemblyTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void arrange_data();
    void arrange();
    void nodes();
    void kinds_data();
    void kinds();

    void readRecords_data();
    void readRecords();
    void choices();
    void linkMakesLoop_data();
    void linkMakesLoop();

    void estimateTree();
    void jobTree();
    void blankChoiceThenAll();
    void messages_data();
    void messages();
    void changeCustomer();
    void drops_data();
    void drops();
    void dropOntoComponentIsRefused();
    void clickMovesEstimateWindow();
    void lockedEstimateWindow();
    void jobClickGoesNowhere();
    void openedFromEstimateWindow();

private:
    qint64 addCustomer(const QString &company);
    qint64 addEstimate(qint64 custId, const QString &rfq, qint64 parent, const QString &partNo = QString());
    qint64 addJob(qint64 custId, const QString &po, qint64 parent, bool shipped = false);
    qint64 parentOf(const QString &table, const QString &key, const QString &parent, qint64 number) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
};

void TestAssemblyTree::initTestCase() {
    RegisterEstimatesWindows(WindowCatalogue::instance());
}

void TestAssemblyTree::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1400, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
}

void TestAssemblyTree::cleanup() {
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

qint64 TestAssemblyTree::addCustomer(const QString &company) {
    return m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES (?, 0)"), {company},
                            QStringLiteral("CustID"));
}

qint64 TestAssemblyTree::addEstimate(qint64 custId, const QString &rfq, qint64 parent,
                                     const QString &partNo) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Estimate (CustID, RFQNo, PartNo, AssemblyEstno, EstDate, Quantity) "
                       "VALUES (?, ?, ?, ?, '2026-03-01', 10)"),
        {custId, rfq.isNull() ? QVariant() : QVariant(rfq), partNo.isNull() ? QVariant() : QVariant(partNo),
         parent},
        QStringLiteral("EstNo"));
}

qint64 TestAssemblyTree::addJob(qint64 custId, const QString &po, qint64 parent, bool shipped) {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, AssemblyJobNo, Shipped) VALUES (?, ?, 'J', ?, ?)"),
        {custId, po, parent, shipped ? 1 : 0}, QStringLiteral("JobNo"));
}

qint64 TestAssemblyTree::parentOf(const QString &table, const QString &key, const QString &parent,
                                  qint64 number) const {
    return m_folder
        ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(parent, table, key), {number})
        .toLongLong();
}

// ----- Arranging -----

void TestAssemblyTree::arrange_data() {
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<bool>("rootFound");
    QTest::addColumn<QStringList>("placements");
    QTest::newRow("read child first")
        << QStringList{"2:3", "3:1", "1:0"} << true << QStringList{"1<0@1", "3<1@2", "2<3@3"};
    QTest::newRow("read parent first")
        << QStringList{"1:0", "3:1", "2:3"} << true << QStringList{"1<0@1", "3<1@2", "2<3@2"};
    QTest::newRow("siblings in attach order")
        << QStringList{"1:0", "5:1", "4:1", "6:0"} << true << QStringList{"1<0@1", "6<0@1", "5<1@2", "4<1@2"};
    QTest::newRow("two-record loop") << QStringList{"1:0", "2:3", "3:2"} << true
                                     << QStringList{"1<0@1", "2<0*", "3<0*"};
    QTest::newRow("below a loop") << QStringList{"4:2", "1:0", "2:3", "3:2"} << true
                                  << QStringList{"1<0@1", "4<0*", "2<0*", "3<0*"};
    QTest::newRow("orphan") << QStringList{"2:99", "1:0", "3:1"} << true
                            << QStringList{"1<0@1", "3<1@2", "2<0*"};
    QTest::newRow("own parent") << QStringList{"1:0", "2:2"} << true << QStringList{"1<0@1", "2<0*"};
    QTest::newRow("no top level") << QStringList{"2:3", "3:2"} << false << QStringList{};
    QTest::newRow("nothing") << QStringList{} << false << QStringList{};
}

void TestAssemblyTree::arrange() {
    QFETCH(QStringList, records);
    QFETCH(bool, rootFound);
    QFETCH(QStringList, placements);
    const AssemblyLayout layout = ArrangeAssembly(recordsOf(records));
    QCOMPARE(layout.rootFound, rootFound);
    QCOMPARE(placementsOf(layout), placements);
}

void TestAssemblyTree::nodes() {
    QCOMPARE(AssemblyNodeKey(12), QStringLiteral("K12"));
    QCOMPARE(AssemblyKeyNumber(QStringLiteral("K12")), 12);
    QCOMPARE(AssemblyKeyNumber(kAssemblyRootKey), 0);
    QCOMPARE(AssemblyNodeText({12, QStringLiteral("PN-4"), 0, false}), QStringLiteral("12  (PN-4)"));
    QCOMPARE(AssemblyNodeText({7, QString(), 3, false}), QStringLiteral("7  ()"));
    QCOMPARE(AssemblyPicture(AssemblyKind::Job, {1, {}, 0, true}), 2);
    QCOMPARE(AssemblyPicture(AssemblyKind::Job, {1, {}, 0, false}), 1);
    QCOMPARE(AssemblyPicture(AssemblyKind::Estimate, {1, {}, 0, true}), 1);
}

void TestAssemblyTree::kinds_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("parentField");
    QTest::addColumn<int>("help");
    QTest::newRow("job") << "Job"
                         << "Job"
                         << "assemblyjobno" << 9070;
    QTest::newRow("estimate") << "Estimate"
                              << "Estimate"
                              << "assemblyestno" << 8080;
    QTest::newRow("other text") << "job"
                                << "Estimate"
                                << "assemblyestno" << 8080;
}

void TestAssemblyTree::kinds() {
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, parentField);
    QFETCH(int, help);
    const AssemblyNames &names = AssemblyNamesOf(AssemblyKindOf(kind));
    QCOMPARE(names.table, table);
    QCOMPARE(names.parentField, parentField);
    QCOMPARE(names.helpTopic, help);
}

// ----- Reading -----

void TestAssemblyTree::readRecords_data() {
    QTest::addColumn<bool>("job");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<QList<int>>("expected"); // indexes of the records made below
    // Made for customer A: 0 "X" top, 1 "X" under 0, 2 "Y" (shipped when a job), 3 with no number;
    // and 4 "X" of customer B.
    QTest::newRow("estimates ALL") << false << "ALL" << false << QList<int>{0, 1, 2, 3};
    QTest::newRow("estimates X") << false << "X" << false << QList<int>{0, 1};
    QTest::newRow("estimates blank") << false << " " << false << QList<int>{};
    QTest::newRow("estimates active ignored") << false << "ALL" << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("jobs ALL") << true << "ALL" << false << QList<int>{0, 1, 2, 3};
    QTest::newRow("jobs active only") << true << "ALL" << true << QList<int>{0, 1, 3};
    QTest::newRow("jobs Y active") << true << "Y" << true << QList<int>{};
    QTest::newRow("quote in the number") << true << "X' OR 1=1 --" << false << QList<int>{};
}

void TestAssemblyTree::readRecords() {
    QFETCH(bool, job);
    QFETCH(QString, choice);
    QFETCH(bool, activeOnly);
    QFETCH(QList<int>, expected);
    const qint64 a = addCustomer(QStringLiteral("Acme"));
    const qint64 b = addCustomer(QStringLiteral("Bolt"));
    QList<qint64> made;
    if (job) {
        made << addJob(a, QStringLiteral("X"), 0);
        made << addJob(a, QStringLiteral("X"), made[0]);
        made << addJob(a, QStringLiteral("Y"), 0, true);
        made << addJob(a, QString(), 0);
        made << addJob(b, QStringLiteral("X"), 0);
    } else {
        made << addEstimate(a, QStringLiteral("X"), 0, QStringLiteral("P0"));
        made << addEstimate(a, QStringLiteral("X"), made[0]);
        made << addEstimate(a, QStringLiteral("Y"), 0);
        made << addEstimate(a, QString(), 0);
        made << addEstimate(b, QStringLiteral("X"), 0);
    }
    QList<AssemblyRecord> records;
    QString error;
    QVERIFY2(ReadAssemblyRecords(job ? AssemblyKind::Job : AssemblyKind::Estimate, a, choice, activeOnly,
                                 &records, &error),
             qPrintable(error));
    QList<qint64> numbers;
    for (const AssemblyRecord &r : records)
        numbers << r.number;
    std::sort(numbers.begin(), numbers.end());
    QList<qint64> want;
    for (int i : expected)
        want << made[i];
    QCOMPARE(numbers, want);
    for (const AssemblyRecord &r : records) {
        QCOMPARE(r.parent, r.number == made[1] ? made[0] : 0);
        QCOMPARE(r.shipped, job && r.number == made[2]);
        if (!job && r.number == made[0])
            QCOMPARE(r.partNo, QStringLiteral("P0"));
    }
}

void TestAssemblyTree::choices() {
    const qint64 a = addCustomer(QStringLiteral("Acme"));
    const qint64 b = addCustomer(QStringLiteral("Bolt"));
    addEstimate(a, QStringLiteral("R2"), 0);
    addEstimate(a, QStringLiteral("R1"), 0);
    addEstimate(a, QStringLiteral("R1"), 0);
    addEstimate(a, QString(), 0);
    addJob(b, QStringLiteral("ALL"), 0);
    QCOMPARE(ReadAssemblyChoices(AssemblyKind::Estimate, a), (QStringList{"", "ALL", "R1", "R2"}));
    QCOMPARE(ReadAssemblyChoices(AssemblyKind::Estimate, b), QStringList{});
    QCOMPARE(ReadAssemblyChoices(AssemblyKind::Job, a), QStringList{});
    // A PO literally "ALL" is listed, but the entry means every job.
    QCOMPARE(ReadAssemblyChoices(AssemblyKind::Job, b), (QStringList{"", "ALL", "ALL"}));
}

void TestAssemblyTree::linkMakesLoop_data() {
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("loop");
    // A top; B under A; C under B (another RFQ); D and E linked to each other; F top.
    QTest::newRow("onto own child") << "A"
                                    << "B" << true;
    QTest::newRow("through a record not shown") << "A"
                                                << "C" << true;
    QTest::newRow("onto itself") << "B"
                                 << "B" << true;
    QTest::newRow("onto a sibling") << "F"
                                    << "C" << false;
    QTest::newRow("onto the root") << "A"
                                   << "" << false;
    QTest::newRow("onto a stored loop") << "F"
                                        << "D" << false;
    QTest::newRow("into its own loop") << "D"
                                       << "E" << true;
}

void TestAssemblyTree::linkMakesLoop() {
    QFETCH(QString, child);
    QFETCH(QString, parent);
    QFETCH(bool, loop);
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    QHash<QString, qint64> n;
    n[QStringLiteral("A")] = addEstimate(cust, QStringLiteral("R1"), 0);
    n[QStringLiteral("B")] = addEstimate(cust, QStringLiteral("R1"), n[QStringLiteral("A")]);
    n[QStringLiteral("C")] = addEstimate(cust, QStringLiteral("R2"), n[QStringLiteral("B")]);
    n[QStringLiteral("D")] = addEstimate(cust, QStringLiteral("R1"), 0);
    n[QStringLiteral("E")] = addEstimate(cust, QStringLiteral("R1"), n[QStringLiteral("D")]);
    m_folder->exec(QStringLiteral("UPDATE Estimate SET AssemblyEstno = ? WHERE EstNo = ?"),
                   {n[QStringLiteral("E")], n[QStringLiteral("D")]});
    n[QStringLiteral("F")] = addEstimate(cust, QStringLiteral("R1"), 0);
    QCOMPARE(AssemblyLinkMakesLoop(AssemblyKind::Estimate, n[child], n.value(parent, 0)), loop);
}

// ----- The window -----

void TestAssemblyTree::estimateTree() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    addCustomer(QStringLiteral("Bolt"));
    const qint64 a = addEstimate(cust, QStringLiteral("R1"), 0, QStringLiteral("TOP"));
    const qint64 b = addEstimate(cust, QStringLiteral("R1"), a, QStringLiteral("SUB"));
    const qint64 c = addEstimate(cust, QStringLiteral("R1"), b);
    const qint64 other = addEstimate(cust, QStringLiteral("R2"), 0);
    MessageRecorder messages;
    frmAssemblyInfo w;
    w.prepare(c, cust, QStringLiteral("R1"), QStringLiteral("Estimate"), true);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(w.windowTitle(), QStringLiteral("Estimate Assembly Information"));
    QCOMPARE(child<QLabel>(&w, "lblPoOrRfq")->text(), QStringLiteral("RFQ Number"));
    QCOMPARE(child<QLabel>(&w, "lblDescription")->text(), QStringLiteral("* Estimate Number  (Part Number)"));
    QCOMPARE(child<QPushButton>(&w, "cmdClose")->text(), QStringLiteral("&Done"));
    auto *customers = child<QComboBox>(&w, "cboCustomer");
    QCOMPARE(customers->count(), 3);
    QCOMPARE(customers->itemText(0), QString());
    QCOMPARE(customers->currentText(), QStringLiteral("Acme"));
    auto *rfqs = child<QComboBox>(&w, "cboPoOrRfq");
    QCOMPARE(rfqs->currentText(), QStringLiteral("R1"));
    QCOMPARE(rfqs->count(), 4);
    QCOMPARE(treeShape(w), QStringLiteral("ROOT(K%1(K%2(K%3)))").arg(a).arg(b).arg(c));
    QCOMPARE(w.node(AssemblyNodeKey(a))->text(0), QStringLiteral("%1  (TOP)").arg(a));
    QCOMPARE(w.node(QStringLiteral("ROOT"))->text(0), QStringLiteral("Root"));
    QVERIFY(!w.node(AssemblyNodeKey(other)));
    // The record's node is selected, its ancestors open.
    auto *tree = child<QTreeWidget>(&w, "tvwAssembly");
    QCOMPARE(tree->currentItem(), w.node(AssemblyNodeKey(c)));
    QVERIFY(w.node(AssemblyNodeKey(b))->isExpanded());

    rfqs->setCurrentIndex(rfqs->findText(QStringLiteral("ALL")));
    w.cboPoOrRfq_Click();
    QCOMPARE(treeShape(w), QStringLiteral("ROOT(K%1(K%2(K%3)),K%4)").arg(a).arg(b).arg(c).arg(other));
}

void TestAssemblyTree::jobTree() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    const qint64 top = addJob(cust, QStringLiteral("PO1"), 0);
    const qint64 shipped = addJob(cust, QStringLiteral("PO1"), top, true);
    const qint64 below = addJob(cust, QStringLiteral("PO1"), shipped);
    const qint64 sub = addJob(cust, QStringLiteral("PO1"), top);
    for (bool activeOnly : {false, true}) {
        MessageRecorder messages;
        frmAssemblyInfo w;
        w.prepare(sub, cust, QStringLiteral("PO1"), QStringLiteral("Job"), activeOnly);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Job Assembly Information"));
        QCOMPARE(child<QLabel>(&w, "lblPoOrRfq")->text(), QStringLiteral("PO Number"));
        QCOMPARE(child<QLabel>(&w, "lblDescription")->text(), QStringLiteral("* Job Number  (Part Number)"));
        if (activeOnly) {
            // The job below the shipped one keeps its link but hangs under the root.
            QCOMPARE(treeShape(w), QStringLiteral("ROOT(K%1(K%2),K%3)").arg(top).arg(sub).arg(below));
            QCOMPARE(parentOf("Job", "JobNo", "AssemblyJobNo", below), shipped);
        } else {
            QCOMPARE(treeShape(w),
                     QStringLiteral("ROOT(K%1(K%2(K%3),K%4))").arg(top).arg(shipped).arg(below).arg(sub));
            QCOMPARE(w.node(AssemblyNodeKey(shipped))->data(0, Qt::UserRole + 1).toInt(), 2);
            QCOMPARE(w.node(AssemblyNodeKey(top))->data(0, Qt::UserRole + 1).toInt(), 1);
        }
    }
}

void TestAssemblyTree::blankChoiceThenAll() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    const qint64 a = addJob(cust, QStringLiteral("PO1"), 0);
    const qint64 b = addJob(cust, QString(), 0);
    MessageRecorder messages;
    frmAssemblyInfo w;
    w.prepare(b, cust, QString(), QStringLiteral("Job"), false);
    auto *pos = child<QComboBox>(&w, "cboPoOrRfq");
    QCOMPARE(pos->currentIndex(), 0);
    QCOMPARE(treeShape(w), QString());
    pos->setCurrentIndex(1);
    w.cboPoOrRfq_Click();
    QCOMPARE(treeShape(w), QStringLiteral("ROOT(K%1,K%2)").arg(a).arg(b));
    pos->setCurrentIndex(0);
    w.cboPoOrRfq_Click();
    QCOMPARE(treeShape(w), QString());
    QVERIFY(messages.shown().isEmpty());
}

void TestAssemblyTree::messages_data() {
    QTest::addColumn<bool>("loopOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shape");
    QTest::newRow("nothing for the choice") << false << "Cannot find any Estimate records for Acme"
                                            << "";
    QTest::newRow("no top level") << true << "No root found for the Assembly Tree for Acme and RFQ No. R1"
                                  << "ROOT";
}

void TestAssemblyTree::messages() {
    QFETCH(bool, loopOnly);
    QFETCH(QString, text);
    QFETCH(QString, shape);
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    if (loopOnly) {
        const qint64 x = addEstimate(cust, QStringLiteral("R1"), 0);
        const qint64 y = addEstimate(cust, QStringLiteral("R1"), x);
        m_folder->exec(QStringLiteral("UPDATE Estimate SET AssemblyEstno = ? WHERE EstNo = ?"), {y, x});
    }
    MessageRecorder messages;
    frmAssemblyInfo w;
    w.prepare(1, cust, QStringLiteral("R1"), QStringLiteral("Estimate"), false);
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(treeShape(w), shape);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestAssemblyTree::changeCustomer() {
    const qint64 a = addCustomer(QStringLiteral("Acme"));
    const qint64 b = addCustomer(QStringLiteral("Bolt"));
    const qint64 est = addEstimate(a, QStringLiteral("R1"), 0);
    addEstimate(b, QStringLiteral("Q9"), 0);
    MessageRecorder messages;
    frmAssemblyInfo w;
    w.prepare(est, a, QStringLiteral("R1"), QStringLiteral("Estimate"), false);
    auto *customers = child<QComboBox>(&w, "cboCustomer");
    auto *rfqs = child<QComboBox>(&w, "cboPoOrRfq");
    customers->setCurrentIndex(customers->findData(b));
    w.cboCustomer_Click();
    QCOMPARE(w.customer(), b);
    QCOMPARE(w.poOrRfq(), QString());
    QCOMPARE(treeShape(w), QString());
    QCOMPARE(rfqs->count(), 3);
    QCOMPARE(rfqs->itemText(2), QStringLiteral("Q9"));
    QVERIFY(messages.shown().isEmpty());
}

void TestAssemblyTree::drops_data() {
    QTest::addColumn<QString>("drag");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<qint64>("parentAfter"); // index into the jobs below, -1 for top level
    // Jobs of PO1: 0 top, 1 under 0, 2 under 1, 3 shipped under 0, 4 top; job 5 of PO2 under 4.
    QTest::newRow("onto own child") << "0"
                                    << "2" << false << qint64(-1);
    QTest::newRow("onto current parent") << "2"
                                         << "1" << false << qint64(1);
    QTest::newRow("onto itself") << "1"
                                 << "1" << false << qint64(0);
    QTest::newRow("onto a shipped job") << "4"
                                        << "3" << false << qint64(-1);
    QTest::newRow("a shipped job") << "3"
                                   << "4" << false << qint64(0);
    QTest::newRow("the root") << "ROOT"
                              << "4" << false << qint64(-1);
    QTest::newRow("onto another branch") << "2"
                                         << "4" << true << qint64(4);
    QTest::newRow("onto the root") << "1"
                                   << "ROOT" << true << qint64(-1);
}

void TestAssemblyTree::drops() {
    QFETCH(QString, drag);
    QFETCH(QString, target);
    QFETCH(bool, moved);
    QFETCH(qint64, parentAfter);
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    QList<qint64> jobs;
    jobs << addJob(cust, QStringLiteral("PO1"), 0);
    jobs << addJob(cust, QStringLiteral("PO1"), jobs[0]);
    jobs << addJob(cust, QStringLiteral("PO1"), jobs[1]);
    jobs << addJob(cust, QStringLiteral("PO1"), jobs[0], true);
    jobs << addJob(cust, QStringLiteral("PO1"), 0);
    const auto keyOf = [&](const QString &name) {
        return name == QLatin1String("ROOT") ? QStringLiteral("ROOT") : AssemblyNodeKey(jobs[name.toInt()]);
    };
    MessageRecorder messages;
    frmAssemblyInfo w;
    w.prepare(jobs[0], cust, QStringLiteral("PO1"), QStringLiteral("Job"), false);
    const QString before = treeShape(w);
    QTreeWidgetItem *dragNode = w.node(keyOf(drag));
    QTreeWidgetItem *targetNode = w.node(keyOf(target));
    QVERIFY(dragNode && targetNode);
    QCOMPARE(w.tvwAssembly_DragDrop(dragNode, targetNode), moved);
    QVERIFY(messages.shown().isEmpty());
    if (drag != QLatin1String("ROOT")) {
        const qint64 stored = parentOf("Job", "JobNo", "AssemblyJobNo", jobs[drag.toInt()]);
        QCOMPARE(stored, parentAfter < 0 ? 0 : jobs[parentAfter]);
        const QTreeWidgetItem *parentNode = dragNode->parent();
        QCOMPARE(parentNode->data(0, Qt::UserRole).toString(),
                 parentAfter < 0 ? QStringLiteral("ROOT") : AssemblyNodeKey(jobs[parentAfter]));
    }
    if (!moved)
        QCOMPARE(treeShape(w), before);
    else
        QCOMPARE(child<QTreeWidget>(&w, "tvwAssembly")->currentItem(), dragNode);
}

void TestAssemblyTree::dropOntoComponentIsRefused() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    // B is a component of A.
    const qint64 a = addEstimate(cust, QStringLiteral("R1"), 0);
    const qint64 b = addEstimate(cust, QStringLiteral("R1"), a);
    // E hangs below D through C, an estimate of another RFQ that the R1 tree does not show, so E
    // stands under the root there.
    const qint64 d = addEstimate(cust, QStringLiteral("R1"), 0);
    const qint64 c = addEstimate(cust, QStringLiteral("R2"), d);
    const qint64 e = addEstimate(cust, QStringLiteral("R1"), c);
    MessageRecorder messages;
    frmAssemblyInfo w;
    w.prepare(a, cust, QStringLiteral("R1"), QStringLiteral("Estimate"), false);
    QCOMPARE(treeShape(w), QStringLiteral("ROOT(K%1(K%2),K%3,K%4)").arg(a).arg(b).arg(d).arg(e));
    const QString before = treeShape(w);
    QVERIFY(!w.tvwAssembly_DragDrop(w.node(AssemblyNodeKey(a)), w.node(AssemblyNodeKey(b))));
    QVERIFY(!w.tvwAssembly_DragDrop(w.node(AssemblyNodeKey(d)), w.node(AssemblyNodeKey(e))));
    QCOMPARE(treeShape(w), before);
    QCOMPARE(parentOf("Estimate", "EstNo", "AssemblyEstno", a), 0);
    QCOMPARE(parentOf("Estimate", "EstNo", "AssemblyEstno", b), a);
    QCOMPARE(parentOf("Estimate", "EstNo", "AssemblyEstno", d), 0);
    QCOMPARE(parentOf("Estimate", "EstNo", "AssemblyEstno", e), c);
    QVERIFY(messages.shown().isEmpty());
}

void TestAssemblyTree::clickMovesEstimateWindow() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    const qint64 a = addEstimate(cust, QStringLiteral("R1"), 0, QStringLiteral("TOP"));
    const qint64 b = addEstimate(cust, QStringLiteral("R1"), 0, QStringLiteral("SUB"));
    auto *estimate = OpenWindow<frmEstimate>(QStringLiteral("frmEstimate"));
    QVERIFY(estimate);
    QCOMPARE(estimate->currentKey(), b);
    MessageRecorder messages;
    frmAssemblyInfo w(estimate);
    w.prepare(b, cust, QStringLiteral("R1"), QStringLiteral("Estimate"), false);
    auto *tree = child<QTreeWidget>(&w, "tvwAssembly");
    tree->setCurrentItem(w.node(AssemblyNodeKey(a)));
    w.tvwAssembly_Click();
    QCOMPARE(estimate->currentKey(), a);
    // The root moves nothing.
    tree->setCurrentItem(w.node(QStringLiteral("ROOT")));
    w.tvwAssembly_Click();
    QCOMPARE(estimate->currentKey(), a);
    // A drop re-links B under A and moves the window to B.
    QVERIFY(w.tvwAssembly_DragDrop(w.node(AssemblyNodeKey(b)), w.node(AssemblyNodeKey(a))));
    QCOMPARE(estimate->currentKey(), b);
    QCOMPARE(parentOf("Estimate", "EstNo", "AssemblyEstno", b), a);
    QVERIFY(messages.shown().isEmpty());
}

void TestAssemblyTree::lockedEstimateWindow() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    const qint64 a = addEstimate(cust, QStringLiteral("R1"), 0);
    const qint64 b = addEstimate(cust, QStringLiteral("R1"), 0);
    auto *estimate = OpenWindow<frmEstimate>(QStringLiteral("frmEstimate"));
    QVERIFY(estimate);
    estimate->cmdEdit_Click();
    QCOMPARE(estimate->EstimateMode(), QStringLiteral("Edit"));
    MessageRecorder messages;
    frmAssemblyInfo w(estimate);
    w.prepare(b, cust, QStringLiteral("R1"), QStringLiteral("Estimate"), false);
    child<QTreeWidget>(&w, "tvwAssembly")->setCurrentItem(w.node(AssemblyNodeKey(a)));
    w.tvwAssembly_Click();
    QCOMPARE(estimate->currentKey(), b);
    QCOMPARE(
        messages.texts(),
        QStringList{"The Estimate Module is currently in 'Edit' or 'Add' mode.  You cannot goto a record "
                    "unless the Estimate module is in 'Browse' mode"});
    QCOMPARE(messages.last().title, QStringLiteral("Estimate Module Locked!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // The record being edited would write its old link back: no re-link either.
    messages.clear();
    QVERIFY(!w.tvwAssembly_DragDrop(w.node(AssemblyNodeKey(b)), w.node(AssemblyNodeKey(a))));
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(parentOf("Estimate", "EstNo", "AssemblyEstno", b), 0);
}

void TestAssemblyTree::jobClickGoesNowhere() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    const qint64 top = addJob(cust, QStringLiteral("PO1"), 0);
    const qint64 sub = addJob(cust, QStringLiteral("PO1"), 0);
    MessageRecorder messages;
    frmAssemblyInfo w;
    w.prepare(top, cust, QStringLiteral("PO1"), QStringLiteral("Job"), false);
    w.tvwAssembly_Click();
    // Without a job window the re-link is still stored.
    QVERIFY(w.tvwAssembly_DragDrop(w.node(AssemblyNodeKey(sub)), w.node(AssemblyNodeKey(top))));
    QCOMPARE(parentOf("Job", "JobNo", "AssemblyJobNo", sub), top);
    QVERIFY(messages.shown().isEmpty());
}

void TestAssemblyTree::openedFromEstimateWindow() {
    const qint64 cust = addCustomer(QStringLiteral("Acme"));
    const qint64 a = addEstimate(cust, QStringLiteral("R1"), 0);
    const qint64 b = addEstimate(cust, QStringLiteral("R1"), a);
    auto *estimate = OpenWindow<frmEstimate>(QStringLiteral("frmEstimate"));
    QVERIFY(estimate);
    QCOMPARE(estimate->currentKey(), b);
    QString shown;
    qint64 selected = 0;
    whenShown<frmAssemblyInfo>([&](frmAssemblyInfo *w) {
        shown = treeShape(*w);
        selected = AssemblyKeyNumber(
            child<QTreeWidget>(w, "tvwAssembly")->currentItem()->data(0, Qt::UserRole).toString());
        QTest::mouseClick(child<QPushButton>(w, "cmdClose"), Qt::LeftButton);
    });
    child<QPushButton>(estimate, "cmdAssembly")->click();
    QCOMPARE(shown, QStringLiteral("ROOT(K%1(K%2))").arg(a).arg(b));
    QCOMPARE(selected, b);
    // Opened by its name it shows the estimate window's tree as well.
    shown.clear();
    whenShown<frmAssemblyInfo>([&](frmAssemblyInfo *w) { shown = treeShape(*w); });
    OpenWindow(QStringLiteral("frmAssemblyInfo"));
    QCOMPARE(shown, QStringLiteral("ROOT(K%1(K%2))").arg(a).arg(b));
}

QTEST_MAIN(TestAssemblyTree)
#include "tst_assemblytree.moc"
