#include "cli/VarsTool.h"

#include "cli/CliDomains.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "lang/Messages.h"
#include "platform/MainModule.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "store/FieldRule.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"
#include "platform/TextCodec.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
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
        "  diff [DOMAIN|all] [--against USER|--against-defaults] [--json]\n"
        "                            the keys whose values differ between the user and\n"
        "                            another user or the defaults (the default)\n"
        "  copy --from USER (--to USER... | --all-users) [DOMAIN...] [--dry-run]\n"
        "                            takes the domains' values of one user into others\n"
        "                            through the field rules and writes their files;\n"
        "                            --all-users: every user directory but the source's\n"
        "                            (not Default); --dry-run: what would change\n"
        "  export [DOMAIN...]        writes a profile (the domains' var.ini sections)\n"
        "                            to standard output\n"
        "  import FILE               takes a profile's values into the user's settings,\n"
        "                            judged as set judges them; writes nothing when one\n"
        "                            is refused or the file is no profile\n"
        "\nDomains, by name or by their dialog's keyword:\n");
    for (const CliDomain &domain : CliDomains())
        text += QStringLiteral("  %1 %2\n").arg(domain.name.leftJustified(14), domain.keyword);
    text += QStringLiteral(
        "\nvelmor.ini is read from %1.\n"
        "\nExit status:\n"
        "  0  done; check found nothing; diff found no difference\n"
        "  1  check reported something; diff found differences\n"
        "  2  the command line is wrong\n"
        "  3  a value was refused, or import's file is no profile; nothing was written\n"
        "  4  a file or directory could not be read or written (var.ini or a profile\n"
        "     larger than %2 MiB included), or leads out of the variables directory\n"
        "  5  copy, import: written in part; each user or domain not written is named\n")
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
    int diff(const QList<const CliDomain *> &domains, const QString &against, bool json);
    int copy(const QList<const CliDomain *> &domains, const QStringList &targets, bool dryRun);
    int exportProfile(const QList<const CliDomain *> &domains);
    int importProfile(const QString &file);
    int runOffice(const QString &command, const QStringList &args, const QCommandLineParser &parser);
    QList<const CliDomain *> domainList(const QStringList &args, int *code);
    MainModule forUser(const QString &user) const;
    int missingUser(const MainModule &user);
    int loadState(const MainModule &user, const DomainDef &def, DomainState *state);
    int saveAll(const QList<QPair<const DomainDef *, DomainState>> &domains, qsizetype *written);
    void printTable(const QList<QStringList> &rows, const QString &indent);
    QList<StoredProblem> fileProblems(const QString &file, const ProfileListing &listing);
    int saved(const DomainDef &def, DomainState &state);
    void reportVarIni();

    QTextStream &m_out;
    QTextStream &m_err;
    MainModule m;

public:
    QIODevice *m_bytes = nullptr;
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
    parser.addOptions({
        {QStringLiteral("against"), QStringLiteral("diff: the user to compare with."), QStringLiteral("USER")},
        {QStringLiteral("against-defaults"), QStringLiteral("diff: compare with the defaults (the default).")},
        {QStringLiteral("from"), QStringLiteral("copy: the user whose values to copy."), QStringLiteral("USER")},
        {QStringLiteral("to"), QStringLiteral("copy: a user to copy to (repeatable)."), QStringLiteral("USER")},
        {QStringLiteral("all-users"), QStringLiteral("copy: to every user directory but the source's.")},
        {QStringLiteral("dry-run"), QStringLiteral("copy: show what would change, write nothing.")},
    });
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("show, set, write, check, diff, copy, export or import"));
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
        return fail(kExitUsage, say(kLabelMissingArgument,
                                    {QStringLiteral("show, set, write, check, diff, copy, export, import")}));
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
    if (QStringList{"diff", "copy", "export", "import"}.contains(command))
        return runOffice(command, args, parser);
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
    printTable(table, QString());
    m_out.flush();
    return kExitOk;
}

// Columns as wide as their widest cell, two blanks apart.
void Tool::printTable(const QList<QStringList> &rows, const QString &indent)
{
    QList<qsizetype> widths;
    for (const QStringList &cells : rows) {
        widths.resize(std::max(widths.size(), cells.size()));
        for (qsizetype c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], cells[c].size());
    }
    for (const QStringList &cells : rows) {
        QString line;
        for (qsizetype c = 0; c < cells.size(); ++c)
            line += c + 1 < cells.size() ? cells[c].leftJustified(widths[c]) + QStringLiteral("  ") : cells[c];
        m_out << indent << line.trimmed() << '\n';
    }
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


// diff, copy, export and import: one user's settings against another's, and
// the portable profile.
int Tool::runOffice(const QString &command, const QStringList &args, const QCommandLineParser &parser)
{
    const auto given = [&parser](const char *option) { return parser.isSet(QLatin1String(option)); };
    const QString none;
    // Options that belong to another command are a mistake worth stopping for.
    const QList<QPair<QString, const char *>> ownOptions{
        {QStringLiteral("diff"), "against"},   {QStringLiteral("diff"), "against-defaults"},
        {QStringLiteral("copy"), "from"},      {QStringLiteral("copy"), "to"},
        {QStringLiteral("copy"), "all-users"}, {QStringLiteral("copy"), "dry-run"},
    };
    for (const auto &[owner, option] : ownOptions) {
        if (owner != command && given(option))
            return fail(kExitUsage, say(kLabelUnexpectedArgument, {QStringLiteral("--") + QLatin1String(option)}));
    }
    const auto checkUserName = [this](const QString &user, int *code) {
        if (IsUserDirectoryName(user))
            return true;
        *code = fail(kExitUsage, say(kLabelBadUserName, {user}));
        return false;
    };
    int code = kExitOk;

    if (command == QLatin1String("import")) {
        if (args.size() < 2)
            return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("FILE")}));
        if (args.size() > 2)
            return fail(kExitUsage, say(kLabelUnexpectedArgument, {args[2]}));
        if (const int envCode = environmentError())
            return envCode;
        return importProfile(args[1]);
    }

    const QList<const CliDomain *> domains = domainList(args.mid(1), &code);
    if (domains.isEmpty())
        return code;

    if (command == QLatin1String("diff")) {
        if (given("against") && given("against-defaults"))
            return fail(kExitUsage, say(kLabelNotTogether, {QStringLiteral("--against"), QStringLiteral("--against-defaults")}));
        const QString against = given("against") ? parser.value(QStringLiteral("against")) : none;
        if (!against.isNull() && !checkUserName(against, &code))
            return code;
        if (const int envCode = environmentError())
            return envCode;
        return diff(domains, against, parser.isSet(QStringLiteral("json")));
    }
    if (command == QLatin1String("export")) {
        if (const int envCode = environmentError())
            return envCode;
        return exportProfile(domains);
    }

    // copy
    if (given("user"))
        return fail(kExitUsage, say(kLabelUnexpectedArgument, {QStringLiteral("--user")}));
    if (!given("from"))
        return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("--from USER")}));
    if (given("to") && given("all-users"))
        return fail(kExitUsage, say(kLabelNotTogether, {QStringLiteral("--to"), QStringLiteral("--all-users")}));
    if (!given("to") && !given("all-users"))
        return fail(kExitUsage, say(kLabelMissingArgument, {QStringLiteral("--to USER, --all-users")}));
    const QString from = parser.value(QStringLiteral("from"));
    QStringList targets = parser.values(QStringLiteral("to"));
    for (const QString &user : targets + QStringList{from}) {
        if (!checkUserName(user, &code))
            return code;
    }
    // The source is the user of every check below; its files are only read.
    m.m_sUserName = from == QLatin1String("Default") ? QString() : from;
    if (const int envCode = environmentError())
        return envCode;
    if (given("all-users")) {
        targets = QDir(m.m_sVarPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        targets.removeIf([](const QString &user) { return !IsUserDirectoryName(user); });
    }
    targets.removeIf([&from](const QString &user) { return user == from; });
    targets.removeDuplicates();
    if (targets.isEmpty()) {
        m_out << say(kLabelNoUserToCopyTo, {ShownPath(m.m_sVarPath)}) << Qt::endl;
        return kExitOk;
    }
    return copy(domains, targets, given("dry-run"));
}

// The domains named (all of them when none is, or "all"); empty, with the
// exit code set, when a name is wrong.
QList<const CliDomain *> Tool::domainList(const QStringList &args, int *code)
{
    QList<const CliDomain *> domains;
    for (const QString &arg : args) {
        if (arg.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
            for (const CliDomain &domain : CliDomains())
                domains << &domain;
        } else if (const CliDomain *domain = domainArgument(arg, code)) {
            domains << domain;
        } else {
            return {};
        }
    }
    if (args.isEmpty()) {
        for (const CliDomain &domain : CliDomains())
            domains << &domain;
    }
    QList<const CliDomain *> once;
    for (const CliDomain *domain : std::as_const(domains)) {
        if (!once.contains(domain))
            once << domain;
    }
    return once;
}

MainModule Tool::forUser(const QString &user) const
{
    MainModule other = m;
    other.m_sUserName = user == QLatin1String("Default") ? QString() : user;
    return other;
}

QString userName(const MainModule &user)
{
    // The shared user, whose files lie in the variables directory itself.
    return user.m_sUserName.isEmpty() ? QStringLiteral("Default") : user.m_sUserName;
}

// A user read from must exist: a mistyped name would read as the defaults.
int Tool::missingUser(const MainModule &user)
{
    if (QFileInfo(UserDirectory(user)).isDir())
        return kExitOk;
    return fail(kExitFile, say(kLabelNoUserDirectory, {ShownPath(UserDirectory(user))}));
}

int Tool::loadState(const MainModule &user, const DomainDef &def, DomainState *state)
{
    const DomainValues values = LoadDomain(user, def);
    if (!values.error())
        return fail(kExitFile, OutcomeText(m, values.error()));
    *state = StateFromValues(values);
    return kExitOk;
}

int Tool::diff(const QList<const CliDomain *> &domains, const QString &against, bool json)
{
    const MainModule there = forUser(against);
    if (const int code = missingUser(m))
        return code;
    if (!against.isNull()) {
        if (const int code = missingUser(there))
            return code;
    }
    const QString hereName = userName(m);
    const QString thereName = against.isNull() ? say(kLabelHeadingDefaults) : userName(there);
    qsizetype count = 0;
    QJsonArray jsonDomains;
    QList<QPair<const CliDomain *, QList<ValueDifference>>> found;
    for (const CliDomain *domain : domains) {
        const DomainDef &def = domain->def();
        DomainState mine, theirs;
        if (const int code = loadState(m, def, &mine))
            return code;
        if (against.isNull())
            theirs = DefaultState(m, def);
        else if (const int code = loadState(there, def, &theirs))
            return code;
        const QList<ValueDifference> differences = CompareValues(def, SavedValues(def, mine), SavedValues(def, theirs));
        count += differences.size();
        found << qMakePair(domain, differences);
    }

    if (json) {
        for (const auto &[domain, differences] : std::as_const(found)) {
            QJsonArray items;
            for (const ValueDifference &d : differences)
                items.append(QJsonObject{{QStringLiteral("key"), d.key},
                                         {QStringLiteral("caption"), d.caption},
                                         {QStringLiteral("here"), d.here},
                                         {QStringLiteral("there"), d.there}});
            jsonDomains.append(QJsonObject{{QStringLiteral("domain"), domain->name},
                                           {QStringLiteral("section"), domain->def().writeSection},
                                           {QStringLiteral("differences"), items}});
        }
        const QJsonObject root{{QStringLiteral("user"), hereName},
                               {QStringLiteral("against"), against.isNull() ? QJsonValue() : QJsonValue(thereName)},
                               {QStringLiteral("againstDefaults"), against.isNull()},
                               {QStringLiteral("count"), count},
                               {QStringLiteral("domains"), jsonDomains}};
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else {
        for (const auto &[domain, differences] : std::as_const(found)) {
            if (differences.isEmpty())
                continue;
            m_out << domain->name << " [" << domain->def().writeSection << "]\n";
            QList<QStringList> table{{say(kLabelHeadingKey), say(kLabelHeadingCaption), hereName, thereName}};
            for (const ValueDifference &d : differences)
                table << QStringList{d.key, d.caption, d.here, d.there};
            printTable(table, QStringLiteral("  "));
        }
        m_out << (count ? say(kLabelDifferences, {QString::number(count)}) : say(kLabelNoDifference)) << '\n';
    }
    m_out.flush();
    return count ? kExitReported : kExitOk;
}

// Writes each domain; the first failure ends the rest (they would fail
// alike), reported on its line.
int Tool::saveAll(const QList<QPair<const DomainDef *, DomainState>> &domains, qsizetype *written)
{
    *written = 0;
    int code = kExitOk;
    for (auto [def, state] : domains) {
        code = saved(*def, state);
        if (code != kExitOk)
            break;
        ++*written;
    }
    if (*written > 0)
        reportVarIni();
    return code;
}

int Tool::copy(const QList<const CliDomain *> &domains, const QStringList &targets, bool dryRun)
{
    if (const int code = missingUser(m))
        return code;
    QList<QPair<const DomainDef *, QList<StoredValue>>> source;
    for (const CliDomain *domain : domains) {
        DomainState state;
        if (const int code = loadState(m, domain->def(), &state))
            return code;
        source << qMakePair(&domain->def(), SavedValues(domain->def(), state));
    }

    // Every target judged before anything is written: a value refused for one
    // is refused for all, and then nothing is written.
    struct Target
    {
        MainModule user;
        QList<QPair<const DomainDef *, DomainState>> before, after;
        int failure = kExitOk;
    };
    QList<Target> planned;
    QStringList refusals;
    for (const QString &name : targets) {
        Target target{forUser(name), {}, {}, kExitOk};
        for (const auto &[def, values] : std::as_const(source)) {
            DomainState state;
            target.failure = loadState(target.user, *def, &state);
            if (target.failure)
                break;
            target.before << qMakePair(def, state);
            refusals << TakeValues(target.user, *def, state, values);
            target.after << qMakePair(def, state);
        }
        planned << target;
    }
    refusals.removeDuplicates();
    if (!refusals.isEmpty()) {
        for (const QString &refusal : std::as_const(refusals))
            m_err << kProgram << ": " << refusal << '\n';
        return fail(kExitRefused, say(kLabelNothingWritten));
    }

    qsizetype failed = 0;
    int worst = kExitOk;
    for (Target &target : planned) {
        m_out << say(kLabelHeadingUser, {userName(target.user)}) << '\n';
        if (!target.failure && dryRun) {
            bool changes = false;
            for (qsizetype i = 0; i < target.after.size(); ++i) {
                const DomainDef &def = *target.after[i].first;
                const QList<ValueDifference> differences =
                    CompareValues(def, SavedValues(def, target.before[i].second), SavedValues(def, target.after[i].second));
                if (differences.isEmpty())
                    continue;
                changes = true;
                m_out << "  " << domains[i]->name << " [" << def.writeSection << "]\n";
                QList<QStringList> table{{say(kLabelHeadingKey), say(kLabelHeadingCaption), userName(target.user), userName(m)}};
                for (const ValueDifference &d : differences)
                    table << QStringList{d.key, d.caption, d.here, d.there};
                printTable(table, QStringLiteral("    "));
            }
            if (!changes)
                m_out << "  " << say(kLabelNothingToChange, {userName(target.user)}) << '\n';
        } else if (!target.failure) {
            const MainModule self = m;
            m = target.user; // saved() and its report speak of the target
            qsizetype written = 0;
            target.failure = saveAll(target.after, &written);
            m = self;
        }
        m_out.flush();
        if (target.failure) {
            ++failed;
            worst = std::max(worst, target.failure);
        }
    }
    if (dryRun)
        m_out << say(kLabelDryRun) << '\n';
    m_out.flush();
    if (failed == 0)
        return kExitOk;
    if (failed == planned.size())
        return worst;
    m_err << kProgram << ": " << say(kLabelWrittenInPart, {QString::number(failed), QString::number(planned.size())})
          << Qt::endl;
    return kExitPartial;
}

int Tool::exportProfile(const QList<const CliDomain *> &domains)
{
    if (const int code = missingUser(m))
        return code;
    QList<ProfileSection> sections;
    for (const CliDomain *domain : domains) {
        DomainState state;
        if (const int code = loadState(m, domain->def(), &state))
            return code;
        sections << ProfileSection{&domain->def(), SavedValues(domain->def(), state)};
    }
    QByteArray bytes;
    if (const Outcome made = ProfileBytes(QStringLiteral(VELMOR_VERSION), sections, &bytes); !made)
        return fail(kExitRefused, OutcomeText(m, made));
    if (!m_bytes || m_bytes->write(bytes) != bytes.size())
        return fail(kExitFile, say(kLabelCannotWrite, {QStringLiteral("-"), m_bytes ? m_bytes->errorString() : QString()}));
    return kExitOk;
}

int Tool::importProfile(const QString &file)
{
    QList<const DomainDef *> defs;
    for (const CliDomain &domain : CliDomains())
        defs << &domain.def();
    if (const int code = missingUser(m))
        return code;
    const ProfileContents profile = ReadSettingsProfile(m, file, defs);
    if (!profile.exists)
        return fail(kExitFile, say(kLabelCannotRead, {ShownPath(file), qt_error_string(ENOENT)}));
    if (profile.error)
        return fail(kExitFile, OutcomeText(m, ProfileReadFailure(file, profile.error)));
    QStringList refusals = profile.problems;
    QList<QPair<const DomainDef *, DomainState>> states;
    if (refusals.isEmpty()) {
        for (const ProfileSection &section : profile.sections) {
            DomainState state;
            if (const int code = loadState(m, *section.def, &state))
                return code;
            refusals << TakeValues(m, *section.def, state, section.values);
            states << qMakePair(section.def, state);
        }
    }
    if (!refusals.isEmpty()) {
        for (const QString &refusal : std::as_const(refusals))
            m_err << kProgram << ": " << refusal << '\n';
        return fail(kExitRefused, say(kLabelNothingWritten));
    }
    qsizetype written = 0;
    const int code = saveAll(states, &written);
    if (code != kExitOk && written > 0) {
        m_err << kProgram << ": "
              << say(kLabelWrittenInPart, {QString::number(states.size() - written), QString::number(states.size())})
              << Qt::endl;
        return kExitPartial;
    }
    return code;
}

} // namespace

int RunVarsTool(const QStringList &arguments, QTextStream &out, QTextStream &err, QIODevice *bytes)
{
    Tool tool(out, err);
    tool.m_bytes = bytes;
    return tool.run(arguments);
}
