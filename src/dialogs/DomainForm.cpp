#include "dialogs/DomainForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FieldRules.h"
#include "dialogs/FormKit.h"
#include "dialogs/Session.h"
#include "lang/Messages.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

DomainForm::DomainForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver)
    : FormBase(session, kind), m_binding(def, this), m_rules(new FieldRules(session, this)), m_saver(std::move(saver))
{
}

void DomainForm::bindDomain()
{
    m_binding.bindRules(*m_rules);
    formkit::tabStopsOnChecked(this);
}

void DomainForm::fill(const DomainValues &values)
{
    m_binding.fill(StateFromValues(values));
}

void DomainForm::loadDomain(Loader load)
{
    ReadInstallSettings(m_session.m);
    fill(load(m_session.m));
}

void DomainForm::connectButtons(QPushButton *ok, QPushButton *cancel, QPushButton *menu, QPushButton *about)
{
    connect(ok, &QPushButton::clicked, this, &DomainForm::saveAndEnd);
    connect(cancel, &QPushButton::clicked, this, [this] { m_session.navigator.endProgram(); });
    connect(menu, &QPushButton::clicked, this, [this] { m_session.navigator.switchTo(this, DialogKind::Menu); });
    m_rules->leaveWithoutRule(cancel);
    m_rules->leaveWithoutRule(menu);
    connect(about, &QPushButton::clicked, this, [this] { m_session.navigator.showOver(DialogKind::About, this); });
}

namespace {

// The user knows a field by its caption, not by its key: a message naming the
// key names the field's caption instead, where it has one.
Outcome withCaption(Outcome outcome, const QWidget *field)
{
    if (!field || outcome.args.isEmpty() || outcome.args.first() != outcome.variable)
        return outcome;
    QString caption = field->accessibleName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(field); button && caption.isEmpty())
        caption = button->text();
    caption = AccessibleText(caption);
    if (!caption.isEmpty())
        outcome.args.first() = caption;
    return outcome;
}

} // namespace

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
    QWidget *field = m_binding.controlFor(outcome.variable);
    m_session.messages.show(this, OutcomeText(m_session.m, withCaption(outcome, field)), windowTitle(),
                            MessageSeam::Icon::Warning);
    if (outcome.partial) {
        // The LISP file is in place; nothing is left to keep the dialog for.
        m_session.navigator.endProgram();
        return;
    }
    // The field at fault comes forward on its tab, unless it is never shown.
    if (field && FieldRules::bringForward(field))
        field->setFocus(Qt::OtherFocusReason);
}

DomainForm::Buttons DomainForm::createButtons(const char *menuName, Enter enter)
{
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(true);
        b->setMinimumSize(Twips(1095), Twips(375));
        return b;
    };
    Buttons b{button(menuName, legend(520)), button("cmdAbout", legend(713)), button("cmdOK", QStringLiteral("OK")),
              button("CmdCancel", legend(300)), new QHBoxLayout};
    m_enter = enter;
    if (enter != Enter::Elsewhere)
        (enter == Enter::Ok ? b.ok : b.cancel)->setDefault(true);
    b.row->addWidget(b.menu);
    b.row->addWidget(b.about);
    b.row->addStretch();
    b.row->addSpacing(Twips(240));
    b.row->addWidget(b.ok);
    b.row->addWidget(b.cancel);
    connectButtons(b.ok, b.cancel, b.menu, b.about);
    AddMnemonics(this, {b.ok, b.cancel, b.menu, b.about});
    return b;
}

bool DomainForm::pickFile(QLineEdit *field, int titleLabel, int filtersLabel)
{
    const QString title = legend(titleLabel);
    const QStringList filters = legend(filtersLabel).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QString chosen = m_session.openFile.chooseFile(this, title, field->text(), filters, 0);
    // Cancelled: the field keeps its text.
    if (chosen.isEmpty())
        return false;
    field->setText(QDir::toNativeSeparators(chosen));
    return true;
}

void DomainForm::keyPressEvent(QKeyEvent *event)
{
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enterKey && m_enter == Enter::Cancel && !qobject_cast<QPushButton *>(QApplication::focusWidget())) {
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}
