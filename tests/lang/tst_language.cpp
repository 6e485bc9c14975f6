/*
 * A Qt Test suite for the label loader: it checks how text is cleaned, how language files are
 * located, decoded and parsed, and how labels are looked up. Most tests build an Installation,
 * which is a temporary directory plus a MainModule whose file reader counts reads by file name.
 * They write files under Lang/, call LoadLanguage on the module's language directory, then query
 * GetLegend. Labels 1 to 2000 come from the main file into m_asLabels. Higher labels come from
 * block files VelmorMsgN_CODE.txt, which are read on first use into m_asExtraLabels. The read
 * counts show when a block file is read, cached, or read again.
 */
#include "runner/TestRegistry.h"
#include "platform/TextCodec.h"
#include "lang/Language.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <stdexcept>

namespace {

// The native separator, so that expected paths match on every platform; rows build paths with it
// instead of a literal slash.
const QString kSep = QDir::separator();

// Builds a QString from a u"" literal, so expected texts with accents or Cyrillic are given as
// UTF-16 and not through the narrow-literal encoding.
QString u16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// All the bytes of a literal, NULs included.
template <qsizetype N>
QByteArray bytesOf(const char (&literal)[N])
{
    // N - 1 drops only the terminating NUL the literal adds. Building from a plain const char*
    // would stop at the first embedded NUL: "a\0b" gives three bytes here but one byte that way.
    return QByteArray(literal, N - 1);
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // The parent directory is created first, so a path under a not yet existing Lang/ can be
    // written. QVERIFY2 returns from this helper only: the test is marked failed, but the caller
    // goes on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY2(testsupport::writeBytes(path, bytes), qPrintable(path));
}

// An installation directory with a Lang sub-directory, and a module pointing
// at it whose language files are read through a counter.
struct Installation
{
    // Removed with its contents when the Installation is destroyed, so each test starts from an
    // empty installation.
    QTemporaryDir dir;
    MainModule m;
    // Keyed by file name, not by full path. A module pointed at another installation's directory
    // therefore still counts into this table, and getLegendReadsEachBlockFileOnce relies on that.
    QHash<QString, int> reads; // by file name

    Installation()
    {
        m.m_sInstallPath = QDir::toNativeSeparators(dir.path());
        // The lambda captures this, so the counter lives in this object. QTemporaryDir makes the
        // struct non-copyable, which keeps that pointer tied to the one Installation.
        m.m_readTextFile = [this](const QString &path) {
            ++reads[QFileInfo(path).fileName()];
            // Delegates to the real reader, so counting is the only difference from normal
            // loading.
            return ReadTextFileAuto(path);
        };
    }
    QString langPath(const QString &fileName) const
    {
        // A forward slash is used here; Qt accepts it on every platform.
        return dir.filePath(QStringLiteral("Lang/") + fileName);
    }
    void write(const QString &fileName, const QByteArray &bytes)
    {
        writeBytes(langPath(fileName), bytes);
    }
    // What the start-up and the language choice pass.
    void loadLanguage() { LoadLanguage(m, LanguageDirectory(m)); }
};

} // namespace

// Qt Test runs the private slots in declaration order. Each slot builds its own Installation or
// MainModule, so no state carries over from one test to the next.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void cleanText_data();
    void cleanText();
    void withTrailingBackslash_data();
    void withTrailingBackslash();
    void lineBreaks_data();
    void lineBreaks();
    void labelNumbers_data();
    void labelNumbers();

    void readTextFileAuto_data();
    void readTextFileAuto();
    void readersGiveEmptyTextWithoutAFile_data();
    void readersGiveEmptyTextWithoutAFile();
    void readersGiveEmptyTextForUnreadableFile();
    void codePageTablesMatchQtConverters_data();
    void codePageTablesMatchQtConverters();

    void loadLanguageReadsLabelLines();
    void loadLanguageFileLocation_data();
    void loadLanguageFileLocation();
    void loadLanguageKeepsTableWhenFileMissingOrEmpty();
    void loadLanguageSurvivesGarbage_data();
    void loadLanguageSurvivesGarbage();
    void loadLanguageHandlesFiftyMegabytesInOnePass();

    void mainAndBlockFilesShareOneDirectory_data();
    void mainAndBlockFilesShareOneDirectory();
    void langBlockFileName_data();
    void langBlockFileName();
    void checkExtraLabelsResetsOnlyOnChange_data();
    void checkExtraLabelsResetsOnlyOnChange();
    void getLegendOutOfRangeTouchesNoFile_data();
    void getLegendOutOfRangeTouchesNoFile();
    void getLegendReadsEachBlockFileOnce();
    void getLegendRetriesMissingBlockFile();
    void languageCodeCannotLeaveTheLangDirectory_data();
    void languageCodeCannotLeaveTheLangDirectory();
};

// Taken together, the rows show that CR, LF and NUL are removed wherever they stand, and then
// spaces are trimmed at both ends but tabs are not. " \r FRA \n " loses its CR and LF, and the
// spaces that are left at the ends are trimmed away, giving "FRA".
void TestLanguage::cleanText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only separators and spaces") << QStringLiteral(" \r\n \r ") << QString();
    QTest::newRow("NUL CR LF anywhere")
        << (QStringLiteral("F") + QChar(0) + QStringLiteral("R\r\nA\n")) << QStringLiteral("FRA");
    QTest::newRow("spaces exposed by removing CR")
        << QStringLiteral(" \r FRA \n ") << QStringLiteral("FRA");
    QTest::newRow("tabs and inner spaces stay")
        << QStringLiteral(" \tC:\\Velmor 5\t ") << QStringLiteral("\tC:\\Velmor 5\t");
}

void TestLanguage::cleanText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CleanText(text), expected);
}

// The rows show that the input is cleaned first and a separator is appended only when the text
// does not already end in one. Blank input stays empty instead of becoming the root.
void TestLanguage::withTrailingBackslash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty stays empty") << QString() << QString();
    QTest::newRow("blank stays empty") << QStringLiteral("  \r\n") << QString();
    QTest::newRow("separator appended") << QStringLiteral("velmor") << ("velmor" + kSep);
    QTest::newRow("cleaned first") << QStringLiteral(" velmor \r\n") << ("velmor" + kSep);
    QTest::newRow("ending separator kept") << ("velmor" + kSep) << ("velmor" + kSep);
    QTest::newRow("double separator kept")
        << ("velmor" + kSep + kSep) << ("velmor" + kSep + kSep);
    QTest::newRow("root") << kSep << kSep;
#ifdef Q_OS_WIN
    // On Windows a forward slash also counts as an ending separator, so nothing is appended.
    QTest::newRow("slash ends a Windows path") << QStringLiteral("C:/velmor/")
                                               << QStringLiteral("C:/velmor/");
#endif
}

void TestLanguage::withTrailingBackslash()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(WithTrailingBackslash(text), expected);
}

// How the lines of a language file end: each label keeps to its own line.
void TestLanguage::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("labels"); // labels 1, 2, ... in order
    // CR LF, a lone CR, a lone LF and the end of the file each end a line. "CR before CR LF"
    // yields an empty line in between, and that line sets nothing.
    QTest::newRow("mixed endings") << QByteArray("0001.a\r\n0002.b\r0003.c\n0004.d")
                                   << QStringList{"a", "b", "c", "d"};
    QTest::newRow("CR before CR LF") << QByteArray("0001.a\r\r\n0002.b") << QStringList{"a", "b"};
    QTest::newRow("LF CR") << QByteArray("0001.a\n\r0002.b") << QStringList{"a", "b"};
    QTest::newRow("final break") << QByteArray("0001.a\r\n") << QStringList{"a"};
    // bytesOf keeps the NUL, which QByteArray's const char* constructor would cut at.
    QTest::newRow("tab and NUL are no breaks")
        << bytesOf("0001.a\tb\0c\r\n0002.d")
        << QStringList{QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c"), "d"};
}

void TestLanguage::lineBreaks()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, labels);
    Installation inst;
    inst.m.m_sLang = QStringLiteral("FRA");
    inst.write("VelmorMsg_FRA.txt", text);
    inst.loadLanguage();
    for (int n = 1; n <= labels.size(); ++n)
        QCOMPARE(GetLegend(inst.m, n), labels[n - 1]);
    // The label after the last one must be empty, which shows that no break was missed and no text
    // leaked into a following label.
    QCOMPARE(GetLegend(inst.m, int(labels.size()) + 1), QString());
}

// The label a line sets, by the number it starts with: four or five digits
// before a point, or the leading digits; a line whose number is no plain
// decimal sets none.
void TestLanguage::labelNumbers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("expected"); // 0: the line sets no label
    // The rounding rows show that a number field holding a point is read as a decimal and rounded
    // half to even: 12.34 gives 12, 2.5 gives 2, 3.5 gives 4 and 1.51 gives 2.
    QTest::newRow("four digits") << QStringLiteral("0300.Annuler") << 300;
    QTest::newRow("five digits") << QStringLiteral("12001.Nappe") << 12001;
    QTest::newRow("text starting with a point") << QStringLiteral("0012..abc") << 12;
    QTest::newRow("leading digits without point") << QStringLiteral("12 abcdef") << 12;
    QTest::newRow("surrounding spaces") << QStringLiteral("   0713.   A propos   ") << 713;
    QTest::newRow("tab is not trimmed") << QStringLiteral("\t0001.X") << 0;
    QTest::newRow("no digits") << QStringLiteral("; comment") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("field with a point") << QStringLiteral("12.34.x") << 12;
    QTest::newRow("half rounds to even, down") << QStringLiteral("02.5.x") << 2;
    QTest::newRow("half rounds to even, up") << QStringLiteral("03.5.x") << 4;
    QTest::newRow("above half rounds up") << QStringLiteral("1.51.x") << 2;
    QTest::newRow("trailing point") << QStringLiteral("123..x") << 123;
    QTest::newRow("two points") << QStringLiteral("2.5..x") << 0;
    QTest::newRow("sign") << QStringLiteral("+123.x") << 0;
    QTest::newRow("minus") << QStringLiteral("-001.x") << 0;
    QTest::newRow("exponent") << QStringLiteral("01e3.x") << 0;
    QTest::newRow("non-ASCII digits") << u16(u"\u0661\u0662\u0663\u0664.x") << 0;
    // INT_MAX parses but lies beyond every table, and 2147483648 does not fit in an int. Both must
    // set nothing, rather than wrap round to a small or negative index.
    QTest::newRow("largest int, beyond every label") << QStringLiteral("2147483647 x") << 0;
    QTest::newRow("beyond int") << QStringLiteral("2147483648 x") << 0;
    QTest::newRow("twenty nines") << QStringLiteral("99999999999999999999 x") << 0;
    // A million nines must neither overflow nor take more than linear time. The million-zeros row
    // gives 7, so leading zeros are accepted however many there are.
    QTest::newRow("million digits") << QString(1000000, u'9') << 0;
    QTest::newRow("million leading zeros") << (QString(1000000, u'0') + "7 x") << 7;
}

void TestLanguage::labelNumbers()
{
    QFETCH(QString, line);
    QFETCH(int, expected);
    Installation inst;
    inst.m.m_sLang = QStringLiteral("FRA");
    // The BOM makes the file decode as UTF-8, so the non-ASCII-digit row reaches the parser as
    // those characters rather than as windows-1252 bytes.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + line.toUtf8();
    inst.write("VelmorMsg_FRA.txt", bytes);
    if (expected > 2000)
        inst.write(QStringLiteral("VelmorMsg%1_FRA.txt").arg((expected - 1) / 2000 + 1), bytes);
    inst.loadLanguage();
    QList<int> set;
    // Collects every main-table label the line set. At most one may appear, so a line that sets
    // the wrong number shows up here.
    for (int n = 1; n <= 2000; ++n) {
        if (!GetLegend(inst.m, n).isEmpty())
            set << n;
    }
    if (expected > 2000) {
        QVERIFY(!GetLegend(inst.m, expected).isEmpty());
        // A number above 2000 in the main file must set no main-table label; that table holds
        // labels 1 to 2000 only.
        QCOMPARE(set, QList<int>());
    } else {
        QCOMPARE(set, expected ? QList<int>{expected} : QList<int>());
    }
}

// "Размер" in windows-1251: D0 is Р, one of the three marker bytes.
static const QByteArray kCyrillic1251("\xD0\xE0\xE7\xEC\xE5\xF0");
// "Размер" in UTF-8.
static const QByteArray kCyrillicUtf8("\xD0\xA0\xD0\xB0\xD0\xB7\xD0\xBC\xD0\xB5\xD1\x80");
// The UTF-8 byte-order mark. In the rows below, all three of its bytes must be present for the
// file to be read as UTF-8.
static const QByteArray kBom("\xEF\xBB\xBF");

void TestLanguage::readTextFileAuto_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // The rows give the order of the decision. After a BOM the file is read as UTF-8, with U+FFFD
    // in place of bad or cut sequences. Otherwise a marker byte selects windows-1251, and without
    // one the file is read as windows-1252.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("BOM only") << kBom << QString();
    QTest::newRow("UTF-8 after BOM") << (kBom + "caf\xC3\xA9") << u16(u"café");
    QTest::newRow("Cyrillic UTF-8 after BOM") << (kBom + kCyrillicUtf8) << u16(u"Размер");
    QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80") << u16(u"café €");
    QTest::newRow("UTF-8 without BOM is windows-1252")
        << QByteArray("caf\xC3\xA9") << u16(u"cafÃ©");
    QTest::newRow("marker D0 gives windows-1251") << kCyrillic1251 << u16(u"Размер");
    QTest::newRow("marker D5 gives windows-1251")
        << QByteArray("\xD5\xEE\xF0\xEE\xF8\xEE") << u16(u"Хорошо");
    QTest::newRow("marker FF gives windows-1251") << QByteArray("\xEC\xFF") << u16(u"мя");
    QTest::newRow("Cyrillic without marker stays windows-1252")
        << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << u16(u"Ïðèâåò");
    // UTF-8 Cyrillic without a BOM holds a marker byte, so it is read as windows-1251. The garbled
    // expected text pins that choice.
    QTest::newRow("Cyrillic UTF-8 without BOM is read as windows-1251")
        << kCyrillicUtf8
        << u16(u"\u0420\u00A0\u0420\u00B0\u0420\u00B7\u0420\u0458\u0420\u00B5\u0421\u0402");
    QTest::newRow("two bytes of a BOM are no BOM") << QByteArray("\xEF\xBB") << u16(u"ï»");
    QTest::newRow("windows-1251 bytes after BOM are bad UTF-8")
        << (kBom + kCyrillic1251.left(2)) << u16(u"\uFFFD\uFFFD");
    // The two bytes of the cut sequence give two replacement characters, not silently dropped
    // bytes.
    QTest::newRow("sequence cut at end of file")
        << (kBom + "ab\xE2\x82") << u16(u"ab\uFFFD\uFFFD");
    QTest::newRow("NUL bytes kept")
        << bytesOf("a\0b") << (QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

void TestLanguage::readTextFileAuto()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("file.txt");
    writeBytes(path, bytes);
    QCOMPARE(ReadTextFileAuto(path), expected);
}

// Rows name a case rather than a path, because the path depends on the temporary directory the
// test makes.
void TestLanguage::readersGiveEmptyTextWithoutAFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty path") << "empty path";
    QTest::newRow("directory") << "directory";
    QTest::newRow("over 64 MiB") << "huge";
}

void TestLanguage::readersGiveEmptyTextWithoutAFile()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QString path = dir.filePath("VelmorMsg_FRA.txt");
    if (what == "empty path") {
        path.clear();
    } else if (what == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (what == "huge") {
        // Sparse: costs no disk space, yet is far too large for a language file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A sparse file one byte past 64 MiB, which is enough to make ReadTextFileAuto give empty
        // text instead of reading it.
        QVERIFY(file.resize(qint64(64) * 1024 * 1024 + 1));
    }
    QCOMPARE(ReadTextFileAuto(path), QString());
}

void TestLanguage::readersGiveEmptyTextForUnreadableFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VelmorMsg_FRA.txt");
    writeBytes(path, "0001.X");
    // Clears every permission bit. Where that fails, or where the user can still open the file,
    // the test is skipped instead of passing without having checked anything.
    if (!QFile::setPermissions(path, QFileDevice::Permissions()))
        QSKIP("this system cannot take a file's read permission away");
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("this user can read files without read permission");
    QCOMPARE(ReadTextFileAuto(path), QString());
}

void TestLanguage::codePageTablesMatchQtConverters_data()
{
    QTest::addColumn<QString>("charset");
    QTest::newRow("windows-1252") << "windows-1252";
    QTest::newRow("windows-1251") << "windows-1251";
}

// The tables stand in where Qt has no converter; where it has one, they must
// agree with it on every byte.
void TestLanguage::codePageTablesMatchQtConverters()
{
    QFETCH(QString, charset);
    // All 256 byte values are decoded at once, so the table's output lines up one-to-one with
    // Qt's; a size of 256 means each byte gives exactly one UTF-16 unit.
    QByteArray everyByte(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        everyByte[b] = char(b);
    const std::optional<QString> byTable = DecodeByTable(everyByte, charset);
    QVERIFY(byTable.has_value());
    QCOMPARE(byTable->size(), 256);
    // This one byte is checked before the Qt comparison, so the test still asserts something when
    // it is skipped below.
    QCOMPARE(byTable->at(0xD0), charset == "windows-1251" ? QChar(0x0420) : QChar(0x00D0));

    QStringDecoder qt(charset.toLatin1().constData());
    // isValid is false when this Qt build cannot decode the named charset.
    if (!qt.isValid())
        QSKIP("this Qt has no converter to compare with");
    const QString byQt = qt.decode(everyByte);
    for (int b = 0; b < 256; ++b)
        QVERIFY2(byTable->at(b) == byQt.at(b), qPrintable(QString::number(b, 16)));
    // DecodeByTable gives no value for a charset it has no table for, here utf-8.
    QVERIFY(!DecodeByTable(everyByte, "utf-8").has_value());
}

void TestLanguage::loadLanguageReadsLabelLines()
{
    Installation inst;
    // Lower case still finds VelmorMsg_FRA.txt, which matters on case-sensitive file systems.
    inst.m.m_sLang = QStringLiteral("fra"); // names the same file as FRA
    inst.write("VelmorMsg_FRA.txt",
               "; Velmor labels\r\n"
               "0001.X\r\n"
               "0001.\n"
               "0300.Annuler\r"
               "  0713.   A propos   \n"
               "0012..abc\n"
               "13 abcdef\n"
               "0400.first\n"
               "0400.second\r\n"
               "0000.zero\n"
               "2001.beyond\n"
               "\t0500.tab\n"
               "0601.caf\xE9\n"
               "0600." + QByteArray(300, 'x') + "\n"
               "2000.last");
    inst.loadLanguage();

    QVERIFY(inst.m.m_asLabels.has_value());
    const QStringList &labels = *inst.m.m_asLabels;
    // The table always has 2000 entries, with label n at index n - 1, however few labels the file
    // sets.
    QCOMPARE(labels.size(), 2000);
    // The later line "0001." has an empty text and leaves "X" in place, while for label 400 a
    // later non-empty line replaces the earlier one.
    QCOMPARE(GetLegend(inst.m, 1), "X");
    QCOMPARE(GetLegend(inst.m, 300), "Annuler");
    // The table keeps the spaces after the point; the lookup removes them.
    QCOMPARE(labels.at(712), "   A propos");
    QCOMPARE(GetLegend(inst.m, 713), "A propos");
    QCOMPARE(GetLegend(inst.m, 12), ".abc");
    // The text starts at column 6 whether or not there is a point. In "13 abcdef" column 6 is 'c',
    // and in "0012..abc" it is '.', which gives ".abc" above.
    QCOMPARE(GetLegend(inst.m, 13), "cdef");
    QCOMPARE(GetLegend(inst.m, 400), "second");
    // The line starts with a tab, which is not trimmed, so it sets nothing.
    QCOMPARE(GetLegend(inst.m, 500), QString());
    // The file has no BOM and no marker byte, so the byte for é is decoded as windows-1252.
    QCOMPARE(GetLegend(inst.m, 601), u16(u"café"));
    // Texts are cut to 255 characters.
    QCOMPARE(GetLegend(inst.m, 600), QString(255, u'x'));
    QCOMPARE(GetLegend(inst.m, 2000), "last");
    QCOMPARE(GetLegend(inst.m, 2), QString());
    // Labels 2001 and 0 fall outside the main table and are dropped.
    QVERIFY(!labels.contains("beyond"));
    QVERIFY(!labels.contains("zero"));
    // The whole file is read in one call.
    QCOMPARE(inst.reads.value("VelmorMsg_FRA.txt"), 1);
}

void TestLanguage::loadLanguageFileLocation_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("language");
    // The rows show that the directory is cleaned and given a separator. An empty directory leaves
    // the bare file name, which is relative to the current directory.
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty installation path: root Lang directory")
        << (kSep + "Lang" + kSep) << "FRA" << (kSep + "Lang" + kSep + "VelmorMsg_FRA.txt");
    QTest::newRow("separator added, code cleaned and upper-cased")
        << QStringLiteral(" lang \r\n") << QStringLiteral(" eng\r\n")
        << ("lang" + kSep + "VelmorMsg_ENG.txt");
    QTest::newRow("empty directory: current directory")
        << QString() << "ITA" << QStringLiteral("VelmorMsg_ITA.txt");
}

void TestLanguage::loadLanguageFileLocation()
{
    QFETCH(QString, directory);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    MainModule m;
    m.m_sLang = language;
    QStringList asked;
    m.m_readTextFile = [&asked](const QString &path) {
        asked << path;
        return QString();
    };
    LoadLanguage(m, directory);
    QCOMPARE(asked, QStringList{expected});
    // The reader returned empty text, so no table is created.
    QVERIFY(!m.m_asLabels.has_value());
}

void TestLanguage::loadLanguageKeepsTableWhenFileMissingOrEmpty()
{
    Installation inst;
    inst.loadLanguage();
    QVERIFY(!inst.m.m_asLabels.has_value());
    QCOMPARE(GetLegend(inst.m, 300), QString());

    // An installation path ending in a separator doubles it; same place.
    inst.m.m_sInstallPath += kSep;
    inst.write("VelmorMsg_FRA.txt", "0300.Annuler\n0301.Aide");
    inst.loadLanguage();
    QCOMPARE(GetLegend(inst.m, 300), "Annuler");

    // A missing file, an empty file and a BOM-only file all leave the FRA table in place, so a
    // failed switch keeps the previous language's labels.
    inst.m.m_sLang = QStringLiteral("DEU"); // no file at all
    inst.loadLanguage();
    inst.m.m_sLang = QStringLiteral("ENG");
    inst.write("VelmorMsg_ENG.txt", QByteArray());
    inst.loadLanguage();
    inst.m.m_sLang = QStringLiteral("ITA");
    inst.write("VelmorMsg_ITA.txt", kBom);
    inst.loadLanguage();
    QCOMPARE(GetLegend(inst.m, 300), "Annuler");

    // A file with text replaces the whole table, labels it lacks included.
    inst.write("VelmorMsg_ENG.txt", "0300.Cancel");
    inst.m.m_sLang = QStringLiteral("ENG");
    inst.loadLanguage();
    QCOMPARE(GetLegend(inst.m, 300), "Cancel");
    QCOMPARE(GetLegend(inst.m, 301), QString());
}

void TestLanguage::loadLanguageSurvivesGarbage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("expected");

    // Random bytes, NULs and line breaks included, but no ASCII digit, so that
    // no line can carry a label number and every label must stay empty.
    QByteArray binary(1 << 20, Qt::Uninitialized);
    // The fixed seed makes the binary row the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20240611);
    for (char &c : binary) {
        // Redraws any ASCII digit, keeping the bytes from ever forming a label number.
        do
            c = char(random.bounded(256));
        while (c >= '0' && c <= '9');
    }
    QTest::newRow("binary file") << binary << 1 << QString();

    // Lines made only of NULs set nothing, and a NUL inside a label's text is kept.
    QTest::newRow("NUL bytes")
        << bytesOf("\0\0\n0001.a\0b\n\0\0\0") << 1
        << (QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    QTest::newRow("million-character line")
        << ("0005." + QByteArray(1000000, 'y') + "\r\n0006.next") << 5 << QString(255, u'y');
    QTest::newRow("line after a million-character line")
        << ("0005." + QByteArray(1000000, 'y') + "\r\n0006.next") << 6 << "next";
    // A million-digit number sets no label and does not stop the next line from being read.
    QTest::newRow("million digits in one line")
        << (QByteArray(1000000, '9') + "\n0007.ok") << 7 << "ok";
    QTest::newRow("invalid UTF-8 after BOM")
        << (kBom + "0001.ok\n0002.b\xFF\xC3(z\n0003.c\xE2\x82") << 2 << u16(u"b\uFFFD\uFFFD(z");
    // U+1F600 as the 255th and 256th characters: cutting must not split it.
    // Columns count whole characters: the emoji takes column 5 alone.
    QTest::newRow("surrogate pair where the text would begin")
        << (kBom + "001.\xF0\x9F\x98\x80x") << 1 << QStringLiteral("x");
    QTest::newRow("line of five characters, one of them a surrogate pair")
        << (kBom + "001.\xF0\x9F\x98\x80") << 1 << QString();
    // The 255-unit cut falls between the two halves of the pair. The expected 254 'a's show that
    // the whole emoji is dropped rather than half of it kept.
    QTest::newRow("surrogate pair at the cut")
        << (kBom + "0004." + QByteArray(254, 'a') + "\xF0\x9F\x98\x80") << 4
        << QString(254, u'a');
}

void TestLanguage::loadLanguageSurvivesGarbage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, label);
    QFETCH(QString, expected);
    Installation inst;
    inst.write("VelmorMsg_FRA.txt", bytes);
    inst.loadLanguage();
    QCOMPARE(GetLegend(inst.m, label), expected);
    // When the expected text is empty, the whole main table must be empty, proving the garbage set
    // no label anywhere.
    if (expected.isEmpty()) {
        for (int n = 1; n <= 2000; ++n)
            QVERIFY2(GetLegend(inst.m, n).isEmpty(), qPrintable(QString::number(n)));
    }
}

void TestLanguage::loadLanguageHandlesFiftyMegabytesInOnePass()
{
    // Half a file of empty lines, half of junk lines, labels at both ends:
    // anything slower than linear, or a list of fifty million lines, shows up
    // as a time-out or an exhausted memory here.
    const qsizetype half = 25 * 1024 * 1024;
    QByteArray bytes = "0001.first\n";
    // Reserving up front keeps building the 50 MB input itself linear.
    bytes.reserve(2 * half + 64);
    bytes.append(QByteArray(half, '\n'));
    // The "0000." here is not at the start of a line, so these lines set nothing.
    const QByteArray junk = "junk \xD0 0000.x\r\n";
    while (bytes.size() < 2 * half)
        bytes.append(junk);
    // A lone CR ends the last junk line before the final label.
    bytes.append("\r2000.last");

    Installation inst;
    inst.write("VelmorMsg_FRA.txt", bytes);
    inst.loadLanguage();
    QCOMPARE(GetLegend(inst.m, 1), "first");
    QCOMPARE(GetLegend(inst.m, 2000), "last");
}

// However the installation path is spelled, label 1 and label 2001 come
// from the same Lang directory.
void TestLanguage::mainAndBlockFilesShareOneDirectory_data()
{
    QTest::addColumn<QString>("installPath");
    QTest::addColumn<QString>("directory");
    // The rows show that the installation path is cleaned before Lang is appended, and an empty
    // path gives a relative Lang directory.
    QTest::newRow("trailing blank") << "inst " << "inst" + kSep + "Lang" + kSep;
    QTest::newRow("leading blank and line break") << " inst\r\n" << "inst" + kSep + "Lang" + kSep;
    QTest::newRow("trailing separator") << "inst" + kSep << "inst" + kSep + "Lang" + kSep;
    QTest::newRow("empty") << "" << "Lang" + kSep;
}

void TestLanguage::mainAndBlockFilesShareOneDirectory()
{
    QFETCH(QString, installPath);
    QFETCH(QString, directory);
    MainModule m;
    m.m_sInstallPath = installPath;
    QStringList asked;
    m.m_readTextFile = [&asked](const QString &path) {
        asked << path;
        return QString();
    };
    // m_sLang is left unset, and the expected names show the module starts with FRA. Because the
    // main reader gives nothing, label 2001 then goes to block file 2, and both reads come from
    // the same directory, in that order.
    LoadLanguage(m, LanguageDirectory(m));
    GetLegend(m, 2001);
    QCOMPARE(asked, (QStringList{directory + "VelmorMsg_FRA.txt", directory + "VelmorMsg2_FRA.txt"}));
}

void TestLanguage::langBlockFileName_data()
{
    QTest::addColumn<QString>("installPath");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty path: relative Lang directory")
        << QString() << "FRA" << 2 << ("Lang" + kSep + "VelmorMsg2_FRA.txt");
    // Block 10 shows the block number is not zero-padded.
    QTest::newRow("block 10, code cleaned and upper-cased")
        << (kSep + "opt" + kSep + "velmor") << QStringLiteral(" fra\r\n") << 10
        << (kSep + "opt" + kSep + "velmor" + kSep + "Lang" + kSep + "VelmorMsg10_FRA.txt");
    // Block 1 is named without a number, like the main file.
    QTest::newRow("block 1 is the main file")
        << ("velmor" + kSep) << "ENG" << 1 << ("velmor" + kSep + "Lang" + kSep + "VelmorMsg_ENG.txt");
}

void TestLanguage::langBlockFileName()
{
    QFETCH(QString, installPath);
    QFETCH(QString, language);
    QFETCH(int, block);
    QFETCH(QString, expected);
    MainModule m;
    m.m_sInstallPath = installPath;
    m.m_sLang = language;
    QCOMPARE(LangBlockFileName(m, block), expected);
}

void TestLanguage::checkExtraLabelsResetsOnlyOnChange_data()
{
    QTest::addColumn<QString>("newPath");
    QTest::addColumn<QString>("newLanguage");
    QTest::addColumn<bool>("reset");
    QTest::newRow("unchanged") << "velmor" << "FRA" << false;
    QTest::newRow("same once cleaned") << " velmor\r\n" << "FRA\n" << false;
    // Paths and codes are cleaned before they are compared, but the language is compared
    // case-sensitively. "fra" resets the tables even though it names the same file as "FRA".
    QTest::newRow("language case differs") << "velmor" << "fra" << true;
    QTest::newRow("other language") << "velmor" << "ENG" << true;
    QTest::newRow("other installation") << "velmor2" << "FRA" << true;
}

void TestLanguage::checkExtraLabelsResetsOnlyOnChange()
{
    QFETCH(QString, newPath);
    QFETCH(QString, newLanguage);
    QFETCH(bool, reset);
    MainModule m;
    m.m_sInstallPath = QStringLiteral("velmor");
    // The first call on a fresh module sizes the tables. There are 20000 extra labels, and
    // m_abExtraLoaded is indexed by block number.
    CheckExtraLabels(m); // prepares the tables
    QVERIFY(m.m_bExtraReady);
    QCOMPARE(m.m_asExtraLabels.size(), 20000);
    // Index 2000 holds label 2001, which is in block 2. Filling it and flagging block 2 as loaded
    // makes a reset visible.
    m.m_asExtraLabels[2000] = QStringLiteral("Premier");
    m.m_abExtraLoaded[2] = true;

    m.m_sInstallPath = newPath;
    m.m_sLang = newLanguage;
    CheckExtraLabels(m);
    QCOMPARE(m.m_abExtraLoaded[2], !reset);
    QCOMPARE(m.m_asExtraLabels.at(2000).isEmpty(), reset);
    QCOMPARE(m.m_asExtraLabels.size(), 20000);
    // The cleaned values are stored, ready for the next comparison.
    QCOMPARE(m.m_sExtraLang, CleanText(newLanguage));
    QCOMPARE(m.m_sExtraInstallPath, CleanText(newPath));
}

void TestLanguage::getLegendOutOfRangeTouchesNoFile_data()
{
    QTest::addColumn<int>("label");
    // Rows sit just outside 1 to 20000 and at the extremes of int, where working out a block
    // number from the label could go out of range.
    QTest::newRow("0") << 0;
    QTest::newRow("-5") << -5;
    QTest::newRow("20001") << 20001;
    QTest::newRow("smallest int") << INT_MIN;
    QTest::newRow("largest int") << INT_MAX;
}

void TestLanguage::getLegendOutOfRangeTouchesNoFile()
{
    QFETCH(int, label);
    Installation inst;
    inst.write("VelmorMsg_FRA.txt", "0001.X");
    // The file that would hold label 20000 exists, so an empty result must come from the range
    // check and not from a missing file.
    inst.write("VelmorMsg10_FRA.txt", "20000.last");
    QCOMPARE(GetLegend(inst.m, label), QString());
    // No file is read at all, not even the main file.
    QVERIFY(inst.reads.isEmpty());
}

void TestLanguage::getLegendReadsEachBlockFileOnce()
{
    Installation inst;
    inst.write("VelmorMsg_FRA.txt", "0300.Annuler");
    inst.write("VelmorMsg2_FRA.txt",
               "2001.Premier\n"
               "2150.  Nappe inf\xE9rieure  \n"
               "0300.Ailleurs\n"
               "4001.Suivant\n");
    inst.write("VelmorMsg7_FRA.txt", "12001.Nappe\n12002.\n");
    inst.write("VelmorMsg10_FRA.txt", "20000.Dernier");
    inst.write("VelmorMsg2_ENG.txt", "2150.Bottom layer");
    inst.loadLanguage();

    // Spaces around the text are trimmed, and the é byte is decoded as windows-1252.
    QCOMPARE(GetLegend(inst.m, 2150), u16(u"Nappe inférieure"));
    QCOMPARE(GetLegend(inst.m, 2150), u16(u"Nappe inférieure"));
    QCOMPARE(GetLegend(inst.m, 2001), "Premier");
    // Label 2002 is absent from the cached block, so it gives empty text without reading the file
    // again.
    QCOMPARE(GetLegend(inst.m, 2002), QString());
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 1);
    // Lines of other blocks in a block file are ignored.
    QCOMPARE(GetLegend(inst.m, 300), "Annuler");
    // Index 299 is label 300 and index 4000 is label 4001. Both stay empty, because lines for
    // other blocks in block file 2 are skipped.
    QCOMPARE(inst.m.m_asExtraLabels.at(299), QString());
    QCOMPARE(inst.m.m_asExtraLabels.at(4000), QString());
    // Five-digit numbers: the text starts after the point in column 6.
    QCOMPARE(GetLegend(inst.m, 12001), "Nappe");
    // Label 12002 has an empty text after its point.
    QCOMPARE(GetLegend(inst.m, 12002), QString());
    QCOMPARE(GetLegend(inst.m, 20000), "Dernier");
    QCOMPARE(inst.reads.value("VelmorMsg7_FRA.txt"), 1);
    QCOMPARE(inst.reads.value("VelmorMsg10_FRA.txt"), 1);

    // A language change takes the labels from the new language's files.
    inst.m.m_sLang = QStringLiteral("ENG");
    QCOMPARE(GetLegend(inst.m, 2150), "Bottom layer");
    // ENG block 2 lacks label 2001. The result is empty, with no fall-back to the French text.
    QCOMPARE(GetLegend(inst.m, 2001), QString());
    QCOMPARE(inst.reads.value("VelmorMsg2_ENG.txt"), 1);
    inst.m.m_sLang = QStringLiteral("FRA");
    QCOMPARE(GetLegend(inst.m, 2001), "Premier");
    // Switching back reads the FRA file again, so the cache keeps the labels of one language at a
    // time.
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 2);

    // So does a main file loaded anew.
    inst.loadLanguage();
    QCOMPARE(GetLegend(inst.m, 2001), "Premier");
    // Loading the main file again also makes block 2 be read anew.
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 3);

    // And another installation path.
    Installation other;
    other.write("VelmorMsg2_FRA.txt", "2001.Autre");
    inst.m.m_sInstallPath = other.m.m_sInstallPath;
    QCOMPARE(GetLegend(inst.m, 2001), "Autre");
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 4);
    QCOMPARE(GetLegend(inst.m, 2001), "Autre");
    // After the path change, the block is cached again.
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 4);
}

void TestLanguage::getLegendRetriesMissingBlockFile()
{
    Installation inst;
    // A directory where the file should be reads as empty text. Block 2 stays unloaded, so each
    // call tries the file again, and the count reaches 2.
    QVERIFY(QDir().mkpath(inst.langPath("VelmorMsg2_FRA.txt"))); // a directory
    QCOMPARE(GetLegend(inst.m, 2001), QString());
    QCOMPARE(GetLegend(inst.m, 2001), QString());
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 2);
    QVERIFY(!inst.m.m_abExtraLoaded[2]);

    QVERIFY(QDir(inst.langPath("VelmorMsg2_FRA.txt")).removeRecursively());
    // An empty file counts as missing too: it is read, and the next call reads it again.
    inst.write("VelmorMsg2_FRA.txt", QByteArray());
    QCOMPARE(GetLegend(inst.m, 2001), QString());
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 3);

    inst.write("VelmorMsg2_FRA.txt", "2001.Premier");
    QCOMPARE(GetLegend(inst.m, 2001), "Premier");
    // Once labels were found, the block is cached and the second call reads nothing.
    QCOMPARE(GetLegend(inst.m, 2001), "Premier");
    QCOMPARE(inst.reads.value("VelmorMsg2_FRA.txt"), 4);
    QVERIFY(inst.m.m_abExtraLoaded[2]);

    // A reader that fails outright is a missing file too.
    inst.m.m_readTextFile = [](const QString &) -> QString {
        throw std::runtime_error("read failed");
    };
    // Label 4001 is in block 3. The thrown error gives empty text and leaves block 3 unloaded.
    QCOMPARE(GetLegend(inst.m, 4001), QString());
    QVERIFY(!inst.m.m_abExtraLoaded[3]);
    // Block 2 is still cached, so the throwing reader is never called for it.
    QCOMPARE(GetLegend(inst.m, 2001), "Premier");
}


void TestLanguage::languageCodeCannotLeaveTheLangDirectory_data()
{
    QTest::addColumn<QString>("code");
    // Each row's code holds path parts.
    QTest::newRow("parent") << "../FRA";
    QTest::newRow("backslash") << "..\\FRA";
    QTest::newRow("drive") << "C:FRA";
}

void TestLanguage::languageCodeCannotLeaveTheLangDirectory()
{
    QFETCH(QString, code);
    Installation inst;
    inst.write("VelmorMsg_FRA.txt", "0001.X");
    inst.m.m_sLang = code;
    inst.loadLanguage();
    // Labels 1 and 2001 stay empty even though VelmorMsg_FRA.txt exists, and the empty read count
    // shows that no file was read at all.
    QCOMPARE(GetLegend(inst.m, 1), QString());
    QCOMPARE(GetLegend(inst.m, 2001), QString());
    QVERIFY(inst.reads.isEmpty());
}

VELMOR_TEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
