// The previous generation of a seat's files: what a save by velmor-vars
// keeps, through which links, and what an undo puts back and reports.

#include "runner/TestRegistry.h"
#include "DomainList.h"
#include "TestSupport.h"

#include "store/PreviousFiles.h"
#include "store/StoredValues.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

class TestPreviousFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;
    MainModule m;

    const DomainDef &steel() const { return *DomainNamed("Steel"); }
    const DomainDef &general() const { return *DomainNamed("General"); }
    QString file(const QString &name) const { return dir->filePath("u/" + name); }
    DomainState generalWith(const QString &colour)
    {
        DomainState state = DefaultState(m, general());
        const QString refused = AssignValue(m, general(), state, general().indexOf("cadre_couleur"), colour);
        [&] { QCOMPARE(refused, QString()); }();
        return state;
    }

private slots:
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(QDir(dir->path()).mkpath("u"));
        m = moduleOn(dir->path(), "u");
        QVERIFY(SaveDomain(m, steel(), DefaultState(m, steel())));
        QVERIFY(SaveDomain(m, general(), generalWith("7")));
    }
    void cleanup()
    {
        delete dir;
        dir = nullptr;
    }

    // A command writing two domains: the save of the first changes nothing
    // and keeps nothing; the second keeps the files of both as they were,
    // and an undo puts them back, telling each key's old and new value.
    void keptByTheFirstChangeAndPutBack()
    {
        const QByteArray ini = readBytes(file("var.ini"));
        const QByteArray steelLisp = readBytes(file("VAR_MET.LSP"));
        const QByteArray generalLisp = readBytes(file("VAR_GENE.LSP"));
        PreviousKeeper keeper("write", {steel().lispFile, general().lispFile});
        QVERIFY(SaveDomain(m, steel(), DefaultState(m, steel()), keeper.hook()));
        QVERIFY(!keeper.kept() && !QFile::exists(file("previous.txt")));
        QVERIFY(SaveDomain(m, general(), generalWith("5"), keeper.hook()));
        QVERIFY(keeper.kept() && !keeper.failed());
        QCOMPARE(readBytes(file("var.ini.previous")), ini);
        QCOMPARE(readBytes(file("VAR_MET.LSP.previous")), steelLisp);
        QCOMPARE(readBytes(file("VAR_GENE.LSP.previous")), generalLisp);
        const QStringList record = QString::fromUtf8(readBytes(file("previous.txt"))).split('\n');
        QCOMPARE(record.mid(2), QStringList({"command write", "file var.ini", "file VAR_MET.LSP", "file VAR_GENE.LSP",
                                             "end", ""}));

        const UndoResult undo = UndoPrevious(m, AllDomains(), {}, false);
        QVERIFY2(undo.outcome, qPrintable(undo.outcome.message));
        QCOMPARE(readBytes(file("var.ini")), ini);
        QCOMPARE(readBytes(file("VAR_GENE.LSP")), generalLisp);
        QCOMPARE(undo.domains.size(), 1);
        QCOMPARE(undo.domains[0].def, &general());
        QCOMPARE(undo.domains[0].changes.size(), 1);
        QCOMPARE(undo.domains[0].changes[0].key, QStringLiteral("cadre_couleur"));
        QCOMPARE(undo.domains[0].changes[0].here, QStringLiteral("5"));
        QCOMPARE(undo.domains[0].changes[0].there, QStringLiteral("7"));
        QStringList left = QDir(dir->filePath("u")).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, QStringList({"VAR_GENE.LSP", "VAR_MET.LSP", "var.ini"})); // the generation used up
    }

    // A copy's name that is a link out of the folder is replaced, never
    // written through; a seat file that is a link to another name in the
    // folder is put back through it, the link kept.
    void links()
    {
#ifndef Q_OS_UNIX
        QSKIP("QFile::link makes a shortcut here, a file like any other");
#endif
        if (!QFile::link("real.ini", file("link.ini")))
            QSKIP("this system makes no links here");
        QVERIFY(QFile::remove(file("link.ini")));
        QVERIFY(QFile::rename(file("var.ini"), file("real.ini")));
        QVERIFY(QFile::link("real.ini", file("var.ini")));
        QVERIFY(writeBytes(dir->filePath("outside.ini"), "mine"));
        QVERIFY(QFile::link(dir->filePath("outside.ini"), file("var.ini.previous")));
        const QByteArray ini = readBytes(file("real.ini"));

        PreviousKeeper keeper("set", {general().lispFile});
        QVERIFY(SaveDomain(m, general(), generalWith("5"), keeper.hook()));
        QCOMPARE(readBytes(dir->filePath("outside.ini")), QByteArray("mine"));
        QVERIFY(!QFileInfo(file("var.ini.previous")).isSymLink());
        QCOMPARE(readBytes(file("var.ini.previous")), ini);

        QVERIFY(UndoPrevious(m, AllDomains(), {}, false).outcome);
        QVERIFY(QFileInfo(file("var.ini")).isSymLink());
        QCOMPARE(readBytes(file("real.ini")), ini);
    }

    // Undo of one domain whose files did not exist before: its LISP file
    // goes, its section takes the values a load of the old var.ini gives
    // (the defaults), the other domain's section stays as it is.
    void oneDomainCreatedByTheCommand()
    {
        QVERIFY(QFile::remove(file("VAR_MET.LSP")));
        QVERIFY(writeBytes(file("var.ini"), ansiLines({"[Var_Gene]", "cadre_couleur=7"})));
        PreviousKeeper keeper("copy", {steel().lispFile, general().lispFile});
        DomainState steelState = DefaultState(m, steel());
        QCOMPARE(AssignValue(m, steel(), steelState, steel().indexOf("xm_co_metal"), "9"), QString());
        QVERIFY(SaveDomain(m, steel(), steelState, keeper.hook()));
        QVERIFY(SaveDomain(m, general(), generalWith("5"), keeper.hook()));

        const UndoResult dry = UndoPrevious(m, AllDomains(), {&steel()}, true);
        QVERIFY(dry.outcome);
        QCOMPARE(dry.files.size(), 2);
        QCOMPARE(dry.files[0].action, UndoFile::Remove);
        QCOMPARE(dry.files[1].action, UndoFile::Restore);
        QVERIFY(QFile::exists(file("VAR_MET.LSP")));

        const UndoResult undo = UndoPrevious(m, AllDomains(), {&steel()}, false);
        QVERIFY2(undo.outcome, qPrintable(undo.outcome.message));
        QVERIFY(!QFile::exists(file("VAR_MET.LSP")));
        const QStringList ini = ansiFileLines(file("var.ini"));
        QCOMPARE(ini.filter("xm_co_metal="), QStringList{"xm_co_metal=6"});
        QCOMPARE(ini.filter("cadre_couleur="), QStringList{"cadre_couleur=5"});
        QCOMPARE(undo.domains.size(), 1);
        QCOMPARE(undo.domains[0].changes.size(), 1);
        QCOMPARE(undo.domains[0].changes[0].here, QStringLiteral("9"));
        QVERIFY(UndoPrevious(m, AllDomains(), {}, false).none); // used up
    }
};

VELMOR_TEST_GUILESS_MAIN(TestPreviousFiles)
#include "tst_previousfiles.moc"
