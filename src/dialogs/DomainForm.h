#pragma once

#include "dialogs/DomainBinding.h"
#include "dialogs/FormBase.h"

#include <functional>

class FieldRules;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

// A domain dialog: its controls are bound to the domain's table; OK writes the
// domain's files and ends the program, the cancel button ends it without
// writing, the menu button goes back to the main menu, the About button shows
// About over the dialog. A failed save keeps the dialog and the user's edits.
class DomainForm : public FormBase
{
    Q_OBJECT

public:
    using Saver = std::function<Outcome(const MainModule &, DomainState &)>;

    DomainForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver);

    // OK: settles the field rules, then saves and ends the program. On a
    // refused or failed save the error is shown, the named field (if any)
    // gets the focus and the dialog stays open. When the LISP file was written
    // but var.ini was not, the error is shown and the program ends.
    void saveAndEnd();

protected:
    struct Buttons
    {
        QPushButton *menu;   // Command1, back to the main menu
        QPushButton *about;  // cmdAbout
        QPushButton *ok;     // cmdOK
        QPushButton *cancel; // CmdCancel
    };
    enum class DefaultButton { Ok, Cancel };

    // Lays the dialog out as every domain dialog: its tab control above the
    // row of buttons, left to right Command1 (label 520), cmdAbout (713), cmdOK
    // ("OK") and CmdCancel (300), wired as connectButtons does. Enter
    // activates defaultButton.
    Buttons layOutTabsAndButtons(QTabWidget *tabs, DefaultButton defaultButton);

    // A label and its entry field on one row of grid, from column; the label
    // names the field for screen readers. width: the field's least width in twips.
    QLineEdit *labelledField(QGridLayout *grid, int row, int column, const char *label, const char *field,
                             int width = 690);

    // Once the controls exist: binds them and gives the entry fields their rules.
    void bindDomain();
    void fill(const DomainValues &values);
    void connectButtons(QPushButton *ok, QPushButton *cancel, QPushButton *menu, QPushButton *about);

    DomainBinding m_binding;
    FieldRules *m_rules;

private:
    Saver m_saver;
};
