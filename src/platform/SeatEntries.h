#pragma once

// The few operations on the entries of a user's folder that differ between
// systems (SeatFolderPosix.cpp, SeatFolderWindows.cpp), on which the folder's
// common code (SeatFolder.cpp, SeatJournal.cpp) is built. Each one names an
// entry of the folder by its plain name. Not part of the public API.

#include "platform/Paths.h"
#include "platform/SeatFolder.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <utility>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace velmor::seat {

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

inline bool isPlainName(const QString &name)
{
    return IsUserDirectoryName(name);
}

inline ProfileReadError systemError(const QString &reason)
{
    return {ProfileReadError::System, reason};
}

#ifdef Q_OS_WIN
// The folder's files by path: the folder's handle, held without letting it
// be deleted or renamed, keeps the path naming the folder that was checked.
struct WinDir
{
    QString path;
    QString file(const QString &name) const { return path + QLatin1Char('\\') + name; }
};
using Dir = const WinDir &;
#else
using Dir = int; // the folder's descriptor
#endif

EntryInfo entryInfo(Dir dir, const QString &name);
// Empty on success, otherwise the system's reason.
QString renameIn(Dir dir, const QString &from, const QString &to);
// Empty on success or when name is missing, otherwise the system's reason.
QString removeEntry(Dir dir, const QString &name);
void syncFolder(Dir dir);
// A new journal name holding bytes, on disk before it returns; empty on
// success, otherwise the system's reason.
QString createJournal(Dir dir, const QString &name, const QByteArray &bytes);
SeatFolder::Read readIn(Dir dir, const QString &folder, const QString &name, qint64 maxBytes);
SeatFolder::Target targetIn(Dir dir, const QString &folder, const QString &name);
QString missingFolderReason();

#ifndef Q_OS_WIN
// Whether file, an entry of the folder, is a second name of a file that is
// not the folder owner's (see SeatFolderPosix.cpp).
bool foreignHardLink(int dirFd, const struct stat &file);
// Gives the open file fd the owner and group of owner (a file it replaces,
// or the folder for a new one). Fails only for root, who can: anyone else
// could not have handed it over and is no worse off. Empty on success.
QString handOver(int fd, const struct stat &owner);
#endif

// A new file of the folder: created new (never through a link someone put
// there), owned and moded as the file it will replace, or as the folder for a
// file that is new; removed unless it was renamed into place or a journal
// still needs it.
class Pending
{
public:
    Pending(Dir dir, QString target) : m_dir(dir), m_target(std::move(target)) {}
    Pending(const Pending &) = delete;
    Pending &operator=(const Pending &) = delete;
    ~Pending();

    const QString &name() const { return m_name; }
    const QString &target() const { return m_target; }
    void keep() { m_keep = true; }

    // Empty on success, otherwise the system's reason.
    QString write(const QByteArray &bytes);

private:
    Dir m_dir;
    QString m_target;
    QString m_name;
    bool m_keep = false;
};

} // namespace velmor::seat

#ifdef Q_OS_WIN
inline auto SeatFolder::dir() const
{
    return velmor::seat::WinDir{QDir::toNativeSeparators(QDir::cleanPath(m_path))};
}
#else
inline auto SeatFolder::dir() const
{
    return m_fd;
}
#endif
