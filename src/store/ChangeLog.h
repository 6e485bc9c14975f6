#pragma once

// The record of every change: the change log changes.log of the variables
// directory, one line per key a save changed, appended by every program that
// saves (the dialogs' OK, velmor-vars) for every seat.
//
// A line is UTF-8, ended by LF, eight fields apart by one TAB: the time (UTC,
// 2024-05-31T14:02:11Z), the system user, the seat (Default or the user's
// folder), the section as var.ini writes it, the key, the old value, the new
// value, the program. In a field \ is written \\, TAB \t, CR \r and LF \n, so
// that no value can break its line or its fields. A key that was not in
// var.ini before has an empty old value.
//
// When an append leaves the log larger than kChangeLogRollBytes it is renamed
// changes.log.1 (replacing the one before) by one writer; a writer that may
// not rename in the variables directory appends on.

#include "platform/Outcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class MainModule;

inline constexpr qint64 kChangeLogRollBytes = 1024 * 1024;
// The largest log file read: a log that nobody allowed to roll it wrote to
// for long may outgrow the bound.
inline constexpr qint64 kMaxChangeLogBytes = 64 * 1024 * 1024;

QString ChangeLogName();       // changes.log
QString RolledChangeLogName(); // changes.log.1

struct ChangeRecord
{
    QDateTime time; // UTC, whole seconds
    QString systemUser;
    QString seat;
    QString section;
    QString key;
    QString oldValue;
    QString newValue;
    QString program;
    bool operator==(const ChangeRecord &) const = default;
};

// A change of key in section made now by this process at the seat of m
// (its current user; Default for the shared one).
ChangeRecord ChangeNow(const MainModule &m, const QString &section, const QString &key, const QString &oldValue,
                       const QString &newValue);

// The record's line, its LF included.
QByteArray ChangeLine(const ChangeRecord &record);
// The record a line (without its LF) holds; false for a line that is none
// (not eight fields, a time that is none, an escape that is none).
bool ParseChangeLine(const QByteArray &line, ChangeRecord *record);

// Appends the records' lines to the log of m's variables directory in one
// write; nothing for no records. Fails (naming the log and the system's
// reason) when the log cannot be written; then nothing was appended, or at
// worst a cut line that the reading skips.
Outcome AppendChanges(const MainModule &m, const QList<ChangeRecord> &records);

struct ChangeLogContents
{
    QList<ChangeRecord> records; // changes.log.1's, then changes.log's, in file order
    int skipped = 0;             // lines that are no change line
    Outcome error;               // a log file that exists and cannot be read
};
// The log of m's variables directory, both generations; no log: no records.
ChangeLogContents ReadChangeLog(const MainModule &m);
