// var.ini and the LISP files under conditions a single test process does not
// meet by itself: saves in several processes at once, saves killed halfway,
// leftovers of such kills, and a var.ini far larger than usual.

#include "runner/TestRegistry.h"
#include "DomainList.h"
#include "domains/general/GeneralVariables.h"
#include "domains/steel/SteelVariables.h"
#include "TestSupport.h"

#include "platform/Paths.h"
#include "platform/ProfileReader.h"
#include "platform/ProfileLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLockFile>
#include <QScopeGuard>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace testsupport;

namespace {

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

bool setAge(const QString &path, int seconds)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite)
        && f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

// The domain saved with value in its first free field.
Outcome saveWith(const MainModule &m, const DomainDef &def, const QString &value)
{
    DomainState state = StateFromValues(LoadDomain(m, def));
    state[FirstFreeField(def)].text = value;
    return SaveDomain(m, def, state);
}

// A save_worker on dir, not started; wrapper: a program that runs it (and its
// options before it).
std::unique_ptr<QProcess> workerProcess(const QString &dir, const DomainDef &def, qint64 base, qint64 count,
                                        qint64 period, const QStringList &more = {},
                                        const QStringList &wrapper = {})
{
    auto worker = std::make_unique<QProcess>();
    // Built beside the runner.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("save_worker"),
                                                           {QCoreApplication::applicationDirPath()});
    const QStringList args = QStringList{dir, def.name, QString::number(base), QString::number(count),
                                         QString::number(period)}
                             + more;
    worker->setProgram(wrapper.isEmpty() ? program : wrapper.first());
    worker->setArguments(wrapper.isEmpty() ? args : wrapper.mid(1) + QStringList{program} + args);
    return worker;
}

// A save_worker on dir, started and waiting for its go.
std::unique_ptr<QProcess> startWorker(const QString &dir, const DomainDef &def, qint64 base, qint64 count,
                                      qint64 period, const QStringList &more = {})
{
    auto worker = workerProcess(dir, def, base, count, period, more);
    worker->start();
    return worker;
}

} // namespace

class TestStoreIo : public QObject
{
    Q_OBJECT

private slots:
    // A save killed between writing its temporary file and renaming it leaves
    // the temporary file; a later save of the same files removes such
    // leftovers once they are old enough not to belong to a running save.
    void laterSaveRemovesOldLeftovers()
    {
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        QVERIFY(saveWith(m, SteelDomain(), QStringLiteral("6")));

        // What a lock breaker of this machine writes in its guard before it
        // is killed: who it is, here and now.
        QByteArray breaker;
        {
            QTemporaryDir elsewhere;
            QLockFile held(elsewhere.filePath("guard"));
            QVERIFY(held.tryLock(0));
            breaker = readBytes(elsewhere.filePath("guard"));
        }
        QVERIFY(!breaker.isEmpty());

        const struct
        {
            const char *name;
            int age;
            bool kept;
            QByteArray bytes = "partial";
        } files[] = {
            {"var.ini.AbCdEf", 600, false},      // this save's var.ini, old
            {"VAR_MET.LSP.QwErTy", 3600, false}, // this save's LISP file, old
            {"var.ini.NewOne", 0, true},         // may be another save's, running now
            {"VAR_GENE.LSP.AbCdEf", 600, true},  // another domain's file
            {"var.ini.bak001", 600, true},       // not a temporary name
            {"var.ini.AbCdEfG", 600, true},      // one letter too many
            {"var.ini.lock.rmlock", 600, false}, // the guard of a killed lock breaker
            {"var.ini.lock.rmlock.rmlock", 600, false, breaker}, // and of one that broke a stale guard
            {"VAR_MET.LSP.lock.rmlock", 600, true}, // no lock of ours
        };
        for (const auto &f : files) {
            QVERIFY(writeBytes(dir.filePath(f.name), f.bytes));
            QVERIFY(setAge(dir.filePath(f.name), f.age));
        }
        // The same values again: var.ini keeps its bytes, the leftovers go all the same.
        QVERIFY(saveWith(m, SteelDomain(), QStringLiteral("6")));

        QStringList expected{"VAR_MET.LSP", "changes.log", "var.ini"};
        for (const auto &f : files) {
            if (f.kept)
                expected << f.name;
        }
        expected.sort();
        QCOMPARE(filesIn(dir.path()), expected);
    }

    // Dialogs of several domains confirmed at the same moment: each save
    // reads, changes and replaces var.ini, and none may drop what another
    // one wrote.
    void concurrentSavesAllLand()
    {
        if (qEnvironmentVariableIsSet("VELMOR_SKIP_SLOW"))
            QSKIP("processes saving side by side or killed: run in the default build (./test)");
        constexpr int kRounds = 4;
        constexpr qint64 kSaves = 10;
        for (int round = 0; round < kRounds; ++round) {
            QTemporaryDir dir;
            std::vector<std::unique_ptr<QProcess>> workers;
            for (const DomainDef *def : AllDomains())
                workers.push_back(startWorker(dir.path(), *def, 1000 * (round + 1), kSaves, kSaves));
            for (auto &w : workers)
                QVERIFY2(w->waitForStarted(), qPrintable(w->errorString()));
            for (auto &w : workers) { // let them go together
                w->write("go\n");
                QVERIFY(w->waitForBytesWritten());
            }
            for (auto &w : workers) {
                QVERIFY(w->waitForFinished(60'000));
                QVERIFY2(w->exitStatus() == QProcess::NormalExit && w->exitCode() == 0,
                         w->readAllStandardError().constData());
            }

            const MainModule m = moduleOn(dir.path());
            const QString last = QString::number(1000 * (round + 1) + kSaves - 1);
            for (const DomainDef *def : AllDomains()) {
                const qsizetype field = FirstFreeField(*def);
                QCOMPARE(LoadDomain(m, *def).values().at(field), last);
                QVERIFY(fromAnsi(readBytes(LispFilePath(m, def->lispFile))).contains(last));
            }
            const QStringList headers = ansiFileLines(VarIniPath(m)).filter(QRegularExpression("^\\["));
            QCOMPARE(headers.size(), AllDomains().size());
        }
    }

    // Two dialogs of the same domain confirmed at the same moment: whoever
    // saves last, the LISP file and var.ini come from the same save. Looked
    // at under the var.ini lock while the saves run, and once they are done.
    void concurrentSavesOfOneDomainKeepThePair()
    {
        constexpr qint64 kSaves = 40;
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        const DomainDef &def = SteelDomain();
        const VarDef &var = def.vars[FirstFreeField(def)];
        QVERIFY(saveWith(m, def, QStringLiteral("1")));
        // The LISP line of what var.ini holds, and whether the LISP file has it.
        const auto pairHolds = [&] {
            const QString stored = ReadProfileString(def.readSection, var.readKey, VarIniPath(m));
            return ansiFileLines(LispFilePath(m, def.lispFile)).contains(LispLinesFor(var, VarState{stored, -1, {}}).value(0));
        };

        std::vector<std::unique_ptr<QProcess>> workers;
        for (const qint64 base : {1000, 2000})
            workers.push_back(startWorker(dir.path(), def, base, kSaves, kSaves));
        for (auto &w : workers)
            QVERIFY2(w->waitForStarted(), qPrintable(w->errorString()));
        for (auto &w : workers) {
            w->write("go\n");
            QVERIFY(w->waitForBytesWritten());
        }
        int looks = 0;
        const auto running = [&] {
            return std::any_of(workers.begin(), workers.end(),
                               [](const auto &w) { return w->state() != QProcess::NotRunning; });
        };
        while (running()) {
            {
                const ProfileLock lock(VarIniPath(m));
                QVERIFY2(lock.isLocked(), qPrintable(lock.error()));
                QVERIFY2(pairHolds(), qPrintable(QString("look %1: the LISP file and var.ini differ").arg(looks)));
                ++looks;
            }
            for (auto &w : workers)
                w->waitForFinished(2);
        }
        for (auto &w : workers)
            QVERIFY2(w->exitStatus() == QProcess::NormalExit && w->exitCode() == 0, w->readAllStandardError().constData());
        QVERIFY(pairHolds());
        qInfo("%d looks while %lld saves ran", looks, 2 * kSaves);
    }

    // A save killed at any moment leaves var.ini and the LISP file each
    // either as they were or as the save makes them: never cut short, never
    // empty. What the kills leave behind goes with the next save.
    void killedSavesLeaveOldOrNew()
    {
        if (qEnvironmentVariableIsSet("VELMOR_SKIP_SLOW"))
            QSKIP("processes saving side by side or killed: run in the default build (./test)");
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        const DomainDef &def = SteelDomain();
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"; kept", "[Var_Gene]", "x_lang=ENG"})));
        // The two versions the worker swaps between: 70 and 71 in its field.
        QByteArray ini[2], lisp[2];
        for (int round = 0; round < 2; ++round) {
            for (int v = 0; v < 2; ++v) {
                QVERIFY(saveWith(m, def, QString::number(70 + v)));
                ini[v] = readBytes(VarIniPath(m));
                lisp[v] = readBytes(LispFilePath(m, def.lispFile));
            }
        }
        QVERIFY(ini[0] != ini[1] && lisp[0] != lisp[1]);
        QCOMPARE(readBytes(VarIniPath(m)), ini[1]);

        constexpr int kKills = 150;
        int leftovers = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            auto worker = startWorker(dir.path(), def, 70, 0, 2);
            QVERIFY(worker->waitForStarted());
            worker->write("go\n");
            QVERIFY(worker->waitForReadyRead(30'000));
            std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(20'000)));
            worker->kill();
            QVERIFY(worker->waitForFinished(30'000));
            QVERIFY2(worker->exitStatus() == QProcess::CrashExit, worker->readAllStandardError().constData());

            const QByteArray nowIni = readBytes(VarIniPath(m));
            const QByteArray nowLisp = readBytes(LispFilePath(m, def.lispFile));
            QVERIFY2(nowIni == ini[0] || nowIni == ini[1], qPrintable(QString("kill %1: var.ini torn").arg(kill)));
            QVERIFY2(nowLisp == lisp[0] || nowLisp == lisp[1], qPrintable(QString("kill %1: LISP file torn").arg(kill)));
            // And the next opening sees the pair of one save, never split.
            const qsizetype field = FirstFreeField(def);
            const QString seen = LoadDomain(m, def).values().at(field);
            const QString line = LispLinesFor(def.vars[field], VarState{seen, -1, {}}).value(0);
            QVERIFY2(ansiFileLines(LispFilePath(m, def.lispFile)).contains(line),
                     qPrintable(QString("kill %1: var.ini says %2, the LISP file does not").arg(kill).arg(seen)));
            leftovers = qMax(leftovers, int(filesIn(dir.path()).size()) - 2);
        }
        qInfo("%d kills; at most %d files beside var.ini and the LISP file at once", kKills, leftovers);

        // Whatever the kills left is old by now, as far as a save can tell.
        for (const QString &name : filesIn(dir.path()))
            QVERIFY(setAge(dir.filePath(name), 3600));
        QVERIFY(saveWith(m, def, QStringLiteral("70")));
        QVERIFY2(filesIn(dir.path()) == QStringList({"VAR_MET.LSP", "changes.log", "var.ini"}),
                 qPrintable(filesIn(dir.path()).join(", ")));
        QCOMPARE(readBytes(VarIniPath(m)), ini[0]);
    }

    // A save that cannot have the lock within its wait fails with a message
    // and leaves var.ini alone; a lock its owner left behind does not hold
    // anyone up for longer than the stale time.
    void lockedVarIni()
    {
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        QVERIFY(saveWith(m, SteelDomain(), QStringLiteral("6")));
        const QByteArray before = readBytes(VarIniPath(m));
        const ProfileLockTimes saved = ProfileLockTiming();
        ProfileLockTiming() = {std::chrono::milliseconds(300), std::chrono::milliseconds(200)};
        const auto restore = qScopeGuard([saved] { ProfileLockTiming() = saved; });

        {
            QLockFile held(VarIniPath(m) + ".lock");
            QVERIFY(held.tryLock(0));
            const Outcome outcome = saveWith(m, SteelDomain(), QStringLiteral("7"));
            QVERIFY(!outcome.ok);
            QVERIFY2(outcome.message.contains("var.ini.lock"), qPrintable(outcome.message));
            QCOMPARE(readBytes(VarIniPath(m)), before);
        }

        // Left by a process that ended before writing who it was.
        QVERIFY(writeBytes(VarIniPath(m) + ".lock", ""));
        QVERIFY(setAge(VarIniPath(m) + ".lock", 3600));
        QVERIFY(saveWith(m, SteelDomain(), QStringLiteral("7")));
        QCOMPARE(LoadDomain(m, SteelDomain()).values().at(FirstFreeField(SteelDomain())), QStringLiteral("7"));
        QVERIFY(!QFileInfo::exists(VarIniPath(m) + ".lock"));
    }

    // A process killed while it broke a stale lock leaves the lock's guard
    // file beside it, empty when the kill came before it wrote who it was.
    // A guard that no running process holds is no obstacle: the stale lock is
    // broken as any other, in about a second rather than after every save
    // waited its full time for half a minute. A guard another process holds
    // is left alone.
    void staleLockBesideItsGuard_data()
    {
        QTest::addColumn<bool>("guardHeld");
        QTest::newRow("guard of a killed process") << false;
        QTest::newRow("guard held by a running process") << true;
    }
    void staleLockBesideItsGuard()
    {
        QFETCH(bool, guardHeld);
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        QVERIFY(saveWith(m, SteelDomain(), QStringLiteral("6")));
        const QString lock = VarIniPath(m) + ".lock";
        const QString guard = lock + ".rmlock";
        QVERIFY(writeBytes(lock, ""));
        QVERIFY(setAge(lock, 3600));
        std::optional<QLockFile> holder;
        if (guardHeld) {
            holder.emplace(guard);
            QVERIFY(holder->tryLock(0));
        } else {
            QVERIFY(writeBytes(guard, ""));
            QVERIFY(setAge(guard, 60));
        }
        const ProfileLockTimes saved = ProfileLockTiming();
        const auto restore = qScopeGuard([saved] { ProfileLockTiming() = saved; });
        ProfileLockTiming().wait = std::chrono::milliseconds(guardHeld ? 1500 : 10'000);

        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = saveWith(m, SteelDomain(), QStringLiteral("7"));
        if (guardHeld) {
            QVERIFY(!outcome.ok);
            QVERIFY2(outcome.message.contains("var.ini.lock"), qPrintable(outcome.message));
            QVERIFY(QFileInfo::exists(guard));
            QCOMPARE(LoadDomain(m, SteelDomain()).values().at(FirstFreeField(SteelDomain())), QStringLiteral("6"));
        } else {
            QVERIFY2(outcome.ok, qPrintable(outcome.message));
            QVERIFY2(timer.elapsed() < 5000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
            QVERIFY(!QFileInfo::exists(guard));
            QVERIFY(!QFileInfo::exists(lock));
            QCOMPARE(LoadDomain(m, SteelDomain()).values().at(FirstFreeField(SteelDomain())), QStringLiteral("7"));
        }
    }

    // A user's files are read and written only inside the user's folder: a
    // file that is a link leading out of it (to outside the variables
    // directory, to another user's files, to the shared user's) and a user
    // folder that is itself a link are refused by the load and by the save,
    // naming the file and where it leads, and nothing is written anywhere. A
    // link to a plain name in the same folder leads there, and stays a link.
    void linksLeadNowhereElse_data()
    {
        QTest::addColumn<QStringList>("links"); // "link>target", relative to the variables directory
        QTest::addColumn<QString>("landed");     // where the LISP file lands; empty: the save is refused
        QTest::addColumn<QStringList>("named");  // in the refusals: the file and where it leads
        QTest::addColumn<bool>("loadRefused");   // var.ini itself cannot be read

        const QStringList outsideIni{"vars/u/var.ini", "outside/victim"};
        QTest::newRow("var.ini to a file outside") << QStringList{"u/var.ini>../../outside/victim"} << ""
                                                   << outsideIni << true;
        QTest::newRow("var.ini to the same file by its full path")
            << QStringList{"u/var.ini>@/vars/u/real.ini"} << "" << QStringList{"vars/u/var.ini", "real.ini"} << true;
        QTest::newRow("LISP file to a file outside") << QStringList{"u/VAR_MET.LSP>../../outside/victim"} << ""
                                                     << QStringList{"VAR_MET.LSP", "outside/victim"} << false;
        QTest::newRow("LISP file to nothing yet outside") << QStringList{"u/VAR_MET.LSP>../../outside/new.lsp"} << ""
                                                         << QStringList{"VAR_MET.LSP", "outside/new.lsp"} << false;
        QTest::newRow("var.ini to another user's") << QStringList{"u/var.ini>../shared/var.ini"} << ""
                                                   << QStringList{"vars/u/var.ini", "vars/shared/var.ini"} << true;
        QTest::newRow("LISP file to another user's") << QStringList{"u/VAR_MET.LSP>../shared/met.lsp"} << ""
                                                     << QStringList{"VAR_MET.LSP", "vars/shared/met.lsp"} << false;
        QTest::newRow("var.ini to the shared user's") << QStringList{"u/var.ini>../var.ini"} << ""
                                                      << QStringList{"vars/u/var.ini", "vars/var.ini"} << true;
        QTest::newRow("user folder to another user's") << QStringList{"u>shared"} << ""
                                                       << QStringList{"vars/u", "vars/shared"} << true;
        QTest::newRow("user folder outside") << QStringList{"u>../outside"} << "" << QStringList{"vars/u", "outside"}
                                             << true;
        QTest::newRow("user folder to nothing yet outside") << QStringList{"u>../outside/sub"} << ""
                                                            << QStringList{"vars/u", "outside/sub"} << true;
        QTest::newRow("a chain of links out") << QStringList{"u/VAR_MET.LSP>hop", "u/hop>../../outside/victim"} << ""
                                              << QStringList{"VAR_MET.LSP", "outside/victim"} << false;
        QTest::newRow("links in a loop") << QStringList{"u/VAR_MET.LSP>hop", "u/hop>VAR_MET.LSP"} << ""
                                         << QStringList{"VAR_MET.LSP"} << false;
        QTest::newRow("deeper than the folder") << QStringList{"u/VAR_MET.LSP>deeper/met.lsp"} << ""
                                                << QStringList{"VAR_MET.LSP", "vars/u/deeper/met.lsp"} << false;
        // "link#target": a hard link, to a file of another user (root only: chown).
        QTest::newRow("var.ini a hard link to another's file") << QStringList{"u/var.ini#outside/victim"} << ""
                                                               << QStringList{"vars/u/var.ini"} << true;
        QTest::newRow("var.ini to a plain name beside it") << QStringList{"u/var.ini>real.ini"} << "u/VAR_MET.LSP"
                                                           << QStringList{} << false;
        QTest::newRow("LISP file to a plain name beside it") << QStringList{"u/VAR_MET.LSP>met.lsp"} << "u/met.lsp"
                                                             << QStringList{} << false;
        QTest::newRow("LISP file to nothing yet beside it") << QStringList{"u/VAR_MET.LSP>hop", "u/hop>new.lsp"}
                                                            << "u/new.lsp" << QStringList{} << false;
    }
    void linksLeadNowhereElse()
    {
#ifdef Q_OS_UNIX
        QFETCH(QStringList, links);
        QFETCH(QString, landed);
        QFETCH(QStringList, named);
        QFETCH(bool, loadRefused);
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath("vars/shared") && dir.mkpath("outside"));
        const QString vars = root.filePath("vars");
        const DomainDef &def = SteelDomain();
        const qsizetype field = FirstFreeField(def);
        const QString key = def.vars[field].readKey;
        // Each file a link may lead to holds a value of its own in the field.
        const auto settings = [&](const char *value) { return ansiLines({"[Var_metal]", key + "=" + value}); };
        const QList<QPair<QString, const char *>> others{
            {"outside/victim", "999"}, {"vars/shared/var.ini", "777"}, {"vars/var.ini", "778"}};
        for (const auto &[path, value] : others)
            QVERIFY(writeBytes(root.filePath(path), settings(value)));
        if (!links.join(' ').startsWith("u>")) {
            QVERIFY(dir.mkpath("vars/u/deeper"));
            QVERIFY(writeBytes(root.filePath("vars/u/real.ini"), settings("55")));
        }
        for (const QString &link : links) {
            if (link.contains('#')) {
                if (::geteuid() != 0)
                    QSKIP("needs root, to give the file another owner");
                const QByteArray target = QFile::encodeName(root.filePath(link.section('#', 1)));
                QCOMPARE(::chown(target.constData(), 65534, 65534), 0);
                QCOMPARE(::link(target.constData(), QFile::encodeName(QDir(vars).filePath(link.section('#', 0, 0)))), 0);
                continue;
            }
            QString target = link.section('>', 1);
            target.replace('@', root.path());
            QVERIFY(QFile::link(target, QDir(vars).filePath(link.section('>', 0, 0))));
        }
        const auto tree = [&root] {
            QStringList all;
            QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QFileInfo info(path);
                all << QDir(root.path()).relativeFilePath(path) + (info.isSymLink() ? "@" + info.symLinkTarget() : "")
                           + (info.isFile() && !info.isSymLink() ? "=" + readBytes(path).toHex() : "");
            }
            all.sort();
            return all;
        };
        const QStringList before = tree();
        const auto namesAll = [&named](const QString &message) {
            for (const QString &part : named) {
                if (!message.contains(part))
                    return false;
            }
            return true;
        };

        const MainModule m = moduleOn(vars, "u");
        const DomainValues loaded = LoadDomain(m, def);
        QCOMPARE(!loaded.error().ok, loadRefused);
        if (loadRefused) {
            QVERIFY2(namesAll(loaded.error().message), qPrintable(loaded.error().message));
            QCOMPARE(loaded.values().at(field), def.vars[field].defaultValue);
        }

        const Outcome outcome = saveWith(m, def, QStringLiteral("42"));
        if (landed.isEmpty()) {
            QVERIFY(!outcome.ok);
            QVERIFY(!outcome.partial);
            QVERIFY2(namesAll(outcome.message), qPrintable(outcome.message));
            QCOMPARE(tree(), before);
        } else {
            QVERIFY2(outcome.ok, qPrintable(outcome.message));
            const QString line = LispLinesFor(def.vars[field], VarState{QStringLiteral("42"), -1, {}}).value(0);
            QVERIFY(ansiFileLines(QDir(vars).filePath(landed)).contains(line));
            QCOMPARE(LoadDomain(m, def).values().at(field), QStringLiteral("42"));
            for (const QString &link : links)
                QVERIFY(QFileInfo(QDir(vars).filePath(link.section('>', 0, 0))).isSymLink());
            for (const auto &[path, value] : others)
                QCOMPARE(readBytes(root.filePath(path)), settings(value));
        }
#else
        QSKIP("needs symbolic links");
#endif
    }

    // The variables directory itself may be a link: the administrator named
    // it in velmor.ini. Its users' folders are reached through it.
    void variablesDirectoryMayBeALink()
    {
#ifdef Q_OS_UNIX
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("real/u"));
        QVERIFY(QFile::link(root.filePath("real"), root.filePath("vars")));
        for (const QString &user : {QString(), QStringLiteral("u")}) {
            const MainModule m = moduleOn(root.filePath("vars"), user);
            const Outcome saved = saveWith(m, SteelDomain(), QStringLiteral("42"));
            QVERIFY2(saved.ok, qPrintable(saved.message));
            const DomainValues loaded = LoadDomain(m, SteelDomain());
            QVERIFY(loaded.error().ok);
            QCOMPARE(loaded.values().at(FirstFreeField(SteelDomain())), QStringLiteral("42"));
            QVERIFY(QFileInfo(root.filePath("real/" + user + "/var.ini")).isFile());
        }
#else
        QSKIP("needs symbolic links");
#endif
    }

    // A save that ends between renaming its LISP file and var.ini into place
    // (a kill at that very moment) leaves its journal; the next program that
    // opens that user's files finishes the save before it reads anything, so
    // the pair is never seen split. One that cannot have the lock reads
    // var.ini as the journal will leave it, and leaves the journal.
    void killBetweenTheRenames_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("next load") << "load";
        QTest::newRow("next save, of another domain") << "save";
        QTest::newRow("next load, the lock held elsewhere") << "load, locked";
    }
    void killBetweenTheRenames()
    {
        QFETCH(QString, next);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("u"));
        const MainModule m = moduleOn(dir.path(), "u");
        const DomainDef &def = SteelDomain();
        const qsizetype field = FirstFreeField(def);
        QVERIFY(saveWith(m, def, QStringLiteral("70")));
        const QByteArray oldIni = readBytes(VarIniPath(m));
        const QString newLine = LispLinesFor(def.vars[field], VarState{QStringLiteral("71"), -1, {}}).value(0);

        auto worker = startWorker(dir.path(), def, 71, 1, 1, {"u", "--die-after-first-rename"});
        QVERIFY(worker->waitForStarted());
        worker->write("go\n");
        QVERIFY(worker->waitForFinished(30'000));
        QCOMPARE(worker->exitCode(), 3);
        // Split on disk: the new LISP file, the old var.ini, the journal.
        const QString journal = VarIniPath(m) + ".journal";
        QVERIFY(ansiFileLines(LispFilePath(m, def.lispFile)).contains(newLine));
        QCOMPARE(readBytes(VarIniPath(m)), oldIni);
        QVERIFY(QFileInfo::exists(journal));

        if (next == "load, locked") {
            const ProfileLockTimes saved = ProfileLockTiming();
            const auto restore = qScopeGuard([saved] { ProfileLockTiming() = saved; });
            ProfileLockTiming().wait = std::chrono::milliseconds(200);
            QLockFile held(VarIniPath(m) + ".lock");
            QVERIFY(held.tryLock(0));
            QCOMPARE(LoadDomain(m, def).values().at(field), QStringLiteral("71"));
            QVERIFY(QFileInfo::exists(journal));
            QCOMPARE(readBytes(VarIniPath(m)), oldIni);
        } else if (next == "save") {
            QVERIFY(saveWith(m, GeneralDomain(), QStringLiteral("3")));
            QCOMPARE(LoadDomain(m, GeneralDomain()).values().at(FirstFreeField(GeneralDomain())), QStringLiteral("3"));
        }
        QCOMPARE(LoadDomain(m, def).values().at(field), QStringLiteral("71"));
        QVERIFY(ansiFileLines(LispFilePath(m, def.lispFile)).contains(newLine));
        QVERIFY(!QFileInfo::exists(journal));
        QVERIFY(readBytes(VarIniPath(m)) != oldIni);
    }

    // The next opening acts on a journal only when it is complete and names
    // new files beside their own targets: one cut short was written before
    // any rename and only goes; one that names files elsewhere (a user may
    // write one into their own folder for root's run to find) moves nothing.
    void journalActedOnOnlyWhenSound_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<bool>("acted"); // the new var.ini it names renamed into place
        const QByteArray head = "velmor save journal 1\n";
        QTest::newRow("complete") << head + "var.ini.AbCdEf\tvar.ini\nend\n" << true;
        QTest::newRow("cut short") << head + "var.ini.AbCdEf\tvar.ini\n" << false;
        QTest::newRow("another user's files") << head + "../v/var.ini.AbCdEf\t../v/var.ini\nend\n" << false;
        QTest::newRow("not a new file of its target") << head + "VAR_MET.LSP\tvar.ini\nend\n" << false;
        QTest::newRow("no journal of ours") << QByteArray("var.ini.AbCdEf\tvar.ini\nend\n") << false;
    }
    void journalActedOnOnlyWhenSound()
    {
        QFETCH(QByteArray, journal);
        QFETCH(bool, acted);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("u") && QDir(dir.path()).mkpath("v"));
        const QString key = SteelDomain().vars[FirstFreeField(SteelDomain())].readKey;
        const auto settings = [&key](const char *value) { return ansiLines({"[Var_metal]", key + "=" + value}); };
        for (const char *seat : {"u", "v"}) {
            QVERIFY(writeBytes(dir.filePath(QString(seat) + "/var.ini"), settings("1")));
            QVERIFY(writeBytes(dir.filePath(QString(seat) + "/var.ini.AbCdEf"), settings("2")));
            QVERIFY(writeBytes(dir.filePath(QString(seat) + "/VAR_MET.LSP"), "(setq x 1)\r\n"));
        }
        QVERIFY(writeBytes(dir.filePath("u/var.ini.journal"), journal));

        const MainModule m = moduleOn(dir.path(), "u");
        QCOMPARE(LoadDomain(m, SteelDomain()).values().at(FirstFreeField(SteelDomain())), acted ? "2" : "1");
        QVERIFY(!QFileInfo::exists(dir.filePath("u/var.ini.journal")));
        QCOMPARE(readBytes(dir.filePath("u/var.ini")), settings(acted ? "2" : "1"));
        QCOMPARE(QFileInfo::exists(dir.filePath("u/var.ini.AbCdEf")), !acted);
        QCOMPARE(readBytes(dir.filePath("v/var.ini")), settings("1"));
        QVERIFY(QFileInfo::exists(dir.filePath("v/var.ini.AbCdEf")));
        QCOMPARE(readBytes(dir.filePath("u/VAR_MET.LSP")), QByteArray("(setq x 1)\r\n"));
    }

    // Run by root (an administrator's script), a save leaves the user's files
    // the user's: a replaced file keeps its owner, group and mode, a new one
    // gets the folder's owner and group, and nothing of root's stays behind.
    void rootKeepsTheUsersFilesTheirs()
    {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0)
            QSKIP("needs root, to hand files to another user");
        QTemporaryDir dir;
        const QString seat = dir.filePath("u");
        QVERIFY(QDir(dir.path()).mkdir("u"));
        const MainModule m = moduleOn(dir.path(), "u");
        const DomainDef &def = SteelDomain();
        QVERIFY(writeBytes(VarIniPath(m), ansiLines({"[Var_Gene]", "x_lang=ENG"})));
        QCOMPARE(::chown(QFile::encodeName(seat).constData(), 65534, 65534), 0);
        QCOMPARE(::chown(QFile::encodeName(VarIniPath(m)).constData(), 65533, 65532), 0);
        QCOMPARE(::chmod(QFile::encodeName(VarIniPath(m)).constData(), 0640), 0);
        const auto owner = [](const QString &path) {
            struct stat st{};
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                return QString("missing");
            return QString("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8);
        };
        const QString lispMode = QString::number(0666 & ~[] { const mode_t u = ::umask(0); ::umask(u); return u; }(), 8);

        QVERIFY(saveWith(m, def, QStringLiteral("6")));
        QCOMPARE(owner(VarIniPath(m)), QString("65533:65532 640"));
        QCOMPARE(owner(LispFilePath(m, def.lispFile)), "65534:65534 " + lispMode);

        // A LISP file that is there already keeps its own.
        QCOMPARE(::chown(QFile::encodeName(LispFilePath(m, def.lispFile)).constData(), 65531, 65530), 0);
        QCOMPARE(::chmod(QFile::encodeName(LispFilePath(m, def.lispFile)).constData(), 0604), 0);
        QVERIFY(saveWith(m, def, QStringLiteral("7")));
        QCOMPARE(owner(LispFilePath(m, def.lispFile)), QString("65531:65530 604"));
        QCOMPARE(owner(VarIniPath(m)), QString("65533:65532 640"));
        QCOMPARE(LoadDomain(m, def).values().at(FirstFreeField(def)), QStringLiteral("7"));
        QCOMPARE(filesIn(seat), QStringList({"VAR_MET.LSP", "var.ini"}));
#else
        QSKIP("owners and modes as POSIX has them");
#endif
    }

    // Root's run killed between its renames leaves its lock and its journal,
    // both root's, in the user's folder. The user's own next save (not
    // root's) takes that lock at once, finishes root's pair and saves, and
    // every file of the folder is still the user's.
    void usersSaveAfterRootsKilledRun()
    {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0)
            QSKIP("needs root, to run a save as root and one as another user");
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("needs setpriv, to run a save as another user");
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
        const QString seat = dir.filePath("u");
        QVERIFY(QDir(dir.path()).mkdir("u"));
        QCOMPARE(::chown(QFile::encodeName(seat).constData(), 65534, 65534), 0);
        const MainModule m = moduleOn(dir.path(), "u");
        const DomainDef &def = SteelDomain();
        QVERIFY(saveWith(m, def, QStringLiteral("70")));

        auto root = startWorker(dir.path(), def, 71, 1, 1, {"u", "--die-after-first-rename"});
        QVERIFY(root->waitForStarted());
        root->write("go\n");
        QVERIFY(root->waitForFinished(30'000));
        QCOMPARE(root->exitCode(), 3);
        QVERIFY(QFileInfo::exists(VarIniPath(m) + ".lock") && QFileInfo::exists(VarIniPath(m) + ".journal"));

        auto user = workerProcess(dir.path(), def, 72, 1, 1, {"u"},
                                  {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"});
        QElapsedTimer timer;
        timer.start();
        user->start();
        QVERIFY(user->waitForStarted());
        user->write("go\n");
        QVERIFY(user->waitForFinished(30'000));
        QVERIFY2(user->exitCode() == 0, user->readAllStandardError().constData());
        QVERIFY2(timer.elapsed() < ProfileLockTiming().stale.count() / 2, qPrintable(QString("%1 ms").arg(timer.elapsed())));

        QCOMPARE(LoadDomain(m, def).values().at(FirstFreeField(def)), QStringLiteral("72"));
        QCOMPARE(filesIn(seat), QStringList({"VAR_MET.LSP", "var.ini"}));
        for (const QString &name : filesIn(seat)) {
            struct stat st{};
            QCOMPARE(::lstat(QFile::encodeName(QDir(seat).filePath(name)).constData(), &st), 0);
            QCOMPARE(st.st_uid, uid_t(65534));
        }
#else
        QSKIP("owners as POSIX has them");
#endif
    }

    // A lock file that holds no live owner is taken at once, not after the
    // stale time: one left empty by a process killed right after creating
    // it, long ago or a moment ago, and one of a process that ended.
    void deadLockTakenAtOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("age"); // seconds
        QTest::newRow("empty, left a moment ago") << QByteArray() << 0;
        QTest::newRow("empty, left long ago") << QByteArray() << 3600;
#ifdef Q_OS_UNIX
        // What QLockFile writes, with the process id of one that ended.
        QByteArray info;
        {
            QTemporaryDir elsewhere;
            QLockFile held(elsewhere.filePath("lock"));
            if (held.tryLock(0))
                info = readBytes(elsewhere.filePath("lock"));
        }
        QProcess ended;
        ended.start("/bin/sh", {"-c", "exit 0"});
        ended.waitForStarted();
        const qint64 pid = ended.processId();
        ended.waitForFinished();
        info = QByteArray::number(pid) + info.mid(info.indexOf('\n'));
        QTest::newRow("of a process that ended") << info << 0;
#endif
    }
    void deadLockTakenAtOnce()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, age);
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        QVERIFY(saveWith(m, SteelDomain(), QStringLiteral("6")));
        const ProfileLockTimes saved = ProfileLockTiming();
        const auto restore = qScopeGuard([saved] { ProfileLockTiming() = saved; });
        ProfileLockTiming() = {std::chrono::milliseconds(10'000), std::chrono::milliseconds(10'000)};
        const QString lock = VarIniPath(m) + ".lock";
        QVERIFY(writeBytes(lock, content));
        QVERIFY(setAge(lock, age));

        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = saveWith(m, SteelDomain(), QStringLiteral("7"));
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        const qint64 tookMs = timer.elapsed();
        QVERIFY2(tookMs < ProfileLockTiming().wait.count() / 10, qPrintable(QString("%1 ms").arg(tookMs)));
        QVERIFY(!QFileInfo::exists(lock));
        QCOMPARE(LoadDomain(m, SteelDomain()).values().at(FirstFreeField(SteelDomain())), QStringLiteral("7"));
    }

    // Loading a domain reads var.ini once: its cost follows the file's size,
    // not the file's size times the domain's number of keys.
    void loadCostFollowsFileSize()
    {
        QTemporaryDir dir;
        const MainModule m = moduleOn(dir.path());
        QStringList lines;
        const QString comments = QStringList(40, QStringLiteral("Attente; B. dalle")).join(u';');
        for (int s = 0; s < 1500; ++s) {
            lines << QStringLiteral("[Office%1]").arg(s);
            for (int k = 0; k < 4; ++k)
                lines << QStringLiteral("lst_comm_%1=%2").arg(k).arg(comments);
        }
        lines << "[Var_gene]" << "x_lang=ENG";
        QVERIFY(writeBytes(VarIniPath(m), ansiLines(lines)));
        QVERIFY(QFileInfo(VarIniPath(m)).size() > 4'000'000);

        const auto fastest = [](const std::function<void()> &run) {
            qint64 best = std::numeric_limits<qint64>::max();
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer timer;
                timer.start();
                run();
                best = qMin(best, timer.nsecsElapsed());
            }
            return best;
        };
        const qint64 oneKey = fastest([&] { QCOMPARE(ReadProfileString("Var_gene", "x_lang", VarIniPath(m)), "ENG"); });
        const qint64 domain = fastest([&] { QCOMPARE(LoadDomain(m, GeneralDomain()).value("x_lang"), "ENG"); });
        QVERIFY2(GeneralDomain().vars.size() > 50, "the comparison needs a domain of many keys");
        QVERIFY2(domain < 8 * oneKey,
                 qPrintable(QString("one key %1 ms, the domain %2 ms").arg(oneKey / 1e6).arg(domain / 1e6)));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestStoreIo)
#include "tst_storeio.moc"
