#include "platform/Paths.h"

#include "platform/InstallSettings.h"
#include "platform/ProfileReader.h"

#include <QDir>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

bool endsWithSeparator(const QString &text)
{
#ifdef Q_OS_WIN
    if (text.endsWith(u'/'))
        return true;
#endif
    return text.endsWith(QDir::separator());
}

} // namespace

QChar PathSeparator()
{
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

QString GetWindowsDir()
{
    // Tests and side-by-side installations point the program at another
    // velmor.ini; on Windows the system's directory is the fallback.
    const QString fromEnv = qEnvironmentVariable("VELMOR_WINDIR");
#ifdef Q_OS_WIN
    if (!fromEnv.isEmpty())
        return fromEnv;
    // Ask with a generous buffer and retry with the size the system reports,
    // so a long Windows directory is returned whole rather than cut.
    std::wstring buffer(MAX_PATH, L'\0');
    UINT n = GetWindowsDirectoryW(buffer.data(), UINT(buffer.size()));
    if (n >= buffer.size()) {
        buffer.assign(n + 1, L'\0');
        n = GetWindowsDirectoryW(buffer.data(), UINT(buffer.size()));
    }
    if (n == 0 || n >= buffer.size())
        return {};
    return QString::fromWCharArray(buffer.data(), int(n));
#else
    return fromEnv.isEmpty() ? QStringLiteral("/etc/velmor") : fromEnv;
#endif
}

QString InstallSettingsPath()
{
    return GetWindowsDir() + PathSeparator() + QStringLiteral("velmor.ini");
}

void ReadInstallSettings(InstallSettings &m)
{
    const QString file = InstallSettingsPath();
    m.m_sInstallPath = ReadProfileString(QStringLiteral("Chemins"), QStringLiteral("Velmor"), file);
    m.m_sVarPath = ReadProfileString(QStringLiteral("Chemins"), QStringLiteral("Variables"), file);
    m.m_sUserName = ReadProfileString(QStringLiteral("Users"), QStringLiteral("actuel"), file);
    // The shared user keeps its files directly in the variables directory.
    if (m.m_sUserName == QLatin1String("Default"))
        m.m_sUserName.clear();
    m.m_sAppVersion = ReadProfileString(QStringLiteral("VVelmor"), QStringLiteral("No_version_velmor"), file);
    m.m_sCadVersion = ReadProfileString(QStringLiteral("VVelmor"), QStringLiteral("No_version_acad"), file);
}

QString LanguageDirectory(const InstallSettings &m)
{
    // Cleaned as the extra label tables remember it, so that the main file
    // and the block files are looked for in the same directory.
    return WithTrailingBackslash(m.m_sInstallPath) + QStringLiteral("Lang") + PathSeparator();
}

QString UserDirectory(const InstallSettings &m)
{
    return m.m_sVarPath + PathSeparator() + m.m_sUserName;
}

QString VarIniPath(const InstallSettings &m)
{
    return UserDirectory(m) + PathSeparator() + QStringLiteral("var.ini");
}

QString LispFilePath(const InstallSettings &m, const QString &fileName)
{
    return UserDirectory(m) + PathSeparator() + fileName;
}

bool IsUserDirectoryName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QStringView TrimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString CleanText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'\0' && c != u'\r' && c != u'\n')
            kept.append(c);
    }
    return TrimSpaces(kept).toString();
}

QString WithTrailingBackslash(const QString &text)
{
    const QString cleaned = CleanText(text);
    if (cleaned.isEmpty() || endsWithSeparator(cleaned))
        return cleaned;
    return cleaned + QDir::separator();
}
