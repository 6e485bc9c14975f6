// set: typed values through their fields' rules, written as the dialog's OK.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "store/OfficePolicy.h"
#include "store/StoredValues.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// args[0] names the domain and the rest are KEY=VALUE assignments; loadAt picks the seat and loads
// its state, policy applied.
int runSet(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    int code = kExitOk;
    const DomainEntry *domain = s.domainAndMore(args, QStringLiteral("KEY=VALUE"), &code);
    if (!domain)
        return code;
    const DomainDef &def = domain->def();
    Seat seat;
    DomainState state;
    if (const int loadCode = s.loadAt(parser, *domain, &seat, &state))
        return loadCode;
    // What var.ini holds is the seat's own, the policy aside: a dry run names
    // the locked keys a save brings in line too.
    const DomainState before = StateFromValues(LoadStoredDomain(s.at(seat), def));

    QList<TypedValue> taken;
    const OfficePolicy policy = ReadOfficePolicy(s.at(seat));
    // state is changed in place; on any refusal nothing is written and every refusal is reported
    // together.
    const QStringList refusals = TakeTypedValues(s, *domain, state, args.mid(1), &taken, &policy);
    if (!refusals.isEmpty())
        return s.refused(refusals);

    QJsonArray values;
    for (const TypedValue &value : std::as_const(taken))
        values.append(QJsonObject{{QStringLiteral("key"), def.vars[value.row].iniKey()},
                                  {QStringLiteral("typed"), value.typed},
                                  {QStringLiteral("value"), value.written}});
    s.report.root().insert(QStringLiteral("domain"), domain->cliName);
    s.report.root().insert(QStringLiteral("section"), def.writeSection);
    s.report.root().insert(QStringLiteral("values"), values);
    // One plan: this seat, with one change of this domain from what var.ini held to the new state.
    QList<VarsSession::Plan> plans{{seat, {SeatChange{domain, before, state}}, kExitOk, 0}};
    return s.writePlans(plans, parser.isSet(QStringLiteral("dry-run")), false);
}

} // namespace

// Collects every refusal instead of stopping at the first, so one run names all bad assignments.
// *taken is set only when there is no refusal; a null policy skips the lock check.
QStringList TakeTypedValues(VarsSession &s, const DomainEntry &domain, DomainState &state,
                            const QStringList &assignments, QList<TypedValue> *taken, const OfficePolicy *policy)
{
    const DomainDef &def = domain.def();
    MainModule &here = s.m; // the rules read no seat's files; messages in the runner's language
    QStringList refusals;
    QList<TypedValue> edited;
    for (const QString &assignment : assignments) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        // -1 means no '=' and 0 an empty key such as "=5"; "KEY=" passes with an empty value for
        // the rule to judge.
        if (eq <= 0) {
            refusals << s.say(kLabelNotKeyValue, {assignment});
            continue;
        }
        const QString key = assignment.left(eq);
        const QString value = assignment.mid(eq + 1);
        // A key can have several rows: the first names the key in messages, and the value goes to
        // the last row the user may edit.
        QList<qsizetype> rows = RowsOfKey(def, key);
        if (rows.isEmpty()) {
            refusals << s.say(kLabelUnknownKey, {key, domain.cliName});
            continue;
        }
        const QString rowKey = def.vars[rows.first()].iniKey();
        rows.removeIf([&def](qsizetype row) { return !UserEditable(def.vars[row]); });
        if (rows.isEmpty()) {
            refusals << s.say(kLabelNotEditable, {rowKey});
            continue;
        }
        const qsizetype i = rows.last();
        const QString refused = AssignValue(here, def, state, i, value);
        if (!refused.isEmpty()) {
            refusals << refused;
            continue;
        }
        // written stays empty until every check has passed.
        edited << TypedValue{i, value, {}};
    }
    // Checks run after every assignment, so each value is judged against the final state; a key
    // given twice keeps its later value.
    for (const TypedValue &value : std::as_const(edited)) {
        const Outcome checked = CheckVarState(def.vars[value.row], state[value.row]);
        if (!checked)
            refusals << s.outcomeText(checked);
    }
    // A key the office locks keeps its value; the office's own value is no change.
    if (refusals.isEmpty() && policy) {
        for (const LockedChange &locked : LockedChanges(*policy, def, state))
            refusals << s.say(kLabelLockedByOffice, {locked.key, locked.office});
    }
    if (!refusals.isEmpty())
        return refusals;
    // A value the rule made into another is said, so that no one is surprised
    // by what the file holds.
    for (TypedValue &value : edited) {
        const VarDef &var = def.vars[value.row];
        // written is the ini text of the final state, or empty when IniValueFor yields none; the
        // JSON "value" shows it for every kind.
        value.written = IniValueFor(var, state[value.row]).value_or(QString());
        // Only a Text variable's rewritten value gets a message.
        if (value.written != value.typed && var.kind == VarKind::Text)
            s.report.message(s.say(kLabelRuleChanged, {var.iniKey(), value.typed, value.written}));
    }
    *taken = edited;
    return refusals;
}

// Built once on first call and returned by reference on every later call.
const Command &SetCommand()
{
    static const Command command{
        QStringLiteral("set"),
        QStringLiteral("set DOMAIN KEY=VALUE... [--dry-run] [--json] [--user NAME]"),
        QStringLiteral("values through their fields' rules, saved as by the OK"),
        QStringLiteral("Runs each VALUE through its field's rule in the order given and writes the\n"
                       "domain's LISP file and var.ini as the dialog's OK does; a value the rule\n"
                       "changes is said (-5 written as 5). One refused value, an unknown key or a\n"
                       "setting the dialog does not let the user change writes nothing at all;\n"
                       "so does a key the office's policy locks, set to another value than the\n"
                       "office's (velmor-vars policy lists them).\n"
                       "A check box takes 0 or 1, an option its stored value, a list its items\n"
                       "joined by \";\"."),
        {DryRunOption(), JsonOption()},
        true,
        QStringLiteral("  0  written (or, with --dry-run, shown)\n  2  the command line is wrong\n"
                       "  3  a value was refused; nothing was written\n"
                       "  4  a file or directory could not be read or written\n"),
        runSet};
    return command;
}
