#include "CreateRecordRules.h"

#include "DataChanges.h"
#include "EstimateStore.h"
#include "JobRules.h"
#include "Money.h"
#include "NewEstimate.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

QString tableOf(CreateKind kind) {
    return kind == CreateKind::Job ? QStringLiteral("Job") : QStringLiteral("Estimate");
}

QString numberColumnOf(CreateKind kind) {
    return kind == CreateKind::Job ? QStringLiteral("JobNo") : QStringLiteral("EstNo");
}

CopyOutcome failedCopy(const QString &message) {
    CopyOutcome out;
    out.status = CopyOutcome::Failed;
    out.message = message;
    return out;
}

// The header values of a job that the job window's save does not take from what it is given.
struct JobHeaderRest {
    QVariant assemblyJobNo;
    QVariant scheduleZoom;
    QVariant schedulePeriod;
};

} // namespace

std::optional<ItemPart> ReadItemPart(const QSqlDatabase &db, qint64 itemId, QString *error) {
    SetError(error, QString());
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT PartNumber, Description FROM Items WHERE ID = ?"),
                      {itemId}, error) ||
        !query.next())
        return std::nullopt;
    return ItemPart{query.value(0).toString(), query.value(1).toString()};
}

std::optional<bool> EarlierRecordsExist(const QSqlDatabase &db, CreateKind kind, const ItemPart &part,
                                        QString *error) {
    return StatementHasRow(db,
                           QStringLiteral("SELECT %1 FROM %2 WHERE PartNo = ? OR Description = ?")
                               .arg(numberColumnOf(kind), tableOf(kind)),
                           {part.partNo, part.description}, error);
}

QList<EarlierColumn> EarlierColumns(CreateKind kind) {
    if (kind == CreateKind::Job)
        return {{QStringLiteral("JobNo"), QStringLiteral("Job"), 0.075},
                {QStringLiteral("Company"), QStringLiteral("Customer"), 0},
                {QStringLiteral("PONo"), QStringLiteral("PO Number"), 0.125},
                {QStringLiteral("PartNo"), QStringLiteral("Part Number"), 0.115},
                {QStringLiteral("Description"), QStringLiteral("Description"), 0.115},
                {QStringLiteral("JobDateIn"), QStringLiteral("Date In"), 0.11},
                {QStringLiteral("JobDueDate"), QStringLiteral("Due Date"), 0.11},
                {QStringLiteral("Quantity"), QStringLiteral("Quantity"), 0.075},
                {QStringLiteral("InvoiceTotal"), QStringLiteral("Invoice"), 0.09}};
    return {{QStringLiteral("EstNo"), QStringLiteral("#"), 0.073},
            {QStringLiteral("Company"), QStringLiteral("Customer"), 0},
            {QStringLiteral("PONo"), QStringLiteral("PO Number"), 0.125},
            {QStringLiteral("RFQNo"), QStringLiteral("RFQ Number"), 0.11},
            {QStringLiteral("PartNo"), QStringLiteral("Part Number"), 0.11},
            {QStringLiteral("Description"), QStringLiteral("Description"), 0.115},
            {QStringLiteral("Quantity"), QStringLiteral("Quantity"), 0.075},
            {QStringLiteral("EstDate"), QStringLiteral("Date"), 0.10},
            {QStringLiteral("QtyTotalA"), QStringLiteral("Invoice"), 0.09}};
}

QString EarlierKeyField() {
    return QStringLiteral("RecordNo");
}

bool SelectEarlierRecords(QSqlQuery &query, const QSqlDatabase &db, CreateKind kind, const ItemPart &part,
                          QString *error) {
    const QString table = tableOf(kind);
    QStringList fields{table + u'.' + numberColumnOf(kind) + QStringLiteral(" AS ") + EarlierKeyField()};
    for (const EarlierColumn &column : EarlierColumns(kind))
        fields << (column.field == u"Company" ? QStringLiteral("Customer.Company")
                                              : table + u'.' + column.field);
    // In number order, so the first row (the one copied when none is picked) is the oldest.
    return RunStatement(query, db,
                        QStringLiteral("SELECT %1 FROM %2 INNER JOIN Customer ON %2.CustID = Customer.CustID "
                                       "WHERE %2.PartNo = ? OR %2.Description = ? ORDER BY %2.%3")
                            .arg(fields.join(QStringLiteral(", ")), table, numberColumnOf(kind)),
                        {part.partNo, part.description}, error);
}

QString CopySourceMissingMessage(CreateKind kind, qint64 number) {
    return kind == CreateKind::Job
               ? QStringLiteral("Job No. %1 has been deleted by another user. It cannot be copied.")
                     .arg(number)
               : QStringLiteral("Estimate No. %1 has been deleted by another user. It cannot be copied.")
                     .arg(number);
}

CopyOutcome CopyJob(const QSqlDatabase &db, qint64 jobNo, const QDate &today) {
    Transaction transaction(db);
    QString error;
    if (!TransactionStarted(transaction, &error))
        return failedCopy(error);

    // The job as stored, read inside the write lock so nothing changes it before it is copied.
    QSqlQuery header(db);
    if (!RunStatement(
            header, db,
            QStringLiteral("SELECT CustID, PONo, PartNo, Description, Material, TravelerNotes, JobNotes, "
                           "Quantity, JobShopRate, OneShopRate, QtyQuotedPrice, InvoiceEach, "
                           "AssemblyJobNo, ScheduleZoom, SchedulePeriod FROM Job WHERE JobNo = ?"),
            {jobNo}, &error))
        return failedCopy(error);
    if (!header.next())
        return {CopyOutcome::Missing, CopySourceMissingMessage(CreateKind::Job, jobNo), 0};
    JobEntry entry;
    entry.custId = header.value(0).toLongLong();
    entry.poNo = header.value(1).toString();
    entry.partNo = header.value(2).toString();
    entry.description = header.value(3).toString();
    entry.material = header.value(4).toString();
    entry.travelerNotes = header.value(5).toString();
    entry.jobNotes = header.value(6).toString();
    entry.quantityText = header.value(7).isNull() ? QString() : QString::number(header.value(7).toLongLong());
    entry.jobShopRate = Money::fromSql(header.value(8));
    entry.oneRate = header.value(9).toLongLong() != 0;
    entry.quotedPrice = Money::fromSql(header.value(10));
    entry.invoiceEach = Money::fromSql(header.value(11));
    entry.dateIn = today;
    entry.dueDate = today;
    const JobHeaderRest rest{header.value(12), header.value(13), header.value(14)};

    QList<JobOperRow> opers;
    if (!LoadJobOpers(db, jobNo, &opers, &error) || !LoadJobMisc(db, jobNo, &entry.misc, &error))
        return failedCopy(error);
    // The job window's copy with the estimates and the job's own notes kept.
    NewJobChoice choice;
    choice.selChoice = 2;
    choice.copyEstTimeAmt = true;
    choice.notes = true;
    entry.opers = OperRowsForCopy(db, opers, choice);
    for (JobMiscRow &line : entry.misc)
        line.stored = false;

    // Always with the amounts: the copy is of the whole job, whoever asks for it.
    const JobSaveOutcome saved = SaveJob(db, entry, 0, true);
    if (saved.status != JobSaveOutcome::Done)
        return {saved.status == JobSaveOutcome::Refused ? CopyOutcome::Refused : CopyOutcome::Failed,
                saved.message, 0};
    // What the save leaves to the job's later life: its assembly parent and its schedule view.
    if (!RunStatement(db,
                      QStringLiteral("UPDATE Job SET AssemblyJobNo = ?, ScheduleZoom = ?, SchedulePeriod = ? "
                                     "WHERE JobNo = ?"),
                      {rest.assemblyJobNo.isNull() ? QVariant(qlonglong(0)) : rest.assemblyJobNo,
                       rest.scheduleZoom, rest.schedulePeriod, saved.jobNo},
                      &error))
        return failedCopy(error);
    AnnounceChange(db, QStringLiteral("Job"), saved.jobNo, DataChange::Kind::Added);
    if (!CommitTransaction(transaction, &error))
        return failedCopy(error);
    return {CopyOutcome::Done, QString(), saved.jobNo};
}

CopyOutcome CopyEstimate(const QSqlDatabase &db, qint64 estNo, const QDate &today) {
    Transaction transaction(db);
    QString error;
    if (!TransactionStarted(transaction, &error))
        return failedCopy(error);
    const std::optional<EstimateRecord> source = LoadEstimate(db, estNo, &error);
    if (!source) {
        if (!error.isEmpty())
            return failedCopy(error);
        return {CopyOutcome::Missing, CopySourceMissingMessage(CreateKind::Estimate, estNo), 0};
    }
    std::optional<EstimateRecord> copy = EstimateCopy(db, *source, false, true, &error);
    if (!copy)
        return failedCopy(error);
    copy->estDate = today;
    const EstimateSaveOutcome saved = SaveEstimate(db, *copy);
    switch (saved.result) {
    case EstimateSaveResult::Saved:
        break;
    case EstimateSaveResult::Refused:
        return {CopyOutcome::Refused, saved.error, 0};
    case EstimateSaveResult::Missing:
    case EstimateSaveResult::Failed:
        return failedCopy(saved.error);
    }
    // The estimate window's save leaves these two to the windows that set them; the copy carries
    // them over.
    if (!RunStatement(db, QStringLiteral("UPDATE Estimate SET PONo = ?, AssemblyEstno = ? WHERE EstNo = ?"),
                      {source->poNo, qlonglong(source->assemblyEstNo), qlonglong(copy->estNo)}, &error))
        return failedCopy(error);
    AnnounceChange(db, QStringLiteral("Estimate"), copy->estNo, DataChange::Kind::Added);
    if (!CommitTransaction(transaction, &error))
        return failedCopy(error);
    return {CopyOutcome::Done, QString(), copy->estNo};
}
