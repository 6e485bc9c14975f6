#pragma once

// The domains, in the main menu's order (Maps last). X(Name) for each: the
// one spelling of the set of domains that enums are made from. A domain's
// other facts are its row in Catalogue.cpp.
#define VELMOR_FOR_EACH_DOMAIN(X) X(General) X(Reinforcement) X(Prefab) X(DoRizo) X(Mesh) X(Steel) X(Maps)

enum class DomainId {
#define VELMOR_DOMAIN_ID(name) name,
    VELMOR_FOR_EACH_DOMAIN(VELMOR_DOMAIN_ID)
#undef VELMOR_DOMAIN_ID
};

#define VELMOR_DOMAIN_ONE(name) +1
inline constexpr int kDomainCount = 0 VELMOR_FOR_EACH_DOMAIN(VELMOR_DOMAIN_ONE);
#undef VELMOR_DOMAIN_ONE
