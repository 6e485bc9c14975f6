/*
 * Draws a tab control's tabs in several rows inside one focusable widget, while the tab control
 * stays the single owner of texts, enabled flags and the current tab. Every measure and hit test
 * comes from layOut, which rebuilds the rectangles from the style's tab sizes on each call, so
 * painting, clicks, hover and Up or Down all agree. Keys, clicks and the screen reader's press
 * action all end in setCurrentIndex. When the current tab changes, the tab control's
 * currentChanged signal brings the rows back through shown, which repaints and tells screen
 * readers. A filter on the window adds Ctrl+Tab.
 */
#include "dialogs/TabRows.h"

#include "dialogs/TabRowsAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// The tab control's own bar: it keeps the texts and the current tab but
// shows nothing, takes no room and never the focus.
class HiddenBar : public QTabBar
{
public:
    HiddenBar() { setFocusPolicy(Qt::NoFocus); }
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// A tab control with the hidden bar.
class RowTabs : public QTabWidget
{
public:
    explicit RowTabs(QWidget *parent) : QTabWidget(parent)
    {
        // Qt requires setTabBar before any tab is added, and the tab control takes the bar as its
        // child.
        setTabBar(new HiddenBar);
        tabBar()->hide();
    }
};

} // namespace

// rowLength is raised to at least 1 because every row computation divides by it.
TabRows::TabRows(int rowLength, QWidget *parent)
    : m_tabs(new RowTabs(parent)), m_rowLength(std::max(1, rowLength))
{
    // After the tab control in the window's focus chain, as a tab bar lies
    // in its tab control: the first focus goes to the page, not the tabs.
    setParent(parent);
    // A function-local static runs its initializer once per process, so rows made later do not
    // install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleTabRows);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Every change of the current tab, from any source, comes back through shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TabRows::shown);
}

bool TabRows::showsTabsOf(const QTabWidget *tabs)
{
    // Only RowTabs installs a HiddenBar, so the bar's type marks a tab control made by rows; tabs
    // must not be null.
    return dynamic_cast<const HiddenBar *>(tabs->tabBar()) != nullptr;
}

int TabRows::count() const
{
    return m_tabs->count();
}

int TabRows::currentIndex() const
{
    return m_tabs->currentIndex();
}

void TabRows::setCurrentIndex(int index)
{
    // Drops -1, out-of-range and disabled indexes without a word, so callers can pass the results
    // of tabAt, stepFrom and rowStep unchecked.
    if (index >= 0 && index < count() && m_tabs->isTabEnabled(index))
        m_tabs->setCurrentIndex(index);
}

QString TabRows::tabText(int index) const
{
    return m_tabs->tabText(index);
}

int TabRows::rowCount() const
{
    // Rounds up: 7 tabs in rows of 4 give 2 rows, and no tabs give 0.
    return (count() + m_rowLength - 1) / m_rowLength;
}

void TabRows::initStyleOption(QStyleOptionTab *option, int index) const
{
    option->initFrom(this);
    // initFrom copies the whole widget's focus and hover state; both are cleared here and set back
    // only for the current tab and the hovered tab.
    option->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const int current = currentIndex();
    const int row = index / m_rowLength;
    const int first = row * m_rowLength;
    const int last = std::min(count(), first + m_rowLength) - 1;
    if (index == current) {
        option->state |= QStyle::State_Selected;
        if (hasFocus())
            option->state |= QStyle::State_HasFocus;
    }
    if (!m_tabs->isTabEnabled(index))
        option->state &= ~QStyle::State_Enabled;
    if (index == m_hover)
        option->state |= QStyle::State_MouseOver;
    option->shape = QTabBar::RoundedNorth;
    option->text = tabText(index);
    option->row = 0;
    option->tabIndex = index;
    option->position = first == last       ? QStyleOptionTab::OnlyOneTab
                       : index == first ? QStyleOptionTab::Beginning
                       : index == last  ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
    // Only a neighbour in the same row touches the current tab.
    option->selectedPosition = index > first && index - 1 == current ? QStyleOptionTab::PreviousIsSelected
                               : index < last && index + 1 == current ? QStyleOptionTab::NextIsSelected
                                                                      : QStyleOptionTab::NotAdjacent;
}

QSize TabRows::tabSizeHint(int index) const
{
    // As a tab bar measures a tab of text only.
    QStyleOptionTab option;
    initStyleOption(&option, index);
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QFontMetrics metrics = fontMetrics();
    const QSize content(metrics.size(Qt::TextShowMnemonic, option.text).width() + hspace, metrics.height() + vspace);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, content, this);
}

int TabRows::rowHeight(int row) const
{
    int height = 0;
    for (int i = row * m_rowLength; i < std::min(count(), (row + 1) * m_rowLength); ++i)
        height = std::max(height, tabSizeHint(i).height());
    return height;
}

QSize TabRows::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (int row = 0; row < rowCount(); ++row) {
        int rowWidth = 0;
        for (int i = row * m_rowLength; i < std::min(count(), (row + 1) * m_rowLength); ++i)
            rowWidth += tabSizeHint(i).width();
        width = std::max(width, rowWidth);
        height += rowHeight(row);
    }
    return {width, height};
}

QSize TabRows::minimumSizeHint() const
{
    // Every caption whole: no eliding, no scrolling.
    return sizeHint();
}

QList<QRect> TabRows::layOut() const
{
    // Each row fills the width as an expanding tab bar does: tabs wider than
    // a fair share keep their width, the others share the rest evenly.
    QList<QRect> rects;
    int y = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const int first = row * m_rowLength;
        const int n = std::min(count(), first + m_rowLength) - first;
        QList<int> widths;
        for (int i = 0; i < n; ++i)
            widths << tabSizeHint(first + i).width();
        QList<bool> kept(n, false);
        int left = width();
        int sharing = n;
        // The loop repeats until no tab changes, because taking out a wide tab lowers the fair
        // share for the rest. sharing always equals the number of tabs not kept, so the division
        // only runs while it is positive. For example, with a width of 300 and tabs of 200, 40 and
        // 40, the share is 100, so the 200 tab is kept and 100 is left for the other two.
        for (bool changed = true; changed && sharing > 0;) {
            changed = false;
            for (int i = 0; i < n; ++i) {
                if (!kept[i] && widths[i] > left / sharing) {
                    kept[i] = true;
                    left -= widths[i];
                    --sharing;
                    changed = true;
                }
            }
        }
        // The pixels left over by the even share spread along the row.
        const auto sharedEnd = [left, sharing](int k) { return (2 * k * left + sharing) / (2 * sharing); };
        const int height = rowHeight(row);
        int x = 0;
        // sharedEnd(k) is k*left/sharing rounded, so the shared widths differ by at most one and
        // add up to exactly left: 100 over 3 gives ends 33, 67 and 100, and widths 33, 34 and 33.
        // It runs only for tabs not kept, so sharing is never 0 there.
        for (int i = 0, shared = 0; i < n; ++i) {
            int w = widths[i];
            if (!kept[i]) {
                w = sharedEnd(shared + 1) - sharedEnd(shared);
                ++shared;
            }
            // visualRect mirrors the rectangle for right-to-left layouts; the list stays in tab
            // order, so a rectangle's index is its tab's index.
            rects << QStyle::visualRect(layoutDirection(), rect(), QRect(x, y, w, height));
            x += w;
        }
        y += height;
    }
    return rects;
}

QRect TabRows::tabRect(int index) const
{
    return layOut().value(index);
}

int TabRows::tabAt(const QPoint &pos) const
{
    const QList<QRect> rects = layOut();
    // The first rectangle holding pos wins; a point beyond every tab gives -1.
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(pos))
            return i;
    }
    return -1;
}

void TabRows::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QList<QRect> rects = layOut();
    const int current = currentIndex();
    for (int row = 0; row < rowCount(); ++row) {
        // Each row as a bar of its own: nothing of a tab reaches the other row.
        const int first = row * m_rowLength;
        const int last = std::min(count(), first + m_rowLength) - 1;
        // The union of the row's first and last rectangles covers the whole row. With no tabs
        // there are no rows, so rects is never read.
        painter.setClipRect(rects[first].united(rects[last]));
        const auto draw = [&](int i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            option.rect = rects[i];
            painter.drawControl(QStyle::CE_TabBarTab, option);
        };
        for (int i = first; i <= last; ++i) {
            if (i != current)
                draw(i);
        }
        // The current tab last, over its neighbours.
        if (current >= first && current <= last)
            draw(current);
    }
}

void TabRows::mousePressEvent(QMouseEvent *event)
{
    // Only the left button chooses: a right click asks for the tab's menu.
    if (event->button() != Qt::LeftButton) {
        // Once ignored, the press goes on to the parent widget.
        event->ignore();
        return;
    }
    setCurrentIndex(tabAt(event->position().toPoint()));
}

int TabRows::stepFrom(int index, int step, bool wrap) const
{
    // n limits the search to count() tries, so it ends even when every tab is disabled. Without
    // wrap, stepping past an end gives -1. With wrap, 5 tabs, index 4 and a step of 1 lead to tab
    // 0.
    for (int i = index + step, n = 0; n < count(); i += step, ++n) {
        if (wrap)
            i = (i + count()) % count();
        if (i < 0 || i >= count())
            return -1;
        if (m_tabs->isTabEnabled(i))
            return i;
    }
    return -1;
}

int TabRows::rowStep(int step) const
{
    const int current = currentIndex();
    const int row = current / m_rowLength + step;
    if (current < 0 || row < 0 || row >= rowCount())
        return -1;
    // The tab of that row below (or above) the middle of the current one.
    const QList<QRect> rects = layOut();
    const int x = rects[current].center().x();
    const int first = row * m_rowLength;
    const int last = std::min(count(), first + m_rowLength) - 1;
    // With 7 tabs in rows of 4 over 400 pixels, all narrower than their share, tab 3 spans 300 to
    // 399 and its centre is 349. Row 1's tabs are 133, 134 and 133 wide, so Down lands on tab 6,
    // which spans 267 to 399. The result may be a disabled tab, which setCurrentIndex then
    // refuses.
    for (int i = first; i <= last; ++i) {
        if (rects[i].left() <= x && x <= rects[i].right())
            return i;
    }
    // If no tab spans x, the side of the first tab's centre on which x lies picks the row's first
    // or last tab.
    return x < rects[first].center().x() ? first : last;
}

void TabRows::keyPressEvent(QKeyEvent *event)
{
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    int to = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        to = stepFrom(currentIndex(), ltr ? -1 : 1, false);
        break;
    case Qt::Key_Right:
        to = stepFrom(currentIndex(), ltr ? 1 : -1, false);
        break;
    case Qt::Key_Up:
        to = rowStep(-1);
        break;
    case Qt::Key_Down:
        to = rowStep(1);
        break;
    case Qt::Key_Home:
        // Home starts before tab 0 and End after the last tab, so each lands on the first enabled
        // tab from its own end.
        to = stepFrom(-1, 1, false);
        break;
    case Qt::Key_End:
        to = stepFrom(count(), -1, false);
        break;
    default:
        // Ctrl+Tab and Ctrl+Shift+Tab go on to the window's filter.
        event->ignore();
        return;
    }
    // A -1 from any case leaves the current tab as it is.
    setCurrentIndex(to);
}

bool TabRows::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab that no control of the window took (the
    // rows themselves, a button): the next or previous tab, round the end,
    // as the tab control does for the controls of its pages.
    if (watched == m_window && event->type() == QEvent::KeyPress && isVisible() && isEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Shift+Tab usually arrives as Key_Backtab, and both forms go backwards.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            setCurrentIndex(stepFrom(currentIndex(), back ? -1 : 1, true));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TabRows::watchWindow()
{
    // Runs on every show and every reparent. The filter moves to the new window, and m_window,
    // being a QPointer, is null if the old window was destroyed.
    if (m_window == window())
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window();
    m_window->installEventFilter(this);
}

bool TabRows::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        watchWindow();
        followTexts();
        break;
    case QEvent::ParentChange:
        watchWindow();
        break;
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave: {
        const int hover = event->type() == QEvent::HoverLeave
                              ? -1
                              : tabAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        // Repaints only when the hovered tab changes, not on every mouse move.
        if (hover != m_hover) {
            m_hover = hover;
            update();
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::FocusIn)
        tellScreenReaders(currentIndex());
    return done;
}

void TabRows::shown(int current)
{
    // Texts set while the rows are shown are only picked up here or at the next Show.
    followTexts();
    update();
    tellScreenReaders(current);
}

void TabRows::tellScreenReaders(int current)
{
    // There is nothing to tell without an active screen reader or without a current tab.
    if (!QAccessible::isActive() || current < 0)
        return;
    // The focus report is sent only while the rows hold the focus; the selection report is always
    // sent.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(current);
    QAccessible::updateAccessibility(&selection);
}

void TabRows::followTexts()
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << tabText(i);
    if (texts == m_texts)
        return;
    if (QAccessible::isActive()) {
        // Only indexes present both before and after can get NameChanged; tabs that were added or
        // removed get no event here.
        for (int i = 0; i < std::min(texts.size(), m_texts.size()); ++i) {
            if (texts[i] != m_texts[i]) {
                QAccessibleEvent renamed(this, QAccessible::NameChanged);
                renamed.setChild(i);
                QAccessible::updateAccessibility(&renamed);
            }
        }
    }
    m_texts = texts;
    updateGeometry();
    update();
}
