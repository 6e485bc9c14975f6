#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The dialogs reach the user and the process only through these three
// interfaces, so that tests can answer message boxes and file dialogs and see
// the program end without a real event loop.

class MessageSeam
{
public:
    enum class Icon { Information, Warning, Critical };
    virtual ~MessageSeam() = default;
    // A modal message box with one OK button; returns when it is closed.
    virtual void show(QWidget *parent, const QString &text, const QString &title, Icon icon) = 0;
};

class OpenFileSeam
{
public:
    virtual ~OpenFileSeam() = default;
    // A modal open-file dialog; the chosen file, or the empty text when the
    // user cancelled. filters are entries like "Dessins (*.dwt)"; selectedFilter
    // indexes the one shown first.
    virtual QString chooseFile(QWidget *parent, const QString &title, const QString &startName,
                               const QStringList &filters, int selectedFilter) = 0;
};

class EndSeam
{
public:
    virtual ~EndSeam() = default;
    // Ends the program once control returns to the event loop.
    virtual void end() = 0;
};

// The real ones, on top of QMessageBox, QFileDialog and QCoreApplication.
class QtMessages : public MessageSeam
{
public:
    void show(QWidget *parent, const QString &text, const QString &title, Icon icon) override;
};

class QtOpenFile : public OpenFileSeam
{
public:
    QString chooseFile(QWidget *parent, const QString &title, const QString &startName,
                       const QStringList &filters, int selectedFilter) override;
};

class QtEnd : public EndSeam
{
public:
    void end() override;
};
