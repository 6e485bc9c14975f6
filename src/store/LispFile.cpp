#include "store/LispFile.h"

#include "lang/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DoubleBackslashes(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        out += c;
        if (c == QLatin1Char('\\'))
            out += c;
    }
    return out;
}

QString EscapeLispString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            out += QLatin1String("\\\"");
            ++i;
        } else if (c == QLatin1Char('\\')) {
            // A run that ends at a quote or at the end of the text is doubled
            // whole, so that it reads back as typed and never escapes the
            // quote after it; elsewhere the backslashes stay as typed.
            qsizetype end = i;
            while (end < text.size() && text.at(end) == QLatin1Char('\\'))
                ++end;
            const qsizetype run = end - i;
            const bool closes = end == text.size() || text.at(end) == QLatin1Char('"');
            out += QString(closes ? 2 * run : run, QLatin1Char('\\'));
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString PlainValueProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("the value is empty");
    // Blanks, parentheses, quotes and ";" would end the value or the form;
    // ' ` , | # and \ make a Lisp reader read something other than one atom.
    static const QString forbidden = QStringLiteral(" ()\";'`,|#\\");
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("it holds the control character U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        if (forbidden.contains(c))
            return QStringLiteral("the character \"%1\" cannot stand in a number or symbol").arg(c);
    }
    return {};
}

Outcome EncodeLispFile(const QStringList &lines, const QString &path, QByteArray *content)
{
    content->clear();
    for (const QString &line : lines) {
        const auto bytes = EncodeAnsi(line);
        if (!bytes)
            return LabelledFailure(kLabelLineUnwritable, {line, QDir::toNativeSeparators(path)});
        *content += *bytes;
        *content += "\r\n";
    }
    return Outcome::success();
}

Outcome WriteLispFile(const QString &path, const QStringList &lines)
{
    QByteArray content;
    if (const Outcome encoded = EncodeLispFile(lines, path, &content); !encoded)
        return encoded;

    // A read-only target must fail as it would on Windows, not be replaced.
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return LabelledFailure(kLabelPermissionDenied, {QDir::toNativeSeparators(path)});
    const QString why = ReplaceFileAtomically(path, content);
    if (!why.isEmpty())
        return LabelledFailure(kLabelCannotWrite, {QDir::toNativeSeparators(path), why});
    return Outcome::success();
}
