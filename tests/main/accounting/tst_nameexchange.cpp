// The customer and vendor exchange: the add requests as the package reads them, the export and the
// import through the windows against the local package with fail rules, the readers of the
// package's lists, and the writing back of the sent flags.
#include "BillExchange.h"
#include "ExchangeMessages.h"
#include "Grid.h"
#include "ImportExportWindow.h"
#include "InvoiceExchange.h"
#include "LookupChanges.h"
#include "MessageRecorder.h"
#include "NameExchange.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(NameList)

namespace {
// A request as the package reads it: without its document-type line, which names a public id
// alone.
std::optional<XmlElement> parsed(const QString &request) {
    QStringList lines = request.split(u'\n');
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QLatin1String("<!DOCTYPE")); });
    return ReadXmlTree(lines.join(u'\n'));
}

bool answerBox(const ExchangeMessage &message) {
    const QMessageBox::StandardButton pressed = ShowExchangeMessage(message);
    return pressed == QMessageBox::Ok || pressed == QMessageBox::Yes;
}

QString answerOf(const QString &rs, const QString &rets, const QString &code = QStringLiteral("0")) {
    return QStringLiteral(
               "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><%1 statusCode=\"%2\" statusSeverity=\"Info\" "
               "statusMessage=\"x\">%3</%1></QBXMLMsgsRs></QBXML>")
        .arg(rs, code, rets);
}

QString customerRet(const QString &name, const QString &sublevel, const QString &more = QString()) {
    return QStringLiteral("<CustomerRet><Name>%1</Name><Sublevel>%2</Sublevel>%3</CustomerRet>")
        .arg(name.toHtmlEscaped(), sublevel, more);
}
} // namespace

class TestNameExchange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addRequests_data();
    void addRequests();
    void exportRuns_data();
    void exportRuns();
    void exportDoneWhen();
    void readers_data();
    void readers();
    void importDoneWhen();
    void importCountries_data();
    void importCountries();
    void importOneTermsQuery();
    void importRefusedRow();
    void importTwice();
    void wholeNameCarriesTheAccount_data();
    void wholeNameCarriesTheAccount();
    void exportKeepsTheNameSent();
    void updateRecords();
    void updateEmptyList();
    void openingUnreachable();

private:
    qint64 addCustomer(const QString &company, const QString &terms = QString(), int sent = 0) const;
    qint64 addVendor(const QString &company, const QString &terms = QString(), int sent = 0) const;
    // The window, opened as the menu opens it; null when it did not open.
    template <class W> QPointer<W> open() const;
    int ledgerRequests(const QString &request) const {
        return m_ledger
            ->scalar(QStringLiteral("SELECT count(*) FROM RequestLog WHERE Request = ?"), {request})
            .toInt();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
};

void TestNameExchange::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
}

void TestNameExchange::cleanup() {
    m_ledger.reset();
    m_folder.reset();
}

qint64 TestNameExchange::addCustomer(const QString &company, const QString &terms, int sent) const {
    return m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, Terms, QBSent) VALUES (?, ?, ?)"),
                            {company, terms, sent}, QStringLiteral("CustID"));
}

qint64 TestNameExchange::addVendor(const QString &company, const QString &terms, int sent) const {
    return m_folder->insert(QStringLiteral("INSERT INTO Vendor (Company, Terms, QBSent) VALUES (?, ?, ?)"),
                            {company, terms, sent}, QStringLiteral("VendID"));
}

template <class W> QPointer<W> TestNameExchange::open() const {
    auto *window = new W;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->startUp()) {
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

// ----- Add requests -----

void TestNameExchange::addRequests_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("termsRef");
    // path=value must read so; path=! must be missing.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("customer, empty bill address")
        << "customer" << QVariantMap{{"Company", "Acme"}} << false
        << QStringList{"QBXMLMsgsRq/CustomerAddRq@requestID=",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/Name=Acme",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/BillAddress/Addr1=Acme",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/BillAddress/Addr2=!",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/ShipAddress/Addr1=Acme",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/TermsRef=!"};
    QTest::newRow("customer, ampersand and terms")
        << "customer"
        << QVariantMap{{"Company", "Miller & Hart"},
                       {"BillAddress1", "12 Dock St"},
                       {"Terms", "Net 30"},
                       {"InPhone", "555-0100"}}
        << true
        << QStringList{"QBXMLMsgsRq/CustomerAddRq/CustomerAdd/CompanyName=Miller & Hart",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/BillAddress/Addr2=12 Dock St",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/Phone=555-0100",
                       "QBXMLMsgsRq/CustomerAddRq/CustomerAdd/TermsRef/FullName=Net 30"};
    QTest::newRow("terms with days") << "terms" << QVariantMap{{"Terms", "Net 30"}, {"NetDue", "30"}} << false
                                     << QStringList{
                                            "QBXMLMsgsRq/StandardTermsAddRq@requestID=",
                                            "QBXMLMsgsRq/StandardTermsAddRq/StandardTermsAdd/Name=Net 30",
                                            "QBXMLMsgsRq/StandardTermsAddRq/StandardTermsAdd/StdDueDays=30"};
    QTest::newRow("terms without days")
        << "terms" << QVariantMap{{"Terms", "O'Day"}} << false
        << QStringList{"QBXMLMsgsRq/StandardTermsAddRq/StandardTermsAdd/Name=O'Day",
                       "QBXMLMsgsRq/StandardTermsAddRq/StandardTermsAdd/StdDueDays=!"};
    QTest::newRow("vendor without a first bill line")
        << "vendor" << QVariantMap{{"Company", "Kent Steel"}, {"BillCity", "Dover"}, {"BillPhone", "1"}}
        << false
        << QStringList{"QBXMLMsgsRq/VendorAddRq@requestID=1",
                       "QBXMLMsgsRq/VendorAddRq/VendorAdd/VendorAddress=!",
                       "QBXMLMsgsRq/VendorAddRq/VendorAdd/Phone=1",
                       "QBXMLMsgsRq/VendorAddRq/VendorAdd/NameOnCheck=Kent Steel"};
    QTest::newRow("vendor with a first bill line")
        << "vendor" << QVariantMap{{"Company", "Kent"}, {"BillAddress1", "1 Quay"}} << false
        << QStringList{"QBXMLMsgsRq/VendorAddRq/VendorAdd/VendorAddress/Addr1=Kent",
                       "QBXMLMsgsRq/VendorAddRq/VendorAdd/VendorAddress/Addr2=1 Quay",
                       "QBXMLMsgsRq/VendorAddRq/VendorAdd/VendorAddress/City=!"};
}

void TestNameExchange::addRequests() {
    QFETCH(QString, kind);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, termsRef);
    QFETCH(QStringList, expected);
    NameFields values;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        values.insert(it.key().toLower(), it.value().toString());
    XMLBuilder builder;
    if (kind == QLatin1String("customer"))
        WriteCustomerAdd(builder, values, termsRef);
    else if (kind == QLatin1String("vendor"))
        WriteVendorAdd(builder, values, termsRef);
    else
        WriteTermsAdd(builder, values.value("terms"),
                      values.contains("netdue") ? std::optional<qint64>(values.value("netdue").toLongLong())
                                                : std::nullopt,
                      QString());
    QVERIFY(builder.isComplete());
    const std::optional<XmlElement> tree = parsed(builder.GetXML());
    QVERIFY2(tree, qPrintable(builder.GetXML()));
    for (const QString &line : expected) {
        const qsizetype eq = line.indexOf(u'=');
        QString path = line.left(eq);
        const QString value = line.mid(eq + 1);
        const qsizetype at = path.indexOf(u'@');
        if (at >= 0) {
            const QString attribute = path.mid(at + 1);
            path.truncate(at);
            const XmlElement *element = &*tree;
            for (const QString &step : path.split(u'/'))
                element = element ? element->child(step) : nullptr;
            QVERIFY2(element, qPrintable(line));
            QCOMPARE(element->attribute(attribute), std::optional<QString>(value));
            continue;
        }
        bool found = false;
        const QString text = tree->textAt(path, &found);
        if (value == QLatin1String("!")) {
            QVERIFY2(!found, qPrintable(line));
        } else {
            QVERIFY2(found, qPrintable(line));
            QCOMPARE(text, value);
        }
    }
    if (values.value("company").contains(u'&'))
        QVERIFY(builder.GetXML().contains(QStringLiteral("Miller &amp; Hart")));
}

// ----- Export -----

void TestNameExchange::exportRuns_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<bool>("withTerms");
    QTest::addColumn<QString>("ruleKind"); // empty: none
    QTest::addColumn<QString>("ruleRequest");
    QTest::addColumn<int>("ruleAfter");
    QTest::addColumn<bool>("nameInPackage");
    QTest::addColumn<int>("answer"); // to the question; 0: the default
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("closed");

    const QString notOpen = QStringLiteral("Quickbooks not Open");
    for (const NameList list : {NameList::Customers, NameList::Vendors}) {
        const bool vendors = list == NameList::Vendors;
        const QByteArray w = vendors ? "vendor: " : "customer: ";
        const QString addRq = vendors ? QStringLiteral("VendorAddRq") : QStringLiteral("CustomerAddRq");
        QTest::newRow(w + "accepted") << list << true << ""
                                      << "" << 0 << false << 0 << true << QStringList{"Success"} << false;
        QTest::newRow(w + "name in use, OK")
            << list << false << ""
            << "" << 0 << true << int(QMessageBox::Ok) << true
            << QStringList{"Company already exists", "Nothing Selected"} << false;
        QTest::newRow(w + "name in use, Cancel") << list << false << ""
                                                 << "" << 0 << true << int(QMessageBox::Cancel) << true
                                                 << QStringList{"Company already exists"} << false;
        QTest::newRow(w + "other error") << list << false << "status" << addRq << 0 << false << 0 << false
                                         << QStringList{"Error from QuickBooks", "Nothing Selected"} << false;
        QTest::newRow(w + "no answer") << list << false << "process" << addRq << 0 << false << 0 << false
                                       << QStringList{"Error", "Nothing Selected"} << false;
        QTest::newRow(w + "unreachable at the add")
            << list << false << "connect"
            << "" << 0 << false << 0 << false << QStringList{notOpen, "Nothing Selected"} << vendors;
        QTest::newRow(w + "unreachable at the terms")
            << list << true << "connect"
            << "" << 0 << false << 0 << false << QStringList{notOpen} << true;
    }
}

void TestNameExchange::exportRuns() {
    QFETCH(NameList, list);
    QFETCH(bool, withTerms);
    QFETCH(QString, ruleKind);
    QFETCH(QString, ruleRequest);
    QFETCH(int, ruleAfter);
    QFETCH(bool, nameInPackage);
    QFETCH(int, answer);
    QFETCH(bool, marked);
    QFETCH(QStringList, titles);
    QFETCH(bool, closed);
    const bool vendors = list == NameList::Vendors;
    const QString terms = withTerms ? QStringLiteral("Net 30") : QString();
    const qint64 key = vendors ? addVendor(QStringLiteral("Kent Steel"), terms)
                               : addCustomer(QStringLiteral("Kent Steel"), terms);
    if (withTerms)
        m_folder->exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', 30)"));
    if (nameInPackage)
        m_ledger->exec(vendors ? QStringLiteral("INSERT INTO Vendor (Name) VALUES ('KENT STEEL')")
                               : QStringLiteral("INSERT INTO Customer (Name, FullName) VALUES ('KENT STEEL', "
                                                "'KENT STEEL')"));
    MessageRecorder recorder;
    QPointer<ImportExportWindow> window;
    if (vendors)
        window = open<frmImportVendor>().data();
    else
        window = open<frmImportCustomer>().data();
    QVERIFY(window);
    QVERIFY(recorder.shown().isEmpty());
    if (!ruleKind.isEmpty())
        m_ledger->addFailRule(ruleKind, ruleRequest, ruleAfter);
    if (answer)
        recorder.answer(QMessageBox::StandardButton(answer));
    Grid *exportList = window->exportList();
    QCOMPARE(exportList->rowCount(), 1);
    exportList->setValue(0, 0, true);
    window->cmdExport_Click();

    QStringList shownTitles;
    for (const MessageRequest &shown : recorder.shown())
        shownTitles.append(shown.title);
    QCOMPARE(shownTitles, titles);
    const QString table = vendors ? QStringLiteral("Vendor") : QStringLiteral("Customer");
    const QString keyName = vendors ? QStringLiteral("VendID") : QStringLiteral("CustID");
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent FROM %1 WHERE %2 = ?").arg(table, keyName), {key})
                 .toInt(),
             marked ? 1 : 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.isNull(), closed);
    if (!closed) {
        QCOMPARE(window->exportList()->rowCount(), marked ? 0 : 1);
        delete window;
    }
}

void TestNameExchange::exportDoneWhen() {
    m_folder->exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', 30)"));
    const qint64 c7 = m_folder->insert(
        QStringLiteral("INSERT INTO Customer (Company, BillAddress1, BillCity, InPhone, Terms, QBSent) "
                       "VALUES (?, ?, ?, ?, ?, 0)"),
        {"Miller & Hart", "12 Dock St", "Lakeside", "555-0100", "Net 30"}, QStringLiteral("CustID"));
    const qint64 c8 = addCustomer(QStringLiteral("MILLER & HART"));
    const qint64 c9 = addCustomer(QStringLiteral("Dune Works"));
    MessageRecorder recorder;
    QPointer<frmImportCustomer> window = open<frmImportCustomer>();
    QVERIFY(window);
    // The third add is refused.
    m_ledger->addFailRule(QStringLiteral("status"), QStringLiteral("CustomerAddRq"), 2, 1,
                          QStringLiteral("3020"), QStringLiteral("Error"),
                          QStringLiteral("The element \"Name\" is refused."));
    window->findChild<QPushButton *>(QStringLiteral("cmdSelAll"))->click();
    window->cmdExport_Click();

    QCOMPARE(recorder.texts(),
             (QStringList{
                 "The company MILLER & HART already exists in Quickbooks and will not be added. Continue?",
                 "The element \"Name\" is refused.", "No new customer records were selected."}));
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT StdDueDays FROM Terms WHERE Name = 'Net 30'")).toInt(),
             30);
    QSqlQuery held =
        m_ledger->exec(QStringLiteral("SELECT c.BillAddr1, c.BillAddr2, c.BillCity, c.ShipAddr1, "
                                      "c.ShipAddr2, c.Phone, t.Name FROM Customer c "
                                      "JOIN Terms t ON t.ID = c.TermsID WHERE c.Name = 'Miller & Hart'"));
    QVERIFY(held.next());
    QCOMPARE(held.value(0).toString(), QStringLiteral("Miller & Hart"));
    QCOMPARE(held.value(1).toString(), QStringLiteral("12 Dock St"));
    QCOMPARE(held.value(2).toString(), QStringLiteral("Lakeside"));
    QCOMPARE(held.value(3).toString(), QStringLiteral("Miller & Hart"));
    QVERIFY(held.value(4).isNull());
    QCOMPARE(held.value(5).toString(), QStringLiteral("555-0100"));
    QCOMPARE(held.value(6).toString(), QStringLiteral("Net 30"));
    for (const auto &[key, sent] : {std::pair{c7, 1}, {c8, 1}, {c9, 0}})
        QCOMPARE(
            m_folder->scalar(QStringLiteral("SELECT QBSent FROM Customer WHERE CustID = ?"), {key}).toInt(),
            sent);
    QCOMPARE(window->exportList()->rowCount(), 1);
    QCOMPARE(window->exportList()->rowKey(0), c9);
    delete window;
}

// ----- Readers -----

void TestNameExchange::readers_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("names");

    const QString rs = QStringLiteral("CustomerQueryRs");
    QTest::newRow("present in another case")
        << NameList::Customers << answerOf(rs, customerRet("MILLER & HART", "0")) << QStringList{};
    QTest::newRow("sub-customer first")
        << NameList::Customers << answerOf(rs, customerRet("Job 1", "1") + customerRet("Acme", "0"))
        << QStringList{"Acme"};
    QTest::newRow("sub-customer after a skipped entry")
        << NameList::Customers
        << answerOf(rs,
                    customerRet("Miller & Hart", "0") + customerRet("Job 1", "1") + customerRet("Bolt", "0"))
        << QStringList{"Bolt"};
    QTest::newRow("no sublevel") << NameList::Customers
                                 << answerOf(rs, "<CustomerRet><Name>Nolevel</Name></CustomerRet>")
                                 << QStringList{};
    QTest::newRow("apostrophe kept") << NameList::Customers << answerOf(rs, customerRet("O'Neil Tool", "0"))
                                     << QStringList{"O'Neil Tool"};
    QTest::newRow("name cut to 30") << NameList::Customers
                                    << answerOf(rs, customerRet(QString(35, u'c'), "0"))
                                    << QStringList{QString(30, u'c')};
    QTest::newRow("non-zero status") << NameList::Customers
                                     << answerOf(rs, customerRet("Acme", "0"), QStringLiteral("500"))
                                     << QStringList{};
    QTest::newRow("non-zero status after rows")
        << NameList::Customers
        << answerOf(rs, customerRet("Acme", "0"))
               .replace("</QBXMLMsgsRs>",
                        "<CustomerQueryRs statusCode=\"1\" statusSeverity=\"Info\" statusMessage=\"x\">" +
                            customerRet("Late", "0") + "</CustomerQueryRs></QBXMLMsgsRs>")
        << QStringList{"Acme"};
    QTest::newRow("not XML") << NameList::Customers << QStringLiteral("<QBXML") << QStringList{};
    QTest::newRow("40-character vendor name")
        << NameList::Vendors
        << answerOf("VendorQueryRs", "<VendorRet><Name>" + QString(40, u'v') + "</Name></VendorRet>")
        << QStringList{QString(35, u'v')};
    QTest::newRow("cut name of a record known by its whole name")
        << NameList::Customers << answerOf(rs, customerRet("Miller & Hart Precision Grinding Co", "0"))
        << QStringList{};
    QTest::newRow("vendor present") << NameList::Vendors
                                    << answerOf("VendorQueryRs",
                                                "<VendorRet><Name>kent steel</Name></VendorRet>")
                                    << QStringList{};
}

void TestNameExchange::readers() {
    QFETCH(NameList, list);
    QFETCH(QString, answer);
    QFETCH(QStringList, names);
    addCustomer(QStringLiteral("Miller & Hart"));
    addVendor(QStringLiteral("Kent Steel"));
    m_folder->exec(QStringLiteral("INSERT INTO Customer (Company, QBName, QBSent) VALUES (?, ?, 1)"),
                   {QStringLiteral("MH Grinding"), QStringLiteral("Miller & Hart Precision Grinding Co")});
    QString error;
    const std::optional<QList<ImportRow>> rows = list == NameList::Customers
                                                     ? ReadCustomerQuery(m_folder->db(), answer, &error)
                                                     : ReadVendorQuery(m_folder->db(), answer, &error);
    QVERIFY2(rows, qPrintable(error));
    QStringList got;
    for (const ImportRow &row : *rows) {
        // The list's columns, then the package's whole name.
        QCOMPARE(row.size(), TextsOf(list).importColumns + 1);
        QCOMPARE(row.first(), QStringLiteral("0"));
        QVERIFY(row.last().startsWith(row.at(1)));
        got.append(row.at(1));
    }
    QCOMPARE(got, names);
}

// ----- Import -----

void TestNameExchange::importDoneWhen() {
    m_folder->exec(
        QStringLiteral("UPDATE SystemSettings SET FOB = 'Origin', Shipping = 'UPS', QteHeader = 'Hdr', "
                       "QteVMessage = '30 days'"));
    addCustomer(QStringLiteral("Miller & Hart"));
    const qint64 terms =
        m_ledger
            ->scalar(QStringLiteral("INSERT INTO Terms (Name, StdDueDays) VALUES ('Net 45', 45) "
                                    "RETURNING ID"))
            .toLongLong();
    const qint64 oneil =
        m_ledger
            ->scalar(QStringLiteral(
                         "INSERT INTO Customer (Name, FullName, Sublevel, BillAddr1, BillAddr2, BillCity, "
                         "BillCountry, TermsID) VALUES ('O''Neil Tool', 'O''Neil Tool', 0, 'O''Neil Tool', "
                         "'4 Mill Rd', 'Dayton', 'Ireland', ?) RETURNING ID"),
                     {terms})
            .toLongLong();
    m_ledger->exec(
        QStringLiteral("INSERT INTO Customer (Name, FullName, ParentID, Sublevel) VALUES ('Job 7', "
                       "'O''Neil Tool:Job 7', ?, 1)"),
        {oneil});
    m_ledger->exec(QStringLiteral("INSERT INTO Customer (Name, FullName, Sublevel) VALUES ('miller & hart', "
                                  "'miller & hart', 0)"));
    MessageRecorder recorder;
    QPointer<frmImportCustomer> window = open<frmImportCustomer>();
    QVERIFY(window);
    Grid *list = window->importList();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->text(0, 1), QStringLiteral("O'Neil Tool"));
    QVERIFY(list->isColumnHidden(2));
    list->setValue(0, 0, true);
    const int termsQueries = ledgerRequests(QStringLiteral("StandardTermsQueryRq"));
    QSignalSpy announced(&LookupChanges::instance(), &LookupChanges::changed);
    window->Command3_Click();

    QCOMPARE(recorder.texts(),
             (QStringList{"Billing address country Ireland does not exist in the Tavex country table. Add?",
                          "Successfully imported customer(s) from Quickbooks."}));
    QCOMPARE(ledgerRequests(QStringLiteral("StandardTermsQueryRq")), termsQueries + 1);
    QSqlQuery stored = m_folder->exec(QStringLiteral("SELECT Address1, BillAddress1, City, BillCity, "
                                                     "Country, BillCountry, Terms, FOB, Shipping, QteHeader, "
                                                     "QteValid, QBSent FROM Customer WHERE Company = ?"),
                                      {"O'Neil Tool"});
    QVERIFY(stored.next());
    const QStringList expected{"4 Mill Rd", "4 Mill Rd", "Dayton", "Dayton", "Ireland", "Ireland",
                               "Net 45",    "Origin",    "UPS",    "Hdr",    "30 days", "1"};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(stored.value(i).toString(), expected[i]);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT count(*) FROM Country WHERE Code = 'Ireland' AND Country = "
                                         "'Ireland'"))
                 .toInt(),
             1);
    QSqlQuery newTerms =
        m_folder->exec(QStringLiteral("SELECT NetDue, QBSent FROM Terms WHERE Description = 'Net 45'"));
    QVERIFY(newTerms.next());
    QCOMPARE(newTerms.value(0).toInt(), 45);
    QCOMPARE(newTerms.value(1).toInt(), 1);
    QCOMPARE(list->rowCount(), 0);
    QStringList tables;
    for (const QList<QVariant> &signal : announced)
        tables.append(signal.first().toString());
    QCOMPARE(tables, (QStringList{"Customer", "Country", "Terms"}));
    delete window;
}

void TestNameExchange::importCountries_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("countryRows");

    QTest::newRow("Yes: asked once, added") << QList<int>{QMessageBox::Yes} << 1 << 1;
    QTest::newRow("No: asked for both addresses") << QList<int>{QMessageBox::No, QMessageBox::No} << 2 << 0;
}

void TestNameExchange::importCountries() {
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(int, countryRows);
    ImportRow row(21);
    row[0] = QStringLiteral("1");
    row[1] = QStringLiteral("Fjord AS");
    row[10] = QStringLiteral("Norway");
    row[15] = QStringLiteral("Norway");
    MessageRecorder recorder;
    for (const int answer : answers)
        recorder.answer(QMessageBox::StandardButton(answer));
    QbxmlExchange exchange(ExchangeWindows::Customers);
    const ImportReport report = RunImport(m_folder->db(), exchange, NameList::Customers, {row}, answerBox);
    int asked = 0;
    for (const MessageRequest &shown : recorder.shown())
        asked += shown.title == kCountryNotFoundTitle ? 1 : 0;
    QCOMPARE(asked, questions);
    QCOMPARE(report.stored, 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Country WHERE Code = 'Norway'")).toInt(),
             countryRows);
    QSqlQuery stored = m_folder->exec(
        QStringLiteral("SELECT BillCountry, ShipCountry, Country FROM Customer WHERE Company = 'Fjord AS'"));
    QVERIFY(stored.next());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(stored.value(i).toString(), QStringLiteral("Norway"));
}

void TestNameExchange::importOneTermsQuery() {
    m_ledger->exec(QStringLiteral("INSERT INTO Terms (Name) VALUES ('Net 60')"));
    QList<ImportRow> rows;
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Beta")}) {
        ImportRow row(15);
        row[0] = QStringLiteral("1");
        row[1] = name;
        row[12] = QStringLiteral("Net 60");
        rows.append(row);
    }
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Vendors);
    const ImportReport report = RunImport(m_folder->db(), exchange, NameList::Vendors, rows, answerBox);
    for (const ExchangeMessage &message : report.messages)
        answerBox(message);
    QCOMPARE(recorder.texts(), QStringList{"Successfully imported Vendor(s) from Quickbooks."});
    QCOMPARE(report.stored, 2);
    QCOMPARE(ledgerRequests(QStringLiteral("StandardTermsQueryRq")), 1);
    // Terms the package keeps no days for.
    QSqlQuery terms =
        m_folder->exec(QStringLiteral("SELECT NetDue, QBSent FROM Terms WHERE Description = 'Net 60'"));
    QVERIFY(terms.next());
    QVERIFY(terms.value(0).isNull());
    QCOMPARE(terms.value(1).toInt(), 1);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT count(*) FROM Vendor WHERE Terms = 'Net 60' AND QBSent = 1"))
            .toInt(),
        2);
}

void TestNameExchange::importRefusedRow() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Customer"), QStringLiteral("INSERT"),
                          QStringLiteral("Beta is not wanted"), QStringLiteral("NEW.Company = 'Beta'"),
                          &error),
             qPrintable(error));
    QList<ImportRow> rows;
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}) {
        ImportRow row(21);
        row[0] = QStringLiteral("1");
        row[1] = name;
        rows.append(row);
    }
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Customers);
    const ImportReport report = RunImport(m_folder->db(), exchange, NameList::Customers, rows, answerBox);
    for (const ExchangeMessage &message : report.messages)
        answerBox(message);
    QCOMPARE(report.stored, 2);
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY2(
        recorder.last().text.startsWith(QStringLiteral("These customer records were not imported:\nBeta: ")),
        qPrintable(recorder.last().text));
    QVERIFY(recorder.last().text.contains(QStringLiteral("Beta is not wanted")));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE QBSent = 1")).toInt(), 2);
}

void TestNameExchange::importTwice() {
    ImportRow row(21);
    row[0] = QStringLiteral("1");
    row[1] = QStringLiteral("Alpha");
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Customers);
    QCOMPARE(RunImport(m_folder->db(), exchange, NameList::Customers, {row}, answerBox).stored, 1);
    // The same list again, as another workstation would still show it.
    row[1] = QStringLiteral("ALPHA");
    const ImportReport again = RunImport(m_folder->db(), exchange, NameList::Customers, {row}, answerBox);
    QCOMPARE(again.stored, 0);
    QCOMPARE(again.messages.size(), 1);
    QVERIFY2(again.messages.first().text.contains(
                 QStringLiteral("ALPHA: a customer of that name is there already.")),
             qPrintable(again.messages.first().text));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 1);
}

// ----- The sent flags -----

// A package record whose name is longer than the record window takes, imported through the window
// and then billed: the package is asked for the record by its whole name, so it holds one record
// with the invoice or the bill on it, and no one is asked to add it.
void TestNameExchange::wholeNameCarriesTheAccount_data() {
    QTest::addColumn<NameList>("list");
    QTest::addColumn<QString>("name");
    QTest::newRow("a customer of 33 characters")
        << NameList::Customers << "Kestrel Aerospace Components Ltd.";
    QTest::newRow("a vendor of 37 characters")
        << NameList::Vendors << "Northbridge Precision Anodizing Works";
}

void TestNameExchange::wholeNameCarriesTheAccount() {
    QFETCH(NameList, list);
    QFETCH(QString, name);
    const bool customers = list == NameList::Customers;
    const int length = TextsOf(list).nameLength;
    QVERIFY(name.size() > length);
    if (customers)
        m_ledger->exec(QStringLiteral("INSERT INTO Customer (Name, FullName, Sublevel) VALUES (?, ?, 0)"),
                       {name, name});
    else
        m_ledger->exec(QStringLiteral("INSERT INTO Vendor (Name) VALUES (?)"), {name});

    MessageRecorder recorder;
    {
        QPointer<NameExchangeWindow> window;
        if (customers)
            window = open<frmImportCustomer>().data();
        else
            window = open<frmImportVendor>().data();
        QVERIFY(window);
        Grid *importList = window->importList();
        QCOMPARE(importList->rowCount(), 1);
        // The list shows the name as the record will hold it.
        QCOMPARE(importList->text(0, 1), name.left(length));
        importList->setValue(0, 0, true);
        window->Command3_Click();
        QCOMPARE(recorder.texts(), QStringList{TextsOf(list).importSuccess});
        // Imported once: the record is known by its whole name from then on.
        QCOMPARE(importList->rowCount(), 0);
        delete window;
    }
    const QString table = TextsOf(list).table;
    const QString key = TextsOf(list).key;
    QSqlQuery stored = m_folder->exec(QStringLiteral("SELECT %1, Company, QBName FROM %2").arg(key, table));
    QVERIFY(stored.next());
    const qint64 id = stored.value(0).toLongLong();
    QCOMPARE(stored.value(1).toString(), name.left(length));
    QCOMPARE(stored.value(2).toString(), name);
    QVERIFY(!stored.next());

    recorder.clear();
    const auto ask = [](const ExchangeMessage &message) {
        return ShowMessage(message.text, QMessageBox::NoIcon, QMessageBox::Ok, message.title) ==
               QMessageBox::Ok;
    };
    if (customers) {
        InvoiceDraft draft;
        draft.custId = id;
        draft.po = QStringLiteral("PO-7781");
        draft.jobLines = {{true, QStringLiteral("Machining"), QStringLiteral("A-1"), QStringLiteral("Bolt"),
                           10.0, Money::parse(QStringLiteral("12.5"), QLocale::c())}};
        QbxmlExchange exchange(ExchangeWindows::Invoice);
        QVERIFY(SendInvoice(m_folder->db(), exchange, draft, ask, QDate(2026, 3, 4)).added);
        QCOMPARE(recorder.texts(), QStringList{kInvoiceAddedText});
    } else {
        BillForm form;
        form.vendor = name.left(length); // as the order stores the vendor's company
        form.vendorId = id;
        form.orderText = QStringLiteral("112");
        form.lines = {{true, QStringLiteral("Machining"), QStringLiteral("P-10"),
                       QStringLiteral("Anodize clear"), 200.0,
                       Money::parse(QStringLiteral("2.75"), QLocale::c())}};
        QbxmlExchange exchange(ExchangeWindows::Payables);
        QVERIFY(SendBill(m_folder->db(), exchange, form, ask, QDate(2024, 7, 15)).sent);
        QCOMPARE(recorder.texts(), QStringList{kBillSent});
    }
    const QString held = customers ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT group_concat(Name) FROM %1").arg(held)).toString(),
             name);
    QCOMPARE(m_ledger
                 ->scalar(customers
                              ? QStringLiteral("SELECT count(*) FROM Invoice i JOIN Customer c ON c.ID = "
                                               "i.CustomerID WHERE c.Name = ?")
                              : QStringLiteral("SELECT count(*) FROM Bill b JOIN Vendor v ON v.ID = "
                                               "b.VendorID WHERE v.Name = ?"),
                          {name})
                 .toInt(),
             1);
}

// The export keeps the name it gave the package; a record exported before the name was kept (no
// QBName) goes by its Company, as it always did.
void TestNameExchange::exportKeepsTheNameSent() {
    const qint64 miller = addCustomer(QStringLiteral("Miller & Hart"));
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Customers);
    RunExport(m_folder->db(), exchange, NameList::Customers, 1, {miller}, answerBox);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent || ' ' || QBName FROM Customer")).toString(),
             QStringLiteral("1 Miller & Hart"));
    QCOMPARE(PackageName({{QStringLiteral("company"), QStringLiteral("Miller & Hart")}}),
             QStringLiteral("Miller & Hart"));
    QCOMPARE(PackageName({{QStringLiteral("company"), QStringLiteral("Kestrel Aerospace Components L")},
                          {QStringLiteral("qbname"), QStringLiteral("Kestrel Aerospace Components Ltd.")}}),
             QStringLiteral("Kestrel Aerospace Components Ltd."));
}

void TestNameExchange::updateRecords() {
    const qint64 c7 = addCustomer(QStringLiteral("Seven"), QString(), 1);
    const qint64 c10 = addCustomer(QStringLiteral("Ten"));
    MessageRecorder recorder;
    QPointer<frmImportCustomer> window = open<frmImportCustomer>();
    QVERIFY(window);
    Grid *manage = window->manageList();
    QCOMPARE(manage->rowCount(), 2);
    QCOMPARE(manage->text(0, 0), QStringLiteral("1"));
    QCOMPARE(manage->text(1, 0), QStringLiteral("0"));
    // Sent from another workstation meanwhile.
    m_folder->exec(QStringLiteral("UPDATE Customer SET QBSent = 1 WHERE CustID = ?"), {c10});
    QVERIFY(manage->editCell(manage->rowOfKey(c7), 0, false));
    window->UpdateRecords_Click();
    QCOMPARE(recorder.texts(), QStringList{"Successfully updated customer records."});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent FROM Customer WHERE CustID = ?"), {c7}).toInt(),
             0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent FROM Customer WHERE CustID = ?"), {c10}).toInt(),
             1);
    QCOMPARE(window->exportList()->rowCount(), 1);
    QCOMPARE(window->exportList()->rowKey(0), c7);
    delete window;
}

void TestNameExchange::updateEmptyList() {
    MessageRecorder recorder;
    QPointer<frmImportVendor> window = open<frmImportVendor>();
    QVERIFY(window);
    QCOMPARE(window->manageList()->rowCount(), 0);
    window->findChild<QPushButton *>(QStringLiteral("Command9"))->click();
    QCOMPARE(recorder.texts(), QStringList{"Successfully updated vendor records."});
    delete window;
}

void TestNameExchange::openingUnreachable() {
    m_ledger->addFailRule(QStringLiteral("connect"));
    MessageRecorder recorder;
    QVERIFY(open<frmImportCustomer>().isNull());
    QCOMPARE(recorder.texts(), QStringList{"Quickbooks must be running for this module to function."});
}

QTEST_MAIN(TestNameExchange)
#include "tst_nameexchange.moc"
