// What a user's folder does the same on every system; the system's own
// operations are in SeatFolderPosix.cpp and SeatFolderWindows.cpp, the journal
// of a save in SeatJournal.cpp.

#include "platform/SeatFolder.h"

#include "platform/Paths.h"
#include "platform/SeatEntries.h"
#include "platform/SeatJournal.h"

#include <memory>
#include <vector>

namespace {

void (*g_afterFirstRename)() = nullptr;

} // namespace

void SetAfterFirstRenameHook(void (*hook)())
{
    g_afterFirstRename = hook;
}

SeatFolder::SeatFolder(const QString &varDir, const QString &user)
    : m_path(varDir + PathSeparator() + user)
{
    // With no variables directory there is nothing to open, so the folder counts as missing and no
    // error is set.
    if (varDir.isEmpty())
        m_missing = true;
    else
        open(varDir, user);
}

SeatFolder::Read SeatFolder::read(const QString &name, qint64 maxBytes) const
{
    // A closed folder yields no bytes; exists is true only when the folder was there but could not
    // be opened.
    if (!isOpen())
        return {!m_missing, m_error, {}};
    return velmor::seat::readIn(dir(), m_path, name, maxBytes);
}

SeatFolder::Target SeatFolder::target(const QString &name) const
{
    using namespace velmor::seat;
    // A folder that is merely missing still gets an error here, so its target is refused.
    if (!isOpen())
        return {name, m_error ? m_error : systemError(missingFolderReason()), false, true};
    return targetIn(dir(), m_path, name);
}

QString SeatFolder::filePath(const QString &name) const
{
    return m_path + PathSeparator() + name;
}

QString SeatFolder::remove(const QString &name)
{
    if (!isOpen())
        return m_error ? m_error.text() : velmor::seat::missingFolderReason();
    // The name is checked before the system is asked, so only plain names reach removeEntry.
    if (!velmor::seat::isPlainName(name))
        return QStringLiteral("not a plain file name");
    const QString why = velmor::seat::removeEntry(dir(), name);
    if (why.isEmpty())
        velmor::seat::syncFolder(dir());
    return why;
}

ReplaceResult SeatFolder::replace(const QList<FileReplacement> &files, const QString &journalName)
{
    using namespace velmor::seat;
    if (!isOpen())
        return {m_error ? m_error.text() : QStringLiteral("the folder does not exist"),
                files.isEmpty() ? QString() : files.first().path, 0};
    const auto dir = this->dir();
    std::vector<std::unique_ptr<Pending>> pending;
    for (const FileReplacement &file : files) {
        removeLeftovers(file.path);
        pending.push_back(std::make_unique<Pending>(dir, file.path));
        // Returning here destroys every Pending, which removes the new files written so far.
        const QString why = pending.back()->write(file.bytes);
        if (!why.isEmpty())
            return {why, file.path, 0};
    }
    // Every new file is complete: from here the save can be finished by
    // whoever finds the journal, should this process end halfway.
    const bool journaled = files.size() > 1;
    if (journaled) {
        QList<JournalEntry> entries;
        for (const auto &p : pending)
            entries << JournalEntry{p->name(), p->target()};
        if (const QString why = createJournal(dir, journalName, journalBytes(entries)); !why.isEmpty())
            return {why, journalName, 0};
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString why = renameIn(dir, pending[i]->name(), pending[i]->target());
        if (!why.isEmpty()) {
            // Once the first rename is done, the remaining new files must stay for the journal to
            // finish. Before that, the journal goes, and the Pending destructors remove every
            // temporary.
            if (i > 0 && journaled) {
                // The journal finishes the pair at the next opening.
                for (qsizetype j = i; j < files.size(); ++j)
                    pending[j]->keep();
            } else if (journaled) {
                removeEntry(dir, journalName);
            }
            // The index counts the files already replaced, so 0 means none were.
            return {why, files[i].path, int(i)};
        }
        pending[i]->keep();
        if (i == 0 && g_afterFirstRename)
            g_afterFirstRename();
    }
    // The renames are made durable before the journal is removed, and that removal is synced in
    // turn.
    syncFolder(dir);
    if (journaled) {
        removeEntry(dir, journalName);
        syncFolder(dir);
    }
    return {};
}
