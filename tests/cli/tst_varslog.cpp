// velmor-vars and the change log: what set and write add to it, log and its
// filters, and a log that cannot be written or read.

#include "runner/TestRegistry.h"
#include "CliTestSupport.h"

#include "store/ChangeLog.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

using namespace clitest;
using testsupport::writeBytes;

namespace {

// The changes log --json lists, each "user section key old new".
QStringList loggedChanges(const QStringList &options = {})
{
    const Run run = runTool(QStringList{"log", "--json"} + options);
    // QVERIFY2 returns from the enclosing function, which must return void, so it sits in a
    // lambda; a failed run is still recorded, but the helper goes on and returns whatever it
    // parsed.
    [&] { QVERIFY2(run.code == kExitOk, qPrintable(run.err + run.out)); }();
    QStringList found;
    // Each change becomes one space-joined line, such as "Default Var_Metal xm_co_metal 6 5"; an
    // empty old value leaves two spaces in a row.
    for (const QJsonValue change : parsed(run.out)["changes"].toArray())
        found << QStringList{change["user"].toString(), change["section"].toString(), change["key"].toString(),
                             change["old"].toString(), change["new"].toString()}
                     .join(' ');
    return found;
}

// Every record shares user alice, section Var_Metal, an empty old value, new value 5 and program
// velmor-vars; only the time, seat and key vary between tests.
ChangeRecord logged(const QString &time, const QString &seat, const QString &key)
{
    return ChangeRecord{QDateTime::fromString(time, Qt::ISODate), QStringLiteral("alice"), seat,
                        QStringLiteral("Var_Metal"), key, QString(), QStringLiteral("5"),
                        QStringLiteral("velmor-vars")};
}

} // namespace

class TestVarsLog : public QObject
{
    Q_OBJECT

    Seat *seat = nullptr;

private slots:
    void init()
    {
        // Each test gets a fresh seat whose var.ini holds only a [Var_gene] section, plus a second
        // user directory atelier2 next to the shared Default.
        seat = new Seat;
        seat->writeVarIni({"[Var_gene]", "x_lang=ENG"});
        QVERIFY(QDir(seat->varPath()).mkdir("atelier2"));
    }
    void cleanup()
    {
        // Deleting the seat after each test keeps one test's log and files from reaching the next.
        delete seat;
        seat = nullptr;
    }

    // One line per key set, none for a set that changes nothing.
    void setLogsEachChangedKey()
    {
        // The section written in full with its defaults: nothing a load shows changes.
        QCOMPARE(runTool({"write", "steel"}).code, kExitOk);
        // The log is read after the write so that later checks count only what set adds.
        const QStringList first = loggedChanges();
        QCOMPARE(first, QStringList());

        const Run set = runTool({"set", "steel", "xm_co_metal=5", "xm_lay_metal=Acier"});
        QVERIFY2(set.code == kExitOk, qPrintable(set.err));
        QVERIFY(set.err.isEmpty());
        // The expected old values are the defaults the write stored, and the log lists
        // xm_lay_metal before xm_co_metal although the arguments give them the other way round.
        QCOMPARE(loggedChanges().mid(first.size()),
                 (QStringList{"Default Var_Metal xm_lay_metal Metal_coupe Acier",
                              "Default Var_Metal xm_co_metal 6 5"}));
        // Setting the same values again must add no line, so the count stays two above the
        // baseline.
        QCOMPARE(runTool({"set", "steel", "xm_co_metal=5", "xm_lay_metal=Acier"}).code, kExitOk);
        QCOMPARE(loggedChanges().size(), first.size() + 2);
        // Who and what: the system user and this program.
        const QJsonObject last = parsed(runTool({"log", "--json"}).out)["changes"].toArray().last().toObject();
        QCOMPARE(last["program"].toString(), QCoreApplication::applicationName());
        QVERIFY(!last["systemUser"].toString().isEmpty());
        // The time is written in UTC, so its text ends in Z.
        QVERIFY(last["time"].toString().endsWith('Z'));
    }

    void filters_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("keys");
        QTest::newRow("all") << QStringList{} << "a b c d";
        QTest::newRow("a user") << QStringList{"--user", "atelier2"} << "b d";
        QTest::newRow("the shared user") << QStringList{"--user", "Default"} << "a c";
        QTest::newRow("a user with none") << QStringList{"-u", "atelier3"} << "";
        QTest::newRow("since a day") << QStringList{"--since", "2024-06-02"} << "c d";
        QTest::newRow("since a time in UTC") << QStringList{"--since", "2024-06-10T12:00:00Z"} << "d";
        // 14:00 at +02:00 is 12:00 UTC, the exact time of d, so since keeps a record sitting on
        // its own bound; 2024-06-02 alone keeps c and d.
        QTest::newRow("since a time with its zone") << QStringList{"--since", "2024-06-10T14:00+02:00"} << "d";
        QTest::newRow("since and user") << QStringList{"--since", "2024-06-02", "--user", "Default"} << "c";
    }
    void filters()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, keys);
        QByteArray lines;
        // Four records: a and c on Default, b and d on atelier2, dated 1 May, 20 May, 5 June and
        // 10 June at 12:00 UTC.
        for (const ChangeRecord &r : {logged("2024-05-01T08:00:00Z", "Default", "a"),
                                      logged("2024-05-20T08:00:00Z", "atelier2", "b"),
                                      logged("2024-06-05T08:00:00Z", "Default", "c"),
                                      logged("2024-06-10T12:00:00Z", "atelier2", "d")})
            lines += ChangeLine(r);
        QVERIFY(writeBytes(seat->file(ChangeLogName()), lines));
        QStringList found;
        // Field 2 of "user section key old new" is the key, so only the keys are compared.
        for (const QString &change : loggedChanges(options))
            found << change.section(' ', 2, 2);
        QCOMPARE(found.join(' '), keys);
    }

    // Text: one line per change, in the runner's language; a key new to
    // var.ini shows nothing before the arrow. Lines that are no change lines
    // are skipped and said.
    void text()
    {
        // This record carries an old value 6 so its line shows "6 -> 5", while the first record
        // has none.
        ChangeRecord changed = logged("2024-06-10T12:00:00Z", "atelier2", "xm_co_metal");
        changed.oldValue = "6";
        // The middle line is no change line: it must be left out of the output and counted in the
        // error text.
        QVERIFY(writeBytes(seat->file(ChangeLogName()), ChangeLine(logged("2024-05-01T08:00:00Z", "Default", "x"))
                                                             + "no change line\n" + ChangeLine(changed)));
        const Run run = runTool({"log"});
        QCOMPARE(run.code, kExitOk);
        QCOMPARE(run.out, QStringLiteral("2024-05-01T08:00:00Z  alice (velmor-vars), seat Default: [Var_Metal] x:  -> 5\n"
                                         "2024-06-10T12:00:00Z  alice (velmor-vars), seat atelier2: [Var_Metal] "
                                         "xm_co_metal: 6 -> 5\n"));
        // The warning gives the count of skipped lines, one here.
        QVERIFY2(run.err.contains("1 lines of the change log"), qPrintable(run.err));
    }

    void noLogShowsNothing()
    {
        // With no log file at all the command succeeds silently, both in text and in JSON.
        const Run run = runTool({"log"});
        QCOMPARE(run.code, kExitOk);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.isEmpty());
        QCOMPARE(loggedChanges(), QStringList());
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Every refusal is a usage error: a word or impossible date, text after a date, a
        // positional argument, a user that is no plain name and an option of another command.
        QTest::newRow("a word for a date") << QStringList{"log", "--since", "yesterday"} << int(kExitUsage);
        QTest::newRow("no such month") << QStringList{"log", "--since", "2024-13-01"} << int(kExitUsage);
        QTest::newRow("no such hour") << QStringList{"log", "--since", "2024-05-31T25:00"} << int(kExitUsage);
        QTest::newRow("a date and more") << QStringList{"log", "--since", "2024-05-31x"} << int(kExitUsage);
        QTest::newRow("an argument") << QStringList{"log", "steel"} << int(kExitUsage);
        QTest::newRow("a user that is no name") << QStringList{"log", "--user", ".."} << int(kExitUsage);
        QTest::newRow("another command's option") << QStringList{"log", "--dry-run"} << int(kExitUsage);
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const Run run = runTool(args);
        QCOMPARE(run.code, code);
        // A refusal writes nothing to standard output and explains itself on standard error.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    // A log that cannot be read is an error, not an empty log.
    void unreadableLogIsAnError()
    {
        // A directory with the log's name makes the log exist without being readable as a file,
        // which must be an error naming the log, not an empty list.
        QVERIFY(QDir(seat->varPath()).mkdir(ChangeLogName()));
        const Run run = runTool({"log"});
        QCOMPARE(run.code, kExitFile);
        QVERIFY2(run.err.contains(ChangeLogName()), qPrintable(run.err));
    }

    // A log that cannot be written: every domain is written all the same, and
    // the warning comes once, the exit status that of the saves.
    void unwritableLogWarnsOnce_data()
    {
        QTest::addColumn<bool>("json");
        QTest::newRow("text") << false;
        QTest::newRow("json") << true;
    }
    void unwritableLogWarnsOnce()
    {
        QFETCH(bool, json);
        // The same directory trick, here so the log cannot be written.
        QVERIFY(QDir(seat->varPath()).mkdir(ChangeLogName()));
        const Run run = runTool(json ? QStringList{"write", "all", "--json"} : QStringList{"write", "all"});
        // The saves decide the exit status, so a failed log write alone still gives kExitOk.
        QCOMPARE(run.code, kExitOk);
        // Exactly one line on standard error though all domains are written, so the warning is not
        // repeated per domain.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains(QStringLiteral("change log")) && run.err.contains(ChangeLogName()),
                 qPrintable(run.err));
        QVERIFY(QFileInfo::exists(seat->file("VAR_MET.LSP")));
        QVERIFY(QFileInfo::exists(seat->file("VAR_GENE.LSP")));
        if (json) {
            // In JSON the failure is reported as one warning with no errors entry.
            const QJsonObject report = parsed(run.out);
            QCOMPARE(report["warnings"].toArray().size(), 1);
            QVERIFY(!report.contains("errors"));
        }
    }
};

VELMOR_TEST_GUILESS_MAIN(TestVarsLog)
#include "tst_varslog.moc"
