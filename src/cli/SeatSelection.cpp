// The seats a command works on: every user directory of the variables
// directory (--all-users, --exclude), the keys it takes (--keys, --except),
// and how two seats differ.

#include "cli/VarsSession.h"

#include "lang/Messages.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

// Lists the subfolders of m.m_sVarPath sorted by name, hidden ones included so that they can be
// reported rather than silently missed. A name the user-name rules refuse, a dot-name or "Default"
// goes to *skipped, which must not be null; every other name becomes a seat. "Default" is kept out
// here because everySeat adds the shared Seat{} itself.
QList<Seat> VarsSession::userSeats(QStringList *skipped) const
{
    QList<Seat> seats;
    const QStringList names =
        QDir(m.m_sVarPath).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // A hidden folder is no user's: the rules refuse it as a user name.
        if (!IsUserDirectoryName(name) || name.startsWith(QLatin1Char('.')) || name == QLatin1String("Default"))
            skipped->append(name);
        else
            seats << Seat{name};
    }
    return seats;
}

namespace {

// Folder names as the system compares them.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseInsensitive;
#else
// Used for --exclude matching only, so on Windows "--exclude alice" leaves out a folder named
// "Alice".
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseSensitive;
#endif

// Each list of an option, split at commas, empty items dropped.
QStringList listValues(const QCommandLineParser &parser, const QString &option)
{
    QStringList items;
    for (const QString &value : parser.values(option))
        items << value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    // An item of blanks only, such as " " in "a, ,b", survives the split but is trimmed to "" and
    // removed here.
    items.removeAll(QString());
    return items;
}

} // namespace

// oneSeat is the name of the option that picks a single seat. Returns kExitOk, or fail()'s usage
// code when --all-users comes with that option, or when --exclude comes without --all-users.
int VarsSession::allUsersOptions(const QCommandLineParser &parser, const QString &oneSeat)
{
    const bool all = parser.isSet(QStringLiteral("all-users"));
    if (all && parser.isSet(oneSeat))
        return fail(kExitUsage, say(kLabelNotTogether, {QStringLiteral("--") + oneSeat, QStringLiteral("--all-users")}));
    if (!all && parser.isSet(QStringLiteral("exclude")))
        return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("--all-users")}));
    return kExitOk;
}

// --exclude values are taken whole, not split at commas as --keys is, so "--exclude a,b" names one
// folder "a,b". With withDefault the shared Seat{} is first in the list, and it can be excluded
// like any folder.
QList<Seat> VarsSession::everySeat(const QCommandLineParser &parser, bool withDefault)
{
    const QStringList excluded = parser.values(QStringLiteral("exclude"));
    QStringList skipped;
    QList<Seat> seats = userSeats(&skipped);
    if (withDefault)
        seats.prepend(Seat{});
    QStringList leftOut;
    // The predicate also records each removed name, so leftOut lists the excluded seats in seat
    // order.
    seats.removeIf([&](const Seat &seat) {
        if (!excluded.contains(seat.name(), kNameCase))
            return false;
        leftOut << seat.name();
        return true;
    });
    // A skipped folder the user excluded anyway is reported as excluded rather than as skipped, so
    // it gets one message, not two.
    for (const QString &name : std::as_const(skipped)) {
        if (excluded.contains(name, kNameCase))
            leftOut << name;
        else
            report.message(say(kLabelSkippedFolder, {name}));
    }
    for (const QString &name : std::as_const(leftOut))
        report.message(say(kLabelExcludedFolder, {name}));
    // A name that matches nothing is most likely mistyped: that seat is not left out.
    for (const QString &name : excluded) {
        // "Default" is never reported as matching nothing, whether or not withDefault put the
        // shared seat in the list.
        if (!leftOut.contains(name, kNameCase) && name != QLatin1String("Default"))
            report.message(say(kLabelExcludedNothing, {name}));
    }
    // The JSON "excluded" member lists every name that was left out, including skipped folders.
    QJsonArray names;
    for (const QString &name : std::as_const(leftOut))
        names.append(name);
    report.root().insert(QStringLiteral("excluded"), names);
    return seats;
}

// Keeps a value when being listed differs from except. With --keys (except false) key "a" in keys
// {"A"} gives true != false, so it is kept; with --except the same value is dropped. An inactive
// choice returns every value.
QList<StoredValue> KeyChoice::of(const QList<StoredValue> &values) const
{
    if (!active())
        return values;
    QList<StoredValue> taken;
    for (const StoredValue &value : values) {
        if (keys.contains(value.key, Qt::CaseInsensitive) != except)
            taken << value;
    }
    return taken;
}

// choice must not be null and is left untouched when neither option is set. Each listed key must
// be the ini key (any case) of some variable of at least one given domain; the first unknown key
// stops with a usage error that names the domains.
int VarsSession::keyChoice(const QCommandLineParser &parser, const QList<const DomainEntry *> &domains, KeyChoice *choice)
{
    const bool only = parser.isSet(QStringLiteral("keys"));
    if (only && parser.isSet(QStringLiteral("except")))
        return fail(kExitUsage, say(kLabelNotTogether, {QStringLiteral("--keys"), QStringLiteral("--except")}));
    if (!only && !parser.isSet(QStringLiteral("except")))
        return kExitOk;
    // The option name is reused in the error for an empty list, e.g. "--keys KEY,...".
    const QString option = only ? QStringLiteral("keys") : QStringLiteral("except");
    choice->except = !only;
    choice->keys = listValues(parser, option);
    if (choice->keys.isEmpty())
        return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("--%1 KEY,...").arg(option)}));
    QStringList names;
    for (const DomainEntry *domain : domains)
        names << domain->cliName;
    for (const QString &key : std::as_const(choice->keys)) {
        const bool known = std::any_of(domains.cbegin(), domains.cend(), [&key](const DomainEntry *domain) {
            const QList<VarDef> &vars = domain->def().vars;
            return std::any_of(vars.cbegin(), vars.cend(),
                               [&key](const VarDef &var) { return var.iniKey().compare(key, Qt::CaseInsensitive) == 0; });
        });
        if (!known)
            return fail(kExitUsage, say(kLabelKeyOfNoDomain, {key, names.join(QStringLiteral(", "))}));
    }
    return kExitOk;
}

// For each domain, compares here's saved values with there's, or with the defaults at here when
// there is null. The first load failure returns its code, and found keeps the domains already
// compared.
int VarsSession::differences(const Seat &here, const Seat *there, const QList<const DomainEntry *> &domains,
                             QList<DomainDifferences> *found)
{
    for (const DomainEntry *domain : domains) {
        const DomainDef &def = domain->def();
        DomainState mine, theirs;
        if (const int code = load(here, def, &mine))
            return code;
        if (!there)
            theirs = DefaultState(at(here), def);
        else if (const int code = load(*there, def, &theirs))
            return code;
        found->append({domain, CompareValues(def, SavedValues(def, mine), SavedValues(def, theirs))});
    }
    return kExitOk;
}

QCommandLineOption AllUsersOption(const QString &description)
{
    return QCommandLineOption(QStringLiteral("all-users"), description);
}

// NAME is repeatable; each occurrence is one folder name.
QCommandLineOption ExcludeOption()
{
    return QCommandLineOption(QStringLiteral("exclude"),
                              QStringLiteral("With --all-users: leave out this folder, no seat (repeatable)."),
                              QStringLiteral("NAME"));
}

QCommandLineOption KeysOption()
{
    return QCommandLineOption(QStringLiteral("keys"), QStringLiteral("Take only these keys; the others keep their values."),
                              QStringLiteral("KEY,..."));
}

QCommandLineOption ExceptOption()
{
    return QCommandLineOption(QStringLiteral("except"), QStringLiteral("Take every key but these, which keep their values."),
                              QStringLiteral("KEY,..."));
}
