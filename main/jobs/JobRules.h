#pragma once

#include "JobCost.h"
#include "Money.h"
#include "RecordFingerprint.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The rules of the job window that need no window: what a job holds while it is typed, the checks
// before a save, the save itself, the start of a new or copied job and the delete.

inline const QString kInhouseText = QStringLiteral("Inhouse");
inline const QString kOutContrText = QStringLiteral("Out Contr");

// One operation of a job in working order (a row of the window's operations list).
struct JobOperRow {
    qint64 id = 0; // JobOper.ID as stored; 0 for an operation not saved yet
    qint64 operNo = 0;
    QString description;
    QString operType;      // the catalogue's OperType: "I" in-house, anything else outside contractor
    double timeAmount = 0; // hours of an in-house operation, the amount of a contractor one
    Money rate;            // OperShopRate
    bool located = false;
    QString status = QStringLiteral(" ");
    double estimated = 0;
    QString note; // the operation's note; empty when it has none

    bool inhouse() const { return operType.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0; }
    QString kindText() const { return inhouse() ? kInhouseText : kOutContrText; }
    // "hrs" for an in-house operation, else the currency symbol.
    QString unitText(const QString &currencySymbol) const;
    // Whether the status picture shows work in progress.
    bool inProgress() const;
};

// One fixed-cost line of a job.
struct JobMiscRow {
    qint64 itemNo = 0;
    QString description;
    QString unit;
    Money unitPrice;
    qint64 quantity = 0;
    Money cost;
    // Read from the job's stored lines (a save updates it by its item number); else a new line.
    bool stored = false;
};

// A job as the window holds it.
struct JobEntry {
    qint64 custId = 0;
    QString poNo;
    QString partNo;
    QString description;
    QString quantityText; // as typed; see JobQuantity
    Money jobShopRate;
    QDate dateIn;
    QDate dueDate;
    bool sequential = false;
    Money quotedPrice;
    Money invoiceEach;
    bool shipped = false;
    QDate shipDate;
    QString material;
    QString jobNotes;
    QString travelerNotes;
    bool oneRate = false;
    QList<JobOperRow> opers;
    QList<JobMiscRow> misc;
    // The item numbers of stored fixed-cost lines removed since they were read.
    QList<qint64> removedMisc;
};

// The quantity typed: a whole number of 1 or more, else nullopt.
std::optional<qint64> JobQuantity(const QString &text);
// The number at the start of a text ("12.5 pcs" gives 12.5), 0 when there is none.
double LeadingDecimal(const QString &text);

// The totals of the job as the window holds it, by the one rule the roll-up uses too.
JobTotals ComputeEntryTotals(const JobEntry &entry);

// A refused check of validateJob: the message and the control that gets the focus.
struct JobCheck {
    QString message; // empty: the job may be saved
    QString focus;   // objectName of the control
    bool ok() const { return message.isEmpty(); }
};

// The most characters of the job's typed texts, as its boxes take them; the find box of
// "G&oto Part" takes the part number's. A save refuses a longer text (JobTextCheck).
inline constexpr int kJobPONoLength = 25;
inline constexpr int kJobPartNoLength = 25;
inline constexpr int kJobDescriptionLength = 50;

// The refusal of the first text longer than its box takes (TextLengthError), with its box.
JobCheck JobTextCheck(const JobEntry &entry);

// The checks before a save, in order; the first that fails answers. jobNo is the job being edited
// (0 while one is added): only then is shipping refused while unshipped sub-jobs depend on it.
JobCheck ValidateJob(const QSqlDatabase &db, const JobEntry &entry, qint64 jobNo);
// Whether an unshipped job names this one as its assembly.
bool HasActiveSubJobs(const QSqlDatabase &db, qint64 jobNo);

// What a job row holds that only its own editing changes (derived totals and the floor's figures
// left out): the record window takes it when Edit begins and compares it inside the save's
// transaction, so a change made elsewhere meanwhile is not overwritten. Empty when the job has no row.
QString JobFingerprint(const QSqlDatabase &db, qint64 jobNo, QString *error = nullptr);
// The tables and columns of that fingerprint: the job window's record-window setup.
QList<FingerprintSource> JobFingerprintSources();

struct JobSaveOutcome {
    enum Status { Done, Refused, Failed } status = Failed;
    QString message;
    qint64 jobNo = 0;
    RecalcJobCostResult rollUp;
};

// Saves the job inside the caller's write transaction: the Job row (new when jobNo is 0, else the
// row of jobNo, refused when it is gone), its operations (kept ones by their ID, keeping the status
// and located mark the floor sets, renumbered 1..n; removed ones deleted with their notes; new ones
// inserted), their notes, the schedule bars following their operations, the fixed-cost lines (stored
// ones updated by item number, removed ones deleted, new ones inserted), and then the roll-up of the
// job. Without showMoney the stored amounts of an edited job stay as they are. Whether the job was
// changed elsewhere since its edit began is the caller's to ask first (JobFingerprint).
JobSaveOutcome SaveJob(const QSqlDatabase &db, const JobEntry &entry, qint64 jobNo, bool showMoney);

// Reads a stored job's operations (in SeqNo order, with their notes) and fixed-cost lines.
bool LoadJobOpers(const QSqlDatabase &db, qint64 jobNo, QList<JobOperRow> *rows, QString *error = nullptr);
bool LoadJobMisc(const QSqlDatabase &db, qint64 jobNo, QList<JobMiscRow> *rows, QString *error = nullptr);

// The hourly rate a new job starts with (SystemSettings.jobonerate; 0 when there is none).
Money DefaultJobRate(const QSqlDatabase &db);
// Whether the job has time records (of that operation when operNo > 0).
bool HasTimeRecords(const QSqlDatabase &db, qint64 jobNo, qint64 operNo = 0);
// A sub-job shows its assembly's number, an assembly "ASSY", any other job nothing.
QString AssemblyText(const QSqlDatabase &db, qint64 assemblyJobNo, qint64 jobNo);

// The choices of the New dialog.
struct NewJobChoice {
    int selChoice = -1; // -1 none, 0 default set, 1 chosen operations, 2 copy of the shown job
    bool carryCust = false;
    bool copyEstTimeAmt = false;
    bool notes = false;
    bool useDefault = false;
};

// The operations of a default set, in its order; with defaultNotes each takes its catalogue note.
QList<JobOperRow> OperRowsFromSet(const QSqlDatabase &db, qint64 setNo, bool defaultNotes);
// The chosen operations ({OperNo, 1 for its catalogue note}) in order; an operation the catalogue no
// longer holds is left out.
QList<JobOperRow> OperRowsFromChoice(const QSqlDatabase &db, const QList<std::array<qint64, 2>> &chosen);
// The operations of a copy of a job: no hours logged, contractor amounts kept, estimates only with
// copyEstTimeAmt, no status or located mark, notes from the catalogue and/or the source as chosen
// (both: the catalogue note, a blank line, the source's note). Not yet saved: no IDs.
QList<JobOperRow> OperRowsForCopy(const QSqlDatabase &db, const QList<JobOperRow> &source,
                                  const NewJobChoice &choice);

// The delete of the job, inside the caller's write transaction: refused while time records or
// shipments of the job exist (the texts below), with its operations, notes, fixed-cost lines and
// schedule bars; the jobs that named it as their assembly then name none.
struct JobDeleteOutcome {
    enum Status { Done, Refused, Failed } status = Failed;
    QString message;
};
JobDeleteOutcome DeleteJob(const QSqlDatabase &db, qint64 jobNo);
// The refusals of a delete, asked before the question (and again inside the delete).
std::optional<QString> JobDeleteRefusal(const QSqlDatabase &db, qint64 jobNo, QString *error = nullptr);
QString JobHasTimeRecordsMessage();
QString JobHasShipmentsMessage();
QString JobDeletedElsewhereMessage();
