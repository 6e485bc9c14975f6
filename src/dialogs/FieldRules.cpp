#include "dialogs/FieldRules.h"

#include "dialogs/LockedControls.h"
#include "dialogs/Session.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

// Focus changes the user made inside the dialog; leaving for another window,
// a popup or a menu is not leaving the field.
bool isMoveWithinDialog(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// The tab control whose page widget is, if it is one.
QTabWidget *tabsOfPage(const QWidget *widget)
{
    const QWidget *stack = qobject_cast<const QStackedWidget *>(widget->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(widget) >= 0 ? tabs : nullptr;
}

} // namespace

FieldRules::FieldRules(Session &session, QWidget *dialog) : QObject(dialog), m_session(session), m_dialog(dialog)
{
}

void FieldRules::bind(QLineEdit *field, const FieldRule &rule)
{
    m_fields.append(Bound{field, rule});
    field->installEventFilter(this);
}

void FieldRules::leaveWithoutRule(QWidget *control)
{
    m_waysOut.append(control);
}

FieldRules::Bound *FieldRules::find(QObject *field)
{
    for (Bound &bound : m_fields) {
        if (bound.field == field)
            return &bound;
    }
    return nullptr;
}

QLineEdit *FieldRules::partner(const Bound &bound) const
{
    return bound.rule.partner.isEmpty() ? nullptr : m_dialog->findChild<QLineEdit *>(bound.rule.partner);
}

bool FieldRules::apply(Bound &bound)
{
    QLineEdit *other = partner(bound);
    const RuleResult result = ApplyFieldRule(bound.rule, bound.field->text(), other ? other->text() : QString());
    if (result.text != bound.field->text())
        bound.field->setText(result.text);
    // A partner the office locks keeps its value, the pair then out of order.
    if (other && result.partnerText && *result.partnerText != other->text() && !LockedControls::isLocked(other))
        other->setText(*result.partnerText);
    bound.rejected = result.rejected;
    bound.unjudged = false;
    return !result.rejected;
}

bool FieldRules::eventFilter(QObject *watched, QEvent *event)
{
    Bound *bound = find(watched);
    if (!bound || !bound->field)
        return false;
    QLineEdit *field = bound->field;

    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The first focus comes with the window's activation when the dialog opens.
        const bool first = !bound->hadFocus;
        bound->hadFocus = true;
        // After the message the focus comes back with whatever reason the
        // window system gives the reactivation; the text must be selected
        // all the same, so that typing replaces the rejected text.
        const bool returning = bound->returning;
        bound->returning = false;
        if (first || returning || isMoveWithinDialog(reason)) {
            field->selectAll();
            // The press that gave the focus would put the cursor where it
            // landed and drop the selection; it is taken here instead.
            bound->selectOnPress = reason == Qt::MouseFocusReason;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (bound->selectOnPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            bound->selectOnPress = false;
            field->selectAll();
            return true;
        }
        bound->selectOnPress = false;
        break;
    case QEvent::FocusOut: {
        bound->selectOnPress = false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Moving the focus back to a rejected field does not judge the field
        // the focus leaves; otherwise two rejected fields would pass the
        // message back and forth.
        if (m_returningFocus || !isMoveWithinDialog(reason))
            break;
        // A click on a way out (the focus widget is already the control
        // clicked) must not be swallowed by the message; Tab onto it still
        // judges the field, as leaving it for any other control does.
        if (reason == Qt::MouseFocusReason && m_waysOut.contains(QApplication::focusWidget())) {
            bound->unjudged = true;
            break;
        }
        if (!apply(*bound))
            reject(field);
        break;
    }
    default:
        break;
    }
    return false;
}

void FieldRules::reject(QLineEdit *field)
{
    if (m_messagePending)
        return;
    m_messagePending = true;
    // Shown once the focus change that led here is complete, so the message
    // box does not interrupt it.
    QPointer<QLineEdit> guarded(field);
    QTimer::singleShot(0, this, [this, guarded] {
        m_messagePending = false;
        // A dialog closed in the meantime (Annuler, the menu button) says nothing.
        if (guarded && m_dialog->isVisible())
            showRejection(guarded);
    });
}

void FieldRules::showRejection(QLineEdit *field)
{
    QPointer<QLineEdit> guarded(field);
    m_session.messages.show(m_dialog, m_session.legend(790), m_session.legend(791), MessageSeam::Icon::Information);
    if (!guarded || !m_dialog->isVisible())
        return;
    m_dialog->activateWindow();
    if (Bound *bound = find(guarded))
        bound->returning = !guarded->hasFocus();
    m_returningFocus = true;
    // The user may have gone to another tab meanwhile: the field's tab
    // comes back with it (changing the page does not judge the field the
    // focus leaves either).
    bringForward(guarded);
    guarded->setFocus(Qt::OtherFocusReason);
    m_returningFocus = false;
    guarded->selectAll();
}

bool FieldRules::settle()
{
    QWidget *focused = QApplication::focusWidget();
    if (Bound *bound = find(focused); bound && bound->field) {
        if (!apply(*bound)) {
            reject(bound->field);
            return false;
        }
    }
    // Only what the user left rejected holds OK back: a value read from
    // var.ini that no rule would take is written back as it stands until the
    // user leaves its field.
    for (Bound &bound : m_fields) {
        if (bound.field && bound.unjudged)
            apply(bound);
        if (bound.field && bound.rejected) {
            reject(bound.field);
            return false;
        }
    }
    return true;
}

bool FieldRules::judge(QLineEdit *field)
{
    Bound *bound = find(field);
    if (!bound || apply(*bound))
        return true;
    reject(field);
    return false;
}

bool FieldRules::bringForward(QWidget *control)
{
    if (!control)
        return false;
    for (const QWidget *w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        if (w->isHidden() && !tabsOfPage(w))
            return false;
    }
    for (QWidget *w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        if (QTabWidget *tabs = tabsOfPage(w))
            tabs->setCurrentWidget(w);
    }
    return true;
}
