#pragma once

// Reads a line of a LISP variable file the way a Lisp reader would, far enough
// to tell what the add-on gets from it: strings with their backslash escapes,
// atoms, lists, and a ";" comment to the end of the line.

#include <QList>
#include <QString>

#include <optional>

namespace fuzz {

struct LispForm
{
    enum Kind { Atom, String, List } kind = Atom;
    QString text; // Atom, String
    QList<LispForm> items; // List
};

class LispLineReader
{
public:
    explicit LispLineReader(const QString &line) : m_s(line) {}

    // The forms before the line's comment; nothing when the line does not
    // read (an open string or list, a stray ")", a reader macro character).
    std::optional<QList<LispForm>> forms()
    {
        QList<LispForm> out;
        while (true) {
            skipBlanks();
            if (m_pos >= m_s.size() || m_s[m_pos] == u';')
                return out;
            auto form = read();
            if (!form)
                return std::nullopt;
            out << *form;
        }
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == u' ' || m_s[m_pos] == u'\t'))
            ++m_pos;
    }

    static bool endsAtom(QChar c)
    {
        return c == u' ' || c == u'\t' || c == u'(' || c == u')' || c == u'"' || c == u';';
    }

    // Characters that a reader takes as something other than part of an atom
    // (quote, quasiquote and comma macros, escapes, bars, dispatch, controls).
    static bool oddInAtom(QChar c)
    {
        return c == u'\'' || c == u'`' || c == u',' || c == u'\\' || c == u'|' || c == u'#' || c.unicode() < 0x20
            || c.unicode() == 0x7F;
    }

    std::optional<LispForm> read()
    {
        const QChar c = m_s[m_pos];
        if (c == u'(') {
            ++m_pos;
            LispForm list{LispForm::List, {}, {}};
            while (true) {
                skipBlanks();
                if (m_pos >= m_s.size() || m_s[m_pos] == u';')
                    return std::nullopt;
                if (m_s[m_pos] == u')') {
                    ++m_pos;
                    return list;
                }
                auto item = read();
                if (!item)
                    return std::nullopt;
                list.items << *item;
            }
        }
        if (c == u')')
            return std::nullopt;
        if (c == u'"') {
            ++m_pos;
            QString text;
            while (m_pos < m_s.size()) {
                QChar d = m_s[m_pos++];
                if (d == u'"')
                    return LispForm{LispForm::String, text, {}};
                if (d == u'\\') {
                    if (m_pos >= m_s.size())
                        return std::nullopt;
                    d = m_s[m_pos++];
                    if (d == u'n')
                        d = u'\n';
                    else if (d == u'r')
                        d = u'\r';
                    else if (d == u't')
                        d = u'\t';
                    else if (d == u'e')
                        d = QChar(0x1B);
                }
                text += d;
            }
            return std::nullopt;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && !endsAtom(m_s[m_pos])) {
            if (oddInAtom(m_s[m_pos]))
                return std::nullopt;
            ++m_pos;
        }
        return LispForm{LispForm::Atom, m_s.mid(start, m_pos - start), {}};
    }

    QString m_s;
    qsizetype m_pos = 0;
};

} // namespace fuzz
