#include "JobFromEstimate.h"

#include "Dialect.h"
#include "JobCost.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

JobBreakTable BreakTableOf(const EstimateRecord &estimate) {
    JobBreakTable table;
    for (int i = 0; i < kPriceBreakCount; ++i) {
        const PriceBreak &b = estimate.breaks[i];
        if (b.quantity > 0) {
            table.quantity[i] = static_cast<double>(b.quantity);
            table.quotedPrice[i] = b.quotedPrice;
        }
    }
    return table;
}

QList<double> BreakQuantities(const JobBreakTable &table) {
    QList<double> out;
    for (double quantity : table.quantity)
        if (quantity > 0)
            out.append(quantity);
    return out;
}

double LeadingValue(const QString &text) {
    QString digits;
    bool point = false;
    bool any = false;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (digits.isEmpty() && (c == u'-' || c == u'+')) {
            digits.append(c);
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            digits.append(c);
            any = true;
        } else if (c == u'.' && !point) {
            point = true;
            digits.append(c);
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

Money QuotedPriceFor(const JobBreakTable &table, const QString &quantityText) {
    const double typed = LeadingValue(quantityText);
    for (int i = 0; i < kPriceBreakCount; ++i)
        if (table.quantity[i] == typed)
            return table.quotedPrice[i];
    return Money();
}

Money PriceFromText(const QString &text) {
    QString plain = text.trimmed();
    plain.remove(u',');
    if (plain.isEmpty())
        return Money();
    if (const std::optional<Money> parsed = Money::parse(plain, QLocale::c(), QStringLiteral("$")))
        return *parsed;
    return Money::fromDouble(LeadingValue(plain));
}

qint64 JobQuantityOf(const QString &quantityText) {
    const double value = std::nearbyint(LeadingValue(quantityText));
    if (value > static_cast<double>(kMaxJobQuantity))
        return kMaxJobQuantity + 1;
    if (value < 0)
        return 0;
    return static_cast<qint64>(value);
}

CreateJobCheck CheckCreateJob(const CreateJobTyped &typed) {
    const double quantity = LeadingValue(typed.quantityText);
    if (quantity < 1)
        return CreateJobCheck::QuantityNotPositive;
    if (JobQuantityOf(typed.quantityText) > kMaxJobQuantity)
        return CreateJobCheck::QuantityTooLarge;
    if (typed.dateInText.trimmed().isEmpty())
        return CreateJobCheck::DateInMissing;
    if (typed.dueDateText.trimmed().isEmpty())
        return CreateJobCheck::DueDateMissing;
    if (LeadingValue(typed.priceText) < 0)
        return CreateJobCheck::PriceNegative;
    if (typed.poNo.trimmed().isEmpty())
        return CreateJobCheck::PoNoMissing;
    return CreateJobCheck::Passed;
}

QString CreateJobCheckMessage(CreateJobCheck check) {
    switch (check) {
    case CreateJobCheck::Passed:
        return {};
    case CreateJobCheck::QuantityNotPositive:
        return QStringLiteral("Job Quantity may not be zero or negative number");
    case CreateJobCheck::QuantityTooLarge:
        return QStringLiteral("Job Quantity may not be larger than %1").arg(kMaxJobQuantity);
    case CreateJobCheck::DateInMissing:
        return QStringLiteral("Please enter Date In!");
    case CreateJobCheck::DueDateMissing:
        return QStringLiteral("Please enter Due Date!");
    case CreateJobCheck::PriceNegative:
        return QStringLiteral("Quantity Price Each may not be negative");
    case CreateJobCheck::PoNoMissing:
        return QStringLiteral("Please enter PO number!");
    }
    return {};
}

QString CreateJobCheckTitle(CreateJobCheck check) {
    return check == CreateJobCheck::PoNoMissing ? QStringLiteral("PO Number Missing") : QString();
}

QString CreateJobCheckControl(CreateJobCheck check) {
    switch (check) {
    case CreateJobCheck::Passed:
        return {};
    case CreateJobCheck::QuantityNotPositive:
    case CreateJobCheck::QuantityTooLarge:
        return QStringLiteral("cmbQuantity");
    case CreateJobCheck::DateInMissing:
        return QStringLiteral("mskDate_0");
    case CreateJobCheck::DueDateMissing:
        return QStringLiteral("mskDate_1");
    case CreateJobCheck::PriceNegative:
        return QStringLiteral("txtQtyQP");
    case CreateJobCheck::PoNoMissing:
        return QStringLiteral("txtPONo");
    }
    return {};
}

QString JobPoNo(const QString &typed) {
    return typed.trimmed().left(kMaxPoNoLength);
}

std::optional<qint64> CreateJobFromEstimate(const QSqlDatabase &db, const EstimateRecord &estimate,
                                            const CreateJobAnswers &answers, QString *error) {
    QString reason;
    const auto fail = [&](const QString &text) -> std::optional<qint64> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (answers.quantity < 1 || answers.quantity > kMaxJobQuantity)
        return fail(CreateJobCheckMessage(answers.quantity < 1 ? CreateJobCheck::QuantityNotPositive
                                                               : CreateJobCheck::QuantityTooLarge));
    const std::optional<Money> invoiceTotal =
        answers.quotedPrice.tryMultiply(static_cast<double>(answers.quantity));
    if (!invoiceTotal)
        return fail(QStringLiteral("The invoice total of the job is too large."));

    // Everything below stands or falls together: a job exists with its operations, notes, lines and
    // cost, or not at all. Its key and each operation's key are those of its own insert.
    Transaction transaction(db);
    if (!transaction.isActive())
        return fail(transaction.error());

    const std::optional<qint64> jobNo = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO Job (CustID, PartNo, JobShopRate, EstNo, PONo, Quantity, JobDateIn, "
                       "JobDueDate, OrderRequired, QtyQuotedPrice, TravelerNotes, JobNotes, InvoiceEach, "
                       "InvoiceTotal, Material, Description, OneShopRate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QStringLiteral("JobNo"),
        {estimate.custId, estimate.partNo, estimate.shopRate.toSql(), estimate.estNo, answers.poNo,
         answers.quantity, StoredDate(answers.dateIn), StoredDate(answers.dueDate),
         answers.orderRequired ? 1 : 0, answers.quotedPrice.toSql(), answers.travelerNotes, answers.jobNotes,
         answers.quotedPrice.toSql(), invoiceTotal->toSql(), estimate.material, estimate.description,
         estimate.oneShopRate ? 1 : 0},
        &reason);
    if (!jobNo)
        return fail(reason);

    int seqNo = 0;
    for (const EstimateOperation &op : estimate.operations) {
        ++seqNo;
        const bool inHouse = op.isInHouse();
        const std::optional<qint64> id = InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, OperShopRate, "
                           "OperLocated, Status, EstOper) VALUES (?, ?, ?, ?, ?, 0, ' ', ?)"),
            QStringLiteral("ID"),
            {*jobNo, seqNo, op.operNo, inHouse ? Money().toSql() : op.timeAmount.toSql(),
             (inHouse ? op.rate : Money()).toSql(), op.timeAmount.toSql()},
            &reason);
        if (!id)
            return fail(reason);
        if (answers.operNotes && op.hasNote() &&
            !RunStatement(
                db,
                QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, ?, ?)"),
                {*id, *jobNo, seqNo, op.note}, &reason))
            return fail(reason);
    }

    for (const EstimateFixedCost &line : estimate.fixedCosts)
        if (!RunStatement(db,
                          QStringLiteral(
                              "INSERT INTO JobMiscCost (JobNo, ItemNo, CostAmount, UnitOfMeasure, UnitPrice, "
                              "Quantity) VALUES (?, ?, ?, ?, ?, ?)"),
                          {*jobNo, line.itemNo, line.costAmount.toSql(), line.unitOfMeasure,
                           line.unitPrice.toSql(), line.quantity},
                          &reason))
            return fail(reason);

    if (!RecalcJobCost(db, *jobNo, nullptr, &reason))
        return fail(reason);
    if (!transaction.commit())
        return fail(transaction.error());
    return jobNo;
}
