/*
 * Checks how the general variables are loaded from the Var_gene section of var.ini and written
 * back to it and to the LISP file, using a fixture directory. Each file test builds a module on a
 * temporary directory and may first write raw var.ini bytes. It then loads the section with
 * LoadVarGene, turns the values into a DomainState with StateFromValues and saves that state with
 * SaveVarGene, which writes both the LISP file and the section. LoadLanguageCode is called after
 * loading, as start-up does, so m_sLang follows the stored x_lang. The last two tests inspect only
 * GeneralDomain's variable table, its field rules and its control names.
 */
#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include "domains/general/GeneralVariables.h"
#include "platform/ProfileFile.h"

using namespace testsupport;

namespace {

// Bundles the load and save functions, the LISP file name and the fixture directory. The shared
// helpers take it, and kGene.fixturePath() gives the expected default LISP file.
const DomainIo kGene{LoadVarGene, SaveVarGene, QStringLiteral("VAR_GENE.LSP"), testsupport::sourcePath("tests/domains/general/data")};

// The section the save writes into a new var.ini when every value is its default.
const QStringList kDefaultIniLines{
    "[Var_Gene]",
    "cadre_usery=860",
    "cadre_userx=1600",
    "cadre_couleur=2",
    "cadre_decal=5",
    "cadre_layer=CADRE1",
    "x_def_ounit=1",
    "x_def_punit=0",
    "x_incli=0",
    "x_compress=0.7",
    "x_ht_gc1=1.5",
    "x_ht_gc2=2.5",
    "x_ht_gc3=3.5",
    "x_ht_gc4=4",
    "x_ht_gc5=5",
    "x_ht_gc7=7",
    "x_ht_gc10=10",
    "x_ht_gc15=15",
    "x_ht_gcc=3.5",
    "x_color_gcc=4",
    "x_nom_bureau=Nom du bureau",
    "x_adresse_bureau=Adresse du bureau",
    "x_code_bureau=N postal",
    "x_lieu_bureau=Ville",
    "x_tel_bureau=No de téléphone",
    "x_fax_bureau=No de fax",
    "x_style_txt1=ROMANS",
    "x_style_txt2=ROMANS",
    "x_style_txt3=ROMANS",
    "x_style_txt4=ROMANS",
    "x_style_txt5=ROMANS",
    "x_style_txt7=ROMANS",
    "x_style_txt10=ROMANS",
    "x_style_txt15=ROMANS",
    "osmocfg1=0",
    "osmocfg2=0",
    "x_style_cot=ROMANS",
    "x_val_deb_new_barre=0",
    "x_val_fin_new_barre=99",
    "x_color_zm10=1",
    "x_color_zm20=2",
    "x_color_zm50=3",
    "x_color_zm100=4",
    "x_color_zm200=5",
    "x_color_zm500=6",
    "x_chttt=2",
    "color_niv_tr_pl1=3",
    "color_niv_tr_cp1=2",
    "color_niv_tr_cp2=2",
    "color_niv_tr_pl2=3",
    "color_niv_tr_el1=3",
    "color_niv_tr_el2=3",
    "X_style_niv=ARIAL",
    "color_niv_txt=6",
    "x_ht_niv=3",
    "color_niv_att=7",
    "fact_niv_ins=1",
    "x_lang=FRA",
    "affilogoZKT=1",
    "affiprofil=1",
    "x_chtlay=0",
    "path_win1=C:\\WINNT\\EXPLORER.EXE",
    "path_win2=C:\\WINNT\\SYSTEM32\\CALC.EXE",
    "path_win3=C:\\PROGRAM FILES\\WINDOWS NT\\ACCESSOIRES\\WORDPAD.EXE",
    "path_win4=C:\\WINNT\\NOTEPAD.EXE",
    "path_win6=C:\\PROGRAM FILES\\ADOBE\\ACROBAT\\READER.EXE",
    "path_win5=",
};

} // namespace

// The test runner calls each private slot in declaration order, and it runs storedValues once for
// each row added by storedValues_data.
class TestGeneralVariables : public QObject
{
    Q_OBJECT

private slots:
    void defaultsRoundTrip();
    void storedValues_data();
    void storedValues();
    void optionGroupWithoutSelection();
    void otherSectionsUntouched();
    void fieldRules();
    void controls();
};

// No var.ini: the defaults give the file typed from the add-on's own list, the
// section gets every key in file order, and loading that section and saving
// again gives the same bytes.
void TestGeneralVariables::defaultsRoundTrip()
{
    // Each test gets its own directory for var.ini and the LISP file, and the directory is removed
    // when the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    // m_sLang starts as something other than FRA, so the FRA check further down proves that the
    // language comes from the default x_lang and not from the value already held.
    m.m_sLang = QStringLiteral("DEU");

    // No var.ini exists yet, so every value comes from the defaults.
    const VarGene loaded = LoadVarGene(m);
    LoadLanguageCode(m); // start-up takes the language code apart
    QCOMPARE(m.m_sLang, QStringLiteral("FRA"));
    QCOMPARE(loaded.value("cadre_usery"), QStringLiteral("860"));
    QCOMPARE(loaded.value("x_compress"), QStringLiteral("0.7"));
    QCOMPARE(loaded.value("x_ht_gc3"), QStringLiteral("3.5"));
    QCOMPARE(loaded.value("x_ht_gcc"), QStringLiteral("3.5"));
    QCOMPARE(loaded.value("cadre_layer"), QStringLiteral("CADRE1"));
    QCOMPARE(loaded.value("x_val_fin_new_barre"), QStringLiteral("99"));
    // Path_Win5 is looked up in mixed case, while the default lines spell it path_win5. It has no
    // default path, so its value is empty.
    QCOMPARE(loaded.value("Path_Win5"), QString());

    DomainState state;
    // saveDefaults gets the ANSI bytes of kDefaultIniLines as the expected section and fills state
    // with what it saved. That state must equal the one built from the loaded defaults.
    DOMAIN_CHECK(saveDefaults(kGene, m, ansiLines(kDefaultIniLines), &state));
    QCOMPARE(state, StateFromValues(loaded));

    DomainState again;
    // LispAgain::Same expects the second save to reproduce the same LISP file. The state must also
    // match the first one, so loading and saving undo each other on the default section.
    DOMAIN_CHECK(saveAgainUnchanged(kGene, m, LispAgain::Same, &again));
    QCOMPARE(again, state);
}

// One stored section, loaded and saved unchanged as the dialog would show it:
// the value loaded for key, the one LISP line for it (empty: none at all) and
// what var.ini holds for it afterwards.
void TestGeneralVariables::storedValues_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");

    // The header here is [Var_gene], the default write uses [Var_Gene] and one row uses capitals,
    // so the rows also show that the section lookup ignores case.
    auto section = [](const QStringList &body) { return ansiLines(QStringList{"[Var_gene]"} + body); };

    QTest::newRow("zero kept") << section({"cadre_usery=0"}) << "cadre_usery" << "0"
                               << "(setq cadre_usery 0) ;Largeur du cadre users" << "0";
    // An empty stored value loads as the default 860, and the save writes 860 over the empty
    // entry.
    QTest::newRow("empty value takes the default")
        << section({"cadre_usery="}) << "cadre_usery" << "860" << "(setq cadre_usery 860) ;Largeur du cadre users"
        << "860";
    // This key gets no number check: a text such as abc passes unchanged through the load, the
    // LISP line and var.ini.
    QTest::newRow("not a number kept as stored")
        << section({"cadre_usery=abc"}) << "cadre_usery" << "abc" << "(setq cadre_usery abc) ;Largeur du cadre users"
        << "abc";
    QTest::newRow("section header in capitals")
        << ansiLines({"[VAR_GENE]", "x_compress=0.8"}) << "x_compress" << "0.8"
        << "(setq x_compress 0.8) ;Compression des styles de texte" << "0.8";
    // Inside the quoted LISP string each backslash of the path is doubled, while var.ini gets the
    // path back with single backslashes.
    QTest::newRow("path: backslashes doubled in the file only")
        << section({"Path_Win4=D:\\Outils\\notepad.exe"}) << "Path_Win4" << "D:\\Outils\\notepad.exe"
        << "(setq path_win4 \"D:\\\\Outils\\\\notepad.exe\") ;Emplacement du bloc-notes" << "D:\\Outils\\notepad.exe";
    // The value is stored as path_win1 and read as Path_Win1. Key lookup ignores case, and the
    // LISP line uses the lower-case name.
    QTest::newRow("path key found in its written spelling")
        << section({"path_win1=E:\\explorer.exe"}) << "Path_Win1" << "E:\\explorer.exe"
        << "(setq path_win1 \"E:\\\\explorer.exe\") ;Emplacement de l'explorateur Windows" << "E:\\explorer.exe";
    QTest::newRow("personal program set")
        << section({"Path_Win5=C:\\Moi\\outil.exe"}) << "Path_Win5" << "C:\\Moi\\outil.exe"
        << "(setq path_win5 \"C:\\\\Moi\\\\outil.exe\") ;Emplacement d'un programme personnel" << "C:\\Moi\\outil.exe";
    // The office name is quoted like the paths, but its backslash is not doubled.
    QTest::newRow("office name keeps one backslash")
        << section({"x_nom_bureau=A\\B"}) << "x_nom_bureau" << "A\\B"
        << "(setq x_nom_bureau \"A\\B\") ;Nom de votre bureau" << "A\\B";
    // Level colours are written as quoted strings, with two spaces before the comment, while the
    // zoom colour in the next row is a bare number.
    QTest::newRow("level colour quoted")
        << section({"color_niv_att=7"}) << "color_niv_att" << "7" << "(setq color_niv_att \"7\")  ;Couleur de l'attache"
        << "7";
    QTest::newRow("zoom colour plain")
        << section({"x_color_zm500=7"}) << "x_color_zm500" << "7"
        << "(setq x_color_zm500 7) ;Couleur par défaut Zmult 1:500" << "7";
    // Both mark colours are stored. This row and the next each check one of them, so the filled
    // and hollow marks are shown to map to different keys.
    QTest::newRow("filled elevation mark")
        << section({"color_niv_tr_el1=5", "color_niv_tr_el2=6"}) << "color_niv_tr_el1" << "5"
        << "(setq color_niv_tr_el1 \"5\") ;Couleur de la marque pleine pour niveau en elev" << "5";
    QTest::newRow("hollow elevation mark")
        << section({"color_niv_tr_el1=5", "color_niv_tr_el2=6"}) << "color_niv_tr_el2" << "6"
        << "(setq color_niv_tr_el2 \"6\") ;Couleur de la marque vide pour niveau en elev" << "6";
    // 1.0 is compared as the number 1. It selects the cm option, so the LISP line and var.ini both
    // get 1, while the loaded value stays 1.0.
    QTest::newRow("unit compared as a number")
        << section({"x_def_ounit=1.0"}) << "x_def_ounit" << "1.0"
        << "(setq x_def_ounit 1) ;L'unité par défaut de l'espace objet est le cm" << "1";
    QTest::newRow("unit metres")
        << section({"x_def_punit=2"}) << "x_def_punit" << "2"
        << "(setq x_def_punit 2) ;L'unité par défaut de l'espace papier est le m" << "2";
    // 5 selects no unit option, so no LISP line is written (65 lines instead of 66) and var.ini
    // keeps the 5.
    QTest::newRow("unit out of range: no line, value kept")
        << section({"x_def_ounit=5"}) << "x_def_ounit" << "5" << QString() << "5";
    QTest::newRow("unit not a number: no line, value kept")
        << section({"x_def_punit=cm"}) << "x_def_punit" << "cm" << QString() << "cm";
    // x_chttt holds an option code. Codes 1 and 0 are written as they are, each with the command's
    // label.
    QTest::newRow("text command by code")
        << section({"x_chttt=1"}) << "x_chttt" << "1"
        << "(setq x_chttt 1) ;Commande Autocad aprés choix du style - Texte sur une ligne" << "1";
    QTest::newRow("text command none")
        << section({"x_chttt=0"}) << "x_chttt" << "0"
        << "(setq x_chttt 0) ;Commande Autocad aprés choix du style - Aucune" << "0";
    // A code that matches no option, such as 9, or a text that is no number falls back to 2,
    // dynamic text. That 2 goes to both LISP and var.ini, while the loaded value stays as stored.
    QTest::newRow("text command unknown: dynamic text")
        << section({"x_chttt=9"}) << "x_chttt" << "9"
        << "(setq x_chttt 2) ;Commande Autocad aprés choix du style - Texte dynamique" << "2";
    QTest::newRow("text command not a number: dynamic text")
        << section({"x_chttt=x"}) << "x_chttt" << "x"
        << "(setq x_chttt 2) ;Commande Autocad aprés choix du style - Texte dynamique" << "2";
    QTest::newRow("language English")
        << section({"x_lang=ENG"}) << "x_lang" << "ENG" << "(setq x_lang \"ENG\") ;Langue anglais" << "ENG";
    QTest::newRow("language Italian")
        << section({"x_lang=ITA"}) << "x_lang" << "ITA" << "(setq x_lang \"ITA\") ;Langue italien" << "ITA";
    // Language codes are matched with case, so eng selects nothing and FRA is written. Its comment
    // layout differs: no space before the semicolon and a trailing space. m_sLang still takes the
    // loaded eng.
    QTest::newRow("language in small letters: French")
        << section({"x_lang=eng"}) << "x_lang" << "eng" << "(setq x_lang \"FRA\");Langue français " << "FRA";
    QTest::newRow("check box checked")
        << section({"x_chtlay=1"}) << "x_chtlay" << "1"
        << "(setq x_chtlay 1) ;Layers à utiliser après l'appel de la commande - Layers courant" << "1";
    QTest::newRow("check box unchecked")
        << section({"affilogoZKT=0"}) << "affilogoZKT" << "0"
        << "(setq affilogoZKT 0) ;Affichage du logo velmor lors du chagement des modules - Inactif" << "0";
    // Any number other than 0 counts as checked and is written as 1. The mixed-case key AffiProfil
    // appears in lower case in the LISP line.
    QTest::newRow("check box other number: checked")
        << section({"AffiProfil=2"}) << "AffiProfil" << "2" << "(setq affiprofil 1) ;Affichage du profil dessin - Actif"
        << "1";
    // A text that is no number gives the default state, unchecked, written as 0.
    QTest::newRow("check box not a number: default")
        << section({"x_chtlay=oui"}) << "x_chtlay" << "oui"
        << "(setq x_chtlay 0) ;Layers à utiliser après l'appel de la commande - Layers GC.." << "0";
    QTest::newRow("profile key found in its written spelling")
        << section({"affiprofil=0"}) << "AffiProfil" << "0" << "(setq affiprofil 0) ;Affichage du profil dessin - Inactif"
        << "0";
}

// Writes the row's var.ini, loads it and saves the state unchanged. It then checks the loaded
// value, the single LISP line or its absence, and the value read back from var.ini.
void TestGeneralVariables::storedValues()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, key);
    QFETCH(QString, loaded);
    QFETCH(QString, line);
    QFETCH(QString, written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    // The raw bytes go where the module looks for var.ini, so no encoding step happens between the
    // row and the load.
    QVERIFY(writeBytes(VarIniPath(m), ini));

    const VarGene values = LoadVarGene(m);
    QCOMPARE(values.value(key), loaded);
    LoadLanguageCode(m); // start-up takes the language code apart
    // m_sLang must equal the loaded x_lang even when no language option matches, as in the eng
    // row.
    QCOMPARE(m.m_sLang, values.value("x_lang"));

    DomainState state = StateFromValues(values);
    QVERIFY(SaveVarGene(m, state));

    const QStringList lines = ansiFileLines(kGene.lispPath(m));
    // An empty expected line means the key's group had no selection. The file then has one line
    // fewer than the full 66, and no setq line for the key at all.
    if (line.isEmpty()) {
        QCOMPARE(lines.size(), 65);
        QVERIFY(lines.filter(QStringLiteral("(setq %1 ").arg(key)).isEmpty());
    } else {
        QCOMPARE(lines.size(), 66);
        // count needs an exact match of the whole line, so the comment text and the spacing are
        // checked too.
        QCOMPARE(lines.count(line), 1);
    }
    QCOMPARE(ReadProfileString(QStringLiteral("Var_gene"), key, VarIniPath(m)), written);
}

// What the dialog shows, not what was loaded: a group left without a selection
// writes no line and leaves its stored value alone; an emptied personal program
// is written as an empty string.
void TestGeneralVariables::optionGroupWithoutSelection()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    // The unit and the personal program differ from their defaults, so leaving one alone and
    // clearing the other both show up in var.ini.
    QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_gene]", "x_def_ounit=2", "Path_Win5=C:\\perso.exe"})));

    DomainState state = StateFromValues(LoadVarGene(m));
    // indexOf maps a read key to its slot in the state, which follows the order of GeneralDomain's
    // variables.
    const auto &def = GeneralDomain();
    // A choice of -1 stands for an option group with nothing selected.
    state[def.indexOf("x_def_ounit")].choice = -1;
    state[def.indexOf("Path_Win5")].text.clear();
    QVERIFY(SaveVarGene(m, state));

    // Every value except the two altered here is a default, and the emptied program equals its
    // empty default. The full fixture without its sixth line, the object-space unit, is therefore
    // what this save must produce.
    QStringList expected = ansiFileLines(kGene.fixturePath());
    QCOMPARE(expected.size(), 66);
    expected.removeAt(5); // the object-space unit
    QCOMPARE(ansiFileLines(kGene.lispPath(m)), expected);
    // The group without a selection leaves the stored 2 in place; it does not write the default 1.
    QCOMPARE(ReadProfileString("Var_gene", "x_def_ounit", VarIniPath(m)), QStringLiteral("2"));
    // The emptied field replaces C:\perso.exe with an empty value.
    QCOMPARE(ReadProfileString("Var_gene", "Path_Win5", VarIniPath(m)), QString());
}

// Checks that a save rewrites only Var_gene: comment lines and the sections before and after it
// must come through byte for byte.
void TestGeneralVariables::otherSectionsUntouched()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    // Var_arm and Var_maps hold keys with the same names as general ones. They must neither be
    // read as general values nor be rewritten.
    const QByteArray before = ansiLines({"; réglages", "[Var_arm]", "x_color_arm=3", "AffiProfil=9"});
    const QByteArray after = ansiLines({"[Var_maps]", "x_lang=ENG", "", "[Autre]", "clé=valeur"});
    QVERIFY(writeBytes(VarIniPath(m), before + ansiLines({"[Var_gene]", "cadre_usery=900"}) + after));

    DomainState state = StateFromValues(LoadVarGene(m));
    LoadLanguageCode(m); // start-up takes the language code apart
    // FRA shows that the x_lang=ENG under Var_maps was not taken.
    QCOMPARE(m.m_sLang, QStringLiteral("FRA"));
    QVERIFY(SaveVarGene(m, state));

    const QByteArray ini = readBytes(VarIniPath(m));
    // The key that already exists keeps its place right under the header.
    QVERIFY(ini.startsWith(before + ansiLines({"[Var_gene]", "cadre_usery=900"})));
    // Anything the save adds to Var_gene is placed before [Var_maps], so the file still ends with
    // the untouched sections.
    QVERIFY(ini.endsWith(after));
    QCOMPARE(ReadProfileString("Var_arm", "AffiProfil", VarIniPath(m)), QStringLiteral("9"));
    QCOMPARE(ReadProfileString("Var_maps", "x_lang", VarIniPath(m)), QStringLiteral("ENG"));
}

// The rules the dialog's entry fields apply, by kind, and the fields whose rule
// differs from what their load default suggests.
void TestGeneralVariables::fieldRules()
{
    // Counts the rules by variant over the variables that have one, and requires every such
    // variable to be of kind Text.
    const auto &def = GeneralDomain();
    QMap<RuleVariant, int> counts;
    for (const VarDef &var : def.vars) {
        if (!var.rule)
            continue;
        QCOMPARE(var.kind, VarKind::Text);
        counts[var.rule->variant]++;
        if (var.rule->variant == RuleVariant::BoundedNumber) {
            // For a BoundedNumber rule, a K of 256 requires R to be 255, and any other K must be
            // 255 with R equal to D. The read key names the variable that fails.
            QVERIFY2(var.rule->K == 256 ? var.rule->R == "255" : var.rule->K == 255 && var.rule->R == var.rule->D,
                     qPrintable(var.readKey));
        }
    }
    // The dialog's eighteenth text field (the office profile) has no variable.
    QCOMPARE(counts.value(RuleVariant::TextField), 17);
    QCOMPARE(counts.value(RuleVariant::DecimalNumber), 15);
    QCOMPARE(counts.value(RuleVariant::SignedDecimal), 1);
    QCOMPARE(counts.value(RuleVariant::BoundedNumber), 16);
    QCOMPARE(counts.value(RuleVariant::OrderedPair), 2);
    // No variable uses the plain Number variant.
    QCOMPARE(counts.value(RuleVariant::Number), 0);

    // This dereferences the rule without a check, so it may only be called for keys known to have
    // one.
    auto rule = [&](const char *key) { return *def.vars[def.indexOf(key)].rule; };
    // The rule's D is CADRE while the loaded default is CADRE1; likewise x_style_txt10 has ARIAL
    // against the loaded ROMANS.
    QCOMPARE(rule("cadre_layer").D, QStringLiteral("CADRE"));
    QCOMPARE(rule("x_style_txt10").D, QStringLiteral("ARIAL"));
    QCOMPARE(rule("x_incli").variant, RuleVariant::SignedDecimal);
    QCOMPARE(rule("x_color_zm200").R, QStringLiteral("5"));
    const FieldRule low = rule("x_val_deb_new_barre");
    const FieldRule high = rule("x_val_fin_new_barre");
    // The two ends of the bar range point at each other: low names Text17 as its partner and high
    // names Text16.
    QCOMPARE(low.role, PairRole::Low);
    QCOMPARE(low.partner, QStringLiteral("Text17"));
    QCOMPARE(low.R, QStringLiteral("98"));
    QCOMPARE(high.role, PairRole::High);
    QCOMPARE(high.partner, QStringLiteral("Text16"));
    QCOMPARE(high.D, QStringLiteral("0"));
    QCOMPARE(high.R, QStringLiteral("99"));
    // These text variables carry no rule at all, the paths included.
    for (const char *key : {"osmocfg1", "osmocfg2", "Path_Win1", "Path_Win5"})
        QVERIFY2(!def.vars[def.indexOf(key)].rule, key);
}

// Every control names one variable; the text-command options are bound out of
// the order of their codes.
void TestGeneralVariables::controls()
{
    // Collects the control names of every variable and of its options, drops the empty ones, and
    // fails on the first name that repeats.
    const auto &def = GeneralDomain();
    QSet<QString> seen;
    for (const VarDef &var : def.vars) {
        QStringList names{var.control};
        for (const ChoiceOption &option : var.options)
            names << option.control;
        names.removeAll(QString());
        for (const QString &name : names) {
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen << name;
        }
    }
    // 66 variables, the same count as the lines of the full LISP file.
    QCOMPARE(def.vars.size(), 66);

    const qsizetype chttt = def.indexOf("x_chttt");
    QCOMPARE(def.indexOfControl("Option4(5)"), chttt);
    // Options are stored in code order, so option k has ini value k while its controls run
    // Option4(3), (5), (4), (6). For example code 1 is Option4(5), which indexOfControl maps back
    // to x_chttt.
    const QStringList codes{"Option4(3)", "Option4(5)", "Option4(4)", "Option4(6)"};
    for (int code = 0; code < codes.size(); ++code) {
        const ChoiceOption &option = def.vars[chttt].options[code];
        QCOMPARE(option.control, codes[code]);
        QCOMPARE(option.ini, QString::number(code));
    }
    // The control numbers run the other way from the keys: Text35 is the filled mark (el1) and
    // Text34 the hollow one (el2).
    QCOMPARE(def.indexOfControl("Text35"), def.indexOf("color_niv_tr_el1"));
    QCOMPARE(def.indexOfControl("Text34"), def.indexOf("color_niv_tr_el2"));
    QCOMPARE(def.indexOfControl("Check2"), def.indexOf("AffiProfil"));
    QCOMPARE(def.indexOfControl("Option5(1)"), def.indexOf("x_lang"));
    QCOMPARE(def.indexOfControl("Text15"), def.indexOf("Path_Win5"));
}

// The moc include below provides the meta-object code that the slots of this class, declared in a
// .cpp, need.
VELMOR_TEST_GUILESS_MAIN(TestGeneralVariables)
#include "tst_generalvariables.moc"
