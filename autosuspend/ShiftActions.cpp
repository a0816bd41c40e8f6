#include "ShiftActions.h"

#include "CodedValues.h"
#include "DateText.h"
#include "Statements.h"

#include <QLocale>
#include <QSqlQuery>

#include <vector>

namespace {
const QString kSuspend = QStringLiteral("Suspend");
const QString kSignOut = QStringLiteral("Sign-out");
const QString kError = QStringLiteral("Error");
const QString kWarning = QStringLiteral("Warning");
const QString kNobody = QStringLiteral("None");

QDateTime nowOf(const TimeLogClock &now) {
    return now ? now() : LocalClockNow();
}

QString fullName(const QVariant &first, const QVariant &last) {
    return first.toString().trimmed() + QLatin1Char(' ') + last.toString().trimmed();
}

void write(const ProcessLog &log, ProcessLine line) {
    if (log)
        log(line);
}

void tell(const ShiftProgress &progress, int done, int total) {
    if (progress)
        progress(done, total);
}

// Closes the listed items one by one, each in its own transaction, logging each before it is
// handled and an "Error" line after one that failed.
struct Item {
    qint64 key = 0;
    bool overhead = false;
    ProcessLine line;
};

template <typename Close>
ShiftActionResult closeEach(const std::vector<Item> &items, const ProcessLog &log,
                            const ShiftProgress &progress, const TimeLogClock &now, Close close) {
    ShiftActionResult result;
    result.ok = true;
    const int total = int(items.size());
    for (int i = 0; i < total; ++i) {
        const Item &item = items[size_t(i)];
        tell(progress, i + 1, total);
        ProcessLine line = item.line;
        line.time = nowOf(now);
        write(log, line);
        const TimeLogResult closed = close(item);
        if (closed.outcome == TimeLogOutcome::Failed) {
            ++result.failed;
            if (result.ok)
                result.error = closed.error;
            result.ok = false;
            line.process = kError;
            line.operation = closed.error;
            line.time = nowOf(now);
            write(log, line);
        } else if (closed.done()) {
            ++result.handled;
        }
    }
    tell(progress, 0, 0);
    return result;
}

ShiftActionResult failedToStart(const QString &process, const QString &shift, const QString &why,
                                const ProcessLog &log, const TimeLogClock &now) {
    write(log, {kError, process, nowOf(now), {}, why, shift});
    ShiftActionResult result;
    result.error = why;
    return result;
}
} // namespace

QString LeftSignedInText(const QDateTime &workBegan) {
    return QStringLiteral("Left signed in for work begun at ") + ShortDateTime(workBegan);
}

QString GetShiftDescription(const QSqlDatabase &db, qint64 shiftID, QString *error) {
    return StatementValue(db, QStringLiteral("SELECT Description FROM Shifts WHERE ID = ?"), {shiftID}, error)
        .value_or(QVariant())
        .toString();
}

ShiftActionResult SuspendAll(const QSqlDatabase &db, qint64 shiftID, const QDateTime &actionTime,
                             bool partsPending, const ProcessLog &log, const ShiftProgress &progress,
                             const TimeLogClock &now) {
    QString error;
    const QString shift = GetShiftDescription(db, shiftID, &error);
    if (!error.isEmpty())
        return failedToStart(kSuspend, shift, error, log, now);
    std::vector<Item> items;
    {
        QSqlQuery query(db);
        if (!RunStatement(
                query, db,
                QStringLiteral(
                    "SELECT TimeLog.ID, TimeLog.JobNo, Operation.OperType, Operation.Description, "
                    "Employee.FirstName, Employee.LastName FROM TimeLog "
                    "JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                    "JOIN Employee ON Employee.EmpID = TimeLog.EmpID "
                    "WHERE TimeLog.Status = 'A' AND Employee.ShiftsID = ? AND TimeLog.StartDate <= ? "
                    "AND Operation.OperType IN ('I', 'O') ORDER BY TimeLog.ID"),
                {shiftID, TimeLogTimeText(actionTime)}, &error))
            return failedToStart(kSuspend, shift, error, log, now);
        while (query.next()) {
            const bool overhead = query.value(2).toString().trimmed().toUpper() == QLatin1String("O");
            items.push_back({query.value(0).toLongLong(),
                             overhead,
                             {kSuspend,
                              fullName(query.value(4), query.value(5)),
                              {},
                              query.value(1).isNull() ? QString() : query.value(1).toString(),
                              query.value(3).toString(),
                              shift}});
        }
    }
    if (items.empty()) {
        write(log, {kSuspend, kNobody, nowOf(now), {}, {}, shift});
        ShiftActionResult result;
        result.ok = true;
        return result;
    }
    return closeEach(items, log, progress, now, [&](const Item &item) {
        QDateTime stop = actionTime;
        return item.overhead ? FinishTimeLogRow(db, item.key, &stop)
                             : SuspendTimeLogRow(db, item.key, 0, 0, partsPending, &stop);
    });
}

ShiftActionResult SignOutAll(const QSqlDatabase &db, qint64 shiftID, const QDateTime &actionTime,
                             bool partsPending, const ProcessLog &log, const ShiftProgress &progress,
                             const TimeLogClock &now) {
    QString error;
    const QString shift = GetShiftDescription(db, shiftID, &error);
    if (!error.isEmpty())
        return failedToStart(kSignOut, shift, error, log, now);
    std::vector<Item> items;
    {
        QSqlQuery query(db);
        if (!RunStatement(query, db,
                          QStringLiteral("SELECT DISTINCT EmpID, FirstName, LastName FROM Employee "
                                         "WHERE SignedIn <> 0 AND ShiftsID = ? "
                                         "AND UPPER(COALESCE(EmpStatus, '')) <> ? ORDER BY EmpID"),
                          {shiftID, QString::fromLatin1(EmployeeStatus::Terminated).toUpper()}, &error))
            return failedToStart(kSignOut, shift, error, log, now);
        while (query.next())
            items.push_back({query.value(0).toLongLong(),
                             false,
                             {kSignOut, fullName(query.value(1), query.value(2)), {}, {}, {}, shift}});
    }
    if (items.empty()) {
        write(log, {kSignOut, kNobody, nowOf(now), {}, {}, shift});
        ShiftActionResult result;
        result.ok = true;
        return result;
    }
    return closeEach(items, log, progress, now, [&](const Item &item) {
        QDateTime stop = actionTime;
        QDateTime laterWork;
        const TimeLogResult result = SignOutEmployee(db, item.key, partsPending, &stop, {}, &laterWork);
        // Whoever looks at the list the next morning sees why the employee is still signed in.
        if (result.done() && laterWork.isValid()) {
            ProcessLine line = item.line;
            line.process = kWarning;
            line.time = nowOf(now);
            line.operation = LeftSignedInText(laterWork);
            write(log, line);
        }
        return result;
    });
}
