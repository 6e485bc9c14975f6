// users: the seats, each with its language and how far it strays.

#include "cli/VarsSession.h"
#include "lang/Messages.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kLanguageKey = QStringLiteral("x_lang");

// The language a seat's General settings name (as a save would write it).
int seatLanguage(VarsSession &s, const Seat &seat, QString *language)
{
    const DomainEntry *general = FindDomain(QStringLiteral("general"));
    DomainState state;
    if (const int code = s.load(seat, general->def(), &state))
        return code;
    for (const StoredValue &value : SavedValues(general->def(), state)) {
        if (value.key.compare(kLanguageKey, Qt::CaseInsensitive) == 0)
            *language = value.value;
    }
    return kExitOk;
}

qsizetype total(const QList<DomainDifferences> &found)
{
    qsizetype count = 0;
    for (const DomainDifferences &domain : found)
        count += domain.differences.size();
    return count;
}

int runUsers(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    if (!args.isEmpty())
        return s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {args.first()}));
    if (const int envCode = s.environmentError())
        return envCode;
    QList<const DomainEntry *> domains;
    for (const DomainEntry &domain : Catalogue())
        domains << &domain;
    const Seat shared;
    const QList<Seat> seats = s.everySeat(parser, true);
    bool sharedRead = false;
    int failure = kExitOk;
    QList<QStringList> table{
        {s.say(kLabelHeadingUserColumn), s.say(kLabelHeadingLanguage), s.say(kLabelHeadingFromDefault)}};
    QJsonArray users;
    for (const Seat &seat : seats) {
        // A seat that cannot be read is named (its error) and listed; the others all the same.
        QString language;
        QList<DomainDifferences> found;
        int code = s.readable(seat);
        if (!code)
            code = seatLanguage(s, seat, &language);
        if (seat == shared)
            sharedRead = !code;
        else if (!code && sharedRead)
            code = s.differences(seat, &shared, domains, &found);
        QJsonObject json{{QStringLiteral("user"), seat.name()}};
        const bool compared = !code && (seat == shared || sharedRead);
        if (code) {
            json.insert(QStringLiteral("error"), code);
            failure = std::max(failure, code);
        }
        json.insert(QStringLiteral("language"), code ? QJsonValue() : QJsonValue(language));
        json.insert(QStringLiteral("fromDefault"), compared ? QJsonValue(total(found)) : QJsonValue());
        users.append(json);
        table << QStringList{seat.name(), code ? QStringLiteral("-") : language,
                             compared ? QString::number(total(found)) : QStringLiteral("-")};
    }
    s.report.table(table, {}, {0, 0, 0});
    s.report.line(s.say(kLabelUserCount, {QString::number(seats.size())}));
    s.report.root().insert(QStringLiteral("users"), users);
    return failure;
}

} // namespace

const Command &UsersCommand()
{
    static const Command command{
        QStringLiteral("users"),
        QStringLiteral("users [--exclude NAME]... [--json]"),
        QStringLiteral("the seats, their language and how many keys differ"),
        QStringLiteral("Lists the seats, Default first, then every user directory: each with its\n"
                       "language (x_lang of general) and how many keys of all domains differ from\n"
                       "Default's. A seat that cannot be read is listed with \"-\" and its error\n"
                       "named; a folder whose name is no user's is named and skipped."),
        {QCommandLineOption(QStringLiteral("exclude"), QStringLiteral("Leave out this folder, no seat (repeatable)."),
                            QStringLiteral("NAME")),
         JsonOption()},
        false,
        QStringLiteral("  0  listed\n  2  the command line is wrong\n"
                       "  4  a seat could not be read (the others are listed)\n"),
        runUsers};
    return command;
}
