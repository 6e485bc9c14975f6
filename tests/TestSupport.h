#pragma once

// Small helpers shared by the tests: files as bytes and lines, a domain
// opened and saved as its dialog does, a MainModule on a
// temporary variables directory.

#include "platform/MainModule.h"
#include "store/Domain.h"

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

// The lines of a windows-1252 file with CR LF line ends (none after the last).
inline QStringList ansiFileLines(const QString &path)
{
    QStringList lines = fromAnsi(readBytes(path)).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The LISP lines that set symbol, in file order.
inline QStringList setqLines(const QStringList &lines, const QString &symbol)
{
    const QString start = QStringLiteral("(setq ") + symbol + QLatin1Char(' ');
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(start))
            found << line;
    }
    return found;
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

// What a control of a domain's dialog is bound to: the row (null when none),
// and the option's stored value for an option, the field rule's D for a field.
struct Binding
{
    const VarDef *var = nullptr;
    QString value;
};

inline Binding bindingOf(const DomainDef &def, const QString &control)
{
    const qsizetype i = def.indexOfControl(control);
    if (i < 0)
        return {};
    Binding binding{&def.vars[i], {}};
    for (const ChoiceOption &option : def.vars[i].options) {
        if (option.control == control)
            binding.value = option.ini;
    }
    if (def.vars[i].rule)
        binding.value = def.vars[i].rule->D;
    return binding;
}

} // namespace testsupport
