// velmor-vars on a seat: set through the field rules, refusals that write
// nothing, regenerated LISP files, the check report, show, errors and exit codes.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"
#include "DomainList.h"
#include "domains/GoldenFiles.h"
#include "domains/catalogue/Catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

using namespace clitest;
using testsupport::ansiFileLines;
using testsupport::fromAnsi;
using testsupport::readBytes;

// Each private slot is a Qt Test function run against a fresh Seat; Qt calls init() before and
// cleanup() after every test function, and again for every data row, so no row sees another row's
// files or settings.
class TestVarsTool : public QObject
{
    Q_OBJECT

    Seat *seat = nullptr;

private slots:
    void init() { seat = new Seat; }
    void cleanup()
    {
        // Deleting the seat at the end of each row keeps one row's var.ini and LISP files from
        // reaching the next.
        delete seat;
        // Reset so that a slot run outside init()/cleanup() finds null rather than a deleted seat.
        seat = nullptr;
    }

    // Each value goes through its field's rule, as leaving the field would,
    // and lands in the LISP line and var.ini exactly as written here.
    void setWritesWhatTheRuleMakes_data()
    {
        // Lines written to var.ini before the run; an empty list writes no var.ini, so the tool
        // starts from the defaults.
        QTest::addColumn<QStringList>("stored");
        // Arguments after "set": a domain, given by a name such as "steel" or a section-like name
        // such as "VMetal", then KEY=VALUE pairs.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("lispFile");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("iniLine");
        // The colour rule turns -5 into 5, and both the LISP line and var.ini get the rewritten
        // value.
        QTest::newRow("negative colour") << QStringList() << QStringList{"steel", "xm_co_metal=-5"} << "VAR_MET.LSP"
                                         << "(setq xm_co_metal 5) ;Couleur de la couche du profilé" << "xm_co_metal=5";
        // The stored 9 is not kept: emptying the field gives 6, the default that show reports for
        // xm_co_metal.
        QTest::newRow("emptied colour takes D") << QStringList{"[Var_metal]", "xm_co_metal=9"}
                                                << QStringList{"VMetal", "xm_co_metal="} << "VAR_MET.LSP"
                                                << "(setq xm_co_metal 6) ;Couleur de la couche du profilé"
                                                << "xm_co_metal=6";
        // The key is given in upper case but written in lower case, and 1E3 stays as typed, not
        // expanded to 1000.
        QTest::newRow("number keeps 1E3") << QStringList() << QStringList{"steel", "XM_CO_VU=1E3"} << "VAR_MET.LSP"
                                          << "(setq xm_co_vu 1E3) ;Couleur de la couche des traits vus"
                                          << "xm_co_vu=1E3";
        // 256.5 for cadre_couleur is clamped to 255, with the fraction dropped.
        QTest::newRow("bound 256 gives 255") << QStringList() << QStringList{"general", "cadre_couleur=256.5"}
                                             << "VAR_GENE.LSP" << "(setq cadre_couleur 255) ;Couleur du double cadre"
                                             << "cadre_couleur=255";
        // 300 for x_color_zm50 gives 3 rather than 255, so the two bounded fields answer an
        // out-of-range value differently.
        QTest::newRow("bound 255 gives D") << QStringList() << QStringList{"general", "x_color_zm50=300"}
                                           << "VAR_GENE.LSP" << "(setq x_color_zm50 3) ;Couleur par défaut Zmult 1:50"
                                           << "x_color_zm50=3";
        // The decimal rule rewrites .250 as 0.25, adding the leading zero and dropping the
        // trailing one.
        QTest::newRow("decimal leading point") << QStringList() << QStringList{"general", "cadre_decal=.250"}
                                               << "VAR_GENE.LSP"
                                               << "(setq cadre_decal 0.25) ;Decalage en mm du double cadre"
                                               << "cadre_decal=0.25";
        // Unlike the decimal field above, the signed field keeps -.5 exactly as typed.
        QTest::newRow("signed keeps -.5") << QStringList() << QStringList{"general", "x_incli=-.5"} << "VAR_GENE.LSP"
                                          << "(setq x_incli -.5) ;Degrés d'inclinaison des styles" << "x_incli=-.5";
        // With the stored high end at 5, asking for a low end of 5 gives 4, so the low end stays
        // below the high end.
        QTest::newRow("pair low against stored high")
            << QStringList{"[Var_gene]", "x_val_fin_new_barre=5"} << QStringList{"general", "x_val_deb_new_barre=5"}
            << "VAR_GENE.LSP" << "(setq x_val_deb_new_barre 4) ;No de base pour la recherche des positions libre d'armature"
            << "x_val_deb_new_barre=4";
        // The high end 3 is checked against the low end 5 given earlier in the same call, not
        // against var.ini, and becomes 6.
        QTest::newRow("pair high against an earlier edit")
            << QStringList() << QStringList{"general", "x_val_deb_new_barre=5", "x_val_fin_new_barre=3"}
            << "VAR_GENE.LSP" << "(setq x_val_fin_new_barre 6) ;No de fin pour la recherche des positions libre d'armature"
            << "x_val_fin_new_barre=6";
        QTest::newRow("check box") << QStringList() << QStringList{"steel", "xm_typ_layer=0"} << "VAR_MET.LSP"
                                   << "(setq xm_typ_layer 0) ;Type de dessin du métal - une couche par élément"
                                   << "xm_typ_layer=0";
        // "sup" matches the option "Sup"; the option's own spelling is written, quoted as a LISP
        // string.
        QTest::newRow("choice without regard to case")
            << QStringList() << QStringList{"reinforcement", "laye=sup"} << "VAR_ARM.LSP"
            << "(setq laye \"Sup\") ;Nappe d'armature choisie pour le pose des barres" << "laye=Sup";
        // Each backslash is doubled inside the LISP string, while var.ini keeps the value as
        // typed; the key is lower-cased in both.
        QTest::newRow("path doubles backslashes") << QStringList() << QStringList{"general", "Path_Win1=\\\\srv\\bin\\x.exe"}
                                                  << "VAR_GENE.LSP"
                                                  << "(setq path_win1 \"\\\\\\\\srv\\\\bin\\\\x.exe\") ;Emplacement de l'explorateur Windows"
                                                  << "path_win1=\\\\srv\\bin\\x.exe";
        QTest::newRow("the visible one of a key's two rows")
            << QStringList() << QStringList{"mesh", "ch_artec=9"} << "VAR_TREI.LSP"
            << "(setq ch_artec 9) ;Utilise les anciennes versions" << "ch_artec=9";
        // "Nord;Sud" becomes a LISP (list ...) form with one quoted string per item, and that line
        // has no trailing comment.
        QTest::newRow("list") << QStringList() << QStringList{"dorizo", "lst_comm_r=Nord;Sud"} << "VAR_RIPA.LSP"
                              << "(setq lst_comm_r (list \"Nord\" \"Sud\" ))" << "lst_comm_r=Nord;Sud";
        // An emptied list is not left empty: it gets the single item "Aucun".
        QTest::newRow("emptied list") << QStringList() << QStringList{"dorizo", "lst_comm_r="} << "VAR_RIPA.LSP"
                                      << "(setq lst_comm_r (list \"Aucun\" ))" << "lst_comm_r=Aucun";
    }
    void setWritesWhatTheRuleMakes()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, args);
        QFETCH(QString, lispFile);
        QFETCH(QString, line);
        QFETCH(QString, iniLine);
        // Only rows with stored lines write a var.ini first; the others start from an empty
        // variables directory.
        if (!stored.isEmpty())
            seat->writeVarIni(stored);
        const Run run = runTool(QStringList{"set"} + args);
        // A value the rule rewrote is not an error: stderr stays empty and the exit code is the
        // success code.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.code, int(kExitOk));
        // The whole line must match, the French comment after the value included, so the caption a
        // regenerated line carries is checked too.
        QVERIFY(ansiFileLines(seat->file(lispFile)).contains(line));
        QVERIFY(ansiFileLines(seat->varIni()).contains(iniLine));
    }

    // Any refusal writes nothing at all, names each refused value on a line
    // of its own, and exits with 3.
    void refusalsWriteNothing_data()
    {
        // Each string must appear somewhere in stderr: a key, a key=value pair, a character, its
        // code point or the list of allowed options.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("named");
        // The number of refused values; stderr must hold that many lines plus one closing line.
        QTest::addColumn<int>("refused");
        // The valid xm_lay_metal=ok is not written either, because one refusal stops the whole
        // set.
        QTest::newRow("not a number") << QStringList{"steel", "xm_lay_metal=ok", "xm_co_metal=abc"}
                                      << QStringList{"xm_co_metal=abc"} << 1;
        // A single space is not treated as empty, so it does not fall back to the default the way
        // an emptied value does.
        QTest::newRow("a blank is no number") << QStringList{"steel", "xm_co_metal= "} << QStringList{"xm_co_metal"} << 1;
        QTest::newRow("unsafe plain value") << QStringList{"general", "osmocfg1=1) (princ"} << QStringList{"osmocfg1"} << 1;
        // The message must name the character and its U+ code point, since it cannot be written in
        // windows-1252.
        QTest::newRow("outside windows-1252") << QStringList{"steel", "xm_lay_metal=Couche \u03a9"}
                                              << QStringList{"xm_lay_metal", "\u03a9", "U+03A9"} << 1;
        // A character outside the first 65536 is two UTF-16 units in a QString; the message must
        // still give the one code point U+1F600.
        QTest::newRow("beyond the first 65536 characters") << QStringList{"steel", "xm_lay_metal=Couche \U0001F600"}
                                                           << QStringList{"xm_lay_metal", "\U0001F600", "U+1F600"} << 1;
        QTest::newRow("line break") << QStringList{"steel", "xm_lay_metal=a\nb"} << QStringList{"xm_lay_metal"} << 1;
        QTest::newRow("unknown key") << QStringList{"steel", "xm_co_metal=5", "xm_couleur=5"} << QStringList{"xm_couleur"} << 1;
        // The refusal lists the options the field accepts.
        QTest::newRow("option matching nothing") << QStringList{"reinforcement", "laye=milieu"}
                                                 << QStringList{"laye=milieu", "Inf, Sup"} << 1;
        // Only 8 and 9 are accepted for ch_artec; the message lists them.
        QTest::newRow("mesh types the dialog no longer offers") << QStringList{"mesh", "ch_artec=3"}
                                                                << QStringList{"ch_artec=3", "8, 9"} << 1;
        QTest::newRow("check box takes 0 or 1") << QStringList{"steel", "xm_typ_layer=2"} << QStringList{"xm_typ_layer"} << 1;
        // Path_barre is read and carried but cannot be set; show reports it as not editable.
        QTest::newRow("carried, not editable") << QStringList{"reinforcement", "Path_barre=/tmp"}
                                               << QStringList{"Path_barre"} << 1;
        QTest::newRow("no equals sign") << QStringList{"steel", "xm_co_metal"} << QStringList{"xm_co_metal"} << 1;
        // Both bad values are reported, each on its own line, rather than stopping at the first
        // one.
        QTest::newRow("two refusals") << QStringList{"steel", "xm_co_metal=x", "xm_co_vu=y"}
                                      << QStringList{"xm_co_metal=x", "xm_co_vu=y"} << 2;
    }
    void refusalsWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, named);
        QFETCH(int, refused);
        // Writing every file first makes the snapshot below include the LISP files, so a refused
        // set that touched any of them would show up.
        QCOMPARE(runTool({"write", "all"}).code, int(kExitOk));
        // A snapshot of the seat's files, compared after the run to prove that nothing was
        // created, removed or changed.
        const auto before = seat->files();
        const Run run = runTool(QStringList{"set"} + args);
        QCOMPARE(run.code, int(kExitRefused));
        QCOMPARE(seat->files(), before);
        // Nothing goes to stdout on refusal, not even a partial report.
        QCOMPARE(run.out, QString());
        // SkipEmptyParts keeps the final newline from counting as an extra line.
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        // One line per refusal, then the line that says nothing was written.
        QCOMPARE(lines.size(), refused + 1);
        for (const QString &name : named)
            QVERIFY2(run.err.contains(name), qPrintable(run.err));
        // A replacement character would mean a refused character was mangled on its way into the
        // message instead of printed as it is.
        QVERIFY2(!run.err.contains(QChar::ReplacementCharacter), qPrintable(run.err));
    }

    // On an empty variables directory every domain's file is its defaults'.
    void writeAllGivesTheDefaults()
    {
        // No var.ini exists in a fresh seat, so every value comes from its domain's defaults.
        const Run run = runTool({"write", "all"});
        QCOMPARE(run.code, int(kExitOk));
        // Byte-for-byte comparison with the golden file, so line endings, encoding and comments
        // are checked as well as the values.
        for (const DomainDef *def : testsupport::AllDomains())
            QVERIFY2(readBytes(seat->file(def->lispFile)) == testsupport::goldenLisp(*def), qPrintable(def->name));
        // Writing also creates var.ini, and it holds a [Var_Maps] section.
        QVERIFY(ansiFileLines(seat->varIni()).contains("[Var_Maps]"));
    }

    // A lost or hand-damaged LISP file comes back from var.ini as set left it.
    void writeRegeneratesFromVarIni()
    {
        // set regenerates VAR_MET.LSP and stores both values in var.ini.
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=12", "xm_lay_metal=Acier"}).code, int(kExitOk));
        const QByteArray written = readBytes(seat->file("VAR_MET.LSP"));
        // Replaces the LISP file with a truncated form; var.ini is left as set wrote it.
        QVERIFY(testsupport::writeBytes(seat->file("VAR_MET.LSP"), "(setq xm_co_metal"));
        // write takes its values from var.ini, not from the damaged LISP file.
        QCOMPARE(runTool({"write", "VMetal"}).code, int(kExitOk));
        QCOMPARE(readBytes(seat->file("VAR_MET.LSP")), written);
        // Beside them only the step back (the pair as write found it) and the change log.
        QCOMPARE(seat->files().keys(), QStringList({"VAR_MET.LSP", "VAR_MET.LSP.previous", "changes.log",
                                                    "previous.txt", "var.ini", "var.ini.previous"}));
        // The step back holds the damaged bytes, that is, the file as write found it, not the one
        // set had produced.
        QCOMPARE(readBytes(seat->file("VAR_MET.LSP.previous")), QByteArray("(setq xm_co_metal"));
    }

    // One fault of each kind, each reported once and nothing else.
    void checkReportsEachFault()
    {
        // Each line below carries one fault, so every expected finding can be traced to exactly
        // one input line.
        QByteArray ini = testsupport::ansiLines({
            "[Var_metal]",
            "xm_co_metal=abc",     // not a number
            "xm_typ_layer=2",      // an option matching nothing
            "xm_co_axes=-3",       // rewritten by its rule
            "xm_co_vu=7",
            "xm_co_vu=8",          // hidden by the key above
            "[Var_gene]",
            "cadre_couleur=300",   // out of bounds
            "osmocfg1=a b",        // refused by the save
            "[Var_Metal]",
            "xm_co_cach=4",        // hidden by the first section
        });
        // Appended as raw bytes after ansiLines so the byte reaches the file unconverted; it falls
        // under the second steel section, which is already hidden.
        ini += "xm_tl_vu=Cont\x81nuous\r\n";                       // an undefined byte (in the hidden section)
        // A reinforcement value stored as UTF-8 bytes; the check must recognise them as UTF-8
        // rather than read them as two windows-1252 characters each.
        ini += "[Var_arm]\r\nx_nom_logo=Logo \xc3\xa9t\xc3\xa9\r\n"; // UTF-8 where windows-1252 is expected
        QVERIFY(testsupport::writeBytes(seat->varIni(), ini));

        // With --json, the findings are grouped by domain, each with a kind and a key.
        const Run run = runTool({"check", "--json"});
        QCOMPARE(run.code, int(kExitReported));
        const QJsonObject report = parsed(run.out);
        QSet<QString> found;
        // Each finding is flattened to "domain kind key" so that the whole report compares as one
        // set.
        for (const QJsonValue domain : report["domains"].toArray()) {
            for (const QJsonValue problem : domain["problems"].toArray())
                found << domain["domain"].toString() + ' ' + problem["kind"].toString() + ' ' + problem["key"].toString();
        }
        // xm_tl_vu gives two findings, one for its section and one for its byte; [Var_Metal]
        // counts as steel, so sections match whatever their case.
        const QSet<QString> expected{
            "steel not-a-number xm_co_metal",  "steel no-option xm_typ_layer",    "steel rewritten xm_co_axes",
            "steel hidden-key xm_co_vu",       "steel hidden-section xm_co_cach", "steel hidden-section xm_tl_vu",
            "steel not-windows-1252 xm_tl_vu", "general out-of-bounds cadre_couleur", "general refused osmocfg1",
            "reinforcement utf-8 x_nom_logo",
            // Sections stored, their LISP files never written.
            "steel lisp-missing ", "general lisp-missing ", "reinforcement lisp-missing ",
        };
        // A set ignores order but merges duplicates, so the count check below is what catches a
        // fault reported twice.
        QCOMPARE(found, expected);
        QCOMPARE(report["count"].toInt(), expected.size());

        // The text report says the same, one line per problem and a summary.
        const Run text = runTool({"check"});
        QCOMPARE(text.code, int(kExitReported));
        // 13 findings plus one heading for each of the three domains plus one summary line gives
        // 17 newlines.
        QCOMPARE(text.out.count('\n'), expected.size() + 3 /* domain headings */ + 1);
        // The text line quotes the value as stored in var.ini, not as the rule would rewrite it.
        QVERIFY(text.out.contains("cadre_couleur=300"));
    }

    void checkOfCleanSettingsIsQuiet()
    {
        // With no var.ini the defaults hold, so there is nothing to report.
        QCOMPARE(runTool({"check"}).code, int(kExitOk)); // no var.ini: the defaults
        // The first check passes without any LISP file, yet the JSON check after write must still
        // find no lisp-missing finding.
        QCOMPARE(runTool({"write"}).code, int(kExitOk));
        const Run run = runTool({"check", "--json"});
        QCOMPARE(run.code, int(kExitOk));
        QCOMPARE(parsed(run.out)["count"].toInt(), 0);
    }

    void showAsTheDialogLoads()
    {
        // Three loading cases: a changed value, an out-of-range check box value, and an empty
        // value.
        seat->writeVarIni({"[Var_metal]", "xm_co_metal=9", "xm_typ_layer=5", "xm_co_vu="});
        const Run run = runTool({"show", "steel", "--json"});
        QCOMPARE(run.code, int(kExitOk));
        const QJsonObject shown = parsed(run.out);
        QCOMPARE(shown["domain"].toString(), QStringLiteral("steel"));
        QMap<QString, QJsonObject> byKey;
        for (const QJsonValue v : shown["variables"].toArray())
            byKey.insert(v["key"].toString(), v.toObject());
        // One entry per variable of the steel definition; since the map is keyed by name, a
        // duplicate key in the output would make this count fail.
        const qsizetype settings = DomainDefOf(DomainId::Steel).vars.size();
        QCOMPARE(byKey.size(), settings);
        QCOMPARE(byKey["xm_co_metal"]["value"].toString(), QStringLiteral("9"));
        // The default is reported next to the loaded value, and "changed" compares the two.
        QCOMPARE(byKey["xm_co_metal"]["default"].toString(), QStringLiteral("6"));
        QVERIFY(byKey["xm_co_metal"]["changed"].toBool());
        // The dialog control that holds the value, which only the JSON output gives.
        QCOMPARE(byKey["xm_co_metal"]["control"].toString(), QStringLiteral("Text5"));
        // A check box reads any other number as checked; an empty value is the default.
        QCOMPARE(byKey["xm_typ_layer"]["value"].toString(), QStringLiteral("1"));
        // 5 loads as 1 and counts as unchanged, so the check box default is 1.
        QVERIFY(!byKey["xm_typ_layer"]["changed"].toBool());
        // The empty stored value loads as the default 3.
        QCOMPARE(byKey["xm_co_vu"]["value"].toString(), QStringLiteral("3"));
        QVERIFY(byKey["xm_co_vu"]["editable"].toBool());
        // A setting the dialog only carries is shown as not editable.
        const QJsonObject arm = parsed(runTool({"show", "reinforcement", "--json"}).out);
        QJsonObject pathBarre;
        for (const QJsonValue v : arm["variables"].toArray()) {
            if (v["key"] == QStringLiteral("Path_barre"))
                pathBarre = v.toObject();
        }
        // Requires the key to be present, since toBool() on an absent key is also false and would
        // let the next line pass by accident.
        QVERIFY(pathBarre.contains("editable"));
        QVERIFY(!pathBarre["editable"].toBool());

        // The text form: a heading, then one line per variable.
        const Run text = runTool({"show", "vmetal"});
        QCOMPARE(text.code, int(kExitOk));
        // One heading line plus one line per variable of the domain.
        QCOMPARE(text.out.count('\n'), settings + 1);
        // A caption column; the control only in JSON.
        QVERIFY2(text.out.contains(QRegularExpression("\\nxm_co_metal +9 +6 +oui +Couleur de la couche")), qPrintable(text.out));
        QVERIFY(!text.out.contains("Text5"));
    }

    void userOption()
    {
        // A user directory must already exist inside the variables directory for --user to pick
        // it.
        QVERIFY(QDir(seat->varPath()).mkdir("atelier2"));
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=8", "--user", "atelier2"}).code, int(kExitOk));
        QVERIFY(ansiFileLines(seat->file("atelier2/var.ini")).contains("xm_co_metal=8"));
        // The shared var.ini is not created when the set goes to another user.
        QVERIFY(!QFile::exists(seat->varIni()));
        // The current user of velmor.ini is that user now: no --user needed.
        seat->writeSettings(seat->varPath(), "atelier2");
        // Shows the 8 stored under atelier2, not the default 6.
        QVERIFY(runTool({"show", "steel"}).out.contains(QRegularExpression("\\nxm_co_metal +8 ")));
        // "Default" is the shared user, whose files lie in the variables directory.
        QCOMPARE(runTool({"write", "steel", "-u", "Default"}).code, int(kExitOk));
        QVERIFY(QFile::exists(seat->file("VAR_MET.LSP")));
    }

    void errors_data()
    {
        // Selects the damage errors() makes to the seat before the run; 0 leaves it untouched.
        QTest::addColumn<int>("setup");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("named");
        QTest::newRow("no velmor.ini") << 1 << QStringList{"show", "steel"} << int(kExitFile) << "velmor.ini";
        QTest::newRow("no variables directory set") << 2 << QStringList{"write"} << int(kExitFile) << "Variables";
        QTest::newRow("variables directory missing") << 3 << QStringList{"check"} << int(kExitFile) << "missing";
        QTest::newRow("user directory is a file") << 4 << QStringList{"set", "steel", "xm_co_metal=5"}
                                                  << int(kExitFile) << "bureau";
        QTest::newRow("var.ini is a directory") << 5 << QStringList{"check"} << int(kExitFile) << "var.ini";
        QTest::newRow("unknown command") << 0 << QStringList{"frob"} << int(kExitUsage) << "frob";
        // The usage message must list every command, including those this test class does not run.
        QTest::newRow("unknown command, every command named")
            << 0 << QStringList{"frob"} << int(kExitUsage) << "new-user, lock, unlock, policy, undo, log ";
        QTest::newRow("no command") << 0 << QStringList{} << int(kExitUsage) << "show";
        QTest::newRow("unknown domain") << 0 << QStringList{"show", "metal"} << int(kExitUsage) << "metal";
        QTest::newRow("show without domain") << 0 << QStringList{"show"} << int(kExitUsage) << "DOMAIN";
        QTest::newRow("set without values") << 0 << QStringList{"set", "steel"} << int(kExitUsage) << "KEY=VALUE";
        QTest::newRow("extra argument") << 0 << QStringList{"write", "steel", "maps"} << int(kExitUsage) << "maps";
        QTest::newRow("unknown option") << 0 << QStringList{"show", "steel", "--xml"} << int(kExitUsage) << "xml";
        // A user given on the command line that leaves the variables directory is a usage error.
        QTest::newRow("user out of the directory") << 0 << QStringList{"write", "--user", "../x"} << int(kExitUsage)
                                                   << "../x";
        // An empty user is refused with a French message naming the user directory.
        QTest::newRow("empty user") << 0 << QStringList{"write", "--user", ""} << int(kExitUsage)
                                    << "répertoire d'utilisateur";
        // The same escape read from velmor.ini is a file error, not a usage error, because it
        // comes from settings rather than from the command line.
        QTest::newRow("current user leads out") << 6 << QStringList{"set", "steel", "xm_co_metal=5"} << int(kExitFile)
                                                << "../escape";
        // show also fails this way, and its message names velmor.ini, where the bad user comes
        // from.
        QTest::newRow("current user leads out, show") << 6 << QStringList{"show", "steel"} << int(kExitFile)
                                                      << "velmor.ini";
        // A backslash in the current user's name is refused as well, whatever the platform's
        // separator.
        QTest::newRow("current user holds a separator") << 7 << QStringList{"write"} << int(kExitFile) << "a\\b";
    }
    void errors()
    {
        QFETCH(int, setup);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, named);
        if (setup == 1)
            QVERIFY(QFile::remove(seat->settingsFile()));
        else if (setup == 2)
            seat->writeSettings(QString(), "Default");
        else if (setup == 3)
            seat->writeSettings(seat->varPath() + "/missing", "Default");
        else if (setup == 4) {
            // A plain file named bureau stands where the user directory should be.
            QVERIFY(testsupport::writeBytes(seat->file("bureau"), "x"));
            seat->writeSettings(seat->varPath(), "bureau");
        } else if (setup == 5)
            QVERIFY(QDir(seat->varPath()).mkdir("var.ini"));
        else if (setup == 6)
            seat->writeSettings(seat->varPath(), "../escape");
        else if (setup == 7)
            seat->writeSettings(seat->varPath(), "a\\b");
        // The snapshot is taken after the setup, so only what the tool writes can break the
        // comparison below.
        const auto before = seat->files();
        const Run run = runTool(args);
        QCOMPARE(run.code, code);
        QCOMPARE(seat->files(), before);
        // One line, naming what is wrong.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
    }

    // A var.ini that exists and cannot be read is an error before anything
    // is written, never read as the defaults: no LISP file is rewritten with
    // default values, and show shows nothing. Only a missing var.ini means
    // the defaults.
    void unreadableVarIniWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        // Five commands against four kinds of unreadable var.ini give twenty rows.
        const QList<QStringList> commands{{"write", "all"}, {"set", "steel", "xm_co_metal=5"}, {"show", "steel"},
                                          {"show", "steel", "--json"}, {"check"}};
        for (const char *kind : {"directory", "fifo", "too large", "unreadable"}) {
            for (const QStringList &args : commands)
                QTest::addRow("%s, %s", kind, qPrintable(args.join(' ')))
                    << kind << args << (QLatin1String(kind) == "too large" ? "16 Mio" : "var.ini");
        }
    }
    void unreadableVarIniWritesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        // Stores 12, which differs from the default 6, so a fall back to the defaults would show
        // in VAR_MET.LSP.
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=12"}).code, int(kExitOk));
        QCOMPARE(runTool({"write", "all"}).code, int(kExitOk));
        // The readable var.ini is removed so that makeUnreadable can put its unreadable kind in
        // the same place.
        QVERIFY(QFile::remove(seat->varIni()));
        QString skip;
        // makeUnreadable can hand back a reason why this platform cannot make that kind; the row
        // is then skipped rather than failed.
        QVERIFY(testsupport::makeUnreadable(seat->varIni(), kind, &skip));
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const auto before = seat->files();

        const Run run = runTool(args);
        QCOMPARE(run.code, int(kExitFile));
        // With --json the error is a JSON report; otherwise nothing goes out.
        if (args.contains("--json"))
            QCOMPARE(parsed(run.out)["exitCode"].toInt(), int(kExitFile));
        else
            QCOMPARE(run.out, QString());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("var.ini") && run.err.contains(named), qPrintable(run.err));
        // No file changed: no regeneration, no step back and no log entry.
        QCOMPARE(seat->files(), before);
        // The LISP file still holds 12, so it was not rewritten from defaults.
        QVERIFY(ansiFileLines(seat->file("VAR_MET.LSP")).contains("(setq xm_co_metal 12) ;Couleur de la couche du profilé"));
    }

    // A user directory that is a link, out of the variables directory or to
    // another user's directory, is refused, naming the directory and where it
    // leads, and nothing is written at either end.
    void userDirectoryLinks_data()
    {
        QTest::addColumn<QString>("target");
        // The link target, relative to the variables directory where the link is made.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("out, set") << "../outside" << QStringList{"set", "steel", "xm_co_metal=5"};
        QTest::newRow("out, write all") << "../outside" << QStringList{"write", "all"};
        QTest::newRow("to another user, set") << "atelier2" << QStringList{"set", "steel", "xm_co_metal=5"};
    }
    void userDirectoryLinks()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, target);
        QFETCH(QStringList, args);
        QDir vars(seat->varPath());
        // Creates both possible destinations: a sibling user directory and a directory outside the
        // variables directory.
        QVERIFY(vars.mkdir("atelier2") && vars.mkpath("../outside"));
        // The link lien points at target; a relative target is resolved from the link's own
        // directory, the variables directory.
        QVERIFY(QFile::link(target, seat->file("lien")));
        const Run run = runTool(args + QStringList{"--user", "lien"});
        QCOMPARE(run.code, int(kExitFile));
        // Hidden entries are listed as well, so not even a dot file or a step-back copy may appear
        // at either end.
        for (const char *dir : {"../outside", "atelier2"})
            QCOMPARE(QDir(seat->file(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // Every error line names both the link and the last part of where it leads, "outside" or
        // "atelier2".
        for (const QString &line : lines)
            QVERIFY2(line.contains("lien") && line.contains(QFileInfo(target).fileName()), qPrintable(line));
#else
        QSKIP("needs symbolic links");
#endif
    }

    // Bytes that are no settings file are a finding, whatever the domains.
    void checkReportsWhatIsNoSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Only whole-file findings, in the order the report lists them; per-domain findings are
        // not compared.
        QTest::addColumn<QStringList>("kinds"); // the findings about the whole file
        QByteArray random(64 * 1024, '\0');
        // A fixed seed of 15 makes the random bytes the same on every run; fillRange counts 32-bit
        // words, so 65536 bytes make 16384 words.
        QRandomGenerator(15).fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
        QTest::newRow("random bytes") << random << QStringList{"not-text", "no-section", "cut"};
        // QByteArrayLiteral keeps the embedded NUL, which a conversion from a plain C string would
        // cut off.
        QTest::newRow("a NUL in a settings file") << QByteArrayLiteral("[Var_metal]\r\nxm_co_metal=6\0\r\n")
                                                  << QStringList{"not-text"};
        QTest::newRow("keys without a section") << testsupport::ansiLines({"xm_co_metal=6", "xm_co_vu=3"})
                                                << QStringList{"no-section"};
        // A file of comments and blank lines is a valid settings file: no finding, and the check
        // exits with success.
        QTest::newRow("comments only") << testsupport::ansiLines({"; nothing yet", ""}) << QStringList();
        // A zero-byte var.ini is a finding, unlike a missing one, which stands for the defaults.
        QTest::newRow("empty") << QByteArray() << QStringList{"empty"};
    }
    void checkReportsWhatIsNoSettingsFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, kinds);
        QVERIFY(testsupport::writeBytes(seat->varIni(), bytes));
        const Run run = runTool({"check", "--json"});
        const QJsonObject report = parsed(run.out);
        QStringList found;
        // Whole-file findings sit in the report's top-level problems, not under a domain.
        for (const QJsonValue problem : report["problems"].toArray())
            found << problem["kind"].toString();
        // Compared as a list, so both the order and the count of findings must match.
        QCOMPARE(found, kinds);
        if (kinds.isEmpty()) {
            QCOMPARE(run.code, int(kExitOk));
            return;
        }
        QCOMPARE(run.code, int(kExitReported));
        const Run text = runTool({"check"});
        QCOMPARE(text.code, int(kExitReported));
        // The text report begins with var.ini's path in the platform's native separators.
        QVERIFY2(text.out.startsWith(QDir::toNativeSeparators(seat->varIni())), qPrintable(text.out));
        // Even with findings, the report must not also print its "no problem found" line.
        QVERIFY(!text.out.contains("Aucun problème trouvé"));
    }

    // Messages are those of the user's language, the dialogs' own included.
    void messagesInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        // An empty x_lang gives the French messages.
        QTest::newRow("default French") << "" << "La valeur saisie n'est pas un nombre.";
        QTest::newRow("German") << "DEU" << "Der eingegebene Wert ist keine Zahl.";
        QTest::newRow("Italian") << "ITA" << "Il valore immesso non è un numero.";
    }
    void messagesInTheUsersLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, text);
        // Only x_lang is stored, so the steel value refused below is judged against the defaults.
        seat->writeVarIni({"[Var_gene]", "x_lang=" + lang});
        const Run run = runTool({"set", "steel", "xm_co_metal=abc"});
        // The refused pair, a colon and the translated message, on one line.
        QVERIFY2(run.err.contains("xm_co_metal=abc: " + text), qPrintable(run.err));
    }

    void helpAndVersion()
    {
        // Removing velmor.ini shows that help and version need no installation.
        QVERIFY(QFile::remove(seat->settingsFile())); // neither needs an installation
        const Run help = runTool({"--help"});
        QCOMPARE(help.code, int(kExitOk));
        // The help lists every command, both options and a section on exit status.
        for (const char *word : {"show", "set", "write", "check", "--user", "--json", "Exit status"})
            QVERIFY2(help.out.contains(word), word);
        const Run version = runTool({"--version"});
        QCOMPARE(version.code, int(kExitOk));
        // The version output begins with the program name and a space.
        QVERIFY(version.out.startsWith("velmor-vars "));
    }
};

// The class is declared in this .cpp, so its moc output is included below for Q_OBJECT to link.
VELMOR_TEST_GUILESS_MAIN(TestVarsTool)
#include "tst_varstool.moc"
