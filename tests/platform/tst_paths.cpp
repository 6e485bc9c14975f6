/*
 * Checks how the install settings file velmor.ini is found and read, and how a user's file paths
 * are built from a MainModule. The settings cases point VELMOR_WINDIR at a temporary directory
 * holding a velmor.ini, call ReadInstallSettings and compare the fields it fills. Each such case
 * unsets the variable at its end, so the fallback case sees the value left in the environment by
 * none of them. The path cases need no file; they only join the module's directories with
 * PathSeparator.
 */
#include "runner/TestRegistry.h"
#include "TestSupport.h"

#include "platform/Paths.h"

#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void installSettings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("cadVersion");

        // Section and key names match as written; "actuel" under [Users] gives the user and
        // No_version_acad under [VVelmor] gives the CAD version, here 2024.
        QTest::newRow("named user")
            << ansiLines({"[Chemins]", "Velmor=/opt/velmor", "Variables=/srv/var", "[Users]", "actuel=atelier2",
                          "[VVelmor]", "No_version_velmor=2022", "No_version_acad=2024"})
            << "atelier2" << "2024";
        // The exact name Default stands for the shared user, so the user name stays empty; with no
        // [VVelmor] the CAD version is empty too.
        QTest::newRow("Default is the shared user")
            << ansiLines({"[Chemins]", "Velmor=/opt/velmor", "Variables=/srv/var", "[Users]", "actuel=Default"})
            << "" << "";
        // Sections and keys still match in other case, but only "Default" with a capital D means
        // the shared user; "default" is kept as an ordinary user name.
        QTest::newRow("default in lower case is a name")
            << ansiLines({"[chemins]", "velmor=/opt/velmor", "variables=/srv/var", "[users]", "ACTUEL=default"})
            << "default" << "";
    }
    void installSettings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, user);
        QFETCH(QString, cadVersion);

        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("velmor.ini")), ini));
        // ReadInstallSettings takes the directory of velmor.ini from this variable, so each row
        // reads its own temporary file.
        qputenv("VELMOR_WINDIR", dir.path().toLocal8Bit());
        MainModule m;
        ReadInstallSettings(m);
        QCOMPARE(m.m_sInstallPath, QStringLiteral("/opt/velmor"));
        QCOMPARE(m.m_sVarPath, QStringLiteral("/srv/var"));
        QCOMPARE(m.m_sUserName, user);
        QCOMPARE(m.m_sCadVersion, cadVersion);
        qunsetenv("VELMOR_WINDIR");
    }

    void missingSettingsLeaveEverythingEmpty()
    {
        QTemporaryDir dir;
        qputenv("VELMOR_WINDIR", dir.path().toLocal8Bit());
        MainModule m;
        // A stale value proves that a missing file clears the fields rather than leaving earlier
        // values in place.
        m.m_sInstallPath = QStringLiteral("stale");
        ReadInstallSettings(m);
        QVERIFY(m.m_sInstallPath.isEmpty() && m.m_sVarPath.isEmpty() && m.m_sUserName.isEmpty());
        QVERIFY(m.m_sAppVersion.isEmpty() && m.m_sCadVersion.isEmpty());
        qunsetenv("VELMOR_WINDIR");
    }

    void windowsDirectoryFallsBackToEtc()
    {
        qunsetenv("VELMOR_WINDIR");
#ifndef Q_OS_WIN
        // With no variable set, the directory outside Windows is /etc/velmor, and velmor.ini is
        // looked for there.
        QCOMPARE(GetWindowsDir(), QStringLiteral("/etc/velmor"));
        QCOMPARE(InstallSettingsPath(), QStringLiteral("/etc/velmor/velmor.ini"));
#endif
    }

    void userPaths()
    {
        // The trailing slash is kept: the expected paths hold it followed by another separator, so
        // paths are joined as given, not normalised.
        MainModule m = moduleOn(QStringLiteral("/srv/var/"), QStringLiteral("atelier2"));
        const QChar s = PathSeparator();
        QCOMPARE(VarIniPath(m), QStringLiteral("/srv/var/") + s + "atelier2" + s + "var.ini");
        QCOMPARE(LispFilePath(m, QStringLiteral("VAR_MET.LSP")),
                 QStringLiteral("/srv/var/") + s + "atelier2" + s + "VAR_MET.LSP");
        m.m_sInstallPath = QStringLiteral("/opt/velmor");
        QCOMPARE(LanguageDirectory(m), QStringLiteral("/opt/velmor") + s + "Lang" + s);
    }

    void sharedUserFilesLieInTheVariablesDirectory()
    {
        // Two separators in a row name the same place as one.
        QTemporaryDir dir;
        // Without a user name the module is the shared user's, whose var.ini lies directly in the
        // variables directory.
        MainModule m = moduleOn(dir.path());
        QVERIFY(writeBytes(VarIniPath(m), "x"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("var.ini"))));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
