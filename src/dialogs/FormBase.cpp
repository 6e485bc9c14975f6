#include "dialogs/FormBase.h"

#include "dialogs/Session.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLayout>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Opens w's context menu as the menu key does: at the text cursor of a
// field, else in the middle of w (a tab bar's menu places itself at the
// current tab).
void openContextMenuByKeyboard(QWidget *w)
{
    if (!w)
        return;
    QPoint at = w->rect().center();
    if (w->testAttribute(Qt::WA_InputMethodEnabled)) {
        const QRect cursor = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (cursor.isValid())
            at = cursor.center();
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

FormBase::FormBase(Session &session, DialogKind kind) : QDialog(nullptr), m_session(session), m_kind(kind)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
    // Most laptop keyboards have no menu key: Shift+F10 opens the same menu,
    // as it does in every Windows program.
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { openContextMenuByKeyboard(focusWidget()); });
}

QString FormBase::legend(int n)
{
    return m_session.legend(n);
}

namespace {

// A caption set on a page not shown yet leaves that page's measures stale
// until it shows, and the window would then grow: every layout is measured
// afresh, so the window is sized once, for its widest page.
void measureAfresh(QWidget *window)
{
    for (QLayout *l : window->findChildren<QLayout *>())
        l->invalidate();
    // A container not shown does not tell the layout holding it that its
    // content changed: the size that layout remembers for it goes too.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->layout() && !w->isVisible())
            w->updateGeometry();
    }
}

} // namespace

QSize LeastAreaSize(QSize least, int widerBy, int step, const std::function<int(int width)> &heightFor)
{
    // Widths are numbered from 0 (least.width()) in steps; each is measured
    // at most once, as measuring every page's wrapped captions at a width is
    // the costliest step of opening the largest dialogs.
    const int last = widerBy / step;
    QList<int> heights(last + 1, -1);
    const auto width = [&](int i) { return least.width() + i * step; };
    const auto height = [&](int i) {
        if (heights[i] < 0)
            heights[i] = std::max(least.height(), heightFor(width(i)));
        return heights[i];
    };
    const auto area = [&](int i) { return qint64(width(i)) * height(i); };

    int best = 0;
    const auto consider = [&](int i) {
        if (area(i) < area(best) || (area(i) == area(best) && i < best))
            best = i;
    };
    // No width whose least possible area (at the least height) reaches the
    // first one's area can do better.
    int end = 0;
    while (end < last && qint64(width(end + 1)) * least.height() < area(0))
        ++end;
    if (end == 0)
        return {width(0), height(0)};
    consider(end);

    // Between two measured widths of equal height every width has that
    // height (heights never grow with the width) and more area than the
    // first; elsewhere a width's area is at least its width times the
    // height at the end of its span, which rules out whole spans unmeasured.
    QList<std::pair<int, int>> spans{{0, end}};
    while (!spans.isEmpty()) {
        const auto [from, to] = spans.takeLast();
        if (to - from < 2 || height(from) == height(to))
            continue;
        const qint64 lowest = qint64(width(from + 1)) * height(to);
        if (lowest > area(best) || (lowest == area(best) && from + 1 >= best))
            continue;
        const int middle = from + (to - from) / 2;
        consider(middle);
        spans << std::pair{middle, to} << std::pair{from, middle};
    }
    return {width(best), height(best)};
}

void FormBase::fixSize(QSize design)
{
    measureAfresh(this);
    if (layout())
        layout()->activate();
    setFixedSize(sizeHint().expandedTo(design));
}

void FormBase::fixLeastArea(QSize design, int widerBy)
{
    measureAfresh(this);
    QLayout *l = layout();
    const QSize least = minimumSizeHint().expandedTo(design);
    if (!l || !l->hasHeightForWidth()) {
        setFixedSize(least);
        return;
    }
    setFixedSize(LeastAreaSize(least, widerBy, 2, [l](int width) { return l->totalHeightForWidth(width); }));
}

void FormBase::layOutAbove(QWidget *content, QLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(120));
    layout->addWidget(content);
    layout->addLayout(buttons);
}

void FormBase::makeSizable(QSize design)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    if (layout())
        layout()->activate();
    setMinimumSize(minimumSizeHint());
    resize(sizeHint().expandedTo(design));
}

void FormBase::centre()
{
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FormBase::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_session.navigator.closed(this);
}

void FormBase::reject()
{
    close();
}
