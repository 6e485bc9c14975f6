// The language files shipped in data/lang, read with the program's own loader:
// they must load in every language, hold the same labels everywhere, decode
// their accents in the encoding each one is written in, and agree with the
// table they are generated from (data/lang/labels.tsv).

#include "runner/TestRegistry.h"
#include "lang/Language.h"
#include "lang/MainModule.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kDataDir = testsupport::sourcePath("data/lang");
const QStringList kCodes = {QStringLiteral("FRA"), QStringLiteral("ENG"), QStringLiteral("DEU"),
                            QStringLiteral("ITA")};
// The program uses the main file and block 2 only.
constexpr int kLastUsedLabel = 4000;

using LabelTable = QMap<int, QHash<QString, QString>>; // number -> code -> text

} // namespace

class TestLangFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_install;
    LabelTable m_table;

    QString langDir() const { return m_install.filePath(QStringLiteral("Lang")); }

    // A module of the copied installation with code's labels loaded.
    MainModule loaded(const QString &code) const
    {
        MainModule m;
        m.m_sInstallPath = QDir::toNativeSeparators(m_install.path());
        m.m_sLang = code;
        LoadLanguage(m, QDir::toNativeSeparators(langDir()));
        return m;
    }

private slots:
    void initTestCase();
    void filesMatchTheTable_data();
    void filesMatchTheTable();
    void sameLabelsInEveryLanguage();
    void accentsDecodeInTheFileEncoding_data();
    void accentsDecodeInTheFileEncoding();
    void blockLabelsComeFromBlockFileTwo();
};

// The files are copied under Lang/, where the loader looks for them, and the
// table is read here independently of the generator script.
void TestLangFiles::initTestCase()
{
    QVERIFY(m_install.isValid());
    QVERIFY(QDir().mkpath(langDir()));
    const QStringList files =
        QDir(kDataDir).entryList({QStringLiteral("VelmorMsg*.txt")}, QDir::Files);
    QCOMPARE(files.size(), 2 * kCodes.size());
    for (const QString &name : files)
        QVERIFY(QFile::copy(kDataDir + u'/' + name, langDir() + u'/' + name));

    QFile tsv(kDataDir + QStringLiteral("/labels.tsv"));
    QVERIFY(tsv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(tsv.readAll()).split(u'\n');
    QStringList header;
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        if (header.isEmpty()) {
            header = cells;
            continue;
        }
        QCOMPARE(cells.size(), header.size());
        bool ok = false;
        const int number = cells[0].toInt(&ok);
        QVERIFY2(ok && number > 0 && number <= kLastUsedLabel, qPrintable(line));
        QVERIFY2(!m_table.contains(number), qPrintable(line));
        for (const QString &code : kCodes)
            m_table[number][code] = cells.value(header.indexOf(code));
    }
    // Every label the dialogs ask for lies in 294 to 2150.
    QVERIFY(m_table.contains(294));
    QVERIFY(m_table.contains(2150));
    QVERIFY(m_table.size() > 150);
}

void TestLangFiles::filesMatchTheTable_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : kCodes)
        QTest::newRow(qPrintable(code)) << code;
}

// Every label of the table reads back exactly, and no other number has a text:
// a header line taken for a label, a stale file or a label in the wrong block
// file all show here.
void TestLangFiles::filesMatchTheTable()
{
    QFETCH(QString, code);
    MainModule m = loaded(code);
    QVERIFY2(m.m_asLabels.has_value(), "main file not loaded");

    QStringList wrong;
    for (int n = 1; n <= kLastUsedLabel; ++n) {
        const QString expected = m_table.value(n).value(code);
        const QString actual = GetLegend(m, n);
        if (actual != expected)
            wrong << QStringLiteral("%1: \"%2\" instead of \"%3\"").arg(n).arg(actual, expected);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// Checked on the loaded labels, not on the table, so that a language file
// edited by hand cannot lose a label unnoticed.
void TestLangFiles::sameLabelsInEveryLanguage()
{
    QMap<QString, QList<int>> present; // code -> numbers with a text
    for (const QString &code : kCodes) {
        MainModule m = loaded(code);
        for (int n = 1; n <= kLastUsedLabel; ++n) {
            if (!GetLegend(m, n).isEmpty())
                present[code] << n;
        }
    }
    QVERIFY(!present.value(QStringLiteral("FRA")).isEmpty());
    for (const QString &code : kCodes)
        QCOMPARE(present.value(code), present.value(QStringLiteral("FRA")));
}

void TestLangFiles::accentsDecodeInTheFileEncoding_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("FRA main") << "FRA" << false << 715 << QStringLiteral(u"Général");
    QTest::newRow("FRA inner blanks kept")
        << "FRA" << false << 820
        << QStringLiteral(u"Afficher le nombre de  répétition de la position à côté de la pastille");
    QTest::newRow("FRA block 2") << "FRA" << false << 2013
                                 << QStringLiteral(u"Compresser si le nombre de caractère supérieur à");
    QTest::newRow("ITA main") << "ITA" << false << 700
                              << QStringLiteral(u"Questo programma è sviluppato da");
    QTest::newRow("DEU main") << "DEU" << true << 774
                              << QStringLiteral(u"Farben je Maßstab (zmult)");
    QTest::newRow("DEU block 2") << "DEU" << true << 2001 << QStringLiteral(u"Text/Höhenkote");
    QTest::newRow("ENG main") << "ENG" << true << 715 << QStringLiteral("General");
}

// The label reads right, and the file really is in the encoding the row names
// (byte-order mark or none, the label line's bytes in that encoding), with
// CR LF line ends throughout.
void TestLangFiles::accentsDecodeInTheFileEncoding()
{
    QFETCH(QString, code);
    QFETCH(bool, utf8);
    QFETCH(int, number);
    QFETCH(QString, text);

    MainModule m = loaded(code);
    QCOMPARE(GetLegend(m, number), text);

    const QString fileName = number > 2000 ? QStringLiteral("VelmorMsg2_%1.txt").arg(code)
                                           : QStringLiteral("VelmorMsg_%1.txt").arg(code);
    const QByteArray bytes = testsupport::readBytes(langDir() + u'/' + fileName);
    const QString line = QStringLiteral("%1.%2\r\n").arg(number, 4, 10, QChar(u'0')).arg(text);
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
    QVERIFY(bytes.contains(utf8 ? line.toUtf8() : testsupport::ansi(line)));
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    QCOMPARE(bytes.count("\r"), bytes.count("\r\n"));
}

// Label 2150, the highest one the program asks for, is read from block file 2
// of the current language, once.
void TestLangFiles::blockLabelsComeFromBlockFileTwo()
{
    for (const QString &code : kCodes) {
        MainModule m = loaded(code);
        QStringList reads;
        m.m_readTextFile = [&reads](const QString &path) {
            reads << QFileInfo(path).fileName();
            return ReadTextFileAuto(path);
        };
        QCOMPARE(GetLegend(m, 2150), m_table.value(2150).value(code));
        QVERIFY(!GetLegend(m, 2001).isEmpty());
        QCOMPARE(reads, QStringList{QStringLiteral("VelmorMsg2_%1.txt").arg(code)});
    }
}

VELMOR_TEST_GUILESS_MAIN(TestLangFiles)
#include "tst_langfiles.moc"
