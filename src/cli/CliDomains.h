#pragma once

#include "store/Domain.h"

#include <QList>
#include <QString>

// The seven domains as the command line names them.
struct CliDomain
{
    QString name;    // "steel"
    QString keyword; // the add-on's keyword for its dialog, "VMetal"
    const DomainDef &(*def)();
};

// In the order of the main menu's domains, Maps last.
const QList<CliDomain> &CliDomains();

// The domain named by its name or its dialog keyword, without regard to
// case; nullptr when none is.
const CliDomain *FindCliDomain(const QString &nameOrKeyword);
