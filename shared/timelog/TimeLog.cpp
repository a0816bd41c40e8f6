#include "TimeLog.h"

#include "DatabaseError.h"
#include "Dialect.h"
#include "Statements.h"
#include "Transaction.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

using Statement = KeptStatement;

// A time as it is stored: local, to the second (the hours are counted in whole seconds).
QDateTime wholeSeconds(const QDateTime &time) {
    // A time already local and to the second (a terminal's clock, a time given back) stays as it is:
    // making it again asks the system for its time zone, much of a scan's own work.
    if (time.timeSpec() == Qt::LocalTime && time.time().msec() == 0)
        return time;
    const QDateTime local = time.toLocalTime();
    const QTime clock = local.time();
    return QDateTime(local.date(), QTime(clock.hour(), clock.minute(), clock.second()));
}

QDateTime now(const TimeLogClock &clock) {
    return wholeSeconds(clock ? clock() : LocalClockNow());
}

// The stop time an operation uses: the caller's, or now, handed back either way.
QDateTime stopTimeOf(QDateTime *stopTime, const TimeLogClock &clock) {
    QDateTime stop = stopTime && stopTime->isValid() ? wholeSeconds(*stopTime) : now(clock);
    if (stopTime)
        *stopTime = stop;
    return stop;
}

QVariant yesNo(bool value) {
    return value ? 1 : 0;
}

QString statusLetter(const QString &status, const QString &whenEmpty) {
    const QString letter = status.trimmed().toUpper();
    return letter.isEmpty() ? whenEmpty : letter;
}

TimeLogResult noRow(qint64 id) {
    return TimeLogResult::Failed(QStringLiteral("The time record %1 does not exist.").arg(id));
}

// How a stretch is closed.
enum class CloseKind {
    Suspend, // in-house work: D, hours and cost rolled up
    Finish,  // overhead work: F, nothing rolled up
};

struct CloseRequest {
    qint64 id = 0;
    CloseKind kind = CloseKind::Suspend;
    QDateTime stop;
    qint64 partsQty = 0;
    qint64 partsScrap = 0;
    bool partsPending = false;
    // The office closes a stretch at a corrected time: the parts stay as they were.
    bool keepParts = false;
};

bool setJobOperStatus(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, const QString &status,
                      QString *error) {
    Statement update(db, QStringLiteral("UPDATE JobOper SET Status = ? WHERE JobNo = ? AND OperNo = ?"),
                     {statusLetter(status, QStringLiteral(" ")), jobNo, operNo});
    return update.exec(error);
}

// Adds a closed stretch's hours and cost onto the job operation's first row and the job.
bool rollUp(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, double hours, QString *error) {
    // The operation's first row with its job's rate and quantity, in one statement (one round trip
    // to a server); a job row gone leaves the job's columns empty.
    Statement oper(db,
                   QStringLiteral("SELECT JobOper.ID, JobOper.OperShopRate, Job.JobNo, Job.OneShopRate, "
                                  "Job.JobShopRate, Job.Quantity FROM JobOper "
                                  "LEFT JOIN Job ON Job.JobNo = JobOper.JobNo "
                                  "WHERE JobOper.JobNo = ? AND JobOper.OperNo = ? "
                                  "ORDER BY JobOper.SeqNo, JobOper.ID LIMIT 1"),
                   {jobNo, operNo});
    if (!oper.exec(error))
        return false;
    if (!oper.query().next())
        return true; // overhead work, or an operation the job no longer lists
    const qint64 operID = oper.query().value(0).toLongLong();
    const Money operRate = Money::fromSql(oper.query().value(1));
    const bool jobFound = !oper.query().value(2).isNull();
    Money perPiece;
    if (jobFound) {
        const QVariant oneShopRate = oper.query().value(3);
        // An empty flag costs at the job's rate, as a set one does.
        const bool atJobRate = oneShopRate.isNull() || oneShopRate.toLongLong() != 0;
        const Money rate = ShopRate(atJobRate, Money::fromSql(oper.query().value(4)), operRate);
        const QVariant quantity = oper.query().value(5);
        perPiece = StretchCostPerPiece(
            hours, rate, quantity.isNull() ? std::nullopt : std::optional<qint64>(quantity.toLongLong()));
    }

    Statement operHours(
        db,
        QStringLiteral("UPDATE JobOper SET OperTime_Amount = "
                       "ROUND(CAST(COALESCE(OperTime_Amount, 0) + ? AS numeric), 2) WHERE ID = ?"),
        {hours, operID});
    if (!operHours.exec(error))
        return false;
    if (!jobFound)
        return true;
    Statement jobTotals(
        db,
        QStringLiteral("UPDATE Job SET TotalHours = ROUND(CAST(COALESCE(TotalHours, 0) + ? AS numeric), 2), "
                       "JobShopCost = ROUND(CAST(COALESCE(JobShopCost, 0) + ? AS numeric), 4) "
                       "WHERE JobNo = ?"),
        {hours, perPiece.toSql(), jobNo});
    return jobTotals.exec(error);
}

// Closes one active stretch inside the caller's open transaction. AlreadyClosed writes nothing;
// after Failed the caller rolls back.
TimeLogResult closeRow(const QSqlDatabase &db, const CloseRequest &request, double *hoursOut) {
    QString error;
    Statement read(db,
                   QStringLiteral("SELECT EmpID, JobNo, OperNo, StartDate, Status FROM TimeLog WHERE ID = ?"),
                   {request.id});
    if (!read.exec(&error))
        return TimeLogResult::Failed(error);
    if (!read.query().next())
        return noRow(request.id);
    const qint64 empID = read.query().value(0).toLongLong();
    const qint64 jobNo = read.query().value(1).toLongLong();
    const qint64 operNo = read.query().value(2).toLongLong();
    const QDateTime start = TimeLogTimeFromText(read.query().value(3).toString());
    if (read.query().value(4).toString().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) != 0)
        return TimeLogResult::AlreadyClosed();
    if (!start.isValid())
        return TimeLogResult::Failed(
            QStringLiteral("The time record %1 has no valid start time.").arg(request.id));
    const double hours = StretchHours(start, request.stop);
    if (hoursOut)
        *hoursOut = hours;

    const QString stopText = TimeLogTimeText(request.stop);
    const bool suspend = request.kind == CloseKind::Suspend;
    const bool withParts = suspend && !request.keepParts;
    Statement close(
        db,
        withParts
            ? QStringLiteral("UPDATE TimeLog SET AccumTime = ?, Status = 'D', SuspDate = ?, "
                             "PartsQty = ?, PartsScrap = ?, PartsFlag = ? WHERE ID = ? AND Status = 'A'")
        : suspend ? QStringLiteral("UPDATE TimeLog SET AccumTime = ?, Status = 'D', SuspDate = ? "
                                   "WHERE ID = ? AND Status = 'A'")
                  : QStringLiteral("UPDATE TimeLog SET AccumTime = ?, Status = 'F', FinishDate = ? "
                                   "WHERE ID = ? AND Status = 'A'"),
        withParts ? QVariantList{hours, stopText, request.partsQty, request.partsScrap,
                                 yesNo(request.partsPending), request.id}
                  : QVariantList{hours, stopText, request.id});
    if (!close.exec(&error))
        return TimeLogResult::Failed(error);
    // Another workstation closed it first: its hours are counted already.
    if (close.rowsAffected() != 1)
        return TimeLogResult::AlreadyClosed();

    if (request.kind == CloseKind::Suspend) {
        // The status of the operation's first row not finished, once no stretch of the operation is
        // active any more (none while one is), in one statement: one round trip to a server.
        Statement current(db,
                          QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ? "
                                         "AND (Status IS NULL OR Status <> 'F') AND NOT EXISTS "
                                         "(SELECT 1 FROM TimeLog WHERE TimeLog.JobNo = JobOper.JobNo "
                                         "AND TimeLog.OperNo = JobOper.OperNo AND TimeLog.Status = 'A') "
                                         "ORDER BY SeqNo, ID LIMIT 1"),
                          {jobNo, operNo});
        if (!current.exec(&error))
            return TimeLogResult::Failed(error);
        if (current.query().next()) {
            const QString status = current.query().value(0).toString().trimmed().toUpper();
            // Rework is finished when its last active stretch is suspended.
            const QString next = status == QLatin1String("A")   ? QStringLiteral("D")
                                 : status == QLatin1String("R") ? QStringLiteral("F")
                                                                : QString();
            if (!next.isEmpty() && !setJobOperStatus(db, jobNo, operNo, next, &error))
                return TimeLogResult::Failed(error);
        }
    } else if (!setJobOperStatus(db, jobNo, operNo, QStringLiteral("F"), &error)) {
        return TimeLogResult::Failed(error);
    }

    Statement openJobs(
        db,
        QStringLiteral("UPDATE Employee SET OpenJobs = CASE WHEN OpenJobs > 0 THEN OpenJobs - 1 ELSE 0 END "
                       "WHERE EmpID = ?"),
        {empID});
    if (!openJobs.exec(&error))
        return TimeLogResult::Failed(error);

    if (request.kind == CloseKind::Suspend && hours > 0 && !rollUp(db, jobNo, operNo, hours, &error))
        return TimeLogResult::Failed(error);
    return TimeLogResult::Done();
}

// Runs body inside a transaction of its own (a savepoint of the caller's open one) and commits when
// it is done; anything else rolls back.
template <typename Body> TimeLogResult inTransaction(const QSqlDatabase &db, Body body) {
    Transaction transaction(db);
    if (!transaction.isActive())
        return TimeLogResult::Failed(transaction.error());
    TimeLogResult result = body();
    if (result.outcome != TimeLogOutcome::Done) {
        transaction.rollback();
        return result;
    }
    if (!transaction.commit())
        return TimeLogResult::Failed(transaction.error());
    return result;
}

// A contractor row's status letter as the rules compare it: its first letter, upper case.
QString contractorLetter(const QString &letter) {
    return letter.trimmed().left(1).toUpper();
}

// Moves one contractor row of the job operation on from the letter shown to `next`; false in *moved
// when it no longer has that letter (received at another terminal meanwhile).
bool receiveRow(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, const ContractorRowShown &row,
                const QString &next, const QString &finished, bool *moved, QString *error) {
    Statement update(db,
                     QStringLiteral("UPDATE TimeLog SET Status = ?, FinishDate = ? "
                                    "WHERE ID = ? AND JobNo = ? AND OperNo = ? AND Status = ?"),
                     {next, finished, row.id, jobNo, operNo, row.letter});
    if (!update.exec(error))
        return false;
    *moved = update.rowsAffected() == 1;
    return true;
}

// The catalogue type of an operation, upper case; empty when it has no catalogue row.
bool operType(const QSqlDatabase &db, qint64 operNo, QString *type, QString *error) {
    Statement read(db, QStringLiteral("SELECT OperType FROM Operation WHERE OperNo = ?"), {operNo});
    if (!read.exec(error))
        return false;
    *type = read.query().next() ? read.query().value(0).toString().trimmed().toUpper() : QString();
    return true;
}

} // namespace

QDateTime LocalClockNow() {
    return QDateTime::currentDateTime();
}

QString TimeLogTimeText(const QDateTime &time) {
    return time.toLocalTime().toString(kTimeFormat);
}

QDateTime TimeLogTimeFromText(const QString &text) {
    const QString trimmed = text.trimmed();
    QDateTime time = QDateTime::fromString(trimmed, kTimeFormat);
    if (!time.isValid())
        time = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!time.isValid())
        time = QDateTime(QDate::fromString(trimmed, Qt::ISODate), QTime(0, 0));
    return time;
}

double StretchHours(const QDateTime &start, const QDateTime &stop) {
    if (!start.isValid() || !stop.isValid())
        return 0;
    const qint64 seconds = start.secsTo(stop);
    if (seconds <= 0)
        return 0;
    return RoundHours(double(seconds) / 3600.0);
}

Money StretchCostPerPiece(double hours, Money rate, std::optional<qint64> quantity) {
    const qint64 divisor = quantity && *quantity > 0 ? *quantity : 1;
    return rate.multiply(hours).divide(divisor);
}

TimeLogResult TimeLogRowsExist(const QSqlDatabase &db, qint64 jobNo, const QStringList &statuses,
                               bool *exists) {
    *exists = false;
    if (statuses.isEmpty())
        return TimeLogResult::Done();
    QVariantList values{jobNo};
    QStringList marks;
    for (const QString &status : statuses) {
        // A letter written as in SQL ('X') is taken as the letter.
        values << statusLetter(QString(status).remove(QLatin1Char('\'')), QStringLiteral(" "));
        marks << QStringLiteral("?");
    }
    Statement read(db,
                   QStringLiteral("SELECT 1 FROM TimeLog WHERE JobNo = ? AND Status IN (%1) LIMIT 1")
                       .arg(marks.join(QLatin1String(", "))),
                   values);
    QString error;
    if (!read.exec(&error))
        return TimeLogResult::Failed(error);
    *exists = read.query().next();
    return TimeLogResult::Done();
}

TimeLogResult CheckSequence(const QSqlDatabase &db, qint64 jobNo, qint64 position, bool *outOfSequence) {
    *outOfSequence = false;
    if (position <= 1)
        return TimeLogResult::Done();
    QString error;
    Statement job(db, QStringLiteral("SELECT OrderRequired FROM Job WHERE JobNo = ?"), {jobNo});
    if (!job.exec(&error))
        return TimeLogResult::Failed(error);
    const bool inOrder = job.query().next() && job.query().value(0).toLongLong() != 0;
    // Every earlier operation must count as done; counting them against position - 1 would let a gap
    // in the sequence numbers hide a blocking one.
    Statement blocking(
        db,
        inOrder
            ? QStringLiteral("SELECT 1 FROM JobOper LEFT JOIN Operation ON Operation.OperNo = JobOper.OperNo "
                             "WHERE JobOper.JobNo = ? AND JobOper.SeqNo < ? AND CASE "
                             "WHEN Operation.OperType IN ('I', 'F') THEN 0 "
                             "WHEN Operation.OperType = 'C' AND JobOper.Status IN ('X', 'Y', 'Z') THEN 0 "
                             "ELSE 1 END = 1 LIMIT 1")
            : QStringLiteral("SELECT 1 FROM JobOper WHERE JobNo = ? AND Status = 'X' LIMIT 1"),
        inOrder ? QVariantList{jobNo, position} : QVariantList{jobNo});
    if (!blocking.exec(&error))
        return TimeLogResult::Failed(error);
    *outOfSequence = blocking.query().next();
    return TimeLogResult::Done();
}

TimeLogResult SetOperLocated(const QSqlDatabase &db, qint64 jobOperID, bool located) {
    return inTransaction(db, [&] {
        // The flag is set, never flipped: two terminals that showed the same list and both locate
        // leave the operation located.
        Statement update(db,
                         QStringLiteral("UPDATE JobOper SET OperLocated = ? WHERE ID = ? "
                                        "AND (Status IS NULL OR Status <> 'A')"),
                         {yesNo(located), jobOperID});
        QString error;
        if (!update.exec(&error))
            return TimeLogResult::Failed(error);
        return update.rowsAffected() == 1 ? TimeLogResult::Done() : TimeLogResult::AlreadyClosed();
    });
}

TimeLogResult SetJobOperStatus(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, const QString &status) {
    return inTransaction(db, [&] {
        QString error;
        return setJobOperStatus(db, jobNo, operNo, status, &error) ? TimeLogResult::Done()
                                                                   : TimeLogResult::Failed(error);
    });
}

namespace {
// Opens a stretch inside the open transaction; after Failed the caller rolls back.
TimeLogResult startRow(const QSqlDatabase &db, qint64 empID, qint64 jobNo, qint64 operNo, bool rework,
                       const QString &operStatus, qint64 signID, qint64 *newID, const QDateTime &start) {
    QString error;
    static const QString openJobsSql =
        QStringLiteral("UPDATE Employee SET OpenJobs = COALESCE(OpenJobs, 0) + 1 WHERE EmpID = ?");
    Statement openJobs(db, openJobsSql, {empID});
    if (!openJobs.exec(&error))
        return TimeLogResult::Failed(error);
    if (openJobs.rowsAffected() != 1)
        return TimeLogResult::Failed(QStringLiteral("The employee %1 does not exist.").arg(empID));
    static const QString insertSql =
        QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, StartDate, ReworkFlag, SignID) "
                       "VALUES (?, ?, ?, 'A', ?, ?, ?)");
    static const QString keyColumn = QStringLiteral("ID");
    const std::optional<qint64> id =
        InsertReturningKey(db, insertSql, keyColumn,
                           {empID, jobNo, operNo, TimeLogTimeText(start), yesNo(rework), signID}, &error);
    if (!id)
        return TimeLogResult::Failed(error);
    if (!setJobOperStatus(db, jobNo, operNo, statusLetter(operStatus, QStringLiteral("A")), &error))
        return TimeLogResult::Failed(error);
    if (newID)
        *newID = *id;
    return TimeLogResult::Done();
}
} // namespace

TimeLogResult StartTimeLogRow(const QSqlDatabase &db, qint64 empID, qint64 jobNo, qint64 operNo, bool rework,
                              const QString &operStatus, qint64 signID, qint64 *newID,
                              const TimeLogClock &clock) {
    const QDateTime start = now(clock);
    return inTransaction(
        db, [&] { return startRow(db, empID, jobNo, operNo, rework, operStatus, signID, newID, start); });
}

TimeLogResult StartTimeLogRowInTransaction(const QSqlDatabase &db, qint64 empID, qint64 jobNo, qint64 operNo,
                                           bool rework, const QString &operStatus, qint64 signID,
                                           qint64 *newID, const TimeLogClock &clock) {
    // Outside the caller's write lock the stretch would be opened unguarded by its check.
    if (TransactionDepth(db.connectionName()) == 0)
        return TimeLogResult::Failed(
            QStringLiteral("A stretch can only be opened this way inside a transaction."));
    return startRow(db, empID, jobNo, operNo, rework, operStatus, signID, newID, now(clock));
}

TimeLogResult SuspendTimeLogRow(const QSqlDatabase &db, qint64 id, qint64 partsQty, qint64 partsScrap,
                                bool partsPending, QDateTime *stopTime, const TimeLogClock &clock,
                                double *hours) {
    const CloseRequest request{id,       CloseKind::Suspend, stopTimeOf(stopTime, clock),
                               partsQty, partsScrap,         partsPending};
    return inTransaction(db, [&] { return closeRow(db, request, hours); });
}

TimeLogResult FinishTimeLogRow(const QSqlDatabase &db, qint64 id, QDateTime *stopTime,
                               const TimeLogClock &clock, double *hours) {
    const CloseRequest request{id, CloseKind::Finish, stopTimeOf(stopTime, clock), 0, 0, false};
    return inTransaction(db, [&] { return closeRow(db, request, hours); });
}

TimeLogResult FinishJobOperation(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, qint64 supervID,
                                 const QDateTime &when) {
    const QString finished = TimeLogTimeText(wholeSeconds(when.isValid() ? when : LocalClockNow()));
    return inTransaction(db, [&] {
        QString error;
        // The job operation's status is the guard: a second supervisor who finishes it, or one whose
        // list was read before an employee started it, changes no row and writes nothing.
        Statement operation(
            db,
            QStringLiteral("UPDATE JobOper SET Status = 'F' WHERE JobNo = ? AND OperNo = ? "
                           "AND (Status IS NULL OR Status <> 'F') AND NOT EXISTS (SELECT 1 FROM TimeLog "
                           "WHERE TimeLog.JobNo = ? AND TimeLog.OperNo = ? AND TimeLog.Status = 'A')"),
            {jobNo, operNo, jobNo, operNo});
        if (!operation.exec(&error))
            return TimeLogResult::Failed(error);
        // An operation the job lists twice has both rows finished at once.
        if (operation.rowsAffected() < 1)
            return TimeLogResult::AlreadyClosed();
        Statement stretches(db,
                            QStringLiteral("UPDATE TimeLog SET Status = 'F', FinishDate = ?, SupervID = ? "
                                           "WHERE JobNo = ? AND OperNo = ? AND Status = 'D'"),
                            {finished, supervID, jobNo, operNo});
        return stretches.exec(&error) ? TimeLogResult::Done() : TimeLogResult::Failed(error);
    });
}

bool ContractorPartsOut(const QString &letter) {
    const QString l = contractorLetter(letter);
    return l == QLatin1String("U") || l == QLatin1String("V") || l == QLatin1String("X") ||
           l == QLatin1String("Y");
}

QString ReceivedLetter(const QString &letter, bool all) {
    const QString l = contractorLetter(letter);
    if (l == QLatin1String("U") || l == QLatin1String("V"))
        return all ? QStringLiteral("W") : QStringLiteral("V");
    if (l == QLatin1String("X") || l == QLatin1String("Y"))
        return all ? QStringLiteral("Z") : QStringLiteral("Y");
    return l;
}

TimeLogResult SendPartsToContractor(const QSqlDatabase &db, const ContractorSendRow &send,
                                    const TimeLogClock &clock, qint64 *newID) {
    const QString letter = contractorLetter(send.letter);
    const bool all = letter == QLatin1String("X");
    if (!all && letter != QLatin1String("U"))
        return TimeLogResult::Failed(
            QStringLiteral("\"%1\" is no letter of a send to a contractor.").arg(send.letter));
    const QString started = TimeLogTimeText(now(clock));
    return inTransaction(db, [&] {
        QString error;
        // While a contractor holds all of the job's parts nothing can be sent, and all of them cannot
        // go while an operation of the job is being worked on. The job operation's status is written
        // only then, so a send that another terminal has made impossible changes no row.
        QString sql = QStringLiteral("UPDATE JobOper SET Status = ? WHERE JobNo = ? AND OperNo = ? "
                                     "AND NOT EXISTS (SELECT 1 FROM TimeLog WHERE TimeLog.JobNo = ? "
                                     "AND TimeLog.Status = 'X')");
        QVariantList values{letter, send.jobNo, send.operNo, send.jobNo};
        if (all) {
            sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM JobOper Busy WHERE Busy.JobNo = ? "
                                  "AND Busy.Status = 'A')");
            values << send.jobNo;
        }
        Statement operation(db, sql, values);
        if (!operation.exec(&error))
            return TimeLogResult::Failed(error);
        if (operation.rowsAffected() < 1)
            return TimeLogResult::AlreadyClosed();
        const std::optional<qint64> id = InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, CotrNo, Status, StartDate, "
                           "ReworkFlag, SignID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("ID"),
            {send.empID, send.jobNo, send.operNo, send.vendID, letter, started, yesNo(send.rework),
             send.signID},
            &error);
        if (!id)
            return TimeLogResult::Failed(error);
        if (newID)
            *newID = *id;
        return TimeLogResult::Done();
    });
}

TimeLogResult ReceiveFromContractorRow(const QSqlDatabase &db, qint64 jobNo, qint64 operNo,
                                       const ContractorRowShown &row, bool all, const TimeLogClock &clock,
                                       QString *received) {
    if (!ContractorPartsOut(row.letter))
        return TimeLogResult::AlreadyClosed(); // nothing of it is out to come back
    const QString shown = contractorLetter(row.letter);
    const QString next = ReceivedLetter(shown, all);
    const QString finished = TimeLogTimeText(now(clock));
    return inTransaction(db, [&] {
        QString error;
        bool moved = false;
        if (!receiveRow(db, jobNo, operNo, {row.id, shown}, next, finished, &moved, &error))
            return TimeLogResult::Failed(error);
        if (!moved)
            return TimeLogResult::AlreadyClosed();
        if (!setJobOperStatus(db, jobNo, operNo, next, &error))
            return TimeLogResult::Failed(error);
        if (received)
            *received = next;
        return TimeLogResult::Done();
    });
}

TimeLogResult ReceiveOperationFromContractors(const QSqlDatabase &db, qint64 jobNo, qint64 operNo,
                                              const QList<ContractorRowShown> &shown,
                                              const TimeLogClock &clock) {
    QSet<QPair<qint64, QString>> shownOut;
    for (const ContractorRowShown &row : shown)
        if (ContractorPartsOut(row.letter))
            shownOut.insert({row.id, contractorLetter(row.letter)});
    if (shownOut.isEmpty())
        return TimeLogResult::AlreadyClosed(); // nothing is out: nothing to receive
    const QString finished = TimeLogTimeText(now(clock));
    return inTransaction(db, [&] {
        QString error;
        // Rows sent or received at another terminal since the terminal read them would be received
        // unseen, or not at all: the operation's rows with parts out must be exactly the ones shown.
        QSet<QPair<qint64, QString>> stored;
        {
            Statement out(db,
                          QStringLiteral("SELECT ID, Status FROM TimeLog WHERE JobNo = ? AND OperNo = ? "
                                         "AND CotrNo IS NOT NULL AND Status IN ('U', 'V', 'X', 'Y')"),
                          {jobNo, operNo});
            if (!out.exec(&error))
                return TimeLogResult::Failed(error);
            while (out.query().next())
                stored.insert(
                    {out.query().value(0).toLongLong(), contractorLetter(out.query().value(1).toString())});
        }
        if (stored != shownOut)
            return TimeLogResult::AlreadyClosed();
        for (const auto &[id, letter] : std::as_const(shownOut)) {
            bool moved = false;
            if (!receiveRow(db, jobNo, operNo, {id, letter}, ReceivedLetter(letter, true), finished, &moved,
                            &error))
                return TimeLogResult::Failed(error);
            if (!moved)
                return TimeLogResult::AlreadyClosed();
        }
        QString operStatus;
        {
            Statement status(db,
                             QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ? "
                                            "ORDER BY SeqNo, ID LIMIT 1"),
                             {jobNo, operNo});
            if (!status.exec(&error))
                return TimeLogResult::Failed(error);
            if (status.query().next())
                operStatus = contractorLetter(status.query().value(0).toString());
        }
        const QString next = operStatus == QLatin1String("U") || operStatus == QLatin1String("V")
                                 ? QStringLiteral("W")
                                 : QStringLiteral("Z");
        if (!setJobOperStatus(db, jobNo, operNo, next, &error))
            return TimeLogResult::Failed(error);
        return TimeLogResult::Done();
    });
}

TimeLogResult SignOutEmployee(const QSqlDatabase &db, qint64 empID, bool partsPending, QDateTime *stopTime,
                              const TimeLogClock &clock, QDateTime *laterWorkBegan) {
    const QDateTime stop = stopTimeOf(stopTime, clock);
    const QString stopText = TimeLogTimeText(stop);
    if (laterWorkBegan)
        *laterWorkBegan = QDateTime();
    // The employee's in-house and overhead work still active after the stop time: the work a sign-out
    // closes when it was begun by then.
    const QString laterWork =
        QStringLiteral("SELECT %1 FROM TimeLog JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                       "WHERE TimeLog.EmpID = ? AND TimeLog.Status = 'A' AND TimeLog.StartDate > ? "
                       "AND Operation.OperType IN ('I', 'O')");
    const QString open = QStringLiteral("(%1.Sign_Out IS NULL OR %1.Sign_Out = '')");
    return inTransaction(db, [&] {
        QString error;
        // Contractor rows are left alone, and so is work begun after the stop time.
        Statement rows(
            db,
            QStringLiteral("SELECT TimeLog.ID, Operation.OperType FROM TimeLog "
                           "JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                           "WHERE TimeLog.EmpID = ? AND TimeLog.Status = 'A' AND TimeLog.StartDate <= ? "
                           "AND Operation.OperType IN ('I', 'O') ORDER BY TimeLog.ID"),
            {empID, stopText});
        if (!rows.exec(&error))
            return TimeLogResult::Failed(error);
        std::vector<CloseRequest> closes;
        while (rows.query().next()) {
            const bool overhead = rows.query().value(1).toString().trimmed().toUpper() == QLatin1String("O");
            closes.push_back({rows.query().value(0).toLongLong(),
                              overhead ? CloseKind::Finish : CloseKind::Suspend, stop, 0, 0, partsPending});
        }
        for (const CloseRequest &close : closes) {
            const TimeLogResult closed = closeRow(db, close, nullptr);
            if (closed.outcome == TimeLogOutcome::Failed)
                return closed;
        }
        // A period stays open while it holds later work: it is the latest open period begun by that
        // work's start. A period begun after the stop holds its own later work, so an earlier one
        // still closes then.
        Statement periods(
            db,
            QStringLiteral("UPDATE Sign_In SET Sign_Out = ? WHERE EmpID = ? AND %1 AND Sign_In <= ? "
                           "AND NOT EXISTS (%2 AND TimeLog.StartDate >= Sign_In.Sign_In "
                           "AND NOT EXISTS (SELECT 1 FROM Sign_In Later WHERE Later.EmpID = Sign_In.EmpID "
                           "AND %3 AND Later.Sign_In > Sign_In.Sign_In "
                           "AND Later.Sign_In <= TimeLog.StartDate))")
                .arg(open.arg(QLatin1String("Sign_In")), laterWork.arg(QLatin1String("1")),
                     open.arg(QLatin1String("Later"))),
            {stopText, empID, stopText, empID, stopText});
        if (!periods.exec(&error))
            return TimeLogResult::Failed(error);
        Statement employee(
            db,
            QStringLiteral(
                "UPDATE Employee SET "
                "OpenJobs = (SELECT COUNT(*) FROM TimeLog WHERE TimeLog.EmpID = ? AND TimeLog.Status = 'A'), "
                "SignedIn = CASE WHEN EXISTS (SELECT 1 FROM Sign_In WHERE Sign_In.EmpID = ? AND %1) "
                "THEN 1 ELSE 0 END WHERE EmpID = ?")
                .arg(open.arg(QLatin1String("Sign_In"))),
            {empID, empID, empID});
        if (!employee.exec(&error))
            return TimeLogResult::Failed(error);
        if (laterWorkBegan) {
            Statement held(db,
                           laterWork.arg(QLatin1String("MIN(TimeLog.StartDate)")) +
                               QStringLiteral(" AND EXISTS (SELECT 1 FROM Sign_In WHERE Sign_In.EmpID = ? "
                                              "AND %1 AND Sign_In.Sign_In <= TimeLog.StartDate)")
                                   .arg(open.arg(QLatin1String("Sign_In"))),
                           {empID, stopText, empID});
            if (!held.exec(&error))
                return TimeLogResult::Failed(error);
            if (held.query().next() && !held.query().value(0).isNull())
                *laterWorkBegan = TimeLogTimeFromText(held.query().value(0).toString());
        }
        return TimeLogResult::Done();
    });
}

TimeLogResult CloseTimeLogRowAt(const QSqlDatabase &db, qint64 id, const QDateTime &stopTime, double *hours) {
    if (!stopTime.isValid())
        return TimeLogResult::Failed(QStringLiteral("The time to close the time record at is not valid."));
    return inTransaction(db, [&] {
        QString error;
        Statement read(db, QStringLiteral("SELECT OperNo FROM TimeLog WHERE ID = ?"), {id});
        if (!read.exec(&error))
            return TimeLogResult::Failed(error);
        if (!read.query().next())
            return noRow(id);
        QString type;
        if (!operType(db, read.query().value(0).toLongLong(), &type, &error))
            return TimeLogResult::Failed(error);
        const CloseKind kind = type == QLatin1String("O") ? CloseKind::Finish : CloseKind::Suspend;
        return closeRow(db, {id, kind, wholeSeconds(stopTime), 0, 0, false, true}, hours);
    });
}

TimeLogResult AddTimeLogRow(const QSqlDatabase &db, const HandTimeLogRow &row, qint64 *newID) {
    return inTransaction(db, [&] {
        QString error;
        const QVariant finish =
            row.finishDate.isValid() ? QVariant(TimeLogTimeText(row.finishDate)) : QVariant();
        const std::optional<qint64> id = InsertReturningKey(
            db,
            QStringLiteral(
                "INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, StartDate, SuspDate, FinishDate, "
                "AccumTime, PartsQty, PartsScrap, ReworkFlag, SignID) "
                "VALUES (?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?)"),
            QStringLiteral("ID"),
            {row.empID, row.jobNo, row.operNo,
             row.startDate.isValid() ? QVariant(TimeLogTimeText(row.startDate)) : QVariant(), finish, finish,
             RoundHours(row.accumTime), row.partsQty, row.partsScrap, yesNo(row.rework), row.signID},
            &error);
        if (!id)
            return TimeLogResult::Failed(error);
        if (!RecalcJobCost(db, row.jobNo, nullptr, &error))
            return TimeLogResult::Failed(error);
        if (newID)
            *newID = *id;
        return TimeLogResult::Done();
    });
}

TimeLogResult DeleteTimeLogRow(const QSqlDatabase &db, qint64 id, ClearOperOutcome *cleared) {
    if (cleared)
        *cleared = ClearOperOutcome::Unchanged;
    return inTransaction(db, [&] {
        QString error;
        Statement read(db, QStringLiteral("SELECT JobNo, OperNo, Status FROM TimeLog WHERE ID = ?"), {id});
        if (!read.exec(&error))
            return TimeLogResult::Failed(error);
        if (!read.query().next())
            return noRow(id);
        const qint64 jobNo = read.query().value(0).toLongLong();
        const qint64 operNo = read.query().value(1).toLongLong();
        const QVariant status = read.query().value(2);
        if (status.isNull())
            return TimeLogResult::Failed(
                QStringLiteral("The time record %1 has no status: it may still be running.").arg(id));
        if (status.toString().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
            return TimeLogResult::Failed(
                QStringLiteral("The time record %1 is active: it is closed at the terminal first.").arg(id));
        Statement remove(db, QStringLiteral("DELETE FROM TimeLog WHERE ID = ? AND Status <> 'A'"), {id});
        if (!remove.exec(&error))
            return TimeLogResult::Failed(error);
        if (remove.rowsAffected() != 1)
            return noRow(id);
        if (!RecalcJobCost(db, jobNo, nullptr, &error))
            return TimeLogResult::Failed(error);
        const ClearOperOutcome outcome = ClearOperFinished(db, jobNo, operNo, &error);
        if (outcome == ClearOperOutcome::Failed)
            return TimeLogResult::Failed(error);
        if (cleared)
            *cleared = outcome;
        return TimeLogResult::Done();
    });
}

TimeLogResult DeleteSignInPeriod(const QSqlDatabase &db, qint64 signID) {
    return inTransaction(db, [&] {
        QString error;
        Statement read(db, QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {signID});
        if (!read.exec(&error))
            return TimeLogResult::Failed(error);
        if (!read.query().next())
            return TimeLogResult::Failed(QStringLiteral("The sign-in period %1 does not exist.").arg(signID));
        if (read.query().value(0).toString().trimmed().isEmpty())
            return TimeLogResult::Failed(
                QStringLiteral("The sign-in period %1 is still open: it cannot be deleted.").arg(signID));
        Statement named(db, QStringLiteral("SELECT 1 FROM TimeLog WHERE SignID = ? LIMIT 1"), {signID});
        if (!named.exec(&error))
            return TimeLogResult::Failed(error);
        if (named.query().next())
            return TimeLogResult::Failed(
                QStringLiteral("Time records belong to the sign-in period %1: it cannot be deleted.")
                    .arg(signID));
        Statement remove(db, QStringLiteral("DELETE FROM Sign_In WHERE ID = ?"), {signID});
        return remove.exec(&error) ? TimeLogResult::Done() : TimeLogResult::Failed(error);
    });
}

TimeLogResult SetTimeLogPartsQty(const QSqlDatabase &db, qint64 id, qint64 partsQty, qint64 partsScrap,
                                 bool partsPending) {
    return inTransaction(db, [&] {
        QString error;
        Statement update(
            db, QStringLiteral("UPDATE TimeLog SET PartsQty = ?, PartsScrap = ?, PartsFlag = ? WHERE ID = ?"),
            {partsQty, partsScrap, yesNo(partsPending), id});
        if (!update.exec(&error))
            return TimeLogResult::Failed(error);
        return update.rowsAffected() == 1 ? TimeLogResult::Done() : noRow(id);
    });
}

TimeLogResult WriteSignInPeriod(const QSqlDatabase &db, qint64 empID, qint64 signID, const QDateTime &signIn,
                                const QDateTime &signOut, qint64 *newID) {
    if (!signIn.isValid() || !signOut.isValid())
        return TimeLogResult::Failed(
            QStringLiteral("The sign-in period needs a valid sign-in and sign-out."));
    const QString inText = TimeLogTimeText(wholeSeconds(signIn));
    const QString outText = TimeLogTimeText(wholeSeconds(signOut));
    return inTransaction(db, [&] {
        QString error;
        if (signID == 0) {
            const std::optional<qint64> id = InsertReturningKey(
                db, QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (?, ?, ?)"),
                QStringLiteral("ID"), {empID, inText, outText}, &error);
            if (!id)
                return TimeLogResult::Failed(error);
            if (newID)
                *newID = *id;
            return TimeLogResult::Done();
        }
        Statement update(db, QStringLiteral("UPDATE Sign_In SET Sign_In = ?, Sign_Out = ? WHERE ID = ?"),
                         {inText, outText, signID});
        if (!update.exec(&error))
            return TimeLogResult::Failed(error);
        if (update.rowsAffected() != 1)
            return TimeLogResult::Failed(QStringLiteral("The sign-in period %1 does not exist.").arg(signID));
        if (newID)
            *newID = signID;
        return TimeLogResult::Done();
    });
}

TimeLogResult SignOutAfterPeriodEdit(const QSqlDatabase &db, qint64 empID, qint64 signID, bool *cleared) {
    if (cleared)
        *cleared = false;
    return inTransaction(db, [&] {
        QString error;
        Statement latest(db,
                         QStringLiteral("SELECT ID FROM Sign_In WHERE EmpID = ? "
                                        "ORDER BY Sign_In DESC, ID DESC LIMIT 1"),
                         {empID});
        if (!latest.exec(&error))
            return TimeLogResult::Failed(error);
        if (!latest.query().next() || latest.query().value(0).toLongLong() != signID)
            return TimeLogResult::Done();
        Statement update(db, QStringLiteral("UPDATE Employee SET SignedIn = 0 WHERE EmpID = ?"), {empID});
        if (!update.exec(&error))
            return TimeLogResult::Failed(error);
        if (cleared)
            *cleared = true;
        return TimeLogResult::Done();
    });
}
