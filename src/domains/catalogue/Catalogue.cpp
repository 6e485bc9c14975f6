/*
 * Builds the one table of domain rows on first use and answers lookups into it. Each row gives a
 * domain's dialog keyword, command-line name, table function and main-menu button. Catalogue()
 * checks in debug builds that the rows follow DomainId's order, which is what lets CatalogueEntry
 * index by the id's number.
 */
#include "domains/catalogue/Catalogue.h"

#include "domains/dorizo/DoRizoVariables.h"
#include "domains/general/GeneralVariables.h"
#include "domains/maps/MapsVariables.h"
#include "domains/mesh/MeshVariables.h"
#include "domains/prefab/PrefabVariables.h"
#include "domains/reinforcement/ReinforcementVariables.h"
#include "domains/steel/SteelVariables.h"

namespace {

// Maps's empty MenuButton leaves its name null, so it has no menu button; the trailing true on
// Prefab is mayWrap.
QList<DomainEntry> entries()
{
    using Id = DomainId;
    // Menu cells: four columns; About sits at (3, 2), the exit at (3, 3).
    return {
        {Id::General, "VGene", "general", GeneralDomain, {"CmdChoixGeneral", 715, 0, 0, 0}},
        {Id::Reinforcement, "VArm", "reinforcement", ReinforcementDomain, {"CmdChoixArm", 453, 0, 1, 1}},
        {Id::Prefab, "VPrefa", "prefab", PrefabDomain, {"CmdChoixPrefa", 1934, 1, 1, 3, true}},
        {Id::DoRizo, "VRipa", "dorizo", DoRizoDomain, {"CmdChoixRipa", 714, 2, 0, 7}},
        {Id::Mesh, "VTreil", "mesh", MeshDomain, {"CmdChoixTreil", 688, 2, 1, 2}},
        {Id::Steel, "VMetal", "steel", SteelDomain, {"CmdChoixMetal", 711, 0, 2, 4}},
        {Id::Maps, "VMaps", "maps", MapsDomain, {}},
    };
}

} // namespace

const QList<DomainEntry> &Catalogue()
{
    // A function-local static: the lambda runs once, on the first call, and later calls return the
    // same list.
    static const QList<DomainEntry> all = [] {
        QList<DomainEntry> list = entries();
        // A row out of DomainId's order would give one domain another's facts
        // (the catalogue test goes over every row).
        Q_ASSERT(list.size() == kDomainCount);
        for (qsizetype i = 0; i < list.size(); ++i)
            Q_ASSERT(int(list[i].id) == i);
        return list;
    }();
    return all;
}

const DomainEntry &CatalogueEntry(DomainId id)
{
    // There is no bounds check; this relies on the order asserted above, so DomainId::Steel (5)
    // reads row 5.
    return Catalogue()[int(id)];
}

const DomainEntry *FindDomain(const QString &nameOrKeyword)
{
    // "STEEL" and "vmetal" both find the Steel row; the pointer returned is into the static list,
    // so it stays valid for the whole run.
    for (const DomainEntry &domain : Catalogue()) {
        if (domain.cliName.compare(nameOrKeyword, Qt::CaseInsensitive) == 0
            || domain.keyword.compare(nameOrKeyword, Qt::CaseInsensitive) == 0)
            return &domain;
    }
    return nullptr;
}
