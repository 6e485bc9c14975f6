// velmor-vars as an administrator runs it: each command's own options, dry
// runs that write nothing, damaged or missing seats, what the terminal shows,
// the language of the person running it, help and completion, and profiles
// saved by text editors.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"
#include "cli/Report.h"
#include "domains/catalogue/Catalogue.h"

#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using namespace clitest;
using testsupport::ansiLines;
using testsupport::readBytes;
using testsupport::writeBytes;

// Each test slot, and each data row, gets a fresh Seat from init and loses it in cleanup, so files
// one test writes never reach the next. Every command runs in process through runTool, and its
// files are checked through the seat's variables directory.
class TestVarsCommands : public QObject
{
    Q_OBJECT

    Seat *seat = nullptr;

    // A user directory holding one changed value, and a profile of Default.
    void twoSeats()
    {
        // A folder in the variables directory is what makes atelier2 a user that --user can name.
        QVERIFY(QDir(seat->varPath()).mkdir("atelier2"));
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=9", "--user", "atelier2"}).code, int(kExitOk));
        // Without --user the change goes to the current user of velmor.ini, Default, as the Seat
        // writes it. Afterwards Default holds xm_co_metal 8 and atelier2 holds 9. That is why
        // copying atelier2 to Default reads "8 -> 9", and importing Default's export into atelier2
        // reads "9 -> 8".
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=8"}).code, int(kExitOk));
    }
    QString profile(const QByteArray &bytes)
    {
        // The profile sits in the seat's root, beside the variables directory rather than in it.
        // Snapshots from filesUnder(varPath()) therefore never include it, and a run that writes
        // nothing still compares equal. Each call overwrites the same file.
        const QString path = seat->file("../profile.ini");
        // The immediately called lambda gives QVERIFY a void function to return from. A failed
        // write is recorded, but the path is still returned.
        [&] { QVERIFY(writeBytes(path, bytes)); }();
        return path;
    }

private slots:
    void init() { seat = new Seat; }
    void cleanup()
    {
        // Deleting the Seat removes its temporary directory. VELMOR_WINDIR keeps pointing there
        // until the next init sets it again.
        delete seat;
        seat = nullptr;
    }

    // An option of another command, or of none, is refused by name before
    // anything is read or written.
    void foreignOptionsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("option");
        QTest::newRow("show --against") << QStringList{"show", "steel", "--against", "Default"} << "--against";
        QTest::newRow("check --to") << QStringList{"check", "--to", "atelier2"} << "--to";
        QTest::newRow("set --from") << QStringList{"set", "steel", "xm_co_metal=5", "--from", "Default"} << "--from";
        QTest::newRow("write --encoding") << QStringList{"write", "all", "--encoding", "utf-8"} << "--encoding";
        QTest::newRow("diff --dry-run") << QStringList{"diff", "--dry-run"} << "--dry-run";
        QTest::newRow("export --json") << QStringList{"export", "--json"} << "--json";
        // copy names its users with --from and --to, so --user is foreign to it.
        QTest::newRow("copy --user") << QStringList{"copy", "--from", "Default", "--to", "atelier2", "--user", "x"}
                                     << "--user";
        QTest::newRow("import --to") << QStringList{"import", "p.ini", "--to", "atelier2"} << "--to";
        QTest::newRow("show --dry-run") << QStringList{"show", "steel", "--dry-run"} << "--dry-run";
        // --force belongs to no command at all.
        QTest::newRow("no command's") << QStringList{"set", "steel", "xm_co_metal=5", "--force"} << "--force";
    }
    void foreignOptionsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, option);
        // Real files in both seats let the snapshot show any write that happens before the
        // refusal.
        twoSeats();
        const auto before = filesUnder(seat->varPath());
        const Run run = runTool(args);
        QCOMPARE(run.code, int(kExitUsage));
        // The message is expected in French, since no var.ini here names another x_lang. The
        // command's own name is taken from the first argument.
        QVERIFY2(run.err.contains(option + " n'est pas une option de " + args[0]), qPrintable(run.err));
        // Every file under the variables directory, subfolders included, must match byte for byte.
        // Even the .previous step-back files must not appear.
        QCOMPARE(filesUnder(seat->varPath()), before);
    }

    // Every writing command takes --dry-run: per seat and file, each key's
    // old and new value, nothing written, and a last line that says so.
    void dryRunWritesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("said"); // lines the report holds
        QTest::newRow("set") << QStringList{"set", "steel", "xm_co_metal=-5", "--dry-run"}
                             << QStringList{"[Var_Metal] xm_co_metal : 8 -> 5", "Serait écrit : "};
        QTest::newRow("write, damaged LISP file") << QStringList{"write", "all", "--dry-run"}
                                                  << QStringList{"Serait écrit : ", "VAR_MET.LSP"};
        QTest::newRow("copy") << QStringList{"copy", "--from", "atelier2", "--to", "Default", "--dry-run"}
                              << QStringList{"Utilisateur Default", "[Var_Metal] xm_co_metal : 8 -> 9"};
        QTest::newRow("import") << QStringList{"import", "PROFILE", "--user", "atelier2", "--dry-run"}
                                << QStringList{"[Var_Metal] xm_co_metal : 9 -> 8"};
    }
    void dryRunWritesNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, said);
        twoSeats();
        const Run exported = runTool({"export", "steel"});
        // Only the import row holds the PROFILE placeholder; in the other rows this replaces
        // nothing.
        args.replaceInStrings("PROFILE", profile(exported.bytes));
        // A LISP file that no longer matches var.ini, so a real write would rewrite it.
        QVERIFY(writeBytes(seat->file("VAR_MET.LSP"), "(setq xm_co_metal 1)\r\n")); // edited by hand
        // The snapshot is taken after all setup, so only the dry run itself is judged.
        const auto before = filesUnder(seat->varPath());
        const Run run = runTool(args);
        QCOMPARE(run.code, int(kExitOk));
        QCOMPARE(filesUnder(seat->varPath()), before);
        for (const QString &line : said)
            QVERIFY2(run.out.contains(line), qPrintable(run.out));
        // The comparison is case-sensitive. The dry run's "Serait écrit" does not match, but the
        // heading a real write prints would.
        QVERIFY(!run.out.contains("Écrit"));
        // trimmed() drops the final line break, so the last element is the closing sentence rather
        // than an empty string.
        QCOMPARE(run.out.trimmed().split('\n').last(), QStringLiteral("Essai : rien n'a été écrit."));
    }

    // write --all-users is every seat: the shared user and each user
    // directory; a folder that is no user's is named and left alone.
    void writeAllUsersIsEverySeat()
    {
        // mkpath creates a folder literally named "..evil". Its name is not a user name, so write
        // must leave it out.
        QVERIFY(QDir(seat->varPath()).mkpath("atelier2") && QDir(seat->varPath()).mkpath("..evil"));
        const Run run = runTool({"write", "steel", "--all-users"});
        QCOMPARE(run.code, int(kExitOk));
        QVERIFY(QFile::exists(seat->file("VAR_MET.LSP")));
        QVERIFY(QFile::exists(seat->file("atelier2/VAR_MET.LSP")));
        // Nothing may be written into the refused folder.
        QVERIFY(QDir(seat->file("..evil")).isEmpty());
        // The folder is named in the report between French guillemets.
        QVERIFY2(run.out.contains("« ..evil »"), qPrintable(run.out));
        // --all-users and --user contradict each other, so the pair is a usage error.
        QCOMPARE(runTool({"write", "--all-users", "--user", "atelier2"}).code, int(kExitUsage));
    }

    // A var.ini that is no settings file, or a user directory that does not
    // exist, is an error naming it for every command that reads it, never
    // the defaults (which copy would spread and diff would call equal).
    void damagedOrMissingSeatIsAnError_data()
    {
        // "random" fills var.ini with noise. "no section" writes keys with no [section] header.
        // "no directory" never creates atelier2.
        QTest::addColumn<QString>("damage"); // random bytes, keys without section, no directory
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        // Every command that reads atelier2, including the copy source and diff's --against, must
        // fail on it rather than fall back to defaults.
        const QList<QStringList> commands{{"show", "steel", "--user", "atelier2"},
                                          {"set", "steel", "xm_co_metal=5", "--user", "atelier2"},
                                          {"write", "--user", "atelier2"},
                                          {"diff", "--user", "atelier2"},
                                          {"diff", "--against", "atelier2"},
                                          {"copy", "--from", "atelier2", "--to", "Default"},
                                          {"export", "--user", "atelier2"},
                                          {"import", "PROFILE", "--user", "atelier2"}};
        for (const QStringList &args : commands) {
            QTest::addRow("random bytes, %s", qPrintable(args.join(' '))) << "random" << args << "var.ini";
            QTest::addRow("no section, %s", qPrintable(args.join(' '))) << "no section" << args << "var.ini";
            // Three damages for each of the eight commands make 24 rows. check gets only the
            // missing-directory row, because it reports a damaged var.ini instead of failing.
            QTest::addRow("no directory, %s", qPrintable(args.join(' '))) << "no directory" << args << "atelier2";
        }
        QTest::newRow("no directory, check") << "no directory" << QStringList{"check", "--user", "atelier2"} << "atelier2";
    }
    void damagedOrMissingSeatIsAnError()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        // Default gets a real var.ini, so only atelier2 is damaged and the profile below has
        // something to export.
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=8"}).code, int(kExitOk));
        // The profile is exported before the damage, so import is refused for its target and not
        // for its source.
        args.replaceInStrings("PROFILE", profile(runTool({"export", "steel"}).bytes));
        if (damage != "no directory") {
            QVERIFY(QDir(seat->varPath()).mkdir("atelier2"));
            QByteArray bytes = ansiLines({"xm_co_metal=9", "xm_co_vu=3"});
            if (damage == "random") {
                // A fixed seed gives the same 4096 bytes on every run. The range is 1024 quint32
                // words, exactly filling the array.
                bytes = QByteArray(4096, '\0');
                QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
            }
            QVERIFY(writeBytes(seat->file("atelier2/var.ini"), bytes));
        }
        const auto before = filesUnder(seat->varPath());
        const Run run = runTool(args);
        // A damaged or missing seat is a file error, not a usage error or an empty report.
        QCOMPARE(run.code, int(kExitFile));
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        // Not even copy into the undamaged Default may write anything.
        QCOMPARE(filesUnder(seat->varPath()), before);
    }

    // check, the diagnosis, reports such a file rather than failing on it.
    void checkReportsADamagedSeat()
    {
        QVERIFY(QDir(seat->varPath()).mkdir("atelier2"));
        QVERIFY(writeBytes(seat->file("atelier2/var.ini"), ansiLines({"xm_co_metal=9"})));
        const Run run = runTool({"check", "--user", "atelier2"});
        // Exit kExitReported marks problems found. The run does not fail with kExitFile as the
        // other commands do on the same file.
        QCOMPARE(run.code, int(kExitReported));
        QVERIFY2(run.out.contains("atelier2"), qPrintable(run.out));
    }

    // A stored value holding terminal escapes reaches the terminal as
    // visible escapes in text output, and exactly in JSON.
    void controlCharactersShownEscaped_data()
    {
        QTest::addColumn<QStringList>("args");
        // An empty string is contained in any text. The refusal rows therefore only run the
        // character scan below.
        QTest::addColumn<QString>("shows"); // on standard output, or nothing to look for
        QTest::newRow("show") << QStringList{"show", "steel"} << "a\\e[2J\\a";
        QTest::newRow("diff") << QStringList{"diff", "steel"} << "a\\e[2J\\a";
        // No path writes a control character: copy refuses it, naming it escaped.
        QTest::newRow("copy refusal") << QStringList{"copy", "--from", "Default", "--to", "atelier2", "--dry-run"}
                                      << QString();
        QTest::newRow("import refusal") << QStringList{"import", "PROFILE"} << QString();
    }
    void controlCharactersShownEscaped()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, shows);
        // ESC [2J and BEL: shown as \e[2J and \a in text output.
        const QByteArray hostile("a\x1b[2J\x07");
        QVERIFY(QDir(seat->varPath()).mkdir("atelier2"));
        // The value line is appended as raw bytes, so the control characters reach var.ini
        // unchanged.
        QVERIFY(writeBytes(seat->varIni(), ansiLines({"[Var_Metal]"}) + "xm_lay_metal=" + hostile + "\r\n"));
        // A profile whose header line is followed by the hostile value. Only the import row uses
        // it.
        args.replaceInStrings("PROFILE", profile(ansiLines({"; Velmor Variables profile, version 1.0", "[Var_Metal]"})
                                                 + "xm_co_metal=" + hostile + "\r\n"));
        const Run run = runTool(args);
        QVERIFY2(run.out.contains(shows), qPrintable(run.out));
        // No character below 0x20 other than a line feed may reach either stream. Tabs and
        // carriage returns are refused too.
        for (const QChar c : run.out + run.err)
            QVERIFY2(c >= QChar(0x20) || c == '\n', qPrintable(QString::number(c.unicode(), 16)));
    }
    void terminalSafe_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("escape sequence") << "a\x1b]0;X\x07" << "a\\e]0;X\\a";
        QTest::newRow("tab and line breaks") << "a\tb\r\n" << "a\\tb\\r\\n";
        // DEL and U+009B are shown as \x escapes with two upper-case hex digits.
        QTest::newRow("DEL and C1 CSI") << QString("x\x7f") + QChar(0x9b) << "x\\x7F\\x9B";
        QTest::newRow("right-to-left override") << QString("ab") + QChar(0x202e) + "cd" << "ab\\u{202E}cd";
        // Accented letters, emoji and backslashes pass unchanged. The two backslashes are not
        // doubled.
        QTest::newRow("accents, backslashes and emoji stay") << "Métal \\\\srv \U0001F600" << "Métal \\\\srv \U0001F600";
    }
    void terminalSafe()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TerminalSafe(text), shown);
    }
    void jsonKeepsValuesExact()
    {
        // The escape character reaches var.ini as a raw byte.
        QVERIFY(writeBytes(seat->varIni(), ansiLines({"[Var_Metal]"}) + "xm_lay_metal=a\x1b[2J\r\n"));
        const QJsonObject shown = parsed(runTool({"show", "steel", "--json"}).out);
        QStringList values;
        for (const QJsonValue v : shown["variables"].toArray())
            values << v["value"].toString();
        QVERIFY(values.contains(QStringLiteral("a\x1b[2J")));
    }

    // show's text fits a terminal of 80 columns: a caption column, long
    // values cut with a marker, the controls' names only in JSON.
    void showFitsATerminal_data()
    {
        QTest::addColumn<QString>("domain");
        // One row per catalogue domain, named as the command line names it.
        for (const DomainEntry &domain : Catalogue())
            QTest::newRow(qPrintable(domain.cliName)) << domain.cliName;
    }
    void showFitsATerminal()
    {
        QFETCH(QString, domain);
        // The 80-column limit is checked with COLUMNS unset.
        qunsetenv("COLUMNS");
        // 60 characters in steel's section, too long for the value column, to force a cut.
        QVERIFY(writeBytes(seat->varIni(), ansiLines({"[Var_Metal]", "xm_lay_metal=" + QString(60, 'M')})));
        const Run text = runTool({"show", domain});
        QCOMPARE(text.code, int(kExitOk));
        // The length is counted in UTF-16 units, so the "…" marker counts as one.
        for (const QString &line : text.out.split('\n'))
            QVERIFY2(line.size() <= 80, qPrintable(line));
        const QJsonObject json = parsed(runTool({"show", domain, "--json"}).out);
        for (const QJsonValue v : json["variables"].toArray()) {
            // A variable's control field may list several controls separated by commas. Each must
            // be absent from the text output as a whole word.
            for (const QString &control : v["control"].toString().split(',', Qt::SkipEmptyParts))
                QVERIFY2(!text.out.contains(QRegularExpression("\\b" + control + "\\b")), qPrintable(control));
        }
        if (domain == "steel")
            QVERIFY(text.out.contains(QRegularExpression("xm_lay_metal +M+… ")));
    }

    // JSON names each section as var.ini does, whatever the command.
    void jsonNamesSectionsAsVarIni_data()
    {
        QTest::addColumn<QStringList>("args");
        // show reports a single domain at the root. check and diff report an array of domains, and
        // steel is the first element.
        QTest::addColumn<QString>("path"); // where the steel section is: "" the root, else the array of domains
        QTest::newRow("show") << QStringList{"show", "steel", "--json"} << "";
        QTest::newRow("check") << QStringList{"check", "steel", "--json"} << "domains";
        QTest::newRow("diff") << QStringList{"diff", "steel", "--json"} << "domains";
    }
    void jsonNamesSectionsAsVarIni()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, path);
        const QJsonObject json = parsed(runTool(args).out);
        // An empty path reads the root object; otherwise it reads the first element of the named
        // array.
        const QJsonObject steel = path.isEmpty() ? json : json[path].toArray().first().toObject();
        QCOMPARE(steel["section"].toString(), QStringLiteral("Var_Metal"));
    }

    // With --json a failure is a JSON report too, and the writing commands
    // report in JSON each file and what became of it.
    void jsonReports_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("status"); // of var.ini, for a report of files
        QTest::newRow("show, no such user") << QStringList{"show", "steel", "--json", "--user", "nobody"}
                                            << int(kExitFile) << QString();
        QTest::newRow("set, refused") << QStringList{"set", "steel", "xm_co_metal=abc", "--json"} << int(kExitRefused)
                                      << QString();
        QTest::newRow("set, bad option") << QStringList{"set", "steel", "xm_co_metal=5", "--json", "--to", "x"}
                                         << int(kExitUsage) << QString();
        QTest::newRow("set") << QStringList{"set", "steel", "xm_co_metal=5", "--json"} << int(kExitOk) << "written";
        // A first write at setup means var.ini already holds what write would put there.
        QTest::newRow("write") << QStringList{"write", "--json"} << int(kExitOk) << "unchanged";
        // A dry run reports the status the file would get.
        QTest::newRow("write --dry-run") << QStringList{"write", "--json", "--dry-run"} << int(kExitOk) << "unchanged";
        // atelier2's 9 replaces Default's 8, so Default's var.ini is written.
        QTest::newRow("copy") << QStringList{"copy", "--from", "atelier2", "--to", "Default", "--json"} << int(kExitOk)
                              << "written";
        // The profile carries Default's 8 into atelier2, which held 9.
        QTest::newRow("import") << QStringList{"import", "PROFILE", "--user", "atelier2", "--json"} << int(kExitOk)
                                << "written";
    }
    void jsonReports()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, status);
        twoSeats();
        // This brings every file in line with var.ini before the command under test runs.
        QCOMPARE(runTool({"write"}).code, int(kExitOk));
        args.replaceInStrings("PROFILE", profile(runTool({"export", "steel"}).bytes));
        const Run run = runTool(args);
        QCOMPARE(run.code, code);
        const QJsonObject json = parsed(run.out);
        // The report's exitCode repeats the process exit code.
        QCOMPARE(json["exitCode"].toInt(), code);
        // A failure report carries a non-empty errors array and no seat files to check.
        if (code != kExitOk) {
            QVERIFY(!json["errors"].toArray().isEmpty());
            return;
        }
        QMap<QString, QString> files;
        // Files of the first seat are keyed by bare file name, so var.ini is found wherever its
        // path lies.
        for (const QJsonValue file : json["seats"].toArray().first()["files"].toArray())
            files.insert(QFileInfo(file["path"].toString()).fileName(), file["status"].toString());
        QCOMPARE(files.value("var.ini"), status);
    }

    // Messages speak the language of the person running the command (the
    // x_lang of velmor.ini's current user), whatever user they work on.
    void messagesInTheRunnersLanguage()
    {
        for (const char *user : {"atelier2", "atelier3"})
            QVERIFY(QDir(seat->varPath()).mkdir(user));
        // velmor.ini's current user is Default, so DEU is the runner's language. atelier2's ITA is
        // only the language of the seat being worked on.
        seat->writeVarIni({"[Var_Gene]", "x_lang=DEU"});
        QVERIFY(writeBytes(seat->file("atelier2/var.ini"), ansiLines({"[Var_Gene]", "x_lang=ITA"})));
        // abc is refused by the numeric field rule, and the refusal is worded in German.
        const Run refused = runTool({"set", "steel", "xm_co_metal=abc", "--user", "atelier2"});
        QVERIFY2(refused.err.contains("Der eingegebene Wert ist keine Zahl."), qPrintable(refused.err));
        const Run copied = runTool({"copy", "--from", "Default", "--all-users", "steel"});
        QCOMPARE(copied.code, int(kExitOk));
        // Two matches, one for each of atelier2 and atelier3; Default is the source.
        QCOMPARE(copied.out.count("Benutzer "), 2);
        QVERIFY2(!copied.out.contains("Utente") && !copied.out.contains("Utilisateur"), qPrintable(copied.out));
    }

    // The system's reasons come in the runner's language too.
    void systemReasonsTranslated_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        // The system's "no such file" reason comes out in French.
        QTest::newRow("no such profile") << "" << QStringList{"import", "absent.ini"} << "fichier ou dossier introuvable";
#ifndef Q_OS_WIN
        // Windows gives its reasons in the system's own language already.
        QTest::newRow("LISP file is a directory") << "lisp dir" << QStringList{"set", "steel", "xm_co_metal=5"}
                                                  << "c'est un répertoire";
#endif
    }
    void systemReasonsTranslated()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        // A folder named like the LISP file makes the write fail with an "is a directory" reason.
        if (setup == "lisp dir")
            QVERIFY(QDir(seat->varPath()).mkdir("VAR_MET.LSP"));
        const Run run = runTool(args);
        QCOMPARE(run.code, int(kExitFile));
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        // None of the English reason's wording may remain in the message.
        QVERIFY2(!run.err.contains(QRegularExpression("(No such|Is a|directory$)")), qPrintable(run.err));
    }

    // write says which files it left as they were; set says what a rule
    // made of a typed value.
    void whatWasWrittenIsSaid()
    {
        const Run set = runTool({"set", "steel", "xm_co_metal=-5"});
        // The typed -5 is reported with the 5 that the field rule stores.
        QVERIFY2(set.out.contains("xm_co_metal=-5 : la règle du champ l'écrit 5."), qPrintable(set.out));
        QVERIFY(set.out.contains(QRegularExpression("Écrit : .*VAR_MET.LSP")));
        // Right after set, both files already match, so write leaves them as they are.
        const Run first = runTool({"write", "steel"});
        QVERIFY2(first.out.contains(QRegularExpression("Inchangé : .*VAR_MET.LSP")), qPrintable(first.out));
        QVERIFY(first.out.contains(QRegularExpression("Inchangé : .*var.ini")));
        // A hand edit makes the LISP file differ, so the second write rewrites only it.
        QVERIFY(writeBytes(seat->file("VAR_MET.LSP"), "(setq xm_co_metal 1)\r\n"));
        const Run second = runTool({"write", "steel"});
        QVERIFY2(second.out.contains(QRegularExpression("Écrit : .*VAR_MET.LSP")), qPrintable(second.out));
        QVERIFY(second.out.contains(QRegularExpression("Inchangé : .*var.ini")));
    }

    // help lists every command; help COMMAND and COMMAND --help give its
    // usage, its own options and its exit status.
    void helpPerCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("show") << "show" << QStringList{"--json", "--user"};
        QTest::newRow("set") << "set" << QStringList{"--dry-run", "--json", "--user"};
        QTest::newRow("write") << "write" << QStringList{"--dry-run", "--all-users", "--user"};
        QTest::newRow("check") << "check" << QStringList{"--json", "--user"};
        QTest::newRow("diff") << "diff" << QStringList{"--against", "--against-defaults", "--json"};
        QTest::newRow("copy") << "copy" << QStringList{"--from", "--to", "--all-users", "--dry-run"};
        QTest::newRow("export") << "export" << QStringList{"--encoding", "--user"};
        QTest::newRow("import") << "import" << QStringList{"--dry-run", "--json", "--user"};
    }
    void helpPerCommand()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        const Run all = runTool({"help"});
        QCOMPARE(all.code, int(kExitOk));
        // Each command appears on its own line, indented by two blanks.
        QVERIFY(all.out.contains(QRegularExpression("\\n  " + command + " ")));
        QVERIFY(all.out.contains("VELMOR_WINDIR"));
        // --help and help give the same listing.
        QCOMPARE(runTool({"--help"}).out, all.out);
        const Run own = runTool({"help", command});
        QCOMPARE(own.code, int(kExitOk));
        QVERIFY2(own.out.startsWith("Usage: velmor-vars " + command + ' '), qPrintable(own.out));
        QVERIFY(own.out.contains("Exit status:"));
        for (const QString &option : options)
            QVERIFY2(own.out.contains("  " + option) || own.out.contains(", " + option), qPrintable(option));
        // COMMAND --help and help COMMAND print the same text.
        QCOMPARE(runTool({command, "--help"}).out, own.out);
        // The others' options are not offered.
        if (!options.contains("--against"))
            QVERIFY(!own.out.contains("--against"));
    }
    void helpOfNoCommand()
    {
        const Run run = runTool({"help", "frob"});
        // An unknown command after help is a usage error that names it.
        QCOMPARE(run.code, int(kExitUsage));
        QVERIFY(run.err.contains("frob"));
        // The completion entry point stays out of the help listing.
        QVERIFY(!runTool({"help"}).out.contains("__complete"));
    }

    // What the completion asks the program for.
    void completionListing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("has");
        QTest::addColumn<QStringList>("hasNot");
        // commands lists every command a user may type. __complete itself is not among them.
        QTest::newRow("commands") << QStringList{"commands"} << QStringList{"show", "import", "help"}
                                  << QStringList{"__complete"};
        // The keyword VMetal selects the steel domain, so only its keys are listed.
        QTest::newRow("keys") << QStringList{"keys", "VMetal"} << QStringList{"xm_co_metal", "xm_lay_metal"}
                              << QStringList{"cadre_couleur"};
        // Only folders whose names are user names are offered; ..evil is not.
        QTest::newRow("users") << QStringList{"users"} << QStringList{"Default", "atelier2"} << QStringList{"..evil"};
        // copy uses --from and --to, so --user is not offered for it.
        QTest::newRow("options of copy") << QStringList{"options", "copy"} << QStringList{"--from", "--dry-run"}
                                         << QStringList{"--user"};
    }
    void completionListing()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, has);
        QFETCH(QStringList, hasNot);
        QVERIFY(QDir(seat->varPath()).mkpath("atelier2") && QDir(seat->varPath()).mkpath("..evil"));
        // __complete is the first argument, and the rest says which list is wanted.
        const Run run = runTool(QStringList{"__complete"} + args);
        QCOMPARE(run.code, int(kExitOk));
        // One word per line; the blank line at the end is dropped.
        const QStringList words = run.out.split('\n', Qt::SkipEmptyParts);
        for (const QString &word : has)
            QVERIFY2(words.contains(word), qPrintable(word));
        for (const QString &word : hasNot)
            QVERIFY2(!words.contains(word), qPrintable(word));
    }

    // The bash script asks for the right list at each place of the line.
    void bashCompletion_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("offered");
        // The quoted empty word is the word being completed, so every command the listing gives is
        // offered.
        QTest::newRow("command") << "velmor-vars ''" << "show set copy";
        QTest::newRow("domain of set") << "velmor-vars set st" << "steel";
        QTest::newRow("key of set") << "velmor-vars set steel xm_co_m" << "xm_co_metal=";
        QTest::newRow("user") << "velmor-vars show steel --user at" << "atelier2";
        QTest::newRow("option") << "velmor-vars copy --f" << "--from";
        QTest::newRow("encoding") << "velmor-vars export --encoding u" << "utf-8";
        // After --exclude, user names are offered, filtered by the typed prefix.
        QTest::newRow("excluded folder") << "velmor-vars write --all-users --exclude at" << "atelier2";
    }
    void bashCompletion()
    {
        QFETCH(QString, line);
        QFETCH(QString, offered);
        const QString bash = QStandardPaths::findExecutable("bash");
        // Without bash on the system the script cannot run, so the test is skipped.
        if (bash.isEmpty())
            QSKIP("no bash");
        // A stand-in for the program's listing, by what is asked.
        const QString script =
            "velmor-vars() { case \"$2\" in commands) echo 'show set copy';; domains) echo 'steel general';;"
            " keys) echo 'xm_co_metal xm_co_vu';; users) echo 'Default atelier2';;"
            " options) echo '--from --to --dry-run';; esac; }\n"
            "source '" + testsupport::sourcePath("data/bash-completion/velmor-vars") + "'\n"
            "COMP_WORDS=(" + line + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _velmor_vars velmor-vars\n"
            "echo \"${COMPREPLY[*]}\"\n";
        QProcess shell;
        shell.start(bash, {"-c", script});
        // The script gets at most ten seconds.
        QVERIFY(shell.waitForFinished(10000));
        // Any error from sourcing or running the script fails the test.
        QCOMPARE(shell.readAllStandardError(), QByteArray());
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(), offered);
    }

    // copy says which folders it left out and when no user is left to copy to.
    void copySaysWhatItLeftOut_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        // true means atelier2's var.ini ends up with Default's 8 in place of its own 9.
        QTest::addColumn<bool>("written"); // atelier2 gets the source's value
        // The ..evil folder is named as not a user name.
        QTest::newRow("folders no user's") << QStringList{"--from", "Default", "--all-users"}
                                           << "Ignoré : le dossier « ..evil » n'est pas un nom d'utilisateur." << true;
        // A hidden folder such as .cache is left out the same way.
        QTest::newRow("hidden folder") << QStringList{"--from", "Default", "--all-users"}
                                       << "Ignoré : le dossier « .cache » n'est pas un nom d'utilisateur." << true;
        // With the source as the only target there is nothing to copy, so atelier2 keeps 9.
        QTest::newRow("only the source") << QStringList{"--from", "atelier2", "--to", "atelier2"}
                                         << "atelier2 est la source et le seul utilisateur nommé" << false;
        // A target named twice still counts once. Default, the source, is then the only user
        // named.
        QTest::newRow("the source twice") << QStringList{"--from", "Default", "--to", "Default", "--to", "Default"}
                                          << "Default est la source et le seul utilisateur nommé" << false;
    }
    void copySaysWhatItLeftOut()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        QFETCH(bool, written);
        twoSeats();
        // Neither folder may receive a copy.
        for (const char *folder : {"..evil", ".cache"})
            QVERIFY(QDir(seat->varPath()).mkdir(folder));
        const Run run = runTool(QStringList{"copy", "steel"} + args);
        QCOMPARE(run.code, int(kExitOk));
        QVERIFY2(run.out.contains(said), qPrintable(run.out));
        // The check looks for Default's value line in atelier2's own var.ini.
        QCOMPARE(testsupport::ansiFileLines(seat->file("atelier2/var.ini")).contains("xm_co_metal=8"), written);
        QVERIFY(QDir(seat->file("..evil")).isEmpty());
    }

    // check finds what an administrator calls damage in a seat written once.
    void checkFindsDamage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("where"); // "" for var.ini as a whole, else the domain
        QTest::newRow("LISP file deleted") << "delete lisp" << "lisp-missing" << "steel";
        QTest::newRow("LISP file edited by hand") << "edit lisp" << "lisp-differs" << "steel";
        QTest::newRow("var.ini cut mid-line") << "cut" << "cut" << "";
        QTest::newRow("0-byte var.ini") << "empty" << "empty" << "";
        QTest::newRow("UTF-8 byte-order mark") << "bom" << "byte-order-mark" << "";
    }
    void checkFindsDamage()
    {
        QFETCH(QString, damage);
        QFETCH(QString, kind);
        QFETCH(QString, where);
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=8"}).code, int(kExitOk));
        QCOMPARE(runTool({"write"}).code, int(kExitOk));
        // A seat just written checks clean, so any problem found afterwards comes from the damage
        // made below.
        QCOMPARE(runTool({"check"}).code, int(kExitOk));
        const QString lisp = seat->file("VAR_MET.LSP");
        const QByteArray ini = readBytes(seat->varIni());
        if (damage == "delete lisp")
            QVERIFY(QFile::remove(lisp));
        else if (damage == "edit lisp")
            QVERIFY(writeBytes(lisp, readBytes(lisp).replace("(setq xm_co_metal 8)", "(setq xm_co_metal 2)")));
        else if (damage == "cut")
            QVERIFY(writeBytes(seat->varIni(), ini.left(ini.size() - 4)));
        else if (damage == "empty")
            QVERIFY(writeBytes(seat->varIni(), QByteArray()));
        else
            QVERIFY(writeBytes(seat->varIni(), "\xEF\xBB\xBF" + ini));
        const Run run = runTool({"check", "--json"});
        QCOMPARE(run.code, int(kExitReported));
        const QJsonObject report = parsed(run.out);
        QStringList found;
        // Problems of var.ini as a whole get an empty domain. Found entries read like " cut" or
        // "steel lisp-missing".
        for (const QJsonValue p : report["problems"].toArray())
            found << " " + p["kind"].toString();
        for (const QJsonValue d : report["domains"].toArray())
            for (const QJsonValue p : d["problems"].toArray())
                found << d["domain"].toString() + " " + p["kind"].toString();
        QVERIFY2(found.contains(where + " " + kind), qPrintable(found.join(", ")));
        // A LISP file's damage names write, which mends it.
        if (kind.startsWith("lisp")) {
            QVERIFY(runTool({"check"}).out.contains("velmor-vars write"));
            QCOMPARE(runTool({"write", "steel"}).code, int(kExitOk));
            QCOMPARE(runTool({"check"}).code, int(kExitOk));
        }
    }

    // A profile a text editor saved again imports as the export itself.
    void profileFromATextEditor_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("export --encoding utf-8") << "utf-8";
        QTest::newRow("UTF-8 with byte-order mark") << "utf-8 bom";
        QTest::newRow("UTF-16LE") << "utf-16le";
        QTest::newRow("UTF-16BE") << "utf-16be";
    }
    void profileFromATextEditor()
    {
        QFETCH(QString, encoding);
        QVERIFY(QDir(seat->varPath()).mkdir("atelier2") && QDir(seat->varPath()).mkdir("atelier3"));
        // Both characters of "Métal œuvre" exist in Windows-1252, so the ANSI export can hold
        // them.
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=8", "xm_lay_metal=Métal œuvre"}).code, int(kExitOk));
        const Run ansi = runTool({"export"});
        const Run utf8 = runTool({"export", "--encoding", "utf-8"});
        QCOMPARE(utf8.code, int(kExitOk));
        const QString text = QString::fromUtf8(utf8.bytes);
        // The default export is ANSI. The UTF-8 one must decode to the same text and carry no
        // byte-order mark.
        QCOMPARE(text, testsupport::fromAnsi(ansi.bytes)); // the same text, no byte-order mark
        QVERIFY(!utf8.bytes.startsWith("\xEF\xBB\xBF"));
        QByteArray bytes = utf8.bytes;
        if (encoding == "utf-8 bom")
            bytes.prepend("\xEF\xBB\xBF");
        else if (encoding.startsWith("utf-16")) {
            const bool le = encoding == "utf-16le";
            // A UTF-16 byte-order mark, then each UTF-16 unit of the text split into two bytes.
            // Little-endian puts the low byte first.
            bytes = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
            for (const QChar c : text) {
                const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
                bytes.append(le ? low : high).append(le ? high : low);
            }
        }
        // The ANSI export imported into atelier2 is the reference. profile() is called again
        // below, but only after this import has finished.
        QCOMPARE(runTool({"import", profile(ansi.bytes), "--user", "atelier2"}).code, int(kExitOk));
        const Run run = runTool({"import", profile(bytes), "--user", "atelier3"});
        QCOMPARE(run.code, int(kExitOk));
        // Whatever the profile's encoding, the imported seat must match the reference byte for
        // byte.
        QCOMPARE(readBytes(seat->file("atelier3/var.ini")), readBytes(seat->file("atelier2/var.ini")));
        QCOMPARE(readBytes(seat->file("atelier3/VAR_MET.LSP")), readBytes(seat->file("atelier2/VAR_MET.LSP")));
        QVERIFY(testsupport::ansiFileLines(seat->file("atelier3/var.ini")).contains("xm_lay_metal=Métal œuvre"));
    }
    void exportEncodingRefused()
    {
        const Run run = runTool({"export", "--encoding", "latin9"});
        // latin9 is not among the encodings export accepts.
        QCOMPARE(run.code, int(kExitUsage));
        QVERIFY(run.err.contains("latin9"));
    }

    // velmor.ini in another encoding would give wrong paths: it is named.
    void settingsFileNotWindows1252_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QString>("found");
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") << "UTF-8 with byte-order mark";
        // The comment line is UTF-8 text with a non-ASCII letter, so velmor.ini reads as UTF-8
        // without a mark.
        QTest::newRow("UTF-8") << QByteArray("; Paramètres\r\n") << "UTF-8";
    }
    void settingsFileNotWindows1252()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QString, found);
        // The prefix is added in front of the Seat's own settings, so their paths stay valid.
        const QByteArray settings = readBytes(seat->settingsFile());
        QVERIFY(writeBytes(seat->settingsFile(), prefix + settings));
        const Run run = runTool({"show", "steel"});
        // Paths read in the wrong encoding would be wrong, so the file is refused rather than
        // used.
        QCOMPARE(run.code, int(kExitFile));
        // In English when the mark hides the installation's language files.
        QVERIFY2(run.err.contains("velmor.ini") && run.err.contains("(" + found + " "), qPrintable(run.err));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestVarsCommands)
#include "tst_varscommands.moc"
