#include "cli/VarsTool.h"

#include "cli/CliDomains.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "lang/Messages.h"
#include "platform/MainModule.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "store/FieldRule.h"
#include "store/StoredValues.h"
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

const QString kProgram = QStringLiteral("velmor-vars");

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
        "                            windows-1252 text, a var.ini that is no settings\n"
        "                            file (NUL bytes, no section header)\n"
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
        "  4  a file or directory could not be read or written (var.ini larger than\n"
        "     %2 MiB included), or leads out of the variables directory\n")
                .arg(ShownPath(InstallSettingsPath()))
                .arg(kMaxProfileBytes >> 20);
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
    QList<StoredProblem> fileProblems(const QString &file, const ProfileListing &listing);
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
        return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("show, set, write, check")}));
    const QString command = args[0];
    const bool json = parser.isSet(jsonOption);
    int code = kExitOk;

    if (command == QLatin1String("show") || command == QLatin1String("set")) {
        const bool isSet = command == QLatin1String("set");
        if (args.size() < 2)
            return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("DOMAIN")}));
        const CliDomain *domain = domainArgument(args[1], &code);
        if (!domain)
            return code;
        if (isSet && args.size() < 3)
            return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("KEY=VALUE")}));
        if (!isSet && args.size() > 2)
            return fail(kExitUsage, say(kLabelUnexpectedArgument, {args[2]}));
        if (const int envCode = environmentError())
            return envCode;
        return isSet ? set(*domain, args.mid(2)) : show(*domain, json);
    }
    if (command == QLatin1String("write") || command == QLatin1String("check")) {
        if (args.size() > 2)
            return fail(kExitUsage, say(kLabelUnexpectedArgument, {args[2]}));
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
    return fail(kExitUsage, say(kLabelUnknownCommand, {command}));
}

// The start-up of the dialogs: installation settings, the user's General
// values for the language, that language's labels.
int Tool::prepare(const QCommandLineParser &parser)
{
    ReadInstallSettings(m);
    QString badUser;
    if (parser.isSet(QStringLiteral("user"))) {
        const QString user = parser.value(QStringLiteral("user"));
        if (!IsUserDirectoryName(user))
            badUser = user;
        else
            m.m_sUserName = user == QLatin1String("Default") ? QString() : user;
    }
    LoadVarGene(m);
    LoadLanguage(m, LanguageDirectory(m));
    if (!badUser.isNull())
        return fail(kExitUsage, say(kLabelBadUserName, {badUser}));
    return kExitOk;
}

int Tool::environmentError()
{
    QFile settings(InstallSettingsPath());
    if (!settings.open(QIODevice::ReadOnly))
        return fail(kExitFile, say(kLabelCannotRead, {ShownPath(settings.fileName()), settings.errorString()}));
    if (m.m_sVarPath.isEmpty())
        return fail(kExitFile, say(kLabelNoVariablesDirectory, {ShownPath(settings.fileName())}));
    if (!QFileInfo(m.m_sVarPath).isDir())
        return fail(kExitFile, say(kLabelVariablesDirAbsent, {ShownPath(m.m_sVarPath)}));
    // A --user was checked already: a name that leads out comes from velmor.ini.
    if (!m.m_sUserName.isEmpty() && !IsUserDirectoryName(m.m_sUserName))
        return fail(kExitFile, say(kLabelBadCurrentUser, {m.m_sUserName, ShownPath(settings.fileName())}));
    return kExitOk;
}

const CliDomain *Tool::domainArgument(const QString &text, int *code)
{
    if (const CliDomain *domain = FindCliDomain(text))
        return domain;
    QStringList names;
    for (const CliDomain &domain : CliDomains())
        names << domain.name;
    *code = fail(kExitUsage, say(kLabelUnknownDomain, {text, names.join(QStringLiteral(", "))}));
    return nullptr;
}

int Tool::show(const CliDomain &domain, bool json)
{
    const DomainDef &def = domain.def();
    const DomainValues values = LoadDomain(m, def);
    if (!values.error())
        return fail(kExitFile, OutcomeText(m, values.error()));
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
        row.control = ControlsOf(var);
        row.editable = UserEditable(var);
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
                               {QStringLiteral("lispFile"), ShownPath(LispFilePath(m, def.lispFile))},
                               {QStringLiteral("varIni"), ShownPath(VarIniPath(m))},
                               {QStringLiteral("variables"), variables}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
        m_out.flush();
        return kExitOk;
    }

    QList<QStringList> table{{say(kLabelHeadingKey), say(kLabelHeadingValue), say(kLabelHeadingDefault), say(kLabelHeadingChanged),
                              say(kLabelHeadingControl)}};
    for (const Row &row : rows)
        table << QStringList{row.key, row.value, row.fallback, row.changed ? say(kLabelYes) : QString(), row.control};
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
    const DomainValues values = LoadDomain(m, def);
    if (!values.error())
        return fail(kExitFile, OutcomeText(m, values.error()));
    DomainState state = StateFromValues(values);
    QStringList refusals;
    QList<qsizetype> edited;
    for (const QString &assignment : assignments) {
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            refusals << say(kLabelNotKeyValue, {assignment});
            continue;
        }
        const QString key = assignment.left(eq);
        const QString value = assignment.mid(eq + 1);
        QList<qsizetype> rows = RowsOfKey(def, key);
        if (rows.isEmpty()) {
            refusals << say(kLabelUnknownKey, {key, domain.name});
            continue;
        }
        const QString rowKey = def.vars[rows.first()].iniKey();
        rows.removeIf([&def](qsizetype row) { return !UserEditable(def.vars[row]); });
        if (rows.isEmpty()) {
            refusals << say(kLabelNotEditable, {rowKey});
            continue;
        }
        const qsizetype i = rows.last();
        const QString refused = AssignValue(m, def, state, i, value);
        if (!refused.isEmpty()) {
            refusals << refused;
            continue;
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
        return fail(kExitRefused, say(kLabelNothingWritten));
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
        return fail(IsRefusal(outcome) ? kExitRefused : kExitFile, OutcomeText(m, outcome));
    m_out << say(kLabelWritten, {ShownPath(LispFilePath(m, def.lispFile))}) << '\n';
    m_out.flush();
    return kExitOk;
}

void Tool::reportVarIni()
{
    m_out << say(kLabelWritten, {ShownPath(VarIniPath(m))}) << '\n';
    m_out.flush();
}

int Tool::write(const QList<const CliDomain *> &domains)
{
    // Every domain read first: a var.ini that cannot be read must not leave
    // some LISP files rewritten with defaults before that shows.
    QList<DomainState> states;
    for (const CliDomain *domain : domains) {
        const DomainValues values = LoadDomain(m, domain->def());
        if (!values.error())
            return fail(kExitFile, OutcomeText(m, values.error()));
        states << StateFromValues(values);
    }
    int code = kExitOk;
    bool anySaved = false;
    for (qsizetype i = 0; i < domains.size(); ++i) {
        const int domainCode = saved(domains[i]->def(), states[i]);
        anySaved = anySaved || domainCode == kExitOk;
        code = std::max(code, domainCode);
    }
    if (anySaved)
        reportVarIni();
    return code;
}

// Bytes that are no settings file at all, whatever the domains: a NUL byte,
// which no text file holds (a reader stops the line at it), or lines that are
// neither blank nor comments without a single section header, so that no
// dialog reads any of them.
QList<StoredProblem> Tool::fileProblems(const QString &file, const ProfileListing &listing)
{
    QList<StoredProblem> problems;
    if (listing.nulCount > 0)
        problems << StoredProblem{QStringLiteral("not-text"), {}, listing.firstNulLine, {}, {},
                            say(kLabelNulBytes, {ShownPath(file), QString::number(listing.nulCount),
                                            QString::number(listing.firstNulLine)})};
    const bool anySection = std::any_of(listing.lines.cbegin(), listing.lines.cend(),
                                        [](const ProfileLine &line) { return line.kind == ProfileLine::Section; });
    const bool anyContent = std::any_of(listing.lines.cbegin(), listing.lines.cend(), [](const ProfileLine &line) {
        return !line.text.trimmed().startsWith(QLatin1Char(';'));
    });
    if (anyContent && !anySection)
        problems << StoredProblem{QStringLiteral("no-section"), {}, 0, {}, {}, say(kLabelNoSection, {ShownPath(file)})};
    return problems;
}

int Tool::check(const QList<const CliDomain *> &domains, bool json)
{
    const QString file = VarIniPath(m);
    const ProfileListing listing = ListProfile(file);
    if (listing.error)
        return fail(kExitFile, OutcomeText(m, ProfileReadFailure(file, listing.error)));

    const QList<StoredProblem> fileWide = fileProblems(file, listing);
    qsizetype count = fileWide.size();
    const auto jsonProblems = [](const QList<StoredProblem> &problems) {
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
    };
    if (!json) {
        for (const StoredProblem &p : fileWide)
            m_out << p.message << '\n';
    }
    QJsonArray jsonDomains;
    for (const CliDomain *domain : domains) {
        const DomainDef &def = domain->def();
        const QList<StoredProblem> problems = StoredValueProblems(m, def) + StoredLineProblems(m, def, listing);
        count += problems.size();
        if (json) {
            jsonDomains.append(QJsonObject{{QStringLiteral("domain"), domain->name},
                                           {QStringLiteral("section"), def.readSection},
                                           {QStringLiteral("problems"), jsonProblems(problems)}});
        } else if (!problems.isEmpty()) {
            m_out << domain->name << " [" << def.readSection << "]\n";
            for (const StoredProblem &p : problems)
                m_out << "  " << p.message << '\n';
        }
    }
    if (json) {
        const QJsonObject root{{QStringLiteral("varIni"), ShownPath(file)},
                               {QStringLiteral("count"), count},
                               {QStringLiteral("problems"), jsonProblems(fileWide)},
                               {QStringLiteral("domains"), jsonDomains}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else {
        m_out << (count ? say(kLabelProblemsFound, {QString::number(count)}) : say(kLabelNoProblem)) << '\n';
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
