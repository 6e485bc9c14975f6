// velmor-vars and the office's policy: lock, unlock and policy editing and
// showing it, set and import refusing a locked key, check finding the seats
// that disagree and write bringing them in line, a policy that cannot be read.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace clitest;
using testsupport::ansiLines;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// "domain key value" of each setting policy --json lists.
QStringList lockedOf(const QJsonObject &report)
{
    // Order follows the policy report's "locked" array, so expected lists follow the tool's order.
    return membersOf(report["locked"].toArray(), {"domain", "key", "value"});
}

// The kinds of problem check --json reports for the domains, "kind key" each.
QStringList checkKinds(const QJsonObject &report)
{
    // Collects "kind key" for each problem of each domain, in report order.
    QStringList kinds;
    for (const QJsonValue domain : report["domains"].toArray()) {
        // trimmed drops the trailing space when a problem has no key, so a kind alone, such as
        // "lisp-policy", stays bare.
        for (const QJsonValue problem : domain["problems"].toArray())
            kinds << (problem["kind"].toString() + ' ' + problem["key"].toString()).trimmed();
    }
    // Problems outside the domains array, such as policyProblems, are not collected here.
    return kinds;
}

} // namespace

// Each test gets a fresh Seat with no extra users. It shapes the office policy through lock and
// unlock or by writing policy.ini directly, then checks how other commands honour or report it.
class TestVarsPolicy : public QObject
{
    Q_OBJECT

    Seat *seat = nullptr;

    // Path of the office policy that lock writes and every command reads.
    QString policyFile() const { return seat->file(QStringLiteral("policy.ini")); }
    // Runs a command that must exit with the given code. The message shows both streams, and a
    // failure returns only from this helper.
    void run(const QStringList &args, int code = kExitOk)
    {
        const Run done = runTool(args);
        QVERIFY2(done.code == code, qPrintable(args.join(' ') + ": " + done.out + done.err));
    }
    // Runs the command with --json and parses its output.
    QJsonObject json(const QStringList &args, int code = kExitOk)
    {
        const Run done = runTool(args + QStringList{"--json"});
        // QVERIFY2 expands to a plain return, which cannot compile in a function returning
        // QJsonObject. The lambda gives it a void function to return from, so a wrong code is
        // recorded and the output is still parsed.
        [&] { QVERIFY2(done.code == code, qPrintable(args.join(' ') + ": " + done.out + done.err)); }();
        return parsed(done.out);
    }

private slots:
    // Only the seat itself. Users are created by the tests that need them.
    void init() { seat = new Seat; }
    // The pointer is cleared so the next test's init starts from nothing.
    void cleanup()
    {
        delete seat;
        seat = nullptr;
    }

    // lock keeps a value as a save writes it, the file one section per
    // domain; policy lists it with its caption; show marks it; unlock takes
    // it away again and says a key that was not locked.
    void lockPolicyUnlock()
    {
        // Three steel keys are locked at once: a number given as -5, a text value and a check box.
        const Run locked = runTool({"lock", "steel", "xm_co_metal=-5", "xm_lay_metal=Bureau", "xm_typ_layer=0"});
        QVERIFY2(locked.code == kExitOk, qPrintable(locked.err));
        // The field's rule turns -5 into 5, and lock says so before storing it.
        QVERIFY2(locked.out.contains("xm_co_metal=-5 : la règle du champ l'écrit 5."), qPrintable(locked.out));
        // The locked value is the one the rule writes.
        QVERIFY2(locked.out.contains("Verrouillé : [Var_Metal] xm_co_metal=5"), qPrintable(locked.out));
        // The output suggests the command that brings every seat in line.
        QVERIFY2(locked.out.contains("write all --all-users"), qPrintable(locked.out));
        // Keys are stored in CRLF lines under the domain's section. Only the file's end is
        // checked.
        QVERIFY(readBytes(policyFile()).endsWith("[Var_Metal]\r\nxm_co_metal=5\r\nxm_lay_metal=Bureau\r\nxm_typ_layer=0\r\n"));
        // Locking the same value again changes nothing; another domain adds its section.
        const QByteArray bytes = readBytes(policyFile());
        // Locking the value that is already locked reports it as done and leaves the file byte for
        // byte the same.
        const Run again = runTool({"lock", "steel", "xm_co_metal=5"});
        QVERIFY2(again.out == "Déjà verrouillé : [Var_Metal] xm_co_metal=5\n", qPrintable(again.out));
        QCOMPARE(readBytes(policyFile()), bytes);
        run({"lock", "general", "x_lang=ENG"}); // the office's language is the runner's from now on

        // The listing spans both domains, general before steel.
        QJsonObject policy = json({"policy"});
        QCOMPARE(lockedOf(policy), (QStringList{"general x_lang ENG", "steel xm_co_metal 5", "steel xm_lay_metal Bureau",
                                                 "steel xm_typ_layer 0"}));
        // Entry 1 is steel's xm_co_metal, which carries the field's caption.
        QCOMPARE(policy["locked"].toArray().at(1).toObject()["caption"].toString(), QStringLiteral("Couleur de la couche du profilé"));
        // The policy written by lock has no problems.
        QCOMPARE(policy["problems"].toArray().size(), 0);
        // "VMetal" is accepted as the steel domain and lists its three locked keys.
        QCOMPARE(lockedOf(json({"policy", "VMetal"})).size(), 3);

        // show flags each variable as locked or not.
        const QJsonObject shown = json({"show", "steel"});
        QStringList lockedKeys;
        // Keys are collected in show's own variable order, which differs from the order policy
        // lists them in.
        for (const QJsonValue var : shown["variables"].toArray()) {
            if (var["locked"].toBool())
                lockedKeys << var["key"].toString() + '=' + var["value"].toString();
        }
        QCOMPARE(lockedKeys, (QStringList{"xm_typ_layer=0", "xm_lay_metal=Bureau", "xm_co_metal=5"}));
        const Run text = runTool({"show", "steel"});
        // The first line of the text output is the column heading, which gains a Locked column for
        // a domain with locked keys.
        QVERIFY2(text.out.section('\n', 0, 0).contains("Locked"), qPrintable(text.out));
        QVERIFY2(!runTool({"show", "mesh"}).out.contains("Locked"), "a domain it locks nothing of has no column");

        // One key is locked and one is not. Matching ignores case, and XM_CO_AXES comes back in
        // lowercase.
        const QJsonObject unlocked = json({"unlock", "steel", "xm_co_metal", "XM_CO_AXES"});
        QCOMPARE(unlocked["unlocked"].toArray(), QJsonArray{QStringLiteral("xm_co_metal")});
        QCOMPARE(unlocked["notLocked"].toArray(), QJsonArray{QStringLiteral("xm_co_axes")});
        // The two steel keys not unlocked remain.
        QCOMPARE(lockedOf(json({"policy", "steel"})), (QStringList{"steel xm_lay_metal Bureau", "steel xm_typ_layer 0"}));
    }

    // Each refusal on its line; nothing written, no policy made.
    void refusals_data()
    {
        // A lock, unlock or policy command line.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Each name must appear somewhere in the output or error stream.
        QTest::addColumn<QStringList>("named");
        // xm_co_metal=5 is valid, but the unknown key refuses the whole command. The message names
        // the key and the domain.
        QTest::newRow("unknown key") << QStringList{"lock", "steel", "xm_co_metal=5", "xm_couleur=5"} << int(kExitRefused)
                                     << QStringList{"xm_couleur : les paramètres steel"};
        QTest::newRow("not a number") << QStringList{"lock", "steel", "xm_co_metal=abc"} << int(kExitRefused)
                                      << QStringList{"xm_co_metal=abc"};
        // A check box takes 0 or 1, so 2 is refused.
        QTest::newRow("check box takes 0 or 1") << QStringList{"lock", "steel", "xm_typ_layer=2"} << int(kExitRefused)
                                                << QStringList{"xm_typ_layer"};
        // Path_barre is carried in the domain but cannot be edited, so it cannot be locked.
        QTest::newRow("carried, not editable") << QStringList{"lock", "reinforcement", "Path_barre=/tmp"}
                                               << int(kExitRefused) << QStringList{"Path_barre"};
        // A key with no value and a non-numeric value are refused on their own lines. xm_tl_vu=ok
        // draws no line of its own, as the error count shows.
        QTest::newRow("three at once") << QStringList{"lock", "steel", "xm_co_metal", "xm_co_vu=y", "xm_tl_vu=ok"}
                                       << int(kExitRefused) << QStringList{"xm_co_metal", "xm_co_vu=y"};
        // A dry run names what it would lock, exits with kExitOk, and still creates no policy.
        QTest::newRow("dry run") << QStringList{"lock", "steel", "xm_co_metal=5", "--dry-run"} << int(kExitOk)
                                 << QStringList{"xm_co_metal=5"};
        QTest::newRow("no value") << QStringList{"lock", "steel"} << int(kExitUsage) << QStringList{"KEY=VALUE"};
        // Unlocking a key the domain does not have is a usage error naming both the key and the
        // domain.
        QTest::newRow("unlock unknown key") << QStringList{"unlock", "steel", "xm_couleur"} << int(kExitUsage)
                                            << QStringList{"xm_couleur", "steel"};
        // Unlocking with no policy file is no error. It says the key was not locked.
        QTest::newRow("unlock, no policy") << QStringList{"unlock", "steel", "xm_co_metal"} << int(kExitOk)
                                           << QStringList{"xm_co_metal"};
        // Without a policy file, policy exits with kExitOk and names the missing file.
        QTest::newRow("no policy") << QStringList{"policy"} << int(kExitOk) << QStringList{"policy.ini"};
        // policy takes at most one domain. The second is named.
        QTest::newRow("policy, two domains") << QStringList{"policy", "steel", "mesh"} << int(kExitUsage)
                                             << QStringList{"mesh"};
    }
    // Writes every domain, then checks the row's exit code, the names, the error line count for
    // refusals, and that no file changed.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QStringList, named);
        // All files exist first, so a policy.ini created by a refused or dry-run lock would show
        // in the snapshot.
        run({"write", "all"});
        const auto before = filesUnder(seat->varPath());
        const Run done = runTool(args);
        QCOMPARE(done.code, code);
        // Both streams are searched, since dry-run and no-policy messages are not errors.
        for (const QString &name : named)
            QVERIFY2((done.out + done.err).contains(name), qPrintable(name + " not in: " + done.out + done.err));
        // A refusal prints its named problems plus one closing line.
        if (code == kExitRefused)
            QCOMPARE(done.err.count('\n'), named.size() + 1); // and "nothing was written"
        QCOMPARE(filesUnder(seat->varPath()), before);
    }

    // The file's own problems, whichever domain is asked for: exit 1.
    void policyProblems_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        // A policy holding only a comment locks nothing and is no problem.
        QTest::newRow("locks nothing") << QStringList{"; nothing yet"} << int(kExitOk) << "ne verrouille rien";
        QTest::newRow("refused value") << QStringList{"[Var_Metal]", "xm_co_metal=abc", "xm_co_vu=2"}
                                       << int(kExitReported) << "ligne 2";
        // Var_Rien is a section of no domain.
        QTest::newRow("section of no domain") << QStringList{"[Var_Metal]", "xm_co_vu=2", "[Var_Rien]", "a=1"}
                                              << int(kExitReported) << "Var_Rien";
    }
    // Writes the row's policy file, then checks that the problem is reported whichever domain or
    // command asks.
    void policyProblems()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, code);
        QFETCH(QString, said);
        QVERIFY(writeBytes(policyFile(), ansiLines(lines)));
        // mesh is not in any row's file, yet a problem in the file is still reported.
        const Run done = runTool({"policy", "mesh"});
        QCOMPARE(done.code, code);
        QVERIFY2(done.out.contains(said), qPrintable(done.out));
        // The JSON for another domain lists exactly one problem when the file has one.
        QCOMPARE(json({"policy", "steel"}, code)["problems"].toArray().size(), code == kExitOk ? 0 : 1);
        // check reports them too, for whichever seat.
        const QJsonObject checked = json({"check"}, code);
        // check reports problems of the policy file apart from any seat's findings.
        QCOMPARE(checked["policyProblems"].toArray().size(), code == kExitOk ? 0 : 1);
    }

    // set and import refuse to change a locked key and write nothing; the
    // office's own value, however typed, is no change.
    void lockedKeyRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        // When set, the row's args are replaced by an import of this profile.
        QTest::addColumn<QStringList>("profile"); // import's, when not empty
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("named");
        // xm_co_axes=2 would be accepted, but the locked xm_co_metal refuses the whole set. The
        // message gives the office's value in parentheses.
        QTest::newRow("set a locked field") << QStringList{"set", "steel", "xm_co_axes=2", "xm_co_metal=9"}
                                            << QStringList{} << int(kExitRefused) << QStringList{"xm_co_metal", "(5)"};
        QTest::newRow("set a locked check box") << QStringList{"set", "steel", "xm_typ_layer=1"} << QStringList{}
                                                << int(kExitRefused) << QStringList{"xm_typ_layer"};
        // -5 becomes 5 by the field's rule, equal to the locked value, so it is no change and the
        // set succeeds.
        QTest::newRow("set the office's value") << QStringList{"set", "steel", "xm_co_metal=-5", "xm_co_axes=2"}
                                                << QStringList{} << int(kExitOk) << QStringList{};
        QTest::newRow("set another key") << QStringList{"set", "steel", "xm_co_vu=4"} << QStringList{} << int(kExitOk)
                                         << QStringList{};
        QTest::newRow("import a locked key")
            << QStringList{} << QStringList{"; Velmor Variables profile, version 1.0", "[Var_Metal]", "xm_co_axes=2", "xm_co_metal=9"}
            << int(kExitRefused) << QStringList{"ligne 4", "xm_co_metal"};
        // Both keys carry the office's own values, so the import goes through.
        QTest::newRow("import the office's value")
            << QStringList{} << QStringList{"; Velmor Variables profile, version 1.0", "[Var_Metal]", "xm_co_metal=5", "xm_typ_layer=0"}
            << int(kExitOk) << QStringList{};
    }
    // Locks xm_co_metal at 5 over the seat's 9, then runs the row's set or import and checks that
    // it is either refused with nothing written, or written with xm_co_metal at 5.
    void lockedKeyRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, profile);
        QFETCH(int, code);
        QFETCH(QStringList, named);
        // The seat holds 9 before the lock, so a write that succeeds must change it.
        run({"set", "steel", "xm_co_metal=9"}); // the seat's own value before the office locks it
        run({"lock", "steel", "xm_co_metal=5", "xm_typ_layer=0"});
        if (!profile.isEmpty()) {
            const QString file = seat->file("../profile.ini");
            QVERIFY(writeBytes(file, ansiLines(profile)));
            // The fetched args are local, so profile rows can replace them with the import
            // command.
            args = QStringList{"import", file};
        }
        const auto before = filesUnder(seat->varPath());
        const Run done = runTool(args);
        QVERIFY2(done.code == code, qPrintable(done.out + done.err));
        // Refusal path: the names, a mention of the office, and no file changed.
        if (code != kExitOk) {
            for (const QString &name : named)
                QVERIFY2(done.err.contains(name), qPrintable(done.err));
            QVERIFY2(done.err.contains("bureau"), qPrintable(done.err)); // the office sets it
            QCOMPARE(filesUnder(seat->varPath()), before);
            return;
        }
        // Written, the locked keys at the office's values.
        QVERIFY(filesUnder(seat->varPath()) != before);
        const QJsonObject shown = json({"show", "steel"});
        // Entry 5 of steel's variables in show's order is xm_co_metal.
        const QJsonObject metal = shown["variables"].toArray().at(5).toObject();
        QCOMPARE(metal["key"].toString() + '=' + metal["value"].toString(), QStringLiteral("xm_co_metal=5"));
        // Even for "set another key", which names only xm_co_vu, var.ini goes from 9 to 5, so the
        // write brings locked keys to the office's values.
        QVERIFY2(readBytes(seat->varIni()).contains("xm_co_metal=5\r\n"), readBytes(seat->varIni()).constData());
    }

    // Three seats disagree with the office (in var.ini, in the LISP file
    // only, in both) and one was edited by hand: check names exactly them,
    // write all --all-users brings every file in line, check then finds
    // nothing.
    void seatsBroughtInLine()
    {
        // One user for each case, plus "ok", whose files already agree.
        for (const char *user : {"inis", "lisp", "both", "main", "ok"})
            QVERIFY(QDir(seat->varPath()).mkdir(user));
        // Default is set to 5, so it agrees with the lock made below.
        run({"set", "steel", "xm_co_metal=5"});
        run({"set", "steel", "xm_co_metal=5", "--user", "ok"});
        run({"set", "steel", "xm_co_metal=9", "--user", "both"});
        // inis stores 9 in var.ini. Its LISP file is replaced below.
        run({"set", "steel", "xm_co_metal=9", "--user", "inis"});
        run({"set", "steel", "xm_co_metal=5", "--user", "lisp"});
        run({"set", "steel", "xm_co_metal=5", "--user", "main"});
        const QString okLisp = seat->file("ok/VAR_MET.LSP");
        // inis gets ok's LISP file, written with 5, so only its var.ini disagrees with the lock.
        QVERIFY(QFile::remove(seat->file("inis/VAR_MET.LSP")) && QFile::copy(okLisp, seat->file("inis/VAR_MET.LSP")));
        // lisp gets both's LISP file, written with 9, while its var.ini holds 5, so only the LISP
        // file disagrees.
        QVERIFY(QFile::remove(seat->file("lisp/VAR_MET.LSP"))
                && QFile::copy(seat->file("both/VAR_MET.LSP"), seat->file("lisp/VAR_MET.LSP")));
        // main's LISP file differs from ok's only in xm_co_axes, a key the policy does not lock.
        // The finding is lisp-differs, not a policy one.
        QVERIFY(writeBytes(seat->file("main/VAR_MET.LSP"),
                           readBytes(okLisp).replace("(setq xm_co_axes 1)", "(setq xm_co_axes 2)")));
        // The lock comes after the seats were set, so they can disagree with it.
        run({"lock", "steel", "xm_co_metal=5"});

        // Per seat, the problem kinds check must report. An empty list means the seat exits with
        // kExitOk.
        const QMap<QString, QStringList> expected{
            {"Default", {}},
            {"ok", {}},
            {"inis", {"policy-value xm_co_metal"}},
            {"lisp", {"lisp-policy"}},
            {"both", {"policy-value xm_co_metal", "lisp-policy"}},
            {"main", {"lisp-differs"}},
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Each seat is checked alone. The code expected depends on whether findings are
            // expected.
            const QJsonObject report = json({"check", "--user", it.key()}, it->isEmpty() ? kExitOk : kExitReported);
            QCOMPARE(checkKinds(report), it.value());
        }
        // Over every seat at once, the same findings seat by seat.
        const auto everySeat = [this](int code) {
            QMap<QString, QStringList> found;
            for (const QJsonValue one : json({"check", "--all-users"}, code)["seats"].toArray())
                found.insert(one["user"].toString(), checkKinds(one.toObject()));
            return found;
        };
        QCOMPARE(everySeat(kExitReported), expected);
        const Run text = runTool({"check", "--user", "both"});
        // The text report names var.ini's value against the office's, and names the LISP file that
        // does not follow the policy.
        QVERIFY2(text.out.contains("xm_co_metal : var.ini contient 9, le bureau fixe 5.")
                     && text.out.contains("VAR_MET.LSP ne suit pas la politique du bureau (xm_co_metal)"),
                 qPrintable(text.out));

        // A dry run names the var.ini keys the policy changes.
        const auto before = filesUnder(seat->varPath());
        // The dry run lists var.ini changes only, so lisp and main, whose var.ini already agree,
        // do not appear.
        const QJsonObject dry = json({"write", "steel", "--all-users", "--dry-run"});
        QStringList changed;
        for (const QJsonValue s : dry["seats"].toArray()) {
            for (const QJsonValue c : s["changes"].toArray())
                changed << s["user"].toString() + ' ' + c["key"].toString() + ' ' + c["old"].toString() + "->"
                               + c["new"].toString();
        }
        // Only the two seats whose var.ini holds 9 change, each from 9 to 5.
        QCOMPARE(changed, (QStringList{"both xm_co_metal 9->5", "inis xm_co_metal 9->5"}));
        // The dry run wrote nothing.
        QCOMPARE(filesUnder(seat->varPath()), before);

        // This write brings every seat's files in line, including LISP files changed by hand.
        run({"write", "all", "--all-users"});
        const QMap<QString, QStringList> inLine{{"Default", {}}, {"ok", {}},   {"inis", {}},
                                                {"lisp", {}},    {"both", {}}, {"main", {}}};
        // Afterwards check finds nothing on any seat and exits with kExitOk.
        QCOMPARE(everySeat(kExitOk), inLine);
        // The seats' own files, the step back the write kept aside.
        const auto okFiles = seatFiles(seat->file("ok"));
        // Each repaired seat's files equal ok's.
        for (const char *user : {"inis", "lisp", "both", "main"})
            QCOMPARE(seatFiles(seat->file(user)), okFiles);
    }

    // A policy that cannot be read is reported, never taken as no policy.
    void unreadablePolicy_data()
    {
        // How policy.ini is made unreadable.
        QTest::addColumn<QString>("kind");
        QTest::newRow("a directory in its place") << "directory";
#ifndef Q_OS_WIN
        // The link case runs only off Windows.
        QTest::newRow("a link out of the variables directory") << "link";
#endif
    }
    void unreadablePolicy()
    {
        QFETCH(QString, kind);
        // The seat has a var.ini before the policy is spoiled.
        run({"set", "steel", "xm_co_metal=9"});
        if (kind == QLatin1String("directory")) {
            // A directory named policy.ini takes the policy file's place.
            QVERIFY(QDir().mkdir(policyFile()));
        } else {
            // The target outside holds a valid policy, so the refusal comes from the link leaving
            // the variables directory, not from the target's content.
            const QString outside = seat->file("../outside-policy.ini");
            QVERIFY(writeBytes(outside, ansiLines({"[Var_Metal]", "xm_co_metal=1"})));
            QVERIFY(QFile::link(outside, policyFile()));
        }
        const auto before = filesUnder(seat->varPath());
        // Commands that only read, such as show, check and policy, also fail with the file error
        // instead of running as if there were no policy.
        for (const QStringList &args : QList<QStringList>{{"show", "steel"},
                                                          {"check"},
                                                          {"policy"},
                                                          {"lock", "steel", "xm_co_metal=5"},
                                                          {"unlock", "steel", "xm_co_metal"},
                                                          {"set", "steel", "xm_co_vu=4"},
                                                          {"write", "all", "--all-users"}}) {
            const Run done = runTool(args);
            QVERIFY2(done.code == kExitFile, qPrintable(args.join(' ') + ": " + done.out + done.err));
            // Each error names the policy file.
            QVERIFY2(done.err.contains("policy.ini"), qPrintable(args.join(' ') + ": " + done.err));
        }
        // No command wrote anything, including the set and write ones.
        QCOMPARE(filesUnder(seat->varPath()), before);
    }
};

// Runs the class as a test program that needs no GUI.
VELMOR_TEST_GUILESS_MAIN(TestVarsPolicy)
#include "tst_varspolicy.moc"
