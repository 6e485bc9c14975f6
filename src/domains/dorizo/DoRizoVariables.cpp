#include "domains/dorizo/DoRizoVariables.h"

#include "domains/prefab/PrefabVariables.h"
#include "store/DomainTable.h"

using namespace table;

// The twin of the Prefab table, under xr_ keys, with a block type in place of
// the brand.
static QList<VarDef> ripaVars()
{
    // Only "RIPAD" exactly is the slab block; anything else, the empty default
    // included, is the waiting-bar block.
    QList<VarDef> vars{
        ChoiceVar("bloc_ty_ri", "", ChoiceMatch::Text,
                  {{"RIPAD", "(setq bloc_ty_ri \"RIPAD\") ;Style de Do-rizo - bloc dalle", "Image1", 2945},
                   {"RIPAA", "(setq bloc_ty_ri \"RIPAA\") ;Style de Do-rizo - bloc attente", "Image2", 2946}},
                  1),
        pastille::InsertFactor("fact_ins_past_r"),
    };
    vars << pastille::ArrowRows("xr_");
    // Shown but never editable: written back as it was read.
    VarDef blockColour = TextVar("xr_color_bl", "2", LispForm::Plain, ") ;Couleur du bloc", {"Text9", 861}, Number("2"));
    blockColour.editable = false;
    vars << blockColour;
    vars << pastille::ConnectionRows("xr_");
    vars << pastille::CommentsRow("lst_comm_r");
    return vars;
}

const DomainDef &DoRizoDomain()
{
    static const DomainDef def{
        QStringLiteral("Do-Rizo"),
        QStringLiteral("Var_ripa"),
        QStringLiteral("Var_Ripa"),
        QStringLiteral("VAR_RIPA.LSP"),
        ripaVars(),
        {},
    };
    return def;
}
