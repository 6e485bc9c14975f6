#pragma once

// Every domain's table, for the tools and tests that go over all of them.

#include "domains/catalogue/Catalogue.h"

#include <QList>

namespace testsupport {

inline const QList<const DomainDef *> &AllDomains()
{
    static const QList<const DomainDef *> all = [] {
        QList<const DomainDef *> defs;
        for (const DomainEntry &domain : Catalogue())
            defs << &domain.def();
        return defs;
    }();
    return all;
}

// The domain of that name (DomainDef::name, without regard to case), or null.
inline const DomainDef *DomainNamed(const QString &name)
{
    for (const DomainDef *def : AllDomains()) {
        if (def->name.compare(name, Qt::CaseInsensitive) == 0)
            return def;
    }
    return nullptr;
}

// The first entry field of a domain that takes any number as typed: where the
// tests that save many times put a value of their own.
inline qsizetype FirstFreeField(const DomainDef &def)
{
    for (qsizetype i = 0; i < def.vars.size(); ++i) {
        const VarDef &var = def.vars[i];
        if (var.kind == VarKind::Text && var.textChoices.isEmpty() && var.editable && var.saved)
            return i;
    }
    return -1;
}

} // namespace testsupport
