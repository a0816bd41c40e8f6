#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QtGlobal>

// Sign-in periods typed in the office: the checks a period passes before it is saved, and the save
// itself. A period is one Sign_In row of an employee; the shop floor books time records under it
// (TimeLog.SignID). Writes go through the time-log engine; these functions only decide and read.

// The message box a refusal shows: its text and whether it is critical (else an exclamation).
struct SignInRefusal {
    QString message;
    bool critical = false;
    bool isEmpty() const { return message.isEmpty(); }
};

// The outcome of a check: allowed, refused (refusal set) or failed (error set: the database could not
// be read).
struct SignInCheckResult {
    bool allowed = false;
    SignInRefusal refusal;
    QString error;
};

// A date-time as the sign-in messages and choosers name it: the short date and the long time of the
// user's settings (ShortDateTime). Empty for an invalid one.
QString SignInTimeText(const QDateTime &time);

// Moves `bound` outwards to `value`: earlier when `which`, upper-cased, is "EARLIEST", else later.
// An invalid value changes nothing; an invalid bound takes the value. Whole seconds are compared.
void TrackTimeBounds(QDateTime &bound, const QDateTime &value, const QString &which);

// Whether the employee's period may be saved as entered. `action` is "New" (signID is ignored) or
// "Edit"; anything else is refused as an unknown action. "New": no other period of the employee may
// overlap it. "Edit": the period must exist, no other period may overlap it, and it must still hold
// every time record of the shop floor booked under it: every record's start at or after the sign-in,
// and every record's start and end at or before the sign-out. Overlapping means: another period's
// sign-in or sign-out lies within the entered range (both ends included), or it encloses the range
// strictly; an open period meets only the first. Hand-entered records ('0'), contractor records and
// records of vanished operations do not bind the period.
SignInCheckResult CheckSignIn(const QSqlDatabase &db, const QString &action, qint64 empID,
                              const QDateTime &signIn, const QDateTime &signOut, qint64 signID);
SignInCheckResult CheckNewSignIn(const QSqlDatabase &db, qint64 empID, const QDateTime &signIn,
                                 const QDateTime &signOut);
SignInCheckResult CheckEditSignIn(const QSqlDatabase &db, qint64 empID, const QDateTime &signIn,
                                  const QDateTime &signOut, qint64 signID);

// ---- The editor's fields ---------------------------------------------------------------------

// The four fields of the period editor; a blank field is the null date or time.
struct SignInEntry {
    QDate signInDate;
    QTime signInTime;
    QDate signOutDate;
    QTime signOutTime;

    QDateTime signIn() const { return QDateTime(signInDate, signInTime); }
    QDateTime signOut() const { return QDateTime(signOutDate, signOutTime); }
};

// The field a refusal puts the focus on.
enum class SignInField { None, SignInDate, SignInTime, SignOutDate, SignOutTime };

struct SignInProblem {
    QString message;
    SignInField field = SignInField::None;
    bool isEmpty() const { return message.isEmpty(); }
};

// The first thing wrong with the fields, in the order the editor tells them: a blank field, a
// sign-in at or after the sign-out, a time on `today` or later (periods are corrected for past days
// only). Empty when the fields make a period.
SignInProblem ValidateSignInEntry(const SignInEntry &entry, const QDate &today);

// ---- Saving ----------------------------------------------------------------------------------

enum class SignInSaveOutcome {
    Saved,
    Refused, // the check refused the period (refusal set); nothing written
    Failed,  // nothing written (rolled back); error says why
};

struct SignInSaveResult {
    SignInSaveOutcome outcome = SignInSaveOutcome::Failed;
    SignInRefusal refusal;
    QString error;
    qint64 signID = 0;      // the saved period (a new one's own key)
    int closedRows = 0;     // time records that were still active and were closed at the sign-out
    bool signedOut = false; // the employee's SignedIn was cleared
};

// Checks and saves a period in one transaction: "New" adds one for the employee (it has no time
// records yet, so nothing is closed); "Edit" changes period signID, closes its time records that
// were still active (in-house and overhead work) at the new sign-out by the time-log engine's
// rules, and marks the employee signed out when it is the employee's latest period. Any failure rolls
// the whole back.
SignInSaveResult SaveSignInPeriod(const QSqlDatabase &db, const QString &action, qint64 empID, qint64 signID,
                                  const QDateTime &signIn, const QDateTime &signOut);

// The note the editor shows after closing time records.
QString SignInRowsClosedText(int count);
