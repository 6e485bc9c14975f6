// The yardstick of ./bench: a plain Qt dialog of one tab with twelve labelled
// fields and four buttons, started and ended the way the program is.

#include "app/QuitAfterPaint.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *tabs = new QTabWidget;
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    for (int i = 1; i <= 12; ++i)
        form->addRow(QStringLiteral("Field %1").arg(i), new QLineEdit(QString::number(i)));
    tabs->addTab(page, QStringLiteral("Tab"));
    layout->addWidget(tabs);
    auto *buttons = new QHBoxLayout;
    for (const char *text : {"OK", "Annuler", "Choisir", "A propos"})
        buttons->addWidget(new QPushButton(QString::fromLatin1(text)));
    layout->addLayout(buttons);
    dialog.show();
    if (qEnvironmentVariableIsSet("VELMOR_QUIT_AFTER_PAINT"))
        QuitAfterFirstPaint(&dialog);
    return app.exec();
}
