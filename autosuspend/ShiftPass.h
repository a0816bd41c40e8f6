#pragma once

#include "ShiftActions.h"
#include "ShiftTimetable.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// One pass of the timetable, as the tray program's timer runs it every ten seconds, without its
// window: the window gives the log, progress and status receivers and the time.
//
// The pass writes Vorlo.Idle 0 at its start and 1 at its end, and holds the tray program's pass lock
// (VorloRun.txt, or its server lock) while due rows run, so that the terminals hold their scans
// meanwhile. It runs every due row in turn; a row whose action failed stays unmarked and is tried
// again by the next pass, while the pass itself always ends cleanly (idle again).
//
// Before anything else a pass makes sure the database answers (opening the connection again when it
// was lost) and that the tray program still holds its own lock. While the database cannot be
// reached the pass does nothing but say so, and the timetable keeps the time of the last pass that
// ran: once the database is back, the rows whose time fell in between run once each by the
// missed-pass rule, dated at their own time. When another workstation took the tray program's lock
// meanwhile (a server restart lets it go), the passes end for good and say so.

class ProgramLock;

// Sets Idle in every row of Vorlo. False with the reason when the update fails.
bool SetVorloIdle(const QSqlDatabase &db, bool idle, QString *error = nullptr);

// The status line between actions.
inline const QString kWaitingStatus = QStringLiteral("Waiting to Process...");
// The status once another workstation holds the tray program's lock.
inline const QString kTrayTakenOverStatus =
    QStringLiteral("Another workstation now runs the automatic suspend and sign-out.");

struct ShiftPassReport {
    bool ran = false; // false when a pass was already under way: nothing was done
    int runs = 0;     // due rows whose action went through
    int failed = 0;   // due rows whose action failed (left unmarked)
    QString error;    // the first failure's reason
    bool unreachable = false; // the database (or the lock's server) could not be reached: nothing ran
    bool stopped = false;     // another workstation holds the tray program's lock: nothing ran, nor will
};

class ShiftPassRunner {
public:
    ShiftPassRunner(const QSqlDatabase &db, ShiftTimetable *timetable, bool partsPending)
        : m_db(db), m_timetable(timetable), m_partsPending(partsPending) {}

    // Receivers of the details lines, the progress through one action and the status text.
    void setLog(ProcessLog log) { m_log = std::move(log); }
    void setProgress(ShiftProgress progress) { m_progress = std::move(progress); }
    void setStatus(std::function<void(const QString &)> status) { m_status = std::move(status); }
    // Told each due row before its action runs (the window selects it).
    void setRowStarting(std::function<void(int row)> starting) { m_rowStarting = std::move(starting); }
    // The clock that dates the details lines; empty = the local clock.
    void setLogClock(TimeLogClock clock) { m_logClock = std::move(clock); }

    // The tray program's own lock, which each pass makes sure is still held (see
    // ProgramLock::ensureHeld); none = not checked.
    void setTrayLock(ProgramLock *lock) { m_trayLock = lock; }

    // Whether a pass is under way (the window refuses to close and the timer waits meanwhile).
    bool isBusy() const { return m_busy; }
    // Whether the passes ended because another workstation took the tray program's lock.
    bool isStopped() const { return m_stopped; }

    // One pass at `now`. Does nothing when a pass is already under way (an action lets the window
    // handle events, and a timer tick may come in between).
    ShiftPassReport run(const QDateTime &now);

private:
    // Whether the database answers, opening its connection again when it does not; false with a
    // sentence naming the file or the server.
    bool reachDatabase(QString *why);
    // Says a pass could not run, in the status line and as a details line.
    void tellSkipped(const QString &why) const;
    void status(const QString &text) const {
        if (m_status)
            m_status(text);
    }

    QSqlDatabase m_db;
    ShiftTimetable *m_timetable;
    bool m_partsPending;
    bool m_busy = false;
    bool m_stopped = false;
    ProgramLock *m_trayLock = nullptr;
    ProcessLog m_log;
    ShiftProgress m_progress;
    std::function<void(const QString &)> m_status;
    std::function<void(int)> m_rowStarting;
    TimeLogClock m_logClock;
};
