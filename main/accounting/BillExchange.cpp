#include "BillExchange.h"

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
                    ExchangeMessage::Icon icon = ExchangeMessage::Icon::None,
                    ExchangeMessage::Buttons buttons = ExchangeMessage::Buttons::Ok) {
    return {text, title, icon, buttons};
}

ExchangeMessage failureBox(const QString &text) {
    return box(text, kErrorTitle, ExchangeMessage::Icon::Exclamation);
}

ExchangeMessage packageBox(const QString &packageMessage) {
    return box(packageMessage, kErrorFromPackageTitle, ExchangeMessage::Icon::Exclamation);
}

std::optional<double> numberOrNone(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The number a quantity cell holds is what is sent and checked: 0.001 shows as 0.00 and is zero.
bool isZero(double quantity) {
    return RoundScaled(quantity, 2).value_or(1) == 0;
}

void addLine(XMLBuilder &builder, const BillRow &row, bool itemAlways) {
    builder.AddAggregateTagOnly(QStringLiteral("ItemLineAdd"));
    if (itemAlways || !row.item.isEmpty()) {
        builder.AddAggregateTagOnly(QStringLiteral("ItemRef"));
        builder.AddElement(QStringLiteral("FullName"), row.item);
        builder.AddEndAggregate(QStringLiteral("ItemRef"));
    }
    builder.AddElement(QStringLiteral("Desc"), BillLineDescription(row));
    if (row.quantity)
        builder.AddElement(QStringLiteral("Quantity"), PackageQuantity(*row.quantity));
    if (row.unitPrice)
        builder.AddElement(QStringLiteral("Cost"), PackageAmount(*row.unitPrice));
    builder.AddEndAggregate(QStringLiteral("ItemLineAdd"));
}

// What a bill is known by in the boxes: its reference number, else the package's own number.
QString billName(const XmlElement &ret) {
    const QString ref = ret.textAt(u"RefNumber");
    return ref.isEmpty() ? ret.textAt(u"TxnID") : ref;
}

// The ticked rows of the form, the order's lines first, by their Desc and Quantity.
QList<RecordedLine> tickedLines(const BillForm &form) {
    QList<RecordedLine> lines;
    for (const QList<BillRow> *rows : {&form.lines, &form.charges})
        for (const BillRow &row : *rows)
            if (row.ticked)
                lines.append({QString(), BillLineDescription(row), row.quantity});
    return lines;
}

NameFields fieldsOf(const QSqlRecord &record) {
    NameFields fields;
    for (int i = 0; i < record.count(); ++i)
        fields.insert(record.fieldName(i).toLower(),
                      record.value(i).isNull() ? QString() : record.value(i).toString());
    return fields;
}
} // namespace

// ----- Lists -----

std::optional<QList<BillVendor>> BillVendors(const QSqlDatabase &db, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT DISTINCT VendorID, Company FROM POVendor ORDER BY Company, VendorID"), {},
            error))
        return std::nullopt;
    QList<BillVendor> vendors;
    while (query.next())
        vendors.append({query.value(0).toLongLong(), query.value(1).toString()});
    return vendors;
}

std::optional<QList<qint64>> BillOrders(const QSqlDatabase &db, qint64 vendorId, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT OrderNumber FROM POVendor WHERE VendorID = ? ORDER BY OrderNumber DESC"),
            {vendorId}, error))
        return std::nullopt;
    QList<qint64> orders;
    while (query.next())
        orders.append(query.value(0).toLongLong());
    return orders;
}

std::optional<QList<OrderLine>> BillOrderLines(const QSqlDatabase &db, qint64 orderNumber, QString *error) {
    // A prefix compared as text: no pattern for LIKE to read wildcards in, and the same on both
    // engines.
    const QString prefix = QString::number(orderNumber) + u'-';
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT PartNumber, Description, ReceivedQuantity AS RQuantity, UnitPrice "
                           "FROM POItem WHERE substr(ItemKey, 1, CAST(? AS integer)) = ? "
                           "ORDER BY ItemNumber, ID"),
            {prefix.size(), prefix}, error))
        return std::nullopt;
    QList<OrderLine> lines;
    while (query.next())
        lines.append({query.value(0).toString(), query.value(1).toString(), numberOrNone(query.value(2)),
                      Money::fromSql(query.value(3))});
    return lines;
}

// ----- The request -----

std::optional<ExchangeMessage> CheckBill(const BillForm &form) {
    if (form.vendor.isEmpty() || form.orderText.isEmpty())
        return box(kSelectCompanyAndPo, kNothingSelectedTitle);
    for (const BillRow &row : form.lines)
        if (row.ticked && row.item.isEmpty())
            return box(kSelectItemType, QStringLiteral("Select Item Type"));
    for (const QList<BillRow> *rows : {&form.lines, &form.charges})
        for (const BillRow &row : *rows)
            if (row.ticked && row.quantity && isZero(*row.quantity))
                return box(kZeroQuantity, QStringLiteral("Zero Quantity"));
    return std::nullopt;
}

QString BillLineDescription(const BillRow &row) {
    return row.description.isEmpty() ? row.partNumber : row.partNumber + u' ' + row.description;
}

void WriteBillAdd(XMLBuilder &builder, const BillForm &form, const QDate &today) {
    builder.init();
    StartRequest(builder);
    builder.AddAggregateTagOnly(QStringLiteral("BillAddRq"));
    builder.AddAggregateTagOnly(QStringLiteral("BillAdd"));
    builder.AddAggregateTagOnly(QStringLiteral("VendorRef"));
    builder.AddElement(QStringLiteral("FullName"), form.vendor);
    builder.AddEndAggregate(QStringLiteral("VendorRef"));
    const QDate txnDate = form.invoiceDateChosen && form.invoiceDate.isValid() ? form.invoiceDate : today;
    builder.AddElement(QStringLiteral("TxnDate"), txnDate.toString(Qt::ISODate));
    if (form.dueDateChosen && form.dueDate.isValid())
        builder.AddElement(QStringLiteral("DueDate"), form.dueDate.toString(Qt::ISODate));
    if (!form.invoiceNumber.isEmpty())
        builder.AddElement(QStringLiteral("RefNumber"), form.invoiceNumber);
    if (!form.memo.isEmpty())
        builder.AddElement(QStringLiteral("Memo"), form.memo);
    for (const BillRow &row : form.lines)
        if (row.ticked)
            addLine(builder, row, true);
    for (const BillRow &row : form.charges)
        if (row.ticked)
            addLine(builder, row, false);
    builder.AddEndAggregate(QStringLiteral("BillAdd"));
    builder.AddEndAggregate(QStringLiteral("BillAddRq"));
    EndRequest(builder);
}

// ----- The answer -----

QList<RecordedLine> BillRetLines(const XmlElement &ret) {
    QList<RecordedLine> lines;
    for (const XmlElement &line : ret.children) {
        if (line.name != QLatin1String("ItemLineRet"))
            continue;
        RecordedLine sent;
        bool found = false;
        if (const XmlElement *desc = line.child(u"Desc")) {
            sent.description = desc->text;
            found = true;
        }
        if (const XmlElement *quantity = line.child(u"Quantity"); quantity && !quantity->text.isEmpty()) {
            bool ok = false;
            const double number = quantity->text.trimmed().toDouble(&ok);
            if (ok) {
                sent.quantity = number;
                found = true;
            }
        }
        if (found)
            lines.append(sent);
    }
    return lines;
}

BillReading ReadBillResponse(const QSqlDatabase &db, const QString &answer, qint64 orderNumber,
                             const QDate &today, const QString &pendingKey) {
    BillReading reading;
    const ExchangeMessage unreadable = failureBox(
        QStringLiteral("The accounting package's answer to the bill could not be read, so nothing was "
                       "recorded. The package may hold the bill all the same: look there before sending "
                       "it again."));
    const std::optional<QList<ResponseElement>> responses = ReadResponseElements(answer, u"BillAddRs");
    if (!responses || responses->isEmpty()) {
        reading.message = unreadable;
        return reading;
    }

    QStringList bills;
    std::optional<BillReading::Kind> stop;
    for (const ResponseElement &response : *responses) {
        if (response.statusCode.isEmpty()) {
            reading.kind = BillReading::Kind::Unreadable;
            reading.message = unreadable;
            stop = reading.kind;
            break;
        }
        if (!response.succeeded()) {
            reading.packageMessage = response.statusMessage;
            if (response.statusCode == kInvalidReferenceCode) {
                stop = BillReading::Kind::VendorUnknown;
                break;
            }
            if (response.statusCode == kNoLinesCode) {
                reading.message = box(kNoVendorRecords, kNothingSelectedTitle);
                stop = BillReading::Kind::Refused;
                break;
            }
            if (response.statusSeverity == QLatin1String("Error")) {
                reading.message = packageBox(response.statusMessage);
                stop = BillReading::Kind::Refused;
                break;
            }
            // A warning or a word of information: the bill is there, its lines are recorded.
        }
        for (const XmlElement &ret : response.element.children) {
            if (ret.name != QLatin1String("BillRet"))
                continue;
            bills.append(billName(ret));
            reading.lines.append(BillRetLines(ret));
        }
    }

    // Lines the package confirmed before a later refusal are recorded too: it holds them. The
    // pending send goes with them, or with a whole answer that holds the bill.
    if (!reading.lines.isEmpty() || !stop) {
        QString error;
        if (!RecordSentLines(db, SentRecordKind::Payables, QString::number(orderNumber), reading.lines, today,
                             pendingKey, false, &error)) {
            reading.kind = BillReading::Kind::NotRecorded;
            reading.message = failureBox(
                QStringLiteral("The accounting package holds the bill %1, but it was not recorded here: "
                               "none of its lines is in the payables history. %2")
                    .arg(bills.join(QStringLiteral(", ")), error));
            reading.lines.clear();
            return reading;
        }
    }
    reading.kind = stop.value_or(BillReading::Kind::Recorded);
    return reading;
}

// ----- Sending -----

bool AddBillVendor(const QSqlDatabase &db, QbxmlExchange &exchange, qint64 vendorId,
                   const ExchangeAsker &ask) {
    QString error;
    QSqlQuery read(db);
    if (!RunStatement(read, db, QStringLiteral("SELECT * FROM Vendor WHERE VendID = ?"), {vendorId},
                      &error)) {
        ask(failureBox(QStringLiteral("The vendor could not be read, so it was not added: %1").arg(error)));
        return false;
    }
    if (!read.next()) {
        ask(failureBox(QStringLiteral("The vendor %1 is gone, so it was not added.").arg(vendorId)));
        return false;
    }
    const NameFields fields = fieldsOf(read.record());
    read.finish();
    const QString terms = fields.value(QStringLiteral("terms"));

    // The package takes a reference only to terms it holds: they go first. Its answer is not
    // judged: terms it has already come back refused, which changes nothing.
    bool termsRef = false;
    if (!terms.isEmpty()) {
        const std::optional<QVariant> netDue = StatementValue(
            db, QStringLiteral("SELECT NetDue FROM Terms WHERE Description = ?"), {terms}, &error);
        if (!netDue) {
            ask(failureBox(
                QStringLiteral("The vendor's terms could not be read, so it was not added: %1").arg(error)));
            return false;
        }
        std::optional<qint64> days;
        if (netDue->isValid() && !netDue->isNull())
            days = netDue->toLongLong();
        XMLBuilder termsRequest;
        WriteTermsAdd(termsRequest, terms, days, QString());
        const SendResult sent = exchange.SendRequest(termsRequest);
        if (sent.outcome != ExchangeOutcome::Answered) {
            if (!sent.message.isEmpty())
                ask(sent.message);
            return false;
        }
        if (!ReadXmlTree(exchange.responseText())) {
            ask(failureBox(
                QStringLiteral("The accounting package's answer to the terms %1 could not be read, "
                               "so the vendor was not added.")
                    .arg(terms)));
            return false;
        }
        termsRef = true;
    }

    XMLBuilder request;
    WriteVendorAdd(request, fields, termsRef, AddStyle{QString(), false, true});
    const SendResult sent = exchange.SendRequest(request);
    if (sent.outcome != ExchangeOutcome::Answered) {
        if (!sent.message.isEmpty())
            ask(sent.message);
        return false;
    }
    AddReading reading = ReadAddResponse(exchange.responseText(), u"VendorAddRs", kCompanyLeadIn);
    if (!reading.readable) {
        ask(failureBox(QStringLiteral("The accounting package's answer to the vendor could not be read, so "
                                      "the bill was not sent again.")));
        return false;
    }
    // A refused add ends the sending whatever is pressed: its box offers OK alone.
    for (AddStep &step : reading.steps)
        if (step.kind == AddStep::Kind::PackageError)
            step.message.buttons = ExchangeMessage::Buttons::Ok;
    const AddOutcome outcome = FollowAddReading(reading, ask);
    if (outcome.marksSent) {
        if (!ChangedRows(db, QStringLiteral("UPDATE Vendor SET QBSent = 1 WHERE VendID = ?"), {vendorId},
                         &error))
            ask(failureBox(
                QStringLiteral(
                    "The accounting package holds the vendor, but it could not be marked as sent: %1")
                    .arg(error)));
    }
    return outcome.marksSent && outcome.result != AddResult::Stop;
}

BillSendReport SendBill(const QSqlDatabase &db, QbxmlExchange &exchange, const BillForm &form,
                        const ExchangeAsker &ask, const QDate &today) {
    BillSendReport report;
    if (const std::optional<ExchangeMessage> refused = CheckBill(form)) {
        ask(*refused);
        return report;
    }
    const qint64 orderNumber = form.orderText.toLongLong();
    BillForm sending = form;
    const std::optional<QStringList> leftOut =
        AskSendAgain(db, SentRecordKind::Payables, form.orderText, tickedLines(sending), ask);
    if (!leftOut)
        return report;
    for (QList<BillRow> *rows : {&sending.lines, &sending.charges})
        for (BillRow &row : *rows)
            if (row.ticked && leftOut->contains(BillLineDescription(row), Qt::CaseInsensitive))
                row.ticked = false;
    // Nothing ticked still goes, for the package's own refusal; nothing left after No does not.
    if (!leftOut->isEmpty() && tickedLines(sending).isEmpty())
        return report;

    QString error;
    // The package knows the vendor by the whole name kept with it, where the shop keeps one; else
    // by the company stored with the order, as the vendor box shows it.
    const std::optional<QVariant> kept =
        StatementValue(db, QStringLiteral("SELECT QBName FROM Vendor WHERE VendID = ?"), {form.vendorId}, &error);
    if (!kept) {
        ask(failureBox(QStringLiteral("The vendor could not be read, so the bill was not sent: %1").arg(error)));
        return report;
    }
    if (!kept->toString().isEmpty())
        sending.vendor = kept->toString();

    // Written down before it goes, so that a send cut off after the package took it is found again;
    // the same send, under the same key, when it goes once more after the vendor add.
    PendingSendScope pending(db);
    PendingSend send{SentRecordKind::Payables,
                     {},
                     form.orderText,
                     form.vendorId,
                     form.vendor,
                     form.invoiceDateChosen && form.invoiceDate.isValid() ? form.invoiceDate : today,
                     {},
                     tickedLines(sending)};
    if (!pending.begin(&send, &error)) {
        ask(failureBox(
            QStringLiteral("The bill could not be written down before sending, so it was not sent: %1")
                .arg(error)));
        return report;
    }
    sending.memo = send.key;

    // At most twice: once more after the vendor was added. The question does not come back: a
    // second 3140 names what else the package lacks (an item), in its own words.
    for (int attempt = 0; attempt < 2; ++attempt) {
        XMLBuilder request;
        WriteBillAdd(request, sending, today);
        const SendResult sent = exchange.SendRequest(request);
        if (sent.outcome == ExchangeOutcome::NoAnswer)
            pending.keep();
        if (sent.outcome != ExchangeOutcome::Answered) {
            if (!sent.message.isEmpty())
                ask(sent.message);
            return report;
        }
        const BillReading reading =
            ReadBillResponse(db, exchange.responseText(), orderNumber, today, pending.key());
        report.recorded += int(reading.lines.size());
        switch (reading.kind) {
        case BillReading::Kind::Recorded:
            // Its record took the pending send's place.
            pending.keep();
            report.sent = true;
            ask(box(kBillSent, kSuccessTitle));
            return report;
        case BillReading::Kind::VendorUnknown:
            if (attempt > 0) {
                ask(packageBox(reading.packageMessage));
                return report;
            }
            if (!ask(box(kVendorUnknownQuestion, QStringLiteral("Data Error"), ExchangeMessage::Icon::None,
                         ExchangeMessage::Buttons::OkCancel)))
                return report;
            if (!AddBillVendor(db, exchange, form.vendorId, ask))
                return report;
            report.vendorAdded = true;
            break;
        case BillReading::Kind::Unreadable:
        case BillReading::Kind::NotRecorded:
            pending.keep();
            ask(reading.message);
            return report;
        case BillReading::Kind::Refused:
            ask(reading.message);
            return report;
        }
    }
    return report;
}

SettleReport SettleBillSends(const QSqlDatabase &db, QbxmlExchange &exchange) {
    return SettlePendingSends(db, exchange, SentRecordKind::Payables, BillRetLines);
}
