// The local accounting package answering the exchange: each request and its codes, an error that
// changes nothing, invoice numbers, fail rules, a missing or closed company file, and sessions that
// are never left open.
#include "AddResponseReader.h"
#include "ExchangeMessages.h"
#include "LedgerFile.h"
#include "LedgerRequests.h"
#include "LocalPackage.h"
#include "MessageRecorder.h"
#include "QbxmlExchange.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {
struct Sent {
    SendResult result;
    QString answer;
};

// The request element's text wrapped in the envelope, as the exchange windows build it.
bool buildRequest(const QString &body, XMLBuilder *builder) {
    const std::optional<XmlElement> element = ReadXmlTree(body);
    if (!element)
        return false;
    StartRequest(*builder);
    WriteXmlTree(*builder, *element);
    EndRequest(*builder);
    return builder->isComplete();
}

Sent send(const QString &body, ExchangeWindow window = ExchangeWindows::Customers) {
    XMLBuilder builder;
    if (!buildRequest(body, &builder))
        qFatal("The test's request is not XML.");
    QbxmlExchange exchange(window);
    const SendResult result = exchange.SendRequest(builder);
    return {result, exchange.responseText()};
}

// The element a path of child names leads to; "Name[n]" takes the nth child of that name.
const XmlElement *elementAt(const XmlElement &root, QStringView path) {
    const XmlElement *at = &root;
    for (QStringView step : path.split(u'/')) {
        qsizetype index = 0;
        QStringView name = step;
        if (const qsizetype open = step.indexOf(u'['); open >= 0) {
            name = step.left(open);
            index = step.mid(open + 1).chopped(1).toInt();
        }
        const XmlElement *found = nullptr;
        for (const XmlElement &child : at->children)
            if (child.name == name && index-- == 0) {
                found = &child;
                break;
            }
        if (!found)
            return nullptr;
        at = found;
    }
    return at;
}

// Checks "path=text", "@attribute=text" and "!path" (no such element) on a response element.
QString failedCheck(const ResponseElement &response, const QString &check) {
    if (check.startsWith(u'!'))
        return elementAt(response.element, QStringView(check).mid(1)) ? check : QString();
    const qsizetype equals = check.indexOf(u'=');
    const QString path = check.left(equals);
    const QString expected = check.mid(equals + 1);
    std::optional<QString> actual;
    if (path.startsWith(u'@'))
        actual = response.element.attribute(QStringView(path).mid(1));
    else if (const XmlElement *element = elementAt(response.element, path))
        actual = element->text;
    return actual == expected
               ? QString()
               : QStringLiteral("%1 (is %2)").arg(check, actual.value_or(QStringLiteral("missing")));
}

std::optional<ResponseElement> responseOf(const QString &answer, const QString &name) {
    const std::optional<QList<ResponseElement>> found = ReadResponseElements(answer, name);
    if (!found || found->size() != 1)
        return std::nullopt;
    return found->first();
}

const QStringList kTables = {
    QStringLiteral("Terms"),       QStringLiteral("Customer"), QStringLiteral("Vendor"),
    QStringLiteral("Employee"),    QStringLiteral("Item"),     QStringLiteral("Invoice"),
    QStringLiteral("InvoiceLine"), QStringLiteral("Bill"),     QStringLiteral("BillLine")};

QString customerAdd(const QString &name) {
    return QStringLiteral("<CustomerAddRq><CustomerAdd><Name>%1</Name></CustomerAdd></CustomerAddRq>")
        .arg(name);
}

const QString kMachiningInvoice = QStringLiteral(
    "<InvoiceAddRq requestID=\"1\"><InvoiceAdd><CustomerRef><FullName>%1</FullName></CustomerRef>"
    "<InvoiceLineAdd><ItemRef><FullName>Machining</FullName></ItemRef><Desc>A-1 Bolt</Desc>"
    "<Quantity>3.00</Quantity><Rate>42.50</Rate></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>");
} // namespace

class TestLocalPackage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void setUpMakesTheFileOnce();
    void nameIsWrittenEscapedAndStoredExactly();
    void millerAndHart();
    void requests_data();
    void requests();
    void failRules_data();
    void failRules();
    void processFailureSaysErrorOnceAndEndsTheSession();
    void noCompanyFile();
    void companyFileClosed();
    void unusableCompanyFile_data();
    void unusableCompanyFile();
    void refusedRequests_data();
    void refusedRequests();
    void logKeepsNoTexts();
    void installedPackageIsTheProgramFolders();

private:
    // The rows of every list and transaction table and the invoice counter, for "nothing changed".
    QStringList everything() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
};

void TestLocalPackage::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
}

void TestLocalPackage::cleanup() {
    m_ledger.reset();
    m_folder.reset();
}

QStringList TestLocalPackage::everything() const {
    QStringList rows;
    for (const QString &table : kTables)
        rows.append(table + u' ' +
                    m_ledger->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toString());
    rows.append(m_ledger->scalar(QStringLiteral("SELECT LastInvoiceNumber FROM Company")).toString());
    return rows;
}

void TestLocalPackage::setUpMakesTheFileOnce() {
    QVERIFY(QFileInfo::exists(m_folder->filePath(QStringLiteral("Ledger.db"))));
    bool created = true;
    QString error;
    QVERIFY(EnsureLedger(m_folder->path(), &created, &error));
    QVERIFY(!created);
    QSqlQuery items = m_ledger->exec(QStringLiteral("SELECT Name, Kind FROM Item ORDER BY ID"));
    QStringList found;
    while (items.next())
        found.append(items.value(0).toString() + u'/' + items.value(1).toString());
    QCOMPARE(found, (QStringList{"Machining/Service", "Outside Processing/NonInventory",
                                 "Freight/OtherCharge", "Discount 5%/Discount", "Setup 10%/OtherCharge"}));
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT IsOpen FROM Company")).toInt(), 1);
}

void TestLocalPackage::nameIsWrittenEscapedAndStoredExactly() {
    const QString name = QStringLiteral("O'Neil \"Tool\" & Sons <NW>");
    XMLBuilder builder;
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("CustomerAddRq"), {QStringLiteral("requestID")}, {QString()}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("CustomerAdd"));
    builder.AddElement(QStringLiteral("Name"), name);
    builder.AddEndAggregate(QStringLiteral("CustomerAdd"));
    builder.AddEndAggregate(QStringLiteral("CustomerAddRq"));
    EndRequest(builder);
    QVERIFY(builder.GetXML().split(u'\n').contains(
        QStringLiteral("                <Name>O'Neil &quot;Tool&quot; &amp; Sons &lt;NW&gt;</Name>")));

    QbxmlExchange exchange(ExchangeWindows::Customers);
    QCOMPARE(int(exchange.SendRequest(builder).outcome), int(ExchangeOutcome::Answered));
    const std::optional<ResponseElement> response =
        responseOf(exchange.responseText(), QStringLiteral("CustomerAddRs"));
    QVERIFY(response);
    QCOMPARE(response->statusCode, QStringLiteral("0"));
    QCOMPARE(response->element.textAt(u"CustomerRet/Name"), name);
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT Name FROM Customer")).toString(), name);
    QCOMPARE(m_ledger->openSessions(), 0);
}

void TestLocalPackage::millerAndHart() {
    MessageRecorder recorder;
    QCOMPARE(responseOf(send(customerAdd(QStringLiteral("Miller &amp; Hart"))).answer,
                        QStringLiteral("CustomerAddRs"))
                 ->statusCode,
             QStringLiteral("0"));

    // Again: the name is in use, and the export's question names it.
    const Sent again = send(customerAdd(QStringLiteral("Miller &amp; Hart")));
    QCOMPARE(responseOf(again.answer, QStringLiteral("CustomerAddRs"))->statusCode, QStringLiteral("3100"));
    recorder.answer(QMessageBox::Ok);
    bool added = false;
    const AddOutcome outcome =
        AskAddResponse(ReadAddResponse(again.answer, u"CustomerAddRs", kCompanyLeadIn), &added);
    QCOMPARE(int(outcome.result), int(AddResult::NotAdded));
    QVERIFY(outcome.marksSent);
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("The company Miller & Hart already exists in Quickbooks and "
                                        "will not be added. Continue?")});
    QCOMPARE(recorder.last().title, QStringLiteral("Company already exists"));

    // Its invoices are numbered 1 and 2; one for a customer the package does not know uses no number.
    for (const QString &number : {QStringLiteral("1"), QStringLiteral("2")}) {
        const std::optional<ResponseElement> invoice = responseOf(
            send(kMachiningInvoice.arg(QStringLiteral("Miller &amp; Hart")), ExchangeWindows::Invoice).answer,
            QStringLiteral("InvoiceAddRs"));
        QVERIFY(invoice);
        QCOMPARE(invoice->statusCode, QStringLiteral("0"));
        QCOMPARE(invoice->element.textAt(u"InvoiceRet/RefNumber"), number);
        QCOMPARE(invoice->element.textAt(u"InvoiceRet/InvoiceLineRet/Amount"), QStringLiteral("127.50"));
        QCOMPARE(invoice->element.textAt(u"InvoiceRet/InvoiceLineRet/Rate"), QStringLiteral("42.50"));
        QCOMPARE(invoice->element.textAt(u"InvoiceRet/InvoiceLineRet/Desc"), QStringLiteral("A-1 Bolt"));
    }
    const QStringList before = everything();
    const std::optional<ResponseElement> nobody =
        responseOf(send(kMachiningInvoice.arg(QStringLiteral("Nobody Inc")), ExchangeWindows::Invoice).answer,
                   QStringLiteral("InvoiceAddRs"));
    QCOMPARE(nobody->statusCode, QStringLiteral("3140"));
    QCOMPARE(everything(), before);
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT LastInvoiceNumber FROM Company")).toInt(), 2);

    // A bill without lines.
    send(QStringLiteral("<VendorAddRq><VendorAdd><Name>Keller Steel</Name></VendorAdd></VendorAddRq>"));
    const std::optional<ResponseElement> bill = responseOf(
        send(QStringLiteral("<BillAddRq><BillAdd><VendorRef><FullName>Keller Steel</FullName></VendorRef>"
                            "<RefNumber>778</RefNumber></BillAdd></BillAddRq>"),
             ExchangeWindows::Payables)
            .answer,
        QStringLiteral("BillAddRs"));
    QCOMPARE(bill->statusCode, QStringLiteral("3180"));
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Bill")).toInt(), 0);
    QCOMPARE(m_ledger->openSessions(), 0);
}

void TestLocalPackage::requests_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("checks");

    QTest::newRow("customer add") << "<CustomerAddRq requestID=\"7\"><CustomerAdd><Name>Baltic Gear</Name>"
                                     "<ShipAddress><City>Riga</City></ShipAddress><Email>a@b.lv</Email>"
                                     "</CustomerAdd></CustomerAddRq>"
                                  << "0"
                                  << QStringList{"@requestID=7",
                                                 "@statusSeverity=Info",
                                                 "CustomerRet/Name=Baltic Gear",
                                                 "CustomerRet/FullName=Baltic Gear",
                                                 "CustomerRet/Sublevel=0",
                                                 "CustomerRet/ShipAddress/City=Riga",
                                                 "CustomerRet/Email=a@b.lv",
                                                 "!CustomerRet/BillAddress",
                                                 "!CustomerRet/TermsRef"};
    QTest::newRow("customer name in use, any case")
        << "<CustomerAddRq><CustomerAdd><Name>ACME TOOL</Name></CustomerAdd></CustomerAddRq>"
        << "3100"
        << QStringList{"@statusSeverity=Error", "@statusMessage=The name \"ACME TOOL\" is already in use.",
                       "!CustomerRet", "!@requestID"};
    QTest::newRow("customer without a name")
        << "<CustomerAddRq><CustomerAdd><CompanyName>X</CompanyName>"
           "</CustomerAdd></CustomerAddRq>"
        << "3020" << QStringList{"@statusMessage=The element \"Name\" is missing."};
    QTest::newRow("customer with unknown terms")
        << "<CustomerAddRq><CustomerAdd><Name>Baltic Gear</Name><TermsRef><FullName>Net "
           "9</FullName></TermsRef>"
           "</CustomerAdd></CustomerAddRq>"
        << "3140" << QStringList{"@statusMessage=There is an invalid reference to the terms \"Net 9\"."};
    QTest::newRow("customer query") << "<CustomerQueryRq/>"
                                    << "0"
                                    << QStringList{"CustomerRet[0]/FullName=Acme Tool",
                                                   "CustomerRet[0]/Sublevel=0",
                                                   "CustomerRet[0]/CompanyName=Acme Tool",
                                                   "CustomerRet[0]/BillAddress/Addr2=12 Mill Road",
                                                   "CustomerRet[0]/BillAddress/State=MI",
                                                   "CustomerRet[0]/Phone=555-0100",
                                                   "CustomerRet[0]/TermsRef/FullName=Net 30",
                                                   "CustomerRet[1]/Name=Job 7",
                                                   "CustomerRet[1]/FullName=Acme Tool:Job 7",
                                                   "CustomerRet[1]/ParentRef/FullName=Acme Tool",
                                                   "CustomerRet[1]/Sublevel=1",
                                                   "!CustomerRet[2]"};
    QTest::newRow("customer query finds nothing")
        << "<CustomerQueryRq><FullName>Nobody Inc</FullName></CustomerQueryRq>"
        << "1" << QStringList{"@statusSeverity=Info", "!CustomerRet"};
    QTest::newRow("vendor add")
        << "<VendorAddRq requestID=\"\"><VendorAdd><Name>Ohio Bearing</Name>"
           "<VendorAddress><Addr1>Ohio Bearing</Addr1><Addr2>1 Main St</Addr2></VendorAddress>"
           "<NameOnCheck>Ohio Bearing</NameOnCheck></VendorAdd></VendorAddRq>"
        << "0"
        << QStringList{"@requestID=", "VendorRet/Name=Ohio Bearing",
                       "VendorRet/VendorAddress/Addr2=1 Main St", "VendorRet/NameOnCheck=Ohio Bearing"};
    QTest::newRow("vendor name in use")
        << "<VendorAddRq><VendorAdd><Name>keller steel</Name></VendorAdd></VendorAddRq>"
        << "3100" << QStringList{"!VendorRet"};
    QTest::newRow("vendor query") << "<VendorQueryRq/>"
                                  << "0"
                                  << QStringList{"VendorRet/Name=Keller Steel",
                                                 "VendorRet/VendorAddress/City=Dayton",
                                                 "VendorRet/TermsRef/FullName=Net 30", "!VendorRet[1]"};
    QTest::newRow("employee add by first and last name")
        << "<EmployeeAddRq><EmployeeAdd><IsActive>0</IsActive><FirstName>Carl</FirstName><LastName>Adams</"
           "LastName>"
           "<ReleasedDate>2025-12-31</ReleasedDate></EmployeeAdd></EmployeeAddRq>"
        << "0"
        << QStringList{"EmployeeRet/Name=Carl Adams", "EmployeeRet/IsActive=false",
                       "EmployeeRet/ReleasedDate=2025-12-31"};
    QTest::newRow("employee with a date that is none")
        << "<EmployeeAddRq><EmployeeAdd><Name>Carl "
           "Adams</Name><HiredDate>31.12.2025</HiredDate></EmployeeAdd>"
           "</EmployeeAddRq>"
        << "3020" << QStringList{"@statusMessage=The element \"HiredDate\" holds no date."};
    QTest::newRow("employee query") << "<EmployeeQueryRq><ActiveStatus>All</ActiveStatus></EmployeeQueryRq>"
                                    << "0"
                                    << QStringList{"EmployeeRet/Name=Ann Baker",
                                                   "EmployeeRet/FirstName=Ann",
                                                   "EmployeeRet/LastName=Baker",
                                                   "EmployeeRet/EmployeeAddress/Addr1=4 Elm St",
                                                   "EmployeeRet/EmployeeAddress/City=Lakeside",
                                                   "EmployeeRet/PrintAs=Ann Baker",
                                                   "EmployeeRet/SSN=123-45-6789",
                                                   "EmployeeRet/HiredDate=2020-04-01",
                                                   "EmployeeRet/IsActive=true"};
    QTest::newRow("terms add")
        << "<StandardTermsAddRq><StandardTermsAdd><Name>Net 10</Name><StdDueDays>10</StdDueDays>"
           "</StandardTermsAdd></StandardTermsAddRq>"
        << "0" << QStringList{"StandardTermsRet/Name=Net 10", "StandardTermsRet/StdDueDays=10"};
    QTest::newRow("terms days that are no number")
        << "<StandardTermsAddRq><StandardTermsAdd><Name>Net 10</Name><StdDueDays>ten</StdDueDays>"
           "</StandardTermsAdd></StandardTermsAddRq>"
        << "3020" << QStringList{"@statusMessage=The element \"StdDueDays\" holds no number."};
    QTest::newRow("terms query by name")
        << "<StandardTermsQueryRq><FullName>net 30</FullName></StandardTermsQueryRq>"
        << "0" << QStringList{"StandardTermsRet/Name=Net 30", "StandardTermsRet/StdDueDays=30"};
    QTest::newRow("terms query, none of that name")
        << "<StandardTermsQueryRq><FullName>Net 9</FullName></StandardTermsQueryRq>"
        << "1" << QStringList{"!StandardTermsRet"};
    QTest::newRow("item query") << "<ItemQueryRq requestID=\"1\"/>"
                                << "0"
                                << QStringList{"@requestID=1",
                                               "ItemDiscountRet/Name=Discount 5%",
                                               "ItemDiscountRet/DiscountRatePercent=5.00",
                                               "ItemOtherChargeRet[0]/FullName=Freight",
                                               "ItemServiceRet/FullName=Machining",
                                               "ItemNonInventoryRet/FullName=Outside Processing",
                                               "ItemOtherChargeRet[1]/FullName=Setup 10%",
                                               "ItemOtherChargeRet[1]/SalesOrPurchase/PricePercent=10.00"};
    QTest::newRow("invoice")
        << "<InvoiceAddRq requestID=\"1\"><InvoiceAdd><CustomerRef><FullName>Acme Tool</FullName>"
           "</CustomerRef><TxnDate>2026-03-02</TxnDate><PONumber>PO-55</PONumber>"
           "<FOB>Lakeside</FOB><InvoiceLineAdd><ItemRef><FullName>Machining</FullName></ItemRef>"
           "<Desc>A-1 Bolt</Desc><Quantity>10.00</Quantity><Rate>1234.5</Rate></InvoiceLineAdd>"
           "<InvoiceLineAdd><Desc>Freight</Desc></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>"
        << "0"
        << QStringList{"InvoiceRet/RefNumber=1",
                       "InvoiceRet/TxnDate=2026-03-02",
                       "InvoiceRet/DueDate=2026-04-01",
                       "InvoiceRet/PONumber=PO-55",
                       "InvoiceRet/CustomerRef/FullName=Acme Tool",
                       "InvoiceRet/TermsRef/FullName=Net 30",
                       "InvoiceRet/InvoiceLineRet[0]/ItemRef/FullName=Machining",
                       "InvoiceRet/InvoiceLineRet[0]/Quantity=10",
                       "InvoiceRet/InvoiceLineRet[0]/Rate=1234.50",
                       "InvoiceRet/InvoiceLineRet[0]/Amount=12345.00",
                       "InvoiceRet/InvoiceLineRet[1]/Desc=Freight",
                       "!InvoiceRet/InvoiceLineRet[1]/Quantity",
                       "InvoiceRet/InvoiceLineRet[1]/Amount=0.00",
                       "InvoiceRet/Subtotal=12345.00"};
    QTest::newRow("invoice with percentage items")
        << "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Acme Tool</FullName></CustomerRef>"
           "<DueDate>2026-05-01</DueDate>"
           "<InvoiceLineAdd><ItemRef><FullName>Machining</FullName></ItemRef><Quantity>2</Quantity><Rate>50</"
           "Rate>"
           "</InvoiceLineAdd><InvoiceLineAdd><ItemRef><FullName>Setup "
           "10%</FullName></ItemRef></InvoiceLineAdd>"
           "<InvoiceLineAdd><ItemRef><FullName>Discount 5%</FullName></ItemRef></InvoiceLineAdd>"
           "</InvoiceAdd></InvoiceAddRq>"
        << "0"
        << QStringList{"InvoiceRet/DueDate=2026-05-01",
                       "InvoiceRet/InvoiceLineRet[0]/Amount=100.00",
                       "InvoiceRet/InvoiceLineRet[1]/RatePercent=10.00",
                       "InvoiceRet/InvoiceLineRet[1]/Amount=10.00",
                       "InvoiceRet/InvoiceLineRet[2]/Amount=-5.50",
                       "InvoiceRet/Subtotal=104.50"};
    QTest::newRow("invoice without lines")
        << "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Acme Tool</FullName></CustomerRef></InvoiceAdd>"
           "</InvoiceAddRq>"
        << "3180" << QStringList{"!InvoiceRet"};
    QTest::newRow("invoice quantity that is no number")
        << "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Acme "
           "Tool</FullName></CustomerRef><InvoiceLineAdd>"
           "<Quantity>ten</Quantity></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>"
        << "3020" << QStringList{"@statusMessage=The element \"Quantity\" holds no number."};
    QTest::newRow("invoice of an unknown item")
        << "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Acme "
           "Tool</FullName></CustomerRef><InvoiceLineAdd>"
           "<ItemRef><FullName>Polishing</FullName></ItemRef></InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>"
        << "3140" << QStringList{"@statusMessage=There is an invalid reference to the item \"Polishing\"."};
    QTest::newRow("invoice without a customer")
        << "<InvoiceAddRq><InvoiceAdd><InvoiceLineAdd><Desc>X</Desc></InvoiceLineAdd></InvoiceAdd></"
           "InvoiceAddRq>"
        << "3020" << QStringList{"@statusMessage=The element \"CustomerRef\" is missing."};
    QTest::newRow("bill")
        << "<BillAddRq><BillAdd><VendorRef><FullName>Keller Steel</FullName></VendorRef>"
           "<TxnDate>2026-03-02</TxnDate><RefNumber>INV-778</RefNumber><ItemLineAdd><ItemRef>"
           "<FullName>Outside Processing</FullName></ItemRef><Desc>Anodize</Desc>"
           "<Quantity>4</Quantity><Cost>12.25</Cost></ItemLineAdd><ItemLineAdd>"
           "<Desc> Freight Charges</Desc><Cost>30.00</Cost></ItemLineAdd></BillAdd></BillAddRq>"
        << "0"
        << QStringList{"BillRet/RefNumber=INV-778",
                       "BillRet/DueDate=2026-04-01",
                       "BillRet/ItemLineRet[0]/Desc=Anodize",
                       "BillRet/ItemLineRet[0]/Quantity=4",
                       "BillRet/ItemLineRet[0]/Cost=12.25",
                       "BillRet/ItemLineRet[0]/Amount=49.00",
                       "BillRet/ItemLineRet[1]/Desc= Freight Charges",
                       "!BillRet/ItemLineRet[1]/ItemRef",
                       "BillRet/AmountDue=79.00"};
    QTest::newRow("bill with its due date")
        << "<BillAddRq><BillAdd><VendorRef><FullName>Keller Steel</FullName>"
           "</VendorRef><TxnDate>2026-03-02</TxnDate><DueDate>2026-03-20</DueDate>"
           "<ItemLineAdd><Desc>Bar</Desc></ItemLineAdd></BillAdd></BillAddRq>"
        << "0" << QStringList{"BillRet/DueDate=2026-03-20", "!BillRet/RefNumber"};
    QTest::newRow("bill of an unknown vendor") << "<BillAddRq><BillAdd><VendorRef><FullName>Nobody "
                                                  "Inc</FullName></VendorRef><ItemLineAdd><Desc>Bar</Desc>"
                                                  "</ItemLineAdd></BillAdd></BillAddRq>"
                                               << "3140" << QStringList{"!BillRet"};
    QTest::newRow("bill without lines")
        << "<BillAddRq><BillAdd><VendorRef><FullName>Keller Steel</FullName></VendorRef>"
           "</BillAdd></BillAddRq>"
        << "3180" << QStringList{"@statusMessage=The bill has no lines."};
}

void TestLocalPackage::requests() {
    QFETCH(QString, body);
    QFETCH(QString, code);
    QFETCH(QStringList, checks);
    for (const QString &setup :
         {QStringLiteral(
              "<StandardTermsAddRq><StandardTermsAdd><Name>Net 30</Name><StdDueDays>30</StdDueDays>"
              "</StandardTermsAdd></StandardTermsAddRq>"),
          QStringLiteral(
              "<CustomerAddRq><CustomerAdd><Name>Acme Tool</Name><CompanyName>Acme Tool</CompanyName>"
              "<BillAddress><Addr1>Acme Tool</Addr1><Addr2>12 Mill Road</Addr2><City>Lakeside</City>"
              "<State>MI</State></BillAddress><Phone>555-0100</Phone><TermsRef><FullName>Net 30</FullName>"
              "</TermsRef></CustomerAdd></CustomerAddRq>"),
          QStringLiteral(
              "<VendorAddRq><VendorAdd><Name>Keller Steel</Name><VendorAddress><Addr1>Keller Steel</Addr1>"
              "<City>Dayton</City></VendorAddress><TermsRef><FullName>Net 30</FullName></TermsRef>"
              "</VendorAdd></VendorAddRq>"),
          QStringLiteral(
              "<EmployeeAddRq><EmployeeAdd><Name>Ann Baker</Name><IsActive>1</IsActive>"
              "<FirstName>Ann</FirstName><LastName>Baker</LastName><EmployeeAddress><Addr1>4 Elm St</Addr1>"
              "<City>Lakeside</City></EmployeeAddress><PrintAs>Ann Baker</PrintAs><SSN>123-45-6789</SSN>"
              "<HiredDate>2020-04-01</HiredDate></EmployeeAdd></EmployeeAddRq>")}) {
        const Sent sent = send(setup);
        QCOMPARE(int(sent.result.outcome), int(ExchangeOutcome::Answered));
        QVERIFY2(!sent.answer.contains(QLatin1String("statusCode=\"3")), qPrintable(sent.answer));
    }
    // A customer's job, as the package keeps them below their customer.
    m_ledger->exec(
        QStringLiteral("INSERT INTO Customer (Name, FullName, ParentID, Sublevel) VALUES ('Job 7', "
                       "'Acme Tool:Job 7', (SELECT ID FROM Customer WHERE Name = 'Acme Tool'), 1)"));

    const QStringList before = everything();
    const Sent sent = send(body);
    QCOMPARE(int(sent.result.outcome), int(ExchangeOutcome::Answered));
    const QString requestName = ReadXmlTree(body)->name;
    const std::optional<ResponseElement> response = responseOf(sent.answer, ResponseNameOf(requestName));
    QVERIFY2(response, qPrintable(sent.answer));
    QVERIFY(response->hasStatus);
    QCOMPARE(response->statusCode, code);
    for (const QString &check : checks) {
        const QString failed = check == QLatin1String("!@requestID")
                                   ? (response->element.attribute(u"requestID") ? check : QString())
                                   : failedCheck(*response, check);
        QVERIFY2(failed.isEmpty(), qPrintable(failed + u'\n' + sent.answer));
    }
    if (response->statusSeverity == QLatin1String("Error"))
        QCOMPARE(everything(), before);
    QCOMPARE(m_ledger->openSessions(), 0);
    QSqlQuery last =
        m_ledger->exec(QStringLiteral("SELECT Request, Status FROM RequestLog ORDER BY ID DESC LIMIT 1"));
    QVERIFY(last.next());
    QCOMPARE(last.value(0).toString(), requestName);
    QCOMPARE(last.value(1).toString(), code);
}

void TestLocalPackage::failRules_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("times");
    QTest::addColumn<QStringList>("said"); // per exchange: its outcome, or the status code answered
    QTest::addColumn<int>("customers");    // stored at the end

    QTest::newRow("connect fails once") << "connect"
                                        << "" << 0 << 1 << QStringList{"unreachable", "0", "0"} << 2;
    QTest::newRow("session fails the second time")
        << "session"
        << "" << 1 << 1 << QStringList{"0", "unreachable", "0"} << 2;
    QTest::newRow("process fails on and on")
        << "process"
        << "CustomerAddRq" << 0 << 0 << QStringList{"no answer", "no answer"} << 0;
    QTest::newRow("process rule of another request") << "process"
                                                     << "VendorAddRq" << 0 << 0 << QStringList{"0", "0"} << 2;
    QTest::newRow("status without the work") << "status"
                                             << "customeraddrq" << 0 << 1 << QStringList{"3170", "0"} << 1;
    QTest::newRow("warning with the work") << "warn"
                                           << "" << 1 << 1 << QStringList{"0", "530", "0"} << 3;
    QTest::newRow("an answer that is no XML") << "garble"
                                              << "" << 0 << 1 << QStringList{"not XML", "0"} << 1;
}

void TestLocalPackage::failRules() {
    QFETCH(QString, kind);
    QFETCH(QString, request);
    QFETCH(int, after);
    QFETCH(int, times);
    QFETCH(QStringList, said);
    MessageRecorder recorder;
    m_ledger->addFailRule(kind, request, after, times,
                          kind == QLatin1String("warn") ? QStringLiteral("530") : QStringLiteral("3170"),
                          kind == QLatin1String("warn") ? QStringLiteral("Warning") : QStringLiteral("Error"),
                          QStringLiteral("Try again later."));
    QStringList got;
    for (qsizetype i = 0; i < said.size(); ++i) {
        const Sent sent = send(customerAdd(QStringLiteral("Customer %1").arg(i)));
        switch (sent.result.outcome) {
        case ExchangeOutcome::Unreachable:
            got.append(QStringLiteral("unreachable"));
            break;
        case ExchangeOutcome::NoAnswer:
            got.append(QStringLiteral("no answer"));
            break;
        case ExchangeOutcome::NotSent:
            got.append(QStringLiteral("not sent"));
            break;
        case ExchangeOutcome::Answered:
            if (const std::optional<ResponseElement> response =
                    responseOf(sent.answer, QStringLiteral("CustomerAddRs"))) {
                got.append(response->statusCode);
                if (response->statusCode == QLatin1String("530"))
                    QCOMPARE(response->statusSeverity, QStringLiteral("Warning"));
                if (response->statusCode != QLatin1String("0"))
                    QCOMPARE(response->statusMessage, QStringLiteral("Try again later."));
            } else {
                got.append(QStringLiteral("not XML"));
            }
            break;
        }
    }
    QCOMPARE(got, said);
    QTEST(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), "customers");
    QCOMPARE(m_ledger->openSessions(), 0);
}

void TestLocalPackage::processFailureSaysErrorOnceAndEndsTheSession() {
    m_ledger->addFailRule(QStringLiteral("process"));
    MessageRecorder recorder;
    XMLBuilder builder;
    QVERIFY(buildRequest(QStringLiteral("<CustomerQueryRq/>"), &builder));
    QbxmlExchange exchange(ExchangeWindows::Customers);
    const SendResult result = exchange.SendRequest(builder);
    SayExchange(result);
    QCOMPARE(int(result.outcome), int(ExchangeOutcome::NoAnswer));
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().title, QStringLiteral("Error"));
    QCOMPARE(recorder.last().text, QStringLiteral("The accounting package stopped before it answered."));
    QCOMPARE(exchange.responseText(), QString());
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Session WHERE Ended IS NOT NULL")).toInt(),
             1);
    QCOMPARE(m_ledger->openSessions(), 0);
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT Status FROM RequestLog")).toString(),
             QStringLiteral("no answer"));
}

void TestLocalPackage::noCompanyFile() {
    m_ledger.reset();
    QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("Ledger.db"))));
    ScopedRequestProcessorFactory factory(
        [this] { return std::make_unique<LocalPackage>(m_folder->path()); });
    MessageRecorder recorder;
    XMLBuilder builder;
    QVERIFY(buildRequest(customerAdd(QStringLiteral("Miller &amp; Hart")), &builder));
    QbxmlExchange exchange(ExchangeWindows::Customers);
    const SendResult result = exchange.SendRequest(builder);
    SayExchange(result);
    QCOMPARE(int(result.outcome), int(ExchangeOutcome::Unreachable));
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("Quickbooks must be running for this module to function.")});
    QCOMPARE(recorder.last().title, QStringLiteral("Quickbooks not Open"));
    QCOMPARE(exchange.requestText(), QString());
    QCOMPARE(exchange.responseText(), QString());
    QVERIFY(exchange.ticketIsBreak());
    // Nothing was made on the way.
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("Ledger.db"))));
}

void TestLocalPackage::companyFileClosed() {
    m_ledger->exec(QStringLiteral("UPDATE Company SET IsOpen = 0"));
    MessageRecorder recorder;
    const Sent sent = send(QStringLiteral("<CustomerQueryRq/>"), ExchangeWindows::Vendors);
    SayExchange(sent.result);
    QCOMPARE(int(sent.result.outcome), int(ExchangeOutcome::Unreachable));
    QVERIFY(sent.result.closeWindow);
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Session")).toInt(), 0);
}

void TestLocalPackage::unusableCompanyFile_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("zero bytes") << "empty"
                                << "it is empty";
    QTest::newRow("cut within a page") << "cut within"
                                       << "it is cut short";
    QTest::newRow("cut at a page") << "cut at"
                                   << "it is cut short";
    QTest::newRow("middle third overwritten") << "damaged"
                                              << "it is damaged";
    QTest::newRow("another program's database") << "foreign"
                                                << "it is no company file";
    QTest::newRow("read-only") << "read-only"
                               << "it is read-only";
    QTest::newRow("held for writing by another program")
        << "in use"
        << "another program is using it; try again when it is done";
}

void TestLocalPackage::unusableCompanyFile() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // A file the package has worked in, so kept with a write-ahead log as every used one is.
    QCOMPARE(int(send(QStringLiteral("<ItemQueryRq/>")).result.outcome), int(ExchangeOutcome::Answered));
    m_ledger.reset();
    const QString path = m_folder->filePath(QStringLiteral("Ledger.db"));
    const auto sideFiles = [&path] {
        QStringList found;
        for (const QString &suffix :
             {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            if (QFileInfo::exists(path + suffix))
                found.append(suffix);
        return found;
    };
    QCOMPARE(sideFiles(), QStringList());
    QFile file(path);
    const qint64 pageSize = 4096;
    QCOMPARE(file.size() % pageSize, 0);
    if (fault == QLatin1String("empty")) {
        QVERIFY(file.resize(0));
    } else if (fault == QLatin1String("cut within")) {
        QVERIFY(file.resize(file.size() - 100));
    } else if (fault == QLatin1String("cut at")) {
        QVERIFY(file.resize(file.size() / pageSize / 2 * pageSize));
    } else if (fault == QLatin1String("damaged")) {
        const qint64 third = file.size() / 3;
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(third));
        QCOMPARE(file.write(QByteArray(third, 'Z')), third);
        file.close();
    } else if (fault == QLatin1String("foreign")) {
        QVERIFY(file.remove());
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery make(other);
        QVERIFY(make.exec(QStringLiteral("CREATE TABLE Notes (Line TEXT)")));
        make = QSqlQuery();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("Other"));
    } else if (fault == QLatin1String("read-only")) {
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    // Another program in the middle of a write: a connection of the test's own holding the lock.
    const QString holderName = QStringLiteral("Holder");
    if (fault == QLatin1String("in use")) {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    const auto hash = [&path] {
        QFile read(path);
        return read.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(read.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    };
    const QByteArray before = hash();

    {
        ScopedRequestProcessorFactory factory(
            [this] { return std::make_unique<LocalPackage>(m_folder->path()); });
        MessageRecorder recorder;
        const Sent sent = send(QStringLiteral("<CustomerQueryRq/>"));
        SayExchange(sent.result);
        QCOMPARE(int(sent.result.outcome), int(ExchangeOutcome::Unreachable));
        QCOMPARE(recorder.texts(),
                 QStringList{QStringLiteral("Quickbooks must be running for this module to function.\n\n"
                                            "The company file '%1' cannot be opened: %2.")
                                 .arg(QDir::toNativeSeparators(path), reason)});
        QCOMPARE(recorder.last().title, QStringLiteral("Quickbooks not Open"));
    }
    if (fault == QLatin1String("in use")) {
        {
            QSqlDatabase holder = QSqlDatabase::database(holderName);
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));
            holder.close();
        }
        QSqlDatabase::removeDatabase(holderName);
    }
    QVERIFY(hash() == before);
    QCOMPARE(sideFiles(), QStringList());
    QVERIFY(file.setPermissions(file.permissions() | QFile::WriteOwner));
}

void TestLocalPackage::refusedRequests_data() {
    QTest::addColumn<QString>("ticket"); // "good" for the session's own
    QTest::addColumn<QString>("request");
    QTest::newRow("a ticket of no session") << "{00000000-0000-0000-0000-000000000000}"
                                            << "<QBXML><QBXMLMsgsRq><CustomerQueryRq/></QBXMLMsgsRq></QBXML>";
    QTest::newRow("not XML") << "good"
                             << "<QBXML><QBXMLMsgsRq><SSN>123-45-6789</SSN>";
    QTest::newRow("no message set") << "good"
                                    << "<QBXML><SSN>123-45-6789</SSN></QBXML>";
    QTest::newRow("an empty message set") << "good"
                                          << "<QBXML><QBXMLMsgsRq/></QBXML>";
    QTest::newRow("a request it does not answer")
        << "good"
        << "<QBXML><QBXMLMsgsRq><PayrollAddRq><SSN>123-45-6789</SSN></PayrollAddRq></QBXMLMsgsRq></QBXML>";
    QTest::newRow("entities declared")
        << "good"
        << "<!DOCTYPE QBXML [<!ENTITY s \"123-45-6789\">]><QBXML><QBXMLMsgsRq><CustomerQueryRq>"
           "<FullName>&s;</FullName></CustomerQueryRq></QBXMLMsgsRq></QBXML>";
}

void TestLocalPackage::refusedRequests() {
    QFETCH(QString, ticket);
    QFETCH(QString, request);
    LocalPackage package(m_folder->path());
    QVERIFY(package.OpenConnection(kApplicationId, kApplicationName).success);
    const ProcessorReply session = package.BeginSession(QString(), kEitherFileMode);
    QVERIFY(session.success);
    const QStringList before = everything();
    const ProcessorReply answer =
        package.ProcessRequest(ticket == QLatin1String("good") ? session.value : ticket, request);
    QVERIFY(!answer.success);
    QVERIFY(answer.value.isEmpty());
    QVERIFY(!answer.error.isEmpty());
    QVERIFY2(!answer.error.contains(QLatin1String("123-45")), qPrintable(answer.error));
    QCOMPARE(everything(), before);
    QVERIFY(package.EndSession(session.value).success);
    QVERIFY(!package.EndSession(session.value).success);
    QVERIFY(package.CloseConnection().success);
    QCOMPARE(m_ledger->openSessions(), 0);
}

void TestLocalPackage::logKeepsNoTexts() {
    send(QStringLiteral(
             "<EmployeeAddRq><EmployeeAdd><Name>Ann Baker</Name><SSN>987-65-4321</SSN></EmployeeAdd>"
             "</EmployeeAddRq>"),
         ExchangeWindows::Employees);
    QSqlQuery log = m_ledger->exec(QStringLiteral("SELECT * FROM RequestLog"));
    int rows = 0;
    while (log.next()) {
        ++rows;
        for (int i = 0; i < log.record().count(); ++i)
            QVERIFY(!log.value(i).toString().contains(QLatin1String("987-65")));
    }
    QCOMPARE(rows, 1);
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT Request || ' ' || Status FROM RequestLog")).toString(),
             QStringLiteral("EmployeeAddRq 0"));
}

void TestLocalPackage::installedPackageIsTheProgramFolders() {
    const ScopedRequestProcessorFactory restored(CurrentRequestProcessorFactory());
    SetRequestProcessorFactory({});
    QCOMPARE(int(send(QStringLiteral("<ItemQueryRq/>")).result.outcome), int(ExchangeOutcome::Unreachable));
    InstallLocalPackage();
    const std::optional<ResponseElement> items =
        responseOf(send(QStringLiteral("<ItemQueryRq/>")).answer, QStringLiteral("ItemQueryRs"));
    QVERIFY(items);
    QCOMPARE(items->statusCode, QStringLiteral("0"));
}

QTEST_MAIN(TestLocalPackage)
#include "tst_localpackage.moc"
