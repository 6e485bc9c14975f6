// lock, unlock, policy: the office's locked settings, kept in policy.ini of
// the variables directory.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "store/OfficePolicy.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// What a seat with no settings of its own loads under policy: the state a
// value to lock is judged in, as set judges a typed one (an ordered pair
// against its partner as the office leaves it).
DomainState lockedDefaults(VarsSession &s, const DomainDef &def, const OfficePolicy &policy)
{
    QStringList texts;
    for (const VarDef &var : def.vars)
        texts << DefaultText(s.m, def, var);
    DomainValues values(def, texts);
    ApplyOfficePolicy(policy, values);
    return StateFromValues(values);
}

// The policy of the variables directory; exit 4 when it cannot be read.
int readPolicy(VarsSession &s, OfficePolicy *policy)
{
    if (const int envCode = s.environmentError())
        return envCode;
    *policy = ReadOfficePolicy(s.m);
    if (!policy->error)
        return s.failOutcome(policy->error);
    return kExitOk;
}

int runLock(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    int code = kExitOk;
    const DomainEntry *domain = s.domainAndMore(args, QStringLiteral("KEY=VALUE"), &code);
    if (!domain)
        return code;
    const DomainDef &def = domain->def();
    OfficePolicy policy;
    if (const int readCode = readPolicy(s, &policy))
        return readCode;

    DomainState state = lockedDefaults(s, def, policy);
    QList<TypedValue> taken;
    if (const QStringList refusals = TakeTypedValues(s, *domain, state, args.mid(1), &taken); !refusals.isEmpty())
        return s.refused(refusals);
    // A key given twice is locked at its last value, as set leaves it.
    QList<QPair<QString, QString>> locks; // key as var.ini writes it, value as a save writes it
    for (const TypedValue &value : std::as_const(taken)) {
        const QString key = def.vars[value.row].iniKey();
        locks.removeIf([&key](const QPair<QString, QString> &lock) { return lock.first == key; });
        locks << qMakePair(key, value.written);
    }

    const bool dry = parser.isSet(QStringLiteral("dry-run"));
    if (!dry) {
        const Outcome written = UpdateOfficePolicy(s.m, [&](OfficePolicy &p) {
            for (const auto &[key, value] : std::as_const(locks))
                p.lock(def, key, value);
            return Outcome::success();
        });
        if (!written)
            return s.failOutcome(written);
    }
    QJsonArray locked;
    bool changed = false;
    for (const auto &[key, value] : std::as_const(locks)) {
        const std::optional<QString> previous = policy.valueOf(def, key);
        changed = changed || previous != value;
        const int label = dry ? kLabelWouldLock : previous == value ? kLabelAlreadyLocked : kLabelLockedKey;
        s.report.line(s.say(label, {def.writeSection, key, value}));
        locked.append(QJsonObject{{QStringLiteral("key"), key},
                                  {QStringLiteral("value"), value},
                                  {QStringLiteral("previous"), previous ? QJsonValue(*previous) : QJsonValue()}});
    }
    QJsonObject &root = s.report.root();
    root.insert(QStringLiteral("domain"), domain->cliName);
    root.insert(QStringLiteral("section"), def.writeSection);
    root.insert(QStringLiteral("policyFile"), ShownPath(OfficePolicyPath(s.m)));
    root.insert(QStringLiteral("dryRun"), dry);
    root.insert(QStringLiteral("locked"), locked);
    if (dry)
        s.report.message(s.say(kLabelDryRun));
    else if (changed)
        s.report.message(s.say(kLabelSeatsTakePolicy));
    return kExitOk;
}

int runUnlock(VarsSession &s, const QCommandLineParser &, const QStringList &args)
{
    int code = kExitOk;
    const DomainEntry *domain = s.domainAndMore(args, QStringLiteral("KEY"), &code);
    if (!domain)
        return code;
    const DomainDef &def = domain->def();
    QStringList keys;
    for (const QString &key : args.mid(1)) {
        const QList<qsizetype> rows = RowsOfKey(def, key);
        if (rows.isEmpty())
            return s.fail(kExitUsage, s.say(kLabelUnknownKey, {key, domain->cliName}));
        if (!keys.contains(def.vars[rows.first()].iniKey()))
            keys << def.vars[rows.first()].iniKey();
    }
    OfficePolicy policy;
    if (const int readCode = readPolicy(s, &policy))
        return readCode;

    QStringList unlocked, absent = keys;
    // No policy: nothing is locked, and no file is made for it.
    if (policy.exists) {
        const Outcome written = UpdateOfficePolicy(s.m, [&](OfficePolicy &p) {
            unlocked.clear();
            absent.clear();
            for (const QString &key : std::as_const(keys))
                (p.unlock(def, key) ? unlocked : absent) << key;
            return Outcome::success();
        });
        if (!written)
            return s.failOutcome(written);
    }
    for (const QString &key : std::as_const(unlocked))
        s.report.line(s.say(kLabelUnlockedKey, {def.writeSection, key}));
    for (const QString &key : std::as_const(absent))
        s.report.message(s.say(kLabelNotLocked, {key}));
    QJsonObject &root = s.report.root();
    root.insert(QStringLiteral("domain"), domain->cliName);
    root.insert(QStringLiteral("section"), def.writeSection);
    root.insert(QStringLiteral("policyFile"), ShownPath(OfficePolicyPath(s.m)));
    root.insert(QStringLiteral("unlocked"), QJsonArray::fromStringList(unlocked));
    root.insert(QStringLiteral("notLocked"), QJsonArray::fromStringList(absent));
    return kExitOk;
}

int runPolicy(VarsSession &s, const QCommandLineParser &, const QStringList &args)
{
    QList<const DomainEntry *> domains;
    if (const int code = s.oneDomainOrAll(args, &domains))
        return code;
    OfficePolicy policy;
    if (const int readCode = readPolicy(s, &policy))
        return readCode;
    const QString file = ShownPath(OfficePolicyPath(s.m));
    QJsonObject &root = s.report.root();
    root.insert(QStringLiteral("policyFile"), file);
    root.insert(QStringLiteral("exists"), policy.exists);
    if (!policy.exists) {
        root.insert(QStringLiteral("locked"), QJsonArray());
        root.insert(QStringLiteral("problems"), QJsonArray());
        s.report.message(s.say(kLabelNoPolicy, {file}));
        return kExitOk;
    }

    QList<QStringList> table{{s.say(kLabelHeadingDomain), s.say(kLabelHeadingKey), s.say(kLabelHeadingValue),
                              s.say(kLabelHeadingCaption)}};
    QJsonArray locked;
    for (const DomainEntry *domain : std::as_const(domains)) {
        const DomainDef &def = domain->def();
        for (const PolicyEntry &entry : policy.entriesOf(def)) {
            const QList<qsizetype> rows = RowsOfKey(def, entry.key);
            if (rows.isEmpty() || !policy.locks(def, rows.last()))
                continue; // locks nothing: among the problems below
            const QString key = def.vars[rows.last()].iniKey();
            const QString caption = KeyCaption(def, key);
            table << QStringList{domain->cliName, key, entry.value, caption};
            locked.append(QJsonObject{{QStringLiteral("domain"), domain->cliName},
                                      {QStringLiteral("section"), def.writeSection},
                                      {QStringLiteral("key"), key},
                                      {QStringLiteral("value"), entry.value},
                                      {QStringLiteral("caption"), caption},
                                      {QStringLiteral("line"), entry.line}});
        }
    }
    root.insert(QStringLiteral("locked"), locked);
    if (table.size() > 1)
        s.report.table(table, QString(), {0, 0, 24, Report::kRest});
    else
        s.report.line(s.say(kLabelPolicyEmpty, {file}));

    // The whole file's problems, whichever domain was asked for.
    QList<const DomainDef *> defs;
    for (const DomainEntry &domain : Catalogue())
        defs << &domain.def();
    const QStringList problems = PolicyProblems(s.m, policy, defs);
    root.insert(QStringLiteral("problems"), QJsonArray::fromStringList(problems));
    if (problems.isEmpty())
        return kExitOk;
    s.report.line(s.say(kLabelPolicyHeading, {file}));
    for (const QString &problem : problems)
        s.report.line(QStringLiteral("  ") + problem);
    s.report.line(s.say(kLabelProblemsFound, {QString::number(problems.size())}));
    return kExitReported;
}

} // namespace

const Command &LockCommand()
{
    static const Command command{
        QStringLiteral("lock"),
        QStringLiteral("lock DOMAIN KEY=VALUE... [--dry-run] [--json]"),
        QStringLiteral("the office sets these values on every seat"),
        QStringLiteral("Adds each KEY=VALUE to the office's policy (policy.ini in the variables\n"
                       "directory), or sets its value there: every seat then loads the office's\n"
                       "value, the dialogs show the setting disabled, set and import refuse to\n"
                       "change it. Each VALUE is judged as set judges a typed one and kept as a\n"
                       "save writes it (-5 as 5, said). One refused value, an unknown key or a\n"
                       "setting the dialog does not let the user change writes nothing at all.\n"
                       "The seats' files change at their next save, or with\n"
                       "velmor-vars write all --all-users. Only who can write the variables\n"
                       "directory can change the policy."),
        {DryRunOption(), JsonOption()},
        false,
        QStringLiteral("  0  locked (or, with --dry-run, shown)\n  2  the command line is wrong\n"
                       "  3  a value was refused; nothing was written\n"
                       "  4  the policy could not be read or written\n"),
        runLock};
    return command;
}

const Command &UnlockCommand()
{
    static const Command command{
        QStringLiteral("unlock"),
        QStringLiteral("unlock DOMAIN KEY... [--json]"),
        QStringLiteral("removes keys from the office's policy"),
        QStringLiteral("Removes each KEY from the office's policy: the seats' users may change it\n"
                       "again, each seat keeping the value its files hold. A key the policy does\n"
                       "not lock is said, and is no error."),
        {JsonOption()},
        false,
        QStringLiteral("  0  unlocked (a key the policy did not lock included)\n"
                       "  2  the command line is wrong (a key DOMAIN does not have)\n"
                       "  4  the policy could not be read or written\n"),
        runUnlock};
    return command;
}

const Command &PolicyCommand()
{
    static const Command command{
        QStringLiteral("policy"),
        QStringLiteral("policy [DOMAIN|all] [--json]"),
        QStringLiteral("what the office locks, and the policy file's problems"),
        QStringLiteral("Lists each setting the office's policy locks (of DOMAIN, or of all):\n"
                       "domain, key, value and the caption of its LISP line; then the lines of\n"
                       "the policy file that lock nothing or that a field's rule refuses."),
        {JsonOption()},
        false,
        QStringLiteral("  0  shown (no policy included)\n  1  the policy file has problems\n"
                       "  2  the command line is wrong\n  4  the policy could not be read\n"),
        runPolicy};
    return command;
}
