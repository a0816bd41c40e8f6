#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <memory>

// The three locks by which the programs know of each other:
//  - Database: every program holds it shared while it runs; the updater and the compaction take
//    it exclusively, which is how they know nobody has the database open.
//  - TrayProgram: held by the one running tray program; the shift editor tests it.
//  - TrayPass: held while the tray program's timetable pass runs; the terminal tests it.
// A tester takes the lock and lets it go at once: Busy means somebody holds it.
//
// With the database in a file, the locks are open-file-description locks on files in the
// program folder (Tavex.ldb, VorloOn.txt, VorloRun.txt). With a PostgreSQL server, which several
// machines share and where a file in one folder means nothing, they are session advisory locks
// on the server under the keys serverKey() gives. Each is held on a connection of the lock's own,
// made from the program's connection settings, opened when the lock is taken and closed when it
// is let go, so nothing done on the program's connection (a transaction that rolls back, a
// reconnect) touches it. Either way the lock goes when its holder ends or crashes: the kernel
// drops the file lock, the server ends the session of a lost connection.
class ProgramLock {
public:
    enum class Kind { Database, TrayProgram, TrayPass };
    enum class Mode { Shared, Exclusive };
    enum class Result { Acquired, Busy, Failed };

    // The locks that go with the database a connection uses: for PostgreSQL (QPSQL) advisory
    // locks on its server, for SQLite the lock files in the folder of its database file. The
    // connection need not be open.
    explicit ProgramLock(const QSqlDatabase &database);
    // The lock files of a program folder.
    explicit ProgramLock(const QString &programFolder);
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;
    ProgramLock(ProgramLock &&other) noexcept;
    ProgramLock &operator=(ProgramLock &&other) noexcept;

    // Takes a lock without waiting; one object holds one lock at a time, so a lock it held
    // before is let go first. Busy means another holder's lock conflicts; Failed, with a
    // sentence in *error, that the lock file or the server could not be reached.
    Result tryAcquire(Kind kind, Mode mode, QString *error = nullptr);
    // Changes the mode of the held lock in place, without ever letting it go, so a program that
    // holds the database shared can take it to itself and give it back with nobody slipping in
    // between. To Exclusive it is Acquired only while no other holder has the lock; Busy leaves it
    // held shared as it was. Back to Shared it is always Acquired. Failed, with a sentence in
    // *error, when no lock is held or the lock file or the server could not be reached; the lock
    // is then as it was (on a server, unless the connection was cut and took it along).
    Result changeMode(Mode mode, QString *error = nullptr);
    void release();
    // Whether another holder has the lock of a kind, taking it for no longer than the test and
    // leaving whatever this object holds as it is: Acquired when nobody holds it, Busy when
    // somebody does (in any mode), Failed with a sentence in *error. For the lock files it takes
    // no lock at all and makes no file: a lock file that is not there is held by nobody.
    Result test(Kind kind, QString *error = nullptr);
    // Whether this object holds a lock. On a server, a connection that was cut takes the lock
    // with it without this object noticing (see ensureHeld).
    bool isHeld() const;
    // Makes sure the lock last taken is still held before the work it guards goes on. On a server
    // the lock's connection is asked; when it was lost (a server restart, a cut), the lock is taken
    // again, in the kind and mode it had, on a new connection. Acquired: it is held. Busy: another
    // holder took it meanwhile; this object then holds nothing and the work must stop. Failed,
    // with a sentence in *error: nothing is held now and the server cannot be reached (a later
    // call tries again), or no lock was taken at all. A file lock cannot be lost while held.
    Result ensureHeld(QString *error = nullptr);

    // The lock file of a kind in the program folder.
    static QString fileName(Kind kind);
    // The advisory lock key of a kind on a PostgreSQL server: "TavexL" and the kind's number
    // (1 Database, 2 TrayProgram, 3 TrayPass), clear of the write transactions' key.
    static qint64 serverKey(Kind kind);

    class Backing;

private:
    std::unique_ptr<Backing> m_backing;
};
