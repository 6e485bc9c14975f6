/*
 * Checks how the steel domain loads its values from var.ini and saves them, both to var.ini and to
 * the LISP file beside it. Each test works in a fresh temporary folder. It writes var.ini bytes
 * (or none), loads with LoadVarMetal and builds the dialog state from the loaded values with
 * StateFromValues. It then saves that state with SaveVarMetal and reads the files back. The state
 * is only ever built from a load, so every save starts from what var.ini held. A save that is
 * refused must leave both files exactly as they were seeded.
 */
#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include "domains/steel/SteelVariables.h"

using namespace testsupport;

namespace {

// Bundles the steel loader and saver with the LISP file name and the folder holding its golden
// data. The shared helpers saveDefaults and saveAgainUnchanged can then run on this domain, and
// kMetal.lispPath(m) gives the LISP file to read back.
const DomainIo kMetal{LoadVarMetal, SaveVarMetal, QStringLiteral("VAR_MET.LSP"), testsupport::sourcePath("tests/domains/steel/data")};

} // namespace

// Qt Test runs the private slots in declaration order. Each slot makes its own QTemporaryDir, so
// no case sees files another case wrote.
class TestSteelVariables : public QObject
{
    Q_OBJECT

private slots:
    // No var.ini exists before the save. Saving the defaults must give exactly these lines under
    // the header spelled [Var_Metal]. Layer names and line types are stored as text, colours as
    // numbers.
    void defaultsWriteTheExpectedFiles()
    {
        QTemporaryDir dir;
        // Every path used below, var.ini and the LISP file alike, is derived from m, which is
        // built on the temporary folder and vanishes with it.
        MainModule m = moduleOn(dir.path());
        DOMAIN_CHECK(saveDefaults(kMetal, m,
                                  ansiLines({"[Var_Metal]", "xm_typ_layer=1", "xm_lay_metal=Metal_coupe",
                                             "xm_lay_axes=Metal_axes", "xm_lay_vu=Metal_vu", "xm_lay_cach=Metal_cache",
                                             "xm_co_metal=6", "xm_co_axes=1", "xm_co_vu=3", "xm_co_cach=7",
                                             "xm_tl_metal=Continuous", "xm_tl_axes=Axes", "xm_tl_vu=Continuous",
                                             "xm_tl_cach=Cache"})));

        // What was saved loads back to the same files.
        DOMAIN_CHECK(saveAgainUnchanged(kMetal, m));
    }

    // Each row gives the var.ini bytes, a key, what the load must return for that key, and the
    // LISP file's first line after an unchanged save. That first line is the layer type's setq
    // whatever the row's key, so rows on other keys also show that a missing layer type writes the
    // single-layer line (1).
    void storedValues_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("firstLine");

        const QString single = QStringLiteral("(setq xm_typ_layer 1) ;Type de dessin du métal - une couche unique");
        const QString perElement = QStringLiteral("(setq xm_typ_layer 0) ;Type de dessin du métal - une couche par élément");
        // An empty stored value counts as missing: the load gives the default 6, not an empty
        // text.
        QTest::newRow("empty value takes the default")
            << ansiLines({"[Var_metal]", "xm_co_metal="}) << "xm_co_metal" << "6" << single;
        // 0 is a real stored value and must not be mistaken for a missing one.
        QTest::newRow("stored 0 is kept")
            << ansiLines({"[Var_metal]", "xm_co_metal=0"}) << "xm_co_metal" << "0" << single;
        // Section and key match without case: [VAR_METAL] and XM_CO_METAL still yield 12 under the
        // lower-case key.
        QTest::newRow("section header in capitals")
            << ansiLines({"[VAR_METAL]", "XM_CO_METAL=12"}) << "xm_co_metal" << "12" << single;
        QTest::newRow("one layer per element")
            << ansiLines({"[Var_metal]", "xm_typ_layer=0"}) << "xm_typ_layer" << "0" << perElement;
        // The load keeps 2 as stored. Only the LISP line maps a number other than 0 to the
        // single-layer setq 1.
        QTest::newRow("layer type as another number reads as single")
            << ansiLines({"[Var_metal]", "xm_typ_layer=2"}) << "xm_typ_layer" << "2" << single;
        // The load returns abc unchanged, and the save falls back to the single-layer line.
        QTest::newRow("layer type that is no number takes the default")
            << ansiLines({"[Var_metal]", "xm_typ_layer=abc"}) << "xm_typ_layer" << "abc" << single;
        // 0.0 keeps its text in the load but compares equal to 0 as a number, so the line is the
        // per-element one.
        QTest::newRow("layer type 0.0 is 0 as a number")
            << ansiLines({"[Var_metal]", "xm_typ_layer=0.0"}) << "xm_typ_layer" << "0.0" << perElement;
        // xm_co_metal under [Var_arm] is ignored, so the load gives the default 6.
        QTest::newRow("another section's key is not read")
            << ansiLines({"[Var_arm]", "xm_co_metal=9"}) << "xm_co_metal" << "6" << single;
    }

    // Seeds var.ini, checks the one loaded value, then saves the unchanged state and compares only
    // the first line of the LISP file.
    void storedValues()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, key);
        QFETCH(QString, loaded);
        QFETCH(QString, firstLine);

        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // var.ini must be written before the load, as LoadVarMetal reads it at VarIniPath(m).
        QVERIFY(writeBytes(VarIniPath(m), ini));
        const VarMetal values = LoadVarMetal(m);
        QCOMPARE(values.value(key), loaded);

        DomainState state = StateFromValues(values);
        QVERIFY(SaveVarMetal(m, state));
        const QString lisp = fromAnsi(readBytes(kMetal.lispPath(m)));
        // section with CRLF as separator and 0,0 takes the text before the first CRLF: for
        // "A\r\nB" it yields "A".
        QCOMPARE(lisp.section(QStringLiteral("\r\n"), 0, 0), firstLine);
    }

    // Only [Var_metal] may change. The section before it keeps its blank line and the section
    // after it stays byte for byte. The note line inside the section survives, and missing keys
    // such as xm_tl_cach are added.
    void saveKeepsOneSectionAndTheOthers()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        const QByteArray before = ansiLines({"[Var_Gene]", "x_lang=ENG", "", "[Var_metal]", "xm_co_metal=5",
                                             "; a note", "[Var_arm]", "laye=Sup"});
        QVERIFY(writeBytes(VarIniPath(m), before));

        DomainState state = StateFromValues(LoadVarMetal(m));
        QVERIFY(SaveVarMetal(m, state));

        const QString after = fromAnsi(readBytes(VarIniPath(m)));
        // Counting "etal]" without case catches a second [Var_metal] or [VAR_METAL] header.
        // Exactly one must remain.
        QCOMPARE(after.count(QStringLiteral("etal]"), Qt::CaseInsensitive), 1);
        // The stored xm_co_metal=5 keeps its place right after its header, ahead of any added key.
        QVERIFY(after.startsWith(QStringLiteral("[Var_Gene]\r\nx_lang=ENG\r\n\r\n[Var_metal]\r\nxm_co_metal=5\r\n")));
        QVERIFY(after.contains(QStringLiteral("; a note\r\n")));
        QVERIFY(after.endsWith(QStringLiteral("[Var_arm]\r\nlaye=Sup\r\n")));
        QVERIFY(after.contains(QStringLiteral("xm_tl_cach=Cache\r\n")));
    }

    // A layer name is always written as a LISP string. Here the name holds quotes and parentheses,
    // which are escaped so the whole name stays one setq value.
    void layerNamesAreWrittenAsStringsWhateverTheyHold()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        DomainState state = StateFromValues(LoadVarMetal(m));
        // Text2 edits xm_lay_axes, as the expected line shows. i is that variable's row in the
        // state.
        const qsizetype i = SteelDomain().indexOfControl(QStringLiteral("Text2"));
        QVERIFY(i >= 0);
        state[i].text = QStringLiteral("Axe \"A\") (command \"_erase\"");
        QVERIFY(SaveVarMetal(m, state));
        const QString lisp = fromAnsi(readBytes(kMetal.lispPath(m)));
        // Each quote gains a backslash and the whole name is wrapped in quotes: Axe "A") is
        // written as "Axe \"A\")", so the parenthesis stays inside the string.
        QVERIFY(lisp.contains(QStringLiteral("(setq xm_lay_axes \"Axe \\\"A\\\") (command \\\"_erase\\\"\") ;Nom de la couche de l'axe\r\n")));
        // var.ini keeps the text itself.
        QCOMPARE(LoadVarMetal(m).value(QStringLiteral("xm_lay_axes")), state[i].text);
    }

    // Each row puts a text into one control that the save must refuse, and names the variable the
    // refusal must report. The rows cover code or a blank in a colour, an empty colour, a name
    // that windows-1252 cannot encode, and a line break that would start another var.ini line.
    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("variable");
        QTest::newRow("code in a colour") << "Text5" << "6) (command \"_quit\"" << "xm_co_metal";
        QTest::newRow("empty colour") << "Text6" << "" << "xm_co_axes";
        QTest::newRow("blank in a colour") << "Text7" << "3 4" << "xm_co_vu";
        QTest::newRow("no place in windows-1252") << "Text1" << QString::fromUtf8("Слой") << "xm_lay_metal";
        QTest::newRow("line break in a name") << "Text9" << "Cont\r\nxm_co_metal=1" << "xm_tl_metal";
    }

    // Both files are seeded with known bytes first. Finding them unchanged afterwards shows that
    // neither the LISP file nor var.ini was partly written before the refusal.
    void refusedSavesWriteNothing()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, variable);

        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        const QByteArray oldLisp = ansiLines({"(setq old 1) ;kept"});
        const QByteArray oldIni = ansiLines({"[Var_metal]", "xm_co_metal=5"});
        QVERIFY(writeBytes(kMetal.lispPath(m), oldLisp));
        QVERIFY(writeBytes(VarIniPath(m), oldIni));

        DomainState state = StateFromValues(LoadVarMetal(m));
        state[SteelDomain().indexOfControl(control)].text = text;
        const Outcome result = SaveVarMetal(m, state);
        // The Outcome carries ok, the variable that was refused and a message naming it.
        QVERIFY(!result.ok);
        QCOMPARE(result.variable, variable);
        QVERIFY(result.message.contains(variable));
        QCOMPARE(readBytes(kMetal.lispPath(m)), oldLisp);
        QCOMPARE(readBytes(VarIniPath(m)), oldIni);
    }


    // A default-constructed MainModule has no variables directory. The load only supplies a state,
    // and saving it must fail with a message that mentions velmor.ini.
    void noVariablesDirectoryIsRefused()
    {
        MainModule m;
        DomainState state = StateFromValues(LoadVarMetal(m));
        const Outcome result = SaveVarMetal(m, state);
        QVERIFY(!result.ok);
        QVERIFY(result.message.contains(QStringLiteral("velmor.ini")));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestSteelVariables)
#include "tst_steelvariables.moc"
