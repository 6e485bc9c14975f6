#include "dialogs/LockedControls.h"

#include "dialogs/CommentList.h"
#include "dialogs/DomainBinding.h"
#include "dialogs/Session.h"
#include "lang/Messages.h"
#include "store/OfficePolicy.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Marks a control the office locks, for whoever must leave it alone.
constexpr char kLockedProperty[] = "velmorOfficeLocked";

} // namespace

LockedControls::LockedControls(Session &session, DomainBinding &binding, QWidget *dialog)
    : QObject(dialog), m_session(session), m_binding(binding), m_dialog(dialog)
{
    setObjectName(QStringLiteral("lockedControls"));
}

void LockedControls::open(DomainValues &values)
{
    const OfficePolicy policy = ReadOfficePolicy(m_session.m);
    QList<qsizetype> rows;
    if (policy.error) {
        // The policy as read now goes over the loaded values, so that what is
        // locked and what is shown come from one reading (a dialog may also
        // have put a value of its own in place, as General does the language).
        ApplyOfficePolicy(policy, values);
        const DomainDef &def = m_binding.def();
        for (qsizetype row = 0; row < def.vars.size(); ++row) {
            if (policy.locks(def, row))
                rows << row;
        }
    } else {
        // Said once the dialog shows, over it rather than before it.
        const QString text = MessageText(m_session.m, kLabelPolicyUnreadable, {OutcomeText(m_session.m, policy.error)});
        QTimer::singleShot(0, this, [this, text] {
            m_session.messages.show(m_dialog, text, m_dialog->windowTitle(), MessageSeam::Icon::Warning);
        });
    }
    m_binding.setLocked(rows);
}

void LockedControls::lockControls(const QWidget *within)
{
    if (m_binding.lockedRows().isEmpty())
        return;
    const QString own = m_session.legend(kLabelSetByOffice);
    const QString reason = own.isEmpty() ? FallbackText(kLabelSetByOffice) : own;
    for (const qsizetype row : m_binding.lockedRows()) {
        const QList<QWidget *> bound = m_binding.controlsOf(row);
        QList<QWidget *> controls = bound;
        // A list is edited through its buttons too.
        for (const QWidget *control : bound) {
            for (const CommentList *list : control->findChildren<CommentList *>(Qt::FindDirectChildrenOnly)) {
                for (QAbstractButton *button : list->buttons())
                    controls << button;
            }
        }
        for (QWidget *control : std::as_const(controls)) {
            if (!within || within->isAncestorOf(control))
                lock(control, reason);
        }
    }
}

void LockedControls::lock(QWidget *control, const QString &reason)
{
    if (isLocked(control))
        return;
    control->setProperty(kLockedProperty, true);
    // The caption stays the control's accessible name; why it cannot change
    // is what a screen reader adds to it.
    control->setToolTip(reason);
    control->setAccessibleDescription(reason);
    if (const auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleDescription(reason);
    control->installEventFilter(this);
    control->setEnabled(false);
}

bool LockedControls::isLocked(const QWidget *control)
{
    return control && control->property(kLockedProperty).toBool();
}

bool LockedControls::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog's own enabling (a box that enables fields, a language whose
    // file is found, a list that has items again) never wins over the lock.
    if (event->type() == QEvent::EnabledChange) {
        auto *control = qobject_cast<QWidget *>(watched);
        if (control && control->isEnabled() && isLocked(control))
            control->setEnabled(false);
    }
    return false;
}
