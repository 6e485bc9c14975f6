// Appending to a file of a folder (a log several programs write at once) and
// rolling it over: one write per append, never through a link.

#include "platform/SeatEntries.h"

#ifdef Q_OS_WIN
#include "platform/AtomicFile.h"

#include <windows.h>
#else
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmor::append {
namespace {

#ifdef Q_OS_WIN

// The whole append in one WriteFile on a handle opened for appending only,
// which the system puts at the file's end at the moment of the write; and,
// since not every file system (nor Wine) makes such a write whole against
// another writer's, under an exclusive lock of one byte far past any end,
// which every writer of the log takes and no write touches.
SeatFolder::Appended appendAt(const QString &path, const QByteArray &bytes)
{
    SeatFolder::Appended done;
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE h = CreateFileW(wide.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        done.error = WindowsErrorText(GetLastError());
        return done;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    LARGE_INTEGER size{};
    DWORD written = 0;
    if (!GetFileInformationByHandle(h, &data)) {
        done.error = WindowsErrorText(GetLastError());
    } else if (data.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)
               || GetFileType(h) != FILE_TYPE_DISK) {
        // A link is refused, not followed: the reason Windows gives for one.
        done.error = WindowsErrorText(ERROR_CANT_ACCESS_FILE);
    } else {
        OVERLAPPED beyondEnd{};
        beyondEnd.Offset = 0xFFFFFFFE;
        beyondEnd.OffsetHigh = 0x7FFFFFFF;
        // Held for a single write: a writer that cannot have it appends all
        // the same rather than lose its lines.
        const bool held = LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &beyondEnd);
        if (!WriteFile(h, bytes.constData(), DWORD(bytes.size()), &written, nullptr))
            done.error = WindowsErrorText(GetLastError());
        else if (written != DWORD(bytes.size()))
            done.error = WindowsErrorText(ERROR_HANDLE_DISK_FULL);
        else if (GetFileSizeEx(h, &size))
            done.size = size.QuadPart;
        if (held)
            UnlockFileEx(h, 0, 1, 0, &beyondEnd);
    }
    CloseHandle(h);
    return done;
}

qint64 sizeAt(const QString &path)
{
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    BY_HANDLE_FILE_INFORMATION data{};
    LARGE_INTEGER size{};
    const bool plain = GetFileInformationByHandle(h, &data)
                       && !(data.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    const bool known = plain && GetFileSizeEx(h, &size);
    CloseHandle(h);
    return known ? size.QuadPart : -1;
}

#else

QString why(int error)
{
    return qt_error_string(error);
}

// The file opened for appending, created (0664, the folder's owner) when
// missing; never through a link (O_NOFOLLOW), nor blocking on a FIFO.
int openForAppend(int dirFd, const QByteArray &name, QString *error)
{
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 4; ++attempt) {
        int fd = ::openat(dirFd, name.constData(), kFlags);
        if (fd >= 0)
            return fd;
        if (errno != ENOENT)
            break;
        fd = ::openat(dirFd, name.constData(), kFlags | O_CREAT | O_EXCL, 0664);
        if (fd < 0 && errno == EEXIST)
            continue; // another writer made it just now: append to theirs
        if (fd < 0)
            break;
        // New: the seats' group may append whatever this process's umask
        // says, and the file is the folder owner's, as a new settings file is.
        struct stat folder{};
        QString handed = ::fstat(dirFd, &folder) == 0 ? velmor::seat::handOver(fd, folder) : why(errno);
        if (handed.isEmpty() && ::fchmod(fd, 0664) != 0)
            handed = why(errno);
        if (!handed.isEmpty()) {
            ::close(fd);
            *error = handed;
            return -1;
        }
        return fd;
    }
    *error = why(errno);
    return -1;
}

SeatFolder::Appended appendIn(int dirFd, const QString &name, const QByteArray &bytes)
{
    SeatFolder::Appended done;
    const int fd = openForAppend(dirFd, QFile::encodeName(name), &done.error);
    if (fd < 0)
        return done;
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        done.error = why(errno);
    } else if (!S_ISREG(st.st_mode)) {
        done.error = why(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    } else if (velmor::seat::foreignHardLink(dirFd, st)) {
        done.error = why(EPERM);
    } else {
        // One write: O_APPEND puts it at the end as one piece, so lines of
        // writers at once never interleave. A short write (a full disk) is
        // reported, not completed by a second write that could land apart.
        ssize_t n = -1;
        do
            n = ::write(fd, bytes.constData(), size_t(bytes.size()));
        while (n < 0 && errno == EINTR);
        if (n < 0)
            done.error = why(errno);
        else if (n != bytes.size())
            done.error = why(ENOSPC);
        else if (::fstat(fd, &st) == 0)
            done.size = st.st_size;
    }
    ::close(fd);
    return done;
}

#endif

} // namespace
} // namespace velmor::append

SeatFolder::Appended SeatFolder::append(const QString &name, const QByteArray &bytes) const
{
    using namespace velmor::seat;
    if (!isOpen())
        return {m_error ? m_error.text() : missingFolderReason(), 0};
#ifdef Q_OS_WIN
    return velmor::append::appendAt(dir().file(name), bytes);
#else
    return velmor::append::appendIn(m_fd, name, bytes);
#endif
}

QString SeatFolder::rollOver(const QString &name, const QString &rolledName, qint64 bound) const
{
    using namespace velmor::seat;
    if (!isOpen())
        return m_error ? m_error.text() : missingFolderReason();
#ifdef Q_OS_WIN
    if (velmor::append::sizeAt(dir().file(name)) <= bound)
        return {};
#else
    // Looked at again under the caller's lock: another writer may have rolled it.
    const EntryInfo info = entryInfo(m_fd, name);
    if (info.kind != EntryKind::File || info.st.st_size <= bound)
        return {};
#endif
    return renameIn(dir(), name, rolledName);
}
