#include "dialogs/FormKit.h"

#include "dialogs/Captions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace formkit {

namespace {

// Marks an object whose choice already keeps its tab stop.
const char *const kTabStopKept = "velmorTabStopKept";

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
    QAbstractButton *stop = nullptr;
    for (QAbstractButton *b : options) {
        if (b->isEnabled() && (b->isChecked() || !stop))
            stop = b;
        if (stop && stop->isChecked())
            break;
    }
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
    for (QAbstractButton *o : b->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (o == b || (o->isCheckable() && o->autoExclusive() && !o->group()))
            options << o;
    }
    return options;
}

// In findChild's order: an object's children first, then each child's own.
void collectNamed(const QObject *parent, QHash<QString, QWidget *> &named)
{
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
    return {text(), font(), contentsMargins(), minimumSize(), margin(), indent(), alignment(), buddy() != nullptr};
}

int WrappingLabel::heightForWidth(int width) const
{
    // Rich text is laid out by a document; only plain captions are remembered.
    if (width < 0 || !wordWrap() || textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return QLabel::heightForWidth(width);
    Measured now = measured();
    if (!(now == m_measured)) {
        m_measured = std::move(now);
        m_heights.clear();
    }
    const auto above = m_heights.lower_bound(width);
    if (above != m_heights.end() && above->first == width)
        return above->second;
    if (above != m_heights.end() && above != m_heights.begin() && std::prev(above)->second == above->second)
        return above->second;
    const int height = QLabel::heightForWidth(width);
    m_heights.emplace_hint(above, width, height);
    return height;
}

void WrappingLabel::changeEvent(QEvent *event)
{
    // A new style, font or screen may measure the same text differently.
    m_heights.clear();
    QLabel::changeEvent(event);
}

QHash<QString, QWidget *> WidgetsByName(QWidget *root)
{
    QHash<QString, QWidget *> named;
    collectNamed(root, named);
    return named;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = named(new QLabel(text, parent), name);
    if (buddy) {
        l->setBuddy(buddy);
        KeepCaptionRoom(l);
    }
    return l;
}

QLineEdit *field(QWidget *parent, const char *name, int widthTwips)
{
    auto *edit = make<QLineEdit>(parent, name);
    edit->setFixedWidth(Twips(widthTwips));
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int minimumWidthTwips)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(true);
    b->setMinimumSize(Twips(minimumWidthTwips), Twips(375));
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
    auto *l = named(new WrappingLabel(parent), labelName);
    l->setBuddy(edit);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1, Qt::AlignLeft);
    return l;
}

void clickTakesFocus(QTabBar *bar)
{
    bar->setFocusPolicy(Qt::StrongFocus);
}

QTabWidget *tabControl(QWidget *parent, const char *name)
{
    auto *tabs = make<QTabWidget>(parent, name);
    clickTakesFocus(tabs->tabBar());
    return tabs;
}

void tabStopOnChecked(QButtonGroup *group)
{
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
        if (!b->isCheckable() || !b->autoExclusive() || b->group() || !markOnce(b))
            continue;
        QObject::connect(b, &QAbstractButton::toggled, b, [b] { placeTabStop(exclusiveSiblings(b)); });
        placeTabStop(exclusiveSiblings(b));
    }
}

} // namespace formkit
