/*
 * Writes and reads the shared change log. ChangeNow stamps a change with time, system user, seat
 * and program, and ChangeLine escapes and joins its eight fields. AppendChanges adds a batch of
 * lines in one append and rolls the file over past its bound. ReadChangeLog reads both generations
 * back through ParseChangeLine, the inverse of ChangeLine. Both ends open a SeatFolder on the
 * variables directory with no user, so every seat shares one log.
 */
#include "store/ChangeLog.h"

#include "lang/MainModule.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/SeatFolder.h"
#include "platform/SystemUser.h"
#include "store/Domain.h"

#include <QCoreApplication>
#include <QLockFile>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int kFields = 8;
constexpr char kTimeFormat[] = "yyyy-MM-dd'T'HH:mm:ss'Z'";

// Each character a field may not hold as it is, and the letter that stands
// for it after a backslash.
constexpr std::pair<char16_t, char16_t> kEscapes[] = {{u'\\', u'\\'}, {u'\t', u't'}, {u'\r', u'r'}, {u'\n', u'n'}};

QString escapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto *escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [c](const auto &e) { return e.first == c.unicode(); });
        if (escape != std::end(kEscapes)) {
            out += u'\\';
            out += QChar(escape->second);
        } else {
            out += c;
        }
    }
    return out;
}

bool unescapeField(const QString &text, QString *out)
{
    out->clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            *out += text[i];
            continue;
        }
        // A backslash that ends the field, or that is followed by a letter not in kEscapes,
        // rejects the line, so only text escapeField can produce reads back.
        if (++i == text.size())
            return false;
        const char16_t letter = text[i].unicode();
        const auto *escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [letter](const auto &e) { return e.second == letter; });
        if (escape == std::end(kEscapes))
            return false;
        *out += QChar(escape->first);
    }
    return true;
}

QString logPath(const MainModule &m, const QString &name)
{
    return m.m_sVarPath + PathSeparator() + name;
}

// Renames a log grown past its bound, by one writer at a time: one that
// finds the lock taken leaves it to its holder, one that may not create the
// lock (no right on the directory) appends on and leaves it to one who may.
void rollOver(const SeatFolder &folder)
{
    QLockFile lock(folder.lockBase(ChangeLogName()) + QStringLiteral(".lock"));
    if (lock.tryLock(0))
        folder.rollOver(ChangeLogName(), RolledChangeLogName(), kChangeLogRollBytes);
}

} // namespace

QString ChangeLogName()
{
    return QStringLiteral("changes.log");
}

QString RolledChangeLogName()
{
    return QStringLiteral("changes.log.1");
}

ChangeRecord ChangeNow(const MainModule &m, const QString &section, const QString &key, const QString &oldValue,
                       const QString &newValue)
{
    // The time is cut to whole seconds to match the format, which has no fraction, so a record
    // read back compares equal to the one written.
    return ChangeRecord{QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC),
                        SystemUserName(),
                        m.m_sUserName.isEmpty() ? QStringLiteral("Default") : m.m_sUserName,
                        section,
                        key,
                        oldValue,
                        newValue,
                        QCoreApplication::applicationName()};
}

QByteArray ChangeLine(const ChangeRecord &record)
{
    const QStringList fields{record.time.toUTC().toString(QLatin1String(kTimeFormat)),
                             escapeField(record.systemUser),
                             escapeField(record.seat),
                             escapeField(record.section),
                             escapeField(record.key),
                             escapeField(record.oldValue),
                             escapeField(record.newValue),
                             escapeField(record.program)};
    // Only the seven separating TABs remain unescaped here, so ParseChangeLine's split yields
    // exactly eight fields.
    return fields.join(QLatin1Char('\t')).toUtf8() + '\n';
}

bool ParseChangeLine(const QByteArray &line, ChangeRecord *record)
{
    const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
    if (fields.size() != kFields)
        return false;
    ChangeRecord r;
    // Date and time apart: read as one they would be local time, where a
    // time the clocks skip is no time at all.
    const QString &stamp = fields[0];
    // The stamp has a fixed layout of twenty characters: ten date characters, T at index 10, eight
    // time characters from 11 and Z at 19. Any other shape, or an impossible date or time, rejects
    // the line.
    const QDate date = QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(stamp.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (stamp.size() != 20 || stamp[10] != u'T' || stamp[19] != u'Z' || !date.isValid() || !time.isValid())
        return false;
    r.time = QDateTime(date, time, Qt::UTC);
    QString *const texts[] = {&r.systemUser, &r.seat, &r.section, &r.key, &r.oldValue, &r.newValue, &r.program};
    for (int i = 0; i < kFields - 1; ++i) {
        if (!unescapeField(fields[i + 1], texts[i]))
            return false;
    }
    // ChangeNow never leaves the seat empty, since Default stands for the shared seat. A line
    // missing its seat, section or key is skipped as no change line.
    if (r.seat.isEmpty() || r.section.isEmpty() || r.key.isEmpty())
        return false;
    *record = std::move(r);
    return true;
}

Outcome AppendChanges(const MainModule &m, const QList<ChangeRecord> &records)
{
    if (records.isEmpty())
        return Outcome::success();
    QByteArray lines;
    for (const ChangeRecord &record : records)
        lines += ChangeLine(record);
    // With no user name the log lies in the variables directory itself, the same path logPath
    // builds for messages.
    const SeatFolder folder(m.m_sVarPath, QString());
    const SeatFolder::Appended appended = folder.append(ChangeLogName(), lines);
    if (!appended.error.isEmpty())
        return LabelledFailure(kLabelLogNotWritten, {ShownPath(logPath(m, ChangeLogName())), appended.error});
    // The size checked is the one the append reports, and only after the append succeeded. A
    // rollover that does not happen still leaves the append a success.
    if (appended.size > kChangeLogRollBytes)
        rollOver(folder);
    return Outcome::success();
}

ChangeLogContents ReadChangeLog(const MainModule &m)
{
    ChangeLogContents contents;
    const SeatFolder folder(m.m_sVarPath, QString());
    // The rolled generation comes first, so its records precede the current file's in the result.
    for (const QString &name : {RolledChangeLogName(), ChangeLogName()}) {
        const SeatFolder::Read file = folder.read(name, kMaxChangeLogBytes);
        // A file past kMaxChangeLogBytes gets its own message, where 64 * 1024 * 1024 >> 20 gives
        // the 64 MiB named. Any read error returns at once, with the records gathered so far.
        if (file.error.kind == ProfileReadError::TooLarge) {
            contents.error = LabelledFailure(kLabelCannotRead, {ShownPath(logPath(m, name)),
                                                                QStringLiteral("it is larger than %1 MiB")
                                                                    .arg(kMaxChangeLogBytes >> 20)});
            return contents;
        }
        if (file.error) {
            contents.error = ProfileReadFailure(logPath(m, name), file.error);
            return contents;
        }
        const QList<QByteArray> lines = file.bytes.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The piece after the last LF: nothing, or a line cut short.
            if (i + 1 == lines.size() && lines[i].isEmpty())
                break;
            ChangeRecord record;
            // Only a piece followed by an LF may parse. With a LF b LF c the pieces are a, b and
            // c, and the unterminated c counts as skipped.
            if (i + 1 < lines.size() && ParseChangeLine(lines[i], &record))
                contents.records << record;
            else
                ++contents.skipped;
        }
    }
    return contents;
}
