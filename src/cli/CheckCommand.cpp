// check: what a dialog would change or refuse, and damaged files.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileReader.h"
#include "store/SeatChecks.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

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

// One seat's report, its members put in json; *count: what it found.
int checkSeat(VarsSession &s, const Seat &seat, const QList<const DomainEntry *> &domains, QJsonObject *json,
              qsizetype *count)
{
    if (const int seatCode = s.seatExists(seat))
        return seatCode;
    const QString file = s.varIni(seat);
    MainModule here = s.at(seat);
    // Through the user's folder: never a link out of it.
    const ProfileBytes iniBytes = ReadSeatVarIni(here);
    const ProfileListing listing = ListProfile(iniBytes);
    if (listing.error)
        return s.fail(kExitFile, s.outcomeText(ProfileReadFailure(file, listing.error)));

    const QList<StoredProblem> fileWide =
        NoSettingsFileProblems(s.m, file, listing)
        + VarIniShapeProblems(s.m, file, s.seatBytes(seat, QStringLiteral("var.ini")));
    *count = fileWide.size();
    for (const StoredProblem &p : fileWide)
        s.report.line(p.message);
    QJsonArray jsonDomains;
    for (const DomainEntry *domain : domains) {
        const DomainDef &def = domain->def();
        QList<StoredProblem> problems = StoredValueProblems(here, def) + StoredLineProblems(here, def, listing);
        DomainState state;
        if (const int loadCode = s.load(seat, def, &state))
            return loadCode;
        const bool sectionStored = std::any_of(listing.lines.cbegin(), listing.lines.cend(), [&def](const ProfileLine &line) {
            return line.kind == ProfileLine::Section && line.section.compare(def.readSection, Qt::CaseInsensitive) == 0;
        });
        QList<DomainState> states{state};
        const DomainState defaults = DefaultState(here, def);
        if (SavedValues(def, defaults) == SavedValues(def, state))
            states << defaults;
        problems += LispFileProblems(s.m, def, states, s.lispFile(seat, def), s.seatBytes(seat, def.lispFile),
                                     sectionStored);
        *count += problems.size();
        jsonDomains.append(QJsonObject{{QStringLiteral("domain"), domain->cliName},
                                       {QStringLiteral("section"), def.writeSection},
                                       {QStringLiteral("problems"), jsonProblems(problems)}});
        if (!problems.isEmpty()) {
            s.report.line(QStringLiteral("%1 [%2]").arg(domain->cliName, def.writeSection));
            for (const StoredProblem &p : std::as_const(problems))
                s.report.line(QStringLiteral("  ") + p.message);
        }
    }
    json->insert(QStringLiteral("user"), seat.name());
    json->insert(QStringLiteral("varIni"), ShownPath(file));
    json->insert(QStringLiteral("count"), *count);
    json->insert(QStringLiteral("problems"), jsonProblems(fileWide));
    json->insert(QStringLiteral("domains"), jsonDomains);
    s.report.line(*count ? s.say(kLabelProblemsFound, {QString::number(*count)}) : s.say(kLabelNoProblem));
    return *count ? kExitReported : kExitOk;
}

// Every seat under its heading; one that cannot be read is named and the
// others checked all the same.
int checkSeats(VarsSession &s, const QCommandLineParser &parser, const QList<const DomainEntry *> &domains)
{
    const QList<Seat> seats = s.everySeat(parser, true);
    QJsonArray jsonSeats;
    qsizetype reported = 0;
    int worst = kExitOk;
    for (const Seat &seat : seats) {
        s.report.line(s.say(kLabelHeadingUser, {seat.name()}));
        QJsonObject json{{QStringLiteral("user"), seat.name()}};
        qsizetype count = 0;
        const int code = checkSeat(s, seat, domains, &json, &count);
        if (code != kExitOk) {
            ++reported;
            if (code != kExitReported)
                json.insert(QStringLiteral("error"), code);
        }
        worst = std::max(worst, code);
        jsonSeats.append(json);
    }
    s.report.root().insert(QStringLiteral("allUsers"), true);
    s.report.root().insert(QStringLiteral("reported"), reported);
    s.report.root().insert(QStringLiteral("seats"), jsonSeats);
    s.report.line(reported ? s.say(kLabelSeatsReported, {QString::number(reported), QString::number(seats.size())})
                           : s.say(kLabelNoProblem));
    return worst;
}

int runCheck(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    QList<const DomainEntry *> domains;
    if (const int code = s.oneDomainOrAll(args, &domains))
        return code;
    if (const int optionCode = s.allUsersOptions(parser, QStringLiteral("user")))
        return optionCode;
    if (const int envCode = s.environmentError())
        return envCode;
    if (parser.isSet(QStringLiteral("all-users")))
        return checkSeats(s, parser, domains);
    qsizetype count = 0;
    return checkSeat(s, s.seatOf(parser), domains, &s.report.root(), &count);
}

} // namespace

const Command &CheckCommand()
{
    static const Command command{
        QStringLiteral("check"),
        QStringLiteral("check [DOMAIN|all] [--all-users [--exclude NAME]...] [--json] [--user NAME]"),
        QStringLiteral("what a dialog would change or refuse; damaged files"),
        QStringLiteral("Reports stored values the dialogs would change or refuse, keys a duplicate\n"
                       "section or key hides, bytes that are not windows-1252 text, a var.ini that\n"
                       "is no settings file (a NUL byte, no section header), empty, cut in the\n"
                       "middle of a line or begun by a UTF-8 byte-order mark, and a LISP file that\n"
                       "is missing or no longer matches var.ini (write regenerates it).\n"
                       "--all-users: every seat (Default first), each under its heading; a seat that\n"
                       "cannot be read is named and the others checked."),
        {AllUsersOption(QStringLiteral("Every seat: Default and every user directory.")), ExcludeOption(), JsonOption()},
        true,
        QStringLiteral("  0  nothing found\n  1  something reported\n  2  the command line is wrong\n"
                       "  4  a file or directory could not be read (--all-users: after the others)\n"),
        runCheck};
    return command;
}
