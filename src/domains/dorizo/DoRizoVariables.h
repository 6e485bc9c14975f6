#pragma once

#include "store/Domain.h"

// Do-Rizo elements: section Var_ripa of var.ini, file VAR_RIPA.LSP.
const DomainDef &DoRizoDomain();
