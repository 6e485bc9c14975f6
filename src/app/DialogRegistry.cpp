#include "app/DialogRegistry.h"

#include "app/CAboutForm.h"
#include "app/CChoixForm.h"
#include "dialogs/Navigator.h"
#include "domains/reinforcement/CArmatureForm.h"
#include "domains/general/CGeneralForm.h"
#include "domains/prefab/CPrefaForm.h"
#include "domains/dorizo/CRipaForm.h"
#include "domains/maps/CMapsForm.h"
#include "domains/mesh/CTreillisForm.h"
#include "domains/steel/CMetalForm.h"

// One line per dialog: every keyword and every menu button opens its dialog.
void RegisterDialogs(Navigator &navigator)
{
    navigator.add(DialogKind::Menu, [](Session &s) { return new CChoixForm(s); });
    navigator.add(DialogKind::About, [](Session &s) { return new CAboutForm(s); });
    navigator.add(DialogKind::Reinforcement, [](Session &s) { return new CArmatureForm(s); });
    navigator.add(DialogKind::General, [](Session &s) { return new CGeneralForm(s); });
    navigator.add(DialogKind::Steel, [](Session &s) { return new CMetalForm(s); });
    navigator.add(DialogKind::Prefab, [](Session &s) { return new CPrefaForm(s); });
    navigator.add(DialogKind::DoRizo, [](Session &s) { return new CRipaForm(s); });
    navigator.add(DialogKind::Mesh, [](Session &s) { return new CTreillisForm(s); });
    navigator.add(DialogKind::Maps, [](Session &s) { return new CMapsForm(s); });
}
