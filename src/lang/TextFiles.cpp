#include "lang/Language.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <new>

namespace {

// Language files hold a few thousand short lines. Anything far larger is not
// a language file; refusing it keeps a stray huge file from exhausting memory
// (the decoded text takes twice the bytes, a second decoding as much again).
constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;

// A directory, a device or a pipe at the path counts as no file.
bool readWholeFile(const QString &path, QByteArray &bytes)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    bytes = file.readAll();
    // The file may have grown between size() and readAll().
    return file.error() == QFileDevice::NoError && bytes.size() <= kMaxFileBytes;
}

// The code pages go by our own tables, which agree with the platform's
// converters on every byte: opening a converter loads ICU's converter code
// and data, some 0.7 MB of memory in every dialog.
// Invalid sequences become replacement characters, so that the valid lines
// around them still give their labels. The UTF-8 decoder drops a leading BOM.
// Stateless: a sequence cut off at the end of the file must come out as a
// replacement character, not wait in the decoder for bytes that never come.
QString decode(const QByteArray &bytes, const QString &charset)
{
    if (std::optional<QString> text = DecodeByTable(bytes, charset))
        return *std::move(text);
    QStringDecoder decoder(charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
    return decoder.isValid() ? decoder.decode(bytes) : QString();
}

bool containsCyrillicMarker(const QString &text)
{
    // The bytes D0, D5 and FF read as windows-1252; in windows-1251 they are
    // the common letters Р, Х and я.
    return text.contains(QChar(0x00FF)) || text.contains(QChar(0x00D0))
           || text.contains(QChar(0x00D5));
}

// The bytes are read once and decoded from memory: the same as decoding the
// file anew for each character set, without reading a large file three times.
QString decodeAuto(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decode(bytes, QStringLiteral("utf-8"));
    const QString western = decode(bytes, QStringLiteral("windows-1252"));
    if (western.isEmpty())
        return decode(bytes, QStringLiteral("windows-1251"));
    if (containsCyrillicMarker(western)) {
        const QString cyrillic = decode(bytes, QStringLiteral("windows-1251"));
        if (!cyrillic.isEmpty())
            return cyrillic;
    }
    return western;
}

// Running out of memory on a pathological file is a read failure like any
// other: the caller gets the empty text.
template <typename F>
QString emptyOnFailure(F &&read)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        return {};
    }
}

} // namespace

QString ReadTextFileAuto(const QString &path)
{
    return emptyOnFailure([&]() -> QString {
        QByteArray bytes;
        return readWholeFile(path, bytes) ? decodeAuto(bytes) : QString();
    });
}
