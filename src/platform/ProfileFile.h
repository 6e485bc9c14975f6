#pragma once

#include <QByteArray>
#include <QString>

// The terms every part of the profile file shares: its reader
// (ProfileReader.h), its writer (ProfileWriter.h) and its lock (ProfileLock.h).
//
// Profile files are INI files with the semantics of the Windows
// profile-string functions, so a var.ini written or edited on Windows reads
// and updates the same here. Files are windows-1252 text (one that begins
// with the UTF-16LE byte order mark is read and updated as UTF-16LE, as
// Windows does; one that begins with the UTF-8 mark, as editors save "UTF-8
// with BOM", as UTF-8); reads accept CR LF, LF or CR line ends, writes use
// CR LF. Section and key names compare without regard to case, blanks around
// them dropped.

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

// The file at path, read whole. Anything but a regular file is refused before
// it is opened, so a FIFO or device cannot block or flood the caller; so is a
// file larger than kMaxProfileBytes.
ProfileBytes ReadProfileFile(const QString &path);
