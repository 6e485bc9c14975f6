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
    if (const int optionCode = s.allUsersOptions(parser, QStringLiteral("user")))
        return optionCode;
    const bool everySeat = parser.isSet(QStringLiteral("all-users"));
    const QString file = args[0];
    if (const int envCode = s.environmentError())
        return envCode;
    const Seat one = s.seatOf(parser);
    if (!everySeat) {
        if (const int readCode = s.readable(one))
            return readCode;
    }
    QList<const DomainDef *> defs;
    for (const DomainEntry &domain : Catalogue())
        defs << &domain.def();
    MainModule reader = s.at(everySeat ? Seat{} : one);
    const ProfileContents profile = ReadEditedProfile(reader, file, defs);
    if (!profile.exists)
        return s.fail(kExitFile, s.say(kLabelCannotRead, {ShownPath(file), s.say(kLabelErrNoEntry)}));
    if (profile.error)
        return s.fail(kExitFile, s.outcomeText(ProfileReadFailure(file, profile.error)));
    if (!profile.problems.isEmpty())
        return s.refused(profile.problems);
    // The profile's sections with their domains; --keys and --except judged
    // against the domains the profile holds.
    QList<QPair<const DomainEntry *, QList<StoredValue>>> sections;
    for (const ProfileSection &section : profile.sections) {
        for (const DomainEntry &d : Catalogue())
            if (&d.def() == section.def)
                sections << qMakePair(&d, section.values);
    }
    QList<const DomainEntry *> held;
    for (const auto &section : std::as_const(sections))
        held << section.first;
    KeyChoice keys;
    if (const int keysCode = s.keyChoice(parser, held, &keys))
        return keysCode;

    // Every seat judged before anything is written: a value refused for one
    // is refused for all, and then nothing is written.
    const QList<Seat> seats = everySeat ? s.everySeat(parser, true) : QList<Seat>{one};
    QStringList refusals;
    const OfficePolicy policy = ReadOfficePolicy(reader); // a key it locks keeps the office's value
    QList<VarsSession::Plan> plans;
    for (const Seat &seat : seats) {
        VarsSession::Plan plan{seat, {}, everySeat ? s.readable(seat) : kExitOk, 0};
        MainModule here = s.at(seat);
        for (const auto &[domain, values] : std::as_const(sections)) {
            const QList<StoredValue> taken = keys.of(values);
            if (plan.failure || taken.isEmpty())
                continue;
            DomainState state;
            plan.failure = s.load(seat, domain->def(), &state);
            SeatChange change{domain, state, state};
            refusals << TakeValues(here, domain->def(), change.after, taken, &policy);
            plan.changes << change;
        }
        if (!everySeat && plan.failure)
            return plan.failure;
        plans << plan;
    }
    if (!refusals.isEmpty())
        return s.refused(refusals);
    return s.writePlans(plans, parser.isSet(QStringLiteral("dry-run")), everySeat);
}

} // namespace

const Command &ImportCommand()
{
    static const Command command{
        QStringLiteral("import"),
        QStringLiteral("import FILE [--user NAME | --all-users [--exclude NAME]...] [--keys KEY,... | --except KEY,...]\n"
                       "       [--dry-run] [--json]"),
        QStringLiteral("takes a profile's values into the user's settings"),
        QStringLiteral("Takes a profile's values into the user's settings and LISP files, each judged\n"
                       "as set judges a typed one; a key the profile does not hold keeps its value.\n"
                       "A refused value or a file that is no profile is reported with its line and\n"
                       "nothing is written; so is a key the office's policy locks at another value.\n"
                       "The profile may be windows-1252 (as export writes it),\n"
                       "UTF-8 with or without byte-order mark, or UTF-16 with byte-order mark.\n"
                       "--all-users: the shared user and every user directory, as write takes them;\n"
                       "every one is judged first. --keys takes only those keys of the profile,\n"
                       "--except all but those."),
        {DryRunOption(), JsonOption(),
         AllUsersOption(QStringLiteral("The shared user and every user directory of the variables directory.")),
         ExcludeOption(), KeysOption(), ExceptOption()},
        true,
        QStringLiteral("  0  written (or, with --dry-run, shown)\n  2  the command line is wrong\n"
                       "  3  a value was refused, or the file is no profile; nothing was written\n"
                       "  4  a file or directory could not be read or written\n"
                       "  5  written in part; each user or domain not written is named\n"),
        runImport};
    return command;
}
