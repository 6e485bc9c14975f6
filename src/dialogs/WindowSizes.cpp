#include "dialogs/WindowSizes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Far beyond any screen: a line claiming more was not written by us.
constexpr int kLargest = 20000;
// A key names the program file's time and the values shown, so keys of
// earlier versions and values pile up: past this many the file starts afresh.
constexpr qsizetype kMostSizes = 100;

} // namespace

WindowSizeFile::WindowSizeFile(QString path) : m_path(std::move(path))
{
}

QString WindowSizeFile::defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/window-sizes");
}

void WindowSizeFile::read()
{
    m_read = true;
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // A dialog's key is about a hundred characters; a file this large is not ours.
    if (file.size() > 256 * 1024)
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3)
            continue;
        bool wide = false, high = false;
        const int width = fields[1].toInt(&wide);
        const int height = fields[2].toInt(&high);
        if (wide && high && width > 0 && height > 0 && width <= kLargest && height <= kLargest)
            m_sizes.insert(QString::fromUtf8(fields[0]), QSize(width, height));
    }
}

QSize WindowSizeFile::find(const QString &key)
{
    if (!m_read)
        read();
    return m_sizes.value(key);
}

void WindowSizeFile::keep(const QString &key, QSize size)
{
    if (!m_read)
        read();
    if (m_sizes.value(key) == size || key.contains(QLatin1Char('\t')) || key.contains(QLatin1Char('\n')))
        return;
    if (m_sizes.size() >= kMostSizes)
        m_sizes.clear();
    m_sizes.insert(key, size);
    if (m_path.isEmpty() || !QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return;
    QByteArray text;
    for (auto it = m_sizes.cbegin(); it != m_sizes.cend(); ++it)
        text += it.key().toUtf8() + '\t' + QByteArray::number(it->width()) + '\t' + QByteArray::number(it->height())
                + '\n';
    // Two dialogs open at once may both write: each writes the file whole.
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}
