// The language loader and the label lookup: the input is both the main file
// and block file 2 of a language. Every label comes back trimmed and at most
// 255 characters long, the same on a second lookup; no number outside 1 to
// 20000 has a label.

#include "FuzzSupport.h"

#include "lang/Language.h"
#include "lang/MainModule.h"

#include <QDir>
#include <QRegularExpression>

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
    // Besides fixed numbers, those the lines seem to set: their leading digits.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString trimmed = line.trimmed();
        qsizetype digits = 0;
        while (digits < trimmed.size() && digits < 5 && trimmed[digits] >= u'0' && trimmed[digits] <= u'9')
            ++digits;
        const int n = trimmed.left(digits).toInt();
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
