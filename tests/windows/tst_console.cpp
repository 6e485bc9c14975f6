// velmor-vars's output: text to a console, the bytes themselves to a file.
// A real console is tried by console_check.sh: Wine gives one only to a
// program on a terminal.

#include "cli/ConsoleOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>


class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    // What the console is given for what is written, in pieces as the
    // streams hand them on.
    void decodes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::addColumn<QString>("shown");
        const auto messages = int(ConsoleBytes::Utf8), profile = int(ConsoleBytes::Profile);
        QTest::newRow("message, a character cut between two writes")
            << messages << QByteArrayList{"\xc3", "\x89" "crit : \xc3\xa9t\xc3", "\xa9\n"} << u"Écrit : été\n"_qs;
        QTest::newRow("message, German and Italian")
            << messages << QByteArrayList{"Gr\xc3\xb6\xc3\x9f" "e, citt\xc3\xa0\n"} << u"Größe, città\n"_qs;
        QTest::newRow("profile in the files' code page")
            << profile << QByteArrayList{"[Var_metal]\r\nx=\xe9paisseur \x80\r\n"} << u"[Var_metal]\r\nx=épaisseur €\r\n"_qs;
        QTest::newRow("profile asked for in UTF-8")
            << profile << QByteArrayList{"x=\xc3\xa9paisseur\r\n"} << u"x=épaisseur\r\n"_qs;
    }
    void decodes()
    {
        QFETCH(int, kind);
        QFETCH(QByteArrayList, pieces);
        QFETCH(QString, shown);
        QString seen;
        ConsoleDevice device(ConsoleBytes(kind), [&](const QString &text) {
            seen += text;
            return true;
        });
        for (const QByteArray &piece : pieces)
            QCOMPARE(device.write(piece), piece.size());
        QCOMPARE(seen, shown);
    }

    // A console that takes nothing is a failed write, not a silent one.
    void refusedWriteFails()
    {
        ConsoleDevice device(ConsoleBytes::Utf8, [](const QString &) { return false; });
        QCOMPARE(device.write("x\n"), qint64(-1));
    }

    // Redirected to a file, the bytes go out as they are: no text decoded,
    // no line end translated.
    void fileKeepsTheBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out");
        FILE *stream = _wfopen(reinterpret_cast<const wchar_t *>(path.utf16()), L"w");
        QVERIFY(stream);
        {
            const std::unique_ptr<QIODevice> device = OpenOutput(stream, ConsoleBytes::Profile);
            QVERIFY(device);
            QVERIFY(!dynamic_cast<ConsoleDevice *>(device.get()));
            const QByteArray bytes("x=\xe9paisseur\r\ny=\n");
            QCOMPARE(device->write(bytes), bytes.size());
        }
        std::fclose(stream);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("x=\xe9paisseur\r\ny=\n"));
    }
};

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
