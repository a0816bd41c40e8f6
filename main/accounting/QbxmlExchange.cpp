#include "QbxmlExchange.h"

void StartRequest(XMLBuilder &builder) {
    builder.AddDeclaration();
    builder.AddDocumentType(kQbxmlDocumentType);
    builder.AddAggregateTagOnly(QStringLiteral("QBXML"));
    builder.AddAggregate(QStringLiteral("QBXMLMsgsRq"), {QStringLiteral("onError")},
                         {QStringLiteral("stopOnError")}, 1);
}

void EndRequest(XMLBuilder &builder) {
    builder.AddEndAggregate(QStringLiteral("QBXMLMsgsRq"));
    builder.AddEndAggregate(QStringLiteral("QBXML"));
}

ExchangeMessage PackageNotOpenMessage() {
    return {QStringLiteral("Quickbooks must be running for this module to function."),
            QStringLiteral("Quickbooks not Open"), ExchangeMessage::Icon::None, ExchangeMessage::Buttons::Ok};
}

QbxmlExchange::QbxmlExchange(ExchangeWindow window) : m_window(window) {}

void QbxmlExchange::clear() {
    m_request.clear();
    m_response.clear();
    m_ticket.clear();
}

SendResult QbxmlExchange::SendRequest(const XMLBuilder &request) {
    m_ticket.clear();
    m_response.clear();
    m_request = request.isComplete() ? request.GetXML() : QString();
    SendResult result;
    result.pointer = m_window.pointer;
    if (m_request.isEmpty()) {
        result.outcome = ExchangeOutcome::NotSent;
        result.message = {
            QStringLiteral("The request to the accounting package could not be written, so it was "
                           "not sent."),
            kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok};
        return result;
    }

    QString reason;
    QString companyFileFault;
    if (std::unique_ptr<RequestProcessor> processor = CreateRequestProcessor()) {
        const ProcessorReply connection = processor->OpenConnection(kApplicationId, kApplicationName);
        if (!connection.success && connection.toldToUser)
            companyFileFault = connection.error;
        if (connection.success) {
            const ProcessorReply session = processor->BeginSession(QString(), kEitherFileMode);
            if (session.success && !session.value.isEmpty()) {
                m_ticket = session.value;
                const ProcessorReply answer = processor->ProcessRequest(m_ticket, m_request);
                if (answer.success)
                    m_response = answer.value;
                else
                    reason = answer.error;
                // Ended and closed whatever happened before: a session left open would hold the
                // company file for nobody. Their own failures change nothing the answer says.
                processor->EndSession(m_ticket);
            }
            processor->CloseConnection();
        }
    }

    if (m_ticket.isEmpty()) {
        result.outcome = ExchangeOutcome::Unreachable;
        result.message = PackageNotOpenMessage();
        if (!companyFileFault.isEmpty())
            result.message.text += QStringLiteral("\n\n") + companyFileFault;
        result.closeWindow = m_window.closes;
        m_request.clear();
        m_response.clear();
        if (m_window.marksBreak)
            m_ticket = kBreakMarker;
        return result;
    }
    if (m_response.isEmpty()) {
        result.outcome = ExchangeOutcome::NoAnswer;
        result.message = {reason.isEmpty() ? QStringLiteral("The accounting package gave no answer.")
                                           : reason,
                          kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok};
        return result;
    }
    result.outcome = ExchangeOutcome::Answered;
    return result;
}

std::optional<QList<ResponseElement>> ReadResponseElements(const QString &answer, QStringView responseName) {
    const std::optional<XmlElement> document = ReadXmlTree(answer);
    if (!document)
        return std::nullopt;
    QList<const XmlElement *> found;
    if (document->name == responseName)
        found.append(&*document);
    found.append(document->elementsByTagName(responseName));
    QList<ResponseElement> elements;
    for (const XmlElement *element : found) {
        ResponseElement response;
        response.element = *element;
        const std::optional<QString> code = element->attribute(u"statusCode");
        const std::optional<QString> severity = element->attribute(u"statusSeverity");
        const std::optional<QString> message = element->attribute(u"statusMessage");
        response.statusCode = code.value_or(QString());
        response.statusSeverity = severity.value_or(QString());
        response.statusMessage = message.value_or(QString());
        response.hasStatus = code && severity && message;
        elements.append(std::move(response));
    }
    return elements;
}

QString PackageAmount(Money amount) {
    return amount.toString(amount.rounded(2) == amount ? 2 : 4);
}

QString PackageQuantity(double quantity) {
    return QString::number(RoundHours(quantity), 'f', 2);
}
