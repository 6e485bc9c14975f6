/*
 * Tests how LoadVarTreil and SaveVarTreil carry the mesh settings between the var.ini section and
 * VAR_TREI.LSP. The mesh type is held in two domain entries, a hidden one and a shown one. A
 * stored type 0 to 7 becomes the hidden choice and is written as a setq line before the line for
 * type 8. Only 8 and 9 select the shown entry alone, and var.ini keeps just the last of the
 * written types. Each test seeds var.ini in a temporary directory, reopens and saves through
 * kTreil, then compares setq lines and the values read back. Other rows cover how the layer,
 * dimensions and orientation values are normalised.
 */
#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include "domains/mesh/MeshVariables.h"
#include "platform/ProfileReader.h"

using namespace testsupport;

namespace {

// Same role as in the maps tests: loader, saver, LISP file name and reference data, passed to
// every shared helper.
const DomainIo kTreil{LoadVarTreil, SaveVarTreil, QStringLiteral("VAR_TREI.LSP"), testsupport::sourcePath("tests/domains/mesh/data")};

// Expected ch_artec line; type indexes the ten comments, so only 0 to 9 are valid, and indices 5
// and 8 share the same text.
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

} // namespace

class TestMeshVariables : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWriteTheExpectedFiles()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // The hidden type 5 and then the chosen type 8 go to the one key: 8 stays.
        DOMAIN_CHECK(saveDefaults(kTreil, m,
                                  ansiLines({"[Var_Treil]", "choi_mod_tnum=0", "rec_min_trans=30", "rec_min_long=50",
                                             "fact_ins_tpast=1", "ch_artec=8", "layere=Inf", "cotat_tr=1"})));

        // Type 8 now: a single mesh line.
        DOMAIN_CHECK(saveAgainUnchanged(kTreil, m, LispAgain::MayChange));
        // setqLines collects every ch_artec line. MayChange lets the LISP file differ from the
        // first save, since the hidden type 5 came from the defaults and var.ini now holds only 8.
        QCOMPARE(setqLines(ansiFileLines(kTreil.lispPath(m)), "ch_artec"), QStringList{meshLine(8)});
    }

    void meshType_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("lines");
        // The hidden choice is -1 when no hidden type is kept; the shown choice is 0 for type 8
        // and 1 for type 9.
        QTest::addColumn<int>("hidden");
        QTest::addColumn<int>("shown");

        // Each type 0 to 7 is kept as the hidden choice while the shown one stays on 8, giving two
        // lines with the stored type first.
        for (int type = 0; type <= 7; ++type)
            QTest::addRow("hidden %d", type) << QString::number(type) << QStringList{meshLine(type), meshLine(8)} << type << 0;
        QTest::newRow("standard") << "8" << QStringList{meshLine(8)} << -1 << 0;
        QTest::newRow("old versions") << "9" << QStringList{meshLine(9)} << -1 << 1;
        // The stored text is matched, not its number, so "5.0" is not type 5 and falls back to 8;
        // "10" likewise is not type 1.
        QTest::newRow("compared as text") << "5.0" << QStringList{meshLine(8)} << -1 << 0;
        QTest::newRow("other text") << "Forwa" << QStringList{meshLine(8)} << -1 << 0;
        QTest::newRow("two digits") << "10" << QStringList{meshLine(8)} << -1 << 0;
    }

    void meshType()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, lines);
        QFETCH(int, hidden);
        QFETCH(int, shown);

        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_treil]", "ch_artec=" + stored})));

        const DomainState state = StateFromValues(LoadVarTreil(m));
        // The shown entry sits directly after the hidden one, hence first + 1.
        const qsizetype first = MeshDomain().indexOf("ch_artec");
        QCOMPARE(state[first].choice, hidden);
        QCOMPARE(state[first + 1].choice, shown);

        QVERIFY(kTreil.reopenAndSave(m));
        const QStringList lisp = ansiFileLines(kTreil.lispPath(m));
        QCOMPARE(setqLines(lisp, "ch_artec"), lines);
        // The first ch_artec line is the fifth line of the LISP file.
        QCOMPARE(lisp.indexOf(lines.first()), 4);
        // The last line decides, in var.ini as in the file.
        const QString last = lines.last().section(' ', 2, 2).chopped(1);
        QCOMPARE(ReadProfileString("Var_Treil", "ch_artec", VarIniPath(m)), last);
        // Counting without case ensures the hidden type is not also stored as a second key in any
        // spelling.
        QCOMPARE(fromAnsi(readBytes(VarIniPath(m))).count("ch_artec=", Qt::CaseInsensitive), 1);
    }

    void storedValues_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");

        auto section = [](const char *line) { return ansiLines({"[Var_treil]", line}); };
        const QString lower = "(setq layere \"Inf\") ;Nappe de treillis choisie pour le pose des plaques";
        const QString upper = "(setq layere \"Sup\") ;Nappe de treillis choisie pour le pose des plaques";
        const QString active = "(setq cotat_tr 1) ;Cotation entre plaque - Active";
        const QString inactive = "(setq cotat_tr 0) ;Cotation entre plaque - Inactive";
        const QString normal = "(setq choi_mod_tnum 0) ;Orientation du numéro de la pastille - Normale";
        const QString turned = "(setq choi_mod_tnum 1) ;Orientation du numéro de la pastille - Horizontale";

        // The layer is compared with "inf" ignoring case and written back as "Inf".
        QTest::newRow("layer in another case") << section("layere=inf") << "layere" << lower << "Inf";
        QTest::newRow("upper layer") << section("layere=SUP") << "layere" << upper << "Sup";
        // Any text other than inf selects the upper layer, even a French word for lower.
        QTest::newRow("any other layer is upper") << section("layere=Inférieure") << "layere" << upper << "Sup";
        QTest::newRow("dimensions off") << section("cotat_tr=0") << "cotat_tr" << inactive << "0";
        // Only 0 turns dimensions off; any other number and any non-number give 1.
        QTest::newRow("dimensions other number") << section("cotat_tr=2") << "cotat_tr" << active << "1";
        QTest::newRow("dimensions no number") << section("cotat_tr=non") << "cotat_tr" << active << "1";
        QTest::newRow("orientation turned") << section("choi_mod_tnum=1") << "choi_mod_tnum" << turned << "1";
        // Orientation is the reverse for non-numbers: any non-zero number gives 1, but a
        // non-number gives 0.
        QTest::newRow("orientation other number") << section("choi_mod_tnum=3") << "choi_mod_tnum" << turned << "1";
        QTest::newRow("orientation no number") << section("choi_mod_tnum=x") << "choi_mod_tnum" << normal << "0";
        QTest::newRow("stored 0 kept")
            << section("rec_min_trans=0") << "rec_min_trans"
            << "(setq rec_min_trans 0) ;Recouvrement minimum entre plaques transversalement" << "0";
        QTest::newRow("empty value takes the default")
            << section("rec_min_long=") << "rec_min_long"
            << "(setq rec_min_long 50) ;Recouvrement minimum entre plaques longitudinalement" << "50";
        QTest::newRow("section header in capitals")
            << ansiLines({"[VAR_TREIL]", "FACT_INS_TPAST=2.5"}) << "fact_ins_tpast"
            << "(setq fact_ins_tpast 2.5) ;Facteur d'insertion du bloc de la pastille" << "2.5";
    }

    void storedValues()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, symbol);
        QFETCH(QString, line);
        QFETCH(QString, stored);

        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        QStringList lisp;
        DOMAIN_CHECK(saveAfterIni(kTreil, m, ini, lisp));
        QCOMPARE(setqLines(lisp, symbol), QStringList{line});
        // Here the var.ini key and the LISP symbol are the same name.
        QCOMPARE(ReadProfileString("Var_Treil", symbol, VarIniPath(m)), stored);
    }

    void otherSectionsStayAsTheyWere()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // The Treil section header is lower case and sits between two foreign sections.
        const QStringList before{"[Var_Gene]", "x_lang=DEU", "[var_treil]", "ch_artec=3", "[Var_maps]", "xm_typ_fl=2"};
        QVERIFY(writeBytes(VarIniPath(m), ansiLines(before)));
        QVERIFY(kTreil.reopenAndSave(m));
        // The foreign sections keep their place and content. The existing ch_artec entry is
        // rewritten in place as 8, because hidden type 3 is not stored, and the other keys are
        // inserted after it before the next section.
        QCOMPARE(ansiFileLines(VarIniPath(m)),
                 QStringList({"[Var_Gene]", "x_lang=DEU", "[var_treil]", "ch_artec=8", "choi_mod_tnum=0",
                              "rec_min_trans=30", "rec_min_long=50", "fact_ins_tpast=1", "layere=Inf", "cotat_tr=1",
                              "[Var_maps]", "xm_typ_fl=2"}));
    }

    void bindings_data()
    {
        addBindingColumns();

        const int decimal = int(RuleVariant::DecimalNumber);
        QTest::newRow("Text1") << "Text1" << "rec_min_trans" << "30" << decimal;
        QTest::newRow("Text2") << "Text2" << "rec_min_long" << "50" << decimal;
        QTest::newRow("Text3") << "Text3" << "fact_ins_tpast" << "1" << decimal;
        // -1 marks controls without a rule variant; the two options share ch_artec and differ by
        // the value each writes.
        QTest::newRow("Option11") << "Option11" << "ch_artec" << "8" << -1;
        QTest::newRow("Option12") << "Option12" << "ch_artec" << "9" << -1;
        QTest::newRow("Option3") << "Option3" << "layere" << "Inf" << -1;
        QTest::newRow("Option4") << "Option4" << "layere" << "Sup" << -1;
        QTest::newRow("Image1") << "Image1" << "choi_mod_tnum" << "0" << -1;
        QTest::newRow("Image2") << "Image2" << "choi_mod_tnum" << "1" << -1;
        // The check box is bound with an empty value.
        QTest::newRow("Check1") << "Check1" << "cotat_tr" << "" << -1;
    }

    void bindings()
    {
        DOMAIN_CHECK(checkBinding(MeshDomain()));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestMeshVariables)
#include "tst_meshvariables.moc"
