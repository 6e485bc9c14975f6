/*
 * Tests the prefab variables domain without any dialog: what the loader returns, the var.ini
 * section and Lisp file written from defaults and from stored values, how odd stored values are
 * coerced, and the comment list's stored form. Every check goes through kPrefa, which pairs
 * LoadVarPrefa and SaveVarPrefa with the Lisp file name and the folder of expected files. Each
 * test builds its module on a fresh QTemporaryDir, so nothing carries over between tests or data
 * rows. The last pair checks which dialog control is bound to which symbol, with its default and
 * its field rule.
 */
#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include "domains/prefab/PrefabVariables.h"
#include "platform/ProfileReader.h"

using namespace testsupport;

namespace {

// The loader, the saver, the Lisp file name and the data folder that every DomainIo helper below
// works through.
const DomainIo kPrefa{LoadVarPrefa, SaveVarPrefa, QStringLiteral("Var_prefa.lsp"), testsupport::sourcePath("tests/domains/prefab/data")};

// The Var_Prefa section that saving defaults writes, in written order;
// sectionInCapitalsIsUpdatedInPlace rebuilds its expectation from this list.
const QStringList kDefaultIni{
    "[Var_Prefa]", "ch_prefa=EGCOTEC", "choi_mod_num_f=0", "fact_ins_past_f=1", "xf_typ_fl=6",
    "xf_lg_fl=3.5", "xf_la_fl=1.2", "xf_la_bfl=6", "xf_ep_bfl=0", "xf_color_fl=2", "xf_color_bl=2",
    "xf_lay_prefa=Prefa_", "xf_typ_ra=2", "xf_color_ra=7", "xf_la_ra=2",
    "lst_comm_f=Attentes;B. dalle;B. radier;Voir A-A;Extérieur",
};

} // namespace

class TestPrefabVariables : public QObject
{
    Q_OBJECT

private slots:
    // Saving the defaults writes EGCOTEC and Prefa_ even though the loader returns FIRIPA and an
    // empty plan name, which the two comparisons below pin.
    void defaultsWriteTheExpectedFiles()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // The loader keeps the defaults as they are; the brand and the plan
        // name only change when the dialog shows them.
        const VarPrefa values = LoadVarPrefa(m);
        QCOMPARE(values.value("ch_prefa"), QStringLiteral("FIRIPA"));
        QCOMPARE(values.value("xf_lay_prefa"), QString());

        // The expected file is compared as ANSI-encoded lines, so accents such as "Extérieur" must
        // match in that encoding.
        DOMAIN_CHECK(saveDefaults(kPrefa, m, ansiLines(kDefaultIni)));
        // A second save with nothing changed must give the same output again.
        DOMAIN_CHECK(saveAgainUnchanged(kPrefa, m));
    }

    // Each row has var.ini lines placed under [Var_prefa], the symbol checked, its one expected
    // setq line, and the value read back from var.ini afterwards.
    void storedValues_data()
    {
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");

        // The brand is written as a quoted Lisp string, and the trailing comment names the same
        // brand.
        auto brand = [](const char *b) { return QStringLiteral("(setq ch_prefa \"%1\") ;Utilise la marque %1").arg(b); };
        const QString normal = "(setq choi_mod_num_f 0) ;Orientation du numéro de la pastille - Normale";
        const QString upright = "(setq choi_mod_num_f 1) ;Orientation du numéro de la pastille - Verticale";
        // fromUtf8 keeps the accented arrow descriptions intact in the expected line.
        auto arrow = [](int n, const char *look) {
            return QStringLiteral("(setq xf_typ_fl %1) ;Style de la fléche des champ - < %2").arg(n).arg(QString::fromUtf8(look));
        };
        auto connection = [](int n, const char *look) {
            return QStringLiteral("(setq xf_typ_ra %1) ;Style de raccord de la sortie des pastilles - %2").arg(n).arg(look);
        };
        auto plan = [](const char *name) {
            return QStringLiteral("(setq xf_lay_prefa \"%1\") ;Plan a utilisé pour la pose des préfabriqués").arg(name);
        };

        QTest::newRow("brand") << QStringList{"ch_prefa=EBEA"} << "ch_prefa" << brand("EBEA") << "EBEA";
        QTest::newRow("brand comax") << QStringList{"ch_prefa=COMAX"} << "ch_prefa" << brand("COMAX") << "COMAX";
        // The brand match is case-sensitive: "Comax" matches none of the brands, so the first,
        // EGCOTEC, is both written and stored.
        QTest::newRow("brand in another case is the first")
            << QStringList{"ch_prefa=Comax"} << "ch_prefa" << brand("EGCOTEC") << "EGCOTEC";
        QTest::newRow("orientation upright") << QStringList{"choi_mod_num_f=1"} << "choi_mod_num_f" << upright << "1";
        // Any number other than 0 counts as upright: -2 is written and stored as 1.
        QTest::newRow("orientation any other number")
            << QStringList{"choi_mod_num_f=-2"} << "choi_mod_num_f" << upright << "1";
        // Text that is not a number falls back to 0, the normal orientation.
        QTest::newRow("orientation no number") << QStringList{"choi_mod_num_f=abc"} << "choi_mod_num_f" << normal << "0";
        QTest::newRow("arrow style 1") << QStringList{"xf_typ_fl=1"} << "xf_typ_fl" << arrow(1, "ouverte avec marque") << "1";
        QTest::newRow("arrow style 2") << QStringList{"xf_typ_fl=2"} << "xf_typ_fl" << arrow(2, "fermée avec marque") << "2";
        QTest::newRow("arrow style 3") << QStringList{"xf_typ_fl=3"} << "xf_typ_fl" << arrow(3, "pleine avec marque") << "3";
        QTest::newRow("arrow style 4") << QStringList{"xf_typ_fl=4"} << "xf_typ_fl" << arrow(4, "ouverte sans marque") << "4";
        // "5.0" is read as the number 5, and the line and var.ini both get 5.
        QTest::newRow("arrow style 5.0") << QStringList{"xf_typ_fl=5.0"} << "xf_typ_fl" << arrow(5, "fermée sans marque") << "5";
        // Arrow styles run from 1 to 6; 7, or text that is not a number, becomes 6.
        QTest::newRow("arrow style out of range")
            << QStringList{"xf_typ_fl=7"} << "xf_typ_fl" << arrow(6, "pleine sans marque") << "6";
        QTest::newRow("arrow style no number")
            << QStringList{"xf_typ_fl=x"} << "xf_typ_fl" << arrow(6, "pleine sans marque") << "6";
        QTest::newRow("connection cross") << QStringList{"xf_typ_ra=1"} << "xf_typ_ra" << connection(1, "croix") << "1";
        QTest::newRow("connection full") << QStringList{"xf_typ_ra=3"} << "xf_typ_ra" << connection(3, "rond plein") << "3";
        // Connection styles run from 1 to 3; 0 falls back to 2, the empty circle.
        QTest::newRow("connection out of range")
            << QStringList{"xf_typ_ra=0"} << "xf_typ_ra" << connection(2, "rond vide") << "2";
        QTest::newRow("plan name") << QStringList{"xf_lay_prefa=Plan B"} << "xf_lay_prefa" << plan("Plan B") << "Plan B";
        // An empty plan name is replaced by "Prefa_".
        QTest::newRow("empty plan name") << QStringList{"xf_lay_prefa="} << "xf_lay_prefa" << plan("Prefa_") << "Prefa_";
        // A stored 0 is a real value and is not replaced by the arrow colour's default of 2.
        QTest::newRow("stored 0 kept")
            << QStringList{"xf_color_fl=0"} << "xf_color_fl" << "(setq xf_color_fl 0) ;Couleur de la fléche" << "0";
        // An empty value, unlike 0, takes the default: 3.5 for the arrow length.
        QTest::newRow("empty value takes the default")
            << QStringList{"xf_lg_fl="} << "xf_lg_fl" << "(setq xf_lg_fl 3.5) ;Longueur de la fléche" << "3.5";
        // Numeric fields are not checked on load: "2.5cm" goes verbatim into the setq line and
        // var.ini.
        QTest::newRow("value kept as text")
            << QStringList{"xf_la_ra=2.5cm"} << "xf_la_ra"
            << "(setq xf_la_ra 2.5cm) ;Largeur du raccord de la sortie des pastilles" << "2.5cm";
        // With no key at all, the block colour loads 2; the dialog's rule for an emptied field
        // gives 1 instead.
        QTest::newRow("block colour loads its own default")
            << QStringList{} << "xf_color_bl" << "(setq xf_color_bl 2) ;Couleur du bloc" << "2";
        // The list is split at every semicolon, keeping empty items: "a;;b;" gives a, "", b, ""
        // and is stored back unchanged.
        QTest::newRow("comments cut at every semicolon")
            << QStringList{"lst_comm_f=a;;b;"} << "lst_comm_f" << "(setq lst_comm_f (list \"a\" \"\" \"b\" \"\" ))"
            << "a;;b;";
    }

    void storedValues()
    {
        QFETCH(QStringList, section);
        QFETCH(QString, symbol);
        QFETCH(QString, line);
        QFETCH(QString, stored);

        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        QStringList lisp;
        // saveAfterIni writes the section into var.ini, saves, and fills lisp with the Lisp file's
        // lines.
        DOMAIN_CHECK(saveAfterIni(kPrefa, m, ansiLines(QStringList{"[Var_prefa]"} + section), lisp));
        // Exactly one setq line for the symbol must exist.
        QCOMPARE(setqLines(lisp, symbol), QStringList{line});
        // The section is written as [Var_prefa] but read as Var_Prefa, so the lookup must ignore
        // case.
        QCOMPARE(ReadProfileString("Var_Prefa", symbol, VarIniPath(m)), stored);
    }

    // An existing section in capitals, with a key in capitals, sits between two other sections.
    void sectionInCapitalsIsUpdatedInPlace()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_Gene]", "x_lang=ENG", "[VAR_PREFA]", "XF_COLOR_RA=12",
                                                     "[Var_arm]", "laye=Sup"})));
        // reopenAndSave loads from that var.ini and saves again.
        QVERIFY(kPrefa.reopenAndSave(m));

        // The stored key keeps its place and spelling; the others follow it.
        QStringList expected = kDefaultIni;
        // xf_color_ra is dropped from the defaults and its stored capitals spelling is put first,
        // since the stored key keeps its place ahead of the added ones.
        expected.removeOne("xf_color_ra=7");
        expected[0] = "XF_COLOR_RA=12";
        expected = QStringList{"[Var_Gene]", "x_lang=ENG", "[VAR_PREFA]"} + expected;
        // The sections before and after are left as they were.
        expected << "[Var_arm]" << "laye=Sup";
        QCOMPARE(ansiFileLines(VarIniPath(m)), expected);
        // The capitals key is still read: 12 reaches the Lisp file rather than the default 7.
        QVERIFY(ansiFileLines(kPrefa.lispPath(m)).contains("(setq xf_color_ra 12) ;Couleur du raccord de la sortie des pastilles"));
    }

    void commentListStoredForm()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // The comment list's position in the domain state, used to index the state below.
        const qsizetype list = PrefabDomain().indexOf("lst_comm_f");
        // Built from the loaded values with no var.ini, so these are the five default comments.
        DomainState state = StateFromValues(LoadVarPrefa(m));
        QCOMPARE(state[list].items, QStringList({"Attentes", "B. dalle", "B. radier", "Voir A-A", "Extérieur"}));

        // Every item deleted: the one item "Aucun".
        state[list].items.clear();
        // An empty list is saved as the single item "Aucun", in both the Lisp file and var.ini.
        QVERIFY(SaveVarPrefa(m, state));
        QCOMPARE(setqLines(ansiFileLines(kPrefa.lispPath(m)), "lst_comm_f"), QStringList{"(setq lst_comm_f (list \"Aucun\" ))"});
        QCOMPARE(ReadProfileString("Var_prefa", "lst_comm_f", VarIniPath(m)), QStringLiteral("Aucun"));

        // A comment holding ";" comes back as two.
        state[list].items = QStringList{"Voir;A-A"};
        // The semicolon inside an item is not escaped, so the stored "Voir;A-A" splits into two
        // items on reload.
        QVERIFY(SaveVarPrefa(m, state));
        QCOMPARE(StateFromValues(LoadVarPrefa(m))[list].items, QStringList({"Voir", "A-A"}));
    }

    // Each row binds a dialog control to a symbol with its default and field rule; -1 marks
    // controls with no field rule: options, pictures and the list.
    void bindings_data()
    {
        addBindingColumns();

        const int text = int(RuleVariant::TextField), number = int(RuleVariant::Number),
                  decimal = int(RuleVariant::DecimalNumber);
        QTest::newRow("Text1") << "Text1" << "xf_ep_bfl" << "0" << decimal;
        QTest::newRow("Text2") << "Text2" << "xf_la_fl" << "1.2" << decimal;
        QTest::newRow("Text3") << "Text3" << "xf_la_bfl" << "6" << decimal;
        QTest::newRow("Text4") << "Text4" << "xf_lg_fl" << "3.5" << decimal;
        QTest::newRow("Text5") << "Text5" << "xf_color_fl" << "2" << number;
        QTest::newRow("Text6") << "Text6" << "xf_la_ra" << "2" << decimal;
        QTest::newRow("Text7") << "Text7" << "xf_color_ra" << "7" << number;
        QTest::newRow("Text8") << "Text8" << "fact_ins_past_f" << "1" << decimal;
        // Text9's default is 1, the emptied-field value, not the 2 the loader gives.
        QTest::newRow("Text9") << "Text9" << "xf_color_bl" << "1" << decimal;
        QTest::newRow("Text10") << "Text10" << "xf_lay_prefa" << "Prefa_" << text;
        QTest::newRow("Option2") << "Option2" << "ch_prefa" << "EGCOTEC" << -1;
        QTest::newRow("Option3") << "Option3" << "ch_prefa" << "EBEA" << -1;
        QTest::newRow("Option4") << "Option4" << "ch_prefa" << "COMAX" << -1;
        QTest::newRow("Image16") << "Image16" << "choi_mod_num_f" << "0" << -1;
        QTest::newRow("Image17") << "Image17" << "choi_mod_num_f" << "1" << -1;
        // Per the form tests' clicks, Image3 to Image8 carry arrow styles 1 to 6 and Image9 to
        // Image11 connection styles 1 to 3.
        addPictureRows(3, "xf_typ_fl", 6);
        addPictureRows(9, "xf_typ_ra", 3);
        QTest::newRow("LstModif1") << "LstModif1" << "lst_comm_f" << "" << -1;
    }

    void bindings()
    {
        // checkBinding compares PrefabDomain's bindings against the rows above.
        DOMAIN_CHECK(checkBinding(PrefabDomain()));
    }
};

// The GUI-less main suits these tests, since they call only domain functions and never open a
// dialog.
VELMOR_TEST_GUILESS_MAIN(TestPrefabVariables)
#include "tst_prefabvariables.moc"
