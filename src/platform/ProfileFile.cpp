#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <array>
#include <vector>

// The parsing rules follow what Windows' GetPrivateProfileStringA and
// WritePrivateProfileStringA do, so that a var.ini edited there reads the same
// here:
// - lines end in CR LF, LF or a lone CR;
// - a section header is "[name]" (blanks around the line and the name ignored,
//   the name running to the last "]"); every other line with an "=" is a key,
//   its name and value stripped of blanks; a line without "=" is no key;
// - a value enclosed in a matching pair of ' or " loses that pair, so quotes
//   can keep blanks;
// - a NUL byte ends what a line says (the bytes stay in the file);
// - only the first of several sections with the same name is looked at, and in
//   it the first of several keys with the same name;
// - a file that starts with the UTF-16LE byte order mark is UTF-16LE text,
//   any other file is ANSI (windows-1252), a UTF-8 mark included.

namespace {

// Larger than any real profile file by far; bounds the memory a stray file can
// take.
constexpr qint64 kMaxFileBytes = 128 * 1024 * 1024;

enum class Encoding { Ansi, Utf16Le };

// A profile file as read: its bytes, and its text with one character per
// byte (ANSI) or per 16-bit unit after the mark (UTF-16LE), so that every
// position in the text names a byte position for in-place edits.
struct ProfileText
{
    QByteArray bytes;
    QString text;
    Encoding encoding = Encoding::Ansi;

    qsizetype bytePos(qsizetype pos) const { return encoding == Encoding::Ansi ? pos : 2 + 2 * pos; }

    // Only called with text already checked to be windows-1252.
    QByteArray encode(QStringView s) const
    {
        QByteArray out;
        if (encoding == Encoding::Ansi) {
            out.reserve(s.size());
            for (QChar c : s)
                out.append(AnsiByte(c).value_or('?'));
        } else {
            out.reserve(2 * s.size());
            for (QChar c : s) {
                out.append(char(c.unicode() & 0xFF));
                out.append(char(c.unicode() >> 8));
            }
        }
        return out;
    }
};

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
        for (qsizetype i = 0; i < units; ++i)
            out[i] = char16_t(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
    } else {
        p.text = DecodeAnsi(p.bytes);
    }
    return p;
}

struct Loaded
{
    bool exists = false;
    ProfileText profile;
    QString error; // empty when the file could be read (or does not exist)
};

// Reads the whole file. Anything but a regular file is refused before it is
// opened, so a FIFO or device cannot block or flood the caller. mode is
// ReadWrite for a file about to be replaced, so that a read-only file is
// refused as Windows refuses it.
Loaded loadProfile(const QString &path, QIODevice::OpenMode mode)
{
    Loaded result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    result.exists = true;
    if (info.isDir()) {
        result.error = QStringLiteral("it is a directory");
        return result;
    }
    if (!info.isFile()) {
        result.error = QStringLiteral("it is not a regular file");
        return result;
    }
    QFile file(path);
    if (!file.open(mode | QIODevice::ExistingOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QString tooLarge = QStringLiteral("it is larger than %1 bytes").arg(kMaxFileBytes);
    if (file.size() > kMaxFileBytes) {
        result.error = tooLarge;
        return result;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (bytes.size() > kMaxFileBytes) { // grew while being read
        result.error = tooLarge;
        return result;
    }
    result.profile = decodeProfile(std::move(bytes));
    return result;
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView s)
{
    while (!s.isEmpty() && isBlank(s.front().unicode()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back().unicode()))
        s.chop(1);
    return s;
}

// One line of the text, positions in characters.
struct Line
{
    enum Kind { Blank, Other, Section, Key };
    Kind kind = Blank;
    qsizetype begin = 0;
    qsizetype end = 0; // after the line end, if any
    bool terminated = false;
    qsizetype nameBegin = 0, nameEnd = 0; // section or key name, blanks dropped
    qsizetype equals = 0;                 // key lines: the "="
    qsizetype valueBegin = 0, valueEnd = 0;
};

// Walks the lines of a text once, front to back.
class LineScanner
{
public:
    explicit LineScanner(const QString &text)
        : m_data(reinterpret_cast<const char16_t *>(text.constData())), m_size(text.size())
    {
    }

    bool next(Line &line)
    {
        if (m_pos >= m_size)
            return false;
        line = Line{};
        line.begin = m_pos;
        qsizetype stop = m_pos;
        while (stop < m_size && m_data[stop] != u'\r' && m_data[stop] != u'\n')
            ++stop;
        if (stop < m_size) {
            line.terminated = true;
            const bool crLf = m_data[stop] == u'\r' && stop + 1 < m_size && m_data[stop + 1] == u'\n';
            line.end = stop + (crLf ? 2 : 1);
        } else {
            line.end = m_size;
        }
        m_pos = line.end;
        classify(line, stop);
        return true;
    }

private:
    void classify(Line &line, qsizetype contentEnd) const
    {
        qsizetype b = line.begin;
        qsizetype e = b;
        while (e < contentEnd && m_data[e] != u'\0')
            ++e;
        trim(b, e);
        if (b == e)
            return;
        if (m_data[b] == u'[') {
            qsizetype close = e - 1;
            while (close > b && m_data[close] != u']')
                --close;
            if (close > b) {
                line.kind = Line::Section;
                line.nameBegin = b + 1;
                line.nameEnd = close;
                trim(line.nameBegin, line.nameEnd);
                return;
            }
        }
        qsizetype eq = b;
        while (eq < e && m_data[eq] != u'=')
            ++eq;
        if (eq == e) {
            line.kind = Line::Other;
            return;
        }
        line.kind = Line::Key;
        line.equals = eq;
        line.nameBegin = b;
        line.nameEnd = eq;
        trim(line.nameBegin, line.nameEnd);
        line.valueBegin = eq + 1;
        line.valueEnd = e;
        trim(line.valueBegin, line.valueEnd);
    }

    void trim(qsizetype &b, qsizetype &e) const
    {
        while (b < e && isBlank(m_data[b]))
            ++b;
        while (e > b && isBlank(m_data[e - 1]))
            --e;
    }

    const char16_t *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

bool sameName(const QString &text, qsizetype begin, qsizetype end, QStringView name)
{
    return end - begin == name.size()
        && QStringView(text).sliced(begin, end - begin).compare(name, Qt::CaseInsensitive) == 0;
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool quotedPair(QStringView s)
{
    return s.size() >= 2 && isQuote(s.front()) && s.back() == s.front();
}

QString unquote(QStringView value)
{
    if (quotedPair(value))
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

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

QString describeChar(QStringView s, qsizetype i)
{
    const char32_t code = (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        ? QChar::surrogateToUcs4(s[i], s[i + 1])
        : char32_t(s[i].unicode());
    return QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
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
                .arg(what, describeChar(text, i));
    }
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
    LineScanner scanner(text);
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

} // namespace

ProfileLockTimes &ProfileLockTiming()
{
    static ProfileLockTimes times;
    return times;
}

QStringList ReadProfileStrings(const QString &section, const QStringList &keys, const QString &file)
{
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
    qsizetype missing = byLength.size();

    const Loaded loaded = loadProfile(file, QIODevice::ReadOnly);
    if (!loaded.exists || !loaded.error.isEmpty())
        return values;
    const QString &text = loaded.profile.text;
    std::vector<bool> found(keys.size(), false);
    LineScanner scanner(text);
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

QString ReadProfileString(const QString &section, const QString &key, const QString &file)
{
    return ReadProfileStrings(section, {key}, file).constFirst();
}

Outcome WriteProfileString(const QString &section, const QString &key, const QString &value,
                           const QString &file)
{
    Outcome outcome = WriteProfileStrings({ProfileWrite{section, key, value}}, file);
    if (!outcome.ok && outcome.variable.isEmpty()) {
        outcome.variable = key;
        outcome.message = QStringLiteral("\"%1\" was not written: %2").arg(key, outcome.message);
    }
    return outcome;
}

namespace {

// Why the lock beside file cannot be created: the reason the file itself
// could not be written there, when there is one.
QString lockCreationFailure(const QString &file, const QString &lockPath)
{
    QSaveFile probe(file);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return QStringLiteral("its lock file %1 cannot be created").arg(lockPath);
}

} // namespace

Outcome WriteProfileStrings(const QList<ProfileWrite> &writes, const QString &file)
{
    for (const ProfileWrite &w : writes) {
        const QString why = checkWrite(w);
        if (!why.isEmpty())
            return Outcome::failure(QStringLiteral("\"%1\" was not written to %2: %3.").arg(w.key, file, why),
                                    w.key);
    }
    if (writes.isEmpty())
        return Outcome::success();

    const auto failed = [&file](const QString &why) {
        return Outcome::failure(QStringLiteral("%1 could not be written: %2.").arg(file, why));
    };

    // Two dialogs may save at once, each reading, changing and replacing the
    // file: the lock keeps one from replacing the file with a copy that lacks
    // what the other just wrote.
    const QString lockPath = file + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    const ProfileLockTimes &times = ProfileLockTiming();
    lock.setStaleLockTime(int(times.stale.count()));
    // Polled in short steps: QLockFile's own wait sleeps 100 ms and more
    // between tries, far longer than another save holds the lock.
    const QDeadlineTimer deadline(times.wait.count());
    int pauseMs = 1;
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError)
            return failed(lockCreationFailure(file, lockPath));
        if (deadline.hasExpired())
            return failed(QStringLiteral("another program kept it locked (%1) for more than %2 ms")
                              .arg(lockPath)
                              .arg(times.wait.count()));
        QThread::msleep(pauseMs);
        pauseMs = qMin(2 * pauseMs, 20);
    }
    // A process killed while it broke a stale lock leaves the lock's own
    // ".rmlock" guard behind, which nothing else would ever remove. While we
    // hold the lock nobody takes that guard, so an old one is a leftover.
    const QFileInfo guard(lockPath + QStringLiteral(".rmlock"));
    if (guard.isFile() && !guard.isSymLink()
        && guard.lastModified().toUTC() < QDateTime::currentDateTimeUtc().addSecs(-60 * kLeftoverAge.count()))
        QFile::remove(guard.filePath());

    const Loaded loaded = loadProfile(file, QIODevice::ReadWrite);
    if (!loaded.error.isEmpty())
        return failed(loaded.error);

    const QByteArray bytes = applyWrites(loaded.profile, writes);
    if (loaded.exists && bytes == loaded.profile.bytes) {
        RemoveLeftoverTemporaries(file); // as a replace would
        return Outcome::success();
    }
    const QString why = ReplaceFileAtomically(file, bytes);
    if (!why.isEmpty())
        return failed(why);
    return Outcome::success();
}

ProfileListing ListProfile(const QString &file)
{
    ProfileListing listing;
    const Loaded loaded = loadProfile(file, QIODevice::ReadOnly);
    listing.exists = loaded.exists;
    listing.error = loaded.error;
    if (!loaded.exists || !loaded.error.isEmpty())
        return listing;
    listing.utf16 = loaded.profile.encoding == Encoding::Utf16Le;
    const QString &text = loaded.profile.text;
    LineScanner scanner(text);
    Line line;
    int number = 0;
    QStringList sectionsSeen;
    QStringList keysSeen; // of the current section
    QString section;
    bool ignoredSection = false;
    const auto part = [&text](qsizetype begin, qsizetype end) { return text.mid(begin, end - begin); };
    while (scanner.next(line)) {
        ++number;
        if (line.kind == Line::Blank)
            continue;
        ProfileLine out;
        out.number = number;
        qsizetype contentEnd = line.end;
        while (contentEnd > line.begin && (text[contentEnd - 1] == u'\n' || text[contentEnd - 1] == u'\r'))
            --contentEnd;
        out.text = part(line.begin, contentEnd);
        if (line.kind == Line::Section) {
            section = part(line.nameBegin, line.nameEnd);
            ignoredSection = std::any_of(sectionsSeen.cbegin(), sectionsSeen.cend(), [&section](const QString &s) {
                return s.compare(section, Qt::CaseInsensitive) == 0;
            });
            sectionsSeen << section;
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
