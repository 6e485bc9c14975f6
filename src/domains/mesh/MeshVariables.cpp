/*
 * Defines the Mesh domain as a table built once on first call: the number orientation choice,
 * three decimal fields, the mesh type, the layer and the dimension flag. The controls named in the
 * rows are the widgets CTreillisForm creates, which is how each field finds its value: Image1,
 * Image2, Text1 to Text3, Option11, Option12, Option3, Option4 and Check1. ch_artec appears in two
 * rows: one with no controls, and one bound to the Make page's two radio buttons.
 */
#include "domains/mesh/MeshVariables.h"

#include "store/DomainTable.h"

using namespace table;

// Builds one ch_artec option whose written line is its own setq followed by the comment. For
// example, meshType("8", c, "Option11", 975) gives the value "8" and the line "(setq ch_artec 8)
// ;c". Without a control and caption, as for types 0 to 7, the option names no control.
static ChoiceOption meshType(const QString &n, const QString &comment, const QString &control = {}, int caption = 0)
{
    return {n, "(setq ch_artec " + n + ") ;" + comment, control, caption};
}

const DomainDef &MeshDomain()
{
    // Built once; the returned reference stays valid for the rest of the program.
    static const DomainDef def{
        QStringLiteral("Mesh"),
        QStringLiteral("Var_treil"),
        QStringLiteral("Var_Treil"),
        QStringLiteral("VAR_TREI.LSP"),
        {
            // 0 is the origin; any other number turns the number.
            ChoiceVar("choi_mod_tnum", "0", ChoiceMatch::Number,
                      {{"0", "(setq choi_mod_tnum 0) ;Orientation du numéro de la pastille - Normale", "Image1", 854},
                       {"1", "(setq choi_mod_tnum 1) ;Orientation du numéro de la pastille - Horizontale", "Image2", 853}},
                      1, kDefaultOption),
            TextVar("rec_min_trans", "30", LispForm::Plain, ") ;Recouvrement minimum entre plaques transversalement",
                    {"Text1", 977}, Decimal("30")),
            TextVar("rec_min_long", "50", LispForm::Plain, ") ;Recouvrement minimum entre plaques longitudinalement",
                    {"Text2", 978}, Decimal("50")),
            TextVar("fact_ins_tpast", "1", LispForm::Plain, ") ;Facteur d'insertion du bloc de la pastille", {"Text3", 862},
                    Decimal("1")),
            // The mesh types 0 to 7 cannot be chosen any more: a stored one is
            // kept unseen and written back, before the line of the type chosen
            // in the dialog, which is the one that counts.
            ChoiceVar("ch_artec", "5", ChoiceMatch::Text,
                      {meshType("0", "Utilise le type Artec standard"), meshType("1", "Utilise le type Artec plus"),
                       meshType("2", "Utilise le type Forwa"), meshType("3", "Utilise le type Bimatte"),
                       meshType("4", "Utilise le type Static"), meshType("5", "Utilise le type Artec 500"),
                       meshType("6", "Utilise le type Topar-M"), meshType("7", "Utilise le type ATM")},
                      kNoOption),
            ChoiceVar("ch_artec", "5", ChoiceMatch::Text,
                      {meshType("8", "Utilise le type Artec 500", "Option11", 975),
                       meshType("9", "Utilise les anciennes versions", "Option12", 2150)},
                      0),
            ChoiceVar("layere", "Inf", ChoiceMatch::TextNoCase,
                      {{"Inf", "(setq layere \"Inf\") ;Nappe de treillis choisie pour le pose des plaques", "Option3", 823},
                       {"Sup", "(setq layere \"Sup\") ;Nappe de treillis choisie pour le pose des plaques", "Option4", 822}},
                      1),
            FlagVar("cotat_tr", "1", {"Check1", 976}, "(setq cotat_tr 0) ;Cotation entre plaque - Inactive",
                    "(setq cotat_tr 1) ;Cotation entre plaque - Active"),
        },
        {},
    };
    return def;
}
