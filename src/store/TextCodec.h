#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The single-byte code page of the files the add-on reads (windows-1252).
QString DecodeAnsi(const QByteArray &bytes);
// The bytes of text, or nothing when a character has no place in the code page.
std::optional<QByteArray> EncodeAnsi(const QString &text);
// The first character of text that the code page cannot hold, or -1.
qsizetype FirstUnencodable(const QString &text);
