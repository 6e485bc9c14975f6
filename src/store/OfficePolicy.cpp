/*
 * Builds, reads, checks and writes the office policy file in the variables directory, and lays its
 * locked values over what a seat's files hold. A read parses the listing into entries, in file
 * order, keyed by section and key; the lookups match a section by either its read or its written
 * name, and a key by either name, all without regard to case. Locking and unlocking edit entries
 * in memory, and UpdateOfficePolicy wraps such an edit in the file's lock, re-reading first and
 * writing back whole. Loading, checking and set or import all go through the same entry list, so
 * what the file holds is what every seat obeys.
 */
#include "store/OfficePolicy.h"

#include "lang/MainModule.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileLock.h"
#include "platform/ProfileReader.h"
#include "platform/ProfileWriter.h"
#include "platform/SeatFolder.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

const QString kPolicyFile = QString::fromLatin1(kPolicyFileName);
const QByteArray kPolicyHeader = "; Velmor office policy: the settings every seat takes (velmor-vars lock, unlock)\r\n";

// A domain may read one section name and write another; an entry under either counts as the
// domain's.
bool namesSection(const DomainDef &def, const QString &section)
{
    return def.writeSection.compare(section, Qt::CaseInsensitive) == 0
        || def.readSection.compare(section, Qt::CaseInsensitive) == 0;
}

bool sameKey(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The rows of def the office may lock for key: those a user can change.
QList<qsizetype> lockableRows(const DomainDef &def, const QString &key)
{
    QList<qsizetype> rows = RowsOfKey(def, key);
    // Rows whose key matches but that a user cannot change are dropped, so the office can never
    // lock them.
    rows.removeIf([&def](qsizetype row) { return !UserEditable(def.vars[row]); });
    return rows;
}

// The policy from its listing: the entries it locks and the lines it cannot
// use (as ProfileLines, so that messages are made where the language is).
struct Parsed
{
    QList<PolicyEntry> entries;
    QList<ProfileLine> stray; // neither comment, section nor key of a section
    QList<ProfileLine> empty; // a key without a value
};

Parsed parse(const ProfileListing &listing)
{
    Parsed parsed;
    for (const ProfileLine &line : listing.lines) {
        // Section headers carry no value; each key line already holds its section name.
        if (line.kind == ProfileLine::Section)
            continue;
        if (line.kind == ProfileLine::Other) {
            if (!line.text.trimmed().startsWith(QLatin1Char(';')))
                parsed.stray << line;
            continue;
        }
        // A key line before any section header belongs to no domain.
        if (line.section.isEmpty()) {
            parsed.stray << line;
            continue;
        }
        if (line.ignored)
            continue; // a duplicate: StoredLineProblems names it
        if (line.value.isEmpty())
            parsed.empty << line;
        else
            parsed.entries << PolicyEntry{line.section, line.key, line.value, line.number};
    }
    return parsed;
}

} // namespace

QString OfficePolicyPath(const MainModule &m)
{
    return QDir(m.m_sVarPath).filePath(kPolicyFile);
}

// Keeps file order; a domain whose read and write sections differ collects entries from both.
QList<PolicyEntry> OfficePolicy::entriesOf(const DomainDef &def) const
{
    QList<PolicyEntry> found;
    for (const PolicyEntry &entry : entries) {
        if (namesSection(def, entry.section))
            found << entry;
    }
    return found;
}

// The first entry in file order that names a lockable row of key wins. An entry naming only a row
// a user cannot change yields nothing.
std::optional<QString> OfficePolicy::valueOf(const DomainDef &def, const QString &key) const
{
    const QList<qsizetype> rows = lockableRows(def, key);
    for (const PolicyEntry &entry : entries) {
        if (!namesSection(def, entry.section))
            continue;
        // A key read under one name and written under another is locked by either.
        for (const qsizetype row : rows) {
            if (sameKey(entry.key, def.vars[row].readKey) || sameKey(entry.key, def.vars[row].iniKey()))
                return entry.value;
        }
    }
    return std::nullopt;
}

bool OfficePolicy::locks(const DomainDef &def, qsizetype row) const
{
    // An out-of-range or non-editable row is never locked, whatever the file says.
    if (row < 0 || row >= def.vars.size() || !UserEditable(def.vars[row]))
        return false;
    // Both names are asked, because the entry may use either one.
    return valueOf(def, def.vars[row].iniKey()).has_value() || valueOf(def, def.vars[row].readKey).has_value();
}

// The key is stored under the iniKey of its first row when def has it, or as given when it does
// not. An existing entry under either name keeps its place and line number; only its value
// changes.
void OfficePolicy::lock(const DomainDef &def, const QString &key, const QString &value)
{
    const QList<qsizetype> rows = RowsOfKey(def, key);
    const QString name = rows.isEmpty() ? key : def.vars[rows.first()].iniKey();
    for (PolicyEntry &entry : entries) {
        if (namesSection(def, entry.section) && (sameKey(entry.key, key) || sameKey(entry.key, name))) {
            entry.value = value;
            return;
        }
    }
    // After the section's last key, so that the file keeps one section per domain.
    qsizetype at = entries.size();
    // For example, entries [A, B, A] and a new key in A give at = 3; with no entry of the section,
    // at stays at the end.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (namesSection(def, entries[i].section))
            at = i + 1;
    }
    entries.insert(at, PolicyEntry{def.writeSection, name, value, 0});
}

bool OfficePolicy::unlock(const DomainDef &def, const QString &key)
{
    const QList<qsizetype> rows = RowsOfKey(def, key);
    const QString name = rows.isEmpty() ? key : def.vars[rows.first()].iniKey();
    // Every matching entry goes, not only the first; the result says whether any did.
    return entries.removeIf([&](const PolicyEntry &entry) {
               return namesSection(def, entry.section) && (sameKey(entry.key, key) || sameKey(entry.key, name));
           })
        > 0;
}

OfficePolicy ReadOfficePolicy(const MainModule &m)
{
    OfficePolicy policy;
    // With no variables directory there is no file to read, so nothing is locked and nothing
    // fails.
    if (m.m_sVarPath.isEmpty())
        return policy;
    // Read through the variables directory as a seat's files are: a policy
    // that is a link leading out of it is refused, not followed.
    const SeatFolder folder(m.m_sVarPath, QString());
    if (!folder.isOpen()) {
        // A missing folder locks nothing; any other failure to open it becomes the policy's error.
        if (!folder.missing())
            policy.error = ProfileReadFailure(OfficePolicyPath(m), folder.error());
        return policy;
    }
    const ProfileBytes file = folder.read(kPolicyFile);
    // Set before the error check, so a file that exists but cannot be read still counts as
    // existing.
    policy.exists = file.exists;
    if (file.error) {
        policy.error = ProfileReadFailure(OfficePolicyPath(m), file.error);
        return policy;
    }
    if (!file.exists)
        return policy;
    const ProfileListing listing = ListProfile(file);
    const Parsed parsed = parse(listing);
    policy.entries = parsed.entries;
    return policy;
}

QStringList PolicyProblems(MainModule &m, const OfficePolicy &policy, const QList<const DomainDef *> &domains)
{
    QStringList problems;
    // Problems are listed only for a file that exists and was read; a read failure is reported by
    // the load that carries it.
    if (!policy.exists || !policy.error)
        return problems;
    // The listing is read again here because the stray, empty and NUL lines are not kept in the
    // policy.
    const SeatFolder folder(m.m_sVarPath, QString());
    const ProfileListing listing = ListProfile(folder.read(kPolicyFile));
    const Parsed parsed = parse(listing);
    const auto onLine = [&m](int line, const QString &text) {
        return MessageText(m, kLabelOnLine, {QString::number(line), text});
    };
    if (listing.nulCount > 0)
        problems << MessageText(m, kLabelNulBytes, {ShownPath(OfficePolicyPath(m)), QString::number(listing.nulCount),
                                                    QString::number(listing.firstNulLine)});
    for (const ProfileLine &line : parsed.stray)
        problems << onLine(line.number, MessageText(m, kLabelNotProfileLine, {line.text}));
    for (const ProfileLine &line : parsed.empty)
        problems << onLine(line.number, MessageText(m, kLabelPolicyEmptyValue, {line.key}));
    // A repeated section header is left aside here; its duplication is reported by
    // StoredLineProblems.
    for (const ProfileLine &line : listing.lines) {
        if (line.kind != ProfileLine::Section || line.ignored)
            continue;
        if (std::none_of(domains.cbegin(), domains.cend(),
                         [&line](const DomainDef *def) { return namesSection(*def, line.section); }))
            problems << onLine(line.number, MessageText(m, kLabelUnknownSection, {line.section}));
    }
    for (const DomainDef *def : domains) {
        for (const StoredProblem &problem : StoredLineProblems(m, *def, listing))
            problems << problem.message;
        for (const PolicyEntry &entry : policy.entriesOf(*def)) {
            if (RowsOfKey(*def, entry.key).isEmpty()) {
                problems << onLine(entry.line, MessageText(m, kLabelUnknownKey, {entry.key, def->name}));
                continue;
            }
            if (lockableRows(*def, entry.key).isEmpty()) {
                problems << onLine(entry.line, MessageText(m, kLabelNotEditable, {entry.key}));
                continue;
            }
            // Judged as set judges a typed value, against the defaults.
            DomainState state = DefaultState(m, *def);
            const QStringList refusals = TakeValues(m, *def, state, {StoredValue{entry.key, entry.value, entry.line}});
            if (!refusals.isEmpty()) {
                problems << refusals;
                continue;
            }
            // The saved value is looked up under the written name of the last lockable row, the
            // one whose value a save keeps.
            const QString key = def->vars[lockableRows(*def, entry.key).last()].iniKey();
            for (const StoredValue &saved : SavedValues(*def, state)) {
                // A value the rule accepts but would write differently, such as a reformatted
                // number, is reported as changed by the rule.
                if (sameKey(saved.key, key) && saved.value != entry.value)
                    problems << onLine(entry.line, MessageText(m, kLabelRuleChanged, {entry.key, entry.value, saved.value}));
            }
        }
    }
    return problems;
}

void ApplyOfficePolicy(const OfficePolicy &policy, DomainValues &values)
{
    const DomainDef &def = values.def();
    for (const PolicyEntry &entry : policy.entriesOf(def)) {
        // Each editable row the key names takes the value, so a key read under one row and written
        // under another sets both.
        for (const qsizetype row : lockableRows(def, entry.key))
            values.setValueAt(row, entry.value);
    }
}

QList<LockedChange> LockedChanges(const OfficePolicy &policy, const DomainDef &def, const DomainState &state)
{
    QList<LockedChange> changes;
    // Bounded by both sizes, so a state shorter than the domain's rows is not read past its end.
    for (qsizetype row = 0; row < def.vars.size() && row < state.size(); ++row) {
        const VarDef &var = def.vars[row];
        if (!var.saved || !policy.locks(def, row))
            continue;
        const QString key = var.iniKey();
        const QString office = policy.valueOf(def, key).value_or(QString());
        // The office value goes through the field's rule and back into stored form, so both sides
        // are compared as a save writes them; a field that writes nothing keeps the raw value.
        const QString officeSaved = IniValueFor(var, StateFromStored(var, office)).value_or(office);
        const QString value = IniValueFor(var, state[row]).value_or(QString());
        // Two rows sharing a written key report it once.
        const bool named = std::any_of(changes.cbegin(), changes.cend(),
                                       [&key](const LockedChange &c) { return sameKey(c.key, key); });
        if (value != officeSaved && !named)
            changes << LockedChange{key, value, officeSaved};
    }
    return changes;
}

Outcome EncodeOfficePolicy(const OfficePolicy &policy, QByteArray *bytes)
{
    QList<ProfileWrite> writes;
    for (const PolicyEntry &entry : policy.entries)
        writes << ProfileWrite{entry.section, entry.key, entry.value};
    // Fails before bytes is touched, so the caller's buffer keeps its old content.
    if (const Outcome checked = CheckProfileWrites(writes, kPolicyFile); !checked)
        return checked;
    *bytes = kPolicyHeader + (writes.isEmpty() ? QByteArray() : NewProfileBytes(writes));
    return Outcome::success();
}

Outcome UpdateOfficePolicy(const MainModule &m, const std::function<Outcome(OfficePolicy &)> &edit)
{
    const QString path = OfficePolicyPath(m);
    if (m.m_sVarPath.isEmpty() || !QFileInfo(m.m_sVarPath).isDir())
        return LabelledFailure(kLabelVariablesDirAbsent, {ShownPath(m.m_sVarPath)});
    SeatFolder folder(m.m_sVarPath, QString());
    if (!folder.isOpen())
        return LabelledFailure(kLabelCannotWrite, {ShownPath(path), folder.error().text()});
    // A target that is a link leading out of the folder is reported as a read failure, the same
    // way ReadOfficePolicy reports it.
    const SeatFolder::Target target = folder.target(kPolicyFile);
    if (target.error.kind == ProfileReadError::LinkOutside)
        return ProfileReadFailure(path, target.error);
    if (target.error)
        return LabelledFailure(kLabelCannotWrite, {ShownPath(path), target.error.text()});
    const ProfileLock lock(folder.lockBase(kPolicyFile), path);
    if (!lock.isLocked())
        return LabelledFailure(kLabelCannotWrite, {ShownPath(path), lock.error()});
    // Read only once the lock is held, so another administrator's finished edit is seen and kept
    // rather than overwritten.
    OfficePolicy policy = ReadOfficePolicy(m);
    if (!policy.error)
        return policy.error;
    const QList<PolicyEntry> before = policy.entries;
    if (const Outcome edited = edit(policy); !edited)
        return edited;
    // A file that does not yet exist is written even when the edit changes nothing, so it comes
    // into being.
    if (policy.entries == before && policy.exists)
        return Outcome::success();
    QByteArray bytes;
    if (const Outcome encoded = EncodeOfficePolicy(policy, &bytes); !encoded)
        return encoded;
    // Checked after encoding, so a value the file cannot hold is named first.
    if (target.exists && !target.writable)
        return LabelledFailure(kLabelPermissionDenied, {ShownPath(path)});
    // The journal lets a replace cut short be finished by the next opening of the folder.
    const ReplaceResult replaced = folder.replace({{target.name, bytes}}, kPolicyFile + QStringLiteral(".journal"));
    if (!replaced.ok())
        return LabelledFailure(kLabelCannotWrite, {ShownPath(path), replaced.error});
    return Outcome::success();
}

DomainValues LoadDomain(const MainModule &m, const DomainDef &def)
{
    DomainValues values = LoadStoredDomain(m, def);
    const OfficePolicy policy = ReadOfficePolicy(m);
    // With an unreadable policy, the stored values are kept but the error changes: the policy's
    // failure if the stored load succeeded, otherwise the stored load's own.
    if (!policy.error)
        return DomainValues(def, values.values(), values.error() ? policy.error : values.error());
    ApplyOfficePolicy(policy, values);
    return values;
}
