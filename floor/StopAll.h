#pragma once

#include "TimeLog.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the supervisor's Suspend All and Sign-out All close, one item at a time, through the time-log
// engine. Each item is one transaction of the engine; the windows run them in order and may stop
// between two.
namespace Barcode {

// An active stretch of in-house (I) or overhead (O) work; contractor rows are never stopped here.
struct ActiveStretch {
    qint64 id = 0;
    bool overhead = false;
};

// Every employee's active in-house and overhead stretches, oldest first; nullopt with *error when the
// read fails.
std::optional<QList<ActiveStretch>> StretchesToSuspend(const QSqlDatabase &db, QString *error);

// Stops one stretch now: in-house work is suspended with no parts and the pending flag partsPending,
// overhead work is finished (F). AlreadyClosed when another workstation stopped it meanwhile.
TimeLogResult SuspendStretch(const QSqlDatabase &db, const ActiveStretch &stretch, bool partsPending);

// An employee Sign-out All signs out.
struct EmployeeToSignOut {
    qint64 empID = 0;
    QString name; // first name, a space and last name
};

// The employees marked signed in who are not terminated, by number; nullopt with *error when the read
// fails.
std::optional<QList<EmployeeToSignOut>> EmployeesToSignOut(const QSqlDatabase &db, QString *error);

// Signs one employee out at `stop` (invalid = now), in one transaction (SignOutEmployee): active
// in-house stretches begun by then are suspended with no parts and without asking for them later,
// overhead stretches finished (F), the open periods closed, and SignedIn and OpenJobs set to what
// stays open. Work begun after the stop (at another terminal while the run goes on) stays active, and
// so does the period that holds it: the employee stays signed in, and *laterWorkBegan, when given,
// gets when that work began (else an invalid time).
TimeLogResult SignOutForAll(const QSqlDatabase &db, qint64 empID, const QDateTime &stop,
                            QDateTime *laterWorkBegan = nullptr);

} // namespace Barcode
