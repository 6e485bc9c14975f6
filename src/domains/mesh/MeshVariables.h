#pragma once

#include "store/Domain.h"

// Welded-mesh sheets: section Var_treil of var.ini, file VAR_TREI.LSP.
const DomainDef &MeshDomain();
