#include "EstimateStore.h"

#include "Dialect.h"
#include "LineWriter.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {
const char *const kBreakLetters[kPriceBreakCount] = {"A", "B", "C", "D", "E"};

// A text as the database takes it: an empty text, never Null.
QVariant textValue(const QString &text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QString textOf(const QVariant &value) {
    return value.isNull() ? QString() : value.toString();
}

// The header columns a save writes, in the order of headerValues.
QStringList headerColumns() {
    QStringList columns{QStringLiteral("CustID"),  QStringLiteral("RFQNo"),
                        QStringLiteral("PartNo"),  QStringLiteral("Description"),
                        QStringLiteral("EstDate"), QStringLiteral("EstShopRate"),
                        QStringLiteral("Quantity")};
    for (const char *prefix : {"QtyBreak", "QtyDiscount", "QtyPrice", "QtyQP", "QtyTotal"})
        for (const char *letter : kBreakLetters)
            columns << QLatin1String(prefix) + QLatin1String(letter);
    columns << QStringLiteral("Material") << QStringLiteral("EstNotes") << QStringLiteral("TravelerNotes")
            << QStringLiteral("JobNotes") << QStringLiteral("OneShopRate");
    return columns;
}

QVariantList headerValues(const EstimateRecord &estimate) {
    QVariantList values{qlonglong(estimate.custId),
                        textValue(estimate.rfqNo),
                        textValue(estimate.partNo),
                        textValue(estimate.description),
                        estimate.estDate.isValid() ? StoredDate(estimate.estDate)
                                                   : QVariant(QStringLiteral("")),
                        estimate.shopRate.toSql(),
                        qlonglong(estimate.quantity)};
    for (const PriceBreak &priceBreak : estimate.breaks)
        values << qlonglong(priceBreak.quantity);
    for (const PriceBreak &priceBreak : estimate.breaks)
        values << priceBreak.discount;
    for (const PriceBreak &priceBreak : estimate.breaks)
        values << priceBreak.priceEach.toSql();
    for (const PriceBreak &priceBreak : estimate.breaks)
        values << priceBreak.quotedPrice.toSql();
    for (const PriceBreak &priceBreak : estimate.breaks)
        values << priceBreak.total.toSql();
    values << textValue(estimate.material) << textValue(estimate.estNotes)
           << textValue(estimate.travelerNotes) << textValue(estimate.jobNotes)
           << (estimate.oneShopRate ? 1 : 0);
    return values;
}

// Stores the RFQ notes of a pair: edits its row, or adds one when the pair has none.
// The statements every save runs are kept prepared: on a server each preparation is a round trip.
bool storeRfqNotes(const QSqlDatabase &db, qint64 custId, const QString &rfqNo, const QString &notes,
                   QString *error) {
    KeptStatement update(db);
    if (!update.run(QStringLiteral("UPDATE RFQNotes SET RFQNotes = ? WHERE CustID = ? AND RFQNo = ?"),
                    {textValue(notes), qlonglong(custId), textValue(rfqNo)}, error))
        return false;
    if (update.rowsAffected() > 0)
        return true;
    KeptStatement insert(db);
    return insert.run(QStringLiteral("INSERT INTO RFQNotes (RFQNo, CustID, RFQNotes) VALUES (?, ?, ?)"),
                      {textValue(rfqNo), qlonglong(custId), textValue(notes)}, error);
}

// Removes the RFQ notes of a pair that no estimate carries any more: nobody could show them again.
bool pruneRfqNotes(const QSqlDatabase &db, qint64 custId, const QString &rfqNo, QString *error) {
    QSqlQuery count(db);
    if (!RunStatement(count, db,
                      QStringLiteral("SELECT COUNT(*) FROM Estimate WHERE CustID = ? AND RFQNo = ?"),
                      {qlonglong(custId), textValue(rfqNo)}, error))
        return false;
    if (count.next() && count.value(0).toLongLong() > 0)
        return true;
    return RunStatement(db, QStringLiteral("DELETE FROM RFQNotes WHERE CustID = ? AND RFQNo = ?"),
                        {qlonglong(custId), textValue(rfqNo)}, error);
}

// The customer and RFQ number an estimate carries now; nullopt when it no longer exists (found false)
// or the read failed (*error).
struct Pair {
    qint64 custId = 0;
    QString rfqNo;
};
std::optional<Pair> pairOf(const QSqlDatabase &db, qint64 estNo, QString *error) {
    KeptStatement query(db);
    if (!query.run(QStringLiteral("SELECT CustID, RFQNo FROM Estimate WHERE EstNo = ?"), {qlonglong(estNo)},
                   error))
        return std::nullopt;
    if (!query.next())
        return std::nullopt;
    return Pair{query.value(0).toLongLong(), textOf(query.value(1))};
}

bool deleteChildren(const QSqlDatabase &db, qint64 estNo, QString *error) {
    for (const char *table : {"EstOperNote", "EstOper", "EstMiscCost"})
        if (!RunStatement(db, QStringLiteral("DELETE FROM %1 WHERE EstNo = ?").arg(QLatin1String(table)),
                          {qlonglong(estNo)}, error))
            return false;
    return true;
}

// How the estimate's lines are stored: operations under their own counter key, fixed-cost lines
// under their item number.
LineTable operationLines() {
    return {QStringLiteral("EstOper"),
            QStringLiteral("EstNo"),
            QStringLiteral("ID"),
            true,
            {QStringLiteral("SeqNo"), QStringLiteral("OperNo"), QStringLiteral("OperTime_Amount"),
             QStringLiteral("OperShopRate")}};
}

// The notes of the operations, under their operations' IDs.
LineTable noteLines() {
    return {QStringLiteral("EstOperNote"),
            QStringLiteral("EstNo"),
            QStringLiteral("ID"),
            false,
            {QStringLiteral("SeqNo"), QStringLiteral("OperNotes")}};
}

LineTable fixedCostLines() {
    return {QStringLiteral("EstMiscCost"),
            QStringLiteral("EstNo"),
            QStringLiteral("ItemNo"),
            false,
            {QStringLiteral("UnitOfMeasure"), QStringLiteral("UnitPrice"), QStringLiteral("Quantity"),
             QStringLiteral("CostAmount")}};
}

// The keys the save gives the lines, put into the record once the save is committed.
struct LineKeys {
    QList<qint64> operations;
};

// Writes the operations, their notes and the fixed-cost lines of estimate `estNo`. For an estimate
// that was stored before (`stored`), lines read from it are written over their own rows and the
// removed ones deleted; a new estimate's lines are all inserted, whatever keys they carry (a copy's).
bool writeChildren(const QSqlDatabase &db, qint64 estNo, const EstimateRecord &estimate, bool stored,
                   const EstimateRemovedLines &removed, LineKeys *keys, QString *error) {
    const QVariant parent = qlonglong(estNo);

    QList<LineRow> operations;
    int seqNo = 0;
    for (const EstimateOperation &operation : estimate.operations) {
        const Money rate = operation.isInHouse() ? operation.rate : Money();
        const bool kept = stored && operation.id != 0;
        operations.append(
            {kept ? operation.id : 0,
             kept,
             {++seqNo, qlonglong(operation.operNo), operation.timeAmount.toSql(), rate.toSql()}});
    }
    if (!WriteLines(db, operationLines(), estNo, stored ? removed.operationIds : QList<qint64>(), operations,
                    &keys->operations, error))
        return false;

    // Each note is keyed by its operation's ID and carries its sequence number, written in the same
    // transaction as the operation, so it never exists without it and follows it when lines move. A
    // removed operation's note goes with it, as nothing shows it any more, and so does an emptied
    // one; a kept operation's note is written over its row, or added when it has none; a new
    // operation's is added. Each of the three is one statement for many notes.
    QList<qint64> gone = stored ? removed.operationIds : QList<qint64>();
    QList<LineRow> kept;
    QList<QVariantList> added;
    for (qsizetype i = 0; i < operations.size(); ++i) {
        const EstimateOperation &operation = estimate.operations[size_t(i)];
        const qint64 id = keys->operations.at(i);
        const QVariant seq = operations.at(i).values.first();
        if (!operation.hasNote()) {
            if (operations.at(i).stored)
                gone << id;
        } else if (operations.at(i).stored) {
            kept.append({id, true, {seq, operation.note}});
        } else {
            added.append({qlonglong(id), parent, seq, operation.note});
        }
    }
    if (!DeleteRows(db, noteLines(), estNo, gone, error))
        return false;
    const std::optional<QList<qint64>> written = UpdateRows(db, noteLines(), estNo, kept, error);
    if (!written)
        return false;
    const QSet<qint64> found(written->cbegin(), written->cend());
    for (const LineRow &note : std::as_const(kept))
        if (!found.contains(note.key))
            added.append(QVariantList{qlonglong(note.key), parent} + note.values);
    if (!InsertRows(db, QStringLiteral("EstOperNote"),
                    {QStringLiteral("ID"), QStringLiteral("EstNo"), QStringLiteral("SeqNo"),
                     QStringLiteral("OperNotes")},
                    added, error))
        return false;

    // Lines whose item left the catalogue were never read, so never shown: a save drops them, as
    // the window cannot show, keep or remove them.
    if (stored &&
        !KeptStatement(db).run(QStringLiteral("DELETE FROM EstMiscCost WHERE EstNo = ? AND NOT EXISTS "
                                              "(SELECT 1 FROM MiscItems m WHERE m.ItemNo = EstMiscCost.ItemNo)"),
                               {parent}, error))
        return false;
    QList<LineRow> fixed;
    for (const EstimateFixedCost &line : estimate.fixedCosts)
        fixed.append({line.itemNo,
                      stored && line.stored,
                      {textValue(line.unitOfMeasure), line.unitPrice.toSql(), line.quantity,
                       line.costAmount.toSql()}});
    return WriteLines(db, fixedCostLines(), estNo, stored ? removed.itemNos : QList<qint64>(), fixed, nullptr,
                      error);
}

EstimateSaveOutcome failed(const QString &error) {
    return {EstimateSaveResult::Failed, EstimateCheck::Passed, error};
}
} // namespace

std::optional<EstimateRecord> LoadEstimate(const QSqlDatabase &db, qint64 estNo, QString *error) {
    if (error)
        error->clear();
    QStringList columns = headerColumns();
    columns << QStringLiteral("AssemblyEstno") << QStringLiteral("PONo");
    QSqlQuery header(db);
    if (!RunStatement(
            header, db,
            QStringLiteral("SELECT %1 FROM Estimate WHERE EstNo = ?").arg(columns.join(QStringLiteral(", "))),
            {qlonglong(estNo)}, error))
        return std::nullopt;
    if (!header.next())
        return std::nullopt;

    EstimateRecord estimate;
    estimate.estNo = estNo;
    int c = 0;
    estimate.custId = header.value(c++).toLongLong();
    estimate.rfqNo = textOf(header.value(c++));
    estimate.partNo = textOf(header.value(c++));
    estimate.description = textOf(header.value(c++));
    estimate.estDate = ReadStoredDate(header.value(c++));
    estimate.shopRate = Money::fromSql(header.value(c++));
    estimate.quantity = header.value(c++).toLongLong();
    for (PriceBreak &priceBreak : estimate.breaks)
        priceBreak.quantity = header.value(c++).toLongLong();
    for (PriceBreak &priceBreak : estimate.breaks)
        priceBreak.discount = header.value(c++).toDouble();
    for (PriceBreak &priceBreak : estimate.breaks)
        priceBreak.priceEach = Money::fromSql(header.value(c++));
    for (PriceBreak &priceBreak : estimate.breaks)
        priceBreak.quotedPrice = Money::fromSql(header.value(c++));
    for (PriceBreak &priceBreak : estimate.breaks)
        priceBreak.total = Money::fromSql(header.value(c++));
    estimate.material = textOf(header.value(c++));
    estimate.estNotes = textOf(header.value(c++));
    estimate.travelerNotes = textOf(header.value(c++));
    estimate.jobNotes = textOf(header.value(c++));
    estimate.oneShopRate = header.value(c++).toLongLong() != 0;
    estimate.assemblyEstNo = header.value(c++).toLongLong();
    estimate.poNo = textOf(header.value(c++));

    // The notes by position: one query for all of them, the first row of a position counting.
    QHash<qint64, QString> notes;
    QSqlQuery noteQuery(db);
    if (!RunStatement(noteQuery, db,
                      QStringLiteral("SELECT SeqNo, OperNotes FROM EstOperNote WHERE EstNo = ?"),
                      {qlonglong(estNo)}, error))
        return std::nullopt;
    while (noteQuery.next()) {
        const qint64 seqNo = noteQuery.value(0).toLongLong();
        if (seqNo > 0 && !notes.contains(seqNo))
            notes.insert(seqNo, textOf(noteQuery.value(1)));
    }

    QSqlQuery operations(db);
    if (!RunStatement(
            operations, db,
            QStringLiteral("SELECT o.SeqNo, o.OperNo, o.OperTime_Amount, o.OperShopRate, p.Description, "
                           "p.OperType, o.ID "
                           "FROM EstOper o LEFT JOIN Operation p ON p.OperNo = o.OperNo "
                           "WHERE o.EstNo = ? ORDER BY o.SeqNo, o.ID"),
            {qlonglong(estNo)}, error))
        return std::nullopt;
    while (operations.next()) {
        EstimateOperation operation;
        operation.id = operations.value(6).toLongLong();
        operation.operNo = operations.value(1).toLongLong();
        operation.timeAmount = Money::fromSql(operations.value(2));
        operation.rate = Money::fromSql(operations.value(3));
        operation.description = textOf(operations.value(4));
        operation.operType = textOf(operations.value(5));
        operation.note = notes.value(operations.value(0).toLongLong());
        estimate.operations.push_back(std::move(operation));
    }

    QSqlQuery fixed(db);
    if (!RunStatement(
            fixed, db,
            QStringLiteral(
                "SELECT c.ItemNo, m.Description, c.UnitOfMeasure, c.UnitPrice, c.Quantity, c.CostAmount "
                "FROM EstMiscCost c INNER JOIN MiscItems m ON m.ItemNo = c.ItemNo WHERE c.EstNo = ? "
                "ORDER BY c.ItemNo"),
            {qlonglong(estNo)}, error))
        return std::nullopt;
    while (fixed.next()) {
        EstimateFixedCost line;
        line.itemNo = fixed.value(0).toLongLong();
        line.description = textOf(fixed.value(1));
        line.unitOfMeasure = textOf(fixed.value(2));
        line.unitPrice = Money::fromSql(fixed.value(3));
        line.quantity = fixed.value(4).toDouble();
        line.costAmount = Money::fromSql(fixed.value(5));
        line.stored = true;
        estimate.fixedCosts.push_back(std::move(line));
    }

    estimate.rfqNotes = LoadRfqNotes(db, estimate.custId, estimate.rfqNo).value_or(QString());
    return estimate;
}

std::optional<QString> LoadRfqNotes(const QSqlDatabase &db, qint64 custId, const QString &rfqNo) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT RFQNotes FROM RFQNotes WHERE CustID = ? AND RFQNo = ?"),
                      {qlonglong(custId), textValue(rfqNo)}, nullptr))
        return std::nullopt;
    if (!query.next())
        return std::nullopt;
    return textOf(query.value(0));
}

QList<qint64> EstimateNumbers(const QSqlDatabase &db) {
    QList<qint64> numbers;
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT EstNo FROM Estimate ORDER BY EstNo"), {}, nullptr))
        return numbers;
    while (query.next())
        numbers << query.value(0).toLongLong();
    return numbers;
}

Money readDefaultEstimateRate(const QSqlDatabase &db) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT EstOneRate FROM SystemSettings"), {}, nullptr) ||
        !query.next())
        return {};
    return Money::fromSql(query.value(0));
}

QString DefaultOperationNote(const QSqlDatabase &db, qint64 operNo) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT Note FROM OperNote WHERE OperNo = ?"),
                      {qlonglong(operNo)}, nullptr) ||
        !query.next())
        return {};
    return textOf(query.value(0));
}

EstimateSaveOutcome SaveEstimate(const QSqlDatabase &db, EstimateRecord &estimate,
                                 const EstimateRemovedLines &removed) {
    const EstimateCheck check = CheckEstimate(estimate);
    if (check != EstimateCheck::Passed)
        return {EstimateSaveResult::Refused, check, EstimateCheckMessage(check)};

    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());

    QString error;
    const QStringList columns = headerColumns();
    const QVariantList values = headerValues(estimate);
    qint64 estNo = estimate.estNo;
    std::optional<Pair> before;
    if (estNo == 0) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const std::optional<qint64> key =
            InsertReturningKey(db,
                               QStringLiteral("INSERT INTO Estimate (%1) VALUES (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                               QStringLiteral("EstNo"), values, &error);
        if (!key)
            return failed(error);
        estNo = *key;
    } else {
        // Written over its own number only: an estimate deleted elsewhere is never re-created or
        // confused with another.
        before = pairOf(db, estNo, &error);
        if (!before) {
            if (!error.isEmpty())
                return failed(error);
            return {EstimateSaveResult::Missing, EstimateCheck::Passed, kEstimateDeletedElsewhere};
        }
        QStringList assignments;
        for (const QString &column : columns)
            assignments << column + QStringLiteral(" = ?");
        QVariantList bound = values;
        bound << qlonglong(estNo);
        if (!KeptStatement(db).run(
                QStringLiteral("UPDATE Estimate SET %1 WHERE EstNo = ?").arg(assignments.join(QStringLiteral(", "))),
                bound, &error))
            return failed(error);
    }

    LineKeys keys;
    if (!writeChildren(db, estNo, estimate, before.has_value(), removed, &keys, &error))
        return failed(error);

    if (!storeRfqNotes(db, estimate.custId, estimate.rfqNo, estimate.rfqNotes, &error))
        return failed(error);
    if (before && (before->custId != estimate.custId || before->rfqNo != estimate.rfqNo) &&
        !pruneRfqNotes(db, before->custId, before->rfqNo, &error))
        return failed(error);

    if (!transaction.commit())
        return failed(transaction.error());
    estimate.estNo = estNo;
    estimate.clearContractorRates();
    // The lines are stored now: a later save of the same record writes over them.
    for (size_t i = 0; i < estimate.operations.size(); ++i)
        estimate.operations[i].id = keys.operations.value(qsizetype(i));
    for (EstimateFixedCost &line : estimate.fixedCosts)
        line.stored = true;
    return {EstimateSaveResult::Saved, EstimateCheck::Passed, QString()};
}

EstimateDeleteResult DeleteEstimate(const QSqlDatabase &db, qint64 estNo, QString *error) {
    QString text;
    const auto fail = [&] {
        if (error)
            *error = text;
        return EstimateDeleteResult::Failed;
    };
    Transaction transaction(db);
    if (!transaction.isActive()) {
        text = transaction.error();
        return fail();
    }
    const std::optional<Pair> pair = pairOf(db, estNo, &text);
    if (!pair) {
        if (!text.isEmpty())
            return fail();
        return EstimateDeleteResult::Missing;
    }
    if (!deleteChildren(db, estNo, &text) ||
        !RunStatement(db, QStringLiteral("DELETE FROM Estimate WHERE EstNo = ?"), {qlonglong(estNo)},
                      &text) ||
        !pruneRfqNotes(db, pair->custId, pair->rfqNo, &text))
        return fail();
    if (!transaction.commit()) {
        text = transaction.error();
        return fail();
    }
    return EstimateDeleteResult::Deleted;
}
