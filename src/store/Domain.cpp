#include "store/Domain.h"

#include "lang/Messages.h"
#include "platform/MainModule.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/AtomicFile.h"
#include "store/LispFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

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

// A current user of velmor.ini that could lead out of the variables
// directory is refused as a --user of the same name is.
Outcome checkUser(const MainModule &m)
{
    if (m.m_sUserName.isEmpty() || IsUserDirectoryName(m.m_sUserName))
        return Outcome::success();
    return LabelledFailure(kLabelBadCurrentUser, {m.m_sUserName, ShownPath(InstallSettingsPath())});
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
    }
    return Outcome::success();
}

DomainValues LoadDomain(const MainModule &m, const DomainDef &def)
{
    QStringList keys;
    for (const VarDef &var : def.vars)
        keys << var.readKey;
    Outcome read = checkUser(m);
    QStringList values(keys.size());
    if (read) {
        ProfileReadError unreadable;
        values = ReadProfileStrings(def.readSection, keys, VarIniPath(m), &unreadable);
        if (unreadable)
            read = ProfileReadFailure(VarIniPath(m), unreadable);
    }
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        QString &text = values[i];
        if (text.isEmpty())
            text = def.dynamicDefault ? def.dynamicDefault(m, var) : QString();
        if (text.isEmpty())
            text = var.defaultValue;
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
        if (state.text.isEmpty())
            state.text = var.emptyShownAs;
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
        const QStringList items = state.items.isEmpty() ? QStringList{QStringLiteral("Aucun")} : state.items;
        for (const QString &item : items)
            line += quoted(item) + QLatin1Char(' ');
        return {var.commentLine, line + var.lineSuffix};
    }
    }
    return {};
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
        return state.items.isEmpty() ? QStringLiteral("Aucun") : state.items.join(QLatin1Char(';'));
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

namespace {

// Where a write to path lands: the real location of the file, every link
// followed, also one that leads to nothing yet, and of the directories above
// a file that does not exist yet; empty when links go round in a loop.
QString realLocation(const QString &path, int depth = 0)
{
    if (depth > 40)
        return {};
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    if (info.isSymLink())
        return realLocation(info.symLinkTarget(), depth + 1);
    const QString dir = info.absolutePath();
    if (dir == info.absoluteFilePath())
        return dir; // the root
    const QString realDir = realLocation(dir, depth + 1);
    return realDir.isEmpty() ? QString() : QDir::cleanPath(realDir + QLatin1Char('/') + info.fileName());
}

// Whether a real location is a file of the variables directory itself or of
// one of its user directories. Deeper folders are refused too: their entries
// belong to a user who could swap one for a link between this check and the
// write, while the entries checked here belong to the variables directory's
// owner.
bool inUserArea(const QString &real, const QString &varDir)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString prefix = varDir.endsWith(QLatin1Char('/')) ? varDir : varDir + QLatin1Char('/');
    if (!real.startsWith(prefix, cs))
        return false;
    const QStringView rest = QStringView(real).sliced(prefix.size());
    return !rest.isEmpty() && rest.count(QLatin1Char('/')) <= 1;
}

// A file of the save: the path the program builds, where it really lies.
struct SaveTarget
{
    QString path;
    QString real;
};

Outcome placeTargets(const QString &varDir, QList<SaveTarget *> targets)
{
    for (SaveTarget *target : targets) {
        target->real = realLocation(target->path);
        if (target->real.isEmpty() || !inUserArea(target->real, varDir))
            return LabelledFailure(kLabelOutsideVariables,
                                   {ShownPath(target->path),
                                    target->real.isEmpty() ? QStringLiteral("?") : ShownPath(target->real),
                                    ShownPath(varDir)});
    }
    return Outcome::success();
}

// A read-only file must fail as it would on Windows, not be replaced.
Outcome checkWritable(const SaveTarget &target)
{
    const QFileInfo info(target.real);
    if (info.exists() && !info.isWritable())
        return LabelledFailure(kLabelPermissionDenied, {ShownPath(target.path)});
    return Outcome::success();
}

} // namespace

Outcome SaveDomain(const MainModule &m, const DomainDef &def, DomainState &state)
{
    if (m.m_sVarPath.isEmpty())
        return LabelledFailure(kLabelNoVariablesDirectory, {ShownPath(InstallSettingsPath())});
    if (const Outcome user = checkUser(m); !user)
        return user;
    if (state.size() != def.vars.size())
        return Outcome::failure(QStringLiteral("Internal error: the %1 settings do not match their table.").arg(def.name));

    QStringList lines;
    QList<ProfileWrite> writes;
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        VarState &varState = state[i];
        if (!var.saved)
            continue;
        if (var.kind == VarKind::List && varState.items.isEmpty())
            varState.items << QStringLiteral("Aucun");
        const Outcome checked = CheckVarState(var, varState);
        if (!checked)
            return checked;
        lines << LispLinesFor(var, varState);
        if (const auto ini = IniValueFor(var, varState))
            writes << ProfileWrite{def.writeSection, var.iniKey(), *ini};
    }

    SaveTarget lisp{LispFilePath(m, def.lispFile), {}};
    SaveTarget ini{VarIniPath(m), {}};
    QByteArray lispBytes;
    if (const Outcome encoded = EncodeLispFile(lines, lisp.path, &lispBytes); !encoded)
        return encoded;
    if (const Outcome checked = CheckProfileWrites(writes, ini.path); !checked)
        return checked;

    const QString varDir = QFileInfo(m.m_sVarPath).canonicalFilePath();
    if (varDir.isEmpty() || !QFileInfo(varDir).isDir())
        return LabelledFailure(kLabelVariablesDirAbsent, {ShownPath(m.m_sVarPath)});
    if (const Outcome placed = placeTargets(varDir, {&lisp, &ini}); !placed)
        return placed;
    const QFileInfo userDir(QFileInfo(lisp.real).absolutePath());
    if (!userDir.isDir())
        return LabelledFailure(kLabelCannotWrite, {ShownPath(lisp.path), qt_error_string(userDir.exists() ? ENOTDIR : ENOENT)});

    // The lock covers both files, from reading var.ini to the last rename, so
    // that saves at once leave the LISP file and var.ini of the same save.
    const ProfileLock lock(ini.real);
    if (!lock.isLocked())
        return LabelledFailure(kLabelCannotWrite, {ShownPath(ini.path), lock.error()});
    const ProfileUpdate update = PrepareProfileUpdate(writes, ini.real);
    if (update.readError)
        return ProfileReadFailure(ini.path, update.readError);
    for (const SaveTarget *target : {&lisp, &ini}) {
        if (const Outcome writable = checkWritable(*target); !writable)
            return writable;
    }

    QList<FileReplacement> files{{lisp.real, lispBytes}};
    if (update.changes())
        files << FileReplacement{ini.real, update.after};
    else
        RemoveLeftoverTemporaries(ini.real); // as a replace would
    const ReplaceResult replaced = ReplaceFilesAtomically(files);
    if (replaced.ok())
        return Outcome::success();
    const QString failedPath = replaced.path == lisp.real ? lisp.path : ini.path;
    if (replaced.replaced == 0)
        return LabelledFailure(kLabelCannotWrite, {ShownPath(failedPath), replaced.error});
    Outcome failed = LabelledFailure(kLabelIniNotUpdated, {def.lispFile, replaced.error});
    failed.partial = true;
    return failed;
}
