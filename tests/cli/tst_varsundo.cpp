// velmor-vars undo: the files a write replaced put back, byte for byte, from
// the generation kept beside them; and a write that cannot keep it writes
// nothing.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QTest>

using namespace clitest;
using testsupport::ansiFileLines;
using testsupport::ansiLines;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

const QStringList kSeats{"atelier1", "atelier2", "atelier3"};

// "status file" for each file of a JSON report of undo.
QStringList statusesOf(const Run &run)
{
    QStringList found;
    for (const QJsonValue file : parsed(run.out)["files"].toArray())
        found << file["status"].toString() + ' ' + QFileInfo(file["path"].toString()).fileName();
    return found;
}

} // namespace

class TestVarsUndo : public QObject
{
    Q_OBJECT

    Seat *seat = nullptr;

    QString seatDir(const QString &user) const { return seat->file(user); }
    void set(const QString &user, const QStringList &args)
    {
        const Run run = runTool(QStringList{"set"} + args + QStringList{"--user", user});
        QVERIFY2(run.code == kExitOk, qPrintable(run.err));
    }

private slots:
    void init()
    {
        seat = new Seat;
        for (const QString &user : kSeats)
            QVERIFY(QDir(seat->varPath()).mkpath(user));
        seat->writeVarIni({"[Var_Gene]", "x_lang=ENG"}); // the messages in English
        // Three seats that differ: one untouched, one with its own steel and
        // general values, one with steel only and a var.ini comment of its own.
        set("Default", {"steel", "xm_co_metal=3"});
        set("Default", {"general", "cadre_couleur=4"});
        set("atelier2", {"steel", "xm_co_metal=9", "xm_lay_metal=Acier"});
        set("atelier2", {"general", "cadre_couleur=7"});
        QVERIFY(writeBytes(seat->file("atelier3/var.ini"), ansiLines({"; mine", "[Var_Metal]", "xm_co_metal=11"})));
        set("atelier3", {"steel", "xm_co_metal=12"});
    }
    void cleanup()
    {
        delete seat;
        seat = nullptr;
    }

    // After copy --all-users, an undo of each seat gives back every file as
    // it was, byte for byte; the files the copy created are removed, and the
    // generation is used up.
    void undoAfterCopyToEverySeat()
    {
        QMap<QString, QMap<QString, QByteArray>> before;
        for (const QString &user : kSeats)
            before.insert(user, seatFiles(seatDir(user)));
        const Run copy = runTool({"copy", "--from", "Default", "--all-users", "steel", "general"});
        QVERIFY2(copy.code == kExitOk, qPrintable(copy.err));
        for (const QString &user : kSeats)
            QVERIFY2(seatFiles(seatDir(user)) != before[user], qPrintable(user));

        for (const QString &user : kSeats) {
            const Run undo = runTool({"undo", "--user", user});
            QVERIFY2(undo.code == kExitOk, qPrintable(undo.err));
            QVERIFY2(undo.out.contains("velmor-vars copy"), qPrintable(undo.out));
            QCOMPARE(filesUnder(seatDir(user)), before[user]); // no generation left either
        }
        QVERIFY(!QFile::exists(seat->file("atelier1/var.ini")));
        QCOMPARE(runTool({"undo", "--user", "atelier2"}).code, int(kExitReported));
        // The log tells the undo from the copy it undid.
        const QByteArray log = readBytes(seat->file("changes.log"));
        QVERIFY2(log.contains("\tatelier2\tVar_Metal\txm_co_metal\t3\t9\t"), log.constData());
        QVERIFY2(log.contains(" undo\n"), log.constData());
    }

    // What undo says it does, dry (nothing written, the generation kept) and
    // for real, with each key's old and new value.
    void dryRunThenUndo_data()
    {
        QTest::addColumn<bool>("dry");
        QTest::newRow("dry run") << true;
        QTest::newRow("undo") << false;
    }
    void dryRunThenUndo()
    {
        QFETCH(bool, dry);
        QVERIFY(runTool({"copy", "--from", "Default", "--to", "atelier1", "--to", "atelier2", "steel"}).code == kExitOk);
        const auto copied = filesUnder(seat->varPath());
        QStringList args{"undo", "--user", "atelier2", "--json"};
        if (dry)
            args << "--dry-run";
        const Run atelier2 = runTool(args);
        QVERIFY2(atelier2.code == kExitOk, qPrintable(atelier2.err));
        const QString restored = dry ? "would-restore" : "restored";
        QCOMPARE(statusesOf(atelier2), QStringList({restored + " VAR_MET.LSP", restored + " var.ini"}));
        QStringList changes;
        for (const QJsonValue change : parsed(atelier2.out)["changes"].toArray())
            changes << QStringList{change["section"].toString(), change["key"].toString(), change["old"].toString(),
                                   change["new"].toString()}
                           .join(' ');
        changes.sort();
        QCOMPARE(changes, QStringList({"Var_Metal xm_co_metal 3 9", "Var_Metal xm_lay_metal Metal_coupe Acier"}));
        QCOMPARE(parsed(atelier2.out)["generation"].toObject()["command"].toString(), QStringLiteral("copy"));
        if (dry) {
            QCOMPARE(filesUnder(seat->varPath()), copied);
            const Run text = runTool({"undo", "--user", "atelier1", "--dry-run"});
            QVERIFY2(text.out.contains("Would be removed (it did not exist before): ")
                         && text.out.endsWith("Dry run: nothing was written.\n"),
                     qPrintable(text.out));
            QCOMPARE(filesUnder(seat->varPath()), copied);
        } else {
            QVERIFY(filesUnder(seat->varPath()) != copied);
            QCOMPARE(ansiFileLines(seat->file("atelier2/var.ini")).filter("xm_co_metal="), QStringList{"xm_co_metal=9"});
        }
    }

    // undo DOMAIN: that domain's LISP file byte for byte and its section of
    // var.ini; the other domain the copy wrote stays as the copy left it.
    void undoOneDomain()
    {
        const QByteArray steelBefore = readBytes(seat->file("atelier2/VAR_MET.LSP"));
        QVERIFY(runTool({"copy", "--from", "Default", "--to", "atelier2", "steel", "general"}).code == kExitOk);
        const QByteArray generalCopied = readBytes(seat->file("atelier2/VAR_GENE.LSP"));
        const Run undo = runTool({"undo", "VMetal", "--user", "atelier2"});
        QVERIFY2(undo.code == kExitOk, qPrintable(undo.err));
        QCOMPARE(readBytes(seat->file("atelier2/VAR_MET.LSP")), steelBefore);
        QCOMPARE(readBytes(seat->file("atelier2/VAR_GENE.LSP")), generalCopied);
        const QStringList ini = ansiFileLines(seat->file("atelier2/var.ini"));
        QCOMPARE(ini.filter("xm_co_metal="), QStringList{"xm_co_metal=9"});
        QCOMPARE(ini.filter("cadre_couleur="), QStringList{"cadre_couleur=4"});
        // What the dialog would show agrees with the LISP file put back.
        QCOMPARE(runTool({"check", "--user", "atelier2"}).code, int(kExitOk));

        // A domain the command did not write is not in the generation.
        QVERIFY(runTool({"set", "steel", "xm_co_metal=5", "--user", "atelier2"}).code == kExitOk);
        const auto files = filesUnder(seat->varPath());
        const Run general = runTool({"undo", "general", "--user", "atelier2"});
        QCOMPARE(general.code, int(kExitReported));
        QVERIFY2(general.err.contains("holds no files of General (kept by velmor-vars set)"), qPrintable(general.err));
        QCOMPARE(filesUnder(seat->varPath()), files);
    }

    // A write that changes nothing keeps no generation: the step back is
    // still the one before it.
    void noOpWriteKeepsTheStepBack()
    {
        const QByteArray before = readBytes(seat->file("atelier2/var.ini"));
        QVERIFY(runTool({"set", "steel", "xm_co_metal=2", "--user", "atelier2"}).code == kExitOk);
        const auto generation = filesUnder(seatDir("atelier2"));
        const Run write = runTool({"write", "steel", "--user", "atelier2"});
        QVERIFY2(write.code == kExitOk && !write.out.contains("Written"), qPrintable(write.out));
        QCOMPARE(filesUnder(seatDir("atelier2")), generation);
        QVERIFY(runTool({"set", "steel", "xm_co_metal=2", "--user", "atelier2"}).code == kExitOk);
        QCOMPARE(runTool({"undo", "--user", "atelier2"}).code, int(kExitOk));
        QCOMPARE(readBytes(seat->file("atelier2/var.ini")), before);
    }

    void noGeneration()
    {
        const Run run = runTool({"undo", "--user", "atelier1", "--json"});
        QCOMPARE(run.code, int(kExitReported));
        QVERIFY2(parsed(run.out)["errors"].toArray().first().toString().startsWith(
                     "No previous generation to restore for user atelier1"),
                 qPrintable(run.out));
        QCOMPARE(runTool({"undo", "--user", "nobody"}).code, int(kExitFile));
    }

    // A generation someone tampered with is refused and nothing is changed:
    // a kept copy that is a link out of the folder, a record that is no
    // record, a record naming a file no domain has.
    void tamperedGenerationRefused_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QString>("message");
        QTest::newRow("copy links out") << "link" << "outside its user's folder";
        QTest::newRow("record cut short") << "cut" << "is no record of a previous generation (line 6)";
        QTest::newRow("record names another file") << "name" << "is no record of a previous generation (line 5)";
        QTest::newRow("copy missing") << "missing" << "var.ini.previous, which the previous generation names";
    }
    void tamperedGenerationRefused()
    {
        QFETCH(QString, tamper);
        QFETCH(QString, message);
        QVERIFY(runTool({"set", "steel", "xm_co_metal=2", "--user", "atelier2"}).code == kExitOk);
        const QString record = seat->file("atelier2/previous.txt");
        QByteArray bytes = readBytes(record);
        QCOMPARE(bytes.count('\n'), 6); // head, time, command, two files, end
        if (tamper == "link") {
#ifndef Q_OS_UNIX
            QSKIP("QFile::link makes a shortcut here, a file like any other");
#endif
            QVERIFY(writeBytes(seat->file("elsewhere.lsp"), "(setq xm_co_metal 1)\r\n"));
            QVERIFY(QFile::remove(seat->file("atelier2/VAR_MET.LSP.previous")));
            if (!QFile::link(seat->file("elsewhere.lsp"), seat->file("atelier2/VAR_MET.LSP.previous")))
                QSKIP("this system makes no links here");
        } else if (tamper == "cut") {
            QVERIFY(writeBytes(record, bytes.left(bytes.lastIndexOf("end"))));
        } else if (tamper == "name") {
            QVERIFY(writeBytes(record, bytes.replace("file VAR_MET.LSP", "file velmor.ini")));
        } else {
            QVERIFY(QFile::remove(seat->file("atelier2/var.ini.previous")));
        }
        const auto files = filesUnder(seat->varPath());
        const Run run = runTool({"undo", "--user", "atelier2"});
        QCOMPARE(run.code, int(kExitFile));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(filesUnder(seat->varPath()), files);
    }

    // A seat whose generation cannot be kept is not written at all; the
    // other seats are, and keep theirs.
    void seatWithoutGenerationNotWritten()
    {
        QVERIFY(QFile::remove(seat->file("atelier2/var.ini.previous")));
        QVERIFY(QDir().mkpath(seat->file("atelier2/var.ini.previous/in the way")));
        const auto before = filesUnder(seatDir("atelier2"));
        const Run copy = runTool({"copy", "--from", "Default", "--all-users", "steel", "general"});
        QCOMPARE(copy.code, int(kExitPartial));
        QVERIFY2(copy.err.contains("The previous generation of " + QDir::toNativeSeparators(seatDir("atelier2"))
                                   + " cannot be kept"),
                 qPrintable(copy.err));
        QCOMPARE(filesUnder(seatDir("atelier2")), before);
        for (const char *user : {"atelier1", "atelier3"})
            QVERIFY2(QFile::exists(seat->file(QString(user) + "/previous.txt")), user);
    }
};

VELMOR_TEST_GUILESS_MAIN(TestVarsUndo)
#include "tst_varsundo.moc"
