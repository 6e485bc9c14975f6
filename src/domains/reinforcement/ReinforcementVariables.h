#pragma once

#include "store/Domain.h"

// Reinforcement: section Var_arm of var.ini, file VAR_ARM.LSP. The table also
// carries Path_barre, which is read (default: the installation's Barres
// folder) but never written, so a stored value stays as it is.
const DomainDef &ReinforcementDomain();
