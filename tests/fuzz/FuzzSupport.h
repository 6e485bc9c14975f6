#pragma once

// What the fuzz targets share: a scratch directory for the files they make,
// input splitting, and a check that stops the run with the broken invariant.

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Reports a broken invariant and aborts, so that libFuzzer keeps the input
// and the replay fails.
[[noreturn]] inline void fail(const char *check, const char *file, int line, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: broken invariant: %s\n  %s\n", file, line, check, qUtf8Printable(detail));
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                                              \
    do {                                                                                                           \
        if (!(condition))                                                                                          \
            ::fuzz::fail(#condition, __FILE__, __LINE__, (detail));                                                \
    } while (false)

// One directory for the whole run, in memory when the system has /dev/shm
// (the targets write files for every input).
inline const QString &scratchDir()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/velmor-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velmor-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

// A file of the scratch directory with exactly bytes in it; a null array
// removes it.
inline QString scratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchDir() + u'/' + name;
    QFile::remove(path);
    if (!bytes.isNull()) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            fail("scratch file written", __FILE__, __LINE__, path);
    }
    return path;
}

// The input up to the first separator and the rest (null when there is no
// separator).
inline std::pair<QByteArray, QByteArray> splitOnce(const QByteArray &input, char separator)
{
    const qsizetype at = input.indexOf(separator);
    if (at < 0)
        return {input, QByteArray()};
    return {input.left(at), input.mid(at + 1)};
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A profile value as the reader gives it back: without its leading and
// trailing blanks and tabs.
inline QString trimmedBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.mid(b, e - b);
}

} // namespace fuzz
