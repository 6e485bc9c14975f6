// velmor-vars for offices: diff between users and against the defaults, copy
// to many users, a profile exported and imported, and what each refuses.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace clitest;
using testsupport::ansiFileLines;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// "domain key here there" for each difference of a diff's JSON report.
QStringList differencesOf(const QJsonObject &report)
{
    // Builds one string per difference by joining the domain name, the key and the two values with
    // single spaces, in the order the report's arrays hold them. A report with no "domains" member
    // yields an empty list, because a missing JSON value converts to an empty array.
    QStringList found;
    // The outer loop follows the report's domain order, so every expected list in diff_data must
    // name its domains and keys in the order the tool reports them, not in the order the edits
    // were made.
    for (const QJsonValue domain : report["domains"].toArray()) {
        for (const QJsonValue d : domain["differences"].toArray())
            found << QStringList{domain["domain"].toString(), d["key"].toString(), d["here"].toString(),
                                 d["there"].toString()}
                         .join(' ');
    }
    // Values holding spaces, such as the dorizo lists, stay inside one joined string, so expected
    // strings are compared whole and never split back into fields.
    return found;
}

// Every file under dir, subdirectories included, with its bytes.
using Edits = QList<QStringList>; // each: the user, then set's arguments

} // namespace

// Each test runs against a fresh Seat from init that also holds the users atelier2 and atelier3.
// Helpers create user directories and replay set commands, so every test first shapes the
// variables directory through the tool itself and then runs the command under test.
class TestVarsOffice : public QObject
{
    Q_OBJECT

    Seat *seat = nullptr;

    // Creates each user's directory under the seat's variables path. A failing QVERIFY returns
    // only from this helper, so the calling test goes on running, though it is already marked
    // failed.
    void makeUsers(const QStringList &users)
    {
        for (const QString &user : users)
            QVERIFY(QDir(seat->varPath()).mkpath(user));
    }
    // Replays each edit as one set command, with the edit's first element as the user. For example
    // {"Default", "steel", "xm_co_metal=9"} runs "set steel xm_co_metal=9 --user Default". The
    // first failed set stops the replay.
    void apply(const Edits &edits)
    {
        for (const QStringList &edit : edits) {
            // The user goes last, after all of set's own arguments, so an edit may carry any
            // number of KEY=VALUE pairs.
            const Run run = runTool(QStringList{"set"} + edit.mid(1) + QStringList{"--user", edit[0]});
            QVERIFY2(run.code == kExitOk, qPrintable(run.err));
        }
    }

private slots:
    // Every test starts with atelier2 and atelier3 present, so copy's --all-users and diff's
    // --against always have these targets.
    void init()
    {
        seat = new Seat;
        makeUsers({"atelier2", "atelier3"});
    }
    // The pointer is reset so a test that fails before init finishes cannot reach a deleted seat
    // from an earlier row.
    void cleanup()
    {
        delete seat;
        seat = nullptr;
    }

    // What a save would leave in var.ini is compared, key by key: a stored
    // value the dialog reads as its default is no difference.
    void diff_data()
    {
        // The edits are replayed before the diff runs, so each row describes the state it
        // compares, not the comparison.
        QTest::addColumn<Edits>("edits");
        // Arguments are given without --json, which diff() appends.
        QTest::addColumn<QStringList>("args");
        // Each expected entry reads "domain key here there", as differencesOf builds it. An empty
        // list also means the run must exit with kExitOk.
        QTest::addColumn<QStringList>("expected");
        // With no edits at all, a plain diff finds nothing.
        QTest::newRow("untouched against defaults") << Edits{} << QStringList{"diff"} << QStringList{};
        // Against the defaults, the user's stored 9 is "here" and the field's default 6 is
        // "there", giving "steel xm_co_metal 9 6".
        QTest::newRow("one field against defaults")
            << Edits{{"Default", "steel", "xm_co_metal=9"}} << QStringList{"diff", "--against-defaults"}
            << QStringList{"steel xm_co_metal 9 6"};
        // Setting the key to an empty value after 9 leaves a stored value that reads as the
        // default, so no difference remains.
        QTest::newRow("a field set back to its default")
            << Edits{{"Default", "steel", "xm_co_metal=9"}, {"Default", "steel", "xm_co_metal="}}
            << QStringList{"diff"} << QStringList{};
        // The shared xm_co_metal edit cancels out. Only the edit each user alone made remains.
        // laye=sup appears as "Sup" against atelier3's "Inf", and the dorizo list shows atelier2's
        // untouched value against atelier3's "Nord;Sud".
        QTest::newRow("two users, the same edit in both is no difference")
            << Edits{{"atelier2", "steel", "xm_co_metal=9"}, {"atelier3", "steel", "xm_co_metal=9"},
                     {"atelier2", "reinforcement", "laye=sup"}, {"atelier3", "dorizo", "lst_comm_r=Nord;Sud"}}
            << QStringList{"diff", "--user", "atelier2", "--against", "atelier3"}
            << QStringList{"reinforcement laye Sup Inf", "dorizo lst_comm_r Attentes;B. dalle;B. radier;Voir A-A;Extérieur Nord;Sud"};
        // "VMetal" restricts the diff to the steel domain, so general's cadre_couleur change is
        // not reported although it differs from Default.
        QTest::newRow("one domain only")
            << Edits{{"atelier2", "steel", "xm_co_metal=9"}, {"atelier2", "general", "cadre_couleur=5"}}
            << QStringList{"diff", "VMetal", "--user", "atelier2", "--against", "Default"}
            << QStringList{"steel xm_co_metal 9 6"};
    }
    // Runs one diff row in JSON and checks the listed differences, the count member, the exit
    // code, an empty error stream, and that the run wrote nothing.
    void diff()
    {
        QFETCH(Edits, edits);
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        apply(edits);
        // The snapshot is taken after the edits, so only the diff run itself must leave the
        // variables directory byte for byte unchanged.
        const auto before = filesUnder(seat->varPath());
        const Run run = runTool(args + QStringList{"--json"});
        QCOMPARE(run.err, QString());
        // The expected exit code follows from the row: kExitOk when no difference is expected,
        // kExitReported otherwise. The cast makes QCOMPARE compare two ints.
        QCOMPARE(run.code, int(expected.isEmpty() ? kExitOk : kExitReported));
        const QJsonObject report = parsed(run.out);
        QCOMPARE(differencesOf(report), expected);
        // The report's count must agree with the number of listed differences.
        QCOMPARE(report["count"].toInt(), expected.size());
        // diff reads only. Any file it created or touched would break this comparison.
        QCOMPARE(filesUnder(seat->varPath()), before);
    }

    // The text report: per domain its section, then key, caption and both
    // values under the users' names.
    void diffText()
    {
        // Two steel keys differ from Default: the check box xm_typ_layer and the colour field
        // xm_co_metal.
        apply({{"atelier2", "steel", "xm_typ_layer=0", "xm_co_metal=9"}});
        // Without --json the report is text. The domain argument keeps other domains out, so
        // exactly one section is printed.
        const Run run = runTool({"diff", "steel", "--user", "atelier2", "--against", "Default"});
        QCOMPARE(run.code, int(kExitReported));
        // Blank lines are dropped, leaving five: the domain heading, the column heading, one line
        // per difference and the total.
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        // Five lines means two differences. A third domain or key would add lines here.
        QCOMPARE(lines.size(), 5);
        // The domain's name is followed by its section in var.ini.
        QCOMPARE(lines[0], QStringLiteral("steel [Var_Metal]"));
        // Columns are padded with spaces, so the pattern allows any run of spaces between the key,
        // caption and user-name headings.
        QVERIFY2(lines[1].contains(QRegularExpression("^  Clé +Libellé +atelier2 +Default$")), qPrintable(lines[1]));
        // A check box is captioned by what its two lines share.
        QVERIFY2(lines[2].contains(QRegularExpression("^  xm_typ_layer +Type de dessin du métal +0 +1$")),
                 qPrintable(lines[2]));
        // The caption of a plain field comes from the field itself. Here atelier2's 9 is shown
        // against Default's 6.
        QVERIFY2(lines[3].contains(QRegularExpression("^  xm_co_metal +Couleur de la couche du profilé +9 +6$")),
                 qPrintable(lines[3]));
        // The closing line counts the differences listed above.
        QCOMPARE(lines[4], QStringLiteral("2 différence(s)."));
        // atelier3 was never edited in this test, so diffing it without --against prints only the
        // no-difference line.
        QCOMPARE(runTool({"diff", "--user", "atelier3"}).out, QStringLiteral("Aucune différence.\n"));
    }

    // Copy judges the source's values once for all targets and writes each
    // target's files as set would; a target that cannot be written is named
    // and the others are written all the same.
    void copy_data()
    {
        // The complete command line, including the domain or --dry-run.
        QTest::addColumn<QStringList>("args");
        // The expected exit code of the copy.
        QTest::addColumn<int>("code");
        // A user not named here must not end up with the source's steel file.
        QTest::addColumn<QStringList>("written"); // the targets whose steel file is the source's
        // bureau sits between the two readable targets, so the copy must go on past the failing
        // target and still write atelier3.
        const QStringList to{"copy", "--from", "Default", "--to", "atelier2", "--to", "bureau", "--to", "atelier3"};
        // Two of three targets are written, so the exit is kExitPartial, not a failure code.
        QTest::newRow("to three, one unreadable") << to + QStringList{"steel"} << int(kExitPartial)
                                                  << QStringList{"atelier2", "atelier3"};
        // --all-users reaches atelier2, atelier3 and bureau. The source Default is not counted
        // among those written, and the unreadable bureau again makes the result partial.
        QTest::newRow("to all users, one unreadable") << QStringList{"copy", "--from", "Default", "--all-users", "VMetal"}
                                                      << int(kExitPartial) << QStringList{"atelier2", "atelier3"};
        // When the only target fails, nothing is written and the exit is the file error, not a
        // partial result.
        QTest::newRow("only the unreadable one")
            << QStringList{"copy", "--from", "Default", "--to", "bureau"} << int(kExitFile) << QStringList{};
        // A dry run still meets bureau's unreadable var.ini, so it exits partial, but neither
        // readable target is written.
        QTest::newRow("dry run") << to + QStringList{"--dry-run"} << int(kExitPartial) << QStringList{};
    }
    // Sets up Default as the source, atelier3 as a target that already differs, and bureau as an
    // unreadable target. It runs one copy row, then checks which targets received the source's
    // steel files and that nothing else changed.
    void copy()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QStringList, written);
        // bureau is added only for the copy tests. The other tests see just the two users made in
        // init.
        makeUsers({"bureau"});
        // mkpath creates a directory named var.ini inside bureau, so reading it as a file fails
        // and bureau becomes the refused target.
        QVERIFY(QDir(seat->varPath()).mkpath("bureau/var.ini")); // a var.ini that cannot be read
        // Default gets a changed colour and a value with embedded quotes. atelier3 gets xm_co_vu=1
        // so that its steel file differs from the source before the copy; Default's own xm_co_vu
        // is 3, as the dry run line shows.
        apply({{"Default", "steel", "xm_co_metal=9", "xm_lay_metal=Métal \"A\""}, {"atelier3", "steel", "xm_co_vu=1"}});
        // The source's LISP bytes, taken before the copy, are what each written target's file must
        // equal.
        const QByteArray source = readBytes(seat->file("VAR_MET.LSP"));
        // Snapshot before the copy. It is filtered below to the paths that must not change.
        const auto before = filesUnder(seat->varPath());

        const Run run = runTool(args);
        QCOMPARE(run.code, code);
        // Every row names the unreadable target's var.ini in the platform's path separators,
        // including the dry run.
        QVERIFY2(run.err.contains(QDir::toNativeSeparators("bureau/var.ini")), qPrintable(run.err));
        // A target's LISP file must equal the source's exactly when the row lists that user as
        // written. In the dry run both must still differ.
        for (const QString user : {"atelier2", "atelier3"}) {
            const QString lisp = seat->file(user + "/VAR_MET.LSP");
            QCOMPARE(readBytes(lisp) == source, written.contains(user));
            // The written var.ini must carry the source's value as one of its ANSI lines, not only
            // the LISP file.
            if (written.contains(user))
                QVERIFY(ansiFileLines(seat->file(user + "/var.ini")).contains("xm_co_metal=9"));
        }
        // Nothing but the targets' own files (and the change log) changed;
        // the source and the unreadable target are as they were.
        auto after = filesUnder(seat->varPath());
        // The change log is dropped from both snapshots, since writes may append to it.
        after.remove("changes.log");
        // Removes every path under a written user's directory. The rest of the tree must match the
        // filtered before-snapshot.
        for (auto it = after.begin(); it != after.end();) {
            const bool target = std::any_of(written.cbegin(), written.cend(),
                                            [&](const QString &user) { return it.key().startsWith(user + '/'); });
            // erase returns the following entry, so the iterator only advances by hand when
            // nothing was removed.
            it = target ? after.erase(it) : std::next(it);
        }
        // The same filtering is applied to the before-snapshot, so only the written targets' files
        // and the log may differ.
        auto unchanged = before;
        unchanged.remove("changes.log");
        unchanged.removeIf([&](const auto &item) {
            return std::any_of(written.cbegin(), written.cend(),
                               [&](const QString &user) { return item.key().startsWith(user + '/'); });
        });
        // The source, bureau and any unwritten target are byte-identical to before.
        QCOMPARE(after, unchanged);
        // Only the dry run prints the planned changes, and only it is checked for them.
        if (args.contains("--dry-run")) {
            // Per file, each key's old and new value; the last line says nothing was written.
            QVERIFY2(run.out.contains("[Var_Metal] xm_co_metal : 6 -> 9"), qPrintable(run.out));
            // atelier3's own xm_co_vu of 1 would be replaced by the source's 3.
            QVERIFY2(run.out.contains("[Var_Metal] xm_co_vu : 1 -> 3"), qPrintable(run.out));
            // The LISP file that would be written is named, whatever its full path.
            QVERIFY(run.out.contains(QRegularExpression("Serait écrit : .*VAR_MET.LSP")));
            // The last line confirms that the dry run wrote nothing.
            QVERIFY(run.out.trimmed().endsWith("Essai : rien n'a été écrit."));
        }
    }

    // A source value that the rules refuse is refused for every target and
    // nothing is written anywhere.
    void copyOfARefusedValueWritesNothing()
    {
        // Default's var.ini gets one value that is not a number and one negative value. Only the
        // first draws a refusal, as the error line count below shows.
        seat->writeVarIni({"[Var_metal]", "xm_co_metal=abc", "xm_co_vu=-4"});
        const auto before = filesUnder(seat->varPath());
        // No domain is given, so every domain is judged. --all-users targets both atelier users.
        const Run run = runTool({"copy", "--from", "Default", "--all-users"});
        // A refused source value gives kExitRefused for the whole copy, not a partial result.
        QCOMPARE(run.code, int(kExitRefused));
        // Not one target is written, since the source is refused before any write.
        QCOMPARE(filesUnder(seat->varPath()), before);
        // The negative xm_co_vu adds no line of its own.
        QCOMPARE(run.err.count('\n'), 2); // the one refusal, then that nothing was written
        QVERIFY2(run.err.contains("xm_co_metal=abc"), qPrintable(run.err));
    }

    // A profile exported and imported into a fresh user gives that user the
    // source's LISP files byte for byte, a var.ini that is the profile's
    // sections byte for byte, and the same profile again.
    void exportImportRoundTrip()
    {
        // The values test the profile's encoding: a negative number, a value with quotes, a
        // backslash path (\\srv\bin\x.exe once the C++ escapes are read), a decimal with no
        // leading zero, accented text and a semicolon list.
        apply({{"Default", "steel", "xm_co_metal=-9", "xm_lay_metal=\"Acier\"", "xm_typ_layer=0"},
               {"Default", "general", "Path_Win1=\\\\srv\\bin\\x.exe", "x_val_deb_new_barre=5", "x_val_fin_new_barre=8",
                "cadre_decal=.5"},
               {"Default", "reinforcement", "laye=sup", "x_nom_logo=Logo été"},
               {"Default", "dorizo", "lst_comm_r=Nord;Sud"},
               {"Default", "mesh", "ch_artec=9"}});
        // write all writes Default's LISP files for every domain, so the round trip below has LISP
        // files to compare.
        QCOMPARE(runTool({"write", "all"}).code, int(kExitOk));
        // Without a file argument, the profile comes back as raw bytes in the run, and the text
        // output stays empty.
        const Run exported = runTool({"export"});
        QCOMPARE(exported.code, int(kExitOk));
        QCOMPARE(exported.out, QString());
        const QByteArray profile = exported.bytes;
        // Lines end in CRLF. The first line is the header, which import does not write into
        // var.ini.
        const qsizetype firstLineEnd = profile.indexOf("\r\n");
        // The header names the profile format and its version.
        QVERIFY(profile.left(firstLineEnd).startsWith("; Velmor Variables profile, version 1."));
        // Quotes inside a value are doubled in the profile, so "Acier" with its quotes is written
        // as ""Acier"".
        QVERIFY(profile.contains("xm_lay_metal=\"\"Acier\"\"\r\n"));
        // é is written as the single byte 0xE9, one byte per character as in windows-1252, not as
        // UTF-8.
        QVERIFY(profile.contains("x_nom_logo=Logo \xe9t\xe9\r\n"));
        // The profile is saved as a file inside the seat, for import to read.
        const QString file = seat->file("profile.ini");
        // writeBytes is checked, so a failed write stops the test here instead of leading to a
        // misleading import failure.
        QVERIFY(writeBytes(file, profile));

        // atelier2 was never edited, so everything it holds after the import comes from the
        // profile.
        const Run imported = runTool({"import", file, "--user", "atelier2"});
        // A failed import shows its error stream in the failure message.
        QVERIFY2(imported.code == kExitOk, qPrintable(imported.err));
        // firstLineEnd + 2 skips the header and its CRLF. The rest of the profile must be
        // atelier2's var.ini byte for byte.
        QCOMPARE(readBytes(seat->file("atelier2/var.ini")), profile.mid(firstLineEnd + 2));
        // For every LISP file of the seat, matched with any case of ".lsp", atelier2 must hold the
        // same bytes under the same name.
        const auto source = seat->files();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            if (it.key().endsWith(".lsp", Qt::CaseInsensitive))
                QVERIFY2(readBytes(seat->file("atelier2/" + it.key())) == it.value(), qPrintable(it.key()));
        }
        // Exporting the imported user gives back the very same profile bytes.
        QCOMPARE(runTool({"export", "--user", "atelier2"}).bytes, profile);
        // atelier2 and Default agree on every key, so diff exits with kExitOk.
        QCOMPARE(runTool({"diff", "--user", "atelier2", "--against", "Default"}).code, int(kExitOk));

        // A profile of some domains changes only those, and only the keys it holds.
        const Run steelOnly = runTool({"export", "steel"});
        // Exporting one domain writes that domain's section and not general's.
        QVERIFY(steelOnly.bytes.contains("[Var_Metal]") && !steelOnly.bytes.contains("[Var_Gene]"));
        // A profile with header version 0.9, a lowercase section name and a single key is
        // accepted.
        QVERIFY(writeBytes(file, testsupport::ansiLines({"; Velmor Variables profile, version 0.9", "[Var_metal]",
                                                         "xm_co_vu=12"})));
        // atelier3 gets only the steel key from this partial profile.
        QCOMPARE(runTool({"import", file, "--user", "atelier3"}).code, int(kExitOk));
        // Only steel's LISP file, var.ini and previous.txt are present, so the import wrote no
        // other domain's LISP file.
        const QStringList atelier3 = QDir(seat->file("atelier3")).entryList(QDir::Files);
        QCOMPARE(QSet<QString>(atelier3.cbegin(), atelier3.cend()), QSet<QString>({"VAR_MET.LSP", "var.ini", "previous.txt"}));
        // Diffing atelier3 against its defaults shows just the imported key: the profile's 12
        // against the default 3. Keys the profile did not hold kept their defaults.
        const Run diff = runTool({"diff", "--user", "atelier3", "--json"});
        QCOMPARE(differencesOf(parsed(diff.out)), QStringList{"steel xm_co_vu 12 3"});
    }

    // A file that is no profile, or one value refused, writes nothing; each
    // problem is named on a line of its own, then that nothing was written.
    void importRefusals_data()
    {
        // The bytes to write as the profile. An empty value writes no file, and "too large" is
        // handled specially.
        QTest::addColumn<QByteArray>("bytes");
        // Exit code: kExitRefused for content problems, kExitFile for a file that cannot be read.
        QTest::addColumn<int>("code");
        // lines[i] must contain named[i], so the order matters.
        QTest::addColumn<QStringList>("named"); // one per problem line
        // A valid header, so each row after it tests only the content.
        const QByteArray header = "; Velmor Variables profile, version 1.0\r\n";
        // A var.ini has no header line, so the refusal quotes the header that was expected.
        QTest::newRow("a var.ini, no profile") << testsupport::ansiLines({"[Var_metal]", "xm_co_metal=9"})
                                               << int(kExitRefused) << QStringList{"; Velmor Variables profile"};
        // A header with no sections holds nothing to import. The refusal names the file.
        QTest::newRow("header only") << header << int(kExitRefused) << QStringList{"profile.ini"};
        QTest::newRow("a value refused by its rule")
            << header + testsupport::ansiLines({"[Var_Metal]", "xm_co_vu=5", "xm_co_metal=abc"}) << int(kExitRefused)
            << QStringList{"xm_co_metal=abc"};
        QTest::newRow("an unknown key and a value the save refuses")
            << header + testsupport::ansiLines({"[Var_Gene]", "x_couleur=5", "osmocfg1=a b"}) << int(kExitRefused)
            << QStringList{"ligne 3", "ligne 4"};
        // laye takes one of a fixed set of choices, and "milieu" is not among them.
        QTest::newRow("an option that is none of the choices")
            << header + testsupport::ansiLines({"[Var_Arm]", "laye=milieu"}) << int(kExitRefused)
            << QStringList{"laye=milieu"};
        // The unknown section is named in brackets as it appears in the file.
        QTest::newRow("an unknown section") << header + testsupport::ansiLines({"[Var_Foo]", "a=1"})
                                            << int(kExitRefused) << QStringList{"[Var_Foo]"};
        QTest::newRow("a key before any section")
            << header + testsupport::ansiLines({"xm_co_metal=9", "[Var_Metal]"}) << int(kExitRefused)
            << QStringList{"ligne 2"};
        QTest::newRow("a key twice") << header + testsupport::ansiLines({"[Var_Metal]", "xm_co_vu=5", "XM_CO_VU=6"})
                                     << int(kExitRefused) << QStringList{"ligne 4"};
        QTest::newRow("a section twice")
            << header + testsupport::ansiLines({"[Var_Metal]", "xm_co_vu=5", "[var_metal]", "xm_co_vu=6"})
            << int(kExitRefused) << QStringList{"ligne 5"};
        QTest::newRow("a NUL byte") << header + QByteArray("[Var_Metal]\r\nxm_lay_vu=a\0b\r\n", 27) << int(kExitRefused)
                                    << QStringList{"NUL", "ligne 3"};
        // UTF-8 is read as such (a text editor's save); a character
        // windows-1252 cannot hold is named with the encoding found.
        QTest::newRow("UTF-8 beyond windows-1252") << header + QByteArray("[Var_Metal]\r\nxm_lay_vu=\xce\xa9\r\n")
                                                   << int(kExitRefused) << QStringList{"UTF-8"};
        // The FF FE byte-order mark marks UTF-16LE, and the last two bytes form the code unit
        // D800, a high surrogate with nothing after it.
        QTest::newRow("UTF-16 cut in a character") << QByteArray("\xff\xfe[\0V\0\x00\xd8", 8) << int(kExitRefused)
                                                   << QStringList{"UTF-16LE"};
        // No bytes means no file is written, so import meets a missing file and exits with the
        // file error.
        QTest::newRow("no such file") << QByteArray() << int(kExitFile) << QStringList{"profile.ini"};
        // This text is a marker, not content: importRefusals makes the file unreadable as too
        // large. The single error line names the size limit.
        QTest::newRow("too large") << QByteArray("too large") << int(kExitFile) << QStringList{"16 Mio"};
    }
    // Writes the row's profile, imports it into the default user, then checks the exit code, that
    // no file changed, that nothing went to the output, and that the error lines name the problems
    // in order.
    void importRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(QStringList, named);
        // All files exist before the snapshot, so a partial import would show as a changed file.
        QCOMPARE(runTool({"write", "all"}).code, int(kExitOk));
        // The profile sits inside the variables tree, so it belongs to the snapshot. Import must
        // not rewrite it either.
        const QString file = seat->file("atelier2/profile.ini");
        // The "too large" marker is turned into an oversized file instead of being written as
        // text.
        if (bytes == "too large") {
            QString skip;
            QVERIFY(testsupport::makeUnreadable(file, "too large", &skip));
        } else if (!bytes.isEmpty()) {
            QVERIFY(writeBytes(file, bytes));
        }
        // Snapshot after the profile is in place, so only the import can change it.
        const auto before = filesUnder(seat->varPath());
        // Without --user the import targets the default seat.
        const Run run = runTool({"import", file});
        QCOMPARE(run.code, code);
        QCOMPARE(filesUnder(seat->varPath()), before);
        // Refusals and file errors go only to the error stream.
        QCOMPARE(run.out, QString());
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        // A refusal prints one line per problem plus a closing line saying nothing was written. A
        // file error prints one line only.
        QCOMPARE(lines.size(), code == kExitRefused ? named.size() + 1 : 1);
        // Each named problem is looked for on its own line, in the row's order.
        for (qsizetype i = 0; i < named.size(); ++i)
            QVERIFY2(lines[i].contains(named[i]), qPrintable(run.err));
    }

    void usageErrors_data()
    {
        // The full command line, which the tool must reject before writing anything.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("named");
        // --against a user and --against-defaults exclude each other. The error names the second
        // option.
        QTest::newRow("diff against both") << QStringList{"diff", "--against", "atelier2", "--against-defaults"}
                                           << int(kExitUsage) << "--against-defaults";
        // ".." would leave the variables directory, so it is rejected as a usage error rather than
        // looked up.
        QTest::newRow("diff against a user out of the directory") << QStringList{"diff", "--against", ".."}
                                                                  << int(kExitUsage) << "..";
        // A well-formed name of a user with no directory is a file error, not a usage error.
        QTest::newRow("diff against a user that does not exist") << QStringList{"diff", "--against", "atelier9"}
                                                                 << int(kExitFile) << "atelier9";
        // "metal" is not a domain name, though "steel" and "VMetal" are.
        QTest::newRow("diff of an unknown domain") << QStringList{"diff", "metal"} << int(kExitUsage) << "metal";
        // --to belongs to copy, and diff rejects it.
        QTest::newRow("diff with an option of copy") << QStringList{"diff", "--to", "atelier2"} << int(kExitUsage)
                                                     << "--to";
        QTest::newRow("copy without a source") << QStringList{"copy", "--to", "atelier2"} << int(kExitUsage) << "--from";
        // Without --to or --all-users the message names --all-users.
        QTest::newRow("copy without targets") << QStringList{"copy", "--from", "Default"} << int(kExitUsage)
                                              << "--all-users";
        // A list of targets and --all-users exclude each other.
        QTest::newRow("copy to a list and to all") << QStringList{"copy", "--from", "Default", "--to", "a", "--all-users"}
                                                   << int(kExitUsage) << "--all-users";
        // copy takes its users from --from and --to, so --user is rejected.
        QTest::newRow("copy with --user") << QStringList{"copy", "--from", "Default", "--to", "a", "--user", "b"}
                                          << int(kExitUsage) << "--user";
        // "../x" leaves the variables directory, like ".." for diff.
        QTest::newRow("copy to a user out of the directory")
            << QStringList{"copy", "--from", "Default", "--to", "../x"} << int(kExitUsage) << "../x";
        QTest::newRow("copy from a user that does not exist")
            << QStringList{"copy", "--from", "atelier9", "--to", "atelier2"} << int(kExitFile) << "atelier9";
        QTest::newRow("export of a user that does not exist") << QStringList{"export", "--user", "atelier9"}
                                                              << int(kExitFile) << "atelier9";
        // The message quotes the FILE placeholder of import's usage.
        QTest::newRow("import without a file") << QStringList{"import"} << int(kExitUsage) << "FILE";
        // The second file argument is the one named.
        QTest::newRow("import of two files") << QStringList{"import", "a", "b"} << int(kExitUsage) << "b";
    }
    // Each row must exit with its code, print exactly one error line naming the culprit, and leave
    // every file untouched.
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, named);
        const auto before = filesUnder(seat->varPath());
        const Run run = runTool(args);
        QCOMPARE(run.code, code);
        // Exactly one newline means a single error line, with no closing "nothing written" line as
        // refusals have.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QCOMPARE(filesUnder(seat->varPath()), before);
    }

    void helpNamesTheCommands()
    {
        // The general help is checked for each new command name, indented as in the command list.
        const Run help = runTool({"--help"});
        // Each entry is matched as literal text, leading spaces included.
        for (const char *word : {"  diff ", "  copy ", "  export ", "  import ", "  5  write, copy, import"})
            QVERIFY2(help.out.contains(word), word);
        // Each command's usage and options in its own help.
        for (const QStringList &words : QList<QStringList>{{"diff", "diff [DOMAIN|all]", "--against USER"},
                                                           {"copy", "copy --from USER", "--dry-run", "--all-users"},
                                                           {"export", "export [DOMAIN|all]", "--encoding"},
                                                           {"import", "import FILE", "--dry-run"}}) {
            // help COMMAND prints that command's own usage, and must exit with kExitOk.
            const Run own = runTool({"help", words[0]});
            QCOMPARE(own.code, int(kExitOk));
            // The first element of each list is the command, and the rest must appear in its help
            // text.
            for (const QString &word : words.mid(1))
                QVERIFY2(own.out.contains(word), qPrintable(words[0] + ": " + word));
        }
    }
};

// Runs the class as a test program that needs no GUI.
VELMOR_TEST_GUILESS_MAIN(TestVarsOffice)
#include "tst_varsoffice.moc"
