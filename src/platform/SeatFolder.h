#pragma once

#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The folder of one user's settings (var.ini and the LISP files), opened once
// and then used by handle: every file in it is opened, created, renamed and
// removed relative to that handle, never through a link that leads out of it,
// so that nobody who can change the folder's entries can turn a check made
// here into a read or write somewhere else by swapping an entry in between.
//
// The variables directory itself may be a link (the administrator chose it);
// a user's folder in it may not. A file that is a link to a plain name in the
// same folder leads there (reads read the file it names, writes replace that
// file and keep the link); a link that leads anywhere else is refused.
class SeatFolder
{
public:
    // varDir: the variables directory; user: the user's folder in it, empty
    // for the shared user, whose files lie in varDir itself.
    SeatFolder(const QString &varDir, const QString &user);
    ~SeatFolder();
    SeatFolder(const SeatFolder &) = delete;
    SeatFolder &operator=(const SeatFolder &) = delete;

    // Whether the folder is open. When not, error() tells why; a folder that
    // does not exist is no error (missing() is then true).
    bool isOpen() const;
    bool missing() const { return m_missing; }
    const ProfileReadError &error() const { return m_error; }
    // The folder as the program names it, and a file of it.
    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const;

    // error: the file exists and cannot be read, or leads out of the folder.
    using Read = ProfileBytes;
    // The whole file name, refused when it is no regular file, leads out of
    // the folder or holds more than maxBytes.
    Read read(const QString &name, qint64 maxBytes = kMaxProfileBytes) const;

    struct Target
    {
        QString name;           // the entry a replace of the file changes
        ProfileReadError error; // leads out of the folder, or cannot be looked at
        bool exists = false;
        bool writable = true;   // false: a read-only file, which a save must not replace
    };
    // Where a write of name lands.
    Target target(const QString &name) const;

    // The path to give the lock of name (name + ".lock" is created there):
    // on Linux one that reaches this very folder whatever happens to its
    // name meanwhile.
    QString lockBase(const QString &name) const;

    // Whether a save cut short left its journal (journalName) here.
    bool hasJournal(const QString &journalName) const;
    // Completes the save a journal tells of: every complete new file it names
    // is renamed over its target, then the journal goes. A journal cut short
    // belongs to a save that renamed nothing yet, and only goes. For a caller
    // that holds the folder's lock. Empty on success, else the system's reason.
    QString settleJournal(const QString &journalName);
    // The name the file name would have if the journal were settled now: the
    // journal's complete new file for name when there is one, else name.
    QString journalView(const QString &journalName, const QString &name) const;

    // Replaces the files (names in this folder, bytes), whole or not at all as
    // ReplaceFilesAtomically does, and between the first rename and the last
    // keeps a journal (journalName) that the next settleJournal() finishes
    // from. A replaced file keeps its owner, group and mode; a new one gets
    // the folder's owner and group. Leftover temporaries of the targets go.
    ReplaceResult replace(const QList<FileReplacement> &files, const QString &journalName);

    // Removes the entry name (a link itself, never the file it leads to).
    // Empty on success or when there is none, else the system's reason.
    QString remove(const QString &name);

    // Removes old leftover temporaries of name (see RemoveLeftoverTemporaries).
    void removeLeftovers(const QString &name) const;

    // Appends bytes to the plain file name with one write at its end, so
    // that what several processes append at once never interleaves (AppendFile.cpp).
    // A missing file is created with mode 0664 whatever the umask, so that
    // the folder's group can append too, and with the folder's owner and
    // group (as replace gives a new file); a link, a directory or anything
    // but a regular file there is refused, never followed.
    struct Appended
    {
        QString error;  // the system's reason, empty on success
        qint64 size = 0; // the file's size after the write
    };
    Appended append(const QString &name, const QByteArray &bytes) const;
    // Renames the regular file name to rolledName, replacing that, when name
    // holds more than bound bytes: a log rolling over. For a caller that holds
    // a lock of its own, so that two writers never both roll. Empty when
    // renamed or not needed, else the system's reason.
    QString rollOver(const QString &name, const QString &rolledName, qint64 bound) const;

private:
    void open(const QString &varDir, const QString &user);
    auto dir() const; // the folder as the system's calls take it (SeatEntries.h)

    QString m_path;
    bool m_missing = false;
    ProfileReadError m_error;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// Makes the user's folder name in the variables directory varDir, never
// through an entry already there (one of that name is a failure and stays as
// it is). On Linux it gets varDir's mode (permission and set-group-ID bits)
// and, for root, varDir's owner and group, as a new file of a folder gets
// the folder's; on Windows the permissions varDir passes on. Empty on
// success, else the system's reason.
QString MakeSeatFolder(const QString &varDir, const QString &name);

// Test seam: called by SeatFolder::replace right after its first rename, so
// that a test can end the process exactly between the two renames of a pair.
// Null (the default) does nothing.
void SetAfterFirstRenameHook(void (*hook)());
