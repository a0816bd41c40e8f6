#pragma once

#include "TimeLog.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// What the tray program does when a row of a shift's timetable falls due: suspend all active work of
// the shift's employees, or sign them out, every change dated at the timetable's time (the action
// time). The closing rules are the time-log engine's; these functions choose what to close, report
// each record before it is handled, and say how far they got.
//
// Work begun after the action time is left alone: a late run (the workstation slept, or the program
// started after the time) must not close a stretch someone opened since.

// One line of the tray program's details log.
struct ProcessLine {
    QString process;   // "Suspend", "Sign-out", "Error" for a record that could not be closed, or
                       // "Warning" after a sign-out that left the employee signed in
    QString employee;  // first name, a space and last name; "None" when the action found nobody
    QDateTime time;    // when the line was written
    QString jobNo;     // of a suspended or finished time record; empty otherwise
    QString operation; // the operation's description, or why: a record failed on an "Error" line, the
                       // employee stays signed in on a "Warning" line (LeftSignedInText)
    QString shift;     // the shift's description
};

// Receives each line as it is written.
using ProcessLog = std::function<void(const ProcessLine &line)>;
// Told the number of records handled so far out of total, before each record; total 0 at the end
// (the progress bar is hidden between actions).
using ShiftProgress = std::function<void(int done, int total)>;

struct ShiftActionResult {
    bool ok = false; // every record was closed (or there was none)
    int handled = 0; // records or employees closed by this call
    int failed = 0;  // records or employees left as they were because their close failed
    QString error;   // the first failure's reason, or why the action could not start
};

// The shift's Description; empty for an empty one or a missing shift. A failed read leaves *error.
QString GetShiftDescription(const QSqlDatabase &db, qint64 shiftID, QString *error = nullptr);

// Suspends every active in-house stretch (catalogue type I) of the shift's employees begun by the
// action time, with no parts and the pending flag partsPending, and finishes every overhead one (O).
// Contractor work stays. A record whose close fails is rolled back alone, logged as an "Error" line
// and counted; the others still close. `now` dates the log lines (empty = the local clock).
ShiftActionResult SuspendAll(const QSqlDatabase &db, qint64 shiftID, const QDateTime &actionTime,
                             bool partsPending, const ProcessLog &log, const ShiftProgress &progress = {},
                             const TimeLogClock &now = {});

// Why a sign-out left the employee signed in: work begun at that time (after the action time) is
// still active inside the open sign-in period.
QString LeftSignedInText(const QDateTime &workBegan);

// Signs out every signed-in employee of the shift who is not terminated, at the action time
// (SignOutEmployee): work and sign-in periods begun after it stay open, and an employee whose open
// period holds such work stays signed in, told by a "Warning" line after the employee's
// "Sign-out" line. Failures as SuspendAll.
ShiftActionResult SignOutAll(const QSqlDatabase &db, qint64 shiftID, const QDateTime &actionTime,
                             bool partsPending, const ProcessLog &log, const ShiftProgress &progress = {},
                             const TimeLogClock &now = {});
