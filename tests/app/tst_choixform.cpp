// The main menu and the dialog lifetimes: one instance per dialog, created
// afresh after being closed, About over its opener, the program ending with
// its last dialog or by a button.

#include "runner/TestRegistry.h"
#include "dialogs/Captions.h"
#include "dialogs/DialogTestSupport.h"

#include "app/Main.h"

#include <QLineEdit>
#include <QPointer>
#include <QKeySequence>
#include <QPushButton>
#include <QWindow>
#include <QTest>

using namespace dialogtest;


class TestChoixForm : public QObject
{
    Q_OBJECT

private:
    // Looks up a push button of the menu dialog by object name.
    QPushButton *menuButton(App &app, const char *name)
    {
        return app.find<QPushButton>(DialogKind::Menu, QLatin1String(name));
    }

private slots:
    void captionsAndButtons()
    {
        Installation install;
        App app;
        // The menu is opened through Main with an empty argument, the way the program starts,
        // rather than through app.open.
        FormBase *menu = Main(app.session, QString());
        QCOMPARE(menu->windowTitle(), QStringLiteral("Armature"));
        const QList<std::pair<const char *, QString>> captions{
            {"CmdChoixGeneral", "Général"}, {"CmdChoixArm", "Armature"}, {"CmdChoixMetal", "Métal"},
            {"CmdChoixPrefa", "Armature préfabriquées"}, {"CmdChoixRipa", "Do-Rizo"}, {"CmdChoixTreil", "Treillis"},
            {"CmdChoixAbout", "A propos"}, {"CmdChoixQuitter", "Quitter"}};
        QList<QKeySequence> letters;
        // For each button, the shown caption must match once its line breaks become spaces. Its
        // mnemonic must exist and be used by no earlier button, and its text must fit within the
        // button's width.
        for (const auto &[name, caption] : captions) {
            QPushButton *button = menuButton(app, name);
            QVERIFY2(button, name);
            // A caption may be broken into two lines where the button is
            // narrow; each has an Alt letter of its own.
            QCOMPARE(ShownText(button->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')), caption);
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            QVERIFY2(!letter.isEmpty() && !letters.contains(letter), name);
            letters << letter;
            QVERIFY2(button->fontMetrics()
                             .boundingRect(button->rect(), Qt::AlignCenter, ShownText(button->text()))
                             .width()
                         <= button->width(),
                     name);
        }
        for (const auto &[name, caption] : captions)
            QVERIFY2(menuButton(app, name)->isEnabled(), name);
        QVERIFY(menuButton(app, "CmdChoixQuitter")->isDefault());
        // Twips(4425) by Twips(3210) is the smallest accepted size, and equal minimum and maximum
        // sizes mean the window cannot be resized.
        QVERIFY(menu->width() >= Twips(4425) && menu->height() >= Twips(3210));
        QCOMPARE(menu->minimumSize(), menu->maximumSize());
    }

    // Each domain button closes the menu and shows its own dialog.
    void domainButtonsOpenTheirDialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<DialogKind>("kind");
        QTest::newRow("General") << "CmdChoixGeneral" << DialogKind::General;
        QTest::newRow("Reinforcement") << "CmdChoixArm" << DialogKind::Reinforcement;
        QTest::newRow("Steel") << "CmdChoixMetal" << DialogKind::Steel;
        QTest::newRow("Prefab") << "CmdChoixPrefa" << DialogKind::Prefab;
        QTest::newRow("Do-Rizo") << "CmdChoixRipa" << DialogKind::DoRizo;
        QTest::newRow("Mesh") << "CmdChoixTreil" << DialogKind::Mesh;
    }
    void domainButtonsOpenTheirDialogs()
    {
        QFETCH(QString, button);
        QFETCH(DialogKind, kind);
        Installation install;
        App app;
        // useStubsForDomains is set on the navigator before any click, so each button's effect
        // shows in which dialog kind the navigator holds.
        useStubsForDomains(app.session.navigator);
        app.open(DialogKind::Menu);
        click(menuButton(app, button.toLatin1()));
        settle();
        FormBase *shown = app.session.navigator.dialog(kind);
        QVERIFY(shown && shown->isVisible());
        // The shown dialog being the only one open also proves the menu was closed.
        QCOMPARE(app.session.navigator.openDialogs(), QList<FormBase *>{shown});
    }

    void focusOrder()
    {
        Installation install;
        App app;
        FormBase *menu = app.open(DialogKind::Menu);
        // The expected focus order of the push buttons, with CmdChoixRipa after CmdChoixQuitter.
        const QStringList expected{"CmdChoixGeneral", "CmdChoixArm", "CmdChoixTreil", "CmdChoixPrefa",
                                   "CmdChoixMetal", "CmdChoixAbout", "CmdChoixQuitter", "CmdChoixRipa"};
        QStringList order;
        QWidget *w = menuButton(app, "CmdChoixGeneral");
        // The walk starts at the General button, keeps only push buttons and follows
        // nextInFocusChain until the chain comes back around. The cap of 20 names ends the loop if
        // it never does.
        do {
            if (qobject_cast<QPushButton *>(w))
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != menuButton(app, "CmdChoixGeneral") && order.size() < 20);
        QCOMPARE(order, expected);
        Q_UNUSED(menu);
    }

    void menuToSteelAndBack()
    {
        Installation install;
        App app;
        // A QPointer turns null when its dialog is deleted, so menu.isNull() proves the menu was
        // destroyed, not just hidden.
        QPointer<FormBase> menu = app.open(DialogKind::Menu);
        click(menuButton(app, "CmdChoixMetal"));
        settle();
        QVERIFY(menu.isNull());
        QPointer<FormBase> steel = app.session.navigator.dialog(DialogKind::Steel);
        QVERIFY(steel && steel->isVisible());
        QCOMPARE(app.session.navigator.openDialogs().size(), 1);

        // The menu button drops the edits and shows a new menu.
        app.find<QLineEdit>(DialogKind::Steel, "Text1")->setText(QStringLiteral("Changed"));
        // Command1 goes back to the menu. The Steel dialog must be destroyed, a menu shown and the
        // program still running. Neither VAR_MET.LSP nor var.ini may exist, which shows the edit
        // was never saved.
        click(app.find<QPushButton>(DialogKind::Steel, "Command1"));
        settle();
        QVERIFY(steel.isNull());
        FormBase *again = app.session.navigator.dialog(DialogKind::Menu);
        QVERIFY(again && again->isVisible());
        QVERIFY(!app.ending.ended());
        QVERIFY(!QFile::exists(install.lispFile("VAR_MET.LSP")));
        QVERIFY(!QFile::exists(install.varIni()));

        // Shown again, the Steel dialog is a new one, loaded from the files.
        click(menuButton(app, "CmdChoixMetal"));
        settle();
        // "Metal_coupe" comes from the files, not "Changed", so the reopened dialog is a fresh
        // instance.
        QCOMPARE(app.find<QLineEdit>(DialogKind::Steel, "Text1")->text(), QStringLiteral("Metal_coupe"));
    }

    void oneInstancePerDialog()
    {
        Installation install;
        App app;
        FormBase *first = app.open(DialogKind::Steel);
        // Asking the navigator to show a kind that is already open returns the same instance and
        // opens nothing new.
        QCOMPARE(app.session.navigator.show(DialogKind::Steel), first);
        QCOMPARE(app.session.navigator.openDialogs().size(), 1);
    }

    void aboutOverTheMenuStaysOverSteel()
    {
        Installation install;
        App app;
        FormBase *menu = app.open(DialogKind::Menu);
        click(menuButton(app, "CmdChoixAbout"));
        FormBase *about = app.session.navigator.dialog(DialogKind::About);
        QVERIFY(about && about->isVisible());
        QVERIFY(menu->isVisible());
        // About is transient for the menu, the window that opened it.
        QCOMPARE(about->windowHandle()->transientParent(), menu->windowHandle());
        // A second click only brings it forward.
        click(menuButton(app, "CmdChoixAbout"));
        QCOMPARE(app.session.navigator.dialog(DialogKind::About), about);

        // Opening Steel closes the menu, yet the same About stays open and becomes transient for
        // Steel.
        click(menuButton(app, "CmdChoixMetal"));
        settle();
        FormBase *steel = app.session.navigator.dialog(DialogKind::Steel);
        QVERIFY(steel);
        QCOMPARE(app.session.navigator.dialog(DialogKind::About), about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowHandle()->transientParent(), steel->windowHandle());
        // The window manager may give the activation to Steel or to About,
        // its transient; either way the menu no longer has it.
        QVERIFY(QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == steel || QApplication::activeWindow() == about; }, 15000));

        // About's OK closes About only.
        click(about->findChild<QPushButton *>("cmdOK"));
        settle();
        QVERIFY(!app.session.navigator.dialog(DialogKind::About));
        QVERIFY(steel->isVisible());
        QVERIFY(!app.ending.ended());
    }

    void aboutOverSteelFromItsButton()
    {
        Installation install;
        App app;
        FormBase *steel = app.open(DialogKind::Steel);
        click(steel->findChild<QPushButton *>("cmdAbout"));
        FormBase *about = app.session.navigator.dialog(DialogKind::About);
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowHandle()->transientParent(), steel->windowHandle());
        // Steel stays usable.
        QVERIFY(steel->isEnabled() && steel->isVisible());
    }

    // The program ends when its last dialog closes, by OK of a lone About
    // (keyword VAbout), by the close box, or by Escape.
    void lastDialogEndsTheProgram_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("About's OK") << 0;
        QTest::newRow("About's Enter") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("Escape") << 3;
    }
    void lastDialogEndsTheProgram()
    {
        QFETCH(int, how);
        Installation install;
        App app;
        FormBase *about = app.open(DialogKind::About);
        switch (how) {
        case 0:
            click(about->findChild<QPushButton *>("cmdOK"));
            break;
        case 1:
            QTest::keyClick(about, Qt::Key_Return);
            break;
        case 2:
            about->close();
            break;
        case 3:
            QTest::keyClick(about, Qt::Key_Escape);
            break;
        }
        settle();
        QCOMPARE(app.ending.count, 1);
        QVERIFY(app.session.navigator.openDialogs().isEmpty());
    }

    void closingOneOfTwoKeepsTheProgram()
    {
        Installation install;
        App app;
        FormBase *steel = app.open(DialogKind::Steel);
        click(steel->findChild<QPushButton *>("cmdAbout"));
        // With About still open, closing Steel must not end the program; closing About afterwards
        // ends it exactly once.
        steel->close();
        settle();
        QVERIFY(!app.ending.ended());
        QVERIFY(app.session.navigator.dialog(DialogKind::About));
        app.session.navigator.dialog(DialogKind::About)->close();
        QCOMPARE(app.ending.count, 1);
    }

    void quitEndsTheProgram_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }
    void quitEndsTheProgram()
    {
        QFETCH(bool, byEnter);
        Installation install;
        App app;
        FormBase *menu = app.open(DialogKind::Menu);
        click(menuButton(app, "CmdChoixAbout"));
        if (byEnter) {
            // Enter reaches "Quitter", the default button, when no other button has the focus.
            menu->activateWindow();
            QVERIFY(waitActive(menu));
            menu->setFocus();
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            click(menuButton(app, "CmdChoixQuitter"));
        }
        settle();
        QCOMPARE(app.ending.count, 1);
        // Ending discards every dialog, About included.
        QVERIFY(app.session.navigator.openDialogs().isEmpty());
    }

    void enterOnAFocusedButtonActivatesIt()
    {
        Installation install;
        App app;
        app.open(DialogKind::Menu);
        QPushButton *about = menuButton(app, "CmdChoixAbout");
        // Focus arrives with the Tab reason, and Return then activates the focused About button
        // rather than the default Quitter. About opens and the program keeps running.
        about->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about, Qt::Key_Return);
        QVERIFY(app.session.navigator.dialog(DialogKind::About));
        QVERIFY(!app.ending.ended());
    }
};

VELMOR_TEST_MAIN(TestChoixForm)
#include "tst_choixform.moc"
