#pragma once

// Settings carried from one user to another and from seat to seat: a user's
// values compared with another's or with the defaults, values taken in as
// velmor-vars set takes typed ones, and the portable profile file (the
// domains' var.ini sections as a save writes them, under a first comment line
// naming the program's version).

#include "platform/ProfileFile.h"
#include "store/Domain.h"

#include <QList>
#include <QString>
#include <QStringList>

class MainModule;
struct OfficePolicy;

// A key of a domain's var.ini section and its value; line is where a profile
// holds it (0 when it comes from elsewhere).
struct StoredValue
{
    QString key;
    QString value;
    int line = 0;
    bool operator==(const StoredValue &) const = default;
};

// The state a domain's dialog shows when var.ini holds nothing for it.
DomainState DefaultState(const MainModule &m, const DomainDef &def);

// What a save of state leaves in the domain's section of a new var.ini: one
// value per key in the order of the section, the last write of a key
// counting (an empty list writes "Aucun"). Not checked: CheckVarState tells
// what a save would refuse.
QList<StoredValue> SavedValues(const DomainDef &def, const DomainState &state);

// What the add-on's LISP file says a key is: the comment of its line (for a
// check box or an option group, the part that its options share); empty when
// its lines say nothing common.
QString KeyCaption(const DomainDef &def, const QString &key);

struct ValueDifference
{
    QString key;
    QString caption;
    QString here;  // empty where the key is not written
    QString there;
};

// The keys whose values differ, those of here first in their order, then the
// ones only there holds. Values compare exactly, case included.
QList<ValueDifference> CompareValues(const DomainDef &def, const QList<StoredValue> &here,
                                     const QList<StoredValue> &there);

// Takes values into state as the dialog would show them after a load of a
// var.ini holding them, then judges each one a user can change as
// velmor-vars set judges a typed value (a pair against its partner's value
// among them). Keys not among values keep their state. Returns the refusals,
// one line each (a key the domain does not have, a value its rule or the
// save refuses); state is then not to be saved. With a policy, a key it
// locks that would then hold another value than the office's is refused too
// (the office's own value is no change).
QStringList TakeValues(MainModule &m, const DomainDef &def, DomainState &state, const QList<StoredValue> &values,
                       const OfficePolicy *policy = nullptr);

// A profile's sections, one per domain, in the order of the file.
struct ProfileSection
{
    const DomainDef *def = nullptr;
    QList<StoredValue> values;
};

// The first line of every profile, naming the version that wrote it.
QString ProfileHeader(const QString &version);

// The bytes of a profile: the header line, then each section exactly as a
// save writes it into a new var.ini (windows-1252, CR LF). Fails, naming the
// key, on a value var.ini cannot hold (a line break, a NUL, a character
// outside windows-1252).
Outcome EncodeSettingsProfile(const QString &version, const QList<ProfileSection> &sections, QByteArray *bytes);

struct ProfileContents
{
    ProfileReadError error; // the file exists and cannot be read
    bool exists = false;
    QList<ProfileSection> sections;
    QStringList problems; // why it is not a profile, one line each; empty for a profile
};

// Reads a profile for the domains it may hold. It is one when its first line
// is a profile's header and each further line that is not blank is a comment,
// the header of one of the domains' sections (each once) or a key of it (each
// once), every byte windows-1252 text; the size limit is var.ini's.
ProfileContents ReadSettingsProfile(MainModule &m, const QString &file, const QList<const DomainDef *> &domains);

// A profile as a text editor may have saved it: windows-1252 as export
// writes it, UTF-8 with or without byte-order mark, UTF-16 (LE or BE) with
// one. Text in another encoding is taken as its windows-1252 bytes would be;
// one that names a character windows-1252 cannot hold, or that is not valid
// in the encoding it begins as, is no profile, the encoding named.
ProfileContents ReadEditedProfile(MainModule &m, const QString &file, const QList<const DomainDef *> &domains);
