#pragma once

#include "store/Domain.h"

// Welded-mesh sheets: section Var_treil of var.ini, file VAR_TREI.LSP.
const DomainDef &MeshDomain();

using VarTreil = DomainValues;
VarTreil LoadVarTreil(const MainModule &m);
Outcome SaveVarTreil(const MainModule &m, DomainState &state);
