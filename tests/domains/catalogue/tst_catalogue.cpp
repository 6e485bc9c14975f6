#include "runner/TestRegistry.h"
#include "TestSupport.h"

#include "dialogs/DialogKind.h"
#include "domains/catalogue/Catalogue.h"
#include "platform/Paths.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Each domain by name, with what the add-on and the command line know it
    // by: a domain forgotten or misplaced in the catalogue fails its row.
    void eachDomain_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("cliName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lispFile");
        QTest::addColumn<QString>("menuButton");
        QTest::newRow("General") << int(DomainId::General) << "VGene" << "general" << "General" << "VAR_GENE.LSP" << "CmdChoixGeneral";
        QTest::newRow("Reinforcement") << int(DomainId::Reinforcement) << "VArm" << "reinforcement" << "Reinforcement"
                                       << "VAR_ARM.LSP" << "CmdChoixArm";
        QTest::newRow("Prefab") << int(DomainId::Prefab) << "VPrefa" << "prefab" << "Prefab" << "Var_prefa.lsp" << "CmdChoixPrefa";
        QTest::newRow("Do-Rizo") << int(DomainId::DoRizo) << "VRipa" << "dorizo" << "Do-Rizo" << "VAR_RIPA.LSP" << "CmdChoixRipa";
        QTest::newRow("Mesh") << int(DomainId::Mesh) << "VTreil" << "mesh" << "Mesh" << "VAR_TREI.LSP" << "CmdChoixTreil";
        QTest::newRow("Steel") << int(DomainId::Steel) << "VMetal" << "steel" << "Steel" << "VAR_MET.LSP" << "CmdChoixMetal";
        QTest::newRow("Maps") << int(DomainId::Maps) << "VMaps" << "maps" << "Maps" << "VAR_MAPS.LSP" << "";
    }
    void eachDomain()
    {
        QFETCH(int, id);
        QFETCH(QString, keyword);
        QFETCH(QString, cliName);
        QFETCH(QString, name);
        QFETCH(QString, lispFile);
        QFETCH(QString, menuButton);
        QCOMPARE(Catalogue().size(), kDomainCount);
        QVERIFY(id < Catalogue().size());
        const DomainEntry &entry = Catalogue()[id];
        QCOMPARE(int(entry.id), id);
        QCOMPARE(&CatalogueEntry(DomainId(id)), &entry);
        QCOMPARE(entry.keyword, keyword);
        QCOMPARE(entry.cliName, cliName);
        QCOMPARE(entry.def().name, name);
        QCOMPARE(entry.def().lispFile, lispFile);
        QCOMPARE(QLatin1String(entry.menu.name), menuButton);
        // Found by its keyword and by its name, whatever their case.
        QCOMPARE(FindDomain(keyword.toUpper()), &entry);
        QCOMPARE(FindDomain(cliName.toUpper()), &entry);
        // Its dialog is its own and leads back to it.
        QCOMPARE(DomainOf(DialogOf(entry.id)), std::optional<DomainId>(entry.id));
    }

    void menuAndAboutAreNoDomain()
    {
        QCOMPARE(DomainOf(DialogKind::Menu), std::nullopt);
        QCOMPARE(DomainOf(DialogKind::About), std::nullopt);
        QCOMPARE(FindDomain(QStringLiteral("VAbout")), nullptr);
        QCOMPARE(FindDomain(QString()), nullptr);
    }

    // CMake builds every domain folder it finds: they must be the catalogue's.
    void cmakeBuildsEveryDomainFolder()
    {
        QStringList names;
        for (const DomainEntry &domain : Catalogue())
            names << domain.cliName;
        QStringList folders = QStringLiteral(VELMOR_DOMAIN_FOLDERS).split(QLatin1Char(','));
        names.sort();
        folders.sort();
        QCOMPARE(names, folders);
    }

    // The menu's buttons: no two in one cell of the grid or at one place in
    // the Tab order (About and the exit hold 5 and 6, and the cells (3, 2)
    // and (3, 3)).
    void menuButtonsTakeDistinctPlaces()
    {
        QSet<int> cells{3 * 4 + 2, 3 * 4 + 3};
        QSet<int> tabs{5, 6};
        for (const DomainEntry &domain : Catalogue()) {
            if (!domain.menu.name)
                continue;
            QVERIFY2(domain.menu.column < 4, domain.menu.name);
            QVERIFY2(!cells.contains(domain.menu.row * 4 + domain.menu.column), domain.menu.name);
            QVERIFY2(!tabs.contains(domain.menu.tabPosition), domain.menu.name);
            cells << domain.menu.row * 4 + domain.menu.column;
            tabs << domain.menu.tabPosition;
        }
    }

    // The add-on's loader and saver names reach their own domain's table.
    void namedLoadersAndSaversUseTheirTable()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const MainModule m = moduleOn(dir.path());
        const QList<std::pair<DomainValues (*)(const MainModule &), DomainId>> loaders{
            {LoadVarGene, DomainId::General}, {LoadVarArm, DomainId::Reinforcement}, {LoadVarPrefa, DomainId::Prefab},
            {LoadVarRipa, DomainId::DoRizo},  {LoadVarTreil, DomainId::Mesh},         {LoadVarMetal, DomainId::Steel},
            {LoadVarMaps, DomainId::Maps}};
        for (const auto &[load, id] : loaders)
            QCOMPARE(&load(m).def(), &DomainDefOf(id));

        // A save writes the LISP file of its table.
        const DomainState steel = StateFromValues(LoadVarMetal(m));
        QVERIFY(SaveVarMetal(m, steel));
        QVERIFY(QFile::exists(LispFilePath(m, QStringLiteral("VAR_MET.LSP"))));
        QVERIFY(!QFile::exists(LispFilePath(m, QStringLiteral("VAR_ARM.LSP"))));
        const DomainState arm = StateFromValues(LoadVarArm(m));
        QVERIFY(SaveVarArm(m, arm));
        QVERIFY(QFile::exists(LispFilePath(m, QStringLiteral("VAR_ARM.LSP"))));
    }
};

VELMOR_TEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
