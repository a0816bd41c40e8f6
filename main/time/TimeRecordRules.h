#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// Time records corrected in the office: records entered by hand and the parts quantities of a
// record. Writes go through the time-log engine; these functions decide, read and hold the
// transaction.

// ---- Hours typed by hand -------------------------------------------------------------------

// The fewest and most hours one hand-entered record may hold, in hundredths.
inline constexpr int kLeastHandHundredths = 1;
inline constexpr int kMostHandHundredths = 2399;

// Hours typed as text, read exactly as hundredths of an hour: digits, at most one decimal point
// ('.' or the locale's) and at most two digits after it ("3.5" is 350, ".25" is 25, "4" is 400).
// Blanks around are allowed. nullopt for anything else, a third decimal digit included.
std::optional<int> ParseHundredths(const QString &text);

// ---- Hand-entered time records ---------------------------------------------------------------

// What the hand-entry dialog holds. Empty texts and 0 numbers are fields left blank.
struct HandEntry {
    qint64 empID = 0;
    bool overhead = false;
    QString jobText;   // the job number as typed or chosen
    QString operText;  // the operation number
    qint64 signID = 0; // the sign-in period chosen as the start date
    QString hoursText;
};

// The field a refusal puts the focus on.
enum class HandEntryField { None, Employee, Job, Operation, Date, Hours };

struct HandEntryProblem {
    QString message;
    HandEntryField field = HandEntryField::None;
    bool isEmpty() const { return message.isEmpty(); }
};

// The first field left blank or unreadable, in the order the dialog tells them: the employee, the
// job (unless overhead), the operation, the date, the hours (0.01 to 23.99). Empty when every field
// is filled. Nothing is read from the database.
HandEntryProblem ValidateHandEntry(const HandEntry &entry);

enum class HandEntryOutcome {
    Saved,
    Refused,       // problem says why; nothing written
    AskSequential, // the job is worked in sequence: ask before converting it; nothing written
    Failed,        // nothing written (rolled back); error says why
};

struct HandEntryResult {
    HandEntryOutcome outcome = HandEntryOutcome::Failed;
    HandEntryProblem problem;
    QString error;
    qint64 timeLogID = 0; // the new record
};

// Adds the record in one transaction: the fields as ValidateHandEntry reads them, then, against the
// database, an active employee, a job that exists (unless overhead), an operation the job lists
// that is no contractor's (an overhead operation when overhead) and a sign-in period of the
// employee. A job worked in sequence is answered AskSequential unless convertSequential, which
// clears its OrderRequired in the same transaction. The record is status '0', started at midnight
// of the period's sign-in, and the job's hours and cost are recomputed from its whole time log.
HandEntryResult AddHandEnteredTime(const QSqlDatabase &db, const HandEntry &entry, bool convertSequential);

// The question asked before a job worked in sequence takes time by hand.
QString SequentialJobQuestion();

// ---- Parts quantities of a record ----------------------------------------------------------

// The quantity a parts field holds: its leading number (blanks skipped, an optional minus sign,
// digits, one decimal point and digits); 0 when it has no leading digits.
double ReadPartsQuantity(const QString &text);

struct PartsQuantities {
    QString partsQty; // as stored, empty when not set
    QString partsScrap;
};

enum class PartsOutcome { Done, NotFound, Failed };

// The stored quantities of the record: NotFound when there is none; Failed with *error.
PartsOutcome LoadPartsQuantities(const QSqlDatabase &db, qint64 timeLogID, PartsQuantities *quantities,
                                 QString *error = nullptr);

// Sets the parts completed and scrapped of the record, keeping its parts-pending flag, in one
// transaction.
PartsOutcome SavePartsQuantities(const QSqlDatabase &db, qint64 timeLogID, qint64 partsQty, qint64 partsScrap,
                                 QString *error = nullptr);
