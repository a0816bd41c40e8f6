#include "CurrentUser.h"
#include "DateEdit.h"
#include "DateText.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "MoneyEdit.h"
#include "SalaryRules.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TimeWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmEmpSalary.h"
#include "frmSalaryAdd.h"
#include "frmSalaryEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Stands for the employee window: the employee number and the four pay boxes, by their names.
class FakeEmployeeWindow : public QWidget {
    Q_OBJECT
public:
    FakeEmployeeWindow() {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"txtEmpID", "txtStartPay", "txtStartFreq", "txtCurrPay", "txtCurrFreq"}) {
            auto *box = new QLineEdit(this);
            box->setObjectName(QLatin1String(name));
            layout->addWidget(box);
        }
    }
    QLineEdit *box(const char *name) const { return findChild<QLineEdit *>(QLatin1String(name)); }
};

Money money(const char *text) {
    return *Money::parse(QString::fromLatin1(text), QLocale::c());
}

// A history row as the data tables give it: "2024-01-15 17.25 Hourly".
struct Given {
    QString date;
    QString amount;
    QString frequency;
};
} // namespace

Q_DECLARE_METATYPE(QList<Given>)

// The salary history of an employee: its rules, Done's write-back and the three windows.
class TestSalary : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void done_data();
    void done();
    void checks_data();
    void checks();
    void addEditDeleteByKey();
    void doneWhenFlow();
    void editChangesOnlyTheRow();
    void nothingSelected_data();
    void nothingSelected();
    void needsTheRightToSeeAmounts();

private:
    qint64 addRow(qint64 empId, const QString &date, const QString &amount, const QString &frequency) const {
        return m_folder->insert(QStringLiteral("INSERT INTO EmployeeSalary (EmpID, SalaryDate, SalaryAmount, "
                                               "SalaryFrequency) VALUES (?, ?, ?, ?)"),
                                {empId, date, money(qPrintable(amount)).toSql(), frequency},
                                QStringLiteral("Index"));
    }
    QVariantList pay(qint64 empId) const {
        QSqlQuery q = m_folder->exec(
            QStringLiteral("SELECT StartPay, StartFrq, CurrPay, CurrFrq FROM Employee WHERE EmpID = ?"),
            {empId});
        if (!q.next())
            return {};
        return {Money::fromSql(q.value(0)).toString(2), q.value(1).toString(),
                Money::fromSql(q.value(2)).toString(2), q.value(3).toString()};
    }
    FakeEmployeeWindow *employeeWindow() const {
        return qobject_cast<FakeEmployeeWindow *>(
            WindowRegistry::instance().find(QStringLiteral("frmEmployee")));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<QMdiArea> m_area;
};

void TestSalary::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_area = std::make_unique<QMdiArea>();
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    RegisterEmployeeExtraWindows(WindowCatalogue::instance());
    WindowCatalogue::instance().addWindow(QStringLiteral("frmEmployee"), QStringLiteral("mnuFileEmployee"),
                                          [] { return new FakeEmployeeWindow; });
    // Employee 1 at 18.50 an hour; employee 2 beside it, whose pay no step of 1 may touch.
    for (qint64 empId : {1, 2})
        m_folder->exec(
            QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, StartPay, StartFrq, "
                           "CurrPay, CurrFrq) VALUES (?, 'Ann', 'Baker', ?, 'Hourly', ?, 'Hourly')"),
            {empId, money("18.50").toSql(), money("18.50").toSql()});
    addRow(2, QStringLiteral("2020-06-01"), QStringLiteral("30.00"), QStringLiteral("Weekly"));
}

void TestSalary::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    for (const char *name :
         {"frmEmpFind", "frmEmpFound", "frmEmpSalary", "frmSalaryAdd", "frmSalaryEdit", "frmEmployee"})
        WindowCatalogue::instance().remove(QLatin1String(name));
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestSalary::done_data() {
    QTest::addColumn<QList<Given>>("rows");     // employee 1's rows, in the order they are added
    QTest::addColumn<QVariantList>("expected"); // StartPay, StartFrq, CurrPay, CurrFrq

    QTest::newRow("no rows") << QList<Given>{} << QVariantList{"0.00", "", "0.00", ""};
    QTest::newRow("one row") << QList<Given>{{"2024-03-01", "18.50", "Hourly"}}
                             << QVariantList{"18.50", "Hourly", "18.50", "Hourly"};
    QTest::newRow("back-dated row becomes the start")
        << QList<Given>{{"2024-03-01", "18.50", "Hourly"}, {"2024-01-15", "17.25", "Weekly"}}
        << QVariantList{"17.25", "Weekly", "18.50", "Hourly"};
    QTest::newRow("latest date is current, whatever the order added")
        << QList<Given>{{"2024-05-01", "21.00", "Hourly"},
                        {"2023-01-01", "15.00", "Monthly"},
                        {"2024-02-01", "19.00", "Bi-Weekly"}}
        << QVariantList{"15.00", "Monthly", "21.00", "Hourly"};
    QTest::newRow("same date: the one added later is later")
        << QList<Given>{{"2024-03-01", "19.00", "Hourly"}, {"2024-03-01", "18.00", "Weekly"}}
        << QVariantList{"19.00", "Hourly", "18.00", "Weekly"};
    QTest::newRow("amounts kept to the ten-thousandth") << QList<Given>{{"2024-03-01", "18.125", "Hourly"}}
                                                        << QVariantList{"18.13", "Hourly", "18.13", "Hourly"};
}

void TestSalary::done() {
    QFETCH(QList<Given>, rows);
    QFETCH(QVariantList, expected);
    for (const Given &row : rows)
        addRow(1, row.date, row.amount, row.frequency);

    QString error;
    const std::optional<PayFields> written = ApplySalaryHistory(m_folder->db(), 1, &error);
    QVERIFY2(written, qPrintable(error));
    QCOMPARE(pay(1), expected);
    QCOMPARE((QVariantList{written->startPay.toString(2), written->startFrq, written->currPay.toString(2),
                           written->currFrq}),
             expected);
    if (rows.size() == 1 && rows[0].amount == QLatin1String("18.125")) {
        // Stored as given, not as the boxes show it.
        QCOMPARE(written->currPay, money("18.125"));
        QCOMPARE(
            Money::fromSql(m_folder->scalar(QStringLiteral("SELECT CurrPay FROM Employee WHERE EmpID = 1"))),
            money("18.125"));
    }
    // The other employee is left as it was.
    QCOMPARE(pay(2), (QVariantList{"18.50", "Hourly", "18.50", "Hourly"}));
}

void TestSalary::checks_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QDate>("latest"); // invalid: no latest date known
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("question");

    const QDate today(2024, 6, 10);
    const QDate latest(2024, 3, 1);
    const int date = int(SalaryField::Date);
    const int amount = int(SalaryField::Amount);
    const int frequency = int(SalaryField::Frequency);
    QTest::newRow("no date") << QDate() << ""
                             << "" << latest << "You must enter a Date!"
                             << "Data Missing!" << date << false;
    QTest::newRow("no amount") << today << " "
                               << "Hourly" << latest << "You must enter a Dollar Amount!"
                               << "Data Missing!" << amount << false;
    QTest::newRow("amount not a number")
        << today << "abc"
        << "Hourly" << latest << "You must enter a Decimal Dollar value for Amount!"
        << "Data Missing!" << amount << false;
    QTest::newRow("no frequency") << today << "17.25"
                                  << "" << latest << "You must enter a Frequency!"
                                  << "Data Missing!" << frequency << false;
    QTest::newRow("tomorrow") << today.addDays(1) << "17.25"
                              << "Hourly" << QDate() << "You cannot enter a future date!"
                              << "Date Error!" << date << false;
    QTest::newRow("before the latest") << latest.addDays(-1) << "17.25"
                                       << "Hourly" << latest
                                       << "The date you have entered is earlier than the last Salary date "
                                          "currently in the database!  Continue?"
                                       << "Date Warning!" << date << true;
    QTest::newRow("same day as the latest") << latest << "17.25"
                                            << "Hourly" << latest << ""
                                            << "" << 0 << false;
    QTest::newRow("today") << today << "17.25"
                           << "Hourly" << latest << ""
                           << "" << 0 << false;
    QTest::newRow("edit: before the latest is no question") << latest.addDays(-1) << "17.25"
                                                            << "Hourly" << QDate() << ""
                                                            << "" << 0 << false;
}

void TestSalary::checks() {
    QFETCH(QDate, date);
    QFETCH(QString, amount);
    QFETCH(QString, frequency);
    QFETCH(QDate, latest);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, field);
    QFETCH(bool, question);

    const SalaryEntry entry{date, amount, MoneyEdit::parse(amount, 2, QLocale::c()), frequency};
    const SalaryProblem problem = CheckSalaryEntry(
        entry, QDate(2024, 6, 10), latest.isValid() ? std::optional<QDate>(latest) : std::nullopt);
    QCOMPARE(problem.message, message);
    QCOMPARE(problem.title, title);
    QCOMPARE(int(problem.field), field);
    QCOMPARE(problem.question, question);
}

void TestSalary::addEditDeleteByKey() {
    const QSqlDatabase db = m_folder->db();
    QString error;
    // A number beyond 16 and 32 bits is kept whole.
    const qint64 big = 5'000'000'000;
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, LastName) VALUES (?, 'Big')"), {big});
    SalaryRow row{0, big, QDate(2024, 1, 15), money("17.25"), QStringLiteral("Hourly")};
    const std::optional<qint64> first = AddSalary(db, row, &error);
    QVERIFY2(first, qPrintable(error));
    row.date = QDate(2024, 2, 1);
    const std::optional<qint64> second = AddSalary(db, row, &error);
    QVERIFY2(second, qPrintable(error));
    QVERIFY(*second > *first);
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT SalaryDate FROM EmployeeSalary WHERE \"index\" = ?"), {*first})
            .toString(),
        QStringLiteral("2024-01-15"));

    // Only the row of the key changes.
    SalaryRow changed{*first, big, QDate(2024, 1, 20), money("17.50"), QStringLiteral("Weekly")};
    QVERIFY2(UpdateSalary(db, changed, &error), qPrintable(error));
    std::optional<QList<SalaryRow>> rows = LoadSalaryHistory(db, big, &error);
    QVERIFY2(rows, qPrintable(error));
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->at(0).index, *first);
    QCOMPARE(rows->at(0).date, QDate(2024, 1, 20));
    QCOMPARE(rows->at(0).amount, money("17.50"));
    QCOMPARE(rows->at(0).frequency, QStringLiteral("Weekly"));
    QCOMPARE(rows->at(1).amount, money("17.25"));
    QCOMPARE(rows->at(1).empId, big);

    QVERIFY2(DeleteSalary(db, *first, &error), qPrintable(error));
    rows = LoadSalaryHistory(db, big, &error);
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->at(0).index, *second);
    // A row gone meanwhile cannot be edited, and says so.
    changed.index = *first;
    QVERIFY(!UpdateSalary(db, changed, &error));
    QVERIFY(error.contains(QStringLiteral("no longer exists")));
    QCOMPARE(LoadSalaryRow(db, *first, &error), std::nullopt);
    QCOMPARE(error, QString());
}

void TestSalary::doneWhenFlow() {
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const qint64 first = addRow(1, today, QStringLiteral("18.50"), QStringLiteral("Hourly"));
    auto *employee = qobject_cast<FakeEmployeeWindow *>(OpenWindow(QStringLiteral("frmEmployee")));
    QVERIFY(employee);
    employee->box("txtEmpID")->setText(QStringLiteral("1"));

    bool added = false;
    whenShown<frmEmpSalary>(QStringLiteral("frmEmpSalary"), [&](frmEmpSalary *salary) {
        QCOMPARE(salary->windowTitle(), QStringLiteral("Salary"));
        QCOMPARE(child<QLineEdit>(salary, QStringLiteral("txtCurrent"))->text(), QStringLiteral("1"));
        Grid *grid = child<Grid>(salary, QStringLiteral("sprSalary"));
        QCOMPARE(grid->rowCount(), 1);
        whenShown<frmSalaryAdd>(QStringLiteral("frmSalaryAdd"), [&](frmSalaryAdd *add) {
            QCOMPARE(add->windowTitle(), QStringLiteral("Salary - Add "));
            QCOMPARE(child<QLineEdit>(add, QStringLiteral("txtCurrent"))->text(), QStringLiteral("1"));
            auto *amount = child<MoneyEdit>(add, QStringLiteral("txtAmount"));
            // The latest amount is proposed.
            QCOMPARE(amount->value(), money("18.50"));
            auto *date = child<DateEdit>(add, QStringLiteral("mskDate"));
            QCOMPARE(date->date(), QDate::currentDate());
            QCOMPARE(date->maximumDate(), QDate::currentDate());
            date->setDate(QDate(2024, 1, 15));
            amount->setValue(money("17.25"));
            child<QComboBox>(add, QStringLiteral("cboFreq"))->setCurrentText(QStringLiteral("Hourly"));
            m_messages->answer(QMessageBox::Ok);
            child<QPushButton>(add, QStringLiteral("cmdSave"))->click();
            added = true;
        });
        child<QPushButton>(salary, QStringLiteral("cmdAdd"))->click();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->text(0, 1), ShortDate(QDate(2024, 1, 15)));
        QCOMPARE(grid->money(0, 2), money("17.25"));
        QCOMPARE(grid->rowKey(1), first);
        child<QPushButton>(salary, QStringLiteral("cmdOK"))->click();
    });
    QCOMPARE(OpenWindow(QStringLiteral("frmEmpSalary"), employee), nullptr);
    QVERIFY(added);
    QCOMPARE(
        m_messages->texts(),
        QStringList{QStringLiteral("The date you have entered is earlier than the last Salary date currently "
                                   "in the database!  Continue?")});
    QCOMPARE(m_messages->last().title, QStringLiteral("Date Warning!"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QCOMPARE(pay(1), (QVariantList{"17.25", "Hourly", "18.50", "Hourly"}));
    QCOMPARE(employee->box("txtStartPay")->text(), QStringLiteral("17.25"));
    QCOMPARE(employee->box("txtCurrPay")->text(), QStringLiteral("18.50"));
    QCOMPARE(employee->box("txtStartFreq")->text(), QStringLiteral("Hourly"));
    QCOMPARE(employee->box("txtCurrFreq")->text(), QStringLiteral("Hourly"));
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT SalaryDate FROM EmployeeSalary WHERE EmpID = 1 AND "
                                         "\"index\" <> ?"),
                          {first})
                 .toString(),
             QStringLiteral("2024-01-15"));

    // Delete the 18.50 row, Done: both 17.25.
    m_messages->clear();
    whenShown<frmEmpSalary>(QStringLiteral("frmEmpSalary"), [&](frmEmpSalary *salary) {
        Grid *grid = salary->grid();
        QCOMPARE(grid->rowCount(), 2);
        grid->setCurrentCell(grid->rowOfKey(first), 1);
        m_messages->answer(QMessageBox::Ok);
        child<QPushButton>(salary, QStringLiteral("cmdDelete"))->click();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->money(0, 2), money("17.25"));
        child<QPushButton>(salary, QStringLiteral("cmdOK"))->click();
    });
    OpenWindow(QStringLiteral("frmEmpSalary"), employee);
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("Once Deleted, Salary data will be unrecoverable. Continue?")});
    QCOMPARE(m_messages->last().title, QStringLiteral("Warning!"));
    QCOMPARE(pay(1), (QVariantList{"17.25", "Hourly", "17.25", "Hourly"}));
    QCOMPARE(employee->box("txtStartPay")->text(), QStringLiteral("17.25"));
    QCOMPARE(employee->box("txtCurrPay")->text(), QStringLiteral("17.25"));
    QCOMPARE(pay(2), (QVariantList{"18.50", "Hourly", "18.50", "Hourly"}));
}

void TestSalary::editChangesOnlyTheRow() {
    const qint64 row =
        addRow(1, QStringLiteral("2024-02-01"), QStringLiteral("20.00"), QStringLiteral("Hourly"));
    m_folder->exec(QStringLiteral("UPDATE Employee SET CurrPay = ? WHERE EmpID = 1"),
                   {money("11.00").toSql()});
    frmEmpSalary salary;
    whenShown<frmEmpSalary>(QStringLiteral("frmEmpSalary"), [&](frmEmpSalary *window) {
        whenShown<frmSalaryEdit>(QStringLiteral("frmSalaryEdit"), [&](frmSalaryEdit *edit) {
            QCOMPARE(edit->windowTitle(), QStringLiteral("Salary - Edit"));
            QCOMPARE(child<DateEdit>(edit, QStringLiteral("mskDate"))->date(), QDate(2024, 2, 1));
            QCOMPARE(child<MoneyEdit>(edit, QStringLiteral("txtAmount"))->value(), money("20.00"));
            auto *frequency = child<QComboBox>(edit, QStringLiteral("cboFreq"));
            QCOMPARE(frequency->currentText(), QStringLiteral("Hourly"));
            frequency->setCurrentText(QStringLiteral("Weekly"));
            child<QPushButton>(edit, QStringLiteral("cmdSave"))->click();
        });
        // A double-click on the row edits it.
        window->sprSalary_DblClick(0);
        QCOMPARE(window->grid()->text(0, 3), QStringLiteral("Weekly"));
        window->close();
    });
    QCOMPARE(salary.startUp(1), std::nullopt);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT EmpID, SalaryDate, SalaryAmount, SalaryFrequency "
                                                "FROM EmployeeSalary WHERE \"index\" = ?"),
                                 {row});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("2024-02-01"));
    QCOMPARE(Money::fromSql(q.value(2)), money("20.00"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Weekly"));
    // Closed without Done: the employee's pay stays as it was.
    QCOMPARE(pay(1), (QVariantList{"18.50", "Hourly", "11.00", "Hourly"}));
}

void TestSalary::nothingSelected_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit") << "cmdEdit"
                          << "You have not selected a record to edit!";
    QTest::newRow("delete") << "cmdDelete"
                            << "You have not selected a record to delete!";
}

void TestSalary::nothingSelected() {
    QFETCH(QString, button);
    QFETCH(QString, message);
    addRow(1, QStringLiteral("2024-02-01"), QStringLiteral("20.00"), QStringLiteral("Hourly"));
    frmEmpSalary salary;
    whenShown<frmEmpSalary>(QStringLiteral("frmEmpSalary"), [&](frmEmpSalary *window) {
        window->grid()->clearSelection();
        if (button == QLatin1String("cmdEdit"))
            window->cmdEdit_Click();
        else
            window->cmdDelete_Click();
        window->close();
    });
    salary.startUp(1);
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_messages->last().title, QStringLiteral("Nothing Selected"));
    QCOMPARE(m_messages->last().icon, QMessageBox::Warning);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EmployeeSalary WHERE EmpID = 1")).toInt(),
             1);
}

void TestSalary::needsTheRightToSeeAmounts() {
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileEmployee")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
    for (const char *name : {"frmEmpSalary", "frmSalaryAdd", "frmSalaryEdit"})
        QVERIFY2(!WindowCatalogue::instance().mayOpen(QLatin1String(name)), name);
    QCOMPARE(ShowSalaryHistory(1), std::nullopt);
    QCOMPARE(m_messages->texts(), QStringList{NoRightToOpenMessage()});
    QVERIFY(WindowCatalogue::instance().mayOpen(QStringLiteral("frmEmpFind")));

    m_folder->grantUser(user, QStringLiteral("ShowDollar"));
    QVERIFY(WindowCatalogue::instance().mayOpen(QStringLiteral("frmEmpSalary")));
}

QTEST_MAIN(TestSalary)
#include "tst_salary.moc"
