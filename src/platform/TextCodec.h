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

// The character at position i, both halves of a surrogate pair together.
QString CharacterAt(QStringView text, qsizetype i);
// Its code point as U+XXXX (at least four hexadecimal digits).
QString CodePointName(QStringView text, qsizetype i);
