// check: what a dialog would change or refuse, and damaged files.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileReader.h"
#include "platform/TextCodec.h"
#include "store/OfficePolicy.h"
#include "store/SeatChecks.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Each problem becomes an object with kind, message and value; key is added only when set, line
// only when above 0 and result only when set, so readers must expect those three to be absent.
QJsonArray jsonProblems(const QList<StoredProblem> &problems)
{
    QJsonArray items;
    for (const StoredProblem &p : problems) {
        QJsonObject item{{QStringLiteral("kind"), p.kind}, {QStringLiteral("message"), p.message}};
        if (!p.key.isEmpty())
            item.insert(QStringLiteral("key"), p.key);
        if (p.line > 0)
            item.insert(QStringLiteral("line"), p.line);
        item.insert(QStringLiteral("value"), p.value);
        if (!p.result.isEmpty())
            item.insert(QStringLiteral("result"), p.result);
        items.append(item);
    }
    return items;
}

// Whether a LISP file that is not what a save of state writes differs from
// it only on lines of keys the office locks: then its reason is the policy,
// not a hand's edit. Returns those keys (none: another reason).
QStringList keysAgainstPolicy(const OfficePolicy &policy, const DomainDef &def, const DomainState &state,
                              const QByteArray &current)
{
    // The file is decoded as ANSI and split at CRLF; expected lines are looked up anywhere in it,
    // so only missing lines count, not their order or extra ones.
    const QStringList lines = DecodeAnsi(current).split(QStringLiteral("\r\n"));
    QStringList keys;
    bool other = false;
    for (qsizetype row = 0; row < def.vars.size(); ++row) {
        const VarDef &var = def.vars[row];
        if (!var.saved)
            continue;
        for (const QString &line : LispLinesFor(var, state[row])) {
            if (lines.contains(line))
                continue;
            // A missing line of a locked key records that key once; a missing line of an unlocked
            // key marks another reason.
            if (policy.locks(def, row) && !keys.contains(var.iniKey()))
                keys << var.iniKey();
            else if (!policy.locks(def, row))
                other = true;
        }
    }
    // Example: if lines of a locked key A and an unlocked key B are both missing, the result is
    // empty; if only A's lines are missing, it is {A}. Nothing missing also gives an empty list.
    return other ? QStringList() : keys;
}

// The policy file's own problems under its heading.
void reportPolicyProblems(VarsSession &s, const QStringList &policyProblems)
{
    // Nothing is printed, not even the heading, when the policy has no problems.
    if (policyProblems.isEmpty())
        return;
    s.report.line(s.say(kLabelPolicyHeading, {ShownPath(OfficePolicyPath(s.m))}));
    for (const QString &problem : policyProblems)
        s.report.line(QStringLiteral("  ") + problem);
}

// One seat's report, its members put in json; *count: what it found, the
// policy's problems given included.
int checkSeat(VarsSession &s, const Seat &seat, const QList<const DomainEntry *> &domains, const OfficePolicy &policy,
              const QStringList &policyProblems, QJsonObject *json, qsizetype *countFound)
{
    // A nonzero code from seatExists ends this seat before anything is written to json or the
    // count.
    if (const int seatCode = s.seatExists(seat))
        return seatCode;
    qsizetype &count = *countFound;
    const QString file = s.varIni(seat);
    MainModule here = s.at(seat);
    // Through the user's folder: never a link out of it.
    const ProfileBytes iniBytes = ReadSeatVarIni(here);
    const ProfileListing listing = ListProfile(iniBytes);
    // A listing error ends the seat with kExitFile before any domain is checked.
    if (listing.error)
        return s.fail(kExitFile, s.outcomeText(ProfileReadFailure(file, listing.error)));

    const QList<StoredProblem> fileWide =
        NoSettingsFileProblems(s.m, file, listing)
        + VarIniShapeProblems(s.m, file, s.seatBytes(seat, QStringLiteral("var.ini")));
    // The count starts from the file-wide problems and then takes the policy problems given; from
    // checkSeats that list is empty, as they are reported once there.
    count = fileWide.size();
    for (const StoredProblem &p : fileWide)
        s.report.line(p.message);
    reportPolicyProblems(s, policyProblems);
    count += policyProblems.size();
    QJsonArray jsonDomains;
    for (const DomainEntry *domain : domains) {
        const DomainDef &def = domain->def();
        QList<StoredProblem> problems = StoredValueProblems(here, def) + StoredLineProblems(here, def, listing);
        DomainState state;
        // A domain whose state cannot be loaded ends the whole seat with that code, leaving later
        // domains unchecked and json without the fields set below.
        if (const int loadCode = s.load(seat, def, &state))
            return loadCode;
        // The domain counts as stored when any section line matches its read section, ignoring
        // case.
        const bool sectionStored = std::any_of(listing.lines.cbegin(), listing.lines.cend(), [&def](const ProfileLine &line) {
            return line.kind == ProfileLine::Section && line.section.compare(def.readSection, Qt::CaseInsensitive) == 0;
        });
        QList<DomainState> states{state};
        const DomainState defaults = DefaultState(here, def);
        // The defaults become a second state for the LISP check only when their saved values equal
        // the loaded state's.
        if (SavedValues(def, defaults) == SavedValues(def, state))
            states << defaults;
        const QByteArray lispBytes = s.seatBytes(seat, def.lispFile);
        QList<StoredProblem> lispProblems =
            LispFileProblems(s.m, def, states, s.lispFile(seat, def), lispBytes, sectionStored);
        // What var.ini and the LISP file hold against what the office sets.
        if (sectionStored) {
            const DomainState stored = StateFromValues(LoadStoredDomain(here, def));
            for (const LockedChange &locked : LockedChanges(policy, def, stored))
                problems << StoredProblem{QStringLiteral("policy-value"), locked.key, 0, locked.value, locked.office,
                                          s.say(kLabelIniAgainstPolicy, {locked.key, locked.value, locked.office})};
        }
        for (StoredProblem &p : lispProblems) {
            // Only a lisp-differs problem is looked at again, against the loaded state and not the
            // defaults; when every differing line belongs to locked keys, it becomes lisp-policy
            // and its message names those keys joined by commas.
            const QStringList keys =
                p.kind == QLatin1String("lisp-differs") ? keysAgainstPolicy(policy, def, state, lispBytes) : QStringList();
            if (keys.isEmpty())
                continue;
            p.kind = QStringLiteral("lisp-policy");
            p.message = s.say(kLabelLispAgainstPolicy, {ShownPath(s.lispFile(seat, def)), keys.join(QStringLiteral(", "))});
        }
        problems += lispProblems;
        // Every domain goes into json, even without problems, but only domains with problems get a
        // heading in the text report.
        count += problems.size();
        jsonDomains.append(QJsonObject{{QStringLiteral("domain"), domain->cliName},
                                       {QStringLiteral("section"), def.writeSection},
                                       {QStringLiteral("problems"), jsonProblems(problems)}});
        if (!problems.isEmpty()) {
            s.report.line(QStringLiteral("%1 [%2]").arg(domain->cliName, def.writeSection));
            for (const StoredProblem &p : std::as_const(problems))
                s.report.line(QStringLiteral("  ") + p.message);
        }
    }
    // The seat's problems field holds only the file-wide ones; policy problems go under
    // policyProblems and domain problems under domains.
    json->insert(QStringLiteral("user"), seat.name());
    json->insert(QStringLiteral("varIni"), ShownPath(file));
    json->insert(QStringLiteral("count"), count);
    json->insert(QStringLiteral("problems"), jsonProblems(fileWide));
    json->insert(QStringLiteral("policyProblems"), QJsonArray::fromStringList(policyProblems));
    json->insert(QStringLiteral("domains"), jsonDomains);
    s.report.line(count ? s.say(kLabelProblemsFound, {QString::number(count)}) : s.say(kLabelNoProblem));
    // Any problem, the given policy problems included, makes the seat's status kExitReported.
    return count ? kExitReported : kExitOk;
}

// Every seat under its heading, the policy's own problems once before them;
// a seat that cannot be read is named and the others checked all the same.
int checkSeats(VarsSession &s, const QCommandLineParser &parser, const QList<const DomainEntry *> &domains,
               const OfficePolicy &policy, const QStringList &policyProblems)
{
    // Printed once, ahead of every seat heading; each seat is then given an empty list.
    reportPolicyProblems(s, policyProblems);
    const QList<Seat> seats = s.everySeat(parser, true);
    QJsonArray jsonSeats;
    qsizetype reported = 0;
    // Policy problems alone already make the status kExitReported.
    int worst = policyProblems.isEmpty() ? kExitOk : kExitReported;
    for (const Seat &seat : seats) {
        s.report.line(s.say(kLabelHeadingUser, {seat.name()}));
        QJsonObject json{{QStringLiteral("user"), seat.name()}};
        qsizetype count = 0;
        const int code = checkSeat(s, seat, domains, policy, {}, &json, &count);
        // reported counts seats with any nonzero code, failures included; the error field is added
        // only for codes other than kExitReported.
        if (code != kExitOk) {
            ++reported;
            if (code != kExitReported)
                json.insert(QStringLiteral("error"), code);
        }
        // The highest code wins: seats ending with 1 and 4 give 4.
        worst = std::max(worst, code);
        jsonSeats.append(json);
    }
    QJsonObject &root = s.report.root();
    root.insert(QStringLiteral("allUsers"), true);
    root.insert(QStringLiteral("policyProblems"), QJsonArray::fromStringList(policyProblems));
    root.insert(QStringLiteral("reported"), reported);
    root.insert(QStringLiteral("seats"), jsonSeats);
    s.report.line(reported ? s.say(kLabelSeatsReported, {QString::number(reported), QString::number(seats.size())})
                           : s.say(kLabelNoProblem));
    return worst;
}

int runCheck(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    QList<const DomainEntry *> domains;
    // Checks run in this order: the domain argument, the all-users options, the environment, then,
    // for a single seat only, that the seat exists; the first nonzero code is returned.
    if (const int code = s.oneDomainOrAll(args, &domains))
        return code;
    if (const int optionCode = s.allUsersOptions(parser, QStringLiteral("user")))
        return optionCode;
    if (const int envCode = s.environmentError())
        return envCode;
    const bool everySeat = parser.isSet(QStringLiteral("all-users"));
    const Seat seat = s.seatOf(parser);
    if (!everySeat) {
        if (const int seatCode = s.seatExists(seat))
            return seatCode;
    }
    // Every seat's load takes the policy: one that cannot be read ends the check.
    const OfficePolicy policy = ReadOfficePolicy(s.m);
    if (!policy.error)
        return s.failOutcome(policy.error);
    // Policy problems are looked for across every catalogue domain, not only the ones asked for.
    QList<const DomainDef *> defs;
    for (const DomainEntry &domain : Catalogue())
        defs << &domain.def();
    const QStringList policyProblems = PolicyProblems(s.m, policy, defs);
    if (everySeat)
        return checkSeats(s, parser, domains, policy, policyProblems);
    qsizetype count = 0;
    // For one seat, its fields go straight into the report's root object; the local count only
    // serves as checkSeat's out-parameter.
    return checkSeat(s, seat, domains, policy, policyProblems, &s.report.root(), &count);
}

} // namespace

const Command &CheckCommand()
{
    // Built once, on the first call, and returned by reference afterwards; runCheck is given as
    // its last field.
    static const Command command{
        QStringLiteral("check"),
        QStringLiteral("check [DOMAIN|all] [--all-users [--exclude NAME]...] [--json] [--user NAME]"),
        QStringLiteral("what a dialog would change or refuse; damaged files"),
        QStringLiteral("Reports stored values the dialogs would change or refuse, keys a duplicate\n"
                       "section or key hides, bytes that are not windows-1252 text, a var.ini that\n"
                       "is no settings file (a NUL byte, no section header), empty, cut in the\n"
                       "middle of a line or begun by a UTF-8 byte-order mark, and a LISP file that\n"
                       "is missing or no longer matches var.ini (write regenerates it). Against\n"
                       "the office's policy: each key var.ini holds at another value than the\n"
                       "office's, each LISP file a save with the policy would write otherwise,\n"
                       "and the policy file's own problems.\n"
                       "--all-users: every seat (Default first), each under its heading; a seat that\n"
                       "cannot be read is named and the others checked."),
        {AllUsersOption(QStringLiteral("Every seat: Default and every user directory.")), ExcludeOption(), JsonOption()},
        true,
        QStringLiteral("  0  nothing found\n  1  something reported\n  2  the command line is wrong\n"
                       "  4  a file or directory could not be read (--all-users: after the others)\n"),
        runCheck};
    return command;
}
