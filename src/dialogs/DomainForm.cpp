#include "dialogs/DomainForm.h"

#include "dialogs/FieldRules.h"
#include "dialogs/Session.h"
#include "lang/Messages.h"

#include <QPushButton>

DomainForm::DomainForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver)
    : FormBase(session, kind), m_binding(def, this), m_rules(new FieldRules(session, this)), m_saver(std::move(saver))
{
}

void DomainForm::bindDomain()
{
    m_binding.bindRules(*m_rules);
}

void DomainForm::fill(const DomainValues &values)
{
    m_binding.fill(StateFromValues(values));
}

void DomainForm::connectButtons(QPushButton *ok, QPushButton *cancel, QPushButton *menu, QPushButton *about)
{
    connect(ok, &QPushButton::clicked, this, &DomainForm::saveAndEnd);
    connect(cancel, &QPushButton::clicked, this, [this] { m_session.navigator.endProgram(); });
    connect(menu, &QPushButton::clicked, this, [this] { m_session.navigator.switchTo(this, DialogKind::Menu); });
    connect(about, &QPushButton::clicked, this, [this] { m_session.navigator.showOver(DialogKind::About, this); });
}

void DomainForm::saveAndEnd()
{
    if (!m_rules->settle())
        return;
    DomainState state = m_binding.collect();
    const Outcome outcome = m_saver(m_session.m, state);
    if (outcome) {
        m_session.navigator.endProgram();
        return;
    }
    m_session.messages.show(this, OutcomeText(m_session.m, outcome), windowTitle(), MessageSeam::Icon::Warning);
    if (outcome.partial) {
        // The LISP file is in place; nothing is left to keep the dialog for.
        m_session.navigator.endProgram();
        return;
    }
    QWidget *field = m_binding.controlFor(outcome.variable);
    if (field && field->isVisible())
        field->setFocus(Qt::OtherFocusReason);
}
