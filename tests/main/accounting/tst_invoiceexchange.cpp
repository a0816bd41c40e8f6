// The invoice exchange without its window: the request as the package reads it, the terms that go
// before it, and the reading and recording of the package's answers, against the local package
// with its fail rules.
#include "ExchangeMessages.h"
#include "InvoiceExchange.h"
#include "MessageRecorder.h"
#include "StoredDate.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QtTest>

#include <memory>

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

QStringList shownTitles(const MessageRecorder &recorder) {
    QStringList shown;
    for (const MessageRequest &request : recorder.shown())
        shown.append(request.title);
    return shown;
}

// A line from "ticked|item|part|description|quantity|rate"; an empty number is an empty cell.
InvoiceLine line(const QString &cells) {
    const QStringList c = cells.split(u'|');
    InvoiceLine l;
    l.ticked = c.value(0) == QLatin1String("1");
    l.item = c.value(1);
    l.partNo = c.value(2);
    l.description = c.value(3);
    if (!c.value(4).isEmpty())
        l.quantity = c.value(4).toDouble();
    if (!c.value(5).isEmpty())
        l.rate = Money::parse(c.value(5), QLocale::c());
    return l;
}

// An answer holding one InvoiceAddRs with those attributes around the rets; without attributes, the
// rets alone.
QString invoiceAnswer(const QString &attributes, const QString &rets) {
    const QString body = attributes.isEmpty()
                             ? rets
                             : QStringLiteral("<InvoiceAddRs %1>%2</InvoiceAddRs>").arg(attributes, rets);
    return QStringLiteral("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>%1</QBXMLMsgsRs></QBXML>").arg(body);
}

QString status(const QString &code, const QString &severity, const QString &message = QStringLiteral("m")) {
    return QStringLiteral("statusCode=\"%1\" statusSeverity=\"%2\" statusMessage=\"%3\"")
        .arg(code, severity, message);
}

// The rets of an invoice with its memo nested that many levels deep, written out in full.
QString nestedRets(int levels) {
    return QStringLiteral("<InvoiceRet><RefNumber>147</RefNumber>") +
           QStringLiteral("<Memo>").repeated(levels) + QStringLiteral("</Memo>").repeated(levels) +
           QStringLiteral("</InvoiceRet>");
}

const QString kTwoLines = QStringLiteral(
    "<InvoiceRet><RefNumber>147</RefNumber><InvoiceLineRet><Desc>A-1 Bolt</Desc><Quantity>10</Quantity>"
    "</InvoiceLineRet><InvoiceLineRet><Desc>Freight</Desc></InvoiceLineRet></InvoiceRet>");
} // namespace

Q_DECLARE_METATYPE(InvoiceAnswer::Kind)
Q_DECLARE_METATYPE(InvoiceLineStatus)

class TestInvoiceExchange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writer_data();
    void writer();
    void lineStatus_data();
    void lineStatus();
    void termsBeforeInvoice_data();
    void termsBeforeInvoice();
    void reader_data();
    void reader();
    void sending_data();
    void sending();
    void recordingFailsOnSecondLine();

private:
    qint64 addCustomer(const QVariant &terms, const QVariant &fob) const;
    InvoiceDraft twoJobs(qint64 custId) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
};

void TestInvoiceExchange::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
}

void TestInvoiceExchange::cleanup() {
    QLocale::setDefault(QLocale::c());
    m_ledger.reset();
    m_folder.reset();
}

qint64 TestInvoiceExchange::addCustomer(const QVariant &terms, const QVariant &fob) const {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO Customer (Company, BillAddress1, BillAddress2, Terms, FOB, QBSent) VALUES "
            "('Miller & Hart', '12 Dock St', 'Unit 4', ?, ?, 0)"),
        {terms, fob}, QStringLiteral("CustID"));
}

InvoiceDraft TestInvoiceExchange::twoJobs(qint64 custId) const {
    InvoiceDraft draft;
    draft.custId = custId;
    draft.po = QStringLiteral("PO-7781");
    draft.jobLines = {line("1|Machining|A-1|Bolt|10|12.5"), line("1|Machining|B-2|Bracket|4|1234.5")};
    return draft;
}

// ----- The request -----

void TestInvoiceExchange::writer_data() {
    QTest::addColumn<QStringList>("jobs");
    QTest::addColumn<QString>("optional");
    QTest::addColumn<bool>("termsRef");
    // path=value under InvoiceAdd, L<n>/path for the n-th line; =! must be missing.
    QTest::addColumn<QStringList>("expected");

    const QString none = QStringLiteral("0|||||");
    QTest::newRow("header") << QStringList{"1|Machining|A-1|Bolt|10|12.5"} << none << true
                            << QStringList{"CustomerRef/FullName=Miller & Hart",
                                           "BillAddress/Addr1=Miller & Hart",
                                           "BillAddress/Addr2=12 Dock St",
                                           "BillAddress/City=!",
                                           "ShipAddress/Addr1=Miller & Hart",
                                           "ShipAddress/Addr2=!",
                                           "PONumber=PO-7781",
                                           "TermsRef/FullName=Net 30",
                                           "FOB=Origin"};
    QTest::newRow("no terms reference") << QStringList{"1|Machining|A-1|Bolt|10|12.5"} << none << false
                                        << QStringList{"TermsRef=!", "FOB=Origin"};
    QTest::newRow("job line, part and description")
        << QStringList{"1|Machining|A-1|Bolt|10|12.5"} << none << true
        << QStringList{"L0/ItemRef/FullName=Machining", "L0/Desc=A-1 Bolt", "L0/Quantity=10.00",
                       "L0/Rate=12.50"};
    QTest::newRow("job line, description only")
        << QStringList{"1|Machining||Bolt|10|12.5"} << none << true << QStringList{"L0/Desc= Bolt"};
    QTest::newRow("job line, part only")
        << QStringList{"1|Machining|A-1||10|12.5"} << none << true << QStringList{"L0/Desc=A-1"};
    QTest::newRow("job line, neither")
        << QStringList{"1|Machining|||10|12.5"} << none << true << QStringList{"L0/Desc=!"};
    QTest::newRow("rate 1234.5") << QStringList{"1|Machining|A|B|4|1234.5"} << none << true
                                 << QStringList{"L0/Rate=1234.50", "L0/Quantity=4.00"};
    QTest::newRow("rate with 4 decimals") << QStringList{"1|Machining|A|B|2.5|56.8438"} << none << true
                                          << QStringList{"L0/Rate=56.8438", "L0/Quantity=2.50"};
    QTest::newRow("negative rate") << QStringList{"1|Machining|A|B|1|-12"} << none << true
                                   << QStringList{"L0/Rate=-12.00"};
    QTest::newRow("empty quantity and rate")
        << QStringList{"1|Machining|A|B||"} << none << true << QStringList{"L0/Quantity=!", "L0/Rate=!"};
    QTest::newRow("zero quantity goes")
        << QStringList{"1|Machining|A|B|0|5"} << none << true << QStringList{"L0/Quantity=0.00"};
    QTest::newRow("optional line, description only")
        << QStringList{} << "1|Freight||Freight|1|45" << true
        << QStringList{"L0/ItemRef/FullName=Freight", "L0/Desc=Freight", "L0/Quantity=1.00", "L0/Rate=45.00",
                       "L1=!"};
    QTest::newRow("optional line, part only")
        << QStringList{} << "1|Freight|P-9||1|45" << true << QStringList{"L0/Desc=P-9"};
    QTest::newRow("optional line, both")
        << QStringList{} << "1|Freight|P-9|Crate|1|45" << true << QStringList{"L0/Desc=P-9 Crate"};
    QTest::newRow("optional line without item")
        << QStringList{} << "1||P-9|Crate|1|45" << true << QStringList{"L0/ItemRef=!", "L0/Desc=P-9 Crate"};
    QTest::newRow("ticked rows only, optional last")
        << QStringList{"0|Machining|A-1|Bolt|10|12.5", "1|Outside Processing|B-2|Bracket|4|1234.5"}
        << "1|Freight||Freight|1|45" << true
        << QStringList{"L0/Desc=B-2 Bracket", "L0/ItemRef/FullName=Outside Processing", "L1/Desc=Freight",
                       "L2=!"};
}

void TestInvoiceExchange::writer() {
    QFETCH(QStringList, jobs);
    QFETCH(QString, optional);
    QFETCH(bool, termsRef);
    QFETCH(QStringList, expected);
    const NameFields customer{{"company", "Miller & Hart"},
                              {"billaddress1", "12 Dock St"},
                              {"billcity", ""},
                              {"terms", "Net 30"},
                              {"fob", "Origin"}};
    InvoiceDraft draft;
    draft.custId = 7;
    draft.po = QStringLiteral("PO-7781");
    for (const QString &job : jobs)
        draft.jobLines.append(line(job));
    draft.optionalLine = line(optional);
    // Numbers go as the package reads them, whatever the user's locale groups with.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    XMLBuilder builder;
    QCOMPARE(WriteInvoiceAdd(builder, customer, draft, termsRef), InvoiceLineStatus::Lines);
    QVERIFY(builder.isComplete());
    const std::optional<XmlElement> tree = parsed(builder.GetXML());
    QVERIFY2(tree, qPrintable(builder.GetXML()));
    const XmlElement *rq =
        tree->child(u"QBXMLMsgsRq") ? tree->child(u"QBXMLMsgsRq")->child(u"InvoiceAddRq") : nullptr;
    QVERIFY(rq);
    QCOMPARE(rq->attribute(u"requestID"), std::optional<QString>(QStringLiteral("1")));
    const XmlElement *add = rq->child(u"InvoiceAdd");
    QVERIFY(add);
    QList<const XmlElement *> lines;
    for (const XmlElement &child : add->children)
        if (child.name == QLatin1String("InvoiceLineAdd"))
            lines.append(&child);
    for (const QString &expectation : expected) {
        const qsizetype eq = expectation.indexOf(u'=');
        QString path = expectation.left(eq);
        const QString value = expectation.mid(eq + 1);
        const XmlElement *base = add;
        if (path.startsWith(u'L')) {
            const qsizetype slash = path.indexOf(u'/');
            const int n = path.mid(1, slash < 0 ? -1 : slash - 1).toInt();
            if (slash < 0) {
                QVERIFY2(value == QLatin1String("!") && lines.size() <= n, qPrintable(expectation));
                continue;
            }
            QVERIFY2(n < lines.size(), qPrintable(expectation));
            base = lines[n];
            path = path.mid(slash + 1);
        }
        bool found = false;
        const QString text = base->textAt(path, &found);
        if (value == QLatin1String("!")) {
            QVERIFY2(!found, qPrintable(expectation));
        } else {
            QVERIFY2(found, qPrintable(expectation));
            QCOMPARE(text, value);
        }
    }
}

void TestInvoiceExchange::lineStatus_data() {
    QTest::addColumn<QStringList>("jobs");
    QTest::addColumn<QString>("optional");
    QTest::addColumn<InvoiceLineStatus>("status");

    QTest::newRow("nothing ticked") << QStringList{"0|Machining|A|B|1|1"} << "0|Freight||F|1|1"
                                    << InvoiceLineStatus::Nothing;
    QTest::newRow("only the optional line")
        << QStringList{"0|Machining|A|B|1|1"} << "1|||F|1|1" << InvoiceLineStatus::Lines;
    QTest::newRow("ticked job without item") << QStringList{"1|Machining|A|B|1|1", "1||C|D|1|1"}
                                             << "1|Freight||F|1|1" << InvoiceLineStatus::MissingItem;
    QTest::newRow("unticked job without item")
        << QStringList{"1|Machining|A|B|1|1", "0||C|D|1|1"} << "0|||||" << InvoiceLineStatus::Lines;
}

void TestInvoiceExchange::lineStatus() {
    QFETCH(QStringList, jobs);
    QFETCH(QString, optional);
    QFETCH(InvoiceLineStatus, status);
    InvoiceDraft draft;
    draft.custId = 1;
    draft.po = QStringLiteral("PO");
    for (const QString &job : jobs)
        draft.jobLines.append(line(job));
    draft.optionalLine = line(optional);
    XMLBuilder builder;
    QCOMPARE(WriteInvoiceAdd(builder, NameFields{{"company", "C"}}, draft, false), status);
    QCOMPARE(builder.isComplete(), status == InvoiceLineStatus::Lines);

    if (status == InvoiceLineStatus::Lines)
        return;
    // Sending says so before anything goes to the package.
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Invoice);
    SendInvoice(m_folder->db(), exchange, draft, answerBox);
    const QMap<InvoiceLineStatus, QStringList> said{
        {InvoiceLineStatus::Nothing, {"No Records were selected."}},
        {InvoiceLineStatus::MissingItem, {"Please select an item type for each invoice line item."}}};
    QCOMPARE(recorder.texts(), said.value(status));
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM RequestLog")).toInt(), 0);
}

// ----- Terms -----

void TestInvoiceExchange::termsBeforeInvoice_data() {
    QTest::addColumn<QVariant>("netDue"); // invalid: no Terms row
    QTest::addColumn<QVariant>("fob");
    QTest::addColumn<QVariant>("stdDueDays");

    QTest::newRow("terms with days") << QVariant(30) << QVariant("Origin") << QVariant(30);
    QTest::newRow("terms without days")
        << QVariant(QMetaType(QMetaType::Int)) << QVariant("Origin") << QVariant();
    QTest::newRow("no Terms row, no FOB")
        << QVariant() << QVariant(QMetaType(QMetaType::QString)) << QVariant();
}

void TestInvoiceExchange::termsBeforeInvoice() {
    QFETCH(QVariant, netDue);
    QFETCH(QVariant, fob);
    QFETCH(QVariant, stdDueDays);
    if (netDue.isValid())
        m_folder->exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', ?)"),
                       {netDue});
    const qint64 custId = addCustomer(QStringLiteral("Net 30"), fob);
    m_ledger->exec(
        QStringLiteral("INSERT INTO Customer (Name, FullName) VALUES ('Miller & Hart', 'Miller & Hart')"));

    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Invoice);
    const InvoiceRun run = SendInvoice(m_folder->db(), exchange, twoJobs(custId), answerBox);
    QCOMPARE(recorder.texts(), QStringList{kInvoiceAddedText});
    QVERIFY(run.added);
    QSqlQuery terms = m_ledger->exec(QStringLiteral("SELECT StdDueDays FROM Terms WHERE Name = 'Net 30'"));
    QVERIFY(terms.next());
    QCOMPARE(terms.value(0).isNull(), !stdDueDays.isValid());
    if (stdDueDays.isValid())
        QCOMPARE(terms.value(0).toInt(), stdDueDays.toInt());
    QSqlQuery invoice = m_ledger->exec(QStringLiteral(
        "SELECT i.FOB, t.Name FROM Invoice i JOIN Terms t ON t.ID = i.TermsID WHERE i.PONumber = 'PO-7781'"));
    QVERIFY(invoice.next());
    QCOMPARE(invoice.value(0).toString(), fob.toString());
    QCOMPARE(invoice.value(1).toString(), QStringLiteral("Net 30"));
}

// ----- The answer -----

void TestInvoiceExchange::reader_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<InvoiceAnswer::Kind>("kind");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("rows");

    using K = InvoiceAnswer::Kind;
    QTest::newRow("0") << invoiceAnswer(status("0", "Info"), kTwoLines) << K::Added << QStringList{} << 2;
    QTest::newRow("warning") << invoiceAnswer(status("530", "Warning"), kTwoLines) << K::Added
                             << QStringList{"Warning from QuickBooks"} << 2;
    QTest::newRow("error") << invoiceAnswer(status("3000", "Error"), QString()) << K::PackageError
                           << QStringList{"Error from QuickBooks"} << 0;
    QTest::newRow("3180") << invoiceAnswer(status("3180", "Error"), QString()) << K::PackageError
                          << QStringList{"Error from QuickBooks"} << 0;
    QTest::newRow("3140") << invoiceAnswer(status("3140", "Error"), QString()) << K::UnknownName
                          << QStringList{} << 0;
    QTest::newRow("other severity") << invoiceAnswer(status("1", "Info"), kTwoLines) << K::Added
                                    << QStringList{} << 2;
    QTest::newRow("not XML") << QStringLiteral("<QBXML><InvoiceAddRs") << K::Unreadable
                             << QStringList{"Error"} << 0;
    QTest::newRow("empty") << QString() << K::Unreadable << QStringList{"Error"} << 0;
    QTest::newRow("no invoice response") << invoiceAnswer(QString(), QStringLiteral("<ItemQueryRs/>"))
                                         << K::Unreadable << QStringList{"Error"} << 0;
    QTest::newRow("no status") << invoiceAnswer(QStringLiteral("a=\"b\""), kTwoLines) << K::Unreadable
                               << QStringList{"Error"} << 0;
    QTest::newRow("10,000 levels deep") << invoiceAnswer(status("0", "Info"), nestedRets(10'000))
                                        << K::Unreadable << QStringList{"Error"} << 0;
    QTest::newRow("1,000,000 levels deep") << invoiceAnswer(status("0", "Info"), nestedRets(1'000'000))
                                           << K::Unreadable << QStringList{"Error"} << 0;
}

void TestInvoiceExchange::reader() {
    QFETCH(QString, answer);
    QFETCH(InvoiceAnswer::Kind, kind);
    QFETCH(QStringList, titles);
    QFETCH(int, rows);
    const QDate day(2026, 3, 4);
    const InvoiceAnswer read = ReadInvoiceAnswer(m_folder->db(), answer, QStringLiteral("PO-7781"), day);
    QCOMPARE(read.kind, kind);
    QStringList said;
    for (const ExchangeMessage &message : read.messages)
        said.append(message.title);
    QCOMPARE(said, titles);
    QCOMPARE(read.recorded, rows);
    QSqlQuery stored = m_folder->exec(QStringLiteral(
        "SELECT POID, InvoiceNo, Description, Quantity, SentDate FROM SentInvoice ORDER BY ID"));
    const QList<QVariantList> expected{{"PO-7781", "147", "A-1 Bolt", 10.0, day},
                                       {"PO-7781", "147", "Freight", QVariant(), day}};
    for (int r = 0; r < rows; ++r) {
        QVERIFY(stored.next());
        for (int c = 0; c < 3; ++c)
            QCOMPARE(stored.value(c).toString(), expected[r][c].toString());
        QCOMPARE(stored.value(3).isNull(), expected[r][3].isNull());
        if (!expected[r][3].isNull())
            QCOMPARE(stored.value(3).toDouble(), expected[r][3].toDouble());
        QCOMPARE(ReadStoredDate(stored.value(4)), day);
    }
    QVERIFY(!stored.next());
}

// ----- Sending against the package -----

void TestInvoiceExchange::sending_data() {
    QTest::addColumn<bool>("customerInPackage");
    QTest::addColumn<QStringList>("rules"); // kind|request|after|times|code
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("qbSent");
    QTest::addColumn<int>("invoiceRequests");

    const QList<int> ok{QMessageBox::Ok};
    QTest::newRow("0") << true << QStringList{} << QList<int>{} << QStringList{"Success"} << 2 << 0 << 1;
    QTest::newRow("warning") << true << QStringList{"warn|InvoiceAddRq|0|0|530"} << QList<int>{}
                             << QStringList{"Warning from QuickBooks", "Success"} << 2 << 0 << 1;
    QTest::newRow("error") << true << QStringList{"status|InvoiceAddRq|0|0|3000"} << QList<int>{}
                           << QStringList{"Error from QuickBooks"} << 0 << 0 << 1;
    QTest::newRow("unreadable") << true << QStringList{"garble|InvoiceAddRq|0|0|0"} << QList<int>{}
                                << QStringList{"Error"} << 0 << 0 << 1;
    QTest::newRow("no answer") << true << QStringList{"process|InvoiceAddRq|0|0|0"} << QList<int>{}
                               << QStringList{"Error"} << 0 << 0 << 1;
    QTest::newRow("unreachable") << true << QStringList{"connect||0|0|0"} << QList<int>{}
                                 << QStringList{"Quickbooks not Open"} << 0 << 0 << 0;
    QTest::newRow("3140, OK") << false << QStringList{} << ok << QStringList{"Data Error", "Success"} << 2
                              << 1 << 2;
    QTest::newRow("3140, Cancel") << false << QStringList{} << QList<int>{QMessageBox::Cancel}
                                  << QStringList{"Data Error"} << 0 << 0 << 1;
    QTest::newRow("3140 twice") << false << QStringList{"status|InvoiceAddRq|1|1|3140"} << ok
                                << QStringList{"Data Error", "Error from QuickBooks"} << 0 << 1 << 2;
    QTest::newRow("3140, add refused") << false << QStringList{"status|CustomerAddRq|0|0|3000"} << ok
                                       << QStringList{"Data Error", "Error from QuickBooks"} << 0 << 0 << 1;
}

void TestInvoiceExchange::sending() {
    QFETCH(bool, customerInPackage);
    QFETCH(QStringList, rules);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, titles);
    QFETCH(int, rows);
    QFETCH(int, qbSent);
    QFETCH(int, invoiceRequests);
    const qint64 custId = addCustomer(QVariant(QMetaType(QMetaType::QString)), QStringLiteral("Origin"));
    if (customerInPackage)
        m_ledger->exec(QStringLiteral(
            "INSERT INTO Customer (Name, FullName) VALUES ('Miller & Hart', 'Miller & Hart')"));
    for (const QString &rule : rules) {
        const QStringList r = rule.split(u'|');
        m_ledger->addFailRule(r[0], r[1], r[2].toInt(), r[3].toInt(), r[4], QStringLiteral("Error"),
                              QStringLiteral("There is an invalid reference to \"Machining\"."));
    }
    MessageRecorder recorder;
    for (const int answer : answers)
        recorder.answer(QMessageBox::StandardButton(answer));
    QbxmlExchange exchange(ExchangeWindows::Invoice);
    const InvoiceRun run = SendInvoice(m_folder->db(), exchange, twoJobs(custId), answerBox);
    QCOMPARE(shownTitles(recorder), titles);
    QCOMPARE(run.added, titles.last() == QLatin1String("Success"));
    if (titles.contains(QStringLiteral("Data Error")))
        QCOMPARE(recorder.shown().first().text, kCustomerNotFoundText);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM SentInvoice")).toInt(), rows);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT QBSent FROM Customer WHERE CustID = ?"), {custId}).toInt(),
        qbSent);
    QCOMPARE(
        m_ledger->scalar(QStringLiteral("SELECT count(*) FROM RequestLog WHERE Request = 'InvoiceAddRq'"))
            .toInt(),
        invoiceRequests);
}

void TestInvoiceExchange::recordingFailsOnSecondLine() {
    const qint64 custId = addCustomer(QVariant(QMetaType(QMetaType::QString)), QStringLiteral("Origin"));
    m_ledger->exec(
        QStringLiteral("INSERT INTO Customer (Name, FullName) VALUES ('Miller & Hart', 'Miller & Hart')"));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SentInvoice"), QStringLiteral("INSERT"),
                          QStringLiteral("no second line"), QStringLiteral("NEW.Description = 'B-2 Bracket'"),
                          &error),
             qPrintable(error));
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Invoice);
    const InvoiceRun run = SendInvoice(m_folder->db(), exchange, twoJobs(custId), answerBox);
    QVERIFY(!run.added);
    QCOMPARE(run.invoiceNo, QStringLiteral("1"));
    QCOMPARE(shownTitles(recorder), QStringList{"Error"});
    QVERIFY2(recorder.last().text.startsWith(QStringLiteral(
                 "The accounting package holds the invoice 1, but none of its lines could be recorded: ")),
             qPrintable(recorder.last().text));
    QVERIFY2(recorder.last().text.contains(QStringLiteral("no second line")),
             qPrintable(recorder.last().text));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT count(*) FROM SentInvoice")).toInt(), 0);
    QCOMPARE(m_ledger->scalar(QStringLiteral("SELECT count(*) FROM Invoice")).toInt(), 1);
}

QTEST_MAIN(TestInvoiceExchange)
#include "tst_invoiceexchange.moc"
