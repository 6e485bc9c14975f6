/*
 * Maps typed and stored values onto a domain's rows and judges what var.ini holds. RowsOfKey links
 * a key to its rows, and AssignValue takes a typed value into one row as velmor-vars set does,
 * helped by TypedOption, OptionList and PartnerText. StoredValueProblems reads the seat's var.ini
 * and reports stored values that a rule rejects, bounds or rewrites, or that no option writes
 * back. StoredLineProblems reports hidden lines and characters that are not windows-1252 text in a
 * listing.
 */
#include "store/StoredValues.h"

#include "lang/Messages.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileReader.h"
#include "platform/TextCodec.h"
#include "store/FieldRule.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>

QString ControlsOf(const VarDef &var)
{
    QStringList names;
    // The var's own control comes first, then each option's, joined by commas. The result is empty
    // when none has a control, and UserEditable then treats the var as not editable.
    if (!var.control.isEmpty())
        names << var.control;
    for (const ChoiceOption &option : var.options) {
        if (!option.control.isEmpty())
            names << option.control;
    }
    return names.join(QLatin1Char(','));
}

QString OptionList(const VarDef &var)
{
    QStringList values = var.textChoices;
    // Text choices come first, then each option's ini value; messages use this list to show what a
    // key accepts.
    for (const ChoiceOption &option : var.options)
        values << option.ini;
    return values.join(QStringLiteral(", "));
}

QList<qsizetype> RowsOfKey(const DomainDef &def, const QString &key)
{
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        // A row matches by the key it reads or the key it writes, case-insensitively. Rows come in
        // ascending order, so last() is the row furthest down.
        if (def.vars[i].readKey.compare(key, Qt::CaseInsensitive) == 0
            || def.vars[i].iniKey().compare(key, Qt::CaseInsensitive) == 0)
            rows << i;
    }
    return rows;
}

QString PartnerText(const DomainDef &def, const DomainState &state, const FieldRule &rule)
{
    // No pair role, or a partner control not found in the domain, gives an empty partner text.
    const qsizetype i = rule.role == PairRole::None ? -1 : def.indexOfControl(rule.partner);
    return i >= 0 ? state[i].text : QString();
}

bool UserEditable(const VarDef &var)
{
    return var.editable && var.saved && !ControlsOf(var).isEmpty();
}

int TypedOption(const VarDef &var, const QString &value)
{
    double typed = 0;
    const bool isNumber = var.match == ChoiceMatch::Number && ParseNumber(value, &typed);
    for (int o = 0; o < var.options.size(); ++o) {
        const QString &ini = var.options[o].ini;
        double optionValue = 0;
        // An option matches case-insensitively, or by equal number when matching is numeric: with
        // ChoiceMatch::Number, 1.0 picks an option whose ini is 1. The first matching option wins,
        // and -1 means none matched.
        if (ini.compare(value, Qt::CaseInsensitive) == 0
            || (isNumber && ParseNumber(ini, &optionValue) && optionValue == typed))
            return o;
    }
    return -1;
}

bool IsRefusal(const Outcome &outcome)
{
    return outcome.label == kLabelLineBreak || outcome.label == kLabelNulCharacter || outcome.label == kLabelUnencodable || outcome.label == kLabelNotOneAtom;
}

QString AssignValue(MainModule &m, const DomainDef &def, DomainState &state, qsizetype i, const QString &value)
{
    const VarDef &var = def.vars[i];
    VarState &varState = state[i];
    switch (var.kind) {
    case VarKind::Text:
        if (!var.textChoices.isEmpty()) {
            const auto entry = std::find_if(var.textChoices.cbegin(), var.textChoices.cend(), [&](const QString &e) {
                // Text choices match case-insensitively, but the state keeps the entry's own
                // spelling: a value typed as MM is stored as mm.
                return e.compare(value, Qt::CaseInsensitive) == 0;
            });
            if (entry == var.textChoices.cend()) 
                return MessageText(m, kLabelMatchesNone, {var.iniKey(), value, OptionList(var)});
            varState.text = *entry;
        } else if (var.rule) {
            // As leaving the field: an ordered pair judges against its
            // partner as it stands now, earlier edits included.
            const RuleResult result = ApplyFieldRule(*var.rule, value, PartnerText(def, state, *var.rule));
            if (result.rejected) 
                return var.iniKey() + QLatin1Char('=') + value + QStringLiteral(": ") + MessageText(m, kLabelNotANumber);
            varState.text = result.text;
        } else {
            varState.text = value;
        }
        break;
    case VarKind::Flag:
    case VarKind::Choice: {
        const int option = TypedOption(var, value);
        // An unknown option leaves the row's choice as it was.
        if (option < 0) 
            return MessageText(m, kLabelMatchesNone, {var.iniKey(), value, OptionList(var)});
        varState.choice = option;
        break;
    }
    case VarKind::List:
        // An empty value gives an empty list without calling SplitList.
        varState.items = value.isEmpty() ? QStringList() : SplitList(value);
        break;
    }
    // An empty string means the value was taken.
    return {};
}

QList<StoredProblem> StoredValueProblems(MainModule &m, const DomainDef &def)
{
    QList<StoredProblem> problems;
    const ProfileBytes file = ReadSeatVarIni(m); // never through a link out of the user's folder
    // state is the domain as a load shows it; partner texts and written values come from it, while
    // stored is the raw text of the line.
    const DomainState state = StateFromValues(LoadDomain(m, def));
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        if (!var.editable || !var.saved)
            continue; // written back as loaded: the dialog changes nothing there
        // Only the key this row reads is looked up, and only in its read section.
        const QString stored = ReadProfileStrings(def.readSection, {var.readKey}, file).constFirst();
        if (stored.isEmpty())
            continue; // the default, which every rule accepts
        const QString key = var.iniKey();
        // kind stays empty until a check finds something; an empty kind at the end means no
        // problem.
        StoredProblem p{{}, key, 0, stored, {}, {}};
        if (var.kind == VarKind::Text && var.rule && var.textChoices.isEmpty()) {
            const QString partner = PartnerText(def, state, *var.rule);
            const RuleResult result = ApplyFieldRule(*var.rule, stored, partner);
            // The same rule without its upper bound tells whether the bound acted.
            FieldRule unbounded = *var.rule;
            unbounded.K = std::numeric_limits<double>::infinity();
            // The checks run in order: a rejected value, then one that only the bound changed,
            // then one the rule rewrote otherwise. A value that is both rewritten and bounded is
            // therefore reported as out of bounds.
            if (result.rejected) {
                p.kind = QStringLiteral("not-a-number");
                p.message = key + QLatin1Char('=') + stored + QStringLiteral(": ") + MessageText(m, kLabelNotANumber);
            } else if (result.text != ApplyFieldRule(unbounded, stored, partner).text) {
                p.kind = QStringLiteral("out-of-bounds");
                p.result = result.text;
                p.message = MessageText(m, kLabelOutOfBounds, {key, stored, result.text});
            } else if (result.text != stored) {
                p.kind = QStringLiteral("rewritten");
                p.result = result.text;
                p.message = MessageText(m, kLabelRewritten, {key, stored, result.text});
            }
        } else if (var.kind == VarKind::Flag || var.kind == VarKind::Choice
                   || (var.kind == VarKind::Text && !var.textChoices.isEmpty())) {
            // Judged once for a key that backs several rows, at its last row:
            // fine when one of them writes the stored value back.
            const QList<qsizetype> rows = RowsOfKey(def, var.readKey);
            // rows always holds i, since a row's readKey matches itself, so last() is safe and
            // every earlier row of the key is skipped.
            if (rows.last() != i)
                continue;
            QStringList options;
            bool kept = false;
            for (const qsizetype row : rows) {
                options << OptionList(def.vars[row]);
                // Each row's loaded state is tested for writing back exactly the stored text; one
                // such row is enough.
                kept = kept || IniValueFor(def.vars[row], state[row]) == stored;
            }
            const std::optional<QString> written = IniValueFor(var, state[i]);
            if (!kept) {
                const QString all = options.join(QStringLiteral(", "));
                p.kind = QStringLiteral("no-option");
                p.result = written.value_or(QString());
                // result holds what the save would write instead, or is empty when the save writes
                // nothing for this key.
                p.message = written ? MessageText(m, kLabelNoOptionWrites, {key, stored, all, *written})
                                    : MessageText(m, kLabelNoOptionNothing, {key, stored, all});
            }
        }
        if (p.kind.isEmpty()) {
            // Only a value no earlier check faulted goes to CheckVarState, so each row gives at
            // most one problem.
            const Outcome checked = CheckVarState(var, state[i]);
            if (!checked) {
                p.kind = QStringLiteral("refused");
                p.message = OutcomeText(m, checked);
            }
        }
        if (!p.kind.isEmpty())
            problems << p;
    }
    return problems;
}

QList<StoredProblem> StoredLineProblems(MainModule &m, const DomainDef &def, const ProfileListing &listing)
{
    QList<StoredProblem> problems;
    bool hiddenSection = false;
    for (const ProfileLine &line : listing.lines) {
        // Tracks whether the latest section header was ignored, for the key lines that follow it.
        if (line.kind == ProfileLine::Section)
            hiddenSection = line.ignored;
        // Only lines of this domain's read section, its header included, are judged.
        if (line.section.compare(def.readSection, Qt::CaseInsensitive) != 0)
            continue;
        const QString number = QString::number(line.number);
        if (line.kind == ProfileLine::Key && line.ignored) {
            const QString what = line.key + QLatin1Char('=') + line.value;
            problems << (hiddenSection
                             ? StoredProblem{QStringLiteral("hidden-section"), line.key, line.number, line.value, {},
                                       MessageText(m, kLabelHiddenBySection, {number, what, line.section})}
                             : StoredProblem{QStringLiteral("hidden-key"), line.key, line.number, line.value, {},
                                       MessageText(m, kLabelHiddenByKey, {number, what})});
        }
        // Text read as Unicode holds characters, ANSI text one per byte.
        const bool unicode = listing.utf16 || listing.utf8;
        QStringList bad;
        for (const QChar c : line.text) {
            // In a Unicode read, a character with no windows-1252 byte is bad; in either read, a
            // control character is. Codes print as U+ and four hex digits for Unicode reads and as
            // two digits for ANSI reads, so 0x9D gives U+009D or 9D.
            const bool notText = (unicode && !AnsiByte(c).has_value()) || FirstControlCharacter(QStringView(&c, 1)) == 0;
            if (notText)
                bad << (unicode ? QStringLiteral("U+%1") : QStringLiteral("%1"))
                           .arg(c.unicode(), unicode ? 4 : 2, 16, QLatin1Char('0'))
                           .toUpper();
        }
        if (!bad.isEmpty()) {
            problems << StoredProblem{QStringLiteral("not-windows-1252"), line.key, line.number, line.text, {},
                                MessageText(m, kLabelNotAnsiBytes, {number, bad.join(QLatin1Char(' '))})};
            // A line with bad characters is not also checked as UTF-8.
            continue;
        }
        // Bytes above 7F that read as UTF-8: an editor saved the file as UTF-8.
        if (!unicode) {
            // The line is turned back into its file bytes. High bytes that decode cleanly as UTF-8
            // are reported, with the decoded text as the result.
            const QByteArray bytes = EncodeAnsi(line.text).value_or(QByteArray());
            const bool high = std::any_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) >= 0x80; });
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8.decode(bytes);
            if (high && !utf8.hasError())
                problems << StoredProblem{QStringLiteral("utf-8"), line.key, line.number, line.text, decoded,
                                    MessageText(m, kLabelUtf8Text, {number, decoded})};
        }
    }
    return problems;
}

