#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>

// A save killed between writing its temporary file and renaming it over the
// target leaves the temporary file behind, named like the target plus "." and
// six letters. Leftovers younger than this may belong to a save
// that is running right now in another process, so they are kept.
inline constexpr std::chrono::minutes kLeftoverAge{5};

// A save names its temporary file target + "." + six random ASCII letters.
// A name with digits in that place (var.ini.bak001) is someone's own file.
QString TemporaryNameFor(const QString &target);
bool IsTemporaryNameOf(const QString &name, const QString &target);

#ifdef Q_OS_WIN
// The system's text for a Windows error code.
QString WindowsErrorText(unsigned long error);
// Renames from over to, replacing it. The add-on may be reading to right
// now, and Windows then refuses: tried again for a while before giving up
// with the system's reason. Empty on success.
QString RenameOverHeldFile(const QString &from, const QString &to);
#endif

// Removes the leftover temporary files of target that are older than age.
// Errors are ignored: a leftover that cannot be removed now is tried again by
// the next save.
void RemoveLeftoverTemporaries(const QString &target, std::chrono::milliseconds age = kLeftoverAge);

struct FileReplacement
{
    QString path;
    QByteArray bytes;
};

struct ReplaceResult
{
    QString error;    // the system's reason, empty on success
    QString path;     // the file the failure concerns
    int replaced = 0; // files already renamed over their targets when it came

    bool ok() const { return error.isEmpty(); }
};

// Replaces each file with its bytes, in order, whole or not at all: each new
// file is written beside its target under a temporary name, flushed to disk,
// and only when every one of them is complete are they renamed over their
// targets, so that a failure before that point (a full disk, a missing
// directory) leaves every target as it was; only a failed rename leaves the
// files before it replaced (replaced counts them). A rename replaces the
// directory entry: a link at a target's name is replaced, never written
// through, so callers hand in the real location of each file. A replacement
// keeps the permissions of the regular file it replaces. Removes the targets'
// old leftovers first.
ReplaceResult ReplaceFilesAtomically(const QList<FileReplacement> &files);

// The same for one file; returns the empty text on success, otherwise the
// system's reason.
QString ReplaceFileAtomically(const QString &path, const QByteArray &bytes);
