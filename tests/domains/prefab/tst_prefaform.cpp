// The Prefab dialog end to end: its captions and accessible names, what it
// shows for the stored values, its picture selectors and previews, the
// comment list, what OK writes and what Enter does, and the dialog opened
// again reading var.ini afresh.

#include "runner/TestRegistry.h"
#include "domains/prefab/PastilleFormTest.h"
#include "domains/GoldenFiles.h"

#include "symbols/SymbolPreview.h"
#include "dialogs/Captions.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pastilletest;
using testsupport::ansiLines;
using testsupport::goldenPath;
using testsupport::readBytes;

// Each test function and data row opens the Prefab dialog on a fresh Fixture, created in init and
// deleted in cleanup.
class TestPrefaForm : public QObject
{
    Q_OBJECT

    Fixture *f = nullptr;

    // Looks a named control up in the opened form; QLineEdit is the default because most controls
    // checked here are text fields.
    template<typename T = QLineEdit> T *control(const QString &name) { return f->control<T>(name); }
    // Used for the option buttons and picture selectors, which are all QAbstractButton.
    bool checked(const QString &name) { return control<QAbstractButton>(name)->isChecked(); }
    // Finds the preview drawn inside a tab page, by the page's object name.
    SymbolPreview *preview(const char *page)
    {
        return control<QWidget>(QLatin1String(page))->findChild<SymbolPreview *>();
    }

private slots:
    // "Var_prefa.lsp" is the Lisp file pressOK and lispLines read back.
    void init() { f = new Fixture(DialogKind::Prefab, QStringLiteral("Var_prefa.lsp")); }
    void cleanup() { delete f; }

    void captions()
    {
        FormBase *form = f->open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Armature préfabriquée"));
        auto *tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        QStringList tabTexts;
        for (int i = 0; i < tabs->count(); ++i)
            tabTexts << tabs->tabText(i);
        QCOMPARE(tabTexts, QStringList({"Général", "Flèche", "Raccord", "Pastille"}));
        QCOMPARE(control<QGroupBox>("Frame4")->title(), QStringLiteral("Marques"));
        // Button and label texts go through ShownText before comparison, as the user sees them.
        QCOMPARE(ShownText(control<QRadioButton>("Option3")->text()), QStringLiteral("Ebea"));
        QCOMPARE(ShownText(control<QLabel>("Label2")->text()), QStringLiteral("Couleur du bloc"));
        QCOMPARE(control<QGroupBox>("Frame1")->title(), QStringLiteral("Type de flèche"));
        QCOMPARE(ShownText(control<QLabel>("Label11(2)")->text()), QStringLiteral("mm papier"));
        QCOMPARE(control<QGroupBox>("Frame2")->title(), QStringLiteral("Type de raccord"));
        QCOMPARE(ShownText(control<QLabel>("Label4(3)")->text()), QStringLiteral("No de couleur"));
        QCOMPARE(ShownText(control<QPushButton>("Commande1")->text()), QStringLiteral("Effacer"));
        QCOMPARE(control<QGroupBox>("Cadre3")->title(), QStringLiteral("Orientation"));
        QCOMPARE(ShownText(control<QLabel>("Label10")->text()), QStringLiteral("Verticale"));
        QCOMPARE(ShownText(control<QPushButton>("Command1")->text()), QStringLiteral("Choisir"));
        QCOMPARE(ShownText(control<QPushButton>("cmdOK")->text()), QStringLiteral("OK"));
        // Annuler is the default button; the enter test checks that Enter in a field still does
        // not end the dialog.
        QVERIFY(control<QPushButton>("CmdCancel")->isDefault());
        // Equal minimum and maximum sizes keep the dialog at a fixed size; it also has no minimise
        // or maximise button.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // A tab's controls take their labels again each time it becomes current.
    void tabRelabelledWhenItBecomesCurrent_data()
    {
        // label is a 1-based number into the label table, hence label - 1 when it is overwritten.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("frame");
        QTest::newRow("Général") << 0 << 1954 << "Frame4";
        QTest::newRow("Flèche") << 1 << 831 << "Frame1";
        QTest::newRow("Raccord") << 2 << 321 << "Frame7(1)";
        QTest::newRow("Pastille") << 3 << 295 << "Cadre3";
    }
    void tabRelabelledWhenItBecomesCurrent()
    {
        QFETCH(int, tab);
        QFETCH(int, label);
        QFETCH(QString, frame);
        f->open();
        auto *tabs = control<QTabWidget>("SSTab1");
        // The tab under test is never current before the switch, so it becomes current and fires
        // the relabelling; QTabWidget signals nothing when the index does not change, and tab 0 is
        // current on opening.
        tabs->setCurrentIndex(tab == 3 ? 2 : 3);
        (*f->app->m.m_asLabels)[label - 1] = QStringLiteral("Relu");
        // Changing the table alone must not reach a frame that is not on the current tab.
        QVERIFY(control<QGroupBox>(frame)->title() != QStringLiteral("Relu"));
        tabs->setCurrentIndex(tab);
        QCOMPARE(control<QGroupBox>(frame)->title(), QStringLiteral("Relu"));
    }

    // Every control a user acts on is named for screen readers by its label.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("brand") << "Option2" << "Egcotec";
        QTest::newRow("block colour") << "Text9" << "Couleur du bloc";
        QTest::newRow("plan name") << "Text10" << "Nom du plan";
        QTest::newRow("arrow picture") << "Image4" << "Flèche fermée avec marque";
        QTest::newRow("mark thickness") << "Text1" << "Epaisseur de la marque";
        QTest::newRow("arrow width") << "Text2" << "Largeur de la flèche";
        QTest::newRow("mark width") << "Text3" << "Largeur de la marque";
        QTest::newRow("arrow length") << "Text4" << "Longueur de la flèche";
        QTest::newRow("arrow colour") << "Text5" << "No de couleur";
        QTest::newRow("connection picture") << "Image9" << "Croix";
        QTest::newRow("connection width") << "Text6" << "Largeur du raccord";
        QTest::newRow("connection colour") << "Text7" << "No de couleur";
        QTest::newRow("comments") << "LstModif1" << "Commentaire";
        QTest::newRow("insertion factor") << "Text8" << "Facteur d'insertion";
        QTest::newRow("orientation picture") << "Image17" << "Verticale";
    }
    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        f->open();
        // accessibleName falls back to the accessible interface's name, which covers pictures that
        // have no accessible name set.
        QCOMPARE(accessibleName(this->control<QWidget>(control)), name);
    }

    // No var.ini: the first brand, the origin, full arrow without mark, empty
    // circle, the plan "Prefa_"; OK writes the typed file byte for byte.
    void defaultsWithoutVarIni()
    {
        f->open();
        // Option2 is EGCOTEC, Image16 orientation 0, Image8 arrow style 6 and Image10 the empty
        // circle.
        QVERIFY(checked("Option2"));
        QVERIFY(checked("Image16"));
        QVERIFY(checked("Image8"));
        QVERIFY(checked("Image10"));
        QCOMPARE(control("Text10")->text(), QStringLiteral("Prefa_"));
        QCOMPARE(control("Text9")->text(), QStringLiteral("2"));
        // The five default comments, with the first shown.
        QCOMPARE(items(control<QComboBox>("LstModif1")).size(), 5);
        QCOMPARE(control<QComboBox>("LstModif1")->currentText(), QStringLiteral("Attentes"));
        QVERIFY(control<QPushButton>("Commande1")->isEnabled());

        f->pressOK();
        // Compared byte for byte, so encoding, line endings and the order of lines all count.
        QCOMPARE(f->lispBytes(), readBytes(goldenPath("Var_prefa.lsp")));
        QCOMPARE(readBytes(f->install->varIni()), readBytes(goldenPath("Var_Prefa.ini")));
        // OK ends the dialog once and shows no message.
        QCOMPARE(f->app->ending.count, 1);
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // What the dialog shows for a stored value: a control checked, or the
    // text of a field. The rules do not run on loaded texts.
    void storedValueShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("vertical orientation") << "choi_mod_num_f=1" << "Image17" << "checked";
        QTest::newRow("other number: vertical") << "choi_mod_num_f=5" << "Image17" << "checked";
        QTest::newRow("brand") << "ch_prefa=COMAX" << "Option4" << "checked";
        // "comax" in lowercase matches no brand, so the first is checked.
        QTest::newRow("brand in other case") << "ch_prefa=comax" << "Option2" << "checked";
        QTest::newRow("plan name") << "xf_lay_prefa=Niveau 1" << "Text10" << "Niveau 1";
        QTest::newRow("empty plan name") << "xf_lay_prefa=" << "Text10" << "Prefa_";
        QTest::newRow("arrow style 2") << "xf_typ_fl=2" << "Image4" << "checked";
        // 9 is out of the range 1 to 6, so style 6 (Image8) is checked.
        QTest::newRow("arrow style out of range") << "xf_typ_fl=9" << "Image8" << "checked";
        QTest::newRow("full circle") << "xf_typ_ra=3" << "Image11" << "checked";
        // The loaded -3 is shown as is, while typing -3 and leaving the field gives 3 (see
        // fieldRules).
        QTest::newRow("negative colour kept") << "xf_color_fl=-3" << "Text5" << "-3";
        // Items are joined with "|" so a single string can express the expected list.
        QTest::newRow("comment with a semicolon") << "lst_comm_f=Inf;Sup" << "LstModif1" << "Inf|Sup";
    }
    void storedValueShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        // var.ini is written before open, which reads it.
        f->install->writeVarIni({"[Var_prefa]", stored});
        f->open();
        if (control.startsWith("Lst"))
            QCOMPARE(items(this->control<QComboBox>(control)).join('|'), shown);
        else if (shown == QLatin1String("checked"))
            QVERIFY(checked(control));
        else
            QCOMPARE(this->control(control)->text(), shown);
        // None of these odd values raises a message.
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // Styles 1 to 3 have the mark: its bar, its dimensions and the fields
    // Text1 and Text3; the others hide them. Hidden, the fields keep their
    // texts and OK writes them.
    void markFollowsTheArrowStyle()
    {
        // Style 4 hides the mark; non-default mark sizes show whether hidden fields keep their
        // texts.
        f->install->writeVarIni({"[Var_prefa]", "xf_typ_fl=4", "xf_ep_bfl=0.5", "xf_la_bfl=7"});
        f->open();
        control<QTabWidget>("SSTab1")->setCurrentIndex(1);
        // SSTab1Page1 is the tab made current just above, index 1.
        SymbolPreview *arrow = preview("SSTab1Page1");
        QVERIFY(arrow);
        // True only when the mark bar Line6(1) and both mark fields are shown; a mismatch is
        // warned about and counts as hidden.
        auto markShown = [&] {
            const bool bar = arrow->isPartShown("Line6(1)");
            if (control("Text1")->isVisible() != bar || control("Text3")->isVisible() != bar)
                qWarning("the mark fields and the mark disagree");
            return bar && control("Text1")->isVisible() && control("Text3")->isVisible();
        };
        QVERIFY(!markShown());
        // Line6(0) is hidden in style 4; it shows with style 3 (Image5), checked further down.
        QVERIFY(!arrow->isPartShown("Line6(0)"));
        QVERIFY(control("Text2")->isVisible() && control("Text4")->isVisible() && control("Text5")->isVisible());

        f->clickControl("Image3");
        QVERIFY(markShown());
        // Mark fields hidden since opening still hold the stored 0.5 and 7 once shown.
        QCOMPARE(control("Text1")->text(), QStringLiteral("0.5"));
        QCOMPARE(control("Text3")->text(), QStringLiteral("7"));
        f->clickControl("Image6");
        QVERIFY(!markShown());
        f->clickControl("Image3");
        QVERIFY(markShown());
        QCOMPARE(control("Text1")->text(), QStringLiteral("0.5"));
        f->clickControl("Image5");
        QVERIFY(markShown());
        QVERIFY(arrow->isPartShown("Line6(0)") && arrow->isPartShown("Line1(0)"));
        // Back to style 4 so OK runs with the mark fields hidden.
        f->clickControl("Image6");

        f->pressOK();
        const QStringList lines = f->lispLines();
        QVERIFY(lines.contains("(setq xf_typ_fl 4) ;Style de la fléche des champ - < ouverte sans marque"));
        // Hidden, the mark fields are still written with their texts.
        QVERIFY(lines.contains("(setq xf_la_bfl 7) ;Largeur de la marque fléche"));
        QVERIFY(lines.contains("(setq xf_ep_bfl 0.5) ;Epaisseur de la marque fléche"));
    }

    void connectionPreviewShowsOneFigure_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("figure");
        QTest::newRow("cross") << "Image9" << "Line5(2)";
        QTest::newRow("empty circle") << "Image10" << "Shape2";
        QTest::newRow("full circle") << "Image11" << "Shape1";
    }
    void connectionPreviewShowsOneFigure()
    {
        QFETCH(QString, picture);
        QFETCH(QString, figure);
        f->open();
        f->clickControl(picture);
        SymbolPreview *connection = preview("SSTab1Page2");
        // Exactly one of the three figures is shown for each connection picture.
        const QStringList figures{"Line5(2)", "Shape2", "Shape1"};
        for (const QString &shape : figures)
            QCOMPARE(connection->isPartShown(shape), shape == figure);
        // The connection width field stays visible whichever figure is chosen.
        QVERIFY(control("Text6")->isVisible());
    }

    // A click on a choice writes its line; a click on the selected one
    // changes nothing.
    void choiceClickedIsWritten_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ini");
        QTest::newRow("brand") << "Option3" << "(setq ch_prefa \"EBEA\") ;Utilise la marque EBEA" << "ch_prefa=EBEA";
        QTest::newRow("vertical") << "Image17" << "(setq choi_mod_num_f 1) ;Orientation du numéro de la pastille - Verticale"
                                  << "choi_mod_num_f=1";
        // The origin is already checked; clicking it again must keep 0 and write it as before.
        QTest::newRow("selected origin again")
            << "Image16" << "(setq choi_mod_num_f 0) ;Orientation du numéro de la pastille - Normale"
            << "choi_mod_num_f=0";
        QTest::newRow("arrow style 1") << "Image3" << "(setq xf_typ_fl 1) ;Style de la fléche des champ - < ouverte avec marque"
                                       << "xf_typ_fl=1";
        // Image8 is the arrow style checked by default.
        QTest::newRow("selected arrow style again")
            << "Image8" << "(setq xf_typ_fl 6) ;Style de la fléche des champ - < pleine sans marque" << "xf_typ_fl=6";
        QTest::newRow("cross") << "Image9" << "(setq xf_typ_ra 1) ;Style de raccord de la sortie des pastilles - croix"
                               << "xf_typ_ra=1";
    }
    void choiceClickedIsWritten()
    {
        QFETCH(QString, picture);
        QFETCH(QString, line);
        QFETCH(QString, ini);
        f->open();
        f->clickControl(picture);
        QVERIFY(checked(picture));
        f->pressOK();
        // The Lisp lines are printed on failure.
        QVERIFY2(f->lispLines().contains(line), qPrintable(f->lispLines().join('\n')));
        // var.ini lines end in CRLF, and the trailing "\r\n" stops a longer line from matching.
        QVERIFY(f->iniText().contains(ini + "\r\n"));
    }

    // Ajouter and Effacer on the stored comments, then what OK writes.
    void comments_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("actions"); // "+text" adds text, "-" erases the shown item
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("eraseEnabled");
        QTest::addColumn<int>("messages");
        // Adding empty text adds an empty item, stored with a trailing semicolon.
        QTest::newRow("empty comment added")
            << "A;B" << QStringList{"+"} << "(setq lst_comm_f (list \"A\" \"B\" \"\" ))" << "lst_comm_f=A;B;" << true << 0;
        // Duplicates are added as they are.
        QTest::newRow("repeated comment added")
            << "A" << QStringList{"+A"} << "(setq lst_comm_f (list \"A\" \"A\" ))" << "lst_comm_f=A;A" << true << 0;
        QTest::newRow("first erased")
            << "A;B;C" << QStringList{"-"} << "(setq lst_comm_f (list \"B\" \"C\" ))" << "lst_comm_f=B;C" << true << 0;
        // Erasing the last comment writes "Aucun" and disables Effacer.
        QTest::newRow("last comment erased")
            << "A" << QStringList{"-"} << "(setq lst_comm_f (list \"Aucun\" ))" << "lst_comm_f=Aucun" << false << 0;
        // Once a comment is added after the list was emptied, "Aucun" is not kept with it.
        QTest::newRow("erased, then one added")
            << "A" << QStringList{"-", "+Neuf"} << "(setq lst_comm_f (list \"Neuf\" ))" << "lst_comm_f=Neuf" << true << 0;
        // Text holding a semicolon is refused with one message and the list stays as it was.
        QTest::newRow("semicolon refused")
            << "A" << QStringList{"+x;y"} << "(setq lst_comm_f (list \"A\" ))" << "lst_comm_f=A" << true << 1;
    }
    void comments()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, actions);
        QFETCH(QString, line);
        QFETCH(QString, ini);
        QFETCH(bool, eraseEnabled);
        QFETCH(int, messages);
        f->install->writeVarIni({"[Var_prefa]", "lst_comm_f=" + stored});
        f->open();
        auto *list = control<QComboBox>("LstModif1");
        // Makes the comment list's tab current so its buttons can be clicked.
        f->showTabOf(list);
        for (const QString &action : actions) {
            if (action.startsWith('+')) {
                // Commande2 adds the text typed in the combo's edit; Commande1 (Effacer) erases
                // the shown item.
                list->setEditText(action.mid(1));
                click(control<QPushButton>("Commande2"));
            } else {
                click(control<QPushButton>("Commande1"));
            }
            // Lets queued events run before the next action.
            settle();
        }
        QCOMPARE(control<QPushButton>("Commande1")->isEnabled(), eraseEnabled);
        QCOMPARE(f->app->messages.shown.size(), messages);
        if (messages)
            QCOMPARE(f->app->messages.shown[0].text,
                     QStringLiteral("Le texte saisi ne peut pas contenir de point-virgule (;)."));
        f->pressOK();
        // The comment header and the list are the 15th and 16th lines of the Lisp file.
        QCOMPARE(f->lispLines().mid(14, 2), QStringList({";Liste des commantaires proposés", line}));
        QVERIFY(f->iniText().contains(ini + "\r\n"));
    }

    // Field rules on focus loss; the block colour's empty default differs
    // from its load default.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // Emptied, the block colour becomes 1, though with no stored value it loads 2.
        QTest::newRow("block colour emptied") << "Text9" << "" << "1";
        QTest::newRow("plan name emptied") << "Text10" << "" << "Prefa_";
        // Typing -3 and leaving the field gives 3.
        QTest::newRow("arrow colour negative") << "Text5" << "-3" << "3";
        QTest::newRow("mark thickness emptied") << "Text1" << "" << "0";
        QTest::newRow("arrow width emptied") << "Text2" << "" << "1.2";
        QTest::newRow("connection width emptied") << "Text6" << "" << "2";
        QTest::newRow("connection colour emptied") << "Text7" << "" << "7";
        QTest::newRow("insertion factor emptied") << "Text8" << "" << "1";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        // Arrow style 1 has a mark, so Text1 can be shown and typed in.
        f->install->writeVarIni({"[Var_prefa]", "xf_typ_fl=1"});
        f->open();
        // typeAndLeave types into the field, moves focus away and returns the field after its rule
        // has run.
        QCOMPARE(f->typeAndLeave(field, typed)->text(), result);
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // Enter in a field, the comment list or on a picture keeps the dialog and
    // the edits, though Annuler is the default button; Enter on Annuler ends
    // without writing.
    void enter_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("ends");
        QTest::newRow("in a field") << "Text4" << false;
        QTest::newRow("in the comment list") << "LstModif1" << false;
        QTest::newRow("on a picture") << "Image3" << false;
        QTest::newRow("on Annuler") << "CmdCancel" << true;
    }
    void enter()
    {
        QFETCH(QString, where);
        QFETCH(bool, ends);
        // A stored 5, then 9 typed, tells whether Enter kept the edit.
        f->install->writeVarIni({"[Var_prefa]", "xf_lg_fl=5"});
        const QByteArray before = readBytes(f->install->varIni());
        f->open();
        QLineEdit *length = control("Text4");
        f->showTabOf(length);
        length->setText(QStringLiteral("9"));
        QWidget *w = control<QWidget>(where);
        f->showTabOf(w);
        w->setFocus(Qt::OtherFocusReason);
        // Keyed to the widget that actually holds focus, which may be a child of w.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(f->app->ending.ended(), ends);
        QCOMPARE(f->form() != nullptr, !ends);
        if (!ends)
            QCOMPARE(control("Text4")->text(), QStringLiteral("9"));
        // In every case nothing is written: no Lisp file, and var.ini unchanged, even when Annuler
        // ends.
        QVERIFY(!QFile::exists(f->install->lispFile("Var_prefa.lsp")));
        QCOMPARE(readBytes(f->install->varIni()), before);
    }

    // About opens over the dialog, which stays open with its edits.
    void aboutOverTheDialog()
    {
        FormBase *form = f->open();
        control("Text8")->setText(QStringLiteral("3"));
        click(control<QPushButton>("cmdAbout"));
        settle();
        // The About dialog is found through the session's navigator.
        FormBase *about = f->app->session.navigator.dialog(DialogKind::About);
        QVERIFY(about && about->isVisible());
        QVERIFY(form->isVisible());
        // The unsaved edit survives opening About.
        QCOMPARE(control("Text8")->text(), QStringLiteral("3"));
    }

    // Back to the menu and in again: the dialog reads var.ini afresh.
    void reopenedFromTheMenuLoadsAfresh()
    {
        f->open();
        control("Text10")->setText(QStringLiteral("Perdu"));
        // "Perdu" is typed then dropped by leaving through Choisir, so it must not come back.
        click(control<QPushButton>("Command1"));
        settle();
        // var.ini is rewritten while the dialog is closed.
        f->install->writeVarIni({"[Var_prefa]", "xf_lay_prefa=Relu", "choi_mod_num_f=1"});
        // The menu's CmdChoixPrefa button opens the Prefab dialog again.
        click(f->app->find<QPushButton>(DialogKind::Menu, "CmdChoixPrefa"));
        settle();
        QVERIFY(f->form());
        QCOMPARE(control("Text10")->text(), QStringLiteral("Relu"));
        QVERIFY(checked("Image17"));
        // The reopened dialog starts on the first tab again.
        QCOMPARE(control<QTabWidget>("SSTab1")->currentIndex(), 0);
    }
};

// Unlike the variables test, this one needs widgets, hence the full main.
VELMOR_TEST_MAIN(TestPrefaForm)
#include "tst_prefaform.moc"
