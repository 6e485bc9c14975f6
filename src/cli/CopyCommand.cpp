// copy: one user's values into others, through the field rules.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "store/SettingsProfile.h"

#include <QCommandLineParser>

namespace {

int runCopy(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    int code = kExitOk;
    // When no domain comes back, the code domainList left in code is returned as is.
    const QList<const DomainEntry *> domains = s.domainList(args, &code);
    if (domains.isEmpty())
        return code;
    const bool toAll = parser.isSet(QStringLiteral("all-users"));
    if (!parser.isSet(QStringLiteral("from")))
        return s.fail(kExitUsage, s.say(kLabelMissingArgument, {QStringLiteral("--from USER")}));
    if (const int optionCode = s.allUsersOptions(parser, QStringLiteral("to")))
        return optionCode;
    // --to and --all-users may both be given; the listed targets are then replaced by every seat
    // at the --all-users step below.
    if (!parser.isSet(QStringLiteral("to")) && !toAll)
        return s.fail(kExitUsage, s.say(kLabelMissingArgument, {QStringLiteral("--to USER, --all-users")}));
    KeyChoice keys;
    if (const int keysCode = s.keyChoice(parser, domains, &keys))
        return keysCode;
    Seat from;
    if (const int nameCode = s.seatNamed(parser.value(QStringLiteral("from")), &from))
        return nameCode;
    QList<Seat> targets;
    // Each --to is resolved in order: the first bad name ends the command, and a user named twice
    // is kept once by Seat's equality.
    for (const QString &name : parser.values(QStringLiteral("to"))) {
        Seat target;
        if (const int nameCode = s.seatNamed(name, &target))
            return nameCode;
        if (!targets.contains(target))
            targets << target;
    }
    // The environment is checked only after the names, so command line mistakes are reported
    // first.
    if (const int envCode = s.environmentError())
        return envCode;
    // false leaves Default out of every seat, so Default is a target only when --to names it.
    if (toAll)
        targets = s.everySeat(parser, false);
    // Taken before the source is removed, to tell apart "the source was the only target" from
    // "there was no target at all": --from ana --to ana gives [ana], named true, then an empty
    // list and kLabelOnlySource.
    const bool named = !targets.isEmpty();
    targets.removeAll(from);
    if (targets.isEmpty()) {
        s.report.message(named ? s.say(kLabelOnlySource, {from.name()})
                               : s.say(kLabelNoUserToCopyTo, {ShownPath(s.m.m_sVarPath)}));
        return kExitOk;
    }

    // The source must be readable before any of its domains is loaded; a failure ends the command
    // before any target is judged.
    if (const int readCode = s.readable(from))
        return readCode;
    QList<QPair<const DomainEntry *, QList<StoredValue>>> source;
    for (const DomainEntry *domain : domains) {
        DomainState state;
        if (const int loadCode = s.load(from, domain->def(), &state))
            return loadCode;
        // Only the keys chosen: the others keep each target's value, and a
        // domain left without any is not written.
        const QList<StoredValue> values = keys.of(SavedValues(domain->def(), state));
        // With --keys or --except only the chosen saved values remain; a domain left with none is
        // not put into source and so not written.
        if (!values.isEmpty())
            source << qMakePair(domain, values);
    }
    // Every target judged before anything is written: a value refused for one
    // is refused for all, and then nothing is written.
    QList<VarsSession::Plan> plans;
    QStringList refusals;
    for (const Seat &target : std::as_const(targets)) {
        // The plan's failure starts as the target's readability code; once nonzero, no more of
        // that target's domains are loaded, yet the plan is still handed to writePlans.
        VarsSession::Plan plan{target, {}, s.readable(target), 0};
        MainModule there = s.at(target);
        for (const auto &[domain, values] : std::as_const(source)) {
            if (plan.failure)
                break;
            DomainState state;
            plan.failure = s.load(target, domain->def(), &state);
            // Before and after start equal; TakeValues changes only after, so the change holds
            // both the old and the new state.
            SeatChange change{domain, state, state};
            // Refusals are gathered across every target and domain rather than stopping at the
            // first, so all of them can be named together.
            refusals << TakeValues(there, domain->def(), change.after, values);
            plan.changes << change;
        }
        plans << plan;
    }
    // One refusal for any target returns here, before anything is written, so no target gets a
    // partial copy.
    if (!refusals.isEmpty())
        return s.refused(refusals);
    s.report.root().insert(QStringLiteral("from"), from.name());
    return s.writePlans(plans, parser.isSet(QStringLiteral("dry-run")), true);
}

} // namespace

const Command &CopyCommand()
{
    static const Command command{
        QStringLiteral("copy"),
        QStringLiteral("copy --from USER (--to USER... | --all-users [--exclude NAME]...) [DOMAIN|all]...\n"
                       "       [--keys KEY,... | --except KEY,...] [--dry-run] [--json]"),
        QStringLiteral("one user's values into others, through the field rules"),
        QStringLiteral("Takes the domains' values of one user into others through the field rules\n"
                       "and writes their files. Every target is judged first: one refused value\n"
                       "writes nothing. --all-users: every user directory but the source's (not\n"
                       "Default, which is a target only with --to); a folder whose name is no\n"
                       "user's is named and skipped; --exclude leaves out a folder. --keys takes\n"
                       "only those keys, --except all but those: the others keep the target's value."),
        {QCommandLineOption(QStringLiteral("from"), QStringLiteral("The user whose values to copy."), QStringLiteral("USER")),
         QCommandLineOption(QStringLiteral("to"), QStringLiteral("A user to copy to (repeatable)."), QStringLiteral("USER")),
         AllUsersOption(QStringLiteral("Every user directory but the source's.")), ExcludeOption(), KeysOption(),
         ExceptOption(),
         DryRunOption(), JsonOption()},
        false,
        QStringLiteral("  0  written (or, with --dry-run, shown)\n  2  the command line is wrong\n"
                       "  3  a value was refused; nothing was written\n"
                       "  4  a file or directory could not be read or written\n"
                       "  5  written in part; each user not written is named\n"),
        runCopy};
    return command;
}
