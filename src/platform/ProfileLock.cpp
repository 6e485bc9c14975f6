#include "platform/ProfileLock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

ProfileLockTimes &ProfileLockTiming()
{
    static ProfileLockTimes times;
    return times;
}

namespace {

// Why the lock file cannot be created: the system's reason, found by trying
// to create it (never through a link, nor over anything there).
QString lockCreationFailure(const QString &lockPath, const QString &shownLock)
{
    QFile probe(lockPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return probe.errorString();
    probe.remove();
    return QStringLiteral("its lock file %1 cannot be created").arg(shownLock);
}

// The name QLockFile writes for this machine in the locks it takes: on
// Windows the NetBIOS name, which differs from the host name at least in case.
QString lockMachineName()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

// Removes a guard that no running process holds. QLockFile holds the native
// lock of a file it owns (flock on Unix; on Windows the open file cannot be
// deleted), so a guard whose native lock can be had belongs to no live
// process. A guard younger than a second is left alone: its creator may not
// have taken that lock yet.
void removeDeadGuard(const QString &guardPath)
{
    const QFileInfo guard(guardPath);
    if (!guard.isFile() || guard.isSymLink())
        return;
    const qint64 ageMs = guard.lastModified().msecsTo(QDateTime::currentDateTime());
    if (qAbs(ageMs) < 1000)
        return;
    qint64 pid = 0;
    QString host, app;
    // A guard of another machine (a shared folder) is never ours to judge.
    if (QLockFile(guardPath).getLockInfo(&pid, &host, &app) && !host.isEmpty()
        && host != lockMachineName())
        return;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(guardPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
#else
    QFile::remove(guardPath);
#endif
}

// QLockFile creates a lock's ".rmlock" guard while it breaks a stale lock,
// and a guard of that guard when the guard itself is stale. A process killed
// in between leaves them behind, and until one is 30 s old QLockFile's own
// check takes it for held, so nobody can break the stale lock and every save
// waits out its time. The dead ones go, the deepest first.
void removeDeadGuards(const QString &lockPath)
{
    const QFileInfo lock(lockPath);
    const QString suffix = QStringLiteral(".rmlock");
    QStringList guards = lock.dir().entryList({lock.fileName() + suffix + u'*'},
                                              QDir::Files | QDir::Hidden | QDir::System);
    guards.removeIf([&](const QString &name) {
        QStringView rest = QStringView(name).sliced(lock.fileName().size());
        while (rest.startsWith(suffix))
            rest = rest.sliced(suffix.size());
        return !rest.isEmpty();
    });
    std::sort(guards.begin(), guards.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : std::as_const(guards))
        removeDeadGuard(lock.dir().filePath(name));
}

// Whether a lock file belongs to no live process. One that tells no owner (a
// process killed between creating it and writing who it is leaves it empty)
// is dead once it is older than a moment: QLockFile writes its owner right
// after creating the file. One that names a process of this machine that is
// gone is dead too. QLockFile would wait out the stale time for the first,
// and cannot remove the second when it was left by another user (root's
// killed run: QLockFile opens a lock for writing to break it).
bool lockOwnerGone(const QString &lockPath, qint64 ageMs)
{
    constexpr qint64 kMomentMs = 200;
    qint64 pid = 0;
    QString host, app;
    if (!QLockFile(lockPath).getLockInfo(&pid, &host, &app))
        return ageMs >= kMomentMs;
    if (pid <= 0 || (!host.isEmpty() && host != lockMachineName()))
        return false;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    DWORD code = 0;
    const bool running = process && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    if (process)
        CloseHandle(process);
    return !running;
#endif
}

// Removes a dead lock file (lockOwnerGone) that no process holds natively
// either; whether it did.
bool removeDeadLock(const QString &lockPath)
{
    // Someone is breaking it the way QLockFile does, under its guard: that
    // one goes first (a dead guard goes with removeDeadGuards).
    if (QFileInfo::exists(lockPath + QStringLiteral(".rmlock")))
        return false;
#ifdef Q_OS_UNIX
    // Opened for reading, which a lock of another user's allows.
    const QByteArray name = QFile::encodeName(lockPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT; // gone already: try again at once
    struct stat held{}, named{};
    bool removed = false;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
        && lockOwnerGone(lockPath, QDateTime::currentMSecsSinceEpoch()
                                       - (qint64(held.st_mtim.tv_sec) * 1000 + held.st_mtim.tv_nsec / 1'000'000))
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        // still the file looked at, not one another process created since
        && ::lstat(name.constData(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
#else
    // Windows: a live QLockFile keeps its file open without delete sharing,
    // so only a dead lock can be removed.
    const QFileInfo info(lockPath);
    if (info.isSymLink() || !info.isFile()
        || !lockOwnerGone(lockPath, qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime()))))
        return false;
    return QFile::remove(lockPath);
#endif
}

} // namespace

ProfileLock::ProfileLock(const QString &file, const QString &shownFile)
    : m_lock(file + QStringLiteral(".lock"))
{
    const QString lockPath = file + QStringLiteral(".lock");
    const QString shownLock = (shownFile.isEmpty() ? file : shownFile) + QStringLiteral(".lock");
    const ProfileLockTimes &times = ProfileLockTiming();
    m_lock.setStaleLockTime(int(times.stale.count()));
    // Polled in short steps: QLockFile's own wait sleeps 100 ms and more
    // between tries, far longer than another save holds the lock.
    const QDeadlineTimer deadline(times.wait.count());
    int pauseMs = 1;
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_error = lockCreationFailure(lockPath, shownLock);
            return;
        }
        if (removeDeadLock(lockPath))
            continue;
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("another program kept it locked (%1) for more than %2 ms")
                          .arg(shownLock)
                          .arg(times.wait.count());
            return;
        }
        removeDeadGuards(lockPath);
        QThread::msleep(pauseMs);
        pauseMs = qMin(2 * pauseMs, 20);
    }
    // Held now: a guard still there is a leftover too.
    removeDeadGuards(lockPath);
}
