#pragma once

#include <QStringList>

class QIODevice;
class QTextStream;

// velmor-vars: shows, sets, regenerates and checks the domains' settings from
// the command line, through the same tables, rules and writers as the dialogs.
// arguments[0] is the program's name. Returns the exit status.
enum VarsExit : int {
    kExitOk = 0,
    kExitReported = 1, // check found something to report
    kExitUsage = 2,    // the command line is wrong
    kExitRefused = 3,  // a value was refused; nothing was written
    kExitFile = 4,     // a file or directory could not be read or written
    kExitPartial = 5,  // copy, import: some users or domains written, others not
};

// bytes takes what is written as bytes (export's profile); without it, such
// output goes nowhere.
int RunVarsTool(const QStringList &arguments, QTextStream &out, QTextStream &err, QIODevice *bytes = nullptr);
