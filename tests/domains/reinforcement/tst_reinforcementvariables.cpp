/*
 * Checks how the reinforcement variables pass between var.ini and the VAR_ARM.LSP file. Most tests
 * write var.ini bytes, load them with LoadVarArm, turn them into a DomainState with
 * StateFromValues and compare what each control would show. They then save with SaveVarArm and
 * inspect both the setq lines written and what var.ini holds afterwards. Other tests cover the
 * default written files and their round trip, the default bar-models folder, empty lists, the
 * counts and bounds of the entry field rules, and which value each option control stands for.
 */
#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include "domains/reinforcement/ReinforcementVariables.h"
#include "platform/ProfileFile.h"

#include <map>

using namespace testsupport;

namespace {

// Pairs the loader and saver with the LISP file name and a source data folder, so that the shared
// domain helpers (saveDefaults, saveAgainUnchanged) and lispPath work on this domain.
const DomainIo kArm{LoadVarArm, SaveVarArm, QStringLiteral("VAR_ARM.LSP"), testsupport::sourcePath("tests/domains/reinforcement/data")};

// What a control shows: the text of a field, the stored value of the selected
// option (nothing when none is), the items of a list.
QStringList shown(const VarDef &var, const VarState &state)
{
    // Flag and Choice share one path, so a check box is judged like any option list: by the stored
    // value of its selected option.
    switch (var.kind) {
    case VarKind::Text:
        return {state.text};
    case VarKind::Flag:
    case VarKind::Choice:
        // A negative choice means no option matched the stored value; the empty result is what the
        // rows with no written line expect.
        if (state.choice < 0)
            return {};
        // QList::value returns a default-constructed option for an index out of range, so a bad
        // index shows an empty ini value instead of crashing.
        return {var.options.value(state.choice).ini};
    case VarKind::List:
        return state.items;
    }
    // Reached only for a kind value outside the four cases.
    return {};
}

// Written before the reinforcement section in storedValues; its trailing empty element leaves a
// blank line so the next section starts on its own line.
const QByteArray kBefore = ansiLines({"[Var_Gene]", "x_lang=ENG", ""});
// Written after the reinforcement section; storedValues checks that the file still ends with
// exactly these bytes after the save.
const QByteArray kAfter = ansiLines({"[Var_Prefa]", "x_lay=Prefa_"});

} // namespace

// Each slot builds its own temporary directory, so no test sees files left by another.
class TestReinforcementVariables : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWriteTheExpectedFiles()
    {
        // The directory and everything in it are removed when the test returns.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("anna")));
        // The module is placed on the user folder created just above; mkdir must succeed first, or
        // the module would point at a missing folder.
        MainModule m = moduleOn(dir.path(), QStringLiteral("anna"));

        // Path_barre is read but never written.
        DomainState state;
        DOMAIN_CHECK(saveDefaults(kArm, m, ansiLines({
            "[Var_Arm]", "alpha_napbar=1", "laye=Inf", "deslim=Actif", "x_empl_bchamp=P", "choi_mod_num=0",
            "x_ec_def=20", "x_max_cara_a=99", "x_di_def=10", "x_di_pt=3", "fact_ins_past=1", "val_trich=1",
            "epai_dalle=20", "enrob_arm=2.5", "arond_arm=1", "x_ded_enrob=1", "sor_rem_lst=0",
            "x_InversImprimLst=0", "x_ent_rect=0", "margepageslistefers=15", "x_aff_arc=0", "x_rech_nopos=1",
            "aff_rep_barre=0", "aff_nappe_barre=0", "x_trich_bar=1", "x_color_arm=2", "x_color_pt=3",
            "x_lay_arm_inf=ARMINF", "x_lay_arm_sup=ARMSUP", "x_tl_arm_sup=CACHE", "x_color_chtxt_arm=1",
            "x_style_chtxt_arm=Gc2", "x_typ_fl=3", "x_lg_fl=4", "x_la_fl=1.5", "x_la_bfl=6", "x_ep_bfl=0",
            "x_color_fl=2", "x_color_rapfl=7", "x_color_ma=3", "x_color_rapma=7", "x_color_miniat=3",
            "x_typ_ma=3", "x_lg_ma=10", "x_la_ma=2.8", "x_ep_ma=0.2", "x_typ_ac=1", "x_color_ac=2",
            "x_la_ac=2.5", "x_typ_ra=2", "x_color_ra=7", "x_la_ra=1.8", "x_nZoneA=ARMZONE_", "x_coZone1A=1",
            "x_coZone2A=2", "x_coZone3A=3", "x_coZone4A=4", "x_iZone1A=1", "x_iZone2A=2", "x_iZone3A=3",
            "x_iZone4A=4", "x_no_plot=Liste de fers.dwt", "x_nom_logo=Lst_Logo_Velmor.dwg",
            "lst_comm_a=Attentes;Chainage;Epingle;Etriers;Extérieur;Inférieur;Inf.+Sup.;Intérieur;Int.+Ext.;"
            "Montage;Supérieur;Rép.inf.;Rép.sup.;Ier lit;IIème lit;IIIème lit;IVème lit",
            "lst_eca_a=5;10;15;20;25;30;40;50"}), &state));

        // What was saved loads back to the same files.
        DomainState again;
        // Saving again from what was loaded must reproduce the same state, so a load-save cycle of
        // the defaults is stable.
        DOMAIN_CHECK(saveAgainUnchanged(kArm, m, LispAgain::Same, &again));
        QCOMPARE(again, state);
    }

    // One stored value, in a section headed in capitals between two other
    // sections: what its control shows, the line it gets and what var.ini
    // holds after OK. An empty line means the variable writes no line.
    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("show");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("iniAfter");

        // An empty expected line stands for a variable whose value selects no option, so no setq
        // line is written for it.
        const QString noLine;
        // The lambda keeps each row's arguments in column order, so every row supplies all five
        // columns.
        auto row = [](const char *name, const QString &key, const QString &stored, const QStringList &show,
                      const QString &line, const QString &iniAfter) {
            QTest::newRow(name) << key << stored << show << line << iniAfter;
        };

        // An empty stored value falls back to the variable's default, here 20.
        row("empty value takes the default", "epai_dalle", "", {"20"},
            "(setq epai_dalle 20) ; Epaisseur de la dalle", "20");
        row("stored 0 kept in a field", "x_ec_def", "0", {"0"},
            "(setq x_ec_def \"0\") ;Ecartement par défaut", "0");
        row("stored 0 kept in a check box", "arond_arm", "0", {"0"},
            "(setq arond_arm 0) ;Dessin de l'arrondi de la barre - Inactif", "0");
        // Any stored number other than 0 checks the box, and the box writes 1; so 2 and -1 both
        // come out as 1.
        row("flag 2 reads as checked", "sor_rem_lst", "2", {"1"},
            "(setq sor_rem_lst 1) ;Sortie des remarques dans la liste de fers - Actif", "1");
        row("flag -1 reads as checked", "aff_rep_barre", "-1", {"1"},
            "(setq aff_rep_barre 1) ;Afiche le nombre de répétition à côté de la pastille", "1");
        // For a flag, a text that is no number falls back to the default instead of being read as
        // checked.
        row("flag that is no number takes its default", "x_trich_bar", "oui", {"1"},
            "(setq x_trich_bar 1) ;Dessin de la barre avec facteur de triche", "1");

        row("arabic numerals", "alpha_napbar", "0", {"0"}, "(setq alpha_napbar 0) ;0 arabe  1 romain", "0");
        // Only a stored value equal to the number 1 selects roman numerals: 7 and "I" give 0,
        // while "1.0" compares equal to 1 and gives roman.
        row("numerals: another number is arabic", "alpha_napbar", "7", {"0"},
            "(setq alpha_napbar 0) ;0 arabe  1 romain", "0");
        row("numerals: no number is arabic as well", "alpha_napbar", "I", {"0"},
            "(setq alpha_napbar 0) ;0 arabe  1 romain", "0");
        row("numerals: 1.0 is roman", "alpha_napbar", "1.0", {"1"},
            "(setq alpha_napbar 1) ;0 arabe  1 romain", "1");

        // The stored text is matched without regard to case, and the option's own spelling is what
        // gets written.
        row("layer inf in lower case", "laye", "inf", {"Inf"},
            "(setq laye \"Inf\") ;Nappe d'armature choisie pour le pose des barres", "Inf");
        row("layer Superieur is Sup", "laye", "Superieur", {"Sup"},
            "(setq laye \"Sup\") ;Nappe d'armature choisie pour le pose des barres", "Sup");

        row("limits inactive", "deslim", "inactive", {"Inactif"},
            "(setq deslim \"Inactif\") ;Type de limites pour la sortie des pastilles", "Inactif");
        row("limits ACTIVES", "deslim", "ACTIVES", {"Actif"},
            "(setq deslim \"Actif\") ;Type de limites pour la sortie des pastilles", "Actif");
        // "oui" matches no option, so nothing is selected and no line is written, yet var.ini
        // keeps "oui" unchanged.
        row("limits oui selects nothing", "deslim", "oui", {}, noLine, "oui");

        // Unlike the layer, this match keeps case: "m" matches no option and falls back to the
        // default "P".
        row("skew place m is not M", "x_empl_bchamp", "m", {"P"},
            "(setq x_empl_bchamp \"P\") ;Emplacement barre champ biais - petit", "P");
        row("skew place G", "x_empl_bchamp", "G", {"G"},
            "(setq x_empl_bchamp \"G\") ;Emplacement barre champ biais - grand", "G");

        row("orientation 5 is vertical", "choi_mod_num", "5", {"1"},
            "(setq choi_mod_num 1) ;Orientation du numéro de la pastille - Verticale", "1");
        row("orientation that is no number takes its default", "choi_mod_num", "V", {"0"},
            "(setq choi_mod_num 0) ;Orientation du numéro de la pastille - Normale", "0");

        row("margin 20", "margepageslistefers", "20", {"20"},
            "(setq margepageslistefers 20) ;Marge en mm de la liste de fers", "20");
        // 17 and "15mm" match none of the margin options, so like "oui" they write no line and
        // keep the stored text.
        row("margin 17 selects nothing", "margepageslistefers", "17", {}, noLine, "17");
        row("margin that is no number selects nothing", "margepageslistefers", "15mm", {}, noLine, "15mm");

        row("arc values 2", "x_aff_arc", "2", {"2"},
            "(setq x_aff_arc 2) ;Reprèsentation shéma arrondi dans liste fers rayon + lg de l'arc", "2");
        // The arc option values are compared as text, so "1.0" does not equal "1" and the default
        // 0 is taken.
        row("arc values compare as text", "x_aff_arc", "1.0", {"0"},
            "(setq x_aff_arc 0) ;Reprèsentation shéma arrondi dans liste fers rayon + angle en degrés", "0");

        row("text style gc10", "x_style_chtxt_arm", "gc10", {"Gc10"},
            "(setq x_style_chtxt_arm \"Gc10\") ;Style de texte des informations dans les champs de pose", "Gc10");
        row("text style GC15", "x_style_chtxt_arm", "GC15", {"Gc15"},
            "(setq x_style_chtxt_arm \"Gc15\") ;Style de texte des informations dans les champs de pose", "Gc15");
        // "Standard" is shown and written as the empty string, which var.ini then stores.
        row("text style Standard is empty", "x_style_chtxt_arm", "Standard", {""},
            "(setq x_style_chtxt_arm \"\") ;Style de texte des informations dans les champs de pose", "");

        row("arrow style 6", "x_typ_fl", "6", {"6"},
            "(setq x_typ_fl 6) ;Style de la fléche des champ - < pleine sans marque", "6");
        // An arrow style outside the offered images falls back to the default 3; the tie style 0
        // below does the same with default 1.
        row("arrow style 9 takes the default", "x_typ_fl", "9", {"3"},
            "(setq x_typ_fl 3) ;Style de la fléche des champ - < pleine avec marque", "3");
        row("mark style 1", "x_typ_ma", "1", {"1"},
            "(setq x_typ_ma 1) ;Style du bâton - avec rond plein", "1");
        row("tie style 0 takes the default", "x_typ_ac", "0", {"1"},
            "(setq x_typ_ac 1) ;Style d'accrochage - croix", "1");
        row("joint style that is no number takes the default", "x_typ_ra", "rond", {"2"},
            "(setq x_typ_ra 2) ;Style de raccord de la sortie des pastilles - rond vide", "2");

        row("disabled colour carried", "x_color_rapfl", "12", {"12"},
            "(setq x_color_rapfl 12) ;Couleur ligne de rappel pour flèche", "12");

        // Inside the LISP string each backslash is doubled, while var.ini keeps the path as typed;
        // the share path's leading double backslash becomes four.
        row("template path", "x_no_plot", "C:\\Plans\\Liste.dwt", {"C:\\Plans\\Liste.dwt"},
            "(setq x_no_plot \"C:\\\\Plans\\\\Liste.dwt\") ;Nom du fichier gabarit à utiliser pur les listes de fers",
            "C:\\Plans\\Liste.dwt");
        row("logo on a network share", "x_nom_logo", "\\\\srv\\plans\\Logo.dwg", {"\\\\srv\\plans\\Logo.dwg"},
            "(setq x_nom_logo \"\\\\\\\\srv\\\\plans\\\\Logo.dwg\") ;Nom du fichier logo à utiliser pur les listes de fers",
            "\\\\srv\\plans\\Logo.dwg");

        // A list is split on semicolons, keeping empty items: "a;;b" gives three items and a
        // trailing semicolon gives a trailing empty item.
        row("comments a;;b", "lst_comm_a", "a;;b", {"a", "", "b"},
            "(setq lst_comm_a (list \"a\" \"\" \"b\" ))", "a;;b");
        row("comments a;", "lst_comm_a", "a;", {"a", ""}, "(setq lst_comm_a (list \"a\" \"\" ))", "a;");
        row("one spacing", "lst_eca_a", "12.5", {"12.5"}, "(setq lst_eca_a (list \"12.5\" ))", "12.5");
    }

    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QStringList, show);
        QFETCH(QString, line);
        QFETCH(QString, iniAfter);

        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // The section header and the key are written in capitals to show that lookup ignores case.
        // Path_barre sits in the same section to prove that saving leaves it untouched.
        const QByteArray arm = ansiLines({"[VAR_ARM]", "Path_barre=D:\\Velmor\\Barres", key.toUpper() + "=" + stored, ""});
        QVERIFY(writeBytes(VarIniPath(m), kBefore + arm + kAfter));

        const DomainDef &def = ReinforcementDomain();
        const qsizetype i = def.indexOf(key);
        QVERIFY(i >= 0);
        // StateFromValues turns the loaded key-value map into one control state per variable,
        // indexed like def.vars.
        DomainState state = StateFromValues(LoadVarArm(m));
        QCOMPARE(shown(def.vars[i], state[i]), show);

        QVERIFY(SaveVarArm(m, state));
        const QStringList lines = ansiFileLines(kArm.lispPath(m));
        QCOMPARE(setqLines(lines, key), line.isEmpty() ? QStringList() : QStringList{line});
        // With no setq line, a saved file has 65 lines; each written value adds one line.
        QCOMPARE(lines.size(), line.isEmpty() ? 65 : 66);

        // The value lands in the section as it is spelled; the others stay byte for byte.
        const QByteArray after = readBytes(VarIniPath(m));
        // The preceding section must come through byte for byte, and the reinforcement header must
        // keep its capitals.
        QVERIFY(after.startsWith(kBefore + "[VAR_ARM]\r\n"));
        QVERIFY(after.endsWith(kAfter));
        // Counting without case shows the save updated the existing section and did not append a
        // second one in other capitals.
        QCOMPARE(fromAnsi(after).count(QStringLiteral("[var_arm]"), Qt::CaseInsensitive), 1);
        // Reading through a differently cased section name checks the value that was actually
        // stored.
        QCOMPARE(ReadProfileString(QStringLiteral("Var_arm"), key, VarIniPath(m)), iniAfter);
        QCOMPARE(ReadProfileString(QStringLiteral("Var_arm"), QStringLiteral("Path_barre"), VarIniPath(m)),
                 QStringLiteral("D:\\Velmor\\Barres"));
    }

    void barModelsFolderDefaultsToTheInstallation()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        // Path_barre takes its default from this folder only when var.ini holds no value for it.
        m.m_sInstallPath = QStringLiteral("/opt/velmor");
        QCOMPARE(LoadVarArm(m).value(QStringLiteral("Path_barre")),
                 QStringLiteral("/opt/velmor") + PathSeparator() + QStringLiteral("Barres"));
        // No other key takes a default from the installation.
        QCOMPARE(LoadVarArm(m).value(QStringLiteral("x_no_plot")), QStringLiteral("Liste de fers.dwt"));

        // A lower-case key in a differently cased section still overrides the installation
        // default.
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_arm]", "path_barre=E:\\Modeles"})));
        QCOMPARE(LoadVarArm(m).value(QStringLiteral("Path_barre")), QStringLiteral("E:\\Modeles"));
    }

    void emptyListsAreWrittenAsAucun()
    {
        QTemporaryDir dir;
        MainModule m = moduleOn(dir.path());
        const DomainDef &def = ReinforcementDomain();
        DomainState state = StateFromValues(LoadVarArm(m));
        // The two lists are found by their control names; both must exist before their items are
        // cleared.
        const qsizetype comments = def.indexOfControl(QStringLiteral("LstModif1"));
        const qsizetype spacings = def.indexOfControl(QStringLiteral("LstModif2"));
        QVERIFY(comments >= 0 && spacings >= 0);
        state[comments].items.clear();
        state[spacings].items.clear();

        QVERIFY(SaveVarArm(m, state));
        const QStringList lines = ansiFileLines(kArm.lispPath(m));
        // The last four lines hold each list's comment and setq line; an empty list is written as
        // the single item "Aucun".
        QCOMPARE(lines.mid(62), QStringList({";Liste des commantaires proposés", "(setq lst_comm_a (list \"Aucun\" ))",
                                             ";Liste des ecartements proposés", "(setq lst_eca_a (list \"Aucun\" ))"}));
        // Loading back gives "Aucun" rather than an empty value, so an emptied list does not stay
        // empty across a save.
        const VarArm back = LoadVarArm(m);
        QCOMPARE(back.value(QStringLiteral("lst_comm_a")), QStringLiteral("Aucun"));
        QCOMPARE(back.value(QStringLiteral("lst_eca_a")), QStringLiteral("Aucun"));
    }

    void entryFieldRules()
    {
        // The dialog's 41 entry fields: 10 text fields, 6 numbers, 12 decimal
        // numbers, 3 signed decimals, 8 bounded numbers, 2 point fallbacks.
        std::map<RuleVariant, int> count;
        QStringList controls;
        // Only variables that carry an entry rule are counted; check boxes, options and lists have
        // none.
        for (const VarDef &var : ReinforcementDomain().vars) {
            if (!var.rule)
                continue;
            ++count[var.rule->variant];
            controls << var.control;
            // The rule's fallback D must equal the variable's declared default, so both paths
            // restore the same value.
            QCOMPARE(var.rule->D, var.defaultValue);
            // Text24 and Text25 are shown disabled and write back what was loaded.
            QCOMPARE(var.editable, var.control != "Text24" && var.control != "Text25");
            if (var.rule->variant == RuleVariant::BoundedNumber) {
                // Colours bounded at 256 fall to "255"; those at 255 to their own default.
                QVERIFY2(var.rule->K == 256 || var.rule->K == 255, qPrintable(var.control));
                // For example, a rule bounded at 256 replaces an out-of-range value with "255",
                // while one bounded at 255 restores its variable's default.
                QCOMPARE(var.rule->R, var.rule->K == 256 ? QStringLiteral("255") : var.defaultValue);
            }
        }
        QCOMPARE(controls.size(), 41);
        // Removing duplicates leaves 41, so no control carries two rules.
        controls.removeDuplicates();
        QCOMPARE(controls.size(), 41);
        QCOMPARE(count[RuleVariant::TextField], 10);
        QCOMPARE(count[RuleVariant::Number], 6);
        QCOMPARE(count[RuleVariant::DecimalNumber], 12);
        QCOMPARE(count[RuleVariant::SignedDecimal], 3);
        QCOMPARE(count[RuleVariant::BoundedNumber], 8);
        QCOMPARE(count[RuleVariant::PointFallbackNumber], 2);

        // Dereferencing the rule assumes that the named control exists and has one; the nine
        // controls below are all bounded.
        const auto rule = [](const char *control) {
            const DomainDef &def = ReinforcementDomain();
            return *def.vars[def.indexOfControl(QString::fromLatin1(control))].rule;
        };
        // These three are bounded at 255, which with the five at 256 makes the eight bounded
        // numbers counted above.
        for (const char *c : {"Text26", "Text24", "Text25"})
            QCOMPARE(rule(c).K, 255.0);
        for (const char *c : {"Text8", "Text13", "Text17", "Text19", "Text21"})
            QCOMPARE(rule(c).K, 256.0);
    }

    // The option button or picture the dialog selects for a value.
    void optionControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("roman") << "Option5" << "alpha_napbar" << "1";
        QTest::newRow("arabic") << "Option6" << "alpha_napbar" << "0";
        QTest::newRow("upper layer") << "Option22" << "laye" << "Sup";
        QTest::newRow("limits inactive") << "Option2" << "deslim" << "Inactif";
        QTest::newRow("skew middle") << "Option13" << "x_empl_bchamp" << "M";
        QTest::newRow("origin") << "Image16" << "choi_mod_num" << "0";
        QTest::newRow("vertical") << "Image17" << "choi_mod_num" << "1";
        QTest::newRow("margin 20") << "Option4" << "margepageslistefers" << "20";
        QTest::newRow("arc length") << "Option11" << "x_aff_arc" << "2";
        QTest::newRow("open head without mark") << "Image4" << "x_typ_fl" << "4";
        QTest::newRow("stick with bar") << "Image7" << "x_typ_ma" << "3";
        QTest::newRow("stick with filled circle") << "Image9" << "x_typ_ma" << "1";
        QTest::newRow("tie hollow circle") << "Image11" << "x_typ_ac" << "2";
        QTest::newRow("joint filled circle") << "Image15" << "x_typ_ra" << "3";
    }

    void optionControls()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const DomainDef &def = ReinforcementDomain();
        // indexOfControl finds the variable that owns this option or picture control, not only a
        // variable's own main control.
        const qsizetype i = def.indexOfControl(control);
        QVERIFY(i >= 0);
        QCOMPARE(def.vars[i].readKey, key);
        QStringList values;
        // Collects the stored values of every option bound to this control; exactly one must
        // match, so no two options share a button or picture.
        for (const ChoiceOption &option : def.vars[i].options) {
            if (option.control == control)
                values << option.ini;
        }
        QCOMPARE(values, QStringList{value});
    }
};

VELMOR_TEST_GUILESS_MAIN(TestReinforcementVariables)
#include "tst_reinforcementvariables.moc"
