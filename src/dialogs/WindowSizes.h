#pragma once

#include <QHash>
#include <QSize>
#include <QString>

// The sizes the larger dialogs had when last opened, each under a key that
// names everything its size depends on (dialog, language, font, style,
// screen, program version). With its size known, a dialog can open before
// all of its pages are built: measuring every page is what opening it costs
// most.
class WindowSizes
{
public:
    virtual ~WindowSizes() = default;
    // The size kept under key, or an invalid size.
    virtual QSize find(const QString &key) = 0;
    virtual void keep(const QString &key, QSize size) = 0;
};

// Kept in one small text file, a line "key<TAB>width<TAB>height" each, at
// most a hundred (then it starts afresh). It is only a cache: a file that cannot be read or written leaves every dialog
// measured as on its first opening, and says nothing to the user, whose
// settings it does not hold.
class WindowSizeFile : public WindowSizes
{
public:
    explicit WindowSizeFile(QString path);

    QSize find(const QString &key) override;
    void keep(const QString &key, QSize size) override;

    // The file in the user's cache folder.
    static QString defaultPath();

private:
    void read();

    QString m_path;
    bool m_read = false;
    QHash<QString, QSize> m_sizes;
};
