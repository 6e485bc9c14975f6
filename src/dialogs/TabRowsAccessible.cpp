/*
 * Gives screen readers a model of the rows: a page tab list whose children are light interfaces,
 * one for each tab index, and a view of the tab control that drops its hidden bar. Qt asks the
 * factory for an interface for each object, and the factory answers only for TabRows and for tab
 * controls that carry the hidden bar; for anything else it returns null, so Qt uses its own
 * interfaces. Tab interfaces are made on demand, registered with QAccessible and kept by index, so
 * repeated queries return the same one; the list deletes them when it goes.
 */
#include "dialogs/TabRowsAccessible.h"

#include "dialogs/Captions.h"
#include "dialogs/TabRows.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>

namespace {

// One tab of the rows for screen readers: a page tab named by its caption,
// selected while current; pressing it makes it current.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(TabRows *rows, int index) : m_rows(rows), m_index(index) {}

    // A tab becomes invalid once the rows are gone or have no tab at m_index; every query below
    // checks this first.
    bool isValid() const override { return m_rows && m_index < m_rows->count(); }
    // A tab has no object of its own and is known only by its index in the rows.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_rows ? m_rows->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_rows.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? AccessibleText(m_rows->tabText(m_index)) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_rows->tabRect(m_index);
        return QRect(m_rows->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        const bool current = m_rows->currentIndex() == m_index;
        s.selected = current;
        // A tab is selected whenever it is current, and focused only while the rows also hold the
        // focus.
        s.focused = current && m_rows->hasFocus();
        s.invisible = !m_rows->isVisible();
        s.disabled = !m_rows->isEnabled() || !m_rows->tabs()->isTabEnabled(m_index);
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Goes through setCurrentIndex, so pressing a disabled tab does nothing.
        if (name == pressAction() && isValid())
            m_rows->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    int index() const { return m_index; }

private:
    QPointer<TabRows> m_rows;
    int m_index;
};

// The rows as a page tab list of one page tab per tab, the current one
// its focus child.
class RowsAccessible : public QAccessibleWidget
{
public:
    explicit RowsAccessible(TabRows *rows) : QAccessibleWidget(rows, QAccessible::PageTabList) {}
    ~RowsAccessible() override
    {
        // Each tab interface registered by child is deleted together with the list.
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return rows()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= rows()->count())
            return nullptr;
        // A missing index yields id 0, read as "not yet made"; a tab already made is returned as
        // registered, so each index keeps one interface. The cache is mutable so that the const
        // child can register new tabs.
        if (const QAccessible::Id id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new TabAccessible(rows(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only tabs made by this list are found; any other child gives -1.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
        const auto found = std::find_if(m_tabs.cbegin(), m_tabs.cend(), [id](QAccessible::Id tab) { return tab == id; });
        return found == m_tabs.cend() ? -1 : found.key();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Screen readers ask in global coordinates, while tabAt takes the rows' own coordinates.
        const int index = rows()->tabAt(rows()->mapFromGlobal(QPoint(x, y)));
        return index < 0 ? nullptr : child(index);
    }
    QAccessibleInterface *focusChild() const override
    {
        // Without the focus, or with no current tab, there is no focus child, since child refuses
        // -1.
        return rows()->hasFocus() ? child(rows()->currentIndex()) : nullptr;
    }

private:
    TabRows *rows() const { return static_cast<TabRows *>(widget()); }
    mutable QHash<int, QAccessible::Id> m_tabs;
};

// A tab control whose tabs the rows show, without its hidden bar: a screen
// reader would otherwise find every tab twice, once never shown.
class PagesAccessible : public QAccessibleWidget
{
public:
    explicit PagesAccessible(QTabWidget *tabs) : QAccessibleWidget(tabs) {}

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = shown();
        return index < 0 || index >= children.size() ? nullptr
                                                     : QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A child with no object, such as a tab of the rows, gives -1, because shown() never holds
        // a null.
        return child ? int(shown().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> shown() const
    {
        const auto *tabs = static_cast<QTabWidget *>(widget());
        QList<QWidget *> children;
        for (QObject *o : tabs->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Takes direct children only, in creation order, leaving out windows, the hidden bar,
            // menus and focus frames; positions in this list are the child indexes.
            if (w && !w->isWindow() && w != tabs->tabBar() && !qobject_cast<QMenu *>(w) && !qobject_cast<QFocusFrame *>(w))
                children << w;
        }
        return children;
    }
};

} // namespace

QAccessibleInterface *AccessibleTabRows(const QString &className, QObject *object)
{
    // Answers only these two class names and returns null for all others, so Qt falls back to its
    // own interfaces for them.
    if (className == QLatin1String("TabRows"))
        return new RowsAccessible(static_cast<TabRows *>(object));
    if (className == QLatin1String("QTabWidget")) {
        auto *tabs = static_cast<QTabWidget *>(object);
        // RowTabs declares no Q_OBJECT, so it arrives under QTabWidget's name; the bar check
        // leaves other tab controls to Qt.
        if (TabRows::showsTabsOf(tabs))
            return new PagesAccessible(tabs);
    }
    return nullptr;
}
