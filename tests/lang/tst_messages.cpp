// Message labels: the texts of errors and refusals with their arguments, in
// every language, and the English compiled in for when no file gives them.

#include "runner/TestRegistry.h"
#include "lang/Language.h"
#include "lang/Messages.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QStringList kMessageLanguages{"FRA", "ENG", "DEU", "ITA"};

// An installation whose Lang folder holds a copy of the shipped label files.
const QTemporaryDir &installation()
{
    static const QTemporaryDir dir;
    static const bool copied = [] {
        QDir(dir.path()).mkpath(QStringLiteral("Lang"));
        const QDir source(testsupport::sourcePath("data/lang"));
        for (const QString &name : source.entryList({QStringLiteral("VelmorMsg*.txt")}, QDir::Files))
            QFile::copy(source.filePath(name), dir.filePath(QStringLiteral("Lang/") + name));
        return true;
    }();
    Q_UNUSED(copied);
    return dir;
}

MainModule loaded(const QString &code)
{
    MainModule m;
    m.m_sInstallPath = QDir::toNativeSeparators(installation().path());
    m.m_sLang = code;
    LoadLanguage(m, LanguageDirectory(m));
    return m;
}

QList<int> messageLabels()
{
    QList<int> labels;
    for (int n = 1; n <= 4000; ++n) {
        if (!FallbackText(n).isEmpty())
            labels << n;
    }
    return labels;
}

QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    static const QRegularExpression re(QStringLiteral("%[1-9]"));
    for (const QRegularExpressionMatch &match : re.globalMatch(text))
        found << match.captured();
    return found;
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    // Every message in every language, with the same arguments as in English,
    // and the compiled-in English equal to the English file's.
    void everyLanguageSaysEveryMessage()
    {
        const QList<int> labels = messageLabels();
        QVERIFY(labels.contains(kLabelCannotCreate));
        QVERIFY(labels.contains(3000));
        MainModule english = loaded("ENG");
        for (const QString &code : kMessageLanguages) {
            MainModule m = loaded(code);
            for (const int n : labels) {
                const QString text = GetLegend(m, n);
                QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("%1 lacks %2").arg(code).arg(n)));
                QVERIFY2(placeholders(text) == placeholders(FallbackText(n)),
                         qPrintable(QStringLiteral("%1 %2: %3").arg(code).arg(n).arg(text)));
            }
        }
        for (const int n : labels)
            QCOMPARE(FallbackText(n), GetLegend(english, n));
    }

    void fillArguments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("result");
        QTest::newRow("in order") << "Cannot create %1: %2" << QStringList{"a.lsp", "denied"} << "Cannot create a.lsp: denied";
        QTest::newRow("other order") << "%2 / %1" << QStringList{"x", "y"} << "y / x";
        QTest::newRow("argument holding a placeholder") << "%1: %2" << QStringList{"%2", "z"} << "%2: z";
        QTest::newRow("number without argument") << "%1 %3" << QStringList{"a"} << "a %3";
        QTest::newRow("percent at the end") << "100%" << QStringList{"a"} << "100%";
        QTest::newRow("used twice") << "%1=%1" << QStringList{"k"} << "k=k";
    }
    void fillArguments()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, args);
        QFETCH(QString, result);
        QCOMPARE(FillArguments(text, args), result);
    }

    // A save error is told in the user's language; without language files
    // in English; an outcome without a label by its own message.
    void outcomeText()
    {
        const Outcome failure = LabelledFailure(kLabelCannotCreate, {"/v/VAR_MET.LSP", "Permission denied"}, "k");
        QCOMPARE(failure.message, QStringLiteral("Cannot create /v/VAR_MET.LSP: Permission denied"));
        QCOMPARE(failure.variable, QStringLiteral("k"));
        QVERIFY(!failure.ok);
        MainModule french = loaded("FRA");
        QCOMPARE(OutcomeText(french, failure), QStringLiteral("Impossible de créer /v/VAR_MET.LSP : Permission denied"));
        MainModule none;
        QCOMPARE(OutcomeText(none, failure), failure.message);
        QCOMPARE(OutcomeText(french, Outcome::failure("plain")), QStringLiteral("plain"));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
