// velmor-vars on many seats at once: --all-users for diff, check and import,
// --exclude, copy and import of some keys only, users and new-user, on a
// layout of twenty seats.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace clitest;
using testsupport::ansiFileLines;
using testsupport::ansiLines;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// "user domain key value against" for each line of diff --all-users --json.
QStringList seatLinesOf(const QJsonObject &report)
{
    // The rows keep the report's own order, so the expected lists in diffAllUsers must follow that
    // order and not a sorted one.
    return membersOf(report["differences"].toArray(), {"user", "domain", "key", "value", "against"});
}

// The names of the seats of a report's "seats" or "users" array whose member
// is set (or, for a number, not 0).
QStringList seatsHaving(const QJsonArray &seats, const QString &member)
{
    QStringList names;
    for (const QJsonValue seat : seats) {
        const QJsonValue value = seat[member];
        // A missing member, null and the number 0 all leave a seat out, so seats whose count is 0
        // are not listed. A string such as "0" is a different JSON type and still counts as set.
        if (!value.isUndefined() && !value.isNull() && value != QJsonValue(0))
            names << seat["user"].toString();
    }
    return names;
}

} // namespace

class TestVarsSeats : public QObject
{
    Q_OBJECT

    Seat *seat = nullptr;

    // Gives both seat folders ("u02") and paths inside them ("u01/VAR_MET.LSP"), since it only
    // passes its argument to Seat::file.
    QString dir(const QString &user) const { return seat->file(user); }
    void writeIni(const QString &user, const QStringList &lines)
    {
        // A failed QVERIFY here returns from this helper only; the calling test still goes on
        // after recording the failure.
        QVERIFY(writeBytes(dir(user) + "/var.ini", ansiLines(lines)));
    }
    void run(const QStringList &args, int code = kExitOk)
    {
        const Run done = runTool(args);
        // The failure message carries the whole command line and the tool's stderr, so a wrong
        // exit code shows why.
        QVERIFY2(done.code == code, qPrintable(args.join(' ') + ": " + done.err));
    }
    // Every file of the seats not named, with its bytes; the change log,
    // which every save adds to, aside.
    QMap<QString, QByteArray> filesBut(const QStringList &users) const
    {
        auto all = filesUnder(seat->varPath());
        // The startsWith test also drops rotated names beginning with "changes.log". The trailing
        // '/' keeps a name such as "u1" from also dropping "u10/..." entries.
        all.removeIf([&](const auto &item) {
            return item.key().startsWith(QLatin1String("changes.log")) || std::any_of(users.cbegin(), users.cend(),
                               [&](const QString &user) { return item.key().startsWith(user + '/'); });
        });
        return all;
    }

private slots:
    // Default and nineteen user directories, most of them untouched (no
    // var.ini: the defaults). u02, u05 and u11 deviate; u19's var.ini cannot
    // be read; ".cache" is hidden and "backup" is no seat, both holding
    // values that must never show.
    void init()
    {
        // QTest runs init and cleanup around every data row, so each row starts from a new
        // twenty-seat layout and edits never leak between rows.
        seat = new Seat;
        QDir vars(seat->varPath());
        // The arguments pad to two digits, giving u01 to u19; together with Default that makes the
        // twenty seats the tests count.
        for (int i = 1; i <= 19; ++i)
            QVERIFY(vars.mkdir(QStringLiteral("u%1").arg(i, 2, 10, QLatin1Char('0'))));
        QVERIFY(vars.mkdir(".cache"));
        QVERIFY(vars.mkdir("backup"));
        writeIni("u02", {"[Var_Metal]", "xm_co_metal=9"});
        writeIni("u05", {"[Var_Gene]", "x_lang=ENG", "x_tel_bureau=0102"});
        writeIni("u11", {"[Var_Metal]", "xm_co_metal=12", "[Var_Gene]", "x_lang=DEU"});
        // mkpath makes a directory named var.ini, so u19's settings file exists but cannot be read
        // as a file.
        QVERIFY(vars.mkpath("u19/var.ini"));
        // The values 1 and 2 appear in no expected output, so seeing either of them would mean a
        // hidden or excluded folder was read.
        writeIni(".cache", {"[Var_Metal]", "xm_co_metal=1"});
        writeIni("backup", {"[Var_Metal]", "xm_co_metal=2"});
    }
    void cleanup()
    {
        delete seat;
        seat = nullptr;
    }

    // One line per seat and key; a seat that cannot be read is named, the
    // others compared, and the status says a file could not be read.
    void diffAllUsers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        // "backup" is a plain folder like any seat, so every all-users run here excludes it
        // explicitly; ".cache" is left for the tool to skip as hidden.
        const QStringList all{"diff", "--all-users", "--exclude", "backup"};
        // The default colour is 6, the default language FRA, and the default phone value "No de
        // téléphone", which has spaces. That is why the text check treats everything after the
        // fourth cell as one piece.
        QTest::newRow("against Default") << all << QStringList{"u02 steel xm_co_metal 9 6", "u05 general x_tel_bureau 0102 No de téléphone",
                                                             "u05 general x_lang ENG FRA", "u11 general x_lang DEU FRA",
                                                             "u11 steel xm_co_metal 12 6"};
        QTest::newRow("one domain, against the defaults")
            << QStringList{"diff", "steel", "--all-users", "--against-defaults", "--exclude", "backup"}
            << QStringList{"u02 steel xm_co_metal 9 6", "u11 steel xm_co_metal 12 6"};
        // Every seat that reads but u02 itself: all but u11 hold the default.
        QStringList againstUser{"Default steel xm_co_metal 6 9"};
        // u02 itself and the unreadable u19 are skipped, so Default plus 17 seats give 18 rows.
        // Each seat's value differs from u02's 9: 12 for u11 and the default 6 for the rest.
        for (int i = 1; i <= 18; ++i) {
            if (i != 2)
                againstUser << QStringLiteral("u%1 steel xm_co_metal %2 9").arg(i, 2, 10, QLatin1Char('0')).arg(i == 11 ? 12 : 6);
        }
        QTest::newRow("against a user, Default included")
            << QStringList{"diff", "steel", "--all-users", "--against", "u02", "--exclude", "backup"} << againstUser;
    }
    void diffAllUsers()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        const auto before = filesUnder(seat->varPath());
        const Run json = runTool(args + QStringList{"--json"});
        // kExitFile even though every other seat was compared and reported.
        QCOMPARE(json.code, int(kExitFile)); // u19, after the others
        const QJsonObject report = parsed(json.out);
        QCOMPARE(seatLinesOf(report), expected);
        QCOMPARE(report["count"].toInt(), expected.size());
        // The unreadable path is matched with native separators, so the test holds on Windows as
        // well.
        QVERIFY2(json.err.contains(QDir::toNativeSeparators("u19/var.ini")), qPrintable(json.err));
        QVERIFY(report["excluded"].toArray().contains(QJsonValue("backup")));

        const Run text = runTool(args);
        QCOMPARE(text.code, int(kExitFile));
        QVERIFY2(text.out.contains(QRegularExpression("(^|\n)Utilisateur +Domaine +Clé +Valeur +\\S.*\n")), qPrintable(text.out));
        for (const QString &line : std::as_const(expected)) {
            const QStringList cells = line.split(' ');
            // The first four cells are joined with " +" to allow any column padding, and the rest
            // is kept literally. For example, "u05 general x_tel_bureau 0102 No de téléphone"
            // becomes "\nu05 +general +x_tel_bureau +0102 +No de téléphone\n".
            const QRegularExpression row("\n" + cells.mid(0, 4).join(" +") + " +" + line.section(' ', 4) + "\n");
            QVERIFY2(text.out.contains(row), qPrintable(line + "\n" + text.out));
        }
        QVERIFY(!text.out.contains(QRegularExpression("\n(backup|\\.cache) ")));
        // diff must not write anything, not even the change log, so the whole tree is compared
        // byte for byte.
        QCOMPARE(filesUnder(seat->varPath()), before);
    }

    // Each seat under its heading; the deviating seats report their LISP
    // files, the untouched ones nothing.
    void checkAllUsers_data()
    {
        QTest::addColumn<QStringList>("exclude");
        QTest::addColumn<int>("code");
        QTest::newRow("every seat") << QStringList{"--exclude", "backup"} << int(kExitFile);
        // Once u19 is excluded, nothing fails to read, and the remaining findings of u02, u05 and
        // u11 give kExitReported.
        QTest::newRow("the unreadable one excluded") << QStringList{"--exclude", "backup", "--exclude", "u19"}
                                                     << int(kExitReported);
    }
    void checkAllUsers()
    {
        QFETCH(QStringList, exclude);
        QFETCH(int, code);
        const Run json = runTool(QStringList{"check", "--all-users", "--json"} + exclude);
        QCOMPARE(json.code, code);
        const QJsonArray seats = parsed(json.out)["seats"].toArray();
        // Default plus u01 to u19 make 20 seats; excluding u19 leaves 19.
        QCOMPARE(seats.size(), code == kExitFile ? 20 : 19);
        // Only the three seats whose files deviate report a nonzero count; untouched seats hold
        // the defaults and have nothing to report.
        QCOMPARE(seatsHaving(seats, "count"), (QStringList{"u02", "u05", "u11"}));
        QCOMPARE(seatsHaving(seats, "error"), code == kExitFile ? QStringList{"u19"} : QStringList{});

        const Run text = runTool(QStringList{"check", "--all-users"} + exclude);
        QCOMPARE(text.code, code);
        // u02 changed a Var_Metal value, and its VAR_MET.LSP has never been written, so the check
        // names the missing file under the steel heading.
        QVERIFY2(text.out.contains(QRegularExpression("Utilisateur u02\nsteel \\[Var_Metal\\]\n .*VAR_MET.LSP n'existe pas")),
                 qPrintable(text.out));
        QVERIFY(text.out.contains("Utilisateur u03\nAucun problème trouvé.\n"));
        // The 4 counts u02, u05 and u11 plus the unreadable u19; without u19 it is 3 of 19.
        QVERIFY(text.out.trimmed().endsWith(code == kExitFile ? "4 utilisateur(s) sur 20 avec quelque chose à signaler."
                                                              : "3 utilisateur(s) sur 19 avec quelque chose à signaler."));
        QVERIFY(!text.out.contains("Utilisateur backup"));
    }

    // A profile into every seat, Default included; the unreadable one is
    // named and the others are written; --keys takes only those keys.
    void importAllUsers_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("colour"); // xm_co_metal after the import
        QTest::newRow("all keys") << QStringList{} << "9";
        QTest::newRow("--keys") << QStringList{"--keys", "xm_lay_metal"} << "";
    }
    void importAllUsers()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, colour);
        const QString profile = seat->file("../office.ini");
        QVERIFY(writeBytes(profile, ansiLines({"; Velmor Variables profile, version 1.0", "[Var_Metal]",
                                              "xm_co_metal=9", "xm_lay_metal=Acier"})));
        // Snapshot of the excluded folder, so the test can prove the import wrote nothing there.
        const auto others = filesUnder(seat->varPath() + "/backup");
        const Run run = runTool(QStringList{"import", profile, "--all-users", "--exclude", "backup"} + keys);
        // kExitPartial: u19 cannot be written, while every other seat is.
        QCOMPARE(run.code, int(kExitPartial));
        QVERIFY2(run.err.contains(QDir::toNativeSeparators("u19/var.ini")), qPrintable(run.err));
        // The sample covers Default (whose file comes from varIni), an untouched seat, the
        // deviating u11 and the last seat.
        for (const QString &user : {QString("Default"), QString("u01"), QString("u11"), QString("u18")}) {
            const QString ini = user == "Default" ? seat->varIni() : dir(user) + "/var.ini";
            const QStringList lines = ansiFileLines(ini);
            QVERIFY2(lines.contains("xm_lay_metal=Acier"), qPrintable(user));
            // --keys leaves each seat's own value: u11's 12, the others' default.
            const QString own = colour.isEmpty() ? (user == "u11" ? "12" : "6") : colour;
            QVERIFY2(lines.contains("xm_co_metal=" + own), qPrintable(user + ": " + lines.join('|')));
        }
        // u01 and the top-level seat end up with the same Var_Metal values in both rows (9 and
        // Acier, or 6 and Acier), so their generated LISP files must have equal bytes.
        QCOMPARE(readBytes(dir("u01/VAR_MET.LSP")), readBytes(seat->file("VAR_MET.LSP")));
        QCOMPARE(filesUnder(seat->varPath() + "/backup"), others);
        // The hidden folder gets no generated file from an all-users import.
        QVERIFY(!QFile::exists(dir(".cache/VAR_MET.LSP")));
    }

    // copy and import take some keys only: every other line of the
    // target's var.ini stays byte for byte.
    void copySomeKeys_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<int>("code");
        const QStringList from{"copy", "--from", "u05", "general"};
        // Only cadre_couleur goes over. u05's ENG and 0505 must not replace the targets' own
        // language and phone values.
        QTest::newRow("--keys") << from + QStringList{"--to", "u06", "--to", "u07", "--keys", "cadre_couleur"}
                                << QStringList{"u06", "u07"} << int(kExitOk);
        // The comma-separated --except here and the repeated --except in the next row must select
        // the same keys.
        QTest::newRow("--except") << from + QStringList{"--to", "u06", "--to", "u07", "--except", "x_lang,x_tel_bureau"}
                                  << QStringList{"u06", "u07"} << int(kExitOk);
        QTest::newRow("--except to all users")
            << from + QStringList{"--all-users", "--exclude", "backup", "--except", "x_lang", "--except", "x_tel_bureau"}
            << QStringList{"u06", "u07"} << int(kExitPartial);
        QTest::newRow("import --keys")
            << QStringList{"import", "PROFILE", "--user", "u06", "--keys", "cadre_couleur"} << QStringList{"u06"}
            << int(kExitOk);
    }
    void copySomeKeys()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, targets);
        QFETCH(int, code);
        // u05 holds colour 5, while u06 and u07 hold their own language (and u06 its phone). Those
        // values must survive every row.
        run({"set", "general", "cadre_couleur=5", "x_lang=ENG", "x_tel_bureau=0505", "--user", "u05"});
        run({"set", "general", "x_lang=ITA", "x_tel_bureau=0606", "--user", "u06"});
        run({"set", "general", "x_lang=DEU", "--user", "u07"});
        const QString profile = seat->file("../u05.ini");
        // The export's stdout bytes are written out unchanged and become the profile for the
        // import row.
        const Run exported = runTool({"export", "general", "--user", "u05"});
        QVERIFY(writeBytes(profile, exported.bytes));
        args.replaceInStrings("PROFILE", profile);
        QMap<QString, QStringList> before;
        for (const QString &user : targets)
            before[user] = ansiFileLines(dir(user) + "/var.ini");

        const Run copied = runTool(args);
        QVERIFY2(copied.code == code, qPrintable(copied.err));
        for (const QString &user : targets) {
            const QStringList after = ansiFileLines(dir(user) + "/var.ini");
            // An equal line count shows the key's line was rewritten where it stood, not appended
            // or duplicated.
            QCOMPARE(after.size(), before[user].size());
            QStringList changed;
            // A line-by-line diff. Exactly one line, cadre_couleur=5, may differ; any other change
            // fails the comparison.
            for (qsizetype i = 0; i < after.size(); ++i)
                if (after[i] != before[user][i])
                    changed << after[i];
            QCOMPARE(changed, QStringList{"cadre_couleur=5"});
        }
        // Only the all-users row reaches u02, whose file held nothing but Var_Metal before.
        if (args.contains("--all-users")) {
            // A seat that had no General settings takes the colour and keeps its default language.
            const QStringList u02 = ansiFileLines(dir("u02/var.ini"));
            QVERIFY(u02.contains("cadre_couleur=5") && u02.contains("x_lang=FRA") && u02.contains("xm_co_metal=9"));
        }
    }

    // Every seat with its language, how many keys differ from Default's
    // (as loaded: a locked key is the office's everywhere) and how many of
    // its files' values the office locks otherwise; the unreadable one
    // listed with its error.
    void users_data()
    {
        QTest::addColumn<QStringList>("policy");
        QTest::addColumn<QStringList>("expected"); // Default, u01, u02, u05, u11, u19
        // u02 differs from Default in the colour (1). u05 differs in language and phone (2), and
        // u11 in colour and language (2).
        QTest::newRow("no policy") << QStringList{}
                                   << QStringList{"Default FRA 0 0", "u01 FRA 0 0", "u02 FRA 1 0", "u05 ENG 2 0",
                                                  "u11 DEU 2 0", "u19 - - -"};
        // With 9 and FRA locked, the loaded values are compared: u02's 9 now matches (0), u05
        // keeps only its phone (1), and u11 matches fully (0). The last column counts file values
        // the lock overrides: Default's 6 (1), u05's 6 and ENG (2), u11's 12 and DEU (2).
        QTest::newRow("colour and language locked")
            << QStringList{"[Var_Metal]", "xm_co_metal=9", "[Var_Gene]", "x_lang=FRA"}
            << QStringList{"Default FRA 0 1", "u01 FRA 0 1", "u02 FRA 0 0", "u05 FRA 1 2", "u11 FRA 0 2", "u19 - - -"};
    }
    void users()
    {
        QFETCH(QStringList, policy);
        QFETCH(QStringList, expected);
        if (!policy.isEmpty())
            QVERIFY(writeBytes(seat->file("policy.ini"), ansiLines(policy)));
        // "nothere" names no folder; the run still ends with kExitFile because of u19.
        const Run json = runTool({"users", "--exclude", "backup", "--exclude", "nothere", "--json"});
        QCOMPARE(json.code, int(kExitFile));
        const QJsonObject report = parsed(json.out);
        QStringList rows;
        for (const QJsonValue user : report["users"].toArray()) {
            // toString("-") and the null checks turn u19's missing values into "-" cells.
            QStringList cells{user["user"].toString(), user["language"].toString("-")};
            for (const char *count : {"fromDefault", "fromPolicy"})
                cells << (user[count].isNull() ? "-" : QString::number(user[count].toInt()));
            rows << cells.join(' ');
        }
        QCOMPARE(rows.size(), 20);
        // Default comes first and u01 to u19 follow in order, so index i is seat u0i or ui.
        QCOMPARE((QStringList{rows[0], rows[1], rows[2], rows[5], rows[11], rows[19]}), expected);
        QCOMPARE(seatsHaving(report["users"].toArray(), "error"), QStringList{"u19"});
        QCOMPARE(report["policy"].toBool(), !policy.isEmpty());
        // The messages array is serialised to text, so each expected mention can be checked as a
        // substring.
        const QString messages = QString::fromUtf8(QJsonDocument(report["messages"].toArray()).toJson());
        QVERIFY2(messages.contains("« backup »") && messages.contains("« .cache »") && messages.contains("--exclude nothere"),
                 qPrintable(messages));

        const Run text = runTool({"users", "--exclude", "backup"});
        // Checks the exact header spacing and Default's row; its last cell is taken from expected,
        // giving 0 without a policy and 1 with one.
        QVERIFY2(text.out.contains("\nUtilisateur  Langue  Écarts Default  Écarts bureau\nDefault      FRA     0               "
                                   + expected.first().section(' ', 3) + "\n"),
                 qPrintable(text.out));
        QVERIFY(text.out.contains(QRegularExpression("\nu19 +- +- +-\n")));
        QVERIFY(text.out.endsWith("20 utilisateur(s).\n"));
    }

    // A policy that cannot be read is said, not taken as locking nothing.
    void usersWithAnUnreadablePolicy()
    {
        // A directory named policy.ini makes the policy exist but be unreadable.
        QVERIFY(QDir(seat->varPath()).mkdir("policy.ini"));
        const Run run = runTool({"users", "--json"});
        QCOMPARE(run.code, int(kExitFile));
        QVERIFY2(run.err.contains("policy.ini"), qPrintable(run.err));
        // No "users" list may be given, so an unread policy cannot pass for an empty one.
        QVERIFY(!parsed(run.out).contains("users"));
    }

    // A new seat's files are what write gives a fresh folder, or hold the
    // source's values; the folder takes the variables directory's mode.
    void newUser_data()
    {
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<bool>("policy"); // the office locks a colour
        QTest::newRow("defaults") << QStringList{} << false;
        QTest::newRow("defaults under a policy") << QStringList{} << true;
        QTest::newRow("from a seat") << QStringList{"--from", "u05"} << false;
    }
    void newUser()
    {
        QFETCH(QStringList, from);
        QFETCH(bool, policy);
        if (policy)
            QVERIFY(writeBytes(seat->file("policy.ini"), ansiLines({"[Var_Metal]", "xm_co_metal=9"})));
        run({"set", "general", "cadre_couleur=5", "--user", "u05"});
#ifdef Q_OS_UNIX
        struct stat vars{};
        const QByteArray varPath = QFile::encodeName(seat->varPath());
        // Only root may chown. Otherwise the folder keeps the test user's ids, and the owner and
        // group checks below compare those instead.
        if (::geteuid() == 0)
            QCOMPARE(::chown(varPath.constData(), 4321, 4321), 0);
        // 02770 gives owner and group full access plus the setgid bit, which the new folder must
        // carry over.
        QCOMPARE(::chmod(varPath.constData(), 02770), 0);
        QCOMPARE(::stat(varPath.constData(), &vars), 0);
#endif
        const auto before = filesUnder(seat->varPath());
        // A dry run only prints what it would make; the tree, including the change log, must stay
        // as it was.
        const Run dry = runTool(QStringList{"new-user", "fresh", "--dry-run"} + from);
        QCOMPARE(dry.code, int(kExitOk));
        QVERIFY(dry.out.contains("Serait créé : ") && !QFileInfo::exists(dir("fresh")));
        QCOMPARE(filesUnder(seat->varPath()), before);

        const Run made = runTool(QStringList{"new-user", "fresh"} + from);
        QVERIFY2(made.code == kExitOk, qPrintable(made.err));
        // The reference: what write (or copy) gives a folder made by hand.
        QVERIFY(QDir(seat->varPath()).mkdir("ref"));
        run(from.isEmpty() ? QStringList{"write", "all", "--user", "ref"}
                           : QStringList{"copy", "--from", "u05", "--to", "ref"});
        const auto fresh = filesUnder(dir("fresh"));
        // Exactly eight files, so new-user may neither add nor drop any.
        QCOMPARE(fresh.size(), 8);
        QCOMPARE(fresh, seatFiles(dir("ref"))); // without the step back write and copy keep
        QCOMPARE(ansiFileLines(dir("fresh/var.ini")).contains("cadre_couleur=5"), !from.isEmpty());
        QCOMPARE(ansiFileLines(dir("fresh/var.ini")).contains("xm_co_metal=9"), policy);
        // Only changes.log may grow outside fresh and ref; this entry is removed before comparing,
        // and filesBut drops the current log too.
        auto unlogged = before;
        unlogged.remove(QStringLiteral("changes.log"));
        QCOMPARE(filesBut({"fresh", "ref"}), unlogged);
#ifdef Q_OS_UNIX
        struct stat made_{};
        QCOMPARE(::stat(QFile::encodeName(dir("fresh")).constData(), &made_), 0);
        // Masking vars with 02777 drops the setuid and sticky bits, so with 02770 set above the
        // new folder must be exactly 02770.
        QCOMPARE(made_.st_mode & 07777, vars.st_mode & 02777);
        QCOMPARE(made_.st_uid, vars.st_uid);
        QCOMPARE(made_.st_gid, vars.st_gid);
#endif

        // An existing folder is refused and left as it is.
        const auto existing = filesUnder(dir("fresh"));
        const Run again = runTool(QStringList{"new-user", "fresh"} + from);
        // Asking again for a folder that exists is refused without touching its files.
        QCOMPARE(again.code, int(kExitRefused));
        QVERIFY2(again.err.contains("existe déjà"), qPrintable(again.err));
        QCOMPARE(filesUnder(dir("fresh")), existing);
    }

    // Usage errors name what is wrong; nothing is read or written.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        QTest::newRow("diff --user with --all-users") << QStringList{"diff", "--all-users", "--user", "u02"} << "--user";
        // Uses the short form -u; the expected message names --all-users.
        QTest::newRow("check --user with --all-users") << QStringList{"check", "--all-users", "-u", "u02"} << "--all-users";
        QTest::newRow("import --user with --all-users")
            << QStringList{"import", "p.ini", "--all-users", "--user", "u02"} << "--all-users";
        QTest::newRow("--exclude without --all-users") << QStringList{"write", "--exclude", "backup"} << "--all-users";
        QTest::newRow("copy --exclude with --to")
            << QStringList{"copy", "--from", "u02", "--to", "u03", "--exclude", "backup"} << "--all-users";
        QTest::newRow("--keys with --except")
            << QStringList{"copy", "--from", "u02", "--all-users", "--keys", "x_lang", "--except", "x_tel_bureau"} << "--except";
        QTest::newRow("a key of another domain")
            << QStringList{"copy", "--from", "u02", "--to", "u03", "general", "steel", "--keys", "cadre_couleur,lst_comm_r"}
            << "« lst_comm_r » n'est une clé d'aucun des domaines general, steel.";
        // A list made of one comma has no key in it.
        QTest::newRow("an empty list of keys") << QStringList{"copy", "--from", "u02", "--to", "u03", "--except", ","}
                                               << "--except KEY";
        QTest::newRow("users with an argument") << QStringList{"users", "u02"} << "u02";
        QTest::newRow("new-user without a name") << QStringList{"new-user"} << "NAME";
        QTest::newRow("new-user Default") << QStringList{"new-user", "Default"} << "utilisateur commun";
        QTest::newRow("new-user hidden") << QStringList{"new-user", ".seat"} << "dossier caché";
        QTest::newRow("new-user a path") << QStringList{"new-user", "a/b"} << "a/b";
        // A --from value that is a path is refused and named.
        QTest::newRow("new-user from a path") << QStringList{"new-user", "x", "--from", "../u02"} << "../u02";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const auto before = filesUnder(seat->varPath());
        const Run run = runTool(args);
        QCOMPARE(run.code, int(kExitUsage));
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QCOMPARE(filesUnder(seat->varPath()), before);
        // Covers the "new-user x" row: a refused name must not leave even an empty folder.
        QVERIFY(!QFileInfo::exists(dir("x")));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestVarsSeats)
#include "tst_varsseats.moc"
