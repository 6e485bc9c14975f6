// The change log: one line per key a save changed, lines that read back as
// written whatever a value holds, whole lines from writers at once, the
// rollover at its bound, and a log that cannot be written never failing a save.

#include "runner/TestRegistry.h"
#include "TestSupport.h"

#include "domains/steel/SteelVariables.h"
#include "lang/Messages.h"
#include "platform/Paths.h"
#include "platform/SystemUser.h"
#include "store/ChangeLog.h"
#include "store/SettingsProfile.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace testsupport;

namespace {

// The Steel domain saved with these values over what it loads.
Outcome saveSteel(const MainModule &m, const QList<QPair<QString, QString>> &values)
{
    const DomainDef &def = SteelDomain();
    DomainState state = StateFromValues(LoadDomain(m, def));
    for (const auto &[key, value] : values)
        state[def.indexOf(key)].text = value;
    return SaveDomain(m, def, state);
}

QString logFile(const QString &dir)
{
    return QDir(dir).filePath(ChangeLogName());
}

ChangeRecord sample()
{
    return ChangeRecord{QDateTime(QDate(2024, 5, 31), QTime(14, 2, 11), Qt::UTC),
                        QStringLiteral("alice"),
                        QStringLiteral("atelier2"),
                        QStringLiteral("Var_Metal"),
                        QStringLiteral("xm_lay_metal"),
                        QStringLiteral("Metal_coupe"),
                        QStringLiteral("Acier"),
                        QStringLiteral("velmor-vars")};
}

} // namespace

class TestChangeLog : public QObject
{
    Q_OBJECT

private slots:
    void lineReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("Acier");
        QTest::newRow("empty") << QString();
        QTest::newRow("tab") << QStringLiteral("a\tb");
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc\r");
        QTest::newRow("backslashes") << QStringLiteral("C:\\Velmor\\\\x\\");
        QTest::newRow("escape lookalike") << QStringLiteral("\\t is not a tab, \\n no break");
        QTest::newRow("backslash before tab") << QStringLiteral("\\\t\\");
        QTest::newRow("beyond Latin") << QStringLiteral("Stahl \u00e9\u20ac \U0001F600");
    }
    // A value can neither break its line nor shift its fields, and comes back whole.
    void lineReadsBackAsWritten()
    {
        QFETCH(QString, value);
        ChangeRecord record = sample();
        record.oldValue = value;
        record.newValue = value + QStringLiteral("\t") + value;
        record.systemUser = value.isEmpty() ? QStringLiteral("bob") : value;
        const QByteArray line = ChangeLine(record);
        QVERIFY(line.endsWith('\n'));
        QCOMPARE(line.count('\n'), 1);
        QVERIFY(!line.contains('\r'));
        QCOMPARE(line.count('\t'), 7);
        ChangeRecord back;
        QVERIFY(ParseChangeLine(line.chopped(1), &back));
        QCOMPARE(back, record);
    }

    void lineFormat()
    {
        QCOMPARE(ChangeLine(sample()),
                 QByteArray("2024-05-31T14:02:11Z\talice\tatelier2\tVar_Metal\txm_lay_metal\tMetal_coupe\tAcier\t"
                            "velmor-vars\n"));
    }

    // What is no change line is skipped and counted, the others read; a last
    // line without its line end (an append cut short) is one of them.
    void readingSkipsWhatDoesNotParse()
    {
        QTemporaryDir dir;
        const QByteArray good = ChangeLine(sample());
        QByteArray text = good;
        text += "2024-05-31T14:02:11Z\talice\tatelier2\tVar_Metal\txm_lay_metal\tA\tB\n";     // 7 fields
        text += "2024-05-31 14:02:11\talice\tatelier2\tVar_Metal\tk\tA\tB\tp\n";             // no ISO time
        text += "2024-02-30T14:02:11Z\talice\tatelier2\tVar_Metal\tk\tA\tB\tp\n";            // no such day
        text += "2024-05-31T14:02:11Z\talice\tatelier2\tVar_Metal\tk\tA\\x\tB\tp\n";         // no such escape
        text += "2024-05-31T14:02:11Z\talice\t\tVar_Metal\tk\tA\tB\tp\n";                    // no seat
        text += "\n";
        text += good;
        text += good.left(30); // cut short
        QVERIFY(writeBytes(logFile(dir.path()), text));
        const ChangeLogContents log = ReadChangeLog(moduleOn(dir.path()));
        QVERIFY(log.error);
        QCOMPARE(log.records, (QList<ChangeRecord>{sample(), sample()}));
        QCOMPARE(log.skipped, 7);
    }

    void noLogIsNoChange()
    {
        QTemporaryDir dir;
        const ChangeLogContents log = ReadChangeLog(moduleOn(dir.path()));
        QVERIFY(log.error);
        QVERIFY(log.records.isEmpty());
        QCOMPARE(log.skipped, 0);
    }

    // One line per changed key, at the seat saved; the same values again
    // change nothing and add no line.
    void saveLogsEachChangedKey_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("seat");
        QTest::newRow("shared user") << QString() << QStringLiteral("Default");
        QTest::newRow("user folder") << QStringLiteral("atelier2") << QStringLiteral("atelier2");
    }
    void saveLogsEachChangedKey()
    {
        QFETCH(QString, user);
        QFETCH(QString, seat);
        QTemporaryDir dir;
        if (!user.isEmpty())
            QVERIFY(QDir(dir.path()).mkdir(user));
        const MainModule m = moduleOn(dir.path(), user);
        // A var.ini holding only the Steel colour: every other key is new to it.
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_metal]", "xm_co_metal=6"})));
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const Outcome first = saveSteel(m, {{"xm_co_metal", "5"}, {"xm_lay_metal", "Acier\u00e9"}});
        QVERIFY2(first, qPrintable(first.message));
        QVERIFY(first.warning.isEmpty());
        const QList<ChangeRecord> records = ReadChangeLog(m).records;
        // The keys whose values a load shows otherwise: the colour var.ini
        // held and the layer it did not (its default before); the defaults
        // written beside them change nothing and add no line.
        QStringList changes;
        for (const ChangeRecord &r : records) {
            QCOMPARE(r.seat, seat);
            QCOMPARE(r.section, QStringLiteral("Var_Metal"));
            QCOMPARE(r.systemUser, SystemUserName());
            QCOMPARE(r.program, QCoreApplication::applicationName());
            QVERIFY(r.time >= before && r.time <= QDateTime::currentDateTimeUtc());
            changes << r.key + ' ' + r.oldValue + "->" + r.newValue;
        }
        changes.sort();
        QCOMPARE(changes, (QStringList{"xm_co_metal 6->5", QStringLiteral("xm_lay_metal Metal_coupe->Acier\u00e9")}));
        const qsizetype written = records.size();

        // Two keys changed: two lines more, old and new values as loaded.
        QVERIFY(saveSteel(m, {{"xm_co_metal", "7"}, {"xm_lay_metal", "Metal"}}));
        const QList<ChangeRecord> after = ReadChangeLog(m).records;
        QCOMPARE(after.size(), written + 2);
        QCOMPARE(after[written].key + after[written].oldValue + after[written].newValue,
                 QStringLiteral("xm_lay_metalAcier\u00e9Metal"));
        QCOMPARE(after[written + 1].key + after[written + 1].oldValue + after[written + 1].newValue,
                 QStringLiteral("xm_co_metal57"));
        // Nothing changed: no line.
        QVERIFY(saveSteel(m, {{"xm_co_metal", "7"}}));
        QCOMPARE(ReadChangeLog(m).records.size(), written + 2);
    }

    // A log that cannot be written: the save is done all the same and says
    // so in a warning; nothing is followed or replaced.
    void unwritableLogWarnsAndSaves_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory") << QStringLiteral("directory");
#ifdef Q_OS_UNIX
        QTest::newRow("read-only file") << QStringLiteral("read-only");
        QTest::newRow("link") << QStringLiteral("link");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
#endif
    }
    void unwritableLogWarnsAndSaves()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString log = logFile(dir.path());
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        QVERIFY(writeBytes(target, "theirs\n"));
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(dir.path()).mkdir(ChangeLogName()));
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(target, log));
        }
#ifdef Q_OS_UNIX
        else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0666), 0);
        } else if (kind == QLatin1String("read-only")) {
            if (::geteuid() == 0)
                QSKIP("root writes a read-only file");
            QVERIFY(writeBytes(log, ""));
            QVERIFY(QFile::setPermissions(log, QFileDevice::ReadOwner));
        }
#endif
        const MainModule m = moduleOn(dir.path());
        const Outcome saved = saveSteel(m, {{"xm_co_metal", "5"}});
        QVERIFY2(saved, qPrintable(saved.message));
        QCOMPARE(saved.warningLabel, int(kLabelLogNotWritten));
        QVERIFY2(saved.warning.contains(ChangeLogName()), qPrintable(saved.warning));
        QCOMPARE(LoadDomain(m, SteelDomain()).value("xm_co_metal"), QStringLiteral("5"));
        QVERIFY(setqLines(ansiFileLines(LispFilePath(m, "VAR_MET.LSP")), "xm_co_metal").value(0).startsWith(
            "(setq xm_co_metal 5)"));
        QCOMPARE(readBytes(target), QByteArray("theirs\n"));
    }

#ifdef Q_OS_UNIX
    // A new log lets the folder's group append (whatever the umask) and is the
    // folder owner's when root makes it, as a new settings file is.
    void newLogIsTheFoldersToAppend()
    {
        QTemporaryDir dir;
        const mode_t mask = ::umask(077);
        const auto restore = qScopeGuard([mask] { ::umask(mask); });
        if (::geteuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), 4242, 4343), 0);
        QVERIFY(AppendChanges(moduleOn(dir.path()), {sample()}));
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(logFile(dir.path())).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0664));
        if (::geteuid() == 0) {
            QCOMPARE(st.st_uid, uid_t(4242));
            QCOMPARE(st.st_gid, gid_t(4343));
        }
        // An existing log keeps the mode its administrator gave it.
        QVERIFY(QFile::setPermissions(logFile(dir.path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::WriteGroup | QFileDevice::ReadGroup
                                                               | QFileDevice::WriteOther));
        QVERIFY(AppendChanges(moduleOn(dir.path()), {sample()}));
        QCOMPARE(::stat(QFile::encodeName(logFile(dir.path())).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0662));
    }
#endif

    // Past its bound the log becomes changes.log.1, replacing the one before;
    // the reading takes both generations in order.
    void rollsOverAtItsBound()
    {
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        const QString rolled = QDir(dir.path()).filePath(RolledChangeLogName());
        QVERIFY(writeBytes(rolled, "the generation before\n"));
        const auto record = [](const char *key) {
            ChangeRecord r = sample();
            r.key = QLatin1String(key);
            return r;
        };
        // A log that the next line brings exactly to the bound.
        const QByteArray line = ChangeLine(sample());
        const qsizetype room = kChangeLogRollBytes - ChangeLine(record("k1")).size();
        const qsizetype fill = (room - 200) / line.size();
        ChangeRecord pad = sample();
        pad.newValue.clear();
        pad.newValue = QString(room - fill * line.size() - ChangeLine(pad).size(), QLatin1Char('x'));
        QVERIFY(writeBytes(logFile(dir.path()), line.repeated(fill) + ChangeLine(pad)));
        QCOMPARE(QFileInfo(logFile(dir.path())).size(), room);

        QVERIFY(AppendChanges(m, {record("k1")}));
        QCOMPARE(QFileInfo(logFile(dir.path())).size(), kChangeLogRollBytes); // at the bound: kept
        QVERIFY(AppendChanges(m, {record("k2")}));                              // past it: rolled
        QVERIFY(!QFileInfo::exists(logFile(dir.path())));
        QCOMPARE(QFileInfo(rolled).size(), kChangeLogRollBytes + ChangeLine(record("k2")).size());
        QVERIFY(AppendChanges(m, {record("k3")}));
        QCOMPARE(readBytes(logFile(dir.path())), ChangeLine(record("k3")));

        const ChangeLogContents log = ReadChangeLog(m);
        QCOMPARE(log.skipped, 0);
        QCOMPARE(log.records.size(), fill + 4);
        QCOMPARE(log.records[fill], pad);
        QCOMPARE(log.records[fill + 1].key + log.records[fill + 2].key + log.records[fill + 3].key,
                 QStringLiteral("k1k2k3"));
    }

    // Several processes appending at once, batches of lines each, across the
    // bound: every line whole, none lost, each writer's in its order.
    void writersAtOnceKeepWholeLines()
    {
        QTemporaryDir dir;
        constexpr int kWorkers = 4, kBatches = 200, kPer = 5;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("log_worker"),
                                                               {QCoreApplication::applicationDirPath()});
        QVERIFY(!program.isEmpty());
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int w = 0; w < kWorkers; ++w) {
            workers.push_back(std::make_unique<QProcess>());
            workers.back()->start(program, {dir.path(), QString::number(w), QString::number(kBatches),
                                            QString::number(kPer)});
        }
        for (auto &w : workers)
            QVERIFY(w->waitForStarted());
        for (auto &w : workers) { // let them go together
            w->write("go\n");
            QVERIFY(w->waitForBytesWritten());
        }
        for (auto &w : workers) {
            QVERIFY(w->waitForFinished(120'000));
            QVERIFY2(w->exitStatus() == QProcess::NormalExit && w->exitCode() == 0,
                     w->readAllStandardError().constData());
        }
        // Some 1.4 MiB in all: the log rolled once on the way.
        QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath(RolledChangeLogName())));
        const ChangeLogContents log = ReadChangeLog(moduleOn(dir.path()));
        QCOMPARE(log.skipped, 0);
        QCOMPARE(log.records.size(), kWorkers * kBatches * kPer);
        QList<int> next(kWorkers, 0); // per worker, the record it must write next
        for (qsizetype i = 0; i < log.records.size(); ++i) {
            const ChangeRecord &r = log.records[i];
            const int w = r.seat.mid(1).toInt();
            QVERIFY(w >= 0 && w < kWorkers);
            const int n = next[w]++;
            QCOMPARE(r.key, QStringLiteral("k%1").arg(n % kPer));
            QCOMPARE(r.newValue, QString::number(n / kPer) + QString(300, QLatin1Char(char('a' + w))));
            // A batch is one write: its lines lie together.
            if (n % kPer > 0)
                QCOMPARE(log.records[i - 1].seat, r.seat);
        }
    }
};

VELMOR_TEST_GUILESS_MAIN(TestChangeLog)
#include "tst_changelog.moc"
