// The language loader and the label lookup: the input is both the main file
// and block file 2 of a language. Every label comes back trimmed and at most
// 255 characters long, the same on a second lookup, and the line parser gives
// a number in range or 0.

#include "FuzzSupport.h"

#include "lang/Language.h"
#include "platform/MainModule.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QDir().mkpath(fuzz::scratchDir() + QStringLiteral("/Lang"));
    fuzz::scratchFile(QStringLiteral("Lang/VelmorMsg_FRA.txt"), bytes);
    fuzz::scratchFile(QStringLiteral("Lang/VelmorMsg2_FRA.txt"), bytes);

    MainModule m;
    m.m_sInstallPath = fuzz::scratchDir();
    LoadLanguage(m, m.m_sInstallPath + QStringLiteral("/Lang/"));

    QList<int> numbers{-5, 0, 1, 2, 300, 1999, 2000, 2001, 2150, 4000, 4001, 20000, 20001};
    const QString text = ReadTextFileAuto(fuzz::scratchDir() + QStringLiteral("/Lang/VelmorMsg_FRA.txt"));
    for (const QString &line : SplitLines(text)) {
        const int n = ParseLabelNumber(line);
        FUZZ_CHECK(n >= 0, line);
        if (n > 0 && numbers.size() < 64)
            numbers << n;
    }
    for (int n : numbers) {
        const QString label = GetLegend(m, n);
        FUZZ_CHECK(label.size() <= 255, QString::number(n));
        FUZZ_CHECK(!label.startsWith(u' ') && !label.endsWith(u' '), QString::number(n));
        FUZZ_CHECK(GetLegend(m, n) == label, QString::number(n));
        if (n <= 0 || n > 20000)
            FUZZ_CHECK(label.isEmpty(), QString::number(n));
    }
    return 0;
}
