#include "HoursDelegate.h"
#include "HoursEdit.h"
#include "MoneyDelegate.h"
#include "MoneyEdit.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const QLocale US(QLocale::English, QLocale::UnitedStates);

// What a cell holds, exactly: a fuzzy double comparison would hide a value written unrounded.
QString held(const QVariant &value) {
    if (!value.isValid())
        return QStringLiteral("nothing");
    return QStringLiteral("%1 %2").arg(value.metaType().name(), value.toString());
}

QString held(double value) {
    return held(QVariant(value));
}

// Opens up what a view hands its delegates.
struct TableView : QTableView {
    using QTableView::initViewItemOption;
};

struct ShownMoney : MoneyDelegate {
    using MoneyDelegate::initStyleOption;
};

// A one-cell grid using `delegate`, as a window sets one up.
struct Grid {
    QStandardItemModel model{1, 1};
    TableView view;
    QModelIndex cell;

    Grid(QAbstractItemDelegate *delegate, const QVariant &start) {
        view.setLocale(US);
        view.setModel(&model);
        view.setItemDelegateForColumn(0, delegate);
        cell = model.index(0, 0);
        if (start.isValid())
            model.setData(cell, start, Qt::EditRole);
    }

    // Opens an editor through the delegate, types `typed` into it unless it is null (an editor left
    // as it was opened), and hands it back through setModelData.
    void edit(const QString &typed) {
        QAbstractItemDelegate *delegate = view.itemDelegateForIndex(cell);
        QStyleOptionViewItem option;
        view.initViewItemOption(&option);
        std::unique_ptr<QWidget> editor(delegate->createEditor(view.viewport(), option, cell));
        delegate->setEditorData(editor.get(), cell);
        if (!typed.isNull())
            static_cast<QLineEdit *>(editor.get())->setText(typed);
        delegate->setModelData(editor.get(), &model, cell);
    }
};

} // namespace

class TestNumberDelegates : public QObject {
    Q_OBJECT
private slots:
    void moneyShown_data();
    void moneyShown();
    void moneyWritten_data();
    void moneyWritten();
    void moneyEditedInTheGrid();
    void moneyGroupedInTheGrid();
    void hoursShown_data();
    void hoursShown();
    void hoursWritten_data();
    void hoursWritten();
};

void TestNumberDelegates::moneyShown_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("symbol");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");

    QTest::newRow("amount") << QVariant(1234.5) << 2 << true << US << "$1,234.50";
    QTest::newRow("negative") << QVariant(-12.0) << 2 << true << US << "-$12.00";
    QTest::newRow("half a cent") << QVariant(2.675) << 2 << true << US << "$2.68";
    QTest::newRow("1.005") << QVariant(1.005) << 2 << true << US << "$1.01";
    QTest::newRow("unit price") << QVariant(1.2345) << 4 << true << US << "$1.2345";
    QTest::newRow("whole number") << QVariant(qlonglong(5)) << 2 << true << US << "$5.00";
    QTest::newRow("number text") << QVariant("7.5") << 2 << true << US << "$7.50";
    QTest::newRow("no symbol") << QVariant(1234.5) << 2 << false << US << "1,234.50";
    QTest::newRow("German") << QVariant(1234.5) << 2 << true << QLocale(QLocale::German, QLocale::Germany)
                            << "1.234,50\u00a0€";
    QTest::newRow("no value") << QVariant() << 2 << true << US << "";
    QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << 2 << true << US << "";
    QTest::newRow("blank text") << QVariant(" ") << 2 << true << US << "";
}

void TestNumberDelegates::moneyShown() {
    QFETCH(QVariant, value);
    QFETCH(int, decimals);
    QFETCH(bool, symbol);
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);

    MoneyDelegate delegate;
    delegate.setDecimals(decimals);
    delegate.setShowSymbol(symbol);
    QCOMPARE(delegate.displayText(value, locale), shown);
}

void TestNumberDelegates::moneyWritten_data() {
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed"); // null: the editor is left as it was opened
    QTest::addColumn<QString>("expected");

    const QVariant ten(10.0);
    QTest::newRow("grouped") << ten << 2 << "1,234.5" << held(1234.5);
    QTest::newRow("symbol and cents") << ten << 2 << "$1,234.50" << held(1234.5);
    QTest::newRow("parentheses") << ten << 2 << "(12.00)" << held(-12.0);
    QTest::newRow("rounded to the cent") << ten << 2 << "2.675" << held(2.68);
    QTest::newRow("unit price") << ten << 4 << "0.12345" << held(0.1235);
    QTest::newRow("cleared is zero") << ten << 2 << "" << held(0.0);
    QTest::newRow("zero typed in a blank cell") << QVariant() << 2 << "0" << held(0.0);
    QTest::newRow("retyped as shown") << QVariant(1.2345) << 2 << "1.23" << held(1.23);

    QTest::newRow("letters leave the cell") << ten << 2 << "abc" << held(10.0);
    QTest::newRow("two points leave the cell") << ten << 2 << "1.2.3" << held(10.0);
    QTest::newRow("comma for a point leaves the cell") << ten << 2 << "1,5" << held(10.0);
    QTest::newRow("untouched keeps more places") << QVariant(1.2345) << 2 << QString() << held(1.2345);
    QTest::newRow("untouched blank stays blank") << QVariant() << 2 << QString() << held(QVariant());
}

void TestNumberDelegates::moneyWritten() {
    QFETCH(QVariant, start);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    MoneyDelegate delegate;
    delegate.setDecimals(decimals);
    Grid grid(&delegate, start);
    grid.edit(typed);
    QCOMPARE(held(grid.model.data(grid.cell, Qt::EditRole)), expected);
}

// The whole round in a grid: Enter on refused text keeps the editor open and the cell as it was;
// Enter on an amount writes it and closes the editor.
void TestNumberDelegates::moneyEditedInTheGrid() {
    MoneyDelegate delegate;
    Grid grid(&delegate, QVariant(1000.0));
    grid.view.show();

    QSignalSpy closed(&delegate, &QAbstractItemDelegate::closeEditor);
    grid.view.edit(grid.cell);
    auto *editor = grid.view.viewport()->findChild<MoneyEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("$1,000.00"));

    editor->selectAll();
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(closed.size(), 0);
    QCOMPARE(grid.view.indexWidget(grid.cell), editor);
    QCOMPARE(editor->text(), QStringLiteral("abc"));
    QCOMPARE(held(grid.model.data(grid.cell, Qt::EditRole)), held(1000.0));

    editor->selectAll();
    QTest::keyClicks(editor, "1,234.5");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(held(grid.model.data(grid.cell, Qt::EditRole)), held(1234.5));
    QCOMPARE(delegate.displayText(grid.model.data(grid.cell), US), QStringLiteral("$1,234.50"));
}

// Item views ask their delegates for numbers without grouping; amounts in a grid still group.
void TestNumberDelegates::moneyGroupedInTheGrid() {
    ShownMoney delegate;
    Grid grid(&delegate, QVariant(1234567.5));
    QStyleOptionViewItem option;
    grid.view.initViewItemOption(&option);
    delegate.initStyleOption(&option, grid.cell);
    QCOMPARE(option.text, QStringLiteral("$1,234,567.50"));
    QCOMPARE(option.displayAlignment, Qt::AlignRight | Qt::AlignVCenter);
}

void TestNumberDelegates::hoursShown_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("2.345") << QVariant(2.345) << "2.35";
    QTest::newRow("1.005") << QVariant(1.005) << "1.01";
    QTest::newRow("negative") << QVariant(-0.5) << "-0.50";
    QTest::newRow("grouped") << QVariant(1234.5) << "1,234.50";
    QTest::newRow("whole number") << QVariant(qlonglong(8)) << "8.00";
    QTest::newRow("no value") << QVariant() << "";
}

void TestNumberDelegates::hoursShown() {
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    HoursDelegate delegate;
    QCOMPARE(delegate.displayText(value, US), shown);
}

void TestNumberDelegates::hoursWritten_data() {
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<bool>("negativeAllowed");
    QTest::addColumn<QString>("typed"); // null: the editor is left as it was opened
    QTest::addColumn<QString>("expected");

    const QVariant one(1.0);
    QTest::newRow("hours") << one << true << "2.5" << held(2.5);
    QTest::newRow("rounded to hundredths") << one << true << "2.345" << held(2.35);
    QTest::newRow("negative") << one << true << "-1" << held(-1.0);
    QTest::newRow("negative refused") << one << false << "-1" << held(1.0);
    QTest::newRow("currency refused") << one << true << "$3" << held(1.0);
    QTest::newRow("letters refused") << one << true << "abc" << held(1.0);
    QTest::newRow("untouched keeps more places") << QVariant(1.005) << true << QString() << held(1.005);
    QTest::newRow("untouched blank stays blank") << QVariant() << true << QString() << held(QVariant());
}

void TestNumberDelegates::hoursWritten() {
    QFETCH(QVariant, start);
    QFETCH(bool, negativeAllowed);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    HoursDelegate delegate;
    delegate.setNegativeAllowed(negativeAllowed);
    Grid grid(&delegate, start);
    grid.edit(typed);
    QCOMPARE(held(grid.model.data(grid.cell, Qt::EditRole)), expected);
}

QTEST_MAIN(TestNumberDelegates)
#include "tst_numberdelegates.moc"
