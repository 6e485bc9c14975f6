#pragma once

#include "dialogs/DialogKind.h"

#include <QString>
#include <QStringList>

#include <optional>

class FormBase;
class Session;

// The command-line text: the program's arguments (its own name left out)
// joined by single blanks, neither trimmed nor folded to one case.
QString ArgumentText(const QStringList &arguments);

// Every keyword of the command line, in the table's order.
QStringList DialogKeywords();

// The dialog a keyword opens, compared exactly and case-sensitively; the main
// menu for any other text, the empty text included.
DialogKind DialogForKeyword(const QString &argumentText);

// What the program prints instead of opening a dialog: its usage for the
// argument text "--help", its name and version for "--version". Nothing for
// any other text, which goes to the keyword dispatch as it stands.
std::optional<QString> InfoForArguments(const QString &argumentText, const QString &version);

// Start-up: reads the installation settings, the General variables (which
// carry the language code) and the labels of that language, then shows the
// dialog of the keyword. Returns the dialog shown (nullptr only when the
// navigator knows no dialog of that kind).
FormBase *Main(Session &session, const QString &argumentText);
