#pragma once

// A small reader of the LISP files as the add-on's Lisp reads them, to check
// what a written line means rather than how it is spelled: lists, strings
// with backslash escapes, atoms and ";" comments. Characters that make a Lisp
// reader do something other than read a plain atom (' ` , | # \ and control
// characters) are reported as errors, as are unbalanced parentheses and
// strings that never close.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lispreader {

struct Form
{
    enum Kind { Atom, String, List } kind = Atom;
    QString text;      // Atom, String
    QList<Form> items; // List
};

class Reader
{
public:
    explicit Reader(const QString &source) : m_s(source) {}

    // Every form of the source, or nothing (with error()) when it does not
    // read cleanly.
    std::optional<QList<Form>> readAll()
    {
        QList<Form> forms;
        while (skipBlank()) {
            auto form = readForm();
            if (!form)
                return std::nullopt;
            forms << *form;
        }
        return forms;
    }
    QString error() const { return m_error; }

private:
    static bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }
    static bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

    // Skips blanks and comments; false at the end of the source.
    bool skipBlank()
    {
        while (m_i < m_s.size()) {
            if (isBlank(m_s[m_i])) {
                ++m_i;
            } else if (m_s[m_i] == u';') {
                while (m_i < m_s.size() && m_s[m_i] != u'\n')
                    ++m_i;
            } else {
                return true;
            }
        }
        return false;
    }

    std::optional<Form> fail(const QString &why)
    {
        m_error = why + QStringLiteral(" at %1 in: %2").arg(m_i).arg(m_s);
        return std::nullopt;
    }

    std::optional<Form> readForm()
    {
        const QChar c = m_s[m_i];
        if (c == u'(') {
            ++m_i;
            Form list{Form::List, {}, {}};
            for (;;) {
                if (!skipBlank())
                    return fail(QStringLiteral("list never closes"));
                if (m_s[m_i] == u')') {
                    ++m_i;
                    return list;
                }
                auto item = readForm();
                if (!item)
                    return std::nullopt;
                list.items << *item;
            }
        }
        if (c == u')')
            return fail(QStringLiteral("unexpected )"));
        if (c == u'"')
            return readString();
        return readAtom();
    }

    std::optional<Form> readString()
    {
        ++m_i;
        QString text;
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i++];
            if (c == u'"')
                return Form{Form::String, text, {}};
            if (c != u'\\') {
                text += c;
                continue;
            }
            if (m_i == m_s.size())
                break;
            const QChar e = m_s[m_i++];
            text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
        }
        return fail(QStringLiteral("string never closes"));
    }

    std::optional<Form> readAtom()
    {
        const qsizetype start = m_i;
        while (m_i < m_s.size() && !isBlank(m_s[m_i]) && m_s[m_i] != u'(' && m_s[m_i] != u')'
               && m_s[m_i] != u'"' && m_s[m_i] != u';') {
            const QChar c = m_s[m_i];
            if (isControl(c) || QStringLiteral("'`,|#\\").contains(c))
                return fail(QStringLiteral("reader macro or escape character %1").arg(c.unicode()));
            ++m_i;
        }
        if (m_i == start)
            return fail(QStringLiteral("control character"));
        return Form{Form::Atom, m_s.mid(start, m_i - start), {}};
    }

    QString m_s;
    qsizetype m_i = 0;
    QString m_error;
};

// The one (setq NAME VALUE) form of a line, or nothing when the line holds
// anything else (another form, a broken string, a reader macro).
inline std::optional<Form> setqValue(const QString &line, const QString &name, QString *error = nullptr)
{
    Reader reader(line);
    const auto forms = reader.readAll();
    QString why = reader.error();
    if (forms && forms->size() != 1)
        why = QStringLiteral("%1 forms in: %2").arg(forms->size()).arg(line);
    else if (forms) {
        const Form &f = forms->first();
        if (f.kind == Form::List && f.items.size() == 3 && f.items[0].kind == Form::Atom
            && f.items[0].text == QLatin1String("setq") && f.items[1].kind == Form::Atom && f.items[1].text == name)
            return f.items[2];
        why = QStringLiteral("not (setq %1 VALUE): %2").arg(name, line);
    }
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace lispreader
