#include "cli/VarsTool.h"

#include "cli/CliDomains.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "lang/Messages.h"
#include "platform/MainModule.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "store/FieldRule.h"
#include "platform/TextCodec.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <limits>

namespace {

enum CliLabel : int {
    kCannotRead = 3000,
    kNoVariablesDir = 3001,
    kUnknownDomain = 3002,
    kUnknownCommand = 3003,
    kMissingArgument = 3004,
    kUnexpectedArgument = 3005,
    kNotKeyValue = 3006,
    kUnknownKey = 3007,
    kNotEditable = 3008,
    kMatchesNone = 3009,
    kBadUserName = 3010,
    kWritten = 3011,
    kNothingWritten = 3012,
    kOutOfBounds = 3013,
    kRewritten = 3014,
    kNoOptionWrites = 3015,
    kNoOptionNothing = 3016,
    kHiddenBySection = 3017,
    kHiddenByKey = 3018,
    kNotAnsiBytes = 3019,
    kUtf8Text = 3020,
    kProblemsFound = 3021,
    kNoProblem = 3022,
    kHeadingKey = 3023,
    kHeadingValue = 3024,
    kHeadingDefault = 3025,
    kHeadingChanged = 3026,
    kHeadingControl = 3027,
    kYes = 3028,
};

const QString kProgram = QStringLiteral("velmor-vars");

// A path as the user reads it: the doubled separator of the shared user's
// files made single, the system's separators.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString helpEpilogue()
{
    QString text = QStringLiteral(
        "\nCommands:\n"
        "  show DOMAIN [--json]      every variable as the dialog loads it: key, value,\n"
        "                            default, whether it differs, the control it binds to\n"
        "  set DOMAIN KEY=VALUE...   runs each value through its field's rule and writes\n"
        "                            the LISP file and var.ini as the dialog's OK does;\n"
        "                            writes nothing when any value is refused\n"
        "  write [DOMAIN|all]        regenerates the LISP files from var.ini\n"
        "  check [DOMAIN] [--json]   reports stored values the dialogs would change or\n"
        "                            refuse, keys never read, bytes that are not\n"
        "                            windows-1252 text\n"
        "\nDomains, by name or by their dialog's keyword:\n");
    for (const CliDomain &domain : CliDomains())
        text += QStringLiteral("  %1 %2\n").arg(domain.name.leftJustified(14), domain.keyword);
    text += QStringLiteral(
        "\nvelmor.ini is read from %1.\n"
        "\nExit status:\n"
        "  0  done; check found nothing\n"
        "  1  check reported something\n"
        "  2  the command line is wrong\n"
        "  3  a value was refused; nothing was written\n"
        "  4  a file or directory could not be read or written\n")
                .arg(shownPath(InstallSettingsPath()));
    return text;
}

// What a variable shows and writes for a state: the text, the option's
// stored value (empty for none) or the list joined by ";".
QString shownValue(const VarDef &var, const VarState &state)
{
    return IniValueFor(var, state).value_or(QString());
}

QString defaultStored(const MainModule &m, const DomainDef &def, const VarDef &var)
{
    const QString dynamic = def.dynamicDefault ? def.dynamicDefault(m, var) : QString();
    return dynamic.isEmpty() ? var.defaultValue : dynamic;
}

QString controlsOf(const VarDef &var)
{
    QStringList names;
    if (!var.control.isEmpty())
        names << var.control;
    for (const ChoiceOption &option : var.options) {
        if (!option.control.isEmpty())
            names << option.control;
    }
    return names.join(QLatin1Char(','));
}

QString optionList(const VarDef &var)
{
    QStringList values = var.textChoices;
    for (const ChoiceOption &option : var.options)
        values << option.ini;
    return values.join(QStringLiteral(", "));
}

// The rows read or written under key (a key may back two rows, a hidden
// choice and the visible one).
QList<qsizetype> rowsOf(const DomainDef &def, const QString &key)
{
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        if (def.vars[i].readKey.compare(key, Qt::CaseInsensitive) == 0
            || def.vars[i].iniKey().compare(key, Qt::CaseInsensitive) == 0)
            rows << i;
    }
    return rows;
}

// The text of an ordered pair's other field in state (empty for other rules).
QString partnerText(const DomainDef &def, const DomainState &state, const FieldRule &rule)
{
    const qsizetype i = rule.role == PairRole::None ? -1 : def.indexOfControl(rule.partner);
    return i >= 0 ? state[i].text : QString();
}

// A row the dialog lets the user change: one with a control of its own.
bool userEditable(const VarDef &var)
{
    return var.editable && var.saved && !controlsOf(var).isEmpty();
}

// The option a typed value names: its stored value without regard to case,
// or for numeric options the same number.
int typedOption(const VarDef &var, const QString &value)
{
    double typed = 0;
    const bool isNumber = var.match == ChoiceMatch::Number && ParseNumber(value, &typed);
    for (int o = 0; o < var.options.size(); ++o) {
        const QString &ini = var.options[o].ini;
        double optionValue = 0;
        if (ini.compare(value, Qt::CaseInsensitive) == 0
            || (isNumber && ParseNumber(ini, &optionValue) && optionValue == typed))
            return o;
    }
    return -1;
}

bool isRefusal(const Outcome &outcome)
{
    return outcome.label == kLabelLineBreak || outcome.label == kLabelNulCharacter || outcome.label == kLabelUnencodable || outcome.label == kLabelNotOneAtom;
}

struct Problem
{
    QString kind;
    QString key; // empty for a line that is no key
    int line = 0;
    QString value;
    QString result; // what the dialog makes of it, where it changes it
    QString message;
};

class Tool
{
public:
    Tool(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    int run(const QStringList &arguments);

private:
    QString say(int label, const QStringList &args = {}) { return MessageText(m, label, args); }
    int fail(int code, const QString &line)
    {
        m_err << kProgram << ": " << line << Qt::endl;
        return code;
    }

    int prepare(const QCommandLineParser &parser);
    int environmentError();
    const CliDomain *domainArgument(const QString &text, int *code);

    int show(const CliDomain &domain, bool json);
    int set(const CliDomain &domain, const QStringList &assignments);
    int write(const QList<const CliDomain *> &domains);
    int check(const QList<const CliDomain *> &domains, bool json);
    QList<Problem> storedValueProblems(const DomainDef &def);
    QList<Problem> lineProblems(const DomainDef &def, const ProfileListing &listing);
    int saved(const DomainDef &def, DomainState &state);
    void reportVarIni();

    QTextStream &m_out;
    QTextStream &m_err;
    MainModule m;
};

int Tool::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows, sets, regenerates and checks the Velmor settings of one user, "
        "as the Variables dialogs do."));
    const QCommandLineOption userOption(QStringList{QStringLiteral("u"), QStringLiteral("user")},
                                        QStringLiteral("The user whose settings to use (default: the current user of velmor.ini)."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("show and check: JSON output."));
    parser.addOption(userOption);
    parser.addOption(jsonOption);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("show, set, write or check"));
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("the command's arguments"),
                                 QStringLiteral("[DOMAIN] [KEY=VALUE...]"));

    if (!parser.parse(arguments))
        return fail(kExitUsage, parser.errorText());
    if (parser.isSet(helpOption)) {
        m_out << parser.helpText() << helpEpilogue();
        m_out.flush();
        return kExitOk;
    }
    if (parser.isSet(versionOption)) {
        m_out << kProgram << ' ' << QCoreApplication::applicationVersion() << Qt::endl;
        return kExitOk;
    }

    if (const int code = prepare(parser))
        return code;

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return fail(kExitUsage, say(kMissingArgument, {QStringLiteral("show, set, write, check")}));
    const QString command = args[0];
    const bool json = parser.isSet(jsonOption);
    int code = kExitOk;

    if (command == QLatin1String("show") || command == QLatin1String("set")) {
        const bool isSet = command == QLatin1String("set");
        if (args.size() < 2)
            return fail(kExitUsage, say(kMissingArgument, {QStringLiteral("DOMAIN")}));
        const CliDomain *domain = domainArgument(args[1], &code);
        if (!domain)
            return code;
        if (isSet && args.size() < 3)
            return fail(kExitUsage, say(kMissingArgument, {QStringLiteral("KEY=VALUE")}));
        if (!isSet && args.size() > 2)
            return fail(kExitUsage, say(kUnexpectedArgument, {args[2]}));
        if (const int envCode = environmentError())
            return envCode;
        return isSet ? set(*domain, args.mid(2)) : show(*domain, json);
    }
    if (command == QLatin1String("write") || command == QLatin1String("check")) {
        if (args.size() > 2)
            return fail(kExitUsage, say(kUnexpectedArgument, {args[2]}));
        QList<const CliDomain *> domains;
        if (args.size() < 2 || args[1].compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            for (const CliDomain &domain : CliDomains())
                domains << &domain;
        } else if (const CliDomain *domain = domainArgument(args[1], &code)) {
            domains << domain;
        } else {
            return code;
        }
        if (const int envCode = environmentError())
            return envCode;
        return command == QLatin1String("write") ? write(domains) : check(domains, json);
    }
    return fail(kExitUsage, say(kUnknownCommand, {command}));
}

// The start-up of the dialogs: installation settings, the user's General
// values for the language, that language's labels.
int Tool::prepare(const QCommandLineParser &parser)
{
    ReadInstallSettings(m);
    QString badUser;
    if (parser.isSet(QStringLiteral("user"))) {
        const QString user = parser.value(QStringLiteral("user"));
        // A user is one sub-directory of the variables directory, never a way out of it.
        if (user.contains(QLatin1Char('/')) || user.contains(QLatin1Char('\\')) || user == QLatin1String(".")
            || user == QLatin1String(".."))
            badUser = user;
        else
            m.m_sUserName = user == QLatin1String("Default") ? QString() : user;
    }
    LoadVarGene(m);
    LoadLanguage(m, LanguageDirectory(m));
    if (!badUser.isNull())
        return fail(kExitUsage, say(kBadUserName, {badUser}));
    return kExitOk;
}

int Tool::environmentError()
{
    QFile settings(InstallSettingsPath());
    if (!settings.open(QIODevice::ReadOnly))
        return fail(kExitFile, say(kCannotRead, {shownPath(settings.fileName()), settings.errorString()}));
    if (m.m_sVarPath.isEmpty())
        return fail(kExitFile, say(kLabelNoVariablesDirectory, {shownPath(settings.fileName())}));
    if (!QFileInfo(m.m_sVarPath).isDir())
        return fail(kExitFile, say(kNoVariablesDir, {shownPath(m.m_sVarPath)}));
    return kExitOk;
}

const CliDomain *Tool::domainArgument(const QString &text, int *code)
{
    if (const CliDomain *domain = FindCliDomain(text))
        return domain;
    QStringList names;
    for (const CliDomain &domain : CliDomains())
        names << domain.name;
    *code = fail(kExitUsage, say(kUnknownDomain, {text, names.join(QStringLiteral(", "))}));
    return nullptr;
}

int Tool::show(const CliDomain &domain, bool json)
{
    const DomainDef &def = domain.def();
    const DomainValues values = LoadDomain(m, def);
    const DomainState state = StateFromValues(values);
    struct Row
    {
        QString key, value, fallback, control;
        bool changed = false, editable = true;
    };
    QList<Row> rows;
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        Row row;
        row.key = var.iniKey();
        row.value = shownValue(var, state[i]);
        row.fallback = shownValue(var, StateFromStored(var, defaultStored(m, def, var)));
        row.changed = row.value != row.fallback;
        row.control = controlsOf(var);
        row.editable = userEditable(var);
        rows << row;
    }

    if (json) {
        QJsonArray variables;
        for (const Row &row : rows) {
            variables.append(QJsonObject{{QStringLiteral("key"), row.key},
                                         {QStringLiteral("value"), row.value},
                                         {QStringLiteral("default"), row.fallback},
                                         {QStringLiteral("changed"), row.changed},
                                         {QStringLiteral("control"), row.control},
                                         {QStringLiteral("editable"), row.editable}});
        }
        const QJsonObject root{{QStringLiteral("domain"), domain.name},
                               {QStringLiteral("section"), def.writeSection},
                               {QStringLiteral("lispFile"), shownPath(LispFilePath(m, def.lispFile))},
                               {QStringLiteral("varIni"), shownPath(VarIniPath(m))},
                               {QStringLiteral("variables"), variables}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
        m_out.flush();
        return kExitOk;
    }

    QList<QStringList> table{{say(kHeadingKey), say(kHeadingValue), say(kHeadingDefault), say(kHeadingChanged),
                              say(kHeadingControl)}};
    for (const Row &row : rows)
        table << QStringList{row.key, row.value, row.fallback, row.changed ? say(kYes) : QString(), row.control};
    QList<qsizetype> widths(5, 0);
    for (const QStringList &cells : table) {
        for (int c = 0; c < 5; ++c)
            widths[c] = std::max(widths[c], cells[c].size());
    }
    for (const QStringList &cells : table) {
        QString line;
        for (int c = 0; c < 4; ++c)
            line += cells[c].leftJustified(widths[c]) + QStringLiteral("  ");
        line += cells[4];
        m_out << line.trimmed() << '\n';
    }
    m_out.flush();
    return kExitOk;
}

int Tool::set(const CliDomain &domain, const QStringList &assignments)
{
    const DomainDef &def = domain.def();
    DomainState state = StateFromValues(LoadDomain(m, def));
    QStringList refusals;
    QList<qsizetype> edited;
    for (const QString &assignment : assignments) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            refusals << say(kNotKeyValue, {assignment});
            continue;
        }
        const QString key = assignment.left(eq);
        const QString value = assignment.mid(eq + 1);
        QList<qsizetype> rows = rowsOf(def, key);
        if (rows.isEmpty()) {
            refusals << say(kUnknownKey, {key, domain.name});
            continue;
        }
        const QString rowKey = def.vars[rows.first()].iniKey();
        rows.removeIf([&def](qsizetype row) { return !userEditable(def.vars[row]); });
        if (rows.isEmpty()) {
            refusals << say(kNotEditable, {rowKey});
            continue;
        }
        const qsizetype i = rows.last();
        const VarDef &var = def.vars[i];
        VarState &varState = state[i];
        switch (var.kind) {
        case VarKind::Text:
            if (!var.textChoices.isEmpty()) {
                const auto entry = std::find_if(var.textChoices.cbegin(), var.textChoices.cend(), [&](const QString &e) {
                    return e.compare(value, Qt::CaseInsensitive) == 0;
                });
                if (entry == var.textChoices.cend()) {
                    refusals << say(kMatchesNone, {var.iniKey(), value, optionList(var)});
                    continue;
                }
                varState.text = *entry;
            } else if (var.rule) {
                // As leaving the field: an ordered pair judges against its
                // partner as it stands now, earlier edits included.
                const RuleResult result = ApplyFieldRule(*var.rule, value, partnerText(def, state, *var.rule));
                if (result.rejected) {
                    refusals << var.iniKey() + QLatin1Char('=') + value + QStringLiteral(": ") + say(kLabelNotANumber);
                    continue;
                }
                varState.text = result.text;
            } else {
                varState.text = value;
            }
            break;
        case VarKind::Flag:
        case VarKind::Choice: {
            const int option = typedOption(var, value);
            if (option < 0) {
                refusals << say(kMatchesNone, {var.iniKey(), value, optionList(var)});
                continue;
            }
            varState.choice = option;
            break;
        }
        case VarKind::List:
            varState.items = value.isEmpty() ? QStringList() : SplitList(value);
            break;
        }
        edited << i;
    }
    for (const qsizetype i : std::as_const(edited)) {
        const Outcome checked = CheckVarState(def.vars[i], state[i]);
        if (!checked)
            refusals << OutcomeText(m, checked);
    }
    refusals.removeDuplicates();
    if (!refusals.isEmpty()) {
        for (const QString &refusal : std::as_const(refusals))
            m_err << kProgram << ": " << refusal << '\n';
        return fail(kExitRefused, say(kNothingWritten));
    }
    const int code = saved(def, state);
    if (code == kExitOk)
        reportVarIni();
    return code;
}

int Tool::saved(const DomainDef &def, DomainState &state)
{
    const Outcome outcome = SaveDomain(m, def, state);
    if (!outcome)
        return fail(isRefusal(outcome) ? kExitRefused : kExitFile, OutcomeText(m, outcome));
    m_out << say(kWritten, {shownPath(LispFilePath(m, def.lispFile))}) << '\n';
    m_out.flush();
    return kExitOk;
}

void Tool::reportVarIni()
{
    m_out << say(kWritten, {shownPath(VarIniPath(m))}) << '\n';
    m_out.flush();
}

int Tool::write(const QList<const CliDomain *> &domains)
{
    int code = kExitOk;
    bool anySaved = false;
    for (const CliDomain *domain : domains) {
        DomainState state = StateFromValues(LoadDomain(m, domain->def()));
        const int domainCode = saved(domain->def(), state);
        anySaved = anySaved || domainCode == kExitOk;
        code = std::max(code, domainCode);
    }
    if (anySaved)
        reportVarIni();
    return code;
}

QList<Problem> Tool::storedValueProblems(const DomainDef &def)
{
    QList<Problem> problems;
    const QString file = VarIniPath(m);
    const DomainState state = StateFromValues(LoadDomain(m, def));
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        if (!var.editable || !var.saved)
            continue; // written back as loaded: the dialog changes nothing there
        const QString stored = ReadProfileString(def.readSection, var.readKey, file);
        if (stored.isEmpty())
            continue; // the default, which every rule accepts
        const QString key = var.iniKey();
        Problem p{{}, key, 0, stored, {}, {}};
        if (var.kind == VarKind::Text && var.rule && var.textChoices.isEmpty()) {
            const QString partner = partnerText(def, state, *var.rule);
            const RuleResult result = ApplyFieldRule(*var.rule, stored, partner);
            // The same rule without its upper bound tells whether the bound acted.
            FieldRule unbounded = *var.rule;
            unbounded.K = std::numeric_limits<double>::infinity();
            if (result.rejected) {
                p.kind = QStringLiteral("not-a-number");
                p.message = key + QLatin1Char('=') + stored + QStringLiteral(": ") + say(kLabelNotANumber);
            } else if (result.text != ApplyFieldRule(unbounded, stored, partner).text) {
                p.kind = QStringLiteral("out-of-bounds");
                p.result = result.text;
                p.message = say(kOutOfBounds, {key, stored, result.text});
            } else if (result.text != stored) {
                p.kind = QStringLiteral("rewritten");
                p.result = result.text;
                p.message = say(kRewritten, {key, stored, result.text});
            }
        } else if (var.kind == VarKind::Flag || var.kind == VarKind::Choice
                   || (var.kind == VarKind::Text && !var.textChoices.isEmpty())) {
            // Judged once for a key that backs several rows, at its last row:
            // fine when one of them writes the stored value back.
            const QList<qsizetype> rows = rowsOf(def, var.readKey);
            if (rows.last() != i)
                continue;
            QStringList options;
            bool kept = false;
            for (const qsizetype row : rows) {
                options << optionList(def.vars[row]);
                kept = kept || IniValueFor(def.vars[row], state[row]) == stored;
            }
            const std::optional<QString> written = IniValueFor(var, state[i]);
            if (!kept) {
                const QString all = options.join(QStringLiteral(", "));
                p.kind = QStringLiteral("no-option");
                p.result = written.value_or(QString());
                p.message = written ? say(kNoOptionWrites, {key, stored, all, *written})
                                    : say(kNoOptionNothing, {key, stored, all});
            }
        }
        if (p.kind.isEmpty()) {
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

// Lines of the domain's sections that are never read or hold bytes that are
// not windows-1252 text.
QList<Problem> Tool::lineProblems(const DomainDef &def, const ProfileListing &listing)
{
    static const QString undefinedBytes = QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    QList<Problem> problems;
    bool hiddenSection = false;
    for (const ProfileLine &line : listing.lines) {
        if (line.kind == ProfileLine::Section)
            hiddenSection = line.ignored;
        if (line.section.compare(def.readSection, Qt::CaseInsensitive) != 0)
            continue;
        const QString number = QString::number(line.number);
        if (line.kind == ProfileLine::Key && line.ignored) {
            const QString what = line.key + QLatin1Char('=') + line.value;
            problems << (hiddenSection
                             ? Problem{QStringLiteral("hidden-section"), line.key, line.number, line.value, {},
                                       say(kHiddenBySection, {number, what, line.section})}
                             : Problem{QStringLiteral("hidden-key"), line.key, line.number, line.value, {},
                                       say(kHiddenByKey, {number, what})});
        }
        QStringList bad;
        for (const QChar c : line.text) {
            const bool notText = listing.utf16 ? !AnsiByte(c).has_value()
                                               : (c.unicode() < 0x20 && c != u'\t') || undefinedBytes.contains(c);
            if (notText)
                bad << (listing.utf16 ? QStringLiteral("U+%1") : QStringLiteral("%1"))
                           .arg(c.unicode(), listing.utf16 ? 4 : 2, 16, QLatin1Char('0'))
                           .toUpper();
        }
        if (!bad.isEmpty()) {
            problems << Problem{QStringLiteral("not-windows-1252"), line.key, line.number, line.text, {},
                                say(kNotAnsiBytes, {number, bad.join(QLatin1Char(' '))})};
            continue;
        }
        // Bytes above 7F that read as UTF-8: an editor saved the file as UTF-8.
        if (!listing.utf16) {
            const QByteArray bytes = EncodeAnsi(line.text).value_or(QByteArray());
            const bool high = std::any_of(bytes.cbegin(), bytes.cend(), [](char b) { return uchar(b) >= 0x80; });
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8.decode(bytes);
            if (high && !utf8.hasError())
                problems << Problem{QStringLiteral("utf-8"), line.key, line.number, line.text, decoded,
                                    say(kUtf8Text, {number, decoded})};
        }
    }
    return problems;
}

int Tool::check(const QList<const CliDomain *> &domains, bool json)
{
    const QString file = VarIniPath(m);
    const ProfileListing listing = ListProfile(file);
    if (!listing.error.isEmpty())
        return fail(kExitFile, say(kCannotRead, {shownPath(file), listing.error}));

    qsizetype count = 0;
    QJsonArray jsonDomains;
    for (const CliDomain *domain : domains) {
        const DomainDef &def = domain->def();
        const QList<Problem> problems = storedValueProblems(def) + lineProblems(def, listing);
        count += problems.size();
        if (json) {
            QJsonArray items;
            for (const Problem &p : problems) {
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
            jsonDomains.append(QJsonObject{{QStringLiteral("domain"), domain->name},
                                           {QStringLiteral("section"), def.readSection},
                                           {QStringLiteral("problems"), items}});
        } else if (!problems.isEmpty()) {
            m_out << domain->name << " [" << def.readSection << "]\n";
            for (const Problem &p : problems)
                m_out << "  " << p.message << '\n';
        }
    }
    if (json) {
        const QJsonObject root{{QStringLiteral("varIni"), shownPath(file)},
                               {QStringLiteral("count"), count},
                               {QStringLiteral("domains"), jsonDomains}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else {
        m_out << (count ? say(kProblemsFound, {QString::number(count)}) : say(kNoProblem)) << '\n';
    }
    m_out.flush();
    return count ? kExitReported : kExitOk;
}

} // namespace

int RunVarsTool(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Tool tool(out, err);
    return tool.run(arguments);
}
