#include "ColumnFit.h"
#include "CurrentUser.h"
#include "Globals.h"
#include "Grid.h"
#include "JobGridRules.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "RecordWindow.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"

#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

namespace {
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

// Where the record window puts new lines, for the table of cases below.
struct LinePlaces : RecordWindow {
    using RecordWindow::lineInsertPosition;
};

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
    void typedCells_data();
    void typedCells();
    void typedNumbersFollowTheLocale_data();
    void typedNumbersFollowTheLocale();

    void fixedCostInserts_data();
    void fixedCostInserts();
    void fixedCostEditsAndTotals();
    void removingTheOnlyLineDisablesMinus();
    void fixedCostLinesWrittenByItem();
    void operationInsertsAndRemovals_data();
    void operationInsertsAndRemovals();
    void removalRefusedWithTimeRecords();
    void rateButtons();
    void gridEditsStayInMemoryUntilSave();
    void cancelledGridEditsWriteNothing();
    void typedCellsInTheWindow();
    void pickersOpenByNameAndAnswerThroughTheClient();
    void notePictureAndCaptions();

private:
    frmJob *open();
    // A stored job with the named operations at 1..n (and these fixed-cost lines, by item number, of
    // quantity 1 at 2.00), shown in Edit mode.
    frmJob *editJobWith(const QStringList &names, const QList<qint64> &items = {});
    // The same job, stored only.
    void storeJobWith(const QStringList &names, const QList<qint64> &items = {});
    void withoutShowDollar() const;
    qint64 addJob() const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_acme = 0;
    qint64 m_jobNo = 0;
    QHash<QString, qint64> m_opers; // catalogue operations by name
    QList<qint64> m_ids;            // JobOper IDs of the job made by editJobWith
    QList<qint64> m_items;          // MiscItems 1..4 ("Item 1".."Item 4")
    QLocale m_locale;               // the default locale the test program started with
};

void TestJobGrids::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
    m_locale = QLocale();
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
    m_items.clear();
    for (int n = 1; n <= 4; ++n)
        m_items.append(m_folder->insert(QStringLiteral("INSERT INTO MiscItems (Description) VALUES (?)"),
                                        {QStringLiteral("Item %1").arg(n)}, QStringLiteral("ItemNo")));
    // Typed numbers are read in the user's locale: the cases are written for this one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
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
    QLocale::setDefault(m_locale);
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

void TestJobGrids::storeJobWith(const QStringList &names, const QList<qint64> &items) {
    m_jobNo = addJob();
    m_ids.clear();
    for (int i = 0; i < names.size(); ++i)
        m_ids.append(
            m_folder->insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, "
                                            "OperTime_Amount, Status) VALUES (?, ?, ?, 45, 0, ' ')"),
                             {m_jobNo, i + 1, m_opers.value(names.at(i))}, QStringLiteral("ID")));
    for (qint64 item : items)
        m_folder->exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, "
                                      "Quantity, CostAmount) VALUES (?, ?, 'ea', 2, 1, 2)"),
                       {m_jobNo, item});
}

frmJob *TestJobGrids::editJobWith(const QStringList &names, const QList<qint64> &items) {
    storeJobWith(names, items);
    frmJob *window = open();
    click(window, "cmdEdit");
    if (window->JobMode() != QLatin1String("Edit"))
        qFatal("no Edit mode");
    return window;
}

void TestJobGrids::withoutShowDollar() const {
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileJob")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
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
    Grid lines;
    lines.setColumns({GridColumn{QStringLiteral("Description"), QStringLiteral("Description")}});
    lines.setRowCount(count);
    lines.setCurrentCell(current, 0);
    QCOMPARE(LinePlaces::lineInsertPosition(&lines, before), position);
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
    storeJobWith({inhouse ? QStringLiteral("Drill") : QStringLiteral("Plate")}, {m_items.at(0)});
    m_folder->exec(QStringLiteral("UPDATE Job SET EstNo = ?, OneShopRate = ? WHERE JobNo = ?"),
                   {fromEstimate ? 12 : 0, oneRate ? 1 : 0, m_jobNo});
    if (!showDollar)
        withoutShowDollar();
    frmJob *window = this->open();
    if (!browse)
        click(window, "cmdEdit");
    QCOMPARE(window->JobMode(), browse ? QStringLiteral("Browse") : QStringLiteral("Edit"));
    const Grid *opers = grid(window, "sprOper");
    QCOMPARE(opers->isCellEditable(0, OperTimeCol), open.at(0));
    QCOMPARE(opers->isCellEditable(0, OperEstimatedCol), open.at(1));
    QCOMPARE(opers->isCellEditable(0, OperRateCol), open.at(2));
    for (int column : {OperSeqCol, OperDescCol, OperNoteCol, OperKindCol, OperStatusCol, OperUnitCol})
        QVERIFY(!opers->isCellEditable(0, column));
    const Grid *misc = grid(window, "sprMisc");
    for (int column : {MiscUnitCol, MiscPriceCol, MiscQtyCol})
        QCOMPARE(misc->isCellEditable(0, column), !browse);
    for (int column : {MiscNumberCol, MiscDescCol, MiscTotalCol})
        QVERIFY(!misc->isCellEditable(0, column));
}

void TestJobGrids::typedCells_data() {
    // The cell typed into: an in-house operation's own rate, a contractor's amount, a line's quantity.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value"); // amounts in ten-thousandths; -1: refused, the cell keeps its value
    QTest::newRow("empty is 0") << "rate"
                                << "" << qint64(0);
    QTest::newRow("not a number") << "rate"
                                  << "abc" << qint64(-1);
    QTest::newRow("negative") << "amount"
                              << "-1" << qint64(-1);
    QTest::newRow("in-house top") << "rate"
                                  << "9999.99" << qint64(99'999'900);
    QTest::newRow("in-house above") << "rate"
                                    << "10000" << qint64(-1);
    QTest::newRow("contractor top") << "amount"
                                    << "999999.99" << qint64(9'999'999'900);
    QTest::newRow("contractor above") << "amount"
                                      << "1000000" << qint64(-1);
    QTest::newRow("currency symbol") << "amount"
                                     << "$2.50" << qint64(25'000);
    QTest::newRow("quantity empty is 0") << "quantity"
                                         << "" << qint64(0);
    QTest::newRow("quantity whole") << "quantity"
                                    << "4" << qint64(4);
    QTest::newRow("quantity fraction") << "quantity"
                                       << "2.5" << qint64(-1);
    QTest::newRow("quantity negative") << "quantity"
                                       << "-3" << qint64(-1);
    QTest::newRow("quantity text") << "quantity"
                                   << "four" << qint64(-1);
}

void TestJobGrids::typedCells() {
    QFETCH(QString, cell);
    QFETCH(QString, text);
    QFETCH(qint64, value);
    // Drill at 45.00, Plate at 12.34, a line of 1: what each cell holds before the typing.
    storeJobWith({QStringLiteral("Drill"), QStringLiteral("Plate")}, {m_items.at(0)});
    m_folder->exec(QStringLiteral("UPDATE JobOper SET OperTime_Amount = 12.34 WHERE ID = ?"), {m_ids.at(1)});
    frmJob *window = this->open();
    click(window, "cmdEdit");
    const auto held = [&]() -> qint64 {
        if (cell == QLatin1String("rate"))
            return window->operRows().at(0).rate.units();
        if (cell == QLatin1String("amount"))
            return Money::fromDouble(window->operRows().at(1).timeAmount).units();
        return window->miscRows().at(0).quantity;
    };
    const qint64 before = held();
    if (cell == QLatin1String("quantity"))
        grid(window, "sprMisc")->editCell(0, MiscQtyCol, text);
    else if (cell == QLatin1String("rate"))
        grid(window, "sprOper")->editCell(0, OperRateCol, text);
    else
        grid(window, "sprOper")->editCell(1, OperTimeCol, text);
    QCOMPARE(held(), value < 0 ? before : value);
    // The cell shows what the line holds.
    const Grid *shown = grid(window, cell == QLatin1String("quantity") ? "sprMisc" : "sprOper");
    const int row = cell == QLatin1String("amount") ? 1 : 0;
    const int column = cell == QLatin1String("quantity") ? int(MiscQtyCol)
                       : cell == QLatin1String("rate")   ? int(OperRateCol)
                                                         : int(OperTimeCol);
    QCOMPARE(shown->text(row, column), cell == QLatin1String("quantity")
                                           ? QString::number(held())
                                           : Money::fromUnits(held()).formatNumber(2, QLocale()));
}

void TestJobGrids::typedNumbersFollowTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    // An outside contractor's amount, an in-house estimate and rate, a line's unit price and quantity.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("shown"); // the contractor's amount as its cell shows it
    QTest::newRow("C") << QLocale::c() << QStringList{"1234.5", "1.5", "47.25", "2.1234", "3"} << "1,234.50";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringList{"1,234.5", "1.5", "47.25", "2.1234", "3"} << "1,234.50";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                           << QStringList{"1.234,5", "1,5", "47,25", "2,1234", "3"} << "1.234,50";
}

void TestJobGrids::typedNumbersFollowTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, typed);
    QFETCH(QString, shown);
    QLocale::setDefault(locale);
    frmJob *window = editJobWith({QStringLiteral("Drill"), QStringLiteral("Plate")}, {m_items.at(0)});
    Grid *opers = grid(window, "sprOper");
    Grid *misc = grid(window, "sprMisc");
    QVERIFY(opers->editCell(1, OperTimeCol, typed.at(0)));
    QVERIFY(opers->editCell(0, OperEstimatedCol, typed.at(1)));
    QVERIFY(opers->editCell(0, OperRateCol, typed.at(2)));
    QVERIFY(misc->editCell(0, MiscPriceCol, typed.at(3)));
    QVERIFY(misc->editCell(0, MiscQtyCol, typed.at(4)));
    QCOMPARE(opers->text(1, OperTimeCol), shown);
    MessageRecorder recorder;
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    const auto stored = [&](const char *sql, qint64 key) {
        return Money::fromSql(m_folder->scalar(QString::fromLatin1(sql), {key})).units();
    };
    QCOMPARE(stored("SELECT OperTime_Amount FROM JobOper WHERE ID = ?", m_ids.at(1)), 12'345'000);
    QCOMPARE(stored("SELECT EstOper FROM JobOper WHERE ID = ?", m_ids.at(0)), 15'000);
    QCOMPARE(stored("SELECT OperShopRate FROM JobOper WHERE ID = ?", m_ids.at(0)), 472'500);
    QCOMPARE(stored("SELECT UnitPrice FROM JobMiscCost WHERE JobNo = ?", m_jobNo), 21'234);
    QCOMPARE(stored("SELECT Quantity FROM JobMiscCost WHERE JobNo = ?", m_jobNo), 30'000);
    QCOMPARE(stored("SELECT CostAmount FROM JobMiscCost WHERE JobNo = ?", m_jobNo), 63'702);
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
    grid(window, "sprMisc")->setCurrentCell(current, 1);
    click(window, "cmdMisc_0");
    QCOMPARE(itemNumbers(window), lines);
    QStringList held;
    for (qint64 n : first)
        held.append(QString::number(n));
    QCOMPARE(excluded, held); // the picker is told what the job holds
    const Grid *misc = grid(window, "sprMisc");
    QCOMPARE(misc->rowCount(), lines.size());
    for (int r = 0; r < lines.size(); ++r) {
        QCOMPARE(misc->text(r, MiscNumberCol), QString::number(r + 1));
        QCOMPARE(misc->text(r, MiscDescCol), QStringLiteral("Item %1").arg(lines.at(r)));
        QCOMPARE(misc->text(r, MiscQtyCol), QStringLiteral("0"));
        QCOMPARE(misc->text(r, MiscTotalCol), QStringLiteral("0.00"));
        QCOMPARE(misc->rowKey(r), lines.at(r));
    }
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdMisc_1"))->isEnabled());
}

void TestJobGrids::fixedCostEditsAndTotals() {
    frmJob *window = editJobWith({QStringLiteral("A")});
    window->pickItems = [](const QStringList &) { return items({7}, false); };
    click(window, "cmdMisc_0");
    Grid *misc = grid(window, "sprMisc");
    QVERIFY(misc->editCell(0, MiscQtyCol, QStringLiteral("4")));
    QCOMPARE(misc->text(0, MiscTotalCol), QStringLiteral("28.00"));
    QVERIFY(misc->editCell(0, MiscPriceCol, QStringLiteral("2.5")));
    QCOMPARE(window->miscRows().at(0).cost, Money::fromUnits(100'000));
    QCOMPARE(misc->text(0, MiscPriceCol), QStringLiteral("2.5000"));
    QCOMPARE(misc->text(0, MiscTotalCol), QStringLiteral("10.00"));
    QCOMPARE(label(window, "lblCalc_Fixed"), QStringLiteral("10.00"));
    // The unit is text: the totals stay.
    QVERIFY(misc->editCell(0, MiscUnitCol, QStringLiteral("box")));
    QCOMPARE(window->miscRows().at(0).unit, QStringLiteral("box"));
    QCOMPARE(window->miscRows().at(0).cost, Money::fromUnits(100'000));
    QCOMPARE(label(window, "lblCalc_Fixed"), QStringLiteral("10.00"));
    // A quantity that is not whole is refused: the cell keeps its value.
    QVERIFY(!misc->editCell(0, MiscQtyCol, QStringLiteral("1.5")));
    QCOMPARE(window->miscRows().at(0).quantity, 4);
    QCOMPARE(misc->text(0, MiscQtyCol), QStringLiteral("4"));
    // A total beyond what an amount holds is refused with a message: the line keeps what it had.
    QVERIFY(misc->editCell(0, MiscPriceCol, QStringLiteral("999999.99")));
    MessageRecorder recorder;
    misc->editCell(0, MiscQtyCol, QStringLiteral("999999999"));
    QCOMPARE(recorder.texts(), QStringList{FixedCostTooLargeMessage()});
    QCOMPARE(window->miscRows().at(0).quantity, 4);
    QCOMPARE(misc->text(0, MiscQtyCol), QStringLiteral("4"));
    QCOMPARE(window->miscRows().at(0).cost, Money::fromUnits(39'999'999'600));
    // Typed cells are open outside Browse only.
    QVERIFY(misc->isCellEditable(0, MiscQtyCol));
    QVERIFY(!misc->isCellEditable(0, MiscTotalCol));
}

void TestJobGrids::removingTheOnlyLineDisablesMinus() {
    frmJob *window = editJobWith({QStringLiteral("A")});
    window->pickItems = [](const QStringList &) { return items({7}, false); };
    click(window, "cmdMisc_0");
    grid(window, "sprMisc")->setCurrentCell(0, 1);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(window, "cmdMisc_1");
    QCOMPARE(window->miscRows().size(), 1);
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdMisc_1");
    QCOMPARE(recorder.texts(), (QStringList{"Delete item Item 7?", "Delete item Item 7?"}));
    QVERIFY(window->miscRows().isEmpty());
    QCOMPARE(grid(window, "sprMisc")->rowCount(), 0);
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdMisc_1"))->isEnabled());
}

void TestJobGrids::fixedCostLinesWrittenByItem() {
    // Items 1, 2 and 3 stored: 1 gets a new quantity, 2 goes and comes back, 3 stays, 4 is new.
    frmJob *window = editJobWith({QStringLiteral("A")}, {m_items.at(0), m_items.at(1), m_items.at(2)});
    // Only the line taken out may be deleted: the others are kept by their item number.
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobMiscCost"), QStringLiteral("DELETE"),
                          QStringLiteral("kept line deleted"),
                          QStringLiteral("OLD.ItemNo <> %1").arg(m_items.at(1)), &error),
             qPrintable(error));
    Grid *misc = grid(window, "sprMisc");
    QVERIFY(misc->editCell(0, MiscQtyCol, QStringLiteral("5")));
    misc->setCurrentCell(1, 1);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdMisc_1");
    QCOMPARE(itemNumbers(window), (QList<qint64>{m_items.at(0), m_items.at(2)}));
    window->pickItems = [this](const QStringList &) { return items({m_items.at(1), m_items.at(3)}, false); };
    click(window, "cmdMisc_0");
    QCOMPARE(itemNumbers(window),
             (QList<qint64>{m_items.at(0), m_items.at(2), m_items.at(1), m_items.at(3)}));
    recorder.clear();
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT ItemNo, Quantity FROM JobMiscCost WHERE JobNo = ? ORDER BY ItemNo"),
        {m_jobNo});
    QList<qint64> stored;
    while (q.next())
        stored << q.value(0).toLongLong() << qint64(q.value(1).toDouble());
    QCOMPARE(stored, (QList<qint64>{m_items.at(0), 5, m_items.at(1), 0, m_items.at(2), 1, m_items.at(3), 0}));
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
    Grid *opers = grid(window, "sprOper");
    opers->setCurrentCell(current, 1);
    if (current < 0)
        opers->setCurrentIndex(QModelIndex());
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, action.startsWith(QLatin1Char('+')) ? "cmdOper_0" : "cmdOper_1");
    QCOMPARE(operNames(window), result);
    QCOMPARE(opers->rowCount(), result.size());
    for (int r = 0; r < result.size(); ++r) {
        QCOMPARE(opers->text(r, OperSeqCol), QString::number(r + 1));
        QCOMPARE(opers->text(r, OperDescCol), QString(result.at(r)).remove(QLatin1Char('*')));
        QCOMPARE(opers->value(r, OperNoteCol).isNull(), !result.at(r).endsWith(QLatin1Char('*')));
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
    grid(window, "sprOper")->setCurrentCell(1, 1);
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
    Grid *opers = grid(window, "sprOper");
    QVERIFY(opers->isCellEditable(0, OperRateCol));
    QVERIFY(opers->editCell(0, OperRateCol, QStringLiteral("45")));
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
    QVERIFY(!opers->isColumnHidden(OperRateCol));
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdOperRate_0");
    QVERIFY(window->oneRateMode());
    QVERIFY(opers->isColumnHidden(OperRateCol));
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdOperRate_0"))->font().bold());
    QVERIFY(!child<QPushButton>(window, QStringLiteral("cmdOperRate_1"))->font().bold());
    QCOMPARE(label(window, "lblJobShopCost"), perOperation); // no hours yet: 0 either way
    QVERIFY(!opers->isCellEditable(0, OperRateCol));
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
    Grid *opers = grid(window, "sprOper");
    opers->setCurrentCell(0, 1);
    click(window, "cmdOper_0");
    QVERIFY(!opers->isCellEditable(0, OperTimeCol)); // hours come from the log
    QVERIFY(opers->isCellEditable(1, OperTimeCol));
    QVERIFY(!opers->editCell(1, OperTimeCol, QStringLiteral("abc")));
    QCOMPARE(opers->text(1, OperTimeCol), QStringLiteral("0.00"));
    QVERIFY(opers->editCell(1, OperTimeCol, QStringLiteral("60")));
    window->pickItems = [](const QStringList &) {
        PickedItems p = items({9}, false);
        p.unitPrices = {Money::fromUnits(25'000)};
        return p;
    };
    click(window, "cmdMisc_0");
    QVERIFY(grid(window, "sprMisc")->editCell(0, MiscQtyCol, QStringLiteral("3")));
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
    Grid *opers = grid(window, "sprOper");
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    opers->setCurrentCell(0, 1);
    click(window, "cmdOper_1");
    window->pickOperation = [this](const QStringList &) {
        PickedOperation p;
        p.operNo = m_opers["D"];
        p.description = QStringLiteral("D");
        p.operType = QStringLiteral("I");
        return p;
    };
    opers->setCurrentCell(1, 1);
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
    Grid *opers = grid(window, "sprOper");
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    opers->setCurrentCell(0, 1);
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
    grid(window, "sprOper")->setCurrentCell(0, 1);
    click(window, "cmdOper_0");
    click(window, "cmdMisc_0");
    WindowCatalogue::instance().remove(QStringLiteral("frmInsOper"));
    WindowCatalogue::instance().remove(QStringLiteral("frmInsItem"));
    QCOMPARE(excludedOpers, QStringList{QString::number(m_opers["A"])});
    QCOMPARE(excludedItems, QStringList());
    QCOMPARE(operNames(window), (QStringList{"A", "B"}));
    QCOMPARE(itemNumbers(window), QList<qint64>{3});
}

// The note column shows the note picture for an operation with a note and nothing without; the
// status column a picture for every operation; only the narrow marker columns go without a
// caption, and no caption is cut short.
void TestJobGrids::notePictureAndCaptions() {
    storeJobWith({QStringLiteral("A"), QStringLiteral("B")}, {m_items.at(0)});
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, ?)"),
        {m_ids.at(0), m_jobNo, QStringLiteral("Deburr all edges")});
    frmJob *window = open();
    QVERIFY(window->goToRecord(m_jobNo));
    Grid *opers = grid(window, "sprOper");
    QCOMPARE(opers->rowCount(), 2);
    QVERIFY(!opers->model()->index(0, OperNoteCol).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(opers->model()->index(1, OperNoteCol).data(Qt::DecorationRole).isNull());
    for (int row : {0, 1}) {
        QVERIFY(opers->model()->index(row, OperNoteCol).data(Qt::DisplayRole).toString().isEmpty());
        QVERIFY(!opers->value(row, OperStatusCol).value<QIcon>().isNull());
    }

    for (Grid *shown : {opers, grid(window, "sprMisc")}) {
        ColumnFit::of(shown)->fitNow();
        for (int c = 0; c < shown->columnCount(); ++c) {
            if (shown->isColumnHidden(c))
                continue;
            const QString caption = shown->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(!caption.trimmed().isEmpty() || shown->column(c).marker,
                     qPrintable(shown->objectName() + u' ' + shown->column(c).name));
            const QHeaderView *header = shown->horizontalHeader();
            if (header->sectionResizeMode(c) == QHeaderView::Interactive)
                QVERIFY2(shown->columnWidth(c) >= header->fontMetrics().horizontalAdvance(caption),
                         qPrintable(caption));
        }
    }
}

QTEST_MAIN(TestJobGrids)
#include "tst_jobgrids.moc"
