#include "CurrentUser.h"
#include "EstimatesWindows.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "MoneyEdit.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "frmInsItem.h"
#include "frmInsOper.h"
#include "frmTblPopup.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// The statement of the estimate window's RFQ look-up: one customer's RFQ numbers.
const QString kRfqStatement = QStringLiteral(
    "SELECT DISTINCT RFQNo FROM Estimate WHERE CustID = ? AND RFQNo IS NOT NULL ORDER BY RFQNo");
} // namespace

// The value pick list and the insert-operation and insert-fixed-cost pickers, driven by their
// controls.
class TestPickers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registration();

    void popupEmpty_data();
    void popupEmpty();
    void popupChoice_data();
    void popupChoice();
    void popupCompact_data();
    void popupCompact();
    void popupHasNoCap();

    void operationExclusions_data();
    void operationExclusions();
    void operationChoice();
    void operationRateNeedsTheRight_data();
    void operationRateNeedsTheRight();

    void itemExclusions_data();
    void itemExclusions();
    void itemChoiceLists();
    void itemPriceNeedsTheRight_data();
    void itemPriceNeedsTheRight();

private:
    qint64 addOperation(const QString &description, const QVariant &type, const QString &rate);
    qint64 addItem(const QString &description, const QString &unit, const QString &price);
    void logInWithoutMoney();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    QHash<QString, qint64> m_oper; // by description
    QHash<QString, qint64> m_item;
};

void TestPickers::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    m_oper.clear();
    m_item.clear();
    // Read back in this order; listed by text without regard to case.
    addOperation(QStringLiteral("Saw"), QStringLiteral("I"), QStringLiteral("40"));
    addOperation(QStringLiteral("Plating"), QStringLiteral("C"), QStringLiteral("80"));
    addOperation(QStringLiteral("Sweep floor"), QStringLiteral("O"), QStringLiteral("10"));
    addOperation(QStringLiteral("Untyped"), QVariant(QMetaType(QMetaType::QString)), QStringLiteral("5"));
    addOperation(QStringLiteral("anodize"), QStringLiteral("C"), QStringLiteral("12.5"));
    addOperation(QStringLiteral("Mill"), QStringLiteral("I"), QString());
    addItem(QStringLiteral("Tooling"), QStringLiteral("ea"), QStringLiteral("1250.5"));
    addItem(QStringLiteral("Crating"), QString(), QStringLiteral("35"));
    addItem(QStringLiteral("Material"), QStringLiteral("ft"), QStringLiteral("0.1234"));
    addItem(QStringLiteral("Freight"), QStringLiteral("lot"), QStringLiteral("80"));
}

void TestPickers::cleanup() {
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

qint64 TestPickers::addOperation(const QString &description, const QVariant &type, const QString &rate) {
    const qint64 operNo = m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
        {description, type,
         rate.isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(rate.toDouble())},
        QStringLiteral("OperNo"));
    m_oper.insert(description, operNo);
    return operNo;
}

qint64 TestPickers::addItem(const QString &description, const QString &unit, const QString &price) {
    const qint64 itemNo = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
        {description, unit.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(unit),
         price.toDouble()},
        QStringLiteral("ItemNo"));
    m_item.insert(description, itemNo);
    return itemNo;
}

void TestPickers::logInWithoutMoney() {
    const qint32 group =
        m_folder->addGroup(QStringLiteral("Estimators"), {QStringLiteral("mnuFileEstimate")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
}

void TestPickers::registration() {
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    RegisterPickerWindows(catalogue);
    for (const char *name : {"frmTblPopup", "frmInsOper", "frmInsItem"}) {
        const std::optional<WindowCatalogue::Entry> entry = catalogue.entry(QLatin1String(name));
        QVERIFY2(entry, name);
        QVERIFY(entry->right.isEmpty());
        QVERIFY(entry->run);
    }
    for (const char *name : {"frmEstFind", "frmEstFound", "frmEstOperNote"}) {
        const std::optional<WindowCatalogue::Entry> entry = catalogue.entry(QLatin1String(name));
        QVERIFY2(entry, name);
        QCOMPARE(entry->right, QStringLiteral("mnuFileEstimate"));
        QCOMPARE(entry->menuItem, QString());
    }
}

void TestPickers::popupEmpty_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no message of the caller's") << QString() << "No items to show for the selected lookup!";
    QTest::newRow("the caller's message") << "No RFQs for the selected Customer!"
                                          << "No RFQs for the selected Customer!";
}

void TestPickers::popupEmpty() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    frmTblPopup popup;
    popup.SelValue = QStringLiteral("earlier");
    bool windowShown = false;
    noneShown(&windowShown);
    QVERIFY(!popup.startUp(kRfqStatement, {qint64(7)}, QStringLiteral("Select RFQ No."), message));
    QCoreApplication::processEvents();
    QVERIFY(!windowShown);
    QCOMPARE(m_messages->texts(), QStringList{shown});
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QCOMPARE(m_messages->last().title, ProgramTitle());
    // An empty list leaves the last answer alone.
    QCOMPARE(popup.SelValue, QStringLiteral("earlier"));
}

void TestPickers::popupChoice_data() {
    QTest::addColumn<QString>("action"); // double-click, select, select-none, cancel, close
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("value");
    QTest::newRow("double-click") << "double-click" << 1 << true << "B'200";
    QTest::newRow("select") << "select" << 0 << true << "A-100";
    QTest::newRow("select with nothing highlighted") << "select-none" << -1 << false << "";
    QTest::newRow("cancel") << "cancel" << 0 << false << "";
    QTest::newRow("close box") << "close" << 0 << false << "";
}

void TestPickers::popupChoice() {
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(bool, chosen);
    QFETCH(QString, value);
    // Customer 7's RFQ numbers, one of them twice and one with a quote; another customer's.
    const QList<std::pair<int, QString>> rows{
        {7, "A-100"}, {7, "B'200"}, {7, "A-100"}, {8, "AA-Other"}, {7, "C 300"}};
    for (const auto &[customer, rfq] : rows)
        m_folder->exec(QStringLiteral("INSERT INTO Estimate (CustID, RFQNo) VALUES (?, ?)"), {customer, rfq});

    frmTblPopup popup;
    popup.SelValue = QStringLiteral("earlier");
    whenShown<frmTblPopup>([&](frmTblPopup *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Select RFQ No."));
        auto *list = child<QListWidget>(w, "lstItems");
        QCOMPARE(listTexts(list), (QStringList{"A-100", "B'200", "C 300"}));
        QVERIFY(list->selectedItems().isEmpty()); // nothing highlighted when it opens
        QVERIFY(w->SelValue.isEmpty());
        if (row >= 0)
            list->setCurrentRow(row);
        if (action == QLatin1String("double-click"))
            emit list->itemDoubleClicked(list->item(row));
        else if (action.startsWith(QLatin1String("select")))
            child<QPushButton>(w, "btnsel_0")->click();
        else if (action == QLatin1String("cancel"))
            child<QPushButton>(w, "btnsel_1")->click();
        else
            w->close();
    });
    QCOMPARE(popup.startUp(kRfqStatement, {qint64(7)}, QStringLiteral("Select RFQ No."),
                           QStringLiteral("No RFQs for the selected Customer!")),
             chosen);
    QCOMPARE(popup.SelValue, value);
    QVERIFY(m_messages->shown().isEmpty());
}

void TestPickers::popupCompact_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("compact");
    QTest::newRow("nine values") << 9 << true;
    QTest::newRow("ten values") << 10 << false;
}

void TestPickers::popupCompact() {
    QFETCH(int, rows);
    QFETCH(bool, compact);
    const QString counting = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                            "WHERE x < ?) SELECT x FROM n ORDER BY x");
    frmTblPopup popup;
    auto *list = child<QListWidget>(&popup, "lstItems");
    const int designHeight = list->height();
    const int designSelectTop = child<QPushButton>(&popup, "btnsel_0")->y();
    whenShown<frmTblPopup>([&](frmTblPopup *w) {
        QCOMPARE(list->count(), rows);
        auto *select = child<QPushButton>(w, "btnsel_0");
        auto *cancel = child<QPushButton>(w, "btnsel_1");
        if (compact) {
            QCOMPARE(list->height(), designHeight / 2);
            QCOMPARE(w->height(), list->height() * 3 / 2);
            QCOMPARE(select->y(), list->y() * 3 / 2);
            QCOMPARE(cancel->y(), select->y() + cancel->height() * 3 / 2);
        } else {
            QCOMPARE(list->height(), designHeight);
            QCOMPARE(select->y(), designSelectTop);
        }
        // Enter presses Select; nothing is highlighted, so nothing is chosen.
        QTest::keyClick(w, Qt::Key_Return);
    });
    QVERIFY(!popup.startUp(counting, {rows}, QStringLiteral("Select Part No.")));
}

void TestPickers::popupHasNoCap() {
    // More values than the old list box could hold are all listed.
    const QString counting = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                            "WHERE x < ?) SELECT x FROM n ORDER BY x");
    frmTblPopup popup;
    whenShown<frmTblPopup>([](frmTblPopup *w) {
        auto *list = child<QListWidget>(w, "lstItems");
        QCOMPARE(list->count(), 40000);
        list->setCurrentRow(39999);
        child<QPushButton>(w, "btnsel_0")->click();
    });
    QVERIFY(popup.startUp(counting, {40000}, QStringLiteral("Select Part No.")));
    QCOMPARE(popup.SelValue, QStringLiteral("40000"));
}

void TestPickers::operationExclusions_data() {
    QTest::addColumn<QStringList>("exclude"); // descriptions, or raw texts in brackets
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("nothing excluded")
        << QStringList() << QStringList{"anodize  *oc", "Mill     ", "Plating  *oc", "Saw     "};
    QTest::newRow("a number with a leading blank")
        << QStringList{" Saw"} << QStringList{"anodize  *oc", "Mill     ", "Plating  *oc"};
    QTest::newRow("text that is no number excludes nothing listed")
        << QStringList{"[abc]"} << QStringList{"anodize  *oc", "Mill     ", "Plating  *oc", "Saw     "};
    QTest::newRow("every operation on the record")
        << QStringList{"Saw", "Plating", "anodize", "Mill"} << QStringList();
}

void TestPickers::operationExclusions() {
    QFETCH(QStringList, exclude);
    QFETCH(QStringList, listed);
    frmInsOper picker;
    for (const QString &entry : exclude) {
        if (entry.startsWith(u'['))
            picker.ExcludeOper << entry.mid(1, entry.size() - 2);
        else
            picker.ExcludeOper << (entry.startsWith(u' ') ? QStringLiteral(" ") : QString()) +
                                      QString::number(m_oper.value(entry.trimmed()));
    }
    picker.SelOperNo = 99;
    if (listed.isEmpty()) {
        bool shown = false;
        noneShown(&shown);
        QCOMPARE(picker.startUp(), int(QDialog::Rejected));
        QCoreApplication::processEvents();
        QVERIFY(!shown);
        QCOMPARE(m_messages->texts(), QStringList{"No operations to select from!"});
        QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
        QCOMPARE(picker.SelOperNo, 0);
        return;
    }
    whenShown<frmInsOper>([&](frmInsOper *w) {
        auto *list = child<QListWidget>(w, "lstOpers");
        QCOMPARE(listTexts(list), listed);
        QCOMPARE(list->currentRow(), 0); // the first is highlighted
        child<QPushButton>(w, "btnsel_1")->click();
    });
    picker.startUp();
    QVERIFY(m_messages->shown().isEmpty());
}

void TestPickers::operationChoice() {
    // One instance for several uses, as the record windows keep it.
    frmInsOper picker;
    whenShown<frmInsOper>([](frmInsOper *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Insert an Operation"));
        auto *list = child<QListWidget>(w, "lstOpers");
        auto *rate = child<QLabel>(w, "lblOperShopRate");
        QVERIFY(child<QRadioButton>(w, "optPosition_1")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "chkNotes")->isChecked());
        QCOMPARE(rate->text(), QString()); // anodize: a contractor's
        list->setCurrentRow(1);
        QCOMPARE(rate->text(), QStringLiteral("Hourly Rate: $")); // Mill has no rate
        list->setCurrentRow(3);
        QCOMPARE(rate->text(), QStringLiteral("Hourly Rate: $40"));
        list->setCurrentRow(2);
        QCOMPARE(rate->text(), QString());
        child<QRadioButton>(w, "optPosition_0")->click();
        child<QCheckBox>(w, "chkNotes")->click();
        QTest::keyClick(list, Qt::Key_Return);
    });
    QCOMPARE(picker.startUp(), int(QDialog::Accepted));
    QCOMPARE(picker.SelOperNo, m_oper.value(QStringLiteral("Plating")));
    QCOMPARE(picker.SelDescription, QStringLiteral("Plating"));
    QCOMPARE(picker.SelOperType, QStringLiteral("C"));
    QCOMPARE(picker.SelOperShopRate, Money::fromUnits(800000)); // a contractor's rate comes back too
    QVERIFY(picker.BeforeFlag);
    QVERIFY(picker.defaultNotes);

    // The next use starts unticked; the close box is a Cancel, and the position stays as it was.
    picker.ExcludeOper = {QString::number(m_oper.value(QStringLiteral("Plating")))};
    whenShown<frmInsOper>([](frmInsOper *w) {
        QVERIFY(!w->defaultNotes);
        QVERIFY(!child<QCheckBox>(w, "chkNotes")->isChecked());
        QVERIFY(child<QRadioButton>(w, "optPosition_1")->isChecked());
        w->close();
    });
    QCOMPARE(picker.startUp(), int(QDialog::Rejected));
    QCOMPARE(picker.SelOperNo, 0);
    QCOMPARE(picker.SelDescription, QString());
    QCOMPARE(picker.SelOperType, QStringLiteral(" "));
    QCOMPARE(picker.SelOperShopRate, Money());
    QVERIFY(picker.BeforeFlag);

    // A double-click chooses at once.
    whenShown<frmInsOper>([](frmInsOper *w) {
        auto *list = child<QListWidget>(w, "lstOpers");
        emit list->itemDoubleClicked(list->item(2));
    });
    QCOMPARE(picker.startUp(), int(QDialog::Accepted));
    QCOMPARE(picker.SelOperNo, m_oper.value(QStringLiteral("Saw")));
    QCOMPARE(picker.SelOperType, QStringLiteral("I"));
    QCOMPARE(picker.SelOperShopRate, Money::fromUnits(400000));
    QVERIFY(!picker.BeforeFlag);
    QVERIFY(!picker.defaultNotes);
}

void TestPickers::operationRateNeedsTheRight_data() {
    QTest::addColumn<bool>("showMoney");
    QTest::newRow("with ShowDollar") << true;
    QTest::newRow("without ShowDollar") << false;
}

void TestPickers::operationRateNeedsTheRight() {
    QFETCH(bool, showMoney);
    if (!showMoney)
        logInWithoutMoney();
    frmInsOper picker;
    whenShown<frmInsOper>([&](frmInsOper *w) {
        auto *list = child<QListWidget>(w, "lstOpers");
        auto *rate = child<QLabel>(w, "lblOperShopRate");
        list->setCurrentRow(3); // Saw, in-house at 40
        QCOMPARE(rate->isVisibleTo(w), showMoney);
        QCOMPARE(rate->text(), showMoney ? QStringLiteral("Hourly Rate: $40") : QString());
        child<QPushButton>(w, "btnsel_0")->click();
    });
    picker.startUp();
    // The caller prices with it all the same.
    QCOMPARE(picker.SelOperShopRate, Money::fromUnits(400000));
}

void TestPickers::itemExclusions_data() {
    QTest::addColumn<QStringList>("exclude");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("nothing excluded")
        << QStringList() << QStringList{"Crating", "Freight", "Material", "Tooling"};
    QTest::newRow("the first by description")
        << QStringList{"Crating"} << QStringList{"Freight", "Material", "Tooling"};
    QTest::newRow("every item") << QStringList{"Crating", "Freight", "Material", "Tooling"} << QStringList();
}

void TestPickers::itemExclusions() {
    QFETCH(QStringList, exclude);
    QFETCH(QStringList, listed);
    frmInsItem picker;
    for (const QString &item : exclude)
        picker.ExcludeItem << QStringLiteral(" %1").arg(m_item.value(item));
    picker.load();
    QCOMPARE(picker.OkToShow, !listed.isEmpty());
    auto *list = child<QListWidget>(&picker, "lstItems");
    QCOMPARE(listTexts(list), listed);
    if (listed.isEmpty()) {
        QCOMPARE(m_messages->texts(), QStringList{"No items to select from!"});
        QCOMPARE(m_messages->last().icon, QMessageBox::Information);
        bool shown = false;
        noneShown(&shown);
        QCOMPARE(picker.startUp(), int(QDialog::Rejected));
        QCoreApplication::processEvents();
        QVERIFY(!shown);
        QVERIFY(picker.SelItemNo.isEmpty());
        return;
    }
    QVERIFY(m_messages->shown().isEmpty());
    // The first listed is highlighted and shown; none is ticked.
    QCOMPARE(list->currentRow(), 0);
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->item(row)->checkState(), Qt::Unchecked);
    const QHash<QString, QString> units{
        {"Crating", ""}, {"Freight", "lot"}, {"Material", "ft"}, {"Tooling", "ea"}};
    QCOMPARE(child<QLineEdit>(&picker, "txtUnits")->text(), units.value(listed.first()));
}

void TestPickers::itemChoiceLists() {
    frmInsItem picker;
    picker.ExcludeItem = {QString::number(m_item.value(QStringLiteral("Freight")))};
    picker.load();
    QVERIFY(picker.OkToShow);
    whenShown<frmInsItem>([](frmInsItem *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Insert Fixed Cost"));
        auto *list = child<QListWidget>(w, "lstItems");
        // Ticked in another order than listed: Tooling, Crating, Material.
        for (int row : {2, 0, 1})
            list->item(row)->setCheckState(Qt::Checked);
        list->item(0)->setCheckState(Qt::Unchecked);
        list->item(0)->setCheckState(Qt::Checked);
        child<QRadioButton>(w, "optPosition_0")->click();
        child<QPushButton>(w, "btnsel_0")->click();
    });
    QCOMPARE(picker.startUp(), int(QDialog::Accepted));
    QCOMPARE(picker.SelItemNo,
             (QList<qint64>{m_item.value("Crating"), m_item.value("Material"), m_item.value("Tooling")}));
    QCOMPARE(picker.SelDescription, (QStringList{"Crating", "Material", "Tooling"}));
    QCOMPARE(picker.SelUnit, (QStringList{"", "ft", "ea"}));
    QCOMPARE(picker.SelUnitprice,
             (QList<Money>{Money::fromUnits(350000), Money::fromUnits(1234), Money::fromUnits(12505000)}));
    QVERIFY(picker.BeforeFlag);

    // OK with nothing ticked chooses nothing, though a row is highlighted; Cancel neither.
    for (int button : {0, 1}) {
        frmInsItem again;
        again.load();
        whenShown<frmInsItem>([button](frmInsItem *w) {
            child<QPushButton>(w, button == 0 ? "btnsel_0" : "btnsel_1")->click();
        });
        again.startUp();
        QVERIFY(again.SelItemNo.isEmpty());
        QVERIFY(again.SelDescription.isEmpty());
        QVERIFY(again.SelUnitprice.isEmpty());
    }
}

void TestPickers::itemPriceNeedsTheRight_data() {
    QTest::addColumn<bool>("showMoney");
    QTest::newRow("with ShowDollar") << true;
    QTest::newRow("without ShowDollar") << false;
}

void TestPickers::itemPriceNeedsTheRight() {
    QFETCH(bool, showMoney);
    if (!showMoney)
        logInWithoutMoney();
    frmInsItem picker;
    picker.load();
    auto *list = child<QListWidget>(&picker, "lstItems");
    auto *price = child<MoneyEdit>(&picker, "txtUnitPrice");
    list->setCurrentRow(3); // Tooling at 1,250.50
    QCOMPARE(price->isVisibleTo(&picker), showMoney);
    QCOMPARE(price->text().isEmpty(), !showMoney);
    if (showMoney)
        QCOMPARE(price->value(), Money::fromUnits(12505000));
    list->item(3)->setCheckState(Qt::Checked);
    whenShown<frmInsItem>([](frmInsItem *w) { child<QPushButton>(w, "btnsel_0")->click(); });
    picker.startUp();
    QCOMPARE(picker.SelUnitprice, QList<Money>{Money::fromUnits(12505000)});
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
