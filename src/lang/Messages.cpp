/*
 * Turns message labels into text for the user. A label's text comes from the current language
 * files first and from the compiled-in English table otherwise, and then its %1 to %9 are filled
 * in. LabelledFailure stores the label and arguments in the Outcome, so that OutcomeText can
 * render it again later in whatever language is loaded by then.
 */
#include "lang/Messages.h"

#include "lang/Language.h"

#include <QHash>

QString FillArguments(const QString &text, const QStringList &args)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only one digit is read after %. With args {"a"}, "%1 of %2" gives "a of %2", and "%10"
        // gives "a0". digitValue is -1 for a non-digit, so "%x" and "%0" are copied as written.
        if (c == u'%' && i + 1 < text.size()) {
            const int n = text.at(i + 1).digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args.at(n - 1);
                // This skips the digit. The argument itself is appended without being scanned
                // again.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString FallbackText(int label)
{
    // The table is built once, on the first call.
    static const QHash<int, QString> texts = [] {
        struct Entry
        {
            int label;
            const char16_t *text;
        };
        static const Entry entries[] = {
#include "lang/MessageFallbacks.inc"
        };
        QHash<int, QString> hash;
        for (const Entry &e : entries)
            hash.insert(e.label, QString::fromUtf16(e.text));
        return hash;
    }();
    return texts.value(label);
}

QString MessageText(MainModule &m, int label, const QStringList &args)
{
    QString text = GetLegend(m, label);
    // This is reached when the label is missing from the language files or its text is only
    // blanks.
    if (text.isEmpty())
        text = FallbackText(label);
    return FillArguments(text, args);
}

Outcome LabelledFailure(int label, const QStringList &args, const QString &variable)
{
    // The English text keeps the Outcome readable without a MainModule.
    Outcome outcome = Outcome::failure(FillArguments(FallbackText(label), args), variable);
    outcome.label = label;
    outcome.args = args;
    return outcome;
}

QString OutcomeText(MainModule &m, const Outcome &outcome)
{
    // A label of 0 or less marks an outcome that carries only a plain message.
    return outcome.label > 0 ? MessageText(m, outcome.label, outcome.args) : outcome.message;
}
