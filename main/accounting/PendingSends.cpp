#include "PendingSends.h"

#include "DateText.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"
#include "XMLBuilder.h"

#include <QHash>
#include <QSqlQuery>
#include <QUuid>

namespace {
QString kindText(SentRecordKind kind) {
    return kind == SentRecordKind::Invoice ? QStringLiteral("Invoice") : QStringLiteral("Bill");
}

QVariant textOrNull(const QString &text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariant quantityOrNull(const std::optional<double> &quantity) {
    return quantity ? QVariant(*quantity) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> readQuantity(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QString lineCount(qsizetype lines) {
    return lines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lines);
}

// How a send is named in the settle's box: "Invoice 12 for Acme, PO PO-7 (2 lines, begun ...)".
QString describe(const PendingSend &send, const QString &invoiceNo = QString()) {
    QString what;
    if (send.kind == SentRecordKind::Invoice)
        what = invoiceNo.isEmpty() ? QStringLiteral("Invoice") : QStringLiteral("Invoice %1").arg(invoiceNo);
    else
        what = QStringLiteral("Bill");
    return QStringLiteral("%1 for %2, PO %3 (%4, begun %5)")
        .arg(what, send.party, send.po, lineCount(send.lines.size()), ShortDateTime(send.began));
}

// The package's query for the transactions of the send's day: the day before and after count
// too, for a package whose clock or midnight stands a little apart from ours.
void writeQuery(XMLBuilder &builder, const PendingSend &send) {
    const QString request = send.kind == SentRecordKind::Invoice ? QStringLiteral("InvoiceQueryRq")
                                                                 : QStringLiteral("BillQueryRq");
    StartRequest(builder);
    builder.AddAggregate(request, {QStringLiteral("requestID")}, {QStringLiteral("1")}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("TxnDateRangeFilter"));
    builder.AddElement(QStringLiteral("FromTxnDate"), send.txnDate.addDays(-1).toString(Qt::ISODate));
    builder.AddElement(QStringLiteral("ToTxnDate"), send.txnDate.addDays(1).toString(Qt::ISODate));
    builder.AddEndAggregate(QStringLiteral("TxnDateRangeFilter"));
    builder.AddElement(QStringLiteral("IncludeLineItems"), QStringLiteral("true"));
    builder.AddEndAggregate(request);
    EndRequest(builder);
}

enum class Found { Yes, No, Unknown };

// Whether the answer holds a transaction of the send's memo, in *ret when it does; *why when the
// answer says nothing either way.
Found findSend(const QString &answer, const PendingSend &send, XmlElement *ret, QString *why) {
    const bool invoice = send.kind == SentRecordKind::Invoice;
    const std::optional<QList<ResponseElement>> responses =
        ReadResponseElements(answer, invoice ? u"InvoiceQueryRs" : u"BillQueryRs");
    if (!responses || responses->isEmpty()) {
        *why = QStringLiteral("the accounting package's answer could not be read.");
        return Found::Unknown;
    }
    for (const ResponseElement &response : *responses) {
        if (!response.hasStatus) {
            *why = QStringLiteral("the accounting package's answer could not be read.");
            return Found::Unknown;
        }
        if (response.statusSeverity == QLatin1String("Error")) {
            *why = response.statusMessage;
            return Found::Unknown;
        }
        for (const XmlElement &child : response.element.children)
            if (child.name == (invoice ? QLatin1String("InvoiceRet") : QLatin1String("BillRet")) &&
                child.textAt(u"Memo") == send.key) {
                *ret = child;
                return Found::Yes;
            }
    }
    return Found::No;
}
} // namespace

QString NewSendKey() {
    return QStringLiteral("Tavex ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool RecordPendingSend(const QSqlDatabase &db, PendingSend *send, QString *error) {
    send->key = NewSendKey();
    send->began = QDateTime::currentDateTime();
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    for (const RecordedLine &line : send->lines)
        if (!RunStatement(
                db,
                QStringLiteral("INSERT INTO PendingSend (SendKey, Kind, POID, PartyID, Party, TxnDate, "
                               "Began, Description, Quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {send->key, kindText(send->kind), send->po, send->partyId, textOrNull(send->party),
                 StoredDate(send->txnDate), StoredMoment(send->began), textOrNull(line.description),
                 quantityOrNull(line.quantity)},
                error))
            return false;
    return CommitTransaction(transaction, error);
}

bool DropPendingSend(const QSqlDatabase &db, const QString &key, QString *error) {
    return RunStatement(db, QStringLiteral("DELETE FROM PendingSend WHERE SendKey = ?"), {key}, error);
}

PendingSendScope::~PendingSendScope() {
    // A failure here leaves a row the settle finds nothing for, and drops then.
    if (!m_key.isEmpty() && !m_kept)
        DropPendingSend(m_db, m_key, nullptr);
}

bool PendingSendScope::begin(PendingSend *send, QString *error) {
    if (!RecordPendingSend(m_db, send, error))
        return false;
    m_key = send->key;
    return true;
}

std::optional<QList<PendingSend>> PendingSends(const QSqlDatabase &db, SentRecordKind kind, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT SendKey, POID, PartyID, Party, TxnDate, Began, Description, Quantity "
                           "FROM PendingSend WHERE Kind = ? ORDER BY ID"),
            {kindText(kind)}, error))
        return std::nullopt;
    QList<PendingSend> sends;
    QHash<QString, qsizetype> byKey;
    while (query.next()) {
        const QString key = query.value(0).toString();
        auto at = byKey.constFind(key);
        if (at == byKey.constEnd()) {
            PendingSend send;
            send.kind = kind;
            send.key = key;
            send.po = query.value(1).toString();
            send.partyId = query.value(2).toLongLong();
            send.party = query.value(3).toString();
            send.txnDate = ReadStoredDate(query.value(4));
            send.began = ReadStoredMoment(query.value(5));
            at = byKey.insert(key, sends.size());
            sends.append(send);
        }
        sends[*at].lines.append({QString(), query.value(6).toString(), readQuantity(query.value(7))});
    }
    return sends;
}

std::optional<int> RecordSentLines(const QSqlDatabase &db, SentRecordKind kind, const QString &po,
                                   const QList<RecordedLine> &lines, const QDate &day, const QString &key,
                                   bool whilePending, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    if (!key.isEmpty()) {
        const std::optional<int> pending =
            ChangedRows(db, QStringLiteral("DELETE FROM PendingSend WHERE SendKey = ?"), {key}, error);
        if (!pending)
            return std::nullopt;
        if (whilePending && *pending == 0)
            return 0;
    }
    for (const RecordedLine &line : lines) {
        const bool done =
            kind == SentRecordKind::Invoice
                ? RunStatement(
                      db,
                      QStringLiteral("INSERT INTO SentInvoice (POID, InvoiceNo, Description, Quantity, "
                                     "SentDate) VALUES (?, ?, ?, ?, ?)"),
                      {textOrNull(po), textOrNull(line.invoiceNo), textOrNull(line.description),
                       quantityOrNull(line.quantity), StoredDate(day)},
                      error)
                : RunStatement(
                      db,
                      QStringLiteral(
                          "INSERT INTO SentAP (POID, Description, Quantity, SentDate) VALUES (?, ?, ?, ?)"),
                      {SentRecordOrder(kind, po), line.description, quantityOrNull(line.quantity),
                       StoredDate(day)},
                      error);
        if (!done)
            return std::nullopt;
    }
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return int(lines.size());
}

// ----- A second send -----

std::optional<QList<EarlierSend>> EarlierSends(const QSqlDatabase &db, SentRecordKind kind, const QString &po,
                                               const QStringList &descriptions, QString *error) {
    QList<EarlierSend> earlier;
    QStringList marks;
    QVariantList values{SentRecordOrder(kind, po)};
    for (const QString &description : descriptions) {
        if (description.isEmpty())
            continue;
        marks.append(QStringLiteral("?"));
        values.append(description);
    }
    if (marks.isEmpty())
        return earlier;
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT Description, %1, SentDate FROM %2 WHERE POID = ? AND Description IN "
                           "(%3) ORDER BY ID")
                .arg(kind == SentRecordKind::Invoice ? QStringLiteral("InvoiceNo") : QStringLiteral("NULL"),
                     SentRecordTable(kind), marks.join(QStringLiteral(", "))),
            values, error))
        return std::nullopt;
    while (query.next())
        earlier.append(
            {query.value(0).toString(), query.value(1).toString(), ReadStoredDate(query.value(2))});
    return earlier;
}

ExchangeMessage SentBeforeQuestion(SentRecordKind kind, const QList<EarlierSend> &earlier) {
    // One line a description, with every send it went on.
    QStringList order;
    QHash<QString, QStringList> sends;
    for (const EarlierSend &send : earlier) {
        const QString key = send.description.toCaseFolded();
        if (!sends.contains(key))
            order.append(send.description);
        const QString date = ShortDate(send.sentDate);
        QString on;
        if (kind == SentRecordKind::Payables)
            on = QStringLiteral("billed %1").arg(date);
        else if (send.invoiceNo.isEmpty())
            on = QStringLiteral("invoiced %1").arg(date);
        else
            on = QStringLiteral("invoice %1 of %2").arg(send.invoiceNo, date);
        QStringList &list = sends[key];
        if (!list.contains(on))
            list.append(on);
    }
    QStringList lines;
    for (const QString &description : order)
        lines.append(QStringLiteral("%1: %2").arg(
            description, sends.value(description.toCaseFolded()).join(QStringLiteral(", "))));
    const QString what = kind == SentRecordKind::Invoice ? QStringLiteral("invoice") : QStringLiteral("bill");
    return {QStringLiteral("These lines were sent to Quickbooks before:\n\n%1\n\nSend them again? No sends "
                           "the %2 without them.")
                .arg(lines.join(u'\n'), what),
            QStringLiteral("Sent Before"), ExchangeMessage::Icon::Exclamation,
            ExchangeMessage::Buttons::YesNo};
}

std::optional<QStringList> AskSendAgain(const QSqlDatabase &db, SentRecordKind kind, const QString &po,
                                        const QList<RecordedLine> &lines, const ExchangeAsker &ask) {
    QStringList descriptions;
    for (const RecordedLine &line : lines)
        descriptions.append(line.description);
    QString error;
    const std::optional<QList<EarlierSend>> earlier = EarlierSends(db, kind, po, descriptions, &error);
    if (!earlier) {
        ask({error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
        return std::nullopt;
    }
    QStringList leftOut;
    if (earlier->isEmpty() || ask(SentBeforeQuestion(kind, *earlier)))
        return leftOut;
    for (const EarlierSend &send : *earlier)
        leftOut.append(send.description);
    return leftOut;
}

// ----- Settling -----

SettleReport SettlePendingSends(const QSqlDatabase &db, QbxmlExchange &exchange, SentRecordKind kind,
                                const RetLines &retLines) {
    SettleReport report;
    const std::optional<QList<PendingSend>> sends = PendingSends(db, kind, &report.failure);
    if (!sends)
        return report;
    bool reachable = true;
    for (const PendingSend &send : *sends) {
        if (!reachable) {
            report.unchecked.append(describe(send));
            continue;
        }
        XMLBuilder request;
        writeQuery(request, send);
        const SendResult sent = exchange.SendRequest(request);
        if (sent.outcome != ExchangeOutcome::Answered) {
            reachable = false;
            report.failure = sent.message.text;
            report.unchecked.append(describe(send));
            continue;
        }
        XmlElement ret;
        QString why;
        const Found found = findSend(exchange.responseText(), send, &ret, &why);
        if (found == Found::Unknown) {
            report.failure = why;
            report.unchecked.append(describe(send));
            continue;
        }
        if (found == Found::No) {
            if (DropPendingSend(db, send.key, &why))
                report.dropped.append(describe(send));
            else {
                report.failure = why;
                report.unchecked.append(describe(send));
            }
            continue;
        }
        const QList<RecordedLine> lines = retLines(ret);
        const QString invoiceNo = lines.isEmpty() ? ret.textAt(u"RefNumber") : lines.first().invoiceNo;
        const std::optional<int> recorded =
            RecordSentLines(db, kind, send.po, lines, send.began.date(), send.key, true, &why);
        if (!recorded) {
            report.failure = why;
            report.unchecked.append(describe(send, invoiceNo));
        } else if (*recorded > 0 || lines.isEmpty()) {
            report.recorded.append(describe(send, invoiceNo));
        }
        // Nothing written: another workstation settled it first and says so there.
    }
    return report;
}

ExchangeMessage SettleMessage(SentRecordKind kind, const SettleReport &report) {
    if (report.isEmpty())
        return {};
    const QString what = kind == SentRecordKind::Invoice ? QStringLiteral("invoice") : QStringLiteral("bill");
    QStringList parts{
        QStringLiteral("Sends to Quickbooks that did not finish were looked for in Quickbooks.")};
    const auto section = [&parts](const QString &heading, const QStringList &sends) {
        if (!sends.isEmpty())
            parts.append(heading + u'\n' + sends.join(u'\n'));
    };
    section(QStringLiteral("In Quickbooks, now recorded as sent:"), report.recorded);
    section(QStringLiteral("Not in Quickbooks, so not sent (send the %1 again when it is due):").arg(what),
            report.dropped);
    section(QStringLiteral("Not looked for, because %1 They are looked for when this window next opens:")
                .arg(report.failure.isEmpty() ? QStringLiteral("of a failure.") : report.failure),
            report.unchecked);
    return {parts.join(QStringLiteral("\n\n")), QStringLiteral("Unfinished Sends"),
            ExchangeMessage::Icon::None, ExchangeMessage::Buttons::Ok};
}
