// The vendor bill without its window: the request as the package reads it, the checks before it
// goes, the reading of the answer into SentAP, and whole sendings against the local package
// (the vendor added on the way, refusals, a package that fails).
#include "BillExchange.h"
#include "MessageRecorder.h"
#include "StoredDate.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "XMLBuilder.h"
#include "XmlTree.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(BillForm)

namespace {
const QDate kToday(2024, 7, 15);

// A request as the package reads it: without its document-type line.
std::optional<XmlElement> parsed(const QString &request) {
    QStringList lines = request.split(u'\n');
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QLatin1String("<!DOCTYPE")); });
    return ReadXmlTree(lines.join(u'\n'));
}

BillRow row(const QString &item, const QString &part, const QString &description,
            std::optional<double> quantity, std::optional<Money> price, bool ticked = true) {
    return {ticked, item, part, description, quantity, price};
}

Money money(const char *text) {
    return *Money::parse(QString::fromLatin1(text), QLocale::c());
}

BillForm baseForm() {
    BillForm form;
    form.vendor = QStringLiteral("Acme Plating");
    form.orderText = QStringLiteral("112");
    return form;
}

// One child's text in each ItemLineAdd, "!" where it is missing.
QStringList lineTexts(const XmlElement &add, const QString &path) {
    QStringList texts;
    for (const XmlElement &child : add.children) {
        if (child.name != QLatin1String("ItemLineAdd"))
            continue;
        bool found = false;
        const QString text = child.textAt(path, &found);
        texts.append(found ? text : QStringLiteral("!"));
    }
    return texts;
}

QString answerOf(const QString &code, const QString &severity, const QString &body,
                 const QString &message = QStringLiteral("Status OK")) {
    return QStringLiteral("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><BillAddRs statusCode=\"%1\" "
                          "statusSeverity=\"%2\" statusMessage=\"%3\">%4</BillAddRs></QBXMLMsgsRs></QBXML>")
        .arg(code, severity, message, body);
}

QString billRet(const QString &lines, const QString &ref = QStringLiteral("AP-5531")) {
    return QStringLiteral("<BillRet><TxnID>Bill-00000001</TxnID><RefNumber>%1</RefNumber>%2</BillRet>")
        .arg(ref, lines);
}

QString lineRet(const QString &inside) {
    return QStringLiteral("<ItemLineRet><TxnLineID>L</TxnLineID>%1</ItemLineRet>").arg(inside);
}
} // namespace

class TestBillExchange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writer_data();
    void writer();
    void checks_data();
    void checks();
    void orderLines();
    void reader_data();
    void reader();
    void readerInsertFails();
    void sending_data();
    void sending();
    void vendorAddStyle();

private:
    qint64 addVendor(const QString &company, const QString &terms = QString()) const {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Vendor (Company, Terms, QBSent) VALUES (?, ?, 0)"), {company, terms},
            QStringLiteral("VendID"));
    }
    QList<std::pair<QString, QVariant>> sentRows() const {
        QList<std::pair<QString, QVariant>> rows;
        QSqlQuery query =
            m_folder->exec(QStringLiteral("SELECT Description, Quantity, POID, SentDate FROM SentAP "
                                          "ORDER BY ID"));
        while (query.next()) {
            rows.append({query.value(0).toString(), query.value(1)});
            if (query.value(2).toLongLong() != 112 || ReadStoredDate(query.value(3)) != kToday)
                rows.append({QStringLiteral("wrong order or day"), QVariant()});
        }
        return rows;
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
};

void TestBillExchange::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
}

void TestBillExchange::cleanup() {
    QLocale::setDefault(QLocale::c());
    m_ledger.reset();
    m_folder.reset();
}

// ----- The request -----

void TestBillExchange::writer_data() {
    QTest::addColumn<BillForm>("form");
    QTest::addColumn<QString>("locale");
    // BillAdd's own elements: tag=value, or tag=! when missing.
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("descs");
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("costs");

    const QStringList plainHeader{"VendorRef/FullName=Acme Plating", "TxnDate=2024-07-15", "DueDate=!",
                                  "RefNumber=!"};
    BillForm form = baseForm();
    form.lines = {row("Machining", "A-1", "Bolt", 10, money("12.5")),
                  row("Machining", "", "Bolt", 1, money("1")), row("Machining", "A-1", "", 1, money("1")),
                  row("Machining", "", "", 1, money("1")),
                  row("Machining", "X-9", "Unticked", 1, money("1"), false)};
    QTest::newRow("Desc: part and description, either, neither; unticked left out")
        << form << "C" << plainHeader << QStringList{"Machining", "Machining", "Machining", "Machining"}
        << QStringList{"A-1 Bolt", " Bolt", "A-1", ""} << QStringList{"10.00", "1.00", "1.00", "1.00"}
        << QStringList{"12.50", "1.00", "1.00", "1.00"};

    form = baseForm();
    form.lines = {row("Machining", "P", "a", 1, money("1234.5")),
                  row("Machining", "P", "b", 2, money("56.8438")),
                  row("Machining", "P", "c", 3, money("-12"))};
    QTest::newRow("Cost: plain, 2 decimals or 4")
        << form << "C" << plainHeader << QStringList{"Machining", "Machining", "Machining"}
        << QStringList{"P a", "P b", "P c"} << QStringList{"1.00", "2.00", "3.00"}
        << QStringList{"1234.50", "56.8438", "-12.00"};

    form = baseForm();
    form.lines = {row("Machining", "P", "a", 1234.5, money("1234.5"))};
    QTest::newRow("Cost and Quantity under a '.'-grouping locale")
        << form << "de_DE" << plainHeader << QStringList{"Machining"} << QStringList{"P a"}
        << QStringList{"1234.50"} << QStringList{"1234.50"};

    form = baseForm();
    form.invoiceDateChosen = true;
    form.invoiceDate = QDate(2024, 5, 2);
    form.dueDateChosen = true;
    form.dueDate = QDate(2024, 6, 1);
    form.invoiceNumber = QStringLiteral("AP-5531");
    QTest::newRow("invoice date, due date, reference")
        << form << "C"
        << QStringList{"TxnDate=2024-05-02", "DueDate=2024-06-01", "RefNumber=AP-5531", "ItemLineAdd=!"}
        << QStringList{} << QStringList{} << QStringList{} << QStringList{};

    form = baseForm();
    form.invoiceDateChosen = false;
    form.invoiceDate = QDate(2024, 5, 2);
    form.dueDateChosen = false; // the vendor's terms
    form.dueDate = QDate(2024, 6, 1);
    QTest::newRow("dates shown but not chosen")
        << form << "C" << plainHeader << QStringList{} << QStringList{} << QStringList{} << QStringList{};

    form = baseForm();
    form.invoiceDateChosen = true;
    form.dueDateChosen = true;
    QTest::newRow("chosen but empty dates")
        << form << "C" << QStringList{"TxnDate=2024-07-15", "DueDate=!"} << QStringList{} << QStringList{}
        << QStringList{} << QStringList{};

    form = baseForm();
    form.lines = {row("Outside Processing", "P-10", "Anodize clear", std::nullopt, std::nullopt)};
    form.charges = {row("", "", "Miscellaneous Charges", 1, money("5"), false),
                    row("Freight", "", "Freight Charges", 1, money("38.4")),
                    row("", "", "Crating", 1, money("20"))};
    QTest::newRow("charges after lines; a charge without item; empty quantity and price")
        << form << "C" << plainHeader << QStringList{"Outside Processing", "Freight", "!"}
        << QStringList{"P-10 Anodize clear", " Freight Charges", " Crating"}
        << QStringList{"!", "1.00", "1.00"} << QStringList{"!", "38.40", "20.00"};

    form = baseForm();
    form.vendor = QStringLiteral("Bob's <Tool> & Die");
    form.lines = {row("Bob's Part", "A&B", "<x>", 1, money("1"))};
    QTest::newRow("escaped by the builder alone")
        << form << "C" << QStringList{"VendorRef/FullName=Bob's <Tool> & Die"} << QStringList{"Bob's Part"}
        << QStringList{"A&B <x>"} << QStringList{"1.00"} << QStringList{"1.00"};
}

void TestBillExchange::writer() {
    QFETCH(BillForm, form);
    QFETCH(QString, locale);
    QFETCH(QStringList, header);
    QFETCH(QStringList, items);
    QFETCH(QStringList, descs);
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, costs);
    QLocale::setDefault(QLocale(locale));

    XMLBuilder builder;
    WriteBillAdd(builder, form, kToday);
    QVERIFY(builder.isComplete());
    const std::optional<XmlElement> tree = parsed(builder.GetXML());
    QVERIFY2(tree, qPrintable(builder.GetXML()));
    const XmlElement *rq = tree->child(u"QBXMLMsgsRq");
    QVERIFY(rq);
    QCOMPARE(rq->attribute(u"onError"), std::optional<QString>(QStringLiteral("stopOnError")));
    const XmlElement *request = rq->child(u"BillAddRq");
    QVERIFY(request);
    QVERIFY(request->attributes.isEmpty());
    const XmlElement *add = request->child(u"BillAdd");
    QVERIFY(add);
    for (const QString &line : header) {
        const qsizetype eq = line.indexOf(u'=');
        bool found = false;
        const QString text = add->textAt(line.left(eq), &found);
        if (line.mid(eq + 1) == QLatin1String("!")) {
            QVERIFY2(!found, qPrintable(line));
        } else {
            QVERIFY2(found, qPrintable(line));
            QCOMPARE(text, line.mid(eq + 1));
        }
    }
    QCOMPARE(lineTexts(*add, QStringLiteral("ItemRef/FullName")), items);
    QCOMPARE(lineTexts(*add, QStringLiteral("Desc")), descs);
    QCOMPARE(lineTexts(*add, QStringLiteral("Quantity")), quantities);
    QCOMPARE(lineTexts(*add, QStringLiteral("Cost")), costs);
    if (form.vendor.contains(u'&'))
        QVERIFY(builder.GetXML().contains(QStringLiteral("&lt;Tool&gt; &amp; Die")));
}

void TestBillExchange::checks_data() {
    QTest::addColumn<BillForm>("form");
    QTest::addColumn<QString>("title"); // empty: the bill may go

    BillForm form = baseForm();
    form.vendor.clear();
    QTest::newRow("no vendor") << form << "Nothing Selected";
    form = baseForm();
    form.orderText.clear();
    QTest::newRow("no order") << form << "Nothing Selected";
    form = baseForm();
    form.lines = {row("", "P", "d", 1, money("1"))};
    QTest::newRow("ticked line without item") << form << "Select Item Type";
    form.lines = {row("", "P", "d", 0, money("1"))};
    QTest::newRow("the item comes before the quantity") << form << "Select Item Type";
    form.lines = {row("", "P", "d", 1, money("1"), false)};
    form.charges = {row("", "", "Freight Charges", 1, money("1"))};
    QTest::newRow("unticked line and charge without item") << form << "";
    form.lines = {row("Machining", "P", "d", 0.0, money("1"))};
    form.charges.clear();
    QTest::newRow("zero quantity, shown 0.00") << form << "Zero Quantity";
    form.lines = {row("Machining", "P", "d", 0.004, money("1"))};
    QTest::newRow("a quantity that shows as 0.00") << form << "Zero Quantity";
    form.lines = {row("Machining", "P", "d", std::nullopt, money("1"))};
    QTest::newRow("empty quantity is no zero") << form << "";
    form.lines = {row("Machining", "P", "d", 0.0, money("1"), false)};
    QTest::newRow("unticked zero") << form << "";
    form.lines.clear();
    form.charges = {row("Freight", "", "Freight Charges", 0.0, money("1"))};
    QTest::newRow("ticked charge of zero") << form << "Zero Quantity";
}

void TestBillExchange::checks() {
    QFETCH(BillForm, form);
    QFETCH(QString, title);
    const std::optional<ExchangeMessage> refused = CheckBill(form);
    QCOMPARE(refused ? refused->title : QString(), title);
    if (title == QLatin1String("Select Item Type"))
        QCOMPARE(refused->text, QStringLiteral("Please select an item type for each line item."));
    if (title == QLatin1String("Zero Quantity"))
        QCOMPARE(refused->text,
                 QStringLiteral(
                     "One or more of the received quantities is zero. Please enter the correct quantity."));
    if (title == QLatin1String("Nothing Selected"))
        QCOMPARE(refused->text, QStringLiteral("Please select a company and PO."));
}

// ----- The lists -----

void TestBillExchange::orderLines() {
    for (const auto &[order, vendor, company] : {std::tuple{112, 3, "Acme Plating"},
                                                 {100, 3, "Acme Plating"},
                                                 {113, 4, "Baker Tool"},
                                                 {114, 3, "Acme Plating"}})
        m_folder->exec(
            QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company) VALUES (?, ?, ?)"),
            {order, vendor, QString::fromLatin1(company)});
    const QString insert = QStringLiteral("INSERT INTO POItem (ItemKey, PONumber, ItemNumber, PartNumber, "
                                          "Description, UnitPrice, ReceivedQuantity) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
    m_folder->exec(insert, {"112-2", 112, 2, "P-11", "Anodize black", 3.1, 0});
    m_folder->exec(insert, {"112-1", 112, 1, "P-10", "Anodize clear", 2.75, 200});
    m_folder->exec(insert, {"1120-1", 1120, 1, "X", "Another order", 1, 1});
    m_folder->exec(insert,
                   {"112-3", 112, 3, "P-12", "Not received", 1.5, QVariant(QMetaType(QMetaType::Double))});

    QString error;
    const std::optional<QList<BillVendor>> vendors = BillVendors(m_folder->db(), &error);
    QVERIFY2(vendors, qPrintable(error));
    QCOMPARE(vendors->size(), 2);
    QCOMPARE(vendors->at(0).company, QStringLiteral("Acme Plating"));
    QCOMPARE(vendors->at(0).vendorId, qint64(3));
    QCOMPARE(vendors->at(1).company, QStringLiteral("Baker Tool"));
    QCOMPARE(BillOrders(m_folder->db(), 3, &error), std::optional(QList<qint64>{114, 112, 100}));

    const std::optional<QList<OrderLine>> lines = BillOrderLines(m_folder->db(), 112, &error);
    QVERIFY2(lines, qPrintable(error));
    QCOMPARE(lines->size(), 3);
    QCOMPARE(lines->at(0).partNumber, QStringLiteral("P-10"));
    QCOMPARE(lines->at(0).receivedQuantity, std::optional<double>(200));
    QCOMPARE(lines->at(0).unitPrice, money("2.75"));
    QCOMPARE(lines->at(1).description, QStringLiteral("Anodize black"));
    QCOMPARE(lines->at(1).receivedQuantity, std::optional<double>(0));
    QVERIFY(!lines->at(2).receivedQuantity);
    QCOMPARE(BillOrderLines(m_folder->db(), 11, &error)->size(), 0);
}

// ----- The answer -----

void TestBillExchange::reader_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");    // of the box; empty: none
    QTest::addColumn<QString>("text");     // of the box, or its start
    QTest::addColumn<QStringList>("rows"); // description|quantity

    const QString two = billRet(lineRet("<Desc>P-10 Anodize clear</Desc><Quantity>200.00</Quantity>") +
                                lineRet("<Desc> Freight Charges</Desc><Quantity>1.00</Quantity>"));
    const int recorded = int(BillReading::Kind::Recorded);
    QTest::newRow("0") << answerOf("0", "Info", two) << recorded << ""
                       << "" << QStringList{"P-10 Anodize clear|200", " Freight Charges|1"};
    QTest::newRow("warning records, says nothing")
        << answerOf("530", "Warning", two, "Something to know") << recorded << ""
        << "" << QStringList{"P-10 Anodize clear|200", " Freight Charges|1"};
    QTest::newRow("lines without Desc or Quantity")
        << answerOf("0", "Info",
                    billRet(lineRet("<Amount>1.00</Amount>") + lineRet("<Desc></Desc>") +
                            lineRet("<Quantity>3.00</Quantity>") + lineRet("<Quantity></Quantity>")))
        << recorded << ""
        << "" << QStringList{"|", "|3"};
    QTest::newRow("error") << answerOf("3020", "Error", "", "There was an error when converting")
                           << int(BillReading::Kind::Refused) << "Error from QuickBooks"
                           << "There was an error when converting" << QStringList{};
    QTest::newRow("3180") << answerOf("3180", "Error", "", "The bill has no lines.")
                          << int(BillReading::Kind::Refused) << "Nothing Selected"
                          << "No vendor records where selected." << QStringList{};
    QTest::newRow("3140") << answerOf("3140", "Error", "", "There is an invalid reference")
                          << int(BillReading::Kind::VendorUnknown) << ""
                          << "" << QStringList{};
    QTest::newRow("unreadable") << QStringLiteral("<QBXML><QBXMLMsgsRs>")
                                << int(BillReading::Kind::Unreadable) << "Error"
                                << "The accounting package's answer to the bill could not be read"
                                << QStringList{};
    QTest::newRow("empty") << QString() << int(BillReading::Kind::Unreadable) << "Error"
                           << "The accounting package's answer to the bill could not be read"
                           << QStringList{};
    QTest::newRow("no bill answer in it")
        << QStringLiteral("<QBXML><QBXMLMsgsRs/></QBXML>") << int(BillReading::Kind::Unreadable) << "Error"
        << "The accounting package's answer to the bill could not be read" << QStringList{};
}

void TestBillExchange::reader() {
    QFETCH(QString, answer);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    const BillReading reading = ReadBillResponse(m_folder->db(), answer, 112, kToday);
    QCOMPARE(int(reading.kind), kind);
    QCOMPARE(reading.message.title, title);
    if (text.isEmpty())
        QVERIFY2(reading.message.isEmpty(), qPrintable(reading.message.text));
    else
        QVERIFY2(reading.message.text.startsWith(text), qPrintable(reading.message.text));
    QStringList got;
    for (const auto &[description, quantity] : sentRows())
        got.append(description + u'|' +
                   (quantity.isNull() ? QString() : QString::number(quantity.toDouble())));
    QCOMPARE(got, rows);
}

void TestBillExchange::readerInsertFails() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SentAP"), QStringLiteral("INSERT"),
                          QStringLiteral("The second line is refused."),
                          QStringLiteral("NEW.Description = 'second'"), &error),
             qPrintable(error));
    const QString answer = answerOf("0", "Info",
                                    billRet(lineRet("<Desc>first</Desc><Quantity>1.00</Quantity>") +
                                            lineRet("<Desc>second</Desc>") + lineRet("<Desc>third</Desc>")));
    const BillReading reading = ReadBillResponse(m_folder->db(), answer, 112, kToday);
    QCOMPARE(reading.kind, BillReading::Kind::NotRecorded);
    QCOMPARE(reading.message.title, QStringLiteral("Error"));
    QVERIFY2(
        reading.message.text.startsWith(QStringLiteral("The accounting package holds the bill AP-5531, but")),
        qPrintable(reading.message.text));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM SentAP")).toInt(), 0);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SentAP")));

    // Without a reference the package's own number names it.
    QVERIFY(RefuseWrites(m_folder->db(), QStringLiteral("SentAP"), QStringLiteral("INSERT"),
                         QStringLiteral("No.")));
    const BillReading unnamed = ReadBillResponse(
        m_folder->db(), answerOf("0", "Info", billRet(lineRet("<Desc>x</Desc>"), QString())), 112, kToday);
    QVERIFY2(unnamed.message.text.contains(QStringLiteral("Bill-00000001")),
             qPrintable(unnamed.message.text));
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SentAP")));
}

// ----- Whole sendings -----

void TestBillExchange::sending_data() {
    QTest::addColumn<bool>("vendorInPackage");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("ruleKind");
    QTest::addColumn<QString>("ruleRequest");
    QTest::addColumn<QString>("ruleCode");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("bills");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("qbSent");

    const QString op = QStringLiteral("Outside Processing");
    const int ok = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;
    // clang-format off
    QTest::newRow("accepted") << true << op << true << "" << "" << "" << QList<int>{} << QStringList{"Success"} << 1 << 1 << 0;
    QTest::newRow("warning") << true << op << true << "warn" << "BillAddRq" << "530" << QList<int>{} << QStringList{"Success"} << 1 << 1 << 0;
    QTest::newRow("error") << true << op << true << "status" << "BillAddRq" << "3020" << QList<int>{} << QStringList{"Error from QuickBooks"} << 0 << 0 << 0;
    QTest::newRow("3180: nothing ticked") << true << op << false << "" << "" << "" << QList<int>{} << QStringList{"Nothing Selected"} << 0 << 0 << 0;
    QTest::newRow("unreachable") << true << op << true << "connect" << "" << "" << QList<int>{} << QStringList{"Quickbooks not Open"} << 0 << 0 << 0;
    QTest::newRow("no answer") << true << op << true << "process" << "BillAddRq" << "" << QList<int>{} << QStringList{"Error"} << 0 << 0 << 0;
    QTest::newRow("unreadable answer") << true << op << true << "garble" << "BillAddRq" << "" << QList<int>{} << QStringList{"Error"} << -1 << 0 << 0;
    QTest::newRow("3140, OK") << false << op << true << "" << "" << "" << QList<int>{ok} << QStringList{"Data Error", "Success"} << 1 << 1 << 1;
    QTest::newRow("3140, Cancel") << false << op << true << "" << "" << "" << QList<int>{cancel} << QStringList{"Data Error"} << 0 << 0 << 0;
    QTest::newRow("3140 twice: an item the package lacks")
        << true << "Polishing" << true << "" << "" << "" << QList<int>{ok, ok}
        << QStringList{"Data Error", "Company already exists", "Error from QuickBooks"} << 0 << 0 << 1;
    QTest::newRow("3140, the add refused")
        << false << op << true << "status" << "VendorAddRq" << "3000" << QList<int>{ok}
        << QStringList{"Data Error", "Error from QuickBooks"} << 0 << 0 << 0;
    QTest::newRow("3140, package gone at the add")
        << false << op << true << "connect" << "" << "" << QList<int>{ok}
        << QStringList{"Data Error", "Quickbooks not Open"} << 0 << 0 << 0;
    // clang-format on
}

void TestBillExchange::sending() {
    QFETCH(bool, vendorInPackage);
    QFETCH(QString, item);
    QFETCH(bool, ticked);
    QFETCH(QString, ruleKind);
    QFETCH(QString, ruleRequest);
    QFETCH(QString, ruleCode);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, titles);
    QFETCH(int, bills);
    QFETCH(int, recorded);
    QFETCH(int, qbSent);

    const qint64 vendor = addVendor(QStringLiteral("Kent Steel"));
    if (vendorInPackage)
        m_ledger->exec(QStringLiteral("INSERT INTO Vendor (Name) VALUES ('Kent Steel')"));
    if (!ruleKind.isEmpty()) {
        // "connect" fires from the second connection on when the vendor's add meets it.
        const int after = ruleKind == QLatin1String("connect") && !vendorInPackage ? 1 : 0;
        m_ledger->addFailRule(
            ruleKind, ruleRequest, after, 0, ruleCode.isEmpty() ? QStringLiteral("3000") : ruleCode,
            ruleKind == QLatin1String("warn") ? QStringLiteral("Warning") : QStringLiteral("Error"));
    }
    BillForm form = baseForm();
    form.vendor = QStringLiteral("Kent Steel");
    form.vendorId = vendor;
    form.invoiceNumber = QStringLiteral("K-1");
    form.lines = {row(item, "P-10", "Anodize clear", 200, money("2.75"), ticked)};

    MessageRecorder recorder;
    for (const int answer : answers)
        recorder.answer(QMessageBox::StandardButton(answer));
    QbxmlExchange exchange(ExchangeWindows::Payables);
    const BillSendReport report = SendBill(
        m_folder->db(), exchange, form,
        [](const ExchangeMessage &message) {
            const QMessageBox::StandardButtons buttons = message.buttons == ExchangeMessage::Buttons::OkCancel
                                                             ? QMessageBox::Ok | QMessageBox::Cancel
                                                             : QMessageBox::Ok;
            return ShowMessage(message.text, QMessageBox::NoIcon, buttons, message.title) == QMessageBox::Ok;
        },
        kToday);

    QStringList shown;
    for (const MessageRequest &box : recorder.shown())
        shown.append(box.title);
    QCOMPARE(shown, titles);
    if (titles.contains(QStringLiteral("Data Error")))
        QCOMPARE(recorder.shown().first().text,
                 QStringLiteral("Vendor not found in Quickbooks Database. Add?"));
    if (titles.last() == QLatin1String("Success"))
        QCOMPARE(recorder.last().text, QStringLiteral("Successfully sent to Quickbooks."));
    if (item == QLatin1String("Polishing"))
        QCOMPARE(recorder.last().text,
                 QStringLiteral("There is an invalid reference to the item \"Polishing\"."));
    if (bills >= 0)
        QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Bill")).toInt(), bills);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM SentAP")).toInt(), recorded);
    QCOMPARE(report.recorded, recorded);
    QCOMPARE(report.sent, titles.last() == QLatin1String("Success"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent FROM Vendor WHERE VendID = ?"), {vendor}).toInt(),
             qbSent);
    // Nothing is asked of the package without a session that ends.
    QCOMPARE(m_ledger->openSessions(), 0);
}

void TestBillExchange::vendorAddStyle() {
    // No address lines and terms the shop has no row of: the address is the company name alone, and
    // the terms go without their days.
    const qint64 vendor = addVendor(QStringLiteral("Kent Steel"), QStringLiteral("Net 45"));
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Payables);
    QVERIFY(AddBillVendor(m_folder->db(), exchange, vendor, [](const ExchangeMessage &message) {
        return ShowMessage(message.text, QMessageBox::NoIcon, QMessageBox::Ok, message.title) ==
               QMessageBox::Ok;
    }));
    QVERIFY(recorder.shown().isEmpty());
    QVERIFY(exchange.requestText().contains(QStringLiteral("<VendorAddRq requestID=\"\">")));
    QSqlQuery held = m_ledger->exec(QStringLiteral(
        "SELECT v.Addr1, v.Addr2, t.Name, t.StdDueDays FROM Vendor v JOIN Terms t ON t.ID = v.TermsID "
        "WHERE v.Name = 'Kent Steel'"));
    QVERIFY(held.next());
    QCOMPARE(held.value(0).toString(), QStringLiteral("Kent Steel"));
    QVERIFY(held.value(1).isNull());
    QCOMPARE(held.value(2).toString(), QStringLiteral("Net 45"));
    QVERIFY(held.value(3).isNull());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT QBSent FROM Vendor WHERE VendID = ?"), {vendor}).toInt(),
             1);
}

QTEST_MAIN(TestBillExchange)
#include "tst_billexchange.moc"
