// The About dialog's content and the program's pictures.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "app/CAboutForm.h"
#include "app/AboutPictures.h"
#include "dialogs/Pictures.h"
#include "lang/Language.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace dialogtest;

namespace {

// Paints into a transparent ARGB image of the given size, with the whole image as the target
// rectangle, so the tests check the painting code's pixels with no widget involved.
QImage render(const std::function<void(QPainter &, const QRectF &)> &paint, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace

class TestAboutForm : public QObject
{
    Q_OBJECT

private slots:
    // The "both" row gives both version keys. The "none" row gives none and expects the dialog's
    // fallback texts, "2020" and "202x", while cadRead stays empty.
    void versionLines_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("cad");
        QTest::addColumn<QString>("cadRead");
        QTest::newRow("both") << QStringList{"No_version_velmor=2023", "No_version_acad=2024"}
                              << "Velmor  version 2023" << "Autocad version 2024" << "2024";
        QTest::newRow("none") << QStringList{} << "Velmor  version 2020" << "Autocad version 202x" << "";
    }
    void versionLines()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, product);
        QFETCH(QString, cad);
        QFETCH(QString, cadRead);
        Installation install;
        // The settings are written before App is created, so ReadInstallSettings finds them.
        install.writeSettings(testsupport::sourcePath("tests/dialogs/data"), install.varPath(), "Default", settings);
        App app;
        ReadInstallSettings(app.m);
        // The language is loaded here so the labels and buttons below carry their French captions
        // rather than control names.
        LoadLanguage(app.m, LanguageDirectory(app.m));
        FormBase *about = app.open(DialogKind::About);
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->findChild<QLabel *>("txt_about(8)")->text(), product);
        QCOMPARE(about->findChild<QLabel *>("txt_about(9)")->text(), cad);
        // The fallback is the dialog's own: the settings stay as read.
        QCOMPARE(app.m.m_sCadVersion, cadRead);
        QCOMPARE(about->findChild<QLabel *>("txt_about(0)")->text(), QStringLiteral("Variables"));
        QCOMPARE(about->findChild<QLabel *>("txt_about(4)")->text(), QStringLiteral("Ce programme est développé par"));
        QCOMPARE(about->findChild<QPushButton *>("Command1")->text(), QStringLiteral("Info système"));
        QVERIFY(about->findChild<QPushButton *>("cmdOK")->isDefault());
        QCOMPARE(about->findChildren<PictureBox *>().size(), 10);
    }

    // The system information button is usable exactly when the program is there.
    void systemInformationButton()
    {
        Installation install;
        App app;
        FormBase *about = app.open(DialogKind::About);
        // The expected state follows whether the system information program path is an existing
        // file, so the test holds on machines with or without that program.
        QCOMPARE(about->findChild<QPushButton *>("Command1")->isEnabled(),
                 QFileInfo(CAboutForm::systemInfoProgram()).isFile());
    }

    void logoIsTheNameInWhiteOnRed()
    {
        const QImage logo = render(PaintLogo, QSize(400, 128));
        // The corner at (2, 2) must be clearly red: red above 150, green below 60 and blue below
        // 80.
        const QColor corner = logo.pixelColor(2, 2);
        QVERIFY(corner.red() > 150 && corner.green() < 60 && corner.blue() < 80);
        int white = 0;
        // The test walks row 50 of the 128-pixel-high logo across its full width and counts
        // near-white pixels, those with every channel above 240.
        for (int x = 0; x < logo.width(); ++x) {
            const QColor c = logo.pixelColor(x, 50);
            white += c.red() > 240 && c.green() > 240 && c.blue() > 240;
        }
        QVERIFY(white > 20); // the letters cross the middle line
    }

    void subjectsAreNineDistinctPictures()
    {
        QSet<QByteArray> seen;
        for (int i = 0; i < kSubjectCount; ++i) {
            const QImage picture = render(
                [i](QPainter &p, const QRectF &r) { PaintSubject(p, r, Subject(i)); }, QSize(32, 32));
            // Counts the pixels that differ from opaque white; each subject needs more than 30 of
            // its 1024.
            int coloured = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x)
                    coloured += picture.pixelColor(x, y) != QColor(Qt::white);
            }
            QVERIFY2(coloured > 30, qPrintable(QString::number(i)));
            // The raw bytes of each picture go into a set, where identical pictures fall into one
            // entry; a set size of kSubjectCount means every subject differs.
            seen.insert(QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes()));
        }
        QCOMPARE(seen.size(), kSubjectCount);
    }
};

VELMOR_TEST_MAIN(TestAboutForm)
#include "tst_aboutform.moc"
