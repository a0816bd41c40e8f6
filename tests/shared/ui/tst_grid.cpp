#include "ColumnFit.h"
#include "DateText.h"
#include "Grid.h"
#include "RowReader.h"
#include "TestProgramFolder.h"

#include <QApplication>
#include <QHeaderView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

enum Col { Desc, Price, Hours, Qty, Total, Done };

QList<GridColumn> lineColumns() {
    GridColumn desc{QStringLiteral("Description"), QStringLiteral("Description")};
    desc.maxLength = 30;
    GridColumn price{QStringLiteral("UnitPrice"), QStringLiteral("Unit Price"), GridType::Money};
    GridColumn hours{QStringLiteral("Hours"), QStringLiteral("Hours"), GridType::Hours};
    GridColumn qty{QStringLiteral("Qty"), QStringLiteral("Qty"), GridType::Integer};
    GridColumn total{QStringLiteral("Total"), QStringLiteral("Total"), GridType::Money};
    total.readOnly = true;
    GridColumn done{QStringLiteral("Done"), QStringLiteral("Done"), GridType::Check};
    return {desc, price, hours, qty, total, done};
}

// Rows keyed 10, 20, 30...; each row's note, text and quantity name its key, so a row that
// lost its payload on the way shows at once.
void fillKeyed(Grid &grid, int rows) {
    grid.setColumns(lineColumns());
    grid.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const qint64 key = (row + 1) * 10;
        grid.setRowKey(row, key);
        grid.setRowData(row, QStringLiteral("Note"), QStringLiteral("note %1").arg(key));
        grid.setValue(row, Desc, QStringLiteral("line %1").arg(key));
        grid.setValue(row, Qty, key);
    }
}

QList<qint64> keysInOrder(const Grid &grid) {
    QList<qint64> keys;
    for (int row = 0; row < grid.rowCount(); ++row)
        keys.append(grid.rowKey(row));
    return keys;
}

void showActive(QWidget &widget) {
    widget.resize(700, 300);
    widget.show();
    widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
}

QLineEdit *openEditor() {
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void payloadFollowsRows_data();
    void payloadFollowsRows();
    void rowOfKey();

    void lockedCellRefusesEdit_data();
    void lockedCellRefusesEdit();
    void codeFillsLockedCellsSilently();

    void typedText_data();
    void typedText();
    void typedValues_data();
    void typedValues();

    void commitPendingTakesOpenEdit();
    void commitPendingKeepsRefusedText();
    void enterCommitsAndMoves_data();
    void enterCommitsAndMoves();
    void deleteClearsUnlockedCell();
    void tickByClick();
    void moveSignals();

    void loadRowsFromQuery_data();
    void loadRowsFromQuery();
    void loadRowsLeavesNothingOfAFailedRead();
    void loadRowsFillsComputedCellsInOneReset();
    void setRowsMatchesCellByCellFill_data();
    void setRowsMatchesCellByCellFill();

    void columnsFitCaptionsAndValues_data();
    void columnsFitCaptionsAndValues();
    void narrowedColumnGrowsBack();
    void widestOfManyRowsIsFitted_data();
    void widestOfManyRowsIsFitted();
    void shownTextFollowsValueAndLocale();
    void rowNumbersFollowRowsAndFont();
    void listCellOffersItsEntries();
    void datesAndPictures_data();
    void datesAndPictures();
    void cellsLookAsTheStyleDrawsThem_data();
    void cellsLookAsTheStyleDrawsThem();
};

void TestGrid::cleanup() {
    QLocale::setDefault(QLocale::c());
}

void TestGrid::payloadFollowsRows_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<qint64>>("keys");
    // clang-format off
    QTest::newRow("insert in the middle") << QStringList{"insert 2"} << QList<qint64>{10, 20, 0, 30, 40};
    QTest::newRow("insert at the top") << QStringList{"insert 0"} << QList<qint64>{0, 10, 20, 30, 40};
    QTest::newRow("append") << QStringList{"insert 4"} << QList<qint64>{10, 20, 30, 40, 0};
    QTest::newRow("remove first") << QStringList{"remove 0"} << QList<qint64>{20, 30, 40};
    QTest::newRow("remove last") << QStringList{"remove 3"} << QList<qint64>{10, 20, 30};
    QTest::newRow("move down") << QStringList{"move 0 2"} << QList<qint64>{20, 30, 10, 40};
    QTest::newRow("move to the end") << QStringList{"move 1 3"} << QList<qint64>{10, 30, 40, 20};
    QTest::newRow("move up") << QStringList{"move 3 1"} << QList<qint64>{10, 40, 20, 30};
    QTest::newRow("move to the top") << QStringList{"move 2 0"} << QList<qint64>{30, 10, 20, 40};
    QTest::newRow("mixed") << QStringList{"insert 1", "move 4 0", "remove 3", "move 0 3"}
                           << QList<qint64>{10, 0, 30, 40};
    QTest::newRow("out of range is nothing") << QStringList{"move 0 9", "remove 7"} << QList<qint64>{10, 20, 30, 40};
    // clang-format on
}

void TestGrid::payloadFollowsRows() {
    QFETCH(QStringList, steps);
    QFETCH(QList<qint64>, keys);
    Grid grid;
    fillKeyed(grid, 4);
    grid.setCellLocked(1, Price, true); // the row keyed 20
    grid.setRowColor(2, Qt::yellow);    // the row keyed 30
    for (const QString &step : steps) {
        const QStringList word = step.split(u' ');
        if (word[0] == u"insert")
            grid.insertRow(word[1].toInt());
        else if (word[0] == u"remove")
            grid.removeRow(word[1].toInt());
        else
            grid.moveRow(word[1].toInt(), word[2].toInt());
    }
    QCOMPARE(keysInOrder(grid), keys);
    for (int row = 0; row < grid.rowCount(); ++row) {
        const qint64 key = grid.rowKey(row);
        if (key == 0) {
            QVERIFY(grid.rowData(row, QStringLiteral("Note")).isNull());
            QVERIFY(grid.value(row, Desc).isNull());
            QVERIFY(grid.value(row, Qty).isNull());
        } else {
            QCOMPARE(grid.rowData(row, QStringLiteral("Note")).toString(),
                     QStringLiteral("note %1").arg(key));
            QCOMPARE(grid.text(row, Desc), QStringLiteral("line %1").arg(key));
            QCOMPARE(grid.integer(row, Qty), key);
            QCOMPARE(grid.rowOfKey(key), row);
        }
        QCOMPARE(grid.isCellLocked(row, Price), key == 20);
        QCOMPARE(grid.model()->index(row, Desc).data(Qt::BackgroundRole).value<QColor>() ==
                     QColor(Qt::yellow),
                 key == 30);
    }
}

void TestGrid::rowOfKey() {
    Grid grid;
    fillKeyed(grid, 5);
    const qint64 big = (qint64(1) << 40) + 7; // beyond 32 bits
    grid.setRowKey(3, big);
    QCOMPARE(grid.rowOfKey(big), 3);
    QCOMPARE(grid.rowOfKey(40), -1);
    grid.moveRow(3, 0);
    QCOMPARE(grid.rowOfKey(big), 0);
    QCOMPARE(grid.rowOfKey(10), 1);
    grid.removeRow(1);
    QCOMPARE(grid.rowOfKey(10), -1);
    QCOMPARE(grid.rowOfKey(20), 1);
    // A row without a key yet is never found, and a repeated key finds its first row.
    grid.appendRow();
    QCOMPARE(grid.rowOfKey(0), -1);
    grid.setRowKey(4, 20);
    QCOMPARE(grid.rowOfKey(20), 1);
    grid.moveRow(4, 0);
    QCOMPARE(grid.rowOfKey(20), 0);
    grid.clearRows();
    QCOMPARE(grid.rowOfKey(20), -1);
}

void TestGrid::lockedCellRefusesEdit_data() {
    QTest::addColumn<QString>("lock");
    QTest::addColumn<int>("column");
    QTest::newRow("cell, money") << "cell" << int(Price);
    QTest::newRow("cell, text") << "cell" << int(Desc);
    QTest::newRow("column, integer") << "column" << int(Qty);
    QTest::newRow("column, hours") << "column" << int(Hours);
    QTest::newRow("grid") << "grid" << int(Price);
    QTest::newRow("read-only column") << "none" << int(Total);
    QTest::newRow("cell, tick") << "cell" << int(Done);
}

void TestGrid::lockedCellRefusesEdit() {
    QFETCH(QString, lock);
    QFETCH(int, column);
    Grid grid;
    fillKeyed(grid, 3);
    grid.setValue(1, column, QStringLiteral("7"));
    const QVariant before = grid.value(1, column);
    if (lock == u"cell")
        grid.setCellLocked(1, column, true);
    else if (lock == u"column")
        grid.setColumnLocked(column, true);
    else if (lock == u"grid")
        grid.setLocked(true);
    QSignalSpy changed(&grid, &Grid::cellChanged);
    showActive(grid);

    QVERIFY(!grid.isCellEditable(1, column));
    const QModelIndex cell = grid.model()->index(1, column);
    QVERIFY(!(cell.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));

    // Through the view: typing, F2, a double click and Delete open nothing and change nothing.
    grid.setCurrentCell(1, column);
    QTest::keyClick(&grid, Qt::Key_5);
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    QTest::keyClick(&grid, Qt::Key_Delete);
    QVERIFY(!grid.isEditing());
    // Through the API and the model.
    QVERIFY(!grid.editCell(1, column, QStringLiteral("9")));
    QVERIFY(!grid.editCell(1, column, QVariant()));
    QVERIFY(!grid.model()->setData(cell, QStringLiteral("9"), Qt::EditRole));
    QVERIFY(!grid.model()->setData(cell, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(grid.value(1, column), before);
    QCOMPARE(changed.count(), 0);

    // The lock is where it was put: the row above still takes edits, unless the lock is wider.
    const bool wide = lock != u"cell";
    QCOMPARE(grid.editCell(0, column, QStringLiteral("1")), !wide);
    if (lock == u"grid") {
        grid.setLocked(false);
        QVERIFY(grid.editCell(1, column, QStringLiteral("1")));
    }
}

void TestGrid::codeFillsLockedCellsSilently() {
    // Browse mode shows records in a locked grid; loading them is not an edit.
    Grid grid;
    fillKeyed(grid, 2);
    grid.setLocked(true);
    QSignalSpy changed(&grid, &Grid::cellChanged);
    grid.setValue(0, Price, Money::fromUnits(125000));
    grid.setValue(0, Total, 3.5);
    QCOMPARE(grid.money(0, Price), Money::fromUnits(125000));
    QCOMPARE(grid.money(0, Total), Money::fromUnits(35000));
    QCOMPARE(changed.count(), 0);
}

void TestGrid::typedText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<GridColumn>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");

    const GridColumn money{QStringLiteral("M"), QString(), GridType::Money};
    GridColumn money4 = money;
    money4.decimals = 4;
    GridColumn moneyPositive = money;
    moneyPositive.allowNegative = false;
    GridColumn moneyRange = money;
    moneyRange.minimum = -9999999;
    moneyRange.maximum = 9999999;
    const GridColumn hours{QStringLiteral("H"), QString(), GridType::Hours};
    GridColumn hoursPositive = hours;
    hoursPositive.allowNegative = false;
    const GridColumn integer{QStringLiteral("I"), QString(), GridType::Integer};
    GridColumn percent = integer;
    percent.minimum = 0;
    percent.maximum = 100;
    GridColumn text{QStringLiteral("T"), QString()};
    text.maxLength = 5;
    const GridColumn tick{QStringLiteral("C"), QString(), GridType::Check};
    GridColumn quantity{QStringLiteral("Q"), QString(), GridType::Quantity};
    quantity.allowNegative = false;
    quantity.maximum = 9999999;
    const GridColumn list{QStringLiteral("L"), QString(), GridType::List};

    // clang-format off
    QTest::newRow("money") << "en_US" << money << "1234.5" << true << "1,234.50";
    QTest::newRow("money, symbol and grouping") << "en_US" << money << "$1,234.567" << true << "1,234.57";
    QTest::newRow("money, half up") << "en_US" << money << "0.125" << true << "0.13";
    QTest::newRow("money, negative in parentheses") << "en_US" << money << "(12)" << true << "-12.00";
    QTest::newRow("money, minus") << "en_US" << money << " -0.5 " << true << "-0.50";
    QTest::newRow("money, 4 decimals") << "en_US" << money4 << "1.23456" << true << "1.2346";
    QTest::newRow("money, rounded once") << "en_US" << money << "1.00499" << true << "1.00";
    QTest::newRow("money, German") << "de_DE" << money << "1.234,5" << true << "1.234,50";
    QTest::newRow("money, German with point") << "de_DE" << money << "2.5" << true << "2,50";
    QTest::newRow("money, empty") << "en_US" << money << "  " << true << "";
    QTest::newRow("money, letters") << "en_US" << money << "12a" << false << "";
    QTest::newRow("money, two points") << "en_US" << money << "1.2.3" << false << "";
    QTest::newRow("money, too large") << "en_US" << money << "99999999999999999" << false << "";
    QTest::newRow("money, negative refused") << "en_US" << moneyPositive << "-1" << false << "";
    QTest::newRow("money, zero allowed") << "en_US" << moneyPositive << "0" << true << "0.00";
    QTest::newRow("money, largest whole part") << "en_US" << moneyRange << "9999999.99" << true << "9,999,999.99";
    QTest::newRow("money, smallest whole part") << "en_US" << moneyRange << "-9999999.99" << true << "-9,999,999.99";
    QTest::newRow("money, beyond the range") << "en_US" << moneyRange << "10000000" << false << "";
    QTest::newRow("hours") << "en_US" << hours << "7.5" << true << "7.50";
    QTest::newRow("hours, rounded") << "en_US" << hours << "1.005" << true << "1.01";
    QTest::newRow("hours, rounded once") << "en_US" << hours << "1.00499" << true << "1.00";
    QTest::newRow("hours, grouped") << "en_US" << hours << "1234.25" << true << "1,234.25";
    QTest::newRow("hours, German") << "de_DE" << hours << "2,25" << true << "2,25";
    QTest::newRow("hours, currency") << "en_US" << hours << "$3" << false << "";
    QTest::newRow("hours, exponent") << "en_US" << hours << "1e3" << false << "";
    QTest::newRow("hours, negative refused") << "en_US" << hoursPositive << "-0.25" << false << "";
    QTest::newRow("integer") << "en_US" << integer << "42" << true << "42";
    QTest::newRow("integer, largest") << "en_US" << integer << "9223372036854775807" << true << "9223372036854775807";
    QTest::newRow("integer, smallest") << "en_US" << integer << "-9223372036854775808" << true << "-9223372036854775808";
    QTest::newRow("integer, beyond largest") << "en_US" << integer << "9223372036854775808" << false << "";
    QTest::newRow("integer, beyond smallest") << "en_US" << integer << "-9223372036854775809" << false << "";
    QTest::newRow("integer, fraction") << "en_US" << integer << "12.5" << false << "";
    QTest::newRow("integer, letters") << "en_US" << integer << "x1" << false << "";
    QTest::newRow("integer, in range") << "en_US" << percent << "100" << true << "100";
    QTest::newRow("integer, above range") << "en_US" << percent << "101" << false << "";
    QTest::newRow("integer, below range") << "en_US" << percent << "-1" << false << "";
    QTest::newRow("text") << "en_US" << text << "abcde" << true << "abcde";
    QTest::newRow("text, too long") << "en_US" << text << "abcdef" << false << "";
    QTest::newRow("tick") << "en_US" << tick << "1" << true << "1";
    QTest::newRow("tick, other text") << "en_US" << tick << "yes" << false << "0";
    QTest::newRow("quantity") << "en_US" << quantity << "1234.5" << true << "1,234.50";
    QTest::newRow("quantity, largest") << "en_US" << quantity << "9999999.99" << true << "9,999,999.99";
    QTest::newRow("quantity, too large") << "en_US" << quantity << "10000000" << false << "";
    QTest::newRow("quantity, negative refused") << "en_US" << quantity << "-1" << false << "";
    QTest::newRow("quantity, German") << "de_DE" << quantity << "2,5" << true << "2,50";
    QTest::newRow("list, an entry") << "en_US" << list << "Bob's Part" << true << "Bob's Part";
    QTest::newRow("list, spelt as listed") << "en_US" << list << "machining" << true << "Machining";
    QTest::newRow("list, not listed") << "en_US" << list << "Freight" << false << "";
    QTest::newRow("list, emptied") << "en_US" << list << "" << true << "";
    // clang-format on
}

void TestGrid::typedText() {
    QFETCH(QString, locale);
    QFETCH(GridColumn, column);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(locale));
    Grid grid;
    grid.setColumns({column});
    grid.setColumnChoices(0, {QStringLiteral("Machining"), QStringLiteral("Bob's Part")});
    grid.setRowCount(1);
    QSignalSpy changed(&grid, &Grid::cellChanged);

    QCOMPARE(grid.editCell(0, 0, typed), accepted);
    QCOMPARE(grid.text(0, 0), shown);
    QCOMPARE(changed.count(), accepted && !shown.isEmpty() && shown != u"0" ? 1 : 0);

    // Typed into the view, the same text does the same; refused text keeps the editor open.
    grid.setValue(0, 0, QVariant());
    if (column.type == GridType::Check || column.type == GridType::List)
        return;
    showActive(grid);
    grid.setCurrentCell(0, 0);
    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit *editor = openEditor();
    QVERIFY(editor);
    editor->setText(typed);
    if (editor->text() != typed) // the editor itself keeps to the column's length
        return;
    QCOMPARE(grid.commitPending(), accepted);
    QCOMPARE(grid.isEditing(), !accepted);
    QCOMPARE(grid.text(0, 0), shown);
}

void TestGrid::typedValues_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("money as Money") << int(Price) << QVariant::fromValue(Money::fromUnits(-15)) << true << "0.00";
    QTest::newRow("money as a double") << int(Price) << QVariant(2.675) << true << "2.68";
    QTest::newRow("hours as a double") << int(Hours) << QVariant(0.125) << true << "0.13";
    QTest::newRow("integer, 64-bit") << int(Qty) << QVariant(qint64(1) << 50) << true << "1125899906842624";
    QTest::newRow("integer, huge double") << int(Qty) << QVariant(1e19) << false << "10";
    QTest::newRow("hours, not a number") << int(Hours) << QVariant(qQNaN()) << false << "";
    // clang-format on
}

void TestGrid::typedValues() {
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Grid grid;
    fillKeyed(grid, 1);
    QCOMPARE(grid.editCell(0, column, value), accepted);
    QCOMPARE(grid.text(0, column), shown);
}

void TestGrid::commitPendingTakesOpenEdit() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Grid grid;
    fillKeyed(grid, 3);
    grid.setValue(1, Price, Money::fromUnits(10000));
    showActive(grid);
    QSignalSpy changed(&grid, &Grid::cellChanged);

    // Typing over a cell starts editing with what was typed.
    grid.setCurrentCell(1, Price);
    QTest::keyClicks(&grid, QStringLiteral("1"));
    QVERIFY(grid.isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.5"));
    QCOMPARE(openEditor()->text(), QStringLiteral("12.5"));
    QCOMPARE(grid.money(1, Price), Money::fromUnits(10000));
    QCOMPARE(changed.count(), 0);

    QVERIFY(grid.commitPending());
    QVERIFY(!grid.isEditing());
    QCOMPARE(grid.money(1, Price), Money::fromUnits(125000));
    QCOMPARE(grid.text(1, Price), QStringLiteral("12.50"));
    QCOMPARE(changed.count(), 1);
    const QList<QVariant> args = changed.takeFirst();
    QCOMPARE(args.at(0).toInt(), 1);
    QCOMPARE(args.at(1).toInt(), int(Price));
    QCOMPARE(args.at(2).value<Money>(), Money::fromUnits(10000));
    QCOMPARE(args.at(3).value<Money>(), Money::fromUnits(125000));

    // Nothing open: nothing to do.
    QVERIFY(grid.commitPending());
    // An editor closed unchanged keeps more decimals than typing would give.
    grid.setValue(2, Price, Money::fromUnits(12345));
    grid.setCurrentCell(2, Price);
    QTest::keyClick(&grid, Qt::Key_F2);
    QCOMPARE(openEditor()->text(), QStringLiteral("1.2345"));
    QVERIFY(grid.commitPending());
    QCOMPARE(grid.money(2, Price), Money::fromUnits(12345));
    QCOMPARE(changed.count(), 0);
}

void TestGrid::commitPendingKeepsRefusedText() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Grid grid;
    fillKeyed(grid, 2);
    showActive(grid);
    QSignalSpy refused(&grid, &Grid::editRefused);
    QSignalSpy changed(&grid, &Grid::cellChanged);
    grid.setCurrentCell(0, Qty);
    QTest::keyClicks(&grid, QStringLiteral("9"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99999999999999999999"));

    QVERIFY(!grid.commitPending());
    QVERIFY(grid.isEditing());
    QCOMPARE(openEditor()->text(), QStringLiteral("999999999999999999999"));
    QCOMPARE(grid.integer(0, Qty), qint64(10));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(2).toString(), QStringLiteral("999999999999999999999"));

    // Corrected, it goes in.
    openEditor()->setText(QStringLiteral("-3"));
    QVERIFY(grid.commitPending());
    QCOMPARE(grid.integer(0, Qty), qint64(-3));
    QCOMPARE(changed.count(), 1);

    // Escape abandons an edit; locking the grid abandons it too.
    grid.setCurrentCell(1, Qty);
    QTest::keyClicks(&grid, QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!grid.isEditing());
    QCOMPARE(grid.integer(1, Qty), qint64(20));
    QTest::keyClicks(&grid, QStringLiteral("6"));
    QVERIFY(grid.isEditing());
    grid.setLocked(true);
    QVERIFY(!grid.isEditing());
    QVERIFY(grid.commitPending());
    QCOMPARE(grid.integer(1, Qty), qint64(20));
    QCOMPARE(changed.count(), 1);
}

void TestGrid::enterCommitsAndMoves_data() {
    QTest::addColumn<Grid::EnterMove>("move");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QPoint>("landing"); // (column, row)
    // clang-format off
    QTest::newRow("down") << Grid::EnterMove::Down << 0 << int(Qty) << "5" << QPoint(Qty, 1);
    QTest::newRow("down, last row stays") << Grid::EnterMove::Down << 2 << int(Qty) << "5" << QPoint(Qty, 2);
    QTest::newRow("down, not editing") << Grid::EnterMove::Down << 1 << int(Desc) << "" << QPoint(Desc, 2);
    QTest::newRow("right") << Grid::EnterMove::Right << 0 << int(Desc) << "a" << QPoint(Price, 0);
    QTest::newRow("right, skips a hidden column") << Grid::EnterMove::Right << 0 << int(Qty) << "5" << QPoint(Done, 0);
    QTest::newRow("right, end of row wraps") << Grid::EnterMove::Right << 0 << int(Done) << "" << QPoint(Desc, 1);
    QTest::newRow("right, last cell stays") << Grid::EnterMove::Right << 2 << int(Done) << "" << QPoint(Done, 2);
    QTest::newRow("stay") << Grid::EnterMove::Stay << 1 << int(Qty) << "5" << QPoint(Qty, 1);
    QTest::newRow("refused text stays") << Grid::EnterMove::Down << 0 << int(Qty) << "x" << QPoint(Qty, 0);
    // clang-format on
}

void TestGrid::enterCommitsAndMoves() {
    QFETCH(Grid::EnterMove, move);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QPoint, landing);
    Grid grid;
    fillKeyed(grid, 3);
    grid.setColumnHidden(Total, true);
    grid.setEnterMove(move);
    showActive(grid);
    grid.setCurrentCell(row, column);
    if (!typed.isEmpty())
        QTest::keyClicks(&grid, typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QPoint(grid.currentColumn(), grid.currentRow()), landing);
    const bool refused = typed == u"x";
    QCOMPARE(grid.isEditing(), refused);
    if (!typed.isEmpty() && !refused)
        QCOMPARE(grid.text(row, column), typed);
}

void TestGrid::deleteClearsUnlockedCell() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Grid grid;
    fillKeyed(grid, 2);
    grid.setValue(0, Price, 4.5);
    showActive(grid);
    QSignalSpy changed(&grid, &Grid::cellChanged);
    grid.setCurrentCell(0, Price);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QVERIFY(grid.value(0, Price).isNull());
    QCOMPARE(grid.text(0, Price), QString());
    QVERIFY(grid.money(0, Price).isZero());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(2).value<Money>(), Money::fromUnits(45000));
    QVERIFY(changed.at(0).at(3).isNull());
    // An empty cell stays empty and says nothing.
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(changed.count(), 1);
}

void TestGrid::tickByClick() {
    Grid grid;
    fillKeyed(grid, 2);
    showActive(grid);
    QSignalSpy changed(&grid, &Grid::cellChanged);
    const QRect cell = grid.visualRect(grid.model()->index(0, Done));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.text(0, Done), QStringLiteral("1"));
    QCOMPARE(changed.count(), 1);
    grid.setColumnLocked(Done, true);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.text(0, Done), QStringLiteral("1"));
    QCOMPARE(changed.count(), 1);
}

void TestGrid::moveSignals() {
    Grid grid;
    fillKeyed(grid, 3);
    QSignalSpy left(&grid, &Grid::leaveCell);
    QSignalSpy rowChanged(&grid, &Grid::currentRowChanged);
    grid.setCurrentCell(0, Desc);
    grid.setCurrentCell(0, Qty);
    grid.setCurrentCell(2, Qty);
    QCOMPARE(left.count(), 2);
    QCOMPARE(left.at(0), (QList<QVariant>{0, int(Desc), 0, int(Qty)}));
    QCOMPARE(left.at(1), (QList<QVariant>{0, int(Qty), 2, int(Qty)}));
    QCOMPARE(rowChanged.count(), 2);
    QCOMPARE(rowChanged.at(0), (QList<QVariant>{0, -1}));
    QCOMPARE(rowChanged.at(1), (QList<QVariant>{2, 0}));
}

void TestGrid::loadRowsFromQuery_data() {
    QTest::addColumn<bool>("reader");
    QTest::newRow("a query") << false;
    QTest::newRow("a row reader") << true;
}

void TestGrid::loadRowsFromQuery() {
    QFETCH(bool, reader);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const int count = 5000;
    QVERIFY(folder.db().transaction());
    QSqlQuery insert(folder.db());
    insert.prepare(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"));
    for (int i = 1; i <= count; ++i) {
        insert.addBindValue(QStringLiteral("Item %1").arg(i));
        insert.addBindValue(QStringLiteral("EA"));
        insert.addBindValue(Money::fromUnits(i * 1250).toSql());
        QVERIFY(insert.exec());
    }
    QVERIFY(folder.db().commit());

    Grid grid;
    grid.setColumns({{QStringLiteral("Description"), QStringLiteral("Description")},
                     {QStringLiteral("UnitPrice"), QStringLiteral("Unit Price"), GridType::Money}});
    const QString sql = QStringLiteral("SELECT ItemNo, Description, UnitOfMeasure, UnitPrice FROM MiscItems ORDER BY ItemNo");
    if (reader) {
        RowReader rows(folder.db());
        QString error;
        QVERIFY2(rows.run(sql, {}, &error), qPrintable(error));
        QCOMPARE(grid.loadRows(rows, QStringLiteral("itemno")), count);
    } else {
        QSqlQuery query = folder.exec(sql);
        QCOMPARE(grid.loadRows(query, QStringLiteral("itemno")), count);
    }
    const qint64 lastKey = folder.scalar(QStringLiteral("SELECT MAX(ItemNo) FROM MiscItems")).toLongLong();
    const int last = grid.rowOfKey(lastKey);
    QCOMPARE(last, count - 1);
    QCOMPARE(grid.text(last, 0), QStringLiteral("Item %1").arg(count));
    QCOMPARE(grid.money(last, 1), Money::fromUnits(qint64(count) * 1250));
    QCOMPARE(grid.text(last, 1), QStringLiteral("625.00"));
    QCOMPARE(grid.rowData(last, QStringLiteral("UnitOfMeasure")).toString(), QStringLiteral("EA"));
    QVERIFY(grid.rowData(last, QStringLiteral("ItemNo")).isNull());
}

// Rows cut short by the database would pass for the whole list: the grid shows none of them.
void TestGrid::loadRowsLeavesNothingOfAFailedRead() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    if (TestProgramFolder::engine() != Engine::SQLite)
        QSKIP("A server works every row out before it sends the first: its failure is the statement's.");
    Grid grid;
    grid.setColumns({{QStringLiteral("n"), QStringLiteral("n"), GridType::Integer}});
    grid.setRowCount(2);
    RowReader rows(folder.db());
    QString error;
    QVERIFY2(rows.run(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 500) "
                                     "SELECT abs(-9223372036854775807 - (i > 300)) AS n FROM c"),
                      {}, &error),
             qPrintable(error));
    QCOMPARE(grid.loadRows(rows), 0);
    QCOMPARE(grid.rowCount(), 0);
    QVERIFY(rows.failed());
    QVERIFY(!rows.error().isEmpty());
}

void TestGrid::loadRowsFillsComputedCellsInOneReset() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    Grid grid;
    grid.setColumns({{QStringLiteral("Mark"), QStringLiteral("Mark"), GridType::Text, true},
                     {QStringLiteral("Description"), QStringLiteral("Description")},
                     {QStringLiteral("Sum"), QStringLiteral("Sum"), GridType::Integer, true}});
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    QSqlQuery query = folder.exec(QStringLiteral("SELECT 'A' AS Status, 'open' AS Description, 2 AS Sum "
                                                 "UNION ALL SELECT 'D', '', 5"));
    // The filler sees the payload, the cells as shown and as code reads them, and what it sets is
    // kept as the column's type.
    const int rows = grid.loadRows(query, QString(), [](GridLoadingRow &row) {
        row.setValue(0, row.rowData(QStringLiteral("STATUS")).toString() == QLatin1String("A")
                            ? QStringLiteral("running")
                            : QStringLiteral("stopped"));
        row.setValue(2, row.text(1).isEmpty() ? QVariant() : QVariant(row.value(2).toInt() * 10));
        QVERIFY(!row.value(7).isValid());
        row.setValue(7, QStringLiteral("no such column"));
    });
    QCOMPARE(rows, 2);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(grid.text(0, 0), QStringLiteral("running"));
    QCOMPARE(grid.value(0, 2), QVariant(qint64(20)));
    QCOMPARE(grid.text(1, 0), QStringLiteral("stopped"));
    QVERIFY(grid.value(1, 2).isNull());
}

void TestGrid::setRowsMatchesCellByCellFill_data() {
    // Each case: a column's type and the values the window's code gives its rows, as it gives them.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("values");
    // clang-format off
    QTest::newRow("text") << int(GridType::Text) << QVariantList{"Part A", QString(), QVariant(), 42};
    QTest::newRow("money") << int(GridType::Money)
                           << QVariantList{QVariant::fromValue(Money::fromUnits(43750)), 12.5, "7.25", QVariant()};
    QTest::newRow("hours") << int(GridType::Hours) << QVariantList{1.255, "2.5", QVariant(), 0};
    QTest::newRow("quantity") << int(GridType::Quantity) << QVariantList{12, 0.5, QVariant(), "3"};
    QTest::newRow("integer") << int(GridType::Integer) << QVariantList{qint64(1) << 40, "17", 2.9, QVariant()};
    QTest::newRow("tick") << int(GridType::Check) << QVariantList{true, "0", 1, QVariant()};
    QTest::newRow("date") << int(GridType::Date) << QVariantList{"2026-03-04", QDate(2025, 12, 31), QVariant(), "x"};
    QTest::newRow("moment") << int(GridType::DateTime)
                            << QVariantList{"2026-03-04 08:30:00", QDateTime(QDate(2025, 1, 2), QTime(17, 5)),
                                            QVariant(), "2026-03-04T10:00"};
    QTest::newRow("list") << int(GridType::List) << QVariantList{"Stock", "Tooling", QVariant(), "Other"};
    // clang-format on
}

void TestGrid::setRowsMatchesCellByCellFill() {
    QFETCH(int, type);
    QFETCH(QVariantList, values);
    const QList<GridColumn> columns = {{QStringLiteral("Name"), QStringLiteral("Name")},
                                       {QStringLiteral("Value"), QStringLiteral("Value"), GridType(type)}};
    const int rows = int(values.size());
    const auto key = [](int row) { return qint64(row % 2 ? 0 : (row + 1) * 100); };
    // The same grid twice, with a lock on the grid, on a column and on a cell of rows there before.
    Grid byCell;
    Grid byRows;
    for (Grid *grid : {&byCell, &byRows}) {
        grid->setColumns(columns);
        grid->setRowCount(2);
        grid->setCellLocked(0, 0, true);
        grid->setColumnLocked(1, true);
        grid->setLocked(true);
    }
    // Cell by cell, as windows filled their lines before.
    byCell.clearRows();
    byCell.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        byCell.setRowKey(row, key(row));
        byCell.setRowData(row, QStringLiteral("Note"), QStringLiteral("note %1").arg(row));
        byCell.setValue(row, 0, QStringLiteral("row %1").arg(row));
        byCell.setValue(row, 1, values[row]);
    }
    // In one go: one reset, no change announced for each cell.
    QSignalSpy reset(byRows.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(byRows.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(byRows.model(), &QAbstractItemModel::rowsInserted);
    byRows.setRows(rows, [&](int row, GridLoadingRow &cells) {
        cells.setKey(key(row));
        cells.setRowData(QStringLiteral("NOTE"), QStringLiteral("note %1").arg(row));
        cells.setValue(0, QStringLiteral("row %1").arg(row));
        cells.setValue(1, values[row]);
        cells.setValue(5, QStringLiteral("no such column"));
    });
    QCOMPARE(reset.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(byRows.rowCount(), rows);
    for (int row = 0; row < rows; ++row) {
        QCOMPARE(byRows.rowKey(row), byCell.rowKey(row));
        QCOMPARE(byRows.rowOfKey(key(row)), byCell.rowOfKey(key(row)));
        QCOMPARE(byRows.rowData(row, QStringLiteral("note")), byCell.rowData(row, QStringLiteral("note")));
        for (int column = 0; column < 2; ++column) {
            QCOMPARE(byRows.value(row, column), byCell.value(row, column));
            QCOMPARE(byRows.text(row, column), byCell.text(row, column));
            const QModelIndex a = byRows.model()->index(row, column);
            const QModelIndex b = byCell.model()->index(row, column);
            for (const int role : {int(Qt::EditRole), int(Qt::CheckStateRole), int(Qt::TextAlignmentRole)})
                QCOMPARE(a.data(role), b.data(role));
            QCOMPARE(byRows.isCellLocked(row, column), byCell.isCellLocked(row, column));
            QCOMPARE(byRows.isCellEditable(row, column), byCell.isCellEditable(row, column));
        }
    }
    // The grid's and the columns' locks stay; the rows' own went with the rows.
    QVERIFY(byRows.isLocked());
    QVERIFY(byRows.isColumnLocked(1));
    QVERIFY(!byRows.isCellLocked(0, 0));
    byRows.setLocked(false);
    byCell.setLocked(false);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 2; ++column)
            QCOMPARE(byRows.isCellEditable(row, column), byCell.isCellEditable(row, column));
    // The columns are fitted to the same widths.
    ColumnFit::of(&byRows)->fitNow();
    ColumnFit::of(&byCell)->fitNow();
    for (int column = 0; column < 2; ++column)
        QCOMPARE(byRows.columnWidth(column), byCell.columnWidth(column));
}

void TestGrid::columnsFitCaptionsAndValues_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("givenWidth");
    const QString longText =
        QStringLiteral("Surface grind both faces to print, deburr and inspect ").repeated(6);
    QTest::newRow("long caption, short text")
        << "Postal Abbreviation" << int(GridType::Text) << QVariant("NY") << 40;
    QTest::newRow("short caption, narrow width") << "Unit" << int(GridType::Text) << QVariant("each") << 10;
    QTest::newRow("tick") << "Outside Contractor" << int(GridType::Check) << QVariant(true) << 20;
    QTest::newRow("money") << "Cost Each A-E" << int(GridType::Money) << QVariant(1234567.8912) << 30;
    QTest::newRow("hours") << "Oper. Time" << int(GridType::Hours) << QVariant(12345.5) << 20;
    QTest::newRow("moment") << "Start Time" << int(GridType::DateTime) << QVariant("2026-12-17 08:30:45")
                            << 20;
    QTest::newRow("long text is capped") << "Note" << int(GridType::Text) << QVariant(longText) << 0;
    QTest::newRow("a wide given width stays") << "Qty" << int(GridType::Integer) << QVariant(7) << 250;
}

void TestGrid::columnsFitCaptionsAndValues() {
    QFETCH(QString, caption);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(int, givenWidth);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Grid grid;
    GridColumn column{QStringLiteral("Field"), caption, GridType(type), true, givenWidth};
    grid.setColumns({{QStringLiteral("Key"), QStringLiteral("#"), GridType::Integer}, column});
    grid.setRowCount(3);
    grid.setValue(1, 1, value);
    ColumnFit::of(&grid)->fitNow();

    const int width = grid.columnWidth(1);
    const int captionWidth = grid.horizontalHeader()->fontMetrics().horizontalAdvance(caption);
    const int valueWidth =
        std::min(grid.fontMetrics().horizontalAdvance(grid.text(1, 1)), int(ColumnFit::kMaxTextWidth));
    QVERIFY2(width >= captionWidth,
             qPrintable(QStringLiteral("%1 < caption %2").arg(width).arg(captionWidth)));
    QVERIFY2(width >= valueWidth, qPrintable(QStringLiteral("%1 < value %2").arg(width).arg(valueWidth)));
    QVERIFY(width >= givenWidth);
    // A long text stops at the bound rather than taking the window.
    QVERIFY(width <= std::max({int(ColumnFit::kMaxTextWidth), givenWidth, captionWidth + 40}));
}

void TestGrid::narrowedColumnGrowsBack() {
    Grid grid;
    grid.setColumns({{QStringLiteral("Vendor"), QStringLiteral("Outside Contractor")}});
    ColumnFit *fit = ColumnFit::of(&grid);
    fit->fitNow();
    const int needed = fit->neededWidth(0);
    QVERIFY(needed >=
            grid.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Outside Contractor")));
    // A window that shares out its width too thinly gets the caption's width back.
    grid.setColumnWidth(0, 12);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(grid.columnWidth(0), needed);
}

void TestGrid::widestOfManyRowsIsFitted_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("widest");
    // Narrow letters many, or wide ones few: the longest text is not always the widest.
    QTest::newRow("first row") << 300 << 0 << QStringLiteral("WWWWWWWWWWWW");
    QTest::newRow("deep in the list") << 450 << 377 << QStringLiteral("WWWWWWWWWWWW");
    QTest::newRow("last measured row")
        << 800 << ColumnFit::kMeasuredRows - 1 << QStringLiteral("MMMMMMMMMMMM");
    QTest::newRow("another script")
        << 300 << 123
        << QStringLiteral("\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416");
}

void TestGrid::widestOfManyRowsIsFitted() {
    QFETCH(int, rows);
    QFETCH(int, at);
    QFETCH(QString, widest);
    Grid grid;
    grid.setColumns({{QStringLiteral("Note"), QStringLiteral("N")}});
    grid.setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        grid.setValue(row, 0, row == at ? widest : QStringLiteral("iiiiiiiiiiiiiiii %1").arg(row % 7));
    ColumnFit::of(&grid)->fitNow();
    const QModelIndex cell = grid.model()->index(at, 0);
    QCOMPARE(grid.columnWidth(0), grid.sizeHintForIndex(cell).width() + 1);
}

void TestGrid::shownTextFollowsValueAndLocale() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Grid grid;
    grid.setColumns({{QStringLiteral("Start"), QStringLiteral("Start"), GridType::DateTime},
                     {QStringLiteral("Hours"), QStringLiteral("Hours"), GridType::Hours}});
    grid.setRowCount(1);
    grid.setValue(0, 0, QStringLiteral("2026-12-17 08:05:09"));
    grid.setValue(0, 1, 1234.5);
    const QModelIndex moment = grid.model()->index(0, 0);
    QCOMPARE(moment.data().toString(), QStringLiteral("12/17/2026 8:05:09 AM"));
    QCOMPARE(grid.text(0, 1), QStringLiteral("1,234.50"));
    grid.setValue(0, 0, QStringLiteral("2026-12-18 14:00:00"));
    QCOMPARE(moment.data().toString(), QStringLiteral("12/18/2026 2:00:00 PM"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(moment.data().toString(), QStringLiteral("18.12.2026 14:00:00"));
    QCOMPARE(grid.text(0, 1), QStringLiteral("1.234,50"));
}

void TestGrid::rowNumbersFollowRowsAndFont() {
    Grid grid;
    grid.setColumns({{QStringLiteral("Note"), QStringLiteral("Note")}});
    QHeaderView *numbers = grid.verticalHeader();
    grid.setRowCount(9);
    const int oneDigit = numbers->sizeHint().width();
    grid.setRowCount(1200);
    const int fourDigits = numbers->sizeHint().width();
    QVERIFY2(fourDigits > oneDigit, qPrintable(QStringLiteral("%1 <= %2").arg(fourDigits).arg(oneDigit)));
    QFont larger = numbers->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    numbers->setFont(larger);
    QVERIFY(numbers->sizeHint().width() > fourDigits);
}

// A list cell opens a drop-down of its column's entries under an empty one; a value no longer
// offered stays until another is picked.
void TestGrid::listCellOffersItsEntries() {
    Grid grid;
    grid.setColumns({{QStringLiteral("Item"), QStringLiteral("Item"), GridType::List}});
    grid.setColumnChoices(0, {QStringLiteral("Machining"), QStringLiteral("Freight")});
    grid.setRowCount(2);
    grid.setValue(1, 0, QStringLiteral("Retired item"));
    QSignalSpy changed(&grid, &Grid::cellChanged);
    showActive(grid);

    grid.setCurrentCell(0, 0);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(0), QString());
    list->setCurrentIndex(2);
    QVERIFY(grid.commitPending());
    QCOMPARE(grid.text(0, 0), QStringLiteral("Freight"));
    QCOMPARE(changed.count(), 1);

    grid.setCurrentCell(1, 0);
    QTest::keyClick(&grid, Qt::Key_F2);
    list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(list);
    QCOMPARE(list->currentText(), QStringLiteral("Retired item"));
    QVERIFY(grid.commitPending());
    QCOMPARE(grid.text(1, 0), QStringLiteral("Retired item"));
    QCOMPARE(changed.count(), 1);
}

void TestGrid::datesAndPictures_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("held"); // the QDate or QDateTime the cell holds; null for none
    const QDate day(2026, 12, 17);
    const QDateTime moment(day, QTime(8, 5, 9));
    QTest::newRow("stored day") << int(GridType::Date) << QVariant("2026-12-17") << QVariant(day);
    QTest::newRow("stored day with time")
        << int(GridType::Date) << QVariant("2026-12-17 00:00:00") << QVariant(day);
    QTest::newRow("QDate") << int(GridType::Date) << QVariant(day) << QVariant(day);
    QTest::newRow("stored moment") << int(GridType::DateTime) << QVariant("2026-12-17 08:05:09")
                                   << QVariant(moment);
    QTest::newRow("QDateTime") << int(GridType::DateTime) << QVariant(moment) << QVariant(moment);
    QTest::newRow("empty moment") << int(GridType::DateTime) << QVariant(QString()) << QVariant();
    QTest::newRow("unreadable day") << int(GridType::Date) << QVariant("soon") << QVariant();
    QTest::newRow("picture") << int(GridType::Picture)
                             << QVariant::fromValue(GridPicture(GridPictureKind::Note)) << QVariant();
}

void TestGrid::datesAndPictures() {
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QVariant, held);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString shown = held.typeId() == QMetaType::QDate       ? ShortDate(held.toDate())
                          : held.typeId() == QMetaType::QDateTime ? ShortDateTime(held.toDateTime())
                                                                  : QString();
    Grid grid;
    grid.setColumns({{QStringLiteral("Field"), QStringLiteral("Field"), GridType(type), true}});
    grid.setRowCount(1);
    grid.setValue(0, 0, value);
    QCOMPARE(grid.text(0, 0), shown);
    const QModelIndex cell = grid.model()->index(0, 0);
    if (GridType(type) == GridType::Picture) {
        QVERIFY(!cell.data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(cell.data(Qt::DisplayRole).isNull());
    } else {
        QCOMPARE(grid.value(0, 0), held);
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        QVERIFY(cell.data(Qt::DecorationRole).isNull());
    }
}

// Cells of every kind, in a font: left and right aligned, cut short, empty, spaced out, another
// script, selected, coloured, ticked and pictured, on alternating rows, one of them focused.
void fillEveryKind(Grid &grid, const QFont &font) {
    grid.setFont(font);
    grid.setAlternatingRowColors(true);
    GridColumn text{QStringLiteral("Text"), QStringLiteral("Text")};
    GridColumn narrow{QStringLiteral("Narrow"), QStringLiteral("Narrow"), GridType::Text, true, 30};
    GridColumn price{QStringLiteral("Price"), QStringLiteral("Price"), GridType::Money};
    GridColumn day{QStringLiteral("Day"), QStringLiteral("Day"), GridType::Date};
    GridColumn done{QStringLiteral("Done"), QStringLiteral("Done"), GridType::Check};
    GridColumn note{QStringLiteral("Note"), QString(), GridType::Picture};
    note.marker = true;
    grid.setColumns({text, narrow, price, day, done, note});
    const QStringList texts = {QStringLiteral("Bracket, welded"), QString(), QStringLiteral("  spaced  "),
                               QStringLiteral("\u0416\u0435\u043b\u0435\u0437\u043e"),
                               QStringLiteral("Turn OD to 1.250\" / WAVE")};
    grid.setRows(int(texts.size()), [&](int row, GridLoadingRow &cells) {
        cells.setValue(0, texts[row]);
        // Past the widest a text widens its column by: cut short.
        cells.setValue(1, row % 2 ? QStringLiteral("Deburr all edges and inspect, ").repeated(8)
                                  : QStringLiteral("ok"));
        cells.setValue(2, Money::fromSql(QVariant(row * 1234.5 - 17.25)));
        cells.setValue(3, QDate(2026, 1 + row, 9 + row));
        cells.setValue(4, row % 2 == 0);
        cells.setValue(5, row % 3 ? QVariant() : QVariant::fromValue(GridPicture(GridPictureKind::Note)));
    });
    grid.setRowColor(3, QColor(255, 220, 160));
}

void TestGrid::cellsLookAsTheStyleDrawsThem_data() {
    QTest::addColumn<QFont>("font");
    const QFont standard = QApplication::font();
    QFont bold = standard;
    bold.setBold(true);
    bold.setPointSizeF(standard.pointSizeF() * 1.4);
    QFont small = standard;
    small.setPointSizeF(standard.pointSizeF() * 0.8);
    small.setItalic(true);
    QTest::newRow("the program's font") << standard;
    QTest::newRow("larger, bold") << bold;
    QTest::newRow("smaller, italic") << small;
}

// Text cells are drawn from layouts kept between paints; every pixel of the grid, and every cell's
// size and so every column's fitted width, is what the style's own item drawing gives.
void TestGrid::cellsLookAsTheStyleDrawsThem() {
    QFETCH(QFont, font);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // One grid measured and drawn by the style alone in its text columns, one as the grid draws.
    Grid styled;
    Grid kept;
    QStyledItemDelegate styleAlone;
    for (Grid *grid : {&styled, &kept}) {
        if (grid == &styled)
            for (int column = 0; column < 4; ++column)
                grid->setItemDelegateForColumn(column, &styleAlone);
        fillEveryKind(*grid, font);
        ColumnFit::of(grid)->fitNow();
    }
    for (int column = 0; column < kept.columnCount(); ++column)
        QCOMPARE(kept.columnWidth(column), styled.columnWidth(column));
    for (int row = 0; row < kept.rowCount(); ++row)
        for (int column = 0; column < kept.columnCount(); ++column) {
            const QModelIndex cell = kept.model()->index(row, column);
            QCOMPARE(kept.sizeHintForIndex(cell), styled.sizeHintForIndex(styled.model()->index(row, column)));
        }

    // The same grid drawn twice: by the style alone, then as the grid draws (twice, the second from
    // what the first kept).
    showActive(kept);
    kept.resize(1200, 300);
    kept.selectionModel()->select(QItemSelection(kept.model()->index(1, 0), kept.model()->index(2, 3)),
                                  QItemSelectionModel::ClearAndSelect);
    kept.setCurrentCell(4, 2);
    kept.setFocus();
    QTRY_VERIFY(kept.hasFocus());
    for (int column = 0; column < 4; ++column)
        kept.setItemDelegateForColumn(column, &styleAlone);
    const QImage byStyle = kept.viewport()->grab().toImage();
    for (int column = 0; column < 4; ++column)
        kept.setItemDelegateForColumn(column, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        const QImage drawn = kept.viewport()->grab().toImage();
        QCOMPARE(drawn.size(), byStyle.size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != byStyle.pixel(x, y);
        QCOMPARE(differing, 0);
    }
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
