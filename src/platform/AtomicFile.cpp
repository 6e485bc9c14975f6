#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// QSaveFile names its temporary file target + "." + six random ASCII letters.
// A name with digits in that place (var.ini.bak001) is someone's own file.
bool isTemporaryName(const QString &name, const QString &target)
{
    constexpr qsizetype kRandom = 6;
    if (name.size() != target.size() + 1 + kRandom || !name.startsWith(target) || name[target.size()] != u'.')
        return false;
    for (qsizetype i = target.size() + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

} // namespace

void RemoveLeftoverTemporaries(const QString &target, std::chrono::milliseconds age)
{
    const QFileInfo info(target);
    const QString targetName = info.fileName();
    if (targetName.isEmpty())
        return;
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addMSecs(-age.count());
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // Only plain files: a link of that name is someone's choice, not a leftover.
        if (entry.isSymLink() || !entry.isFile() || !isTemporaryName(entry.fileName(), targetName))
            continue;
        if (entry.lastModified().toUTC() < cutoff)
            QFile::remove(entry.filePath());
    }
}

QString ReplaceFileAtomically(const QString &path, const QByteArray &bytes)
{
    RemoveLeftoverTemporaries(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
