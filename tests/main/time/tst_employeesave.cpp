#include "EmployeeSave.h"
#include "Money.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QSqlError>
#include <QtTest>

// The employee save: its refusals in order, and what it writes.
class TestEmployeeSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void ssn_data();
    void ssn();
    void exemptions_data();
    void exemptions();
    void addWritesFirstSalaryRowUnderItsOwnNumber();
    void salaryWithoutFrequencyWritesNoSalaryRow();
    void withoutMoneyNoPayIsWritten();
    void failedSalaryInsertLeavesNoEmployee();
    void editWritesOnlyItsRowAndNeverPay();
    void editOfAMissingEmployeeFails();
    void textOneLongerThanItsBoxIsRefused_data();
    void textOneLongerThanItsBoxIsRefused();
    void datesAreStoredAsIsoDates_data();
    void datesAreStoredAsIsoDates();

private:
    EmployeeEntry ann() const;
    EmployeeSave saver() const {
        return EmployeeSave(m_folder->db(), QLocale(QLocale::English, QLocale::UnitedStates));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_day = 0;
};

void TestEmployeeSave::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_day = m_folder->insert(QStringLiteral("INSERT INTO Shifts (Description) VALUES (?)"),
                             {QStringLiteral("Day")}, QStringLiteral("ID"));
}

void TestEmployeeSave::cleanup() {
    m_folder.reset();
}

EmployeeEntry TestEmployeeSave::ann() const {
    EmployeeEntry e;
    e.FirstName = QStringLiteral("Ann");
    e.LastName = QStringLiteral("Baker");
    e.EmpStatus = QStringLiteral("Active");
    e.ShiftText = QStringLiteral("Day");
    e.ShiftsID = m_day;
    e.ExempState = e.ExempFed = e.ExempOther = QStringLiteral("0");
    return e;
}

void TestEmployeeSave::refusals_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("title"); // empty: accepted
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    using namespace EmployeeMessages;
    QTest::newRow("first name empty") << "first" << NameTitle << Name << -1 << "txtFirstName";
    QTest::newRow("last name empty") << "last" << NameTitle << Name << -1 << "txtFirstName";
    QTest::newRow("name before shift and SSN")
        << "last,shift,ssn" << NameTitle << Name << -1 << "txtFirstName";
    QTest::newRow("first name of blanks") << "blank first"
                                          << ""
                                          << "" << -1 << "";
    QTest::newRow("terminated without date")
        << "terminated" << TerminateTitle << Terminate << 1 << "etxtTDate";
    QTest::newRow("terminated with date") << "terminated,date"
                                          << ""
                                          << "" << -1 << "";
    QTest::newRow("date while active") << "date"
                                       << ""
                                       << "" << -1 << "";
    QTest::newRow("no shift") << "shift" << ShiftTitle << Shift << 1 << "dbcShift";
    QTest::newRow("shift before SSN and exemptions")
        << "shift,ssn,state" << ShiftTitle << Shift << 1 << "dbcShift";
    QTest::newRow("SSN of 4 digits") << "ssn" << SSNTitle << SSN << -1 << "mskSSN";
    QTest::newRow("SSN before exemptions") << "ssn,state" << SSNTitle << SSN << -1 << "mskSSN";
    QTest::newRow("state not a number") << "state" << StateTitle << State << -1 << "txtEState";
    QTest::newRow("state before federal") << "state,federal" << StateTitle << State << -1 << "txtEState";
    QTest::newRow("federal not a number") << "federal" << FederalTitle << Federal << -1 << "txtEFederal";
    QTest::newRow("other not a number") << "other" << StateTitle << Other << -1 << "txtEOther";
    QTest::newRow("exemption of 1.5") << "one and a half"
                                      << ""
                                      << "" << -1 << "";
    QTest::newRow("birth date not a date") << "bad date" << DateTitle << Date << 0 << "etxtBday";
    QTest::newRow("new salary not an amount") << "bad salary" << SalaryTitle << Salary << 1 << "txtNewSalary";
}

void TestEmployeeSave::refusals() {
    QFETCH(QString, change);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    EmployeeEntry e = ann();
    const QStringList changes = change.split(QLatin1Char(','));
    for (const QString &c : changes) {
        if (c == QLatin1String("first"))
            e.FirstName.clear();
        else if (c == QLatin1String("last"))
            e.LastName.clear();
        else if (c == QLatin1String("blank first"))
            e.FirstName = QStringLiteral("  ");
        else if (c == QLatin1String("terminated"))
            e.EmpStatus = QStringLiteral("Terminated");
        else if (c == QLatin1String("date"))
            e.Terminate = QStringLiteral("2024-03-01");
        else if (c == QLatin1String("shift")) {
            e.ShiftText.clear();
            e.ShiftsID = 0;
        } else if (c == QLatin1String("ssn"))
            e.SSNDigits = QStringLiteral("1234");
        else if (c == QLatin1String("state"))
            e.ExempState = QStringLiteral("a");
        else if (c == QLatin1String("federal"))
            e.ExempFed = QStringLiteral("a");
        else if (c == QLatin1String("other"))
            e.ExempOther = QStringLiteral("a");
        else if (c == QLatin1String("one and a half"))
            e.ExempFed = QStringLiteral("1.5");
        else if (c == QLatin1String("bad date"))
            e.birthdate = QStringLiteral("31st of Smarch");
        else if (c == QLatin1String("bad salary"))
            e.NewSalary = QStringLiteral("lots");
        else
            QFAIL(qPrintable(c));
    }
    const std::optional<EmployeeRefusal> refusal = saver().check(e, true, true);
    if (title.isEmpty()) {
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->text) : "");
        return;
    }
    QVERIFY(refusal);
    QCOMPARE(refusal->title, title);
    QCOMPARE(refusal->text, text);
    QCOMPARE(refusal->tab, tab);
    QCOMPARE(refusal->focus, focus);
}

void TestEmployeeSave::ssn_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("4 digits") << "1234" << false << "";
    QTest::newRow("8 digits") << "12345678" << false << "";
    QTest::newRow("9 digits") << "123456789" << true << "123-45-6789";
}

void TestEmployeeSave::ssn() {
    QFETCH(QString, digits);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    EmployeeEntry e = ann();
    e.SSNDigits = digits;
    QCOMPARE(!saver().check(e, true, true).has_value(), accepted);
    if (!accepted)
        return;
    QString error;
    const std::optional<qint64> id = saver().add(e, true, &error);
    QVERIFY2(id, qPrintable(error));
    const QVariant value =
        m_folder->scalar(QStringLiteral("SELECT SSN FROM Employee WHERE EmpID = ?"), {*id});
    QVERIFY(!value.isNull()); // an empty number is empty text, never Null or the mask's places
    QCOMPARE(value.toString(), stored);
}

void TestEmployeeSave::exemptions_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("stored");
    // Counts are whole numbers in the database: a fraction is rounded, half away from zero.
    QTest::newRow("add 1.5") << true << "en_US"
                             << "1.5" << qint64(2);
    QTest::newRow("add empty keeps the default") << true << "en_US"
                                                 << "" << qint64(0);
    QTest::newRow("add with blanks") << true << "en_US"
                                     << " 3 " << qint64(3);
    QTest::newRow("add with a group separator") << true << "en_US"
                                                << "1,000" << qint64(1000);
    QTest::newRow("add in a comma locale") << true << "de_DE"
                                           << "2,5" << qint64(3);
    QTest::newRow("edit 1.5") << false << "en_US"
                              << "1.5" << qint64(2);
    QTest::newRow("edit empty leaves the count") << false << "en_US"
                                                 << "" << qint64(7);
}

void TestEmployeeSave::exemptions() {
    QFETCH(bool, adding);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(qint64, stored);
    const EmployeeSave save(m_folder->db(), QLocale(locale));
    EmployeeEntry e = ann();
    e.ExempFed = typed;
    e.ExempOther = QStringLiteral("4"); // written although the federal box may be empty
    QVERIFY(!save.check(e, adding, true));
    QString error;
    qint64 id = 0;
    if (adding) {
        const std::optional<qint64> made = save.add(e, true, &error);
        QVERIFY2(made, qPrintable(error));
        id = *made;
    } else {
        id = m_folder->insert(
            QStringLiteral("INSERT INTO Employee (FirstName, ExempFed, ExempOther) VALUES (?, ?, ?)"),
            {QStringLiteral("Old"), 7, 1}, QStringLiteral("EmpID"));
        QVERIFY2(save.update(id, e, &error), qPrintable(error));
    }
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT ExempFed FROM Employee WHERE EmpID = ?"), {id}).toLongLong(),
        stored);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT ExempOther FROM Employee WHERE EmpID = ?"), {id})
                 .toLongLong(),
             4);
}

void TestEmployeeSave::addWritesFirstSalaryRowUnderItsOwnNumber() {
    // Another employee's salary rows may already sort last in the table.
    m_folder->exec(
        QStringLiteral("INSERT INTO EmployeeSalary (EmpID, SalaryDate, SalaryAmount, SalaryFrequency) "
                       "VALUES (99, '2020-01-01', 10, 'Weekly')"));
    EmployeeEntry e = ann();
    e.SSNDigits = QStringLiteral("123456789");
    e.NewSalary = QStringLiteral("18.50");
    e.NewFrequency = QStringLiteral("Hourly");
    QString error;
    const std::optional<qint64> id = saver().add(e, true, &error);
    QVERIFY2(id, qPrintable(error));
    QCOMPARE(*id, 1);
    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT SSN, StartPay, CurrPay, StartFrq, CurrFrq, QBSent, ExempState, "
                                      "ExempFed, ExempOther, ShiftsID, EmpStatus FROM Employee"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("123-45-6789"));
    QCOMPARE(Money::fromSql(q.value(1)), Money::fromUnits(185000));
    QCOMPARE(Money::fromSql(q.value(2)), Money::fromUnits(185000));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Hourly"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Hourly"));
    QCOMPARE(q.value(5).toInt(), 0);
    for (int i = 6; i <= 8; ++i)
        QCOMPARE(q.value(i).toInt(), 0);
    QCOMPARE(q.value(9).toLongLong(), m_day);
    QCOMPARE(q.value(10).toString(), QStringLiteral("Active"));
    QVERIFY(!q.next());
    QSqlQuery s = m_folder->exec(QStringLiteral(
        "SELECT EmpID, SalaryDate, SalaryAmount, SalaryFrequency FROM EmployeeSalary WHERE EmpID <> 99"));
    QVERIFY(s.next());
    QCOMPARE(s.value(0).toLongLong(), 1);
    QCOMPARE(s.value(1).toString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(Money::fromSql(s.value(2)), Money::fromUnits(185000));
    QCOMPARE(s.value(3).toString(), QStringLiteral("Hourly"));
    QVERIFY(!s.next());
}

void TestEmployeeSave::salaryWithoutFrequencyWritesNoSalaryRow() {
    EmployeeEntry e = ann();
    e.NewSalary = QStringLiteral("18.50");
    QString error;
    const std::optional<qint64> id = saver().add(e, true, &error);
    QVERIFY2(id, qPrintable(error));
    QCOMPARE(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT CurrPay FROM Employee"))),
             Money::fromUnits(185000));
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT StartFrq FROM Employee")).isNull());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EmployeeSalary")).toInt(), 0);
}

void TestEmployeeSave::withoutMoneyNoPayIsWritten() {
    EmployeeEntry e = ann();
    e.NewSalary = QStringLiteral("18.50");
    e.NewFrequency = QStringLiteral("Hourly");
    QString error;
    QVERIFY2(saver().add(e, false, &error), qPrintable(error));
    QVERIFY(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT CurrPay FROM Employee"))).isZero());
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT CurrFrq FROM Employee")).isNull());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EmployeeSalary")).toInt(), 0);
}

void TestEmployeeSave::failedSalaryInsertLeavesNoEmployee() {
    QStringList statements;
    if (TestProgramFolder::engine() == Engine::PostgreSQL)
        statements = {QStringLiteral("CREATE FUNCTION refuse_salary() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$body$ BEGIN RAISE EXCEPTION 'salaries are locked'; END $body$"),
                      QStringLiteral("CREATE TRIGGER refuse_salary AFTER INSERT ON employeesalary "
                                     "FOR EACH ROW EXECUTE FUNCTION refuse_salary()")};
    else
        statements = {QStringLiteral("CREATE TRIGGER refuse_salary AFTER INSERT ON EmployeeSalary "
                                     "BEGIN SELECT RAISE(ABORT, 'salaries are locked'); END")};
    for (const QString &sql : statements) {
        QSqlQuery q(m_folder->db());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    EmployeeEntry e = ann();
    e.SSNDigits = QStringLiteral("123456789");
    e.cssn = QStringLiteral("ID-4711");
    e.NewSalary = QStringLiteral("18.50");
    e.NewFrequency = QStringLiteral("Hourly");
    QString error;
    {
        // As the window runs it: inside the write transaction of its save.
        Transaction outer(m_folder->db());
        QVERIFY(outer.isActive());
        QVERIFY(!saver().add(e, true, &error));
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Employee")).toInt(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EmployeeSalary")).toInt(), 0);
    QVERIFY(!error.isEmpty());
    // The reason names neither the numbers nor the pay.
    for (const char *secret : {"123-45-6789", "123456789", "ID-4711", "18.5"})
        QVERIFY2(!error.contains(QLatin1String(secret)), qPrintable(error));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    // Alone, it rolls back the same way.
    QVERIFY(!saver().add(e, true, &error));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Employee")).toInt(), 0);
}

void TestEmployeeSave::editWritesOnlyItsRowAndNeverPay() {
    const qint64 first = m_folder->insert(
        QStringLiteral("INSERT INTO Employee (FirstName, LastName, StartPay, CurrPay, StartFrq, CurrFrq, "
                       "QBSent, birthdate) VALUES (?, ?, 18.125, 19.5, 'Hourly', 'Weekly', 1, "
                       "'1980-02-03')"),
        {QStringLiteral("Ann"), QStringLiteral("Baker")}, QStringLiteral("EmpID"));
    const qint64 second =
        m_folder->insert(QStringLiteral("INSERT INTO Employee (FirstName, LastName) VALUES (?, ?)"),
                         {QStringLiteral("Bob"), QStringLiteral("Stone")}, QStringLiteral("EmpID"));
    EmployeeEntry e = ann();
    e.LastName = QStringLiteral("Carter");
    e.NewSalary = QStringLiteral("99");
    e.NewFrequency = QStringLiteral("Monthly");
    QString error;
    QVERIFY2(saver().update(first, e, &error), qPrintable(error));
    QSqlQuery q = m_folder->exec(
        QStringLiteral(
            "SELECT LastName, StartPay, CurrPay, StartFrq, CurrFrq, QBSent, birthdate FROM Employee "
            "WHERE EmpID = ?"),
        {first});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Carter"));
    QCOMPARE(Money::fromSql(q.value(1)), Money::fromUnits(181250));
    QCOMPARE(Money::fromSql(q.value(2)), Money::fromUnits(195000));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Hourly"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Weekly"));
    QCOMPARE(q.value(5).toInt(), 1);
    QVERIFY(q.value(6).isNull()); // an emptied date is Null
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT LastName FROM Employee WHERE EmpID = ?"), {second})
                 .toString(),
             QStringLiteral("Stone"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EmployeeSalary")).toInt(), 0);
}

void TestEmployeeSave::editOfAMissingEmployeeFails() {
    QString error;
    QVERIFY(!saver().update(42, ann(), &error));
    QCOMPARE(error, QStringLiteral("This employee was deleted by another user meanwhile."));
}

void TestEmployeeSave::textOneLongerThanItsBoxIsRefused_data() {
    QTest::addColumn<int>("box");
    for (int i = 0; i < EmployeeTextLimits().size(); ++i)
        QTest::newRow(EmployeeTextLimits().at(i).control) << i;
}

void TestEmployeeSave::textOneLongerThanItsBoxIsRefused() {
    QFETCH(int, box);
    const EmployeeTextLimit &limit = EmployeeTextLimits().at(box);
    const QString message = QStringLiteral("The %1 may be at most %2 characters long.")
                                .arg(QLatin1String(limit.label))
                                .arg(limit.limit);
    EmployeeEntry fits = ann();
    fits.*limit.member = QString(limit.limit, u'a');
    QVERIFY(!saver().check(fits, true, true));

    EmployeeEntry e = ann();
    e.*limit.member = QString(limit.limit + 1, u'a');
    const std::optional<EmployeeRefusal> refusal = saver().check(e, true, true);
    QVERIFY(refusal);
    QCOMPARE(refusal->text, message);
    QCOMPARE(refusal->focus, QLatin1String(limit.control));
    QCOMPARE(refusal->tab, limit.tab);

    // The writes test it again, whoever calls them.
    QString error;
    QVERIFY(!saver().add(e, true, &error));
    QCOMPARE(error, message);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Employee")).toInt(), 0);
    const std::optional<qint64> stored = saver().add(ann(), true, &error);
    QVERIFY2(stored, qPrintable(error));
    QVERIFY(!saver().update(*stored, e, &error));
    QCOMPARE(error, message);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT FirstName || LastName || Title FROM Employee")).toString(),
             QStringLiteral("AnnBaker"));
}

void TestEmployeeSave::datesAreStoredAsIsoDates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ISO") << "2024-01-15"
                         << "2024-01-15";
    QTest::newRow("short form") << "1/15/2024"
                                << "2024-01-15";
    QTest::newRow("long form") << "Monday, January 15, 2024"
                               << "2024-01-15";
    QTest::newRow("two-digit year") << "1/15/24"
                                    << "2024-01-15";
}

void TestEmployeeSave::datesAreStoredAsIsoDates() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    EmployeeEntry e = ann();
    e.HireDate = typed;
    QVERIFY(!saver().check(e, true, true));
    QString error;
    const std::optional<qint64> id = saver().add(e, true, &error);
    QVERIFY2(id, qPrintable(error));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT HireDate FROM Employee WHERE EmpID = ?"), {*id}).toString(),
        stored);
    QVERIFY(
        m_folder->scalar(QStringLiteral("SELECT birthdate FROM Employee WHERE EmpID = ?"), {*id}).isNull());
}

QTEST_MAIN(TestEmployeeSave)
#include "tst_employeesave.moc"
