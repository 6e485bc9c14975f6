#pragma once

#include "store/FieldRule.h"
#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MainModule;
struct ProfileBytes;
struct ProfileReadError;

// One declaration per variable: every loader, saver and dialog binding is
// generic code over a domain's table.

enum class VarKind {
    Text,   // an entry field (or a fixed-list combo, see textChoices)
    Flag,   // a check box: option 0 = unchecked, option 1 = checked
    Choice, // an option group or a picture selector
    List    // the items of an editable drop-down list, stored joined by ";"
};

enum class LispForm {
    Plain,  // (setq name value) ;comment
    Quoted, // (setq name "value") ;comment
    Path    // quoted, backslashes doubled
};

// How a stored text picks its option.
enum class ChoiceMatch {
    Number,         // compared numerically with the options' stored values
    Text,           // equal to an option's stored value, case counts
    TextNoCase,     // equal without regard to case
    FirstTwoNoCase  // first two characters, without regard to case
};

// Where a stored text that picks no option goes.
constexpr int kNoOption = -1;      // nothing selected: no line, no var.ini write
constexpr int kDefaultOption = -2; // the option that the key's default picks

struct ChoiceOption
{
    QString ini;     // value written to var.ini (and matched when reading)
    QString line;    // the whole fixed LISP line
    QString control; // object name of the option button or picture
    int caption = 0; // label of the option's caption (its own text, or the label naming it); 0: none
};

struct VarDef
{
    VarKind kind = VarKind::Text;
    QString readKey;  // key as the loader reads it
    QString writeKey; // key as the save writes it (empty: same as readKey)
    QString defaultValue;

    // Text: line = linePrefix + value in its form + lineSuffix.
    LispForm form = LispForm::Plain;
    QString linePrefix; // "(setq xm_co_metal "
    QString lineSuffix; // ") ;Couleur de la couche du profilé"
    // A text picked from a fixed list: a stored text equal, without regard to
    // case, to an entry becomes that entry; any other text becomes empty.
    QStringList textChoices;

    // Flag and Choice.
    QList<ChoiceOption> options;
    ChoiceMatch match = ChoiceMatch::Number;
    int unmatched = kDefaultOption; // a text (or number) that matches no option
    int notNumber = kDefaultOption; // ChoiceMatch::Number only: a text that is no number

    // List: a comment line, then linePrefix + each item quoted and followed by
    // a blank + lineSuffix; an empty list is written as the one item "Aucun".
    QString commentLine;

    // Binding: the control showing the value (Text, Flag, List), the field rule
    // of an entry field. An empty text shows as its rule's D, what OK would
    // make of it (the loaded value itself stays empty).
    QString control;
    // The label that names the control: its own caption (a check box's text),
    // the label beside it or, for a field of a grid, its row heading, the
    // column heading being columnCaption. 0: the form names it, or nothing does.
    int caption = 0;
    int columnCaption = 0;
    std::optional<FieldRule> rule;
    bool editable = true; // false: shown but not editable, written back as loaded
    bool saved = true;    // false: read and carried, never written (Path_barre)

    QString iniKey() const { return writeKey.isEmpty() ? readKey : writeKey; }
};

struct DomainDef
{
    QString name;         // "Steel", for messages
    QString readSection;  // "Var_metal"
    QString writeSection; // "Var_Metal"
    QString lispFile;     // "VAR_MET.LSP"
    QList<VarDef> vars;   // in the order of the LISP file
    // A default that depends on the installation (Path_barre): key -> default.
    std::function<QString(const MainModule &, const VarDef &)> dynamicDefault;

    // Index of the first variable read under key (without regard to case), or -1.
    qsizetype indexOf(const QString &key) const;
    // Index of the variable bound to control (an option's control included), or -1.
    qsizetype indexOfControl(const QString &control) const;
};

// What a domain's loader read: one text per variable of the table.
class DomainValues
{
public:
    DomainValues() = default;
    DomainValues(const DomainDef &def, QStringList values, Outcome error = Outcome::success())
        : m_def(&def), m_values(std::move(values)), m_error(std::move(error))
    {
    }

    const DomainDef &def() const { return *m_def; }
    const QStringList &values() const { return m_values; }
    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void setValueAt(qsizetype row, const QString &value);
    // Why var.ini could not be read, the values then being the defaults; a
    // missing var.ini is no error.
    const Outcome &error() const { return m_error; }

private:
    const DomainDef *m_def = nullptr;
    QStringList m_values;
    Outcome m_error;
};

// What a dialog shows for one variable.
struct VarState
{
    QString text;       // Text
    int choice = -1;    // Flag and Choice: the option index, -1 for none
    QStringList items;  // List
    bool operator==(const VarState &) const = default;
};
using DomainState = QList<VarState>; // in the order of DomainDef::vars

// The text a variable takes when var.ini holds none: the installation's
// (dynamicDefault) when it gives one, else the table's. The load and every
// reset to defaults go through it.
QString DefaultText(const MainModule &m, const DomainDef &def, const VarDef &var);

// Reads every key of the domain from var.ini; an empty or missing value takes
// its default (DefaultText); then the keys the office locks take its values
// (OfficePolicy.h), and a policy that cannot be read is the values' error. A missing file gives the defaults; so does one that exists and
// cannot be read, or a current user that names no user directory, but the
// values then carry the error.
DomainValues LoadDomain(const MainModule &m, const DomainDef &def);

// The user's var.ini as the last save left it, read through the user's folder
// (SeatFolder): a link out of the folder, or a user folder that is a link, is
// refused rather than read; a save cut short between its renames is finished
// first (or, without the right to, read as it will be finished).
ProfileBytes ReadSeatVarIni(const MainModule &m);
// The same for any file of the user's folder (a LISP file), whole, up to the
// largest var.ini read.
ProfileBytes ReadSeatFile(const MainModule &m, const QString &name);

// The failure that tells why the profile file at path, which exists, cannot
// be read.
Outcome ProfileReadFailure(const QString &path, const ProfileReadError &error);

// The state of a variable's control for a stored text (the reading rules).
VarState StateFromStored(const VarDef &var, const QString &stored);
DomainState StateFromValues(const DomainValues &values);

// Splits a stored list at every ";" (an empty text is one empty item).
QStringList SplitList(const QString &stored);

// The LISP lines one variable writes for a state (none for a choice with no
// option selected), and the var.ini value (nullopt when nothing is written).
QStringList LispLinesFor(const VarDef &var, const VarState &state);
std::optional<QString> IniValueFor(const VarDef &var, const VarState &state);

// The LISP lines a save of state writes, in the table's order: rows carried
// and never written left out, an empty list written as "Aucun".
QStringList LispLinesOf(const DomainDef &def, const DomainState &state);

// Whether a variable's state can be saved: the check the save makes of each
// variable before anything is written.
Outcome CheckVarState(const VarDef &var, const VarState &state);

// Writes the domain's LISP file and its var.ini section from the state, the
// pair from one save: under the var.ini lock, once var.ini was read and both
// new files are complete on disk, both are renamed into place, a journal
// beside the lock telling the next opening how to finish a save cut short
// between the two renames. Everything that can fail before that writes
// nothing: an unsafe plain value, a character that windows-1252 cannot hold,
// no variables directory, a current user that names no user directory, a
// user folder that is a link, a file that is a link leading out of its
// folder, a var.ini that exists and cannot be read, a read-only file, a lock
// that cannot be had. A link to a plain name in the same folder leads the
// write to that file, which is replaced and the link kept. A replaced file
// keeps its owner, group and mode; a new one gets the folder's owner and
// group. Only a failed rename of var.ini after the LISP file's leaves the
// pair split (partial) until the next opening. An empty list is written as
// "Aucun"; state itself is left as it is.
Outcome SaveDomain(const MainModule &m, const DomainDef &def, const DomainState &state);
