#include "cli/CliDomains.h"

#include "domains/general/GeneralVariables.h"
#include "domains/maps/MapsVariables.h"
#include "domains/mesh/MeshVariables.h"
#include "domains/prefab/PrefabVariables.h"
#include "domains/reinforcement/ReinforcementVariables.h"
#include "domains/ripa/RipaVariables.h"
#include "domains/steel/SteelVariables.h"

const QList<CliDomain> &CliDomains()
{
    static const QList<CliDomain> domains{
        {QStringLiteral("general"), QStringLiteral("VGene"), GeneDomain},
        {QStringLiteral("reinforcement"), QStringLiteral("VArm"), ArmDomain},
        {QStringLiteral("prefab"), QStringLiteral("VPrefa"), PrefaDomain},
        {QStringLiteral("dorizo"), QStringLiteral("VRipa"), RipaDomain},
        {QStringLiteral("mesh"), QStringLiteral("VTreil"), TreilDomain},
        {QStringLiteral("steel"), QStringLiteral("VMetal"), MetalDomain},
        {QStringLiteral("maps"), QStringLiteral("VMaps"), MapsDomain},
    };
    return domains;
}

const CliDomain *FindCliDomain(const QString &nameOrKeyword)
{
    for (const CliDomain &domain : CliDomains()) {
        if (domain.name.compare(nameOrKeyword, Qt::CaseInsensitive) == 0
            || domain.keyword.compare(nameOrKeyword, Qt::CaseInsensitive) == 0)
            return &domain;
    }
    return nullptr;
}
