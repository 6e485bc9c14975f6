// A user who flips their own var.ini between a file and a link to a file
// they cannot read, while someone with more rights (root's `write all`, an
// administrator's copy) loads and saves their settings: the check of where a
// file lies and the read that follows must not be two steps the flips can
// fall between. Slow: it runs thousands of flips against hundreds of saves.

#include "runner/TestRegistry.h"
#include "DomainList.h"
#include "domains/general/GeneralVariables.h"
#include "domains/steel/SteelVariables.h"
#include "TestSupport.h"

#include "platform/Paths.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

class TestSeatRace : public QObject
{
    Q_OBJECT

private slots:
    void flippedLinkIsNeverFollowed()
    {
#ifdef Q_OS_UNIX
        if (qEnvironmentVariableIsSet("VELMOR_SKIP_SLOW"))
            QSKIP("a flipping process against hundreds of saves: run in the default build (./test)");
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath("vars/u") && dir.mkpath("private"));
        const DomainDef &metal = SteelDomain();
        const QString key = metal.vars[FirstFreeField(metal)].readKey;
        const QByteArray secret = ansiLines({"[Var_metal]", key + "=TOPSECRET", "[Var_Gene]", "x_lang=SECRETLANG"});
        QVERIFY(writeBytes(root.filePath("private/secret.ini"), secret));
        QVERIFY(QFile::setPermissions(root.filePath("private/secret.ini"), QFileDevice::ReadOwner));
        QVERIFY(writeBytes(root.filePath("plain.ini"), ansiLines({"[Var_metal]", key + "=5"})));

        const MainModule m = moduleOn(root.filePath("vars"), "u");
        const QString seatIni = VarIniPath(m);
        // var.ini a link to the secret, then a file again, over and over.
        QProcess flipper;
        flipper.start("/bin/sh", {"-c", QString("i=0; while [ $i -lt 40000 ]; do"
                                                " ln -sfn '%1' '%2'; cp '%3' '%2.flip' && mv -f '%2.flip' '%2';"
                                                " i=$((i+1)); done")
                                            .arg(root.filePath("private/secret.ini"), seatIni,
                                                 root.filePath("plain.ini"))});
        QVERIFY(flipper.waitForStarted());
        const auto stopFlipper = [&flipper] {
            flipper.kill();
            flipper.waitForFinished();
        };
        auto stop = qScopeGuard(stopFlipper);

        int saves = 0, refused = 0;
        const QDeadlineTimer deadline(20'000);
        for (int i = 0; i < 600 && !deadline.hasExpired() && flipper.state() == QProcess::Running; ++i) {
            for (const DomainDef *def : {&metal, &GeneralDomain()}) {
                const DomainValues loaded = LoadDomain(m, *def);
                for (const QString &value : loaded.values())
                    QVERIFY2(!value.contains("SECRET"), qPrintable(QString("load %1 read the secret").arg(i)));
                DomainState state = StateFromValues(loaded);
                state[FirstFreeField(*def)].text = QString::number(i % 50);
                const Outcome saved = SaveDomain(m, *def, state);
                ++(saved.ok ? saves : refused);
            }
        }
        stop.dismiss();
        stopFlipper();
        qInfo("%d saves written, %d refused while the link was there", saves, refused);
        QVERIFY2(saves > 0 && refused > 0, "the flips and the saves must have met both ways");

        QDirIterator it(root.filePath("vars"), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!QFileInfo(path).isSymLink()) // the user's own last flip
                QVERIFY2(!readBytes(path).contains("SECRET"), qPrintable(path));
        }
        QCOMPARE(readBytes(root.filePath("private/secret.ini")), secret);
#else
        QSKIP("needs symbolic links");
#endif
    }
};

VELMOR_TEST_GUILESS_MAIN(TestSeatRace)
#include "tst_seatrace.moc"
