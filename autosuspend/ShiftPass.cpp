#include "ShiftPass.h"

#include "Database.h"
#include "DatabaseError.h"
#include "ProgramLock.h"

#include <QSqlError>
#include <QSqlQuery>

bool SetVorloIdle(const QSqlDatabase &db, bool idle, QString *error) {
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("UPDATE Vorlo SET Idle = ?"))) {
        query.addBindValue(idle ? 1 : 0);
        if (query.exec())
            return true;
    }
    if (error)
        *error = DatabaseErrorText(query.lastError(), db);
    return false;
}

bool ShiftPassRunner::reachDatabase(QString *why) {
    const auto answers = [this](QSqlError *failure) {
        if (!m_db.isOpen())
            return false;
        QSqlQuery probe(m_db);
        if (probe.exec(QStringLiteral("SELECT 1")) && probe.next())
            return true;
        *failure = probe.lastError();
        return false;
    };
    QSqlError failure;
    if (answers(&failure))
        return true;
    // A lost connection stays lost until it is opened again; the tray program has nobody to click
    // a button, so each pass tries.
    if (QString reopened; ReconnectDatabase(m_db, &reopened) && answers(&failure))
        return true;
    if (!m_db.isOpen())
        failure = m_db.lastError();
    // Whatever stops a pass from reaching the database reads as the one sentence naming the file or
    // the server, never as the driver's bare text or an empty line.
    *why = ClassifyDatabaseError(failure) == DatabaseFailure::Other
               ? DatabaseFailureText(DatabaseFailure::ConnectionFailed, m_db)
               : DatabaseErrorText(failure, m_db);
    return false;
}

void ShiftPassRunner::tellSkipped(const QString &why) const {
    status(why);
    if (m_log)
        m_log({QStringLiteral("Error"), QString(), m_logClock ? m_logClock() : LocalClockNow(), QString(),
               why, QString()});
}

ShiftPassReport ShiftPassRunner::run(const QDateTime &now) {
    ShiftPassReport report;
    if (m_busy)
        return report;
    if (m_stopped) {
        report.stopped = true;
        return report;
    }
    m_busy = true;
    report.ran = true;
    // Nothing runs on a database that does not answer, nor while another workstation may hold the
    // timetable: the time of the last pass stays, so what falls due meanwhile runs once it is back.
    if (QString why; !reachDatabase(&why)) {
        report.unreachable = true;
        report.error = why;
        tellSkipped(why);
        m_busy = false;
        return report;
    }
    if (m_trayLock) {
        QString why;
        switch (m_trayLock->ensureHeld(&why)) {
        case ProgramLock::Result::Acquired:
            break;
        case ProgramLock::Result::Busy:
            m_stopped = true;
            report.stopped = true;
            report.error = kTrayTakenOverStatus;
            tellSkipped(kTrayTakenOverStatus);
            m_busy = false;
            return report;
        case ProgramLock::Result::Failed:
            report.unreachable = true;
            report.error = why;
            tellSkipped(why);
            m_busy = false;
            return report;
        }
    }
    const auto fail = [&report](const QString &why) {
        ++report.failed;
        if (report.error.isEmpty())
            report.error = why;
    };
    QString error;
    if (!SetVorloIdle(m_db, false, &error))
        report.error = error;

    const std::vector<DueRun> due = m_timetable->due(now);
    if (!due.empty()) {
        // The terminals hold their scans while this lock is held; a lock that cannot be taken does
        // not stop the suspends and sign-outs, which matter more.
        ProgramLock passLock(m_db);
        passLock.tryAcquire(ProgramLock::Kind::TrayPass, ProgramLock::Mode::Exclusive);
        for (const DueRun &run : due) {
            const ShiftTimerRow &row = m_timetable->rows()[size_t(run.row)];
            if (m_rowStarting)
                m_rowStarting(run.row);
            const bool suspend = run.action == ShiftAction::Suspend;
            status(suspend ? QStringLiteral("Suspend in progress...")
                           : QStringLiteral("Sign-out in progress..."));
            const ShiftActionResult result = suspend
                                                 ? SuspendAll(m_db, row.shiftID, run.actionTime,
                                                              m_partsPending, m_log, m_progress, m_logClock)
                                                 : SignOutAll(m_db, row.shiftID, run.actionTime,
                                                              m_partsPending, m_log, m_progress, m_logClock);
            if (result.ok) {
                m_timetable->markRun(run);
                ++report.runs;
            } else {
                fail(result.error);
            }
        }
    }
    m_timetable->passEnded(now);
    m_busy = false;
    if (!SetVorloIdle(m_db, true, &error) && report.error.isEmpty())
        report.error = error;
    status(report.failed > 0 ? QStringLiteral("Error: ") + report.error : kWaitingStatus);
    return report;
}
