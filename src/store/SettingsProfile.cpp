/*
 * Compares, takes in and carries domain values as StoredValue lists, and writes and reads the
 * portable profile file. SavedValues turns a DomainState into the key list a save writes, while
 * CompareValues and KeyCaption describe how two such lists differ. TakeValues feeds a list back
 * into a state through the rules velmor-vars set uses. EncodeSettingsProfile writes sections under
 * a header line, and ReadSettingsProfile accepts a file only when it starts with that header and
 * each other line fits a known section. ReadEditedProfile converts other encodings to windows-1252
 * and hands the result to ReadSettingsProfile through a temporary file.
 */
#include "store/SettingsProfile.h"

#include "lang/Messages.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"
#include "platform/ProfileReader.h"
#include "platform/ProfileWriter.h"
#include "platform/TextCodec.h"
#include "store/OfficePolicy.h"
#include "store/SeatChecks.h"
#include "store/StoredValues.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>

namespace {

const QString kHeaderStart = QStringLiteral("; Velmor Variables profile");

QString comment(const QString &line)
{
    // The comment is everything after the first ';', trimmed: for Width=5 ; Frame width it is
    // Frame width. A line with no ';' gives an empty string.
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? QString() : line.mid(semicolon + 1).trimmed();
}

// A row's caption: its line's comment; an option's comment up to " - ",
// where the options go on to tell their own value.
QString rowCaption(const VarDef &var)
{
    switch (var.kind) {
    case VarKind::Text:
        return comment(var.lineSuffix);
    case VarKind::List:
        return comment(var.commentLine);
    case VarKind::Flag:
    case VarKind::Choice: {
        QString shared;
        for (qsizetype o = 0; o < var.options.size(); ++o) {
            QString head = comment(var.options[o].line);
            // When an option's comment has no " - ", indexOf gives -1 and left keeps the whole
            // comment. Comments Mode - on and Mode - off share the head Mode. A head that differs
            // from the first makes the caption empty, and so does a var with no options.
            head = head.left(head.indexOf(QStringLiteral(" - "))).trimmed();
            if (o == 0)
                shared = head;
            else if (head != shared)
                return {};
        }
        return shared;
    }
    }
    return {};
}

const StoredValue *findKey(const QList<StoredValue> &values, const QString &key)
{
    // Keys compare case-insensitively, and the first match wins.
    const auto it = std::find_if(values.cbegin(), values.cend(), [&key](const StoredValue &v) {
        return v.key.compare(key, Qt::CaseInsensitive) == 0;
    });
    return it == values.cend() ? nullptr : &*it;
}

} // namespace

DomainState DefaultState(const MainModule &m, const DomainDef &def)
{
    DomainState state;
    // One VarState is made per var, in the order of def.vars, so the indexes of state and def.vars
    // line up.
    for (const VarDef &var : def.vars)
        state << StateFromStored(var, DefaultText(m, def, var));
    return state;
}

QList<StoredValue> SavedValues(const DomainDef &def, const DomainState &state)
{
    QList<StoredValue> values;
    // The walk goes only as far as both lists reach, so a short state leaves the later vars
    // unwritten.
    for (qsizetype i = 0; i < def.vars.size() && i < state.size(); ++i) {
        const VarDef &var = def.vars[i];
        // A var that is not saved, or one for which IniValueFor gives no value, writes no key.
        const std::optional<QString> ini = var.saved ? IniValueFor(var, state[i]) : std::nullopt;
        if (!ini)
            continue;
        const QString key = var.iniKey();
        const auto it = std::find_if(values.begin(), values.end(), [&key](const StoredValue &v) {
            return v.key.compare(key, Qt::CaseInsensitive) == 0;
        });
        // A key written by several rows keeps the place and spelling of its first row and the
        // value of its last: rows writing Unit=mm and then unit=cm leave one entry, Unit=cm.
        if (it == values.end())
            values << StoredValue{key, *ini};
        else
            it->value = *ini;
    }
    return values;
}

QString KeyCaption(const DomainDef &def, const QString &key)
{
    // Rows come in def.vars order, and the first one with a non-empty caption names the key.
    for (const qsizetype row : RowsOfKey(def, key)) {
        const QString caption = rowCaption(def.vars[row]);
        if (!caption.isEmpty())
            return caption;
    }
    return {};
}

QList<ValueDifference> CompareValues(const DomainDef &def, const QList<StoredValue> &here,
                                     const QList<StoredValue> &there)
{
    QList<ValueDifference> differences;
    for (const StoredValue &mine : here) {
        const StoredValue *theirs = findKey(there, mine.key);
        // A key absent there is reported with an empty there, the same as a key present with an
        // empty value.
        const QString other = theirs ? theirs->value : QString();
        if (!theirs || mine.value != other)
            differences << ValueDifference{mine.key, KeyCaption(def, mine.key), mine.value, other};
    }
    for (const StoredValue &theirs : there) {
        if (!findKey(here, theirs.key))
            differences << ValueDifference{theirs.key, KeyCaption(def, theirs.key), {}, theirs.value};
    }
    return differences;
}

QStringList TakeValues(MainModule &m, const DomainDef &def, DomainState &state, const QList<StoredValue> &values,
                       const OfficePolicy *policy)
{
    QStringList refusals;
    const auto refuse = [&m, &refusals](const StoredValue &stored, const QString &refusal) {
        refusals << (stored.line > 0 ? MessageText(m, kLabelOnLine, {QString::number(stored.line), refusal}) : refusal);
    };
    // First as a load of them shows them, so that an ordered pair is judged
    // against its partner's new value, whatever the order of the keys.
    QList<QPair<qsizetype, const StoredValue *>> taken, judged;
    for (const StoredValue &stored : values) {
        QList<qsizetype> rows = RowsOfKey(def, stored.key);
        // A key the domain lacks, or one whose rows are all unsaved, is refused and changes no
        // row.
        if (rows.isEmpty()) {
            refuse(stored, MessageText(m, kLabelUnknownKey, {stored.key, def.name}));
            continue;
        }
        rows.removeIf([&def](qsizetype row) { return !def.vars[row].saved; });
        if (rows.isEmpty()) { // read, never written: no profile carries it
            refuse(stored, MessageText(m, kLabelNotEditable, {stored.key}));
            continue;
        }
        for (const qsizetype row : std::as_const(rows)) {
            const VarDef &var = def.vars[row];
            // Every saved row of the key takes the value before any judging, with an empty value
            // taken as the row's default text. The second pass therefore sees every new value,
            // whatever order the keys came in.
            state[row] = StateFromStored(var, stored.value.isEmpty() ? DefaultText(m, def, var) : stored.value);
        }
        for (const qsizetype row : std::as_const(rows))
            taken << qMakePair(row, &stored);
        rows.removeIf([&def](qsizetype row) { return !UserEditable(def.vars[row]); });
        // Only the last user-editable row of a key is judged, once per stored value.
        if (!rows.isEmpty())
            judged << qMakePair(rows.last(), &stored);
    }
    // Then each value a user can change as its control takes a typed one.
    QList<const StoredValue *> refused;
    // This pass follows the order of values, after all rows are set. AssignValue overwrites the
    // row with the typed form of the value, so a pair's partner is read at its new value.
    for (const auto &[row, stored] : std::as_const(judged)) {
        const QString refusal = AssignValue(m, def, state, row, stored->value);
        if (!refusal.isEmpty()) {
            refuse(*stored, refusal);
            refused << stored;
        }
    }
    // Last what the save would refuse of the others, once per value.
    for (const auto &[row, stored] : std::as_const(taken)) {
        // A value already refused is not checked again. A refusal here also marks the value, so
        // its other rows skip CheckVarState too.
        const Outcome checked = refused.contains(stored) ? Outcome::success() : CheckVarState(def.vars[row], state[row]);
        if (!checked) {
            refuse(*stored, OutcomeText(m, checked));
            refused << stored;
        }
    }
    // A locked key changed, by its own value or as the partner a value moved.
    if (policy) {
        for (const LockedChange &locked : LockedChanges(*policy, def, state)) {
            const StoredValue *stored = findKey(values, locked.key);
            // A locked key that no value named, moved only as a partner, is reported with an empty
            // StoredValue and so carries no line number.
            refuse(stored ? *stored : StoredValue{},
                   MessageText(m, kLabelLockedByOffice, {locked.key, locked.office}));
        }
    }
    // The same refusal can come from several rows or passes; each line is kept once.
    refusals.removeDuplicates();
    return refusals;
}

QString ProfileHeader(const QString &version)
{
    return kHeaderStart + QStringLiteral(", version ") + version;
}

Outcome EncodeSettingsProfile(const QString &version, const QList<ProfileSection> &sections, QByteArray *bytes)
{
    QList<ProfileWrite> writes;
    for (const ProfileSection &section : sections) {
        // Sections are flattened in their order, and each value goes under the domain's write
        // section.
        for (const StoredValue &value : section.values)
            writes << ProfileWrite{section.def->writeSection, value.key, value.value};
    }
    // Values of a save were checked already; this guards the key names.
    if (const Outcome checked = CheckProfileWrites(writes, QStringLiteral("profile")); !checked)
        return checked;
    *bytes = EncodeAnsi(ProfileHeader(version)).value_or(QByteArray()) + "\r\n" + NewProfileBytes(writes);
    return Outcome::success();
}

ProfileContents ReadSettingsProfile(MainModule &m, const QString &file, const QList<const DomainDef *> &domains)
{
    ProfileContents contents;
    const ProfileListing listing = ListProfile(file);
    contents.exists = listing.exists;
    contents.error = listing.error;
    // A missing or unreadable file returns with no problems; exists and error tell the caller why.
    if (!listing.exists || listing.error)
        return contents;
    const QString shown = ShownPath(file);
    const auto onLine = [&m](int line, const QString &text) {
        return MessageText(m, kLabelOnLine, {QString::number(line), text});
    };

    if (listing.lines.isEmpty() || listing.lines.first().number != 1
        || !listing.lines.first().text.startsWith(kHeaderStart)) {
        contents.problems << MessageText(m, kLabelNotAProfile, {shown, kHeaderStart});
        return contents;
    }
    // NUL bytes are reported, but the read goes on so the rest of the file is judged as well.
    if (listing.nulCount > 0)
        contents.problems << MessageText(m, kLabelNulBytes, {shown, QString::number(listing.nulCount),
                                                             QString::number(listing.firstNulLine)});

    ProfileSection *current = nullptr;
    bool inUnknown = false;
    for (const ProfileLine &line : listing.lines) {
        // Only lines of kind Other can be comments, and these are skipped before any other test.
        const bool isComment = line.kind == ProfileLine::Other && line.text.trimmed().startsWith(QLatin1Char(';'));
        if (isComment)
            continue;
        if (line.kind == ProfileLine::Section) {
            current = nullptr;
            inUnknown = false;
            const auto def = std::find_if(domains.cbegin(), domains.cend(), [&line](const DomainDef *d) {
                return d->readSection.compare(line.section, Qt::CaseInsensitive) == 0;
            });
            // Keys under an unknown section are passed over below; only the section line is
            // reported.
            if (def == domains.cend()) {
                inUnknown = true;
                contents.problems << onLine(line.number, MessageText(m, kLabelUnknownSection, {line.section}));
            } else if (!line.ignored) {
                contents.sections << ProfileSection{*def, {}};
                // current points into contents.sections. It stays valid because sections grows
                // only here, where current moves to the new last element.
                current = &contents.sections.last();
            }
            continue;
        }
        // Ignored sections and ignored keys add nothing here, because StoredLineProblems reports
        // them as hidden. A key that is not ignored and comes before any section falls through to
        // the problem below.
        if (line.kind == ProfileLine::Key && (current || inUnknown || line.ignored)) {
            if (current && !line.ignored)
                current->values << StoredValue{line.key, line.value, line.number};
            continue;
        }
        contents.problems << onLine(line.number, MessageText(m, kLabelNotProfileLine, {line.text}));
    }
    // Sections or keys given twice, bytes that are no windows-1252 text.
    for (const DomainDef *def : domains) {
        // StoredLineProblems judges the listing once per domain and covers only the lines of that
        // domain's read section; only its messages are kept.
        for (const StoredProblem &problem : StoredLineProblems(m, *def, listing))
            contents.problems << problem.message;
    }
    // After a full read, an empty problems list comes with at least one section.
    if (contents.sections.isEmpty() && contents.problems.isEmpty())
        contents.problems << MessageText(m, kLabelNoSettings, {shown});
    return contents;
}

ProfileContents ReadEditedProfile(MainModule &m, const QString &file, const QList<const DomainDef *> &domains)
{
    QFile in(file);
    // A path that is no file, is too large, or cannot be opened goes to ReadSettingsProfile
    // unread, and the reason is reported there.
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() > kMaxProfileBytes || !in.open(QIODevice::ReadOnly))
        return ReadSettingsProfile(m, file, domains); // it says why
    const QByteArray bytes = in.readAll();
    const QString found = NotAnsiEncoding(bytes);
    // windows-1252 or ASCII bytes need no conversion.
    if (found.isEmpty())
        return ReadSettingsProfile(m, file, domains);

    ProfileContents contents;
    contents.exists = true;
    const QString shown = ShownPath(file);
    QByteArray body = bytes;
    // The byte-order mark is dropped before decoding. UTF-8 without a mark keeps the default Utf8
    // encoding and all of its bytes.
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        body = bytes.mid(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        body = bytes.mid(2);
        encoding = QStringDecoder::Utf16LE;
    } else if (bytes.startsWith("\xFE\xFF")) {
        body = bytes.mid(2);
        encoding = QStringDecoder::Utf16BE;
    }
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    // Bytes that are invalid in their encoding give a problem naming the encoding found, and no
    // sections are read.
    if (decoder.hasError()) {
        contents.problems << MessageText(m, kLabelProfileBadEncoding, {shown, found});
        return contents;
    }
    const std::optional<QByteArray> ansi = EncodeAnsi(text);
    if (!ansi) {
        // The message names the first character windows-1252 cannot hold, together with its code
        // point name.
        const qsizetype at = FirstUnencodable(text);
        contents.problems << MessageText(m, kLabelProfileEncoding,
                                         {shown, found, QStringLiteral("\"%1\" (%2)").arg(CharacterAt(text, at), CodePointName(text, at))});
        return contents;
    }
    // The same reader judges the text, from its windows-1252 bytes.
    QTemporaryFile copy;
    // If the copy cannot be written in full, the original file is read as it is.
    if (!copy.open() || copy.write(*ansi) != ansi->size() || !copy.flush())
        return ReadSettingsProfile(m, file, domains);
    contents = ReadSettingsProfile(m, copy.fileName(), domains);
    for (QString &problem : contents.problems)
        problem.replace(ShownPath(copy.fileName()), shown);
    return contents;
}
