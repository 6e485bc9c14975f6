// undo: a seat's files put back as they were before the last velmor-vars write.

#include "cli/VarsSession.h"
#include "lang/Messages.h"
#include "store/ChangeLog.h"
#include "store/PreviousFiles.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// The JSON status of a file; Same gives "unchanged" whether or not the run is dry.
const char *statusOf(UndoFile::Action action, bool dry)
{
    switch (action) {
    case UndoFile::Restore:
        return dry ? "would-restore" : "restored";
    case UndoFile::Remove:
        return dry ? "would-remove" : "removed";
    case UndoFile::Same:
        break;
    }
    return "unchanged";
}

// The text label; unlike statusOf, an unchanged file reads differently in a dry run.
int labelOf(UndoFile::Action action, bool dry)
{
    switch (action) {
    case UndoFile::Restore:
        return dry ? kLabelWouldRestore : kLabelRestored;
    case UndoFile::Remove:
        return dry ? kLabelWouldRemove : kLabelRemovedNew;
    case UndoFile::Same:
        break;
    }
    return dry ? kLabelWouldStay : kLabelUnchanged;
}

// No argument, or "all" anywhere among them, undoes the whole generation and ignores the named
// domains. domainList still checks every argument, and any error it reports stops the command.
int runUndo(VarsSession &s, const QCommandLineParser &parser, const QStringList &args)
{
    const bool dry = parser.isSet(QStringLiteral("dry-run"));
    // "all" is the whole generation, as no domain is.
    const bool whole = args.isEmpty()
        || std::any_of(args.cbegin(), args.cend(),
                       [](const QString &arg) { return arg.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0; });
    int code = kExitOk;
    const QList<const DomainEntry *> named = s.domainList(args, &code);
    if (code)
        return code;
    if (const int envCode = s.environmentError())
        return envCode;
    const Seat seat = s.seatOf(parser);
    if (const int seatCode = s.seatExists(seat))
        return seatCode;
    // Every catalogue domain is passed; an empty only means the whole generation.
    QList<const DomainDef *> all;
    for (const DomainEntry &domain : Catalogue())
        all << &domain.def();
    QList<const DomainDef *> only;
    if (!whole) {
        for (const DomainEntry *domain : named)
            only << &domain->def();
    }

    const UndoResult undo = UndoPrevious(s.at(seat), all, only, dry);
    s.report.root().insert(QStringLiteral("user"), seat.name());
    s.report.root().insert(QStringLiteral("dryRun"), dry);
    // No generation kept: exit 1 (kExitReported), as the help lists.
    if (undo.none)
        return s.fail(kExitReported, s.say(kLabelNoPrevious, {seat.name()}));
    if (!undo.outcome) {
        // A generation without the named domain is "nothing to undo", exit 1, not a read or write
        // failure.
        if (undo.outcome.label == kLabelPreviousLacksDomain)
            return s.fail(kExitReported, s.outcomeText(undo.outcome)); // nothing to undo there, as no generation
        // A partial restore exits 5 (kExitPartial); any other failure takes failOutcome's code.
        return undo.outcome.partial ? s.fail(kExitPartial, s.outcomeText(undo.outcome)) : s.failOutcome(undo.outcome);
    }

    // Text shows the generation's time in local time; JSON keeps it in ISO form.
    const QDateTime kept = undo.generation.time.toLocalTime();
    s.report.message(s.say(kLabelPreviousHeading,
                           {seat.name(), kept.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), undo.generation.command}));
    QJsonArray keptFiles;
    for (const PreviousFile &file : undo.generation.files)
        keptFiles.append(QJsonObject{{QStringLiteral("name"), file.name}, {QStringLiteral("existed"), file.existed}});
    s.report.root().insert(QStringLiteral("generation"),
                           QJsonObject{{QStringLiteral("time"), undo.generation.time.toString(Qt::ISODate)},
                                       {QStringLiteral("command"), undo.generation.command},
                                       {QStringLiteral("files"), keptFiles}});
    QJsonArray files;
    for (const UndoFile &file : undo.files) {
        s.report.line(QStringLiteral("  ") + s.say(labelOf(file.action, dry), {file.path}));
        files.append(QJsonObject{{QStringLiteral("path"), file.path},
                                 {QStringLiteral("status"), QLatin1String(statusOf(file.action, dry))}});
    }
    s.report.root().insert(QStringLiteral("files"), files);
    QJsonArray changes;
    for (const UndoneDomain &domain : undo.domains) {
        for (const ValueDifference &d : domain.changes) {
            // d.here is the value before the undo and d.there the value it restored.
            s.report.line(QStringLiteral("    [%1] ").arg(domain.def->writeSection)
                          + s.say(kLabelOldToNew, {d.key, d.here, d.there}));
            changes.append(QJsonObject{{QStringLiteral("section"), domain.def->writeSection},
                                       {QStringLiteral("key"), d.key},
                                       {QStringLiteral("old"), d.here},
                                       {QStringLiteral("new"), d.there}});
        }
    }
    s.report.root().insert(QStringLiteral("changes"), changes);
    if (dry) {
        s.report.message(s.say(kLabelDryRun));
        return kExitOk;
    }
    // An undo is a change like any other: the log says so, as the program's undo.
    QList<ChangeRecord> records;
    const MainModule here = s.at(seat);
    for (const UndoneDomain &domain : undo.domains) {
        for (const ValueDifference &d : domain.changes) {
            records << ChangeNow(here, domain.def->writeSection, d.key, d.here, d.there);
            records.last().program += QStringLiteral(" undo");
        }
    }
    // The files are already put back, so a failed log write is only a warning and the exit stays
    // 0.
    if (const Outcome logged = AppendChanges(here, records); !logged)
        s.report.warning(s.outcomeText(logged));
    return kExitOk;
}

} // namespace

const Command &UndoCommand()
{
    static const Command command{
        QStringLiteral("undo"),
        QStringLiteral("undo [DOMAIN|all]... [--dry-run] [--json] [--user NAME]"),
        QStringLiteral("puts back the files the last set, write, copy or import replaced"),
        QStringLiteral("Puts the user's files back as they were before the last set, write, copy or\n"
                       "import that changed them, from the previous generation kept beside them\n"
                       "(NAME.previous and previous.txt in the user's folder). With no DOMAIN:\n"
                       "var.ini and the LISP files byte for byte, and the files that did not exist\n"
                       "before are removed. With DOMAIN: its LISP file byte for byte and its\n"
                       "section of var.ini; the other sections stay. The generation is then used\n"
                       "up: an undo does not undo itself."),
        {DryRunOption(), JsonOption()},
        true,
        QStringLiteral("  0  put back (or, with --dry-run, shown)\n"
                       "  1  there is nothing to put back (no generation kept, or none of DOMAIN)\n"
                       "  2  the command line is wrong\n"
                       "  4  a file or directory could not be read or written; nothing was changed\n"
                       "  5  put back in part; the file not written is named\n"),
        runUndo};
    return command;
}
