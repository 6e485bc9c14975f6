/*
 * Builds the Prefab domain's variable rows, and keeps the row sets both pastille dialogs share in
 * namespace pastille. ArrowRows and ConnectionRows take a key prefix, while InsertFactor and
 * CommentsRow take a whole key. Their controls, Text1 to Text8 and LstModif1, are the widgets
 * PastilleForm builds on its shared tabs. prefaVars adds the Prefab-only rows: the brand, the
 * number orientation, the block colour and the plan. PrefabDomain wraps the list in a definition
 * built once.
 */
#include "domains/prefab/PrefabVariables.h"

#include "store/SymbolStyles.h"
#include "store/DomainTable.h"

using namespace table;

namespace pastille {

// With the prefix "xf_", the rows are xf_typ_fl, xf_lg_fl and so on. The style key doubles as the
// symbol its options write.
QList<VarDef> ArrowRows(const QString &prefix)
{
    const QString style = prefix + "typ_fl";
    return {
        ChoiceVar(style, "6", ChoiceMatch::Number, ArrowStyleOptions(style, 3)),
        TextVar(prefix + "lg_fl", "3.5", LispForm::Plain, ") ;Longueur de la fléche", {"Text4", 2940}, Decimal("3.5")),
        TextVar(prefix + "la_fl", "1.2", LispForm::Plain, ") ;Largeur de la fléche", {"Text2", 2941}, Decimal("1.2")),
        TextVar(prefix + "la_bfl", "6", LispForm::Plain, ") ;Largeur de la marque fléche", {"Text3", 2942}, Decimal("6")),
        TextVar(prefix + "ep_bfl", "0", LispForm::Plain, ") ;Epaisseur de la marque fléche", {"Text1", 2943}, Decimal("0")),
        TextVar(prefix + "color_fl", "2", LispForm::Plain, ") ;Couleur de la fléche", {"Text5", 861}, Number("2")),
    };
}

// With the prefix "xf_", the style key is xf_typ_ra, again passed as the symbol of its options.
QList<VarDef> ConnectionRows(const QString &prefix)
{
    const QString style = prefix + "typ_ra";
    return {
        ChoiceVar(style, "2", ChoiceMatch::Number,
                  RoundStyleOptions(style, QStringLiteral("Style de raccord de la sortie des pastilles"), 9)),
        TextVar(prefix + "color_ra", "7", LispForm::Plain, ") ;Couleur du raccord de la sortie des pastilles", {"Text7", 861},
                Number("7")),
        TextVar(prefix + "la_ra", "2", LispForm::Plain, ") ;Largeur du raccord de la sortie des pastilles", {"Text6", 2944},
                Decimal("2")),
    };
}

VarDef InsertFactor(const QString &key)
{
    return TextVar(key, "1", LispForm::Plain, ") ;Facteur d'insertion du bloc de la pastille", {"Text8", 862}, Decimal("1"));
}

// The default list holds five comments, separated by semicolons.
VarDef CommentsRow(const QString &key)
{
    return ListVar(key, "Attentes;B. dalle;B. radier;Voir A-A;Extérieur", {"LstModif1", 367},
                   ";Liste des commantaires proposés");
}

} // namespace pastille

static QList<VarDef> prefaVars()
{
    // A brand name N becomes the option N, whose line is (setq ch_prefa "N") ;Utilise la marque N,
    // with the name quoted as text.
    auto brand = [](const QString &name, const QString &control, int caption) {
        return ChoiceOption{name, "(setq ch_prefa \"" + name + "\") ;Utilise la marque " + name, control, caption};
    };
    // The plan name's loaded default is empty; its field then shows its rule's "Prefa_".
    VarDef plan = TextVar("xf_lay_prefa", "", LispForm::Quoted,
                          ") ;Plan a utilisé pour la pose des préfabriqués", {"Text10", 656}, Text("Prefa_"));

    QList<VarDef> vars{
        // The default "FIRIPA" names no brand: the first option stays selected.
        ChoiceVar("ch_prefa", "FIRIPA", ChoiceMatch::Text,
                  {brand("EGCOTEC", "Option2", 1972), brand("EBEA", "Option3", 1973), brand("COMAX", "Option4", 1974)}, 0),
        // 0 is the origin; any other number turns the number upright.
        ChoiceVar("choi_mod_num_f", "0", ChoiceMatch::Number,
                  {{"0", "(setq choi_mod_num_f 0) ;Orientation du numéro de la pastille - Normale", "Image16", 854},
                   {"1", "(setq choi_mod_num_f 1) ;Orientation du numéro de la pastille - Verticale", "Image17", 853}},
                  1, kDefaultOption),
        pastille::InsertFactor("fact_ins_past_f"),
    };
    // The shared arrow rows follow the three rows above. The block colour and plan rows sit
    // between the arrow rows and the connection rows.
    vars << pastille::ArrowRows("xf_");
    vars << TextVar("xf_color_bl", "2", LispForm::Plain, ") ;Couleur du bloc", {"Text9", 1953}, Decimal("1"));
    vars << plan;
    vars << pastille::ConnectionRows("xf_");
    vars << pastille::CommentsRow("lst_comm_f");
    return vars;
}

const DomainDef &PrefabDomain()
{
    // Built from prefaVars on the first call only; later calls reuse it.
    static const DomainDef def{
        QStringLiteral("Prefab"),
        QStringLiteral("Var_prefa"),
        QStringLiteral("Var_Prefa"),
        QStringLiteral("Var_prefa.lsp"),
        prefaVars(),
        {},
    };
    return def;
}
