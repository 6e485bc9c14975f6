#pragma once

#include "domains/catalogue/Catalogue.h"
#include "cli/Report.h"
#include "cli/VarsTool.h"
#include "lang/MainModule.h"
#include "store/Domain.h"
#include "store/SettingsProfile.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;
class QIODevice;
struct OfficePolicy;
struct Outcome;

// One user's settings folder: the shared user's (Default, the variables
// directory itself) or a user directory in it. A small value handed to each
// store call; the session's own MainModule (the person running the command,
// their language) is never swapped for it.
struct Seat
{
    QString user; // empty: the shared user
    QString name() const { return user.isEmpty() ? QStringLiteral("Default") : user; }
    bool operator==(const Seat &) const = default;
};

// One domain's keys whose values differ between two seats.
struct DomainDifferences
{
    const DomainEntry *domain = nullptr;
    QList<ValueDifference> differences;
};

// The keys of --keys (only those) or --except (all but those) that copy and
// import take into their targets; none given: every key.
struct KeyChoice
{
    QStringList keys;
    bool except = false;
    bool active() const { return !keys.isEmpty(); }
    QList<StoredValue> of(const QList<StoredValue> &values) const;
};

// A domain's state before and after what a command would write.
struct SeatChange
{
    const DomainEntry *domain = nullptr;
    DomainState before;
    DomainState after;
};

// One run of velmor-vars: the installation, the language of the person
// running it, the report, and the steps every command shares.
class VarsSession
{
public:
    VarsSession(QTextStream &out, QTextStream &err, QIODevice *bytes) : report(out, err), bytes(bytes) {}

    Report report;
    QIODevice *bytes;
    MainModule m; // the installation and the runner's language, never a target's
    QString command; // the command running, as the previous generation names it
    // Whether a save keeps the files it replaces (undo's step back): not for a
    // seat made new, which has nothing to go back to.
    bool keepPrevious = true;

    QString say(int label, const QStringList &args = {});
    // An outcome's text, the system's reasons in the runner's language.
    QString outcomeText(const Outcome &outcome);
    int fail(int code, const QString &text);
    int failOutcome(const Outcome &outcome); // refused (3) or file (4)

    // velmor.ini, the variables directory and the current user.
    int environmentError();
    // The seat of --user, or the current user of velmor.ini.
    Seat seatOf(const QCommandLineParser &parser) const;
    // A seat for a name given on the command line ("Default": the shared one);
    // exit 2 for a name that is no directory name.
    int seatNamed(const QString &name, Seat *seat);
    // Every user directory of the variables directory, by name; those whose
    // names the rules refuse go to skipped.
    QList<Seat> userSeats(QStringList *skipped) const;
    // --all-users with the option naming one seat (--user, --to), or
    // --exclude without --all-users: exit 2.
    int allUsersOptions(const QCommandLineParser &parser, const QString &oneSeat);
    // The seats of --all-users (or of users): the shared user first when
    // withDefault, then every user directory. A folder --exclude names is
    // said excluded, one whose name the rules refuse said skipped; both are
    // left out.
    QList<Seat> everySeat(const QCommandLineParser &parser, bool withDefault);
    // The keys of --keys or --except, each one a key of domains (exit 2
    // naming it and them otherwise, or when both are given).
    int keyChoice(const QCommandLineParser &parser, const QList<const DomainEntry *> &domains, KeyChoice *choice);
    // Per domain, the keys whose values differ between here and there (the
    // defaults when there is null), as a save would write them.
    int differences(const Seat &here, const Seat *there, const QList<const DomainEntry *> &domains,
                    QList<DomainDifferences> *found);

    const DomainEntry *domainArgument(const QString &text, int *code);
    // The domain of a command taking DOMAIN and then at least one argument
    // (what names it in the error); null with *code set otherwise.
    const DomainEntry *domainAndMore(const QStringList &args, const QString &what, int *code);
    // The domains named, all for none or "all"; empty with *code set on a bad one.
    QList<const DomainEntry *> domainList(const QStringList &args, int *code);

    // The seat of --user (read from: it must be readable) and one domain's
    // state there, loaded.
    int loadAt(const QCommandLineParser &parser, const DomainEntry &domain, Seat *seat, DomainState *state);
    // The one domain or "all" (all when none is named) of a command taking
    // at most one.
    int oneDomainOrAll(const QStringList &args, QList<const DomainEntry *> *domains);

    // The installation as the store sees it at seat: the one place a seat
    // becomes a MainModule, for the store calls and their paths only.
    MainModule at(const Seat &seat) const;
    QString seatDirectory(const Seat &seat) const;
    QString varIni(const Seat &seat) const;
    QString lispFile(const Seat &seat, const DomainDef &def) const;

    // A seat read from must exist and its var.ini, if any, be a settings
    // file: otherwise exit 4 naming it (a damaged file is not the defaults).
    int readable(const Seat &seat);
    // The bytes of a file of the seat's folder, read through the folder (no
    // link out of it); a null array when it is missing or cannot be read.
    QByteArray seatBytes(const Seat &seat, const QString &name);
    // The seat's folder exists (exit 4 naming it otherwise).
    int seatExists(const Seat &seat);
    int load(const Seat &seat, const DomainDef &def, DomainState *state);
    // Saves each change at seat, reporting each file written or left
    // unchanged; a domain that fails is reported and the others written. *saved counts the domains saved.
    // The files the first change replaces are kept first as the seat's
    // previous generation; when they cannot be, nothing of the seat is written.
    int save(const Seat &seat, QList<SeatChange> &changes, qsizetype *saved);
    // What save would do, written nowhere: per file, each key's old and new value.
    void dryRun(const Seat &seat, const QList<SeatChange> &changes);

    // A seat's planned changes, or why it cannot be written (failure).
    struct Plan
    {
        Seat seat;
        QList<SeatChange> changes;
        int failure = kExitOk;
        qsizetype saved = 0; // domains written
    };
    // Writes each plan (or, dry, says what it would write), each under its
    // seat's heading when headings; a seat that fails leaves the others to
    // be written. Exit 0, the failure when all failed, else 5.
    int writePlans(QList<Plan> &plans, bool dry, bool headings);
    // Refusals, each on its line, then "nothing was written" (exit 3).
    int refused(QStringList refusals);

    // The JSON report of the seat being written.
    QJsonObject *seatReport = nullptr;
    // A save's warning (the change log not written) is told once a run.
    bool saveWarned = false;

    // The system's reasons, which come in English, in the runner's language.
    QString systemReason(const QString &reason);
};

// A KEY=VALUE of the command line taken into a domain's state: its row, the
// value as typed and as a save writes it.
struct TypedValue
{
    qsizetype row = -1;
    QString typed;
    QString written;
};

// Takes each KEY=VALUE into state as set does: through the field's rule in
// the order given, then what a save would refuse. Returns the refusals, one
// line each (not KEY=VALUE, a key the domain does not have, a setting the
// dialog does not let the user change, a refused value); a value the rule
// changed is said. With a policy, a key it locks that would change is
// refused too. lock judges a value the office sets with it.
QStringList TakeTypedValues(VarsSession &s, const DomainEntry &domain, DomainState &state,
                            const QStringList &assignments, QList<TypedValue> *taken,
                            const OfficePolicy *policy = nullptr);

// A command: its name, what it does, its own options and help, its run.
struct Command
{
    QString name;
    QString synopsis; // the usage after "velmor-vars "
    QString summary;  // one line of the command list
    QString help;     // what it does, for "help COMMAND"
    QList<QCommandLineOption> options; // its own, --help and --user aside
    bool userOption = true;            // takes --user
    QString exitStatus;                // its exit codes, one per line
    int (*run)(VarsSession &session, const QCommandLineParser &parser, const QStringList &args) = nullptr;
};

const Command &ShowCommand();
const Command &SetCommand();
const Command &WriteCommand();
const Command &CheckCommand();
const Command &DiffCommand();
const Command &CopyCommand();
const Command &ExportCommand();
const Command &ImportCommand();
const Command &UsersCommand();
const Command &NewUserCommand();
// The office's policy: lock, unlock, policy.
const Command &LockCommand();
const Command &UnlockCommand();
const Command &PolicyCommand();
const Command &UndoCommand();
const Command &LogCommand();
// The hidden listing the bash completion asks for keys and seats.
const Command &CompleteCommand();

// The commands in the order of the help, the hidden one last.
const QList<const Command *> &Commands();

// Options many commands share.
QCommandLineOption JsonOption();
QCommandLineOption DryRunOption();
QCommandLineOption AllUsersOption(const QString &description);
QCommandLineOption ExcludeOption();
QCommandLineOption KeysOption();
QCommandLineOption ExceptOption();
