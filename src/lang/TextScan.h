#pragma once

// Helpers shared by the language file code; not part of the public API.

#include <QStringView>

namespace velmor::lang {

// Calls f for every line of text. CR LF, CR and LF each end a line, which is
// what replacing CR LF by LF, then CR by LF, and splitting at LF gives, but
// without building the intermediate text or a list: a file of millions of
// empty lines costs no memory here.
template <typename F>
void forEachLine(QStringView text, F &&f)
{
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        f(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    f(text.sliced(start));
}

} // namespace velmor::lang
