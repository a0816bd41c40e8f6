#include "CurrentUser.h"
#include "Globals.h"
#include "ListForms.h"
#include "ListRules.h"
#include "MessageRecorder.h"
#include "MoneyEdit.h"
#include "TablesWindows.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Runs `act` on the dialog once it shows; records whether it did. Any other modal window is
// closed, so a test never hangs on it.
void whenShown(bool *shown, const std::function<void(ListDialog *)> &act) {
    *shown = false;
    QTimer::singleShot(0, [shown, act] {
        if (auto *dialog = qobject_cast<ListDialog *>(QApplication::activeModalWidget())) {
            *shown = true;
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
        if (QWidget *other = QApplication::activeModalWidget())
            other->close();
    });
}

QStringList rowTexts(const QTreeWidgetItem *item) {
    QStringList texts;
    for (int c = 0; c < item->columnCount(); ++c)
        texts << item->text(c);
    return texts;
}

QTreeWidgetItem *itemOf(const QTreeWidget *list, const QString &text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == text)
            return list->topLevelItem(i);
    return nullptr;
}

void select(QTreeWidget *list, const QString &text) {
    QTreeWidgetItem *item = itemOf(list, text);
    QVERIFY2(item, qPrintable(text));
    list->setCurrentItem(item);
}

QString selectedText(const QTreeWidget *list) {
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void clickHeader(QTreeWidget *list, int section) {
    QHeaderView *header = list->header();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}
} // namespace

// The lookup list windows and their dialogs, driven by their controls' names.
class TestListWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuItemsOpenTheirWindows_data();
    void menuItemsOpenTheirWindows();
    void scrapReasonsOpenByName();
    void fixedCostListsWhatWasTyped();
    void columnsSortByValue();
    void editOfRowDeletedMeanwhile();
    void manufacturerRenamesOwnRowInOtherCase();
    void builtInLineItemsStayPut();
    void deleteRefusesUsedItemAndKeepsPosition();
    void failedDeleteSaysSoAndKeepsRow();
    void termsOkAndNewThenCancel();
    void dialogsFollowTheirMembers_data();
    void dialogsFollowTheirMembers();

private:
    ListWindow *open(const QString &name);
    QTreeWidget *list(const ListWindow *window) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestListWindows::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CurrencySymbol = QStringLiteral("$");
    RegisterListWindows(WindowCatalogue::instance());
}

void TestListWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
}

void TestListWindows::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_folder.reset();
}

ListWindow *TestListWindows::open(const QString &name) {
    auto *window = OpenWindow<ListWindow>(name);
    if (!window)
        qFatal("%s did not open", qPrintable(name));
    return window;
}

QTreeWidget *TestListWindows::list(const ListWindow *window) const {
    return child<QTreeWidget>(window, window->member().listControl);
}

void TestListWindows::menuItemsOpenTheirWindows_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("listControl");
    QTest::newRow("fixed costs") << "mnuTablesFixedCost"
                                 << "frmMiscItems"
                                 << "Fixed Cost Items"
                                 << "lvwMI";
    QTest::newRow("line item types") << "mnuTablesTypes"
                                     << "frmLine"
                                     << "Line Item Type"
                                     << "lvwMI";
    QTest::newRow("units") << "mnuTablesUnits"
                           << "frmUnitOfMeasure"
                           << "Units Of Measure"
                           << "lvwMI";
    QTest::newRow("countries") << "mnuCountry"
                               << "frmCountry"
                               << "Countries"
                               << "lvwMI";
    QTest::newRow("states") << "mnuStates"
                            << "frmStates"
                            << "States / Provinces"
                            << "lvwMI";
    QTest::newRow("terms") << "mnuTablesTerms"
                           << "frmTerms"
                           << "Terms"
                           << "lvwMI";
    QTest::newRow("manufacturers") << "mnuTablesManufacturers"
                                   << "frmManufacturer"
                                   << "Manufacturer"
                                   << "lvMain";
}

void TestListWindows::menuItemsOpenTheirWindows() {
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, listControl);
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(menu), name);

    ListWindow *window = open(name);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(window->findChild<QTreeWidget *>(listControl));
    for (const char *button : {"cmdNew", "cmdEdit", "cmdDelete", "cmdClose"})
        QVERIFY(window->findChild<QPushButton *>(QLatin1String(button)));
    // Asked again, the same window comes to the front.
    QCOMPARE(OpenWindow(name), window);
    click(window, "cmdClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::instance().isOpen(name));

    // A clerk without the menu's right is refused wherever the window is asked for.
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileJob")});
    const qint32 clerk =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), clerk, group);
    {
        MessageRecorder recorder;
        QVERIFY(!OpenWindow(name));
        QCOMPARE(recorder.texts(), QStringList{NoRightToOpenMessage()});
    }
    m_folder->grantUser(clerk, menu);
    QVERIFY(OpenWindow<ListWindow>(name));
}

void TestListWindows::scrapReasonsOpenByName() {
    const std::optional<WindowCatalogue::Entry> entry =
        WindowCatalogue::instance().entry(QStringLiteral("frmScrapReasons"));
    QVERIFY(entry);
    QVERIFY(entry->menuItem.isEmpty());
    ListWindow *window = open(QStringLiteral("frmScrapReasons"));
    QVERIFY(qobject_cast<frmScrapReasons *>(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Scrap Reasons"));
    QCOMPARE(list(window)->headerItem()->text(0), QStringLiteral("Description"));
}

void TestListWindows::fixedCostListsWhatWasTyped() {
    m_folder->exec(QStringLiteral("INSERT INTO MiscItems (ItemNo, Description, UnitOfMeasure, UnitPrice) "
                                  "VALUES (10234, 'Washer', 'EA', 0.5)"));
    m_folder->exec(QStringLiteral("INSERT INTO UnitOfMeasure (Code, Description) VALUES ('FT', 'Foot')"));
    ListWindow *window = open(QStringLiteral("frmMiscItems"));
    QTreeWidget *lvw = list(window);
    QCOMPARE(lvw->headerItem()->text(3), QStringLiteral("No."));
    QCOMPARE(rowTexts(itemOf(lvw, QStringLiteral("Washer"))),
             (QStringList{QStringLiteral("Washer"), QStringLiteral("EA"), QStringLiteral("$0.5000"),
                          QStringLiteral("10234")}));

    MessageRecorder recorder;
    bool shown = false;
    QString unitShown;
    QStringList units;
    whenShown(&shown, [&](ListDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmMIAddEdit"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Fixed Cost Item"));
        auto *units_ = child<QComboBox>(dialog, QStringLiteral("cboUnitofMeasure"));
        for (int i = 0; i < units_->count(); ++i)
            units << units_->itemText(i);
        QTest::keyClicks(child<QLineEdit>(dialog, QStringLiteral("txtDescription")),
                         QStringLiteral("Bo|l't"));
        QTest::keyClicks(units_->lineEdit(), QStringLiteral("ea"));
        unitShown = units_->currentText();
        QTest::keyClicks(child<MoneyEdit>(dialog, QStringLiteral("txtUnitPrice")), QStringLiteral("1,234.5"));
        click(dialog, "cmdOK");
    });
    click(window, "cmdNew");
    QVERIFY(shown);
    QCOMPARE(recorder.texts(), QStringList{});
    QCOMPARE(units, (QStringList{QString(), QStringLiteral("FT")}));
    QCOMPARE(unitShown, QStringLiteral("EA"));
    QTreeWidgetItem *bolt = itemOf(lvw, QStringLiteral("Bolt"));
    QVERIFY(bolt);
    QCOMPARE(rowTexts(bolt).mid(0, 3),
             (QStringList{QStringLiteral("Bolt"), QStringLiteral("EA"), QStringLiteral("$1,234.5000")}));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT UnitOfMeasure FROM MiscItems WHERE Description = 'Bolt'"))
            .toString(),
        QStringLiteral("EA"));
}

void TestListWindows::columnsSortByValue() {
    m_folder->exec(QStringLiteral("INSERT INTO MiscItems (ItemNo, Description, UnitPrice) VALUES "
                                  "(9, 'A', 10), (10234, 'B', 9), (100, 'C', 1000.5)"));
    ListWindow *window = open(QStringLiteral("frmMiscItems"));
    QTreeWidget *lvw = list(window);
    QCOMPARE(treeColumn(lvw, 0), (QStringList{"A", "B", "C"}));
    clickHeader(lvw, 3);
    QCOMPARE(window->sortColumn(), 3);
    QCOMPARE(treeColumn(lvw, 3), (QStringList{"9", "100", "10234"}));
    clickHeader(lvw, 2);
    QCOMPARE(treeColumn(lvw, 2), (QStringList{"$9.0000", "$10.0000", "$1,000.5000"}));
    // The sort column holds for later reloads, and a second click keeps it ascending.
    clickHeader(lvw, 2);
    window->LoadList();
    QCOMPARE(treeColumn(lvw, 0), (QStringList{"B", "A", "C"}));
}

void TestListWindows::editOfRowDeletedMeanwhile() {
    const ListOutcome ohio = ListRules(ListKind::State).SaveEntry({"Ohio", "OH"}, false, 0);
    QVERIFY(ohio.ok());
    ListWindow *window = open(QStringLiteral("frmStates"));
    QTreeWidget *lvw = list(window);
    select(lvw, QStringLiteral("Ohio"));
    QCOMPARE(window->selectedKey(), ohio.key);
    m_folder->exec(QStringLiteral("DELETE FROM States"));

    MessageRecorder recorder;
    bool shown = false;
    whenShown(&shown, [](ListDialog *) {});
    click(window, "cmdEdit");
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(recorder.texts(),
             QStringList{QString::number(ohio.key) +
                         QStringLiteral(" ID not found! States table may need to be fixed!")});
    QCOMPARE(recorder.last().title, QStringLiteral("Edit State/Province"));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    // The list stays as it was.
    QCOMPARE(treeColumn(lvw, 0), QStringList{QStringLiteral("Ohio")});
}

void TestListWindows::manufacturerRenamesOwnRowInOtherCase() {
    const ListOutcome acme = ListRules(ListKind::Manufacturer).SaveEntry({"Acme"}, false, 0);
    QVERIFY(acme.ok());
    ListWindow *window = open(QStringLiteral("frmManufacturer"));
    QTreeWidget *lvw = list(window);
    QCOMPARE(lvw->headerItem()->text(0), QStringLiteral("Company Name"));
    select(lvw, QStringLiteral("Acme"));

    MessageRecorder recorder;
    bool shown = false;
    bool okNewEnabled = true;
    whenShown(&shown, [&](ListDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Manufacturer"));
        okNewEnabled = child<QPushButton>(dialog, QStringLiteral("cmdOKNew"))->isEnabled();
        auto *name = child<QLineEdit>(dialog, QStringLiteral("txtManufacturer"));
        QCOMPARE(name->text(), QStringLiteral("Acme"));
        name->setText(QStringLiteral("ACME"));
        click(dialog, "cmdOK");
    });
    click(window, "cmdEdit");
    QVERIFY(shown);
    QVERIFY(!okNewEnabled);
    QCOMPARE(recorder.texts(), QStringList{});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Company FROM Manufacturer WHERE ID = ?"), {acme.key})
                 .toString(),
             QStringLiteral("ACME"));
    QCOMPARE(treeColumn(lvw, 0), QStringList{QStringLiteral("ACME")});

    // A new "acme" is another row's name; the dialog stays open until Cancel.
    bool stillOpen = false;
    whenShown(&shown, [&](ListDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Manufacturer"));
        QTest::keyClicks(child<QLineEdit>(dialog, QStringLiteral("txtManufacturer")), QStringLiteral("acme"));
        click(dialog, "cmdOK");
        stillOpen = dialog->isVisible();
        click(dialog, "cmdCancel");
    });
    click(window, "cmdNew");
    QVERIFY(shown);
    QVERIFY(stillOpen);
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("A Manufacturer already exists with that company name.")});
    QCOMPARE(recorder.last().title, QStringLiteral("System Message"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Manufacturer")).toInt(), 1);
}

void TestListWindows::builtInLineItemsStayPut() {
    ListWindow *window = open(QStringLiteral("frmLine"));
    QTreeWidget *lvw = list(window);
    QCOMPARE(treeColumn(lvw, 0), (QStringList{"Estimate", "Job", "Overhead", "Stock"}));
    select(lvw, QStringLiteral("Stock"));
    MessageRecorder recorder;
    bool shown = false;
    whenShown(&shown, [](ListDialog *) {});
    click(window, "cmdEdit");
    emit lvw->itemDoubleClicked(lvw->currentItem(), 0);
    click(window, "cmdDelete");
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(
        recorder.texts(),
        (QStringList{
            QStringLiteral("You cannot edit Overhead, Estimate, Job, or Stock in Line Item Types!"),
            QStringLiteral("You cannot edit Overhead, Estimate, Job, or Stock in Line Item Types!"),
            QStringLiteral("You cannot delete Overhead, Estimate, Job, or Stock from Line Item Types!")}));
    for (const MessageRequest &request : recorder.shown()) {
        QCOMPARE(request.title, QStringLiteral("Error"));
        QCOMPARE(request.icon, QMessageBox::Information);
    }
    QCOMPARE(lvw->topLevelItemCount(), 4);
}

void TestListWindows::deleteRefusesUsedItemAndKeepsPosition() {
    const ListRules rules(ListKind::FixedCost);
    QList<qint64> keys;
    for (const char *name : {"A", "B", "C"})
        keys << rules.SaveEntry({QLatin1String(name), "EA", "1"}, false, 0).key;
    m_folder->exec(QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo) VALUES (7, ?)"), {keys.at(1)});
    ListWindow *window = open(QStringLiteral("frmMiscItems"));
    QTreeWidget *lvw = list(window);

    MessageRecorder recorder;
    select(lvw, QStringLiteral("B"));
    click(window, "cmdDelete");
    QCOMPARE(
        recorder.texts(),
        QStringList{QStringLiteral(
            "This fixed cost item has been included in either an estimate or a job. It cannot be deleted!")});
    QCOMPARE(recorder.last().title, QStringLiteral("Delete"));
    QCOMPARE(lvw->topLevelItemCount(), 3);

    // No keeps the row; Yes deletes it, and the row that moved into its place is selected.
    recorder.clear();
    select(lvw, QStringLiteral("A"));
    recorder.answer(QMessageBox::No);
    click(window, "cmdDelete");
    QCOMPARE(lvw->topLevelItemCount(), 3);
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdDelete");
    QCOMPARE(recorder.texts(),
             (QStringList{QStringLiteral("Delete this item?"), QStringLiteral("Delete this item?")}));
    QCOMPARE(treeColumn(lvw, 0), (QStringList{"B", "C"}));
    QCOMPARE(selectedText(lvw), QStringLiteral("B"));
    // Deleting the last row selects the new last row.
    select(lvw, QStringLiteral("C"));
    click(window, "cmdDelete");
    QCOMPARE(treeColumn(lvw, 0), QStringList{"B"});
    QCOMPARE(selectedText(lvw), QStringLiteral("B"));
}

void TestListWindows::failedDeleteSaysSoAndKeepsRow() {
    QVERIFY(ListRules(ListKind::FixedCost).SaveEntry({"Bolt", "EA", "1"}, false, 0).ok());
    ListWindow *window = open(QStringLiteral("frmMiscItems"));
    QTreeWidget *lvw = list(window);
    select(lvw, QStringLiteral("Bolt"));
    QSqlQuery drop(m_folder->db());
    QVERIFY(drop.exec(QStringLiteral("DROP TABLE EstMiscCost")));
    MessageRecorder recorder;
    click(window, "cmdDelete");
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY2(recorder.last().text.startsWith(QStringLiteral("Delete could not be completed.")),
             qPrintable(recorder.last().text));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(treeColumn(lvw, 0), QStringList{"Bolt"});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM MiscItems")).toInt(), 1);
}

void TestListWindows::termsOkAndNewThenCancel() {
    ListWindow *window = open(QStringLiteral("frmTerms"));
    QTreeWidget *lvw = list(window);
    MessageRecorder recorder;
    bool shown = false;
    QStringList afterEach;
    whenShown(&shown, [&](ListDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New Terms"));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("Label3"))->text(), QStringLiteral("Days"));
        auto *description = child<QLineEdit>(dialog, QStringLiteral("txtDescription"));
        auto *days = child<QLineEdit>(dialog, QStringLiteral("txtNetDue"));
        for (const char *name : {"Net 10", "Net 20"}) {
            QTest::keyClicks(description, QLatin1String(name));
            QTest::keyClicks(days, QStringLiteral("1x05"));
            afterEach << days->text();
            click(dialog, "cmdOKNew");
            afterEach << description->text() + days->text();
        }
        click(dialog, "cmdCancel");
    });
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    click(window, "cmdNew");
    QVERIFY(shown);
    QCOMPARE(recorder.texts(), QStringList{});
    QCOMPARE(afterEach, (QStringList{"105", "", "105", ""}));
    QCOMPARE(announced.size(), 2);
    QCOMPARE(treeColumn(lvw, 0), (QStringList{"Net 10", "Net 20"}));
}

void TestListWindows::dialogsFollowTheirMembers_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<QString>("okNew");
    QTest::newRow("fixed costs") << ListKind::FixedCost
                                 << QStringList{"txtDescription", "cboUnitofMeasure", "txtUnitPrice",
                                                "cmdOK",          "cmdCancel",        "cmdOKNew"}
                                 << "OK and &New";
    QTest::newRow("units") << ListKind::UnitOfMeasure
                           << QStringList{"txtCode", "txtDescription", "cmdOK", "cmdOKNew", "cmdCancel"}
                           << "OK and &New";
    QTest::newRow("countries") << ListKind::Country
                               << QStringList{"txtDescription", "txtCode", "cmdOK", "cmdOKNew", "cmdCancel"}
                               << "OK and &New";
    QTest::newRow("scrap reasons") << ListKind::ScrapReason
                                   << QStringList{"txtDescription", "cmdOK", "cmdCancel", "cmdOKNew"}
                                   << "OK and &New";
    QTest::newRow("manufacturers") << ListKind::Manufacturer
                                   << QStringList{"txtManufacturer", "cmdOK", "cmdOKNew", "cmdCancel"}
                                   << "OK And &New";
}

void TestListWindows::dialogsFollowTheirMembers() {
    QFETCH(ListKind, kind);
    QFETCH(QStringList, tabOrder);
    QFETCH(QString, okNew);
    std::unique_ptr<ListDialog> dialog = MakeListDialog(kind);
    QCOMPARE(dialog->objectName(), Member(kind).dialogName);
    QCOMPARE(child<QPushButton>(dialog.get(), QStringLiteral("cmdOKNew"))->text(), okNew);
    QStringList order{tabOrder.first()};
    QWidget *w = child(dialog.get(), tabOrder.first());
    for (int i = 1; i < tabOrder.size(); ++i) {
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty() ||
               w->objectName().startsWith(QLatin1String("qt_")))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, tabOrder);
    // OK is the default button except where neither Enter nor Esc presses one.
    QCOMPARE(child<QPushButton>(dialog.get(), QStringLiteral("cmdOK"))->isDefault(),
             kind != ListKind::Manufacturer);
}

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
