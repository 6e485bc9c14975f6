// The Steel dialog end to end: what it shows for the stored values, its check
// box, its field rules, what OK writes and what a failed save leaves, and the
// ways out after a rejection.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"
#include "domains/GoldenFiles.h"

#include "dialogs/DomainForm.h"
#include "lang/Language.h"
#include "dialogs/Captions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

using namespace dialogtest;
using testsupport::ansiLines;
using testsupport::goldenPath;
using testsupport::readBytes;

namespace {


// The real message box, closed with Enter once it is up, as a user would.
class EnterClosesMessages : public QtMessages
{
public:
    void show(QWidget *parent, const QString &text, const QString &title, Icon icon) override
    {
        QTimer::singleShot(0, [] { pressEnterOnTheBox(); });
        QtMessages::show(parent, text, title, icon);
        ++closed;
    }
    int closed = 0;

private:
    static void pressEnterOnTheBox()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isActiveWindow()) {
            QTimer::singleShot(20, [] { pressEnterOnTheBox(); });
            return;
        }
        QTest::keyClick(box, Qt::Key_Return);
    }
};

} // namespace

class TestMetalForm : public QObject
{
    Q_OBJECT

    Installation *install = nullptr;
    App *app = nullptr;

    FormBase *open() { return app->open(DialogKind::Steel); }
    template<typename T = QLineEdit> T *control(const char *name)
    {
        return app->find<T>(DialogKind::Steel, QLatin1String(name));
    }
    QString lisp() { return testsupport::fromAnsi(readBytes(install->lispFile("VAR_MET.LSP"))); }

private slots:
    void init()
    {
        install = new Installation;
        app = new App;
        ReadInstallSettings(app->m);
        LoadLanguage(app->m, LanguageDirectory(app->m));
    }
    void cleanup()
    {
        delete app;
        delete install;
    }

    void captions()
    {
        FormBase *steel = open();
        QCOMPARE(steel->windowTitle(), QStringLiteral("Métal"));
        QCOMPARE(control<QTabWidget>("SSTab1")->count(), 1);
        QCOMPARE(control<QTabWidget>("SSTab1")->tabText(0), QStringLiteral("Général"));
        QCOMPARE(ShownText(control<QLabel>("Label1(1)")->text()), QStringLiteral("Profilé"));
        QCOMPARE(ShownText(control<QLabel>("Label1(0)")->text()), QStringLiteral("Axes"));
        QCOMPARE(ShownText(control<QLabel>("Label1(2)")->text()), QStringLiteral("Trait vu"));
        QCOMPARE(ShownText(control<QLabel>("Label1(3)")->text()), QStringLiteral("Trait caché"));
        QCOMPARE(control<QGroupBox>("Frame1(1)")->title(), QStringLiteral("Couche"));
        QCOMPARE(control<QGroupBox>("Frame1(2)")->title(), QStringLiteral("Couleur"));
        QCOMPARE(control<QGroupBox>("Frame1(0)")->title(), QStringLiteral("Type ligne"));
        QCOMPARE(ShownText(control<QCheckBox>("Check1")->text()), QStringLiteral("Forcer les couleurs de la couche profilé"));
        QCOMPARE(ShownText(control<QPushButton>("Command1")->text()), QStringLiteral("Choisir"));
        QCOMPARE(ShownText(control<QPushButton>("cmdAbout")->text()), QStringLiteral("A propos"));
        QCOMPARE(ShownText(control<QPushButton>("cmdOK")->text()), QStringLiteral("OK"));
        QCOMPARE(ShownText(control<QPushButton>("CmdCancel")->text()), QStringLiteral("Annuler"));
        QVERIFY(control<QPushButton>("CmdCancel")->isDefault());
        QCOMPARE(steel->minimumSize(), steel->maximumSize());
    }

    // Every control the user acts on has a name for screen readers, in each
    // language the program ships (its own labels, not this test's few).
    void everyControlNamed_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *code : {"FRA", "ENG", "DEU", "ITA"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyControlNamed()
    {
        QFETCH(QString, language);
        ProgramLanguages labels;
        install->writeSettings(labels.installPath(), install->varPath(), QStringLiteral("Default"));
        ReadInstallSettings(app->m);
        app->m.m_sLang = language;
        LoadLanguage(app->m, LanguageDirectory(app->m));
        QCOMPARE(unnamedControls(open()), QStringList());
    }

    // Screen readers name each grid field by its row and column headings, in
    // the language of the labels.
    void gridFieldsNamedByTheirHeadings_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << "Text1" << "Profilé, Couche";
        QTest::newRow("axis colour") << "Text6" << "Axes, Couleur";
        QTest::newRow("hidden line type") << "Text12" << "Trait caché, Type ligne";
    }
    void gridFieldsNamedByTheirHeadings()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        open();
        QCOMPARE(control(field.toLatin1().constData())->accessibleName(), name);
    }

    // No var.ini: the defaults, one layer field, and OK writes the thirteen
    // default lines and the whole section.
    void defaultsWithoutVarIni()
    {
        open();
        // The first field has the focus, its text selected.
        QVERIFY(control("Text1")->hasFocus());
        QCOMPARE(control("Text1")->selectedText(), QStringLiteral("Metal_coupe"));
        QVERIFY(control<QCheckBox>("Check1")->isChecked());
        QVERIFY(control("Text1")->isVisible());
        for (const char *name : {"Text2", "Text3", "Text4"})
            QVERIFY2(!control(name)->isVisible(), name);
        const QStringList texts{"Metal_coupe", "Metal_axes", "Metal_vu", "Metal_cache", "6", "1",
                                "3",           "7",          "Continuous", "Axes",    "Continuous", "Cache"};
        for (int n = 1; n <= 12; ++n)
            QCOMPARE(control(QStringLiteral("Text%1").arg(n).toLatin1())->text(), texts[n - 1]);

        click(control<QPushButton>("cmdOK"));
        settle();
        QCOMPARE(readBytes(install->lispFile("VAR_MET.LSP")), readBytes(goldenPath("VAR_MET.LSP")));
        QCOMPARE(readBytes(install->varIni()), readBytes(goldenPath("Var_Metal.ini")));
        QCOMPARE(app->ending.count, 1);
        QVERIFY(app->session.navigator.openDialogs().isEmpty());
        QVERIFY(app->messages.shown.isEmpty());
    }

    // How the stored drawing type shows: 0 compared as a number unchecks,
    // anything else checks (a text that is no number takes the default).
    void storedDrawingType_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("0") << "0" << false;
        QTest::newRow("0.0") << "0.0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("not a number") << "abc" << true;
        QTest::newRow("empty") << "" << true;
    }
    void storedDrawingType()
    {
        QFETCH(QString, stored);
        QFETCH(bool, checked);
        install->writeVarIni({"[Var_metal]", "xm_typ_layer=" + stored});
        open();
        QCOMPARE(control<QCheckBox>("Check1")->isChecked(), checked);
        for (const char *name : {"Text2", "Text3", "Text4"})
            QCOMPARE(control(name)->isVisible(), !checked);
    }

    // One layer per element: all four layer fields, and OK writes the 0 line.
    void storedZeroWritesTheZeroLine()
    {
        install->writeVarIni({"[Var_metal]", "xm_typ_layer=0", "xm_co_metal=", "xm_lay_vu=Vu2", "[Other]", "k=v"});
        open();
        QCOMPARE(control("Text5")->text(), QStringLiteral("6"));
        QCOMPARE(control("Text3")->text(), QStringLiteral("Vu2"));
        click(control<QPushButton>("cmdOK"));
        settle();
        QVERIFY(lisp().startsWith("(setq xm_typ_layer 0) ;Type de dessin du métal - une couche par élément\r\n"));
        QVERIFY(lisp().contains("(setq xm_lay_vu \"Vu2\") ;Nom de la couche des traits vus\r\n"));
        // One Steel section, under its old header; the other section kept.
        const QString ini = testsupport::fromAnsi(readBytes(install->varIni()));
        QCOMPARE(ini.count("[Var_", Qt::CaseInsensitive), 1);
        QVERIFY(ini.contains("xm_typ_layer=0\r\n"));
        QVERIFY(ini.contains("[Other]\r\nk=v\r\n"));
    }

    // The hidden layer fields keep their texts and are written either way.
    void checkBoxHidesAndKeepsTheLayerFields()
    {
        install->writeVarIni({"[Var_metal]", "xm_typ_layer=0"});
        open();
        control("Text2")->setText(QStringLiteral("Axe_perso"));
        click(control<QCheckBox>("Check1"));
        QVERIFY(control<QCheckBox>("Check1")->isChecked());
        for (const char *name : {"Text2", "Text3", "Text4"})
            QVERIFY2(!control(name)->isVisible(), name);
        QVERIFY(control("Text1")->isVisible());
        click(control<QCheckBox>("Check1"));
        QVERIFY(control("Text2")->isVisible());
        click(control<QCheckBox>("Check1"));

        click(control<QPushButton>("cmdOK"));
        settle();
        QVERIFY(lisp().startsWith("(setq xm_typ_layer 1) ;Type de dessin du métal - une couche unique\r\n"));
        QVERIFY(lisp().contains("(setq xm_lay_axes \"Axe_perso\") ;Nom de la couche de l'axe\r\n"));
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("colour emptied") << "Text5" << "" << "6";
        QTest::newRow("colour negative") << "Text5" << "-3" << "3";
        QTest::newRow("axis colour emptied") << "Text6" << "" << "1";
        QTest::newRow("visible colour emptied") << "Text7" << "" << "3";
        QTest::newRow("hidden colour emptied") << "Text8" << "" << "7";
        QTest::newRow("colour without bound") << "Text8" << "300" << "300";
        QTest::newRow("layer emptied") << "Text1" << "" << "Metal_coupe";
        QTest::newRow("line type emptied") << "Text9" << "" << "Continuous";
        QTest::newRow("axis line type emptied") << "Text10" << "" << "Axes";
        QTest::newRow("visible line type emptied") << "Text11" << "" << "Continuous";
        QTest::newRow("hidden line type emptied") << "Text12" << "" << "Cache";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        open();
        QLineEdit *edit = control(field.toLatin1());
        typeAndLeave(edit, typed);
        settle();
        QCOMPARE(edit->text(), result);
        QVERIFY(app->messages.shown.isEmpty());
    }

    // A colour that is no number: the message, and OK writes nothing until it
    // is corrected.
    void rejectedColourBlocksOK()
    {
        open();
        QLineEdit *colour = control("Text5");
        colour->setFocus(Qt::OtherFocusReason);
        colour->setText(QStringLiteral("abc"));
        click(control<QPushButton>("cmdOK"));
        settle();
        QCOMPARE(app->messages.shown.size(), 1);
        QCOMPARE(app->messages.shown[0].text, QStringLiteral("Pas un nombre"));
        QCOMPARE(app->messages.shown[0].title, QStringLiteral("Saisie"));
        QVERIFY(colour->hasFocus());
        QCOMPARE(colour->text(), QStringLiteral("abc"));
        QVERIFY(!QFile::exists(install->lispFile("VAR_MET.LSP")));
        QVERIFY(!app->ending.ended());

        // Corrected, the colour lets OK save. A colour read from var.ini that
        // is no number, in a field the user never left, goes back as it stands.
        colour->setText(QStringLiteral("5"));
        control("Text7")->setText(QStringLiteral("vert"));
        click(control<QPushButton>("cmdOK"));
        settle();
        QCOMPARE(app->messages.shown.size(), 1);
        QVERIFY(lisp().contains("(setq xm_co_metal 5) ;Couleur de la couche du profilé\r\n"));
        QVERIFY(lisp().contains("(setq xm_co_vu vert) ;Couleur de la couche des traits vus\r\n"));
        QCOMPARE(app->ending.count, 1);
    }

    // OK reached without the focus leaving the field applies its rule first.
    void okAppliesTheRuleOfTheFocusedField()
    {
        auto *steel = qobject_cast<DomainForm *>(open());
        QLineEdit *colour = control("Text6");
        colour->setFocus(Qt::OtherFocusReason);
        colour->setText(QStringLiteral("-2"));
        steel->saveAndEnd();
        settle();
        QVERIFY(lisp().contains("(setq xm_co_axes 2) ;Couleur de la couche de l'axe\r\n"));
        QVERIFY(readBytes(install->varIni()).contains("xm_co_axes=2\r\n"));
    }

    // Enter in a field keeps the dialog and the edit, though Annuler is the
    // default button; a rejected text left in the field shows no message.
    void enterInAFieldKeepsTheDialog()
    {
        install->writeVarIni({"[Var_metal]", "xm_co_metal=9"});
        const QByteArray before = readBytes(install->varIni());
        open();
        QLineEdit *colour = control("Text5");
        colour->setFocus(Qt::OtherFocusReason);
        colour->setText(QStringLiteral("abc"));
        QTest::keyClick(colour, Qt::Key_Return);
        settle();
        QVERIFY(!app->ending.ended());
        QVERIFY(app->session.navigator.dialog(DialogKind::Steel));
        QCOMPARE(colour->text(), QStringLiteral("abc"));
        QVERIFY(app->messages.shown.isEmpty());
        QVERIFY(!QFile::exists(install->lispFile("VAR_MET.LSP")));
        QCOMPARE(readBytes(install->varIni()), before);
    }

    // After a rejection, Annuler and the menu button still work with a click
    // as a hand makes it (the button held a moment): the field left for them
    // is not judged again and no second message comes.
    void waysOutAfterRejection_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Annuler") << "CmdCancel" << true;
        QTest::newRow("menu button") << "Command1" << false;
    }
    void waysOutAfterRejection()
    {
        QFETCH(QString, button);
        QFETCH(bool, ends);
        install->writeVarIni({"[Var_metal]", "xm_co_metal=9"});
        const QByteArray before = readBytes(install->varIni());
        open();
        QLineEdit *colour = control("Text5");
        colour->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(colour, QStringLiteral("abc"));
        QTest::keyClick(colour, Qt::Key_Tab);
        QTRY_COMPARE(app->messages.shown.size(), 1);
        QTRY_VERIFY(colour->hasFocus());

        auto *way = control<QPushButton>(button.toLatin1());
        QTest::mousePress(way, Qt::LeftButton, Qt::NoModifier, way->rect().center());
        QTest::qWait(120);
        QTest::mouseRelease(way, Qt::LeftButton, Qt::NoModifier, way->rect().center());
        settle();
        QCOMPARE(app->messages.shown.size(), 1);
        QCOMPARE(app->ending.ended(), ends);
        QVERIFY(!app->session.navigator.dialog(DialogKind::Steel));
        QCOMPARE(app->session.navigator.dialog(DialogKind::Menu) != nullptr, !ends);
        QVERIFY(!QFile::exists(install->lispFile("VAR_MET.LSP")));
        QCOMPARE(readBytes(install->varIni()), before);
    }

    // A field left for Annuler but not closed with it is still judged by OK.
    void fieldLeftForAWayOutIsJudgedByOK()
    {
        open();
        QLineEdit *colour = control("Text5");
        colour->setFocus(Qt::TabFocusReason);
        colour->setText(QStringLiteral("abc"));
        control<QPushButton>("CmdCancel")->setFocus(Qt::MouseFocusReason);
        settle();
        QVERIFY(app->messages.shown.isEmpty());
        click(control<QPushButton>("cmdOK"));
        settle();
        QCOMPARE(app->messages.shown.size(), 1);
        QVERIFY(colour->hasFocus());
        QVERIFY(!QFile::exists(install->lispFile("VAR_MET.LSP")));
        QVERIFY(!app->ending.ended());
    }

    // With a real message box closed by Enter, the focus comes back to the
    // field with whatever reason the window system gives, its whole text
    // selected: what is typed next replaces the rejected text.
    void rejectedTextSelectedAfterTheMessage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters in a colour") << "Text5" << "abc";
        QTest::newRow("a point in a colour") << "Text6" << ".";
    }
    void rejectedTextSelectedAfterTheMessage()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        EnterClosesMessages messages;
        Session session{app->m, messages, app->openFile, app->ending};
        RegisterDialogs(session.navigator);
        FormBase *steel = session.navigator.show(DialogKind::Steel);
        QVERIFY(waitActive(steel));
        auto *edit = steel->findChild<QLineEdit *>(field);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_COMPARE(messages.closed, 1);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(waitActive(steel));
        QCOMPARE(edit->selectedText(), typed);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QCOMPARE(edit->text(), QStringLiteral("9"));
        session.navigator.endProgram();
        settle();
    }

    // A failed save shows the error, keeps the dialog and the edits, writes
    // nothing: not a file of the variables directory changes, nor one that a
    // link there leads to.
    void failedSaveKeepsTheDialog_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("named"); // in the message
        QTest::newRow("no variables directory named") << "no variables directory" << "" << QStringList{"Variables"};
        QTest::newRow("character the files cannot hold") << "cannot hold" << "Text9" << QStringList{"\u4e00", "U+4E00"};
        QTest::newRow("character beyond the first 65536") << "beyond" << "Text9"
                                                           << QStringList{"\U0001F600", "U+1F600"};
        for (const char *kind : {"directory", "fifo", "unreadable"})
            QTest::newRow(qPrintable(QStringLiteral("var.ini %1").arg(kind))) << kind << "" << QStringList{"var.ini"};
        QTest::newRow("var.ini too large") << "too large" << "" << QStringList{"var.ini", "16 MiB"};
        QTest::newRow("LISP file links outside") << "link outside" << "" << QStringList{"VAR_MET.LSP", "victim"};
        QTest::newRow("current user leads out") << "user leads out" << "" << QStringList{"../escape", "velmor.ini"};
    }
    void failedSaveKeepsTheDialog()
    {
        QFETCH(QString, fault);
        QFETCH(QString, focused);
        QFETCH(QStringList, named);
        const QString data = testsupport::sourcePath("tests/dialogs/data");
        const QString outside = install->path("victim");
        QVERIFY(testsupport::writeBytes(outside, "precious"));
        QVERIFY(QDir().mkdir(install->path("escape")));
        if (fault == "no variables directory") {
            install->writeSettings(data, "", "Default");
        } else if (fault == "link outside") {
#ifdef Q_OS_UNIX
            QVERIFY(QFile::link(outside, install->lispFile("VAR_MET.LSP")));
#else
            QSKIP("needs symbolic links");
#endif
        } else if (fault == "user leads out") {
            install->writeSettings(data, install->varPath(), "../escape");
        } else if (fault != "cannot hold" && fault != "beyond") {
            QString skip;
            QVERIFY(testsupport::makeUnreadable(install->varIni(), fault, &skip));
            if (!skip.isEmpty())
                QSKIP(qPrintable(skip));
        }
        const auto tree = [this] {
            QStringList all;
            for (const QString &dir : {install->varPath(), install->path("escape")}) {
                for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                      | QDir::Hidden | QDir::System, QDir::Name))
                    all << info.fileName() + QString::number(info.size()) + info.lastModified().toString(Qt::ISODateWithMs);
            }
            return all;
        };
        const QStringList before = tree();

        FormBase *steel = open();
        control("Text1")->setText(QStringLiteral("Edited"));
        if (fault == "cannot hold")
            control("Text9")->setText(QStringLiteral("Ligne \u4e00"));
        else if (fault == "beyond")
            control("Text9")->setText(QStringLiteral("Ligne \U0001F600"));
        click(control<QPushButton>("cmdOK"));
        settle();
        QCOMPARE(app->messages.shown.size(), 1);
        for (const QString &part : named)
            QVERIFY2(app->messages.shown[0].text.contains(part), qPrintable(app->messages.shown[0].text));
        QCOMPARE(app->messages.shown[0].title, QStringLiteral("Métal"));
        QVERIFY(!app->ending.ended());
        QVERIFY(steel->isVisible());
        QCOMPARE(control("Text1")->text(), QStringLiteral("Edited"));
        if (!focused.isEmpty())
            QVERIFY(control(focused.toLatin1())->hasFocus());
        QCOMPARE(tree(), before);
        QCOMPARE(readBytes(outside), QByteArray("precious"));
    }

    // Each loading reads velmor.ini again: a changed variables directory counts.
    void reloadSeesChangedInstallSettings()
    {
        open();
        click(control<QPushButton>("Command1"));
        settle();
        QDir(install->path("other")).mkpath(".");
        testsupport::writeBytes(install->path("other/var.ini"), ansiLines({"[Var_metal]", "xm_lay_metal=Autre"}));
        install->writeSettings(testsupport::sourcePath("tests/dialogs/data"), install->path("other"), "Default");
        click(app->find<QPushButton>(DialogKind::Menu, "CmdChoixMetal"));
        settle();
        QCOMPARE(control("Text1")->text(), QStringLiteral("Autre"));
    }
};

VELMOR_TEST_MAIN(TestMetalForm)
#include "tst_metalform.moc"
