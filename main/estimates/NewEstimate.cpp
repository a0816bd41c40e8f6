#include "NewEstimate.h"

#include "Statements.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace {
QString textOf(const QVariant &value) {
    return value.isNull() ? QString() : value.toString();
}

// The catalogue's default note of an operation (the first OperNote row); nullopt when the read failed.
std::optional<QString> defaultNote(const QSqlDatabase &db, qint64 operNo, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT Note FROM OperNote WHERE OperNo = ?"),
                      {qlonglong(operNo)}, error))
        return std::nullopt;
    return query.next() ? textOf(query.value(0)) : QString();
}

// Gives each operation its note: the default note when wanted, joined with the note it carries when
// carryNotes (the operation's note on entry is the one carried).
bool setNotes(const QSqlDatabase &db, std::vector<EstimateOperation> &operations, bool defaultNotes,
              bool carryNotes, QString *error) {
    for (EstimateOperation &operation : operations) {
        QString base;
        if (defaultNotes) {
            const std::optional<QString> note = defaultNote(db, operation.operNo, error);
            if (!note)
                return false;
            base = *note;
        }
        operation.note = JoinOperationNotes(base, carryNotes ? operation.note : QString());
    }
    return true;
}

// An operation of the catalogue as a new estimate starts it: no hours yet, the catalogue's rate.
struct CatalogueOperation {
    bool found = false;
    EstimateOperation operation;
};

std::optional<CatalogueOperation> catalogueOperation(const QSqlDatabase &db, qint64 operNo, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT Description, OperType, OperShopRate FROM Operation WHERE OperNo = ?"),
            {qlonglong(operNo)}, error))
        return std::nullopt;
    CatalogueOperation result;
    if (!query.next())
        return result;
    result.found = true;
    result.operation.operNo = operNo;
    result.operation.description = textOf(query.value(0));
    result.operation.operType = textOf(query.value(1));
    result.operation.rate = Money::fromSql(query.value(2));
    return result;
}
} // namespace

QString JoinOperationNotes(const QString &defaultNote, const QString &carriedNote) {
    if (defaultNote.isEmpty())
        return carriedNote;
    if (carriedNote.isEmpty())
        return defaultNote;
    return defaultNote + QStringLiteral("\r\n") + carriedNote;
}

std::optional<std::vector<EstimateOperation>> DefaultSetOperations(const QSqlDatabase &db, qint64 setNo,
                                                                   bool defaultNotes, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT d.OperNo, o.Description, o.OperType, o.OperShopRate "
                                     "FROM DefaultSetOper d INNER JOIN Operation o ON o.OperNo = d.OperNo "
                                     "WHERE d.SetNo = ? ORDER BY d.SeqNo"),
                      {qlonglong(setNo)}, error))
        return std::nullopt;
    std::vector<EstimateOperation> operations;
    while (query.next()) {
        EstimateOperation operation;
        operation.operNo = query.value(0).toLongLong();
        operation.description = textOf(query.value(1));
        operation.operType = textOf(query.value(2));
        operation.rate = Money::fromSql(query.value(3));
        operations.push_back(std::move(operation));
    }
    if (!setNotes(db, operations, defaultNotes, false, error))
        return std::nullopt;
    return operations;
}

std::optional<std::vector<EstimateOperation>>
ChosenOperations(const QSqlDatabase &db, const QList<std::array<qint64, 2>> &chosen, QString *error) {
    std::vector<EstimateOperation> operations;
    for (const std::array<qint64, 2> &pick : chosen) {
        std::optional<CatalogueOperation> found = catalogueOperation(db, pick[0], error);
        if (!found)
            return std::nullopt;
        if (!found->found)
            continue;
        if (pick[1] == 1) {
            const std::optional<QString> note = defaultNote(db, pick[0], error);
            if (!note)
                return std::nullopt;
            found->operation.note = *note;
        }
        operations.push_back(std::move(found->operation));
    }
    return operations;
}

std::optional<EstimateRecord> EstimateCopy(const QSqlDatabase &db, const EstimateRecord &source,
                                           bool defaultNotes, bool carryNotes, QString *error) {
    EstimateRecord copy = source;
    copy.estNo = 0;
    copy.assemblyEstNo = 0;
    copy.poNo.clear();
    copy.estDate = QDate::currentDate();
    copy.forgetLineKeys();
    if (!setNotes(db, copy.operations, defaultNotes, carryNotes, error))
        return std::nullopt;
    return copy;
}

JobCopyRead ReadJobCopy(const QSqlDatabase &db, qint64 jobNo, bool defaultNotes, bool carryNotes,
                        JobCopy *job, QString *error) {
    const QVariantList key{qlonglong(jobNo)};
    QSqlQuery header(db);
    if (!RunStatement(
            header, db,
            QStringLiteral("SELECT CustID, PartNo, Description, Quantity, JobShopRate, OneShopRate, "
                           "JobShopCost, TravelerNotes, JobNotes, Material FROM Job WHERE JobNo = ?"),
            key, error))
        return JobCopyRead::Failed;
    if (!header.next())
        return JobCopyRead::Missing;
    JobCopy read;
    read.jobNo = jobNo;
    const qint64 custId = header.value(0).toLongLong();
    read.partNo = textOf(header.value(1));
    read.description = textOf(header.value(2));
    if (!header.value(3).isNull())
        read.quantity = header.value(3).toLongLong();
    if (!header.value(4).isNull())
        read.shopRate = Money::fromSql(header.value(4));
    read.oneShopRate = header.value(5).toLongLong() != 0;
    if (!header.value(6).isNull())
        read.shopCost = Money::fromSql(header.value(6));
    read.travelerNotes = textOf(header.value(7));
    read.jobNotes = textOf(header.value(8));
    read.material = textOf(header.value(9));

    // A customer deleted since the job was made cannot be carried.
    QSqlQuery customer(db);
    if (!RunStatement(customer, db, QStringLiteral("SELECT CustID FROM Customer WHERE CustID = ?"),
                      {qlonglong(custId)}, error))
        return JobCopyRead::Failed;
    read.custId = customer.next() ? custId : 0;

    QSqlQuery notes(db);
    if (!RunStatement(
            notes, db,
            QStringLiteral("SELECT SeqNo, OperNotes FROM JobOperNote WHERE JobNo = ? ORDER BY SeqNo, ID"),
            key, error))
        return JobCopyRead::Failed;
    QHash<qint64, QString> jobNotes;
    while (notes.next()) {
        const qint64 seqNo = notes.value(0).toLongLong();
        if (!jobNotes.contains(seqNo))
            jobNotes.insert(seqNo, textOf(notes.value(1)));
    }

    QSqlQuery operations(db);
    if (!RunStatement(
            operations, db,
            QStringLiteral(
                "SELECT j.SeqNo, j.OperNo, j.OperTime_Amount, j.OperShopRate, o.Description, o.OperType "
                "FROM JobOper j INNER JOIN Operation o ON o.OperNo = j.OperNo "
                "WHERE j.JobNo = ? ORDER BY j.SeqNo, j.ID"),
            key, error))
        return JobCopyRead::Failed;
    while (operations.next()) {
        EstimateOperation operation;
        operation.operNo = operations.value(1).toLongLong();
        operation.timeAmount = Money::fromSql(operations.value(2));
        operation.rate = Money::fromSql(operations.value(3));
        operation.description = textOf(operations.value(4));
        operation.operType = textOf(operations.value(5));
        // The job's note of this SeqNo goes with this operation, wherever it lands in the estimate.
        operation.note = jobNotes.value(operations.value(0).toLongLong());
        read.operations.push_back(std::move(operation));
    }
    if (!setNotes(db, read.operations, defaultNotes, carryNotes, error))
        return JobCopyRead::Failed;

    QSqlQuery fixed(db);
    if (!RunStatement(
            fixed, db,
            QStringLiteral(
                "SELECT m.Description, c.UnitOfMeasure, c.UnitPrice, c.Quantity, c.CostAmount, c.ItemNo "
                "FROM JobMiscCost c INNER JOIN MiscItems m ON m.ItemNo = c.ItemNo "
                "WHERE c.JobNo = ? ORDER BY c.ItemNo"),
            key, error))
        return JobCopyRead::Failed;
    while (fixed.next()) {
        EstimateFixedCost line;
        line.description = textOf(fixed.value(0));
        line.unitOfMeasure = textOf(fixed.value(1));
        line.unitPrice = Money::fromSql(fixed.value(2));
        line.quantity = fixed.value(3).toDouble();
        line.costAmount = Money::fromSql(fixed.value(4));
        line.itemNo = fixed.value(5).toLongLong();
        read.fixedCosts.push_back(std::move(line));
    }
    *job = std::move(read);
    return JobCopyRead::Read;
}

void ApplyJobCopy(EstimateRecord &estimate, const JobCopy &job) {
    estimate.partNo = job.partNo;
    estimate.description = job.description;
    if (job.quantity)
        estimate.quantity = *job.quantity;
    estimate.estDate = QDate::currentDate();
    if (job.shopRate)
        estimate.shopRate = *job.shopRate;
    estimate.oneShopRate = job.oneShopRate;
    PriceBreak &first = estimate.breaks[0];
    first.quantity = estimate.quantity;
    first.discount = 0;
    first.priceEach = Money();
    // A copied job is quoted at what each part cost it, to begin with.
    if (job.shopCost)
        first.quotedPrice = *job.shopCost;
    estimate.travelerNotes = job.travelerNotes;
    estimate.jobNotes = job.jobNotes;
    estimate.material = job.material;
    estimate.operations = job.operations;
    estimate.fixedCosts = job.fixedCosts;
}

void CarryCustomer(EstimateRecord &estimate, bool carry, const ShownCustomer &shown) {
    estimate.custId = carry ? shown.custId : 0;
    estimate.rfqNo = carry ? shown.rfqNo : QString();
}

void CarryJobCustomer(EstimateRecord &estimate, bool carry, const JobCopy &job, const QString &shownRfqNo) {
    estimate.custId = carry ? job.custId : 0;
    estimate.rfqNo = carry ? shownRfqNo : QString();
}
