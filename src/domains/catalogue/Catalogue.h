#pragma once

#include "domains/catalogue/DomainId.h"
#include "store/Domain.h"

#include <QList>
#include <QString>

// The one list of domains: what the dialogs, the command line, the main menu
// and the tests know of each. Anything that goes over every domain goes over
// Catalogue().

// The domain's button in the main menu (none when name is empty).
struct MenuButton
{
    const char *name = nullptr; // object name, "CmdChoixMetal"
    int label = 0;              // its caption's label number
    int row = 0;                // its cell in the menu's grid
    int column = 0;
    int tabPosition = 0; // where Tab reaches it: About is 5 and the exit 6
    bool mayWrap = false; // its caption may take two lines
};

struct DomainEntry
{
    DomainId id;
    QString keyword; // the add-on's keyword for its dialog, "VMetal"
    QString cliName; // the command line's name, "steel": also its folder under src/domains
    const DomainDef &(*table)();
    MenuButton menu;

    // The table: sections, LISP file and DomainDef::name, the English name for messages.
    const DomainDef &def() const { return table(); }
    // "Steel settings": the line of the dialog program's --help.
    QString helpText() const { return def().name + QStringLiteral(" settings"); }
};

// Every domain, in DomainId's order.
const QList<DomainEntry> &Catalogue();
const DomainEntry &CatalogueEntry(DomainId id);
inline const DomainDef &DomainDefOf(DomainId id) { return CatalogueEntry(id).def(); }

// The domain named by its command-line name or its dialog keyword, without
// regard to case; nullptr when none is.
const DomainEntry *FindDomain(const QString &nameOrKeyword);

// One loader and one saver for every domain.
template <DomainId id>
DomainValues LoadVar(const MainModule &m)
{
    return LoadDomain(m, DomainDefOf(id));
}

template <DomainId id>
Outcome SaveVar(const MainModule &m, const DomainState &state)
{
    return SaveDomain(m, DomainDefOf(id), state);
}

// The names the add-on's own code knows them by.
using VarGene = DomainValues;
using VarArm = DomainValues;
using VarPrefa = DomainValues;
using VarRipa = DomainValues;
using VarTreil = DomainValues;
using VarMetal = DomainValues;
using VarMaps = DomainValues;
inline constexpr auto LoadVarGene = &LoadVar<DomainId::General>;
inline constexpr auto LoadVarArm = &LoadVar<DomainId::Reinforcement>;
inline constexpr auto LoadVarPrefa = &LoadVar<DomainId::Prefab>;
inline constexpr auto LoadVarRipa = &LoadVar<DomainId::DoRizo>;
inline constexpr auto LoadVarTreil = &LoadVar<DomainId::Mesh>;
inline constexpr auto LoadVarMetal = &LoadVar<DomainId::Steel>;
inline constexpr auto LoadVarMaps = &LoadVar<DomainId::Maps>;
inline constexpr auto SaveVarGene = &SaveVar<DomainId::General>;
inline constexpr auto SaveVarArm = &SaveVar<DomainId::Reinforcement>;
inline constexpr auto SaveVarPrefa = &SaveVar<DomainId::Prefab>;
inline constexpr auto SaveVarRipa = &SaveVar<DomainId::DoRizo>;
inline constexpr auto SaveVarTreil = &SaveVar<DomainId::Mesh>;
inline constexpr auto SaveVarMetal = &SaveVar<DomainId::Steel>;
inline constexpr auto SaveVarMaps = &SaveVar<DomainId::Maps>;
