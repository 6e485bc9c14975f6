/*
 * Registers one factory per dialog kind with the navigator: the menu, About and the three domain
 * dialogs. Each lambda builds its form on the session the navigator passes in when it opens that
 * kind.
 */
#include "dialogs/DialogRegistry.h"

#include "dialogs/CAboutForm.h"
#include "dialogs/CChoixForm.h"
#include "dialogs/Navigator.h"
#include "domains/maps/CMapsForm.h"
#include "domains/mesh/CTreillisForm.h"
#include "domains/steel/CMetalForm.h"

// One line per dialog: every keyword and every menu button opens its dialog.
void RegisterDialogs(Navigator &navigator)
{
    navigator.add(DialogKind::Menu, [](Session &s) { return new CChoixForm(s); });
    navigator.add(DialogKind::About, [](Session &s) { return new CAboutForm(s); });
    navigator.add(DialogKind::Steel, [](Session &s) { return new CMetalForm(s); });
    navigator.add(DialogKind::Mesh, [](Session &s) { return new CTreillisForm(s); });
    navigator.add(DialogKind::Maps, [](Session &s) { return new CMapsForm(s); });
}
