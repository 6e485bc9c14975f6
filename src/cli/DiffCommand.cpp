// diff: one user's values against another's or the defaults.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "store/SettingsProfile.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// What every diff report says of what it compared with: a user's name, or
// null for the defaults.
void putComparison(QJsonObject &root, const QJsonValue &against, qsizetype count)
{
    root.insert(QStringLiteral("against"), against);
    // againstDefaults is true exactly when against is null, so a report needs only the one value
    // to say what it compared with.
    root.insert(QStringLiteral("againstDefaults"), against.isNull());
    root.insert(QStringLiteral("count"), count);
}

// Every seat but the one compared with, one line per seat and key.
int diffSeats(VarsSession &s, const QCommandLineParser &parser, const QList<const DomainEntry *> &domains,
              const Seat *there)
{
    if (there) {
        // The seat compared with must be readable first; if it is not, no seat is compared.
        if (const int readCode = s.readable(*there))
            return readCode;
    }
    // true takes Default in as well, as the help's "Default first" says, where copy passes false.
    QList<Seat> seats = s.everySeat(parser, true);
    if (there)
        seats.removeAll(*there);
    const QString thereName = there ? there->name() : s.say(kLabelHeadingDefaults);
    // The first row is the heading; a row is added per seat, domain and differing key.
    QList<QStringList> table{{s.say(kLabelHeadingUserColumn), s.say(kLabelHeadingDomain), s.say(kLabelHeadingKey),
                              s.say(kLabelHeadingValue), thereName}};
    QJsonArray items;
    QJsonArray deviating;
    int failure = kExitOk;
    for (const Seat &seat : std::as_const(seats)) {
        // A seat that cannot be read is named and the others compared all the same.
        QList<DomainDifferences> found;
        int code = s.readable(seat);
        // differences is asked for only once the seat is readable; either failure skips the seat
        // and the others go on.
        if (!code)
            code = s.differences(seat, there, domains, &found);
        if (code) {
            // The largest failing code is kept and returned after the whole report, so an
            // unreadable seat outranks any differences found.
            failure = std::max(failure, code);
            continue;
        }
        bool deviates = false;
        for (const auto &[domain, differences] : std::as_const(found)) {
            for (const ValueDifference &d : differences) {
                table << QStringList{seat.name(), domain->cliName, d.key, d.here, d.there};
                items.append(QJsonObject{{QStringLiteral("user"), seat.name()},
                                         {QStringLiteral("domain"), domain->cliName},
                                         {QStringLiteral("section"), domain->def().writeSection},
                                         {QStringLiteral("key"), d.key},
                                         {QStringLiteral("value"), d.here},
                                         {QStringLiteral("against"), d.there}});
                deviates = true;
            }
        }
        if (deviates)
            deviating.append(seat.name());
    }
    const qsizetype count = items.size();
    // The table is shown only when something differs; the summary line below is written either
    // way.
    if (count)
        s.report.table(table, {}, {0, 0, 0, Report::kRest, 20});
    QJsonObject &root = s.report.root();
    root.insert(QStringLiteral("allUsers"), true);
    putComparison(root, there ? QJsonValue(thereName) : QJsonValue(), count);
    root.insert(QStringLiteral("deviating"), deviating);
    root.insert(QStringLiteral("differences"), items);
    // Counts keys and seats: 5 differing keys spread over 2 seats give the numbers 5 and 2.
    s.report.line(count ? s.say(kLabelSeatDifferences, {QString::number(count), QString::number(deviating.size())})
                        : s.say(kLabelNoDifference));
    if (failure)
        return failure;
    // kExitReported is the "1 differences found" code of the help; 0 means every seat matched.
    return count ? kExitReported : kExitOk;
}

int runDiff(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    int code = kExitOk;
    const QList<const DomainEntry *> domains = s.domainList(args, &code);
    if (domains.isEmpty())
        return code;
    const bool toUser = parser.isSet(QStringLiteral("against"));
    // --against and --against-defaults name two different comparisons, so both together is a usage
    // error.
    if (toUser && parser.isSet(QStringLiteral("against-defaults")))
        return s.fail(kExitUsage, s.say(kLabelNotTogether, {QStringLiteral("--against"), QStringLiteral("--against-defaults")}));
    if (const int optionCode = s.allUsersOptions(parser, QStringLiteral("user")))
        return optionCode;
    const bool everySeat = parser.isSet(QStringLiteral("all-users"));
    // Many seats are held to Default unless told otherwise, one seat to the defaults.
    const bool againstDefaults = parser.isSet(QStringLiteral("against-defaults")) || (!toUser && !everySeat);
    Seat there;
    if (toUser) {
        if (const int nameCode = s.seatNamed(parser.value(QStringLiteral("against")), &there))
            return nameCode;
    }
    if (const int envCode = s.environmentError())
        return envCode;
    if (everySeat)
        return diffSeats(s, parser, domains, againstDefaults ? nullptr : &there);
    // The user compared is the one --user names, through seatOf.
    const Seat here = s.seatOf(parser);
    if (const int readCode = s.readable(here))
        return readCode;
    if (toUser) {
        // The other user is read only after this one, so an unreadable --user is reported first.
        if (const int readCode = s.readable(there))
            return readCode;
    }
    const QString hereName = here.name();
    const QString thereName = toUser ? there.name() : s.say(kLabelHeadingDefaults);
    QList<DomainDifferences> found;
    if (const int loadCode = s.differences(here, toUser ? &there : nullptr, domains, &found))
        return loadCode;
    qsizetype count = 0;
    QJsonArray jsonDomains;
    for (const auto &[domain, differences] : std::as_const(found)) {
        count += differences.size();
        QJsonArray items;
        for (const ValueDifference &d : differences)
            items.append(QJsonObject{{QStringLiteral("key"), d.key},
                                     {QStringLiteral("caption"), d.caption},
                                     {QStringLiteral("here"), d.here},
                                     {QStringLiteral("there"), d.there}});
        // Every domain goes into the JSON, even one with no differences, while the text below
        // skips such a domain.
        jsonDomains.append(QJsonObject{{QStringLiteral("domain"), domain->cliName},
                                       {QStringLiteral("section"), domain->def().writeSection},
                                       {QStringLiteral("differences"), items}});
        if (differences.isEmpty())
            continue;
        // Each domain with differences is headed by its command line name and its section, as
        // "steel [section]".
        s.report.line(QStringLiteral("%1 [%2]").arg(domain->cliName, domain->def().writeSection));
        QList<QStringList> table{{s.say(kLabelHeadingKey), s.say(kLabelHeadingCaption), hereName, thereName}};
        for (const ValueDifference &d : differences)
            table << QStringList{d.key, d.caption, d.here, d.there};
        s.report.table(table, QStringLiteral("  "), {0, Report::kRest, 20, 20});
    }
    QJsonObject &root = s.report.root();
    root.insert(QStringLiteral("user"), hereName);
    putComparison(root, toUser ? QJsonValue(thereName) : QJsonValue(), count);
    root.insert(QStringLiteral("domains"), jsonDomains);
    // The closing line carries the total across all domains, or says there is none.
    s.report.line(count ? s.say(kLabelDifferences, {QString::number(count)}) : s.say(kLabelNoDifference));
    return count ? kExitReported : kExitOk;
}

} // namespace

const Command &DiffCommand()
{
    // The sixth field, true, is userOption: diff takes --user, and completion offers it.
    static const Command command{
        QStringLiteral("diff"),
        QStringLiteral("diff [DOMAIN|all]... [--against USER | --against-defaults] [--all-users [--exclude NAME]...] "
                       "[--json] [--user NAME]"),
        QStringLiteral("keys whose values differ from another user's or the defaults"),
        QStringLiteral("Per domain, the keys whose values differ between the user and another user\n"
                       "(--against) or the defaults (the default): key, caption, value here, value\n"
                       "there. A user directory that does not exist is an error.\n"
                       "--all-users: every seat (Default first) against --against (default: Default)\n"
                       "or the defaults, one line per seat and key; a seat that cannot be read is\n"
                       "named and the others compared."),
        {QCommandLineOption(QStringLiteral("against"), QStringLiteral("The user to compare with."), QStringLiteral("USER")),
         QCommandLineOption(QStringLiteral("against-defaults"),
                            QStringLiteral("Compare with the defaults (the default for one user).")),
         AllUsersOption(QStringLiteral("Every seat: Default and every user directory.")), ExcludeOption(), JsonOption()},
        true,
        QStringLiteral("  0  no difference\n  1  differences found\n  2  the command line is wrong\n"
                       "  4  a file or directory could not be read (--all-users: after the others)\n"),
        runDiff};
    return command;
}
