#pragma once

// The office's locked settings: a file in the variables directory that the
// administrator keeps (with velmor-vars lock and unlock), read by every load
// of every seat. A locked key takes the office's value whatever a seat's
// var.ini holds; the dialogs show it and do not let it change, velmor-vars set
// and import refuse to change it.
//
// The file is a profile file as var.ini is (windows-1252, CR LF): one section
// per domain, named as var.ini writes it, and key=value lines, the value as
// var.ini holds it (a check box 0 or 1, an option its stored value, a list its
// items joined by ";"). Comment lines begin with ";".

#include "platform/Outcome.h"
#include "store/Domain.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MainModule;

inline constexpr char kPolicyFileName[] = "policy.ini";

// Where the office's policy lies: in the variables directory.
QString OfficePolicyPath(const MainModule &m);

struct PolicyEntry
{
    QString section; // as the file names it
    QString key;
    QString value;
    int line = 0; // where the file holds it (0: not read from a file)
    bool operator==(const PolicyEntry &) const = default;
};

struct OfficePolicy
{
    bool exists = false;
    // The file exists and cannot be read (no right to, a link out of the
    // variables directory, too large): every load fails with it, rather than
    // take the seat's values as if nothing were locked.
    Outcome error;
    QList<PolicyEntry> entries; // the first of each section and key, in file order
    // Lines the file holds that lock nothing, each with its line number: not a
    // section, key or comment, a key before any section, a key or section
    // given twice, an empty value, a NUL byte.
    QStringList problems;

    // The entries that name def's section.
    QList<PolicyEntry> entriesOf(const DomainDef &def) const;
    // The office's value for key of def (read or written key, without regard
    // to case), if it locks it.
    std::optional<QString> valueOf(const DomainDef &def, const QString &key) const;
    // Whether the office locks the row of def.
    bool locks(const DomainDef &def, qsizetype row) const;
    // Sets (adds, or replaces the value of) the entry for key in def's
    // section, the section named as var.ini writes it; removes it.
    void lock(const DomainDef &def, const QString &key, const QString &value);
    bool unlock(const DomainDef &def, const QString &key);
};

// Reads the policy from the variables directory (through the folder: a link
// out of it is refused, never followed). A missing file locks nothing.
OfficePolicy ReadOfficePolicy(const MainModule &m);

// What the file holds that the domains given do not let it lock, one line
// each with its line number: a section of no domain, a key the domain does not
// have or does not let a user change, a value its field's rule refuses or
// would write as another.
QStringList PolicyProblems(MainModule &m, const OfficePolicy &policy, const QList<const DomainDef *> &domains);

// The locked rows of values' domain take the office's values.
void ApplyOfficePolicy(const OfficePolicy &policy, DomainValues &values);

// A key the office locks that a state holds at another value: the value a
// save would write (empty: none) and the office's, as a save writes it.
struct LockedChange
{
    QString key;
    QString value;
    QString office;
};

// The keys of def the policy locks whose value in state is not the office's,
// compared as a save writes them (so "-5" typed for a locked 5 is no change).
// The one check of set and import.
QList<LockedChange> LockedChanges(const OfficePolicy &policy, const DomainDef &def, const DomainState &state);

// What a seat's files hold, the policy left aside: what check compares with
// the policy. LoadDomain is this with the policy applied.
DomainValues LoadStoredDomain(const MainModule &m, const DomainDef &def);

// The bytes of the policy file: a first comment line, then each section with
// its keys in the order of entries (windows-1252, CR LF). Fails, naming the
// key, on a value the file cannot hold.
Outcome EncodeOfficePolicy(const OfficePolicy &policy, QByteArray *bytes);

// Reads the policy, lets edit change it and writes it back whole, under the
// policy file's lock so that two administrators at once both land. A policy
// that cannot be read is not written; edit's failure writes nothing. Nothing
// is written when edit leaves the policy as it was.
Outcome UpdateOfficePolicy(const MainModule &m, const std::function<Outcome(OfficePolicy &)> &edit);
