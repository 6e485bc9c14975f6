#pragma once

// What an administrator calls damage in a seat's files, beyond the values:
// a var.ini that is no settings file, one cut short, empty or begun by a
// byte-order mark, a LISP file missing or no longer what var.ini makes it.

#include "store/Domain.h"
#include "store/StoredValues.h"

#include <QByteArray>
#include <QList>
#include <QString>

class MainModule;
struct ProfileListing;

// The bytes a save of state writes to the domain's LISP file at path; false
// when a value could not be written at all.
bool ExpectedLispBytes(const DomainDef &def, const DomainState &state, const QString &path, QByteArray *bytes);

// A var.ini that is no settings file: a NUL byte, which no text file holds,
// or lines that are neither blank nor comments without one section header.
QList<StoredProblem> NoSettingsFileProblems(MainModule &m, const QString &file, const ProfileListing &listing);

// A var.ini (bytes, read from file) that is empty, begins with a UTF-8
// byte-order mark or whose last line has no line end.
QList<StoredProblem> VarIniShapeProblems(MainModule &m, const QString &file, const QByteArray &bytes);

// The domain's LISP file at lisp, holding current (a null array: missing or
// unreadable), missing although var.ini holds the domain's section, or none
// of the bytes a save of one of states writes (states that store the same
// values may write different LISP lines: a hidden option the defaults pick).
QList<StoredProblem> LispFileProblems(MainModule &m, const DomainDef &def, const QList<DomainState> &states,
                                      const QString &lisp, const QByteArray &current, bool sectionStored);

// The encoding of bytes when they are not windows-1252 text: "UTF-8 with
// byte-order mark", "UTF-16LE", "UTF-16BE", "UTF-8" (valid UTF-8 holding a
// character beyond ASCII); empty for windows-1252 (or plain ASCII).
QString NotAnsiEncoding(const QByteArray &bytes);
