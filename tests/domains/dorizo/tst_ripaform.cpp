// The Do-Rizo dialog end to end: its captions, the block selector, the block
// colour shown but never edited, the tabs it shares with the Prefab dialog
// writing the Do-Rizo variables, what OK writes and what Enter keeps.

#include "runner/TestRegistry.h"
#include "domains/prefab/PastilleFormTest.h"
#include "domains/GoldenFiles.h"
#include "dialogs/Captions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pastilletest;
using testsupport::ansiLines;
using testsupport::goldenPath;
using testsupport::readBytes;

namespace {

const QString kSlab = QStringLiteral("(setq bloc_ty_ri \"RIPAD\") ;Style de Do-rizo - bloc dalle");
const QString kWaiting = QStringLiteral("(setq bloc_ty_ri \"RIPAA\") ;Style de Do-rizo - bloc attente");

} // namespace

class TestRipaForm : public QObject
{
    Q_OBJECT

    Fixture *f = nullptr;

    template<typename T = QLineEdit> T *control(const QString &name) { return f->control<T>(name); }
    bool checked(const QString &name) { return control<QAbstractButton>(name)->isChecked(); }

private slots:
    void init() { f = new Fixture(DialogKind::DoRizo, QStringLiteral("VAR_RIPA.LSP")); }
    void cleanup() { delete f; }

    void captionsAndNames()
    {
        FormBase *form = f->open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Do-Rizo"));
        auto *tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(3), QStringLiteral("Pastille"));
        QCOMPARE(ShownText(control<QLabel>("Label1")->text()), QStringLiteral("Choix du type de dessin"));
        QCOMPARE(ShownText(control<QLabel>("Label4(1)")->text()), QStringLiteral("No de couleur"));
        QCOMPARE(ShownText(control<QLabel>("Etiquette5")->text()), QStringLiteral("Facteur d'insertion"));
        QVERIFY(control<QPushButton>("CmdCancel")->isDefault());
        // No orientation choice here.
        QVERIFY(!form->findChild<QWidget *>("Cadre3"));
        QVERIFY(!form->findChild<QWidget *>("Image16"));

        QCOMPARE(accessibleName(control<QWidget>("Image1")), QStringLiteral("Bloc dalle"));
        QCOMPARE(accessibleName(control<QWidget>("Image2")), QStringLiteral("Bloc attente"));
        QCOMPARE(accessibleName(control<QWidget>("Text9")), QStringLiteral("No de couleur"));
        QCOMPARE(accessibleName(control<QWidget>("Text3")), QStringLiteral("Largeur de la marque"));
    }

    // The title is a label: it follows the language.
    void titleFromTheLabels()
    {
        (*f->app->m.m_asLabels)[714 - 1] = QStringLiteral("Do-Rizo (essai)");
        QCOMPARE(f->open()->windowTitle(), QStringLiteral("Do-Rizo (essai)"));
    }

    // No var.ini: the waiting-bar block, full arrow without mark, empty
    // circle; OK writes the typed file byte for byte.
    void defaultsWithoutVarIni()
    {
        f->open();
        QVERIFY(checked("Image2"));
        QVERIFY(!checked("Image1"));
        QVERIFY(checked("Image8"));
        QVERIFY(checked("Image10"));
        QCOMPARE(control("Text9")->text(), QStringLiteral("2"));
        f->pressOK();
        QCOMPARE(f->lispBytes(), readBytes(goldenPath("VAR_RIPA.LSP")));
        QCOMPARE(readBytes(f->install->varIni()), readBytes(goldenPath("Var_Ripa.ini")));
        QCOMPARE(f->app->ending.count, 1);
    }

    // Only "RIPAD" exactly is the slab block; a click on either block selects
    // it, a click on the selected one keeps it.
    void blockSelector_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("line");
        QTest::newRow("slab kept") << "RIPAD" << "Image1" << "" << kSlab;
        QTest::newRow("slab clicked again") << "RIPAD" << "Image1" << "Image1" << kSlab;
        QTest::newRow("slab, then waiting bars") << "RIPAD" << "Image1" << "Image2" << kWaiting;
        QTest::newRow("other case") << "ripad" << "Image2" << "" << kWaiting;
        QTest::newRow("empty") << "" << "Image2" << "" << kWaiting;
        QTest::newRow("waiting bars clicked again") << "RIPAA" << "Image2" << "Image2" << kWaiting;
        QTest::newRow("waiting bars, then slab") << "RIPAA" << "Image2" << "Image1" << kSlab;
    }
    void blockSelector()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, clicked);
        QFETCH(QString, line);
        f->install->writeVarIni({"[Var_ripa]", "bloc_ty_ri=" + stored});
        f->open();
        const QString other = shown == QLatin1String("Image1") ? QStringLiteral("Image2") : QStringLiteral("Image1");
        QVERIFY(checked(shown) && !checked(other));
        if (!clicked.isEmpty()) {
            f->clickControl(clicked);
            const QString unclicked = clicked == QLatin1String("Image1") ? QStringLiteral("Image2") : QStringLiteral("Image1");
            QVERIFY(checked(clicked) && !checked(unclicked));
        }
        f->pressOK();
        QCOMPARE(f->lispLines().first(), line);
    }

    // The block colour shows the stored text, takes no focus and no typing,
    // and goes back as it was read, even a text that is no number.
    void blockColourNeverEdited()
    {
        f->install->writeVarIni({"[Var_ripa]", "xr_color_bl=abc"});
        f->open();
        QLineEdit *colour = control("Text9");
        QCOMPARE(colour->text(), QStringLiteral("abc"));
        QVERIFY(colour->isVisible());
        QVERIFY(!colour->isEnabled());
        // Tab goes round the Général tab without stopping on it.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f->form(), Qt::Key_Tab);
            QVERIFY(!colour->hasFocus());
        }
        click(colour);
        QVERIFY(!colour->hasFocus());
        f->pressOK();
        QVERIFY(f->lispLines().contains("(setq xr_color_bl abc) ;Couleur du bloc"));
        QVERIFY(f->iniText().contains("xr_color_bl=abc\r\n"));
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // The arrow, connection and comment tabs write the Do-Rizo keys.
    void sharedTabsWriteTheDoRizoVariables()
    {
        f->open();
        f->clickControl("Image3");
        QVERIFY(control("Text1")->isVisible());
        control("Text1")->setText(QStringLiteral("0.3"));
        f->clickControl("Image11");
        control("Text7")->setText(QStringLiteral("4"));
        auto *list = control<QComboBox>("LstModif1");
        f->showTabOf(list);
        list->setEditText(QStringLiteral("Reprise"));
        click(control<QPushButton>("Commande2"));
        control("Text8")->setText(QStringLiteral("2.5"));
        f->pressOK();
        const QStringList lines = f->lispLines();
        for (const char *line : {"(setq fact_ins_past_r 2.5) ;Facteur d'insertion du bloc de la pastille",
                                 "(setq xr_typ_fl 1) ;Style de la fléche des champ - < ouverte avec marque",
                                 "(setq xr_ep_bfl 0.3) ;Epaisseur de la marque fléche",
                                 "(setq xr_typ_ra 3) ;Style de raccord de la sortie des pastilles - rond plein",
                                 "(setq xr_color_ra 4) ;Couleur du raccord de la sortie des pastilles",
                                 "(setq lst_comm_r (list \"Attentes\" \"B. dalle\" \"B. radier\" \"Voir A-A\" "
                                 "\"Extérieur\" \"Reprise\" ))"})
            QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    }

    // Field rules run on the Do-Rizo fields; the loaded texts are shown as stored.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("arrow length emptied") << "Text4" << "" << "3.5";
        QTest::newRow("arrow colour negative") << "Text5" << "-4" << "4";
        QTest::newRow("insertion factor emptied") << "Text8" << "" << "1";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        f->open();
        QCOMPARE(f->typeAndLeave(field, typed)->text(), result);
    }

    // Enter in a field or the comment list keeps the dialog and its edits,
    // though Annuler is the default button.
    void enterKeepsTheEdits_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("field") << "Text6";
        QTest::newRow("comment list") << "LstModif1";
    }
    void enterKeepsTheEdits()
    {
        QFETCH(QString, where);
        f->open();
        f->clickControl("Image1");
        QWidget *w = control<QWidget>(where);
        f->showTabOf(w);
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QVERIFY(!f->app->ending.ended());
        QVERIFY(f->form() && f->form()->isVisible());
        QVERIFY(checked("Image1"));
        QVERIFY(!QFile::exists(f->install->varIni()));
    }
};

VELMOR_TEST_MAIN(TestRipaForm)
#include "tst_ripaform.moc"
