#include "symbols/PictureSelector.h"

#include "dialogs/Captions.h"
#include "dialogs/FormBase.h"
#include "dialogs/FormKit.h"

#include <QAccessibleWidget>

#include <QButtonGroup>
#include <QCommonStyle>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <cmath>

namespace {

// The selected look's highlight frame, for a look width pixels wide.
qreal highlightWidth(int width)
{
    return std::max(2.0, width / 12.0);
}

// How far the focus frame's line lies inside the look's edge: right inside
// the highlight frame.
int focusInset(int width)
{
    return int(std::ceil(highlightWidth(width)));
}

// One look of a value. It takes no mouse events, so a click anywhere on it
// reaches the value's button.
class PictureLook : public QWidget
{
public:
    PictureLook(bool selected, SymbolDrawing drawing, QWidget *parent)
        : QWidget(parent), m_selected(selected), m_drawing(std::move(drawing))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Selected: ink on the base colour inside a highlight frame; unselected:
        // dimmed ink on the window colour inside a thin border.
        const QPalette &pal = palette();
        if (m_selected) {
            p.fillRect(rect(), pal.color(QPalette::Base));
            const qreal frame = highlightWidth(width());
            p.setPen(QPen(pal.color(QPalette::Highlight), frame));
            p.drawRect(QRectF(rect()).adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2));
        } else {
            p.fillRect(rect(), pal.color(QPalette::Window));
            p.setPen(pal.color(QPalette::Mid));
            p.drawRect(box);
        }
        const qreal inset = std::max(3.0, width() / 8.0);
        m_drawing(p, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                  m_selected ? pal.color(QPalette::Text) : pal.color(QPalette::Disabled, QPalette::Text));
        if (parentWidget()->hasFocus())
            paintFocusFrame(p, pal);
    }

private:
    // The focus frame lies just inside the selected look's highlight frame,
    // where it never falls on it. The common style draws it as a line that
    // contrasts with the look's background; some styles (Fusion) draw only a
    // faint tint there, which the highlight would swallow.
    void paintFocusFrame(QPainter &p, const QPalette &pal)
    {
        static QCommonStyle plain;
        QStyleOptionFocusRect option;
        option.initFrom(parentWidget());
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        option.backgroundColor = m_selected ? pal.color(QPalette::Base) : pal.color(QPalette::Window);
        const int inset = focusInset(width());
        option.rect = rect().adjusted(inset - 1, inset - 1, 1 - inset, 1 - inset);
        plain.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }

    bool m_selected;
    SymbolDrawing m_drawing;
};

// Screen readers meet a value as one option of a radio group, named by the
// button's text.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? AccessibleText(button()->text()) : name;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            button()->click();
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("PictureButton") && object->isWidgetType())
        return new PictureAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

PictureButton::PictureButton(const QString &name, SymbolDrawing drawing, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(name);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    for (int i = 0; i < 2; ++i) {
        m_looks[i] = new PictureLook(i == 0, drawing, this);
        m_looks[i]->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
    }
    connect(this, &QAbstractButton::toggled, this, &PictureButton::showLooks);
    showLooks(false);
}

QWidget *PictureButton::look(bool selected) const
{
    return m_looks[selected ? 0 : 1];
}

QSize PictureButton::sizeHint() const
{
    return {Twips(375), Twips(375)};
}

void PictureButton::showLooks(bool checked)
{
    m_looks[0]->setVisible(checked);
    m_looks[1]->setVisible(!checked);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    // The looks cover the whole button.
}

bool PictureButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        for (QWidget *look : m_looks)
            look->setGeometry(rect());
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        for (QWidget *look : m_looks)
            look->update();
        break;
    case QEvent::ToolTip:
        // The picture's name, for a user who does not recognise the drawing,
        // above any tip of its own (why it cannot be chosen).
        if (!text().isEmpty()) {
            const QString tip = toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this);
            return true;
        }
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

PictureSelector::PictureSelector(QWidget *frame, QSize lookSize)
    : QObject(frame), m_frame(frame), m_lookSize(lookSize), m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, &PictureSelector::changed);
}

PictureButton *PictureSelector::addValue(int value, const QString &name, QPoint place, SymbolDrawing drawing)
{
    auto *button = new PictureButton(name, std::move(drawing), m_frame);
    button->setGeometry(Twips(place.x()), Twips(place.y()), Twips(m_lookSize.width()), Twips(m_lookSize.height()));
    m_group->addButton(button, value);
    formkit::tabStopOnChecked(m_group);
    return button;
}

void PictureSelector::select(int value)
{
    if (QAbstractButton *b = m_group->button(value)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

int PictureSelector::value() const
{
    return m_group->checkedId();
}

PictureButton *PictureSelector::button(int value) const
{
    return static_cast<PictureButton *>(m_group->button(value));
}

QList<int> PictureSelector::values() const
{
    QList<int> ids;
    for (QAbstractButton *b : m_group->buttons())
        ids << m_group->id(b);
    return ids;
}

void PictureSelector::changed()
{
    const int now = value();
    if (now == m_last)
        return;
    m_last = now;
    emit valueChanged(now);
}
