#pragma once

#include "Money.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// A job's hours and cost, rebuilt from its time records. The office program runs the roll-up after a
// job is saved, after a job is made from an estimate and after time records are entered or deleted by
// hand; the shop floor adds to the same figures step by step as work is suspended.
//
// Both procedures below run inside the caller's write transaction (Transaction or Workspace on the
// same connection) and begin none of their own: the caller's write lock keeps the time records still
// while the hours are summed, so no hours the floor adds meanwhile are lost, and the caller's rollback
// undoes a roll-up that failed part-way. Called without an open transaction they write nothing and
// fail with a clear error. Every statement reads the rows of one job through an index.

// One operation of a job as the totals see it.
struct JobTotalsOperation {
    // Operation.OperType of the catalogue operation: "I" in-house (timeOrAmount is hours, costed at a
    // rate), "C" outside contractor (timeOrAmount is the amount charged). Any other type counts in no
    // total. Compared without regard to case.
    QString operType;
    // JobOper.OperTime_Amount: hours of an in-house operation, the money amount of a contractor one.
    double timeOrAmount = 0;
    // JobOper.OperShopRate: the operation's own hourly rate, used when the job has no one shop rate.
    Money operShopRate;
};

// What the totals of a job are made from, as plain values: the stored job and its rows for the
// roll-up, the window's working lists for the job window, so both show the same figures.
struct JobTotalsInput {
    bool oneShopRate = false; // Job.OneShopRate: every in-house operation at jobShopRate
    Money jobShopRate;        // Job.JobShopRate
    // Job.Quantity; nullopt when empty. Not above 0 (or empty), the cost is divided by 1.
    std::optional<qint64> quantity;
    // Job.InvoiceEach; nullopt when empty, which leaves the invoice total empty.
    std::optional<Money> invoiceEach;
    std::vector<JobTotalsOperation> operations;
    std::vector<Money> fixedCosts; // JobMiscCost.CostAmount of each fixed-cost line
};

// The totals of a job.
struct JobTotals {
    double totalHours = 0; // in-house hours, 2 decimals (Job.TotalHours)
    Money inhouseCost;     // each in-house operation's hours x its rate
    Money contractorCost;  // the amounts of the contractor operations
    Money fixedCost;       // the fixed-cost lines
    Money totalCost;       // the three above
    Money jobShopCost;     // totalCost per piece (Job.JobShopCost)
    // InvoiceEach x Quantity (Job.InvoiceTotal); nullopt when either is empty.
    std::optional<Money> invoiceTotal;
};

// The hourly rate an in-house operation of a job is costed at: the job's JobShopRate when its
// OneShopRate is set, else the operation's own OperShopRate. The one shop-rate rule: the roll-up costs
// every operation by it, and the time-log engine each stretch it adds as work is suspended.
Money ShopRate(bool oneShopRate, Money jobShopRate, Money operShopRate);

// The one rule for a job's totals. In-house hours are taken to 2 decimals per operation; an in-house
// operation is costed at ShopRate; the cost per piece is rounded to a ten-thousandth.
JobTotals ComputeJobTotals(const JobTotalsInput &input);

// Reads what the totals of a stored job are made from: the job row, its operations (with the
// catalogue's type of each) and its fixed-cost lines. False with *error when a statement fails;
// true with *found false when the job has no row.
bool ReadJobTotalsInput(const QSqlDatabase &db, qint64 jobNo, JobTotalsInput *input, bool *found,
                        QString *error = nullptr);

// What RecalcJobCost did.
struct RecalcJobCostResult {
    bool jobFound = false; // false: the job has no row and nothing was written
    JobTotals totals;      // what was written to the job row, when found
};

// Recomputes the job's figures from scratch. Each in-house operation's OperTime_Amount becomes the
// sum of the AccumTime of the job's time records of that operation (whatever their status; an empty
// AccumTime adds nothing), to 2 decimals; when the operation is listed twice on the job, its first row
// (lowest SeqNo, then ID) takes the hours and the others get 0, so each time record counts once.
// Contractor amounts are left as typed. Then the job's JobShopCost, TotalHours and InvoiceTotal are
// written from ComputeJobTotals over the stored rows. A job number without a job row writes nothing
// and succeeds (result->jobFound false). False with *error when there is no open transaction on the
// connection or a statement fails; the caller then rolls back.
bool RecalcJobCost(const QSqlDatabase &db, qint64 jobNo, RecalcJobCostResult *result = nullptr,
                   QString *error = nullptr);

// What ClearOperFinished did.
enum class ClearOperOutcome {
    Failed,         // no open transaction, or the statement failed (*error says why)
    Unchanged,      // time records of the operation remain, or its status was already blank
    Cleared,        // the status went back to blank; it was not "F"
    ClearedFinished // a finished ("F") operation went back to blank: the caller shows the notice
};

// Takes the status off the job's operation (every row of the job with that OperNo) once no time
// record of the job and operation is left: one UPDATE guarded by NOT EXISTS on TimeLog, so a record
// the floor adds meanwhile keeps the status. Any status, empty included, goes back to a single blank.
ClearOperOutcome ClearOperFinished(const QSqlDatabase &db, qint64 jobNo, qint64 operNo,
                                   QString *error = nullptr);

// The notice the caller shows (exclamation icon, OK button) when ClearOperFinished answers
// ClearedFinished.
QString ClearOperFinishedTitle();
QString ClearOperFinishedText(qint64 operNo);
