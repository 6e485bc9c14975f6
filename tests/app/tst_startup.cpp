// Start-up: the command-line text, the keyword table, the start-up sequence
// with and without its files, and the labels every dialog asks for.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "app/CChoixForm.h"
#include "domains/steel/CMetalForm.h"
#include "lang/Language.h"
#include "app/Main.h"
#include "dialogs/Captions.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace dialogtest;


class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void argumentText_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("one") << QStringList{"VMetal"} << "VMetal";
        QTest::newRow("two") << QStringList{"VMetal", "x"} << "VMetal x";
        QTest::newRow("blanks kept") << QStringList{" VMetal", ""} << " VMetal ";
    }
    void argumentText()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        QCOMPARE(ArgumentText(arguments), text);
    }

    void keywords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DialogKind>("kind");
        QTest::newRow("VArm") << "VArm" << DialogKind::Reinforcement;
        QTest::newRow("VGene") << "VGene" << DialogKind::General;
        QTest::newRow("VMetal") << "VMetal" << DialogKind::Steel;
        QTest::newRow("VRipa") << "VRipa" << DialogKind::DoRizo;
        QTest::newRow("VPrefa") << "VPrefa" << DialogKind::Prefab;
        QTest::newRow("VTreil") << "VTreil" << DialogKind::Mesh;
        QTest::newRow("VMaps") << "VMaps" << DialogKind::Maps;
        QTest::newRow("VAbout") << "VAbout" << DialogKind::About;
        QTest::newRow("empty") << "" << DialogKind::Menu;
        QTest::newRow("lower case") << "vmetal" << DialogKind::Menu;
        QTest::newRow("upper case") << "VMETAL" << DialogKind::Menu;
        QTest::newRow("more text") << "VMetal x" << DialogKind::Menu;
        QTest::newRow("trailing blank") << "VMetal " << DialogKind::Menu;
        QTest::newRow("leading blank") << " VAbout" << DialogKind::Menu;
        QTest::newRow("prefix only") << "VMet" << DialogKind::Menu;
    }
    void keywords()
    {
        QFETCH(QString, text);
        QFETCH(DialogKind, kind);
        QCOMPARE(DialogForKeyword(text), kind);
    }

    // The first argument starting with '-' decides: help, version, or an
    // unknown option; without one, the text goes to the keyword dispatch
    // (an unknown keyword opens the menu, as the add-on expects).
    void commandLineRequests_data()
    {
        using Kind = CommandLineRequest::Kind;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("option");
        QTest::newRow("none") << QStringList{} << Kind::Dialog << "";
        QTest::newRow("keyword") << QStringList{"VMetal"} << Kind::Dialog << "";
        QTest::newRow("unknown keyword") << QStringList{"VNothing"} << Kind::Dialog << "";
        QTest::newRow("blank then dash") << QStringList{" -x"} << Kind::Dialog << "";
        QTest::newRow("help") << QStringList{"--help"} << Kind::Help << "";
        QTest::newRow("h") << QStringList{"-h"} << Kind::Help << "";
        QTest::newRow("version") << QStringList{"--version"} << Kind::Version << "";
        QTest::newRow("v") << QStringList{"-v"} << Kind::Version << "";
        QTest::newRow("help after a keyword") << QStringList{"VMetal", "--help"} << Kind::Help << "";
        QTest::newRow("unknown") << QStringList{"--bogus"} << Kind::UnknownOption << "--bogus";
        QTest::newRow("other case") << QStringList{"--HELP"} << Kind::UnknownOption << "--HELP";
        QTest::newRow("help with a blank") << QStringList{"--help "} << Kind::UnknownOption << "--help ";
        QTest::newRow("lone dash") << QStringList{"-"} << Kind::UnknownOption << "-";
        QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << Kind::UnknownOption
                                         << "-platform";
        QTest::newRow("unknown before help") << QStringList{"-x", "--help"} << Kind::UnknownOption << "-x";
        QTest::newRow("after a keyword") << QStringList{"VMetal", "-x"} << Kind::UnknownOption << "-x";
    }
    void commandLineRequests()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLineRequest::Kind, kind);
        QFETCH(QString, option);
        const CommandLineRequest request = RequestForArguments(arguments);
        QCOMPARE(request.kind, kind);
        QCOMPARE(request.option, option);
    }

    // What help and version print; the other requests print nothing here.
    void informationInsteadOfADialog()
    {
        using Kind = CommandLineRequest::Kind;
        QCOMPARE(InfoForRequest({Kind::Version, {}}, "9.8"), std::optional<QString>("velmor-variables 9.8\n"));
        QCOMPARE(InfoForRequest({Kind::Dialog, {}}, "9.8"), std::nullopt);
        QCOMPARE(InfoForRequest({Kind::UnknownOption, "-x"}, "9.8"), std::nullopt);
        const auto help = InfoForRequest({Kind::Help, {}}, "9.8");
        QVERIFY(help && help->startsWith("Usage: velmor-variables [KEYWORD]\n"));
        for (const char *word : {"VArm", "VGene", "VMetal", "VRipa", "VPrefa", "VTreil", "VMaps", "VAbout", "-h, --help",
                                 "-v, --version", "velmor-vars"})
            QVERIFY2(help->contains(word), word);
#ifndef Q_OS_WIN
        // The manual page is made from this text: it names the variable, never
        // the folder of the run that made it.
        Installation install;
        QVERIFY(help->contains("VELMOR_WINDIR"));
        QVERIFY(!help->contains(install.windowsDir()));
#endif
    }

    // An unknown option is told in the language of the installation's user.
    void unknownOptionMessage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("begins");
        QTest::newRow("French") << "FRA" << "--bogus n'est pas une option de velmor-variables.";
        QTest::newRow("English") << "ENG" << "--bogus is not an option of velmor-variables.";
        QTest::newRow("German") << "DEU" << "--bogus ist keine Option von velmor-variables.";
    }
    void unknownOptionMessage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, begins);
        ProgramLanguages languages;
        Installation install(languages.installPath());
        install.writeVarIni({"[Var_Gene]", "x_lang=" + lang});
        MainModule m;
        const QString text = UnknownOptionMessage(m, "--bogus");
        QVERIFY2(text.startsWith(begins), qPrintable(text));
        QVERIFY(text.contains("velmor-variables --help"));
    }

    // Start-up shows the dialog of the keyword itself, whichever it is: no
    // keyword falls back to the menu.
    void startupShowsTheKeywordsDialog_data() { keywords_data(); }
    void startupShowsTheKeywordsDialog()
    {
        QFETCH(QString, text);
        QFETCH(DialogKind, kind);
        Installation install;
        App app;
        useStubsForDomains(app.session.navigator);
        FormBase *shown = Main(app.session, text);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->kind(), kind);
        QCOMPARE(app.session.navigator.openDialogs(), QList<FormBase *>{shown});
    }

    // The dialog start-up shows, and that it is the only one.
    void startupOpensOneDialog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("VMetal") << "VMetal" << "CMetalForm";
        QTest::newRow("VAbout") << "VAbout" << "CAboutForm";
        QTest::newRow("VArm") << "VArm" << "CArmatureForm";
        QTest::newRow("VGene") << "VGene" << "CGeneralForm";
        QTest::newRow("VPrefa") << "VPrefa" << "CPrefaForm";
        QTest::newRow("VRipa") << "VRipa" << "CRipaForm";
        QTest::newRow("nothing") << "" << "CChoixForm";
        QTest::newRow("lower case") << "vmetal" << "CChoixForm";
        QTest::newRow("more text") << "VMetal x" << "CChoixForm";
        QTest::newRow("VTreil") << "VTreil" << "CTreillisForm";
        QTest::newRow("VMaps") << "VMaps" << "CMapsForm";
    }
    void startupOpensOneDialog()
    {
        QFETCH(QString, text);
        QFETCH(QString, dialog);
        Installation install;
        App app;
        FormBase *shown = Main(app.session, text);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), dialog);
        QVERIFY(shown->isVisible());
        QCOMPARE(app.session.navigator.openDialogs().size(), 1);
        QVERIFY(!app.ending.ended());
        QVERIFY(app.messages.shown.isEmpty());
        // Start-up read the installation settings and the French labels.
        QCOMPARE(app.m.m_sVarPath, install.varPath());
        QCOMPARE(app.m.m_sLang, QStringLiteral("FRA"));
        QCOMPARE(GetLegend(app.m, 711), QStringLiteral("Métal"));
    }

    // No velmor.ini, no var.ini, no language file: the dialog still opens and
    // the captions taken from labels are empty.
    void startupWithoutAnyFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("menu") << "";
        QTest::newRow("steel") << "VMetal";
        QTest::newRow("about") << "VAbout";
    }
    void startupWithoutAnyFile()
    {
        QFETCH(QString, text);
        QTemporaryDir empty;
        qputenv("VELMOR_WINDIR", empty.path().toLocal8Bit());
        App app;
        FormBase *shown = Main(app.session, text);
        QVERIFY(shown && shown->isVisible());
        QVERIFY(app.m.m_sInstallPath.isEmpty());
        QVERIFY(!app.m.m_asLabels.has_value());
        // Said once, naming the file looked for (in English: no language
        // file is found without it) and, on Linux, the variable.
        QCOMPARE(app.messages.shown.size(), 1);
        const ShownMessage said = app.messages.shown.first();
        QVERIFY2(said.text.contains(QDir::toNativeSeparators(QDir(empty.path()).filePath("velmor.ini"))),
                 qPrintable(said.text));
        QVERIFY2(said.text.contains("was not found"), qPrintable(said.text));
#ifndef Q_OS_WIN
        QVERIFY2(said.text.contains("VELMOR_WINDIR") && said.text.contains("/etc/velmor"), qPrintable(said.text));
#endif
        QCOMPARE(said.title, QStringLiteral("Installation settings"));
        QCOMPARE(said.icon, MessageSeam::Icon::Warning);

        if (text.isEmpty()) {
            QCOMPARE(shown->windowTitle(), QString());
            const auto buttons = shown->findChildren<QPushButton *>();
            QCOMPARE(buttons.size(), 8);
            for (const QPushButton *button : buttons)
                QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
        } else if (text == QLatin1String("VMetal")) {
            // Without labels the title is the design's and label captions are empty.
            QCOMPARE(shown->windowTitle(), QStringLiteral("Métal"));
            QCOMPARE(ShownText(shown->findChild<QPushButton *>("cmdOK")->text()), QStringLiteral("OK"));
            QCOMPARE(ShownText(shown->findChild<QPushButton *>("CmdCancel")->text()), QString());
            QCOMPARE(ShownText(shown->findChild<QLabel *>("Label1(1)")->text()), QString());
            // The fields hold the defaults.
            QCOMPARE(shown->findChild<QLineEdit *>("Text5")->text(), QStringLiteral("6"));
        } else {
            QCOMPARE(shown->windowTitle(), QStringLiteral("About"));
            // The version lines begin with the blank after the missing label.
            QCOMPARE(ShownText(shown->findChild<QLabel *>("txt_about(8)")->text()), QStringLiteral(" 2020"));
            QCOMPARE(ShownText(shown->findChild<QLabel *>("txt_about(9)")->text()), QStringLiteral(" 202x"));
        }
    }

    // A velmor.ini that is there but no file to read (a folder of that name)
    // is told as such, and the dialog still opens.
    void startupWithAnUnreadableInstallSettingsFile()
    {
        QTemporaryDir windows;
        QVERIFY(QDir(windows.path()).mkdir("velmor.ini"));
        qputenv("VELMOR_WINDIR", windows.path().toLocal8Bit());
        App app;
        FormBase *shown = Main(app.session, QStringLiteral("VMetal"));
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(app.messages.shown.size(), 1);
        QVERIFY2(app.messages.shown.first().text.contains("cannot be read"), qPrintable(app.messages.shown.first().text));
    }

    // The language of var.ini is the one loaded.
    void startupLoadsTheLanguageOfVarIni()
    {
        Installation install;
        install.writeVarIni({"[Var_Gene]", "x_lang=ENG"});
        App app;
        FormBase *shown = Main(app.session, QStringLiteral("VMetal"));
        QCOMPARE(app.m.m_sLang, QStringLiteral("ENG"));
        QCOMPARE(ShownText(shown->findChild<QPushButton *>("CmdCancel")->text()), QStringLiteral("Cancel"));
        QCOMPARE(ShownText(shown->findChild<QLabel *>("Label1(1)")->text()), QStringLiteral("Profile"));
    }

    // Every label a dialog asks for exists in the French language files.
    void everyLabelAskedForExistsInFrench()
    {
        Installation install;
        App app;
        QSet<int> asked;
        app.session.legendObserver = [&asked](int n) { asked.insert(n); };
        // Steel last: its field is left below, in the active window.
        for (DialogKind kind : {DialogKind::Mesh, DialogKind::Maps, DialogKind::Menu, DialogKind::About,
                                DialogKind::Steel})
            QVERIFY(app.open(kind));
        // The rejection message of the field rules.
        auto *colour = app.find<QLineEdit>(DialogKind::Steel, "Text5");
        colour->setFocus();
        colour->setText(QStringLiteral("abc"));
        QTest::keyClick(colour, Qt::Key_Tab);
        settle();
        QCOMPARE(app.messages.shown.size(), 1);
        QVERIFY(asked.contains(790) && asked.contains(791) && asked.contains(1418));

        // An installation whose Lang directory is the program's language files.
        QTemporaryDir installDir;
        QVERIFY(testsupport::provideLanguageFiles(installDir.filePath("Lang")));
        MainModule french;
        french.m_sInstallPath = installDir.path();
        LoadLanguage(french, LanguageDirectory(french));
        QVERIFY(french.m_asLabels.has_value());
        for (int n : std::as_const(asked)) {
            QVERIFY2(!GetLegend(french, n).isEmpty(), qPrintable(QStringLiteral("label %1").arg(n)));
        }
    }
};

VELMOR_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
