/*
 * Writes and reads the journal of a multi-file save, then uses it from SeatFolder. journalBytes
 * writes a head line, one "temporary<TAB>target" line per entry, and an end line. parseJournal
 * accepts only text with both the head and the end line, in which each temporary belongs to its
 * own plain-named target. Each SeatFolder method reads the journal through read() with the
 * kMaxJournalBytes cap. hasJournal asks whether it exists, journalView points a reader at a
 * temporary that has not been renamed yet, and settleJournal finishes the renames and then deletes
 * the journal.
 */
#include "platform/SeatJournal.h"

#include "platform/SeatEntries.h"

namespace velmor::seat {
namespace {

const QByteArray kJournalHead = "velmor save journal 1\n";
const QByteArray kJournalEnd = "end\n";

} // namespace

QByteArray journalBytes(const QList<JournalEntry> &entries)
{
    QByteArray journal = kJournalHead;
    for (const JournalEntry &e : entries)
        journal += e.temporary.toUtf8() + '\t' + e.target.toUtf8() + '\n';
    return journal + kJournalEnd;
}

std::optional<QList<JournalEntry>> parseJournal(const QByteArray &bytes)
{
    if (!bytes.startsWith(kJournalHead) || !bytes.endsWith(kJournalEnd))
        return std::nullopt;
    // The head is 22 bytes and the end is 4, so a journal with no entries is 26 bytes; its body is
    // empty and it parses to an empty list, not to nullopt.
    const QByteArray body = bytes.mid(kJournalHead.size(), bytes.size() - kJournalHead.size() - kJournalEnd.size());
    QList<JournalEntry> entries;
    // Empty lines are skipped, so the newline that closes the last entry before "end" adds no
    // entry.
    for (const QByteArray &line : body.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 2)
            return std::nullopt;
        JournalEntry e{QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1])};
        // Only a temporary beside its own target: a journal someone else
        // wrote cannot move any other file.
        if (!isPlainName(e.target) || !IsTemporaryNameOf(e.temporary, e.target))
            return std::nullopt;
        entries << e;
    }
    return entries;
}

} // namespace velmor::seat

bool SeatFolder::hasJournal(const QString &journalName) const
{
    using namespace velmor::seat;
    return read(journalName, kMaxJournalBytes).exists;
}

// Returns the name to read so that the save's result is seen. This is the temporary while the
// journal lists it for name and it still exists. Otherwise it is name itself, which covers no
// journal, an unreadable one and one that does not parse.
QString SeatFolder::journalView(const QString &journalName, const QString &name) const
{
    using namespace velmor::seat;
    const Read journal = read(journalName, kMaxJournalBytes);
    if (!journal.exists || journal.error)
        return name;
    const auto entries = parseJournal(journal.bytes);
    if (!entries)
        return name;
    for (const JournalEntry &e : *entries) {
        if (e.target == name && read(e.temporary).exists)
            return e.temporary;
    }
    return name;
}

// Returns an empty string when there is no journal. If a rename fails, its reason is returned and
// the journal stays on disk, so a later call tries the rest again. A journal that cannot be read
// or parsed is deleted without renaming anything.
QString SeatFolder::settleJournal(const QString &journalName)
{
    using namespace velmor::seat;
    const Read journal = read(journalName, kMaxJournalBytes);
    if (!journal.exists)
        return {};
    const auto dir = this->dir();
    // A journal cut short, or not ours, was never acted on: no rename
    // happens before a complete one is on disk.
    if (!journal.error) {
        for (const JournalEntry &e : parseJournal(journal.bytes).value_or(QList<JournalEntry>())) {
            // Anything that is not a plain file under the temporary's name, including a missing
            // one, is skipped. A second settle therefore moves nothing twice.
            if (entryInfo(dir, e.temporary).kind != EntryKind::File)
                continue; // renamed already
            if (const QString why = renameIn(dir, e.temporary, e.target); !why.isEmpty())
                return why;
        }
        syncFolder(dir);
    }
    // The result is ignored; a journal already gone counts as removed.
    removeEntry(dir, journalName);
    syncFolder(dir);
    return {};
}
