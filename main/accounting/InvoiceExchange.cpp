#include "InvoiceExchange.h"

#include "AddResponseReader.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"
#include "XMLBuilder.h"
#include "XmlTree.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
ExchangeMessage box(const QString &text, const QString &title,
                    ExchangeMessage::Icon icon = ExchangeMessage::Icon::None) {
    return {text, title, icon, ExchangeMessage::Buttons::Ok};
}

ExchangeMessage failureBox(const QString &text) {
    return box(text, kErrorTitle, ExchangeMessage::Icon::Exclamation);
}

const QString kRequestId = QStringLiteral("1");

QString activeJobs(bool activeOnly, const QString &job) {
    return activeOnly ? QStringLiteral(" AND %1.Shipped = 0").arg(job) : QString();
}

QString field(const NameFields &fields, const char *name) {
    return fields.value(QString::fromLatin1(name).toLower());
}

void addIf(XMLBuilder &builder, const QString &tag, const QString &value) {
    if (!value.isEmpty())
        builder.AddElement(tag, value);
}

// Both addresses of the invoice, each headed by the company name as the package prints it.
void writeAddress(XMLBuilder &builder, const NameFields &customer, const QString &prefix) {
    const auto f = [&](const char *name) { return customer.value(prefix.toLower() + QLatin1String(name)); };
    builder.AddAggregateTagOnly(prefix + QStringLiteral("Address"));
    builder.AddElement(QStringLiteral("Addr1"), field(customer, "Company"));
    addIf(builder, QStringLiteral("Addr2"), f("address1"));
    addIf(builder, QStringLiteral("Addr3"), f("address2"));
    addIf(builder, QStringLiteral("City"), f("city"));
    addIf(builder, QStringLiteral("State"), f("state"));
    addIf(builder, QStringLiteral("PostalCode"), f("zip"));
    addIf(builder, QStringLiteral("Country"), f("country"));
    builder.AddEndAggregate(prefix + QStringLiteral("Address"));
}

void writeLine(XMLBuilder &builder, const InvoiceLine &line, bool jobLine) {
    builder.AddAggregateTagOnly(QStringLiteral("InvoiceLineAdd"));
    if (!line.item.isEmpty()) {
        builder.AddAggregateTagOnly(QStringLiteral("ItemRef"));
        builder.AddElement(QStringLiteral("FullName"), line.item);
        builder.AddEndAggregate(QStringLiteral("ItemRef"));
    }
    addIf(builder, QStringLiteral("Desc"), InvoiceLineDesc(line, jobLine));
    if (line.quantity)
        builder.AddElement(QStringLiteral("Quantity"), PackageQuantity(*line.quantity));
    if (line.rate)
        builder.AddElement(QStringLiteral("Rate"), PackageAmount(*line.rate));
    builder.AddEndAggregate(QStringLiteral("InvoiceLineAdd"));
}

// Sends the terms request of the customer's terms and reads whether its answer is XML (the
// package's status is not looked at: terms it holds already change nothing). False when the
// run stops there; what is to be said has been asked.
bool sendTerms(const QSqlDatabase &db, QbxmlExchange &exchange, const QString &terms,
               const ExchangeAsker &ask) {
    QString error;
    const std::optional<std::optional<qint64>> days = TermsDueDays(db, terms, &error);
    if (!days) {
        ask(failureBox(error));
        return false;
    }
    XMLBuilder request;
    WriteInvoiceTermsAdd(request, terms, *days);
    const SendResult sent = exchange.SendRequest(request);
    if (!sent.message.isEmpty())
        ask(sent.message);
    if (sent.outcome != ExchangeOutcome::Answered)
        return false;
    if (!ReadXmlTree(exchange.responseText())) {
        ask(failureBox(QStringLiteral("The accounting package's answer to the terms %1 could not be read, so "
                                      "nothing more was sent.")
                           .arg(terms)));
        return false;
    }
    return true;
}

// Takes out of the draft the ticked lines whose Desc is one of those.
void untick(InvoiceDraft &draft, const QStringList &sent) {
    for (InvoiceLine &line : draft.jobLines)
        if (line.ticked && sent.contains(InvoiceLineDesc(line, true), Qt::CaseInsensitive))
            line.ticked = false;
    if (draft.optionalLine.ticked &&
        sent.contains(InvoiceLineDesc(draft.optionalLine, false), Qt::CaseInsensitive))
        draft.optionalLine.ticked = false;
}

// The lines of the draft that go, by their Desc and Quantity.
QList<RecordedLine> tickedLines(const InvoiceDraft &draft) {
    QList<RecordedLine> lines;
    for (const InvoiceLine &line : draft.jobLines)
        if (line.ticked)
            lines.append({QString(), InvoiceLineDesc(line, true), line.quantity});
    if (draft.optionalLine.ticked)
        lines.append({QString(), InvoiceLineDesc(draft.optionalLine, false), draft.optionalLine.quantity});
    return lines;
}

} // namespace

// ----- The lists -----

QString InvoiceCustomerSql(bool activeOnly) {
    return QStringLiteral(
               "SELECT DISTINCT c.CustID, c.Company FROM Customer c JOIN Job j ON j.CustID = c.CustID "
               "WHERE 1 = 1%1 ORDER BY c.Company")
        .arg(activeJobs(activeOnly, QStringLiteral("j")));
}

QString InvoiceOrderSql(bool activeOnly) {
    return QStringLiteral("SELECT DISTINCT j.PONo FROM Job j WHERE j.CustID = ? AND j.PONo IS NOT NULL AND "
                          "j.PONo <> ''%1 ORDER BY j.PONo DESC")
        .arg(activeJobs(activeOnly, QStringLiteral("j")));
}

QString InvoiceJobSql(bool activeOnly) {
    return QStringLiteral(
               "SELECT j.JobNo AS JJobNo, j.PartNo, j.Description, j.Quantity AS JQuantity, "
               "j.Quantity AS IQuantity, j.InvoiceEach, (SELECT SUM(s.Quantity) FROM JobShip s "
               "WHERE s.JobNo = j.JobNo) AS SQuantity FROM Job j WHERE j.CustID = ? AND j.PONo = ?%1 "
               "ORDER BY j.JobNo")
        .arg(activeJobs(activeOnly, QStringLiteral("j")));
}

std::optional<bool> OrderHasActiveJob(const QSqlDatabase &db, qint64 custId, const QString &po,
                                      QString *error) {
    return StatementHasRow(
        db, QStringLiteral("SELECT JobNo FROM Job WHERE CustID = ? AND PONo = ? AND Shipped = 0"),
        {custId, po}, error);
}

// ----- The request -----

InvoiceLineStatus CheckInvoiceLines(const InvoiceDraft &draft) {
    InvoiceLineStatus status = InvoiceLineStatus::Nothing;
    for (const InvoiceLine &line : draft.jobLines) {
        if (!line.ticked)
            continue;
        // Every job line needs the item the package books it on.
        if (line.item.isEmpty())
            return InvoiceLineStatus::MissingItem;
        status = InvoiceLineStatus::Lines;
    }
    if (draft.optionalLine.ticked)
        status = InvoiceLineStatus::Lines;
    return status;
}

QString InvoiceLineDesc(const InvoiceLine &line, bool jobLine) {
    if (jobLine)
        return line.description.isEmpty() ? line.partNo : line.partNo + u' ' + line.description;
    if (line.partNo.isEmpty() || line.description.isEmpty())
        return line.partNo + line.description;
    return line.partNo + u' ' + line.description;
}

InvoiceLineStatus WriteInvoiceAdd(XMLBuilder &builder, const NameFields &customer, const InvoiceDraft &draft,
                                  bool termsRef) {
    const InvoiceLineStatus status = CheckInvoiceLines(draft);
    if (status != InvoiceLineStatus::Lines)
        return status;
    const QString terms = field(customer, "Terms");
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("InvoiceAddRq"), {QStringLiteral("requestID")}, {kRequestId}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("InvoiceAdd"));
    builder.AddAggregateTagOnly(QStringLiteral("CustomerRef"));
    builder.AddElement(QStringLiteral("FullName"), PackageName(customer));
    builder.AddEndAggregate(QStringLiteral("CustomerRef"));
    writeAddress(builder, customer, QStringLiteral("Bill"));
    writeAddress(builder, customer, QStringLiteral("Ship"));
    builder.AddElement(QStringLiteral("PONumber"), draft.po);
    if (termsRef && !terms.isEmpty()) {
        builder.AddAggregateTagOnly(QStringLiteral("TermsRef"));
        builder.AddElement(QStringLiteral("FullName"), terms);
        builder.AddEndAggregate(QStringLiteral("TermsRef"));
    }
    builder.AddElement(QStringLiteral("FOB"), field(customer, "FOB"));
    addIf(builder, QStringLiteral("Memo"), draft.memo);
    for (const InvoiceLine &line : draft.jobLines)
        if (line.ticked)
            writeLine(builder, line, true);
    if (draft.optionalLine.ticked)
        writeLine(builder, draft.optionalLine, false);
    builder.AddEndAggregate(QStringLiteral("InvoiceAdd"));
    builder.AddEndAggregate(QStringLiteral("InvoiceAddRq"));
    EndRequest(builder);
    return status;
}

void WriteInvoiceTermsAdd(XMLBuilder &builder, const QString &terms, std::optional<qint64> dueDays) {
    WriteTermsAdd(builder, terms, dueDays, kRequestId);
}

std::optional<NameFields> ReadInvoiceCustomer(const QSqlDatabase &db, qint64 custId, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT * FROM Customer WHERE CustID = ?"), {custId}, error))
        return std::nullopt;
    if (!query.next()) {
        SetError(error, QStringLiteral("The customer %1 is no longer in the database.").arg(custId));
        return std::nullopt;
    }
    const QSqlRecord record = query.record();
    NameFields fields;
    for (int i = 0; i < record.count(); ++i)
        fields.insert(record.fieldName(i).toLower(),
                      record.value(i).isNull() ? QString() : record.value(i).toString());
    return fields;
}

std::optional<std::optional<qint64>> TermsDueDays(const QSqlDatabase &db, const QString &terms,
                                                  QString *error) {
    const std::optional<QVariant> netDue =
        StatementValue(db, QStringLiteral("SELECT NetDue FROM Terms WHERE Description = ?"), {terms}, error);
    if (!netDue)
        return std::nullopt;
    if (!netDue->isValid() || netDue->isNull())
        return std::optional<qint64>();
    return std::optional<qint64>(netDue->toLongLong());
}

// ----- The answer -----

QList<RecordedLine> InvoiceRetLines(const XmlElement &ret, QString *invoiceNo) {
    QList<RecordedLine> lines;
    for (const XmlElement &part : ret.children) {
        if (part.name == QLatin1String("RefNumber")) {
            *invoiceNo = part.text;
        } else if (part.name == QLatin1String("InvoiceLineRet")) {
            RecordedLine line{*invoiceNo, part.textAt(u"Desc"), std::nullopt};
            bool ok = false;
            const double number = part.textAt(u"Quantity").trimmed().toDouble(&ok);
            if (ok)
                line.quantity = number;
            lines.append(line);
        }
    }
    return lines;
}

InvoiceAnswer ReadInvoiceAnswer(const QSqlDatabase &db, const QString &answer, const QString &po,
                                const QDate &day, const QString &pendingKey) {
    InvoiceAnswer read;
    const auto unreadable = [&read] {
        read.kind = InvoiceAnswer::Kind::Unreadable;
        read.messages.append(failureBox(
            QStringLiteral("The accounting package's answer to the invoice could not be read, so nothing was "
                           "recorded. The package may hold the invoice all the same.")));
        return read;
    };
    const std::optional<QList<ResponseElement>> responses = ReadResponseElements(answer, u"InvoiceAddRs");
    if (!responses || responses->isEmpty())
        return unreadable();

    QList<RecordedLine> lines;
    read.kind = InvoiceAnswer::Kind::Added;
    for (const ResponseElement &response : *responses) {
        if (!response.hasStatus)
            return unreadable();
        if (!response.succeeded()) {
            if (response.statusCode == kInvalidReferenceCode) {
                read.kind = InvoiceAnswer::Kind::UnknownName;
                read.packageMessage = response.statusMessage;
                break;
            }
            if (response.statusSeverity == QLatin1String("Warning")) {
                read.messages.append(
                    box(response.statusMessage, kWarningTitle, ExchangeMessage::Icon::Exclamation));
            } else if (response.statusSeverity == QLatin1String("Error")) {
                read.messages.append(
                    box(response.statusMessage, kErrorFromPackageTitle, ExchangeMessage::Icon::Exclamation));
                read.kind = InvoiceAnswer::Kind::PackageError;
                break;
            }
        }
        for (const XmlElement &ret : response.element.children)
            if (ret.name == QLatin1String("InvoiceRet"))
                lines.append(InvoiceRetLines(ret, &read.invoiceNo));
    }

    // What the package confirmed before it stopped is recorded whatever came after. The pending
    // send goes with it when the package holds the invoice; after a refusal its caller decides.
    const bool held = read.kind == InvoiceAnswer::Kind::Added || !lines.isEmpty();
    if (!held)
        return read;
    QString failed;
    if (!RecordSentLines(db, SentRecordKind::Invoice, po, lines, day, pendingKey, false, &failed)) {
        read.kind = InvoiceAnswer::Kind::NotRecorded;
        const QString invoice = read.invoiceNo.isEmpty()
                                    ? QStringLiteral("the invoice")
                                    : QStringLiteral("the invoice %1").arg(read.invoiceNo);
        read.messages.append(failureBox(
            QStringLiteral("The accounting package holds %1, but none of its lines could be recorded: %2")
                .arg(invoice, failed)));
        return read;
    }
    read.recorded = int(lines.size());
    return read;
}

// ----- The customer add -----

bool AddInvoiceCustomer(const QSqlDatabase &db, QbxmlExchange &exchange, qint64 custId,
                        const ExchangeAsker &ask) {
    QString error;
    const std::optional<NameFields> customer = ReadInvoiceCustomer(db, custId, &error);
    if (!customer) {
        ask(failureBox(error));
        return false;
    }
    const QString terms = field(*customer, "Terms");
    const bool termsRef = !terms.isEmpty();
    if (termsRef && !sendTerms(db, exchange, terms, ask))
        return false;

    XMLBuilder request;
    WriteCustomerAdd(request, *customer, termsRef, AddStyle{kRequestId, true, false});
    const SendResult sent = exchange.SendRequest(request);
    if (!sent.message.isEmpty())
        ask(sent.message);
    if (sent.outcome != ExchangeOutcome::Answered)
        return false;
    const AddReading reading = ReadAddResponse(exchange.responseText(), u"CustomerAddRs", kCompanyLeadIn);
    if (!reading.readable) {
        ask(failureBox(QStringLiteral("The accounting package's answer to the customer %1 could not be read.")
                           .arg(field(*customer, "Company"))));
        return false;
    }
    const AddOutcome outcome = FollowAddReading(reading, ask);
    if (outcome.marksSent &&
        !ChangedRows(db, QStringLiteral("UPDATE Customer SET QBSent = 1 WHERE CustID = ?"), {custId}, &error))
        ask(failureBox(
            QStringLiteral("The accounting package holds the customer %1, but it could not be marked "
                           "as sent: %2")
                .arg(field(*customer, "Company"), error)));
    return outcome.marksSent && outcome.result != AddResult::Stop;
}

// ----- Sending -----

InvoiceRun SendInvoice(const QSqlDatabase &db, QbxmlExchange &exchange, const InvoiceDraft &draft,
                       const ExchangeAsker &ask, const QDate &day) {
    InvoiceRun run;
    switch (CheckInvoiceLines(draft)) {
    case InvoiceLineStatus::Nothing:
        ask(box(QStringLiteral("No Records were selected."), QStringLiteral("Nothing Selected")));
        return run;
    case InvoiceLineStatus::MissingItem:
        ask(box(QStringLiteral("Please select an item type for each invoice line item."),
                QStringLiteral("Select Item Type")));
        return run;
    case InvoiceLineStatus::Lines:
        break;
    }

    InvoiceDraft sending = draft;
    const std::optional<QStringList> leftOut =
        AskSendAgain(db, SentRecordKind::Invoice, draft.po, tickedLines(sending), ask);
    if (!leftOut)
        return run;
    untick(sending, *leftOut);
    if (CheckInvoiceLines(sending) == InvoiceLineStatus::Nothing)
        return run;

    QString error;

    PendingSendScope pending(db);
    bool customerAdded = false;
    for (;;) {
        const std::optional<NameFields> customer = ReadInvoiceCustomer(db, draft.custId, &error);
        if (!customer) {
            ask(failureBox(error));
            return run;
        }
        // The package takes a reference only to terms it holds: they go first, unless the customer
        // add has just sent them.
        const QString terms = field(*customer, "Terms");
        if (!terms.isEmpty() && !customerAdded && !sendTerms(db, exchange, terms, ask))
            return run;

        // Written down before it goes, so that a send cut off after the package took it is found
        // again; the same send, under the same key, when it goes once more after the customer add.
        if (pending.key().isEmpty()) {
            PendingSend send{SentRecordKind::Invoice,
                             {},
                             draft.po,
                             draft.custId,
                             field(*customer, "Company"),
                             QDate::currentDate(),
                             {},
                             tickedLines(sending)};
            if (!pending.begin(&send, &error)) {
                ask(failureBox(
                    QStringLiteral(
                        "The invoice could not be written down before sending, so it was not sent: %1")
                        .arg(error)));
                return run;
            }
            sending.memo = send.key;
        }
        XMLBuilder request;
        WriteInvoiceAdd(request, *customer, sending, !terms.isEmpty());
        const SendResult sent = exchange.SendRequest(request);
        if (!sent.message.isEmpty())
            ask(sent.message);
        if (sent.outcome == ExchangeOutcome::NoAnswer)
            pending.keep();
        if (sent.outcome != ExchangeOutcome::Answered)
            return run;

        const InvoiceAnswer answer =
            ReadInvoiceAnswer(db, exchange.responseText(), draft.po, day, pending.key());
        run.invoiceNo = answer.invoiceNo;
        run.recorded += answer.recorded;
        for (const ExchangeMessage &message : answer.messages)
            ask(message);
        switch (answer.kind) {
        case InvoiceAnswer::Kind::Added:
            // Its record took the pending send's place.
            pending.keep();
            run.added = true;
            ask(box(kInvoiceAddedText, QStringLiteral("Success")));
            return run;
        case InvoiceAnswer::Kind::UnknownName:
            // Once the customer is there, what the package still lacks is another name (an item):
            // its own words say which.
            if (customerAdded) {
                ask(box(answer.packageMessage, kErrorFromPackageTitle, ExchangeMessage::Icon::Exclamation));
                return run;
            }
            if (!ask({kCustomerNotFoundText, QStringLiteral("Data Error"), ExchangeMessage::Icon::None,
                      ExchangeMessage::Buttons::OkCancel}))
                return run;
            if (!AddInvoiceCustomer(db, exchange, draft.custId, ask))
                return run;
            customerAdded = true;
            break;
        case InvoiceAnswer::Kind::Unreadable:
        case InvoiceAnswer::Kind::NotRecorded:
            pending.keep();
            return run;
        case InvoiceAnswer::Kind::PackageError:
            return run;
        }
    }
}

SettleReport SettleInvoiceSends(const QSqlDatabase &db, QbxmlExchange &exchange) {
    return SettlePendingSends(db, exchange, SentRecordKind::Invoice, [](const XmlElement &ret) {
        QString invoiceNo;
        return InvoiceRetLines(ret, &invoiceNo);
    });
}
