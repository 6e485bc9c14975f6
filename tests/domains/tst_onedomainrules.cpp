// What only one domain's table does: General's option groups, field rules and
// controls; Reinforcement's bar models folder, lists and entry fields;
// Prefab's comment list; Mesh's hidden type; Steel's layer names.

#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include <map>

using namespace testsupport;

// Tests rules found in one domain's table only. QtTest runs each private slot as a test function,
// and meshType runs once for each row that meshType_data adds.
class TestOneDomainRules : public QObject
{
    Q_OBJECT

private slots:
    // General.
    void optionGroupWithoutSelection();
    void generalFieldRules();
    void generalControls();
    // Reinforcement.
    void barModelsFolderDefaultsToTheInstallation();
    void emptyListsAreWrittenAsAucun();
    void reinforcementEntryFieldRules();
    // Prefab.
    void commentListStoredForm();
    // Mesh.
    void meshType_data();
    // Takes its stored value, expected lines and option indices from the current meshType_data row
    // through QFETCH.
    void meshType();
    // Steel.
    void layerNamesAreWrittenAsStringsWhateverTheyHold();
};

// What the dialog shows, not what was loaded: a group left without a selection
// writes no line and leaves its stored value alone; an emptied personal program
// is written as an empty string.
void TestOneDomainRules::optionGroupWithoutSelection()
{
    const DomainDef &def = DomainDefOf(DomainId::General);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    // Seeds var.ini with a stored unit of 2 and a personal program path, so the test can see what
    // saving does to each.
    QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_gene]", "x_def_ounit=2", "Path_Win5=C:\\perso.exe"})));

    DomainState state = StateFromValues(LoadDomain(m, def));
    // A choice of -1 means no option of the group is selected.
    state[def.indexOf("x_def_ounit")].choice = -1;
    state[def.indexOf("Path_Win5")].text.clear();
    QVERIFY(SaveDomain(m, def, state));

    QStringList expected = ansiFileLines(goldenLispPath(def));
    // There must be exactly one setq line for x_def_ounit, so removeOne drops that line and
    // nothing else. The saved file must then match the golden file without it.
    const QStringList unit = setqLines(expected, QStringLiteral("x_def_ounit")); // the object-space unit
    QCOMPARE(unit.size(), 1);
    expected.removeOne(unit[0]);
    QCOMPARE(ansiFileLines(lispPath(m, def)), expected);
    // No line was written for the unit, yet var.ini still holds the loaded 2.
    QCOMPARE(ReadProfileString("Var_gene", "x_def_ounit", VarIniPath(m)), QStringLiteral("2"));
    QCOMPARE(ReadProfileString("Var_gene", "Path_Win5", VarIniPath(m)), QString());
}

// The rules the dialog's entry fields apply, by kind, and the fields whose rule
// differs from what their load default suggests.
void TestOneDomainRules::generalFieldRules()
{
    const DomainDef &def = DomainDefOf(DomainId::General);
    QMap<RuleVariant, int> counts;
    // Counts the rule variants over every variable that carries a rule. Each of those variables
    // must be a Text kind.
    for (const VarDef &var : def.vars) {
        if (!var.rule)
            continue;
        QCOMPARE(var.kind, VarKind::Text);
        counts[var.rule->variant]++;
        if (var.rule->variant == RuleVariant::BoundedNumber) {
            // A bounded number capped by K 256 falls back to "255". Any other cap must be 255 and
            // fall back to its own default D.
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
    // General has no plain Number rule, unlike Reinforcement's six.
    QCOMPARE(counts.value(RuleVariant::Number), 0);

    // Dereferences the rule, so the key's variable must carry one.
    auto rule = [&](const char *key) { return *def.vars[def.indexOf(key)].rule; };
    QCOMPARE(rule("cadre_layer").D, QStringLiteral("CADRE"));
    QCOMPARE(rule("x_style_txt10").D, QStringLiteral("ARIAL"));
    QCOMPARE(rule("x_incli").variant, RuleVariant::SignedDecimal);
    QCOMPARE(rule("x_color_zm200").R, QStringLiteral("5"));
    // The ordered pair: each side names the other's control as its partner. The low side falls
    // back to 98 and the high side to 99, with a default of 0.
    const FieldRule low = rule("x_val_deb_new_barre");
    const FieldRule high = rule("x_val_fin_new_barre");
    QCOMPARE(low.role, PairRole::Low);
    QCOMPARE(low.partner, QStringLiteral("Text17"));
    QCOMPARE(low.R, QStringLiteral("98"));
    QCOMPARE(high.role, PairRole::High);
    QCOMPARE(high.partner, QStringLiteral("Text16"));
    QCOMPARE(high.D, QStringLiteral("0"));
    QCOMPARE(high.R, QStringLiteral("99"));
    // These paths and settings take no entry rule at all.
    for (const char *key : {"osmocfg1", "osmocfg2", "Path_Win1", "Path_Win5"})
        QVERIFY2(!def.vars[def.indexOf(key)].rule, key);
}

// Every control names one variable; the text-command options are bound out of
// the order of their codes.
void TestOneDomainRules::generalControls()
{
    const DomainDef &def = DomainDefOf(DomainId::General);
    QSet<QString> seen;
    for (const VarDef &var : def.vars) {
        // Gathers the variable's own control and every option control, then drops empty names. No
        // name may appear twice in the whole domain, so indexOfControl can only resolve to one
        // variable.
        QStringList names{var.control};
        for (const ChoiceOption &option : var.options)
            names << option.control;
        names.removeAll(QString());
        for (const QString &name : names) {
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen << name;
        }
    }
    // 66 variables in General.
    QCOMPARE(def.vars.size(), 66);

    const qsizetype chttt = def.indexOf("x_chttt");
    // indexOfControl also finds a variable through the control of one of its options.
    QCOMPARE(def.indexOfControl("Option4(5)"), chttt);
    const QStringList codes{"Option4(3)", "Option4(5)", "Option4(4)", "Option4(6)"};
    // Option code i writes the text of i to the ini. The controls run out of order, so code 1 is
    // Option4(5) and code 2 is Option4(4).
    for (int code = 0; code < codes.size(); ++code) {
        const ChoiceOption &option = def.vars[chttt].options[code];
        QCOMPARE(option.control, codes[code]);
        QCOMPARE(option.ini, QString::number(code));
    }
    // The numbering is crossed: Text35 holds el1 and Text34 holds el2.
    QCOMPARE(def.indexOfControl("Text35"), def.indexOf("color_niv_tr_el1"));
    QCOMPARE(def.indexOfControl("Text34"), def.indexOf("color_niv_tr_el2"));
    QCOMPARE(def.indexOfControl("Check2"), def.indexOf("AffiProfil"));
    QCOMPARE(def.indexOfControl("Option5(1)"), def.indexOf("x_lang"));
    QCOMPARE(def.indexOfControl("Text15"), def.indexOf("Path_Win5"));
}

void TestOneDomainRules::barModelsFolderDefaultsToTheInstallation()
{
    const DomainDef &def = DomainDefOf(DomainId::Reinforcement);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    m.m_sInstallPath = QStringLiteral("/opt/velmor");
    // With no var.ini, the default is the installation path, the platform separator and "Barres".
    // With "/" as separator that gives "/opt/velmor/Barres".
    QCOMPARE(LoadDomain(m, def).value(QStringLiteral("Path_barre")),
             QStringLiteral("/opt/velmor") + PathSeparator() + QStringLiteral("Barres"));
    // No other key takes a default from the installation.
    QCOMPARE(LoadDomain(m, def).value(QStringLiteral("x_no_plot")), QStringLiteral("Liste de fers.dwt"));

    // The key is stored as "path_barre" but still read for "Path_barre", and a stored value
    // replaces the installation default.
    QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_arm]", "path_barre=E:\\Modeles"})));
    QCOMPARE(LoadDomain(m, def).value(QStringLiteral("Path_barre")), QStringLiteral("E:\\Modeles"));
}

void TestOneDomainRules::emptyListsAreWrittenAsAucun()
{
    const DomainDef &def = DomainDefOf(DomainId::Reinforcement);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    DomainState state = StateFromValues(LoadDomain(m, def));
    const qsizetype comments = def.indexOfControl(QStringLiteral("LstModif1"));
    const qsizetype spacings = def.indexOfControl(QStringLiteral("LstModif2"));
    // indexOfControl gives a negative index when no variable has that control.
    QVERIFY(comments >= 0 && spacings >= 0);
    state[comments].items.clear();
    state[spacings].items.clear();

    QVERIFY(SaveDomain(m, def, state));
    const QStringList lines = ansiFileLines(lispPath(m, def));
    // Emptying a list drops no line: the file keeps the golden line count.
    QCOMPARE(lines.size(), ansiFileLines(goldenLispPath(def)).size());
    QCOMPARE(lines.mid(lines.size() - 4), QStringList({";Liste des commantaires proposés", "(setq lst_comm_a (list \"Aucun\" ))",
                                         ";Liste des ecartements proposés", "(setq lst_eca_a (list \"Aucun\" ))"}));
    // Reading back gives "Aucun" as the value, not an empty one.
    const DomainValues back = LoadDomain(m, def);
    QCOMPARE(back.value(QStringLiteral("lst_comm_a")), QStringLiteral("Aucun"));
    QCOMPARE(back.value(QStringLiteral("lst_eca_a")), QStringLiteral("Aucun"));
}

void TestOneDomainRules::reinforcementEntryFieldRules()
{
    // The dialog's 41 entry fields: 10 text fields, 6 numbers, 12 decimal
    // numbers, 3 signed decimals, 8 bounded numbers, 2 point fallbacks.
    const DomainDef &def = DomainDefOf(DomainId::Reinforcement);
    std::map<RuleVariant, int> count;
    QStringList controls;
    for (const VarDef &var : def.vars) {
        if (!var.rule)
            continue;
        ++count[var.rule->variant];
        controls << var.control;
        // Every rule's default D equals the variable's load default.
        QCOMPARE(var.rule->D, var.defaultValue);
        // Text24 and Text25 are shown disabled and write back what was loaded.
        QCOMPARE(var.editable, var.control != "Text24" && var.control != "Text25");
        if (var.rule->variant == RuleVariant::BoundedNumber) {
            // Colours bounded at 256 fall to "255"; those at 255 to their own default.
            QVERIFY2(var.rule->K == 256 || var.rule->K == 255, qPrintable(var.control));
            QCOMPARE(var.rule->R, var.rule->K == 256 ? QStringLiteral("255") : var.defaultValue);
        }
    }
    // 10+6+12+3+8+2 gives 41 ruled fields. The count stays 41 after removing duplicates, so each
    // field has a control of its own.
    QCOMPARE(controls.size(), 41);
    controls.removeDuplicates();
    QCOMPARE(controls.size(), 41);
    QCOMPARE(count[RuleVariant::TextField], 10);
    QCOMPARE(count[RuleVariant::Number], 6);
    QCOMPARE(count[RuleVariant::DecimalNumber], 12);
    QCOMPARE(count[RuleVariant::SignedDecimal], 3);
    QCOMPARE(count[RuleVariant::BoundedNumber], 8);
    QCOMPARE(count[RuleVariant::PointFallbackNumber], 2);

    // Looks the rule up by control name rather than by key, and dereferences it, so the control's
    // variable must carry a rule.
    const auto rule = [&](const char *control) {
        return *def.vars[def.indexOfControl(QString::fromLatin1(control))].rule;
    };
    // These three are capped at 255, so by the check above they fall back to their own defaults.
    // The five below are capped at 256 and fall back to "255".
    for (const char *c : {"Text26", "Text24", "Text25"})
        QCOMPARE(rule(c).K, 255.0);
    for (const char *c : {"Text8", "Text13", "Text17", "Text19", "Text21"})
        QCOMPARE(rule(c).K, 256.0);
}

void TestOneDomainRules::commentListStoredForm()
{
    const DomainDef &def = DomainDefOf(DomainId::Prefab);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    const qsizetype list = def.indexOf("lst_comm_f");
    DomainState state = StateFromValues(LoadDomain(m, def));
    // The default comment list as loaded, five items.
    QCOMPARE(state[list].items, QStringList({"Attentes", "B. dalle", "B. radier", "Voir A-A", "Extérieur"}));

    // Every item deleted: the one item "Aucun".
    state[list].items.clear();
    QVERIFY(SaveDomain(m, def, state));
    QCOMPARE(setqLines(ansiFileLines(lispPath(m, def)), "lst_comm_f"),
             QStringList{"(setq lst_comm_f (list \"Aucun\" ))"});
    // var.ini keeps "Aucun" too, not an empty value.
    QCOMPARE(ReadProfileString("Var_prefa", "lst_comm_f", VarIniPath(m)), QStringLiteral("Aucun"));

    // A comment holding ";" comes back as two.
    state[list].items = QStringList{"Voir;A-A"};
    QVERIFY(SaveDomain(m, def, state));
    // The stored form cannot tell a ";" inside an item from one between items, so "Voir;A-A"
    // reloads as ["Voir", "A-A"].
    QCOMPARE(StateFromValues(LoadDomain(m, def))[list].items, QStringList({"Voir", "A-A"}));
}

// The stored mesh type: the hidden option it selects (types 0 to 7, written
// before the shown one), the shown option, and the lines written for it.
void TestOneDomainRules::meshType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<int>("shown");

    // For types 0 to 7, the hidden option has the stored type's index and the shown option is 0.
    // Saving writes the hidden type's line and then the line for 8.
    for (int type = 0; type <= 7; ++type)
        QTest::addRow("hidden %d", type) << QString::number(type) << QStringList{meshTypeLine(type), meshTypeLine(8)}
                                         << type << 0;
    // "8" selects no hidden option (-1) and the first shown option.
    QTest::newRow("standard") << "8" << QStringList{meshTypeLine(8)} << -1 << 0;
    // "9" selects the second shown option and is written as 9.
    QTest::newRow("old versions") << "9" << QStringList{meshTypeLine(9)} << -1 << 1;
    // Matching is on text, so "5.0" is not type 5 and falls to the standard 8. "Forwa" and "10"
    // fall to 8 the same way.
    QTest::newRow("compared as text") << "5.0" << QStringList{meshTypeLine(8)} << -1 << 0;
    QTest::newRow("other text") << "Forwa" << QStringList{meshTypeLine(8)} << -1 << 0;
    QTest::newRow("two digits") << "10" << QStringList{meshTypeLine(8)} << -1 << 0;
}

void TestOneDomainRules::meshType()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    QFETCH(int, hidden);
    QFETCH(int, shown);

    const DomainDef &def = DomainDefOf(DomainId::Mesh);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    // The section is written as "Var_treil" and read back below as "Var_Treil", so section names
    // match without regard to case.
    QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_treil]", "ch_artec=" + stored})));

    const DomainState state = StateFromValues(LoadDomain(m, def));
    // The shown option's variable must sit right after ch_artec in the table.
    const qsizetype first = def.indexOf("ch_artec");
    QCOMPARE(state[first].choice, hidden);
    QCOMPARE(state[first + 1].choice, shown);

    QVERIFY(reopenAndSave(m, def));
    const QStringList lisp = ansiFileLines(lispPath(m, def));
    QCOMPARE(setqLines(lisp, "ch_artec"), lines);
    // The first ch_artec line must be the file's fifth line.
    QCOMPARE(lisp.indexOf(lines.first()), 4);
    // The last line decides, in var.ini as in the file.
    const QString last = lines.last().section(' ', 2, 2).chopped(1);
    QCOMPARE(ReadProfileString("Var_Treil", "ch_artec", VarIniPath(m)), last);
    // var.ini gets exactly one ch_artec key even when the file gets two lines.
    QCOMPARE(fromAnsi(readBytes(VarIniPath(m))).count("ch_artec=", Qt::CaseInsensitive), 1);
}

void TestOneDomainRules::layerNamesAreWrittenAsStringsWhateverTheyHold()
{
    const DomainDef &def = DomainDefOf(DomainId::Steel);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    DomainState state = StateFromValues(LoadDomain(m, def));
    const qsizetype i = def.indexOfControl(QStringLiteral("Text2"));
    QVERIFY(i >= 0);
    // A layer name holding quotes and parentheses, which would end the string early if written
    // unescaped.
    state[i].text = QStringLiteral("Axe \"A\") (command \"_erase\"");
    QVERIFY(SaveDomain(m, def, state));
    const QString lisp = fromAnsi(readBytes(lispPath(m, def)));
    // Each quote is written as \", so the whole name stays one Lisp string. The line ends with the
    // layer comment and CRLF.
    QVERIFY(lisp.contains(
        QStringLiteral("(setq xm_lay_axes \"Axe \\\"A\\\") (command \\\"_erase\\\"\") ;Nom de la couche de l'axe\r\n")));
    // var.ini keeps the text itself.
    QCOMPARE(LoadDomain(m, def).value(QStringLiteral("xm_lay_axes")), state[i].text);
}

// Hands the class to the runner's main. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
VELMOR_TEST_GUILESS_MAIN(TestOneDomainRules)
#include "tst_onedomainrules.moc"
