#include "CurrentUser.h"
#include "DateEdit.h"
#include "EstimateStore.h"
#include "EstimatesWindows.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "MoneyEdit.h"
#include "RecordNavigator.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmEstOperNote.h"
#include "frmEstimate.h"
#include "frmInsItem.h"
#include "frmInsOper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

namespace {
// Types into a box and leaves it, as a user tabbing on would.
void type(const QWidget *window, const QString &name, const QString &text) {
    QLineEdit *edit = box(window, name);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
    emit edit->editingFinished();
}

// Whether a control is shown within its window, whichever tab is in front (the window itself need
// not be on screen).
bool shown(const QWidget *window, const QString &name) {
    for (const QWidget *w = child(window, name); w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
    return true;
}
} // namespace

// The estimate window, driven by its controls.
class TestEstimateWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuItemOpensItOnHighestNumber();
    void noCustomersRefuses();
    void noEstimatesYesOpensInAdd();
    void modeSetsControls_data();
    void modeSetsControls();
    void withoutShowDollarNoWidgetHoldsMoney();
    void pricingFlowSavedAndReloaded();
    void cellBeingTypedIsCommittedBeforeSave();
    void saveRefusedInOrderKeepsModeAndTyping();
    void editOfEstimateDeletedElsewhereIsRefused();
    void cancelDiscardsEveryChangeNotesIncluded();
    void removingAnOperationTakesItsNote();
    void editWritesStoredLinesByTheirKeys();
    void insertGoesBesideTheCurrentLine_data();
    void insertGoesBesideTheCurrentLine();
    void enterInAGridCommitsAndMovesDown_data();
    void enterInAGridCommitsAndMovesDown();
    void amountsTypedInTheUsersLocale_data();
    void amountsTypedInTheUsersLocale();
    void pickersHandTheirChoicesBack();
    void customerListFollowsRegistry();
    void rfqNotesFollowCustomerAndNumber();
    void deleteAsksAndShowsAnother();
    void closeQuestionInEdit_data();
    void closeQuestionInEdit();
    void assemblyLabel();
    void noteBoxEnlarges();

private:
    qint64 addCustomer(const QString &company);
    qint64 addOperation(const QString &description, const QString &type, double rate);
    qint64 addEstimate(qint64 custId, const QString &partNo, const QList<qint64> &opers = {});
    qint64 addItem(const QString &description);
    void addFixedCost(qint64 estNo, qint64 itemNo);
    // The IDs of the estimate's EstOper rows, in SeqNo order.
    QList<qint64> operIds(qint64 estNo);
    frmEstimate *open();
    frmEstimate *openWithoutMoney();
    // Adds the Done-when estimate in the window (Add mode on entry).
    void enterEstimate(frmEstimate *w);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    QLocale m_locale;
    qint64 m_cust = 0;
    qint64 m_turn = 0, m_mill = 0, m_plate = 0, m_item = 0;
};

void TestEstimateWindow::initTestCase() {
    RegisterEstimatesWindows(WindowCatalogue::instance());
}

void TestEstimateWindow::init() {
    m_locale = QLocale();
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1400, 900);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET EstOneRate = 45"));
    m_turn = addOperation(QStringLiteral("Turn"), QStringLiteral("I"), 40);
    m_mill = addOperation(QStringLiteral("Mill"), QStringLiteral("I"), 60);
    m_plate = addOperation(QStringLiteral("Plate"), QStringLiteral("C"), 15);
    m_item = addItem(QStringLiteral("Bar stock"));
}

void TestEstimateWindow::cleanup() {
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
    m_cust = 0;
    QLocale::setDefault(m_locale);
}

qint64 TestEstimateWindow::addCustomer(const QString &company) {
    return m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES (?, 0)"), {company},
                            QStringLiteral("CustID"));
}

qint64 TestEstimateWindow::addOperation(const QString &description, const QString &type, double rate) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
        {description, type, rate}, QStringLiteral("OperNo"));
}

qint64 TestEstimateWindow::addEstimate(qint64 custId, const QString &partNo, const QList<qint64> &opers) {
    const qint64 estNo = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Estimate (CustID, RFQNo, PartNo, Description, Quantity, EstDate, EstShopRate, "
            "OneShopRate, QtyQPA) VALUES (?, 'R1', ?, 'Shaft', 10, '2026-03-01', 40, 1, 7.5)"),
        {custId, partNo}, QStringLiteral("EstNo"));
    int seq = 0;
    for (qint64 oper : opers)
        m_folder->exec(
            QStringLiteral("INSERT INTO EstOper (EstNo, SeqNo, OperNo, OperTime_Amount, OperShopRate) "
                           "VALUES (?, ?, ?, 2, 40)"),
            {estNo, ++seq, oper});
    return estNo;
}

qint64 TestEstimateWindow::addItem(const QString &description) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, 'ft', 10)"),
        {description}, QStringLiteral("ItemNo"));
}

void TestEstimateWindow::addFixedCost(qint64 estNo, qint64 itemNo) {
    m_folder->exec(
        QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (?, ?, 'ft', 10, 2, 20)"),
        {estNo, itemNo});
}

QList<qint64> TestEstimateWindow::operIds(qint64 estNo) {
    QSqlQuery query =
        m_folder->exec(QStringLiteral("SELECT ID FROM EstOper WHERE EstNo = ? ORDER BY SeqNo"), {estNo});
    QList<qint64> ids;
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

frmEstimate *TestEstimateWindow::open() {
    return OpenWindow<frmEstimate>(QStringLiteral("frmEstimate"));
}

frmEstimate *TestEstimateWindow::openWithoutMoney() {
    // A user holding the estimate menu but not the money right.
    const qint32 clerk =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"));
    m_folder->grantUser(clerk, QStringLiteral("mnuFileEstimate"));
    SetCurrentUser(QStringLiteral("clerk"), clerk, 0);
    return open();
}

void TestEstimateWindow::enterEstimate(frmEstimate *w) {
    QCOMPARE(w->EstimateMode(), QStringLiteral("Add"));
    type(w, QStringLiteral("txtRfqno"), QStringLiteral("RFQ-7"));
    type(w, QStringLiteral("txtPartno"), QStringLiteral("AB-12"));
    type(w, QStringLiteral("txtDescription"), QStringLiteral("Bushing"));
    type(w, QStringLiteral("txtQuantity"), QStringLiteral("20"));
    EstimateOperation turn{
        m_turn, QStringLiteral("Turn"), QStringLiteral("I"), Money(), Money::fromDouble(40), {}, 0};
    EstimateOperation mill{
        m_mill, QStringLiteral("Mill"), QStringLiteral("I"), Money(), Money::fromDouble(60), {}, 0};
    EstimateOperation plate{m_plate, QStringLiteral("Plate"), QStringLiteral("C"),
                            Money(), Money::fromDouble(15),   QStringLiteral("Send to Acme Plating"),
                            0};
    w->insertOperation(0, turn);
    w->insertOperation(1, mill);
    w->insertOperation(2, plate);
    auto *oper = child<Grid>(w, QStringLiteral("sprOper"));
    QCOMPARE(oper->rowCount(), 3);
    QVERIFY(oper->editCell(0, 3, QStringLiteral("1.5")));
    QVERIFY(oper->editCell(1, 3, QStringLiteral("0.5")));
    QVERIFY(oper->editCell(2, 3, QStringLiteral("80")));
    EstimateFixedCost bar;
    bar.itemNo = m_item;
    bar.description = QStringLiteral("Bar stock");
    bar.unitOfMeasure = QStringLiteral("ft");
    bar.unitPrice = Money::fromDouble(10);
    w->insertFixedCosts(0, {bar});
    auto *misc = child<Grid>(w, QStringLiteral("sprMisc"));
    QVERIFY(misc->editCell(0, 3, QStringLiteral("2")));
    QCOMPARE(misc->money(0, 4), Money::fromDouble(20));
}

void TestEstimateWindow::menuItemOpensItOnHighestNumber() {
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuFileEstimate")),
             QStringLiteral("frmEstimate"));
    m_cust = addCustomer(QStringLiteral("Acme"));
    addEstimate(m_cust, QStringLiteral("P-1"));
    const qint64 last = addEstimate(m_cust, QStringLiteral("P-2"), {m_turn, m_plate});
    frmEstimate *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Estimate"));
    QCOMPARE(open(), w);
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lblEstno"))->text(), QString::number(last));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lblEstimateMode"))->text(), QStringLiteral("BROWSE"));
    QCOMPARE(box(w, QStringLiteral("txtPartno"))->text(), QStringLiteral("P-2"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("dbcCustomer"))->currentText(), QStringLiteral("Acme"));
    QCOMPARE(child<Grid>(w, QStringLiteral("sprOper"))->rowCount(), 2);
    QCOMPARE(w->helpContext(), 8000);
    // One rate of 40 for 2 + 2 hours... and a contractor row of 2: (80 + 2) / 10.
    QCOMPARE(child<MoneyEdit>(w, QStringLiteral("fpQtyPrice_0"))->value(), Money::fromDouble(8.2));
    QCOMPARE(child<MoneyEdit>(w, QStringLiteral("fpQtyTotal_0"))->value(), Money::fromDouble(75));
}

void TestEstimateWindow::noCustomersRefuses() {
    MessageRecorder recorder;
    QVERIFY(!open());
    QCOMPARE(
        recorder.texts(),
        QStringList{"You cannot use the Estimate module if you do not have any Customers in the database!"});
    QCOMPARE(recorder.last().title, QStringLiteral("Error"));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY(m_area->subWindowList().isEmpty());
}

void TestEstimateWindow::noEstimatesYesOpensInAdd() {
    addCustomer(QStringLiteral("Zeta"));
    addCustomer(QStringLiteral("Acme"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    frmEstimate *w = open();
    QVERIFY(w);
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QCOMPARE(w->EstimateMode(), QStringLiteral("Add"));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lblEstno"))->text(), QStringLiteral("New"));
    QCOMPARE(child<QComboBox>(w, QStringLiteral("dbcCustomer"))->currentText(), QStringLiteral("Acme"));
    QCOMPARE(box(w, QStringLiteral("txtQuantity"))->text(), QStringLiteral("0"));
    QCOMPARE(box(w, QStringLiteral("txtEstShopRate"))->text(), QStringLiteral("45.00"));
    QCOMPARE(child<DateEdit>(w, QStringLiteral("txtEstDate"))->date(), QDate::currentDate());
    QCOMPARE(w->helpContext(), 8010);
}

void TestEstimateWindow::modeSetsControls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("money");
    for (bool money : {true, false})
        for (const char *mode : {"Browse", "Add", "Edit"})
            QTest::addRow("%s %s", mode, money ? "with money" : "without money")
                << QString::fromLatin1(mode) << money;
}

void TestEstimateWindow::modeSetsControls() {
    QFETCH(QString, mode);
    QFETCH(bool, money);
    m_cust = addCustomer(QStringLiteral("Acme"));
    addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    frmEstimate *w = money ? open() : openWithoutMoney();
    QVERIFY(w);
    if (mode == QLatin1String("Add"))
        w->setEstimateMode(QStringLiteral("Add"));
    else if (mode == QLatin1String("Edit"))
        click(w, QStringLiteral("cmdEdit"));
    QCOMPARE(w->EstimateMode(), mode);
    const bool browse = mode == QLatin1String("Browse");
    const bool add = mode == QLatin1String("Add");
    auto *label = child<QLabel>(w, QStringLiteral("lblEstimateMode"));
    QCOMPARE(label->text(), mode.toUpper());
    QCOMPARE(label->palette().color(QPalette::WindowText), browse ? QColor(250, 0, 0) : QColor(0, 250, 0));
    QCOMPARE(w->helpContext(), browse ? 8000 : add ? 8010 : 8130);

    QCOMPARE(shown(w, QStringLiteral("fraBrowse")), browse);
    QCOMPARE(shown(w, QStringLiteral("fraEdit")), !browse);
    QCOMPARE(shown(w, QStringLiteral("datEstimate")), browse);
    for (const char *name :
         {"txtRfqno", "txtPartno", "txtDescription", "txtQuantity", "txtQtyBreak_1", "txtQtyDiscount_4"})
        QCOMPARE(box(w, QLatin1String(name))->isReadOnly(), browse);
    QVERIFY(box(w, QStringLiteral("txtQtyBreak_0"))->isReadOnly());
    QVERIFY(box(w, QStringLiteral("txtQtyDiscount_0"))->isReadOnly());
    QCOMPARE(child<QPlainTextEdit>(w, QStringLiteral("txtNotes_2"))->isReadOnly(), browse);
    QCOMPARE(child(w, QStringLiteral("dbcCustomer"))->isEnabled(), !browse);
    QCOMPARE(child<DateEdit>(w, QStringLiteral("txtEstDate"))->isReadOnly(), browse);
    for (const char *name : {"cmdRfqno", "cmdPartno", "cmdOper_0", "cmdOper_1"})
        QCOMPARE(shown(w, QLatin1String(name)), !browse);
    QCOMPARE(shown(w, QStringLiteral("cmdMisc_0")), !browse && money);
    QCOMPARE(child(w, QStringLiteral("cmdOper_1"))->isEnabled(), !add);
    QCOMPARE(shown(w, QStringLiteral("dbcJobsCreated")), !add);
    QCOMPARE(shown(w, QStringLiteral("cmdPrintBOM")), browse);
    QCOMPARE(child(w, QStringLiteral("cmdAssembly"))->isEnabled(), !add);
    QVERIFY(!child(w, QStringLiteral("cmdQuery"))->isEnabled());
    for (const char *name : {"cmdFind", "cmdGotoPart", "cmdNew", "cmdEdit", "cmdDelete"})
        QCOMPARE(child(w, QLatin1String(name))->isEnabled(), browse);
    QCOMPARE(child(w, QStringLiteral("cmdOperRate_0"))->isEnabled(), !browse);

    // Money: shown with the right, hidden (and empty) without it.
    for (const char *name :
         {"fraPriceBreaks", "fraFixedCost", "cmdOperRate_0", "cmdOperRate_1", "txtEstShopRate", "fpOutContr",
          "fpFixed", "lblRateUse", "lblHourlyRate", "lblOutContr", "lblFixed"})
        QVERIFY2(shown(w, QLatin1String(name)) == money, name);
    for (const char *name : {"cmdPrintScr", "cmdQuery"})
        QVERIFY2(shown(w, QLatin1String(name)) == (money && browse), name);
    auto *oper = child<Grid>(w, QStringLiteral("sprOper"));
    QCOMPARE(oper->isLocked(), browse);
    // Of an in-house line at the one rate only the hours open, and only for those who see money.
    if (!add)
        for (int column = 0; column < oper->columnCount(); ++column)
            QVERIFY2(oper->isCellEditable(0, column) == (column == 3 && !browse && money),
                     qPrintable(QString::number(column)));
    QCOMPARE(child<Grid>(w, QStringLiteral("sprMisc"))->isLocked(), browse);
}

void TestEstimateWindow::withoutShowDollarNoWidgetHoldsMoney() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn, m_plate});
    addFixedCost(estNo, m_item);
    frmEstimate *w = openWithoutMoney();
    QVERIFY(w);
    for (int pass = 0; pass < 2; ++pass) {
        for (MoneyEdit *edit : w->findChildren<MoneyEdit *>())
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        QVERIFY(box(w, QStringLiteral("txtEstShopRate"))->text().isEmpty());
        auto *oper = child<Grid>(w, QStringLiteral("sprOper"));
        QCOMPARE(oper->text(0, 3), QStringLiteral("2.00")); // hours are no money
        QVERIFY(oper->text(0, 5).isEmpty());
        QVERIFY(oper->text(1, 3).isEmpty()); // a contractor's amount is
        QVERIFY(oper->text(1, 4).isEmpty());
        QVERIFY(oper->text(1, 5).isEmpty());
        auto *misc = child<Grid>(w, QStringLiteral("sprMisc"));
        QVERIFY(misc->text(0, 2).isEmpty());
        QVERIFY(misc->text(0, 4).isEmpty());
        click(w, QStringLiteral("cmdEdit"));
    }
    // The pricing still runs, and the save keeps the amounts the user never saw.
    type(w, QStringLiteral("txtQuantity"), QStringLiteral("4"));
    click(w, QStringLiteral("cmdSave"));
    QVERIFY(!w->SaveFailed);
    QCOMPARE(Money::fromSql(m_folder->scalar("SELECT EstShopRate FROM Estimate WHERE EstNo = ?", {estNo})),
             Money::fromDouble(40));
    // (2 h x 40 + 2 + 20) / 4
    QCOMPARE(Money::fromSql(m_folder->scalar("SELECT QtyPriceA FROM Estimate WHERE EstNo = ?", {estNo})),
             Money::fromDouble(25.5));
    QCOMPARE(Money::fromSql(m_folder->scalar("SELECT QtyQPA FROM Estimate WHERE EstNo = ?", {estNo})),
             Money::fromDouble(7.5));
    for (MoneyEdit *edit : w->findChildren<MoneyEdit *>())
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
}

void TestEstimateWindow::pricingFlowSavedAndReloaded() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes); // No Records!: add the first
    frmEstimate *w = open();
    QVERIFY(w);
    enterEstimate(w);
    QVERIFY(!w->oneRateChoice());
    recorder.answer(QMessageBox::Yes);
    click(w, QStringLiteral("cmdOperRate_0"));
    QCOMPARE(
        recorder.last().text,
        QStringLiteral("You are about to recalculate the Pricing for Inhouse Operations. Are you sure?"));
    QVERIFY(w->oneRateChoice());
    QVERIFY(child<Grid>(w, QStringLiteral("sprOper"))->isColumnHidden(5));
    type(w, QStringLiteral("txtEstShopRate"), QStringLiteral("50"));
    QCOMPARE(box(w, QStringLiteral("txtEstShopRate"))->text(), QStringLiteral("50.00"));
    auto money = [w](const QString &name) { return child<MoneyEdit>(w, name)->value().value_or(Money()); };
    QCOMPARE(money(QStringLiteral("fpOutContr")), Money::fromDouble(80));
    QCOMPARE(money(QStringLiteral("fpFixed")), Money::fromDouble(20));
    QCOMPARE(money(QStringLiteral("fpQtyPrice_0")), Money::fromDouble(10));
    QCOMPARE(box(w, QStringLiteral("txtQtyBreak_0"))->text(), QStringLiteral("20"));
    type(w, QStringLiteral("txtQtyDiscount_1"), QStringLiteral("10"));
    QCOMPARE(box(w, QStringLiteral("txtQtyDiscount_1"))->text(), QStringLiteral("10.00"));
    QCOMPARE(money(QStringLiteral("fpQtyPrice_1")), Money::fromDouble(9));
    type(w, QStringLiteral("txtQtyDiscount_2"), QStringLiteral("150"));
    QCOMPARE(box(w, QStringLiteral("txtQtyDiscount_2"))->text(), QStringLiteral("100.00"));
    QCOMPARE(money(QStringLiteral("fpQtyPrice_2")), Money());
    type(w, QStringLiteral("txtQtyBreak_1"), QStringLiteral("50"));
    type(w, QStringLiteral("fpQtyQP_0"), QStringLiteral("10.50"));
    // A quoted price typed with a dollar sign is the same price.
    type(w, QStringLiteral("fpQtyQP_1"), QStringLiteral("$9.25"));
    QCOMPARE(money(QStringLiteral("fpQtyTotal_0")), Money::fromDouble(210));
    QCOMPARE(money(QStringLiteral("fpQtyTotal_1")), Money::fromDouble(462.5));
    QCOMPARE(child<MoneyEdit>(w, QStringLiteral("fpQtyPrice_0"))->text(),
             CurrencySymbol + QStringLiteral("10.0000"));

    recorder.answer(QMessageBox::Yes);
    click(w, QStringLiteral("cmdOperRate_1"));
    QVERIFY(!w->oneRateChoice());
    QCOMPARE(money(QStringLiteral("fpQtyPrice_0")), Money::fromDouble(9.5));
    QCOMPARE(money(QStringLiteral("fpQtyPrice_1")), Money::fromDouble(8.55));
    QCOMPARE(money(QStringLiteral("fpQtyTotal_0")), Money::fromDouble(210));
    QCOMPARE(money(QStringLiteral("fpQtyTotal_1")), Money::fromDouble(462.5));

    recorder.clear();
    click(w, QStringLiteral("cmdSave"));
    QVERIFY2(!w->SaveFailed, qPrintable(recorder.texts().join(QLatin1Char('\n'))));
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    const qint64 estNo = child<QLabel>(w, QStringLiteral("lblEstno"))->text().toLongLong();
    QVERIFY(estNo > 0);
    QCOMPARE(Money::fromSql(
                 m_folder->scalar("SELECT OperShopRate FROM EstOper WHERE EstNo = ? AND SeqNo = 3", {estNo})),
             Money());
    QCOMPARE(m_folder->scalar("SELECT OperNotes FROM EstOperNote WHERE EstNo = ? AND SeqNo = 3", {estNo})
                 .toString(),
             QStringLiteral("Send to Acme Plating"));

    // What a fresh window shows of it is what was typed.
    const EstimateRecord typed = w->estimate();
    {
        MessageRecorder closing;
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmEstimate *again = open();
    QVERIFY(again && again != nullptr);
    QCOMPARE(child<QLabel>(again, QStringLiteral("lblEstno"))->text(), QString::number(estNo));
    auto moneyAgain = [again](const QString &name) {
        return child<MoneyEdit>(again, name)->value().value_or(Money());
    };
    QCOMPARE(moneyAgain(QStringLiteral("fpOutContr")), Money::fromDouble(80));
    QCOMPARE(moneyAgain(QStringLiteral("fpFixed")), Money::fromDouble(20));
    QCOMPARE(moneyAgain(QStringLiteral("fpQtyPrice_0")), Money::fromDouble(9.5));
    QCOMPARE(moneyAgain(QStringLiteral("fpQtyPrice_1")), Money::fromDouble(8.55));
    QCOMPARE(moneyAgain(QStringLiteral("fpQtyTotal_0")), Money::fromDouble(210));
    QCOMPARE(moneyAgain(QStringLiteral("fpQtyTotal_1")), Money::fromDouble(462.5));
    QCOMPARE(box(again, QStringLiteral("txtQtyDiscount_1"))->text(), QStringLiteral("10.00"));
    QCOMPARE(box(again, QStringLiteral("txtQtyBreak_1"))->text(), QStringLiteral("50"));
    QCOMPARE(box(again, QStringLiteral("txtQuantity"))->text(), QStringLiteral("20"));
    QCOMPARE(box(again, QStringLiteral("txtPartno"))->text(), QStringLiteral("AB-12"));
    auto *oper = child<Grid>(again, QStringLiteral("sprOper"));
    QCOMPARE(oper->rowCount(), 3);
    QCOMPARE(oper->text(0, 0), QStringLiteral("Turn"));
    QCOMPARE(oper->money(0, 3), Money::fromDouble(1.5));
    QCOMPARE(oper->money(2, 3), Money::fromDouble(80));
    QVERIFY(!oper->value(2, 1).isNull()); // the note picture
    QVERIFY(oper->value(0, 1).isNull());
    QCOMPARE(child<Grid>(again, QStringLiteral("sprMisc"))->money(0, 4), Money::fromDouble(20));
    QCOMPARE(again->estimate().operations.size(), typed.operations.size());
    QCOMPARE(again->estimate().breaks[1].total, typed.breaks[1].total);
}

void TestEstimateWindow::cellBeingTypedIsCommittedBeforeSave() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    auto *oper = child<Grid>(w, QStringLiteral("sprOper"));
    oper->setCurrentCell(0, 3);
    QTest::keyClick(oper, Qt::Key_7, Qt::NoModifier);
    QVERIFY(oper->isEditing());
    auto *editor = oper->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral(".25"));
    click(w, QStringLiteral("cmdSave"));
    QVERIFY(!w->SaveFailed);
    QCOMPARE(m_folder->scalar("SELECT OperTime_Amount FROM EstOper WHERE EstNo = ?", {estNo}).toDouble(),
             7.25);
    // (7.25 h x 40) / 10
    QCOMPARE(Money::fromSql(m_folder->scalar("SELECT QtyPriceA FROM Estimate WHERE EstNo = ?", {estNo})),
             Money::fromDouble(29));
}

void TestEstimateWindow::saveRefusedInOrderKeepsModeAndTyping() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    frmEstimate *w = open();
    w->setEstimateMode(QStringLiteral("Add"));
    MessageRecorder recorder;
    type(w, QStringLiteral("txtDescription"), QStringLiteral("typed"));
    click(w, QStringLiteral("cmdSave"));
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.last().text, QStringLiteral("Please enter Rfq No."));
    type(w, QStringLiteral("txtRfqno"), QStringLiteral("R9"));
    type(w, QStringLiteral("txtPartno"), QStringLiteral("X"));
    click(w, QStringLiteral("cmdSave"));
    QCOMPARE(recorder.last().text, QStringLiteral("Please enter a Quantity greater than 0"));
    type(w, QStringLiteral("txtQuantity"), QStringLiteral("3"));
    click(w, QStringLiteral("cmdSave"));
    QCOMPARE(recorder.last().text, QStringLiteral("Please enter at least one operation"));
    QCOMPARE(w->EstimateMode(), QStringLiteral("Add"));
    QCOMPARE(box(w, QStringLiteral("txtDescription"))->text(), QStringLiteral("typed"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Estimate").toInt(), 1);
}

void TestEstimateWindow::editOfEstimateDeletedElsewhereIsRefused() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 other = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    const qint64 shown = addEstimate(m_cust, QStringLiteral("P-2"), {m_turn});
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    type(w, QStringLiteral("txtDescription"), QStringLiteral("changed"));
    QString error;
    QCOMPARE(DeleteEstimate(m_folder->db(), shown, &error), EstimateDeleteResult::Deleted);
    MessageRecorder recorder;
    click(w, QStringLiteral("cmdSave"));
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(w->EstimateMode(), QStringLiteral("Edit"));
    QCOMPARE(box(w, QStringLiteral("txtDescription"))->text(), QStringLiteral("changed"));
    QCOMPARE(m_folder->scalar("SELECT Description FROM Estimate WHERE EstNo = ?", {other}).toString(),
             QStringLiteral("Shaft"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Estimate").toInt(), 1);
}

void TestEstimateWindow::cancelDiscardsEveryChangeNotesIncluded() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn, m_mill});
    const qint64 firstId =
        m_folder->scalar("SELECT ID FROM EstOper WHERE EstNo = ? AND SeqNo = 1", {estNo}).toLongLong();
    m_folder->exec(
        QStringLiteral("INSERT INTO EstOperNote (ID, EstNo, SeqNo, OperNotes) VALUES (?, ?, 1, 'keep')"),
        {firstId, estNo});
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    type(w, QStringLiteral("txtQuantity"), QStringLiteral("99"));
    child<QPlainTextEdit>(w, QStringLiteral("txtNotes_1"))->setPlainText(QStringLiteral("traveler"));
    w->setOperationNote(0, QStringLiteral("changed"));
    w->setOperationNote(1, QStringLiteral("new note"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(w, QStringLiteral("cmdCancel"));
    QCOMPARE(recorder.last().text, QStringLiteral("Are you sure you want to cancel?"));
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    QCOMPARE(box(w, QStringLiteral("txtQuantity"))->text(), QStringLiteral("10"));
    QVERIFY(child<QPlainTextEdit>(w, QStringLiteral("txtNotes_1"))->toPlainText().isEmpty());
    QCOMPARE(w->estimate().operations[0].note, QStringLiteral("keep"));
    QVERIFY(w->estimate().operations[1].note.isEmpty());
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstOperNote").toInt(), 1);
    QCOMPARE(m_folder->scalar("SELECT OperNotes FROM EstOperNote").toString(), QStringLiteral("keep"));
}

void TestEstimateWindow::removingAnOperationTakesItsNote() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    addEstimate(m_cust, QStringLiteral("P-1"), {m_turn, m_mill});
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    w->setOperationNote(0, QStringLiteral("turn note"));
    w->setOperationNote(1, QStringLiteral("mill note"));
    auto *oper = child<Grid>(w, QStringLiteral("sprOper"));
    oper->setCurrentCell(0, 0);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(w, QStringLiteral("cmdOper_1"));
    QCOMPARE(recorder.last().text, QStringLiteral("Delete operation Turn?"));
    QCOMPARE(oper->rowCount(), 2);
    recorder.answer(QMessageBox::Yes);
    click(w, QStringLiteral("cmdOper_1"));
    QCOMPARE(oper->rowCount(), 1);
    QCOMPARE(oper->text(0, 0), QStringLiteral("Mill"));
    QVERIFY(!oper->value(0, 1).isNull());
    QCOMPARE(w->estimate().operations[0].note, QStringLiteral("mill note"));
    recorder.answer(QMessageBox::Yes);
    click(w, QStringLiteral("cmdOper_1"));
    QCOMPARE(oper->rowCount(), 0);
    QVERIFY(!child(w, QStringLiteral("cmdOper_1"))->isEnabled());
    // (no operations: nothing to price) / 10
    QCOMPARE(child<MoneyEdit>(w, QStringLiteral("fpQtyPrice_0"))->value(), Money());
}

void TestEstimateWindow::editWritesStoredLinesByTheirKeys() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn, m_mill, m_plate});
    const QList<qint64> ids = operIds(estNo);
    for (int i : {0, 2})
        m_folder->exec(
            QStringLiteral("INSERT INTO EstOperNote (ID, EstNo, SeqNo, OperNotes) VALUES (?, ?, ?, ?)"),
            {ids[i], estNo, i + 1, QStringLiteral("note %1").arg(i + 1)});
    const qint64 bolts = addItem(QStringLiteral("Bolts"));
    addFixedCost(estNo, m_item);
    addFixedCost(estNo, bolts);
    const qint64 drill = addOperation(QStringLiteral("Drill"), QStringLiteral("I"), 30);
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    auto *oper = child<Grid>(w, QStringLiteral("sprOper"));
    auto *misc = child<Grid>(w, QStringLiteral("sprMisc"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    oper->setCurrentCell(0, 0);
    click(w, QStringLiteral("cmdOper_1"));
    QCOMPARE(recorder.last().text, QStringLiteral("Delete operation Turn?"));
    QVERIFY(oper->editCell(0, 3, QStringLiteral("3")));
    w->insertOperation(2, {drill, QStringLiteral("Drill"), QStringLiteral("I"), Money(),
                           Money::fromDouble(30), QStringLiteral("drill note"), 0});
    recorder.answer(QMessageBox::Yes);
    misc->setCurrentCell(1, 0);
    click(w, QStringLiteral("cmdMisc_1"));
    QCOMPARE(recorder.last().text, QStringLiteral("Delete item Bolts?"));
    click(w, QStringLiteral("cmdSave"));
    QVERIFY2(!w->SaveFailed, qPrintable(recorder.texts().join(u'\n')));

    // Mill and Plate keep their rows; Turn's row and note are gone; Drill is a row of its own.
    const QList<qint64> now = operIds(estNo);
    QCOMPARE(now.size(), 3);
    QCOMPARE(now.mid(0, 2), ids.mid(1, 2));
    QVERIFY(!ids.contains(now[2]));
    QCOMPARE(m_folder->scalar("SELECT OperTime_Amount FROM EstOper WHERE ID = ?", {ids[1]}).toDouble(), 3.0);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstOper WHERE ID = ?", {ids[0]}).toInt(), 0);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstOperNote WHERE ID = ?", {ids[0]}).toInt(), 0);
    QCOMPARE(m_folder->scalar("SELECT SeqNo FROM EstOperNote WHERE ID = ?", {ids[2]}).toInt(), 2);
    QCOMPARE(
        m_folder->scalar("SELECT OperNotes FROM EstOperNote WHERE ID = ? AND SeqNo = 3", {now[2]}).toString(),
        QStringLiteral("drill note"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstMiscCost WHERE EstNo = ?", {estNo}).toInt(), 1);
    QCOMPARE(m_folder->scalar("SELECT ItemNo FROM EstMiscCost WHERE EstNo = ?", {estNo}).toLongLong(),
             m_item);
    // Shown again, the rows carry the keys they are stored under.
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(oper->rowKey(row), now[row]);
    QCOMPARE(misc->rowKey(0), m_item);
}

void TestEstimateWindow::insertGoesBesideTheCurrentLine_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current"); // -1: no current line
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("position");
    QTest::newRow("before the current") << "sprOper" << 3 << 1 << true << 1;
    QTest::newRow("after the current") << "sprOper" << 3 << 1 << false << 2;
    QTest::newRow("after the last") << "sprOper" << 3 << 2 << false << 3;
    QTest::newRow("no current line, before: at the end") << "sprOper" << 3 << -1 << true << 3;
    QTest::newRow("empty list, before") << "sprOper" << 0 << -1 << true << 0;
    QTest::newRow("empty list, after") << "sprOper" << 0 << -1 << false << 0;
    QTest::newRow("fixed cost before the first") << "sprMisc" << 3 << 0 << true << 0;
    QTest::newRow("fixed cost after the current") << "sprMisc" << 3 << 1 << false << 2;
    QTest::newRow("fixed cost, no current line") << "sprMisc" << 3 << -1 << true << 3;
    QTest::newRow("fixed cost, empty list") << "sprMisc" << 0 << -1 << false << 0;
}

void TestEstimateWindow::insertGoesBesideTheCurrentLine() {
    QFETCH(QString, grid);
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(bool, before);
    QFETCH(int, position);
    const bool operations = grid == QLatin1String("sprOper");
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"),
                                     rows > 0 ? QList<qint64>{m_turn, m_mill, m_plate} : QList<qint64>{});
    for (int k = 0; k < rows; ++k)
        addFixedCost(estNo, addItem(QStringLiteral("Item %1").arg(k)));
    addOperation(QStringLiteral("Drill"), QStringLiteral("I"), 30);
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    auto *lines = child<Grid>(w, grid);
    QCOMPARE(lines->rowCount(), rows);
    lines->setCurrentCell(current, current < 0 ? -1 : 0);
    QCOMPARE(lines->currentRow(), current);
    const QString picked = operations ? QStringLiteral("Drill") : QStringLiteral("Bar stock");
    const QString option = before ? QStringLiteral("optPosition_0") : QStringLiteral("optPosition_1");
    if (operations)
        whenShown<frmInsOper>([picked, option](frmInsOper *picker) {
            auto *list = picker->findChild<QListWidget *>(QStringLiteral("lstOpers"));
            list->setCurrentItem(list->findItems(picked, Qt::MatchStartsWith).value(0));
            picker->findChild<QRadioButton *>(option)->setChecked(true);
            picker->findChild<QPushButton *>(QStringLiteral("btnsel_0"))->click();
        });
    else
        whenShown<frmInsItem>([picked, option](frmInsItem *picker) {
            auto *list = picker->findChild<QListWidget *>(QStringLiteral("lstItems"));
            list->findItems(picked, Qt::MatchStartsWith).value(0)->setCheckState(Qt::Checked);
            picker->findChild<QRadioButton *>(option)->setChecked(true);
            picker->findChild<QPushButton *>(QStringLiteral("btnsel_0"))->click();
        });
    click(w, operations ? QStringLiteral("cmdOper_0") : QStringLiteral("cmdMisc_0"));
    QCOMPARE(lines->rowCount(), rows + 1);
    QCOMPARE(gridColumn(lines, 0).indexOf(picked), position);
}

void TestEstimateWindow::enterInAGridCommitsAndMovesDown_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored"); // the cell's column in the first line as stored
    QTest::newRow("operation hours") << "sprOper" << 3
                                     << "SELECT OperTime_Amount FROM EstOper WHERE EstNo = ? AND SeqNo = ?";
    QTest::newRow("fixed-cost quantity")
        << "sprMisc" << 3 << "SELECT Quantity FROM EstMiscCost WHERE EstNo = ? AND ItemNo = ?";
}

void TestEstimateWindow::enterInAGridCommitsAndMovesDown() {
    QFETCH(QString, grid);
    QFETCH(int, column);
    QFETCH(QString, stored);
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn, m_mill});
    addFixedCost(estNo, m_item);
    addFixedCost(estNo, addItem(QStringLiteral("Bolts")));
    const bool operations = grid == QLatin1String("sprOper");
    const QVariantList first = operations ? QVariantList{estNo, 1} : QVariantList{estNo, m_item};
    frmEstimate *w = open();
    QApplication::setActiveWindow(m_area.get());
    QVERIFY(QTest::qWaitForWindowActive(m_area.get()));
    click(w, QStringLiteral("cmdEdit"));
    auto *lines = child<Grid>(w, grid);
    lines->setFocus();
    lines->setCurrentCell(0, column);
    MessageRecorder recorder;
    QTest::keyClick(lines, Qt::Key_4);
    QVERIFY(lines->isEditing());
    auto *editor = lines->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral(".5"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell took the figure and the next line is current; nothing was saved or asked.
    QVERIFY(!lines->isEditing());
    const EstimateRecord &shown = w->estimate();
    QCOMPARE(operations ? shown.operations[0].timeAmount.toDouble() : shown.fixedCosts[0].quantity, 4.5);
    QCOMPARE(lines->currentRow(), 1);
    QCOMPARE(w->EstimateMode(), QStringLiteral("Edit"));
    QVERIFY(w->isDirty());
    QVERIFY(recorder.shown().isEmpty());
    QCOMPARE(m_folder->scalar(stored, first).toDouble(), 2.0);
    // Enter in a field of the header is the window's: it saves, with what the grid took.
    auto *description = box(w, QStringLiteral("txtDescription"));
    description->setFocus();
    QTest::keyClick(description, Qt::Key_Return);
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
    QCOMPARE(m_folder->scalar(stored, first).toDouble(), 4.5);
    QVERIFY(recorder.shown().isEmpty());
}

void TestEstimateWindow::amountsTypedInTheUsersLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("C") << "C"
                       << "1.5"
                       << "1234.56"
                       << "12.3456"
                       << "2.5";
    QTest::newRow("en_US") << "en_US"
                           << "1.5"
                           << "1234.56"
                           << "12.3456"
                           << "2.5";
    QTest::newRow("de_DE") << "de_DE"
                           << "1,5"
                           << "1234,56"
                           << "12,3456"
                           << "2,5";
}

void TestEstimateWindow::amountsTypedInTheUsersLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, hours);
    QFETCH(QString, amount);
    QFETCH(QString, unitPrice);
    QFETCH(QString, quantity);
    QLocale::setDefault(QLocale(locale));
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn, m_plate});
    addFixedCost(estNo, m_item);
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    auto *oper = child<Grid>(w, QStringLiteral("sprOper"));
    auto *misc = child<Grid>(w, QStringLiteral("sprMisc"));
    QVERIFY(oper->editCell(0, 3, hours));
    QVERIFY(oper->editCell(1, 3, amount));
    QVERIFY(misc->editCell(0, 2, unitPrice));
    QVERIFY(misc->editCell(0, 3, quantity));
    MessageRecorder recorder;
    click(w, QStringLiteral("cmdSave"));
    QVERIFY2(!w->SaveFailed, qPrintable(recorder.texts().join(u'\n')));
    const QVariantList key{estNo};
    const auto stored = [this, &key](const char *sql) { return m_folder->scalar(QLatin1String(sql), key); };
    QCOMPARE(stored("SELECT OperTime_Amount FROM EstOper WHERE EstNo = ? AND SeqNo = 1").toDouble(), 1.5);
    QCOMPARE(Money::fromSql(stored("SELECT OperTime_Amount FROM EstOper WHERE EstNo = ? AND SeqNo = 2")),
             Money::fromUnits(12'345'600));
    QCOMPARE(Money::fromSql(stored("SELECT UnitPrice FROM EstMiscCost WHERE EstNo = ?")),
             Money::fromUnits(123'456));
    QCOMPARE(stored("SELECT Quantity FROM EstMiscCost WHERE EstNo = ?").toDouble(), 2.5);
    // 12.3456 x 2.5
    QCOMPARE(Money::fromSql(stored("SELECT CostAmount FROM EstMiscCost WHERE EstNo = ?")),
             Money::fromUnits(308'640));
}

void TestEstimateWindow::pickersHandTheirChoicesBack() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'Deburr all edges')"),
                   {m_mill});
    frmEstimate *w = open();
    click(w, QStringLiteral("cmdEdit"));
    auto *oper = child<Grid>(w, QStringLiteral("sprOper"));

    // An operation before the current one, with its default note.
    whenShown<frmInsOper>([](frmInsOper *picker) {
        auto *list = picker->findChild<QListWidget *>(QStringLiteral("lstOpers"));
        QCOMPARE(list->findItems(QStringLiteral("Turn"), Qt::MatchStartsWith).size(), 0); // already on it
        const QList<QListWidgetItem *> mill = list->findItems(QStringLiteral("Mill"), Qt::MatchStartsWith);
        QCOMPARE(mill.size(), 1);
        list->setCurrentItem(mill.first());
        picker->findChild<QCheckBox *>(QStringLiteral("chkNotes"))->setChecked(true);
        picker->findChild<QRadioButton *>(QStringLiteral("optPosition_0"))->setChecked(true);
        picker->findChild<QPushButton *>(QStringLiteral("btnsel_0"))->click();
    });
    oper->setCurrentCell(0, 0);
    click(w, QStringLiteral("cmdOper_0"));
    QCOMPARE(oper->rowCount(), 2);
    QCOMPARE(oper->text(0, 0), QStringLiteral("Mill"));
    QCOMPARE(oper->money(0, 5), Money::fromDouble(60));
    QCOMPARE(w->estimate().operations[0].note, QStringLiteral("Deburr all edges"));
    QVERIFY(!oper->value(0, 1).isNull());
    QVERIFY(oper->value(1, 1).isNull());

    // The note editor's text stays on its row.
    whenShown<frmEstOperNote>([](frmEstOperNote *editor) {
        auto *text = editor->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QCOMPARE(text->toPlainText(), QString());
        text->setPlainText(QStringLiteral("Centre drill first"));
        editor->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    const QRect cell = oper->visualRect(oper->model()->index(1, 1));
    QTest::mouseDClick(oper->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(w->estimate().operations[1].note, QStringLiteral("Centre drill first"));
    QVERIFY(!oper->value(1, 1).isNull());

    // Fixed-cost lines from the item picker.
    whenShown<frmInsItem>([](frmInsItem *picker) {
        auto *list = picker->findChild<QListWidget *>(QStringLiteral("lstItems"));
        QCOMPARE(list->count(), 1);
        list->item(0)->setCheckState(Qt::Checked);
        picker->findChild<QPushButton *>(QStringLiteral("btnsel_0"))->click();
    });
    click(w, QStringLiteral("cmdMisc_0"));
    auto *misc = child<Grid>(w, QStringLiteral("sprMisc"));
    QCOMPARE(misc->rowCount(), 1);
    QCOMPARE(misc->text(0, 0), QStringLiteral("Bar stock"));
    QCOMPARE(misc->money(0, 2), Money::fromDouble(10));
    QVERIFY(child(w, QStringLiteral("cmdMisc_1"))->isEnabled());

    click(w, QStringLiteral("cmdSave"));
    QVERIFY(!w->SaveFailed);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstOperNote").toInt(), 2);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = 0 OR ID = 0").toInt(), 0);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstMiscCost").toInt(), 1);
}

void TestEstimateWindow::customerListFollowsRegistry() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    frmEstimate *w = open();
    auto *list = child<QComboBox>(w, QStringLiteral("dbcCustomer"));
    QCOMPARE(list->count(), 1);
    addCustomer(QStringLiteral("Bolt Works"));
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Customer"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), QStringLiteral("Acme"));
    QCOMPARE(w->EstimateMode(), QStringLiteral("Browse"));
}

void TestEstimateWindow::rfqNotesFollowCustomerAndNumber() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 bolt = addCustomer(QStringLiteral("Bolt Works"));
    addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    m_folder->exec(
        QStringLiteral("INSERT INTO RFQNotes (RFQNo, CustID, RFQNotes) VALUES ('R1', ?, 'acme notes'), "
                       "('R1', ?, 'bolt notes')"),
        {m_cust, bolt});
    frmEstimate *w = open();
    auto *notes = child<QPlainTextEdit>(w, QStringLiteral("txtNotes_2"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("acme notes"));
    click(w, QStringLiteral("cmdEdit"));
    auto *list = child<QComboBox>(w, QStringLiteral("dbcCustomer"));
    list->setCurrentIndex(list->findText(QStringLiteral("Bolt Works")));
    QCOMPARE(child<QLabel>(w, QStringLiteral("lblCustID"))->text(), QString::number(bolt));
    QCOMPARE(notes->toPlainText(), QStringLiteral("bolt notes"));
    // A number without notes keeps what the box holds.
    type(w, QStringLiteral("txtRfqno"), QStringLiteral("R2"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("bolt notes"));
}

void TestEstimateWindow::deleteAsksAndShowsAnother() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 first = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    const qint64 second = addEstimate(m_cust, QStringLiteral("P-2"), {m_turn});
    frmEstimate *w = open();
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(recorder.last().text,
             QStringLiteral("You are about to delete the current Estimate. Are you sure?"));
    QCOMPARE(recorder.last().title, QStringLiteral("Delete Estimate"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Estimate").toInt(), 2);
    recorder.answer(QMessageBox::Yes);
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM Estimate WHERE EstNo = ?", {second}).toInt(), 0);
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstOper WHERE EstNo = ?", {second}).toInt(), 0);
    QCOMPARE(child<QLabel>(w, QStringLiteral("lblEstno"))->text(), QString::number(first));
}

void TestEstimateWindow::closeQuestionInEdit_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refusedSave");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel keeps it") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("no closes it") << int(QMessageBox::No) << false << true;
    QTest::newRow("yes saves and closes") << int(QMessageBox::Yes) << false << true;
    QTest::newRow("yes with a refused save keeps it") << int(QMessageBox::Yes) << true << false;
}

void TestEstimateWindow::closeQuestionInEdit() {
    QFETCH(int, answer);
    QFETCH(bool, refusedSave);
    QFETCH(bool, closes);
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 estNo = addEstimate(m_cust, QStringLiteral("P-1"), {m_turn});
    frmEstimate *w = open();
    QPointer<QWidget> frame = w->parentWidget();
    click(w, QStringLiteral("cmdEdit"));
    type(w, QStringLiteral("txtDescription"), QStringLiteral("Sleeve"));
    if (refusedSave)
        type(w, QStringLiteral("txtPartno"), QString());
    w->setOperationNote(0, QStringLiteral("typed note"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::StandardButton(answer));
    recorder.answer(QMessageBox::Ok);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(recorder.shown().first().text,
             QStringLiteral("Would you like to save the current record before closing?"));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("Save & Exit?"));
    QCOMPARE(!frame || !frame->isVisible(), closes);
    if (!closes)
        QCOMPARE(w->EstimateMode(), QStringLiteral("Edit"));
    const bool saved = answer == QMessageBox::Yes && !refusedSave;
    QCOMPARE(m_folder->scalar("SELECT Description FROM Estimate WHERE EstNo = ?", {estNo}).toString(),
             saved ? QStringLiteral("Sleeve") : QStringLiteral("Shaft"));
    QCOMPARE(m_folder->scalar("SELECT COUNT(*) FROM EstOperNote").toInt(), saved ? 1 : 0);
}

void TestEstimateWindow::assemblyLabel() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    const qint64 top = addEstimate(m_cust, QStringLiteral("TOP"));
    const qint64 part = addEstimate(m_cust, QStringLiteral("PART"));
    const qint64 single = addEstimate(m_cust, QStringLiteral("ONE"));
    m_folder->exec(QStringLiteral("UPDATE Estimate SET AssemblyEstno = ? WHERE EstNo = ?"), {top, part});
    frmEstimate *w = open();
    auto *label = child<QLabel>(w, QStringLiteral("lblAssembly"));
    QCOMPARE(label->text(), QString());
    QVERIFY(w->goToRecord(part));
    QCOMPARE(label->text(), QString::number(top));
    QVERIFY(w->goToRecord(top));
    QCOMPARE(label->text(), QStringLiteral("ASSY"));
    QVERIFY(w->goToRecord(single));
    QCOMPARE(label->text(), QString());
}

void TestEstimateWindow::noteBoxEnlarges() {
    m_cust = addCustomer(QStringLiteral("Acme"));
    addEstimate(m_cust, QStringLiteral("P-1"));
    frmEstimate *w = open();
    auto *rfq = child<QCheckBox>(w, QStringLiteral("chkNotes_2"));
    QCOMPARE(rfq->text(), QStringLiteral("R.F.Q."));
    rfq->setChecked(true);
    for (const char *name :
         {"txtNotes_0", "txtNotes_1", "txtNotes_3", "chkNotes_0", "chkNotes_1", "chkNotes_3"})
        QVERIFY2(!shown(w, QLatin1String(name)), name);
    QVERIFY(shown(w, QStringLiteral("txtNotes_2")));
    rfq->setChecked(false);
    for (const char *name :
         {"txtNotes_0", "txtNotes_1", "txtNotes_3", "chkNotes_0", "chkNotes_1", "chkNotes_3"})
        QVERIFY2(shown(w, QLatin1String(name)), name);
}

QTEST_MAIN(TestEstimateWindow)
#include "tst_estimatewindow.moc"
