// The employee and payment-terms exchange: the add requests as the package reads them, the export
// through the windows against the local package with fail rules, the readers of the package's
// lists, the import of one row and the writing back of the sent flags.
#include "Dialect.h"
#include "ExchangeMessages.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "StaffTermsExchange.h"
#include "StaffTermsWindows.h"
#include "StoredDate.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(StaffTermsList)

namespace {
// A request as the package reads it: without its document-type line.
std::optional<XmlElement> parsed(const QString &request) {
    QStringList lines = request.split(u'\n');
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QLatin1String("<!DOCTYPE")); });
    return ReadXmlTree(lines.join(u'\n'));
}

bool answerBox(const ExchangeMessage &message) {
    const QMessageBox::StandardButton pressed = ShowExchangeMessage(message);
    return pressed == QMessageBox::Ok || pressed == QMessageBox::Yes;
}

QString answerOf(const QString &rets, const QString &code = QStringLiteral("0")) {
    return QStringLiteral(
               "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><EmployeeQueryRs statusCode=\"%1\" "
               "statusSeverity=\"Info\" statusMessage=\"x\">%2</EmployeeQueryRs></QBXMLMsgsRs></QBXML>")
        .arg(code, rets);
}

QStringList titlesOf(const MessageRecorder &recorder) {
    QStringList titles;
    for (const MessageRequest &shown : recorder.shown())
        titles.append(shown.title);
    return titles;
}
} // namespace

class TestStaffTermsExchange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void employeeAdd_data();
    void employeeAdd();
    void termsAdd_data();
    void termsAdd();
    void exportRuns_data();
    void exportRuns();
    void employeeDoneWhen();
    void termsDoneWhen();
    void readers_data();
    void readers();
    void importCountry_data();
    void importCountry();
    void importRefusedRow();
    void importTwice();
    void updateRecords_data();
    void updateRecords();

private:
    qint64 addEmployee(const QString &first, const QString &last, int sent = 0) const {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Employee (FirstName, LastName, QBSent) VALUES (?, ?, ?)"),
            {first, last, sent}, QStringLiteral("EmpID"));
    }
    qint64 addTerms(const QString &description, const QVariant &days, int sent = 0) const {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Terms (Description, NetDue, QBSent) VALUES (?, ?, ?)"),
            {description, days, sent}, QStringLiteral("Index"));
    }
    template <class W> QPointer<W> open() const {
        auto *window = new W;
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (!window->startUp()) {
            delete window;
            return nullptr;
        }
        window->show();
        return window;
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
};

void TestStaffTermsExchange::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
}

void TestStaffTermsExchange::cleanup() {
    m_ledger.reset();
    m_folder.reset();
}

// ----- Add requests -----

namespace {
// path=value must read so; path=! must be missing; path=? present and empty.
void checkRequest(const XMLBuilder &builder, const QStringList &expected) {
    QVERIFY(builder.isComplete());
    const std::optional<XmlElement> tree = parsed(builder.GetXML());
    QVERIFY2(tree, qPrintable(builder.GetXML()));
    for (const QString &line : expected) {
        const qsizetype eq = line.indexOf(u'=');
        const QString path = line.left(eq);
        const QString value = line.mid(eq + 1);
        bool found = false;
        const QString text = tree->textAt(path, &found);
        if (value == QLatin1String("!")) {
            QVERIFY2(!found, qPrintable(line));
        } else {
            QVERIFY2(found, qPrintable(line));
            QCOMPARE(text, value == QLatin1String("?") ? QString() : value);
        }
    }
}
} // namespace

void TestStaffTermsExchange::employeeAdd_data() {
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("expected");
    const QString add = QStringLiteral("QBXMLMsgsRq/EmployeeAddRq/EmployeeAdd/");
    const auto p = [&add](const char *rest) { return add + QLatin1String(rest); };
    QTest::newRow("no status") << QVariantMap{{"FirstName", "Bo"}, {"LastName", "Li"}, {"Address1", "1 Rd"}}
                               << QStringList{p("IsActive=!"), p("Name=Bo Li"), p("PrintAs=Bo Li"),
                                              p("EmployeeAddress/Addr1=1 Rd"), p("EmployeeAddress/City=!")};
    QTest::newRow("suspended") << QVariantMap{{"FirstName", "Bo"},
                                              {"LastName", "Li"},
                                              {"EmpStatus", "Suspended"}}
                               << QStringList{p("IsActive=0")};
    QTest::newRow("no address") << QVariantMap{{"FirstName", "Bo"},
                                               {"LastName", "Li"},
                                               {"EmpStatus", "Active"}}
                                << QStringList{p("IsActive=1"), p("EmployeeAddress=?"),
                                               p("EmployeeAddress/Addr1=!"), p("Phone=!"), p("SSN=!")};
    QTest::newRow("no dates") << QVariantMap{{"FirstName", "Bo"}, {"LastName", "Li"}}
                              << QStringList{p("HiredDate=!"), p("ReleasedDate=!")};
    QTest::newRow("dates, no first name")
        << QVariantMap{{"LastName", "Li"}, {"HireDate", "2019-07-01"}, {"Terminate", "2020-01-31"}}
        << QStringList{p("FirstName=?"), p("LastName=Li"), p("Name= Li"), p("HiredDate=2019-07-01"),
                       p("ReleasedDate=2020-01-31")};
    QTest::newRow("apostrophe") << QVariantMap{{"FirstName", "Ann"}, {"LastName", "O'Neil"}}
                                << QStringList{p("Name=Ann O'Neil"), p("LastName=O'Neil"),
                                               p("PrintAs=Ann O'Neil")};
}

void TestStaffTermsExchange::employeeAdd() {
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, expected);
    NameFields values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        values.insert(it.key().toLower(), it.value().toString());
    XMLBuilder builder;
    WriteEmployeeAdd(builder, values);
    checkRequest(builder, expected);
}

void TestStaffTermsExchange::termsAdd_data() {
    QTest::addColumn<QVariant>("days");
    QTest::addColumn<QStringList>("expected");
    const QString add = QStringLiteral("QBXMLMsgsRq/StandardTermsAddRq/StandardTermsAdd/");
    QTest::newRow("with days") << QVariant(30) << QStringList{add + "Name=Net 30", add + "StdDueDays=30"};
    QTest::newRow("without") << QVariant() << QStringList{add + "Name=Net 30", add + "StdDueDays=!"};
}

void TestStaffTermsExchange::termsAdd() {
    QFETCH(QVariant, days);
    QFETCH(QStringList, expected);
    XMLBuilder builder;
    WriteStandardTermsAdd(builder, QStringLiteral("Net 30"),
                          days.isValid() ? std::optional<qint64>(days.toLongLong()) : std::nullopt);
    checkRequest(builder, expected);
}

// ----- Export -----

void TestStaffTermsExchange::exportRuns_data() {
    QTest::addColumn<StaffTermsList>("list");
    QTest::addColumn<QString>("ruleKind");   // empty: none
    QTest::addColumn<bool>("nameInPackage"); // the second of two rows
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("marked"); // QBSent of the two rows after
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("closed");

    const QString notOpen = QStringLiteral("Quickbooks not Open");
    for (const StaffTermsList list : {StaffTermsList::Employees, StaffTermsList::Terms}) {
        const bool terms = list == StaffTermsList::Terms;
        const QByteArray w = terms ? "terms: " : "employees: ";
        QTest::newRow(w + "accepted")
            << list << "" << false << 0 << QList<int>{1, 1} << QStringList{"Success"} << false;
        QTest::newRow(w + "name in use, OK")
            << list << "" << true << int(QMessageBox::Ok) << QList<int>{1, 1}
            << (terms ? QStringList{"Company already exists", "Success"}
                      : QStringList{"Company already exists", "Nothing Selected"})
            << false;
        // After an earlier add, only the terms window says it went well.
        QTest::newRow(w + "name in use, Cancel")
            << list << "" << true << int(QMessageBox::Cancel) << QList<int>{1, 1}
            << (terms ? QStringList{"Company already exists", "Success"}
                      : QStringList{"Company already exists"})
            << false;
        QTest::newRow(w + "other error")
            << list << "status" << false << 0 << QList<int>{0, 0}
            << (terms ? QStringList{"Error from QuickBooks", "Error from QuickBooks"}
                      : QStringList{"Error from QuickBooks", "Error from QuickBooks", "Nothing Selected"})
            << false;
        QTest::newRow(w + "no answer")
            << list << "process" << false << 0 << QList<int>{0, 0}
            << (terms ? QStringList{"Error", "Error"} : QStringList{"Error", "Error", "Nothing Selected"})
            << false;
        QTest::newRow(w + "unreachable")
            << list << "connect" << false << 0 << QList<int>{0, 0}
            << (terms ? QStringList{notOpen} : QStringList{notOpen, "Nothing Selected"}) << terms;
    }
}

void TestStaffTermsExchange::exportRuns() {
    QFETCH(StaffTermsList, list);
    QFETCH(QString, ruleKind);
    QFETCH(bool, nameInPackage);
    QFETCH(int, answer);
    QFETCH(QList<int>, marked);
    QFETCH(QStringList, titles);
    QFETCH(bool, closed);
    const bool terms = list == StaffTermsList::Terms;
    const QList<qint64> keys =
        terms ? QList<qint64>{addTerms(QStringLiteral("Net 10"), 10), addTerms(QStringLiteral("Net 30"), 30)}
              : QList<qint64>{addEmployee(QStringLiteral("Ann"), QStringLiteral("Lee")),
                              addEmployee(QStringLiteral("Bo"), QStringLiteral("Li"))};
    if (nameInPackage)
        m_ledger->exec(terms ? QStringLiteral("INSERT INTO Terms (Name) VALUES ('NET 30')")
                             : QStringLiteral("INSERT INTO Employee (Name) VALUES ('BO LI')"));
    MessageRecorder recorder;
    QPointer<ImportExportWindow> window;
    if (terms)
        window = open<frmImportTerm>().data();
    else
        window = open<frmImportEmployee>().data();
    QVERIFY(window);
    QVERIFY(recorder.shown().isEmpty());
    if (!ruleKind.isEmpty())
        m_ledger->addFailRule(ruleKind,
                              terms ? QStringLiteral("StandardTermsAddRq") : QStringLiteral("EmployeeAddRq"));
    if (ruleKind == QLatin1String("connect"))
        m_ledger->exec(QStringLiteral("UPDATE FailRule SET Request = NULL"));
    if (answer)
        recorder.answer(QMessageBox::StandardButton(answer));
    QCOMPARE(window->exportList()->rowCount(), 2);
    window->findChild<QPushButton *>(QStringLiteral("cmdSelAll"))->click();
    window->cmdExport_Click();

    QCOMPARE(titlesOf(recorder), titles);
    const QString sql = terms ? QStringLiteral("SELECT QBSent FROM Terms WHERE %1 = ?").arg(SqlName(u"Index"))
                              : QStringLiteral("SELECT QBSent FROM Employee WHERE EmpID = ?");
    for (int i = 0; i < 2; ++i)
        QCOMPARE(m_folder->scalar(sql, {keys[i]}).toInt(), marked[i]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.isNull(), closed);
    if (!closed) {
        // A run that marked anything reads the lists again.
        QCOMPARE(window->exportList()->rowCount(), marked.count(0));
        delete window;
    }
}

void TestStaffTermsExchange::employeeDoneWhen() {
    const qint64 ann = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, SSN, HireDate, Address1, "
            "QBSent) VALUES (12, ?, ?, ?, ?, ?, ?, 0)"),
        {"Ann", "O'Neil", "Active", "123-45-6789", StoredDate(QDate(2021, 3, 15)), "9 Elm St"},
        QStringLiteral("EmpID"));
    QCOMPARE(ann, 12);
    if (EngineOf(m_folder->db()) == Engine::PostgreSQL)
        m_folder->exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('employee', 'empid'), 12)"));
    QtMessageHandler previous = qInstallMessageHandler(nullptr);
    static QStringList logged;
    logged.clear();
    qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged.append(text); });
    MessageRecorder recorder;
    QPointer<frmImportEmployee> window = open<frmImportEmployee>();
    QVERIFY(window);
    window->findChild<QPushButton *>(QStringLiteral("cmdSelAll"))->click();
    window->cmdExport_Click();
    QCOMPARE(recorder.texts(), QStringList{"Successfully added employee(s) to Quickbooks."});
    QSqlQuery held = m_ledger->exec(QStringLiteral("SELECT Name, PrintAs, IsActive, FirstName, LastName, "
                                                   "Addr1, Addr2, City, SSN, HiredDate FROM Employee"));
    QVERIFY(held.next());
    QCOMPARE(held.value(0).toString(), QStringLiteral("Ann O'Neil"));
    QCOMPARE(held.value(1).toString(), QStringLiteral("Ann O'Neil"));
    QCOMPARE(held.value(2).toInt(), 1);
    QCOMPARE(held.value(3).toString(), QStringLiteral("Ann"));
    QCOMPARE(held.value(4).toString(), QStringLiteral("O'Neil"));
    QCOMPARE(held.value(5).toString(), QStringLiteral("9 Elm St"));
    QVERIFY(held.value(6).isNull());
    QVERIFY(held.value(7).isNull());
    QCOMPARE(held.value(8).toString(), QStringLiteral("123-45-6789"));
    QCOMPARE(held.value(9).toString(), QStringLiteral("2021-03-15"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent FROM Employee WHERE EmpID = 12")).toInt(), 1);
    QCOMPARE(
        m_ledger
            ->scalar(QStringLiteral("SELECT count(*) FROM RequestLog WHERE Request LIKE ? OR Status LIKE ?"),
                     {"%123-45-6789%", "%123-45-6789%"})
            .toInt(),
        0);

    // The package then holds Bo Li as well.
    m_ledger->exec(
        QStringLiteral("INSERT INTO Employee (Name, FirstName, LastName, HiredDate, Country) VALUES "
                       "('Bo Li', 'Bo', 'Li', '2019-07-01', 'Wales')"));
    window->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    Grid *list = window->importList();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->text(0, EmployeeImportColumn::Name), QStringLiteral("Bo Li"));
    recorder.clear();
    recorder.answer(QMessageBox::No);
    window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    window->Command3_Click();
    QCOMPARE(titlesOf(recorder), (QStringList{"Country not Found", "Success"}));
    QSqlQuery bo = m_folder->exec(
        QStringLiteral("SELECT EmpID, HireDate, Country, QBSent FROM Employee WHERE LastName = 'Li'"));
    QVERIFY(bo.next());
    QCOMPARE(bo.value(0).toLongLong(), 13);
    QCOMPARE(ReadStoredDate(bo.value(1)), QDate(2019, 7, 1));
    QCOMPARE(bo.value(2).toString(), QStringLiteral("Wales"));
    QCOMPARE(bo.value(3).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Country")).toInt(), 0);
    QCOMPARE(window->importList()->rowCount(), 0);
    delete window;
    qInstallMessageHandler(previous);
    for (const QString &line : logged)
        QVERIFY2(!line.contains(QStringLiteral("123-45-6789")), qPrintable(line));
}

void TestStaffTermsExchange::termsDoneWhen() {
    const qint64 net30 = addTerms(QStringLiteral("Net 30"), 30);
    const qint64 cod = addTerms(QStringLiteral("COD"), QVariant());
    m_ledger->exec(QStringLiteral("INSERT INTO Terms (Name, StdDueDays) VALUES ('Net 30', 30)"));
    m_ledger->exec(QStringLiteral("INSERT INTO Terms (Name, StdDueDays) VALUES ('2% 10 Net 30', 30)"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    QPointer<frmImportTerm> window = open<frmImportTerm>();
    QVERIFY(window);
    QVERIFY(window->exportList()->isColumnHidden(1));
    window->findChild<QPushButton *>(QStringLiteral("cmdSelAll"))->click();
    window->cmdExport_Click();
    QCOMPARE(titlesOf(recorder), (QStringList{"Company already exists", "Success"}));
    QVERIFY(m_ledger->scalar(QStringLiteral("SELECT StdDueDays FROM Terms WHERE Name = 'COD'")).isNull());
    for (const qint64 key : {net30, cod})
        QCOMPARE(m_folder
                     ->scalar(QStringLiteral("SELECT QBSent FROM Terms WHERE %1 = ?").arg(SqlName(u"Index")),
                              {key})
                     .toInt(),
                 1);
    QCOMPARE(window->exportList()->rowCount(), 0);

    Grid *list = window->importList();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->text(0, 1), QStringLiteral("2% 10 Net 30"));
    QCOMPARE(list->text(0, 2), QStringLiteral("30"));
    recorder.clear();
    window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    window->Command3_Click();
    QCOMPARE(recorder.texts(), QStringList{"Successfully imported Term(s) from Quickbooks."});
    QSqlQuery stored =
        m_folder->exec(QStringLiteral("SELECT NetDue, QBSent FROM Terms WHERE Description = '2% 10 Net 30'"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toInt(), 30);
    QCOMPARE(stored.value(1).toInt(), 1);
    QCOMPARE(list->rowCount(), 0);
    // Its management tab's Close closes too.
    window->findChild<QPushButton *>(QStringLiteral("Command8"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// ----- Readers -----

void TestStaffTermsExchange::readers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("rows"); // name|Addr1 of each row

    const auto ret = [](const QString &first, const QString &last, const QString &addr) {
        QString text = QStringLiteral("<EmployeeRet>");
        if (!addr.isEmpty())
            text += QStringLiteral("<EmployeeAddress><Addr1>%1</Addr1></EmployeeAddress>").arg(addr);
        if (!first.isNull())
            text += QStringLiteral("<FirstName>%1</FirstName>").arg(first.toHtmlEscaped());
        if (!last.isNull())
            text += QStringLiteral("<LastName>%1</LastName>").arg(last.toHtmlEscaped());
        return text + QStringLiteral("</EmployeeRet>");
    };
    QTest::newRow("present in another case") << answerOf(ret("ANN", "o'neil", "")) << QStringList{};
    QTest::newRow("apostrophe kept, other name")
        << answerOf(ret("Ann", "ONeil", "")) << QStringList{"Ann ONeil|"};
    QTest::newRow("two of one new name") << answerOf(ret("Bo", "Li", "1 Rd") + ret("Bo", "Li", "2 Rd"))
                                         << QStringList{"Bo Li|1 Rd", "Bo Li|2 Rd"};
    QTest::newRow("no LastName, values stay its own")
        << answerOf(ret("Bo", "Li", "1 Rd") + ret("Cy", QString(), "9 Way")) << QStringList{"Bo Li|1 Rd"};
    QTest::newRow("non-zero status") << answerOf(ret("Bo", "Li", ""), QStringLiteral("500")) << QStringList{};
    QTest::newRow("not XML") << QStringLiteral("<QBXML") << QStringList{};
}

void TestStaffTermsExchange::readers() {
    QFETCH(QString, answer);
    QFETCH(QStringList, rows);
    addEmployee(QStringLiteral("Ann"), QStringLiteral("O'Neil"));
    QString error;
    const std::optional<QList<ImportRow>> read = ReadEmployeeList(m_folder->db(), answer, &error);
    QVERIFY2(read, qPrintable(error));
    QStringList got;
    for (const ImportRow &row : *read) {
        QCOMPARE(row.size(), int(EmployeeImportColumn::Count));
        got.append(row.at(EmployeeImportColumn::Name) + u'|' + row.at(EmployeeImportColumn::Address1));
    }
    QCOMPARE(got, rows);
}

// ----- Import -----

void TestStaffTermsExchange::importCountry_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("countryRows");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("No") << int(QMessageBox::No) << 0;
}

void TestStaffTermsExchange::importCountry() {
    QFETCH(int, answer);
    QFETCH(int, countryRows);
    ImportRow row(EmployeeImportColumn::Count);
    row[0] = QStringLiteral("1");
    row[EmployeeImportColumn::Name] = QStringLiteral("Bo Li");
    row[EmployeeImportColumn::FirstName] = QStringLiteral("Bo");
    row[EmployeeImportColumn::LastName] = QStringLiteral("Li");
    row[EmployeeImportColumn::Country] = QStringLiteral("Wales");
    row[EmployeeImportColumn::HiredDate] = QStringLiteral("not a day");
    MessageRecorder recorder;
    recorder.answer(QMessageBox::StandardButton(answer));
    QbxmlExchange exchange(ExchangeWindows::Employees);
    const ImportReport report =
        RunStaffTermsImport(m_folder->db(), exchange, StaffTermsList::Employees, {row}, answerBox);
    QCOMPARE(titlesOf(recorder), QStringList{kCountryNotFoundTitle});
    QCOMPARE(report.stored, 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Country WHERE Code = 'Wales'")).toInt(),
             countryRows);
    QSqlQuery stored = m_folder->exec(QStringLiteral("SELECT Country, HireDate FROM Employee"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), QStringLiteral("Wales"));
    QVERIFY(stored.value(1).isNull());
}

void TestStaffTermsExchange::importRefusedRow() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Terms"), QStringLiteral("INSERT"),
                          QStringLiteral("Net 20 is not wanted"),
                          QStringLiteral("NEW.Description = 'Net 20'"), &error),
             qPrintable(error));
    QList<ImportRow> rows;
    for (const QString &name : {QStringLiteral("Net 10"), QStringLiteral("Net 20"), QStringLiteral("Net 40")})
        rows.append({QStringLiteral("1"), name, QStringLiteral("x")});
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Terms);
    const ImportReport report =
        RunStaffTermsImport(m_folder->db(), exchange, StaffTermsList::Terms, rows, answerBox);
    QCOMPARE(report.stored, 2);
    QCOMPARE(report.messages.size(), 1);
    QVERIFY2(report.messages.first().text.startsWith(
                 QStringLiteral("These term records were not imported:\nNet 20: ")),
             qPrintable(report.messages.first().text));
    // Days that are no whole number are stored as none.
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT count(*) FROM Terms WHERE QBSent = 1 AND NetDue IS NULL"))
            .toInt(),
        2);
}

void TestStaffTermsExchange::importTwice() {
    ImportRow row(EmployeeImportColumn::Count);
    row[0] = QStringLiteral("1");
    row[EmployeeImportColumn::Name] = QStringLiteral("Bo Li");
    row[EmployeeImportColumn::FirstName] = QStringLiteral("Bo");
    row[EmployeeImportColumn::LastName] = QStringLiteral("Li");
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Employees);
    QCOMPARE(
        RunStaffTermsImport(m_folder->db(), exchange, StaffTermsList::Employees, {row}, answerBox).stored, 1);
    const ImportReport again =
        RunStaffTermsImport(m_folder->db(), exchange, StaffTermsList::Employees, {row, row}, answerBox);
    QCOMPARE(again.stored, 0);
    QCOMPARE(again.messages.size(), 1);
    QVERIFY2(again.messages.first().text.contains(
                 QStringLiteral("Bo Li: an employee of that name is there already.")),
             qPrintable(again.messages.first().text));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Employee")).toInt(), 1);
}

// ----- The sent flags -----

void TestStaffTermsExchange::updateRecords_data() {
    QTest::addColumn<StaffTermsList>("list");
    QTest::newRow("employees") << StaffTermsList::Employees;
    QTest::newRow("terms") << StaffTermsList::Terms;
}

void TestStaffTermsExchange::updateRecords() {
    QFETCH(StaffTermsList, list);
    const bool terms = list == StaffTermsList::Terms;
    const qint64 seven = terms ? addTerms(QStringLiteral("Seven"), 7, 1) : addEmployee("Se", "Ven", 1);
    const qint64 ten = terms ? addTerms(QStringLiteral("Ten"), 10) : addEmployee("T", "En");
    MessageRecorder recorder;
    QPointer<ImportExportWindow> window;
    if (terms)
        window = open<frmImportTerm>().data();
    else
        window = open<frmImportEmployee>().data();
    QVERIFY(window);
    Grid *manage = window->manageList();
    QCOMPARE(manage->rowCount(), 2);
    // Sent from another workstation meanwhile: a row left alone is not written back.
    const QString update =
        terms ? QStringLiteral("UPDATE Terms SET QBSent = ? WHERE %1 = ?").arg(SqlName(u"Index"))
              : QStringLiteral("UPDATE Employee SET QBSent = ? WHERE EmpID = ?");
    m_folder->exec(update, {1, ten});
    QVERIFY(manage->editCell(manage->rowOfKey(seven), 0, false));
    window->findChild<QPushButton *>(terms ? QStringLiteral("Command9") : QStringLiteral("Command8"))
        ->click();
    QCOMPARE(recorder.texts(), QStringList{terms ? "Successfully updated terms records."
                                                 : "Successfully updated employee records."});
    const QString read = terms
                             ? QStringLiteral("SELECT QBSent FROM Terms WHERE %1 = ?").arg(SqlName(u"Index"))
                             : QStringLiteral("SELECT QBSent FROM Employee WHERE EmpID = ?");
    QCOMPARE(m_folder->scalar(read, {seven}).toInt(), 0);
    QCOMPARE(m_folder->scalar(read, {ten}).toInt(), 1);
    QCOMPARE(window->exportList()->rowCount(), 1);
    QCOMPARE(window->exportList()->rowKey(0), seven);
    delete window;
}

QTEST_MAIN(TestStaffTermsExchange)
#include "tst_stafftermsexchange.moc"
