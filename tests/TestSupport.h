#pragma once

// Small helpers shared by the tests: files as bytes, a MainModule on a
// temporary variables directory.

#include "startup/MainModule.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace testsupport {

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Text (UTF-8 source) as windows-1252 bytes.
inline QByteArray ansi(const QString &text)
{
    QStringEncoder enc("windows-1252");
    return enc.encode(text);
}

// Lines joined and ended with CR LF, in windows-1252.
inline QByteArray ansiLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += ansi(l) + "\r\n";
    return out;
}

inline QString fromAnsi(const QByteArray &bytes)
{
    QStringDecoder dec("windows-1252");
    return dec.decode(bytes);
}

// A MainModule whose variables directory is dir and whose user is the shared
// one (files directly in dir).
inline MainModule moduleOn(const QString &dir, const QString &user = {})
{
    MainModule m;
    m.m_sVarPath = dir;
    m.m_sUserName = user;
    return m;
}

} // namespace testsupport
