#pragma once

#include "store/Domain.h"

// The Maps function: section Var_maps of var.ini, file VAR_MAPS.LSP.
const DomainDef &MapsDomain();

using VarMaps = DomainValues;
VarMaps LoadVarMaps(const MainModule &m);
Outcome SaveVarMaps(const MainModule &m, DomainState &state);
