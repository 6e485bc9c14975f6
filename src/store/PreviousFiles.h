#pragma once

// One step back for velmor-vars: before it replaces a seat's files, the
// var.ini and LISP files it replaces are kept in the seat's own folder as the
// previous generation, each as NAME.previous, with a record, previous.txt,
// of when, by which command and which files (those that did not exist
// before included). One generation per seat: the next write that changes a
// file keeps a new one in its place. An undo puts it back and uses it up.

#include "platform/Outcome.h"
#include "store/Domain.h"
#include "store/SettingsProfile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class MainModule;

// The names of the generation's record and of a file's kept copy.
QString PreviousRecordName();
QString PreviousName(const QString &file);

// Keeps one seat's generation while a command saves its domains there: hand
// hook() to each SaveDomain of that seat. The first save that would change a
// file keeps var.ini and the LISP files of every domain the command writes,
// as they are at that moment under the lock; a save that would change nothing
// keeps nothing, so the generation of an earlier command stays.
class PreviousKeeper
{
public:
    // command: the velmor-vars command saving; lispFiles: the LISP files of
    // every domain it writes at this seat.
    PreviousKeeper(QString command, QStringList lispFiles);

    BeforeReplace hook();
    bool kept() const { return m_kept; }
    // The generation could not be kept: the save that asked wrote nothing.
    bool failed() const { return m_failed; }

private:
    Outcome keep(SeatFolder &folder, const QList<FileReplacement> &files);

    QString m_command;
    QStringList m_lispFiles;
    bool m_kept = false;
    bool m_failed = false;
};

struct PreviousFile
{
    QString name;         // var.ini or a LISP file
    bool existed = false; // false: the command created it, and undo removes it
};

struct PreviousGeneration
{
    QDateTime time; // UTC
    QString command;
    QList<PreviousFile> files;
    const PreviousFile *file(const QString &name) const;
};

struct UndoFile
{
    enum Action { Restore, Remove, Same };
    QString path; // the file as messages name it
    Action action = Same;
};

// A domain whose values an undo changes: here is the value now, there the
// value put back.
struct UndoneDomain
{
    const DomainDef *def = nullptr;
    QList<ValueDifference> changes;
};

struct UndoResult
{
    Outcome outcome; // a failure: nothing was changed, unless partial
    bool none = false; // the seat holds no generation
    PreviousGeneration generation;
    QList<UndoFile> files;
    QList<UndoneDomain> domains;
};

// Puts back the previous generation of the seat m names, under the var.ini
// lock. all: every domain (the LISP files a generation may name); only: the
// domains to restore, or empty for the whole generation.
//
// The whole generation: every file byte for byte, in one whole-or-nothing
// replace, then the files it did not hold before are removed. Some domains:
// their LISP files byte for byte, and in var.ini only their sections, set to
// the values the kept var.ini gives them by the save's own writer (every
// other line of var.ini stays); a domain whose files the generation does not
// hold is refused. Either way the generation is then used up. dry: says what
// it would do and changes nothing.
UndoResult UndoPrevious(const MainModule &m, const QList<const DomainDef *> &all,
                        const QList<const DomainDef *> &only, bool dry);
