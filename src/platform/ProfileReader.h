#pragma once

#include "platform/ProfileFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reading a profile file, as Windows' GetPrivateProfileString does (the rules
// are in ProfileText.h).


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
