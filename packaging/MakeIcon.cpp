// Build step: draws the program's icon into the hicolor icon sizes, as
// <folder>/<size>x<size>/apps/velmor-variables.png.

#include "dialogs/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: velmor-icon FOLDER\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // Each size gets its own folder under FOLDER; for 48 the file is
    // FOLDER/48x48/apps/velmor-variables.png, the same file name in every folder.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives only in this block, so it is destroyed, ending the painting,
            // before the image is saved below.
            QPainter painter(&image);
            PaintAppIcon(painter, QRectF(0, 0, size, size));
        }
        const QString file = root.filePath(dir + QStringLiteral("/velmor-variables.png"));
        // mkpath also succeeds when the folder already exists; the first size that cannot be
        // written ends the run with status 1, leaving the sizes already written in place.
        if (!root.mkpath(dir) || !image.save(file)) {
            QTextStream(stderr) << "velmor-icon: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
