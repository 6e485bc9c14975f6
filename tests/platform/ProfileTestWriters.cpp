#include "platform/ProfileTestWriters.h"

#include "platform/AtomicFile.h"
#include "platform/ProfileLock.h"

#include <QFileInfo>

Outcome WriteProfileStrings(const QList<ProfileWrite> &writes, const QString &file)
{
    if (const Outcome checked = CheckProfileWrites(writes, file); !checked)
        return checked;
    if (writes.isEmpty())
        return Outcome::success();

    const auto failed = [&file](const QString &why) {
        return Outcome::failure(QStringLiteral("%1 could not be written: %2.").arg(file, why));
    };

    // Two dialogs may save at once, each reading, changing and replacing the
    // file: the lock keeps one from replacing the file with a copy that lacks
    // what the other just wrote.
    const ProfileLock lock(file);
    if (!lock.isLocked())
        return failed(lock.error());
    const ProfileUpdate update = PrepareProfileUpdate(writes, ReadProfileFile(file));
    if (update.readError)
        return failed(update.readError.text());
    if (!update.changes()) {
        RemoveLeftoverTemporaries(file); // as a replace would
        return Outcome::success();
    }
    // A read-only file must fail as it would on Windows, not be replaced.
    if (update.exists && !QFileInfo(file).isWritable())
        return failed(QStringLiteral("it is read-only"));
    const QString why = ReplaceFileAtomically(file, update.after);
    if (!why.isEmpty())
        return failed(why);
    return Outcome::success();
}
