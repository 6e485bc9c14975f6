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
    // before, and what the window queues for after its first paint does not
    // run: start-up measurements rely on both.
    void endsAfterTheFirstPaint()
    {
        QLabel label(QStringLiteral("Variables"));
        bool painted = false;
        bool laterRan = false;
        struct Spy : QObject
        {
            QLabel *label;
            bool *painted, *laterRan;
            Spy(QLabel *l, bool *p, bool *r) : label(l), painted(p), laterRan(r) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && !*painted)
                    QTimer::singleShot(0, label, [r = laterRan] { *r = true; });
                if (event->type() == QEvent::Paint)
                    *painted = true;
                return false;
            }
        } spy(&label, &painted, &laterRan);
        label.installEventFilter(&spy);
        QuitAfterFirstPaint(&label);
        label.show();

        QTimer::singleShot(20'000, qApp, [] { QCoreApplication::exit(1); }); // a guard, not the result
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(painted);
        QVERIFY(!laterRan);
    }
};

VELMOR_TEST_MAIN(TestQuitAfterPaint)
#include "tst_quitafterpaint.moc"
