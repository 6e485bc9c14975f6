#include "startup/Main.h"

#include "dialogs/FormBase.h"
#include "dialogs/Session.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "startup/MainModule.h"
#include "startup/Paths.h"

#include <utility>

QString ArgumentText(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

DialogKind DialogForKeyword(const QString &argumentText)
{
    static const std::pair<const char *, DialogKind> keywords[] = {
        {"VArm", DialogKind::Reinforcement}, {"VGene", DialogKind::General}, {"VMetal", DialogKind::Steel},
        {"VRipa", DialogKind::DoRizo},       {"VPrefa", DialogKind::Prefab}, {"VTreil", DialogKind::Mesh},
        {"VMaps", DialogKind::Maps},         {"VAbout", DialogKind::About},
    };
    for (const auto &[keyword, kind] : keywords) {
        if (argumentText == QLatin1String(keyword))
            return kind;
    }
    return DialogKind::Menu;
}

FormBase *Main(Session &session, const QString &argumentText)
{
    MainModule &m = session.m;
    ReadInstallSettings(m);
    LoadVarGene(m);
    LoadLanguage(m, LanguageDirectory(m));

    return session.navigator.show(DialogForKeyword(argumentText));
}
