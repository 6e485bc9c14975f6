// The dialog framework's measuring: the least-area window search on made-up
// heights, the wrapping caption that remembers its heights, the file of
// window sizes kept between openings, and the style's frame picture read
// before the first paint. The window's index of controls and its pages
// built late.

#include "runner/TestRegistry.h"

#include "dialogs/Captions.h"
#include "dialogs/FormBase.h"
#include "dialogs/FormKit.h"
#include "dialogs/StylePictures.h"
#include "dialogs/WindowSizes.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmapCache>
#include <QSet>
#include <QSize>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

class TestFormKit : public QObject
{
    Q_OBJECT

private slots:
    // The index finds what findChild finds: the first of a name in its
    // order, a control of the type asked where the first is another, one
    // made after the walk; a name no control had stays unknown until the
    // index forgets, then the control made since is found.
    void controlIndexFindsAsFindChild()
    {
        QWidget root;
        auto *outer = new QWidget(&root);
        auto *deep = formkit::make<QLineEdit>(outer, "Text1");
        auto *shallow = formkit::make<QLabel>(&root, "Text1");
        formkit::ControlIndex index(&root);
        QCOMPARE(index.find(QStringLiteral("Text1")), root.findChild<QWidget *>(QStringLiteral("Text1")));
        QCOMPARE(index.find(QStringLiteral("Text1")), static_cast<QWidget *>(shallow));
        QCOMPARE(index.find<QLineEdit>(QStringLiteral("Text1")), deep);
        auto *late = formkit::make<QLineEdit>(&root, "Text2");
        QCOMPARE(index.find<QLineEdit>(QStringLiteral("Text2")), late);
        QVERIFY(!index.find(QStringLiteral("Text3")));
        auto *after = formkit::make<QLineEdit>(outer, "Text3");
        QVERIFY(!index.find(QStringLiteral("Text3")));
        index.forget();
        QCOMPARE(index.find(QStringLiteral("Text3")), static_cast<QWidget *>(after));
        QVERIFY(!index.find(QString()));
    }

    // Pages after the first wait in holders until asked for or their tab is
    // made current (not while held); each is built once, the window's steps
    // run once for all of them, the index then knows their controls, and
    // the controls outside the tabs stay behind the pages in the Tab order.
    void latePagesBuiltOnce()
    {
        QWidget window;
        QList<QWidget *> holders;
        int runs = 0;
        auto *pages = new formkit::LatePages(&window, [&](const QList<formkit::LatePages::Page> &built) {
            ++runs;
            for (const auto &p : built)
                holders << p.holder;
        });
        auto *tabs = new QTabWidget(&window);
        auto *after = formkit::button(&window, "cmdOK");
        int builds = 0;
        const auto page = [&builds](const char *field) {
            return [&builds, field] {
                ++builds;
                auto *w = new QWidget;
                formkit::make<QLineEdit>(w, field);
                return w;
            };
        };
        pages->add(tabs, page("Text1"));
        pages->add(tabs, page("Text2"));
        pages->add(tabs, page("Text3"));
        QCOMPARE(builds, 1);
        QVERIFY(pages->any() && !pages->isWaiting(tabs, 0) && pages->isWaiting(tabs, 2));
        QVERIFY(!pages->controls().find(QStringLiteral("Text2")));
        pages->holding = true;
        tabs->setCurrentIndex(1);
        QCOMPARE(builds, 1);
        pages->holding = false;
        tabs->setCurrentIndex(2);
        QCOMPARE(builds, 3);
        QVERIFY(!pages->any());
        QCOMPARE(runs, 1);
        QCOMPARE(holders, (QList<QWidget *>{tabs->widget(1), tabs->widget(2)}));
        QVERIFY(pages->controls().find(QStringLiteral("Text3")));
        pages->buildAll();
        QCOMPARE(builds, 3);
        QCOMPARE(runs, 1);
        QWidget *text3 = pages->controls().find(QStringLiteral("Text3"));
        QCOMPARE(text3->nextInFocusChain(), static_cast<QWidget *>(after));
    }

    // Sizes kept by one opening are found by the next; a file that is not
    // ours (damaged lines, absurd sizes) or cannot be written only means the
    // window is measured again, a kept size is never lost to a line that
    // spoils the rest, and the file stays small.
    void windowSizesKeptBetweenOpenings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cache/window-sizes"));
        {
            WindowSizeFile sizes(path);
            QVERIFY(!sizes.find(QStringLiteral("a")).isValid());
            sizes.keep(QStringLiteral("a 1"), QSize(525, 390));
            sizes.keep(QStringLiteral("b 2"), QSize(300, 200));
            sizes.keep(QStringLiteral("b 2"), QSize(301, 200));
        }
        WindowSizeFile again(path);
        QCOMPARE(again.find(QStringLiteral("a 1")), QSize(525, 390));
        QCOMPARE(again.find(QStringLiteral("b 2")), QSize(301, 200));
        QVERIFY(!again.find(QStringLiteral("a")).isValid());

        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("c\t-5\t10\nd\t99999\t10\ne\tx\t1\nf\t1\ngarbage\n\xff\xfe\t7\t8\n");
        file.close();
        WindowSizeFile damaged(path);
        QCOMPARE(damaged.find(QStringLiteral("a 1")), QSize(525, 390));
        for (const char *key : {"c", "d", "e", "f", "garbage"})
            QVERIFY2(!damaged.find(QLatin1String(key)).isValid(), key);

        // Sizes of earlier versions and values do not pile up without end.
        for (int i = 0; i < 150; ++i)
            damaged.keep(QStringLiteral("old %1").arg(i), QSize(100, 100 + i));
        WindowSizeFile bounded(path);
        QCOMPARE(bounded.find(QStringLiteral("old 149")), QSize(100, 249));
        QVERIFY(QFileInfo(path).size() < 100 * 20);

        // A folder where the file should be: nothing is kept, nothing fails.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("blocked"))));
        WindowSizeFile blocked(dir.filePath(QStringLiteral("blocked")));
        blocked.keep(QStringLiteral("a 1"), QSize(10, 10));
        QVERIFY(!WindowSizeFile(dir.filePath(QStringLiteral("blocked"))).find(QStringLiteral("a 1")).isValid());
    }

    // The search itself, on made-up heights: plateaus, a step that pays
    // only far out, equal areas, a content that never wraps.
    void leastAreaSearch_data()
    {
        QTest::addColumn<QList<int>>("heights"); // by step from the least width (100)
        QTest::addColumn<int>("leastHeight");
        QTest::newRow("flat") << QList<int>(41, 50) << 10;
        QTest::newRow("below the least height") << QList<int>(41, 5) << 10;
        QList<int> steps(41, 20);
        for (int i = 0; i < 41; ++i)
            steps[i] = i < 3 ? 60 : i < 17 ? 40 : i < 30 ? 30 : 20;
        QTest::newRow("steps") << steps << 10;
        QList<int> late(41, 100);
        late[40] = 10;
        QTest::newRow("one step at the far end") << late << 5;
        // 100 x 60 = 6000 = 120 x 50 (index 10): the narrower wins.
        QList<int> tie(41, 60);
        for (int i = 10; i < 41; ++i)
            tie[i] = 50;
        QTest::newRow("equal areas") << tie << 10;
        QTest::newRow("nothing to gain") << QList<int>(41, 40) << 40;
    }
    void leastAreaSearch()
    {
        QFETCH(QList<int>, heights);
        QFETCH(int, leastHeight);
        QSet<int> measured;
        const auto heightFor = [&](int width) {
            measured << width;
            return heights.at((width - 100) / 2);
        };
        const QSize found = LeastAreaSize(QSize(100, leastHeight), 80, 2, heightFor);
        QSize best;
        for (int i = 0; i < heights.size(); ++i) {
            const QSize size(100 + 2 * i, std::max(leastHeight, heights[i]));
            if (!best.isValid() || qint64(size.width()) * size.height() < qint64(best.width()) * best.height())
                best = size;
        }
        QCOMPARE(found, best);
        QVERIFY2(measured.size() < heights.size(), "every width measured");
    }

    // The window's measure rests on its wrapping captions: one that
    // remembers its heights gives at every width, asked in any order, what a
    // plain wrapping label gives, also once its text or font changed.
    void wrappingCaptionMeasuresAsALabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one word") << QStringLiteral("Diamètre");
        QTest::newRow("sentence") << QStringLiteral("Longueur de recouvrement des barres en nappe inférieure :");
        QTest::newRow("word longer than the width")
            << QStringLiteral("Recouvrement-des-barres-en-nappe-inférieure-et-supérieure et le reste");
        QTest::newRow("mnemonic") << QStringLiteral("&Espacement des cadres && des étriers");
    }
    void wrappingCaptionMeasuresAsALabel()
    {
        QFETCH(QString, text);
        QWidget parent;
        auto *buddy = new QLineEdit(&parent);
        auto *caption = new formkit::WrappingLabel(&parent);
        auto *plain = new QLabel(&parent);
        plain->setWordWrap(true);
        for (QLabel *l : {static_cast<QLabel *>(caption), plain}) {
            l->setBuddy(buddy);
            l->setText(text);
        }
        const auto sameAtEveryWidth = [&] {
            // Widths 20 to 400 in a scattered order, each once.
            for (int i = 0; i < 381; ++i) {
                const int width = 20 + (i * 37) % 381;
                if (caption->heightForWidth(width) != plain->heightForWidth(width))
                    return width;
            }
            return -1;
        };
        QCOMPARE(sameAtEveryWidth(), -1);
        for (QLabel *l : {static_cast<QLabel *>(caption), plain})
            l->setText(text + QStringLiteral(" et encore quelques mots"));
        QCOMPARE(sameAtEveryWidth(), -1);
        QFont larger = caption->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.6);
        for (QLabel *l : {static_cast<QLabel *>(caption), plain})
            l->setFont(larger);
        QCOMPARE(sameAtEveryWidth(), -1);
    }

    // The frame picture read ahead is the one Fusion's own load then finds,
    // with the pixels Qt's reader gives; another style gets nothing.
    // A frame in a frame, and its options, are named by their own frame,
    // not by the outer one a screen reader would otherwise repeat.
    void nestedFramesNamedByTheirOwnCaption()
    {
        QWidget root;
        auto *outer = new QGroupBox(QStringLiteral("Valeurs par &défaut"), &root);
        auto *inner = new QGroupBox(QStringLiteral("Unité dans l'espace objet"), outer);
        auto *option = new QRadioButton(QStringLiteral("&cm"), inner);
        NameNestedOptions(&root);
        const auto name = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(name(outer), QStringLiteral("Valeurs par défaut"));
        QCOMPARE(name(inner), QStringLiteral("Unité dans l'espace objet"));
        QCOMPARE(name(option), QStringLiteral("Unité dans l'espace objet, cm"));
    }

    void styleFramePictureReadAhead()
    {
        const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
        QPixmapCache::clear();
        const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("windows")));
        QVERIFY(windows);
        QVERIFY(PreloadStylePictures(windows.get()).isNull());
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        QVERIFY(fusion);
        const QPixmap ahead = PreloadStylePictures(fusion.get());
        QVERIFY(!ahead.isNull());
        QCOMPARE(QPixmap(path).cacheKey(), ahead.cacheKey());
        QCOMPARE(PreloadStylePictures(fusion.get()).cacheKey(), ahead.cacheKey());
        QCOMPARE(ahead.toImage(), QPixmap::fromImage(QImage(path)).toImage());
        QPixmapCache::clear();
    }

};

VELMOR_TEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
