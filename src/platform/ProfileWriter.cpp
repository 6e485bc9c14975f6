#include "platform/ProfileWriter.h"

#include "platform/ProfileText.h"
#include "platform/TextCodec.h"

#include <QMultiHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace velmor::profile {
namespace {

// The text to put after "=" so that the value reads back as given (blanks
// around it aside). A value already enclosed in a matching pair of quotes
// would lose them on reading, here and on Windows; one more pair keeps them.
QString storedValue(const QString &value)
{
    const QStringView core = trimBlanks(value);
    if (!quotedPair(core))
        return value;
    const qsizetype lead = core.data() - value.constData();
    QString stored = value;
    stored.insert(lead + core.size(), core.front());
    stored.insert(lead, core.front());
    return stored;
}

// Why text cannot go into the file as the named part, or an empty text.
QString unstorable(QStringView text, const QString &what)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n')
            return QStringLiteral("%1 holds a line break").arg(what);
        if (c.isNull())
            return QStringLiteral("%1 holds a NUL character").arg(what);
        if (!AnsiByte(c))
            return QStringLiteral("%1 holds the character %2, which windows-1252 cannot store")
                .arg(what, CodePointName(text, i));
    }
    if (const qsizetype i = FirstControlCharacter(text); i >= 0)
        return QStringLiteral("%1 holds the control character %2").arg(what, CodePointName(text, i));
    if (text.size() > kMaxValueLength)
        return QStringLiteral("%1 is longer than %2 characters").arg(what).arg(kMaxValueLength);
    return {};
}

QString checkWrite(const ProfileWrite &w)
{
    const QStringView section = trimBlanks(w.section);
    const QStringView key = trimBlanks(w.key);
    if (section.isEmpty())
        return QStringLiteral("the section name is empty");
    if (key.isEmpty())
        return QStringLiteral("the key name is empty");
    if (key.contains(u'='))
        return QStringLiteral("the key name holds \"=\"");
    if (key.front() == u'[')
        return QStringLiteral("the key name begins with \"[\"");
    for (const auto &[text, what] : {std::pair{section, QStringLiteral("the section name")},
                                     std::pair{key, QStringLiteral("the key name")},
                                     std::pair{QStringView(w.value), QStringLiteral("the value")}}) {
        const QString why = unstorable(text, what);
        if (!why.isEmpty())
            return why;
    }
    return {};
}

const QString kLineEnd = QStringLiteral("\r\n");

struct KeyWrite
{
    QString key;
    QString stored;
    bool placed = false; // its line was found and gets the new value
};

struct SectionWrite
{
    QString name;
    std::vector<KeyWrite> keys;
    QMultiHash<qsizetype, qsizetype> keysByLength; // name length -> index in keys
    bool found = false;
    // After the section's last key line (the header while it has none): as on
    // Windows, a new key goes before the comments and blank lines that close
    // the section.
    qsizetype insertAt = 0;
};

// A line that Windows counts as an entry of its section: a key, or any other
// text that is not a comment.
bool isEntry(const QString &text, const Line &line)
{
    if (line.kind != Line::Key && line.kind != Line::Other)
        return false;
    const qsizetype first = line.kind == Line::Key ? line.nameBegin : line.begin;
    const QStringView rest = trimBlanks(QStringView(text).sliced(first, line.end - first));
    return !rest.startsWith(u';');
}

// The bytes of the file after the writes, in one pass over its lines that keeps
// nothing but the batch's own sections and keys, so that neither the time nor
// the memory grows with more than the file's size.
QByteArray applyWrites(const ProfileText &profile, const QList<ProfileWrite> &writes)
{
    std::vector<SectionWrite> sections;
    for (const ProfileWrite &w : writes) {
        const QStringView sectionName = trimBlanks(w.section);
        const QStringView keyName = trimBlanks(w.key);
        auto s = std::find_if(sections.begin(), sections.end(), [sectionName](const SectionWrite &sw) {
            return sw.name.compare(sectionName, Qt::CaseInsensitive) == 0;
        });
        if (s == sections.end())
            s = sections.insert(sections.end(), SectionWrite{sectionName.toString(), {}, {}, false, 0});
        auto k = std::find_if(s->keys.begin(), s->keys.end(), [keyName](const KeyWrite &kw) {
            return kw.key.compare(keyName, Qt::CaseInsensitive) == 0;
        });
        if (k != s->keys.end()) {
            k->stored = storedValue(w.value);
        } else {
            s->keysByLength.insert(keyName.size(), qsizetype(s->keys.size()));
            s->keys.push_back({keyName.toString(), storedValue(w.value)});
        }
    }

    struct Splice
    {
        qsizetype from, to; // in characters
        QString text;
        bool newLines; // inserted lines rather than a replaced value
    };
    std::vector<Splice> splices;
    const QString &text = profile.text;
    LineScanner scanner(text, profile.start);
    Line line;
    SectionWrite *current = nullptr;
    bool lastTerminated = true;
    while (scanner.next(line)) {
        lastTerminated = line.terminated;
        if (line.kind == Line::Section) {
            current = nullptr;
            for (SectionWrite &s : sections) {
                if (sameName(text, line.nameBegin, line.nameEnd, s.name)) {
                    if (!s.found) { // later sections of the same name are left alone
                        s.found = true;
                        s.insertAt = line.end;
                        current = &s;
                    }
                    break;
                }
            }
            continue;
        }
        if (!current || !isEntry(text, line))
            continue;
        current->insertAt = line.end;
        if (line.kind != Line::Key)
            continue;
        const auto [first, last] = current->keysByLength.equal_range(line.nameEnd - line.nameBegin);
        for (auto it = first; it != last; ++it) {
            KeyWrite &k = current->keys[*it];
            if (sameName(text, line.nameBegin, line.nameEnd, k.key)) {
                if (!k.placed) // a later line of the same key is left alone
                    splices.push_back({line.equals + 1, line.end, k.stored + kLineEnd, false});
                k.placed = true;
                break;
            }
        }
    }

    const qsizetype end = text.size();
    QString tail;
    for (const SectionWrite &s : sections) {
        QString lines;
        for (const KeyWrite &k : s.keys) {
            if (!k.placed)
                lines += k.key + u'=' + k.stored + kLineEnd;
        }
        if (!s.found)
            tail += u'[' + s.name + u']' + kLineEnd + lines;
        else if (!lines.isEmpty())
            splices.push_back({s.insertAt, s.insertAt, lines, true});
    }
    if (!tail.isEmpty())
        splices.push_back({end, end, tail, true});
    std::stable_sort(splices.begin(), splices.end(), [](const Splice &a, const Splice &b) { return a.from < b.from; });

    // Only the last line can lack its line end; it gets one before anything
    // follows it.
    bool openEnd = !lastTerminated;
    if (profile.encoding == Encoding::Utf8) {
        QString edited;
        qsizetype copied = 0; // characters
        for (const Splice &s : splices) {
            edited += QStringView(text).sliced(copied, s.from - copied);
            if (s.newLines && s.from == end && openEnd)
                edited += kLineEnd;
            if (s.to == end)
                openEnd = false;
            edited += s.text;
            copied = s.to;
        }
        edited += QStringView(text).sliced(copied);
        return kUtf8Mark + edited.toUtf8();
    }
    QByteArray out;
    const QByteArray &bytes = profile.bytes;
    qsizetype copied = 0; // bytes
    for (const Splice &s : splices) {
        const qsizetype from = profile.bytePos(s.from);
        out.append(bytes.constData() + copied, from - copied);
        if (s.newLines && s.from == end && openEnd)
            out.append(profile.encode(kLineEnd));
        if (s.to == end)
            openEnd = false; // a replaced last line comes with its line end
        out.append(profile.encode(s.text));
        copied = profile.bytePos(s.to);
    }
    out.append(bytes.constData() + copied, bytes.size() - copied);
    return out;
}

ProfileUpdate prepareUpdate(const QList<ProfileWrite> &writes, Loaded loaded)
{
    ProfileUpdate update;
    update.exists = loaded.exists;
    update.readError = loaded.error;
    if (loaded.error)
        return update;
    update.after = applyWrites(loaded.profile, writes);
    update.before = std::move(loaded.profile.bytes);
    return update;
}

} // namespace
} // namespace velmor::profile

Outcome CheckProfileWrites(const QList<ProfileWrite> &writes, const QString &file)
{
    for (const ProfileWrite &w : writes) {
        const QString why = velmor::profile::checkWrite(w);
        if (!why.isEmpty())
            return Outcome::failure(QStringLiteral("\"%1\" was not written to %2: %3.").arg(w.key, file, why),
                                    w.key);
    }
    return Outcome::success();
}

ProfileUpdate PrepareProfileUpdate(const QList<ProfileWrite> &writes, const ProfileBytes &file)
{
    return velmor::profile::prepareUpdate(writes, velmor::profile::fromBytes(file));
}

QByteArray NewProfileBytes(const QList<ProfileWrite> &writes)
{
    return velmor::profile::applyWrites(velmor::profile::ProfileText{}, writes);
}
