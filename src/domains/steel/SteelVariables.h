#pragma once

#include "store/Domain.h"

// Steel profiles: section Var_metal of var.ini, file VAR_MET.LSP.
const DomainDef &SteelDomain();
