// write: the LISP files regenerated from var.ini.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "store/OfficePolicy.h"

#include <QCommandLineParser>

namespace {

int runWrite(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    QList<const DomainEntry *> domains;
    if (const int code = s.oneDomainOrAll(args, &domains))
        return code;
    if (const int optionCode = s.allUsersOptions(parser, QStringLiteral("user")))
        return optionCode;
    const bool everySeat = parser.isSet(QStringLiteral("all-users"));
    if (const int envCode = s.environmentError())
        return envCode;
    const QList<Seat> seats = everySeat ? s.everySeat(parser, true) : QList<Seat>{s.seatOf(parser)};
    // Every domain of a seat read first: a var.ini that cannot be read must
    // not leave some LISP files rewritten with defaults before that shows.
    QList<VarsSession::Plan> plans;
    for (const Seat &seat : std::as_const(seats)) {
        VarsSession::Plan plan{seat, {}, s.readable(seat), 0};
        for (const DomainEntry *domain : domains) {
            if (plan.failure)
                break;
            DomainState state;
            plan.failure = s.load(seat, domain->def(), &state);
            // What var.ini holds before is the seat's own, the policy aside, so
            // that a dry run names the keys the office's values change.
            const DomainState stored =
                plan.failure ? state : StateFromValues(LoadStoredDomain(s.at(seat), domain->def()));
            plan.changes << SeatChange{domain, stored, state};
        }
        plans << plan;
    }
    return s.writePlans(plans, parser.isSet(QStringLiteral("dry-run")), everySeat);
}

} // namespace

const Command &WriteCommand()
{
    static const Command command{
        QStringLiteral("write"),
        QStringLiteral("write [DOMAIN|all] [--all-users [--exclude NAME]...] [--dry-run] [--json] [--user NAME]"),
        QStringLiteral("regenerates the LISP files from var.ini"),
        QStringLiteral("Writes the LISP files (all domains', or DOMAIN's) and var.ini from var.ini:\n"
                       "a new user, a lost or damaged file. Each file is said written or unchanged.\n"
                       "The keys the office's policy locks take its values: --all-users brings\n"
                       "every seat in line with the policy.\n"
                       "--all-users: the shared user and every user directory; a folder that\n"
                       "is no user's name is named and skipped; --exclude leaves out a folder."),
        {DryRunOption(), JsonOption(),
         AllUsersOption(QStringLiteral("The shared user and every user directory of the variables directory.")),
         ExcludeOption()},
        true,
        QStringLiteral("  0  written (or, with --dry-run, shown)\n  2  the command line is wrong\n"
                       "  4  a file or directory could not be read or written\n"
                       "  5  written in part; each user or domain not written is named\n"),
        runWrite};
    return command;
}
