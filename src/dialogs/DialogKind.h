#pragma once

#include "domains/catalogue/DomainId.h"

#include <optional>

// The program's dialogs, one instance of each at most: the main menu, About,
// then one per domain of the catalogue, numbered as its DomainId (the menu
// and About come first where the dialogs are gone over in order).
enum class DialogKind {
    Menu = -2, // CChoixForm
    About,     // CAboutForm
#define VELMOR_DIALOG_KIND(name) name = int(DomainId::name),
    VELMOR_FOR_EACH_DOMAIN(VELMOR_DIALOG_KIND)
#undef VELMOR_DIALOG_KIND
};

constexpr DialogKind DialogOf(DomainId domain)
{
    return DialogKind(int(domain));
}

// The domain a dialog edits; none for the menu and About.
constexpr std::optional<DomainId> DomainOf(DialogKind kind)
{
    if (int(kind) >= 0 && int(kind) < kDomainCount)
        return DomainId(int(kind));
    return std::nullopt;
}
