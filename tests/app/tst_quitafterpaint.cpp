#include "runner/TestRegistry.h"
#include "app/QuitAfterPaint.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

class TestQuitAfterPaint : public QObject
{
    Q_OBJECT

private slots:
    // The event loop ends by itself once the window has been drawn, not
    // before: start-up measurements rely on it.
    void endsAfterTheFirstPaint()
    {
        QLabel label(QStringLiteral("Variables"));
        bool painted = false;
        struct Spy : QObject
        {
            bool *painted;
            explicit Spy(bool *p) : painted(p) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    *painted = true;
                return false;
            }
        } spy(&painted);
        label.installEventFilter(&spy);
        QuitAfterFirstPaint(&label);
        label.show();

        QTimer::singleShot(20'000, qApp, [] { QCoreApplication::exit(1); }); // a guard, not the result
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(painted);
    }
};

VELMOR_TEST_MAIN(TestQuitAfterPaint)
#include "tst_quitafterpaint.moc"
