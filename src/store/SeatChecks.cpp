/*
 * Finds damage in a seat's files apart from the values themselves, returning StoredProblem entries
 * whose kind string names the damage and whose message comes from MessageText. The var.ini checks
 * judge either a ProfileListing or the raw bytes. LispFileProblems compares a LISP file with the
 * bytes each candidate state would encode to. NotAnsiEncoding names an encoding other than
 * windows-1252 from a byte-order mark or from a strict UTF-8 decode.
 */
#include "store/SeatChecks.h"

#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileReader.h"
#include "store/LispFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

bool ExpectedLispBytes(const DomainDef &def, const DomainState &state, const QString &path, QByteArray *bytes)
{
    // The lines a save writes for state are encoded for path; the result is the encoding outcome
    // taken as a bool.
    return bool(EncodeLispFile(LispLinesOf(def, state), path, bytes));
}

QList<StoredProblem> NoSettingsFileProblems(MainModule &m, const QString &file, const ProfileListing &listing)
{
    QList<StoredProblem> problems;
    // NUL bytes are reported once, with their count and the line of the first one.
    if (listing.nulCount > 0)
        problems << StoredProblem{QStringLiteral("not-text"), {}, listing.firstNulLine, {}, {},
                                  MessageText(m, kLabelNulBytes, {ShownPath(file), QString::number(listing.nulCount),
                                                                  QString::number(listing.firstNulLine)})};
    const bool anySection = std::any_of(listing.lines.cbegin(), listing.lines.cend(),
                                        [](const ProfileLine &line) { return line.kind == ProfileLine::Section; });
    // A listed line counts as content unless its trimmed text begins with ';', so a file holding
    // only comments raises no no-section problem.
    const bool anyContent = std::any_of(listing.lines.cbegin(), listing.lines.cend(), [](const ProfileLine &line) {
        return !line.text.trimmed().startsWith(QLatin1Char(';'));
    });
    if (anyContent && !anySection)
        problems << StoredProblem{QStringLiteral("no-section"), {}, 0, {}, {},
                                  MessageText(m, kLabelNoSection, {ShownPath(file)})};
    return problems;
}

QList<StoredProblem> VarIniShapeProblems(MainModule &m, const QString &file, const QByteArray &bytes)
{
    QList<StoredProblem> problems;
    // A null array stands for a var.ini that was not read at all; only bytes that were read are
    // judged.
    if (bytes.isNull())
        return problems;
    const QString shown = ShownPath(file);
    if (bytes.isEmpty()) {
        problems << StoredProblem{QStringLiteral("empty"), {}, 0, {}, {}, MessageText(m, kLabelEmptyVarIni, {shown})};
        // An empty file is reported alone, since the later checks would add nothing for it.
        return problems;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        problems << StoredProblem{QStringLiteral("byte-order-mark"), {}, 1, {}, {},
                                  MessageText(m, kLabelByteOrderMark, {shown})};
    if (!bytes.endsWith('\n')) {
        const int line = int(bytes.count('\n')) + 1;
        problems << StoredProblem{QStringLiteral("cut"), {}, line, {}, {},
                                  MessageText(m, kLabelCutLine, {shown, QString::number(line)})};
    }
    return problems;
}

QList<StoredProblem> LispFileProblems(MainModule &m, const DomainDef &def, const QList<DomainState> &states,
                                      const QString &lisp, const QByteArray &current, bool sectionStored)
{
    QList<StoredProblem> problems;
    if (current.isNull()) {
        // With no bytes, missing is reported only when var.ini holds the domain's section and no
        // file exists; a file that exists but was not read raises nothing.
        if (sectionStored && !QFileInfo::exists(lisp))
            problems << StoredProblem{QStringLiteral("lisp-missing"), {}, 0, {}, {},
                                      MessageText(m, kLabelLispMissing, {ShownPath(lisp)})};
        return problems;
    }
    const bool matches = std::any_of(states.cbegin(), states.cend(), [&](const DomainState &state) {
        QByteArray expected;
        // A state whose bytes cannot be computed counts as a match, and one match among the states
        // is enough to raise no problem.
        return !ExpectedLispBytes(def, state, lisp, &expected) || expected == current;
    });
    if (!matches)
        problems << StoredProblem{QStringLiteral("lisp-differs"), {}, 0, {}, {},
                                  MessageText(m, kLabelLispDiffers, {ShownPath(lisp)})};
    return problems;
}

QString NotAnsiEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("UTF-8 with byte-order mark");
    if (bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16BE");
    // This runs after the mark checks: bytes that are pure ASCII read the same in windows-1252 and
    // UTF-8, so they are left unnamed.
    const bool beyondAscii = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
    if (!beyondAscii)
        return {};
    // windows-1252 text beyond ASCII is almost never valid UTF-8 as well.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // The stateless decoder judges this one decode: any invalid sequence leaves the bytes as
    // windows-1252, and a clean decode names UTF-8.
    return utf8.hasError() ? QString() : QStringLiteral("UTF-8");
}
