// The exchange with a package that fails where the test says: which calls it gets (a begun session
// ended and an open connection closed whatever failed), the outcome, the one box, the marker and
// the window's closing; and the reading of add answers, box by box.
#include "AddResponseReader.h"
#include "ExchangeMessages.h"
#include "MessageRecorder.h"
#include "QbxmlExchange.h"
#include "WaitCursor.h"

#include <QtTest>

namespace {
// A processor that writes down its calls and fails the one named.
class RecordingProcessor : public RequestProcessor {
public:
    RecordingProcessor(QStringList *calls, QString failAt, QString answer)
        : m_calls(calls), m_failAt(std::move(failAt)), m_answer(std::move(answer)) {}

    ProcessorReply OpenConnection(const QString &id, const QString &name) override {
        return call(QStringLiteral("OpenConnection %1 %2").arg(id, name), QStringLiteral("OpenConnection"));
    }
    ProcessorReply BeginSession(const QString &file, int mode) override {
        return call(QStringLiteral("BeginSession '%1' %2").arg(file).arg(mode),
                    QStringLiteral("BeginSession"), QStringLiteral("T-1"));
    }
    ProcessorReply ProcessRequest(const QString &ticket, const QString &request) override {
        Q_UNUSED(request)
        return call(QStringLiteral("ProcessRequest %1").arg(ticket), QStringLiteral("ProcessRequest"),
                    m_answer);
    }
    ProcessorReply EndSession(const QString &ticket) override {
        return call(QStringLiteral("EndSession %1").arg(ticket), QStringLiteral("EndSession"));
    }
    ProcessorReply CloseConnection() override {
        return call(QStringLiteral("CloseConnection"), QStringLiteral("CloseConnection"));
    }

private:
    ProcessorReply call(const QString &record, const QString &name, const QString &value = QString()) {
        m_calls->append(record);
        if (name == m_failAt)
            return ProcessorReply::failed(QStringLiteral("%1 failed in the package.").arg(name));
        return ProcessorReply::done(value);
    }

    QStringList *m_calls;
    QString m_failAt;
    QString m_answer;
};

const QString kAnswer =
    QStringLiteral("<QBXML><QBXMLMsgsRs><CustomerQueryRs statusCode=\"1\" "
                   "statusSeverity=\"Info\" statusMessage=\"none\"/></QBXMLMsgsRs></QBXML>");

void customerQuery(XMLBuilder &builder) {
    StartRequest(builder);
    builder.AddAggregateTagOnly(QStringLiteral("CustomerQueryRq"));
    builder.AddEndAggregate(QStringLiteral("CustomerQueryRq"));
    EndRequest(builder);
}

// An answer of response elements {code, severity, message} (an empty code: no status at all).
QString addAnswer(const QString &responseName, const QList<QStringList> &statuses) {
    XmlElement messages(QStringLiteral("QBXMLMsgsRs"));
    for (const QStringList &status : statuses) {
        XmlElement &response = messages.add(responseName);
        if (!status.at(0).isEmpty())
            response.attributes = {{QStringLiteral("statusCode"), status.at(0)},
                                   {QStringLiteral("statusSeverity"), status.at(1)},
                                   {QStringLiteral("statusMessage"), status.at(2)}};
        else
            response.attributes = {{QStringLiteral("statusCode"), QStringLiteral("3100")}};
    }
    XMLBuilder builder;
    builder.AddDeclaration();
    builder.AddAggregateTagOnly(QStringLiteral("QBXML"));
    WriteXmlTree(builder, messages);
    builder.AddEndAggregate(QStringLiteral("QBXML"));
    return builder.GetXML();
}

// The boxes the recorder was shown, each as "title|text".
QStringList boxesShown(const MessageRecorder &recorder) {
    QStringList boxes;
    for (const MessageRequest &shown : recorder.shown())
        boxes.append(shown.title + u'|' + shown.text);
    return boxes;
}

const QStringList kAllCalls = {QStringLiteral("OpenConnection 123 Tavex"),
                               QStringLiteral("BeginSession '' 2"), QStringLiteral("ProcessRequest T-1"),
                               QStringLiteral("EndSession T-1"), QStringLiteral("CloseConnection")};
} // namespace

class TestQbxmlExchange : public QObject {
    Q_OBJECT
private slots:
    void sendRequest_data();
    void sendRequest();
    void failedBuilderIsNotSent();
    void emptyTicketCountsAsUnreachable();
    void addReader_data();
    void addReader();
};

void TestQbxmlExchange::sendRequest_data() {
    QTest::addColumn<QString>("failAt"); // "none", "factory" (no processor) or the call that fails
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("box"); // "title|text", empty for none
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<bool>("closes");

    const QString notOpen =
        QStringLiteral("Quickbooks not Open|Quickbooks must be running for this module to function.");
    const int answered = int(ExchangeOutcome::Answered);
    const int unreachable = int(ExchangeOutcome::Unreachable);
    const int noAnswer = int(ExchangeOutcome::NoAnswer);
    const QStringList open = kAllCalls.mid(0, 1);
    const QStringList openBeginClose = {kAllCalls.at(0), kAllCalls.at(1), kAllCalls.at(4)};

    QTest::newRow("answered") << "none" << kAnswer << "customers" << kAllCalls << answered << ""
                              << "T-1" << false;
    QTest::newRow("no package at all")
        << "factory" << kAnswer << "customers" << QStringList() << unreachable << notOpen << "break" << false;
    QTest::newRow("open fails, vendors close")
        << "OpenConnection" << kAnswer << "vendors" << open << unreachable << notOpen << "break" << true;
    QTest::newRow("session fails, closed") << "BeginSession" << kAnswer << "terms" << openBeginClose
                                           << unreachable << notOpen << "break" << true;
    QTest::newRow("session fails, employees stay")
        << "BeginSession" << kAnswer << "employees" << openBeginClose << unreachable << notOpen << "break"
        << false;
    QTest::newRow("payables mark nothing")
        << "BeginSession" << kAnswer << "payables" << openBeginClose << unreachable << notOpen << "" << false;
    QTest::newRow("invoice marks nothing")
        << "OpenConnection" << kAnswer << "invoice" << open << unreachable << notOpen << "" << false;
    QTest::newRow("process fails: ended, closed, said once")
        << "ProcessRequest" << kAnswer << "invoice" << kAllCalls << noAnswer
        << "Error|ProcessRequest failed in the package."
        << "T-1" << false;
    QTest::newRow("empty answer") << "none"
                                  << ""
                                  << "customers" << kAllCalls << noAnswer
                                  << "Error|The accounting package gave no answer."
                                  << "T-1" << false;
    QTest::newRow("end fails: the answer stands")
        << "EndSession" << kAnswer << "customers" << kAllCalls << answered << ""
        << "T-1" << false;
    QTest::newRow("close fails: the answer stands")
        << "CloseConnection" << kAnswer << "vendors" << kAllCalls << answered << ""
        << "T-1" << false;
}

void TestQbxmlExchange::sendRequest() {
    QFETCH(QString, failAt);
    QFETCH(QString, answer);
    QFETCH(QString, window);
    QFETCH(QStringList, calls);
    QFETCH(int, outcome);
    QFETCH(QString, box);
    QFETCH(QString, ticket);
    QFETCH(bool, closes);

    const QHash<QString, ExchangeWindow> windows = {{QStringLiteral("customers"), ExchangeWindows::Customers},
                                                    {QStringLiteral("vendors"), ExchangeWindows::Vendors},
                                                    {QStringLiteral("employees"), ExchangeWindows::Employees},
                                                    {QStringLiteral("terms"), ExchangeWindows::Terms},
                                                    {QStringLiteral("payables"), ExchangeWindows::Payables},
                                                    {QStringLiteral("invoice"), ExchangeWindows::Invoice}};
    QStringList made;
    ScopedRequestProcessorFactory factory([&]() -> std::unique_ptr<RequestProcessor> {
        if (failAt == QLatin1String("factory"))
            return nullptr;
        return std::make_unique<RecordingProcessor>(&made, failAt, answer);
    });
    MessageRecorder recorder;
    QbxmlExchange exchange(windows.value(window));
    exchange.setResponseText(QStringLiteral("an earlier answer"));
    XMLBuilder builder;
    customerQuery(builder);

    SendResult result;
    {
        WaitCursor wait;
        result = exchange.SendRequest(builder);
        SayExchange(result, &wait);
        // However it went, the box did not leave the hourglass behind.
        if (!result.message.isEmpty())
            QVERIFY(!QGuiApplication::overrideCursor());
    }

    QCOMPARE(made, calls);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(boxesShown(recorder), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(exchange.ticket(), ticket);
    QCOMPARE(result.closeWindow, closes);
    if (result.outcome == ExchangeOutcome::Unreachable) {
        QCOMPARE(exchange.requestText(), QString());
        QCOMPARE(exchange.responseText(), QString());
    } else {
        QCOMPARE(exchange.requestText(), builder.GetXML());
        QCOMPARE(exchange.responseText(), result.outcome == ExchangeOutcome::Answered ? answer : QString());
    }
    // The texts of the exchange never reach a box.
    for (const MessageRequest &shown : recorder.shown())
        QVERIFY(!shown.text.contains(QLatin1String("CustomerQuery")));
}

void TestQbxmlExchange::failedBuilderIsNotSent() {
    QStringList made;
    ScopedRequestProcessorFactory factory(
        [&] { return std::make_unique<RecordingProcessor>(&made, QString(), kAnswer); });
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Customers);
    XMLBuilder builder;
    StartRequest(builder);
    builder.AddAggregateTagOnly(QStringLiteral("CustomerQueryRq"));
    builder.AddEndAggregate(QStringLiteral("QBXMLMsgsRq"));
    EndRequest(builder);
    const SendResult result = exchange.SendRequest(builder);
    SayExchange(result);
    QCOMPARE(int(result.outcome), int(ExchangeOutcome::NotSent));
    QVERIFY(made.isEmpty());
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().title, QStringLiteral("Error"));
    QCOMPARE(exchange.requestText(), QString());
}

void TestQbxmlExchange::emptyTicketCountsAsUnreachable() {
    // A package that begins a session without a ticket has given nothing to end it with.
    class NoTicket : public RecordingProcessor {
    public:
        using RecordingProcessor::RecordingProcessor;
        ProcessorReply BeginSession(const QString &file, int mode) override {
            RecordingProcessor::BeginSession(file, mode);
            return ProcessorReply::done();
        }
    };
    QStringList made;
    ScopedRequestProcessorFactory factory(
        [&] { return std::make_unique<NoTicket>(&made, QString(), kAnswer); });
    MessageRecorder recorder;
    QbxmlExchange exchange(ExchangeWindows::Customers);
    XMLBuilder builder;
    customerQuery(builder);
    const SendResult result = exchange.SendRequest(builder);
    QCOMPARE(int(result.outcome), int(ExchangeOutcome::Unreachable));
    QCOMPARE(made, (QStringList{kAllCalls.at(0), kAllCalls.at(1), kAllCalls.at(4)}));
    QVERIFY(exchange.ticketIsBreak());
}

void TestQbxmlExchange::addReader_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("leadIn");
    QTest::addColumn<QList<int>>("buttons"); // the answers given, in order
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("marksSent");
    QTest::addColumn<QStringList>("boxes"); // "title|text"

    const QString rs = QStringLiteral("CustomerAddRs");
    const QStringList ok = {QStringLiteral("0"), QStringLiteral("Info"), QStringLiteral("Status OK")};
    const QStringList inUse = {QStringLiteral("3100"), QStringLiteral("Error"),
                               QStringLiteral("The name \"Miller & Hart\" is already in use.")};
    const QString question =
        QStringLiteral("Company already exists|The company Miller & Hart already exists in "
                       "Quickbooks and will not be added. Continue?");
    const int okButton = QMessageBox::Ok;
    const int cancel = QMessageBox::Cancel;

    QTest::newRow("not XML") << "" << kCompanyLeadIn << QList<int>() << 0 << false << false << QStringList();
    QTest::newRow("no response element") << addAnswer(QStringLiteral("VendorAddRs"), {ok}) << kCompanyLeadIn
                                         << QList<int>() << 1 << false << false << QStringList();
    QTest::newRow("added") << addAnswer(rs, {ok}) << kCompanyLeadIn << QList<int>() << 1 << true << true
                           << QStringList();
    QTest::newRow("warning") << addAnswer(rs, {{"530", "Warning", "Check the address."}}) << kCompanyLeadIn
                             << QList<int>() << 1 << false << true
                             << QStringList{"Warning from QuickBooks|Check the address."};
    QTest::newRow("name in use, OK") << addAnswer(rs, {inUse}) << kCompanyLeadIn << QList<int>{okButton} << 0
                                     << false << true << QStringList{question};
    QTest::newRow("name in use, Cancel") << addAnswer(rs, {inUse}) << kCompanyLeadIn << QList<int>{cancel}
                                         << 2 << false << true << QStringList{question};
    QTest::newRow("employee lead-in")
        << addAnswer(QStringLiteral("EmployeeAddRs"),
                     {{"3100", "Error", "The name \"Ann Baker\" is already in use."}})
        << kEmployeeLeadIn << QList<int>{okButton} << 0 << false << true
        << QStringList{"Company already exists|The employee Ann Baker already exists in "
                       "Quickbooks and will not be added. Continue?"};
    QTest::newRow("quote as the 11th character")
        << addAnswer(rs, {{"3100", "Error", "The name \"\" is in use."}}) << kCompanyLeadIn
        << QList<int>{okButton} << 0 << false << true
        << QStringList{"Company already exists|The company  already exists "
                       "in Quickbooks and will not be added. Continue?"};
    QTest::newRow("another error, OK goes on")
        << addAnswer(rs, {{"3140", "Error", "There is an invalid reference to the terms \"Net 9\"."}})
        << kCompanyLeadIn << QList<int>{okButton} << 0 << false << false
        << QStringList{"Error from QuickBooks|There is an invalid reference to the terms \"Net 9\"."};
    QTest::newRow("another error, Cancel stops")
        << addAnswer(rs, {{"3140", "Error", "Refused."}, ok}) << kCompanyLeadIn << QList<int>{cancel} << 2
        << false << false << QStringList{"Error from QuickBooks|Refused."};
    QTest::newRow("message under 11 characters")
        << addAnswer(rs, {{"3100", "Error", "Name taken"}}) << kCompanyLeadIn << QList<int>() << 0 << false
        << false
        << QStringList{
               "Error|The accounting package's answer could not be read: its message names no record."};
    QTest::newRow("no quote after the 11th character")
        << addAnswer(rs, {{"3100", "Error", "The name is in use"}}) << kCompanyLeadIn << QList<int>() << 0
        << false << false
        << QStringList{
               "Error|The accounting package's answer could not be read: its message names no record."};
    QTest::newRow("status missing") << addAnswer(rs, {{"", "", ""}}) << kCompanyLeadIn << QList<int>() << 0
                                    << false << false
                                    << QStringList{
                                           "Error|The accounting package's answer could not be read: an "
                                           "element CustomerAddRs lacks its status."};
    QTest::newRow("Cancel of two") << addAnswer(rs, {inUse, inUse}) << kCompanyLeadIn << QList<int>{cancel}
                                   << 2 << false << true << QStringList{question};
    QTest::newRow("added, then Cancel") << addAnswer(rs, {ok, inUse, ok}) << kCompanyLeadIn
                                        << QList<int>{cancel} << 2 << true << true << QStringList{question};
    QTest::newRow("other severity") << addAnswer(rs, {{"1", "Info", "Nothing found."}}) << kCompanyLeadIn
                                    << QList<int>() << 1 << false << false << QStringList();
}

void TestQbxmlExchange::addReader() {
    QFETCH(QString, answer);
    QFETCH(QString, leadIn);
    QFETCH(QList<int>, buttons);
    QFETCH(bool, marksSent);
    QFETCH(QStringList, boxes);

    const QString responseName = answer.contains(QLatin1String("EmployeeAddRs"))
                                     ? QStringLiteral("EmployeeAddRs")
                                     : QStringLiteral("CustomerAddRs");
    MessageRecorder recorder;
    for (int button : buttons)
        recorder.answer(QMessageBox::StandardButton(button));
    const AddReading reading = ReadAddResponse(answer, responseName, leadIn);
    bool added = false;
    const AddOutcome outcome = AskAddResponse(reading, &added);

    QTEST(int(outcome.result), "result");
    QTEST(added, "added");
    QCOMPARE(outcome.marksSent, marksSent);
    QCOMPARE(boxesShown(recorder), boxes);
    for (const MessageRequest &box : recorder.shown()) {
        if (box.title == kAlreadyExistsTitle) {
            QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
            QCOMPARE(box.icon, QMessageBox::NoIcon);
        } else {
            QCOMPARE(box.icon, QMessageBox::Warning);
        }
    }
}

QTEST_MAIN(TestQbxmlExchange)
#include "tst_qbxmlexchange.moc"
