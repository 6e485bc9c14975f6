/*
 * Reads values and line listings from a profile loaded either from a path by loadProfile or from
 * bytes already read by fromBytes; both passes walk the text with LineScanner from
 * loaded.profile.start. readStrings answers a batch of keys in one section in a single pass,
 * stopping once every wanted key is found or the first matching section ends. listProfile reports
 * each nonblank line with its section, unquoted value and whether a reader would ignore it as a
 * repeat.
 */
#include "platform/ProfileReader.h"

#include "platform/ProfileText.h"

#include <QMultiHash>

#include <algorithm>
#include <vector>

namespace velmor::profile {
namespace {

QStringList readStrings(const QString &section, const QStringList &keys, const Loaded &loaded,
                        ProfileReadError *error)
{
    // The load error goes out before any early return, so a caller learns of an unreadable file
    // even when the section or keys are blank; values already holds one empty string per key, so
    // every return keeps index order.
    if (error)
        *error = loaded.error;
    QStringList values(keys.size());
    const QStringView wantedSection = trimBlanks(section);
    if (wantedSection.isEmpty() || keys.isEmpty())
        return values;

    // The wanted keys by the length of their name, so that a key line is
    // compared only with the few names it can equal.
    QMultiHash<qsizetype, qsizetype> byLength;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const qsizetype length = trimBlanks(keys[i]).size();
        if (length > 0)
            byLength.insert(length, i);
    }
    if (byLength.isEmpty())
        return values;
    // Each wanted index counts on its own; a key asked twice is filled for both indexes by the
    // same line, so missing still reaches zero.
    qsizetype missing = byLength.size();

    if (!loaded.exists || loaded.error)
        return values;
    const QString &text = loaded.profile.text;
    std::vector<bool> found(keys.size(), false);
    LineScanner scanner(text, loaded.profile.start);
    Line line;
    bool inSection = false;
    while (missing > 0 && scanner.next(line)) {
        if (line.kind == Line::Section) {
            if (inSection)
                break; // later sections of the same name are not looked at
            inSection = sameName(text, line.nameBegin, line.nameEnd, wantedSection);
            continue;
        }
        if (!inSection || line.kind != Line::Key)
            continue;
        // Only keys whose trimmed name has the line's name length are compared: a line "Path=x"
        // with keys {"Path", "Name", "Id"} is compared with "Path" and "Name", both of length 4,
        // never with "Id".
        const auto [first, last] = byLength.equal_range(line.nameEnd - line.nameBegin);
        for (auto it = first; it != last; ++it) {
            const qsizetype i = *it;
            // The first line of a key counts; the same key may be asked twice.
            if (!found[i] && sameName(text, line.nameBegin, line.nameEnd, trimBlanks(keys[i]))) {
                found[i] = true;
                --missing;
                values[i] = unquote(QStringView(text).sliced(line.valueBegin, line.valueEnd - line.valueBegin));
            }
        }
    }
    return values;
}

ProfileListing listProfile(const Loaded &loaded)
{
    ProfileListing listing;
    listing.exists = loaded.exists;
    listing.error = loaded.error;
    if (!loaded.exists || loaded.error)
        return listing;
    listing.utf16 = loaded.profile.encoding == Encoding::Utf16Le;
    listing.utf8 = loaded.profile.encoding == Encoding::Utf8;
    listing.utf8Mark = loaded.profile.bytes.startsWith(kUtf8Mark);
    const QString &text = loaded.profile.text;
    listing.nulCount = text.count(QChar(0));
    // number rises before blank lines are skipped, so firstNulLine counts blank lines too and
    // matches the file's own line numbering.
    const qsizetype firstNul = text.indexOf(QChar(0));
    LineScanner scanner(text, loaded.profile.start);
    Line line;
    int number = 0;
    QStringList sectionsSeen;
    QStringList keysSeen; // of the current section
    QString section;
    bool ignoredSection = false;
    const auto part = [&text](qsizetype begin, qsizetype end) { return text.mid(begin, end - begin); };
    while (scanner.next(line)) {
        ++number;
        if (firstNul >= line.begin && firstNul < line.end)
            listing.firstNulLine = number;
        if (line.kind == Line::Blank)
            continue;
        ProfileLine out;
        out.number = number;
        qsizetype contentEnd = line.end;
        // Stripping CR and LF from the end leaves the same text whichever of CR LF, LF or CR ends
        // the line.
        while (contentEnd > line.begin && (text[contentEnd - 1] == u'\n' || text[contentEnd - 1] == u'\r'))
            --contentEnd;
        out.text = part(line.begin, contentEnd);
        if (line.kind == Line::Section) {
            section = part(line.nameBegin, line.nameEnd);
            // A repeated section name, compared without regard to case, marks that header and all
            // its keys ignored, matching readStrings, which stops at the end of the first section
            // of a name.
            ignoredSection = std::any_of(sectionsSeen.cbegin(), sectionsSeen.cend(), [&section](const QString &s) {
                return s.compare(section, Qt::CaseInsensitive) == 0;
            });
            sectionsSeen << section;
            // Duplicate keys are judged within one section only, so the list starts over at each
            // header.
            keysSeen.clear();
            out.kind = ProfileLine::Section;
            out.ignored = ignoredSection;
        } else if (line.kind == Line::Key) {
            out.kind = ProfileLine::Key;
            out.key = part(line.nameBegin, line.nameEnd);
            out.value = unquote(QStringView(text).sliced(line.valueBegin, line.valueEnd - line.valueBegin));
            out.ignored = ignoredSection || std::any_of(keysSeen.cbegin(), keysSeen.cend(), [&out](const QString &k) {
                return k.compare(out.key, Qt::CaseInsensitive) == 0;
            });
            keysSeen << out.key;
        }
        out.section = section;
        listing.lines << out;
    }
    return listing;
}

} // namespace
} // namespace velmor::profile

QStringList ReadProfileStrings(const QString &section, const QStringList &keys, const QString &file,
                               ProfileReadError *error)
{
    return velmor::profile::readStrings(section, keys, velmor::profile::loadProfile(file), error);
}

QStringList ReadProfileStrings(const QString &section, const QStringList &keys, const ProfileBytes &file)
{
    return velmor::profile::readStrings(section, keys, velmor::profile::fromBytes(file), nullptr);
}

QString ReadProfileString(const QString &section, const QString &key, const QString &file)
{
    // readStrings always returns one entry per key, so the first entry of a one-key list is the
    // value.
    return ReadProfileStrings(section, {key}, file).constFirst();
}

ProfileListing ListProfile(const QString &file)
{
    return velmor::profile::listProfile(velmor::profile::loadProfile(file));
}

ProfileListing ListProfile(const ProfileBytes &file)
{
    return velmor::profile::listProfile(velmor::profile::fromBytes(file));
}
