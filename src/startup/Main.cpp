/*
 * Turns the command line into the first dialog shown. The arguments are joined into one text and
 * looked up in a fixed keyword table. Main then loads the installation settings, the General
 * variables and the language labels, and has the session's navigator show the dialog the keyword
 * names, or the main menu.
 */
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

namespace {

// Both lookups below scan this table in order, so this is also the order DialogKeywords returns.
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

FormBase *Main(Session &session, const QString &argumentText)
{
    MainModule &m = session.m;
    ReadInstallSettings(m);
    LoadVarGene(m);
    LoadLanguage(m, LanguageDirectory(m));

    DialogKind kind = DialogForKeyword(argumentText);
    if (!session.navigator.has(kind))
        kind = DialogKind::Menu;
    return session.navigator.show(kind);
}
