#pragma once

// The journal a save of several files keeps in its user's folder between its
// first rename and its last, so that the next save finishes one cut short
// there (SeatFolder::settleJournal). Not part of the public API.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velmor::seat {

// A journal names a few files; anything larger is no journal of ours.
inline constexpr qint64 kMaxJournalBytes = 64 * 1024;

struct JournalEntry
{
    QString temporary;
    QString target;
};

// The journal of a save that renames each entry's temporary over its target.
QByteArray journalBytes(const QList<JournalEntry> &entries);
// The entries of a complete journal; nullopt for one cut short or not ours.
std::optional<QList<JournalEntry>> parseJournal(const QByteArray &bytes);

} // namespace velmor::seat
