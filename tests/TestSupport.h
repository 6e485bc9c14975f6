#pragma once

// Small helpers shared by the tests: files as bytes and lines, a domain
// opened and saved as its dialog does, a MainModule on a
// temporary variables directory.

#include "SourceDir.h"
#include "lang/MainModule.h"
#include "platform/ProfileFile.h"
#include "platform/TextCodec.h"
#include "store/Domain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace testsupport {

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// The program's language files as the Lang folder of an installation: a link
// where the system has them, a copy on Windows (QFile::link makes a shortcut).
inline bool provideLanguageFiles(const QString &langDir)
{
    const QString source = testsupport::sourcePath("data/lang");
#ifdef Q_OS_WIN
    if (!QDir().mkpath(langDir))
        return false;
    const QDir from(source);
    for (const QString &name : from.entryList(QDir::Files))
        if (!QFile::copy(from.filePath(name), QDir(langDir).filePath(name)))
            return false;
    return true;
#else
    return QFile::link(source, langDir);
#endif
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Text (UTF-8 source) as windows-1252 bytes, '?' where the code page has no
// place. Our own table: Qt on Windows has no windows-1252 converter.
inline QByteArray ansi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out += AnsiByte(c).value_or('?');
    return out;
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
    return DecodeAnsi(bytes);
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

// Makes path a var.ini that exists and cannot be read, of the kind named:
// "directory", "fifo", "too large" (one byte over the largest file read,
// sparse) or "unreadable" (no read permission). Where this system cannot make
// it (no FIFOs, a user who reads any file) skip says why and the caller skips.
inline bool makeUnreadable(const QString &path, const QString &kind, QString *skip)
{
    const QByteArray settings = ansiLines({"[Var_metal]", "xm_co_metal=12", "[Var_gene]", "x_lang=ENG"});
    if (kind == QLatin1String("directory"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
        *skip = QStringLiteral("no FIFOs here");
        return true;
#endif
    }
    if (kind == QLatin1String("too large")) {
        QFile file(path);
        return writeBytes(path, settings) && file.resize(kMaxProfileBytes + 1);
    }
    if (kind == QLatin1String("unreadable")) {
        if (!writeBytes(path, settings))
            return false;
        if (!QFile::setPermissions(path, QFile::WriteOwner)) {
            *skip = QStringLiteral("this system cannot take a file's read permission away");
            return true;
        }
        if (QFile(path).open(QIODevice::ReadOnly))
            *skip = QStringLiteral("this user reads any file");
        return true;
    }
    return false;
}

} // namespace testsupport
