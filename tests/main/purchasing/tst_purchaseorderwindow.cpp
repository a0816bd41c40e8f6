// The purchase-order window and its line dialogs, driven by their controls.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "DateText.h"
#include "DefaultLocale.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "NewOrderDialogs.h"
#include "PurchaseLineDialog.h"
#include "PurchaseShop.h"
#include "PurchasingWindows.h"
#include "RecordNavigator.h"
#include "RecordTarget.h"
#include "SharedPickers.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmPO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace PurchaseShop;

namespace {
// The line grid's columns as the tests read them.
enum { ItemNo, Part, Description, Maker, Type, Estimate, Job, Units, Price, Qty, Received, Total };

// A line as the add or edit dialog takes it; an empty type leaves the dialog's choice.
struct TypedLine {
    QString part;
    QString description;
    QString type;
    QString number;
    QString unit;
    QString price;
    QString quantity;
};

void typeInto(PurchaseLineDialog *dialog, const TypedLine &line) {
    auto box = [dialog](const char *name) { return child<QLineEdit>(dialog, QLatin1String(name)); };
    box("txtPartNumber")->setText(line.part);
    box("txtDescription")->setText(line.description);
    if (!line.type.isEmpty())
        pick(child<QComboBox>(dialog, QStringLiteral("cboType")), line.type);
    if (!line.number.isEmpty())
        pick(child<QComboBox>(dialog, QStringLiteral("dbcNumber")), line.number);
    child<QComboBox>(dialog, QStringLiteral("dbcUnits"))->setCurrentText(line.unit);
    box("txtPrice")->setText(line.price);
    box("txtQty")->setText(line.quantity);
}
} // namespace

class TestPurchaseOrderWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingRefusals_data();
    void openingRefusals();
    void modeSetsControls_data();
    void modeSetsControls();
    void newOrderTypedAndSaved();
    void closingInAddAsksOnlyWithLines();
    void editDialogTypes_data();
    void editDialogTypes();
    void lineChecksKeepDialogOpen_data();
    void lineChecksKeepDialogOpen();
    void typedUnitPrice_data();
    void typedUnitPrice();
    void deleteItemNamesItsPosition();
    void partHistory_data();
    void partHistory();
    void vendorGoneShowsCopy();
    void unlistedCodeIsKeptUnlessChosen_data();
    void unlistedCodeIsKeptUnlessChosen();
    void goToShowsInactiveOrder();
    void cancelToDeletedOrderShowsTheLast();

private:
    frmPO *open();
    // Keller Supply's order, saved; its number.
    qint64 addKellerOrder();
    void addLine(frmPO *window, const TypedLine &line);
    Grid *items(frmPO *window) const { return child<Grid>(window, QStringLiteral("sprPOItem")); }
    void click(QWidget *window, const char *name) { child<QPushButton>(window, QLatin1String(name))->click(); }
    // "&New" with a blank order chosen.
    void addBlank(frmPO *window) {
        whenShown<frmPONew>(QStringLiteral("frmPONew"),
                            [this](frmPONew *choice) { click(choice, "cmdSelect"); });
        click(window, "cmdAdd");
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    QStringList m_picked; // the titles the pick list was opened with
    QStringList m_answers; // what it picks, in order
};

void TestPurchaseOrderWindow::initTestCase() {
    RegisterPurchasingWindows(WindowCatalogue::instance());
    // The value pick list, as the estimates' library puts it in: here the test picks.
    WindowCatalogue::instance().addDialog(QStringLiteral("frmTblPopup"), QString(), [](QWidget *) {});
    Pickers().pickValue = [this](QWidget *, const QString &sql, const QVariantList &values, const QString &title,
                                 const QString &) -> std::optional<QString> {
        m_picked << title;
        QSqlQuery q(MainDatabase());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next() || m_answers.isEmpty())
            return std::nullopt;
        return m_answers.takeFirst();
    };
}

void TestPurchaseOrderWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1280, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    m_picked.clear();
    m_answers.clear();
}

void TestPurchaseOrderWindow::cleanup() {
    {
        MessageRecorder recorder; // a window left in Add or Edit is let go without saving
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

frmPO *TestPurchaseOrderWindow::open() {
    return OpenWindow<frmPO>(QStringLiteral("frmPO"));
}

qint64 TestPurchaseOrderWindow::addKellerOrder() {
    Transaction transaction(m_folder->db());
    const PurchaseOrderSave out = savePurchaseOrder(m_folder->db(), kellerOrder(m_folder->db()));
    if (out.status != PurchaseOrderSave::Done || !transaction.commit())
        qFatal("the order was not saved: %s", qPrintable(out.message));
    return out.poNumber;
}

void TestPurchaseOrderWindow::addLine(frmPO *window, const TypedLine &line) {
    whenShown<frmPOaddItem>(QStringLiteral("frmPOaddItem"), [&line](frmPOaddItem *dialog) {
        typeInto(dialog, line);
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    click(window, "cmdAddItem");
}

void TestPurchaseOrderWindow::openingRefusals_data() {
    QTest::addColumn<bool>("vendors");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opened");
    QTest::newRow("no vendor") << false << int(QMessageBox::Yes)
                               << "You must have at least one Vendor before you can use the Purchase Order module!"
                               << false;
    const QString noOrders = QStringLiteral("There are no records in the database. Before you can use the Purchase "
                                            "Order module you must add at least one Purchase Order. Would you like "
                                            "to do so now?");
    QTest::newRow("no order, No") << true << int(QMessageBox::No) << noOrders << false;
    QTest::newRow("no order, Yes: a new one") << true << int(QMessageBox::Yes) << noOrders << true;
}

void TestPurchaseOrderWindow::openingRefusals() {
    QFETCH(bool, vendors);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(QString, text);
    if (vendors)
        fill(*m_folder);
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET POShiptoName = 'Our Shop', POShiptoEmail = NULL"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::StandardButton(answer));
    frmPO *window = open();
    QCOMPARE(recorder.texts(), QStringList{text});
    QCOMPARE(window != nullptr, opened);
    if (!window)
        return;
    QCOMPARE(window->mode(), FormMode::Add);
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtPONumber"))->text(), QStringLiteral("New"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtShip2Name"))->text(), QStringLiteral("Our Shop"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtShip2Email"))->text(), QString());
}

void TestPurchaseOrderWindow::modeSetsControls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("rows"); // "": as loaded; "deleted": one taken out; "clicked": then another clicked
    QTest::addColumn<QString>("enabled"); // of New Edit Save AddItem EditItem DelItem, 1 or 0
    QTest::newRow("Browse, lines") << "Browse" << 0 << "" << "110000";
    QTest::newRow("Browse, ship-to") << "Browse" << 2 << "" << "110000";
    QTest::newRow("Add, lines") << "Add" << 0 << "" << "001100";
    QTest::newRow("Add, notes") << "Add" << 1 << "" << "001000";
    QTest::newRow("Edit, lines") << "Edit" << 0 << "" << "001111";
    QTest::newRow("Edit, ship-to") << "Edit" << 2 << "" << "001000";
    QTest::newRow("Edit, a line deleted") << "Edit" << 0 << "deleted" << "001100";
    QTest::newRow("Edit, a line deleted, another clicked") << "Edit" << 0 << "clicked" << "001111";
}

void TestPurchaseOrderWindow::modeSetsControls() {
    QFETCH(QString, mode);
    QFETCH(int, tab);
    QFETCH(QString, rows);
    fill(*m_folder);
    addKellerOrder();
    frmPO *window = open();
    QVERIFY(window);
    MessageRecorder recorder;
    if (mode == QLatin1String("Add"))
        addBlank(window);
    else if (mode == QLatin1String("Edit"))
        click(window, "cmdEdit");
    child<QTabWidget>(window, QStringLiteral("tab1"))->setCurrentIndex(tab);
    Grid *grid = items(window);
    if (!rows.isEmpty()) {
        grid->setCurrentCell(0, Part);
        click(window, "cmdDelItem");
        QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Delete PO item 1?")});
    }
    if (rows == QLatin1String("clicked")) {
        const QRect cell = grid->visualRect(grid->model()->index(1, Part));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString enabled;
    for (const char *name : {"cmdAdd", "cmdEdit", "cmdSave", "cmdAddItem", "cmdEditItem", "cmdDelItem"})
        enabled += child<QPushButton>(window, QLatin1String(name))->isEnabled() ? u'1' : u'0';
    QTEST(enabled, "enabled");
    const bool browse = mode == QLatin1String("Browse");
    QCOMPARE(window->modeText(), browse ? QStringLiteral("Browse") : mode);
    QCOMPARE(child<QLabel>(window, QStringLiteral("lblEditMode"))->text(), mode.toUpper());
    QCOMPARE(child<QLabel>(window, QStringLiteral("lblEditMode"))->palette().color(QPalette::WindowText),
             browse ? QColor(255, 0, 0) : QColor(0, 255, 0));
    QCOMPARE(window->helpContext(), browse ? 17000 : mode == QLatin1String("Add") ? 17010 : 17100);
    QCOMPARE(child<QPushButton>(window, QStringLiteral("cmdClose"))->isVisible(), browse);
    QCOMPARE(child<QPushButton>(window, QStringLiteral("cmdCancel"))->isVisible(), !browse);
    QCOMPARE(child<QGroupBox>(window, QStringLiteral("fraActive"))->isEnabled(), browse);
    QCOMPARE(child<RecordNavigator>(window, QStringLiteral("datPO"))->isEnabled(), browse);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtTitle"))->isReadOnly(), browse);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcVend"))->isEnabled(), !browse);
    // Receiving, delete, go-to and print in Browse only; the other windows are not offered yet.
    for (const char *browsing : {"cmdHistory", "cmdDelete", "cmdGoto", "cmdPrint"})
        QVERIFY2(child<QPushButton>(window, QLatin1String(browsing))->isEnabled() == browse, browsing);
    for (const char *later : {"cmdQuery", "cmdAP"})
        QVERIFY2(!child<QPushButton>(window, QLatin1String(later))->isEnabled(), later);
}

void TestPurchaseOrderWindow::newOrderTypedAndSaved() {
    fill(*m_folder);
    const qint64 earlier = addKellerOrder();
    frmPO *window = open();
    MessageRecorder recorder;
    addBlank(window);
    QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtTitle")), QStringLiteral("Spring stock"));
    auto *issued = child<DateEdit>(window, QStringLiteral("txtPODate"));
    issued->setFocus();
    QTest::keyClicks(issued, ShortDate(QDate(2026, 3, 2)));
    QVERIFY(issued->commit());
    pick(child<QComboBox>(window, QStringLiteral("dbcVend")), QStringLiteral("Keller Supply"));
    QCOMPARE(child<QLabel>(window, QStringLiteral("lblVnum"))->text(), QStringLiteral("3"));
    QCOMPARE(child<QPlainTextEdit>(window, QStringLiteral("txtVNotes"))->toPlainText(), QStringLiteral("Call first"));
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcState"))->currentText(), QStringLiteral("Ontario"));
    addLine(window, {"BR-100", "Brass rod", "", "", "EA", "4.375", "12"});
    addLine(window, {"SH-22", "Shaft", "Job", "41", "EA", "118", "3"});
    addLine(window, {"CL-7", "Clamp", "Estimate", "57", "EA", "12.3456", "7"});
    Grid *grid = items(window);
    QCOMPARE(gridColumn(grid, ItemNo), (QStringList{"1", "2", "3"}));
    QCOMPARE(gridColumn(grid, Type), (QStringList{"Stock", "Job", "Estimate"}));
    QCOMPARE(gridColumn(grid, Estimate), (QStringList{"", "", "57"}));
    QCOMPARE(gridColumn(grid, Job), (QStringList{"", "41", ""}));
    QCOMPARE(gridColumn(grid, Price), (QStringList{"$4.3750", "$118.0000", "$12.3456"}));
    QCOMPARE(gridColumn(grid, Total), (QStringList{"$52.50", "$354.00", "$86.42"}));
    QCOMPARE(gridColumn(child<Grid>(window, QStringLiteral("sprPONotes")), 0),
             (QStringList{"BR-100", "SH-22", "CL-7"}));
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtTotal"))->text(), QStringLiteral("Total Cost = $492.92"));

    click(window, "cmdSave");
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(window->mode(), FormMode::Browse);
    const qint64 n = window->currentKey();
    QVERIFY(n > earlier);
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtPONumber"))->text(), QString::number(n));
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT ItemKey, ItemTotal FROM POItem WHERE PONumber = ? ORDER BY ID"),
                                 {n});
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString() + u' ' + Money::fromSql(q.value(1)).toString(2);
    const QString p = QString::number(n);
    QCOMPARE(stored, (QStringList{p + "-1 52.50", p + "-2 354.00", p + "-3 86.42"}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Active FROM PO WHERE PONumber = ?"), {n}).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Notes FROM POVendor WHERE OrderNumber = ?"), {n}).toString(),
             QStringLiteral("Call first"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PODate FROM PO WHERE PONumber = ?"), {n}).toString().left(10),
             QStringLiteral("2026-03-02"));
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT ReqDate FROM PO WHERE PONumber = ?"), {n}).isNull());
    QCOMPARE(issued->date(), QDate(2026, 3, 2));
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtTotal"))->text(), QStringLiteral("Total Cost = $492.92"));
}

void TestPurchaseOrderWindow::closingInAddAsksOnlyWithLines() {
    fill(*m_folder);
    addKellerOrder();
    const int orders = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt();
    {
        // No line yet: nothing to keep, so no question and nothing saved.
        QPointer<frmPO> window = open();
        MessageRecorder recorder;
        addBlank(window);
        QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtTitle")), QStringLiteral("Spring stock"));
        QVERIFY(window->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
        QVERIFY(window.isNull() || !window->isVisible());
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt(), orders);
    {
        // With a line, the close question; Cancel keeps the window in Add with what was typed.
        frmPO *window = open();
        MessageRecorder recorder;
        addBlank(window);
        addLine(window, {"BR-100", "Brass rod", "", "", "EA", "4.375", "12"});
        recorder.answer(QMessageBox::Cancel);
        QVERIFY(!window->close());
        QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Would you like to save the current record before closing?")});
        QCOMPARE(window->mode(), FormMode::Add);
        QCOMPARE(gridColumn(items(window), ItemNo), QStringList{QStringLiteral("1")});
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM PO")).toInt(), orders);
}

void TestPurchaseOrderWindow::editDialogTypes_data() {
    QTest::addColumn<int>("row");         // of Keller's order: 0 BR-100 Stock, 1 SH-22 Job 41, 2 CL-7 Estimate 57
    QTest::addColumn<QString>("stored");  // the line's type as stored first; empty: as written
    QTest::addColumn<bool>("shipped");    // job 41 shipped meanwhile
    QTest::addColumn<QString>("opens");   // the type the dialog opens with
    QTest::addColumn<QString>("choose");  // the type chosen in it; empty: none
    QTest::addColumn<QStringList>("cells"); // type, estimate, job after OK
    QTest::newRow("Job to Stock empties both numbers")
        << 1 << "" << false << "Job" << "Stock" << QStringList{"Stock", "", ""};
    QTest::newRow("a type no longer listed opens with none")
        << 0 << "Gadget" << false << "" << "" << QStringList{"", "", ""};
    QTest::newRow("a shipped job's number stays")
        << 1 << "" << true << "Job" << "" << QStringList{"Job", "", "41"};
    QTest::newRow("estimate as stored") << 2 << "" << false << "Estimate" << "" << QStringList{"Estimate", "57", ""};
}

void TestPurchaseOrderWindow::editDialogTypes() {
    QFETCH(int, row);
    QFETCH(QString, stored);
    QFETCH(bool, shipped);
    QFETCH(QString, opens);
    QFETCH(QString, choose);
    fill(*m_folder);
    const qint64 n = addKellerOrder();
    if (!stored.isEmpty())
        m_folder->exec(QStringLiteral("UPDATE POItem SET Type = ? WHERE PONumber = ? AND ItemNumber = ?"),
                       {stored, n, row + 1});
    if (shipped)
        m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1 WHERE JobNo = 41"));
    frmPO *window = open();
    MessageRecorder recorder;
    click(window, "cmdEdit");
    items(window)->setCurrentCell(row, Part);
    QString opened;
    whenShown<frmPOEditItem>(QStringLiteral("frmPOEditItem"), [&](frmPOEditItem *dialog) {
        auto *type = child<QComboBox>(dialog, QStringLiteral("cboType"));
        opened = type->currentIndex() < 0 ? QString() : type->currentText();
        if (opened.isEmpty())
            QVERIFY(!child<QComboBox>(dialog, QStringLiteral("dbcNumber"))->isVisibleTo(dialog));
        if (!choose.isEmpty())
            ::pick(type, choose);
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    click(window, "cmdEditItem");
    QCOMPARE(opened, opens);
    Grid *grid = items(window);
    QTEST((QStringList{grid->text(row, Type), grid->text(row, Estimate), grid->text(row, Job)}), "cells");
    // The line keeps its number and stays the stored line it was.
    QCOMPARE(grid->text(row, ItemNo), QString::number(row + 1));
    QCOMPARE(window->lines().at(row).id != 0, true);
}

void TestPurchaseOrderWindow::lineChecksKeepDialogOpen_data() {
    QTest::addColumn<QStringList>("typed"); // part, description, unit, type
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("cells"); // part, type, estimate; empty: no line added
    QTest::newRow("no part number") << QStringList{"", "Rod", "EA", ""} << QStringList{"You must include a Part Number!"}
                                    << QStringList{};
    QTest::newRow("no description") << QStringList{"R-1", "  ", "EA", ""}
                                    << QStringList{"You must include a description!"} << QStringList{};
    QTest::newRow("no unit") << QStringList{"R-1", "Rod", "", ""} << QStringList{"Units Field cannot be blank!"}
                             << QStringList{};
    QTest::newRow("an estimate when there is none")
        << QStringList{"R-1", "Rod", "EA", "Estimate"} << QStringList{} << QStringList{"R-1", "Estimate", ""};
}

void TestPurchaseOrderWindow::lineChecksKeepDialogOpen() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, cells);
    fill(*m_folder);
    addKellerOrder();
    m_folder->exec(QStringLiteral("DELETE FROM Estimate"));
    frmPO *window = open();
    MessageRecorder recorder;
    addBlank(window);
    bool stayed = false;
    whenShown<frmPOaddItem>(QStringLiteral("frmPOaddItem"), [&](frmPOaddItem *dialog) {
        // A fresh dialog: quantity 1, type Stock, no price, no manufacturer.
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtQty"))->text(), QStringLiteral("1"));
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("cboType"))->currentText(), QStringLiteral("Stock"));
        QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("txtPrice"))->text(), QString());
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("cboMan"))->currentIndex(), -1);
        typeInto(dialog, {typed[0], typed[1], typed[3], QString(), typed[2], QString(), QStringLiteral("1")});
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
        stayed = dialog->isVisible();
        if (stayed)
            child<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();
    });
    click(window, "cmdAddItem");
    QTEST(recorder.texts(), "messages");
    QCOMPARE(stayed, !recorder.texts().isEmpty());
    Grid *grid = items(window);
    if (cells.isEmpty()) {
        QCOMPARE(grid->rowCount(), 0);
        return;
    }
    QCOMPARE((QStringList{grid->text(0, Part), grid->text(0, Type), grid->text(0, Estimate)}), cells);
    // An empty price is none: nothing to pay.
    QCOMPARE(grid->text(0, Total), QStringLiteral("$0.00"));
}

// The unit price as people type it, on a machine set to no country (the C locale): the total follows
// each key through the same reading as the price's, and the price is stored as typed.
void TestPurchaseOrderWindow::typedUnitPrice_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("total"); // for 10, as the dialog's total box shows it
    QTest::addColumn<QString>("shown"); // the price box once left
    QTest::addColumn<double>("stored");
    QTest::newRow("dollar and cents") << "$0.45" << "4.50" << "0.4500" << 0.45;
    QTest::newRow("leading point") << ".45" << "4.50" << "0.4500" << 0.45;
    QTest::newRow("grouped") << "$1,250.5" << "12505.00" << "1250.5000" << 1250.5;
}

void TestPurchaseOrderWindow::typedUnitPrice() {
    QFETCH(QString, typed);
    QFETCH(QString, total);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    const DefaultLocale c(QLocale::c());
    fill(*m_folder);
    addKellerOrder();
    frmPO *window = open();
    MessageRecorder recorder;
    addBlank(window);
    QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtTitle")), QStringLiteral("Small parts"));
    pick(child<QComboBox>(window, QStringLiteral("dbcVend")), QStringLiteral("Keller Supply"));
    QStringList totals;
    whenShown<frmPOaddItem>(QStringLiteral("frmPOaddItem"), [&](frmPOaddItem *dialog) {
        typeInto(dialog, {"NUT-4", "Nut", "", "", "EA", "", "10"});
        auto *price = child<QLineEdit>(dialog, QStringLiteral("txtPrice"));
        auto *lineTotal = child<QLineEdit>(dialog, QStringLiteral("txtTot"));
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        price->setFocus();
        for (const QChar key : typed) {
            QTest::keyClicks(price, QString(key));
            totals << lineTotal->text();
        }
        QCOMPARE(price->text(), typed);
        QTest::keyClick(price, Qt::Key_Tab);
        QCOMPARE(price->text(), shown);
        QCOMPARE(lineTotal->text(), total);
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    click(window, "cmdAddItem");
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(totals.last(), total);
    QCOMPARE(items(window)->rowCount(), 1);
    click(window, "cmdSave");
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(window->mode(), FormMode::Browse);
    QCOMPARE(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT UnitPrice FROM POItem WHERE PONumber = ?"),
                                             {window->currentKey()})),
             Money::fromDouble(stored));
}

void TestPurchaseOrderWindow::deleteItemNamesItsPosition() {
    fill(*m_folder);
    addKellerOrder();
    frmPO *window = open();
    MessageRecorder recorder;
    click(window, "cmdEdit");
    Grid *grid = items(window);
    grid->setCurrentCell(1, Part);
    click(window, "cmdDelItem");
    QVERIFY(grid->isRowHidden(1));
    QCOMPARE(gridColumn(grid, ItemNo), (QStringList{"1", "2", "2"}));
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtTotal"))->text(), QStringLiteral("Total Cost = $138.92"));
    // The last visible line shows 2 but stands third.
    recorder.clear();
    recorder.answer(QMessageBox::Cancel);
    grid->setCurrentCell(2, Part);
    click(window, "cmdDelItem");
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Delete PO item 3?")});
    QCOMPARE(recorder.last().title, QStringLiteral("System Message"));
    QVERIFY(!grid->isRowHidden(2));
    addLine(window, {"PL-9", "Plate", "", "", "EA", "0.8", "25"});
    QCOMPARE(gridColumn(grid, ItemNo), (QStringList{"1", "2", "2", "3"}));
    QCOMPARE(grid->text(3, Price), QStringLiteral("$0.8000"));
    QCOMPARE(grid->text(3, Total), QStringLiteral("$20.00"));
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtTotal"))->text(), QStringLiteral("Total Cost = $158.92"));
}

void TestPurchaseOrderWindow::partHistory_data() {
    QTest::addColumn<QStringList>("descriptions"); // of BR-100 on earlier orders of Keller's
    QTest::addColumn<int>("common");               // the answer to the common question
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shown");            // the description afterwards
    QTest::addColumn<QStringList>("stored");       // Keller's BR-100 descriptions afterwards
    QTest::newRow("none") << QStringList{} << 0 << QStringList{"There is no Part No. list to select from!"}
                          << "" << QStringList{};
    QTest::newRow("one") << QStringList{"Brass rod"} << 0 << QStringList{} << "Brass rod" << QStringList{"Brass rod"};
    const QStringList two{"Multiple descriptions where found for this part number.\nPlease choose one from the "
                          "following list.",
                          "Do you want to use this description as the common\ndescription for this part number?"};
    QTest::newRow("two, No") << QStringList{"Brass rod", "Rod, brass"} << int(QMessageBox::No) << two << "Rod, brass"
                             << QStringList{"Brass rod", "Rod, brass"};
    QTest::newRow("two, Yes") << QStringList{"Brass rod", "Rod, brass"} << int(QMessageBox::Yes) << two
                              << "Rod, brass" << QStringList{"Rod, brass"};
}

void TestPurchaseOrderWindow::partHistory() {
    QFETCH(QStringList, descriptions);
    QFETCH(int, common);
    fill(*m_folder);
    for (const QString &description : descriptions) {
        PurchaseOrder order = kellerOrder(m_folder->db());
        order.lines[0].description = description;
        Transaction transaction(m_folder->db());
        QCOMPARE(savePurchaseOrder(m_folder->db(), order).status, PurchaseOrderSave::Done);
        QVERIFY(transaction.commit());
    }
    // Another vendor's BR-100 is its own.
    PurchaseOrder other = kellerOrder(m_folder->db());
    other.vendor = *VendorCopyFromVendor(m_folder->db(), kOther);
    {
        Transaction transaction(m_folder->db());
        savePurchaseOrder(m_folder->db(), other);
        QVERIFY(transaction.commit());
    }
    frmPO *window = open();
    MessageRecorder recorder;
    addBlank(window);
    pick(child<QComboBox>(window, QStringLiteral("dbcVend")), QStringLiteral("Keller Supply"));
    recorder.clear();
    if (common)
        recorder.answer(QMessageBox::Ok);
    recorder.answer(QMessageBox::StandardButton(common));
    m_answers = {QStringLiteral("BR-100"), QStringLiteral("Rod, brass")};
    QString shown;
    whenShown<frmPOaddItem>(QStringLiteral("frmPOaddItem"), [&](frmPOaddItem *dialog) {
        child<QToolButton>(dialog, QStringLiteral("cmdPartno"))->click();
        shown = child<QLineEdit>(dialog, QStringLiteral("txtDescription"))->text();
        // Cancel keeps the common description all the same.
        child<QPushButton>(dialog, QStringLiteral("cmdCancel"))->click();
    });
    click(window, "cmdAddItem");
    QTEST(recorder.texts(), "messages");
    QTEST(shown, "shown");
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT DISTINCT Description FROM POItem JOIN POVendor ON "
                                                "POVendor.OrderNumber = POItem.PONumber WHERE VendorID = ? AND "
                                                "PartNumber = 'BR-100' ORDER BY Description"),
                                 {kKeller});
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    QTEST(stored, "stored");
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM POItem JOIN POVendor ON POVendor.OrderNumber = "
                                             "POItem.PONumber WHERE VendorID = ? AND Description = 'BR-100 part'"),
                              {kOther})
                 .toInt(),
             1);
    QCOMPARE(items(window)->rowCount(), 0);
}

void TestPurchaseOrderWindow::vendorGoneShowsCopy() {
    fill(*m_folder);
    const qint64 n = addKellerOrder();
    m_folder->exec(QStringLiteral("DELETE FROM Vendor WHERE VendID = 3"));
    frmPO *window = open();
    auto *vendors = child<QComboBox>(window, QStringLiteral("dbcVend"));
    QCOMPARE(vendors->currentIndex(), -1);
    QCOMPARE(vendors->placeholderText(), QStringLiteral("Keller Supply"));
    QCOMPARE(child<QLabel>(window, QStringLiteral("lblVnum"))->text(), QStringLiteral("3"));
    MessageRecorder recorder;
    click(window, "cmdEdit");
    QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtTitle")), QStringLiteral(" again"));
    click(window, "cmdSave");
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM POVendor WHERE OrderNumber = ?"), {n}).toString(),
             QStringLiteral("Keller Supply"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT VendorID FROM POVendor WHERE OrderNumber = ?"), {n}).toInt(), 3);

    // A vendor picked after another workstation deleted it is said and not taken.
    click(window, "cmdEdit");
    m_folder->exec(QStringLiteral("DELETE FROM Vendor WHERE VendID = 4"));
    pick(vendors, QStringLiteral("Acme Steel"));
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("This vendor was deleted on another workstation meanwhile.")});
    QCOMPARE(child<QLabel>(window, QStringLiteral("lblVnum"))->text(), QStringLiteral("3"));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtVMailCity"))->text(), QStringLiteral("Windsor"));
}

void TestPurchaseOrderWindow::unlistedCodeIsKeptUnlessChosen_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column"); // as "Table.Column", the row of the order
    QTest::newRow("ship-to state") << "dbcShip2State" << "PO.Ship2State";
    QTest::newRow("ship-to country") << "dbcShip2Country" << "PO.Ship2Country";
    QTest::newRow("vendor's state") << "dbcState" << "POVendor.MailState";
    QTest::newRow("vendor's terms") << "dbcTerms" << "POVendor.Terms";
}

void TestPurchaseOrderWindow::unlistedCodeIsKeptUnlessChosen() {
    QFETCH(QString, box);
    QFETCH(QString, column);
    fill(*m_folder);
    const qint64 n = addKellerOrder();
    const QString table = column.section(u'.', 0, 0);
    const QString field = column.section(u'.', 1);
    const QString key = table == QLatin1String("PO") ? QStringLiteral("PONumber") : QStringLiteral("OrderNumber");
    const QString read = QStringLiteral("SELECT COALESCE(%2, '') FROM %1 WHERE %3 = ?").arg(table, field, key);
    // A code since deleted from its list.
    m_folder->exec(QStringLiteral("UPDATE %1 SET %2 = 'ZZ' WHERE %3 = ?").arg(table, field, key), {n});
    frmPO *window = open();
    auto *codes = child<QComboBox>(window, box);
    QCOMPARE(codes->currentText(), QString());
    MessageRecorder recorder;
    click(window, "cmdEdit");
    QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtTitle")), QStringLiteral(" again"));
    click(window, "cmdSave");
    QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
    QCOMPARE(m_folder->scalar(read, {n}).toString(), QStringLiteral("ZZ"));

    // Choosing in the box replaces it, the empty entry too.
    click(window, "cmdEdit");
    codes->setCurrentIndex(0);
    emit codes->activated(0);
    click(window, "cmdSave");
    QCOMPARE(m_folder->scalar(read, {n}).toString(), QString());
}

void TestPurchaseOrderWindow::goToShowsInactiveOrder() {
    fill(*m_folder);
    const qint64 inactive = addKellerOrder();
    const qint64 active = addKellerOrder();
    m_folder->exec(QStringLiteral("UPDATE PO SET Active = 0 WHERE PONumber = ?"), {inactive});
    frmPO *window = open();
    window->optActivePOsOnly_Click(0);
    QCOMPARE(window->currentKey(), active);
    QVERIFY(window->goToRecord(inactive));
    QCOMPARE(window->currentKey(), inactive);
    QVERIFY(child<QRadioButton>(window, QStringLiteral("optActivePOsOnly_1"))->isChecked());
    // Not while an order is being written: the lists that open orders (the history's purchase-order
    // rows) say so.
    MessageRecorder recorder;
    click(window, "cmdEdit");
    QVERIFY(!window->goToRecord(active));
    const RecordOpening historyRow{QStringLiteral("frmPO"), QStringLiteral("PO"), {}};
    QCOMPARE(OpenRecordIn(historyRow, active), RecordOpened::Locked);
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("The PO Module is currently in 'Edit' or 'Add' mode.  You "
                                                          "cannot goto a record unless the PO module is in 'Browse' "
                                                          "mode")});
    QCOMPARE(recorder.last().title, QStringLiteral("PO Module Locked!"));
    QCOMPARE(window->currentKey(), inactive);
    // No active order at all: said, and every order shown again.
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    m_folder->exec(QStringLiteral("UPDATE PO SET Active = 0"));
    recorder.clear();
    window->optActivePOsOnly_Click(0);
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("There are no Active Records in the database! Add a new "
                                                          "record or edit an Inactive record to create an Active "
                                                          "record.")});
    QCOMPARE(window->currentKey(), inactive);
    QVERIFY(child<QRadioButton>(window, QStringLiteral("optActivePOsOnly_1"))->isChecked());
    QCOMPARE(OpenRecordIn(historyRow, active), RecordOpened::Moved);
    QCOMPARE(window->currentKey(), active);
}

void TestPurchaseOrderWindow::cancelToDeletedOrderShowsTheLast() {
    fill(*m_folder);
    const qint64 first = addKellerOrder();
    addKellerOrder();
    const qint64 last = addKellerOrder();
    frmPO *window = open();
    window->goToRecord(first);
    MessageRecorder recorder;
    addBlank(window);
    m_folder->exec(QStringLiteral("DELETE FROM PO WHERE PONumber = ?"), {first});
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Are you sure you want to cancel?")});
    QCOMPARE(window->mode(), FormMode::Browse);
    QCOMPARE(window->currentKey(), last);
    QCOMPARE(child<QLabel>(window, QStringLiteral("txtPONumber"))->text(), QString::number(last));
}

QTEST_MAIN(TestPurchaseOrderWindow)
#include "tst_purchaseorderwindow.moc"
