#include "app/Main.h"

#include "dialogs/FormBase.h"
#include "dialogs/Session.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "platform/MainModule.h"
#include "platform/Paths.h"

#include <QDir>

#include <utility>

QString ArgumentText(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

namespace {

const std::pair<const char *, DialogKind> keywords[] = {
    {"VArm", DialogKind::Reinforcement}, {"VGene", DialogKind::General}, {"VMetal", DialogKind::Steel},
    {"VRipa", DialogKind::DoRizo},       {"VPrefa", DialogKind::Prefab}, {"VTreil", DialogKind::Mesh},
    {"VMaps", DialogKind::Maps},         {"VAbout", DialogKind::About},
};

} // namespace

QStringList DialogKeywords()
{
    QStringList out;
    for (const auto &entry : keywords)
        out << QLatin1String(entry.first);
    return out;
}

DialogKind DialogForKeyword(const QString &argumentText)
{
    for (const auto &[keyword, kind] : keywords) {
        if (argumentText == QLatin1String(keyword))
            return kind;
    }
    return DialogKind::Menu;
}

std::optional<QString> InfoForArguments(const QString &argumentText, const QString &version)
{
    if (argumentText == QLatin1String("--version"))
        return QStringLiteral("velmor-variables %1\n").arg(version);
    if (argumentText != QLatin1String("--help"))
        return std::nullopt;
    return QStringLiteral(
               "Usage: velmor-variables [KEYWORD]\n"
               "The settings editor of Velmor. Without a keyword it opens the main menu; with\n"
               "one of these it opens that dialog directly:\n"
               "  VGene   General           VArm    Reinforcement     VPrefa  Prefab\n"
               "  VRipa   Do-Rizo           VTreil  Mesh              VMetal  Steel\n"
               "  VMaps   Maps              VAbout  About\n"
               "OK writes the dialog's settings to var.ini and to its LISP file.\n"
               "\n"
               "  --help     prints this text and ends\n"
               "  --version  prints the version and ends\n"
               "\n"
               "The installation settings are read from %1.\n"
               "The same settings from the command line: velmor-vars --help\n")
        .arg(QDir::toNativeSeparators(InstallSettingsPath()));
}

FormBase *Main(Session &session, const QString &argumentText)
{
    MainModule &m = session.m;
    ReadInstallSettings(m);
    LoadVarGene(m);
    LoadLanguage(m, LanguageDirectory(m));

    return session.navigator.show(DialogForKeyword(argumentText));
}
