/*
 * Runs the steps every velmor-vars command shares: checking the installation, turning --user and
 * positional arguments into seats and domains, reading and loading a seat's files, and writing or
 * dry-running the planned changes. A Seat is only a user name, and at() is where it becomes a
 * MainModule for the store calls, while the session's own m keeps the runner's language. Failures
 * go through fail(), which reports the text and hands back the exit code so callers can return it
 * directly. writePlans points seatReport at the current seat's JSON object, so save, dryRun and
 * addFile write into it only while that seat is handled.
 */
#include "cli/VarsSession.h"

#include "store/SeatChecks.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileReader.h"
#include "store/PreviousFiles.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>

QString VarsSession::say(int label, const QStringList &args)
{
    return MessageText(m, label, args);
}

// Each known errno's text, as qt_error_string gives it, is compared case-insensitively with the
// reason, and the first match is replaced by that label's translation; a reason matching none is
// returned unchanged.
QString VarsSession::systemReason(const QString &reason)
{
    static const QList<QPair<int, int>> known{
        {ENOENT, kLabelErrNoEntry},   {EACCES, kLabelErrAccess},   {EPERM, kLabelErrNotPermitted},
        {ENOSPC, kLabelErrNoSpace},   {EROFS, kLabelErrReadOnly},  {ENOTDIR, kLabelErrNotDirectory},
        {EISDIR, kLabelErrIsDirectory}, {ELOOP, kLabelErrLoop},
    };
    for (const auto &[code, label] : known) {
        if (reason.compare(qt_error_string(code), Qt::CaseInsensitive) == 0)
            return say(label);
    }
    return reason;
}

QString VarsSession::outcomeText(const Outcome &outcome)
{
    // A label of zero or less means the outcome carries finished text; otherwise each argument is
    // run through systemReason before the label is filled in.
    if (outcome.label <= 0)
        return outcome.message;
    QStringList args;
    for (const QString &arg : outcome.args)
        args << systemReason(arg);
    return say(outcome.label, args);
}

int VarsSession::fail(int code, const QString &text)
{
    report.error(text);
    return code;
}

int VarsSession::failOutcome(const Outcome &outcome)
{
    // A refusal ends with kExitRefused (3) and any other failed outcome with kExitFile (4).
    return fail(IsRefusal(outcome) ? kExitRefused : kExitFile, outcomeText(outcome));
}

int VarsSession::environmentError()
{
    // Checks run in order and the first failure is the only one reported: velmor.ini readable, its
    // text ANSI within the first kMaxProfileBytes, a variables directory named and present, and a
    // current user that, if set, is a valid directory name. An empty current user passes, since it
    // stands for the shared user.
    const QString settingsPath = InstallSettingsPath();
    QFile settings(settingsPath);
    if (!settings.open(QIODevice::ReadOnly))
        return fail(kExitFile, say(kLabelCannotRead, {ShownPath(settingsPath), systemReason(settings.errorString())}));
    if (const QString found = NotAnsiEncoding(settings.read(kMaxProfileBytes)); !found.isEmpty())
        return fail(kExitFile, say(kLabelSettingsNotAnsi, {ShownPath(settingsPath), found}));
    if (m.m_sVarPath.isEmpty())
        return fail(kExitFile, say(kLabelNoVariablesDirectory, {ShownPath(settingsPath)}));
    if (!QFileInfo(m.m_sVarPath).isDir())
        return fail(kExitFile, say(kLabelVariablesDirAbsent, {ShownPath(m.m_sVarPath)}));
    if (!m.m_sUserName.isEmpty() && !IsUserDirectoryName(m.m_sUserName))
        return fail(kExitFile, say(kLabelBadCurrentUser, {m.m_sUserName, ShownPath(settingsPath)}));
    return kExitOk;
}

Seat VarsSession::seatOf(const QCommandLineParser &parser) const
{
    // An explicit --user wins over velmor.ini's current user; "Default" maps to the empty user, so
    // --user Default yields Seat{""}, whose name() reads "Default" again.
    if (parser.isSet(QStringLiteral("user"))) {
        const QString user = parser.value(QStringLiteral("user"));
        return Seat{user == QLatin1String("Default") ? QString() : user};
    }
    return Seat{m.m_sUserName};
}

int VarsSession::seatNamed(const QString &name, Seat *seat)
{
    // The name is checked before "Default" is mapped to the shared seat, so it must pass
    // IsUserDirectoryName too.
    if (!IsUserDirectoryName(name))
        return fail(kExitUsage, say(kLabelBadUserName, {name}));
    *seat = Seat{name == QLatin1String("Default") ? QString() : name};
    return kExitOk;
}

const DomainEntry *VarsSession::domainArgument(const QString &text, int *code)
{
    if (const DomainEntry *domain = FindDomain(text))
        return domain;
    // An unknown domain is reported with every catalogue name joined by ", ", so the user sees
    // what is accepted.
    QStringList names;
    for (const DomainEntry &domain : Catalogue())
        names << domain.cliName;
    *code = fail(kExitUsage, say(kLabelUnknownDomain, {text, names.join(QStringLiteral(", "))}));
    return nullptr;
}

const DomainEntry *VarsSession::domainAndMore(const QStringList &args, const QString &what, int *code)
{
    // With no arguments DOMAIN itself is missing; an unknown domain returns null with *code
    // already set by domainArgument; a known domain with nothing after it reports what as missing.
    if (args.isEmpty()) {
        *code = fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("DOMAIN")}));
        return nullptr;
    }
    const DomainEntry *domain = domainArgument(args[0], code);
    if (domain && args.size() < 2) {
        *code = fail(kExitUsage, say(kLabelMissingArgument, {what}));
        return nullptr;
    }
    return domain;
}

QList<const DomainEntry *> VarsSession::domainList(const QStringList &args, int *code)
{
    QList<const DomainEntry *> domains;
    // The first bad argument stops the loop and returns an empty list with *code set, so callers
    // should test *code rather than emptiness.
    for (const QString &arg : args) {
        // "all", in any case, adds the whole catalogue at that point of the list.
        if (arg.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            for (const DomainEntry &domain : Catalogue())
                domains << &domain;
        } else if (const DomainEntry *domain = domainArgument(arg, code)) {
            domains << domain;
        } else {
            return {};
        }
    }
    if (args.isEmpty()) {
        for (const DomainEntry &domain : Catalogue())
            domains << &domain;
    }
    // Duplicates are dropped keeping first position: "x all" gives x first, then every other
    // domain once.
    QList<const DomainEntry *> once;
    for (const DomainEntry *domain : std::as_const(domains)) {
        if (!once.contains(domain))
            once << domain;
    }
    return once;
}

int VarsSession::loadAt(const QCommandLineParser &parser, const DomainEntry &domain, Seat *seat, DomainState *state)
{
    // The seat is set before readable runs, so the caller has it even when reading fails.
    if (const int code = environmentError())
        return code;
    *seat = seatOf(parser);
    if (const int code = readable(*seat))
        return code;
    return load(*seat, domain.def(), state);
}

int VarsSession::oneDomainOrAll(const QStringList &args, QList<const DomainEntry *> *domains)
{
    // Only the second argument is named in the error, even if more follow.
    if (args.size() > 1)
        return fail(kExitUsage, say(kLabelUnexpectedArgument, {args[1]}));
    int code = kExitOk;
    *domains = domainList(args, &code);
    return code;
}

MainModule VarsSession::at(const Seat &seat) const
{
    // A copy of m with only the user swapped, so paths resolve at the seat while language and
    // installation settings stay the runner's.
    MainModule there = m;
    there.m_sUserName = seat.user;
    return there;
}

QString VarsSession::seatDirectory(const Seat &seat) const
{
    return UserDirectory(at(seat));
}

QString VarsSession::varIni(const Seat &seat) const
{
    return VarIniPath(at(seat));
}

QString VarsSession::lispFile(const Seat &seat, const DomainDef &def) const
{
    return LispFilePath(at(seat), def.lispFile);
}

int VarsSession::seatExists(const Seat &seat)
{
    // A directory passes; something that exists but is not a directory is reported as unreadable
    // with the not-a-directory reason; nothing at all is reported as a missing user directory.
    const QFileInfo directory(seatDirectory(seat));
    if (directory.isDir())
        return kExitOk;
    if (directory.exists())
        return fail(kExitFile, say(kLabelCannotRead, {ShownPath(directory.filePath()), say(kLabelErrNotDirectory)}));
    return fail(kExitFile, say(kLabelNoUserDirectory, {ShownPath(directory.filePath())}));
}

QByteArray VarsSession::seatBytes(const Seat &seat, const QString &name)
{
    const ProfileBytes file = ReadSeatFile(at(seat), name);
    // Missing and unreadable both come back as a null array, which save uses to treat a file as
    // new rather than unchanged.
    if (!file.exists || file.error)
        return {};
    return file.bytes.isNull() ? QByteArray("") : file.bytes; // an empty file is not a missing one
}

int VarsSession::readable(const Seat &seat)
{
    // The folder is checked before its var.ini is listed.
    if (const int code = seatExists(seat))
        return code;
    const QString file = varIni(seat);
    const ProfileListing listing = ListProfile(ReadSeatVarIni(at(seat)));
    if (listing.error)
        return fail(kExitFile, outcomeText(ProfileReadFailure(file, listing.error)));
    // Only the first problem found is reported, and it makes the seat unreadable.
    const QList<StoredProblem> problems = NoSettingsFileProblems(m, file, listing);
    if (!problems.isEmpty())
        return fail(kExitFile, problems.first().message);
    return kExitOk;
}

int VarsSession::load(const Seat &seat, const DomainDef &def, DomainState *state)
{
    const DomainValues values = LoadDomain(at(seat), def);
    // An Outcome converts to false when it failed, as save's own check also reads it; the state is
    // only overwritten on success.
    if (!values.error())
        return failOutcome(values.error());
    *state = StateFromValues(values);
    return kExitOk;
}

namespace {

void addFile(QJsonObject *seat, const QString &path, const char *status)
{
    // Outside writePlans seatReport is null and nothing is recorded.
    if (!seat)
        return;
    // The array is copied out of the object, appended to and inserted back, because toArray
    // returns a copy.
    QJsonArray files = (*seat)[QStringLiteral("files")].toArray();
    files.append(QJsonObject{{QStringLiteral("path"), ShownPath(path)}, {QStringLiteral("status"), QLatin1String(status)}});
    seat->insert(QStringLiteral("files"), files);
}

} // namespace

int VarsSession::save(const Seat &seat, QList<SeatChange> &changes, qsizetype *saved)
{
    *saved = 0;
    int code = kExitOk;
    const QString ini = varIni(seat);
    // Taken before any domain is saved, so the comparison after the loop tells whether var.ini
    // changed at all.
    const QByteArray iniBefore = seatBytes(seat, QStringLiteral("var.ini"));
    const auto said = [this](const QString &path, bool same) {
        report.line(say(same ? kLabelUnchanged : kLabelWritten, {ShownPath(path)}));
        addFile(seatReport, path, same ? "unchanged" : "written");
    };
    // Every domain's lisp file is collected before the first save so the keeper can hold the whole
    // set as the seat's previous generation.
    QStringList lispFiles;
    for (const SeatChange &change : std::as_const(changes))
        lispFiles << change.domain->def().lispFile;
    PreviousKeeper previous(command, lispFiles);
    for (SeatChange &change : changes) {
        const DomainDef &def = change.domain->def();
        const QString lisp = lispFile(seat, def);
        const QByteArray lispBefore = seatBytes(seat, def.lispFile);
        // With keepPrevious off, as for a seat made new, an empty hook is passed and nothing is
        // kept.
        const Outcome outcome = SaveDomain(at(seat), def, change.after, keepPrevious ? previous.hook() : BeforeReplace{});
        if (previous.failed()) {
            // Every save before changed nothing: the seat is not written.
            *saved = 0;
            return failOutcome(outcome);
        }
        if (!outcome) {
            // The others are written still: each domain is a pair of its own.
            code = std::max(code, failOutcome(outcome));
            continue;
        }
        ++*saved;
        // saveWarned lives on the session, so with several seats the warning is still given only
        // once per run.
        if (!outcome.warning.isEmpty() && !saveWarned) {
            saveWarned = true;
            report.warning(outcomeText(outcome.warningOutcome()));
        }
        // Unchanged only when the file existed before and its bytes are now identical; a file that
        // was missing always counts as written.
        said(lisp, !lispBefore.isNull() && seatBytes(seat, def.lispFile) == lispBefore);
    }
    // var.ini is reported only when at least one domain was saved, since a run where every domain
    // failed wrote nothing to it.
    if (*saved > 0)
        said(ini, !iniBefore.isNull() && seatBytes(seat, QStringLiteral("var.ini")) == iniBefore);
    return code;
}

void VarsSession::dryRun(const Seat &seat, const QList<SeatChange> &changes)
{
    // A missing var.ini will be written whatever the values, so it starts as changed.
    bool iniChanges = !QFileInfo::exists(varIni(seat));
    QJsonArray changed;
    QList<QPair<QString, ValueDifference>> lines;
    for (const SeatChange &change : changes) {
        const DomainDef &def = change.domain->def();
        const QString lisp = lispFile(seat, def);
        QByteArray expected;
        // Same only when the expected bytes could be built and equal what is on disk now.
        const bool same =
            ExpectedLispBytes(def, change.after, lisp, &expected) && seatBytes(seat, def.lispFile) == expected;
        report.line(QStringLiteral("  ") + say(same ? kLabelWouldStay : kLabelWouldWrite, {ShownPath(lisp)}));
        addFile(seatReport, lisp, same ? "unchanged" : "would-write");
        // Each differing key marks var.ini as changing and is kept for the lines printed after the
        // file list.
        for (const ValueDifference &d : CompareValues(def, SavedValues(def, change.before), SavedValues(def, change.after))) {
            iniChanges = true;
            lines << qMakePair(def.writeSection, d);
            changed.append(QJsonObject{{QStringLiteral("section"), def.writeSection},
                                       {QStringLiteral("key"), d.key},
                                       {QStringLiteral("old"), d.here},
                                       {QStringLiteral("new"), d.there}});
        }
    }
    report.line(QStringLiteral("  ") + say(iniChanges ? kLabelWouldWrite : kLabelWouldStay, {ShownPath(varIni(seat))}));
    addFile(seatReport, varIni(seat), iniChanges ? "would-write" : "unchanged");
    // Differences are printed after both file lines so the file summary comes first, each under
    // its write section.
    for (const auto &[section, d] : std::as_const(lines))
        report.line(QStringLiteral("    [%1] ").arg(section) + say(kLabelOldToNew, {d.key, d.here, d.there}));
    if (seatReport)
        seatReport->insert(QStringLiteral("changes"), changed);
}

int VarsSession::writePlans(QList<Plan> &plans, bool dry, bool headings)
{
    QJsonArray seats;
    qsizetype failed = 0;
    int worst = kExitOk;
    int partial = kExitOk;
    for (Plan &plan : plans) {
        // seatReport points at this local object only while the seat is handled and is reset to
        // null before the object goes out of scope.
        QJsonObject seatJson{{QStringLiteral("user"), plan.seat.name()}};
        seatReport = &seatJson;
        if (headings)
            report.line(say(kLabelHeadingUser, {plan.seat.name()}));
        // A plan that already carries a failure is neither dry-run nor saved, but still counts as
        // failed below.
        if (!plan.failure && dry) {
            dryRun(plan.seat, plan.changes);
        } else if (!plan.failure) {
            plan.failure = save(plan.seat, plan.changes, &plan.saved);
            if (plan.failure && plan.saved > 0)
                partial = kExitPartial; // some of its domains were written
        }
        seatReport = nullptr;
        if (plan.failure) {
            ++failed;
            worst = std::max(worst, plan.failure);
            seatJson.insert(QStringLiteral("error"), plan.failure);
        }
        seats.append(seatJson);
    }
    report.root().insert(QStringLiteral("dryRun"), dry);
    report.root().insert(QStringLiteral("seats"), seats);
    if (dry)
        report.message(say(kLabelDryRun));
    // Example: three seats with one failing and nothing partial give failed 1 of 3, so "1 of 3" is
    // reported with exit 5; all three failing with nothing written return the worst code.
    if (failed == 0)
        return kExitOk;
    if (failed == plans.size() && partial == kExitOk)
        return worst;
    // With one seat the count is of its domains: three changes with two saved reports "1 of 3".
    if (plans.size() == 1) { // its domains, some written
        const qsizetype all = plans.first().changes.size();
        report.error(say(kLabelWrittenInPart, {QString::number(all - plans.first().saved), QString::number(all)}));
    } else {
        report.error(say(kLabelWrittenInPart, {QString::number(failed), QString::number(plans.size())}));
    }
    return kExitPartial;
}

int VarsSession::refused(QStringList refusals)
{
    // Duplicate refusal lines are said once, in their first order.
    refusals.removeDuplicates();
    for (const QString &refusal : std::as_const(refusals))
        report.error(refusal);
    return fail(kExitRefused, say(kLabelNothingWritten));
}

QCommandLineOption JsonOption()
{
    return QCommandLineOption(QStringLiteral("json"), QStringLiteral("The report as JSON, an error included."));
}

QCommandLineOption DryRunOption()
{
    // Shared by the commands that can describe a write without doing it.
    return QCommandLineOption(QStringLiteral("dry-run"),
                              QStringLiteral("Say each file and key's old and new value; write nothing."));
}

const QList<const Command *> &Commands()
{
    // The order here is the order of the help and of commandNames; entries with an empty summary
    // are left out of both.
    static const QList<const Command *> commands{&ShowCommand(),   &SetCommand(),    &WriteCommand(),
                                                 &CheckCommand(),  &DiffCommand(),   &CopyCommand(),
                                                 &ExportCommand(), &ImportCommand(), &UsersCommand(),
                                                 &NewUserCommand(), &LockCommand(),  &UnlockCommand(),
                                                 &PolicyCommand(),  &UndoCommand(),  &LogCommand(),
                                                 &CompleteCommand()};
    return commands;
}
