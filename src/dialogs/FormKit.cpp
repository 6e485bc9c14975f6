/*
 * Builds dialog controls named by the object names the rest of the program looks them up by, and
 * keeps three kinds of state for them. WrappingLabel remembers the heights it measured per width
 * and forgets them when anything it measures by changes. ControlIndex maps names to widgets in one
 * walk; LatePages owns the window's index and empties it after building waiting pages, whose
 * widgets join the window later. The tab-stop helpers mark each group or button once, so that
 * repeated calls connect no second handler.
 */
#include "dialogs/FormKit.h"

#include "dialogs/Captions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace formkit {

namespace {

// Marks an object whose choice already keeps its tab stop.
const char *const kTabStopKept = "velmorTabStopKept";

// True only on the first call for o, so a caller connects its toggled handler once however often
// the same root is walked.
bool markOnce(QObject *o)
{
    if (o->property(kTabStopKept).toBool())
        return false;
    o->setProperty(kTabStopKept, true);
    return true;
}

// Only the checked option (or, while none is, the first enabled one) is a
// tab stop; the others keep their click focus.
void placeTabStop(const QList<QAbstractButton *> &options)
{
    // The first enabled option becomes the stop, and a checked enabled one replaces it: for A
    // (disabled), B, C (checked), B is taken, then C, and the loop stops there. A disabled checked
    // option is never the stop.
    QAbstractButton *stop = nullptr;
    for (QAbstractButton *b : options) {
        if (b->isEnabled() && (b->isChecked() || !stop))
            stop = b;
        if (stop && stop->isChecked())
            break;
    }
    // Only the TabFocus bit changes: taken from StrongFocus it leaves ClickFocus, so the other
    // options still take a click; options that take no focus stay so.
    for (QAbstractButton *b : options) {
        const Qt::FocusPolicy policy = b->focusPolicy();
        if (policy == Qt::NoFocus)
            continue;
        b->setFocusPolicy(b == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                    : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// The auto-exclusive options of b's parent in no group, b among them (the
// binding lets go of a button's exclusiveness while it checks it).
QList<QAbstractButton *> exclusiveSiblings(QAbstractButton *b)
{
    QList<QAbstractButton *> options;
    // Direct children only: exclusiveness reaches no further than one parent.
    for (QAbstractButton *o : b->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (o == b || (o->isCheckable() && o->autoExclusive() && !o->group()))
            options << o;
    }
    return options;
}

// In findChild's order: an object's children first, then each child's own.
void collectNamed(const QObject *parent, QHash<QString, QPointer<QWidget>> &named)
{
    // The first widget found under a name keeps it: this level's children go in before any deeper
    // widget can claim their names.
    const QObjectList &children = parent->children();
    for (QObject *o : children) {
        if (o->isWidgetType() && !o->objectName().isEmpty() && !named.contains(o->objectName()))
            named.insert(o->objectName(), static_cast<QWidget *>(o));
    }
    for (const QObject *o : children)
        collectNamed(o, named);
}

} // namespace

WrappingLabel::WrappingLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
}

WrappingLabel::Measured WrappingLabel::measured() const
{
    // A buddy is part of the key because with one the label shows & as a shortcut letter instead
    // of as text, which can change its measure.
    return {text(), font(), contentsMargins(), minimumSize(), margin(), indent(), alignment(), buddy() != nullptr};
}

int WrappingLabel::heightForWidth(int width) const
{
    // Rich text is laid out by a document; only plain captions are remembered.
    if (width < 0 || !wordWrap() || textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return QLabel::heightForWidth(width);
    Measured now = measured();
    // Any change in text, font, margins, alignment or the rest makes every remembered height
    // stale.
    if (!(now == m_measured)) {
        m_measured = std::move(now);
        m_heights.clear();
    }
    // The first remembered width not narrower than the one asked.
    const auto above = m_heights.lower_bound(width);
    if (above != m_heights.end() && above->first == width)
        return above->second;
    // Remembered 200→40 and 300→40, a width of 250 gets 40 unmeasured; with 200→60 and 300→40 it
    // is measured.
    if (above != m_heights.end() && above != m_heights.begin() && std::prev(above)->second == above->second)
        return above->second;
    const int height = QLabel::heightForWidth(width);
    // above is the right hint, as the new width sorts just before it.
    m_heights.emplace_hint(above, width, height);
    return height;
}

void WrappingLabel::changeEvent(QEvent *event)
{
    // A new style, font or screen may measure the same text differently.
    m_heights.clear();
    QLabel::changeEvent(event);
}

QWidget *ControlIndex::lookUp(const QString &name, bool &known) const
{
    // The walk happens on the first look-up and on the first after forget.
    if (m_byName.isEmpty())
        collectNamed(m_root, m_byName);
    const auto found = m_byName.constFind(name);
    // known stays true for a name once indexed even when its widget has since been deleted, so
    // find then searches for it again.
    known = found != m_byName.cend();
    return known ? found->data() : nullptr;
}

void ControlIndex::forget()
{
    m_byName.clear();
    m_absent.clear();
}

LatePages::LatePages(QWidget *window, std::function<void(const QList<Page> &)> built)
    : QObject(window), m_window(window), m_built(std::move(built)), m_controls(window)
{
}

void LatePages::add(QTabWidget *tabs, std::function<QWidget *()> build)
{
    // A tab control's first page never waits, so the window has a current page to draw and
    // measure.
    if (tabs->count() == 0) {
        tabs->addTab(build(), QString());
        return;
    }
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(holder, QString());
    // The paint filter and the tab-change handler are set up when the first page starts waiting.
    if (m_waiting.isEmpty()) {
        m_window->installEventFilter(this);
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int index) {
            // Only making a waiting holder current builds; a tab already built does nothing here.
            if (!holding && isWaiting(tabs, index))
                buildAll();
        });
    }
    m_waiting.append({{tabs, holder}, std::move(build)});
}

bool LatePages::isWaiting(const QTabWidget *tabs, int index) const
{
    const QWidget *page = tabs->widget(index);
    return std::any_of(m_waiting.cbegin(), m_waiting.cend(),
                       [page](const Waiting &w) { return w.page.holder == page; });
}

bool LatePages::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint && !m_waiting.isEmpty() && !m_buildPosted) {
        // Set once and never cleared, so later paints post no second build; buildAll returns at
        // once when nothing waits.
        m_buildPosted = true;
        // Once this paint is on the screen, not before it.
        QTimer::singleShot(0, this, &LatePages::buildAll);
    }
    return QObject::eventFilter(watched, event);
}

void LatePages::buildAll()
{
    if (m_waiting.isEmpty())
        return;
    // The list is emptied before any page is built, so a paint or tab change that a build causes
    // finds nothing waiting and builds no page twice.
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    QList<Page> pages;
    for (const Waiting &w : waiting) {
        // The holder's zero-margin column from add receives the built page.
        w.page.holder->layout()->addWidget(w.build());
        // A hidden page tells no one it has grown: its tab control must ask again.
        w.page.tabs->updateGeometry();
        pages << w.page;
    }
    // Names looked up before as absent may belong to the new controls, so the index walks again.
    m_controls.forget();
    keepControlsBehind(pages);
    if (m_built)
        m_built(pages);
}

void LatePages::keepControlsBehind(const QList<Page> &pages)
{
    // What lies outside the pages' tab controls (the buttons, rows of tabs)
    // goes back behind them, as when every page is built before it: the Tab
    // key and the first focus follow the same order either way.
    const auto inTabs = [&pages](const QWidget *w) {
        return std::any_of(pages.cbegin(), pages.cend(),
                           [w](const Page &p) { return p.tabs == w || p.tabs->isAncestorOf(w); });
    };
    QList<QWidget *> outside;
    // Focusable controls outside the pages' tab controls, in their present chain order.
    for (QWidget *w = m_window->nextInFocusChain(); w && w != m_window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && !inTabs(w))
            outside << w;
    }
    // Qt orders only widgets that take the focus: the last of those.
    QWidget *last = m_window->previousInFocusChain();
    // Walks back from the chain's end past controls that take no focus and past those being moved,
    // to the last one that stays in place.
    while (last != m_window && (last->focusPolicy() == Qt::NoFocus || outside.contains(last)))
        last = last->previousInFocusChain();
    // Each outside control is chained after the previous one, so they end up after every page's
    // controls in the order they had.
    for (QWidget *w : std::as_const(outside)) {
        if (w != last)
            QWidget::setTabOrder(last, w);
        last = w;
    }
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy, Wrap wrap)
{
    QLabel *l = wrap == Wrap::Yes ? named(new WrappingLabel(parent), name) : named(new QLabel(parent), name);
    l->setText(text);
    if (buddy) {
        l->setBuddy(buddy);
        KeepCaptionRoom(l);
    }
    return l;
}

QLineEdit *field(QWidget *parent, const char *name, int widthTwips, Width width)
{
    auto *edit = make<QLineEdit>(parent, name);
    if (width == Width::Fixed)
        edit->setFixedWidth(Twips(widthTwips));
    else
        edit->setMinimumWidth(Twips(widthTwips));
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int minimumWidthTwips,
                    int minimumHeightTwips)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(true);
    b->setMinimumSize(Twips(minimumWidthTwips), Twips(minimumHeightTwips));
    return b;
}

QGridLayout *grid(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    g->setHorizontalSpacing(Twips(120));
    g->setVerticalSpacing(Twips(60));
    return g;
}

QLabel *addRow(QGridLayout *grid, QWidget *parent, const char *labelName, QWidget *edit)
{
    // An empty grid still counts one row.
    const int row = grid->isEmpty() ? 0 : grid->rowCount();
    QLabel *l = label(parent, labelName, {}, edit, Wrap::Yes);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1, Qt::AlignLeft);
    return l;
}

QLayout *labelledRow(QWidget *parent, const char *labelName, QWidget *edit)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Twips(120));
    row->addWidget(label(parent, labelName, {}, edit));
    row->addWidget(edit);
    row->addStretch();
    return row;
}

void clickTakesFocus(QTabBar *bar)
{
    // A tab bar with StrongFocus takes the focus on a click as well as by Tab.
    bar->setFocusPolicy(Qt::StrongFocus);
}

QTabWidget *tabControl(QWidget *parent, const char *name)
{
    auto *tabs = make<QTabWidget>(parent, name);
    clickTakesFocus(tabs->tabBar());
    return tabs;
}

TabRows *tabRows(QWidget *parent, const char *rowsName, const char *tabsName, int rowLength)
{
    auto *rows = named(new TabRows(rowLength, parent), rowsName);
    named(rows->tabs(), tabsName);
    return rows;
}

void tabStopOnChecked(QButtonGroup *group)
{
    // With more than one option checkable at once there is no single checked option, so the tab
    // stops stay as they are.
    if (!group->exclusive())
        return;
    if (markOnce(group))
        QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { placeTabStop(group->buttons()); });
    placeTabStop(group->buttons());
}

void tabStopsOnChecked(QWidget *root)
{
    for (QButtonGroup *group : root->findChildren<QButtonGroup *>())
        tabStopOnChecked(group);
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        // Buttons in a group were handled by their group above; each ungrouped auto-exclusive
        // button is connected once.
        if (!b->isCheckable() || !b->autoExclusive() || b->group() || !markOnce(b))
            continue;
        // Each option of the set has its own handler, and each re-places the stop across the whole
        // set of its siblings.
        QObject::connect(b, &QAbstractButton::toggled, b, [b] { placeTabStop(exclusiveSiblings(b)); });
        placeTabStop(exclusiveSiblings(b));
    }
}

} // namespace formkit
