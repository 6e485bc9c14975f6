#pragma once

#include "platform/Outcome.h"

#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <chrono>

// INI access with the semantics of the Windows profile-string functions, so a
// var.ini written or edited on Windows reads and updates the same here.
// Files are windows-1252 text (one that begins with the UTF-16LE byte order
// mark is read and updated as UTF-16LE, as Windows does; one that begins with
// the UTF-8 mark, as editors save "UTF-8 with BOM", as UTF-8); reads accept CR LF,
// LF or CR line ends, writes use CR LF. Section and key names compare without
// regard to case, blanks around them dropped.

// The largest profile file read. A var.ini of every domain takes some 20 KB;
// the bound keeps what a stray file costs small, as a save holds the file
// about four times over (its bytes, its text and the new bytes).
inline constexpr qint64 kMaxProfileBytes = 16 * 1024 * 1024;

// The longest value a setting holds, on every path that writes one: the
// longest text an entry field takes. A longer value is refused, never cut.
inline constexpr qsizetype kMaxValueLength = 32767;

// Why a profile file that exists could not be read. A missing file is no
// error: it reads as empty.
struct ProfileReadError
{
    // LinkOutside: a link that leads out of its user's folder; FolderLink: a
    // user's folder that is a link itself. Neither is read nor written.
    enum Kind { None, Directory, NotRegularFile, TooLarge, System, LinkOutside, FolderLink };
    Kind kind = None;
    QString system; // System: the system's reason; LinkOutside, FolderLink: where the link leads

    explicit operator bool() const { return kind != None; }
    // The reason in English, for the profile writes' own failures.
    QString text() const;
};

// A profile file as its caller read it (a user's folder reads its files by
// handle): whether it exists, why it could not be read, its bytes.
struct ProfileBytes
{
    bool exists = false;
    ProfileReadError error;
    QByteArray bytes;
};

// The value of key in section, blanks around it dropped and then one matching
// pair of enclosing ' or " quotes; the empty text when the file, the section or
// the key is missing, or the file cannot be read or is no file at all. Only the
// first section of a name and its first key of a name count. The value is
// returned whole (no length cap).
QString ReadProfileString(const QString &section, const QString &key, const QString &file);

// What ReadProfileString gives for each of keys, in their order, from one
// reading of the file: a domain's loader costs one pass over the file, not
// one per key. error, when given, tells a file that exists but cannot be read
// (the values are then empty) from one that is missing.
QStringList ReadProfileStrings(const QString &section, const QStringList &keys, const QString &file,
                               ProfileReadError *error = nullptr);
// The same from bytes read already.
QStringList ReadProfileStrings(const QString &section, const QStringList &keys, const ProfileBytes &file);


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

struct ProfileWrite
{
    QString section;
    QString key;
    QString value;
};

// Why writes cannot go into a profile file, naming the key, or success: a
// value or name holding CR, LF, NUL or a character windows-1252 cannot hold,
// an empty name, a key name holding "=" or beginning with "[".
Outcome CheckProfileWrites(const QList<ProfileWrite> &writes, const QString &file);

// The file as it is and as the writes make it, read once; for a caller that
// holds the file's ProfileLock and replaces the file itself.
struct ProfileUpdate
{
    bool exists = false;
    ProfileReadError readError; // the file exists and cannot be read: no bytes
    QByteArray before;
    QByteArray after;

    bool changes() const { return !exists || before != after; }
};
ProfileUpdate PrepareProfileUpdate(const QList<ProfileWrite> &writes, const QString &file);
ProfileUpdate PrepareProfileUpdate(const QList<ProfileWrite> &writes, const ProfileBytes &file);

// The bytes of a new profile file holding the writes, as a write into a file
// that does not exist yet leaves it. Callers check the writes first.
QByteArray NewProfileBytes(const QList<ProfileWrite> &writes);

// Each write sets key=value in section, creating the file, the section (at the end of the
// file) or the key (after the last key line of its section, before the
// comment and blank lines that close it) as needed;
// an existing key keeps its line up to "=" and gets the new value after it.
// Every other line stays byte for byte. The value is written as given, except
// that a value enclosed in matching quotes gets one more pair so that it reads
// back whole. The file is replaced atomically. Refuses (and writes nothing) a
// value or name holding CR, LF, NUL or a character windows-1252 cannot hold, an
// empty name, and a key name holding "=" or beginning with "["; the failure
// names the key. Failures to read or write the file carry the system's error
// text. A read-only file is not replaced. The read-modify-replace holds a lock
// file (file + ".lock") so that saves in several processes at once all land;
// a lock that cannot be had within seconds fails the write.
// The writes go in order, all checked first and written in one replace:
// either all entries land or none.
Outcome WriteProfileStrings(const QList<ProfileWrite> &writes, const QString &file);

// One line of a profile file that is not blank, as the reader sees it.
struct ProfileLine
{
    enum Kind { Section, Key, Other };
    Kind kind = Other;
    int number = 0;       // 1 for the file's first line
    QString text;         // the whole line without its line end
    QString section;      // the section the line opens or belongs to (empty before the first)
    QString key;          // Key lines: the name, blanks dropped
    QString value;        // Key lines: what ReadProfileString returns for it when it counts
    bool ignored = false; // a later section of a name already seen, or a key in it, or a
                          // later key of a name already seen in its section: never read
};

struct ProfileListing
{
    bool exists = false;
    bool utf16 = false;       // read as UTF-16LE: text holds characters, not bytes
    bool utf8 = false;        // read as UTF-8 after its byte order mark: text holds characters
    bool utf8Mark = false;    // the file begins with the UTF-8 byte order mark
    ProfileReadError error;   // why the file could not be read (none when it could, or is missing)
    QList<ProfileLine> lines;
    qsizetype nulCount = 0;   // NUL characters anywhere in the file, blank lines included
    int firstNulLine = 0;     // the line of the first one (0: none)
};

// Every line of file that is not blank, in order, by the same rules as
// ReadProfileString; for an ANSI file each character of a line's text stands
// for one byte.
ProfileListing ListProfile(const QString &file);
ProfileListing ListProfile(const ProfileBytes &file);
