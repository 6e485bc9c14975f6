/*
 * Reads a profile file whole into a ProfileBytes after checking, in order, that it exists, is a
 * directory or not a regular file, opens, and fits within kMaxProfileBytes. ProfileReadError::text
 * turns each refusal into the English reason the profile writes report.
 */
#include "platform/ProfileFile.h"

#include <QFile>
#include <QFileInfo>

QString ProfileReadError::text() const
{
    switch (kind) {
    case None:
        break;
    case Directory:
        return QStringLiteral("it is a directory");
    case NotRegularFile:
        return QStringLiteral("it is not a regular file");
    case TooLarge:
        // The limit is shown in whole MiB: 16 * 1024 * 1024 >> 20 gives 16.
        return QStringLiteral("it is larger than %1 MiB, the largest settings file read").arg(kMaxProfileBytes >> 20);
    case System:
        return system;
    case LinkOutside:
        return QStringLiteral("it is a link to %1, outside its user's folder").arg(system);
    case FolderLink:
        return QStringLiteral("its user's folder is a link to %1").arg(system);
    }
    return {};
}

namespace {

ProfileReadError systemError(const QFile &file)
{
    return {ProfileReadError::System, file.errorString()};
}

} // namespace

ProfileBytes ReadProfileFile(const QString &path)
{
    ProfileBytes result;
    const QFileInfo info(path);
    // A missing file returns exists false and no error kind, which readers take as an empty
    // profile.
    if (!info.exists())
        return result;
    result.exists = true;
    if (info.isDir()) {
        result.error.kind = ProfileReadError::Directory;
        return result;
    }
    if (!info.isFile()) {
        result.error.kind = ProfileReadError::NotRegularFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        result.error = systemError(file);
        return result;
    }
    // Checked before readAll so an oversized file is never loaded into memory.
    if (file.size() > kMaxProfileBytes) {
        result.error.kind = ProfileReadError::TooLarge;
        return result;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = systemError(file);
        return result;
    }
    if (bytes.size() > kMaxProfileBytes) { // grew while being read
        result.error.kind = ProfileReadError::TooLarge;
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}
