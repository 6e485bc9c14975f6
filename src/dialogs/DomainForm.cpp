#include "dialogs/DomainForm.h"

#include "dialogs/FieldRules.h"
#include "dialogs/Session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

DomainForm::DomainForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver)
    : FormBase(session, kind), m_binding(def, this), m_rules(new FieldRules(session, this)), m_saver(std::move(saver))
{
}

DomainForm::Buttons DomainForm::layOutTabsAndButtons(QTabWidget *tabs, DefaultButton defaultButton)
{
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(true);
        b->setMinimumSize(Twips(1095), Twips(375));
        return b;
    };
    const Buttons buttons{button("Command1", legend(520)), button("cmdAbout", legend(713)),
                          button("cmdOK", QStringLiteral("OK")), button("CmdCancel", legend(300))};
    (defaultButton == DefaultButton::Ok ? buttons.ok : buttons.cancel)->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(buttons.menu);
    row->addWidget(buttons.about);
    row->addStretch();
    row->addSpacing(Twips(240));
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(120));
    layout->addWidget(tabs);
    layout->addLayout(row);

    connectButtons(buttons.ok, buttons.cancel, buttons.menu, buttons.about);
    return buttons;
}

QLineEdit *DomainForm::labelledField(QGridLayout *grid, int row, int column, const char *label, const char *field,
                                     int width)
{
    QWidget *parent = grid->parentWidget();
    auto *caption = new QLabel(parent);
    caption->setObjectName(QLatin1String(label));
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(field));
    edit->setMinimumWidth(Twips(width));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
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
    m_session.messages.show(this, outcome.message, windowTitle(), MessageSeam::Icon::Warning);
    if (outcome.partial) {
        // The LISP file is in place; nothing is left to keep the dialog for.
        m_session.navigator.endProgram();
        return;
    }
    QWidget *field = m_binding.controlFor(outcome.variable);
    if (field && field->isVisible())
        field->setFocus(Qt::OtherFocusReason);
}
