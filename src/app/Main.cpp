/*
 * Turns the command line into either a terminal answer or a dialog, and runs the start-up loads
 * every dialog relies on. RequestForArguments looks only at arguments beginning with '-',
 * InfoForRequest builds the help and version texts, and UnknownOptionMessage loads the labels so
 * the error is worded in the user's language. For a dialog, Main loads the same state, warns
 * through the message seam when velmor.ini cannot be used, and asks the navigator for the dialog
 * DialogForKeyword picks from the catalogue's keywords or VAbout.
 */
#include "app/Main.h"

#include "dialogs/FormBase.h"
#include "dialogs/Session.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "lang/Messages.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

QString ArgumentText(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

namespace {

const QString kAboutKeyword = QStringLiteral("VAbout");

} // namespace

QStringList DialogKeywords()
{
    QStringList out;
    for (const DomainEntry &domain : Catalogue())
        out << domain.keyword;
    // VAbout always comes last, after the catalogue's keywords.
    return out << kAboutKeyword;
}

DialogKind DialogForKeyword(const QString &argumentText)
{
    for (const DomainEntry &domain : Catalogue()) {
        if (argumentText == domain.keyword)
            return DialogOf(domain.id);
    }
    // A text matching no keyword exactly, e.g. "VAbout x" or "vabout", falls through to the main
    // menu.
    return argumentText == kAboutKeyword ? DialogKind::About : DialogKind::Menu;
}

CommandLineRequest RequestForArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        // Non-option arguments are skipped, so for {word, -x, --help} the answer is the unknown
        // option -x, as it comes first.
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {CommandLineRequest::Kind::Help, {}};
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return {CommandLineRequest::Kind::Version, {}};
        // Any other dash argument, a lone "-" included, is unknown.
        return {CommandLineRequest::Kind::UnknownOption, argument};
    }
    // No dash argument at all: the default Kind::Dialog with an empty option.
    return {};
}

std::optional<QString> InfoForRequest(const CommandLineRequest &request, const QString &version)
{
    if (request.kind == CommandLineRequest::Kind::Version)
        return QStringLiteral("velmor-variables %1\n").arg(version);
    if (request.kind != CommandLineRequest::Kind::Help)
        return std::nullopt;
#ifdef Q_OS_WIN
    const QString settings = QStringLiteral("The installation settings are read from %1.\n")
                                 .arg(QDir::toNativeSeparators(InstallSettingsPath()));
#else
    // Not the value of this run: the manual page is made from this text.
    const QString settings = QStringLiteral(
        "Environment:\n"
        "  VELMOR_WINDIR  the folder of velmor.ini, the installation settings\n"
        "                 (/etc/velmor when it is not set)\n");
#endif
    QString keywords;
    const auto keywordLine = [&keywords](const QString &keyword, const QString &text) {
        // leftJustified pads a keyword to 8 characters without cutting longer ones, so VAbout
        // gives the line "  VAbout   About Velmor Variables".
        keywords += QStringLiteral("  ") + keyword.leftJustified(8) + QLatin1Char(' ') + text + QLatin1Char('\n');
    };
    for (const DomainEntry &domain : Catalogue())
        keywordLine(domain.keyword, domain.helpText());
    keywordLine(kAboutKeyword, QStringLiteral("About Velmor Variables"));
    // With two arguments arg() fills %1 with settings and %2 with keywords, wherever they stand in
    // the text.
    return QStringLiteral(
               "Usage: velmor-variables [KEYWORD]\n"
               "The settings editor of Velmor. Without a keyword it opens the main menu; with\n"
               "one of the keywords below it opens that dialog directly, with any other the\n"
               "main menu. OK writes the dialog's settings to var.ini and to its LISP file.\n"
               "\n"
               "Keywords:\n"
               "%2"
               "\n"
               "Options:\n"
               "  -h, --help     prints this text and ends\n"
               "  -v, --version  prints the version and ends\n"
               "\n"
               "%1"
               "\n"
               "Exit status:\n"
               "  0  the program ended normally\n"
               "  2  an unknown option (an unknown keyword opens the main menu)\n"
               "\n"
               "The same settings from the command line: velmor-vars --help\n")
        .arg(settings, keywords);
}

namespace {

// The three loads every dialog relies on, in start-up's order.
void LoadStartupState(MainModule &m)
{
    ReadInstallSettings(m);
    LoadLanguageCode(m);
    // The language directory is taken from the same MainModule after the first two loads have run
    // on it.
    LoadLanguage(m, LanguageDirectory(m));
}

} // namespace

QString UnknownOptionMessage(MainModule &m, const QString &option)
{
    LoadStartupState(m);
    return MessageText(m, kLabelUnknownStartOption, {option});
}

std::optional<QString> InstallSettingsProblem(MainModule &m)
{
    const QString file = InstallSettingsPath();
    const QFileInfo info(file);
    const QString shown = QDir::toNativeSeparators(file);
    // A readable regular file is no problem; anything else at the path, a folder for instance,
    // counts as unreadable, and only a missing path gets the missing-file text.
    if (info.isFile() && info.isReadable())
        return std::nullopt;
    if (info.exists())
        return MessageText(m, kLabelInstallSettingsUnreadable, {shown});
    QString text = MessageText(m, kLabelInstallSettingsMissing, {shown});
#ifndef Q_OS_WIN
    // The folder used when VELMOR_WINDIR is not set.
    text += QLatin1Char(' ') + MessageText(m, kLabelInstallSettingsFolder, {QStringLiteral("/etc/velmor")});
#endif
    return text;
}

FormBase *Main(Session &session, const QString &argumentText)
{
    MainModule &m = session.m;
    // The labels are loaded before the check below, so its message is worded in the loaded
    // language.
    LoadStartupState(m);
    // Said before the dialog opens, which it still does: without the file
    // every caption would be blank with no word of why.
    if (const auto problem = InstallSettingsProblem(m)) {
        session.messages.show(nullptr, *problem, MessageText(m, kLabelInstallSettingsTitle),
                              MessageSeam::Icon::Warning);
    }
    return session.navigator.show(DialogForKeyword(argumentText));
}
