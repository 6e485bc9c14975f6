#pragma once

#include "dialogs/DialogKind.h"

#include <QString>
#include <QStringList>

#include <optional>

class FormBase;
class MainModule;
class Session;

// The command-line text: the program's arguments (its own name left out)
// joined by single blanks, neither trimmed nor folded to one case.
QString ArgumentText(const QStringList &arguments);

// Every keyword of the command line, in the table's order.
QStringList DialogKeywords();

// The dialog a keyword opens, compared exactly and case-sensitively; the main
// menu for any other text, the empty text included.
DialogKind DialogForKeyword(const QString &argumentText);

// What the command line asks before any window opens. The first argument
// that starts with '-' decides: --help or -h prints the usage, --version or
// -v the version, any other is an unknown option (exit status 2). Without
// such an argument the argument text goes to the keyword dispatch as it
// stands, an unknown keyword opening the main menu as the add-on expects.
struct CommandLineRequest
{
    enum class Kind { Dialog, Help, Version, UnknownOption };
    Kind kind = Kind::Dialog;
    QString option; // the unknown option
};
CommandLineRequest RequestForArguments(const QStringList &arguments);

// The text printed for --help (the usage) and for --version (name and
// version); nothing for any other request.
std::optional<QString> InfoForRequest(const CommandLineRequest &request, const QString &version);

// The message for an unknown option, in the language of the installation's
// current user (the labels are loaded as start-up loads them; no window).
QString UnknownOptionMessage(MainModule &m, const QString &option);

// The message start-up shows when velmor.ini is missing or cannot be read,
// naming the file looked for (and on Linux the variable that names its
// folder); nothing when it can be read.
std::optional<QString> InstallSettingsProblem(MainModule &m);

// Start-up: reads the installation settings, the General variables (which
// carry the language code) and the labels of that language; says so through
// the message seam when velmor.ini is missing or unreadable, then still shows
// the dialog of the keyword. Returns the dialog shown (nullptr only when the
// navigator knows no dialog of that kind).
FormBase *Main(Session &session, const QString &argumentText);
