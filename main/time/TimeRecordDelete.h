#pragma once

#include "JobCost.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// Deleting one time record or one sign-in period from the office, each in a write transaction of
// its own: the record's state is read and the record deleted under the same lock, so a record the
// floor starts or closes meanwhile is judged as it is at the delete. Nothing here shows a message;
// the window words the outcome.

enum class RecordDeleteOutcome {
    Deleted,
    Missing, // no such row (deleted by another workstation): nothing done
    Active,  // a running time record ('A', or no status at all), or an open sign-in period: kept
    Related, // a sign-in period that time records name: kept
    Failed,  // the database refused; nothing was changed (error says why)
};

struct TimeRecordDeleteResult {
    RecordDeleteOutcome outcome = RecordDeleteOutcome::Failed;
    qint64 empID = 0; // the record's employee, when it was found
    qint64 jobNo = 0; // its job (0: overhead) and operation
    qint64 operNo = 0;
    ClearOperOutcome cleared = ClearOperOutcome::Unchanged; // what happened to the operation's status
    QString error;
};

// Deletes the time record through the time-log engine, which takes its hours off the job again and
// clears the operation's status once its last record is gone. A record that is running or has no
// status is refused.
TimeRecordDeleteResult DeleteTimeRecord(const QSqlDatabase &db, qint64 id);

struct SignInDeleteResult {
    RecordDeleteOutcome outcome = RecordDeleteOutcome::Failed;
    QDateTime signIn; // the period's times, when it was found
    QDateTime signOut;
    QString error;
};

// Deletes a closed sign-in period that no time record names, anywhere in the time log.
SignInDeleteResult DeleteSignInRecord(const QSqlDatabase &db, qint64 id);
