#include "platform/TextCodec.h"

#include <array>

// The code pages by table rather than through the platform, so that the bytes
// written are the same on every system, with or without ICU. Bytes that the
// code page leaves undefined map to the control character of the same number,
// as the platform converters do, so every byte reads and writes back unchanged.

namespace {

// Bytes 80 to 9F; A0 to FF are the Latin-1 characters of the same number.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes 80 to BF; C0 to FF are А to я in alphabetical order.
constexpr std::array<char16_t, 64> kWindows1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t windows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t(byte);
}

char16_t windows1251(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return kWindows1251High[byte - 0x80];
    return char16_t(0x0410 + (byte - 0xC0));
}

template <typename Map>
QString decodeWith(const QByteArray &bytes, Map map)
{
    // A table lookup per byte: var.ini files can run to megabytes.
    std::array<char16_t, 256> table;
    for (int b = 0; b < 256; ++b)
        table[b] = map(static_cast<unsigned char>(b));
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes)
        *out++ = table[static_cast<unsigned char>(byte)];
    return text;
}

} // namespace

std::optional<QString> DecodeByTable(const QByteArray &bytes, const QString &charset)
{
    if (charset.compare(QLatin1String("windows-1252"), Qt::CaseInsensitive) == 0)
        return decodeWith(bytes, windows1252);
    if (charset.compare(QLatin1String("windows-1251"), Qt::CaseInsensitive) == 0)
        return decodeWith(bytes, windows1251);
    return std::nullopt;
}

QString DecodeAnsi(const QByteArray &bytes)
{
    return decodeWith(bytes, windows1252);
}

std::optional<char> AnsiByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < int(kWindows1252High.size()); ++i) {
        if (kWindows1252High[i] == u)
            return char(0x80 + i);
    }
    return std::nullopt;
}

std::optional<QByteArray> EncodeAnsi(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const auto b = AnsiByte(c);
        if (!b)
            return std::nullopt;
        bytes.append(*b);
    }
    return bytes;
}

qsizetype FirstUnencodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!AnsiByte(text[i]))
            return i;
    }
    return -1;
}

qsizetype FirstControlCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != u'\t') || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return i;
    }
    return -1;
}

namespace {

bool isPair(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

} // namespace

QString CharacterAt(QStringView text, qsizetype i)
{
    return text.sliced(i, isPair(text, i) ? 2 : 1).toString();
}

QString CodePointName(QStringView text, qsizetype i)
{
    const char32_t code = isPair(text, i) ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
    return QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
}
