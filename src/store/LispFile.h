#pragma once

#include "platform/Outcome.h"

#include <QString>
#include <QStringList>

// Every backslash doubled; the form paths take inside a LISP string.
QString DoubleBackslashes(const QString &text);

// The text as it goes between the double quotes of a LISP string: a double
// quote becomes \" and a run of backslashes that ends at a double quote or at
// the very end is doubled, so that the string always ends where the add-on
// expects and such a run reads back as typed. Every other backslash stays as
// typed (the add-on's files rely on that).
QString EscapeLispString(const QString &text);

// Why text cannot stand bare in a (setq name value) line, or the empty text
// when it can: it must be one atom to a Lisp reader, so it must not be empty
// nor hold a blank, a control character (tab and line breaks included), a
// parenthesis, a double quote, a semicolon, ' ` , | # or a backslash.
QString PlainValueProblem(const QString &text);

// The bytes of a LISP file of lines: windows-1252 text, each line ending in
// CR LF. Fails, naming the line and path, on a character the code page
// cannot hold.
Outcome EncodeLispFile(const QStringList &lines, const QString &path, QByteArray *content);

// Writes lines as windows-1252 text, each ending in CR LF, replacing path
// atomically: on any failure the previous file stays as it was.
Outcome WriteLispFile(const QString &path, const QStringList &lines);
