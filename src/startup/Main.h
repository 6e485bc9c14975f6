#pragma once

#include "dialogs/DialogKind.h"

#include <QString>
#include <QStringList>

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

// Start-up: reads the installation settings, the General variables (which
// carry the language code) and the labels of that language, then shows the
// dialog of the keyword. A dialog the program does not have yet gives the
// main menu. Returns the dialog shown.
FormBase *Main(Session &session, const QString &argumentText);
