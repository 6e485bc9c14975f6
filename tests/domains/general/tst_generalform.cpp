// The General dialog end to end, started as the add-on starts it (VGene):
// what it shows for the stored values, its tabs' captions, its field rules,
// the language choice, the program paths, what OK writes and what Enter and
// the menu button leave.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"
#include "domains/GoldenFiles.h"

#include "dialogs/Pictures.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/general/GeneralVariables.h"
#include "domains/general/LevelSymbols.h"
#include "lang/Language.h"
#include "app/Main.h"
#include "dialogs/Captions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace dialogtest;
using testsupport::ansiLines;
using testsupport::readBytes;

namespace {

const QStringList kAllLanguages{"FRA", "ENG", "DEU", "ITA"};

QByteArray geneFixture(const QString &name)
{
    return readBytes(testsupport::goldenPath(name));
}

} // namespace

class TestGeneralForm : public QObject
{
    Q_OBJECT

    Installation *install = nullptr;
    App *app = nullptr;
    FormBase *form = nullptr;

    QString installDir() const { return install->path(QStringLiteral("install")); }
    QString langDir() const { return install->path(QStringLiteral("install/Lang")); }

    // The installation's Lang folder holds the shipped files of these languages.
    void installLanguages(const QStringList &codes)
    {
        QVERIFY(QDir().mkpath(langDir()));
        for (const QString &code : codes) {
            for (const QString &name : {"VelmorMsg_" + code + ".txt", "VelmorMsg2_" + code + ".txt"})
                QVERIFY(QFile::copy(testsupport::sourcePath("data/lang/") + name, langDir() + "/" + name));
        }
    }

    // Start-up as the add-on runs it, with var.ini holding the General section given.
    FormBase *start(const QStringList &generalKeys = {}, const QStringList &languages = kAllLanguages)
    {
        installLanguages(languages);
        if (!generalKeys.isEmpty())
            install->writeVarIni(QStringList{"[Var_gene]"} + generalKeys);
        form = Main(app->session, QStringLiteral("VGene"));
        if (form)
            waitActive(form);
        return form;
    }

    template<typename T = QLineEdit> T *control(const QString &name)
    {
        return app->find<T>(DialogKind::General, name);
    }
    QTabWidget *tabs() { return control<QTabWidget>("SSTab1"); }
    QStringList tabTexts()
    {
        QStringList texts;
        for (int i = 0; i < tabs()->count(); ++i)
            texts << tabs()->tabText(i);
        return texts;
    }
    // Clicks the tab holding widget.
    void showTabOf(QWidget *widget)
    {
        QTabBar *bar = tabs()->tabBar();
        for (int i = 0; i < tabs()->count(); ++i) {
            if (tabs()->widget(i)->isAncestorOf(widget))
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        }
    }
    // Clicks into a field on its tab, types text and leaves the field with Tab.
    void typeAndLeave(QLineEdit *edit, const QString &text)
    {
        showTabOf(edit);
        click(edit);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Tab);
        settle();
    }
    void clickOK()
    {
        click(control<QPushButton>("cmdOK"));
        settle();
    }
    QStringList lispLines() { return testsupport::ansiFileLines(install->lispFile("VAR_GENE.LSP")); }
    QString varIni() { return testsupport::fromAnsi(readBytes(install->varIni())); }

private slots:
    void init()
    {
        install = new Installation;
        install->writeSettings(installDir(), install->varPath(), QStringLiteral("Default"));
        app = new App;
        form = nullptr;
    }
    void cleanup()
    {
        delete app;
        delete install;
    }

    // No var.ini: every default shows, the captions are the French labels,
    // and OK writes the General model's file byte for byte.
    void defaultsWithoutVarIni()
    {
        QVERIFY(start());
        QCOMPARE(form->objectName(), QStringLiteral("CGeneralForm"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Général"));
        QCOMPARE(tabTexts(), QStringList({"Début", "Style", "Texte/Niveau", "Bureau", "Divers", "Programmes"}));
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(ShownText(control<QPushButton>("Command7")->text()), QStringLiteral("Choisir"));
        QCOMPARE(ShownText(control<QPushButton>("cmdAbout")->text()), QStringLiteral("A propos"));
        QCOMPARE(ShownText(control<QPushButton>("cmdOK")->text()), QStringLiteral("OK"));
        QCOMPARE(ShownText(control<QPushButton>("CmdCancel")->text()), QStringLiteral("Annuler"));
        // Label 786 above both font columns and the dimension font.
        for (const char *heading : {"Label1", "Label19", "Label2"})
            QCOMPARE(ShownText(control<QLabel>(heading)->text()), QStringLiteral("Type de police"));
        QVERIFY(form->width() >= Twips(6510) && form->height() >= Twips(4320));
        QCOMPARE(form->minimumSize(), form->maximumSize());

        const QList<std::pair<const char *, const char *>> texts{
            {"Val0", "860"},     {"Val6", "0.7"},      {"Val9", "3.5"},     {"Text4", "3.5"},   {"Val4", "CADRE1"},
            {"Text1", "ROMANS"}, {"Text20", "ROMANS"}, {"Text26", "ROMANS"}, {"Text2", "ROMANS"}, {"Text32", "ARIAL"},
            {"Text16", "0"},     {"Text17", "99"},     {"Text15", ""},       {"Val20", "No de fax"}};
        for (const auto &[name, text] : texts)
            QCOMPARE(control(name)->text(), QString::fromUtf8(text));
        QVERIFY(control<QRadioButton>("Option1(1)")->isChecked());
        QVERIFY(control<QRadioButton>("Option2(0)")->isChecked());
        QVERIFY(control<QRadioButton>("Option4(4)")->isChecked());
        QVERIFY(control<QRadioButton>("Option5(0)")->isChecked());
        QVERIFY(!control<QCheckBox>("Check3")->isChecked());
        QVERIFY(control<QCheckBox>("Check1")->isChecked());
        QVERIFY(control<QCheckBox>("Check2")->isChecked());

        clickOK();
        QVERIFY(app->messages.shown.isEmpty());
        QCOMPARE(readBytes(install->lispFile("VAR_GENE.LSP")), geneFixture("VAR_GENE.LSP"));
        // var.ini as the General model writes it for its defaults.
        QTemporaryDir model;
        MainModule m = testsupport::moduleOn(model.path());
        DomainState defaults = StateFromValues(LoadVarGene(m));
        QVERIFY(SaveVarGene(m, defaults));
        QCOMPARE(readBytes(install->varIni()), readBytes(VarIniPath(m)));
        QCOMPARE(app->ending.count, 1);
    }

    // How stored option and check-box values show, and the line OK writes
    // for them unchanged (none at all for a group left without a selection).
    void storedChoices_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("group");   // the controls' common name start
        QTest::addColumn<QString>("checked"); // the one checked, empty: none
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("line"); // empty: no line for symbol
        QTest::newRow("unit 1.0") << "x_def_ounit=1.0" << "Option1(" << "Option1(1)" << "x_def_ounit"
                                  << "(setq x_def_ounit 1) ;L'unité par défaut de l'espace objet est le cm";
        QTest::newRow("unit 5") << "x_def_ounit=5" << "Option1(" << "" << "x_def_ounit" << "";
        QTest::newRow("paper unit 2") << "x_def_punit=2" << "Option2(" << "Option2(2)" << "x_def_punit"
                                      << "(setq x_def_punit 2) ;L'unité par défaut de l'espace papier est le m";
        QTest::newRow("chttt 9") << "x_chttt=9" << "Option4(" << "Option4(4)" << "x_chttt"
                                 << "(setq x_chttt 2) ;Commande Autocad aprés choix du style - Texte dynamique";
        QTest::newRow("chttt 0") << "x_chttt=0" << "Option4(" << "Option4(3)" << "x_chttt"
                                 << "(setq x_chttt 0) ;Commande Autocad aprés choix du style - Aucune";
        QTest::newRow("chtlay 1") << "x_chtlay=1" << "Check3" << "Check3" << "x_chtlay"
                                  << "(setq x_chtlay 1) ;Layers à utiliser après l'appel de la commande - Layers courant";
        QTest::newRow("profile 0") << "AffiProfil=0" << "Check2" << "" << "affiprofil"
                                   << "(setq affiprofil 0) ;Affichage du profil dessin - Inactif";
        QTest::newRow("ENG") << "x_lang=ENG" << "Option5(" << "Option5(1)" << "x_lang"
                             << "(setq x_lang \"ENG\") ;Langue anglais";
        QTest::newRow("eng") << "x_lang=eng" << "Option5(" << "Option5(0)" << "x_lang"
                             << "(setq x_lang \"FRA\");Langue français ";
    }
    void storedChoices()
    {
        QFETCH(QString, stored);
        QFETCH(QString, group);
        QFETCH(QString, checked);
        QFETCH(QString, symbol);
        QFETCH(QString, line);
        QVERIFY(start({stored}));
        const auto buttons = form->findChildren<QAbstractButton *>();
        int inGroup = 0;
        for (const QAbstractButton *button : buttons) {
            if (!button->objectName().startsWith(group))
                continue;
            ++inGroup;
            QVERIFY2(button->isChecked() == (button->objectName() == checked), qPrintable(button->objectName()));
        }
        QVERIFY(inGroup > 0);

        clickOK();
        const QStringList lines = testsupport::setqLines(lispLines(), symbol);
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
        if (line.isEmpty()) // the key keeps what it held
            QVERIFY(varIni().contains(stored + "\r\n"));
    }

    // The filled mark's field shows and writes color_niv_tr_el1, the hollow
    // mark's color_niv_tr_el2, although their order on screen is the reverse.
    void levelMarksKeepTheirKeys()
    {
        QVERIFY(start({"color_niv_tr_el1=5", "color_niv_tr_el2=6"}));
        QCOMPARE(control("Text35")->text(), QStringLiteral("5"));
        QCOMPARE(control("Text34")->text(), QStringLiteral("6"));
        clickOK();
        QCOMPARE(testsupport::setqLines(lispLines(), "color_niv_tr_el1"),
                 QStringList{"(setq color_niv_tr_el1 \"5\") ;Couleur de la marque pleine pour niveau en elev"});
        QCOMPARE(testsupport::setqLines(lispLines(), "color_niv_tr_el2"),
                 QStringList{"(setq color_niv_tr_el2 \"6\") ;Couleur de la marque vide pour niveau en elev"});
        QVERIFY(varIni().contains("color_niv_tr_el1=5\r\ncolor_niv_tr_el2=6\r\n"));
    }

    // What a field holds after the user leaves it.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("layer emptied") << "Val4" << "" << "CADRE";
        QTest::newRow("GC1 font emptied") << "Text1" << "" << "ARIAL";
        QTest::newRow("GC15 font emptied") << "Text26" << "" << "ARIAL";
        QTest::newRow("dimension font emptied") << "Text2" << "" << "ARIAL";
        QTest::newRow("zoom 1:10 above 255") << "Text5" << "300" << "1";
        QTest::newRow("zoom 1:500 above 255") << "Text10" << "300" << "6";
        QTest::newRow("frame colour above 256") << "Val2" << "300" << "255";
        QTest::newRow("frame colour 256") << "Val2" << "256" << "256";
        QTest::newRow("level colour above 256") << "Text39" << "256.5" << "255";
        QTest::newRow("negative slant") << "Val5" << "-10" << "-10";
        QTest::newRow("negative offset") << "Val3" << "-10" << "10";
        QTest::newRow("compression leading point") << "Val6" << ".5" << "0.5";
        QTest::newRow("height emptied") << "Val9" << "" << "3.5";
        QTest::newRow("office name emptied") << "Val15" << "" << "Nom du bureau";
        QTest::newRow("fax emptied") << "Val20" << "" << "No de fax";
        QTest::newRow("path emptied") << "Text11" << "" << "";
        QTest::newRow("path kept as typed") << "Text15" << "D:\\Outils\\x.exe" << "D:\\Outils\\x.exe";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QVERIFY(start());
        typeAndLeave(control(field), typed);
        QCOMPARE(control(field)->text(), result);
        QVERIFY(app->messages.shown.isEmpty());
    }

    // A text that is no number is rejected with the message and keeps the
    // focus; a stored one the user never touched goes back as stored.
    void rejectedNumber()
    {
        QVERIFY(start({"cadre_usery=abc"}));
        QCOMPARE(control("Val0")->text(), QStringLiteral("abc"));
        typeAndLeave(control("Val6"), QStringLiteral("x"));
        QCOMPARE(app->messages.shown.size(), 1);
        QCOMPARE(app->messages.shown[0].text, QStringLiteral("La valeur saisie n'est pas un nombre."));
        QVERIFY(control("Val6")->hasFocus());
        control("Val6")->setText(QStringLiteral("0.8"));
        clickOK();
        QCOMPARE(testsupport::setqLines(lispLines(), "cadre_usery"),
                 QStringList{"(setq cadre_usery abc) ;Largeur du cadre users"});
        QCOMPARE(testsupport::setqLines(lispLines(), "x_compress"),
                 QStringList{"(setq x_compress 0.8) ;Compression des styles de texte"});
    }

    // Leaving a rejected field for another tab: after the message the user
    // is back in the field, on its tab.
    void rejectedFieldBringsItsTabBack()
    {
        QVERIFY(start());
        QLineEdit *compression = control("Val6");
        showTabOf(compression);
        click(compression);
        compression->setText(QStringLiteral("x"));
        QTabBar *bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(3).center());
        settle();
        QCOMPARE(app->messages.shown.size(), 1);
        QCOMPARE(tabs()->currentIndex(), 2);
        QVERIFY(compression->isVisible());
        QVERIFY(compression->hasFocus());
    }

    // The range of free bar marks: low below high, within 0 and 99.
    void orderedPair_data()
    {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<bool>("leaveLow"); // false: the high field is left
        QTest::addColumn<QString>("lowAfter");
        QTest::addColumn<QString>("highAfter");
        QTest::newRow("equal, leave low") << "5" << "5" << true << "4" << "5";
        QTest::newRow("equal, leave high") << "5" << "5" << false << "5" << "6";
        QTest::newRow("ordered, leave low") << "5" << "10" << true << "5" << "10";
        QTest::newRow("ordered, leave high") << "5" << "10" << false << "5" << "10";
        QTest::newRow("high emptied") << "10" << "" << false << "10" << "11";
        QTest::newRow("low above bound") << "150" << "99" << true << "98" << "99";
        QTest::newRow("low above bound and high") << "150" << "50" << true << "49" << "50";
    }
    void orderedPair()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(bool, leaveLow);
        QFETCH(QString, lowAfter);
        QFETCH(QString, highAfter);
        QVERIFY(start());
        QLineEdit *lowField = control("Text16");
        QLineEdit *highField = control("Text17");
        lowField->setText(low);
        highField->setText(high);
        typeAndLeave(leaveLow ? lowField : highField, leaveLow ? low : high);
        QCOMPARE(lowField->text(), lowAfter);
        QCOMPARE(highField->text(), highAfter);
    }

    // The opening captions the tabs in the designed order, each change of the
    // current tab relabelling that tab, and ends on tab 0.
    void openingCaptionOrder()
    {
        QList<int> asked;
        app->session.legendObserver = [&asked](int n) {
            if (n < 2920) // the accessible names' labels are not captions
                asked << n;
        };
        QVERIFY(start());
        const QList<int> tab0{775, 780, 781, 776, 777, 778, 779, 532, 783, 782, 774};
        const QList<int> expected = QList<int>{520, 713, 300, 715, 737}
                                    + QList<int>{788, 786, 786, 789, 784, 787, 785, 786, 730}
                                    + QList<int>{738, 742, 743, 744, 745, 747, 748, 746, 362, 1999, 785, 785, 2005, 294,
                                                 2003, 2004, 2001}
                                    + QList<int>{749, 635, 750, 751, 752, 753, 2002}
                                    + QList<int>{757, 758, 760, 759, 761, 763, 764, 766, 765, 754, 762, 740}
                                    + QList<int>{767, 768, 769, 770, 771, 773, 772, 741} + tab0 + tab0;
        QCOMPARE(asked, expected);
        // Outside the visible area, relabelled with tab 1; the others keep their design text.
        QCOMPARE(ShownText(control<QLabel>("Label7")->text()), QStringLiteral("Texte cotations"));
        QCOMPARE(ShownText(control<QLabel>("Label17")->text()), QStringLiteral("Couleur"));
        QCOMPARE(ShownText(control<QLabel>("Label20")->text()), QStringLiteral("Variable pour config SavAccroOBJ1"));
        QCOMPARE(ShownText(control<QRadioButton>("Option1(0)")->text()), QStringLiteral("mm"));
        QCOMPARE(ShownText(control<QLabel>("Txt14")->text()), QStringLiteral("GC15"));
    }

    // A tab's captions come from the labels when it becomes current; its
    // fields, selections and check boxes stay as they are.
    void tabChangeRelabelsThatTab()
    {
        QVERIFY(start({"x_adresse_bureau=Rue du Port 3", "x_chtlay=1"}));
        app->m.m_sLang = QStringLiteral("ENG");
        LoadLanguage(app->m, LanguageDirectory(app->m));
        tabs()->setCurrentIndex(3);
        QCOMPARE(ShownText(control<QLabel>("Label3")->text()), QStringLiteral("Address"));
        QCOMPARE(ShownText(control<QLabel>("Label4")->text()), QStringLiteral("Town"));
        QCOMPARE(control("Val16")->text(), QStringLiteral("Rue du Port 3"));
        QCOMPARE(ShownText(control<QLabel>("Txt2")->text()), QStringLiteral("Nom du calque")); // tab 0 not shown again yet
        tabs()->setCurrentIndex(1);
        tabs()->setCurrentIndex(0);
        QCOMPARE(ShownText(control<QLabel>("Txt2")->text()), QStringLiteral("Layer name"));
        QCOMPARE(control("Val16")->text(), QStringLiteral("Rue du Port 3"));
        QVERIFY(control<QCheckBox>("Check3")->isChecked());
        QCOMPARE(tabs()->tabText(3), QStringLiteral("Bureau")); // tab captions change only with the language choice
    }

    // Outside the visible area: never shown, loaded values carried to OK
    // without a rule; the default button there does nothing.
    void controlsOutsideTheVisibleArea()
    {
        QVERIFY(start({"x_ht_gcc=abc", "x_color_gcc=300", "osmocfg1=17", "osmocfg2=-2"}));
        for (const char *name : {"Text4", "Text19", "Text27", "Text28", "Text3", "Command8", "Command9", "Label7"}) {
            QWidget *widget = control<QWidget>(name);
            QVERIFY2(widget && !widget->isVisible(), name);
        }
        QVERIFY(control<QPushButton>("Command9")->isDefault());
        for (int tab = 0; tab < 6; ++tab)
            tabs()->setCurrentIndex(tab);
        clickOK();
        QCOMPARE(testsupport::setqLines(lispLines(), "x_ht_gcc"), QStringList{"(setq x_ht_gcc abc) ;Hauteur du style GCC"});
        QCOMPARE(testsupport::setqLines(lispLines(), "x_color_gcc"),
                 QStringList{"(setq x_color_gcc 300) ;Couleur du style GCC"});
        QCOMPARE(testsupport::setqLines(lispLines(), "osmocfg1"),
                 QStringList{"(setq osmocfg1 17) ;Valeur de sauvegarde pour cfg accorchobj 1"});
        QCOMPARE(testsupport::setqLines(lispLines(), "osmocfg2"),
                 QStringList{"(setq osmocfg2 -2) ;Valeur de sauvegarde pour cfg accorchobj 2"});
    }

    // Enter in a field runs nothing: the default button lies outside the
    // visible area and does nothing.
    void enterInAFieldRunsNothing()
    {
        QVERIFY(start({"cadre_layer=Perso"}));
        const QByteArray before = readBytes(install->varIni());
        QLineEdit *layer = control("Val4");
        layer->setFocus(Qt::OtherFocusReason);
        layer->setText(QStringLiteral("Edited"));
        QTest::keyClick(layer, Qt::Key_Return);
        settle();
        QVERIFY(!app->ending.ended());
        QVERIFY(app->session.navigator.dialog(DialogKind::General));
        QCOMPARE(layer->text(), QStringLiteral("Edited"));
        QVERIFY(layer->hasFocus());
        QVERIFY(app->messages.shown.isEmpty());
        QVERIFY(!QFile::exists(install->lispFile("VAR_GENE.LSP")));
        QCOMPARE(readBytes(install->varIni()), before);
    }

    // The menu button drops the edits; the dialog opened again from the menu
    // shows the values read at start-up.
    void menuThenReopenShowsTheStartupValues()
    {
        QVERIFY(start({"cadre_layer=Perso", "x_def_punit=1"}));
        control("Val4")->setText(QStringLiteral("Edited"));
        click(control<QRadioButton>("Option2(2)"));
        click(control<QPushButton>("Command7"));
        settle();
        QVERIFY(!app->session.navigator.dialog(DialogKind::General));
        QPushButton *general = app->find<QPushButton>(DialogKind::Menu, "CmdChoixGeneral");
        QVERIFY(general && general->isEnabled());
        click(general);
        settle();
        QCOMPARE(control("Val4")->text(), QStringLiteral("Perso"));
        QVERIFY(control<QRadioButton>("Option2(1)")->isChecked());
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(!app->ending.ended());
        QVERIFY(!QFile::exists(install->lispFile("VAR_GENE.LSP")));
    }

    // About opens over the dialog, which stays open with its edits.
    void aboutOverTheDialog()
    {
        QVERIFY(start());
        control("Val4")->setText(QStringLiteral("Edited"));
        click(control<QPushButton>("cmdAbout"));
        settle();
        QVERIFY(app->session.navigator.dialog(DialogKind::About));
        QVERIFY(form->isVisible());
        QCOMPARE(control("Val4")->text(), QStringLiteral("Edited"));
        QVERIFY(!app->ending.ended());
    }

    // An option is offered when the installation has its language's labels.
    void languagesOffered_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::newRow("all four") << kAllLanguages << QList<bool>{true, true, true, true};
        QTest::newRow("French only") << QStringList{"FRA"} << QList<bool>{true, false, false, false};
        QTest::newRow("French and German") << QStringList{"FRA", "DEU"} << QList<bool>{true, false, true, false};
    }
    void languagesOffered()
    {
        QFETCH(QStringList, installed);
        QFETCH(QList<bool>, enabled);
        QVERIFY(start({"x_lang=ITA"}, installed));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(control<QRadioButton>(QStringLiteral("Option5(%1)").arg(i))->isEnabled(), enabled[i]);
        // The stored language stays selected, offered or not, and is not a choice.
        QVERIFY(control<QRadioButton>("Option5(3)")->isChecked());
        QCOMPARE(tabs()->currentIndex(), 0);
    }

    // Choosing French over a stored English: the language code, the labels,
    // the window and its tabs change at once; nothing else does, and nothing
    // is written before OK. A French file that cannot be read leaves the
    // labels as they were, and the choice still stands.
    void languageChoice_data()
    {
        QTest::addColumn<bool>("frenchReadable");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tabCaptions");
        QTest::newRow("French file present")
            << true << "Général" << QStringList{"Début", "Style", "Texte", "Bureau", "Divers", "Programmes"};
        QTest::newRow("French file unreadable")
            << false << "General" << QStringList{"Start", "Style", "Text", "Office", "Other", "Programs"};
    }
    void languageChoice()
    {
        QFETCH(bool, frenchReadable);
        QFETCH(QString, title);
        QFETCH(QStringList, tabCaptions);
        const QStringList stored{"x_lang=ENG", "x_ht_gc1=abc", "x_def_ounit=2", "affilogoZKT=0"};
        if (frenchReadable) {
            QVERIFY(start(stored, {"FRA", "ENG"}));
        } else {
            installLanguages({"ENG"});
            QVERIFY(testsupport::writeBytes(langDir() + "/VelmorMsg_FRA.txt", QByteArray()));
            QVERIFY(start(stored, {}));
        }
        QCOMPARE(form->windowTitle(), QStringLiteral("General"));
        QVERIFY(control<QRadioButton>("Option5(1)")->isChecked());
        const QByteArray iniBefore = readBytes(install->varIni());
        control("Val15")->setText(QStringLiteral("Bureau Dupont"));

        tabs()->setCurrentIndex(4);
        click(control<QRadioButton>("Option5(0)"));
        settle();
        QCOMPARE(app->m.m_sLang, QStringLiteral("FRA"));
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(tabTexts(), tabCaptions);
        QCOMPARE(tabs()->currentIndex(), 4);
        QCOMPARE(ShownText(control<QPushButton>("cmdOK")->text()), QStringLiteral("OK"));
        QCOMPARE(ShownText(control<QPushButton>("CmdCancel")->text()), frenchReadable ? "Annuler" : "Cancel");
        // The fields, selections and check boxes as they were; no rule ran.
        QVERIFY(control<QRadioButton>("Option5(0)")->isChecked());
        QCOMPARE(control("Val7")->text(), QStringLiteral("abc"));
        QCOMPARE(control("Val15")->text(), QStringLiteral("Bureau Dupont"));
        QVERIFY(control<QRadioButton>("Option1(2)")->isChecked());
        QVERIFY(!control<QCheckBox>("Check1")->isChecked());
        QVERIFY(app->messages.shown.isEmpty());
        QCOMPARE(readBytes(install->varIni()), iniBefore);
        QVERIFY(!QFile::exists(install->lispFile("VAR_GENE.LSP")));

        clickOK();
        QCOMPARE(testsupport::setqLines(lispLines(), "x_lang"), QStringList{"(setq x_lang \"FRA\");Langue français "});
        QVERIFY(varIni().contains("x_lang=FRA\r\n"));
        QCOMPARE(testsupport::setqLines(lispLines(), "x_nom_bureau"),
                 QStringList{"(setq x_nom_bureau \"Bureau Dupont\") ;Nom de votre bureau"});
    }

    // The choice lasts for the run: the menu and the dialog opened again
    // come in the chosen language, which the dialog shows selected.
    void languageChoiceLastsForTheRun()
    {
        QVERIFY(start());
        tabs()->setCurrentIndex(4);
        click(control<QRadioButton>("Option5(2)"));
        settle();
        QCOMPARE(form->windowTitle(), QStringLiteral("Allgemein"));
        click(control<QPushButton>("Command7"));
        settle();
        QCOMPARE(ShownText(app->find<QPushButton>(DialogKind::Menu, "CmdChoixQuitter")->text()), QStringLiteral("Beenden"));
        click(app->find<QPushButton>(DialogKind::Menu, "CmdChoixGeneral"));
        settle();
        QVERIFY(control<QRadioButton>("Option5(2)")->isChecked());
        QCOMPARE(tabs()->tabText(2), QStringLiteral("Text/Höhenkote"));
        QCOMPARE(tabs()->currentIndex(), 0);
        QVERIFY(!QFile::exists(install->varIni()));
    }

    // A program button opens the file dialog on the field's file, with its
    // title and the program filters; a chosen file replaces the field's text,
    // a cancelled dialog changes nothing.
    void programPath_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("Explorer chosen") << "Command1" << "Text11" << "C:\\WINNT\\EXPLORER.EXE"
                                         << "Choisir l'Explorateur" << "/opt/tools/explorer.exe"
                                         << QDir::toNativeSeparators("/opt/tools/explorer.exe");
        QTest::newRow("Explorer cancelled") << "Command1" << "Text11" << "C:\\WINNT\\EXPLORER.EXE"
                                            << "Choisir l'Explorateur" << "" << "C:\\WINNT\\EXPLORER.EXE";
        QTest::newRow("Acrobat chosen") << "Command6" << "Text18" << "C:\\PROGRAM FILES\\ADOBE\\ACROBAT\\READER.EXE"
                                        << "Choisir Acrobat Reader" << "/opt/a b/reader"
                                        << QDir::toNativeSeparators("/opt/a b/reader");
        QTest::newRow("personal cancelled") << "Command5" << "Text15" << "" << "Choisir le programme personnel" << ""
                                            << "";
    }
    void programPath()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, title);
        QFETCH(QString, answer);
        QFETCH(QString, after);
        QVERIFY(start());
        QCOMPARE(control(field)->text(), before);
        app->openFile.answers << answer;
        tabs()->setCurrentIndex(5);
        click(control<QPushButton>(button));
        settle();
        QCOMPARE(app->openFile.titles, QStringList{title});
        QCOMPARE(app->openFile.startNames, QStringList{before});
        const QStringList programFilters{"Programmes (*.exe *.com *.bat)", "Tous les fichiers (*)"};
        QCOMPARE(app->openFile.filterLists, QList<QStringList>{programFilters});
        QCOMPARE(app->openFile.selectedFilters, QList<int>{0});
        QCOMPARE(control(field)->text(), after);
        QVERIFY(app->messages.shown.isEmpty());

        clickOK();
        const QString key = GeneralDomain().vars[GeneralDomain().indexOfControl(field)].iniKey();
        QVERIFY2(varIni().contains(key + "=" + after + "\r\n"), qPrintable(key));
    }

    // Every control the user acts on has a name a screen reader can say.
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("layer") << "Val4" << "Nom du calque";
        QTest::newRow("frame length") << "Val1" << "Dimension [user] en mm., Longueur du cadre";
        QTest::newRow("zoom colour") << "Text8" << "Couleurs des zmults, 1:100";
        QTest::newRow("style height") << "Val11" << "GC5, Hauteur des styles (mm papier)";
        QTest::newRow("style font") << "Text26" << "GC15, Type de police";
        QTest::newRow("level colour") << "Text35" << "Niveau en élévation, marque pleine, Couleur";
        QTest::newRow("level picture") << "Picture1(4)" << "Niveau en élévation, marque vide";
        QTest::newRow("postcode") << "Val17" << "Localité, Code postal";
        QTest::newRow("range high") << "Text17" << "Recherche du premier numéro de position libre entre, et";
        QTest::newRow("path") << "Text18" << "Acrobat Reader";
        // The two unit groups lie in one frame: each option says its own group.
        QTest::newRow("model space unit") << "Option1(0)" << "Unité dans l'espace objet, mm";
        QTest::newRow("paper space unit") << "Option2(2)" << "Unité dans l'espace papier, m";
    }
    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QVERIFY(start());
        QCOMPARE(this->control<QWidget>(control)->accessibleName(), name);
    }
    void noControlWithoutAName()
    {
        QVERIFY(start());
        QWidget *outside = control<QWidget>("Outside");
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (w->isHidden() || outside->isAncestorOf(w))
                continue;
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<PictureBox *>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                QVERIFY2(!button->text().isEmpty(), qPrintable(w->objectName()));
        }
    }

    // A refused value is named by its field's caption, as the user knows it.
    void refusalNamesTheFieldByItsCaption()
    {
        QVERIFY(start());
        control("Val4")->setText(QStringLiteral("CADRE\u4e2d"));
        clickOK();
        QCOMPARE(app->messages.shown.size(), 1);
        const QString text = app->messages.shown[0].text;
        QVERIFY2(text.contains(QStringLiteral("Nom du calque")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("cadre_layer")), qPrintable(text));
        QVERIFY(form->isVisible());
    }

    // The level symbols: filled ones are filled, the elevation marks twice as
    // wide, and a larger scale draws the same picture with finer detail.
    void levelSymbols()
    {
        auto ink = [](LevelSymbol symbol, int height) {
            const int width = IsWideLevelSymbol(symbol) ? 2 * height : height;
            QImage image(width, height, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            PaintLevelSymbol(p, QRectF(0, 0, width, height), symbol);
            p.end();
            qreal dark = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    dark += 1 - qGray(image.pixel(x, y)) / 255.0;
            }
            return dark / (width * height); // share of the area inked
        };
        QVERIFY(ink(LevelSymbol::SectionFilled, 32) > 2 * ink(LevelSymbol::SectionEmpty, 32));
        QVERIFY(ink(LevelSymbol::ElevationFilled, 32) > ink(LevelSymbol::ElevationHollow, 32));
        for (int s = 0; s < kLevelSymbolCount; ++s) {
            const auto symbol = LevelSymbol(s);
            QVERIFY(ink(symbol, 16) > 0.02);
            // The same drawing at twice the size: about the same share inked.
            QVERIFY(qAbs(ink(symbol, 64) - ink(symbol, 32)) < 0.5 * ink(symbol, 32));
        }
        QVERIFY(start());
        QCOMPARE(control<QWidget>("Picture1(5)")->width(), 2 * control<QWidget>("Picture1(3)")->width());
    }
};

VELMOR_TEST_MAIN(TestGeneralForm)
#include "tst_generalform.moc"
