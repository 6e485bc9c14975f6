// new-user: a user directory made with its var.ini and every LISP file.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/SeatFolder.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

int runNewUser(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    if (args.isEmpty())
        return s.fail(kExitUsage, s.say(kLabelMissingArgument, {QStringLiteral("NAME")}));
    if (args.size() > 1)
        return s.fail(kExitUsage, s.say(kLabelUnexpectedArgument, {args[1]}));
    const QString name = args.first();
    if (!IsUserDirectoryName(name))
        return s.fail(kExitUsage, s.say(kLabelBadUserName, {name}));
    // Other seats' lists leave hidden folders out: one would never be a seat.
    if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0 || name.startsWith(QLatin1Char('.')))
        return s.fail(kExitUsage, s.say(kLabelNotNewSeatName, {name}));
    const bool copy = parser.isSet(QStringLiteral("from"));
    Seat from;
    if (copy) {
        if (const int nameCode = s.seatNamed(parser.value(QStringLiteral("from")), &from))
            return nameCode;
    }
    if (const int envCode = s.environmentError())
        return envCode;
    const Seat seat{name};
    const QFileInfo folder(s.seatDirectory(seat));
    if (folder.exists() || folder.isSymLink())
        return s.fail(kExitRefused, s.say(kLabelSeatExists, {ShownPath(folder.filePath())}));
    if (copy) {
        if (const int readCode = s.readable(from))
            return readCode;
    }

    // What a load of the new seat gives (the defaults, the keys the office
    // locks at its values), or the source's values taken into it as copy takes them.
    MainModule there = s.at(seat);
    QList<SeatChange> changes;
    QStringList refusals;
    for (const DomainEntry &domain : Catalogue()) {
        const DomainDef &def = domain.def();
        DomainState loaded;
        if (const int loadCode = s.load(seat, def, &loaded))
            return loadCode;
        SeatChange change{&domain, DefaultState(there, def), loaded};
        if (copy) {
            DomainState state;
            if (const int loadCode = s.load(from, def, &state))
                return loadCode;
            refusals << TakeValues(there, def, change.after, SavedValues(def, state));
        }
        changes << change;
    }
    if (!refusals.isEmpty())
        return s.refused(refusals);
    s.report.root().insert(QStringLiteral("user"), name);
    s.report.root().insert(QStringLiteral("from"), copy ? QJsonValue(from.name()) : QJsonValue());
    QList<VarsSession::Plan> plans{{seat, changes, kExitOk, 0}};
    if (parser.isSet(QStringLiteral("dry-run"))) {
        s.report.line(s.say(kLabelWouldCreate, {ShownPath(folder.filePath())}));
        s.report.root().insert(QStringLiteral("created"), false);
        return s.writePlans(plans, true, false);
    }
    if (const QString reason = MakeSeatFolder(s.m.m_sVarPath, name); !reason.isEmpty())
        return s.fail(kExitFile, s.say(kLabelCannotCreate, {ShownPath(folder.filePath()), s.systemReason(reason)}));
    s.report.line(s.say(kLabelCreated, {ShownPath(folder.filePath())}));
    s.keepPrevious = false;
    const int code = s.writePlans(plans, false, false);
    s.report.root().insert(QStringLiteral("created"), code == kExitOk);
    if (code == kExitOk)
        return kExitOk;
    // A seat is made whole or not at all: the folder made here goes again.
    QDir(folder.filePath()).removeRecursively();
    return s.fail(kExitFile, s.say(kLabelNothingWritten));
}

} // namespace

const Command &NewUserCommand()
{
    static const Command command{
        QStringLiteral("new-user"),
        QStringLiteral("new-user NAME [--from USER] [--dry-run] [--json]"),
        QStringLiteral("makes a user directory with its settings files"),
        QStringLiteral("Makes the user directory NAME in the variables directory with its var.ini\n"
                       "and every LISP file: the defaults, or --from USER's values taken as copy\n"
                       "takes them. An existing folder of that name is left as it is. The folder\n"
                       "gets the variables directory's mode and, run as root, its owner and group.\n"
                       "If a file cannot be written, the folder is removed again."),
        {QCommandLineOption(QStringLiteral("from"), QStringLiteral("The user whose values the new one starts with."),
                            QStringLiteral("USER")),
         DryRunOption(), JsonOption()},
        false,
        QStringLiteral("  0  made (or, with --dry-run, shown)\n  2  the command line is wrong\n"
                       "  3  the folder exists, or a value of --from was refused; nothing was written\n"
                       "  4  a file or directory could not be read or written; nothing is left\n"),
        runNewUser};
    return command;
}
