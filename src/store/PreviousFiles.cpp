#include "store/PreviousFiles.h"

#include "lang/MainModule.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileLock.h"
#include "platform/ProfileReader.h"
#include "platform/ProfileWriter.h"
#include "platform/SeatFolder.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString kVarIni = QStringLiteral("var.ini");
// The journal a save keeps while it renames its pair: an undo cut short
// between its renames is finished by the next opening of the files, as a
// save is.
const QString kSaveJournal = QStringLiteral("var.ini.journal");
// The journal of keeping a generation, settled before the next keep or undo.
const QString kPreviousJournal = QStringLiteral("previous.journal");
const QByteArray kRecordHead = "velmor previous generation 1\n";
const QByteArray kRecordEnd = "end\n";
constexpr qint64 kMaxRecordBytes = 64 * 1024;

// The record, or the number of its first line that is wrong. names: the
// files a generation may hold.
std::optional<PreviousGeneration> parseRecord(const QByteArray &bytes, const QStringList &names, int *badLine)
{
    const QList<QByteArray> lines = bytes.split('\n');
    *badLine = 1;
    if (!bytes.startsWith(kRecordHead))
        return std::nullopt;
    PreviousGeneration generation;
    QSet<QString> seen;
    // The lines after the head; the record ends with "end" and its line end.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        *badLine = int(i + 1);
        const QString line = QString::fromUtf8(lines[i]);
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (line == QLatin1String("end")) {
            if (i + 2 != lines.size() || !lines.last().isEmpty() || !generation.time.isValid()
                || generation.command.isEmpty() || !generation.file(kVarIni))
                return std::nullopt;
            return generation;
        }
        if (word == QLatin1String("time") && !generation.time.isValid()) {
            generation.time = QDateTime::fromString(rest, Qt::ISODate);
            if (!generation.time.isValid())
                return std::nullopt;
        } else if (word == QLatin1String("command") && generation.command.isEmpty() && !rest.isEmpty()) {
            generation.command = rest;
        } else if ((word == QLatin1String("file") || word == QLatin1String("new")) && names.contains(rest)
                   && !seen.contains(rest)) {
            seen.insert(rest);
            generation.files << PreviousFile{rest, word == QLatin1String("file")};
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The values var.ini (bytes) gives a domain, as a load takes them.
DomainState stateIn(const MainModule &m, const DomainDef &def, const ProfileBytes &ini)
{
    QStringList keys;
    for (const VarDef &var : def.vars)
        keys << var.readKey;
    QStringList values = ReadProfileStrings(def.readSection, keys, ini);
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        if (values[i].isEmpty())
            values[i] = DefaultText(m, def, def.vars[i]);
    }
    return StateFromValues(DomainValues(def, values));
}

Outcome cannotWrite(const SeatFolder &folder, const QString &name, const QString &why)
{
    return LabelledFailure(kLabelCannotWrite, {ShownPath(folder.filePath(name)), why});
}

} // namespace

QString PreviousRecordName()
{
    return QStringLiteral("previous.txt");
}

QString PreviousName(const QString &file)
{
    return file + QStringLiteral(".previous");
}

const PreviousFile *PreviousGeneration::file(const QString &name) const
{
    for (const PreviousFile &f : files) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

PreviousKeeper::PreviousKeeper(QString command, QStringList lispFiles)
    : m_command(std::move(command)), m_lispFiles(std::move(lispFiles))
{
    m_lispFiles.removeDuplicates();
}

BeforeReplace PreviousKeeper::hook()
{
    return [this](SeatFolder &folder, const QList<FileReplacement> &files) { return keep(folder, files); };
}

Outcome PreviousKeeper::keep(SeatFolder &folder, const QList<FileReplacement> &files)
{
    if (m_kept)
        return Outcome::success();
    const bool changes = std::any_of(files.cbegin(), files.cend(), [&folder](const FileReplacement &file) {
        const SeatFolder::Read now = folder.read(file.path);
        return !now.exists || now.error || now.bytes != file.bytes;
    });
    if (!changes)
        return Outcome::success(); // the older generation stays the step back
    const auto failed = [this, &folder](const QString &why) {
        m_failed = true;
        return LabelledFailure(kLabelPreviousNotKept, {ShownPath(folder.path()), why});
    };
    // A keep cut short is finished first, so that its journal cannot later
    // move old copies over this generation.
    if (const QString why = folder.settleJournal(kPreviousJournal); !why.isEmpty())
        return failed(why);

    QByteArray record = kRecordHead;
    record += "time " + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + '\n';
    record += "command " + m_command.toUtf8() + '\n';
    QList<FileReplacement> copies;
    QStringList stale;
    for (const QString &name : QStringList{kVarIni} + m_lispFiles) {
        const SeatFolder::Read now = folder.read(name);
        if (now.error) {
            m_failed = true; // what cannot be read cannot be put back: it is not replaced
            return ProfileReadFailure(folder.filePath(name), now.error);
        }
        if (now.exists) {
            copies << FileReplacement{PreviousName(name), now.bytes};
            record += "file " + name.toUtf8() + '\n';
        } else {
            stale << PreviousName(name);
            record += "new " + name.toUtf8() + '\n';
        }
    }
    // The record last: a generation is read only once it is whole.
    copies << FileReplacement{PreviousRecordName(), record + kRecordEnd};
    if (const ReplaceResult kept = folder.replace(copies, kPreviousJournal); !kept.ok())
        return failed(kept.error);
    // Copies of an older generation that this record no longer names.
    for (const QString &name : std::as_const(stale))
        folder.remove(name);
    m_kept = true;
    return Outcome::success();
}

UndoResult UndoPrevious(const MainModule &m, const QList<const DomainDef *> &all,
                        const QList<const DomainDef *> &only, bool dry)
{
    UndoResult r;
    const auto fail = [&r](Outcome outcome) {
        r.outcome = std::move(outcome);
        return r;
    };
    if (m.m_sVarPath.isEmpty())
        return fail(LabelledFailure(kLabelNoVariablesDirectory, {ShownPath(InstallSettingsPath())}));
    if (!m.m_sUserName.isEmpty() && !IsUserDirectoryName(m.m_sUserName))
        return fail(LabelledFailure(kLabelBadCurrentUser, {m.m_sUserName, ShownPath(InstallSettingsPath())}));
    SeatFolder folder(m.m_sVarPath, m.m_sUserName);
    const QString iniPath = folder.filePath(kVarIni);
    if (!folder.isOpen()) {
        if (folder.missing())
            return fail(LabelledFailure(kLabelNoUserDirectory, {ShownPath(folder.path())}));
        return fail(ProfileReadFailure(iniPath, folder.error()));
    }
    // Under the lock a dialog saving meanwhile cannot slip in between what
    // is read here and what is put back. A dry run that cannot have it only
    // reads.
    const ProfileLock lock(folder.lockBase(kVarIni), iniPath);
    if (!lock.isLocked() && !dry)
        return fail(cannotWrite(folder, kVarIni, lock.error()));
    if (lock.isLocked()) {
        for (const QString &journal : {kSaveJournal, kPreviousJournal}) {
            if (const QString why = folder.settleJournal(journal); !why.isEmpty())
                return fail(cannotWrite(folder, journal, why));
        }
    }

    const QString recordName = PreviousRecordName();
    const SeatFolder::Read recordFile = folder.read(recordName, kMaxRecordBytes);
    if (recordFile.error)
        return fail(ProfileReadFailure(folder.filePath(recordName), recordFile.error));
    if (!recordFile.exists) {
        r.none = true;
        return r;
    }
    QStringList names{kVarIni};
    for (const DomainDef *def : all)
        names << def->lispFile;
    int badLine = 0;
    const std::optional<PreviousGeneration> parsed = parseRecord(recordFile.bytes, names, &badLine);
    if (!parsed)
        return fail(LabelledFailure(kLabelPreviousDamaged,
                                    {ShownPath(folder.filePath(recordName)), QString::number(badLine)}));
    r.generation = *parsed;
    for (const DomainDef *def : only) {
        if (!r.generation.file(def->lispFile)) {
            const QString user = m.m_sUserName.isEmpty() ? QStringLiteral("Default") : m.m_sUserName;
            return fail(LabelledFailure(kLabelPreviousLacksDomain, {user, def->name, r.generation.command}));
        }
    }

    // A kept file's bytes, read through the folder: a copy that is a link
    // out of it is refused as any file of the seat is.
    const auto keptBytes = [&folder](const PreviousFile &file, ProfileBytes *kept) {
        *kept = {};
        if (!file.existed)
            return Outcome::success();
        const QString name = PreviousName(file.name);
        const SeatFolder::Read read = folder.read(name);
        if (read.error)
            return ProfileReadFailure(folder.filePath(name), read.error);
        if (!read.exists)
            return LabelledFailure(kLabelPreviousFileMissing, {ShownPath(folder.filePath(name))});
        *kept = read;
        return Outcome::success();
    };
    QList<FileReplacement> replacements;
    QStringList removals;
    // What the undo does to one file: after is its content then (missing
    // when !after.exists).
    const auto plan = [&](const QString &name, const ProfileBytes &after) {
        const SeatFolder::Target target = folder.target(name);
        if (target.error.kind == ProfileReadError::LinkOutside)
            return ProfileReadFailure(folder.filePath(name), target.error);
        if (target.error)
            return cannotWrite(folder, name, target.error.text());
        const SeatFolder::Read now = folder.read(name);
        if (now.error)
            return ProfileReadFailure(folder.filePath(name), now.error);
        UndoFile file{ShownPath(folder.filePath(name)), UndoFile::Same};
        if (!after.exists && now.exists) {
            file.action = UndoFile::Remove;
            removals << target.name;
        } else if (after.exists && (!now.exists || now.bytes != after.bytes)) {
            if (target.exists && !target.writable)
                return LabelledFailure(kLabelPermissionDenied, {ShownPath(folder.filePath(name))});
            file.action = UndoFile::Restore;
            replacements << FileReplacement{target.name, after.bytes};
        }
        if (after.exists || now.exists)
            r.files << file;
        return Outcome::success();
    };

    const SeatFolder::Read iniNow = folder.read(kVarIni);
    if (iniNow.error)
        return fail(ProfileReadFailure(iniPath, iniNow.error));
    ProfileBytes iniKept;
    if (const Outcome read = keptBytes(*r.generation.file(kVarIni), &iniKept); !read)
        return fail(read);
    const QList<const DomainDef *> domains = only.isEmpty() ? all : only;
    for (const PreviousFile &file : std::as_const(r.generation.files)) {
        const bool chosen = std::any_of(domains.cbegin(), domains.cend(),
                                        [&file](const DomainDef *def) { return def->lispFile == file.name; });
        if (!chosen)
            continue;
        ProfileBytes kept;
        if (const Outcome read = keptBytes(file, &kept); !read)
            return fail(read);
        if (const Outcome planned = plan(file.name, kept); !planned)
            return fail(planned);
    }
    // var.ini after the LISP files, as a save renames them.
    ProfileBytes iniAfter = iniKept;
    if (!only.isEmpty()) {
        // Only the domains' sections, written as a save writes them.
        QList<ProfileWrite> writes;
        for (const DomainDef *def : only) {
            for (const StoredValue &value : SavedValues(*def, stateIn(m, *def, iniKept)))
                writes << ProfileWrite{def->writeSection, value.key, value.value};
        }
        if (const Outcome checked = CheckProfileWrites(writes, iniPath); !checked)
            return fail(checked);
        const ProfileUpdate update = PrepareProfileUpdate(writes, iniNow);
        iniAfter = {true, {}, update.after};
    }
    if (const Outcome planned = plan(kVarIni, iniAfter); !planned)
        return fail(planned);

    // For the change log: what the undo does to each domain's values.
    for (const DomainDef *def : domains) {
        const QList<ValueDifference> changes =
            CompareValues(*def, SavedValues(*def, stateIn(m, *def, iniNow)), SavedValues(*def, stateIn(m, *def, iniAfter)));
        if (!changes.isEmpty())
            r.domains << UndoneDomain{def, changes};
    }
    if (dry)
        return r;

    if (!replacements.isEmpty()) {
        const ReplaceResult replaced = folder.replace(replacements, kSaveJournal);
        if (!replaced.ok()) {
            Outcome failed = cannotWrite(folder, replaced.path, replaced.error);
            // The journal finishes the rest at the next opening.
            failed.partial = replaced.replaced > 0;
            return fail(failed);
        }
    }
    for (const QString &name : std::as_const(removals)) {
        if (const QString why = folder.remove(name); !why.isEmpty()) {
            // The generation stays: an undo again puts back what is left.
            Outcome failed = LabelledFailure(kLabelCannotRemove, {ShownPath(folder.filePath(name)), why});
            failed.partial = true;
            return fail(failed);
        }
    }
    // Used up: the record first, so that no copy it names outlives it.
    if (const QString why = folder.remove(recordName); !why.isEmpty()) {
        Outcome failed = LabelledFailure(kLabelPreviousNotRemoved, {ShownPath(folder.filePath(recordName)), why});
        failed.partial = true;
        return fail(failed);
    }
    for (const PreviousFile &file : std::as_const(r.generation.files))
        folder.remove(PreviousName(file.name));
    return r;
}
