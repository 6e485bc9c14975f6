// show: every variable of a domain as the dialog loads it.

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

// Takes exactly one argument, the domain; a missing or extra argument is a usage error.
int runShow(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    if (args.isEmpty())
        return s.fail(kExitUsage, s.say(kLabelMissingArgument, {QStringLiteral("DOMAIN")}));
    if (args.size() > 1)
        return s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {args[1]}));
    int code = kExitOk;
    const DomainEntry *domain = s.domainArgument(args[0], &code);
    if (!domain)
        return code;
    const DomainDef &def = domain->def();
    Seat seat;
    DomainState state;
    if (const int loadCode = s.loadAt(parser, *domain, &seat, &state))
        return loadCode;
    const DomainState defaults = DefaultState(s.at(seat), def);
    // The load took the policy already; it is read again only to mark the keys it locks.
    const OfficePolicy policy = ReadOfficePolicy(s.at(seat));
    // The Locked column, and each row's entry in it, exists only when the policy has entries for
    // this domain.
    const bool anyLocked = !policy.entriesOf(def).isEmpty();

    QJsonArray variables;
    QList<QStringList> table{{s.say(kLabelHeadingKey), s.say(kLabelHeadingValue), s.say(kLabelHeadingDefault),
                              s.say(kLabelHeadingChanged), s.say(kLabelHeadingCaption)}};
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        // A variable with no ini value shows as an empty string, both here and for its default.
        const QString value = IniValueFor(var, state[i]).value_or(QString());
        const QString fallback = IniValueFor(var, defaults[i]).value_or(QString());
        const QString caption = KeyCaption(def, var.iniKey());
        variables.append(QJsonObject{{QStringLiteral("key"), var.iniKey()},
                                     {QStringLiteral("caption"), caption},
                                     {QStringLiteral("value"), value},
                                     {QStringLiteral("default"), fallback},
                                     {QStringLiteral("changed"), value != fallback},
                                     {QStringLiteral("control"), ControlsOf(var)},
                                     {QStringLiteral("editable"), UserEditable(var)},
                                     {QStringLiteral("locked"), policy.locks(def, i)}});
        table << QStringList{var.iniKey(), value, fallback, value != fallback ? s.say(kLabelYes) : QString(), caption};
        if (anyLocked)
            table.last().insert(4, policy.locks(def, i) ? s.say(kLabelYes) : QString());
    }
    // The header gets its Locked cell after the loop, so it lines up with the rows.
    if (anyLocked)
        table.first().insert(4, s.say(kLabelHeadingLocked));
    // With --json the table is built but not printed; JSON keeps every value whole.
    if (s.report.json()) {
        QJsonObject &root = s.report.root();
        root.insert(QStringLiteral("domain"), domain->cliName);
        root.insert(QStringLiteral("section"), def.writeSection);
        root.insert(QStringLiteral("user"), seat.name());
        root.insert(QStringLiteral("lispFile"), ShownPath(s.lispFile(seat, def)));
        root.insert(QStringLiteral("varIni"), ShownPath(s.varIni(seat)));
        root.insert(QStringLiteral("variables"), variables);
        return kExitOk;
    }
    // Values are cut to leave the caption room on one terminal line: the
    // key and the mark in full, then values and caption share the rest.
    qsizetype keyWidth = 0, changedWidth = 0, lockedWidth = 0;
    // Widths are measured over the header too; lockedWidth counts the two blanks of its own
    // separator.
    for (const QStringList &row : std::as_const(table)) {
        keyWidth = std::max(keyWidth, row[0].size());
        changedWidth = std::max(changedWidth, row[3].size());
        if (anyLocked)
            lockedWidth = std::max(lockedWidth, row[4].size() + 2);
    }
    // From the terminal width: one column kept free, the key, changed and locked widths, and 2
    // blanks for each of four separators. Example: 80 columns, key 20, changed 7, no lock: room =
    // 80-1-20-7-0-8 = 44, and valueCap = 11.
    const qsizetype room = TerminalWidth() - 1 - keyWidth - changedWidth - lockedWidth - 4 * 2;
    // Value and default each get a quarter of the room, at least 6 and at most 24 characters; the
    // caption (kRest) takes what is left.
    const qsizetype valueCap = std::clamp<qsizetype>(room / 4, 6, 24);
    // Caps follow the columns key, value, default, changed and caption; a 0 cap never cuts.
    QList<qsizetype> caps{0, valueCap, valueCap, 0, Report::kRest};
    if (anyLocked)
        caps.insert(4, 0);
    s.report.table(table, QString(), caps);
    return kExitOk;
}

} // namespace

const Command &ShowCommand()
{
    static const Command command{
        QStringLiteral("show"),
        QStringLiteral("show DOMAIN [--json] [--user NAME]"),
        QStringLiteral("every variable as the dialog loads it"),
        QStringLiteral("Prints every variable of DOMAIN as its dialog loads it: key, value, default,\n"
                       "whether it differs from the default, whether the office's policy locks it\n"
                       "(a Locked column when it locks a key of DOMAIN), and the caption of its\n"
                       "LISP line.\n"
                       "Long values are cut with \"\u2026\"; --json gives them whole, with the control\n"
                       "each variable binds to. A user directory that does not exist, or a var.ini\n"
                       "that is no settings file, is an error."),
        {JsonOption()},
        true,
        QStringLiteral("  0  shown\n  2  the command line is wrong\n  4  a file or directory could not be read\n"),
        runShow};
    return command;
}
