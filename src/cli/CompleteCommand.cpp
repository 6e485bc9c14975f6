// The listing the bash completion asks for: commands, options, domains,
// keys and users, one a line. Not in the help: it is for the shell.

#include "cli/VarsSession.h"
#include "lang/Messages.h"

#include <QCommandLineParser>

namespace {

int runComplete(VarsSession &s, const QCommandLineParser &, const QStringList &args)
{
    // A missing first argument gives an empty string, which matches no branch and ends in
    // kExitUsage.
    const QString what = args.value(0);
    QStringList words;
    if (what == QLatin1String("commands")) {
        // Commands with an empty summary, as __complete's own is, are left out; help is not a
        // Command here and is added by hand.
        for (const Command *command : Commands())
            if (!command->summary.isEmpty())
                words << command->name;
        words << QStringLiteral("help");
    } else if (what == QLatin1String("options")) {
        for (const Command *command : Commands()) {
            // Only the command named by the second argument is listed; an unknown or missing name
            // lists nothing and still exits 0.
            if (command->name != args.value(1))
                continue;
            for (const QCommandLineOption &option : command->options)
                words << QStringLiteral("--") + option.names().constLast();
            if (command->userOption)
                words << QStringLiteral("--user");
            words << QStringLiteral("--help");
        }
    } else if (what == QLatin1String("domains")) {
        for (const DomainEntry &domain : Catalogue())
            words << domain.cliName;
    } else if (what == QLatin1String("keys")) {
        if (const DomainEntry *domain = FindDomain(args.value(1))) {
            for (const VarDef &var : domain->def().vars)
                if (!words.contains(var.iniKey()))
                    words << var.iniKey();
        }
    } else if (what == QLatin1String("users")) {
        // Users are listed only when the environment checks out; otherwise the listing is empty
        // and the exit code is still 0.
        if (s.environmentError() == kExitOk) {
            // Folders userSeats passes over are collected here only to be dropped: completion
            // offers real users alone.
            QStringList skipped;
            words << QStringLiteral("Default");
            for (const Seat &seat : s.userSeats(&skipped))
                words << seat.name();
        }
    } else {
        return kExitUsage;
    }
    for (const QString &word : std::as_const(words))
        s.report.line(word);
    return kExitOk;
}

} // namespace

const Command &CompleteCommand()
{
    // The empty third field is the summary that keeps this command out of the commands listing;
    // false is the userOption flag the options branch reads.
    static const Command command{
        QStringLiteral("__complete"),
        QStringLiteral("__complete commands|options COMMAND|domains|keys DOMAIN|users"),
        {},
        QStringLiteral("Lists words for the shell's completion, one a line."),
        {},
        false,
        QStringLiteral("  0  listed\n"),
        runComplete};
    return command;
}
