#include "LocalPackage.h"

#include "Database.h"
#include "Globals.h"
#include "LedgerFile.h"
#include "LedgerRequests.h"
#include "QbxmlExchange.h"
#include "Statements.h"
#include "Transaction.h"
#include "XMLBuilder.h"
#include "XmlTree.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {
QString now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString newConnectionName() {
    static quint64 last = 0;
    return QStringLiteral("LocalPackage-%1").arg(++last);
}

// The request without its leading document-type line: `<!DOCTYPE QBXML PUBLIC '...' >` names a
// public id without a system id, which no XML reader takes.
QString withoutDocumentType(const QString &request) {
    static const QRegularExpression leading(
        QStringLiteral("^(\\s*(<\\?xml[^>]*\\?>)?\\s*)<!DOCTYPE[^>\\[]*>"));
    const QRegularExpressionMatch match = leading.match(request);
    if (!match.hasMatch())
        return request;
    return request.left(match.capturedEnd(1)) + request.mid(match.capturedEnd(0));
}

// What a request that cannot be answered at all is told; never its text.
ProcessorReply refused(const QString &why) {
    return ProcessorReply::failed(
        QStringLiteral("The accounting package cannot process the request: %1").arg(why));
}

const QString kNotXmlAnswer = QStringLiteral("<QBXML><QBXMLMsgsRs> this answer is broken off");
} // namespace

LocalPackage::LocalPackage(const QString &programFolder)
    : m_path(LedgerPath(programFolder)), m_connection(newConnectionName()) {}

LocalPackage::~LocalPackage() {
    close();
}

void LocalPackage::close() {
    if (!m_open)
        return;
    m_db = QSqlDatabase();
    CloseDatabase(m_connection);
    m_open = false;
}

bool LocalPackage::countFailRules(const QStringList &kinds, const QString &request, FiredRule *fired,
                                  QString *error) {
    QStringList marks;
    QVariantList values;
    for (const QString &kind : kinds) {
        marks.append(QStringLiteral("?"));
        values.append(kind);
    }
    values.append(request);
    const QString matching =
        QStringLiteral(
            "Kind IN (%1) AND (Kind IN ('connect', 'session') OR Request IS NULL OR Request = '' OR "
            "Request = ?)")
            .arg(marks.join(u", "));
    if (!RunStatement(m_db, QStringLiteral("UPDATE FailRule SET Seen = Seen + 1 WHERE ") + matching, values,
                      error))
        return false;
    QSqlQuery query(m_db);
    if (!RunStatement(
            query, m_db,
            QStringLiteral("SELECT Kind, StatusCode, StatusSeverity, StatusMessage FROM FailRule WHERE ") +
                matching +
                QStringLiteral(" AND Seen > After AND (Times = 0 OR Seen <= After + Times) "
                               "ORDER BY ID LIMIT 1"),
            values, error))
        return false;
    *fired = {};
    if (query.next())
        *fired = {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                  query.value(3).toString()};
    return true;
}

bool LocalPackage::log(const QString &ticket, const QString &request, const QString &status, QString *error) {
    return RunStatement(
        m_db, QStringLiteral("INSERT INTO RequestLog (Time, Ticket, Request, Status) VALUES (?, ?, ?, ?)"),
        {now(), ticket, request, status}, error);
}

ProcessorReply LocalPackage::OpenConnection(const QString &applicationId, const QString &applicationName) {
    Q_UNUSED(applicationId)
    Q_UNUSED(applicationName)
    if (m_open)
        return ProcessorReply::failed(
            QStringLiteral("The connection to the accounting package is open already."));
    QString why;
    if (!OpenLedger(m_path, m_connection, &m_db, &why))
        // No file at all is a package that is not there; a file it cannot use is the user's to mend.
        return QFileInfo::exists(m_path) ? ProcessorReply::companyFileRefused(why)
                                         : ProcessorReply::failed(why);
    m_open = true;
    FiredRule fired;
    {
        Transaction transaction(m_db);
        if (!TransactionStarted(transaction, &why) ||
            !countFailRules({QStringLiteral("connect")}, QString(), &fired, &why) ||
            !CommitTransaction(transaction, &why))
            fired.kind = QStringLiteral("connect");
    }
    if (!fired.kind.isEmpty()) {
        close();
        return ProcessorReply::failed(
            why.isEmpty() ? QStringLiteral("The accounting package refused the connection.") : why);
    }
    return ProcessorReply::done();
}

ProcessorReply LocalPackage::BeginSession(const QString &companyFile, int fileMode) {
    if (!m_open)
        return ProcessorReply::failed(QStringLiteral("No connection to the accounting package is open."));
    if (!companyFile.isEmpty() &&
        QFileInfo(companyFile).absoluteFilePath() != QFileInfo(m_path).absoluteFilePath())
        return ProcessorReply::failed(
            QStringLiteral("The accounting package has another company file open."));
    if (fileMode < 0 || fileMode > kEitherFileMode)
        return ProcessorReply::failed(QStringLiteral("The accounting package has no such file mode."));
    QString why;
    Transaction transaction(m_db);
    if (!TransactionStarted(transaction, &why))
        return ProcessorReply::failed(why);
    const std::optional<QVariant> isOpen =
        StatementValue(m_db, QStringLiteral("SELECT IsOpen FROM Company WHERE ID = 1"), {}, &why);
    if (!isOpen)
        return ProcessorReply::failed(why);
    if (isOpen->toLongLong() == 0)
        return ProcessorReply::failed(QStringLiteral("No company file is open in the accounting package."));
    FiredRule fired;
    if (!countFailRules({QStringLiteral("session")}, QString(), &fired, &why))
        return ProcessorReply::failed(why);
    if (!fired.kind.isEmpty()) {
        if (!CommitTransaction(transaction, &why))
            return ProcessorReply::failed(why);
        return ProcessorReply::failed(QStringLiteral("The accounting package refused the session."));
    }
    const QString ticket = QUuid::createUuid().toString();
    if (!RunStatement(m_db, QStringLiteral("INSERT INTO Session (Ticket, Began) VALUES (?, ?)"),
                      {ticket, now()}, &why) ||
        !CommitTransaction(transaction, &why))
        return ProcessorReply::failed(why);
    return ProcessorReply::done(ticket);
}

ProcessorReply LocalPackage::ProcessRequest(const QString &ticket, const QString &request) {
    if (!m_open)
        return ProcessorReply::failed(QStringLiteral("No connection to the accounting package is open."));
    QString why;
    Transaction transaction(m_db);
    if (!TransactionStarted(transaction, &why))
        return ProcessorReply::failed(why);
    const std::optional<bool> open = StatementHasRow(
        m_db, QStringLiteral("SELECT 1 FROM Session WHERE Ticket = ? AND Ended IS NULL"), {ticket}, &why);
    if (!open)
        return ProcessorReply::failed(why);
    if (!*open)
        return refused(QStringLiteral("its session ticket is not one of an open session."));

    const std::optional<XmlElement> document = ReadXmlTree(withoutDocumentType(request));
    if (!document)
        return refused(QStringLiteral("it is not well-formed XML."));
    const XmlElement *messages =
        document->name == QLatin1String("QBXML") ? document->child(u"QBXMLMsgsRq") : nullptr;
    if (!messages)
        return refused(QStringLiteral("it holds no QBXML message set."));
    const QString onError = messages->attribute(u"onError").value_or(QStringLiteral("stopOnError"));
    if (onError != QLatin1String("stopOnError") && onError != QLatin1String("continueOnError"))
        return refused(QStringLiteral("its onError is neither stopOnError nor continueOnError."));
    if (messages->children.isEmpty())
        return refused(QStringLiteral("its message set holds no request."));
    for (const XmlElement &element : messages->children)
        if (!LedgerAnswers(element.name))
            return refused(QStringLiteral("it holds the request %1, which this package does not answer.")
                               .arg(element.name));

    XmlElement answered(QStringLiteral("QBXMLMsgsRs"));
    for (const XmlElement &element : messages->children) {
        FiredRule fired;
        if (!countFailRules({QStringLiteral("process"), QStringLiteral("status"), QStringLiteral("warn"),
                             QStringLiteral("garble")},
                            element.name, &fired, &why))
            return ProcessorReply::failed(why);
        if (fired.kind == QLatin1String("process") || fired.kind == QLatin1String("garble")) {
            const bool garble = fired.kind == QLatin1String("garble");
            if (!log(ticket, element.name, garble ? QStringLiteral("not XML") : QStringLiteral("no answer"),
                     &why) ||
                !CommitTransaction(transaction, &why))
                return ProcessorReply::failed(why);
            if (garble)
                return ProcessorReply::done(kNotXmlAnswer);
            return ProcessorReply::failed(
                QStringLiteral("The accounting package stopped before it answered."));
        }
        RequestAnswer answer;
        if (fired.kind == QLatin1String("status")) {
            answer.statusCode = fired.statusCode;
            answer.statusSeverity = fired.statusSeverity;
            answer.statusMessage = fired.statusMessage;
        } else {
            // Each request element changes nothing when it is answered an error.
            Transaction own(m_db);
            if (!TransactionStarted(own, &why))
                return ProcessorReply::failed(why);
            const std::optional<RequestAnswer> done = AnswerRequest(m_db, element, &why);
            if (!done)
                return ProcessorReply::failed(
                    QStringLiteral("The accounting package could not use its company file: %1").arg(why));
            answer = *done;
            if (answer.isError())
                own.rollback();
            else if (!CommitTransaction(own, &why))
                return ProcessorReply::failed(why);
            if (fired.kind == QLatin1String("warn") && !answer.isError()) {
                answer.statusCode = fired.statusCode;
                answer.statusSeverity = QStringLiteral("Warning");
                answer.statusMessage = fired.statusMessage;
            }
        }
        XmlElement &response = answered.add(ResponseNameOf(element.name));
        if (const std::optional<QString> id = element.attribute(u"requestID"))
            response.attributes.append({QStringLiteral("requestID"), *id});
        response.attributes.append({QStringLiteral("statusCode"), answer.statusCode});
        response.attributes.append({QStringLiteral("statusSeverity"), answer.statusSeverity});
        response.attributes.append({QStringLiteral("statusMessage"), answer.statusMessage});
        response.children = answer.rets;
        if (!log(ticket, element.name, answer.statusCode, &why))
            return ProcessorReply::failed(why);
        if (answer.isError() && onError == QLatin1String("stopOnError"))
            break;
    }
    if (!CommitTransaction(transaction, &why))
        return ProcessorReply::failed(why);

    XMLBuilder builder;
    builder.AddDeclaration();
    builder.AddAggregateTagOnly(QStringLiteral("QBXML"));
    WriteXmlTree(builder, answered);
    builder.AddEndAggregate(QStringLiteral("QBXML"));
    if (!builder.isComplete())
        return ProcessorReply::failed(QStringLiteral("The accounting package could not write its answer."));
    return ProcessorReply::done(builder.GetXML());
}

ProcessorReply LocalPackage::EndSession(const QString &ticket) {
    if (!m_open)
        return ProcessorReply::failed(QStringLiteral("No connection to the accounting package is open."));
    QString why;
    const std::optional<int> ended =
        ChangedRows(m_db, QStringLiteral("UPDATE Session SET Ended = ? WHERE Ticket = ? AND Ended IS NULL"),
                    {now(), ticket}, &why);
    if (!ended)
        return ProcessorReply::failed(why);
    if (*ended != 1)
        return ProcessorReply::failed(
            QStringLiteral("The accounting package has no open session of that ticket."));
    return ProcessorReply::done();
}

ProcessorReply LocalPackage::CloseConnection() {
    if (!m_open)
        return ProcessorReply::failed(QStringLiteral("No connection to the accounting package is open."));
    close();
    return ProcessorReply::done();
}

void InstallLocalPackage() {
    SetRequestProcessorFactory([] { return std::make_unique<LocalPackage>(ProgramFolder); });
}
