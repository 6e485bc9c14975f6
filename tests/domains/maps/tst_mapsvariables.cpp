/*
 * Tests how LoadVarMaps and SaveVarMaps move the maps settings between the var.ini section and the
 * setq lines of VAR_MAPS.LSP. The arrow and attachment keys are read and stored as xm_ names but
 * written to LISP as x_ symbols. Each test gets a fresh temporary directory through moduleOn and
 * often seeds var.ini bytes first. It then saves through kMaps and compares the setq lines for one
 * symbol and the value read back from var.ini. The bindings tests check each dialog control's key,
 * default value and rule variant, including the R and K of the bounded colour fields.
 */
#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include "domains/maps/MapsVariables.h"
#include "platform/ProfileReader.h"

using namespace testsupport;

namespace {

// Bundles the loader, the saver, the LISP file name and the directory of reference data; every
// shared helper below takes it so the same steps serve each domain.
const DomainIo kMaps{LoadVarMaps, SaveVarMaps, QStringLiteral("VAR_MAPS.LSP"), testsupport::sourcePath("tests/domains/maps/data")};

// Expected arrow-style line: the number, then its look after "- < ". fromUtf8 is needed because
// looks such as "fermée" carry accents; arrowLine(2, "fermée avec marque") gives "(setq x_typ_fl
// 2) ;Style de la fléche des champ - < fermée avec marque".
QString arrowLine(int n, const char *look)
{
    return QStringLiteral("(setq x_typ_fl %1) ;Style de la fléche des champ - < %2").arg(n).arg(QString::fromUtf8(look));
}

// Same shape for the attachment style, with the look after "- ". Every look passed here is
// unaccented.
QString attachmentLine(int n, const char *look)
{
    return QStringLiteral("(setq x_typ_ac %1) ;Style d'accrochage - %2").arg(n).arg(look);
}

} // namespace

class TestMapsVariables : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWriteTheExpectedFiles()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // Keys in the order of the file, the arrow and attachment ones as xm_.
        DOMAIN_CHECK(saveDefaults(kMaps, m,
                                  ansiLines({"[Var_Maps]", "ep_poly_maps=1.5", "maps_color_barre=3", "maps_tl_sup=CACHE",
                                             "maps_color_champ=7", "maps_color_recou=1", "xm_ep_bfl=0", "xm_la_fl=4",
                                             "xm_la_bfl=6", "xm_lg_fl=6", "xm_color_fl=3", "xm_la_ac=6", "xm_color_ac=6",
                                             "xm_typ_fl=1", "xm_typ_ac=1"})));
        // A second save from what the first one wrote must change neither file, so loading and
        // saving the defaults is a stable round trip.
        DOMAIN_CHECK(saveAgainUnchanged(kMaps, m));
    }

    // Each row gives a var.ini fragment, the var.ini key read, the LISP symbol written (x_ for the
    // xm_ keys), the single setq line expected and the value var.ini holds afterwards.
    void storedValues_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");

        // The header is "[Var_maps]" while the save reads back under "Var_Maps", so finding the
        // section must ignore case, as the capitals row also requires.
        auto section = [](const QStringList &lines) { return ansiLines(QStringList{"[Var_maps]"} + lines); };

        // Only the xm_ key is read; an x_typ_fl entry in the section is ignored, so the default
        // style 1 is written.
        QTest::newRow("x_typ_fl is not read")
            << section({"x_typ_fl=4"}) << "xm_typ_fl" << "x_typ_fl" << arrowLine(1, "ouverte avec marque") << "1";
        // With both keys present, xm_typ_fl decides and x_typ_fl=4 has no effect.
        QTest::newRow("arrow style 2")
            << section({"xm_typ_fl=2", "x_typ_fl=4"}) << "xm_typ_fl" << "x_typ_fl" << arrowLine(2, "fermée avec marque") << "2";
        QTest::newRow("arrow style 3")
            << section({"xm_typ_fl=3"}) << "xm_typ_fl" << "x_typ_fl" << arrowLine(3, "pleine avec marque") << "3";
        QTest::newRow("arrow style 4")
            << section({"xm_typ_fl=4"}) << "xm_typ_fl" << "x_typ_fl" << arrowLine(4, "ouverte sans marque") << "4";
        QTest::newRow("arrow style 5")
            << section({"xm_typ_fl=5"}) << "xm_typ_fl" << "x_typ_fl" << arrowLine(5, "fermée sans marque") << "5";
        QTest::newRow("arrow style 6")
            << section({"xm_typ_fl=6"}) << "xm_typ_fl" << "x_typ_fl" << arrowLine(6, "pleine sans marque") << "6";
        // Styles run from 1 to 6; 9 falls back to style 1 in both files.
        QTest::newRow("arrow style out of range")
            << section({"xm_typ_fl=9"}) << "xm_typ_fl" << "x_typ_fl" << arrowLine(1, "ouverte avec marque") << "1";
        QTest::newRow("attachment empty circle")
            << section({"xm_typ_ac=2"}) << "xm_typ_ac" << "x_typ_ac" << attachmentLine(2, "rond vide") << "2";
        QTest::newRow("attachment full circle")
            << section({"xm_typ_ac=3"}) << "xm_typ_ac" << "x_typ_ac" << attachmentLine(3, "rond plein") << "3";
        // A value that is not a number falls back to attachment style 1, "croix".
        QTest::newRow("attachment no number")
            << section({"xm_typ_ac=rond"}) << "xm_typ_ac" << "x_typ_ac" << attachmentLine(1, "croix") << "1";
        // The text value keeps its stored case and is quoted, unlike the default "CACHE".
        QTest::newRow("line type as stored")
            << section({"maps_tl_sup=Cache"}) << "maps_tl_sup" << "maps_tl_sup"
            << "(setq maps_tl_sup \"Cache\") ;Type de ligne nappe sup" << "Cache";
        // Zero counts as a stored value, not as a missing one.
        QTest::newRow("stored 0 kept")
            << section({"xm_la_ac=0"}) << "xm_la_ac" << "x_la_ac" << "(setq x_la_ac 0) ;Largeur de l'attache" << "0";
        // An empty value takes the default 6 in the LISP line and in var.ini alike.
        QTest::newRow("empty value takes the default")
            << section({"xm_la_bfl="}) << "xm_la_bfl" << "x_la_bfl" << "(setq x_la_bfl 6) ;Largeur de la marque d'arrêt"
            << "6";
        QTest::newRow("section header in capitals")
            << ansiLines({"[VAR_MAPS]", "XM_LG_FL=2.5"}) << "xm_lg_fl" << "x_lg_fl"
            << "(setq x_lg_fl 2.5) ;Longueur de la fléche" << "2.5";
        // Keys under another section do not feed the maps values, so the default colour 3 is
        // written.
        QTest::newRow("Reinforcement's x_ keys are not read")
            << ansiLines({"[Var_arm]", "x_color_fl=1", "xm_color_fl=1"}) << "xm_color_fl" << "x_color_fl"
            << "(setq x_color_fl 3) ;Couleur de la fléche" << "3";
    }

    void storedValues()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, key);
        QFETCH(QString, symbol);
        QFETCH(QString, line);
        QFETCH(QString, stored);

        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        QStringList lisp;
        // saveAfterIni writes the ini bytes, then loads and saves, and hands back the LISP lines.
        DOMAIN_CHECK(saveAfterIni(kMaps, m, ini, lisp));
        // Exactly one line must exist for the symbol, so a duplicate or missing setq fails here.
        QCOMPARE(setqLines(lisp, symbol), QStringList{line});
        QCOMPARE(ReadProfileString("Var_Maps", key, VarIniPath(m)), stored);
    }

    void otherSectionsAndForeignKeysStay()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // The key in [Var_arm] and the x_ key inside [Var_maps] are both foreign to the maps keys.
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_arm]", "x_typ_fl=3", "[Var_maps]", "x_typ_fl=4"})));
        QVERIFY(kMaps.reopenAndSave(m));
        const QStringList ini = ansiFileLines(VarIniPath(m));
        // The first four lines stay as written, including the lower-case header and the foreign
        // x_typ_fl, so the save adds to the section instead of rewriting it.
        QCOMPARE(ini.mid(0, 4), QStringList({"[Var_arm]", "x_typ_fl=3", "[Var_maps]", "x_typ_fl=4"}));
        // The 14 maps keys follow, appended after the foreign key and ending with xm_typ_ac.
        QCOMPARE(ini.size(), 4 + 14);
        QCOMPARE(ini.last(), QStringLiteral("xm_typ_ac=1"));
    }

    void bindings_data()
    {
        addBindingColumns();
        // Rows without a rule, or without a bounded one, leave this empty.
        QTest::addColumn<QString>("above"); // a bounded number's R, which it puts above 256

        const int text = int(RuleVariant::TextField), decimal = int(RuleVariant::DecimalNumber),
                  bounded = int(RuleVariant::BoundedNumber);
        QTest::newRow("Text1") << "Text1" << "ep_poly_maps" << "1.5" << decimal << "";
        // Colour fields are bounded numbers with R "255"; bindings also requires their K to be
        // 256.
        QTest::newRow("Text2") << "Text2" << "maps_color_barre" << "3" << bounded << "255";
        QTest::newRow("Text3") << "Text3" << "maps_tl_sup" << "Cache" << text << "";
        QTest::newRow("Text4") << "Text4" << "maps_color_champ" << "7" << bounded << "255";
        QTest::newRow("Text5") << "Text5" << "maps_color_recou" << "1" << bounded << "255";
        QTest::newRow("Text6") << "Text6" << "xm_ep_bfl" << "0" << decimal << "";
        QTest::newRow("Text7") << "Text7" << "xm_la_fl" << "4" << decimal << "";
        QTest::newRow("Text8") << "Text8" << "xm_la_bfl" << "6" << decimal << "";
        QTest::newRow("Text9") << "Text9" << "xm_lg_fl" << "6" << decimal << "";
        QTest::newRow("Text10") << "Text10" << "xm_color_fl" << "3" << bounded << "255";
        QTest::newRow("Text11") << "Text11" << "xm_la_ac" << "6" << decimal << "";
        QTest::newRow("Text12") << "Text12" << "xm_color_ac" << "6" << bounded << "255";
        // The arrow and attachment styles get their rows from addPictureRows, with no R expected.
        addPictureRows(1, "xm_typ_fl", 6, QString());
        addPictureRows(7, "xm_typ_ac", 3, QString());
    }

    void bindings()
    {
        QFETCH(QString, above);

        Binding bound;
        DOMAIN_CHECK(checkBinding(MapsDomain(), &bound));
        // A binding without a rule compares as an empty R, matching the rows that expect none.
        QCOMPARE(bound.var->rule ? bound.var->rule->R : QString(), above);
        if (!above.isEmpty())
            QCOMPARE(bound.var->rule->K, 256.0);
    }
};

VELMOR_TEST_GUILESS_MAIN(TestMapsVariables)
#include "tst_mapsvariables.moc"
