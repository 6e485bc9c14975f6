#include "dialogs/DomainForm.h"

#include "dialogs/FieldRules.h"
#include "dialogs/FormKit.h"
#include "dialogs/LockedControls.h"
#include "dialogs/RestoreValues.h"
#include "dialogs/Session.h"
#include "dialogs/WindowSizes.h"
#include "lang/Messages.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

DomainForm::DomainForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver)
    : FormBase(session, kind),
      m_pages(new formkit::LatePages(this, [this](const QList<formkit::LatePages::Page> &pages) { openLatePages(pages); })),
      m_binding(def, m_pages->controls()), m_rules(new FieldRules(session, this)), m_saver(std::move(saver)),
      m_locks(new LockedControls(session, m_binding, this))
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
    m_opening = opening;
    if (opening.settings == InstallSettings::ReadAgain)
        ReadInstallSettings(m_session.m);
    DomainValues values = opening.load(m_session.m);
    m_locks->open(values);
    const DomainState state = StateFromValues(values);
    QSize known;
    if (m_pages->any()) {
        m_sizeKey = sizeKey(state);
        if (opening.sizing != Sizing::Sizable && m_session.sizes)
            known = m_session.sizes->find(m_sizeKey);
        if (!known.isValid())
            buildWaitingPages();
    }
    if (opening.captions) {
        if (m_pages->any())
            opening.captions->skip = [this](int tab) { return m_pages->isWaiting(m_opening.captions->tabs(), tab); };
        m_pages->holding = true;
        opening.captions->captionTabs(opening.tabOrder);
        opening.captions->tabs()->setCurrentIndex(0);
        m_pages->holding = false;
    }
    if (opening.captioned)
        opening.captioned();
    m_binding.bindRules(*m_rules);
    // Each choice has one tab stop, on its checked option.
    formkit::tabStopsOnChecked(this);
    m_binding.fill(state);
    // Locked before the menus take each control's description as its own.
    m_locks->lockControls();
    if (!m_restore)
        m_restore = new RestoreValues(m_session, m_binding, *m_rules, this);
    m_restore->attach();
    if (opening.filled)
        opening.filled();
    if (!m_pages->any() && opening.pagesBuilt)
        opening.pagesBuilt();
    if (known.isValid()) {
        setFixedSize(known);
        return;
    }
    fixOpeningSize();
    if (!m_sizeKey.isEmpty() && m_session.sizes)
        m_session.sizes->keep(m_sizeKey, size());
}

void DomainForm::fixOpeningSize()
{
    const QSize design(Twips(m_opening.design.width()), Twips(m_opening.design.height()));
    switch (m_opening.sizing) {
    case Sizing::Fixed:
        fixSize(design);
        break;
    case Sizing::Sizable:
        makeSizable(design);
        break;
    case Sizing::LeastArea:
        fixLeastArea(design, Twips(m_opening.widerByTwips));
        break;
    }
}

QString DomainForm::sizeKey(const DomainState &state) const
{
    // Everything the measured size depends on. Texts show in fields whose
    // size does not follow them; the other values choose captions (and a
    // list's items widen it), so they count.
    QCryptographicHash values(QCryptographicHash::Sha1);
    for (qsizetype i = 0; i < state.size() && i < m_binding.def().vars.size(); ++i) {
        if (m_binding.def().vars[i].kind == VarKind::Text)
            continue;
        values.addData(QByteArray::number(state[i].choice));
        for (const QString &item : state[i].items)
            values.addData(item.toUtf8().append('\0'));
        values.addData("\n");
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QStringList{QString::number(int(kind())),
                       m_session.m.m_sLang,
                       QApplication::style()->name(),
                       QApplication::font().toString(),
                       screen ? QString::number(screen->logicalDotsPerInchY()) : QString(),
                       screen ? QString::number(screen->devicePixelRatio()) : QString(),
                       QString::fromLatin1(qVersion()),
                       QString::number(program.lastModified().toSecsSinceEpoch()),
                       QString::fromLatin1(values.result().toHex())}
        .join(QLatin1Char(' '));
}

void DomainForm::buildWaitingPages()
{
    m_pages->buildAll();
}

void DomainForm::openLatePages(const QList<formkit::LatePages::Page> &pages)
{
    // At opening, the opening's own steps follow.
    if (!m_restore)
        return;

    // The steps of the opening, for the new pages' controls only: the
    // controls already shown keep whatever the user has done with them.
    TabCaptions *captions = m_opening.captions;
    if (captions) {
        captions->skip = {};
        for (const formkit::LatePages::Page &w : pages) {
            if (w.tabs == captions->tabs())
                captions->relabel(w.tabs->indexOf(w.holder));
        }
    }
    for (const formkit::LatePages::Page &w : pages) {
        m_binding.bindRules(*m_rules, w.holder);
        formkit::tabStopsOnChecked(w.holder);
        m_binding.fillWithin(w.holder);
        m_locks->lockControls(w.holder);
        m_restore->attachWithin(w.holder);
    }
    if (m_opening.pagesBuilt)
        m_opening.pagesBuilt();
    // The current page shows once it is complete: shown before, its measures
    // would follow the changes the steps above made to it only later.
    for (const formkit::LatePages::Page &w : pages) {
        if (w.holder->isVisible())
            w.holder->layout()->itemAt(0)->widget()->show();
    }
    fixOpeningSize();
    if (m_session.sizes)
        m_session.sizes->keep(m_sizeKey, size());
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
    // Every field's rule is applied at OK, so every field must exist.
    buildWaitingPages();
    if (!m_rules->settle())
        return;
    DomainState state = m_binding.collect();
    const Outcome outcome = m_saver(m_session.m, state);
    if (outcome) {
        // Saved; what went amiss beside it (the change log) is told before the end.
        if (!outcome.warning.isEmpty())
            m_session.messages.show(this, OutcomeText(m_session.m, outcome.warningOutcome()), windowTitle(),
                                    MessageSeam::Icon::Warning);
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
    const auto button = [this](const char *name, const QString &text = {}) {
        return formkit::button(this, name, text, formkit::kButtonWidth);
    };
    Buttons b{button(menuName), button("cmdAbout"), button("cmdOK", QStringLiteral("OK")), button("CmdCancel"),
              new QHBoxLayout};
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
