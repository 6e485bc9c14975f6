/*
 * Parses a velmor-vars command line and dispatches it: the installation and the runner's language
 * are loaded first, the command name is found among options and their values, and the rest is
 * parsed with that command's options plus --user and --help. Without a command, the global options
 * give the main help, the version or a usage error, and "help" prints the main help or one
 * command's usage. Help text is assembled from each Command's fields, with option columns aligned
 * for help2man. Every path ends in Report::finish with the exit code.
 */
#include "cli/VarsTool.h"

#include "cli/VarsSession.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString kProgram = QStringLiteral("velmor-vars");

QCommandLineOption userOption()
{
    // The same option is added to the global parser, to each command that takes --user, and to the
    // help listings.
    return QCommandLineOption({QStringLiteral("u"), QStringLiteral("user")},
                              QStringLiteral("The user to work on (default: the current one)."),
                              QStringLiteral("NAME"));
}

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this help and end."));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("Print the version and end."));
}

// Options as help2man reads them: names and value at the left, the
// description beside them.
QString optionLines(const QList<QCommandLineOption> &options)
{
    // Names of one character get "-", longer ones "--"; the left column is padded to 28
    // characters, and a longer one puts the description on the next line, indented 28 spaces.
    // Example: "  -u, --user NAME" is 18 characters and is padded to 28.
    QString text;
    for (const QCommandLineOption &option : options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QLatin1Char(' ') + option.valueName();
        text += left.size() < 28 ? left.leftJustified(28) : left + QStringLiteral("\n") + QString(28, QLatin1Char(' '));
        text += option.description() + QLatin1Char('\n');
    }
    return text;
}

QString domainLines()
{
    QString text;
    // Each domain's command-line name is padded to 14 characters, then its dialog keyword follows.
    for (const DomainEntry &domain : Catalogue())
        text += QStringLiteral("  %1 %2\n").arg(domain.cliName.leftJustified(14), domain.keyword);
    return text;
}

QString environmentLines()
{
    // The path shown is computed when the help is built, so it reflects VELMOR_WINDIR as set for
    // this run.
    return QStringLiteral("Environment:\n"
                          "  VELMOR_WINDIR             the folder that holds velmor.ini (not on Windows,\n"
                          "                            where it is the Windows directory); default\n"
                          "                            /etc/velmor. velmor.ini is read from\n"
                          "                            %1\n")
        .arg(ShownPath(InstallSettingsPath()));
}

QString mainHelp()
{
    // The command list leaves out entries with an empty summary, and "help" is added by hand since
    // it is handled outside the Commands list.
    QString text = QStringLiteral("Usage: velmor-vars COMMAND [OPTIONS] [ARGUMENTS]\n"
                                  "Shows, sets, regenerates, checks, compares and copies the Velmor settings\n"
                                  "of the users of an installation, as the Variables dialogs do.\n\n"
                                  "Options:\n");
    text += optionLines({userOption(), helpOption(), versionOption()});
    text += QStringLiteral("  Each command takes its own options: velmor-vars help COMMAND.\n\nCommands:\n");
    for (const Command *command : Commands()) {
        if (command->summary.isEmpty())
            continue; // the listing for completion is no command of the help
        text += QStringLiteral("  %1%2\n").arg(command->name.leftJustified(16), command->summary);
    }
    text += QStringLiteral("  %1%2\n").arg(QStringLiteral("help [COMMAND]").leftJustified(16),
                                           QStringLiteral("this help, or a command's usage, options, exit status"));
    text += QStringLiteral("\nDomains, by name or by their dialog's keyword:\n") + domainLines();
    text += QStringLiteral("\n") + environmentLines();
    // kMaxProfileBytes >> 20 turns bytes into whole MiB: a limit of 8 × 1048576 bytes shows 8.
    text += QStringLiteral(
                "\nText output shows control characters escaped (ESC as \\e, others as \\xHH);\n"
                "--json output holds every value exactly.\n"
                "\nExit status:\n"
                "  0  done; check found nothing; diff found no difference\n"
                "  1  check reported something; diff found differences; policy found problems\n"
                "     in the policy file; undo found nothing to put back\n"
                "  2  the command line is wrong (unknown command, domain or option)\n"
                "  3  a value was refused (a key the office locks included), import's file is\n"
                "     no profile, or new-user's folder exists; nothing was written\n"
                "  4  a file or directory could not be read or written (var.ini or a profile\n"
                "     larger than %1 MiB, a var.ini that is no settings file, a user directory\n"
                "     that does not exist included), or leads out of the variables directory\n"
                "  5  write, copy, import, undo: written in part; what was not written is named\n")
                .arg(kMaxProfileBytes >> 20);
    return text;
}

QString commandHelp(const Command &command)
{
    // --user comes first when the command takes it, and --help always last.
    QList<QCommandLineOption> options = command.options;
    if (command.userOption)
        options.prepend(userOption());
    options << helpOption();
    return QStringLiteral("Usage: velmor-vars %1\n%2\n\nOptions:\n%3\nExit status:\n%4")
        .arg(command.synopsis, command.help, optionLines(options), command.exitStatus);
}

// The installation, and the language of the person running the command:
// the x_lang of the current user of velmor.ini, whatever user a command
// works on.
void prepare(VarsSession &s)
{
    // The language is read only when the current user is empty or a valid directory name, so a bad
    // name in velmor.ini cannot pick a file path; the language files are loaded either way.
    ReadInstallSettings(s.m);
    if (s.m.m_sUserName.isEmpty() || IsUserDirectoryName(s.m.m_sUserName))
        LoadLanguageCode(s.m);
    LoadLanguage(s.m, LanguageDirectory(s.m));
}

// The argument that names the command: the first that is no option nor an
// option's value.
qsizetype commandIndex(const QStringList &arguments)
{
    // Options that take a value as the next argument, whose value must be skipped; "--user=ann" is
    // a single argument and is simply passed over.
    static const QStringList valued{"-u",         "--user",    "--against", "--from",   "--to",
                                    "--encoding", "--exclude", "--keys",    "--except", "--since"};
    // Index 0 is the program. Example: "velmor-vars -u ann show general" skips "-u" and "ann" and
    // returns 3, the index of "show".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // After "--" the next argument is the command; with nothing after it there is none.
        if (arg == QLatin1String("--"))
            return i + 1 < arguments.size() ? i + 1 : -1;
        // A lone "-" is no option and is taken as the command.
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            if (valued.contains(arg))
                ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// The commands of the help, for a message that names them.
QString commandNames()
{
    // Only the commands listed in the help are named, so the hidden listing is never suggested.
    QStringList names;
    for (const Command *command : Commands()) {
        if (!command->summary.isEmpty())
            names << command->name;
    }
    return names.join(QStringLiteral(", "));
}

const Command *findCommand(const QString &name)
{
    for (const Command *command : Commands()) {
        if (command->name == name)
            return command;
    }
    return nullptr;
}

// Why the parser refused the line, in the runner's language.
int parseError(VarsSession &s, const QCommandLineParser &parser, const QString &command)
{
    // An unknown option is reported first, named as typed, and tied to the command when there is
    // one.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString &name = unknown.first();
        const QString shown = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        return command.isEmpty() ? s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {shown}))
                                 : s.fail(kExitUsage, s.say(kLabelNotAnOptionOf, {shown, command}));
    }
    // Otherwise the parser's message is taken to be about an option missing its value; the first
    // quoted name in it is shown, or the whole message when nothing is quoted.
    const QRegularExpressionMatch named = QRegularExpression(QStringLiteral("'([^']+)'")).match(parser.errorText());
    return s.fail(kExitUsage, s.say(kLabelOptionNeedsValue, {named.hasMatch() ? named.captured(1) : parser.errorText(),
                                                            command.isEmpty() ? kProgram : command}));
}

int runGlobal(VarsSession &s, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addOptions({userOption(), helpOption(), versionOption()});
    // Reached only when no command was found, so these options are all that can be given.
    if (!parser.parse(arguments))
        return parseError(s, parser, {});
    if (parser.isSet(QStringLiteral("help"))) {
        s.report.block(mainHelp());
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        s.report.line(kProgram + QLatin1Char(' ') + QCoreApplication::applicationVersion());
        return kExitOk;
    }
    // A positional the parser still finds is named as an unknown command; otherwise the command is
    // missing, and both list the valid names.
    if (!parser.positionalArguments().isEmpty())
        return s.fail(kExitUsage, s.say(kLabelUnknownCommand, {parser.positionalArguments().first(), commandNames()}));
    return s.fail(kExitUsage, s.say(kLabelMissingArgument, {commandNames()}));
}

int runHelp(VarsSession &s, const QStringList &topics)
{
    if (topics.isEmpty()) {
        s.report.block(mainHelp());
        return kExitOk;
    }
    if (topics.size() > 1)
        return s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {topics[1]}));
    const Command *command = findCommand(topics.first());
    // The hidden command has no help of its own and is treated as unknown here.
    if (!command || command->summary.isEmpty())
        return s.fail(kExitUsage, s.say(kLabelUnknownCommand, {topics.first(), commandNames()}));
    s.report.block(commandHelp(*command));
    return kExitOk;
}

int run(VarsSession &s, const QStringList &arguments)
{
    prepare(s);
    const qsizetype index = commandIndex(arguments);
    if (index < 0)
        return runGlobal(s, arguments);
    // rest keeps the program name at index 0, which QCommandLineParser::parse expects, and loses
    // only the command name.
    QStringList rest = arguments;
    const QString name = rest.takeAt(index);
    if (name == QLatin1String("help")) {
        // For help, options are dropped and the remaining words are the topics.
        QStringList topics = rest.mid(1);
        topics.removeIf([](const QString &arg) { return arg.startsWith(QLatin1Char('-')); });
        return runHelp(s, topics);
    }
    const Command *command = findCommand(name);
    if (!command)
        return s.fail(kExitUsage, s.say(kLabelUnknownCommand, {name, commandNames()}));

    QCommandLineParser parser;
    parser.addOptions(command->options);
    if (command->userOption)
        parser.addOption(userOption());
    parser.addOption(helpOption());
    // JSON is switched on before parsing so that a parse error is reported in JSON too, but only
    // for commands that have --json and when the literal "--json" appears.
    const bool json = std::any_of(command->options.cbegin(), command->options.cend(),
                                  [](const QCommandLineOption &o) { return o.names().contains(QLatin1String("json")); });
    s.report.setJson(json && rest.contains(QLatin1String("--json")));
    if (!parser.parse(rest))
        return parseError(s, parser, command->name);
    if (parser.isSet(QStringLiteral("help"))) {
        // Help is always plain text, even with --json given.
        s.report.setJson(false);
        s.report.block(commandHelp(*command));
        return kExitOk;
    }
    // A bad --user name ends the run with exit 2 before the command starts, so commands may rely
    // on it being a valid directory name.
    if (command->userOption && parser.isSet(QStringLiteral("user"))
        && !IsUserDirectoryName(parser.value(QStringLiteral("user"))))
        return s.fail(kExitUsage, s.say(kLabelBadUserName, {parser.value(QStringLiteral("user"))}));
    // Set before run so a save can name the previous generation after this command.
    s.command = command->name;
    return command->run(s, parser, parser.positionalArguments());
}

} // namespace

int RunVarsTool(const QStringList &arguments, QTextStream &out, QTextStream &err, QIODevice *bytes)
{
    VarsSession session(out, err, bytes);
    const int code = run(session, arguments);
    // finish receives the code and returns what the process exits with.
    return session.report.finish(code);
}
