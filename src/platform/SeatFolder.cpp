#include "platform/SeatFolder.h"

#include "platform/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void (*g_afterFirstRename)() = nullptr;

// Links to plain names followed at most, so that links in a loop end.
constexpr int kMaxHops = 8;
// A journal names a few files; anything larger is no journal of ours.
constexpr qint64 kMaxJournalBytes = 64 * 1024;
const QByteArray kJournalHead = "velmor save journal 1\n";
const QByteArray kJournalEnd = "end\n";

bool isPlainName(const QString &name)
{
    return IsUserDirectoryName(name);
}

ProfileReadError systemError(const QString &reason)
{
    return {ProfileReadError::System, reason};
}

#ifndef Q_OS_WIN
// Where a link found in folder leads, as the user reads it.
QString leadsTo(const QString &folder, const QString &link)
{
    return ShownPath(QDir::isAbsolutePath(link) ? link : folder + QLatin1Char('/') + link);
}
#endif

struct JournalEntry
{
    QString temporary;
    QString target;
};

// The entries of a complete journal; nullopt for one cut short or not ours.
std::optional<QList<JournalEntry>> parseJournal(const QByteArray &bytes)
{
    if (!bytes.startsWith(kJournalHead) || !bytes.endsWith(kJournalEnd))
        return std::nullopt;
    const QByteArray body = bytes.mid(kJournalHead.size(), bytes.size() - kJournalHead.size() - kJournalEnd.size());
    QList<JournalEntry> entries;
    for (const QByteArray &line : body.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 2)
            return std::nullopt;
        JournalEntry e{QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1])};
        // Only a temporary beside its own target: a journal someone else
        // wrote cannot move any other file.
        if (!isPlainName(e.target) || !IsTemporaryNameOf(e.temporary, e.target))
            return std::nullopt;
        entries << e;
    }
    return entries;
}

} // namespace

void SetAfterFirstRenameHook(void (*hook)())
{
    g_afterFirstRename = hook;
}

// The few operations on the folder's entries that differ between systems.
// Each one names an entry of the folder by its plain name.
namespace {

enum class EntryKind { Missing, File, Directory, Link, Other, Error };

struct EntryInfo
{
    EntryKind kind = EntryKind::Missing;
    QString error; // Error: the system's reason
#ifndef Q_OS_WIN
    struct stat st{};
#else
    bool readOnly = false;
#endif
};

} // namespace

#ifndef Q_OS_WIN

namespace {

QString reason(int error)
{
    return qt_error_string(error);
}

QByteArray native(const QString &name)
{
    return QFile::encodeName(name);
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

// What a link holds, as written; empty when the entry is no link (any more).
QString linkText(int dirFd, const QString &name)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(dirFd, native(name).constData(), buffer, sizeof buffer);
    return n <= 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(n)));
}

void syncFolder(int dirFd)
{
    ::fsync(dirFd); // best effort: the renames themselves are done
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

void SeatFolder::open(const QString &varDir, const QString &user)
{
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

SeatFolder::~SeatFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SeatFolder::isOpen() const
{
    return m_fd >= 0;
}

namespace {

// A second name of a file someone else owns: where the system lets users
// hard-link files they do not own, a user could put a file of root's in
// their folder that way. Not the folder owner's, so not theirs to have read
// or replaced by someone with more rights.
bool foreignHardLink(int dirFd, const struct stat &file)
{
    struct stat folder{};
    return file.st_nlink > 1 && ::fstat(dirFd, &folder) == 0 && file.st_uid != folder.st_uid;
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

} // namespace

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

namespace {

// A new file of the folder: created new (never through a link someone put
// there), owned and moded as the file it will replace, or as the folder for a
// file that is new; removed unless it was renamed into place or a journal
// still needs it.
class Pending
{
public:
    Pending(int dirFd, QString target) : m_dirFd(dirFd), m_target(std::move(target)) {}
    Pending(const Pending &) = delete;
    Pending &operator=(const Pending &) = delete;
    ~Pending()
    {
        if (!m_name.isEmpty() && !m_keep)
            ::unlinkat(m_dirFd, native(m_name).constData(), 0);
    }

    const QString &name() const { return m_name; }
    const QString &target() const { return m_target; }
    void keep() { m_keep = true; }

    // Empty on success, otherwise the system's reason.
    QString write(const QByteArray &bytes)
    {
        int fd = -1;
        for (int attempt = 0; fd < 0; ++attempt) {
            const QString name = TemporaryNameFor(m_target);
            fd = ::openat(m_dirFd, native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
            if (fd >= 0)
                m_name = name;
            else if (errno != EEXIST || attempt >= 20)
                return reason(errno);
        }
        const QString why = fill(fd, bytes);
        if (::close(fd) != 0 && why.isEmpty())
            return reason(errno);
        return why;
    }

private:
    QString fill(int fd, const QByteArray &bytes)
    {
        // Whoever runs the save (an administrator, root), the file stays the
        // user's: it keeps the owner, group and mode of the file it replaces,
        // and a new one takes the folder's owner and group.
        const EntryInfo old = entryInfo(m_dirFd, m_target);
        struct stat owner{};
        const bool replaces = old.kind == EntryKind::File;
        if (replaces)
            owner = old.st;
        else if (::fstat(m_dirFd, &owner) != 0)
            return reason(errno);
        struct stat mine{};
        if (::fstat(fd, &mine) != 0)
            return reason(errno);
        if ((mine.st_uid != owner.st_uid || mine.st_gid != owner.st_gid)
            && ::fchown(fd, owner.st_uid, owner.st_gid) != 0 && ::geteuid() == 0)
            return reason(errno); // one who could not hand the file over anyway is no worse off
        if (replaces && ::fchmod(fd, owner.st_mode & 07777) != 0)
            return reason(errno);
        if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
            return reason(errno);
        return {};
    }

    int m_dirFd;
    QString m_target;
    QString m_name;
    bool m_keep = false;
};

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

void removeEntry(int dirFd, const QString &name)
{
    ::unlinkat(dirFd, native(name).constData(), 0);
}

} // namespace

auto SeatFolder::dir() const
{
    return m_fd;
}

#else // Q_OS_WIN

namespace {

QString reason(DWORD error)
{
    return WindowsErrorText(error);
}

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The folder's files by path: the folder's handle, held without letting it
// be deleted or renamed, keeps the path naming the folder that was checked.
struct WinDir
{
    QString path;
    QString file(const QString &name) const { return path + QLatin1Char('\\') + name; }
};

HANDLE openEntry(const QString &path, DWORD access)
{
    return CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

EntryInfo entryInfo(const WinDir &dir, const QString &name)
{
    EntryInfo info;
    const HANDLE h = openEntry(dir.file(name), FILE_READ_ATTRIBUTES);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        info.kind = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::Missing
                                                                                   : EntryKind::Error;
        info.error = reason(error);
        return info;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(h, &data)) {
        info.kind = EntryKind::Error;
        info.error = reason(GetLastError());
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        info.kind = EntryKind::Link;
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        info.kind = EntryKind::Directory;
    } else {
        info.kind = GetFileType(h) == FILE_TYPE_DISK ? EntryKind::File : EntryKind::Other;
        info.readOnly = data.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    }
    CloseHandle(h);
    return info;
}

// Where a link leads, for the message that refuses it.
QString linkText(const WinDir &dir, const QString &name)
{
    const QFileInfo info(dir.file(name));
    const QString to = info.symLinkTarget();
    return to.isEmpty() ? QStringLiteral("?") : to;
}

QString renameIn(const WinDir &dir, const QString &from, const QString &to)
{
    return RenameOverHeldFile(dir.file(from), dir.file(to));
}

QString createFile(const WinDir &dir, const QString &name, const QByteArray &bytes, DWORD *error)
{
    const HANDLE h = CreateFileW(wide(dir.file(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return reason(*error);
    }
    *error = 0;
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.constData(), DWORD(bytes.size()), &written, nullptr)
                    && written == DWORD(bytes.size()) && FlushFileBuffers(h);
    const DWORD failure = ok ? 0 : GetLastError();
    CloseHandle(h);
    return ok ? QString() : reason(failure);
}

void removeEntry(const WinDir &dir, const QString &name)
{
    DeleteFileW(wide(dir.file(name)).c_str());
}

class Pending
{
public:
    Pending(const WinDir &dir, QString target) : m_dir(dir), m_target(std::move(target)) {}
    Pending(const Pending &) = delete;
    Pending &operator=(const Pending &) = delete;
    ~Pending()
    {
        if (!m_name.isEmpty() && !m_keep)
            removeEntry(m_dir, m_name);
    }

    const QString &name() const { return m_name; }
    const QString &target() const { return m_target; }
    void keep() { m_keep = true; }

    QString write(const QByteArray &bytes)
    {
        for (int attempt = 0;; ++attempt) {
            const QString name = TemporaryNameFor(m_target);
            DWORD error = 0;
            const QString why = createFile(m_dir, name, bytes, &error);
            if (error == 0)
                m_name = name;
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return why;
            if (attempt >= 20)
                return why;
        }
    }

private:
    const WinDir &m_dir;
    QString m_target;
    QString m_name;
    bool m_keep = false;
};

QString createJournal(const WinDir &dir, const QString &name, const QByteArray &bytes)
{
    removeEntry(dir, name);
    DWORD error = 0;
    return createFile(dir, name, bytes, &error);
}

void syncFolder(const WinDir &) {}

} // namespace

void SeatFolder::open(const QString &varDir, const QString &user)
{
    // Held without FILE_SHARE_DELETE: nobody renames or removes the folder
    // while it is in use. The variables directory may be a link (the
    // administrator named it); a user's folder may not.
    const QString folder = user.isEmpty() ? varDir : varDir + QLatin1Char('\\') + user;
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (user.isEmpty() ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE h = CreateFileW(wide(folder).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            m_missing = true;
        else
            m_error = systemError(reason(error));
        return;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(h, &data)) {
        m_error = systemError(reason(GetLastError()));
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        const QString to = QFileInfo(folder).symLinkTarget();
        m_error = {ProfileReadError::FolderLink, to.isEmpty() ? QStringLiteral("?") : ShownPath(to)};
    } else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        m_missing = true; // no folder there, as a missing one
    }
    if (m_error || m_missing) {
        CloseHandle(h);
        return;
    }
    m_handle = h;
}

SeatFolder::~SeatFolder()
{
    if (m_handle)
        CloseHandle(m_handle);
}

bool SeatFolder::isOpen() const
{
    return m_handle != nullptr;
}

namespace {

SeatFolder::Read readIn(const WinDir &dir, const QString &, const QString &name, qint64 maxBytes)
{
    SeatFolder::Read r;
    const HANDLE h = openEntry(dir.file(name), GENERIC_READ);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return r;
        r.exists = true;
        r.error = systemError(reason(error));
        return r;
    }
    r.exists = true;
    BY_HANDLE_FILE_INFORMATION data{};
    LARGE_INTEGER size{};
    if (!GetFileInformationByHandle(h, &data) || !GetFileSizeEx(h, &size))
        r.error = systemError(reason(GetLastError()));
    else if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        r.error = {ProfileReadError::LinkOutside, linkText(dir, name)};
    else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        r.error.kind = ProfileReadError::Directory;
    else if (GetFileType(h) != FILE_TYPE_DISK)
        r.error.kind = ProfileReadError::NotRegularFile;
    else if (size.QuadPart > maxBytes)
        r.error.kind = ProfileReadError::TooLarge;
    if (!r.error) {
        QByteArray bytes(qsizetype(size.QuadPart), Qt::Uninitialized);
        DWORD got = 0;
        if (!bytes.isEmpty() && !ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr))
            r.error = systemError(reason(GetLastError()));
        else
            r.bytes = bytes.left(qsizetype(got));
    }
    CloseHandle(h);
    return r;
}

SeatFolder::Target targetIn(const WinDir &dir, const QString &, const QString &name)
{
    SeatFolder::Target t;
    t.name = name;
    const EntryInfo info = entryInfo(dir, name);
    if (info.kind == EntryKind::Missing)
        return t;
    if (info.kind == EntryKind::Error)
        t.error = systemError(info.error);
    else if (info.kind == EntryKind::Link)
        t.error = {ProfileReadError::LinkOutside, linkText(dir, name)};
    t.exists = true;
    t.writable = !info.readOnly;
    return t;
}

QString missingFolderReason()
{
    return reason(ERROR_PATH_NOT_FOUND);
}

} // namespace

QString SeatFolder::lockBase(const QString &name) const
{
    return QDir::cleanPath(filePath(name));
}

void SeatFolder::removeLeftovers(const QString &name) const
{
    if (isOpen())
        RemoveLeftoverTemporaries(filePath(name));
}

auto SeatFolder::dir() const
{
    return WinDir{QDir::toNativeSeparators(QDir::cleanPath(m_path))};
}

#endif // Q_OS_WIN

SeatFolder::SeatFolder(const QString &varDir, const QString &user)
    : m_path(varDir + PathSeparator() + user)
{
    if (varDir.isEmpty())
        m_missing = true;
    else
        open(varDir, user);
}

SeatFolder::Read SeatFolder::read(const QString &name, qint64 maxBytes) const
{
    if (!isOpen())
        return {!m_missing, m_error, {}};
    return readIn(dir(), m_path, name, maxBytes);
}

SeatFolder::Target SeatFolder::target(const QString &name) const
{
    if (!isOpen())
        return {name, m_error ? m_error : systemError(missingFolderReason()), false, true};
    return targetIn(dir(), m_path, name);
}

QString SeatFolder::filePath(const QString &name) const
{
    return m_path + PathSeparator() + name;
}

bool SeatFolder::hasJournal(const QString &journalName) const
{
    return read(journalName, kMaxJournalBytes).exists;
}

QString SeatFolder::journalView(const QString &journalName, const QString &name) const
{
    const Read journal = read(journalName, kMaxJournalBytes);
    if (!journal.exists || journal.error)
        return name;
    const auto entries = parseJournal(journal.bytes);
    if (!entries)
        return name;
    for (const JournalEntry &e : *entries) {
        if (e.target == name && read(e.temporary).exists)
            return e.temporary;
    }
    return name;
}

QString SeatFolder::settleJournal(const QString &journalName)
{
    const Read journal = read(journalName, kMaxJournalBytes);
    if (!journal.exists)
        return {};
    const auto dir = this->dir();
    // A journal cut short, or not ours, was never acted on: no rename
    // happens before a complete one is on disk.
    if (!journal.error) {
        for (const JournalEntry &e : parseJournal(journal.bytes).value_or(QList<JournalEntry>())) {
            if (entryInfo(dir, e.temporary).kind != EntryKind::File)
                continue; // renamed already
            if (const QString why = renameIn(dir, e.temporary, e.target); !why.isEmpty())
                return why;
        }
        syncFolder(dir);
    }
    removeEntry(dir, journalName);
    syncFolder(dir);
    return {};
}

ReplaceResult SeatFolder::replace(const QList<FileReplacement> &files, const QString &journalName)
{
    if (!isOpen())
        return {m_error ? m_error.text() : QStringLiteral("the folder does not exist"),
                files.isEmpty() ? QString() : files.first().path, 0};
    const auto dir = this->dir();
    std::vector<std::unique_ptr<Pending>> pending;
    for (const FileReplacement &file : files) {
        removeLeftovers(file.path);
        pending.push_back(std::make_unique<Pending>(dir, file.path));
        const QString why = pending.back()->write(file.bytes);
        if (!why.isEmpty())
            return {why, file.path, 0};
    }
    // Every new file is complete: from here the save can be finished by
    // whoever finds the journal, should this process end halfway.
    const bool journaled = files.size() > 1;
    if (journaled) {
        QByteArray journal = kJournalHead;
        for (const auto &p : pending)
            journal += p->name().toUtf8() + '\t' + p->target().toUtf8() + '\n';
        journal += kJournalEnd;
        if (const QString why = createJournal(dir, journalName, journal); !why.isEmpty())
            return {why, journalName, 0};
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString why = renameIn(dir, pending[i]->name(), pending[i]->target());
        if (!why.isEmpty()) {
            if (i > 0 && journaled) {
                // The journal finishes the pair at the next opening.
                for (qsizetype j = i; j < files.size(); ++j)
                    pending[j]->keep();
            } else if (journaled) {
                removeEntry(dir, journalName);
            }
            return {why, files[i].path, int(i)};
        }
        pending[i]->keep();
        if (i == 0 && g_afterFirstRename)
            g_afterFirstRename();
    }
    syncFolder(dir);
    if (journaled) {
        removeEntry(dir, journalName);
        syncFolder(dir);
    }
    return {};
}
