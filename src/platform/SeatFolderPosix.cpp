// The POSIX side of a user's folder: every entry reached relative to the
// folder's descriptor, never through a link out of it.

#include "platform/SeatEntries.h"

#ifndef Q_OS_WIN

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmor::seat {
namespace {

// Links to plain names followed at most, so that links in a loop end.
constexpr int kMaxHops = 8;

QString reason(int error)
{
    return qt_error_string(error);
}

QByteArray native(const QString &name)
{
    return QFile::encodeName(name);
}

// Where a link found in folder leads, as the user reads it.
QString leadsTo(const QString &folder, const QString &link)
{
    return ShownPath(QDir::isAbsolutePath(link) ? link : folder + QLatin1Char('/') + link);
}

// What a link holds, as written; empty when the entry is no link (any more).
QString linkText(int dirFd, const QString &name)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(dirFd, native(name).constData(), buffer, sizeof buffer);
    return n <= 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(n)));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

// A second name of a file someone else owns: where the system lets users
// hard-link files they do not own, a user could put a file of root's in
// their folder that way. Not the folder owner's, so not theirs to have read
// or replaced by someone with more rights.
bool foreignHardLink(int dirFd, const struct stat &file)
{
    struct stat folder{};
    return file.st_nlink > 1 && ::fstat(dirFd, &folder) == 0 && file.st_uid != folder.st_uid;
}

QString handOver(int fd, const struct stat &owner)
{
    struct stat mine{};
    if (::fstat(fd, &mine) != 0)
        return reason(errno);
    if ((mine.st_uid != owner.st_uid || mine.st_gid != owner.st_gid)
        && ::fchown(fd, owner.st_uid, owner.st_gid) != 0 && ::geteuid() == 0)
        return reason(errno); // one who could not hand the file over anyway is no worse off
    return {};
}

EntryInfo entryInfo(int dirFd, const QString &name)
{
    EntryInfo info;
    if (::fstatat(dirFd, native(name).constData(), &info.st, AT_SYMLINK_NOFOLLOW) != 0) {
        info.kind = errno == ENOENT ? EntryKind::Missing : EntryKind::Error;
        info.error = reason(errno);
        return info;
    }
    if (S_ISREG(info.st.st_mode))
        info.kind = EntryKind::File;
    else if (S_ISDIR(info.st.st_mode))
        info.kind = EntryKind::Directory;
    else if (S_ISLNK(info.st.st_mode))
        info.kind = EntryKind::Link;
    else
        info.kind = EntryKind::Other;
    return info;
}

void syncFolder(int dirFd)
{
    ::fsync(dirFd); // best effort: the renames themselves are done
}

SeatFolder::Read readIn(int dirFd, const QString &folder, const QString &name, qint64 maxBytes)
{
    SeatFolder::Read r;
    // Opened without following a link, so that what was looked at is what is
    // read; a link to a plain name of this folder is followed by hand.
    QString current = name;
    int fd = -1;
    for (int hop = 0; fd < 0; ++hop) {
        fd = ::openat(dirFd, native(current).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0)
            break;
        if (errno == ENOENT)
            return r;
        r.exists = true;
        if (errno != ELOOP) {
            r.error = systemError(reason(errno));
            return r;
        }
        const QString to = linkText(dirFd, current);
        if (to.isEmpty() && hop < kMaxHops)
            continue; // no link any more: open it again
        if (!isPlainName(to) || hop >= kMaxHops) {
            r.error = {ProfileReadError::LinkOutside, leadsTo(folder, to)};
            return r;
        }
        current = to;
    }
    r.exists = true;
    struct stat st{};
    if (::fstat(fd, &st) != 0)
        r.error = systemError(reason(errno));
    else if (S_ISDIR(st.st_mode))
        r.error.kind = ProfileReadError::Directory;
    else if (!S_ISREG(st.st_mode))
        r.error.kind = ProfileReadError::NotRegularFile;
    else if (foreignHardLink(dirFd, st))
        r.error = {ProfileReadError::LinkOutside, QStringLiteral("?")};
    else if (st.st_size > maxBytes)
        r.error.kind = ProfileReadError::TooLarge;
    if (!r.error) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        for (;;) {
            if (got == bytes.size()) {
                if (bytes.size() > maxBytes) { // grew while being read
                    r.error.kind = ProfileReadError::TooLarge;
                    break;
                }
                bytes.resize(bytes.size() + 4096);
            }
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                r.error = systemError(reason(errno));
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        bytes.truncate(got);
        if (!r.error && got > maxBytes)
            r.error.kind = ProfileReadError::TooLarge;
        if (!r.error)
            r.bytes = std::move(bytes);
    }
    ::close(fd);
    return r;
}

SeatFolder::Target targetIn(int dirFd, const QString &folder, const QString &name)
{
    SeatFolder::Target t;
    t.name = name;
    for (int hop = 0;; ++hop) {
        const EntryInfo info = entryInfo(dirFd, t.name);
        if (info.kind == EntryKind::Missing)
            return t;
        if (info.kind == EntryKind::Error) {
            t.error = systemError(info.error);
            return t;
        }
        if (info.kind == EntryKind::File && foreignHardLink(dirFd, info.st)) {
            t.error = {ProfileReadError::LinkOutside, QStringLiteral("?")};
            return t;
        }
        if (info.kind != EntryKind::Link) {
            t.exists = true;
            t.writable = ::faccessat(dirFd, native(t.name).constData(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
            return t;
        }
        const QString to = linkText(dirFd, t.name);
        if (!isPlainName(to) || hop >= kMaxHops) {
            t.error = {ProfileReadError::LinkOutside, leadsTo(folder, to)};
            return t;
        }
        t.name = to;
    }
}

QString missingFolderReason()
{
    return reason(ENOENT);
}

namespace {

// Whoever runs the save (an administrator, root), the file stays the user's:
// it keeps the owner, group and mode of the file it replaces, and a new one
// takes the folder's owner and group.
QString fill(int dirFd, const QString &target, int fd, const QByteArray &bytes)
{
    const EntryInfo old = entryInfo(dirFd, target);
    struct stat owner{};
    const bool replaces = old.kind == EntryKind::File;
    if (replaces)
        owner = old.st;
    else if (::fstat(dirFd, &owner) != 0)
        return reason(errno);
    if (const QString why = handOver(fd, owner); !why.isEmpty())
        return why;
    if (replaces && ::fchmod(fd, owner.st_mode & 07777) != 0)
        return reason(errno);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        return reason(errno);
    return {};
}

} // namespace

Pending::~Pending()
{
    if (!m_name.isEmpty() && !m_keep)
        ::unlinkat(m_dir, native(m_name).constData(), 0);
}

QString Pending::write(const QByteArray &bytes)
{
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        const QString name = TemporaryNameFor(m_target);
        fd = ::openat(m_dir, native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (fd >= 0)
            m_name = name;
        else if (errno != EEXIST || attempt >= 20)
            return reason(errno);
    }
    const QString why = fill(m_dir, m_target, fd, bytes);
    if (::close(fd) != 0 && why.isEmpty())
        return reason(errno);
    return why;
}

QString renameIn(int dirFd, const QString &from, const QString &to)
{
    if (::renameat(dirFd, native(from).constData(), dirFd, native(to).constData()) != 0)
        return reason(errno);
    return {};
}

QString createJournal(int dirFd, const QString &name, const QByteArray &bytes)
{
    ::unlinkat(dirFd, native(name).constData(), 0); // one left by a save that renamed nothing
    const int fd = ::openat(dirFd, native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0644);
    if (fd < 0)
        return reason(errno);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!written)
        return reason(error);
    syncFolder(dirFd);
    return {};
}

QString removeEntry(int dirFd, const QString &name)
{
    if (::unlinkat(dirFd, native(name).constData(), 0) != 0 && errno != ENOENT)
        return reason(errno);
    return {};
}

} // namespace velmor::seat

void SeatFolder::open(const QString &varDir, const QString &user)
{
    using namespace velmor::seat;
    // The variables directory may be a link: the administrator named it.
    const int varFd = ::open(native(varDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (varFd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            m_missing = true;
        else
            m_error = systemError(reason(errno));
        return;
    }
    if (user.isEmpty()) {
        m_fd = varFd;
        return;
    }
    m_fd = ::openat(varFd, native(user).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        const EntryInfo info = entryInfo(varFd, user);
        if (info.kind == EntryKind::Link)
            m_error = {ProfileReadError::FolderLink,
                       leadsTo(varDir, linkText(varFd, user))};
        else if (error == ENOENT || error == ENOTDIR) // no folder there, as a missing one
            m_missing = true;
        else
            m_error = systemError(reason(error));
    }
    ::close(varFd);
}

QString MakeSeatFolder(const QString &varDir, const QString &name)
{
    using namespace velmor::seat;
    const int varFd = ::open(native(varDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (varFd < 0)
        return reason(errno);
    struct stat parent{};
    QString failure;
    if (::fstat(varFd, &parent) != 0 || ::mkdirat(varFd, native(name).constData(), 0700) != 0) {
        failure = reason(errno);
        ::close(varFd);
        return failure;
    }
    // Owner and mode set through the folder just made, not through its name,
    // which someone who can write varDir could swap meanwhile.
    const int fd = ::openat(varFd, native(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        failure = reason(errno);
    } else {
        if (::geteuid() == 0 && ::fchown(fd, parent.st_uid, parent.st_gid) != 0)
            failure = reason(errno);
        else if (::fchmod(fd, parent.st_mode & 02777) != 0)
            failure = reason(errno);
        ::close(fd);
    }
    if (!failure.isEmpty()) // an empty folder only: nothing of anyone's is lost
        ::unlinkat(varFd, native(name).constData(), AT_REMOVEDIR);
    ::close(varFd);
    return failure;
}

SeatFolder::~SeatFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SeatFolder::isOpen() const
{
    return m_fd >= 0;
}

QString SeatFolder::lockBase(const QString &name) const
{
    // The folder through this process's own handle of it, where Linux has one.
    const QString viaHandle = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    if (isOpen() && QFileInfo(viaHandle).isDir())
        return viaHandle + QLatin1Char('/') + name;
    return QDir::cleanPath(filePath(name));
}

void SeatFolder::removeLeftovers(const QString &name) const
{
    using namespace velmor::seat;
    if (!isOpen())
        return;
    const int fd = ::dup(m_fd);
    DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    ::rewinddir(dir);
    const qint64 cutoff = QDateTime::currentSecsSinceEpoch()
                          - std::chrono::duration_cast<std::chrono::seconds>(kLeftoverAge).count();
    QStringList old;
    while (const dirent *entry = ::readdir(dir)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (!IsTemporaryNameOf(entryName, name))
            continue;
        // Only plain files: a link of that name is someone's choice, not a leftover.
        const EntryInfo info = entryInfo(m_fd, entryName);
        if (info.kind == EntryKind::File && info.st.st_mtime < cutoff)
            old << entryName;
    }
    ::closedir(dir);
    for (const QString &entryName : std::as_const(old))
        ::unlinkat(m_fd, native(entryName).constData(), 0);
}

#endif // Q_OS_WIN
