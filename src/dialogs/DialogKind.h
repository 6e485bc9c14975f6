#pragma once

#include "domains/catalogue/DomainId.h"

#include <optional>

// The program's dialogs, one instance of each at most: one per domain of the
// catalogue, numbered as its DomainId, then the main menu and About.
enum class DialogKind {
#define VELMOR_DIALOG_KIND(name) name = int(DomainId::name),
    VELMOR_FOR_EACH_DOMAIN(VELMOR_DIALOG_KIND)
#undef VELMOR_DIALOG_KIND
    Menu = kDomainCount, // CChoixForm
    About                // CAboutForm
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
