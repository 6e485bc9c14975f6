// diff: one user's values against another's or the defaults.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "store/SettingsProfile.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

int runDiff(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    int code = kExitOk;
    const QList<const DomainEntry *> domains = s.domainList(args, &code);
    if (domains.isEmpty())
        return code;
    const bool toUser = parser.isSet(QStringLiteral("against"));
    if (toUser && parser.isSet(QStringLiteral("against-defaults")))
        return s.fail(kExitUsage, s.say(kLabelNotTogether, {QStringLiteral("--against"), QStringLiteral("--against-defaults")}));
    Seat there;
    if (toUser) {
        if (const int nameCode = s.seatNamed(parser.value(QStringLiteral("against")), &there))
            return nameCode;
    }
    if (const int envCode = s.environmentError())
        return envCode;
    const Seat here = s.seatOf(parser);
    if (const int readCode = s.readable(here))
        return readCode;
    if (toUser) {
        if (const int readCode = s.readable(there))
            return readCode;
    }
    const QString hereName = here.name();
    const QString thereName = toUser ? there.name() : s.say(kLabelHeadingDefaults);
    qsizetype count = 0;
    QJsonArray jsonDomains;
    QList<QPair<const DomainEntry *, QList<ValueDifference>>> found;
    for (const DomainEntry *domain : domains) {
        const DomainDef &def = domain->def();
        DomainState mine, theirs;
        if (const int loadCode = s.load(here, def, &mine))
            return loadCode;
        if (!toUser)
            theirs = DefaultState(s.at(here), def);
        else if (const int loadCode = s.load(there, def, &theirs))
            return loadCode;
        const QList<ValueDifference> differences = CompareValues(def, SavedValues(def, mine), SavedValues(def, theirs));
        count += differences.size();
        found << qMakePair(domain, differences);
    }

    for (const auto &[domain, differences] : std::as_const(found)) {
        QJsonArray items;
        for (const ValueDifference &d : differences)
            items.append(QJsonObject{{QStringLiteral("key"), d.key},
                                     {QStringLiteral("caption"), d.caption},
                                     {QStringLiteral("here"), d.here},
                                     {QStringLiteral("there"), d.there}});
        jsonDomains.append(QJsonObject{{QStringLiteral("domain"), domain->cliName},
                                       {QStringLiteral("section"), domain->def().writeSection},
                                       {QStringLiteral("differences"), items}});
        if (differences.isEmpty())
            continue;
        s.report.line(QStringLiteral("%1 [%2]").arg(domain->cliName, domain->def().writeSection));
        QList<QStringList> table{{s.say(kLabelHeadingKey), s.say(kLabelHeadingCaption), hereName, thereName}};
        for (const ValueDifference &d : differences)
            table << QStringList{d.key, d.caption, d.here, d.there};
        s.report.table(table, QStringLiteral("  "), {0, Report::kRest, 20, 20});
    }
    QJsonObject &root = s.report.root();
    root.insert(QStringLiteral("user"), hereName);
    root.insert(QStringLiteral("against"), toUser ? QJsonValue(thereName) : QJsonValue());
    root.insert(QStringLiteral("againstDefaults"), !toUser);
    root.insert(QStringLiteral("count"), count);
    root.insert(QStringLiteral("domains"), jsonDomains);
    s.report.line(count ? s.say(kLabelDifferences, {QString::number(count)}) : s.say(kLabelNoDifference));
    return count ? kExitReported : kExitOk;
}

} // namespace

const Command &DiffCommand()
{
    static const Command command{
        QStringLiteral("diff"),
        QStringLiteral("diff [DOMAIN|all]... [--against USER | --against-defaults] [--json] [--user NAME]"),
        QStringLiteral("keys whose values differ from another user's or the defaults"),
        QStringLiteral("Per domain, the keys whose values differ between the user and another user\n"
                       "(--against) or the defaults (the default): key, caption, value here, value\n"
                       "there. A user directory that does not exist is an error."),
        {QCommandLineOption(QStringLiteral("against"), QStringLiteral("The user to compare with."), QStringLiteral("USER")),
         QCommandLineOption(QStringLiteral("against-defaults"), QStringLiteral("Compare with the defaults (the default).")),
         JsonOption()},
        true,
        QStringLiteral("  0  no difference\n  1  differences found\n  2  the command line is wrong\n"
                       "  4  a file or directory could not be read\n"),
        runDiff};
    return command;
}
