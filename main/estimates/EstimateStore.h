#pragma once

#include "EstimateRecord.h"
#include "Money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Loading, saving and deleting estimates: Estimate with its EstOper, EstOperNote and EstMiscCost rows,
// and the RFQNotes row of its customer and RFQ number pair. Every save and delete is one write
// transaction (a savepoint of the caller's when one is open): it takes effect whole or not at all.

// Reads estimate `estNo` with its operations (in SeqNo order, joined with Operation for description
// and type, each with its EstOper ID), each operation's note, its fixed-cost lines (in item order,
// joined with MiscItems, each marked stored; lines whose item is gone from the catalogue are left out, as the
// window never showed them, and a save of the estimate drops them) and the RFQ notes of its pair.
// nullopt when there is no such estimate (*error empty) or the database failed (*error says why).
std::optional<EstimateRecord> LoadEstimate(const QSqlDatabase &db, qint64 estNo, QString *error = nullptr);

// The RFQ notes of a customer and RFQ number pair, compared exactly as given. nullopt when the pair
// has no row (or the read failed).
std::optional<QString> LoadRfqNotes(const QSqlDatabase &db, qint64 custId, const QString &rfqNo);

// Every estimate number, ascending.
QList<qint64> EstimateNumbers(const QSqlDatabase &db);

// The default shop rate of a new estimate: SystemSettings.EstOneRate (0 when empty or missing).
Money readDefaultEstimateRate(const QSqlDatabase &db);

// The catalogue's default note of an operation (OperNote); empty when it has none.
QString DefaultOperationNote(const QSqlDatabase &db, qint64 operNo);

enum class EstimateSaveResult {
    Saved,
    Refused, // a check failed (check says which); nothing was written
    Missing, // an edited estimate no longer exists (deleted elsewhere); nothing was written
    Failed,  // the database failed (error says why); everything was rolled back
};

struct EstimateSaveOutcome {
    EstimateSaveResult result = EstimateSaveResult::Failed;
    EstimateCheck check = EstimateCheck::Passed;
    QString error; // the message to show for Missing and Failed
};

// The stored lines an edit removed (the estimate window's removedLines): the EstOper IDs of its
// operations and the item numbers of its fixed-cost lines.
struct EstimateRemovedLines {
    QList<qint64> operationIds;
    QList<qint64> itemNos;
};

// Saves the estimate: a new one (estNo 0) is added and gets the number its insert was given; an
// existing one is written over its own EstNo only (never another's). The header is written, then the
// lines by the one line writer (WriteLines): of an existing estimate the `removed` stored lines are
// deleted, operations that carry an EstOper ID and fixed-cost lines marked stored are written over
// their own rows, the others inserted; a new estimate has no stored lines, so every line is inserted
// and `removed` is not read. Operations take SeqNo 1..n in list order, contractor rows rate 0. The
// notes follow their operations under the EstOper IDs: a removed operation's note goes, the others
// are written (or dropped when emptied) for the IDs the writer gives. The RFQ notes are stored under
// the estimate's pair; a pair the estimate left behind that no estimate carries any more loses its
// notes. All in one transaction.
// On Saved, estimate.estNo holds the number, contractor rates are 0 and every line carries its key
// (operations their IDs, fixed-cost lines stored); otherwise the record is as it was given.
EstimateSaveOutcome SaveEstimate(const QSqlDatabase &db, EstimateRecord &estimate,
                                 const EstimateRemovedLines &removed = {});

inline const QString kEstimateDeletedElsewhere =
    QStringLiteral("This Estimate has been deleted by another user. It cannot be saved.");

enum class EstimateDeleteResult {
    Deleted,
    Missing, // no such estimate (deleted elsewhere); nothing was written
    Failed,  // the database failed (*error says why); everything was rolled back
};

// Deletes estimate `estNo` with its operations, notes and fixed costs, and the RFQ notes of its pair
// when no other estimate carries the pair. All in one transaction.
EstimateDeleteResult DeleteEstimate(const QSqlDatabase &db, qint64 estNo, QString *error = nullptr);
