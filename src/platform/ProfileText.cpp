/*
 * Decodes a profile file's bytes into text, picking the encoding from its leading mark. fromBytes
 * decodes only a file that exists and was read without error, and otherwise leaves the profile
 * empty and ANSI; loadProfile reads the file and passes it to fromBytes.
 */
#include "platform/ProfileText.h"

#include <QStringDecoder>

namespace velmor::profile {

ProfileText decodeProfile(QByteArray bytes)
{
    ProfileText p;
    p.bytes = std::move(bytes);
    const auto *data = reinterpret_cast<const uchar *>(p.bytes.constData());
    const qsizetype size = p.bytes.size();
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        p.encoding = Encoding::Utf16Le;
        const qsizetype units = (size - 2) / 2; // an odd last byte is no character
        p.text.resize(units);
        auto *out = reinterpret_cast<char16_t *>(p.text.data());
        // Each unit is read low byte first, so bytes 0x41 0x00 give u'A', and text index i is byte
        // 2 + 2*i, as bytePos assumes.
        for (qsizetype i = 0; i < units; ++i)
            out[i] = char16_t(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
    } else if (p.bytes.startsWith(kUtf8Mark)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(QByteArrayView(p.bytes).sliced(kUtf8Mark.size()));
        if (!utf8.hasError()) {
            p.encoding = Encoding::Utf8;
            p.text = std::move(text);
        } else {
            p.text = DecodeAnsi(p.bytes);
            // The ANSI text keeps the mark as three characters so that positions still equal byte
            // positions; start makes the line scan skip them.
            p.start = kUtf8Mark.size();
        }
    } else {
        p.text = DecodeAnsi(p.bytes);
    }
    return p;
}

Loaded fromBytes(const ProfileBytes &file)
{
    Loaded loaded;
    loaded.exists = file.exists;
    loaded.error = file.error;
    if (file.exists && !file.error)
        loaded.profile = decodeProfile(file.bytes);
    return loaded;
}

Loaded loadProfile(const QString &path)
{
    return fromBytes(ReadProfileFile(path));
}

} // namespace velmor::profile
