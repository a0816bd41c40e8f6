#pragma once

#include "EstimateRecord.h"
#include "Money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// How a new estimate begins: what each way of starting one puts into the estimate window's record.
// The window asks the new-estimate dialog, runs the pickers, reads what is needed here first and
// only then switches to Add, so a failed read leaves it in Browse with nothing prepared.
//
// Every operation carries its own note (EstimateRecord keeps notes on their rows), so a note always
// stays with the operation it was made for, whatever sequence numbers the source used.

// The ways the new-estimate dialog offers (frmEstNew::SelChoice); None when it was cancelled.
enum class NewEstimateStart {
    None = -1,
    DefaultSet = 0,
    SelectedOperations = 1,
    CopyEstimate = 2,
    CopyJob = 3
};

// The customer and RFQ number the window showed before New.
struct ShownCustomer {
    qint64 custId = 0;
    QString rfqNo;
};

// The note a new operation starts with: the catalogue's default note, then the carried note, joined
// by CR LF when both are there; whichever is not empty otherwise.
QString JoinOperationNotes(const QString &defaultNote, const QString &carriedNote);

// The operations of default set `setNo`, in SeqNo order, at 0 hours and the catalogue's rates; with
// defaultNotes each carries its operation's default note. Set rows whose operation is gone from the
// catalogue are left out. nullopt when the database failed (*error says why); an empty set gives none.
std::optional<std::vector<EstimateOperation>>
DefaultSetOperations(const QSqlDatabase &db, qint64 setNo, bool defaultNotes, QString *error = nullptr);

// The operations picked in the operation picker ({OperNo, 1 when its default note goes along}), in
// the order picked, at 0 hours and the catalogue's rates. A pick missing from the catalogue is left
// out. nullopt when the database failed.
std::optional<std::vector<EstimateOperation>> ChosenOperations(const QSqlDatabase &db,
                                                               const QList<std::array<qint64, 2>> &chosen,
                                                               QString *error = nullptr);

// A copy of the estimate shown, to be added as a new one: every value kept except its number (0), its
// parent assembly and PO (none), its date (today), its lines' keys (every line is a new one) and its
// operations' notes: each starts from the catalogue's default note when defaultNotes, joined with the
// source's own note when carryNotes. nullopt when the database failed.
std::optional<EstimateRecord> EstimateCopy(const QSqlDatabase &db, const EstimateRecord &source,
                                           bool defaultNotes, bool carryNotes, QString *error = nullptr);

// What a new estimate takes from a job.
struct JobCopy {
    qint64 jobNo = 0;
    qint64 custId = 0; // 0 when the job's customer is no longer in Customer
    QString partNo;
    QString description;
    std::optional<qint64> quantity; // nullopt when the job has none: Add's default stays
    std::optional<Money> shopRate;  // likewise
    bool oneShopRate = false;
    std::optional<Money> shopCost; // JobShopCost, the cost of each part: break A's quoted price
    QString travelerNotes;
    QString jobNotes;
    QString material;
    // In SeqNo order; the hours are those logged on the job (OperTime_Amount), not its estimate.
    std::vector<EstimateOperation> operations;
    std::vector<EstimateFixedCost> fixedCosts;
};

enum class JobCopyRead { Read, Missing, Failed };

// Reads job `jobNo` with its operations (joined with Operation), notes and fixed costs (joined with
// MiscItems). Each operation's note starts from the catalogue's default note when defaultNotes,
// joined with the job's note of that SeqNo when carryNotes. Missing: no such job; Failed: the
// database failed (*error says why).
JobCopyRead ReadJobCopy(const QSqlDatabase &db, qint64 jobNo, bool defaultNotes, bool carryNotes,
                        JobCopy *job, QString *error = nullptr);

// Puts a job's values on a new estimate prepared by Add: header, notes (traveler and job; the quote
// and RFQ notes stay), operations, fixed costs, break A's quoted price; a job value that is empty
// keeps what Add gave. The customer is left to CarryJobCustomer; the pricing to the caller.
void ApplyJobCopy(EstimateRecord &estimate, const JobCopy &job);

// The customer of a new estimate begun from a default set, picked operations or a copy: the one
// shown before New (customer and RFQ number) when carry, else none and an empty RFQ number.
void CarryCustomer(EstimateRecord &estimate, bool carry, const ShownCustomer &shown);

// The customer of a new estimate copied from a job: the job's own customer, by its CustID, with the
// RFQ number shown before New, when carry; else none and an empty RFQ number.
void CarryJobCustomer(EstimateRecord &estimate, bool carry, const JobCopy &job, const QString &shownRfqNo);
