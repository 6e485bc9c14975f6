#include "dialogs/DomainForm.h"

#include "dialogs/FieldRules.h"
#include "dialogs/FormKit.h"
#include "dialogs/RestoreValues.h"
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
#include <QTabWidget>

DomainForm::DomainForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver)
    : FormBase(session, kind), m_binding(def, this), m_rules(new FieldRules(session, this)), m_saver(std::move(saver))
{
}

DomainForm::~DomainForm()
{
    // Controls destroyed with the dialog still signal their changes, after
    // the binding the menus read is gone: the menus go first.
    delete m_restore;
}

void DomainForm::openDomain(const Opening &opening)
{
    if (opening.captions) {
        opening.captions->captionTabs(opening.tabOrder);
        opening.captions->tabs()->setCurrentIndex(0);
    }
    if (opening.captioned)
        opening.captioned();
    m_binding.bindRules(*m_rules);
    // Each choice has one tab stop, on its checked option.
    formkit::tabStopsOnChecked(this);
    if (opening.settings == InstallSettings::ReadAgain)
        ReadInstallSettings(m_session.m);
    m_binding.fill(StateFromValues(opening.load(m_session.m)));
    if (!m_restore)
        m_restore = new RestoreValues(m_session, m_binding, *m_rules, this);
    m_restore->attach();
    if (opening.filled)
        opening.filled();
    const QSize design(Twips(opening.design.width()), Twips(opening.design.height()));
    switch (opening.sizing) {
    case Sizing::Fixed:
        fixSize(design);
        break;
    case Sizing::Sizable:
        makeSizable(design);
        break;
    case Sizing::LeastArea:
        fixLeastArea(design, Twips(opening.widerByTwips));
        break;
    }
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
    Buttons b{button(menuName, QString()), button("cmdAbout", QString()), button("cmdOK", QStringLiteral("OK")),
              button("CmdCancel", QString()), new QHBoxLayout};
    m_buttons = b;
    captionButtons();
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

void DomainForm::captionButtons()
{
    m_buttons.menu->setText(legend(520));
    m_buttons.about->setText(legend(713));
    m_buttons.cancel->setText(legend(300));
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

QWidget *DomainForm::namedControl(const QString &name)
{
    if (m_named.isEmpty())
        m_named = formkit::WidgetsByName(this);
    return m_named.value(name);
}
