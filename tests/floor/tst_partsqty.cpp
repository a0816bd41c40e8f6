// The pending quantities between the badge screen and the command screen: which rows it lists, the
// entry boxes following the selected row, saving with the "Ok" command in one transaction that keeps
// what was entered elsewhere meanwhile, and leaving the rows pending on cancel.
#include "CommandShop.h"
#include "FloorWindows.h"
#include "ScanKeys.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "frmCommands.h"
#include "frmPartsQty.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace Barcode;

namespace {

template <class Window> Window *shown() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(window); found && found->isVisible())
            return found;
    return nullptr;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The list's rows as "description|job|completed|scrapped".
QStringList listRows(const frmPartsQty *window) {
    auto *list = child<QTreeWidget>(window, QStringLiteral("lvwOperations"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows.append(
            QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(QLatin1Char('|')));
    }
    return rows;
}

void typeInto(QSpinBox *box, const QString &text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

class TestPartsQty : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingPendingGoesStraightOn();
    void listsPendingRowsAndFollowsTheSelection();
    void okSavesPendingRowsAndGoesOn();
    void failedSaveWritesNothing();
    void leavingKeepsRowsPending_data();
    void leavingKeepsRowsPending();
    void commandScreenThatCannotOpen_data();
    void commandScreenThatCannotOpen();

private:
    std::unique_ptr<CommandShop> m_shop;
    QList<qint64> m_pending; // of employee 17, in ID order
};

void TestPartsQty::init() {
    m_shop = std::make_unique<CommandShop>();
    QVERIFY2(m_shop->isValid(), qPrintable(m_shop->folder.error()));
    PartsQtyOnSetting = true;
    const qint64 shift = m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00"));
    m_shop->employee(17, shift);
    m_shop->employee(18, shift);
    m_shop->employee(19, shift);
    m_shop->operation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->operation(40, QStringLiteral("Drill"), QStringLiteral("I"));
    m_shop->job(2041, 12);
    m_shop->job(2050, 40);
    m_pending = {
        m_shop->row(17, 2050, 40, QStringLiteral("D"), QStringLiteral("2026-03-09 07:00:00"), true),
        m_shop->row(17, 2041, 30, QStringLiteral("D"), QStringLiteral("2026-03-09 10:00:00"), true, 5, 1)};
    // Not listed: entered already, another employee's, and a row whose job is gone.
    m_shop->row(17, 2041, 30, QStringLiteral("D"), QStringLiteral("2026-03-09 11:00:00"), false, 7, 0);
    m_shop->row(18, 2041, 30, QStringLiteral("D"), QStringLiteral("2026-03-09 11:00:00"), true);
    m_shop->row(17, 3999, 30, QStringLiteral("D"), QStringLiteral("2026-03-09 12:00:00"), true);
}

void TestPartsQty::cleanup() {
    if (auto *window = shown<frmPartsQty>())
        window->close();
    CloseCommandScreen();
    settle();
    m_shop.reset();
}

void TestPartsQty::nothingPendingGoesStraightOn() {
    QVERIFY(OpenPartsQty(19));
    QVERIFY(!shown<frmPartsQty>());
    QVERIFY(shown<frmCommands>());
    QCOMPARE(EmployeeAtTerminal().empID, 19);
}

void TestPartsQty::listsPendingRowsAndFollowsTheSelection() {
    QVERIFY(OpenPartsQty(17));
    auto *window = shown<frmPartsQty>();
    QVERIFY(window);
    QVERIFY(!shown<frmCommands>());
    QCOMPARE(window->windowTitle(), QStringLiteral("Operation Quantities"));
    QCOMPARE(listRows(window), QStringList({"Drill|2050|0|0", "Deburr|2041|5|1"}));
    auto *list = child<QTreeWidget>(window, QStringLiteral("lvwOperations"));
    QCOMPARE(list->topLevelItem(1)->data(0, frmPartsQty::RowIdRole).toLongLong(), m_pending.at(1));
    auto *completed = child<QSpinBox>(window, QStringLiteral("fpPartsQty"));
    auto *scrapped = child<QSpinBox>(window, QStringLiteral("fpPartsScrap"));
    auto *quantity = child<QSpinBox>(window, QStringLiteral("fpJobQuantity"));
    QCOMPARE(quantity->value(), 40);

    // A value typed for one row stays with it when another row is chosen.
    typeInto(completed, QStringLiteral("38"));
    list->setCurrentItem(list->topLevelItem(1));
    QCOMPARE(completed->value(), 5);
    QCOMPARE(scrapped->value(), 1);
    QCOMPARE(quantity->value(), 12);
    typeInto(scrapped, QStringLiteral("2"));
    list->setCurrentItem(list->topLevelItem(0));
    QCOMPARE(completed->value(), 38);
    QCOMPARE(listRows(window), QStringList({"Drill|2050|38|0", "Deburr|2041|5|2"}));
}

void TestPartsQty::okSavesPendingRowsAndGoesOn() {
    QVERIFY(OpenPartsQty(17));
    auto *window = shown<frmPartsQty>();
    QVERIFY(window);
    QPointer<frmPartsQty> alive(window);
    typeInto(child<QSpinBox>(window, QStringLiteral("fpPartsQty")), QStringLiteral("38"));
    // Meanwhile the second row's quantities are entered elsewhere.
    QVERIFY(SetTimeLogPartsQty(m_shop->folder.db(), m_pending.at(1), 11, 0).done());

    typeScan(window->focusWidget(), QStringLiteral("+01%"));
    settle();
    QCOMPARE(m_shop->messages.texts(), QStringList{"Barcode"});
    QVERIFY(!alive);
    auto values = [&](qint64 id) {
        return QStringList{m_shop->text(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {id}),
                           m_shop->text(QStringLiteral("SELECT PartsScrap FROM TimeLog WHERE ID = ?"), {id}),
                           m_shop->text(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {id})};
    };
    auto whole = [](const QStringList &texts) {
        QStringList out;
        for (const QString &text : texts)
            out.append(QString::number(qRound64(text.toDouble())));
        return out;
    };
    QCOMPARE(whole(values(m_pending.at(0))), QStringList({"38", "0", "0"}));
    QCOMPARE(whole(values(m_pending.at(1))), QStringList({"11", "0", "0"}));
    // Still pending: the other employee's row.
    QCOMPARE(
        m_shop->number(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE PartsFlag <> 0 AND EmpID = 18")),
        1);
    // On to the command screen, not back to the badge screen.
    QVERIFY(shown<frmCommands>());
    QCOMPARE(EmployeeAtTerminal().empID, 17);
    QVERIFY(m_shop->screens.calls.isEmpty());
}

void TestPartsQty::failedSaveWritesNothing() {
    QVERIFY(OpenPartsQty(17));
    auto *window = shown<frmPartsQty>();
    QVERIFY(window);
    typeInto(child<QSpinBox>(window, QStringLiteral("fpPartsQty")), QStringLiteral("38"));
    QString error;
    QVERIFY2(RefuseWrites(m_shop->folder.db(), QStringLiteral("TimeLog"), QStringLiteral("UPDATE"),
                          QStringLiteral("time records are being audited"),
                          QStringLiteral("NEW.ID = %1").arg(m_pending.at(1)), &error),
             qPrintable(error));
    child<QPushButton>(window, QStringLiteral("cmdSave"))->click();
    settle();
    // The first row, written before the failure, went back with it; the window stays as typed.
    QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {m_pending.at(0)}),
             1);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_pending.at(0)}),
             0);
    QCOMPARE(shown<frmPartsQty>(), window);
    QCOMPARE(listRows(window).first(), QStringLiteral("Drill|2050|38|0"));
    QVERIFY(!shown<frmCommands>());
    QCOMPARE(m_shop->screens.messages.size(), 1);
    QVERIFY(m_shop->screens.messages.first().beeped);
    QVERIFY(m_shop->screens.messages.first().text.contains(QLatin1String("being audited")));
}

void TestPartsQty::leavingKeepsRowsPending_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Cancel command") << "command";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("idle") << "idle";
}

void TestPartsQty::leavingKeepsRowsPending() {
    QFETCH(QString, how);
    QVERIFY(OpenPartsQty(17));
    auto *window = shown<frmPartsQty>();
    QVERIFY(window);
    QPointer<frmPartsQty> alive(window);
    typeInto(child<QSpinBox>(window, QStringLiteral("fpPartsQty")), QStringLiteral("38"));
    if (how == QLatin1String("cancel")) {
        child<QPushButton>(window, QStringLiteral("cmdCancel"))->click();
    } else if (how == QLatin1String("command")) {
        typeScan(window->focusWidget(), QStringLiteral("+02%"));
    } else if (how == QLatin1String("esc")) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    } else {
        m_shop->setClock(QStringLiteral("2026-03-10 08:00:30"));
        window->idleTick();
    }
    settle();
    QVERIFY(!alive);
    QCOMPARE(
        m_shop->number(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE PartsFlag <> 0 AND EmpID = 17")),
        3);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_pending.at(0)}),
             0);
    QVERIFY(!shown<frmCommands>());
    QCOMPARE(m_shop->screens.calls, QStringList{"showBadgeScreen"});
    QCOMPARE(EmployeeAtTerminal().empID, 0);
}

void TestPartsQty::commandScreenThatCannotOpen_data() {
    QTest::addColumn<qint64>("empID");
    QTest::newRow("nothing pending") << qint64(19);
    QTest::newRow("after a save") << qint64(17);
}

void TestPartsQty::commandScreenThatCannotOpen() {
    QFETCH(qint64, empID);
    // The employee's row cannot be read any more when the command screen opens.
    const auto employeeGone = [&] {
        m_shop->folder.exec(QStringLiteral("DELETE FROM Employee WHERE EmpID = ?"), {empID});
    };
    if (empID == 19) {
        employeeGone();
        // Nothing took over: the badge screen keeps the terminal.
        QVERIFY(!OpenPartsQty(empID));
        QVERIFY(m_shop->screens.calls.isEmpty());
    } else {
        QVERIFY(OpenPartsQty(empID));
        auto *window = shown<frmPartsQty>();
        QVERIFY(window);
        employeeGone();
        child<QPushButton>(window, QStringLiteral("cmdSave"))->click();
        // The window has gone: the terminal returns to the badge screen.
        QCOMPARE(m_shop->screens.calls, QStringList{"showBadgeScreen"});
    }
    settle();
    QVERIFY(!shown<frmPartsQty>());
    QVERIFY(!shown<frmCommands>());
    QCOMPARE(m_shop->screens.messages.last().text,
             QStringLiteral("You have entered an Invalid Employee ID!"));
}

QTEST_MAIN(TestPartsQty)
#include "tst_partsqty.moc"
