/*
 * Real implementations of the three seams, each a thin call into Qt: a blocking message box, the
 * static open-file dialog and a request to quit the application.
 */
#include "dialogs/Seams.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

void QtMessages::show(QWidget *parent, const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(parent);
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    // Nothing else of the program may run while the message is up.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString QtOpenFile::chooseFile(QWidget *parent, const QString &title, const QString &startName,
                               const QStringList &filters, int selectedFilter)
{
    // value() gives an empty text for an index outside filters rather than failing, and the joined
    // string uses the ";;" separator that QFileDialog splits its filters on.
    QString selected = filters.value(selectedFilter);
    return QFileDialog::getOpenFileName(parent, title, startName, filters.join(QStringLiteral(";;")), &selected);
}

void QtEnd::end()
{
    QCoreApplication::quit();
}
