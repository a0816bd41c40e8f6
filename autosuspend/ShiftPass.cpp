#include "ShiftPass.h"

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
        *error = query.lastError().text();
    return false;
}

ShiftPassReport ShiftPassRunner::run(const QDateTime &now) {
    ShiftPassReport report;
    if (m_busy)
        return report;
    m_busy = true;
    report.ran = true;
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
