/*
 * Holds the fixed table of the seven domains the command line knows, each pairing a lower-case
 * name and a dialog keyword with the function that returns its definition, and finds one by either
 * word.
 */
#include "cli/CliDomains.h"

#include "domains/general/GeneralVariables.h"
#include "domains/maps/MapsVariables.h"
#include "domains/mesh/MeshVariables.h"
#include "domains/prefab/PrefabVariables.h"
#include "domains/reinforcement/ReinforcementVariables.h"
#include "domains/dorizo/DoRizoVariables.h"
#include "domains/steel/SteelVariables.h"

const QList<CliDomain> &CliDomains()
{
    // Built once on the first call and kept for the program's life, so FindCliDomain can hand out
    // pointers into it.
    static const QList<CliDomain> domains{
        {QStringLiteral("general"), QStringLiteral("VGene"), GeneralDomain},
        {QStringLiteral("reinforcement"), QStringLiteral("VArm"), ReinforcementDomain},
        {QStringLiteral("prefab"), QStringLiteral("VPrefa"), PrefabDomain},
        {QStringLiteral("dorizo"), QStringLiteral("VRipa"), DoRizoDomain},
        {QStringLiteral("mesh"), QStringLiteral("VTreil"), MeshDomain},
        {QStringLiteral("steel"), QStringLiteral("VMetal"), SteelDomain},
        {QStringLiteral("maps"), QStringLiteral("VMaps"), MapsDomain},
    };
    return domains;
}

const CliDomain *FindCliDomain(const QString &nameOrKeyword)
{
    for (const CliDomain &domain : CliDomains()) {
        // Name and keyword are both matched without regard to case, so "STEEL" and "vmetal" both
        // find the steel entry; the first match in table order wins.
        if (domain.name.compare(nameOrKeyword, Qt::CaseInsensitive) == 0
            || domain.keyword.compare(nameOrKeyword, Qt::CaseInsensitive) == 0)
            return &domain;
    }
    return nullptr;
}
