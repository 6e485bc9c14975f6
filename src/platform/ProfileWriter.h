#pragma once

#include "platform/Outcome.h"
#include "platform/ProfileFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Writing into a profile file, as Windows' WritePrivateProfileString does.
// Each write sets key=value in section, creating the section (at the end of
// the file) or the key (after the last key line of its section, before the
// comment and blank lines that close it) as needed; an existing key keeps its
// line up to "=" and gets the new value after it. Every other line stays byte
// for byte. The value is written as given, except that a value enclosed in
// matching quotes gets one more pair so that it reads back whole. The writes
// go in order, all into one new content of the file.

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
ProfileUpdate PrepareProfileUpdate(const QList<ProfileWrite> &writes, const ProfileBytes &file);

// The bytes of a new profile file holding the writes, as a write into a file
// that does not exist yet leaves it. Callers check the writes first.
QByteArray NewProfileBytes(const QList<ProfileWrite> &writes);
