#include "ShiftRules.h"

#include "CleanText.h"
#include "CodedValues.h"
#include "Dialect.h"
#include "ProgramLock.h"
#include "Statements.h"
#include "TimeOfDay.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {
// A time for its column: "HH:MM:SS", or NULL when there is none.
QVariant storedTime(const QTime &time) {
    return time.isValid() ? QVariant(StoredTimeText(time)) : QVariant(QMetaType(QMetaType::QString));
}

QTime readTime(const QVariant &value) {
    return ReadStoredTime(value).value_or(QTime());
}

const QString kDescriptionTaken = QStringLiteral("SELECT ID FROM Shifts WHERE Description = ? AND ID <> ?");

// Writes the filled times of one kind in field order, each time once.
bool insertTimes(const QSqlDatabase &db, qint64 shiftId, const QList<QTime> &times, const char *runType,
                 QString *error) {
    QStringList written;
    for (const QTime &time : times) {
        if (!time.isValid())
            continue;
        const QString text = StoredTimeText(time);
        if (written.contains(text))
            continue;
        written.append(text);
        QSqlQuery insert(db);
        if (!RunStatement(
                insert,
                QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, ?, ?)"),
                {shiftId, text, QString::fromLatin1(runType)}, error))
            return false;
    }
    return true;
}
} // namespace

std::optional<QList<ShiftListRow>> ShiftList(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(q, QStringLiteral("SELECT ID, Description FROM Shifts ORDER BY ID"), {}, error))
        return std::nullopt;
    QList<ShiftListRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

std::optional<ShiftEntry> LoadShift(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(
            q, QStringLiteral("SELECT Description, earliestsignin, latestsignout FROM Shifts WHERE ID = ?"),
            {id}, error) ||
        !q.next())
        return std::nullopt;
    ShiftEntry entry;
    entry.id = id;
    entry.description = q.value(0).toString();
    entry.earliestSignIn = readTime(q.value(1));
    entry.latestSignOut = readTime(q.value(2));
    return entry;
}

std::optional<bool> ShiftHasTimetable(const QSqlDatabase &db, qint64 id, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT shiftsid FROM ShiftsTimer WHERE shiftsid = ?"), {id},
                           error);
}

bool ShiftDescriptionExists(const QSqlDatabase &db, const QString &description, qint64 exceptId,
                            QString *error) {
    return StatementHasRow(db, kDescriptionTaken, {description, exceptId}, error).value_or(false);
}

ShiftProblem ValidateShift(const QSqlDatabase &db, const ShiftEntry &entry) {
    if (entry.description.isEmpty())
        return {QStringLiteral("Description may not be blank!"), ShiftField::Description};
    if (const QString tooLong =
            TextLengthError(QStringLiteral("Description"), entry.description, kShiftDescriptionLength);
        !tooLong.isEmpty())
        return {tooLong, ShiftField::Description};
    if (ShiftDescriptionExists(db, entry.description, entry.id))
        return {entry.description + QStringLiteral(" already exists!"), ShiftField::Description};
    if (!entry.earliestSignIn.isValid())
        return {QStringLiteral("Earliest Sign-In Time may not be blank!"), ShiftField::EarliestSignIn};
    if (!entry.latestSignOut.isValid())
        return {QStringLiteral("Latest Sign-Out Time may not be blank!"), ShiftField::LatestSignOut};
    // To the second, as the fields show them.
    if (StoredTimeText(entry.earliestSignIn) == StoredTimeText(entry.latestSignOut))
        return {QStringLiteral("Earliest Sign-In Time may not be equal to Latest Sign-Out Time!"),
                ShiftField::LatestSignOut};
    return {};
}

ShiftSave SaveShift(const QSqlDatabase &db, ShiftEntry &entry, bool resetTimetable, QString *error) {
    // A description longer than its field is refused, never stored cut.
    if (const QString tooLong =
            TextLengthError(QStringLiteral("Description"), entry.description, kShiftDescriptionLength);
        !tooLong.isEmpty()) {
        if (error)
            *error = tooLong;
        return ShiftSave::Failed;
    }
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return ShiftSave::Failed;
    const std::optional<bool> taken =
        StatementHasRow(db, kDescriptionTaken, {entry.description, entry.id}, error);
    if (!taken)
        return ShiftSave::Failed;
    if (*taken)
        return ShiftSave::Duplicate;
    const QVariant earliest = storedTime(entry.earliestSignIn), latest = storedTime(entry.latestSignOut);
    qint64 id = entry.id;
    if (id == 0) {
        const std::optional<qint64> key = InsertReturningKey(
            db,
            QStringLiteral(
                "INSERT INTO Shifts (Description, earliestsignin, latestsignout) VALUES (?, ?, ?)"),
            QStringLiteral("ID"), {entry.description, earliest, latest}, error);
        if (!key)
            return ShiftSave::Failed;
        id = *key;
    } else {
        QSqlQuery update(db);
        if (!RunStatement(
                update,
                QStringLiteral("UPDATE Shifts SET Description = ?, earliestsignin = ?, latestsignout = ? "
                               "WHERE ID = ?"),
                {entry.description, earliest, latest, id}, error))
            return ShiftSave::Failed;
        if (update.numRowsAffected() < 1)
            return ShiftSave::NotFound;
        QSqlQuery reset(db);
        if (resetTimetable &&
            !RunStatement(reset, QStringLiteral("DELETE FROM ShiftsTimer WHERE shiftsid = ?"), {id}, error))
            return ShiftSave::Failed;
    }
    if (!CommitTransaction(transaction, error))
        return ShiftSave::Failed;
    entry.id = id;
    return ShiftSave::Saved;
}

ShiftDelete DeleteShift(const QSqlDatabase &db, qint64 id, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return ShiftDelete::Failed;
    // The test of the employees is part of the delete: a shift assigned meanwhile is not touched.
    QSqlQuery shift(db);
    if (!RunStatement(shift,
                      QStringLiteral("DELETE FROM Shifts WHERE ID = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM Employee WHERE ShiftsID = ?)"),
                      {id, id}, error))
        return ShiftDelete::Failed;
    if (shift.numRowsAffected() < 1) {
        const std::optional<bool> there =
            StatementHasRow(db, QStringLiteral("SELECT ID FROM Shifts WHERE ID = ?"), {id}, error);
        if (!there)
            return ShiftDelete::Failed;
        return *there ? ShiftDelete::InUse : ShiftDelete::NotFound;
    }
    QSqlQuery timetable(db);
    if (!RunStatement(timetable, QStringLiteral("DELETE FROM ShiftsTimer WHERE shiftsid = ?"), {id}, error) ||
        !CommitTransaction(transaction, error))
        return ShiftDelete::Failed;
    return ShiftDelete::Deleted;
}

std::optional<bool> ShiftHasSignedInEmployees(const QSqlDatabase &db, qint64 id, QString *error) {
    return StatementHasRow(
        db, QStringLiteral("SELECT EmpID FROM Employee WHERE ShiftsID = ? AND SignedIn <> 0"), {id}, error);
}

std::optional<bool> ShiftHasEmployees(const QSqlDatabase &db, qint64 id, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT EmpID FROM Employee WHERE ShiftsID = ?"), {id}, error);
}

std::optional<bool> IsVorloRunning(const QSqlDatabase &db, QString *error) {
    ProgramLock lock(db);
    switch (lock.test(ProgramLock::Kind::TrayProgram, error)) {
    case ProgramLock::Result::Acquired:
        return false;
    case ProgramLock::Result::Busy:
        return true;
    case ProgramLock::Result::Failed:
        break;
    }
    return std::nullopt;
}

std::optional<QList<TimetableRow>> LoadTimetableRows(const QSqlDatabase &db, qint64 shiftId, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(
            q, QStringLiteral("SELECT runtime, runtype FROM ShiftsTimer WHERE shiftsid = ? ORDER BY ID"),
            {shiftId}, error))
        return std::nullopt;
    QList<TimetableRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

bool IsValidTimeSeries(const QStringList &series) {
    if (series.size() < 2)
        return true;
    const QString &first = series.first();
    const QString &last = series.last();
    QString prev = first;
    qsizetype wrapPoint = -1;
    for (qsizetype i = 0; i < series.size(); ++i) {
        const QString &t = series.at(i);
        // One step back, over midnight, is allowed; from there on every time must lie within the
        // small hours before both ends of the window.
        if (wrapPoint < 0 && t < prev)
            wrapPoint = i;
        else if (wrapPoint >= 0 && t < prev)
            return false;
        if (wrapPoint >= 0 && (t > last || t > first))
            return false;
        prev = t;
    }
    return true;
}

QStringList TimeSeries(const QTime &earliestSignIn, const QList<QTime> &times, const QTime &latestSignOut) {
    QStringList series{StoredTimeText(earliestSignIn)};
    for (const QTime &time : times)
        if (time.isValid())
            series.append(StoredTimeText(time));
    series.append(StoredTimeText(latestSignOut));
    return series;
}

TimetableCheck ValidateTimetable(const QTime &earliestSignIn, const QTime &latestSignOut,
                                 const Timetable &timetable) {
    const auto filled = [](const QList<QTime> &times) {
        return std::any_of(times.begin(), times.end(), [](const QTime &t) { return t.isValid(); });
    };
    if (!filled(timetable.suspend) && !filled(timetable.signout))
        return TimetableCheck::Blank;
    if (!IsValidTimeSeries(TimeSeries(earliestSignIn, timetable.suspend, latestSignOut)))
        return TimetableCheck::InvalidSuspend;
    if (!IsValidTimeSeries(TimeSeries(earliestSignIn, timetable.signout, latestSignOut)))
        return TimetableCheck::InvalidSignout;
    return TimetableCheck::Valid;
}

bool SaveTimetable(const QSqlDatabase &db, qint64 shiftId, const Timetable &timetable, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    QSqlQuery clear(db);
    return RunStatement(clear, QStringLiteral("DELETE FROM ShiftsTimer WHERE shiftsid = ?"), {shiftId},
                        error) &&
           insertTimes(db, shiftId, timetable.suspend, ShiftRunType::Suspend, error) &&
           insertTimes(db, shiftId, timetable.signout, ShiftRunType::Signout, error) &&
           CommitTransaction(transaction, error);
}
