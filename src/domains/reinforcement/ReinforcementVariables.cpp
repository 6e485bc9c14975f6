/*
 * Builds, on first use, the one table that describes every reinforcement setting, and hands that
 * same table to each caller. Each entry names the key read from the Var_arm section and its
 * default. It also gives the text written for it into VAR_ARM.LSP and the dialog control and
 * caption number that show it. Entry fields also carry a rule that their text must meet. The
 * helpers above the function adjust entries made by the shared builders of DomainTable.h.
 * InstallDefault supplies the one default that depends on where the program is installed, read
 * from the MainModule at run time.
 */
#include "domains/reinforcement/ReinforcementVariables.h"

#include "store/SymbolStyles.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"
#include "store/DomainTable.h"

using namespace table;

namespace {

// The one spelling of the key, shared by PathBarre, which reads with it, and by InstallDefault,
// which compares against it. If the two spellings differed, Path_barre would be read with no
// installation-based default.
constexpr QLatin1String kPathBarre("Path_barre");

// Colour fields whose upper bound is 255: above it they fall back to their own
// default, as the other colour fields bounded at 255 do.
FieldRule ColourTo255(const QString &d)
{
    // The default d is passed as both the first and the third argument. By the rule stated above,
    // a colour over 255 typed into x_color_miniat, for example 300, gives back that field's own
    // default "3".
    return Bounded(d, 255, d);
}

// Rule for the colour fields bounded at 256 rather than 255. The third argument is the fixed text
// "255" instead of the field's own default. It is used by x_color_chtxt_arm, x_color_fl,
// x_color_ma, x_color_ac and x_color_ra. The two recall-line colours and the miniature colour use
// ColourTo255 instead.
FieldRule ColourTo256(const QString &d)
{
    return Bounded(d, 256, QStringLiteral("255"));
}

// Takes the entry by value and returns the copy with only editable cleared. The saved flag keeps
// whatever the builder gave it, whereas PathBarre clears editable and saved separately. The two
// entries wrapped here, x_color_rapfl and x_color_rapma, both show caption 835.
VarDef ReadOnly(VarDef var)
{
    var.editable = false;
    return var;
}

// Read with the others so that the record is complete; the dialog neither
// shows nor writes it.
VarDef PathBarre()
{
    // Built member by member rather than through TextVar. Only kind, readKey, form and the two
    // flags are set, so control, caption and rule keep VarDef's defaults.
    VarDef v;
    v.kind = VarKind::Text;
    v.readKey = kPathBarre;
    v.form = LispForm::Path;
    v.editable = false;
    // Together with editable above, this is what keeps Path_barre out of the file, so a value
    // stored in var.ini stays as it was read.
    v.saved = false;
    return v;
}

// Passed as the DomainDef's last member and called with the main module and one entry. It yields a
// value only for Path_barre: the installation path, then PathSeparator(), then Barres. With an
// install path of D:\App and a backslash separator, the default is D:\App\Barres.
QString InstallDefault(const MainModule &m, const VarDef &var)
{
    // Any other entry gets an empty QString here; those entries carry their defaults as the second
    // argument of their builder.
    if (var.readKey != kPathBarre)
        return {};
    return m.m_sInstallPath + PathSeparator() + QStringLiteral("Barres");
}

} // namespace

// The function-local static is built on the first call, an initialisation C++ makes thread-safe.
// Every later call returns a reference to that same object.
const DomainDef &ReinforcementDomain()
{
    // The entries follow the numbering of the group comments, 1 to 64, with Path_barre appended
    // after them without a control. Several entry fields carry a three-number brace pair, such as
    // Text12 with 387 and 2912. Others give only a control name, such as Text11 and Text30, with
    // no caption number.
    static const DomainDef def{
        QStringLiteral("Reinforcement"),
        QStringLiteral("Var_arm"),
        QStringLiteral("Var_Arm"),
        QStringLiteral("VAR_ARM.LSP"),
        {
            // 1 to 5: option groups and the orientation selector.
            ChoiceVar("alpha_napbar", "1", ChoiceMatch::Number,
                      {{"1", "(setq alpha_napbar 1) ;0 arabe  1 romain", "Option5", 826},
                       {"0", "(setq alpha_napbar 0) ;0 arabe  1 romain", "Option6", 827}},
                      1, 1),
            ChoiceVar("laye", "Inf", ChoiceMatch::TextNoCase,
                      {{"Inf", "(setq laye \"Inf\") ;Nappe d'armature choisie pour le pose des barres", "Option21", 823},
                       {"Sup", "(setq laye \"Sup\") ;Nappe d'armature choisie pour le pose des barres", "Option22", 822}},
                      1),
            ChoiceVar("deslim", "Actif", ChoiceMatch::FirstTwoNoCase,
                      {{"Actif", "(setq deslim \"Actif\") ;Type de limites pour la sortie des pastilles", "Option1", 851},
                       {"Inactif", "(setq deslim \"Inactif\") ;Type de limites pour la sortie des pastilles", "Option2", 852}},
                      kNoOption),
            ChoiceVar("x_empl_bchamp", "P", ChoiceMatch::Text,
                      {{"P", "(setq x_empl_bchamp \"P\") ;Emplacement barre champ biais - petit", "Option12"},
                       {"M", "(setq x_empl_bchamp \"M\") ;Emplacement barre champ biais - milieu", "Option13"},
                       {"G", "(setq x_empl_bchamp \"G\") ;Emplacement barre champ biais - grand", "Option14"}},
                      0),
            ChoiceVar("choi_mod_num", "0", ChoiceMatch::Number,
                      {{"0", "(setq choi_mod_num 0) ;Orientation du numéro de la pastille - Normale", "Image16", 854},
                       {"1", "(setq choi_mod_num 1) ;Orientation du numéro de la pastille - Verticale", "Image17", 853}},
                      1, kDefaultOption),

            // 6 to 13: entry fields of tabs Pastille and Général.
            TextVar("x_ec_def", "20", LispForm::Quoted, ") ;Ecartement par défaut", {"Text1", 839}, Decimal("20")),
            TextVar("x_max_cara_a", "99", LispForm::Quoted, ") ;Nom maximum de caractère avant compression", {"Text41", 2013}, Decimal("99")),
            TextVar("x_di_def", "10", LispForm::Quoted, ") ;Diamètre par défaut", {"Text27", 848}, PointFallback("10")),
            TextVar("x_di_pt", "3", LispForm::Quoted, ") ;Facteur de la barre en coupe", {"Text40", 1955}, PointFallback("3")),
            TextVar("fact_ins_past", "1", LispForm::Plain, ") ;Facteur d'insertion du bloc de la pastille", {"Text22", 862}, Decimal("1")),
            TextVar("val_trich", "1", LispForm::Plain, ") ;Valeur de triche pour le dessin des barres", {"Text23", 849}, Signed("1")),
            TextVar("epai_dalle", "20", LispForm::Plain, ") ; Epaisseur de la dalle", {"Text2", 844}, Signed("20")),
            TextVar("enrob_arm", "2.5", LispForm::Plain, ") ;Enrobage des armatures", {"Text3", 845}, Signed("2.5")),

            // 14 to 24: check boxes and the bar-list option groups.
            FlagVar("arond_arm", "1", {"Check7", 847},
                    "(setq arond_arm 0) ;Dessin de l'arrondi de la barre - Inactif",
                    "(setq arond_arm 1) ;Dessin de l'arrondi de la barre - Actif"),
            FlagVar("x_ded_enrob", "1", {"Check6", 382},
                    "(setq x_ded_enrob 0) ;Déduction des enrobages - Inactif",
                    "(setq x_ded_enrob 1) ;Déduction des enrobages - Actif"),
            FlagVar("sor_rem_lst", "0", {"Check5", 812},
                    "(setq sor_rem_lst 0) ;Sortie des remarques dans la liste de fers - Inactif",
                    "(setq sor_rem_lst 1) ;Sortie des remarques dans la liste de fers - Actif"),
            FlagVar("x_InversImprimLst", "0", {"Check8", 2974},
                    "(setq x_InversImprimLst 0) ;Inversion de la sortie de la liste de fers lors de l'impression - Inactif",
                    "(setq x_InversImprimLst 1) ;Inversion de la sortie de la liste de fers lors de l'impression - Actif"),
            FlagVar("x_ent_rect", "0", {"Check9", 1886},
                    "(setq x_ent_rect 0) ;Suppression du cadre lors de la pose par champ - Inactif",
                    "(setq x_ent_rect 1) ;Suppression du cadre lors de la pose par champ - Actif"),
            ChoiceVar("margepageslistefers", "15", ChoiceMatch::Number,
                      {{"15", "(setq margepageslistefers 15) ;Marge en mm de la liste de fers", "Option3"},
                       {"20", "(setq margepageslistefers 20) ;Marge en mm de la liste de fers", "Option4"}},
                      kNoOption, kNoOption),
            ChoiceVar("x_aff_arc", "0", ChoiceMatch::Text,
                      {{"0", "(setq x_aff_arc 0) ;Reprèsentation shéma arrondi dans liste fers rayon + angle en degrés", "Option9", 1840},
                       {"1", "(setq x_aff_arc 1) ;Reprèsentation shéma arrondi dans liste fers rayon + angle en grades", "Option10", 1841},
                       {"2", "(setq x_aff_arc 2) ;Reprèsentation shéma arrondi dans liste fers rayon + lg de l'arc", "Option11", 1842}},
                      0),
            FlagVar("x_rech_nopos", "1", {"Check2", 813},
                    "(setq x_rech_nopos 0) ;Recherche automatique des positions identiques lors de la pose de la barre",
                    "(setq x_rech_nopos 1) ;Recherche automatique des positions identiques lors de la pose de la barre"),
            FlagVar("aff_rep_barre", "0", {"Check3", 820},
                    "(setq aff_rep_barre 0) ;N'afiche pas le nombre de répétition à côté de la pastille",
                    "(setq aff_rep_barre 1) ;Afiche le nombre de répétition à côté de la pastille"),
            FlagVar("aff_nappe_barre", "0", {"Check4", 824},
                    "(setq aff_nappe_barre 0) ;N'affiche pas la nappe à coté de la pastille",
                    "(setq aff_nappe_barre 1) ;Affiche la nappe à coté de la pastille"),
            FlagVar("x_trich_bar", "1", {"Check1", 384},
                    "(setq x_trich_bar 0) ;Dessin de la barre sans facteur de triche",
                    "(setq x_trich_bar 1) ;Dessin de la barre avec facteur de triche"),

            // 25 to 31: tab Champ.
            TextVar("x_color_arm", "2", LispForm::Plain, ") ;Couleur de la barre d'armature en plan", {"Text4", 859}, Number("2")),
            TextVar("x_color_pt", "3", LispForm::Plain, ") ;Couleur de la barre d'armature en coupe", {"Text28", 855}, Number("3")),
            TextVar("x_lay_arm_inf", "ARMINF", LispForm::Quoted, ") ;Plan a utilisé pour la nappe inférieur", {"Text5", 860}, Text("ARMINF")),
            TextVar("x_lay_arm_sup", "ARMSUP", LispForm::Quoted, ") ;Plan a utilisé pour la nappe aupérieur", {"Text6", 858}, Text("ARMSUP")),
            TextVar("x_tl_arm_sup", "CACHE", LispForm::Quoted, ") ;Type de ligne a utilisé pour la nappe supérieur", {"Text7", 857}, Text("CACHE")),
            TextVar("x_color_chtxt_arm", "1", LispForm::Plain, ") ;Couleur du texte des informations dans les champs de pose", {"Text8", 777}, ColourTo256("1")),
            [] {
                // Built inside an immediately invoked lambda because TextVar takes no list of
                // choices, and the brace list needs a finished VarDef. std::nullopt gives this
                // combo no text rule; its choices are the list set next.
                VarDef v = TextVar("x_style_chtxt_arm", "Gc2", LispForm::Quoted,
                                   ") ;Style de texte des informations dans les champs de pose", {"Combo1", 842}, std::nullopt);
                // Eight style names for Combo1; the default Gc2 given above is among them.
                v.textChoices = QStringList{"Gc1", "Gc2", "Gc3", "Gc4", "Gc5", "Gc7", "Gc10", "Gc15"};
                return v;
            }(),

            // 32 to 41: tab Flèche, then the colours of tabs Marque and Champ.
            ChoiceVar("x_typ_fl", "3", ChoiceMatch::Number, ArrowStyleOptions("x_typ_fl", 1)),
            TextVar("x_lg_fl", "4", LispForm::Plain, ") ;Longueur de la fléche", {"Text12", 387, 2912}, Decimal("4")),
            TextVar("x_la_fl", "1.5", LispForm::Plain, ") ;Largeur de la fléche", {"Text10", 387, 2913}, Decimal("1.5")),
            TextVar("x_la_bfl", "6", LispForm::Plain, ") ;Largeur de la marque fléche", "Text11", Decimal("6")),
            TextVar("x_ep_bfl", "0", LispForm::Plain, ") ;Epaisseur de la marque fléche", "Text9", Decimal("0")),
            TextVar("x_color_fl", "2", LispForm::Plain, ") ;Couleur de la fléche", {"Text13", 837}, ColourTo256("2")),
            ReadOnly(TextVar("x_color_rapfl", "7", LispForm::Plain, ") ;Couleur ligne de rappel pour flèche", {"Text24", 835}, ColourTo255("7"))),
            TextVar("x_color_ma", "3", LispForm::Plain, ") ;Couleur du bâton", {"Text17", 836}, ColourTo256("3")),
            ReadOnly(TextVar("x_color_rapma", "7", LispForm::Plain, ") ;Couleur ligne de rappel pour marque", {"Text25", 835}, ColourTo255("7"))),
            TextVar("x_color_miniat", "3", LispForm::Plain, ") ;couleur pour le dessin des barres en miniature", {"Text26", 856}, ColourTo255("3")),

            // 42 to 45: tab Marque; its values run from right to left.
            ChoiceVar("x_typ_ma", "3", ChoiceMatch::Number,
                      {{"3", "(setq x_typ_ma 3) ;Style du bâton - avec barre", "Image7"},
                       {"2", "(setq x_typ_ma 2) ;Style du bâton - avec rond vide", "Image8"},
                       {"1", "(setq x_typ_ma 1) ;Style du bâton - avec rond plein", "Image9"}}),
            TextVar("x_lg_ma", "10", LispForm::Plain, ") ;Longueur du bâton", {"Text16", 388, 2912}, Decimal("10")),
            TextVar("x_la_ma", "2.8", LispForm::Plain, ") ;Largeur du bâton", {"Text15", 388, 2913}, Decimal("2.8")),
            TextVar("x_ep_ma", "0.2", LispForm::Plain, ") ;Epaisseur du bâton", {"Text14", 388, 2914}, Decimal("0.2")),

            // 46 to 51: tabs Attache and Raccord.
            ChoiceVar("x_typ_ac", "1", ChoiceMatch::Number,
                      RoundStyleOptions("x_typ_ac", QStringLiteral("Style d'accrochage"), 10)),
            TextVar("x_color_ac", "2", LispForm::Plain, ") ;Couleur d'accrochage - croix", {"Text19", 861}, ColourTo256("2")),
            TextVar("x_la_ac", "2.5", LispForm::Plain, ") ;Largeur d'accrochage", {"Text18", 448, 2913}, Decimal("2.5")),
            ChoiceVar("x_typ_ra", "2", ChoiceMatch::Number,
                      RoundStyleOptions("x_typ_ra", QStringLiteral("Style de raccord de la sortie des pastilles"), 13)),
            TextVar("x_color_ra", "7", LispForm::Plain, ") ;Couleur du raccord de la sortie des pastilles", {"Text21", 861}, ColourTo256("7")),
            TextVar("x_la_ra", "1.8", LispForm::Plain, ") ;Largeur du raccord de la sortie des pastilles", {"Text20", 808, 2913}, Decimal("1.8")),

            // 52 to 60: tab Nappe, reinforced zones.
            TextVar("x_nZoneA", "ARMZONE_", LispForm::Quoted, ") ;Nom de base pour le layer des zone armature", {"Text29", 819}, Text("ARMZONE_")),
            TextVar("x_coZone1A", "1", LispForm::Quoted, ") ;couleur des zone nappe 1 armature", "Text30", Number("1")),
            TextVar("x_coZone2A", "2", LispForm::Quoted, ") ;couleur des zone nappe 2 armature", "Text31", Number("2")),
            TextVar("x_coZone3A", "3", LispForm::Quoted, ") ;couleur des zone nappe 3 armature", "Text32", Number("3")),
            TextVar("x_coZone4A", "4", LispForm::Quoted, ") ;couleur des zone nappe 4 armature", "Text33", Number("4")),
            TextVar("x_iZone1A", "1", LispForm::Quoted, ") ;indice des zone nappe 1 armature", "Text34", Text("1")),
            TextVar("x_iZone2A", "2", LispForm::Quoted, ") ;indice des zone nappe 2 armature", "Text35", Text("2")),
            TextVar("x_iZone3A", "3", LispForm::Quoted, ") ;indice des zone nappe 3 armature", "Text36", Text("3")),
            TextVar("x_iZone4A", "4", LispForm::Quoted, ") ;indice des zone nappe 4 armature", "Text37", Text("4")),

            // 61 to 64: tab Liste de fers and the two lists of tab Pastille.
            TextVar("x_no_plot", "Liste de fers.dwt", LispForm::Path,
                    ") ;Nom du fichier gabarit à utiliser pur les listes de fers", {"Text38", 756}, Text("Liste de fers.dwt")),
            TextVar("x_nom_logo", "Lst_Logo_Velmor.dwg", LispForm::Path,
                    ") ;Nom du fichier logo à utiliser pur les listes de fers", {"Text39", 1877}, Text("Lst_Logo_Velmor.dwg")),
            ListVar("lst_comm_a",
                    "Attentes;Chainage;Epingle;Etriers;Extérieur;Inférieur;Inf.+Sup.;Intérieur;Int.+Ext.;Montage;"
                    "Supérieur;Rép.inf.;Rép.sup.;Ier lit;IIème lit;IIIème lit;IVème lit",
                    {"LstModif1", 367}, ";Liste des commantaires proposés"),
            ListVar("lst_eca_a", "5;10;15;20;25;30;40;50", {"LstModif2", 593}, ";Liste des ecartements proposés"),

            PathBarre(),
        },
        InstallDefault,
    };
    // The reference stays valid for the rest of the program, so a caller may keep it instead of
    // calling again.
    return def;
}
