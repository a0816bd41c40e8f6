#include "CurrentUser.h"
#include "EmployeeFind.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "RecordTarget.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TimeWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {} // namespace

// "&Goto" of the employee window: frmEmpFind and frmEmpFound, opened through the window
// catalogue and driven by their controls.
class TestEmployeeFind : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registration();
    void designedState();
    void boxTakesTheFieldsLength_data();
    void boxTakesTheFieldsLength();
    void findPatterns_data();
    void findPatterns();
    void doubleClickChooses();
    void cancelLeavesTheWindow();

private:
    FakeRecordWindow *employeeWindow() const {
        return qobject_cast<FakeRecordWindow *>(
            WindowRegistry::instance().find(QStringLiteral("frmEmployee")));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<QMdiArea> m_area;
};

void TestEmployeeFind::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_area = std::make_unique<QMdiArea>();
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    RegisterEmployeeExtraWindows(catalogue);
    catalogue.add({QStringLiteral("frmEmployee"),
                   QStringLiteral("mnuFileEmployee"),
                   QString(),
                   false,
                   [] { return new FakeRecordWindow; },
                   {}});

    // Employees 1 to 19 and 100; four with names to look for, the others alike.
    const QList<std::pair<QString, QString>> named{
        {"Ann", "Smith"}, {"Bob", "SMYTHE"}, {"Carl", "smalley"}, {"Dan", "O'Neil"}};
    QList<qint64> numbers;
    for (qint64 n = 1; n <= 19; ++n)
        numbers << n;
    numbers << 100;
    for (qint64 n : numbers) {
        const auto [first, last] = n <= named.size()
                                       ? named[n - 1]
                                       : std::pair{QStringLiteral("Eve"), QStringLiteral("Worker %1").arg(n)};
        m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName) VALUES (?, ?, ?)"),
                       {n, first, last});
    }
}

void TestEmployeeFind::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    for (const char *name :
         {"frmEmpFind", "frmEmpFound", "frmEmpSalary", "frmSalaryAdd", "frmSalaryEdit", "frmEmployee"})
        catalogue.remove(QLatin1String(name));
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestEmployeeFind::registration() {
    const WindowCatalogue &catalogue = WindowCatalogue::instance();
    const QList<std::pair<QString, QString>> expected{{"frmEmpFind", "mnuFileEmployee"},
                                                      {"frmEmpFound", "mnuFileEmployee"},
                                                      {"frmEmpSalary", "ShowDollar"},
                                                      {"frmSalaryAdd", "ShowDollar"},
                                                      {"frmSalaryEdit", "ShowDollar"}};
    for (const auto &[name, right] : expected) {
        const std::optional<WindowCatalogue::Entry> entry = catalogue.entry(name);
        QVERIFY2(entry, qPrintable(name));
        QCOMPARE(entry->right, right);
        // Dialogs of the employee window, not of a menu item.
        QCOMPARE(entry->menuItem, QString());
        QVERIFY(entry->run);
    }
}

void TestEmployeeFind::designedState() {
    FindDialog find(EmployeeFindSetup());
    QCOMPARE(find.objectName(), QStringLiteral("frmEmpFind"));
    QCOMPARE(find.windowTitle(), QStringLiteral("Goto Employee"));
    QCOMPARE(child<QLabel>(&find, QStringLiteral("Label1"))->text(),
             QStringLiteral("Enter the Number or Name Here:"));
    const QStringList options{"List By Employee Number", "List By First Name", "List By Last Name"};
    const QStringList fields{"EmpID", "FirstName", "LastName"};
    for (int n = 0; n < options.size(); ++n) {
        auto *option = child<QRadioButton>(&find, QStringLiteral("optFind%1").arg(n + 1));
        QCOMPARE(option->text(), options[n]);
        QCOMPARE(option->isChecked(), n == 0);
        option->setChecked(true);
        QCOMPARE(find.searchField(), fields[n]);
    }
    QCOMPARE(child<QPushButton>(&find, QStringLiteral("cmdFind"))->text(), QStringLiteral("&List"));
    QCOMPARE(child<QPushButton>(&find, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));

    FoundList found(EmployeeFindSetup().list);
    QCOMPARE(found.objectName(), QStringLiteral("frmEmpFound"));
    QCOMPARE(found.windowTitle(), QStringLiteral("Employee Found"));
    Grid *grid = child<Grid>(&found, QStringLiteral("sprEmpFound"));
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, fields);
    QCOMPARE(child<QPushButton>(&found, QStringLiteral("cmdSelect"))->text(), QStringLiteral("&Select"));
    QCOMPARE(child<QPushButton>(&found, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));
}

void TestEmployeeFind::boxTakesTheFieldsLength_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("length");
    // As the employee window's boxes take them; a number by its 64-bit digits.
    QTest::newRow("number") << "optFind1" << 19;
    QTest::newRow("first name") << "optFind2" << 30;
    QTest::newRow("last name") << "optFind3" << 30;
}

void TestEmployeeFind::boxTakesTheFieldsLength() {
    QFETCH(QString, option);
    QFETCH(int, length);
    FindDialog find(EmployeeFindSetup());
    child<QRadioButton>(&find, option)->click();
    auto *box = child<QLineEdit>(&find, QStringLiteral("txtData"));
    QCOMPARE(box->maxLength(), length);
    box->setText(QString(length + 1, u'1'));
    QCOMPARE(box->text().size(), length);
}

void TestEmployeeFind::findPatterns_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed"); // the numbers, in order; empty: nothing matched
    QTest::addColumn<QStringList>("lastNames");

    QTest::newRow("number 1") << "optFind1"
                              << "1" << QStringList{"1",  "10", "11", "12", "13", "14",
                                                    "15", "16", "17", "18", "19", "100"}
                              << QStringList{"Smith",     "Worker 10", "Worker 11", "Worker 12",
                                             "Worker 13", "Worker 14", "Worker 15", "Worker 16",
                                             "Worker 17", "Worker 18", "Worker 19", "Worker 100"};
    QTest::newRow("number 10") << "optFind1"
                               << "10" << QStringList{"10", "100"} << QStringList{"Worker 10", "Worker 100"};
    QTest::newRow("last name sm") << "optFind3"
                                  << "sm" << QStringList{"3", "1", "2"}
                                  << QStringList{"smalley", "Smith", "SMYTHE"};
    QTest::newRow("last name SM") << "optFind3"
                                  << "SM" << QStringList{"3", "1", "2"}
                                  << QStringList{"smalley", "Smith", "SMYTHE"};
    QTest::newRow("last name Sm") << "optFind3"
                                  << "Sm" << QStringList{"3", "1", "2"}
                                  << QStringList{"smalley", "Smith", "SMYTHE"};
    QTest::newRow("apostrophe") << "optFind3"
                                << "o'n" << QStringList{"4"} << QStringList{"O'Neil"};
    QTest::newRow("first name c") << "optFind2"
                                  << "c" << QStringList{"3"} << QStringList{"smalley"};
    QTest::newRow("first name sm: none") << "optFind2"
                                         << "sm" << QStringList{} << QStringList{};
    QTest::newRow("number 20: none") << "optFind1"
                                     << "20" << QStringList{} << QStringList{};
    QTest::newRow("letters by number: none") << "optFind1"
                                             << "a" << QStringList{} << QStringList{};
    QTest::newRow("apostrophe alone: none") << "optFind3"
                                            << "'" << QStringList{} << QStringList{};
}

void TestEmployeeFind::findPatterns() {
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, lastNames);

    bool listShown = false;
    whenShown<FindDialog>(QStringLiteral("frmEmpFind"), [&](FindDialog *find) {
        child<QRadioButton>(find, option)->setChecked(true);
        auto *text = child<QLineEdit>(find, QStringLiteral("txtData"));
        text->setText(typed);
        if (!listed.isEmpty()) {
            whenShown<FoundList>(QStringLiteral("frmEmpFound"), [&](FoundList *list) {
                listShown = true;
                QVERIFY(!find->isVisible());
                Grid *grid = child<Grid>(list, QStringLiteral("sprEmpFound"));
                QCOMPARE(gridColumn(grid, 0), listed);
                QCOMPARE(gridColumn(grid, 2), lastNames);
                // Select without a click takes the first row.
                child<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
            });
        }
        child<QPushButton>(find, QStringLiteral("cmdFind"))->click();
        if (listed.isEmpty()) {
            // Told, and still there with what was typed, the option as it was and the focus
            // in the text for another try.
            QVERIFY(find->isVisible());
            QCOMPARE(text->text(), typed);
            QVERIFY(child<QRadioButton>(find, option)->isChecked());
            QCOMPARE(find->focusWidget(), text);
            child<QPushButton>(find, QStringLiteral("cmdCancel"))->click();
        }
    });
    QCOMPARE(OpenWindow(QStringLiteral("frmEmpFind")), nullptr);

    FakeRecordWindow *window = employeeWindow();
    if (listed.isEmpty()) {
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("No Matching Records Found!")});
        QCOMPARE(m_messages->last().title, QStringLiteral("Empty Results!"));
        QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
        QVERIFY(!listShown);
        QVERIFY(!window);
        return;
    }
    QVERIFY(listShown);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    QVERIFY(window);
    QCOMPARE(window->keys, QList<qint64>{listed.first().toLongLong()});
}

void TestEmployeeFind::doubleClickChooses() {
    FindDialog find(EmployeeFindSetup());
    find.show();
    whenShown<FoundList>(QStringLiteral("frmEmpFound"), [](FoundList *list) { list->grid_DblClick(1); });
    child<QRadioButton>(&find, QStringLiteral("optFind3"))->setChecked(true);
    child<QLineEdit>(&find, QStringLiteral("txtData"))->setText(QStringLiteral("sm"));
    child<QPushButton>(&find, QStringLiteral("cmdFind"))->click();
    QCOMPARE(find.ChosenKey, 1);
    QVERIFY(employeeWindow());
    QCOMPARE(employeeWindow()->keys, QList<qint64>{1});
}

void TestEmployeeFind::cancelLeavesTheWindow() {
    FindDialog find(EmployeeFindSetup());
    find.show();
    whenShown<FoundList>(QStringLiteral("frmEmpFound"), [](FoundList *list) {
        child<QPushButton>(list, QStringLiteral("cmdCancel"))->click();
    });
    child<QLineEdit>(&find, QStringLiteral("txtData"))->setText(QStringLiteral("1"));
    child<QPushButton>(&find, QStringLiteral("cmdFind"))->click();
    QCOMPARE(find.ChosenKey, 0);
    QVERIFY(!employeeWindow());
    QVERIFY(m_messages->shown().isEmpty());
}

QTEST_MAIN(TestEmployeeFind)
#include "tst_employeefind.moc"
