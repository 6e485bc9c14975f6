// log: the change log of the variables directory, every seat's saves.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "store/ChangeLog.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The moment --since names: a day (from its start) or a date and time, in
// the runner's time unless it says its zone (Z, +02:00).
QDateTime sinceMoment(const QString &text)
{
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (day.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? date.startOfDay() : QDateTime();
    }
    static const QRegularExpression moment(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(:\\d{2})?"));
    return moment.match(text).hasMatch() ? QDateTime::fromString(text, Qt::ISODate) : QDateTime();
}

QString stamp(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}

int runLog(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    if (!args.isEmpty())
        return s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {args.first()}));
    Seat seat;
    const bool oneSeat = parser.isSet(QStringLiteral("user"));
    if (oneSeat) {
        if (const int code = s.seatNamed(parser.value(QStringLiteral("user")), &seat))
            return code;
    }
    QDateTime since;
    if (parser.isSet(QStringLiteral("since"))) {
        since = sinceMoment(parser.value(QStringLiteral("since")));
        if (!since.isValid())
            return s.fail(kExitUsage, s.say(kLabelLogBadDate, {parser.value(QStringLiteral("since"))}));
    }
    if (const int code = s.environmentError())
        return code;

    const ChangeLogContents log = ReadChangeLog(s.m);
    if (!log.error)
        return s.failOutcome(log.error);
    QJsonArray changes;
    for (const ChangeRecord &r : log.records) {
        if ((oneSeat && r.seat != seat.name()) || (since.isValid() && r.time < since))
            continue;
        changes.append(QJsonObject{{QStringLiteral("time"), stamp(r.time)},
                                   {QStringLiteral("systemUser"), r.systemUser},
                                   {QStringLiteral("user"), r.seat},
                                   {QStringLiteral("section"), r.section},
                                   {QStringLiteral("key"), r.key},
                                   {QStringLiteral("old"), r.oldValue},
                                   {QStringLiteral("new"), r.newValue},
                                   {QStringLiteral("program"), r.program}});
        s.report.line(s.say(kLabelLogLine, {stamp(r.time), r.systemUser, r.program, r.seat, r.section, r.key,
                                            r.oldValue, r.newValue}));
    }
    s.report.root().insert(QStringLiteral("changes"), changes);
    s.report.root().insert(QStringLiteral("skipped"), log.skipped);
    if (log.skipped > 0)
        s.report.warning(s.say(kLabelLogSkipped, {QString::number(log.skipped)}));
    return kExitOk;
}

} // namespace

const Command &LogCommand()
{
    static const Command command{
        QStringLiteral("log"),
        QStringLiteral("log [--user NAME] [--since DATE] [--json]"),
        QStringLiteral("the change log: who changed which key of which user, when"),
        QStringLiteral("Prints the change log of the variables directory (changes.log, after the\n"
                       "generation before it, changes.log.1), one line per key a save changed: time\n"
                       "(UTC), system user, program, user, [section] key: old -> new value. Every\n"
                       "save writes it, by a dialog's OK or by velmor-vars. A key new to var.ini has\n"
                       "an empty old value. No log yet: nothing is shown."),
        {QCommandLineOption({QStringLiteral("u"), QStringLiteral("user")},
                            QStringLiteral("Only the changes of this user (Default: the shared one)."),
                            QStringLiteral("NAME")),
         QCommandLineOption(QStringLiteral("since"),
                            QStringLiteral("Only changes from DATE on: YYYY-MM-DD or 2024-05-31T14:00."),
                            QStringLiteral("DATE")),
         JsonOption()},
        false,
        QStringLiteral("  0  shown (nothing when there is no log)\n  2  the command line is wrong (a DATE that "
                       "is none included)\n  4  the log could not be read\n"),
        runLog};
    return command;
}
