#include "dialogs/Navigator.h"

#include "dialogs/QtTranslations.h"

#include "dialogs/FormBase.h"
#include "dialogs/Session.h"
#include "dialogs/StylePictures.h"
#include "lang/MainModule.h"

#include <QGroupBox>
#include <QWindow>

#include <algorithm>

Navigator::Navigator(Session &session) : m_session(session)
{
}

Navigator::~Navigator()
{
    // Closed dialogs wait for their deferred deletion; delete whatever is left.
    for (const QPointer<FormBase> &form : std::as_const(m_created))
        delete form.data();
}

void Navigator::add(DialogKind kind, Factory factory)
{
    m_factories[kind] = std::move(factory);
}

FormBase *Navigator::dialog(DialogKind kind) const
{
    const auto it = m_open.find(kind);
    return it == m_open.end() ? nullptr : it->second.data();
}

QList<FormBase *> Navigator::openDialogs() const
{
    QList<FormBase *> forms;
    for (const auto &[kind, form] : m_open) {
        if (form)
            forms << form.data();
    }
    return forms;
}

FormBase *Navigator::show(DialogKind kind)
{
    if (m_ending)
        return nullptr;
    if (FormBase *open = dialog(kind)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    const auto factory = m_factories.find(kind);
    if (factory == m_factories.end())
        return nullptr;

    // Qt's own texts (a field's context menu) in the dialog's language.
    FollowLanguageInQt(m_session.m.m_sLang);
    FormBase *form = factory->second(m_session);
    form->setAttribute(Qt::WA_DeleteOnClose);
    m_open[kind] = form;
    m_created.removeIf([](const QPointer<FormBase> &p) { return p.isNull(); });
    m_created << form;
    form->centre();
    // Only a frame of the first page shown counts: the others are painted
    // later, if ever, and may read the picture then.
    const QList<QGroupBox *> frames = form->findChildren<QGroupBox *>();
    if (std::any_of(frames.begin(), frames.end(), [form](const QGroupBox *f) { return f->isVisibleTo(form); }))
        PreloadStylePictures(form->style());
    form->show();
    keepAboutOnTop(form);
    // The new dialog takes the focus, also from an About kept over it.
    form->activateWindow();
    return form;
}

static void setTransientParent(QWidget *window, QWidget *parent)
{
    window->winId(); // makes sure the window handle exists
    if (QWindow *handle = window->windowHandle())
        handle->setTransientParent(parent ? parent->window()->windowHandle() : nullptr);
}

FormBase *Navigator::showOver(DialogKind kind, QWidget *opener)
{
    FormBase *form = show(kind);
    if (form && opener && form != opener->window()) {
        setTransientParent(form, opener);
        form->raise();
    }
    return form;
}

FormBase *Navigator::switchTo(FormBase *from, DialogKind kind)
{
    // Show first, so that the program never sees itself without a dialog.
    FormBase *form = show(kind);
    if (form && from && from != form)
        from->close();
    return form;
}

void Navigator::keepAboutOnTop(FormBase *shown)
{
    FormBase *about = dialog(DialogKind::About);
    if (!about || about == shown)
        return;
    setTransientParent(about, shown);
    about->raise();
}

void Navigator::closed(FormBase *form)
{
    for (auto it = m_open.begin(); it != m_open.end();) {
        if (it->second.isNull() || it->second.data() == form)
            it = m_open.erase(it);
        else
            ++it;
    }
    if (!m_ending && openDialogs().isEmpty())
        endProgram();
}

void Navigator::endProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    m_session.ending.end();
    const QList<FormBase *> forms = openDialogs();
    for (FormBase *form : forms)
        form->close();
}
