/*
 * Converts between QString and windows-1252 bytes, refusing text the code page cannot hold, and
 * finds where such text first fails.
 */
#include "store/TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char *kAnsi = "windows-1252";
}

QString DecodeAnsi(const QByteArray &bytes)
{
    QStringDecoder decoder(kAnsi);
    return decoder.decode(bytes);
}

std::optional<QByteArray> EncodeAnsi(const QString &text)
{
    QStringEncoder encoder(kAnsi);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || !encoder.isValid())
        return std::nullopt;
    return bytes;
}

qsizetype FirstUnencodable(const QString &text)
{
    if (EncodeAnsi(text))
        return -1;
    // A surrogate pair is tried as one character and skipped together, so the index returned for
    // it is that of its first half.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!EncodeAnsi(text.mid(i, len)))
            return i;
        i += len - 1;
    }
    return -1;
}
