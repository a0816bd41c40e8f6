#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// Work shifts (table Shifts) and their timetables of automatic suspends and sign-outs
// (ShiftsTimer), which the tray program runs: what the shift windows list, check and write.
//
// Times of day are stored as 24-hour "HH:MM:SS" text (TimeOfDay.h). Every save and delete runs
// in one transaction and tests what it depends on inside it, so another workstation can never
// slip a row in between. Functions that fail give a sentence in *error.

// A shift as its list shows it.
struct ShiftListRow {
    qint64 id = 0;
    QString description;
};

// One shift as its editor edits it; a time not stored is the null QTime.
struct ShiftEntry {
    qint64 id = 0; // 0 until saved
    QString description;
    QTime earliestSignIn;
    QTime latestSignOut;
};

// The fields of the shift editor that a refusal points at.
enum class ShiftField { None, Description, EarliestSignIn, LatestSignOut };

// Why a shift may not be saved as the editor tells it; an empty message when it may.
struct ShiftProblem {
    QString message;
    ShiftField field = ShiftField::None;
    bool isEmpty() const { return message.isEmpty(); }
};

enum class ShiftSave {
    Saved,
    Duplicate, // another shift has this description (compared without regard to case)
    NotFound,  // the shift to change was deleted meanwhile
    Failed,    // database error, in *error
};

enum class ShiftDelete {
    Deleted,
    InUse,    // an employee has the shift; nothing was deleted
    NotFound, // gone already
    Failed,   // database error, in *error; everything stays
};

// The most suspend or sign-out times a shift's timetable holds of each kind.
inline constexpr int kTimetableTimes = 5;
// The most characters a shift's description holds.
inline constexpr int kShiftDescriptionLength = 50;

// The two lists of a timetable in field order; a null QTime is an empty field.
struct Timetable {
    QList<QTime> suspend;
    QList<QTime> signout;
};

// A stored timetable row as it is read.
struct TimetableRow {
    QString runTime;
    QString runType;
};

enum class TimetableCheck {
    Valid,
    Blank,          // no time at all
    InvalidSuspend, // the suspend times make no valid series
    InvalidSignout, // the sign-out times make no valid series
};

// Every shift ordered by ID.
std::optional<QList<ShiftListRow>> ShiftList(const QSqlDatabase &db, QString *error = nullptr);

// One shift; nullopt when there is none (with *error set only on failure). A stored time that
// does not read as a time of day is taken as not there.
std::optional<ShiftEntry> LoadShift(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Whether the shift has timetable rows.
std::optional<bool> ShiftHasTimetable(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Whether another shift than `exceptId` has this description, compared without regard to case. A
// quick look before saving; the save tests again. False on failure.
bool ShiftDescriptionExists(const QSqlDatabase &db, const QString &description, qint64 exceptId,
                            QString *error = nullptr);

// The first thing wrong with the entry, in the order the editor checks: the description empty,
// taken by another shift (entry.id is the shift's own), a time missing, the two times equal.
ShiftProblem ValidateShift(const QSqlDatabase &db, const ShiftEntry &entry);

// Writes the shift in one transaction, testing again that no other shift has its description: a
// new one (id 0) is inserted and gets its ID; an existing one is updated, and its timetable rows
// are deleted with it when resetTimetable is set (its times were changed, so the timetable no
// longer fits its window).
ShiftSave SaveShift(const QSqlDatabase &db, ShiftEntry &entry, bool resetTimetable, QString *error = nullptr);

// Deletes the shift and its timetable in one transaction. The delete itself tests that no
// employee has the shift, so one that another workstation assigned meanwhile stays.
ShiftDelete DeleteShift(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Whether any employee of the shift is signed in; whether any employee has the shift.
std::optional<bool> ShiftHasSignedInEmployees(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
std::optional<bool> ShiftHasEmployees(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Whether the tray program is running (on any workstation of the database): whether another
// program holds its lock. Asked through the lock, which is taken for no longer than the question
// and never made or removed, so a lock file left behind by a tray program that crashed counts for
// nothing and stays. nullopt, with a sentence in *error, when the lock cannot be asked.
std::optional<bool> IsVorloRunning(const QSqlDatabase &db, QString *error = nullptr);

// The shift's timetable rows in the order they were written (ID order).
std::optional<QList<TimetableRow>> LoadTimetableRows(const QSqlDatabase &db, qint64 shiftId,
                                                     QString *error = nullptr);

// Whether a series of "HH:MM:SS" times (compared as text) is valid: the first is the shift's
// earliest sign-in, the last its latest sign-out, and the times between run forward from the first
// to the last, stepping back over midnight at most once; from that step on no time may lie later
// than the first or the last. Equal neighbours are allowed. A series of fewer than two is valid.
bool IsValidTimeSeries(const QStringList &series);

// The series of one list as IsValidTimeSeries takes it: the earliest sign-in, the filled fields in
// order (empty ones skipped), the latest sign-out.
QStringList TimeSeries(const QTime &earliestSignIn, const QList<QTime> &times, const QTime &latestSignOut);

// Checks a timetable against the shift's window, in the order the timetable editor tells it.
TimetableCheck ValidateTimetable(const QTime &earliestSignIn, const QTime &latestSignOut,
                                 const Timetable &timetable);

// Replaces the shift's timetable rows with the filled fields in one transaction: a "Suspend" row
// for each filled suspend time and a "Signout" row for each filled sign-out time, in field order,
// with the time as "HH:MM:SS"; a time that repeats one of its kind is written once. On failure
// the old rows stay.
bool SaveTimetable(const QSqlDatabase &db, qint64 shiftId, const Timetable &timetable,
                   QString *error = nullptr);
