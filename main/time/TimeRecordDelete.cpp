#include "TimeRecordDelete.h"

#include "Statements.h"
#include "TimeLog.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

template <class Result> Result failed(const QString &error) {
    Result result;
    result.outcome = RecordDeleteOutcome::Failed;
    result.error = error;
    return result;
}

// Commits, turning a failed commit into the result's failure.
TimeRecordDeleteResult committed(Transaction &transaction, TimeRecordDeleteResult result) {
    if (!transaction.commit()) {
        result.outcome = RecordDeleteOutcome::Failed;
        result.error = transaction.error();
        result.cleared = ClearOperOutcome::Unchanged;
    }
    return result;
}

SignInDeleteResult committedSignIn(Transaction &transaction, SignInDeleteResult result) {
    if (!transaction.commit()) {
        result.outcome = RecordDeleteOutcome::Failed;
        result.error = transaction.error();
    }
    return result;
}

} // namespace

TimeRecordDeleteResult DeleteTimeRecord(const QSqlDatabase &db, qint64 id) {
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed<TimeRecordDeleteResult>(transaction.error());
    QSqlQuery read(db);
    QString error;
    if (!RunStatement(read, QStringLiteral("SELECT EmpID, JobNo, OperNo, Status FROM TimeLog WHERE ID = ?"),
                      {id}, &error))
        return failed<TimeRecordDeleteResult>(error);
    TimeRecordDeleteResult result;
    if (!read.next()) {
        result.outcome = RecordDeleteOutcome::Missing;
        return result;
    }
    result.empID = read.value(0).toLongLong();
    result.jobNo = read.value(1).toLongLong();
    result.operNo = read.value(2).toLongLong();
    const QVariant status = read.value(3);
    read.finish();
    // A record without a status is as good as running: nobody can tell what it holds.
    if (status.isNull() ||
        status.toString().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) {
        result.outcome = RecordDeleteOutcome::Active;
        return result;
    }
    ClearOperOutcome cleared = ClearOperOutcome::Unchanged;
    const TimeLogResult deleted = DeleteTimeLogRow(db, id, &cleared);
    if (!deleted.done())
        return failed<TimeRecordDeleteResult>(deleted.error);
    result.outcome = RecordDeleteOutcome::Deleted;
    result.cleared = cleared;
    return committed(transaction, result);
}

SignInDeleteResult DeleteSignInRecord(const QSqlDatabase &db, qint64 id) {
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed<SignInDeleteResult>(transaction.error());
    QSqlQuery read(db);
    QString error;
    if (!RunStatement(read, QStringLiteral("SELECT Sign_In, Sign_Out FROM Sign_In WHERE ID = ?"), {id},
                      &error))
        return failed<SignInDeleteResult>(error);
    SignInDeleteResult result;
    if (!read.next()) {
        result.outcome = RecordDeleteOutcome::Missing;
        return result;
    }
    result.signIn = TimeLogTimeFromText(read.value(0).toString());
    const QString signOut = read.value(1).toString().trimmed();
    read.finish();
    result.signOut = TimeLogTimeFromText(signOut);
    if (signOut.isEmpty()) {
        result.outcome = RecordDeleteOutcome::Active;
        return result;
    }
    // Any time record of the period keeps it, loaded in the window or not.
    const std::optional<bool> named =
        StatementHasRow(db, QStringLiteral("SELECT 1 FROM TimeLog WHERE SignID = ?"), {id}, &error);
    if (!named)
        return failed<SignInDeleteResult>(error);
    if (*named) {
        result.outcome = RecordDeleteOutcome::Related;
        return result;
    }
    const TimeLogResult deleted = DeleteSignInPeriod(db, id);
    if (!deleted.done())
        return failed<SignInDeleteResult>(deleted.error);
    result.outcome = RecordDeleteOutcome::Deleted;
    return committedSignIn(transaction, result);
}
