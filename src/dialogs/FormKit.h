#pragma once

#include "dialogs/FormBase.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <map>

class QGridLayout;
class QLineEdit;
class QButtonGroup;
class QPushButton;
class QTabBar;
class QTabWidget;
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

// Every named widget under root by its name: the one root->findChild<QWidget
// *>(name) finds (the first of that name in its order). For a dialog that
// looks up many controls by name, each time a tab is relabelled, and makes no
// more once built: one walk over its widgets instead of one per look-up.
QHash<QString, QWidget *> WidgetsByName(QWidget *root);

// A caption that wraps, measured as any label but remembering its heights:
// a wrapped text takes no more lines in a wider space, so between two widths
// measured at one height every width has that height. Layouts that try many
// widths (a window of least area) then measure a caption again only where its
// line count may change, not at every width.
class WrappingLabel : public QLabel
{
public:
    explicit WrappingLabel(QWidget *parent);
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the measure depends on besides the width; a change forgets it.
    struct Measured
    {
        QString text;
        QFont font;
        QMargins contents;
        QSize minimum;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        bool buddy = false;
        bool operator==(const Measured &) const = default;
    };
    Measured measured() const;
    mutable Measured m_measured;
    mutable std::map<int, int> m_heights; // width -> height
};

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

// A click on a tab of bar takes the focus, as leaving a field for another
// control does: the field left runs its rule, and the new page's first field
// is not entered with its text selected on the way.
void clickTakesFocus(QTabBar *bar);

// A dialog's tab control (named name); a click on a tab takes the focus.
QTabWidget *tabControl(QWidget *parent, const char *name);

// Tab enters an exclusive choice at its checked option (the first enabled
// one while none is), so that Space there changes nothing and a screen reader
// reads the current choice; the other options take the focus by a click or
// an arrow key. Tab and Shift+Tab leave the choice from any of its options.
void tabStopOnChecked(QButtonGroup *group);
// The same for every exclusive choice under root: each button group and each
// set of auto-exclusive option buttons of one parent.
void tabStopsOnChecked(QWidget *root);

} // namespace formkit
