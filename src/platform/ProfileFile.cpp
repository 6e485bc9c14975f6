#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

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
//   a file that starts with the UTF-8 byte order mark (an editor's "UTF-8 with
//   BOM") is UTF-8 text, kept so when it is rewritten (one whose bytes are no
//   UTF-8 is read as ANSI after its mark); any other file is ANSI
//   (windows-1252).

namespace {

enum class Encoding { Ansi, Utf16Le, Utf8 };

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// A profile file as read: its bytes, and its text with one character per
// byte (ANSI) or per 16-bit unit after the mark (UTF-16LE), so that every
// position in the text names a byte position for in-place edits. UTF-8 text
// has no such positions: its edits are made on the text, which is encoded
// whole again (valid UTF-8 decodes and encodes back to the same bytes).
struct ProfileText
{
    QByteArray bytes;
    QString text;
    Encoding encoding = Encoding::Ansi;
    qsizetype start = 0; // where the lines begin: after a mark the text still holds

    qsizetype bytePos(qsizetype pos) const { return encoding == Encoding::Ansi ? pos : 2 + 2 * pos; }

    // Only called with text already checked to be windows-1252.
    QByteArray encode(QStringView s) const
    {
        QByteArray out;
        if (encoding == Encoding::Utf8)
            return s.toUtf8();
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
    } else if (p.bytes.startsWith(kUtf8Mark)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(QByteArrayView(p.bytes).sliced(kUtf8Mark.size()));
        if (!utf8.hasError()) {
            p.encoding = Encoding::Utf8;
            p.text = std::move(text);
        } else {
            p.text = DecodeAnsi(p.bytes);
            p.start = kUtf8Mark.size();
        }
    } else {
        p.text = DecodeAnsi(p.bytes);
    }
    return p;
}

struct Loaded
{
    bool exists = false;
    ProfileText profile;
    ProfileReadError error; // none when the file could be read (or does not exist)
};

ProfileReadError systemError(const QFile &file)
{
    return {ProfileReadError::System, file.errorString()};
}

// Reads the whole file. Anything but a regular file is refused before it is
// opened, so a FIFO or device cannot block or flood the caller; so is a file
// larger than kMaxProfileBytes.
Loaded loadProfile(const QString &path)
{
    Loaded result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    result.exists = true;
    if (info.isDir()) {
        result.error.kind = ProfileReadError::Directory;
        return result;
    }
    if (!info.isFile()) {
        result.error.kind = ProfileReadError::NotRegularFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        result.error = systemError(file);
        return result;
    }
    if (file.size() > kMaxProfileBytes) {
        result.error.kind = ProfileReadError::TooLarge;
        return result;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = systemError(file);
        return result;
    }
    if (bytes.size() > kMaxProfileBytes) { // grew while being read
        result.error.kind = ProfileReadError::TooLarge;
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
    explicit LineScanner(const QString &text, qsizetype start = 0)
        : m_data(reinterpret_cast<const char16_t *>(text.constData())), m_size(text.size()), m_pos(start)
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
    qsizetype m_pos;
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

} // namespace

ProfileLockTimes &ProfileLockTiming()
{
    static ProfileLockTimes times;
    return times;
}

QString ProfileReadError::text() const
{
    switch (kind) {
    case None:
        break;
    case Directory:
        return QStringLiteral("it is a directory");
    case NotRegularFile:
        return QStringLiteral("it is not a regular file");
    case TooLarge:
        return QStringLiteral("it is larger than %1 MiB, the largest settings file read").arg(kMaxProfileBytes >> 20);
    case System:
        return system;
    case LinkOutside:
        return QStringLiteral("it is a link to %1, outside its user's folder").arg(system);
    case FolderLink:
        return QStringLiteral("its user's folder is a link to %1").arg(system);
    }
    return {};
}

namespace {

QStringList readStrings(const QString &section, const QStringList &keys, const Loaded &loaded,
                        ProfileReadError *error)
{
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

Loaded fromBytes(const ProfileBytes &file)
{
    Loaded loaded;
    loaded.exists = file.exists;
    loaded.error = file.error;
    if (file.exists && !file.error)
        loaded.profile = decodeProfile(file.bytes);
    return loaded;
}

} // namespace

QStringList ReadProfileStrings(const QString &section, const QStringList &keys, const QString &file,
                               ProfileReadError *error)
{
    return readStrings(section, keys, loadProfile(file), error);
}

QStringList ReadProfileStrings(const QString &section, const QStringList &keys, const ProfileBytes &file)
{
    return readStrings(section, keys, fromBytes(file), nullptr);
}

QString ReadProfileString(const QString &section, const QString &key, const QString &file)
{
    return ReadProfileStrings(section, {key}, file).constFirst();
}

namespace {

// Why the lock file cannot be created: the system's reason, found by trying
// to create it (never through a link, nor over anything there).
QString lockCreationFailure(const QString &lockPath, const QString &shownLock)
{
    QFile probe(lockPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return probe.errorString();
    probe.remove();
    return QStringLiteral("its lock file %1 cannot be created").arg(shownLock);
}

// The name QLockFile writes for this machine in the locks it takes: on
// Windows the NetBIOS name, which differs from the host name at least in case.
QString lockMachineName()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

// Removes a guard that no running process holds. QLockFile holds the native
// lock of a file it owns (flock on Unix; on Windows the open file cannot be
// deleted), so a guard whose native lock can be had belongs to no live
// process. A guard younger than a second is left alone: its creator may not
// have taken that lock yet.
void removeDeadGuard(const QString &guardPath)
{
    const QFileInfo guard(guardPath);
    if (!guard.isFile() || guard.isSymLink())
        return;
    const qint64 ageMs = guard.lastModified().msecsTo(QDateTime::currentDateTime());
    if (qAbs(ageMs) < 1000)
        return;
    qint64 pid = 0;
    QString host, app;
    // A guard of another machine (a shared folder) is never ours to judge.
    if (QLockFile(guardPath).getLockInfo(&pid, &host, &app) && !host.isEmpty()
        && host != lockMachineName())
        return;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(guardPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
#else
    QFile::remove(guardPath);
#endif
}

// QLockFile creates a lock's ".rmlock" guard while it breaks a stale lock,
// and a guard of that guard when the guard itself is stale. A process killed
// in between leaves them behind, and until one is 30 s old QLockFile's own
// check takes it for held, so nobody can break the stale lock and every save
// waits out its time. The dead ones go, the deepest first.
void removeDeadGuards(const QString &lockPath)
{
    const QFileInfo lock(lockPath);
    const QString suffix = QStringLiteral(".rmlock");
    QStringList guards = lock.dir().entryList({lock.fileName() + suffix + u'*'},
                                              QDir::Files | QDir::Hidden | QDir::System);
    guards.removeIf([&](const QString &name) {
        QStringView rest = QStringView(name).sliced(lock.fileName().size());
        while (rest.startsWith(suffix))
            rest = rest.sliced(suffix.size());
        return !rest.isEmpty();
    });
    std::sort(guards.begin(), guards.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : std::as_const(guards))
        removeDeadGuard(lock.dir().filePath(name));
}

// Whether a lock file belongs to no live process. One that tells no owner (a
// process killed between creating it and writing who it is leaves it empty)
// is dead once it is older than a moment: QLockFile writes its owner right
// after creating the file. One that names a process of this machine that is
// gone is dead too. QLockFile would wait out the stale time for the first,
// and cannot remove the second when it was left by another user (root's
// killed run: QLockFile opens a lock for writing to break it).
bool lockOwnerGone(const QString &lockPath, qint64 ageMs)
{
    constexpr qint64 kMomentMs = 200;
    qint64 pid = 0;
    QString host, app;
    if (!QLockFile(lockPath).getLockInfo(&pid, &host, &app))
        return ageMs >= kMomentMs;
    if (pid <= 0 || (!host.isEmpty() && host != lockMachineName()))
        return false;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#else
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    DWORD code = 0;
    const bool running = process && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    if (process)
        CloseHandle(process);
    return !running;
#endif
}

// Removes a dead lock file (lockOwnerGone) that no process holds natively
// either; whether it did.
bool removeDeadLock(const QString &lockPath)
{
    // Someone is breaking it the way QLockFile does, under its guard: that
    // one goes first (a dead guard goes with removeDeadGuards).
    if (QFileInfo::exists(lockPath + QStringLiteral(".rmlock")))
        return false;
#ifdef Q_OS_UNIX
    // Opened for reading, which a lock of another user's allows.
    const QByteArray name = QFile::encodeName(lockPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT; // gone already: try again at once
    struct stat held{}, named{};
    bool removed = false;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
        && lockOwnerGone(lockPath, QDateTime::currentMSecsSinceEpoch()
                                       - (qint64(held.st_mtim.tv_sec) * 1000 + held.st_mtim.tv_nsec / 1'000'000))
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        // still the file looked at, not one another process created since
        && ::lstat(name.constData(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
#else
    // Windows: a live QLockFile keeps its file open without delete sharing,
    // so only a dead lock can be removed.
    const QFileInfo info(lockPath);
    if (info.isSymLink() || !info.isFile()
        || !lockOwnerGone(lockPath, qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime()))))
        return false;
    return QFile::remove(lockPath);
#endif
}

} // namespace

ProfileLock::ProfileLock(const QString &file, const QString &shownFile)
    : m_lock(file + QStringLiteral(".lock"))
{
    const QString lockPath = file + QStringLiteral(".lock");
    const QString shownLock = (shownFile.isEmpty() ? file : shownFile) + QStringLiteral(".lock");
    const ProfileLockTimes &times = ProfileLockTiming();
    m_lock.setStaleLockTime(int(times.stale.count()));
    // Polled in short steps: QLockFile's own wait sleeps 100 ms and more
    // between tries, far longer than another save holds the lock.
    const QDeadlineTimer deadline(times.wait.count());
    int pauseMs = 1;
    while (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_error = lockCreationFailure(lockPath, shownLock);
            return;
        }
        if (removeDeadLock(lockPath))
            continue;
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("another program kept it locked (%1) for more than %2 ms")
                          .arg(shownLock)
                          .arg(times.wait.count());
            return;
        }
        removeDeadGuards(lockPath);
        QThread::msleep(pauseMs);
        pauseMs = qMin(2 * pauseMs, 20);
    }
    // Held now: a guard still there is a leftover too.
    removeDeadGuards(lockPath);
}

Outcome CheckProfileWrites(const QList<ProfileWrite> &writes, const QString &file)
{
    for (const ProfileWrite &w : writes) {
        const QString why = checkWrite(w);
        if (!why.isEmpty())
            return Outcome::failure(QStringLiteral("\"%1\" was not written to %2: %3.").arg(w.key, file, why),
                                    w.key);
    }
    return Outcome::success();
}

namespace {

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

ProfileUpdate PrepareProfileUpdate(const QList<ProfileWrite> &writes, const QString &file)
{
    return prepareUpdate(writes, loadProfile(file));
}

ProfileUpdate PrepareProfileUpdate(const QList<ProfileWrite> &writes, const ProfileBytes &file)
{
    return prepareUpdate(writes, fromBytes(file));
}

QByteArray NewProfileBytes(const QList<ProfileWrite> &writes)
{
    return applyWrites(ProfileText{}, writes);
}

Outcome WriteProfileStrings(const QList<ProfileWrite> &writes, const QString &file)
{
    if (const Outcome checked = CheckProfileWrites(writes, file); !checked)
        return checked;
    if (writes.isEmpty())
        return Outcome::success();

    const auto failed = [&file](const QString &why) {
        return Outcome::failure(QStringLiteral("%1 could not be written: %2.").arg(file, why));
    };

    // Two dialogs may save at once, each reading, changing and replacing the
    // file: the lock keeps one from replacing the file with a copy that lacks
    // what the other just wrote.
    const ProfileLock lock(file);
    if (!lock.isLocked())
        return failed(lock.error());
    const ProfileUpdate update = PrepareProfileUpdate(writes, file);
    if (update.readError)
        return failed(update.readError.text());
    if (!update.changes()) {
        RemoveLeftoverTemporaries(file); // as a replace would
        return Outcome::success();
    }
    // A read-only file must fail as it would on Windows, not be replaced.
    if (update.exists && !QFileInfo(file).isWritable())
        return failed(QStringLiteral("it is read-only"));
    const QString why = ReplaceFileAtomically(file, update.after);
    if (!why.isEmpty())
        return failed(why);
    return Outcome::success();
}

namespace {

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

} // namespace

ProfileListing ListProfile(const QString &file)
{
    return listProfile(loadProfile(file));
}

ProfileListing ListProfile(const ProfileBytes &file)
{
    return listProfile(fromBytes(file));
}
