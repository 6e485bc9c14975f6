#pragma once

#include "store/Domain.h"

// General settings: section Var_gene of var.ini, file VAR_GENE.LSP. Also holds
// the process's language code (x_lang).
const DomainDef &GeneralDomain();

using VarGene = DomainValues;

// Reads the General values and makes their x_lang the process's language code.
VarGene LoadVarGene(MainModule &m);

// Writes VAR_GENE.LSP and the Var_Gene section from what the dialog shows.
Outcome SaveVarGene(const MainModule &m, DomainState &state);
