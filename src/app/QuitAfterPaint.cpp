#include "app/QuitAfterPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The loop ends once this paint is done (and on the screen) and
            // control is back in it: what the window queued for after its
            // first paint does not run, as it is not part of opening it.
            QCoreApplication::exit(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void QuitAfterFirstPaint(QWidget *widget)
{
    widget->installEventFilter(new FirstPaintWatcher(widget));
}
