// The profile writer: input is "section TAB key TAB value" on its first line
// (UTF-8), the file's bytes after it (no file when there are none). A write
// that succeeds reads back as written and changes no other key; a refused one
// leaves the bytes as they were.

#include "FuzzSupport.h"

#include "platform/ProfileReader.h"
#include "platform/ProfileTestWriters.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [head, rest] = fuzz::splitOnce(fuzz::bytesOf(data, size), '\n');
    const QStringList parts = QString::fromUtf8(head).split(u'\t');
    const QString section = parts.value(0), key = parts.value(1), value = parts.value(2);
    const QString file = fuzz::scratchFile(QStringLiteral("var.ini"), rest.isEmpty() ? QByteArray() : rest);
    const QByteArray before = fileBytes(file);

    // Other keys, before and after: a key of the same section, the same key
    // in another section.
    const QString otherKey = key + QStringLiteral("_x"), otherSection = section + QStringLiteral("_x");
    const QStringList before1 = ReadProfileStrings(section, {otherKey, QStringLiteral("k")}, file);
    const QString before2 = ReadProfileString(otherSection, key, file);

    const Outcome outcome = WriteProfileStrings({{section, key, value}}, file);
    if (!outcome) {
        FUZZ_CHECK(fileBytes(file) == before, QStringLiteral("refused write changed the file: ") + outcome.message);
        FUZZ_CHECK(rest.isEmpty() == !QFile::exists(file), QStringLiteral("refused write created the file"));
        return 0;
    }
    FUZZ_CHECK(ReadProfileString(section, key, file) == fuzz::trimmedBlanks(value),
               QStringLiteral("[%1] %2 = <%3> read back as <%4>")
                   .arg(section, key, value, ReadProfileString(section, key, file)));
    if (fuzz::trimmedBlanks(key).compare(QStringLiteral("k"), Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(ReadProfileStrings(section, {otherKey, QStringLiteral("k")}, file) == before1, otherKey);
    else
        FUZZ_CHECK(ReadProfileString(section, otherKey, file) == before1[0], otherKey);
    FUZZ_CHECK(ReadProfileString(otherSection, key, file) == before2, otherSection);
    return 0;
}
