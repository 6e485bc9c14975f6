// import: a profile's values into a user's settings.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "store/OfficePolicy.h"
#include "store/SettingsProfile.h"

#include <QCommandLineParser>

#include <cerrno>

namespace {

int runImport(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    if (args.isEmpty())
        return s.fail(kExitUsage, s.say(kLabelMissingArgument, {QStringLiteral("FILE")}));
    if (args.size() > 1)
        return s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {args[1]}));
    const QString file = args[0];
    if (const int envCode = s.environmentError())
        return envCode;
    const Seat seat = s.seatOf(parser);
    if (const int readCode = s.readable(seat))
        return readCode;
    QList<const DomainDef *> defs;
    for (const DomainEntry &domain : Catalogue())
        defs << &domain.def();
    MainModule here = s.at(seat);
    const ProfileContents profile = ReadEditedProfile(here, file, defs);
    if (!profile.exists)
        return s.fail(kExitFile, s.say(kLabelCannotRead, {ShownPath(file), s.say(kLabelErrNoEntry)}));
    if (profile.error)
        return s.fail(kExitFile, s.outcomeText(ProfileReadFailure(file, profile.error)));
    if (!profile.problems.isEmpty())
        return s.refused(profile.problems);
    QStringList refusals;
    const OfficePolicy policy = ReadOfficePolicy(here); // a key it locks keeps the office's value
    VarsSession::Plan plan{seat, {}, kExitOk, 0};
    for (const ProfileSection &section : profile.sections) {
        const DomainEntry *domain = nullptr;
        for (const DomainEntry &d : Catalogue())
            if (&d.def() == section.def)
                domain = &d;
        DomainState state;
        if (const int loadCode = s.load(seat, *section.def, &state))
            return loadCode;
        SeatChange change{domain, state, state};
        refusals << TakeValues(here, *section.def, change.after, section.values, &policy);
        plan.changes << change;
    }
    if (!refusals.isEmpty())
        return s.refused(refusals);
    QList<VarsSession::Plan> plans{plan};
    return s.writePlans(plans, parser.isSet(QStringLiteral("dry-run")), false);
}

} // namespace

const Command &ImportCommand()
{
    static const Command command{
        QStringLiteral("import"),
        QStringLiteral("import FILE [--dry-run] [--json] [--user NAME]"),
        QStringLiteral("takes a profile's values into the user's settings"),
        QStringLiteral("Takes a profile's values into the user's settings and LISP files, each judged\n"
                       "as set judges a typed one; a key the profile does not hold keeps its value.\n"
                       "A refused value or a file that is no profile is reported with its line and\n"
                       "nothing is written; so is a key the office's policy locks at another value.\n"
                       "The profile may be windows-1252 (as export writes it),\n"
                       "UTF-8 with or without byte-order mark, or UTF-16 with byte-order mark."),
        {DryRunOption(), JsonOption()},
        true,
        QStringLiteral("  0  written (or, with --dry-run, shown)\n  2  the command line is wrong\n"
                       "  3  a value was refused, or the file is no profile; nothing was written\n"
                       "  4  a file or directory could not be read or written\n"
                       "  5  written in part; each domain not written is named\n"),
        runImport};
    return command;
}
