#pragma once

#include "store/Outcome.h"

#include <QString>
#include <QList>

// INI access with the semantics of the Windows profile-string functions, so a
// var.ini written or edited on Windows reads and updates the same here.
// Files are windows-1252 text; reads accept CR LF, LF or CR line ends, writes
// use CR LF. Section and key names compare without regard to case.

// The value of key in section, blanks around it dropped; the empty text when
// the file, the section or the key is missing, or the file cannot be read.
// The value is returned whole (no length cap).
QString ReadProfileString(const QString &section, const QString &key, const QString &file);

// Sets key=value in section, creating the file, the section (at the end of the
// file) or the key (at the end of its section) as needed; every other line
// stays byte for byte. The file is replaced atomically. Refuses (and writes
// nothing) a value or name holding CR or LF or a character windows-1252 cannot
// hold; the failure names the key and carries the system's error text.
Outcome WriteProfileString(const QString &section, const QString &key, const QString &value,
                           const QString &file);

struct ProfileWrite
{
    QString section;
    QString key;
    QString value;
};

// The same as WriteProfileString called for each entry in order, but checked
// first and written in one atomic replace: either all entries land or none.
Outcome WriteProfileStrings(const QList<ProfileWrite> &writes, const QString &file);
