#include "CurrentUser.h"
#include "Globals.h"
#include "JobGridRules.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
template <class W = QWidget> W *child(const QWidget *window, const QString &name) {
    auto *w = window->findChild<W *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

void click(const QWidget *window, const char *name) {
    child<QAbstractButton>(window, QLatin1String(name))->click();
}

QString label(const QWidget *window, const char *name) {
    return child<QLabel>(window, QLatin1String(name))->text();
}

PickedItems items(const QList<qint64> &numbers, bool before) {
    PickedItems picked;
    for (qint64 n : numbers) {
        picked.itemNos.append(n);
        picked.descriptions.append(QStringLiteral("Item %1").arg(n));
        picked.units.append(QStringLiteral("ea"));
        picked.unitPrices.append(Money::fromUnits(n * 10000));
    }
    picked.before = before;
    return picked;
}

QList<qint64> itemNumbers(const frmJob *window) {
    QList<qint64> numbers;
    for (const JobMiscRow &row : window->miscRows())
        numbers.append(row.itemNo);
    return numbers;
}

QStringList operNames(const frmJob *window) {
    QStringList names;
    for (const JobOperRow &row : window->operRows())
        names.append(row.description + (row.note.isEmpty() ? QString() : QStringLiteral("*")));
    return names;
}
} // namespace

// The job window's operation and fixed-cost grids, and the rules behind them.
class TestJobGrids : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void insertPosition_data();
    void insertPosition();
    void operCellLocks_data();
    void operCellLocks();
    void typedAmounts_data();
    void typedAmounts();
    void typedQuantities_data();
    void typedQuantities();

    void fixedCostInserts_data();
    void fixedCostInserts();
    void fixedCostEditsAndTotals();
    void removingTheOnlyLineDisablesMinus();
    void operationInsertsAndRemovals_data();
    void operationInsertsAndRemovals();
    void removalRefusedWithTimeRecords();
    void rateButtons();
    void gridEditsStayInMemoryUntilSave();
    void cancelledGridEditsWriteNothing();
    void typedCellsInTheWindow();
    void pickersOpenByNameAndAnswerThroughTheClient();

private:
    frmJob *open();
    frmJob *editJobWith(const QStringList &names);
    qint64 addJob() const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_acme = 0;
    qint64 m_jobNo = 0;
    QHash<QString, qint64> m_opers; // catalogue operations by name
    QList<qint64> m_ids;            // JobOper IDs of the job made by editJobWith
};

void TestJobGrids::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
}

void TestJobGrids::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    m_acme = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {"Acme"},
                              QStringLiteral("CustID"));
    m_opers.clear();
    for (const char *name : {"A", "B", "C", "D", "Drill", "Plate"}) {
        const QString type =
            QLatin1String(name) == QLatin1String("Plate") ? QStringLiteral("C") : QStringLiteral("I");
        m_opers.insert(QString::fromLatin1(name),
                       m_folder->insert(QStringLiteral("INSERT INTO Operation (Description, OperType, "
                                                       "OperShopRate) VALUES (?, ?, 45)"),
                                        {QString::fromLatin1(name), type}, QStringLiteral("OperNo")));
    }
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'Deburr')"),
                   {m_opers["D"]});
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, '')"), {m_opers["B"]});
}

void TestJobGrids::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_folder.reset();
}

frmJob *TestJobGrids::open() {
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    if (!window)
        qFatal("frmJob did not open");
    return window;
}

qint64 TestJobGrids::addJob() const {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, Description, Quantity, JobShopRate, InvoiceEach, "
            "JobDateIn, JobDueDate, Shipped) VALUES (?, 'PO-1', 'P-1', 'Bracket', 4, 50, 0, '2026-01-05', "
            "'2026-02-01', 0)"),
        {m_acme}, QStringLiteral("JobNo"));
}

// A stored job with the named operations at 1..n, shown in Edit mode.
frmJob *TestJobGrids::editJobWith(const QStringList &names) {
    m_jobNo = addJob();
    m_ids.clear();
    for (int i = 0; i < names.size(); ++i)
        m_ids.append(
            m_folder->insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, "
                                            "OperTime_Amount, Status) VALUES (?, ?, ?, 45, 0, ' ')"),
                             {m_jobNo, i + 1, m_opers.value(names.at(i))}, QStringLiteral("ID")));
    frmJob *window = open();
    click(window, "cmdEdit");
    if (window->JobMode() != QLatin1String("Edit"))
        qFatal("no Edit mode");
    return window;
}

void TestJobGrids::insertPosition_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("position");
    QTest::newRow("empty list, before") << 0 << 0 << true << 0;
    QTest::newRow("empty list, after") << 0 << -1 << false << 0;
    QTest::newRow("before the first") << 3 << 0 << true << 0;
    QTest::newRow("after the first") << 3 << 0 << false << 1;
    QTest::newRow("after the last") << 3 << 2 << false << 3;
    QTest::newRow("before the last") << 3 << 2 << true << 2;
    QTest::newRow("no current row goes to the end") << 3 << -1 << true << 3;
}

void TestJobGrids::insertPosition() {
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(bool, before);
    QFETCH(int, position);
    QCOMPARE(GridInsertPosition(count, current, before), position);
}

void TestJobGrids::operCellLocks_data() {
    QTest::addColumn<bool>("browse");
    QTest::addColumn<bool>("showDollar");
    QTest::addColumn<bool>("inhouse");
    QTest::addColumn<bool>("fromEstimate");
    QTest::addColumn<bool>("oneRate");
    // Columns time/amount, estimated, own rate: whether each opens.
    QTest::addColumn<QList<bool>>("open");
    QTest::newRow("browse") << true << true << false << false << false << QList<bool>{false, false, false};
    QTest::newRow("no ShowDollar") << false << false << false << false << false
                                   << QList<bool>{false, false, false};
    QTest::newRow("in-house, per operation")
        << false << true << true << false << false << QList<bool>{false, true, true};
    QTest::newRow("in-house, one rate")
        << false << true << true << false << true << QList<bool>{false, true, false};
    QTest::newRow("contractor, per operation")
        << false << true << false << false << false << QList<bool>{true, true, false};
    QTest::newRow("contractor, from estimate")
        << false << true << false << true << false << QList<bool>{true, false, false};
    QTest::newRow("in-house, from estimate")
        << false << true << true << true << false << QList<bool>{false, false, true};
}

void TestJobGrids::operCellLocks() {
    QFETCH(bool, browse);
    QFETCH(bool, showDollar);
    QFETCH(bool, inhouse);
    QFETCH(bool, fromEstimate);
    QFETCH(bool, oneRate);
    QFETCH(QList<bool>, open);
    const OperCellState state{browse, showDollar, inhouse, fromEstimate, oneRate};
    QCOMPARE(OperCellEditable(OperTimeCol, state), open.at(0));
    QCOMPARE(OperCellEditable(OperEstimatedCol, state), open.at(1));
    QCOMPARE(OperCellEditable(OperRateCol, state), open.at(2));
    for (int column : {OperSeqCol, OperDescCol, OperNoteCol, OperKindCol, OperStatusCol, OperUnitCol})
        QVERIFY(!OperCellEditable(column, state));
    for (int column : {MiscUnitCol, MiscPriceCol, MiscQtyCol})
        QCOMPARE(MiscCellEditable(column, browse), !browse);
    for (int column : {MiscNumberCol, MiscDescCol, MiscTotalCol})
        QVERIFY(!MiscCellEditable(column, browse));
}

void TestJobGrids::typedAmounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inhouse");
    QTest::addColumn<qint64>("units"); // -1: refused
    QTest::newRow("empty is 0") << "" << true << qint64(0);
    QTest::newRow("not a number") << "abc" << true << qint64(-1);
    QTest::newRow("negative") << "-1" << false << qint64(-1);
    QTest::newRow("in-house top") << "9999.99" << true << qint64(99'999'900);
    QTest::newRow("in-house above") << "10000" << true << qint64(-1);
    QTest::newRow("contractor top") << "999999.99" << false << qint64(9'999'999'900);
    QTest::newRow("contractor above") << "1000000" << false << qint64(-1);
    QTest::newRow("currency symbol") << "$2.50" << false << qint64(25'000);
}

void TestJobGrids::typedAmounts() {
    QFETCH(QString, text);
    QFETCH(bool, inhouse);
    QFETCH(qint64, units);
    const std::optional<Money> value = ParseGridAmount(text, OperCellMaximum(inhouse), QStringLiteral("$"));
    QCOMPARE(value ? value->units() : qint64(-1), units);
}

void TestJobGrids::typedQuantities_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("quantity"); // -1: refused
    QTest::newRow("empty is 0") << "" << qint64(0);
    QTest::newRow("whole") << "4" << qint64(4);
    QTest::newRow("fraction") << "2.5" << qint64(-1);
    QTest::newRow("negative") << "-3" << qint64(-1);
    QTest::newRow("text") << "four" << qint64(-1);
}

void TestJobGrids::typedQuantities() {
    QFETCH(QString, text);
    QFETCH(qint64, quantity);
    QCOMPARE(ParseGridQuantity(text).value_or(-1), quantity);
}

void TestJobGrids::fixedCostInserts_data() {
    QTest::addColumn<QList<qint64>>("first");
    QTest::addColumn<int>("current"); // the grid row made current before the second pick
    QTest::addColumn<QList<qint64>>("second");
    QTest::addColumn<bool>("before");
    QTest::addColumn<QList<qint64>>("lines");
    QTest::newRow("into an empty list")
        << QList<qint64>{} << -1 << QList<qint64>{1, 2} << true << QList<qint64>{1, 2};
    QTest::newRow("before the first")
        << QList<qint64>{1, 2} << 0 << QList<qint64>{3} << true << QList<qint64>{3, 1, 2};
    QTest::newRow("after the last") << QList<qint64>{1, 2} << 1 << QList<qint64>{3, 4} << false
                                    << QList<qint64>{1, 2, 3, 4};
    QTest::newRow("several after the first")
        << QList<qint64>{1, 2} << 0 << QList<qint64>{3, 4} << false << QList<qint64>{1, 3, 4, 2};
    QTest::newRow("an item held is not added twice")
        << QList<qint64>{1, 2} << 1 << QList<qint64>{2, 5} << false << QList<qint64>{1, 2, 5};
}

void TestJobGrids::fixedCostInserts() {
    QFETCH(QList<qint64>, first);
    QFETCH(int, current);
    QFETCH(QList<qint64>, second);
    QFETCH(bool, before);
    QFETCH(QList<qint64>, lines);
    frmJob *window = editJobWith({QStringLiteral("A")});
    QStringList excluded;
    window->pickItems = [&, round = first.isEmpty() ? 1 : 0](const QStringList &exclude) mutable {
        excluded = exclude;
        return items(round++ == 0 ? first : second, before);
    };
    if (!first.isEmpty())
        click(window, "cmdMisc_0");
    child<QTableWidget>(window, QStringLiteral("sprMisc"))->setCurrentCell(current, 1);
    click(window, "cmdMisc_0");
    QCOMPARE(itemNumbers(window), lines);
    QStringList held;
    for (qint64 n : first)
        held.append(QString::number(n));
    QCOMPARE(excluded, held); // the picker is told what the job holds
    const auto *grid = child<QTableWidget>(window, QStringLiteral("sprMisc"));
    QCOMPARE(grid->rowCount(), lines.size());
    for (int r = 0; r < lines.size(); ++r) {
        QCOMPARE(grid->item(r, MiscDescCol)->text(), QStringLiteral("Item %1").arg(lines.at(r)));
        QCOMPARE(grid->item(r, MiscQtyCol)->text(), QStringLiteral("0"));
        QCOMPARE(grid->item(r, MiscTotalCol)->text(), QStringLiteral("$0.00"));
    }
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdMisc_1"))->isEnabled());
}

void TestJobGrids::fixedCostEditsAndTotals() {
    frmJob *window = editJobWith({QStringLiteral("A")});
    window->pickItems = [](const QStringList &) { return items({7}, false); };
    click(window, "cmdMisc_0");
    auto *grid = child<QTableWidget>(window, QStringLiteral("sprMisc"));
    grid->item(0, MiscQtyCol)->setText(QStringLiteral("4"));
    QCOMPARE(grid->item(0, MiscTotalCol)->text(), QStringLiteral("$28.00"));
    grid->item(0, MiscPriceCol)->setText(QStringLiteral("2.5"));
    QCOMPARE(window->miscRows().at(0).cost, Money::fromUnits(100'000));
    QCOMPARE(grid->item(0, MiscTotalCol)->text(), QStringLiteral("$10.00"));
    QCOMPARE(label(window, "lblCalc_Fixed"), QStringLiteral("10.00"));
    // The unit is text: the totals stay.
    grid->item(0, MiscUnitCol)->setText(QStringLiteral("box"));
    QCOMPARE(window->miscRows().at(0).unit, QStringLiteral("box"));
    QCOMPARE(window->miscRows().at(0).cost, Money::fromUnits(100'000));
    QCOMPARE(label(window, "lblCalc_Fixed"), QStringLiteral("10.00"));
    // A quantity that is not whole is refused: the cell keeps its value.
    grid->item(0, MiscQtyCol)->setText(QStringLiteral("1.5"));
    QCOMPARE(window->miscRows().at(0).quantity, 4);
    QCOMPARE(grid->item(0, MiscQtyCol)->text(), QStringLiteral("4"));
    // Typed cells are open outside Browse only.
    QVERIFY(grid->item(0, MiscQtyCol)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(grid->item(0, MiscTotalCol)->flags() & Qt::ItemIsEditable));
}

void TestJobGrids::removingTheOnlyLineDisablesMinus() {
    frmJob *window = editJobWith({QStringLiteral("A")});
    window->pickItems = [](const QStringList &) { return items({7}, false); };
    click(window, "cmdMisc_0");
    child<QTableWidget>(window, QStringLiteral("sprMisc"))->setCurrentCell(0, 1);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(window, "cmdMisc_1");
    QCOMPARE(window->miscRows().size(), 1);
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdMisc_1");
    QCOMPARE(recorder.texts(), (QStringList{"Delete item Item 7?", "Delete item Item 7?"}));
    QVERIFY(window->miscRows().isEmpty());
    QCOMPARE(child<QTableWidget>(window, QStringLiteral("sprMisc"))->rowCount(), 0);
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdMisc_1"))->isEnabled());
}

void TestJobGrids::operationInsertsAndRemovals_data() {
    QTest::addColumn<QStringList>("start");  // stored operations; * marks a note
    QTest::addColumn<QString>("action");     // "+D before", "+D after", "-"
    QTest::addColumn<int>("current");        // grid row made current
    QTest::addColumn<QStringList>("result"); // the rows afterwards; * marks a note
    QTest::newRow("insert before row 1")
        << QStringList{"A*", "B"} << "+D before" << 0 << QStringList{"D*", "A*", "B"};
    QTest::newRow("insert after the last")
        << QStringList{"A", "B*"} << "+D after" << 1 << QStringList{"A", "B*", "D*"};
    QTest::newRow("insert with no current row")
        << QStringList{"A", "B"} << "+D before" << -1 << QStringList{"A", "B", "D*"};
    QTest::newRow("empty catalogue note stages nothing")
        << QStringList{"A"} << "+B after" << 0 << QStringList{"A", "B"};
    QTest::newRow("remove a middle row")
        << QStringList{"A*", "B*", "C*"} << "-" << 1 << QStringList{"A*", "C*"};
    QTest::newRow("remove the only row") << QStringList{"A*"} << "-" << 0 << QStringList{};
}

void TestJobGrids::operationInsertsAndRemovals() {
    QFETCH(QStringList, start);
    QFETCH(QString, action);
    QFETCH(int, current);
    QFETCH(QStringList, result);
    QStringList names;
    for (const QString &s : start)
        names.append(QString(s).remove(QLatin1Char('*')));
    frmJob *window = editJobWith(names);
    for (int i = 0; i < start.size(); ++i)
        if (start.at(i).endsWith(QLatin1Char('*')))
            QVERIFY(window->setOperNote(i, QStringLiteral("note ") + names.at(i)));
    QStringList excluded;
    window->pickOperation = [&](const QStringList &exclude) {
        excluded = exclude;
        PickedOperation picked;
        picked.description = action.mid(1, 1);
        picked.operNo = m_opers.value(picked.description);
        picked.operType = QStringLiteral("I");
        picked.rate = Money::fromUnits(450'000);
        picked.defaultNotes = true;
        picked.before = action.endsWith(QLatin1String("before"));
        return picked;
    };
    auto *grid = child<QTableWidget>(window, QStringLiteral("sprOper"));
    grid->setCurrentCell(current, 1);
    if (current < 0)
        grid->setCurrentItem(nullptr);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, action.startsWith(QLatin1Char('+')) ? "cmdOper_0" : "cmdOper_1");
    QCOMPARE(operNames(window), result);
    QCOMPARE(grid->rowCount(), result.size());
    for (int r = 0; r < result.size(); ++r) {
        QCOMPARE(grid->item(r, OperSeqCol)->text(), QString::number(r + 1));
        QCOMPARE(grid->item(r, OperDescCol)->text(), QString(result.at(r)).remove(QLatin1Char('*')));
    }
    if (action.startsWith(QLatin1Char('+'))) {
        QStringList held;
        for (const QString &name : names)
            held.append(QString::number(m_opers.value(name)));
        QCOMPARE(excluded, held);
        QVERIFY(recorder.texts().isEmpty());
    } else {
        QCOMPARE(recorder.texts(),
                 QStringList{QStringLiteral("Delete operation %1?").arg(names.at(current))});
    }
    QCOMPARE(child<QPushButton>(window, QStringLiteral("cmdOper_1"))->isEnabled(), !result.isEmpty());
    // Nothing reaches the database before Save.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {m_jobNo}), start.size());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")), 0);
}

void TestJobGrids::removalRefusedWithTimeRecords() {
    frmJob *window = editJobWith({QStringLiteral("A"), QStringLiteral("B")});
    m_folder->exec(QStringLiteral("INSERT INTO TimeLog (JobNo, OperNo, Status) VALUES (?, ?, 'F')"),
                   {m_jobNo, m_opers["B"]});
    child<QTableWidget>(window, QStringLiteral("sprOper"))->setCurrentCell(1, 1);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdOper_1");
    QCOMPARE(recorder.texts(),
             QStringList{"Time Management record(s) exists for this job operation. You must delete all Time "
                         "Management\rrecords for this job operation before it can be deleted!"});
    QCOMPARE(recorder.last().title, QStringLiteral("Delete"));
    QCOMPARE(operNames(window), (QStringList{"A", "B"}));
}

void TestJobGrids::rateButtons() {
    frmJob *window = editJobWith({QStringLiteral("Drill")});
    auto *grid = child<QTableWidget>(window, QStringLiteral("sprOper"));
    grid->item(0, OperRateCol)->setText(QStringLiteral("45"));
    const QString perOperation = label(window, "lblJobShopCost");
    MessageRecorder recorder;
    // The button of the mode in force asks nothing and changes nothing.
    click(window, "cmdOperRate_1");
    QVERIFY(recorder.texts().isEmpty());
    QVERIFY(!window->oneRateMode());
    recorder.answer(QMessageBox::No);
    click(window, "cmdOperRate_0");
    QCOMPARE(recorder.texts(), QStringList{RateModeQuestion()});
    QVERIFY(!window->oneRateMode());
    QVERIFY(!grid->isColumnHidden(OperRateCol));
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdOperRate_0");
    QVERIFY(window->oneRateMode());
    QVERIFY(grid->isColumnHidden(OperRateCol));
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdOperRate_0"))->font().bold());
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdOperRate_1"))->font().bold());
    QCOMPARE(label(window, "lblJobShopCost"), perOperation); // no hours yet: 0 either way
    QVERIFY(!(grid->item(0, OperRateCol)->flags() & Qt::ItemIsEditable));
}

void TestJobGrids::typedCellsInTheWindow() {
    // Drill in-house 2.00 h at 45.00 on a job of 4: add Plate typed 60.00 and a line of 3 at 2.50.
    frmJob *window = editJobWith({QStringLiteral("Drill")});
    m_folder->exec(QStringLiteral("UPDATE JobOper SET OperTime_Amount = 2 WHERE JobNo = ?"), {m_jobNo});
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::Yes);
        click(window, "cmdCancel");
    }
    click(window, "cmdEdit");
    window->pickOperation = [this](const QStringList &) {
        PickedOperation p;
        p.operNo = m_opers["Plate"];
        p.description = QStringLiteral("Plate");
        p.operType = QStringLiteral("C");
        p.before = false;
        return p;
    };
    auto *grid = child<QTableWidget>(window, QStringLiteral("sprOper"));
    grid->setCurrentCell(0, 1);
    click(window, "cmdOper_0");
    QVERIFY(!(grid->item(0, OperTimeCol)->flags() & Qt::ItemIsEditable)); // hours come from the log
    QVERIFY(grid->item(1, OperTimeCol)->flags() & Qt::ItemIsEditable);
    grid->item(1, OperTimeCol)->setText(QStringLiteral("abc"));
    QCOMPARE(grid->item(1, OperTimeCol)->text(), QStringLiteral("0.00"));
    grid->item(1, OperTimeCol)->setText(QStringLiteral("60"));
    window->pickItems = [](const QStringList &) {
        PickedItems p = items({9}, false);
        p.unitPrices = {Money::fromUnits(25'000)};
        return p;
    };
    click(window, "cmdMisc_0");
    child<QTableWidget>(window, QStringLiteral("sprMisc"))->item(0, MiscQtyCol)->setText(QStringLiteral("3"));
    QCOMPARE(label(window, "lblCalc_OutContr"), QStringLiteral("60.00"));
    QCOMPARE(label(window, "lblCalc_Fixed"), QStringLiteral("7.50"));
    QCOMPARE(label(window, "lblJobShopCost"), QStringLiteral("39.3750"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdOperRate_0");
    QCOMPARE(label(window, "lblJobShopCost"), QStringLiteral("41.8750"));
}

void TestJobGrids::gridEditsStayInMemoryUntilSave() {
    frmJob *window = editJobWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Notes on A and C, a schedule bar on C: stored before Edit began.
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::Yes);
        click(window, "cmdCancel");
    }
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, 'a')"),
        {m_ids.at(0), m_jobNo});
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 3, 'c')"),
        {m_ids.at(2), m_jobNo});
    m_folder->exec(QStringLiteral("INSERT INTO JobOperSchedule (JobNo, SeqNo, OperNo) VALUES (?, 3, ?)"),
                   {m_jobNo, m_opers["C"]});
    window->optShow_Click(0);
    click(window, "cmdEdit");
    auto *grid = child<QTableWidget>(window, QStringLiteral("sprOper"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    grid->setCurrentCell(0, 1);
    click(window, "cmdOper_1");
    window->pickOperation = [this](const QStringList &) {
        PickedOperation p;
        p.operNo = m_opers["D"];
        p.description = QStringLiteral("D");
        p.operType = QStringLiteral("I");
        return p;
    };
    grid->setCurrentCell(1, 1);
    click(window, "cmdOper_0");
    QCOMPARE(operNames(window), (QStringList{"B", "C*", "D"}));
    recorder.clear();
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT SeqNo FROM JobOper WHERE JobNo = ? AND OperNo = ?"),
                          {m_jobNo, m_opers["D"]})
                 .toLongLong(),
             3);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT SeqNo FROM JobOperNote WHERE JobNo = ? AND OperNotes = 'c'"),
                          {m_jobNo})
                 .toLongLong(),
             2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote WHERE OperNotes = 'a'")), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT SeqNo FROM JobOperSchedule WHERE JobNo = ?"), {m_jobNo})
                 .toLongLong(),
             2);
}

void TestJobGrids::cancelledGridEditsWriteNothing() {
    frmJob *window = editJobWith({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    m_folder->exec(QStringLiteral("INSERT INTO JobOperSchedule (JobNo, SeqNo, OperNo) VALUES (?, 3, ?)"),
                   {m_jobNo, m_opers["C"]});
    auto *grid = child<QTableWidget>(window, QStringLiteral("sprOper"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    grid->setCurrentCell(0, 1);
    click(window, "cmdOper_1");
    window->pickOperation = [this](const QStringList &) {
        PickedOperation p;
        p.operNo = m_opers["D"];
        p.description = QStringLiteral("D");
        p.operType = QStringLiteral("I");
        p.defaultNotes = true;
        return p;
    };
    click(window, "cmdOper_0");
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(operNames(window), (QStringList{"A", "B", "C"}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {m_jobNo}), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT SeqNo FROM JobOperSchedule WHERE JobNo = ?"), {m_jobNo})
                 .toLongLong(),
             3);
}

void TestJobGrids::pickersOpenByNameAndAnswerThroughTheClient() {
    frmJob *window = editJobWith({QStringLiteral("A")});
    QStringList excludedOpers;
    QStringList excludedItems;
    // Stand-ins for the pickers of the estimates library, registered under their names.
    WindowCatalogue::instance().addDialog(QStringLiteral("frmInsOper"), QString(), [&](QWidget *parent) {
        auto *client = dynamic_cast<OperPickerClient *>(parent);
        QVERIFY(client);
        excludedOpers = client->pickerExcludedOperations();
        client->pickerOperationChosen(
            {m_opers["B"], QStringLiteral("B"), QStringLiteral("I"), Money(), false, false});
    });
    WindowCatalogue::instance().addDialog(QStringLiteral("frmInsItem"), QString(), [&](QWidget *parent) {
        auto *client = dynamic_cast<ItemPickerClient *>(parent);
        QVERIFY(client);
        excludedItems = client->pickerExcludedItems();
        client->pickerItemsChosen(items({3}, false));
    });
    child<QTableWidget>(window, QStringLiteral("sprOper"))->setCurrentCell(0, 1);
    click(window, "cmdOper_0");
    click(window, "cmdMisc_0");
    WindowCatalogue::instance().remove(QStringLiteral("frmInsOper"));
    WindowCatalogue::instance().remove(QStringLiteral("frmInsItem"));
    QCOMPARE(excludedOpers, QStringList{QString::number(m_opers["A"])});
    QCOMPARE(excludedItems, QStringList());
    QCOMPARE(operNames(window), (QStringList{"A", "B"}));
    QCOMPARE(itemNumbers(window), QList<qint64>{3});
}

QTEST_MAIN(TestJobGrids)
#include "tst_jobgrids.moc"
