#include "store/Domain.h"

#include "lang/Messages.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileReader.h"
#include "platform/ProfileWriter.h"
#include "platform/ProfileLock.h"
#include "platform/AtomicFile.h"
#include "platform/SeatFolder.h"
#include "store/ChangeLog.h"
#include "store/LispFile.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <utility>

qsizetype DomainDef::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < vars.size(); ++i) {
        if (vars[i].readKey.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype DomainDef::indexOfControl(const QString &control) const
{
    for (qsizetype i = 0; i < vars.size(); ++i) {
        if (vars[i].control == control)
            return i;
        for (const ChoiceOption &option : vars[i].options) {
            if (option.control == control)
                return i;
        }
    }
    return -1;
}

QString DomainValues::value(const QString &key) const
{
    const qsizetype i = m_def ? m_def->indexOf(key) : -1;
    return i < 0 ? QString() : m_values.value(i);
}

void DomainValues::setValueAt(qsizetype row, const QString &value)
{
    if (row >= 0 && row < m_values.size())
        m_values[row] = value;
}

void DomainValues::setValue(const QString &key, const QString &value)
{
    if (!m_def)
        return;
    // Every row read under this key holds the same text (a key may back two rows).
    for (qsizetype i = 0; i < m_def->vars.size(); ++i) {
        if (m_def->vars[i].readKey.compare(key, Qt::CaseInsensitive) == 0)
            m_values[i] = value;
    }
}

namespace {

const QString kVarIni = QStringLiteral("var.ini");
// Beside var.ini and its lock while a save renames its pair into place.
const QString kJournal = QStringLiteral("var.ini.journal");

// A current user of velmor.ini that could lead out of the variables
// directory is refused as a --user of the same name is.
Outcome checkUser(const MainModule &m)
{
    if (m.m_sUserName.isEmpty() || IsUserDirectoryName(m.m_sUserName))
        return Outcome::success();
    return LabelledFailure(kLabelBadCurrentUser, {m.m_sUserName, ShownPath(InstallSettingsPath())});
}

// A save in place: one line of the change log per key of the section whose
// value it changed, as a load reads the values before and after. A log that
// cannot be written leaves the save a success, with a warning.
Outcome logChanges(const MainModule &m, const DomainDef &def, const QList<ProfileWrite> &writes,
                   const ProfileUpdate &update)
{
    if (!update.changes())
        return Outcome::success();
    QStringList keys;
    for (const ProfileWrite &write : writes) {
        if (!keys.contains(write.key, Qt::CaseInsensitive))
            keys << write.key;
    }
    const auto valuesOf = [&](const QByteArray &bytes) {
        const QStringList read = ReadProfileStrings(def.writeSection, keys, ProfileBytes{true, {}, bytes});
        QList<StoredValue> values;
        // A key var.ini does not hold yet reads as its default: a first save
        // of defaults changes nothing a user sees, and logs nothing.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QList<qsizetype> rows = RowsOfKey(def, keys[i]);
            const QString value = read.value(i);
            values << StoredValue{keys[i], value.isEmpty() && !rows.isEmpty()
                                               ? DefaultText(m, def, def.vars[rows.first()]) : value};
        }
        return values;
    };
    QList<ChangeRecord> records;
    for (const ValueDifference &d : CompareValues(def, valuesOf(update.before), valuesOf(update.after)))
        records << ChangeNow(m, def.writeSection, d.key, d.here, d.there);
    const Outcome logged = AppendChanges(m, records);
    Outcome saved = Outcome::success();
    if (!logged) {
        saved.warning = logged.message;
        saved.warningLabel = logged.label;
        saved.warningArgs = logged.args;
    }
    return saved;
}

} // namespace

Outcome ProfileReadFailure(const QString &path, const ProfileReadError &error)
{
    const QString shown = ShownPath(path);
    switch (error.kind) {
    case ProfileReadError::None:
        break;
    case ProfileReadError::Directory:
        return LabelledFailure(kLabelReadDirectory, {shown});
    case ProfileReadError::NotRegularFile:
        return LabelledFailure(kLabelReadNotAFile, {shown});
    case ProfileReadError::TooLarge:
        return LabelledFailure(kLabelReadTooLarge, {shown, QString::number(kMaxProfileBytes >> 20)});
    case ProfileReadError::System:
        return LabelledFailure(kLabelCannotRead, {shown, error.system});
    case ProfileReadError::LinkOutside:
        return LabelledFailure(kLabelLinkOutsideUser, {shown, error.system, ShownPath(QFileInfo(path).path())});
    case ProfileReadError::FolderLink:
        return LabelledFailure(kLabelUserFolderLink, {ShownPath(QFileInfo(path).path()), error.system});
    }
    return Outcome::success();
}

ProfileBytes ReadSeatFile(const MainModule &m, const QString &name)
{
    if (!m.m_sUserName.isEmpty() && !IsUserDirectoryName(m.m_sUserName))
        return {true, {ProfileReadError::System, QStringLiteral("not a user directory name")}, {}};
    SeatFolder folder(m.m_sVarPath, m.m_sUserName);
    if (!folder.hasJournal(kJournal))
        return folder.read(name);
    // A save was cut short, or is between its renames right now: under the
    // lock it is finished (or was, by its own process) before anything is
    // read. One who cannot have the lock (no right to write here) reads the
    // pair as the journal will leave it.
    const ProfileLock lock(folder.lockBase(kVarIni), folder.filePath(kVarIni));
    if (lock.isLocked() && folder.settleJournal(kJournal).isEmpty())
        return folder.read(name);
    // The journal names the file a link beside it leads to.
    const QString real = folder.target(name).name;
    const QString view = folder.journalView(kJournal, real);
    return folder.read(view == real ? name : view);
}

ProfileBytes ReadSeatVarIni(const MainModule &m)
{
    return ReadSeatFile(m, kVarIni);
}

QString DefaultText(const MainModule &m, const DomainDef &def, const VarDef &var)
{
    const QString dynamic = def.dynamicDefault ? def.dynamicDefault(m, var) : QString();
    return dynamic.isEmpty() ? var.defaultValue : dynamic;
}

DomainValues LoadStoredDomain(const MainModule &m, const DomainDef &def)
{
    QStringList keys;
    for (const VarDef &var : def.vars)
        keys << var.readKey;
    Outcome read = checkUser(m);
    QStringList values(keys.size());
    if (read) {
        const ProfileBytes ini = ReadSeatVarIni(m);
        values = ReadProfileStrings(def.readSection, keys, ini);
        if (ini.error)
            read = ProfileReadFailure(VarIniPath(m), ini.error);
    }
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        if (values[i].isEmpty())
            values[i] = DefaultText(m, def, def.vars[i]);
    }
    return DomainValues(def, values, read);
}

QStringList SplitList(const QString &stored)
{
    return stored.split(QLatin1Char(';'));
}

namespace {

int matchOption(const VarDef &var, const QString &stored, bool *isNumber)
{
    double number = 0;
    *isNumber = ParseNumber(stored, &number);
    for (int i = 0; i < var.options.size(); ++i) {
        const QString &ini = var.options[i].ini;
        switch (var.match) {
        case ChoiceMatch::Number: {
            double optionValue = 0;
            if (*isNumber && ParseNumber(ini, &optionValue) && optionValue == number)
                return i;
            break;
        }
        case ChoiceMatch::Text:
            if (stored == ini)
                return i;
            break;
        case ChoiceMatch::TextNoCase:
            if (stored.compare(ini, Qt::CaseInsensitive) == 0)
                return i;
            break;
        case ChoiceMatch::FirstTwoNoCase:
            if (stored.size() >= 2 && stored.left(2).compare(ini.left(2), Qt::CaseInsensitive) == 0)
                return i;
            break;
        }
    }
    return kNoOption;
}

int choiceFromStored(const VarDef &var, const QString &stored, int depth = 0)
{
    bool isNumber = false;
    const int found = matchOption(var, stored, &isNumber);
    if (found >= 0)
        return found;
    int fallback = var.unmatched;
    if (var.match == ChoiceMatch::Number && !isNumber)
        fallback = var.notNumber;
    if (fallback == kDefaultOption)
        // The default always names an option; guard against a table that errs.
        return depth == 0 ? choiceFromStored(var, var.defaultValue, depth + 1) : kNoOption;
    return fallback;
}

} // namespace

VarState StateFromStored(const VarDef &var, const QString &stored)
{
    VarState state;
    switch (var.kind) {
    case VarKind::Text:
        state.text = stored;
        if (!var.textChoices.isEmpty()) {
            state.text.clear();
            for (const QString &entry : var.textChoices) {
                if (stored.compare(entry, Qt::CaseInsensitive) == 0)
                    state.text = entry;
            }
        }
        if (state.text.isEmpty() && var.rule)
            state.text = var.rule->D;
        break;
    case VarKind::Flag:
    case VarKind::Choice:
        state.choice = choiceFromStored(var, stored);
        break;
    case VarKind::List:
        state.items = SplitList(stored);
        break;
    }
    return state;
}

DomainState StateFromValues(const DomainValues &values)
{
    DomainState state;
    const auto &vars = values.def().vars;
    for (qsizetype i = 0; i < vars.size(); ++i)
        state << StateFromStored(vars[i], values.values().value(i));
    return state;
}

// What a list writes: an empty one is written as the one item "Aucun".
static QStringList itemsWritten(const VarState &state)
{
    return state.items.isEmpty() ? QStringList{QStringLiteral("Aucun")} : state.items;
}

static QString quoted(const QString &text)
{
    return QLatin1Char('"') + EscapeLispString(text) + QLatin1Char('"');
}

QStringList LispLinesFor(const VarDef &var, const VarState &state)
{
    switch (var.kind) {
    case VarKind::Text:
        switch (var.form) {
        case LispForm::Plain:
            return {var.linePrefix + state.text + var.lineSuffix};
        case LispForm::Quoted:
            return {var.linePrefix + quoted(state.text) + var.lineSuffix};
        case LispForm::Path: {
            // Every backslash is already doubled; only the quotes remain to escape.
            QString escaped = DoubleBackslashes(state.text);
            escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
            return {var.linePrefix + QLatin1Char('"') + escaped + QLatin1Char('"') + var.lineSuffix};
        }
        }
        break;
    case VarKind::Flag:
    case VarKind::Choice:
        if (state.choice >= 0 && state.choice < var.options.size())
            return {var.options[state.choice].line};
        return {};
    case VarKind::List: {
        QString line = var.linePrefix;
        for (const QString &item : itemsWritten(state))
            line += quoted(item) + QLatin1Char(' ');
        return {var.commentLine, line + var.lineSuffix};
    }
    }
    return {};
}

QStringList LispLinesOf(const DomainDef &def, const DomainState &state)
{
    QStringList lines;
    for (qsizetype i = 0; i < def.vars.size() && i < state.size(); ++i) {
        const VarDef &var = def.vars[i];
        if (var.saved)
            lines << LispLinesFor(var, state[i]);
    }
    return lines;
}

std::optional<QString> IniValueFor(const VarDef &var, const VarState &state)
{
    switch (var.kind) {
    case VarKind::Text:
        return state.text;
    case VarKind::Flag:
    case VarKind::Choice:
        if (state.choice >= 0 && state.choice < var.options.size())
            return var.options[state.choice].ini;
        return std::nullopt;
    case VarKind::List:
        return itemsWritten(state).join(QLatin1Char(';'));
    }
    return std::nullopt;
}

Outcome CheckVarState(const VarDef &var, const VarState &state)
{
    const QString key = var.iniKey();
    QStringList texts;
    if (var.kind == VarKind::Text) {
        texts << state.text;
        if (var.form == LispForm::Plain) {
            const QString problem = PlainValueProblem(state.text);
            if (!problem.isEmpty())
                return LabelledFailure(kLabelNotOneAtom, {key, state.text}, key);
        }
    } else if (var.kind == VarKind::List) {
        texts << state.items.join(QLatin1Char(';')); // var.ini holds them as one value
    }
    // What var.ini refuses is refused here too, before the LISP file is
    // written, so that no value can leave one file saved and the other not.
    for (const QString &text : texts) {
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
            return LabelledFailure(kLabelLineBreak, {key}, key);
        if (text.contains(QChar(0)))
            return LabelledFailure(kLabelNulCharacter, {key}, key);
        qsizetype bad = FirstUnencodable(text);
        if (bad < 0)
            bad = FirstControlCharacter(text);
        if (bad >= 0)
            return LabelledFailure(kLabelUnencodable, {key, CharacterAt(text, bad), CodePointName(text, bad)}, key);
        if (text.size() > kMaxValueLength)
            return LabelledFailure(kLabelValueTooLong, {key, QString::number(text.size()), QString::number(kMaxValueLength)},
                                   key);
    }
    return Outcome::success();
}

Outcome SaveDomain(const MainModule &m, const DomainDef &def, const DomainState &state,
                   const BeforeReplace &beforeReplace)
{
    if (m.m_sVarPath.isEmpty())
        return LabelledFailure(kLabelNoVariablesDirectory, {ShownPath(InstallSettingsPath())});
    if (const Outcome user = checkUser(m); !user)
        return user;
    if (state.size() != def.vars.size())
        return Outcome::failure(QStringLiteral("Internal error: the %1 settings do not match their table.").arg(def.name));

    QList<ProfileWrite> writes;
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        const VarState &varState = state[i];
        if (!var.saved)
            continue;
        const Outcome checked = CheckVarState(var, varState);
        if (!checked)
            return checked;
        if (const auto ini = IniValueFor(var, varState))
            writes << ProfileWrite{def.writeSection, var.iniKey(), *ini};
    }
    const QStringList lines = LispLinesOf(def, state);

    const QString lispPath = LispFilePath(m, def.lispFile);
    const QString iniPath = VarIniPath(m);
    QByteArray lispBytes;
    if (const Outcome encoded = EncodeLispFile(lines, lispPath, &lispBytes); !encoded)
        return encoded;
    if (const Outcome checked = CheckProfileWrites(writes, iniPath); !checked)
        return checked;

    if (!QFileInfo(m.m_sVarPath).isDir())
        return LabelledFailure(kLabelVariablesDirAbsent, {ShownPath(m.m_sVarPath)});
    // Every file of the save is reached through the user's folder, opened
    // once: nothing that changes its entries meanwhile can lead the save
    // out of it.
    SeatFolder folder(m.m_sVarPath, m.m_sUserName);
    if (!folder.isOpen()) {
        if (folder.error().kind == ProfileReadError::FolderLink)
            return ProfileReadFailure(lispPath, folder.error());
        const int missing = QFileInfo::exists(UserDirectory(m)) ? ENOTDIR : ENOENT;
        return LabelledFailure(kLabelCannotWrite, {ShownPath(lispPath), folder.missing() ? qt_error_string(missing)
                                                                                         : folder.error().text()});
    }
    const SeatFolder::Target lisp = folder.target(def.lispFile);
    const SeatFolder::Target ini = folder.target(kVarIni);
    for (const auto &[target, path] : {std::pair{&lisp, &lispPath}, std::pair{&ini, &iniPath}}) {
        if (target->error.kind == ProfileReadError::LinkOutside)
            return ProfileReadFailure(*path, target->error);
        if (target->error)
            return LabelledFailure(kLabelCannotWrite, {ShownPath(*path), target->error.text()});
    }

    // The lock covers both files, from reading var.ini to the last rename, so
    // that saves at once leave the LISP file and var.ini of the same save. It
    // and the journal are named after var.ini, whatever it is a link to, as
    // a load looks for them.
    const ProfileLock lock(folder.lockBase(kVarIni), iniPath);
    if (!lock.isLocked())
        return LabelledFailure(kLabelCannotWrite, {ShownPath(iniPath), lock.error()});
    // A save cut short is finished before this one reads anything.
    if (const QString why = folder.settleJournal(kJournal); !why.isEmpty())
        return LabelledFailure(kLabelCannotWrite, {ShownPath(iniPath), why});
    const ProfileUpdate update = PrepareProfileUpdate(writes, folder.read(ini.name));
    if (update.readError)
        return ProfileReadFailure(iniPath, update.readError);
    // A read-only file must fail as it would on Windows, not be replaced.
    for (const auto &[target, path] : {std::pair{&lisp, &lispPath}, std::pair{&ini, &iniPath}}) {
        if (target->exists && !target->writable)
            return LabelledFailure(kLabelPermissionDenied, {ShownPath(*path)});
    }

    QList<FileReplacement> files{{lisp.name, lispBytes}};
    if (update.changes())
        files << FileReplacement{ini.name, update.after};
    else
        folder.removeLeftovers(ini.name); // as a replace would
    if (beforeReplace) {
        if (const Outcome kept = beforeReplace(folder, files); !kept)
            return kept;
    }
    const ReplaceResult replaced = folder.replace(files, kJournal);
    if (replaced.ok())
        return logChanges(m, def, writes, update);
    const QString failedPath = replaced.path == lisp.name ? lispPath : iniPath;
    if (replaced.replaced == 0)
        return LabelledFailure(kLabelCannotWrite, {ShownPath(failedPath), replaced.error});
    // The journal stays: the next opening of this user's files finishes the pair.
    Outcome failed = LabelledFailure(kLabelIniNotUpdated, {def.lispFile, replaced.error});
    failed.partial = true;
    return failed;
}
