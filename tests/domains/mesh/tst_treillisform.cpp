// The Mesh dialog end to end: captions in the user's language, what it shows
// for the stored values, the mesh type kept unseen, the check box outside the
// visible area, and what OK and Enter write.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"
#include "domains/GoldenFiles.h"
#include "dialogs/Captions.h"


#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace dialogtest;
using testsupport::ansiLines;
using testsupport::readBytes;

namespace {

// Expected ch_artec line for a type from 0 to 9; indices 5 and 8 share the same comment.
QString meshLine(int type)
{
    static const char *const comments[] = {
        "Utilise le type Artec standard", "Utilise le type Artec plus", "Utilise le type Forwa",
        "Utilise le type Bimatte",        "Utilise le type Static",     "Utilise le type Artec 500",
        "Utilise le type Topar-M",        "Utilise le type ATM",        "Utilise le type Artec 500",
        "Utilise les anciennes versions",
    };
    return QStringLiteral("(setq ch_artec %1) ;%2").arg(type).arg(comments[type]);
}

// The exact lines written for the orientation, layer and dimensions keys, compared whole.
const QString kOrientation0 = QStringLiteral("(setq choi_mod_tnum 0) ;Orientation du numéro de la pastille - Normale");
const QString kOrientation1 =
    QStringLiteral("(setq choi_mod_tnum 1) ;Orientation du numéro de la pastille - Horizontale");
const QString kInf = QStringLiteral("(setq layere \"Inf\") ;Nappe de treillis choisie pour le pose des plaques");
const QString kSup = QStringLiteral("(setq layere \"Sup\") ;Nappe de treillis choisie pour le pose des plaques");
const QString kActive = QStringLiteral("(setq cotat_tr 1) ;Cotation entre plaque - Active");
const QString kInactive = QStringLiteral("(setq cotat_tr 0) ;Cotation entre plaque - Inactive");

} // namespace

class TestTreillisForm : public QObject
{
    Q_OBJECT

    DomainDialog *f = nullptr;

    // Looks up a named control of the dialog; line edits are the default type because most fields
    // are Text controls.
    template<typename T = QLineEdit> T *control(const char *name)
    {
        return f->control<T>(QLatin1String(name));
    }
    QAbstractButton *button(const QString &name) { return control<QAbstractButton>(name.toLatin1()); }

private slots:
    // Each test opens its own dialog on the mesh kind, so choices and written files do not carry
    // over between tests.
    void init() { f = new DomainDialog(DialogKind::Mesh, QStringLiteral("VAR_TREI.LSP")); }
    void cleanup() { delete f; }

    // Every caption from the labels of the user's language, labels of the
    // block files included; a fixed window that opens on its first tab.
    void captions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected"); // title, tabs 0 to 3, Option12, Check1, Command1
        QTest::newRow("FRA") << "FRA"
                             << QStringList{"Treillis",          "Pastille", "Recouvrement", "Marque", "Générale",
                                            "Anciennes versions", "Cotation entre plaques lors de la pose par champ",
                                            "Choisir"};
        QTest::newRow("DEU") << "DEU"
                             << QStringList{"Matten",         "Positionskreis", "Übergreifung", "Marke", "Allgemein",
                                            "Alte Versionen", "Bemaßung zwischen Matten beim Verlegen nach Feld",
                                            "Menü"};
    }
    void captions()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // The language is chosen before open so every caption comes from that language's labels.
        f->useLanguage(language.toLatin1());
        FormBase *mesh = f->open();
        auto *tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        const QStringList shown{mesh->windowTitle(),
                                tabs->tabText(0),
                                tabs->tabText(1),
                                tabs->tabText(2),
                                tabs->tabText(3),
                                ShownText(control<QRadioButton>("Option12")->text()),
                                ShownText(control<QCheckBox>("Check1")->text()),
                                ShownText(control<QPushButton>("Command1")->text())};
        QCOMPARE(shown, expected);
        QVERIFY(control<QPushButton>("cmdOK")->isDefault());
        // Equal minimum and maximum sizes make the window fixed.
        QCOMPARE(mesh->minimumSize(), mesh->maximumSize());
        QVERIFY(!(mesh->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Every control the user acts on has a name for screen readers.
        QCOMPARE(unnamedControls(mesh), QStringList());
        // The accessible name of a field follows the language as well.
        QCOMPARE(control("Text1")->accessibleName(), language == "FRA" ? "Transversal [cm]" : "Quer [cm]");
    }

    // A tab's controls are relabelled whenever it becomes current: after a
    // change of language, only the tabs shown since carry the new texts.
    void tabRelabelledWhenCurrent()
    {
        f->open();
        // The language changes after the dialog is open, so nothing is relabelled until a tab
        // becomes current.
        f->useLanguage("ENG");
        control<QTabWidget>("SSTab1")->setCurrentIndex(2);
        // Tab 2 became current after the change, so its option now reads in English.
        QCOMPARE(ShownText(control<QRadioButton>("Option11")->text()), QStringLiteral("Standard mesh"));
        // Option4 lives on tab 3, not shown since the change, so it keeps its French text.
        QCOMPARE(ShownText(control<QRadioButton>("Option4")->text()), QStringLiteral("Supérieure"));
        control<QTabWidget>("SSTab1")->setCurrentIndex(0);
        // Returning to tab 0 relabels it too.
        QCOMPARE(control<QGroupBox>("Cadre2")->title(), QStringLiteral("Orientation"));
        QCOMPARE(ShownText(control<QLabel>("Label1(1)")->text()), QStringLiteral("Vertical"));
        QCOMPARE(control("Text3")->accessibleName(), QStringLiteral("Insertion factor"));
    }

    // No var.ini: the defaults shown, and OK writes the model's file byte for
    // byte, the stored type 5 kept before the chosen 8, which var.ini keeps.
    void defaultsWithoutVarIni()
    {
        f->open();
        QVERIFY(button("Image1")->isChecked());
        QVERIFY(!button("Image2")->isChecked());
        QVERIFY(button("Option11")->isChecked());
        QVERIFY(button("Option3")->isChecked());
        QVERIFY(control<QCheckBox>("Check1")->isChecked());
        QCOMPARE(control("Text1")->text(), QStringLiteral("30"));
        QCOMPARE(control("Text2")->text(), QStringLiteral("50"));
        QCOMPARE(control("Text3")->text(), QStringLiteral("1"));

        f->pressOK();
        // Both files must match the reference files byte for byte, line endings and encoding
        // included.
        QCOMPARE(readBytes(f->install->lispFile("VAR_TREI.LSP")), readBytes(testsupport::goldenPath("VAR_TREI.LSP")));
        QCOMPARE(readBytes(f->install->varIni()),
                 readBytes(testsupport::goldenPath("Var_Treil.ini")));
        // OK ends the dialog exactly once and shows no message.
        QCOMPARE(f->app->ending.count, 1);
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // What a stored value selects, and what OK writes back for it untouched.
    void storedValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected"); // the control showing it
        QTest::addColumn<QStringList>("lines"); // the lines written for its key, in order
        QTest::addColumn<QString>("iniLine");

        // A hidden type shows as the type 8 option, yet is written before it; var.ini keeps only
        // 8.
        QTest::newRow("hidden type 3") << "ch_artec=3" << "Option11" << QStringList{meshLine(3), meshLine(8)}
                                       << "ch_artec=8";
        QTest::newRow("hidden type 0") << "ch_artec=0" << "Option11" << QStringList{meshLine(0), meshLine(8)}
                                       << "ch_artec=8";
        QTest::newRow("type 9") << "ch_artec=9" << "Option12" << QStringList{meshLine(9)} << "ch_artec=9";
        // 12 is outside the known types and falls back to 8.
        QTest::newRow("unknown type") << "ch_artec=12" << "Option11" << QStringList{meshLine(8)} << "ch_artec=8";
        QTest::newRow("layer in other case") << "layere=inf" << "Option3" << QStringList{kInf} << "layere=Inf";
        QTest::newRow("upper layer") << "layere=Sup" << "Option4" << QStringList{kSup} << "layere=Sup";
        QTest::newRow("other layer text") << "layere=x" << "Option4" << QStringList{kSup} << "layere=Sup";
        QTest::newRow("turned number") << "choi_mod_tnum=5" << "Image2" << QStringList{kOrientation1}
                                       << "choi_mod_tnum=1";
        QTest::newRow("orientation no number") << "choi_mod_tnum=abc" << "Image1" << QStringList{kOrientation0}
                                               << "choi_mod_tnum=0";
        // An empty selection means no button is expected checked; for the dimensions key it means
        // the check box is off.
        QTest::newRow("dimensions off") << "cotat_tr=0" << "" << QStringList{kInactive} << "cotat_tr=0";
        QTest::newRow("dimensions other number") << "cotat_tr=2" << "Check1" << QStringList{kActive} << "cotat_tr=1";
        QTest::newRow("dimensions no number") << "cotat_tr=abc" << "Check1" << QStringList{kActive} << "cotat_tr=1";
    }
    void storedValues()
    {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        QFETCH(QStringList, lines);
        QFETCH(QString, iniLine);
        f->install->writeVarIni({"[Var_treil]", stored});
        f->open();
        if (!selected.isEmpty())
            QVERIFY(button(selected)->isChecked());
        // The check box is never seen, whatever it carries.
        QVERIFY(!control<QCheckBox>("Check1")->isVisibleTo(f->app->session.navigator.dialog(DialogKind::Mesh)));
        // Only dimensions rows check the box's state: on exactly when a selected control is named.
        if (stored.startsWith("cotat_tr"))
            QCOMPARE(control<QCheckBox>("Check1")->isChecked(), !selected.isEmpty());

        f->pressOK();
        const QString key = stored.section('=', 0, 0);
        QCOMPARE(testsupport::setqLines(f->lispLines(), key), lines);
        // The CRLF suffix makes the match cover the whole value, so "ch_artec=8" would not match
        // "ch_artec=80"; on failure the full ini text is printed.
        QVERIFY2(f->iniText().contains(iniLine + "\r\n"), qPrintable(f->iniText()));
    }

    // The user's choices are written; a stored hidden type still goes first.
    void choicesWritten()
    {
        // Type 2 is a hidden type, so its line must still precede the user's choice.
        f->install->writeVarIni({"[Var_treil]", "ch_artec=2", "layere=Inf", "choi_mod_tnum=0"});
        f->open();
        // Each button is clicked with its own tab current, as a user would.
        control<QTabWidget>("SSTab1")->setCurrentIndex(0);
        click(button("Image2"));
        QVERIFY(button("Image2")->isChecked() && !button("Image1")->isChecked());
        control<QTabWidget>("SSTab1")->setCurrentIndex(2);
        click(button("Option12"));
        control<QTabWidget>("SSTab1")->setCurrentIndex(3);
        click(button("Option4"));
        f->pressOK();
        const QStringList lisp = f->lispLines();
        // Seven keys plus the hidden type make eight lines: orientation first, the two ch_artec
        // lines at 4 and 5, the layer at 6.
        QCOMPARE(lisp.size(), 8);
        QCOMPARE(lisp[0], kOrientation1);
        QCOMPARE(testsupport::setqLines(lisp, "ch_artec"), (QStringList{meshLine(2), meshLine(9)}));
        QCOMPARE(lisp[6], kSup);
        QVERIFY(f->iniText().contains("ch_artec=9\r\n"));
        QVERIFY(f->iniText().contains("layere=Sup\r\n"));
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // An emptied field takes its default again.
        QTest::newRow("across emptied") << "Text1" << "" << "30";
        QTest::newRow("along emptied") << "Text2" << "" << "50";
        QTest::newRow("factor emptied") << "Text3" << "" << "1";
        // A leading point gains a zero, so ".5" becomes "0.5".
        QTest::newRow("leading point") << "Text3" << ".5" << "0.5";
        // The sign is dropped: "-25" leaves as "25".
        QTest::newRow("negative") << "Text1" << "-25" << "25";
        // These fields have no upper bound, so 300 stays.
        QTest::newRow("no bound") << "Text2" << "300" << "300";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        f->open();
        QCOMPARE(f->typeAndLeave(field, typed)->text(), result);
        // None of these corrections shows a message.
        QVERIFY(f->app->messages.shown.isEmpty());
    }

    // Enter in a field activates OK, the default button, which first applies
    // the rule of the field left with it.
    void enterInAFieldWrites()
    {
        f->open();
        // Tab 1 holds the overlap fields, Text2 among them.
        control<QTabWidget>("SSTab1")->setCurrentIndex(1);
        QLineEdit *along = control("Text2");
        along->setFocus(Qt::OtherFocusReason);
        // setText bypasses typing, so the field's rule runs only when OK takes over from the
        // field.
        along->setText(QStringLiteral("-60"));
        QTest::keyClick(along, Qt::Key_Return);
        // settle lets the queued events from the key press run before the checks.
        settle();
        QCOMPARE(f->app->ending.count, 1);
        // OK applied the field's rule first, so the written value is 60, not -60.
        QVERIFY(f->lispLines().contains("(setq rec_min_long 60) ;Recouvrement minimum entre plaques longitudinalement"));
        QVERIFY(f->iniText().contains("rec_min_long=60\r\n"));
    }
};

VELMOR_TEST_MAIN(TestTreillisForm)
#include "tst_treillisform.moc"
