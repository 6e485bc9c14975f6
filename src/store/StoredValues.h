#pragma once

// Values of var.ini judged as a domain's dialog takes them: what a typed or
// stored value becomes, what the dialog would change or refuse. velmor-vars
// reports on these; the dialogs reach the same rules through their controls.

#include "store/Domain.h"

#include <QList>
#include <QString>

class MainModule;
struct ProfileListing;

// A stored value or a line of var.ini the dialog would not take as it is.
struct StoredProblem
{
    QString kind;
    QString key; // empty for a line that is no key
    int line = 0;
    QString value;
    QString result; // what the dialog makes of it, where it changes it
    QString message;
};

// The controls a row binds to, joined by ",".
QString ControlsOf(const VarDef &var);
// The values a row takes (its text choices and options), joined by ", ".
QString OptionList(const VarDef &var);
// The rows read or written under key (a key may back two rows, a hidden
// choice and the visible one).
QList<qsizetype> RowsOfKey(const DomainDef &def, const QString &key);
// The text of an ordered pair's other field in state (empty for other rules).
QString PartnerText(const DomainDef &def, const DomainState &state, const FieldRule &rule);
// A row the dialog lets the user change: one with a control of its own.
bool UserEditable(const VarDef &var);
// The option a typed value names: its stored value without regard to case,
// or for numeric options the same number; -1 for none.
int TypedOption(const VarDef &var, const QString &value);
// A refused value (a failure of the value, not of a file).
bool IsRefusal(const Outcome &outcome);

// Sets row i of state to value as its control takes it: a text choice by its
// name, a field through its rule (an ordered pair against its partner as it
// stands in state), a check box or an option by its stored value, a list as
// its items joined by ";". Returns the refusal, empty when value was taken.
QString AssignValue(MainModule &m, const DomainDef &def, DomainState &state, qsizetype i, const QString &value);

// The stored values of def the dialog would change or refuse.
QList<StoredProblem> StoredValueProblems(MainModule &m, const DomainDef &def);
// Lines of def's sections that are never read or hold bytes that are not
// windows-1252 text.
QList<StoredProblem> StoredLineProblems(MainModule &m, const DomainDef &def, const ProfileListing &listing);
