#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// windows-1252 (the code page of var.ini and the LISP files) and windows-1251
// (Cyrillic language files).

// The text of bytes in charset ("windows-1252" or "windows-1251"); nothing for
// any other character set.
std::optional<QString> DecodeByTable(const QByteArray &bytes, const QString &charset);

QString DecodeAnsi(const QByteArray &bytes);
// The windows-1252 byte of c, or nothing when the code page has no place for it.
std::optional<char> AnsiByte(QChar c);
// The bytes of text, or nothing when a character has no place in the code page.
std::optional<QByteArray> EncodeAnsi(const QString &text);
// The position of the first character that the code page cannot hold, or -1.
qsizetype FirstUnencodable(QStringView text);

// The position of the first character that no settings text holds although
// the code page has a byte for it, or -1: a control character other than the
// tab, and the five code points standing for the bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D). They would read back, but no editor or
// reader of the files takes them for text.
qsizetype FirstControlCharacter(QStringView text);

// The character at position i, both halves of a surrogate pair together.
QString CharacterAt(QStringView text, qsizetype i);
// Its code point as U+XXXX (at least four hexadecimal digits).
QString CodePointName(QStringView text, qsizetype i);
