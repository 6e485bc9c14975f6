/*
 * Tests the store's LISP file helpers. DoubleBackslashes and EscapeLispString turn text into LISP
 * string content. PlainValueProblem's verdict is checked against what lispreader::setqValue
 * actually reads back. WriteLispFile writes lines to disk and must leave the previous file
 * untouched whenever it fails. Each data-driven check pairs a _data slot, which builds rows, with
 * a slot of the same name that fetches those columns.
 */
#include "runner/TestRegistry.h"
#include "LispReader.h"
#include "TestSupport.h"

#include "store/LispFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

class TestLispFile : public QObject
{
    Q_OBJECT

private slots:
    void doubleBackslashes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive") << "C:\\" << "C:\\\\";
        QTest::newRow("path") << "C:\\Modeles\\x.dwt" << "C:\\\\Modeles\\\\x.dwt";
        // In C++ source this is two leading backslashes becoming four: every backslash is doubled,
        // including ones already paired.
        QTest::newRow("share") << "\\\\serveur\\plans\\" << "\\\\\\\\serveur\\\\plans\\\\";
        QTest::newRow("none") << "Liste de fers.dwt" << "Liste de fers.dwt";
        QTest::newRow("empty") << "" << "";
    }
    void doubleBackslashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DoubleBackslashes(text), expected);
    }

    void escapeLispString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text unchanged") << "Metal_coupe" << "Metal_coupe";
        // Unlike DoubleBackslashes, a backslash here stays single unless, as the next rows show,
        // it precedes a quote or ends the text.
        QTest::newRow("inner backslash stays single") << "A\\B" << "A\\B";
        QTest::newRow("quote escaped") << "say \"hi\"" << "say \\\"hi\\\"";
        QTest::newRow("backslash before quote doubled") << "a\\\"b" << "a\\\\\\\"b";
        QTest::newRow("trailing backslash doubled") << "dir\\" << "dir\\\\";
        QTest::newRow("accents unchanged") << "Extérieur" << "Extérieur";
    }
    void escapeLispString()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(EscapeLispString(text), expected);
    }

    void plainValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole") << "6" << true;
        QTest::newRow("decimal") << "2.5" << true;
        QTest::newRow("leading point as typed") << ".5" << true;
        // Acceptance means reading back as exactly one atom, not being a valid number.
        QTest::newRow("not a number but harmless") << "abc" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "1 2" << false;
        QTest::newRow("tab") << "1\t2" << false;
        QTest::newRow("parenthesis") << "1)" << false;
        QTest::newRow("quote") << "\"1" << false;
        QTest::newRow("semicolon") << "1;2" << false;
        QTest::newRow("line feed") << "1\n2" << false;
        QTest::newRow("carriage return") << "1\r" << false;
        QTest::newRow("exponent and sign") << "-1E3" << true;
        QTest::newRow("accented symbol") << "métal" << true;
        // What makes a Lisp reader read something other than one atom.
        QTest::newRow("quote alone") << "'" << false;
        QTest::newRow("quote before") << "'6" << false;
        QTest::newRow("backquote") << "`6" << false;
        QTest::newRow("comma") << "6,5" << false;
        QTest::newRow("trailing backslash") << "6\\" << false;
        QTest::newRow("inner backslash") << "a\\b" << false;
        QTest::newRow("bar") << "|6|" << false;
        QTest::newRow("hash") << "#6" << false;
        QTest::newRow("control character") << "6\x02" << false;
        // QChar(0) is appended separately because a string literal would end at the NUL.
        QTest::newRow("NUL") << QString(QStringLiteral("6") + QChar(0)) << false;
        QTest::newRow("escape") << "6\x1b" << false;
        QTest::newRow("delete") << "6\x7f" << false;
    }
    // An accepted plain value reads back as the one atom typed.
    void plainValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(PlainValueProblem(text).isEmpty(), accepted);
        QString error;
        // The value sits in a setq line followed by a comment, and both checks must agree. An
        // accepted text must read back as an Atom equal to it, and a refused one must not.
        const auto value = lispreader::setqValue("(setq xm_co_metal " + text + ") ;Couleur", "xm_co_metal", &error);
        QCOMPARE(value.has_value() && value->kind == lispreader::Form::Atom && value->text == text, accepted);
    }

    void writesAnsiWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VAR_X.LSP"));
        // Filling the file with 5000 bytes first shows that the shorter new content replaces it
        // whole, with no old tail left behind.
        QVERIFY(writeBytes(path, QByteArray(5000, 'x')));
        QVERIFY(WriteLispFile(path, {QStringLiteral("(setq a 1) ;métal"), QStringLiteral(";Liste")}));
        // The ANSI code page stores é as the single byte 0xE9, and every line, the last included,
        // ends with CR LF.
        QCOMPARE(readBytes(path), QByteArray("(setq a 1) ;m\xe9tal\r\n;Liste\r\n"));
    }

    void failuresLeaveThePreviousFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VAR_X.LSP"));
        const QByteArray old("(setq old 1)\r\n");
        QVERIFY(writeBytes(path, old));

        // A character the code page cannot hold.
        Outcome result = WriteLispFile(path, {QStringLiteral("(setq a \"\u4e00\")")});
        QVERIFY(!result.ok);
        QCOMPARE(readBytes(path), old);

        // A read-only file is not replaced.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        // Accounts that ignore permission bits, such as root, would overwrite the file anyway, so
        // the check cannot be made.
        if (QFileInfo(path).isWritable())
            QSKIP("running with rights that ignore file permissions");
        result = WriteLispFile(path, {QStringLiteral("(setq a 2)")});
        QVERIFY(!result.ok);
        // The failure message names the file, so the user can tell which one was refused.
        QVERIFY(result.message.contains(QStringLiteral("VAR_X.LSP")));
        QCOMPARE(readBytes(path), old);
    }

    void missingDirectoryIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nobody/VAR_X.LSP"));
        const Outcome result = WriteLispFile(path, {QStringLiteral("(setq a 1)")});
        QVERIFY(!result.ok);
        QVERIFY(!result.message.isEmpty());
        // A failed write into a missing directory leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestLispFile)
#include "tst_lispfile.moc"
