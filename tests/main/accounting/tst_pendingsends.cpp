// Invoices and bills written down before they go: a send cut off after the package took it is
// settled from the package's own query answer (recorded once, or dropped when the package does
// not hold it), and the package's invoice and bill queries.
#include "BillExchange.h"
#include "InvoiceExchange.h"
#include "LocalPackage.h"
#include "MessageRecorder.h"
#include "PendingSends.h"
#include "StoredDate.h"
#include "TestLedger.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "XMLBuilder.h"

#include <QtTest>

#include <memory>

namespace {
bool sayYes(const ExchangeMessage &) {
    return true;
}

InvoiceLine invoiceLine(const QString &part, const QString &description, double quantity, const char *rate) {
    InvoiceLine line;
    line.ticked = true;
    line.item = QStringLiteral("Machining");
    line.partNo = part;
    line.description = description;
    line.quantity = quantity;
    line.rate = Money::parse(QString::fromLatin1(rate), QLocale::c());
    return line;
}

BillRow billRow(const QString &part, const QString &description, double quantity, const char *cost) {
    return {true,     QStringLiteral("Outside Processing"),
            part,     description,
            quantity, Money::parse(QString::fromLatin1(cost), QLocale::c())};
}
} // namespace

Q_DECLARE_METATYPE(SentRecordKind)

class TestPendingSends : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cutOffSendSettled_data();
    void cutOffSendSettled();
    void notInPackageDropped_data();
    void notInPackageDropped();
    void refusedSendLeavesNothing();
    void transactionQueries_data();
    void transactionQueries();

private:
    // Sends one invoice (two lines) or one bill (two lines); true when the package said it added it.
    bool send(SentRecordKind kind);
    int sentRows(SentRecordKind kind) const;
    int pendingRows() const;
    int packageTransactions(SentRecordKind kind) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TestLedger> m_ledger;
    qint64 m_custId = 0;
};

void TestPendingSends::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_ledger = std::make_unique<TestLedger>(*m_folder);
    QVERIFY2(m_ledger->isValid(), qPrintable(m_ledger->error()));
    m_custId =
        m_folder->insert(QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES ('Miller & Hart', 1)"),
                         {}, QStringLiteral("CustID"));
    m_ledger->exec(
        QStringLiteral("INSERT INTO Customer (Name, FullName) VALUES ('Miller & Hart', 'Miller & Hart')"));
    m_ledger->exec(QStringLiteral("INSERT INTO Vendor (Name) VALUES ('Keller Steel')"));
}

void TestPendingSends::cleanup() {
    m_ledger.reset();
    m_folder.reset();
}

bool TestPendingSends::send(SentRecordKind kind) {
    QbxmlExchange exchange(kind == SentRecordKind::Invoice ? ExchangeWindows::Invoice
                                                           : ExchangeWindows::Payables);
    if (kind == SentRecordKind::Invoice) {
        InvoiceDraft draft;
        draft.custId = m_custId;
        draft.po = QStringLiteral("PO-7781");
        draft.jobLines = {invoiceLine(QStringLiteral("A-1"), QStringLiteral("Bolt"), 10, "95"),
                          invoiceLine(QStringLiteral("B-2"), QStringLiteral("Bracket"), 4, "12.5")};
        return SendInvoice(m_folder->db(), exchange, draft, sayYes).added;
    }
    BillForm form;
    form.vendor = QStringLiteral("Keller Steel");
    form.orderText = QStringLiteral("112");
    form.lines = {billRow(QStringLiteral("P-10"), QStringLiteral("Anodize"), 4, "12.25"),
                  billRow(QStringLiteral("P-11"), QStringLiteral("Passivate"), 2, "8")};
    return SendBill(m_folder->db(), exchange, form, sayYes, QDate::currentDate()).sent;
}

int TestPendingSends::sentRows(SentRecordKind kind) const {
    return m_folder->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(SentRecordTable(kind))).toInt();
}

int TestPendingSends::pendingRows() const {
    return m_folder->scalar(QStringLiteral("SELECT count(*) FROM PendingSend")).toInt();
}

int TestPendingSends::packageTransactions(SentRecordKind kind) const {
    return m_ledger
        ->scalar(
            QStringLiteral("SELECT count(*) FROM %1")
                .arg(kind == SentRecordKind::Invoice ? QStringLiteral("Invoice") : QStringLiteral("Bill")))
        .toInt();
}

void TestPendingSends::cutOffSendSettled_data() {
    QTest::addColumn<SentRecordKind>("kind");
    QTest::addColumn<QString>("failure"); // answer lost, record refused
    for (const auto &[name, kind] :
         {std::pair{"invoice", SentRecordKind::Invoice}, std::pair{"bill", SentRecordKind::Payables}})
        for (const char *failure : {"answer lost", "record refused"})
            QTest::addRow("%s, %s", name, failure) << kind << QString::fromLatin1(failure);
}

void TestPendingSends::cutOffSendSettled() {
    QFETCH(SentRecordKind, kind);
    QFETCH(QString, failure);
    const QString table = SentRecordTable(kind);
    {
        MessageRecorder recorder;
        std::optional<ScopedRequestProcessorFactory> losing;
        if (failure == QLatin1String("answer lost"))
            losing.emplace([path = m_folder->path()] { return std::make_unique<AnswerLosingPackage>(path); });
        else
            QVERIFY(
                RefuseWrites(m_folder->db(), table, QStringLiteral("INSERT"), QStringLiteral("disk full")));
        QVERIFY(!send(kind));
        QVERIFY(AllowWrites(m_folder->db(), table));
    }
    // The package holds it, the shop has no record of it, only the pending send.
    QCOMPARE(packageTransactions(kind), 1);
    QCOMPARE(sentRows(kind), 0);
    QCOMPARE(pendingRows(), 2);
    const QString memo = m_ledger
                             ->scalar(QStringLiteral("SELECT Memo FROM %1")
                                          .arg(kind == SentRecordKind::Invoice ? QStringLiteral("Invoice")
                                                                               : QStringLiteral("Bill")))
                             .toString();
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT DISTINCT SendKey FROM PendingSend")).toString(), memo);

    const auto settle = [&] {
        QbxmlExchange exchange(ExchangeWindows::Invoice);
        return kind == SentRecordKind::Invoice ? SettleInvoiceSends(m_folder->db(), exchange)
                                               : SettleBillSends(m_folder->db(), exchange);
    };
    const SettleReport first = settle();
    QCOMPARE(first.recorded.size(), 1);
    QVERIFY(first.dropped.isEmpty());
    QVERIFY(first.unchecked.isEmpty());
    QCOMPARE(pendingRows(), 0);
    QSqlQuery rows = m_folder->exec(
        QStringLiteral("SELECT POID, Description, Quantity, SentDate%1 FROM %2 ORDER BY ID")
            .arg(kind == SentRecordKind::Invoice ? QStringLiteral(", InvoiceNo") : QString(), table));
    const QStringList descriptions = kind == SentRecordKind::Invoice
                                         ? QStringList{"A-1 Bolt", "B-2 Bracket"}
                                         : QStringList{"P-10 Anodize", "P-11 Passivate"};
    const QList<double> quantities =
        kind == SentRecordKind::Invoice ? QList<double>{10, 4} : QList<double>{4, 2};
    for (int i = 0; i < 2; ++i) {
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(),
                 kind == SentRecordKind::Invoice ? QStringLiteral("PO-7781") : QStringLiteral("112"));
        QCOMPARE(rows.value(1).toString(), descriptions[i]);
        QCOMPARE(rows.value(2).toDouble(), quantities[i]);
        QCOMPARE(ReadStoredDate(rows.value(3)), QDate::currentDate());
        if (kind == SentRecordKind::Invoice)
            QCOMPARE(rows.value(4).toString(), QStringLiteral("1"));
    }
    QVERIFY(!rows.next());
    const QString said = SettleMessage(kind, first).text;
    QVERIFY2(said.contains(QLatin1String("In Quickbooks, now recorded as sent:")), qPrintable(said));
    QVERIFY2(
        said.contains(
            QStringLiteral("%1 for %2, PO %3 (2 lines, begun ")
                .arg(kind == SentRecordKind::Invoice ? QStringLiteral("Invoice 1") : QStringLiteral("Bill"),
                     kind == SentRecordKind::Invoice ? QStringLiteral("Miller & Hart")
                                                     : QStringLiteral("Keller Steel"),
                     kind == SentRecordKind::Invoice ? QStringLiteral("PO-7781") : QStringLiteral("112"))),
        qPrintable(said));

    // A second settle finds nothing to do and changes nothing.
    const SettleReport second = settle();
    QVERIFY(second.isEmpty());
    QVERIFY(SettleMessage(kind, second).isEmpty());
    QCOMPARE(sentRows(kind), 2);
    QCOMPARE(packageTransactions(kind), 1);
    // Nothing of the texts is kept on the way.
    QCOMPARE(
        m_ledger->scalar(QStringLiteral("SELECT count(*) FROM RequestLog WHERE Request LIKE '%<%'")).toInt(),
        0);
}

void TestPendingSends::notInPackageDropped_data() {
    QTest::addColumn<SentRecordKind>("kind");
    QTest::newRow("invoice") << SentRecordKind::Invoice;
    QTest::newRow("bill") << SentRecordKind::Payables;
}

void TestPendingSends::notInPackageDropped() {
    QFETCH(SentRecordKind, kind);
    // Cut off before the request went: written down, never sent.
    PendingSend never{kind,
                      {},
                      QStringLiteral("77"),
                      1,
                      QStringLiteral("Acme"),
                      QDate::currentDate(),
                      {},
                      {{QString(), QStringLiteral("A-1 Bolt"), 3.0}}};
    QString error;
    QVERIFY2(RecordPendingSend(m_folder->db(), &never, &error), qPrintable(error));
    // One of the same day that the package holds under another memo is no match.
    QVERIFY(send(kind));
    QCOMPARE(pendingRows(), 1);
    QCOMPARE(sentRows(kind), 2);

    QbxmlExchange exchange(ExchangeWindows::Invoice);
    const SettleReport report = kind == SentRecordKind::Invoice ? SettleInvoiceSends(m_folder->db(), exchange)
                                                                : SettleBillSends(m_folder->db(), exchange);
    QVERIFY(report.recorded.isEmpty());
    QCOMPARE(report.dropped.size(), 1);
    QCOMPARE(pendingRows(), 0);
    QCOMPARE(sentRows(kind), 2);
    const QString said = SettleMessage(kind, report).text;
    QVERIFY2(
        said.contains(
            QStringLiteral("Not in Quickbooks, so not sent (send the %1 again when it is due):\n"
                           "%2 for Acme, PO 77 (1 line, begun ")
                .arg(kind == SentRecordKind::Invoice ? QStringLiteral("invoice") : QStringLiteral("bill"),
                     kind == SentRecordKind::Invoice ? QStringLiteral("Invoice") : QStringLiteral("Bill"))),
        qPrintable(said));
}

void TestPendingSends::refusedSendLeavesNothing() {
    // The package refuses the invoice: nothing pending stays for a settle to find.
    m_ledger->addFailRule(QStringLiteral("status"), QStringLiteral("InvoiceAddRq"));
    QVERIFY(!send(SentRecordKind::Invoice));
    QCOMPARE(packageTransactions(SentRecordKind::Invoice), 0);
    QCOMPARE(pendingRows(), 0);
    // Nor for a package that cannot be reached.
    m_ledger->addFailRule(QStringLiteral("connect"));
    QVERIFY(!send(SentRecordKind::Payables));
    QCOMPARE(pendingRows(), 0);
}

void TestPendingSends::transactionQueries_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("found"); // each Ret's Memo, then whether it has lines

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    QTest::newRow("invoices of the day with lines")
        << QStringLiteral("<InvoiceQueryRq><TxnDateRangeFilter><FromTxnDate>%1</FromTxnDate><ToTxnDate>%1"
                          "</ToTxnDate></TxnDateRangeFilter><IncludeLineItems>true</IncludeLineItems>"
                          "</InvoiceQueryRq>")
               .arg(today)
        << "0" << QStringList{"memo-1|lines", "memo-2|lines"};
    QTest::newRow("invoices without lines") << "<InvoiceQueryRq/>"
                                            << "0" << QStringList{"memo-1|", "memo-2|"};
    QTest::newRow("invoices from tomorrow")
        << QStringLiteral("<InvoiceQueryRq><TxnDateRangeFilter><FromTxnDate>%1</FromTxnDate>"
                          "</TxnDateRangeFilter></InvoiceQueryRq>")
               .arg(tomorrow)
        << "1" << QStringList{};
    QTest::newRow("invoice by number") << "<InvoiceQueryRq><RefNumber>2</RefNumber></InvoiceQueryRq>"
                                       << "0" << QStringList{"memo-2|"};
    QTest::newRow("invoice by TxnID")
        << "<InvoiceQueryRq><TxnID>Invoice-00000001</TxnID><IncludeLineItems>1</IncludeLineItems>"
           "</InvoiceQueryRq>"
        << "0" << QStringList{"memo-1|lines"};
    QTest::newRow("invoices of a customer")
        << "<InvoiceQueryRq><EntityFilter><FullName>miller &amp; hart</FullName></EntityFilter>"
           "<MaxReturned>1</MaxReturned></InvoiceQueryRq>"
        << "0" << QStringList{"memo-1|"};
    QTest::newRow("a day that is none")
        << "<InvoiceQueryRq><TxnDateRangeFilter><FromTxnDate>19.12.2026</FromTxnDate></TxnDateRangeFilter>"
           "</InvoiceQueryRq>"
        << "3020" << QStringList{};
    QTest::newRow("bills with lines")
        << "<BillQueryRq><IncludeLineItems>true</IncludeLineItems></BillQueryRq>"
        << "0" << QStringList{"memo-3|lines"};
    QTest::newRow("bills of another vendor")
        << "<BillQueryRq><EntityFilter><FullName>Nobody</FullName></EntityFilter></BillQueryRq>"
        << "1" << QStringList{};
}

void TestPendingSends::transactionQueries() {
    QFETCH(QString, body);
    QFETCH(QString, code);
    QFETCH(QStringList, found);
    QbxmlExchange exchange(ExchangeWindows::Invoice);
    const auto ask = [&exchange](const QString &element) {
        XMLBuilder builder;
        StartRequest(builder);
        WriteXmlTree(builder, *ReadXmlTree(element));
        EndRequest(builder);
        return exchange.SendRequest(builder).outcome;
    };
    for (const QString &add :
         {QStringLiteral(
              "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Miller &amp; Hart</FullName></CustomerRef>"
              "<Memo>memo-1</Memo><InvoiceLineAdd><Desc>A</Desc><Quantity>1</Quantity><Rate>2</Rate>"
              "</InvoiceLineAdd></InvoiceAdd></InvoiceAddRq>"),
          QStringLiteral(
              "<InvoiceAddRq><InvoiceAdd><CustomerRef><FullName>Miller &amp; Hart</FullName></CustomerRef>"
              "<Memo>memo-2</Memo><InvoiceLineAdd><Desc>B</Desc></InvoiceLineAdd></InvoiceAdd>"
              "</InvoiceAddRq>"),
          QStringLiteral(
              "<BillAddRq><BillAdd><VendorRef><FullName>Keller Steel</FullName></VendorRef>"
              "<Memo>memo-3</Memo><ItemLineAdd><Desc>C</Desc></ItemLineAdd></BillAdd></BillAddRq>")}) {
        QCOMPARE(int(ask(add)), int(ExchangeOutcome::Answered));
        QVERIFY2(exchange.responseText().contains(QLatin1String("statusCode=\"0\"")),
                 qPrintable(exchange.responseText()));
    }
    QCOMPARE(int(ask(body)), int(ExchangeOutcome::Answered));
    const QString name = ReadXmlTree(body)->name;
    const bool invoices = name == QLatin1String("InvoiceQueryRq");
    const std::optional<QList<ResponseElement>> responses =
        ReadResponseElements(exchange.responseText(), invoices ? u"InvoiceQueryRs" : u"BillQueryRs");
    QVERIFY(responses && responses->size() == 1);
    QCOMPARE(responses->first().statusCode, code);
    QStringList rets;
    for (const XmlElement &ret : responses->first().element.children)
        rets.append(
            ret.textAt(u"Memo") + u'|' +
            (ret.child(invoices ? u"InvoiceLineRet" : u"ItemLineRet") ? QStringLiteral("lines") : QString()));
    QCOMPARE(rets, found);
}

QTEST_MAIN(TestPendingSends)
#include "tst_pendingsends.moc"
