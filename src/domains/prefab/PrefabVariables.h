#pragma once

#include "store/Domain.h"

// Prefabricated reinforcement: section Var_prefa of var.ini, file Var_prefa.lsp.
const DomainDef &PrefabDomain();

// Rows that the Do-Rizo and Maps tables share with this one: they draw the
// same field arrows and the same connections at the disc's outlet.
namespace pastille {

// prefix + typ_fl, lg_fl, la_fl, la_bfl, ep_bfl, color_fl: style and sizes of
// the field arrows, on the pictures Image3 to Image8 and the fields Text1 to Text5.
QList<VarDef> ArrowRows(const QString &prefix);

// prefix + typ_ra, color_ra, la_ra: the connection at the disc's outlet, on the
// pictures Image9 to Image11 and the fields Text7 and Text6.
QList<VarDef> ConnectionRows(const QString &prefix);

// The insertion factor of the disc's block, on Text8.
VarDef InsertFactor(const QString &key);

// The row of the proposed comments, on the combo box LstModif1.
VarDef CommentsRow(const QString &key);

} // namespace pastille
