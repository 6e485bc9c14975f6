#pragma once

// The profile file as text, shared by its reader and its writer; not part of
// the public API.

#include "platform/ProfileFile.h"
#include "platform/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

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

namespace velmor::profile {

enum class Encoding { Ansi, Utf16Le, Utf8 };

inline const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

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

ProfileText decodeProfile(QByteArray bytes);

struct Loaded
{
    bool exists = false;
    ProfileText profile;
    ProfileReadError error; // none when the file could be read (or does not exist)
};

// The file read (ReadProfileFile) and decoded.
Loaded loadProfile(const QString &path);
// Bytes a caller read, decoded.
Loaded fromBytes(const ProfileBytes &file);

inline bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

inline QStringView trimBlanks(QStringView s)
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

inline bool sameName(const QString &text, qsizetype begin, qsizetype end, QStringView name)
{
    return end - begin == name.size()
        && QStringView(text).sliced(begin, end - begin).compare(name, Qt::CaseInsensitive) == 0;
}

inline bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

inline bool quotedPair(QStringView s)
{
    return s.size() >= 2 && isQuote(s.front()) && s.back() == s.front();
}

inline QString unquote(QStringView value)
{
    if (quotedPair(value))
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

} // namespace velmor::profile
