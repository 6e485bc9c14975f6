// What Windows does differently to the files a save replaces: another
// program holding the target open, names that differ only in case, paths
// longer than 260 characters.

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <thread>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Opens path as the add-on opens a file it loads: reading, sharing reads only.
HANDLE openAsReader(const QString &path)
{
    return CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                       FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

class TestWindowsFiles : public QObject
{
    Q_OBJECT

private slots:
    void targetHeldByReader_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("let go after 300 ms") << 300 << true;
        QTest::newRow("held for 5 s") << 5000 << false;
    }

    void targetHeldByReader()
    {
        QFETCH(int, holdMs);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("VAR_MET.LSP"));
        QVERIFY(writeAll(target, "old\r\n"));
        HANDLE reader = openAsReader(target);
        QVERIFY(reader != INVALID_HANDLE_VALUE);
        std::thread release([reader, holdMs] {
            Sleep(DWORD(holdMs));
            CloseHandle(reader);
        });
        const QString why = ReplaceFileAtomically(target, "new\r\n");
        release.join();
        QCOMPARE(why.isEmpty(), replaced);
        QCOMPARE(readAll(target), replaced ? QByteArray("new\r\n") : QByteArray("old\r\n"));
        // Whatever happened, no temporary file is left beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("VAR_MET.LSP")});
    }

    // A seat may hold var_met.lsp where the program writes VAR_MET.LSP: it is
    // the same file on Windows, replaced, never doubled.
    void nameDiffersOnlyInCase()
    {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath(QStringLiteral("var_met.lsp")), "old\r\n"));
        QCOMPARE(ReplaceFileAtomically(dir.filePath(QStringLiteral("VAR_MET.LSP")), "new\r\n"), QString());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(readAll(dir.filePath(files.first())), QByteArray("new\r\n"));
    }

    void pathLongerThan260()
    {
        QTemporaryDir dir;
        QString deep = dir.path();
        while (deep.size() < 300)
            deep += QStringLiteral("/Utilisateur avec un nom long");
        QVERIFY(QDir().mkpath(deep));
        const QString lisp = deep + QStringLiteral("/VAR_MET.LSP");
        const QString ini = deep + QStringLiteral("/var.ini");
        QVERIFY(lisp.size() > 260);
        const ReplaceResult result = ReplaceFilesAtomically({{lisp, "lisp\r\n"}, {ini, "[S]\r\na=1\r\n"}});
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(readAll(lisp), QByteArray("lisp\r\n"));
        QCOMPARE(readAll(ini), QByteArray("[S]\r\na=1\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestWindowsFiles)
#include "tst_windowsfiles.moc"
