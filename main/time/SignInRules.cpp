#include "SignInRules.h"

#include "DateText.h"
#include "Statements.h"
#include "TimeLog.h"
#include "Transaction.h"

#include <QList>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kInvalidRange = QStringLiteral("Invalid Sign In and Sign Out Range.");

QDateTime wholeSeconds(const QDateTime &time) {
    if (!time.isValid())
        return {};
    const QTime clock = time.time();
    return QDateTime(time.date(), QTime(clock.hour(), clock.minute(), clock.second()));
}

// A stored date-time; invalid when empty or unreadable.
QDateTime storedTime(const QVariant &value) {
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    return TimeLogTimeFromText(value.toString());
}

QString storedText(const QDateTime &time) {
    return TimeLogTimeText(wholeSeconds(time));
}

SignInCheckResult allowed() {
    SignInCheckResult result;
    result.allowed = true;
    return result;
}

SignInCheckResult refused(const QString &message, bool critical = false) {
    SignInCheckResult result;
    result.refusal = {message, critical};
    return result;
}

SignInCheckResult failed(const QString &error) {
    SignInCheckResult result;
    result.error = error;
    return result;
}

// The overlap rule over the employee's periods other than exceptID (0 leaves none out).
SignInCheckResult checkOverlap(const QSqlDatabase &db, qint64 empID, const QDateTime &signIn,
                               const QDateTime &signOut, qint64 exceptID) {
    const QString in = storedText(signIn);
    const QString out = storedText(signOut);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QString error;
    // An open period has no sign-out, so only its sign-in can meet the range.
    if (!RunStatement(
            query,
            QStringLiteral("SELECT Sign_In, Sign_Out FROM Sign_In WHERE EmpID = ? AND ID <> ? AND ("
                           "(Sign_In >= ? AND Sign_In <= ?) OR (Sign_Out >= ? AND Sign_Out <= ?) OR "
                           "(Sign_In < ? AND Sign_Out > ?)) ORDER BY Sign_In, ID LIMIT 1"),
            {empID, exceptID, in, out, in, out, in, out}, &error))
        return failed(error);
    if (!query.next())
        return allowed();
    return refused(kInvalidRange + QStringLiteral(" An existing record with ") + QStringLiteral("Sign In=") +
                   SignInTimeText(storedTime(query.value(0))) + QStringLiteral(" and Sign Out=") +
                   SignInTimeText(storedTime(query.value(1))) +
                   QStringLiteral(" conflicts with your entered data!"));
}

} // namespace

QString SignInTimeText(const QDateTime &time) {
    if (!time.isValid())
        return {};
    return ShortDateTime(time);
}

void TrackTimeBounds(QDateTime &bound, const QDateTime &value, const QString &which) {
    const QDateTime candidate = wholeSeconds(value);
    if (!candidate.isValid())
        return;
    if (!bound.isValid()) {
        bound = candidate;
        return;
    }
    const bool earliest = which.toUpper() == QLatin1String("EARLIEST");
    if (earliest ? candidate < bound : candidate > bound)
        bound = candidate;
}

SignInCheckResult CheckSignIn(const QSqlDatabase &db, const QString &action, qint64 empID,
                              const QDateTime &signIn, const QDateTime &signOut, qint64 signID) {
    if (action == QLatin1String("New"))
        return CheckNewSignIn(db, empID, signIn, signOut);
    if (action == QLatin1String("Edit"))
        return CheckEditSignIn(db, empID, signIn, signOut, signID);
    return failed(QStringLiteral("Unknown sign-in action \"%1\".").arg(action));
}

SignInCheckResult CheckNewSignIn(const QSqlDatabase &db, qint64 empID, const QDateTime &signIn,
                                 const QDateTime &signOut) {
    return checkOverlap(db, empID, signIn, signOut, 0);
}

SignInCheckResult CheckEditSignIn(const QSqlDatabase &db, qint64 empID, const QDateTime &signIn,
                                  const QDateTime &signOut, qint64 signID) {
    QString error;
    const std::optional<bool> exists =
        StatementHasRow(db, QStringLiteral("SELECT 1 FROM Sign_In WHERE ID = ?"), {signID}, &error);
    if (!exists)
        return failed(error);
    if (!*exists)
        return refused(QString::number(signID) +
                           QStringLiteral(" record id not found! Sign_in table may need to be fixed!"),
                       true);

    SignInCheckResult overlap = checkOverlap(db, empID, signIn, signOut, signID);
    if (!overlap.allowed)
        return overlap;

    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!RunStatement(rows,
                      QStringLiteral("SELECT TimeLog.StartDate, TimeLog.SuspDate, TimeLog.FinishDate, "
                                     "TimeLog.SupervID, TimeLog.EmpID, Operation.OperType FROM TimeLog "
                                     "JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                                     "WHERE TimeLog.SignID = ? AND TimeLog.Status <> '0' "
                                     "AND Operation.OperType IN ('I', 'O')"),
                      {signID}, &error))
        return failed(error);
    QDateTime earliest;
    QDateTime latest;
    while (rows.next()) {
        const QDateTime start = storedTime(rows.value(0));
        TrackTimeBounds(earliest, start, QStringLiteral("Earliest"));
        // A record's start bounds the sign-out too: an active record has no end yet, and a sign-out
        // before its start would close it with no time at all.
        TrackTimeBounds(latest, start, QStringLiteral("Latest"));
        const bool inHouse = rows.value(5).toString().trimmed().toUpper() == QLatin1String("I");
        if (inHouse) {
            TrackTimeBounds(latest, storedTime(rows.value(1)), QStringLiteral("Latest"));
            // Finished by the employee's own hand (as his own supervisor), it ended then too.
            const QVariant supervisor = rows.value(3);
            if (!supervisor.isNull() && supervisor.toLongLong() == rows.value(4).toLongLong())
                TrackTimeBounds(latest, storedTime(rows.value(2)), QStringLiteral("Latest"));
        } else {
            TrackTimeBounds(latest, storedTime(rows.value(2)), QStringLiteral("Latest"));
        }
    }
    if (!earliest.isValid())
        return allowed();
    if (earliest >= wholeSeconds(signIn) && latest <= wholeSeconds(signOut))
        return allowed();
    return refused(kInvalidRange + QStringLiteral(" Based on employee's Timelog records,") +
                   QStringLiteral(" Sign In should be earlier than or equal to ") + SignInTimeText(earliest) +
                   QStringLiteral(", and Sign Out") + QStringLiteral(" should be later than or equal to ") +
                   SignInTimeText(latest) + u'!');
}

SignInProblem ValidateSignInEntry(const SignInEntry &entry, const QDate &today) {
    if (!entry.signInDate.isValid())
        return {QStringLiteral("Sign In Date may not be blank!"), SignInField::SignInDate};
    if (!entry.signInTime.isValid())
        return {QStringLiteral("Sign In Time may not be blank!"), SignInField::SignInTime};
    if (!entry.signOutDate.isValid())
        return {QStringLiteral("Sign Out Date may not be blank!"), SignInField::SignOutDate};
    if (!entry.signOutTime.isValid())
        return {QStringLiteral("Sign Out Time may not be blank!"), SignInField::SignOutTime};
    if (entry.signIn() >= entry.signOut())
        return {QStringLiteral("Sign In may not be later than or equal to Sign Out!"),
                SignInField::SignInDate};
    const QDateTime midnight(today, QTime(0, 0));
    if (entry.signIn() >= midnight || entry.signOut() >= midnight)
        return {QStringLiteral("Sign In record may be added or changed for past dates only!"),
                SignInField::SignInDate};
    return {};
}

QString SignInRowsClosedText(int count) {
    return QString::number(count) +
           QStringLiteral(" record(s) updated in Timelog. Job cost and time have been adjusted!");
}

SignInSaveResult SaveSignInPeriod(const QSqlDatabase &db, const QString &action, qint64 empID, qint64 signID,
                                  const QDateTime &signIn, const QDateTime &signOut) {
    SignInSaveResult result;
    const bool isNew = action == QLatin1String("New");
    Transaction transaction(db);
    if (!transaction.isActive()) {
        result.error = transaction.error();
        return result;
    }
    // The check reads inside the write transaction, so no other workstation slips a period or a
    // time record in between it and the write.
    const SignInCheckResult check = CheckSignIn(db, action, empID, signIn, signOut, isNew ? 0 : signID);
    if (!check.allowed) {
        transaction.rollback();
        if (!check.error.isEmpty()) {
            result.error = check.error;
            return result;
        }
        result.outcome = SignInSaveOutcome::Refused;
        result.refusal = check.refusal;
        return result;
    }
    const auto fail = [&](const QString &why) {
        transaction.rollback();
        SignInSaveResult failedResult;
        failedResult.error = why;
        return failedResult;
    };

    qint64 savedID = 0;
    const TimeLogResult written = WriteSignInPeriod(db, empID, isNew ? 0 : signID, signIn, signOut, &savedID);
    if (!written.done())
        return fail(written.error);
    result.signID = savedID;

    if (!isNew) {
        // A new period has no time records yet; an edited one's still active records end at its
        // sign-out. Contractor records and records of vanished operations are not the employee's
        // attendance and stay.
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        QString error;
        if (!RunStatement(rows,
                          QStringLiteral("SELECT TimeLog.ID FROM TimeLog "
                                         "JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                                         "WHERE TimeLog.SignID = ? AND TimeLog.Status = 'A' "
                                         "AND Operation.OperType IN ('I', 'O') ORDER BY TimeLog.ID"),
                          {signID}, &error))
            return fail(error);
        QList<qint64> active;
        while (rows.next())
            active.append(rows.value(0).toLongLong());
        rows.finish();
        for (const qint64 id : active) {
            const TimeLogResult closed = CloseTimeLogRowAt(db, id, signOut);
            if (closed.outcome == TimeLogOutcome::Failed)
                return fail(closed.error);
            if (closed.done())
                ++result.closedRows;
        }
        const TimeLogResult signedOut = SignOutAfterPeriodEdit(db, empID, signID, &result.signedOut);
        if (!signedOut.done())
            return fail(signedOut.error);
    }

    if (!transaction.commit())
        return fail(transaction.error());
    result.outcome = SignInSaveOutcome::Saved;
    return result;
}
