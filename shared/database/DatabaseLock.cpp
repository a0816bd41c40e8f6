#include "DatabaseLock.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// The read and write bits of a file for owner, group and others.
::mode_t databaseMode(const QString &path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0)
        return 0644;
    return st.st_mode & 0666;
}
// Locks the whole lock file on the open file description, without waiting; the fcntl result.
int lockWholeFile(int fd, DatabaseLock::Mode mode) {
    struct flock fl {};
    fl.l_type = mode == DatabaseLock::Mode::Shared ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &fl);
}

} // namespace

DatabaseLock::~DatabaseLock() {
    release();
}

DatabaseLock::DatabaseLock(DatabaseLock &&other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
}

DatabaseLock &DatabaseLock::operator=(DatabaseLock &&other) noexcept {
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

QString DatabaseLock::lockPathFor(const QString &databasePath) {
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("Tavex.ldb"));
}

DatabaseLock::Result DatabaseLock::acquire(const QString &lockPath, Mode mode, QString *error) {
    release();
    const QByteArray path = QFile::encodeName(lockPath);
    // A shared lock needs only read access, so a user who may not write the lock file
    // (made by another user) can still take one.
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES && mode == Mode::Shared)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // Whoever may use the database may use its lock file: give it the database's
        // permissions rather than this user's umask.
        const QString database = QFileInfo(lockPath).dir().filePath(QStringLiteral("Tavex.mdb"));
        if (fd >= 0 && QFileInfo::exists(database))
            ::fchmod(fd, databaseMode(database));
    }
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("Cannot open the lock file %1: %2")
                         .arg(lockPath, QString::fromLocal8Bit(std::strerror(errno)));
        return Result::Failed;
    }
    if (lockWholeFile(fd, mode) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EAGAIN || err == EACCES)
            return Result::Busy;
        if (error)
            *error = QStringLiteral("Cannot lock %1: %2")
                         .arg(lockPath, QString::fromLocal8Bit(std::strerror(err)));
        return Result::Failed;
    }
    m_fd = fd;
    m_path = lockPath;
    return Result::Acquired;
}

DatabaseLock::Result DatabaseLock::ensureHeld(QString *error) const {
    if (m_fd >= 0 && ::fcntl(m_fd, F_GETFD) != -1)
        return Result::Acquired;
    if (error)
        *error = m_fd >= 0 ? QStringLiteral("The lock file %1 is no longer open.").arg(m_path)
                           : QStringLiteral("The database lock is not held.");
    return Result::Failed;
}

DatabaseLock::Result DatabaseLock::changeMode(Mode mode, QString *error) {
    if (m_fd < 0) {
        if (error)
            *error = QStringLiteral("The database lock is not held, so its mode cannot be changed.");
        return Result::Failed;
    }
    // A new lock over the same range on the same open file description replaces the old one in a
    // single step: the kernel looks for conflicts first and, finding one, leaves the shared lock
    // untouched. Another holder never sees a moment without it.
    if (lockWholeFile(m_fd, mode) == 0)
        return Result::Acquired;
    const int err = errno;
    if (err == EAGAIN || err == EACCES)
        return Result::Busy;
    if (error)
        // a lock file this user may only read takes no exclusive lock (EBADF)
        *error = err == EBADF ? QStringLiteral("Cannot lock %1 exclusively: it may only be read.").arg(m_path)
                              : QStringLiteral("Cannot lock %1: %2")
                                    .arg(m_path, QString::fromLocal8Bit(std::strerror(err)));
    return Result::Failed;
}

void DatabaseLock::release() {
    if (m_fd >= 0) {
        ::close(m_fd); // closing the last descriptor of the description drops its lock
        m_fd = -1;
        m_path.clear();
    }
}

DatabaseLock::Result DatabaseLock::test(const QString &lockPath, QString *error) {
    const QByteArray path = QFile::encodeName(lockPath);
    // Read access is enough to ask, and no O_CREAT: a file that is not there is held by nobody
    // and stays not there.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Result::Acquired;
        if (error)
            *error = QStringLiteral("Cannot open the lock file %1: %2")
                         .arg(lockPath, QString::fromLocal8Bit(std::strerror(errno)));
        return Result::Failed;
    }
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    // Asks which lock would stand in the way of an exclusive one; takes none.
    const int asked = ::fcntl(fd, F_OFD_GETLK, &fl);
    const int err = errno;
    ::close(fd);
    if (asked != 0) {
        if (error)
            *error = QStringLiteral("Cannot test the lock %1: %2")
                         .arg(lockPath, QString::fromLocal8Bit(std::strerror(err)));
        return Result::Failed;
    }
    return fl.l_type == F_UNLCK ? Result::Acquired : Result::Busy;
}
