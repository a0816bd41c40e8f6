#pragma once

#include <QString>

// The lock file Tavex.ldb beside the database. Every program that works on the
// database holds a shared lock on it while it runs; the updater and the compaction
// take it exclusively, which is how they know nobody else has the database open.
// The locks are open-file-description locks: the kernel drops them when the holder
// ends or crashes, so a left-over file never blocks anybody. ProgramLock takes the
// other lock files of the program folder the same way.
class DatabaseLock {
public:
    enum class Mode { Shared, Exclusive };
    enum class Result { Acquired, Busy, Failed };

    DatabaseLock() = default;
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;
    DatabaseLock(DatabaseLock &&other) noexcept;
    DatabaseLock &operator=(DatabaseLock &&other) noexcept;

    // The lock file that belongs to a database file: same folder, "Tavex.ldb".
    static QString lockPathFor(const QString &databasePath);

    // Takes the lock without waiting. Busy means another holder's lock conflicts.
    Result acquire(const QString &lockPath, Mode mode, QString *error = nullptr);
    // Changes the mode of the held lock in place, without ever letting it go: a program that
    // holds it shared can take the database to itself and give it back with nobody slipping in
    // between. To Exclusive it succeeds only while no other holder has the lock; Busy leaves it
    // held shared as it was. Back to Shared always succeeds. Failed, with a sentence in *error,
    // when no lock is held or the lock file could only be opened for reading; the lock stays
    // as it was.
    Result changeMode(Mode mode, QString *error = nullptr);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    // Makes sure the lock is still held before the work it guards goes on. A lock on an open file
    // goes only with the file, so this is Acquired while the file is open and the kernel still
    // knows it; Failed, with a sentence in *error, when no lock is held.
    Result ensureHeld(QString *error = nullptr) const;

    // Whether another holder has the lock, without taking it and without making the lock file:
    // Acquired when an exclusive lock could be taken now (nobody holds it, or the file is not
    // there at all), Busy when somebody holds it in any mode.
    static Result test(const QString &lockPath, QString *error = nullptr);

private:
    int m_fd = -1;
    QString m_path; // of the lock file while it is held, for the error texts
};
