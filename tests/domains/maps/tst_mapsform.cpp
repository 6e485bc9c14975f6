// The Maps dialog end to end: the one sizable window, captions in the user's
// language, the arrow and attachment pictures with their previews, the field
// rules, what OK and Enter write, and the menu without Maps.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"
#include "domains/GoldenFiles.h"

#include "symbols/SymbolPreview.h"
#include "dialogs/Captions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace dialogtest;
using testsupport::ansiLines;
using testsupport::goldenPath;
using testsupport::readBytes;

// init builds a fresh DomainDialog for each test and each data row, and cleanup deletes it, so no
// state carries over between them.
class TestMapsForm : public QObject
{
    Q_OBJECT

    DomainDialog *f = nullptr;

    // Looks up a child of the dialog by object name as the requested type; the helpers below are
    // short forms of this call.
    template<typename T = QLineEdit> T *control(const QString &name)
    {
        return f->control<T>(name);
    }
    QAbstractButton *button(const QString &name) { return control<QAbstractButton>(name); }
    // Returns the first SymbolPreview under the given page of SSTab1. The tests use tab 2 for
    // arrows and tab 3 for attachments.
    SymbolPreview *preview(int tab)
    {
        return control<QTabWidget>("SSTab1")->widget(tab)->findChild<SymbolPreview *>();
    }
    // Only the current index is set, which is enough to trigger the tab's relabelling.
    void showTab(int tab) { control<QTabWidget>("SSTab1")->setCurrentIndex(tab); }

private slots:
    void init() { f = new DomainDialog(DialogKind::Maps, QStringLiteral("VAR_MAPS.LSP")); }
    void cleanup() { delete f; }

    void captions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected"); // title, tabs 0 to 3, Label3, Text9's name, Image6's name
        QTest::newRow("FRA") << "FRA"
                             << QStringList{"Maps",   "Création Dadiro",
                                            "Dessin", "Flèche",
                                            "Attache", "Epaisseur des lignes pour la création du fichier Maps",
                                            "Longueur de la flèche", "Flèche pleine sans marque"};
        QTest::newRow("DEU") << "DEU"
                             << QStringList{"Maps",        "Dadiro-Erstellung",
                                            "Zeichnung",   "Pfeil",
                                            "Befestigung", "Linienstärke für die Erstellung der Maps-Datei",
                                            "Pfeillänge",  "Gefüllter Pfeil ohne Marke"};
    }
    void captions()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // The language is chosen before open, so the captions come out in that language from the
        // start.
        f->useLanguage(language.toLatin1());
        FormBase *maps = f->open();
        auto *tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        // Tab 2 is made current before the captions are read, because controls are relabelled when
        // their tab becomes current; Image6 is one of that tab's arrow pictures.
        showTab(2);
        const QStringList shown{maps->windowTitle(),
                                tabs->tabText(0),
                                tabs->tabText(1),
                                tabs->tabText(2),
                                tabs->tabText(3),
                                ShownText(control<QLabel>("Label3")->text()),
                                control("Text9")->accessibleName(),
                                button("Image6")->text()};
        QCOMPARE(shown, expected);
        // OK is the default button, which is what lets Enter in a field trigger it.
        QVERIFY(control<QPushButton>("cmdOK")->isDefault());
        QCOMPARE(unnamedControls(maps), QStringList());
        // The accessible name must follow the language as well as the visible caption.
        QCOMPARE(control("Text2")->accessibleName(),
                 language == "FRA" ? "Couleur des barres (no)" : "Farbe der Stäbe (Nr.)");
    }

    // The one sizable window: minimise and maximise buttons; made larger, the
    // tabs take the room and the buttons stay in the bottom corners; it cannot
    // be made smaller than its content.
    void sizable()
    {
        FormBase *maps = f->open();
        QVERIFY(maps->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(maps->windowFlags() & Qt::WindowMaximizeButtonHint);
        // A minimum width below the maximum proves the window can really be resized.
        QVERIFY(maps->minimumSize().width() < maps->maximumSize().width());
        QVERIFY(maps->width() >= Twips(5040) && maps->height() >= Twips(3375));

        auto *tabs = control<QTabWidget>("SSTab1");
        auto *ok = control<QPushButton>("cmdOK");
        const QSize tabsBefore = tabs->size();
        // Records OK's offset from the bottom-right corner so that the check after growing shows
        // OK stays anchored there.
        const QPoint okFromCorner = maps->rect().bottomRight() - ok->geometry().bottomRight();
        maps->resize(maps->size() + QSize(300, 200));
        // QTRY_COMPARE waits for the layout to catch up. The tabs must grow by exactly as much as
        // the window.
        QTRY_COMPARE(tabs->size(), tabsBefore + QSize(300, 200));
        QCOMPARE(maps->rect().bottomRight() - ok->geometry().bottomRight(), okFromCorner);
        QCOMPARE(control<QPushButton>("Command1")->x(), Twips(120));

        // At the least size every tab's controls still fit in their page.
        maps->resize(1, 1);
        QTRY_COMPARE(maps->size(), maps->minimumSize());
        for (int tab = 0; tab < 4; ++tab) {
            showTab(tab);
            QWidget *page = tabs->widget(tab);
            for (QWidget *w : page->findChildren<QWidget *>()) {
                // Only visible direct children of the page are checked; nested controls are
                // covered by their parent frames.
                if (w->isVisibleTo(page) && w->parentWidget() == page)
                    QVERIFY2(page->rect().contains(w->geometry()), qPrintable(w->objectName()));
            }
        }
    }

    // Whenever a tab becomes current its controls are relabelled.
    void tabRelabelledWhenCurrent()
    {
        f->open();
        // The language changes after the dialog is open, so English captions can appear only
        // through the relabelling done when a tab becomes current.
        f->useLanguage("ENG");
        showTab(3);
        QCOMPARE(control<QGroupBox>("Frame4")->title(), QStringLiteral("Tie type"));
        QCOMPARE(ShownText(control<QLabel>("Label4(2)")->text()), QStringLiteral("Colour no."));
        QCOMPARE(ShownText(control<QLabel>("Label4(0)")->text()), QStringLiteral("No de couleur"));
    }

    // No var.ini: the defaults shown, arrow style 1 and the cross, and OK
    // writes the model's file byte for byte and the whole section.
    void defaultsWithoutVarIni()
    {
        f->open();
        // The field starts as CACHE in capitals, while an emptied field gets Cache (see
        // fieldRules).
        QCOMPARE(control("Text3")->text(), QStringLiteral("CACHE"));
        QVERIFY(button("Image1")->isChecked());
        QVERIFY(button("Image7")->isChecked());
        // Style 1 shows the mark Line6(1) without Line6(0), as in the first row of arrowStyle.
        QVERIFY(preview(2)->isPartShown("Line6(1)"));
        QVERIFY(!preview(2)->isPartShown("Line6(0)"));
        // Only Line5 and Shape parts make up the attachment figure; the cross is the two Line5
        // lines.
        QCOMPARE(preview(3)->shownParts().filter(QRegularExpression("^(Line5|Shape)")),
                 (QStringList{"Line5(0)", "Line5(1)"}));

        f->pressOK();
        // Comparing bytes with the golden files checks the encoding and line endings as well as
        // the content.
        QCOMPARE(readBytes(f->install->lispFile("VAR_MAPS.LSP")), readBytes(goldenPath("VAR_MAPS.LSP")));
        QCOMPARE(readBytes(f->install->varIni()), readBytes(goldenPath("Var_Maps.ini")));
        // OK ends the dialog once, and since no message was shown, no field was rejected.
        QCOMPARE(f->app->ending.count, 1);
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // Each rule changes its own field only.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("tie width negative") << "Text11" << "-3" << "3";
        // 300 is above 256 and becomes 255, while 256 itself is kept, as the next row shows.
        QTest::newRow("bar colour above 256") << "Text2" << "300" << "255";
        QTest::newRow("bar colour 256 stays") << "Text2" << "256" << "256";
        QTest::newRow("field colour 256.5") << "Text4" << "256.5" << "255";
        // An emptied line type gets Cache, not the CACHE shown at the start.
        QTest::newRow("line type emptied") << "Text3" << "" << "Cache";
        QTest::newRow("line width leading point") << "Text1" << ".5" << "0.5";
        QTest::newRow("line width emptied") << "Text1" << "" << "1.5";
        QTest::newRow("arrow colour above 256") << "Text10" << "999" << "255";
        QTest::newRow("mark thickness emptied") << "Text6" << "" << "0";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        f->open();
        QMap<QString, QString> before;
        // Records Text1 to Text12 before typing, so the loop below proves that only the typed
        // field changed.
        for (int n = 1; n <= 12; ++n)
            before[QStringLiteral("Text%1").arg(n)] = control(QStringLiteral("Text%1").arg(n))->text();
        // The rule applies when the focus leaves the field, which is why the helper types and then
        // moves away.
        f->typeAndLeave(field, typed);
        before[field] = result;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(control(it.key())->text(), it.value());
        // Rules correct the value without showing any message.
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // A click on an arrow picture selects that style: the preview shows its
    // parts, the mark fields only with a mark; OK writes the hidden fields too.
    void arrowStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("fill");
        QTest::newRow("1") << 1 << true << false << false;
        QTest::newRow("2") << 2 << true << true << false;
        QTest::newRow("3") << 3 << true << true << true;
        QTest::newRow("4") << 4 << false << false << false;
        QTest::newRow("5") << 5 << false << true << false;
        QTest::newRow("6") << 6 << false << true << true;
    }
    void arrowStyle()
    {
        QFETCH(int, style);
        QFETCH(bool, mark);
        QFETCH(bool, back);
        QFETCH(bool, fill);
        // The stored style is 3 with a mark width and length that are not defaults. OK must still
        // write them after a click picks a style that hides the mark fields.
        f->install->writeVarIni({"[Var_maps]", "xm_typ_fl=3", "xm_ep_bfl=0.3", "xm_la_bfl=7"});
        f->open();
        showTab(2);
        click(button(QStringLiteral("Image%1").arg(style)));
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(button(QStringLiteral("Image%1").arg(n))->isChecked(), n == style);
        QCOMPARE(control("Text6")->isVisible(), mark);
        QCOMPARE(control("Text8")->isVisible(), mark);
        QCOMPARE(preview(2)->isPartShown("Line6(1)"), mark);
        QCOMPARE(preview(2)->isPartShown("Line6(0)"), back);
        QCOMPARE(preview(2)->isPartShown("Line1(0)"), fill);
        for (const char *always : {"Text7", "Text9", "Text10"})
            QVERIFY2(control(always)->isVisible(), always);

        f->pressOK();
        const QStringList lisp = f->lispLines();
        QCOMPARE(testsupport::setqLines(lisp, "x_typ_fl").size(), 1);
        // The ini key is xm_typ_fl but the LISP name is x_typ_fl; its value is the number of the
        // clicked picture.
        QVERIFY(testsupport::setqLines(lisp, "x_typ_fl")[0].startsWith(QStringLiteral("(setq x_typ_fl %1) ").arg(style)));
        QVERIFY(lisp.contains("(setq x_ep_bfl 0.3) ;Epaisseur de la marque de la fléche"));
        QVERIFY(lisp.contains("(setq x_la_bfl 7) ;Largeur de la marque d'arrêt"));
        // Lines in var.ini end in CRLF.
        QVERIFY(f->iniText().contains(QStringLiteral("xm_typ_fl=%1\r\n").arg(style)));
    }

    // Switching from a style with mark to one without and back shows the
    // mark fields again with their texts.
    void markFieldsComeBack()
    {
        f->open();
        showTab(2);
        control("Text8")->setText(QStringLiteral("5.5"));
        click(button("Image4"));
        QVERIFY(!control("Text8")->isVisible());
        click(button("Image1"));
        QVERIFY(control("Text8")->isVisible());
        // Hiding the field does not clear it, so its text comes back when the field is shown
        // again.
        QCOMPARE(control("Text8")->text(), QStringLiteral("5.5"));
    }

    void attachmentStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("figure");
        QTest::addColumn<QString>("line");
        QTest::newRow("cross") << 1 << QStringList{"Line5(0)", "Line5(1)"} << "(setq x_typ_ac 1) ;Style d'accrochage - croix";
        QTest::newRow("empty circle") << 2 << QStringList{"Shape1"} << "(setq x_typ_ac 2) ;Style d'accrochage - rond vide";
        QTest::newRow("full circle") << 3 << QStringList{"Shape4"} << "(setq x_typ_ac 3) ;Style d'accrochage - rond plein";
    }
    void attachmentStyle()
    {
        QFETCH(int, style);
        QFETCH(QStringList, figure);
        QFETCH(QString, line);
        f->install->writeVarIni({"[Var_maps]", "xm_typ_ac=2"});
        f->open();
        showTab(3);
        // The attachment pictures are Image7 to Image9, so style n is Image(n+6). The stored style
        // 2 makes every row a change except the empty circle.
        click(button(QStringLiteral("Image%1").arg(style + 6)));
        QCOMPARE(preview(3)->shownParts().filter(QRegularExpression("^(Line5|Shape)")), figure);
        QVERIFY(control("Text11")->isVisible());
        f->pressOK();
        // Exactly one x_typ_ac line is written, carrying the chosen figure's caption.
        QCOMPARE(testsupport::setqLines(f->lispLines(), "x_typ_ac"), QStringList{line});
    }

    // Stored styles outside the pictures' range, or no number: the dialog
    // shows the default style and writes exactly one line for each.
    void storedStylesOutOfRange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("beyond") << "9";
        QTest::newRow("zero") << "0";
        QTest::newRow("no number") << "abc";
    }
    void storedStylesOutOfRange()
    {
        QFETCH(QString, stored);
        // The same bad value goes to both styles. 0 lies below the first picture, 9 beyond the
        // last, and abc is no number.
        f->install->writeVarIni({"[Var_maps]", "xm_typ_fl=" + stored, "xm_typ_ac=" + stored});
        f->open();
        QVERIFY(button("Image1")->isChecked());
        QVERIFY(button("Image7")->isChecked());
        f->pressOK();
        // Each style still gets exactly one line after falling back to picture 1.
        QCOMPARE(testsupport::setqLines(f->lispLines(), "x_typ_fl").size(), 1);
        QCOMPARE(testsupport::setqLines(f->lispLines(), "x_typ_ac").size(), 1);
    }

    // Enter in a field activates OK, which applies that field's rule first.
    void enterInAFieldWrites()
    {
        f->open();
        showTab(1);
        QLineEdit *colour = control("Text5");
        // The field must have the focus for Return to reach it.
        colour->setFocus(Qt::OtherFocusReason);
        colour->setText(QStringLiteral("400"));
        // Return triggers the default OK button. OK first cuts 400 to 255 by the field's rule,
        // then writes and ends the dialog.
        QTest::keyClick(colour, Qt::Key_Return);
        settle();
        QCOMPARE(f->app->ending.count, 1);
        QVERIFY(f->lispLines().contains("(setq maps_color_recou 255) ;Couleur des zones de recouvrements"));
    }

    // The menu button leads to the menu, which offers no Maps entry: Maps is
    // reached only by its keyword.
    void menuOffersNoMaps()
    {
        f->open();
        click(control<QPushButton>("Command1"));
        settle();
        // Returns the open Menu dialog; a null result would mean the button opened nothing.
        FormBase *menu = f->app->session.navigator.dialog(DialogKind::Menu);
        QVERIFY(menu);
        for (QPushButton *b : menu->findChildren<QPushButton *>())
            QVERIFY2(!b->text().contains("Maps"), qPrintable(b->objectName()));
    }

    // The field at fault comes forward on its tab with the focus: a text its
    // rule rejects, left for another tab, and a value OK cannot write.
    void fieldAtFaultComesForward()
    {
        f->open();
        QTabWidget *tabs = control<QTabWidget>("SSTab1");
        control("Text1")->setFocus(Qt::OtherFocusReason);
        // x is not a line width Text1's rule accepts.
        control("Text1")->setText(QStringLiteral("x"));
        QTabBar *bar = tabs->tabBar();
        // Clicking tab 2's header tries to leave tab 0 while Text1 holds the rejected text.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
        settle();
        QCOMPARE(f->app->messages.shown.size(), 1);
        // The switch is refused after one message: tab 0 stays current and Text1 keeps the focus.
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(control("Text1")->hasFocus());

        control("Text1")->setText(QStringLiteral("2"));
        // Text3 gets a UTF-8 text given by its bytes, which OK is expected to refuse.
        control("Text3")->setText(QString::fromUtf8("\xe4\xb8\xad"));
        f->pressOK();
        QCOMPARE(f->app->messages.shown.size(), 2);
        QVERIFY(!f->app->ending.ended());
        // OK brings Text3's tab, tab 1, forward and gives Text3 the focus.
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(control("Text3")->hasFocus());
        // A refused OK writes nothing: the LISP file does not exist.
        QVERIFY(!QFile::exists(f->install->lispFile("VAR_MAPS.LSP")));
    }
};

// The moc include below provides the meta-object code that the slots of this class, declared in a
// .cpp, need.
VELMOR_TEST_MAIN(TestMapsForm)
#include "tst_mapsform.moc"
