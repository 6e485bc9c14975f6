#include "dialogs/StylePictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QStyle>

#include <cstring>

namespace {

const QString kFusionFrame = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// Each byte of value in memory order, low digit first: how QPixmap writes
// the numbers of the cache key it looks a file up by.
template<typename T> QString keyNumber(T value)
{
    static const char digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    QString text;
    text.reserve(2 * int(sizeof(T)));
    for (unsigned char b : bytes)
        text.append(QLatin1Char(digits[b & 0xf])).append(QLatin1Char(digits[b >> 4]));
    return text;
}

// The key under which QPixmap(path) finds a pixmap already read: the file's
// absolute path, time and size, and the kind of pixmap (0 for the ordinary one).
QString pixmapKey(const QFileInfo &file)
{
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath()
        + keyNumber(uint(file.lastModified().toSecsSinceEpoch())) + keyNumber(quint64(file.size()))
        + keyNumber(uint(0));
}

} // namespace

QPixmap PreloadStylePictures(const QStyle *style)
{
    if (!style || style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return {};
    const QFileInfo file(kFusionFrame);
    if (!file.exists())
        return {};
    const QString key = pixmapKey(file);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(kFusionFrame, "png");
    // Without this the reader would still ask every plugin first.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    picture = QPixmap::fromImage(image);
    if (!QPixmapCache::insert(key, picture))
        return {};
    return picture;
}
