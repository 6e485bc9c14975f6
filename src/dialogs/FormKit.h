#pragma once

#include "dialogs/FormBase.h"

#include "dialogs/TabRows.h"
#include "dialogs/Twips.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <map>

class QGridLayout;
class QLayout;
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

// A widget with its design-time text (a frame's title, an option's caption).
template<typename W> W *make(QWidget *parent, const char *name, const QString &text)
{
    return named(new W(text, parent), name);
}

// The named controls under root, by name, as root->findChild finds them:
// one walk over the widgets instead of one per look-up (the larger dialogs
// look up some hundred controls, again each time a tab is relabelled). A
// control of another type than asked, or made after the walk, is looked for
// as findChild does; a name no control had is not looked for again until
// forget (a page not built yet has some hundred).
class ControlIndex
{
public:
    explicit ControlIndex(QWidget *root) : m_root(root) {}

    template<typename T = QWidget> T *find(const QString &name) const
    {
        bool known = false;
        QWidget *indexed = lookUp(name, known);
        if (T *found = qobject_cast<T *>(indexed))
            return found;
        if (name.isEmpty() || (!known && m_absent.contains(name)))
            return nullptr;
        T *found = m_root->findChild<T *>(name);
        if (!found && !known)
            m_absent.insert(name);
        return found;
    }
    // Controls were added: the next look-up walks again.
    void forget();

private:
    QWidget *lookUp(const QString &name, bool &known) const;

    QWidget *m_root;
    mutable QHash<QString, QPointer<QWidget>> m_byName;
    mutable QSet<QString> m_absent;
};

// Pages of a window's tab controls that may be built after the window is
// first drawn: each waits in a holder that takes its place in its tabs, and
// is built right after the first paint, when its tab is made current, or
// when buildAll is asked. The window's one index of controls is kept here,
// since built pages bring new controls.
class LatePages : public QObject
{
public:
    struct Page
    {
        QTabWidget *tabs;
        QWidget *holder;
    };
    // built: the window's own steps for the pages just built, in their
    // holders (null: none).
    LatePages(QWidget *window, std::function<void(const QList<Page> &)> built);

    // Adds a page to tabs: the first page of tabs is built at once, the
    // others wait.
    void add(QTabWidget *tabs, std::function<QWidget *()> build);
    bool any() const { return !m_waiting.isEmpty(); }
    bool isWaiting(const QTabWidget *tabs, int index) const;
    // Builds every waiting page now.
    void buildAll();
    // While set, making a waiting page current builds nothing (captions
    // cycle the tabs).
    bool holding = false;

    ControlIndex &controls() { return m_controls; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Waiting
    {
        Page page;
        std::function<QWidget *()> build;
    };
    // The pages went to the end of the window's focus chain: what lies
    // outside their tabs goes back behind them.
    void keepControlsBehind(const QList<Page> &pages);

    QWidget *m_window;
    std::function<void(const QList<Page> &)> m_built;
    ControlIndex m_controls;
    QList<Waiting> m_waiting;
    bool m_buildPosted = false;
};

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

// The one way to make a caption label: with its design-time text; buddy:
// the control it names (its Alt letter and a screen reader's name for it).
// A wrapping caption takes as many lines as its width needs.
enum class Wrap
{
    No,
    Yes
};
QLabel *label(QWidget *parent, const char *name, const QString &text = {}, QWidget *buddy = nullptr,
              Wrap wrap = Wrap::No);

// The one way to make an entry field: widthTwips wide, or at least that wide
// (it may grow with its column).
enum class Width
{
    Fixed,
    AtLeast
};
QLineEdit *field(QWidget *parent, const char *name, int widthTwips = 615, Width width = Width::Fixed);

// The one way to make a push button: at least minimumWidth twips wide and
// minimumHeight twips high (the dialogs' height unless told; 0 lets the
// style choose, as for a small button inside a frame); Enter presses it
// while it has the focus. kButtonWidth, kButtonHeight: the dialogs' row of
// buttons.
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;
QPushButton *button(QWidget *parent, const char *name, const QString &text = {}, int minimumWidthTwips = 0,
                    int minimumHeightTwips = kButtonHeight);

// A grid of labelled rows, with the dialogs' spacing.
QGridLayout *grid(QWidget *parent);

// A label (wrapping, named labelName) and its field on the next row of grid.
QLabel *addRow(QGridLayout *grid, QWidget *parent, const char *labelName, QWidget *edit);
// A label (named labelName) and its field on a row of their own, left aligned.
QLayout *labelledRow(QWidget *parent, const char *labelName, QWidget *edit);

// A click on a tab of bar takes the focus, as leaving a field for another
// control does: the field left runs its rule, and the new page's first field
// is not entered with its text selected on the way.
void clickTakesFocus(QTabBar *bar);

// A dialog's tab control (named name); a click on a tab takes the focus.
QTabWidget *tabControl(QWidget *parent, const char *name);
// A tab control (named tabsName) whose tabs show in rows of rowLength above
// it (the rows named rowsName), for more tabs than one row holds.
TabRows *tabRows(QWidget *parent, const char *rowsName, const char *tabsName, int rowLength);

// Tab enters an exclusive choice at its checked option (the first enabled
// one while none is), so that Space there changes nothing and a screen reader
// reads the current choice; the other options take the focus by a click or
// an arrow key. Tab and Shift+Tab leave the choice from any of its options.
void tabStopOnChecked(QButtonGroup *group);
// The same for every exclusive choice under root: each button group and each
// set of auto-exclusive option buttons of one parent.
void tabStopsOnChecked(QWidget *root);

} // namespace formkit
