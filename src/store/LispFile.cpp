#include "store/LispFile.h"

#include "store/AtomicFile.h"
#include "store/TextCodec.h"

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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            out += QLatin1String("\\\"");
        } else if (c == QLatin1Char('\\')) {
            const bool last = i + 1 == text.size();
            const bool beforeQuote = !last && text.at(i + 1) == QLatin1Char('"');
            out += (last || beforeQuote) ? QLatin1String("\\\\") : QLatin1String("\\");
        } else {
            out += c;
        }
    }
    return out;
}

QString PlainValueProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("the value is empty");
    static const QString forbidden = QStringLiteral(" \t()\";\r\n");
    for (const QChar c : text) {
        if (forbidden.contains(c))
            return QStringLiteral("the value \"%1\" holds a character that is not allowed in a number or symbol").arg(text);
    }
    return {};
}

Outcome WriteLispFile(const QString &path, const QStringList &lines)
{
    QByteArray content;
    for (const QString &line : lines) {
        const auto bytes = EncodeAnsi(line);
        if (!bytes)
            return Outcome::failure(QStringLiteral("The line \"%1\" holds a character that cannot be written to %2.")
                                        .arg(line, QDir::toNativeSeparators(path)));
        content += *bytes;
        content += "\r\n";
    }

    // A read-only target must fail as it would on Windows, not be replaced.
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return Outcome::failure(QStringLiteral("Cannot write %1: permission denied.").arg(QDir::toNativeSeparators(path)));
    const QString why = ReplaceFileAtomically(path, content);
    if (!why.isEmpty())
        return Outcome::failure(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why));
    return Outcome::success();
}
