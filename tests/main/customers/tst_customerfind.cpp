#include "CurrentUser.h"
#include "CustomersWindows.h"
#include "FindWindows.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "RecordTarget.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
struct Pair {
    FindDialogSetup setup;
    QString table;
};

Pair pairOf(const QString &which) {
    return which == QLatin1String("customer") ? Pair{CustomerFindSetup(), QStringLiteral("Customer")}
                                              : Pair{VendorFindSetup(), QStringLiteral("Vendor")};
}
} // namespace

// "&Goto" of the customer and vendor windows: frmCustFind and frmCustFound, frmVendFind and
// frmVendFound, opened through the window catalogue and driven by their controls.
class TestCustomerFind : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registration();
    void designedState_data();
    void designedState();
    void findPatterns_data();
    void findPatterns();
    void deletedMeanwhileLeavesTheWindow_data();
    void deletedMeanwhileLeavesTheWindow();
    void needsTheRecordWindowsRight_data();
    void needsTheRecordWindowsRight();

private:
    FakeRecordWindow *recordWindow(const QString &name) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<QMdiArea> m_area;
};

void TestCustomerFind::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_area = std::make_unique<QMdiArea>();
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    RegisterFindWindows(catalogue);
    catalogue.add({QStringLiteral("frmCustomer"),
                   QStringLiteral("mnuFileCustomer"),
                   QString(),
                   false,
                   [] { return new FakeRecordWindow; },
                   {}});
    catalogue.add({QStringLiteral("frmVendor"),
                   QStringLiteral("mnuFileVendor"),
                   QString(),
                   false,
                   [] { return new FakeRecordWindow; },
                   {}});

    // Customers 1 to 12.
    const QStringList customers{QStringLiteral("Acme Tool"), QStringLiteral("Pacific Acme"),
                                QStringLiteral("O'Brien \"Iron\" Works")};
    for (int n = 1; n <= 12; ++n) {
        const QString name = n <= customers.size() ? customers[n - 1] : QStringLiteral("Bolt Shop %1").arg(n);
        QCOMPARE(m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {name},
                                  QStringLiteral("CustID")),
                 n);
    }
    const QStringList vendors{QStringLiteral("Acme Steel"), QStringLiteral("Pacific Acme Supply"),
                              QStringLiteral("Able Plating")};
    for (const QString &name : vendors)
        m_folder->insert(QStringLiteral("INSERT INTO Vendor (Company) VALUES (?)"), {name},
                         QStringLiteral("VendID"));
}

void TestCustomerFind::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    for (const char *name :
         {"frmCustFind", "frmCustFound", "frmVendFind", "frmVendFound", "frmCustomer", "frmVendor"})
        catalogue.remove(QLatin1String(name));
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

FakeRecordWindow *TestCustomerFind::recordWindow(const QString &name) const {
    return qobject_cast<FakeRecordWindow *>(WindowRegistry::instance().find(name));
}

void TestCustomerFind::registration() {
    const WindowCatalogue &catalogue = WindowCatalogue::instance();
    const QList<std::pair<QString, QString>> expected{{"frmCustFind", "mnuFileCustomer"},
                                                      {"frmCustFound", "mnuFileCustomer"},
                                                      {"frmVendFind", "mnuFileVendor"},
                                                      {"frmVendFound", "mnuFileVendor"}};
    for (const auto &[name, right] : expected) {
        const std::optional<WindowCatalogue::Entry> entry = catalogue.entry(name);
        QVERIFY2(entry, qPrintable(name));
        QCOMPARE(entry->right, right);
        // Dialogs of the record windows, not of a menu item.
        QCOMPARE(entry->menuItem, QString());
        QVERIFY(entry->run);
    }
}

void TestCustomerFind::designedState_data() {
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QStringList>("findTexts"); // name, caption, options, cancel button
    QTest::addColumn<QStringList>("listTexts"); // name, caption, grid, headers, buttons
    QTest::addColumn<bool>("selectIsDefault");

    QTest::newRow("customer") << "customer"
                              << QStringList{"frmCustFind", "Goto Customers", "List By Customer Name",
                                             "List By Customer Number", "cmdCancel"}
                              << QStringList{"frmCustFound", "Customer Found", "sprCustFound", "Cust. #",
                                             "Company Name", "&Select",        "&Cancel"}
                              << true;
    QTest::newRow("vendor") << "vendor"
                            << QStringList{"frmVendFind", "Goto Vendor", "List By Vendor Name",
                                           "List By Vendor Number", "cndCancel"}
                            << QStringList{"frmVendFound", "Vendor Found", "sprVendFound", "Vendor #",
                                           "Company Name", "Select",       "Cancel"}
                            << false;
}

void TestCustomerFind::designedState() {
    QFETCH(QString, pair);
    QFETCH(QStringList, findTexts);
    QFETCH(QStringList, listTexts);
    QFETCH(bool, selectIsDefault);

    FindDialog find(pairOf(pair).setup);
    QCOMPARE(find.objectName(), findTexts[0]);
    QCOMPARE(find.windowTitle(), findTexts[1]);
    auto *byName = child<QRadioButton>(&find, QStringLiteral("optFind1"));
    QCOMPARE(byName->text(), findTexts[2]);
    QVERIFY(byName->isChecked());
    QCOMPARE(child<QRadioButton>(&find, QStringLiteral("optFind2"))->text(), findTexts[3]);
    QCOMPARE(child<QLabel>(&find, QStringLiteral("Label1"))->text(),
             QStringLiteral("Enter the Number or Name Here:"));
    QCOMPARE(child<QLineEdit>(&find, QStringLiteral("txtData"))->text(), QString());
    // The box takes no more than the name field holds (the record window's name box).
    QCOMPARE(child<QLineEdit>(&find, QStringLiteral("txtData"))->maxLength(), pair == u"customer" ? 30 : 35);
    auto *list = child<QPushButton>(&find, QStringLiteral("cmdFind"));
    QCOMPARE(list->text(), QStringLiteral("&List"));
    QVERIFY(list->isDefault());
    QCOMPARE(child<QPushButton>(&find, findTexts[4])->text(), QStringLiteral("&Cancel"));

    FoundList found(pairOf(pair).setup.list);
    QCOMPARE(found.objectName(), listTexts[0]);
    QCOMPARE(found.windowTitle(), listTexts[1]);
    Grid *grid = child<Grid>(&found, listTexts[2]);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), listTexts[3]);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), listTexts[4]);
    auto *select = child<QPushButton>(&found, QStringLiteral("cmdSelect"));
    QCOMPARE(select->text(), listTexts[5]);
    QCOMPARE(select->isDefault(), selectIsDefault);
    QCOMPARE(child<QPushButton>(&found, QStringLiteral("cmdCancel"))->text(), listTexts[6]);
}

void TestCustomerFind::findPatterns_data() {
    QTest::addColumn<QString>("pair");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed"); // the key column, in order; empty: nothing matched
    QTest::addColumn<QStringList>("names");

    QTest::newRow("number 1") << "customer" << false << "1" << QStringList{"1", "10", "11", "12"}
                              << QStringList{"Acme Tool", "Bolt Shop 10", "Bolt Shop 11", "Bolt Shop 12"};
    QTest::newRow("number 12") << "customer" << false << "12" << QStringList{"12"}
                               << QStringList{"Bolt Shop 12"};
    QTest::newRow("letters by number") << "customer" << false << "ac" << QStringList{} << QStringList{};
    QTest::newRow("name ac") << "customer" << true << "ac" << QStringList{"1"} << QStringList{"Acme Tool"};
    QTest::newRow("name in capitals")
        << "customer" << true << "PACIFIC" << QStringList{"2"} << QStringList{"Pacific Acme"};
    QTest::newRow("name with quotes")
        << "customer" << true << "o'brien \"i" << QStringList{"3"} << QStringList{"O'Brien \"Iron\" Works"};
    QTest::newRow("no name matches") << "customer" << true << "acme tools" << QStringList{} << QStringList{};
    QTest::newRow("vendor name ac") << "vendor" << true << "ac" << QStringList{"1"}
                                    << QStringList{"Acme Steel"};
    QTest::newRow("vendor name a, in name order")
        << "vendor" << true << "a" << QStringList{"3", "1"} << QStringList{"Able Plating", "Acme Steel"};
    QTest::newRow("vendor number") << "vendor" << false << "2" << QStringList{"2"}
                                   << QStringList{"Pacific Acme Supply"};
    QTest::newRow("vendor nothing") << "vendor" << false << "9" << QStringList{} << QStringList{};
}

void TestCustomerFind::findPatterns() {
    QFETCH(QString, pair);
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, names);
    const FindDialogSetup setup = pairOf(pair).setup;

    bool listShown = false;
    whenShown<FindDialog>(setup.windowName, [&](FindDialog *find) {
        child<QRadioButton>(find, byName ? QStringLiteral("optFind1") : QStringLiteral("optFind2"))
            ->setChecked(true);
        child<QLineEdit>(find, QStringLiteral("txtData"))->setText(typed);
        if (!listed.isEmpty()) {
            whenShown<FoundList>(setup.list.windowName, [&](FoundList *list) {
                listShown = true;
                QVERIFY(!find->isVisible());
                Grid *grid = child<Grid>(list, setup.list.gridName);
                QCOMPARE(gridColumn(grid, 0), listed);
                QCOMPARE(gridColumn(grid, 1), names);
                // Select without a click takes the first row.
                child<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
            });
        }
        child<QPushButton>(find, QStringLiteral("cmdFind"))->click();
        if (listed.isEmpty()) {
            // Told, and still there with what was typed.
            QVERIFY(find->isVisible());
            QCOMPARE(child<QLineEdit>(find, QStringLiteral("txtData"))->text(), typed);
            child<QPushButton>(find, setup.cancelName)->click();
        }
    });
    QCOMPARE(OpenWindow(setup.windowName), nullptr);

    FakeRecordWindow *window = recordWindow(setup.list.recordWindow);
    if (listed.isEmpty()) {
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("No Matching Records Found!")});
        QCOMPARE(m_messages->last().title, QStringLiteral("Empty Results!"));
        QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
        QVERIFY(!listShown);
        QVERIFY(!window);
        return;
    }
    QVERIFY(listShown);
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(window);
    QCOMPARE(window->keys, QList<qint64>{listed.first().toLongLong()});
}

void TestCustomerFind::deletedMeanwhileLeavesTheWindow_data() {
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("told");
    QTest::newRow("customer")
        << "customer"
        << "Customer No. 1 no longer exists. It may have been deleted on another workstation.";
    QTest::newRow("vendor")
        << "vendor"
        << "Vendor No. 1 no longer exists. It may have been deleted on another workstation.";
}

void TestCustomerFind::deletedMeanwhileLeavesTheWindow() {
    QFETCH(QString, pair);
    QFETCH(QString, told);
    const Pair chosen = pairOf(pair);

    FindDialog find(chosen.setup);
    find.show();
    whenShown<FoundList>(chosen.setup.list.windowName, [&](FoundList *list) {
        m_folder->exec(
            QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(chosen.table, chosen.setup.keyField));
        child<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
    });
    child<QLineEdit>(&find, QStringLiteral("txtData"))->setText(QStringLiteral("acme"));
    child<QPushButton>(&find, QStringLiteral("cmdFind"))->click();
    QCOMPARE(m_messages->texts(), QStringList{told});
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QVERIFY(!recordWindow(chosen.setup.list.recordWindow));
}

void TestCustomerFind::needsTheRecordWindowsRight_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("right");
    QTest::newRow("customer find") << "frmCustFind"
                                   << "mnuFileCustomer";
    QTest::newRow("customer list") << "frmCustFound"
                                   << "mnuFileCustomer";
    QTest::newRow("vendor find") << "frmVendFind"
                                 << "mnuFileVendor";
    QTest::newRow("vendor list") << "frmVendFound"
                                 << "mnuFileVendor";
}

void TestCustomerFind::needsTheRecordWindowsRight() {
    QFETCH(QString, window);
    QFETCH(QString, right);
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileJob")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
    QVERIFY(!MayOpenWindow(window));
    QCOMPARE(m_messages->texts(), QStringList{NoRightToOpenMessage()});

    m_folder->grantUser(user, right);
    QVERIFY(WindowCatalogue::instance().mayOpen(window));
}

QTEST_MAIN(TestCustomerFind)
#include "tst_customerfind.moc"
