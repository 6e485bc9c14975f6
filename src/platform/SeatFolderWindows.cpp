// The Windows side of a user's folder: entries reached by path below the
// folder's handle, which keeps that path naming the folder that was checked.

#include "platform/SeatEntries.h"

#ifdef Q_OS_WIN

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace velmor::seat {
namespace {

QString reason(DWORD error)
{
    return WindowsErrorText(error);
}

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not what it points to, so callers see the
// reparse attribute and can refuse the link. FILE_FLAG_BACKUP_SEMANTICS is what allows a directory
// to be opened at all. OPEN_EXISTING never creates an entry.
HANDLE openEntry(const QString &path, DWORD access)
{
    return CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

// The reparse attribute is tested before the directory attribute, so a linked directory comes back
// as Link, not Directory. Not-found and path-not-found count as Missing, and any other open
// failure counts as Error with its text. readOnly is filled only for entries that are neither
// links nor directories.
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
        // FILE_TYPE_DISK separates files on disk from devices and pipes, which count as Other.
        info.kind = GetFileType(h) == FILE_TYPE_DISK ? EntryKind::File : EntryKind::Other;
        info.readOnly = data.dwFileAttributes & FILE_ATTRIBUTE_READONLY;
    }
    CloseHandle(h);
    return info;
}

namespace {

// Where a link leads, for the message that refuses it.
QString linkText(const WinDir &dir, const QString &name)
{
    const QFileInfo info(dir.file(name));
    const QString to = info.symLinkTarget();
    // When Qt reports no target, "?" is shown, so the refusal message never names an empty path.
    return to.isEmpty() ? QStringLiteral("?") : to;
}

} // namespace

QString renameIn(const WinDir &dir, const QString &from, const QString &to)
{
    return RenameOverHeldFile(dir.file(from), dir.file(to));
}

namespace {

// CREATE_NEW fails if the name already exists, so an existing entry is never overwritten. Share
// mode 0 keeps other openers out while the file is written. *error carries only the open failure:
// 0 means the file was created even if the write or flush then failed, and the returned text then
// gives that reason.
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

} // namespace

// A missing entry counts as removed, so deleting something twice is harmless.
QString removeEntry(const WinDir &dir, const QString &name)
{
    if (DeleteFileW(wide(dir.file(name)).c_str()))
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return {};
    return reason(error);
}

Pending::~Pending()
{
    if (!m_name.isEmpty() && !m_keep)
        removeEntry(m_dir, m_name);
}

// A name that is already taken gets a fresh temporary name, up to 21 attempts (attempt 0 to 20).
// Any other open failure returns at once. Once the file exists, m_name is set before any write
// error is returned, so the destructor deletes a partly written temporary.
QString Pending::write(const QByteArray &bytes)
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

QString createJournal(const WinDir &dir, const QString &name, const QByteArray &bytes)
{
    // A journal left by an earlier save would make CREATE_NEW fail, so it is removed first. An
    // error from that removal shows up as createFile's failure.
    removeEntry(dir, name);
    DWORD error = 0;
    return createFile(dir, name, bytes, &error);
}

// Does nothing on this side; createFile flushes each file's contents itself.
void syncFolder(const WinDir &) {}

// Links are refused, not followed, and the folder argument is not used. A missing entry yields
// exists false with no error. The file is read with one ReadFile call of the size found, and the
// result is cut to the bytes actually read; an empty file skips the call and yields empty bytes.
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

// Only the entry itself is checked. A link is refused as LinkOutside, and writability comes from
// the read-only attribute alone.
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
    // Set even when an error was recorded, so a failed check still reports that the target is
    // there.
    t.exists = true;
    t.writable = !info.readOnly;
    return t;
}

QString missingFolderReason()
{
    return reason(ERROR_PATH_NOT_FOUND);
}

} // namespace velmor::seat

// The reparse flag is added only for a user's folder. A link named as varDir is therefore
// followed, while a linked user folder is opened as the link and refused as FolderLink. The handle
// is kept in m_handle only when it names a real directory; otherwise it is closed.
void SeatFolder::open(const QString &varDir, const QString &user)
{
    using namespace velmor::seat;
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
        // A file where the folder should be counts as no folder at all.
        m_missing = true; // no folder there, as a missing one
    }
    if (m_error || m_missing) {
        CloseHandle(h);
        return;
    }
    m_handle = h;
}

QString MakeSeatFolder(const QString &varDir, const QString &name)
{
    using namespace velmor::seat;
    // No security descriptor: the folder inherits the variables directory's.
    if (CreateDirectoryW(wide(varDir + QLatin1Char('\\') + name).c_str(), nullptr))
        return {};
    // This fails too when the folder already exists, and then returns that error's text.
    return reason(GetLastError());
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

// The lock path is always the folder's path by name.
QString SeatFolder::lockBase(const QString &name) const
{
    return QDir::cleanPath(filePath(name));
}

void SeatFolder::removeLeftovers(const QString &name) const
{
    // Does nothing when the folder is not open.
    if (isOpen())
        RemoveLeftoverTemporaries(filePath(name));
}

#endif // Q_OS_WIN
