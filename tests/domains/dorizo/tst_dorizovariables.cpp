/*
 * Tests the Do-Rizo domain's table against its files. It covers the defaults written to var.ini
 * and VAR_RIPA.LSP, how a stored var.ini value comes back as one LISP line and one stored value,
 * that other var.ini sections survive a save, and which control each symbol is bound to. Each test
 * builds a module on a fresh temporary folder, and most go through kRipa, which pairs the domain's
 * loader and saver with its LISP file name and data folder. Helper checks are wrapped in
 * DOMAIN_CHECK so that a failing helper also ends the test.
 */
#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include "domains/dorizo/DoRizoVariables.h"
#include "platform/ProfileReader.h"

using namespace testsupport;

namespace {

const DomainIo kRipa{LoadVarRipa, SaveVarRipa, QStringLiteral("VAR_RIPA.LSP"), testsupport::sourcePath("tests/domains/dorizo/data")};

// The two LISP lines that bloc_ty_ri can produce, shared by storedValues and
// otherSectionsStayAsTheyWere.
const QString kSlab = QStringLiteral("(setq bloc_ty_ri \"RIPAD\") ;Style de Do-rizo - bloc dalle");
const QString kWaiting = QStringLiteral("(setq bloc_ty_ri \"RIPAA\") ;Style de Do-rizo - bloc attente");

} // namespace

class TestRipaVariables : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWriteTheExpectedFiles()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // Before any save, the folder holds no var.ini, so the loader gives no value for the block
        // style.
        QCOMPARE(LoadVarRipa(m).value("bloc_ty_ri"), QString());
        DOMAIN_CHECK(saveDefaults(kRipa, m,
                                  ansiLines({"[Var_Ripa]", "bloc_ty_ri=RIPAA", "fact_ins_past_r=1", "xr_typ_fl=6",
                                             "xr_lg_fl=3.5", "xr_la_fl=1.2", "xr_la_bfl=6", "xr_ep_bfl=0",
                                             "xr_color_fl=2", "xr_color_bl=2", "xr_typ_ra=2", "xr_color_ra=7",
                                             "xr_la_ra=2", "lst_comm_r=Attentes;B. dalle;B. radier;Voir A-A;Extérieur"})));
        // A second save with nothing changed must match the first, so the defaults are stable.
        DOMAIN_CHECK(saveAgainUnchanged(kRipa, m));
    }

    void storedValues_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");

        auto section = [](const char *line) { return ansiLines({"[Var_ripa]", line}); };
        auto arrow = [](int n, const char *look) {
            return QStringLiteral("(setq xr_typ_fl %1) ;Style de la fléche des champ - < %2").arg(n).arg(QString::fromUtf8(look));
        };
        auto connection = [](int n, const char *look) {
            return QStringLiteral("(setq xr_typ_ra %1) ;Style de raccord de la sortie des pastilles - %2").arg(n).arg(look);
        };

        QTest::newRow("slab block") << section("bloc_ty_ri=RIPAD") << "bloc_ty_ri" << kSlab << "RIPAD";
        // The block match is case-sensitive: only the exact text RIPAD picks the slab block, and
        // any other text falls back to RIPAA, both in the LISP line and in var.ini.
        QTest::newRow("slab block in another case")
            << section("bloc_ty_ri=ripad") << "bloc_ty_ri" << kWaiting << "RIPAA";
        QTest::newRow("waiting-bar block") << section("bloc_ty_ri=RIPAA") << "bloc_ty_ri" << kWaiting << "RIPAA";
        QTest::newRow("other block text") << section("bloc_ty_ri=1") << "bloc_ty_ri" << kWaiting << "RIPAA";
        QTest::newRow("arrow style 3") << section("xr_typ_fl=3") << "xr_typ_fl" << arrow(3, "pleine avec marque") << "3";
        QTest::newRow("arrow style 5") << section("xr_typ_fl=5") << "xr_typ_fl" << arrow(5, "fermée sans marque") << "5";
        // Style 0 lies outside the accepted styles, so both the LISP line and var.ini take the
        // default 6.
        QTest::newRow("arrow style out of range")
            << section("xr_typ_fl=0") << "xr_typ_fl" << arrow(6, "pleine sans marque") << "6";
        QTest::newRow("connection cross") << section("xr_typ_ra=1") << "xr_typ_ra" << connection(1, "croix") << "1";
        // A non-numeric value falls back to the default connection 2.
        QTest::newRow("connection no number")
            << section("xr_typ_ra=rond") << "xr_typ_ra" << connection(2, "rond vide") << "2";
        QTest::newRow("block colour written back")
            << section("xr_color_bl=5") << "xr_color_bl" << "(setq xr_color_bl 5) ;Couleur du bloc" << "5";
        // A stored zero keeps its text 0.0 instead of being normalised to the default 0.
        QTest::newRow("stored 0 kept")
            << section("xr_ep_bfl=0.0") << "xr_ep_bfl" << "(setq xr_ep_bfl 0.0) ;Epaisseur de la marque fléche" << "0.0";
        QTest::newRow("empty value takes the default")
            << section("fact_ins_past_r=") << "fact_ins_past_r"
            << "(setq fact_ins_past_r 1) ;Facteur d'insertion du bloc de la pastille" << "1";
        // Section and key names are matched whatever their case.
        QTest::newRow("section header in capitals")
            << ansiLines({"[VAR_RIPA]", "XR_LA_FL=0.8"}) << "xr_la_fl" << "(setq xr_la_fl 0.8) ;Largeur de la fléche" << "0.8";
        // Keys under the Prefab section do not feed this domain, so xr_color_ra keeps its default
        // 7.
        QTest::newRow("Prefab keys are not read")
            << ansiLines({"[Var_prefa]", "xf_color_ra=1", "lst_comm_f=a"}) << "xr_color_ra"
            << "(setq xr_color_ra 7) ;Couleur du raccord de la sortie des pastilles" << "7";
        // A trailing semicolon gives a trailing empty item in the LISP list, and var.ini keeps the
        // text as it was given.
        QTest::newRow("comments") << section("lst_comm_r=Coupe;") << "lst_comm_r"
                                  << "(setq lst_comm_r (list \"Coupe\" \"\" ))" << "Coupe;";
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
        DOMAIN_CHECK(saveAfterIni(kRipa, m, ini, lisp));
        // Whichever row is loaded, the saved LISP file keeps 14 lines, and exactly one of them
        // sets the symbol.
        QCOMPARE(lisp.size(), 14);
        QCOMPARE(setqLines(lisp, symbol), QStringList{line});
        QCOMPARE(ReadProfileString("Var_Ripa", symbol, VarIniPath(m)), stored);
    }

    void otherSectionsStayAsTheyWere()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        const QStringList before{"[Var_prefa]", "xf_color_bl=4", "lst_comm_f=a;b", "", "[Var_Ripa]", "bloc_ty_ri=RIPAD",
                                 "[Var_treil]", "layere=Sup"};
        QVERIFY(writeBytes(VarIniPath(m), ansiLines(before)));
        // The file holds 8 lines, and the Do-Rizo section has only bloc_ty_ri among its 13 default
        // keys.
        QVERIFY(kRipa.reopenAndSave(m));

        const QStringList after = ansiFileLines(VarIniPath(m));
        // The first six lines, up to and including bloc_ty_ri=RIPAD, stay in place. The 12 missing
        // keys are added after them, and the Mesh section's two lines end the file, giving 8 + 12
        // = 20 lines.
        QCOMPARE(after.mid(0, 6), before.mid(0, 6));
        QCOMPARE(after.mid(after.size() - 2), before.mid(6));
        QCOMPARE(after.size(), before.size() + 12);
        QCOMPARE(setqLines(ansiFileLines(kRipa.lispPath(m)), "bloc_ty_ri"), QStringList{kSlab});
    }

    void bindings_data()
    {
        addBindingColumns();

        // Text boxes name the rule variant that checks their input. Images and the comment list
        // give -1 in its place.
        const int number = int(RuleVariant::Number), decimal = int(RuleVariant::DecimalNumber);
        QTest::newRow("Text1") << "Text1" << "xr_ep_bfl" << "0" << decimal;
        QTest::newRow("Text2") << "Text2" << "xr_la_fl" << "1.2" << decimal;
        QTest::newRow("Text3") << "Text3" << "xr_la_bfl" << "6" << decimal;
        QTest::newRow("Text4") << "Text4" << "xr_lg_fl" << "3.5" << decimal;
        QTest::newRow("Text5") << "Text5" << "xr_color_fl" << "2" << number;
        QTest::newRow("Text6") << "Text6" << "xr_la_ra" << "2" << decimal;
        QTest::newRow("Text7") << "Text7" << "xr_color_ra" << "7" << number;
        QTest::newRow("Text8") << "Text8" << "fact_ins_past_r" << "1" << decimal;
        QTest::newRow("Text9") << "Text9" << "xr_color_bl" << "2" << number;
        QTest::newRow("Image1") << "Image1" << "bloc_ty_ri" << "RIPAD" << -1;
        // Both images bind the same symbol, each to one of its two block names.
        QTest::newRow("Image2") << "Image2" << "bloc_ty_ri" << "RIPAA" << -1;
        addPictureRows(3, "xr_typ_fl", 6);
        addPictureRows(9, "xr_typ_ra", 3);
        QTest::newRow("LstModif1") << "LstModif1" << "lst_comm_r" << "" << -1;
    }

    void bindings()
    {
        QFETCH(QString, key);

        Binding bound;
        // checkBinding reads the current row's columns itself; bound receives the binding it
        // found, for the extra check below.
        DOMAIN_CHECK(checkBinding(DoRizoDomain(), &bound));
        // The block colour is shown but never edited.
        QCOMPARE(bound.var->editable, key != "xr_color_bl");
    }
};

VELMOR_TEST_GUILESS_MAIN(TestRipaVariables)
#include "tst_dorizovariables.moc"
