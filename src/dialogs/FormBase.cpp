#include "dialogs/FormBase.h"

#include "dialogs/Session.h"

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

FormBase::FormBase(Session &session, DialogKind kind) : QDialog(nullptr), m_session(session), m_kind(kind)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
}

QString FormBase::legend(int n)
{
    return m_session.legend(n);
}

void FormBase::fixSize(QSize design)
{
    // A caption set on a page not shown yet leaves that page's measures
    // stale until it shows, and the window would then grow: every layout is
    // measured afresh, so the window is sized once, for its widest page.
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
    if (layout())
        layout()->activate();
    setFixedSize(sizeHint().expandedTo(design));
}

void FormBase::layOutAbove(QWidget *content, QLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(120));
    layout->addWidget(content);
    layout->addLayout(buttons);
}

void FormBase::makeSizable(QSize design)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    if (layout())
        layout()->activate();
    setMinimumSize(minimumSizeHint());
    resize(sizeHint().expandedTo(design));
}

void FormBase::centre()
{
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FormBase::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_session.navigator.closed(this);
}

void FormBase::reject()
{
    close();
}
