// A dialog's OK and the change log: one line per key the user changed, and
// a log that cannot be written told once while the save is done.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "domains/steel/SteelVariables.h"
#include "store/ChangeLog.h"
#include "store/SettingsProfile.h"

#include <QTest>

#include <memory>

using namespace dialogtest;

class TestSaveLog : public QObject
{
    Q_OBJECT

    // The Steel dialog on a var.ini that holds its whole section, so that
    // only what the user changes is new.
    std::unique_ptr<DomainDialog> openSteel()
    {
        auto dialog = std::make_unique<DomainDialog>(DialogKind::Steel, QStringLiteral("VAR_MET.LSP"));
        const MainModule m = testsupport::moduleOn(dialog->install->varPath());
        [&] { QVERIFY(SaveDomain(m, SteelDomain(), DefaultState(m, SteelDomain()))); }();
        [&] { QVERIFY(dialog->open()); }();
        return dialog;
    }

    QList<ChangeRecord> logged(const DomainDialog &dialog)
    {
        return ReadChangeLog(testsupport::moduleOn(dialog.install->varPath())).records;
    }

private slots:
    void okLogsEachChangedKey()
    {
        const auto dialog = openSteel();
        const qsizetype before = logged(*dialog).size();
        dialog->typeAndLeave(QStringLiteral("Text5"), QStringLiteral("5"));     // xm_co_metal
        dialog->typeAndLeave(QStringLiteral("Text1"), QStringLiteral("Acier")); // xm_lay_metal
        dialog->pressOK();
        QVERIFY(dialog->app->ending.ended());
        QVERIFY(dialog->app->messages.shown.isEmpty());
        const QList<ChangeRecord> records = logged(*dialog).mid(before);
        QStringList changes;
        for (const ChangeRecord &r : records) {
            changes << QStringList{r.seat, r.section, r.key, r.oldValue, r.newValue}.join(' ');
            QCOMPARE(r.program, QCoreApplication::applicationName());
        }
        QCOMPARE(changes, (QStringList{"Default Var_Metal xm_lay_metal Metal_coupe Acier",
                                       "Default Var_Metal xm_co_metal 6 5"}));
    }

    void unwritableLogIsToldOnceAndSaved()
    {
        const auto dialog = openSteel();
        QFile::remove(dialog->install->lispFile(ChangeLogName())); // a log of earlier saves, if any
        QVERIFY(QDir(dialog->install->varPath()).mkdir(ChangeLogName()));
        dialog->typeAndLeave(QStringLiteral("Text5"), QStringLiteral("5"));
        const QString title = dialog->form()->windowTitle();
        dialog->pressOK();
        QCOMPARE(dialog->app->messages.shown.size(), 1);
        const ShownMessage &message = dialog->app->messages.shown.first();
        QVERIFY2(message.text.contains(ChangeLogName()), qPrintable(message.text));
        QCOMPARE(message.icon, MessageSeam::Icon::Warning);
        QCOMPARE(message.title, title);
        QVERIFY(dialog->app->ending.ended());
        QVERIFY(testsupport::setqLines(dialog->lispLines(), QStringLiteral("xm_co_metal")).value(0).startsWith(
            QStringLiteral("(setq xm_co_metal 5)")));
    }
};

VELMOR_TEST_MAIN(TestSaveLog)
#include "tst_savelog.moc"
