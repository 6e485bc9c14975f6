#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// A read-modify-replace takes milliseconds. A lock older than stale was left
// by a process that ended without removing it (the owner's process id, when
// it runs on this machine, tells that sooner); a write waits a little longer
// than that, so that a stale lock never fails it. Tests shorten both.
struct ProfileLockTimes
{
    std::chrono::milliseconds wait{15'000};
    std::chrono::milliseconds stale{10'000};
};
ProfileLockTimes &ProfileLockTiming();

// The lock a read-modify-replace of file holds: the lock file file + ".lock",
// so that saves in several processes at once all land. Taken on construction
// within ProfileLockTiming().wait, released on destruction. A lock left by a
// process that ended is broken, at once when nobody holds its native lock and
// it names a process of this machine that is gone (also one of another user,
// which QLockFile cannot break) or is empty (killed before it said who it
// was); also when that process was killed while it broke another stale lock
// and left the lock's ".rmlock" guard behind.
class ProfileLock
{
public:
    // shownFile: how messages name file, when file is a path only this
    // process can follow.
    explicit ProfileLock(const QString &file, const QString &shownFile = {});
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

    bool isLocked() const { return m_error.isEmpty(); }
    // Why the lock could not be had (English), empty when it is held.
    const QString &error() const { return m_error; }

private:
    QLockFile m_lock;
    QString m_error;
};
