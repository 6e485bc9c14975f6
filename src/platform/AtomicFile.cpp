/*
 * Replaces files by writing each new content under a temporary name beside its target and renaming
 * it over the target afterwards. ReplaceFilesAtomically first clears old leftovers, then has one
 * PendingFile per target write its bytes and sync them to disk. Only when every write has
 * succeeded are the files renamed, in order. A PendingFile removes its temporary file when it is
 * destroyed without having been renamed, so any early return cleans up. On Windows, a rename
 * refused because a reader holds the target is tried again.
 */
#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
namespace {
// How long a save waits for a reader of its target to let go: 2 s.
constexpr int kRenameAttempts = 40;
// 40 pauses of 50 ms make up the 2 s.
constexpr DWORD kRenamePauseMs = 50;
} // namespace

QString WindowsErrorText(unsigned long error)
{
    wchar_t *text = nullptr;
    // The system allocates the text, and LocalFree releases it. When n is 0, the code gives
    // "system error" and the number.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    const QString reason = n ? QString::fromWCharArray(text, int(n)).trimmed()
                             : QStringLiteral("system error %1").arg(error);
    LocalFree(text);
    return reason;
}

QString RenameOverHeldFile(const QString &from, const QString &to)
{
    const std::wstring source = QFile(from).filesystemFileName().wstring();
    const std::wstring target = QFile(to).filesystemFileName().wstring();
    // Attempts 0 to 40 give up to 41 tries. Only the sharing, access and lock errors are retried;
    // any other error is returned at once.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {};
        const DWORD error = GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                          error == ERROR_LOCK_VIOLATION;
        if (!held || attempt >= kRenameAttempts)
            return WindowsErrorText(error);
        Sleep(kRenamePauseMs);
    }
}
#endif

bool IsTemporaryNameOf(const QString &name, const QString &target)
{
    constexpr qsizetype kRandom = 6;
    // For the target "var.ini" (7 characters), only a name of 14 characters such as
    // "var.ini.abcDEF" passes this check.
    if (name.size() != target.size() + 1 + kRandom || !name.startsWith(target) || name[target.size()] != u'.')
        return false;
    for (qsizetype i = target.size() + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

QString TemporaryNameFor(const QString &target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString out = target + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        out += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
    return out;
}

void RemoveLeftoverTemporaries(const QString &target, std::chrono::milliseconds age)
{
    const QFileInfo info(target);
    const QString targetName = info.fileName();
    // A path with no file name part gives nothing to match, so nothing is removed.
    if (targetName.isEmpty())
        return;
    // With an age of 5 minutes, a file last modified 6 minutes ago is removed, and one modified 4
    // minutes ago is kept.
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addMSecs(-age.count());
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // Only plain files: a link of that name is someone's choice, not a leftover.
        if (entry.isSymLink() || !entry.isFile() || !IsTemporaryNameOf(entry.fileName(), targetName))
            continue;
        if (entry.lastModified().toUTC() < cutoff)
            QFile::remove(entry.filePath());
    }
}

namespace {

// Pushes what was written to the disk itself, so that a crash after the
// rename cannot leave an empty or cut file under the target's name.
bool syncToDisk(QFile &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The new content of one target, in a file of its own beside it until it is
// renamed over the target; removed if it never is.
class PendingFile
{
public:
    explicit PendingFile(const QString &target) : m_target(target) {}
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    // Each return from ReplaceFilesAtomically destroys every PendingFile, so the temporary files
    // of failed or never-renamed saves are removed.
    ~PendingFile()
    {
        if (m_created && !m_renamed)
            QFile::remove(m_file.fileName());
    }

    // Empty on success, otherwise the system's reason.
    QString write(const QByteArray &bytes)
    {
        // Created new (O_EXCL), so never through a link someone put there; a
        // name already taken (another save's file, a leftover) is drawn again.
        for (int attempt = 0;; ++attempt) {
            m_file.setFileName(TemporaryNameFor(m_target));
            // NewOnly fails when the name exists, whether as a file or as a link.
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                break;
            const QFileInfo taken(m_file.fileName());
            // At most 21 names are drawn. A failure with no entry at the name, such as a missing
            // directory, is returned at once.
            if (attempt < 20 && (taken.exists() || taken.isSymLink()))
                continue;
            return m_file.errorString();
        }
        m_created = true;
        const QFileInfo old(m_target);
        // When the target is new or is a link, the temporary file keeps the permissions it was
        // created with.
        if (old.isFile() && !old.isSymLink())
            m_file.setPermissions(old.permissions());
        if (m_file.write(bytes) != bytes.size())
            return m_file.errorString();
        if (!syncToDisk(m_file))
            return m_file.error() != QFileDevice::NoError ? m_file.errorString() : qt_error_string(errno);
        m_file.close();
        return {};
    }

    QString rename()
    {
#ifdef Q_OS_WIN
        if (const QString why = RenameOverHeldFile(m_file.fileName(), m_target); !why.isEmpty())
            return why;
#else
        std::error_code error;
        std::filesystem::rename(m_file.filesystemFileName(), QFile(m_target).filesystemFileName(), error);
        if (error)
            return QString::fromLocal8Bit(error.message());
#endif
        // After the rename, the destructor leaves the temporary name alone.
        m_renamed = true;
        return {};
    }

private:
    QString m_target;
    QFile m_file;
    bool m_created = false;
    bool m_renamed = false;
};

} // namespace

ReplaceResult ReplaceFilesAtomically(const QList<FileReplacement> &files)
{
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const FileReplacement &file : files) {
        RemoveLeftoverTemporaries(file.path);
        pending.push_back(std::make_unique<PendingFile>(file.path));
        const QString why = pending.back()->write(file.bytes);
        if (!why.isEmpty())
            return {why, file.path, 0};
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString why = pending[i]->rename();
        if (!why.isEmpty())
            return {why, files[i].path, int(i)};
    }
    return {};
}

QString ReplaceFileAtomically(const QString &path, const QByteArray &bytes)
{
    return ReplaceFilesAtomically({{path, bytes}}).error;
}
