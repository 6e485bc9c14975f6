#pragma once

#include "store/Domain.h"

// General settings: section Var_gene of var.ini, file VAR_GENE.LSP. Also holds
// the process's language code (x_lang).
const DomainDef &GeneralDomain();

// Reads the current user's General values and makes their x_lang the
// process's language code: the one place start-up takes it from var.ini.
void LoadLanguageCode(MainModule &m);
