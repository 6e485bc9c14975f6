/*
 * Defines the Maps domain as one table built on first use, naming its section and LSP file and
 * holding the variable rows. Each row binds a key and its default to a control, a rule and the
 * line written after it. Four maps_ rows go through value with no symbol, and one is written
 * quoted. Seven xm_ rows carry their x_ symbols. The two choice rows take their options from the
 * shared arrow and round style lists, also under x_ names.
 */
#include "domains/maps/MapsVariables.h"

#include "store/SymbolStyles.h"
#include "store/DomainTable.h"

using namespace table;

// The arrow and attachment settings are kept under xm_ keys but written with
// the add-on's x_ symbols, which the Reinforcement file also sets.
static VarDef value(const QString &key, const QString &defaultValue, const QString &symbol, const QString &suffix,
                    const Bound &control, const FieldRule &rule)
{
    // Every row made here is written unquoted (LispForm::Plain). The only change from TextVar's
    // own argument order is that the symbol moves to the last place.
    return TextVar(key, defaultValue, LispForm::Plain, suffix, control, rule, symbol);
}

const DomainDef &MapsDomain()
{
    // A function-local static: it is built once on the first call, and every call returns that
    // same object.
    static const DomainDef def{
        QStringLiteral("Maps"),
        QStringLiteral("Var_maps"),
        QStringLiteral("Var_Maps"),
        QStringLiteral("VAR_MAPS.LSP"),
        {
            value("ep_poly_maps", "1.5", {}, ") ;Epaisseur de la ligne de définition des éléments", {"Text1", 1288},
                  Decimal("1.5")),
            value("maps_color_barre", "3", {}, ") ;Couleur de la barre d'armature", {"Text2", 1287}, Bounded("3", 256, "255")),
            // Loaded as "CACHE", but an emptied field becomes "Cache".
            TextVar("maps_tl_sup", "CACHE", LispForm::Quoted, ") ;Type de ligne nappe sup", {"Text3", 857}, Text("Cache")),
            value("maps_color_champ", "7", {}, ") ;Couleur du champ", {"Text4", 1286}, Bounded("7", 256, "255")),
            value("maps_color_recou", "1", {}, ") ;Couleur des zones de recouvrements", {"Text5", 1285},
                  Bounded("1", 256, "255")),
            value("xm_ep_bfl", "0", "x_ep_bfl", ") ;Epaisseur de la marque de la fléche", {"Text6", 2943}, Decimal("0")),
            value("xm_la_fl", "4", "x_la_fl", ") ;Largeur de la fléche", {"Text7", 2941}, Decimal("4")),
            value("xm_la_bfl", "6", "x_la_bfl", ") ;Largeur de la marque d'arrêt", {"Text8", 2942}, Decimal("6")),
            value("xm_lg_fl", "6", "x_lg_fl", ") ;Longueur de la fléche", {"Text9", 2940}, Decimal("6")),
            value("xm_color_fl", "3", "x_color_fl", ") ;Couleur de la fléche", {"Text10", 861}, Bounded("3", 256, "255")),
            value("xm_la_ac", "6", "x_la_ac", ") ;Largeur de l'attache", {"Text11", 2960}, Decimal("6")),
            value("xm_color_ac", "6", "x_color_ac", ") ;Couleur de l'attache", {"Text12", 861}, Bounded("6", 256, "255")),
            ChoiceVar("xm_typ_fl", "1", ChoiceMatch::Number, ArrowStyleOptions("x_typ_fl", 1)),
            ChoiceVar("xm_typ_ac", "1", ChoiceMatch::Number,
                      RoundStyleOptions("x_typ_ac", QStringLiteral("Style d'accrochage"), 7)),
        },
        {},
    };
    return def;
}
