// users: the seats, each with its language and how far it strays.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "store/OfficePolicy.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The general domain's key that holds the language.
const QString kLanguageKey = QStringLiteral("x_lang");

// The language a seat's General settings name (as a save would write it).
int seatLanguage(VarsSession &s, const Seat &seat, QString *language)
{
    // If several saved values match, the last wins; with none, language keeps what the caller
    // passed in.
    const DomainEntry *general = FindDomain(QStringLiteral("general"));
    DomainState state;
    if (const int code = s.load(seat, general->def(), &state))
        return code;
    for (const StoredValue &value : SavedValues(general->def(), state)) {
        if (value.key.compare(kLanguageKey, Qt::CaseInsensitive) == 0)
            *language = value.value;
    }
    return kExitOk;
}

// How many keys of the seat's files hold another value than the office
// locks, as a save would write them.
int policyDifferences(VarsSession &s, const OfficePolicy &policy, const Seat &seat,
                      const QList<const DomainEntry *> &domains, qsizetype *count)
{
    *count = 0;
    for (const DomainEntry *domain : domains) {
        const DomainDef &def = domain->def();
        if (policy.entriesOf(def).isEmpty())
            continue;
        const DomainValues stored = LoadStoredDomain(s.at(seat), def);
        if (!stored.error())
            return s.failOutcome(stored.error());
        DomainValues locked = stored;
        ApplyOfficePolicy(policy, locked);
        *count += CompareValues(def, SavedValues(def, StateFromValues(stored)),
                                SavedValues(def, StateFromValues(locked)))
                      .size();
    }
    return kExitOk;
}

// Sum of differing keys over all compared domains.
qsizetype total(const QList<DomainDifferences> &found)
{
    qsizetype count = 0;
    for (const DomainDifferences &domain : found)
        count += domain.differences.size();
    return count;
}

// The policy is read once for every seat. Seats come Default first, so the shared seat is read
// before any user; each later seat is compared with it only if it was readable. If --exclude
// leaves out Default, sharedRead stays false and no seat gets a fromDefault count.
int runUsers(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    if (!args.isEmpty())
        return s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {args.first()}));
    if (const int envCode = s.environmentError())
        return envCode;
    QList<const DomainEntry *> domains;
    for (const DomainEntry &domain : Catalogue())
        domains << &domain;
    // A policy that cannot be read fails every load: said once, nothing listed.
    const OfficePolicy policy = ReadOfficePolicy(s.m);
    if (!policy.error)
        return s.failOutcome(policy.error);
    const Seat shared;
    const QList<Seat> seats = s.everySeat(parser, true);
    bool sharedRead = false;
    int failure = kExitOk;
    QList<QStringList> table{
        {s.say(kLabelHeadingUserColumn), s.say(kLabelHeadingLanguage), s.say(kLabelHeadingFromDefault),
         s.say(kLabelHeadingFromPolicy)}};
    QJsonArray users;
    for (const Seat &seat : seats) {
        // A seat that cannot be read is named (its error) and listed; the others all the same.
        QString language;
        QList<DomainDifferences> found;
        // Readable, then language, then differences, then policy: each step runs only if the ones
        // before it succeeded.
        int code = s.readable(seat);
        if (!code)
            code = seatLanguage(s, seat, &language);
        if (seat == shared)
            sharedRead = !code;
        else if (!code && sharedRead)
            code = s.differences(seat, &shared, domains, &found);
        qsizetype fromPolicy = 0;
        if (!code)
            code = policyDifferences(s, policy, seat, domains, &fromPolicy);
        QJsonObject json{{QStringLiteral("user"), seat.name()}};
        // The shared seat counts as compared with itself, with an empty found, which gives 0.
        const bool compared = !code && (seat == shared || sharedRead);
        if (code) {
            json.insert(QStringLiteral("error"), code);
            // The exit status is the highest error code among the seats, and the listing goes on
            // past a failing seat.
            failure = std::max(failure, code);
        }
        // A failed seat gets null members in JSON and "-" cells in the text.
        json.insert(QStringLiteral("language"), code ? QJsonValue() : QJsonValue(language));
        json.insert(QStringLiteral("fromDefault"), compared ? QJsonValue(total(found)) : QJsonValue());
        json.insert(QStringLiteral("fromPolicy"), code ? QJsonValue() : QJsonValue(fromPolicy));
        users.append(json);
        table << QStringList{seat.name(), code ? QStringLiteral("-") : language,
                             compared ? QString::number(total(found)) : QStringLiteral("-"),
                             code ? QStringLiteral("-") : QString::number(fromPolicy)};
    }
    // No column is capped, so no cell is cut.
    s.report.table(table, {}, {0, 0, 0, 0});
    // The count covers every listed seat, the shared one included.
    s.report.line(s.say(kLabelUserCount, {QString::number(seats.size())}));
    s.report.root().insert(QStringLiteral("policy"), policy.exists);
    s.report.root().insert(QStringLiteral("users"), users);
    return failure;
}

} // namespace

// Unlike other commands, --exclude here needs no --all-users: every seat is always listed.
const Command &UsersCommand()
{
    static const Command command{
        QStringLiteral("users"),
        QStringLiteral("users [--exclude NAME]... [--json]"),
        QStringLiteral("the seats: language, keys that differ from Default and the policy"),
        QStringLiteral("Lists the seats, Default first, then every user directory: each with its\n"
                       "language (x_lang of general), how many keys of all domains differ from\n"
                       "Default's and how many of its files' values differ from those the office\n"
                       "policy locks. A seat that cannot be read is listed with \"-\" and its error\n"
                       "named; a folder whose name is no user's is named and skipped."),
        {QCommandLineOption(QStringLiteral("exclude"), QStringLiteral("Leave out this folder, no seat (repeatable)."),
                            QStringLiteral("NAME")),
         JsonOption()},
        false,
        QStringLiteral("  0  listed\n  2  the command line is wrong\n"
                       "  4  a seat could not be read (the others are listed), or the policy\n"),
        runUsers};
    return command;
}
