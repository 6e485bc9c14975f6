/*
 * Checks the profile (ini) reader and writer against the exact bytes on disk. Reads cover
 * case-insensitive section and key lookup, trimming, quotes, line ends, the windows-1252, UTF-8
 * and UTF-16LE encodings, and the error kinds for files that cannot be read. Writes cover where a
 * replaced or new key lands, what other bytes are kept, which entries are refused, and that a
 * batch lands whole or not at all, by one atomic replace. All cases share one temporary directory,
 * which init empties before each case, and most are data-driven, each slot paired with its _data
 * table.
 */
#include "runner/TestRegistry.h"
#include "TestSupport.h"

#include "platform/ProfileFile.h"
#include "platform/ProfileReader.h"
#include "platform/ProfileTestWriters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace testsupport;

namespace {

// A byte string that may hold NULs.
template <std::size_t N>
QByteArray raw(const char (&s)[N])
{
    // N - 1 drops only the literal's terminating NUL, so embedded NULs stay: raw("a\0b") gives
    // three bytes.
    return QByteArray(s, N - 1);
}

// Writes the byte order mark FF FE, then each 16-bit code unit low byte first; é (U+00E9) becomes
// E9 00.
QByteArray utf16le(const QString &text)
{
    QByteArray out("\xFF\xFE");
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// The same seed gives the same bytes on every run; fillRange fills whole 32-bit words, so any
// bytes past the last multiple of four stay NUL.
QByteArray garbage(qsizetype size, quint32 seed)
{
    QByteArray out(size, '\0');
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32 *>(out.data()), size / 4);
    return out;
}

} // namespace

class TestProfileFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every case uses the same temporary directory, which is why init has to clear it.
    QString path(const QString &name = QStringLiteral("var.ini")) const { return m_dir.filePath(name); }

private slots:
    void init()
    {
        // Each case starts from an empty directory.
        QDir dir(m_dir.path());
        for (const QFileInfo &fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            // Owner permissions are restored first, so entries made read-only or unreadable by an
            // earlier case can still be removed.
            QFile::setPermissions(fi.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // A symbolic link is removed as a link, never followed into the directory it names.
            if (fi.isDir() && !fi.isSymLink())
                QDir(fi.filePath()).removeRecursively();
            else
                QFile::remove(fi.filePath());
        }
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Two sections whose names differ only in case; the rows below show that only the first
        // one is ever read.
        const QByteArray dup = ansiLines({"[S]", "a=1", "a=2", "[T]", "[s]", "a=3", "b=4"});
        QTest::newRow("header in capitals") << ansiLines({"[VAR_METAL]", "xm_co_metal=7"}) << "Var_metal"
                                            << "xm_co_metal" << "7";
        QTest::newRow("key in other case") << ansiLines({"[Var_metal]", "XM_CO_METAL=7"}) << "Var_metal"
                                           << "xm_co_metal" << "7";
        QTest::newRow("empty value") << ansiLines({"[Var_metal]", "xm_co_metal="}) << "Var_metal" << "xm_co_metal"
                                     << "";
        // Blanks around the header, the key and the lookup names themselves are trimmed, text
        // after the closing ] is ignored, and blanks inside the value are kept.
        QTest::newRow("blanks around names and value")
            << ansiLines({"  [ Var_metal ]  ; steel", "\t xm_co_metal \t=  a  b \t"}) << " Var_metal" << "xm_co_metal "
            << "a  b";
        QTest::newRow("double quotes dropped") << ansiLines({"[S]", "k=\"val2\""}) << "S" << "k" << "val2";
        // One pair of matching quotes is stripped after trimming, so the blanks inside them
        // survive.
        QTest::newRow("quotes keep blanks") << ansiLines({"[S]", "k = ' a ' "}) << "S" << "k" << " a ";
        // Only the outer pair is stripped: ''a'' reads as 'a'.
        QTest::newRow("doubled quotes keep one pair") << ansiLines({"[S]", "k=''a''"}) << "S" << "k" << "'a'";
        QTest::newRow("unmatched quotes kept") << ansiLines({"[S]", "k=\"a'"}) << "S" << "k" << "\"a'";
        QTest::newRow("lone quote kept") << ansiLines({"[S]", "k=\""}) << "S" << "k" << "\"";
        // A semicolon starts a comment only at the start of a line, never inside a value.
        QTest::newRow("semicolons are part of the value") << ansiLines({"[S]", "k=HA;HA 12 ; note"}) << "S" << "k"
                                                          << "HA;HA 12 ; note";
        QTest::newRow("long value whole") << ansiLines({"[S]", "k=" + QString(1000, u'x') + "y"}) << "S" << "k"
                                          << QString(1000, u'x') + "y";
        QTest::newRow("LF line ends") << QByteArray("[S]\na=1\nb=2\n") << "S" << "b" << "2";
        QTest::newRow("CR line ends") << QByteArray("[S]\ra=1\rb=2\r") << "S" << "b" << "2";
        QTest::newRow("mixed line ends") << QByteArray("[T]\r\n[S]\ra=1\nb=2") << "S" << "b" << "2";
        QTest::newRow("first duplicate section") << dup << "s" << "a" << "1";
        QTest::newRow("later duplicate section unseen") << dup << "S" << "b" << "";
        QTest::newRow("line without = is no key") << ansiLines({"[S]", "name3", "name4=4"}) << "S" << "name3" << "";
        QTest::newRow("comment is no key") << ansiLines({"[S]", ";a=1"}) << "S" << "a" << "";
        QTest::newRow("key before any section") << ansiLines({"a=1", "[S]"}) << "S" << "a" << "";
        QTest::newRow("key of the next section") << ansiLines({"[S]", "[T]", "a=1"}) << "S" << "a" << "";
        // A line starting with [ but lacking ] is no header, so a=1 still belongs to [S].
        QTest::newRow("header without ] is no header") << ansiLines({"[S]", "[T", "a=1"}) << "S" << "a" << "1";
        QTest::newRow("NUL ends the value") << raw("[S]\r\na=b\0c\r\n") << "S" << "a" << "b";
        // Bytes that are not UTF-8 are read as windows-1252: E9 gives é, 80 gives €, and the
        // unassigned 81 comes back as U+0081; the section name also matches across case beyond
        // ASCII, sÉ against SÉ.
        QTest::newRow("windows-1252 text") << raw("[S\xC9]\r\na=\xE9t\xE9 \x80\x81\r\n") << QString::fromUtf8("sÉ")
                                           << "a" << QString::fromUtf8("été €\u0081");
        QTest::newRow("UTF-16LE file") << utf16le(QString::fromUtf8("[S]\r\na=é€ Ω\r\n")) << "S" << "a"
                                       << QString::fromUtf8("é€ Ω");
        QTest::newRow("UTF-8 mark read past") << QByteArray("\xEF\xBB\xBF[S]\r\na=1\r\n") << "S" << "a" << "1";
        QTest::newRow("UTF-8 text after its mark") << QByteArray("\xEF\xBB\xBF[S]\r\na=\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\r\n")
                                                   << "S" << "a" << QString::fromUtf8("été €");
        // After a UTF-8 mark, bytes that fail as UTF-8 fall back to windows-1252, so E9 still
        // reads as é.
        QTest::newRow("mark before bytes that are no UTF-8") << QByteArray("\xEF\xBB\xBF[S]\r\na=\xE9\r\n") << "S"
                                                             << "a" << QString::fromUtf8("é");
        QTest::newRow("missing section") << ansiLines({"[S]", "a=1"}) << "T" << "a" << "";
        QTest::newRow("missing key") << ansiLines({"[S]", "a=1"}) << "S" << "b" << "";
        // An empty section and key find nothing, even though the file has a header and a key with
        // empty names.
        QTest::newRow("empty names") << ansiLines({"[]", "=1"}) << "" << "" << "";
    }

    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QVERIFY(writeBytes(path(), file));
        QCOMPARE(ReadProfileString(section, key, path()), expected);
        // Read together with other keys, the same key gives the same text.
        const QString other = QStringLiteral("b");
        // ReadProfileStrings gives one value per asked key, in order, repeats and empty keys
        // included.
        QCOMPARE(ReadProfileStrings(section, {other, key, "", key}, path()),
                 QStringList({ReadProfileString(section, other, path()), expected, "", expected}));
    }

    // A file that exists and cannot be read reads as empty, as a missing one
    // does, but the reader is told which it was.
    void readSurvivesBadFiles_data()
    {
        QTest::addColumn<QString>("kind");
        // Stored as int and compared after casting why.kind, so the table needs no enum type.
        QTest::addColumn<int>("error"); // ProfileReadError::Kind
        QTest::addColumn<QString>("value");
        QTest::newRow("missing") << "missing" << int(ProfileReadError::None) << "";
        QTest::newRow("directory") << "directory" << int(ProfileReadError::Directory) << "";
        QTest::newRow("fifo") << "fifo" << int(ProfileReadError::NotRegularFile) << "";
        QTest::newRow("binary") << "binary" << int(ProfileReadError::None) << "";
        QTest::newRow("NULs only") << "NULs only" << int(ProfileReadError::None) << "";
        QTest::newRow("unreadable") << "unreadable" << int(ProfileReadError::System) << "";
        // A file of exactly kMaxProfileBytes is still read; one byte more is refused as TooLarge.
        QTest::newRow("as large as read") << "at the limit" << int(ProfileReadError::None) << "1";
        QTest::newRow("one byte larger") << "too large" << int(ProfileReadError::TooLarge) << "";
        QTest::newRow("huge") << "huge" << int(ProfileReadError::TooLarge) << "";
    }

    void readSurvivesBadFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(QString, value);
        const QString file = path();
        const QByteArray valid = ansiLines({"[S]", "a=1"});
        // Sparse, so that they cost no disk space.
        const auto sized = [&](qint64 size) {
            QFile f(file);
            return writeBytes(file, valid) && f.resize(size);
        };
        if (kind == "binary") {
            QVERIFY(writeBytes(file, garbage(1 << 16, 7)));
        } else if (kind == "NULs only") {
            QVERIFY(writeBytes(file, QByteArray(4096, '\0')));
        } else if (kind == "at the limit") {
            QVERIFY(sized(kMaxProfileBytes));
        } else if (kind == "huge") {
            QVERIFY(sized(1LL << 30));
        } else if (kind != "missing") {
            // A non-empty reason means this kind of file cannot be made here, and the case is
            // skipped.
            QString skip;
            QVERIFY(makeUnreadable(file, kind, &skip));
            if (!skip.isEmpty())
                QSKIP(qPrintable(skip));
        }
        ProfileReadError why;
        QCOMPARE(ReadProfileStrings("S", {"a"}, file, &why), QStringList{value});
        QCOMPARE(int(why.kind), error);
        QCOMPARE(ReadProfileString("S", "a", file), value);
        // A refusal for size states the limit in its text.
        if (why.kind == ProfileReadError::TooLarge)
            QVERIFY2(why.text().contains("16 MiB"), qPrintable(why.text()));
    }

    // A binary file of nearly the largest size read, with a line of a million
    // characters: a read still finds the section at its end, a write keeps
    // every byte and adds its own.
    void largeGarbageFile()
    {
        // The garbage is 3 MiB short of the limit and the additions come to 2,000,025 bytes, so
        // the file stays about 1.1 MiB under kMaxProfileBytes before and after the write.
        QByteArray before = garbage(kMaxProfileBytes - 3 * 1024 * 1024, 11);
        before += QByteArray(1'000'000, 'x') + "=" + QByteArray(1'000'000, 'y');
        before += "\r\n[Var_Arm]\r\nkey=found\r\n";
        QVERIFY(writeBytes(path(), before));

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ReadProfileString("var_arm", "KEY", path()), QStringLiteral("found"));
        QCOMPARE(ReadProfileString("Var_Arm", "other", path()), QString());
        // "other" is missing from [Var_Arm], so it goes after key=found; [Var_Gene] is missing, so
        // it is appended as a new section at the end.
        QVERIFY(WriteProfileStrings({{"Var_Arm", "other", "1"}, {"Var_Gene", "x_lang", "FRA"}}, path()).ok);
        // A read or write that grows quadratically with the file size would take far longer than
        // this limit.
        QVERIFY2(timer.elapsed() < 60'000, "profile access is not linear in the file size");
        // The expected bytes are the old file followed by the new lines, so every garbage byte
        // must survive the rewrite.
        QVERIFY(readBytes(path()) == before + "other=1\r\n[Var_Gene]\r\nx_lang=FRA\r\n");
    }

    void write_data()
    {
        // A null array means no file exists before the write; an empty array would be an empty
        // file.
        QTest::addColumn<QByteArray>("before"); // a null array: no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("creates the file") << QByteArray() << "Var_Metal" << "xm_co_metal" << "5"
                                          << QByteArray("[Var_Metal]\r\nxm_co_metal=5\r\n");
        // The replaced line keeps its leading blanks and the key as written up to the =, takes the
        // new value and ends in CRLF; the LF endings of other lines are untouched.
        QTest::newRow("replaces in place, other lines kept")
            << QByteArray("; note\n[var_metal]\n  XM_co_metal = 1 \nother=2\n\n[Var_Arm]\nx=1") << "Var_Metal"
            << "xm_co_metal" << "5"
            << QByteArray("; note\n[var_metal]\n  XM_co_metal =5\r\nother=2\n\n[Var_Arm]\nx=1");
        // A new key goes after the section's last key line, ahead of the blank lines that close
        // it.
        QTest::newRow("new key before blank lines ending its section")
            << ansiLines({"[A]", "a=1", "", "  ", "[B]", "b=1"}) << "a" << "c" << "3"
            << ansiLines({"[A]", "a=1", "c=3", "", "  ", "[B]", "b=1"});
        // As Windows does: after the last key line, before the comment and
        // blank lines that close the section.
        QTest::newRow("new key before a closing comment") << ansiLines({"[S]", "z=", ";y=", "[T]"}) << "S" << "a"
                                                          << "1" << ansiLines({"[S]", "z=", "a=1", ";y=", "[T]"});
        QTest::newRow("new key before closing comments and blanks")
            << ansiLines({"[A]", "a=1", "; note", "b=2", "", "  ; end of A", "", "[B]"}) << "A" << "c" << "3"
            << ansiLines({"[A]", "a=1", "; note", "b=2", "c=3", "", "  ; end of A", "", "[B]"});
        // With no key line in the section, the new key goes straight after the header, ahead of
        // the comments.
        QTest::newRow("new key into a section of comments only") << ansiLines({"[A]", ";x=1", "", "[B]"}) << "a"
                                                                 << "c" << "3"
                                                                 << ansiLines({"[A]", "c=3", ";x=1", "", "[B]"});
        QTest::newRow("new key before the comment ending the file") << QByteArray("[A]\r\na=1\r\n;end") << "A"
                                                                    << "c" << "3"
                                                                    << QByteArray("[A]\r\na=1\r\nc=3\r\n;end");
        QTest::newRow("new key into a section without keys") << QByteArray("[A]") << "A" << "c" << "3"
                                                             << QByteArray("[A]\r\nc=3\r\n");
        // An unterminated last line gets CRLF before the new section, and no blank line is put
        // between sections.
        QTest::newRow("new section after an open last line") << QByteArray("[A]\r\na=1") << "B" << "b" << "2"
                                                             << QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\n");
        QTest::newRow("new section adds no blank line") << QByteArray("[A]\r\na=1\r\n") << "B" << "b" << "2"
                                                        << QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\n");
        QTest::newRow("replaces an open last line") << QByteArray("[A]\r\na=1") << "A" << "a" << "2"
                                                    << QByteArray("[A]\r\na=2\r\n");
        QTest::newRow("replaces an open empty last value") << QByteArray("[A]\r\nk=") << "A" << "k" << "2"
                                                          << QByteArray("[A]\r\nk=2\r\n");
        QTest::newRow("first duplicate section gets the key")
            << ansiLines({"[A]", "a=1", "[B]", "[a]", "c=9"}) << "A" << "c" << "3"
            << ansiLines({"[A]", "a=1", "c=3", "[B]", "[a]", "c=9"});
        QTest::newRow("first duplicate key replaced") << ansiLines({"[A]", "k=1", "k=2"}) << "A" << "k" << "3"
                                                      << ansiLines({"[A]", "k=3", "k=2"});
        // A line without = is no key, so the new name3=x is added beside it rather than replacing
        // it.
        QTest::newRow("line without = kept") << ansiLines({"[A]", "name3"}) << "A" << "name3" << "x"
                                             << ansiLines({"[A]", "name3", "name3=x"});
        // Bytes before the first header, NULs and other bytes are copied as they were, only the
        // new line is added.
        QTest::newRow("other bytes kept") << raw("Data \0 before \0 first\r\n[A]\r\nj=\x81\x8D\xFF\x1A\r\n") << "A"
                                          << "k" << "v"
                                          << raw("Data \0 before \0 first\r\n[A]\r\nj=\x81\x8D\xFF\x1A\r\nk=v\r\n");
        QTest::newRow("value with blanks written as given") << QByteArray() << "A" << "k" << " a "
                                                            << QByteArray("[A]\r\nk= a \r\n");
        // A value that would lose its outer quotes on reading gets one more pair; reading back
        // trims the blanks and strips one pair, leaving "x".
        QTest::newRow("quoted value gets one more pair") << QByteArray() << "A" << "k" << " \"x\" "
                                                         << QByteArray("[A]\r\nk= \"\"x\"\" \r\n");
        QTest::newRow("empty value") << QByteArray() << "A" << "k" << "" << QByteArray("[A]\r\nk=\r\n");
        // A new file is written in windows-1252: é becomes E9 and € becomes 80.
        QTest::newRow("windows-1252 value") << QByteArray() << QString::fromUtf8("Sé") << "k"
                                            << QString::fromUtf8("été 5€")
                                            << raw("[S\xE9]\r\nk=\xE9t\xE9 5\x80\r\n");
        // A file with a UTF-8 mark keeps the mark, and the new value is written as UTF-8.
        QTest::newRow("UTF-8 file keeps its mark and encoding")
            << QByteArray("\xEF\xBB\xBF[A]\r\na=\xC3\xA9\r\n[B]\r\nz=1") << "A" << "b" << QString::fromUtf8("é€")
            << QByteArray("\xEF\xBB\xBF[A]\r\na=\xC3\xA9\r\nb=\xC3\xA9\xE2\x82\xAC\r\n[B]\r\nz=1");
        QTest::newRow("UTF-8 file, value replaced, open last line")
            << QByteArray("\xEF\xBB\xBF[A]\r\na=\xC3\xA9") << "A" << "a" << "2" << QByteArray("\xEF\xBB\xBF[A]\r\na=2\r\n");
        // A mark followed by bytes that are not UTF-8 makes the file windows-1252, so è is written
        // as E8 while the mark stays.
        QTest::newRow("mark kept before bytes that are no UTF-8")
            << QByteArray("\xEF\xBB\xBF[A]\r\na=\xE9\r\n") << "A" << "a" << QString::fromUtf8("è")
            << QByteArray("\xEF\xBB\xBF[A]\r\na=\xE8\r\n");
        QTest::newRow("UTF-16LE file stays UTF-16LE") << utf16le("[A]\r\na=1\r\n") << "A" << "b"
                                                      << QString::fromUtf8("é") << utf16le(QString::fromUtf8("[A]\r\na=1\r\nb=é\r\n"));
    }

    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // The file is written beforehand only when the row gives bytes, so a null row tests
        // creating the file.
        if (!before.isNull())
            QVERIFY(writeBytes(path(), before));
        const Outcome outcome = WriteProfileStrings({{section, key, value}}, path());
        QVERIFY2(outcome.ok, qPrintable(outcome.message));
        QCOMPARE(readBytes(path()), after);
    }

    void writeReadsBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // Blanks outside quotes are written but trimmed again on reading.
        QTest::newRow("blanks dropped") << " 12.5 \t" << "12.5";
        QTest::newRow("quoted") << "'HA'" << "'HA'";
        QTest::newRow("quoted with blanks") << " \" a \" " << "\" a \"";
        QTest::newRow("comment list") << "Aucun;HA 12;\"x\"" << "Aucun;HA 12;\"x\"";
        // Values are not cut at 254 characters; kMaxValueLength characters is the longest
        // accepted.
        QTest::newRow("longer than 254") << QString(300, u'a') << QString(300, u'a');
        QTest::newRow("the longest value") << QString(kMaxValueLength, u'a') << QString(kMaxValueLength, u'a');
        QTest::newRow("tab inside") << "a\tb" << "a\tb";
        QTest::newRow("windows-1252") << QString::fromUtf8("Œuvre à 5 €") << QString::fromUtf8("Œuvre à 5 €");
    }

    void writeReadsBack()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QVERIFY(WriteProfileStrings({{"Var_Arm", "x_com", value}}, path()).ok);
        QCOMPARE(ReadProfileString("var_arm", "X_COM", path()), expected);
    }

    void writeRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("CR in value") << "A" << "k" << "a\rb";
        QTest::newRow("LF in value") << "A" << "k" << "a\nb";
        QTest::newRow("NUL in value") << "A" << "k" << QString::fromLatin1("a\0b", 3);
        QTest::newRow("not in windows-1252") << "A" << "k" << QString::fromUtf8("Ā");
        // A character outside the BMP is refused, as is any character that has no windows-1252
        // byte.
        QTest::newRow("outside the BMP") << "A" << "k" << QString::fromUtf8("a\U0001F600");
        // Control characters such as ESC and BEL are refused even though they have windows-1252
        // bytes.
        QTest::newRow("terminal escape in value") << "A" << "k" << QString::fromLatin1("a\x1B]0;X\x07");
        // U+0081 is read from byte 81 but is refused for writing.
        QTest::newRow("undefined windows-1252 byte") << "A" << "k" << QString::fromUtf8("a\u0081");
        QTest::newRow("longer than a setting holds") << "A" << "k" << QString(kMaxValueLength + 1, u'x');
        QTest::newRow("LF in section") << "A\n[B]" << "k" << "1";
        QTest::newRow("= in key") << "A" << "k=j" << "1";
        QTest::newRow("key like a header") << "A" << "[B]" << "1";
        // A key of blanks only is empty once trimmed and is refused like an empty one.
        QTest::newRow("empty key") << "A" << " " << "1";
        QTest::newRow("empty section") << "" << "k" << "1";
    }

    void writeRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before = ansiLines({"[A]", "k=old"});
        QVERIFY(writeBytes(path(), before));

        Outcome outcome = WriteProfileStrings({{section, key, value}}, path());
        QVERIFY(!outcome.ok);
        // The failure names the key, both in variable and in double quotes in its message, and the
        // file keeps its bytes.
        QCOMPARE(outcome.variable, key);
        QVERIFY2(outcome.message.contains('"' + key + '"'), qPrintable(outcome.message));
        QCOMPARE(readBytes(path()), before);

        // A refused write to a missing file does not create it.
        outcome = WriteProfileStrings({{section, key, value}}, path("new.ini"));
        QVERIFY(!outcome.ok);
        QVERIFY(!QFileInfo::exists(path("new.ini")));
    }

    void writeFailuresAreReported()
    {
        // A missing directory: nothing created, the system's text returned.
        const QString inMissing = path("nodir/var.ini");
        // Opening the file directly gives the system's error text, which the write's message must
        // contain.
        QFile probe(inMissing);
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        Outcome outcome = WriteProfileStrings({{"A", "k", "1"}}, inMissing);
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.message.contains(inMissing), qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(probe.errorString()), qPrintable(outcome.message));
        // The missing directory is not created on the way.
        QVERIFY(!QFileInfo::exists(path("nodir")));

        // A directory where the file should be.
        QVERIFY(QDir().mkdir(path("dir.ini")));
        QVERIFY(!WriteProfileStrings({{"A", "k", "1"}}, path("dir.ini")).ok);
        QVERIFY(QFileInfo(path("dir.ini")).isDir());

#ifdef Q_OS_UNIX
        // A FIFO is no regular file and the write is refused rather than blocking on it.
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600), 0);
        QVERIFY(!WriteProfileStrings({{"A", "k", "1"}}, path("fifo.ini")).ok);
#endif

        // A file larger than any profile file read is refused, not loaded.
        QFile huge(path("huge.ini"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(1LL << 30));
        huge.close();
        outcome = WriteProfileStrings({{"A", "k", "1"}}, huge.fileName());
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.message.contains("larger"), qPrintable(outcome.message));
        // The huge file is refused before any write, so its size is unchanged.
        QCOMPARE(QFileInfo(huge.fileName()).size(), 1LL << 30);

        // A read-only file is not replaced.
        const QByteArray before = ansiLines({"[A]", "k=0"});
        QVERIFY(writeBytes(path(), before));
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner));
        // A user who can open a read-only file for writing, such as a superuser, cannot test this,
        // so the case is skipped.
        if (QFile(path()).open(QIODevice::ReadWrite))
            QSKIP("this user writes any file");
        outcome = WriteProfileStrings({{"A", "k", "1"}}, path());
        QVERIFY(!outcome.ok);
        QCOMPARE(readBytes(path()), before);
    }

    void batch()
    {
        QVERIFY(writeBytes(path(), ansiLines({"[A]", "a=0", "", "[C]"})));
        // Writes apply in order, with section and key matched across case: a=1 is replaced by a=4,
        // c=3 by c=6, and b=2 by b=5. The first spelling stays, so the file shows [B] and c, and
        // [B] is appended after [C].
        const QList<ProfileWrite> writes{{"A", "a", "1"}, {"B", "b", "2"}, {"A", "c", "3"},
                                         {"a", "A", "4"}, {"b", "B", "5"}, {"a", "C", "6"}};
        QVERIFY(WriteProfileStrings(writes, path()).ok);
        QCOMPARE(readBytes(path()), ansiLines({"[A]", "a=4", "c=6", "", "[C]", "[B]", "b=5"}));

        // One bad entry and nothing lands, not even the good ones before it.
        const QByteArray before = readBytes(path());
        // The first entry is valid, but the refused second one keeps both from landing, and the
        // failure names y.
        const Outcome outcome = WriteProfileStrings({{"A", "x", "1"}, {"A", "y", "bad\r\n"}}, path());
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.variable, QStringLiteral("y"));
        QCOMPARE(readBytes(path()), before);

        // An empty batch succeeds without creating the file.
        QVERIFY(WriteProfileStrings({}, path("none.ini")).ok);
        QVERIFY(!QFileInfo::exists(path("none.ini")));
    }

    // The new file is written beside the old one and renamed over it: a second
    // name for the old file still shows the old bytes, and nothing is left over.
    void replacesTheFileWhole()
    {
#ifdef Q_OS_UNIX
        const QByteArray before = ansiLines({"[A]", "a=1"});
        QVERIFY(writeBytes(path(), before));
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        // A hard link gives the old file a second name; since the new bytes come from a rename,
        // that name keeps the old bytes.
        QCOMPARE(::link(QFile::encodeName(path()).constData(), QFile::encodeName(path("old.ini")).constData()), 0);
        QVERIFY(WriteProfileStrings({{"A", "a", "2"}}, path()).ok);
        QCOMPARE(readBytes(path()), ansiLines({"[A]", "a=2"}));
        QCOMPARE(readBytes(path("old.ini")), before);
        // The file's permissions are carried over to the replacement; for a file the test user
        // owns, the user flags match the owner flags.
        QCOMPARE(QFileInfo(path()).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                      | QFile::WriteUser);
        // Hidden and system files are listed too, so no temporary file from the replace may remain
        // beside the two names.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"old.ini", "var.ini"}));
#else
        QSKIP("needs hard links");
#endif
    }
};

VELMOR_TEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
