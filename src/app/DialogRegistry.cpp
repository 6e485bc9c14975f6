#include "app/DialogRegistry.h"

#include "app/CAboutForm.h"
#include "app/CChoixForm.h"
#include "dialogs/Navigator.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/dorizo/CRipaForm.h"
#include "domains/general/CGeneralForm.h"
#include "domains/maps/CMapsForm.h"
#include "domains/mesh/CTreillisForm.h"
#include "domains/prefab/CPrefaForm.h"
#include "domains/reinforcement/CArmatureForm.h"
#include "domains/steel/CMetalForm.h"

namespace {

// The dialog of each domain. No default: a domain of the catalogue without
// its dialog here fails to compile (-Wswitch, warnings being errors).
FormBase *domainDialog(DomainId domain, Session &s)
{
    switch (domain) {
    case DomainId::General:
        return new CGeneralForm(s);
    case DomainId::Reinforcement:
        return new CArmatureForm(s);
    case DomainId::Prefab:
        return new CPrefaForm(s);
    case DomainId::DoRizo:
        return new CRipaForm(s);
    case DomainId::Mesh:
        return new CTreillisForm(s);
    case DomainId::Steel:
        return new CMetalForm(s);
    case DomainId::Maps:
        return new CMapsForm(s);
    }
    return nullptr;
}

} // namespace

// Every keyword and every menu button opens its dialog.
void RegisterDialogs(Navigator &navigator)
{
    navigator.add(DialogKind::Menu, [](Session &s) { return new CChoixForm(s); });
    navigator.add(DialogKind::About, [](Session &s) { return new CAboutForm(s); });
    for (const DomainEntry &domain : Catalogue())
        navigator.add(DialogOf(domain.id), [id = domain.id](Session &s) { return domainDialog(id, s); });
}
