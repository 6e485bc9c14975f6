#include "runner/TestRegistry.h"
#include "DomainList.h"
#include "TestSupport.h"

#include "lang/MainModule.h"
#include "platform/ProfileReader.h"
#include "store/OfficePolicy.h"
#include "store/StoredValues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

// The office's policy as every load takes it: a variables directory with the
// shared seat's var.ini and a policy beside it.
class TestOfficePolicy : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    MainModule m;

    const DomainDef &steel() const { return *DomainNamed(QStringLiteral("Steel")); }
    QString policyPath() const { return m_dir.filePath(QStringLiteral("policy.ini")); }
    void writePolicy(const QStringList &lines) { QVERIFY(writeBytes(policyPath(), ansiLines(lines))); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m = MainModule();
        m.m_sVarPath = m_dir.path();
        QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("var.ini")),
                           ansiLines({"[Var_Metal]", "xm_lay_metal=Seat", "xm_co_metal=4", "xm_typ_layer=0"})));
    }

    // A locked key takes the office's value on load, whatever its section is
    // called and whichever case the key is written in; the others keep the seat's.
    void loadTakesLockedValues()
    {
        writePolicy({"; office", "[var_metal]", "XM_LAY_METAL=Office", "xm_typ_layer=1"});
        const DomainValues loaded = LoadDomain(m, steel());
        QVERIFY(loaded.error());
        QCOMPARE(loaded.value(QStringLiteral("xm_lay_metal")), QStringLiteral("Office"));
        QCOMPARE(loaded.value(QStringLiteral("xm_typ_layer")), QStringLiteral("1"));
        QCOMPARE(loaded.value(QStringLiteral("xm_co_metal")), QStringLiteral("4"));
        // What the seat's files hold is still there to compare with the policy.
        QCOMPARE(LoadStoredDomain(m, steel()).value(QStringLiteral("xm_lay_metal")), QStringLiteral("Seat"));
        const OfficePolicy policy = ReadOfficePolicy(m);
        const qsizetype row = steel().indexOf(QStringLiteral("xm_lay_metal"));
        QVERIFY(policy.locks(steel(), row));
        QVERIFY(!policy.locks(steel(), steel().indexOf(QStringLiteral("xm_co_metal"))));
    }

    // A policy that cannot be read fails every load rather than unlock
    // everything without a word.
    void unreadablePolicyIsTheLoadsError()
    {
        QVERIFY(QDir().mkdir(policyPath())); // a directory where the file should be
        const DomainValues loaded = LoadDomain(m, steel());
        QVERIFY(!loaded.error());
        QVERIFY2(loaded.error().args.join(' ').contains(QStringLiteral("policy.ini")),
                 qPrintable(loaded.error().args.join(' ')));
#ifndef Q_OS_WIN
        QVERIFY(QDir().rmdir(policyPath()));
        const QString outside = m_dir.filePath(QStringLiteral("../outside-policy.ini"));
        QVERIFY(writeBytes(outside, ansiLines({"[Var_Metal]", "xm_lay_metal=Evil"})));
        QVERIFY(QFile::link(outside, policyPath()));
        QVERIFY(!LoadDomain(m, steel()).error());
        QFile::remove(outside);
#endif
    }

    void problems_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("found");

        QTest::newRow("section of no domain") << QStringList{"[Var_Nothing]", "a=1"} << "Var_Nothing";
        QTest::newRow("unknown key") << QStringList{"[Var_Metal]", "xm_nothing=1"} << "xm_nothing";
        QTest::newRow("refused value") << QStringList{"[Var_Metal]", "xm_co_metal=abc"} << "line 2";
        QTest::newRow("value written otherwise") << QStringList{"[Var_Metal]", "xm_co_metal=-5"} << "5";
        QTest::newRow("empty value") << QStringList{"[Var_Metal]", "xm_co_metal="} << "xm_co_metal";
        QTest::newRow("stray line") << QStringList{"[Var_Metal]", "just words"} << "just words";
        QTest::newRow("key before any section") << QStringList{"xm_co_metal=5"} << "xm_co_metal=5";
        QTest::newRow("key twice") << QStringList{"[Var_Metal]", "xm_co_metal=5", "xm_co_metal=6"} << "line 3";
    }

    void problems()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, found);
        writePolicy(lines);
        const OfficePolicy policy = ReadOfficePolicy(m);
        QVERIFY(policy.error);
        const QStringList problems = PolicyProblems(m, policy, AllDomains());
        QVERIFY2(!problems.isEmpty() && problems.join('\n').contains(found), qPrintable(problems.join('\n')));
        // A sound policy has none.
        writePolicy({"; ok", "[Var_Metal]", "xm_co_metal=5", "xm_lay_metal=Acier"});
        QCOMPARE(PolicyProblems(m, ReadOfficePolicy(m), AllDomains()), QStringList());
    }

    // lock and unlock through the file: whole rewrites that read back as
    // written, one section per domain, and no write when nothing changes.
    void updateRoundTrip()
    {
        const Outcome locked = UpdateOfficePolicy(m, [this](OfficePolicy &p) {
            p.lock(steel(), QStringLiteral("xm_co_metal"), QStringLiteral("5"));
            p.lock(*DomainNamed(QStringLiteral("General")), QStringLiteral("x_lang"), QStringLiteral("ENG"));
            p.lock(steel(), QStringLiteral("XM_LAY_METAL"), QStringLiteral("\"quoted\""));
            return Outcome::success();
        });
        QVERIFY2(locked, qPrintable(locked.message));
        OfficePolicy read = ReadOfficePolicy(m);
        QCOMPARE(read.valueOf(steel(), QStringLiteral("xm_lay_metal")), std::optional<QString>(QStringLiteral("\"quoted\"")));
        QCOMPARE(read.entries.size(), 3);
        QCOMPARE(read.entries[1].section, QStringLiteral("Var_Metal")); // steel's keys together
        const QByteArray bytes = readBytes(policyPath());
        QVERIFY(bytes.startsWith("; Velmor office policy"));
        QVERIFY(bytes.contains("\r\n[Var_Metal]\r\nxm_co_metal=5\r\nxm_lay_metal="));

        bool removed = false, absent = true;
        const Outcome unlocked = UpdateOfficePolicy(m, [&](OfficePolicy &p) {
            removed = p.unlock(steel(), QStringLiteral("xm_co_metal"));
            absent = !p.unlock(steel(), QStringLiteral("xm_co_axes"));
            return Outcome::success();
        });
        QVERIFY(unlocked);
        QVERIFY(removed);
        QVERIFY(absent);
        read = ReadOfficePolicy(m);
        QVERIFY(!read.valueOf(steel(), QStringLiteral("xm_co_metal")).has_value());
        QCOMPARE(read.entries.size(), 2);

        // An edit that fails writes nothing.
        const QByteArray before = readBytes(policyPath());
        QVERIFY(!UpdateOfficePolicy(m, [](OfficePolicy &) { return Outcome::failure(QStringLiteral("no")); }));
        QCOMPARE(readBytes(policyPath()), before);
    }
};

VELMOR_TEST_GUILESS_MAIN(TestOfficePolicy)
#include "tst_officepolicy.moc"
