#pragma once

#include "store/Domain.h"

// The Maps function: section Var_maps of var.ini, file VAR_MAPS.LSP.
const DomainDef &MapsDomain();
