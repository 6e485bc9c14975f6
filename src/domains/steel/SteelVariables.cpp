/*
 * Builds, once, the table of the thirteen steel settings read from Var_metal and written to
 * VAR_MET.LSP. It holds one switch between one layer per element and a single layer. Then, for
 * each of four elements, it gives a layer name, a colour number and a line type. Each text entry
 * carries two caption numbers, row then column, which CMetalForm's fieldAt matches against its
 * headings to place the field in the grid. Because of that lookup, the order of the entries does
 * not decide their place. The switch has one caption and sits under the grid.
 */
#include "domains/steel/SteelVariables.h"

#include "store/DomainTable.h"

using namespace table;

// A function-local static: built on the first call, and the same object is returned afterwards.
const DomainDef &SteelDomain()
{
    // The last member is empty, since no steel default depends on the installation, unlike
    // ReinforcementDomain's InstallDefault.
    static const DomainDef def{
        QStringLiteral("Steel"),
        QStringLiteral("Var_metal"),
        QStringLiteral("Var_Metal"),
        QStringLiteral("VAR_MET.LSP"),
        {
            // Each field lies in the grid at its row heading (the element) and
            // its column heading (layer, colour, line type).
            FlagVar("xm_typ_layer", "1", {"Check1", 1418},
                    "(setq xm_typ_layer 0) ;Type de dessin du métal - une couche par élément",
                    "(setq xm_typ_layer 1) ;Type de dessin du métal - une couche unique"),
            TextVar("xm_lay_metal", "Metal_coupe", LispForm::Quoted, ") ;Nom de la couche du profilé", {"Text1", 1924, 1419}, Text("Metal_coupe")),
            TextVar("xm_lay_axes", "Metal_axes", LispForm::Quoted, ") ;Nom de la couche de l'axe", {"Text2", 717, 1419}, Text("Metal_axes")),
            TextVar("xm_lay_vu", "Metal_vu", LispForm::Quoted, ") ;Nom de la couche des traits vus", {"Text3", 1421, 1419}, Text("Metal_vu")),
            TextVar("xm_lay_cach", "Metal_cache", LispForm::Quoted, ") ;Nom de la couche des traits cachés", {"Text4", 1420, 1419}, Text("Metal_cache")),
            TextVar("xm_co_metal", "6", LispForm::Plain, ") ;Couleur de la couche du profilé", {"Text5", 1924, 785}, Number("6")),
            TextVar("xm_co_axes", "1", LispForm::Plain, ") ;Couleur de la couche de l'axe", {"Text6", 717, 785}, Number("1")),
            TextVar("xm_co_vu", "3", LispForm::Plain, ") ;Couleur de la couche des traits vus", {"Text7", 1421, 785}, Number("3")),
            TextVar("xm_co_cach", "7", LispForm::Plain, ") ;Couleur de la couche des traits cachés", {"Text8", 1420, 785}, Number("7")),
            TextVar("xm_tl_metal", "Continuous", LispForm::Quoted, ") ;Type de ligne de la couche du profilé", {"Text9", 1924, 1047}, Text("Continuous")),
            TextVar("xm_tl_axes", "Axes", LispForm::Quoted, ") ;Type de ligne de la couche de l'axe", {"Text10", 717, 1047}, Text("Axes")),
            TextVar("xm_tl_vu", "Continuous", LispForm::Quoted, ") ;Type de ligne de la couche des traits vus", {"Text11", 1421, 1047}, Text("Continuous")),
            TextVar("xm_tl_cach", "Cache", LispForm::Quoted, ") ;Type de ligne de la couche des traits cachés", {"Text12", 1420, 1047}, Text("Cache")),
        },
        {},
    };
    return def;
}
