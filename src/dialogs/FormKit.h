#pragma once

#include "dialogs/FormBase.h"

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The small helpers every dialog builds its controls with. A control's
// object name is the name the domain's table, the captions and the tests
// know it by.
namespace formkit {

template<typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template<typename W> W *make(QWidget *parent, const char *name)
{
    return named(new W(parent), name);
}

// A label with its design-time text; buddy: the control it names.
QLabel *label(QWidget *parent, const char *name, const QString &text = {}, QWidget *buddy = nullptr);

// An entry field of a fixed width (twips).
QLineEdit *field(QWidget *parent, const char *name, int widthTwips = 615);

// A push button of the dialogs' height and at least minimumWidth twips wide;
// Enter presses it while it has the focus.
QPushButton *button(QWidget *parent, const char *name, const QString &text, int minimumWidthTwips);

// A grid of labelled rows, with the dialogs' spacing.
QGridLayout *grid(QWidget *parent);

// A label (wrapping, named labelName) and its field on the next row of grid.
QLabel *addRow(QGridLayout *grid, QWidget *parent, const char *labelName, QWidget *edit);

} // namespace formkit
