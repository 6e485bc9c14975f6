/*
 * Declares the General settings table. For each var.ini key it gives the default, how its line is
 * written to VAR_GENE.LSP (plain, quoted, as a path or as an option's line), the dialog control it
 * binds, and the rule for the field's entry. Small helpers build the kinds of rows that repeat:
 * units, style heights and fonts, zoom and level colours, office texts and program paths.
 * GeneralDomain builds the table once, as a function-local static, and returns it by reference.
 * LoadLanguageCode loads the domain for a module and keeps only its x_lang value.
 */
#include "domains/general/GeneralVariables.h"

#include "lang/MainModule.h"
#include "store/DomainTable.h"

using namespace table;

namespace {

// A row whose var.ini key is written in another spelling than it is read.
VarDef writtenAs(VarDef var, const QString &writeKey)
{
    // Only the written key changes; the key it is read under stays. For example, AffiProfil is
    // read as such and written as affiprofil.
    var.writeKey = writeKey;
    return var;
}

// A program path: read as Path_WinN, written (key and LISP name) as path_winN.
VarDef pathVar(int n, const QString &defaultValue, const Bound &control, const QString &suffix)
{
    // For example, n = 5 gives "path_win5".
    const QString written = QStringLiteral("path_win%1").arg(n);
    // The lowercase spelling is passed twice: once inside TextVar as the LISP name, and once as
    // the written key. The read key, Path_WinN, is the one pathKey builds in the program tab.
    return writtenAs(TextVar(QStringLiteral("Path_Win%1").arg(n), defaultValue, LispForm::Path, suffix, control,
                             std::nullopt, written),
                     written);
}

// An option group whose stored value picks the option of the same number; any
// other value (or no number at all) leaves the group without a selection.
VarDef unitVar(const QString &key, const QString &defaultValue, const QString &group, const QString &space)
{
    // Option i stands for units[i]: 0 mm, 1 cm, 2 m.
    const QStringList units{QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m")};
    QList<ChoiceOption> options;
    for (int i = 0; i < units.size(); ++i) {
        // For example, unitVar("x_def_ounit", "1", "Option1", "objet") gives option 1 the value
        // "1", the line "(setq x_def_ounit 1) ;L'unité par défaut de l'espace objet est le cm" and
        // the control "Option1(1)".
        options << ChoiceOption{QString::number(i),
                                QStringLiteral("(setq %1 %2) ;L'unité par défaut de l'espace %3 est le %4")
                                    .arg(key, QString::number(i), space, units[i]),
                                QStringLiteral("%1(%2)").arg(group).arg(i)};
    }
    // The default stored value picks an option by number: "1" (cm) for the object space and "0"
    // (mm) for the paper space, as GeneralDomain calls it.
    return ChoiceVar(key, defaultValue, ChoiceMatch::Number, options, kNoOption, kNoOption);
}

VarDef chtttVar()
{
    // Codes in the order of their lines; the options of the group are not in
    // that order. A value that picks no code keeps the group's initial
    // selection, "Texte dynamique" (code 2).
    const QString line = QStringLiteral("(setq x_chttt %1) ;Commande Autocad aprés choix du style - %2");
    // Each option holds its code, its line, the radio button it selects and a caption number. Code
    // 1 selects Option4(5), not Option4(1): for example, a stored "3" selects Option4(6).
    return ChoiceVar("x_chttt", "2", ChoiceMatch::Number,
                     {
                         {"0", line.arg("0", "Aucune"), "Option4(3)", 362},
                         {"1", line.arg("1", "Texte sur une ligne"), "Option4(5)", 747},
                         {"2", line.arg("2", "Texte dynamique"), "Option4(4)", 746},
                         {"3", line.arg("3", "Texte paragraphe"), "Option4(6)", 748},
                     },
                     2, 2);
}

// Option n selects Option5(n): FRA is 0, ENG 1, DEU 2, ITA 3. The default, "FRA", picks option 0.
VarDef langVar()
{
    // Compared exactly, case included; anything else keeps French selected.
    // The French line really has no blank before ";" and ends with one.
    return ChoiceVar("x_lang", "FRA", ChoiceMatch::Text,
                     {
                         {"FRA", "(setq x_lang \"FRA\");Langue français ", "Option5(0)", 758},
                         {"ENG", "(setq x_lang \"ENG\") ;Langue anglais", "Option5(1)", 759},
                         {"DEU", "(setq x_lang \"DEU\") ;Langue allemand", "Option5(2)", 760},
                         {"ITA", "(setq x_lang \"ITA\") ;Langue italien", "Option5(3)", 761},
                     },
                     0, 0);
}

// A colour picked per zoom scale: above 255 the field falls back to its own default.
VarDef zoomColour(const QString &scale, const QString &defaultValue, const QString &control)
{
    // For example, zoomColour("50", "3", "Text7") gives the key x_color_zm50, the suffix ")
    // ;Couleur par défaut Zmult 1:50" and the rule Bounded("3", 255, "3").
    return TextVar("x_color_zm" + scale, defaultValue, LispForm::Plain,
                   ") ;Couleur par défaut Zmult 1:" + scale, control, Bounded(defaultValue, 255, defaultValue));
}

// A colour of a level symbol: written quoted although it is a number.
VarDef levelColour(const QString &key, const QString &defaultValue, const QString &suffix, const Bound &control)
{
    // Unlike the zoom colours, the limit is 256 and the fallback is always "255". For example,
    // color_niv_txt gets Bounded("6", 256, "255").
    return TextVar(key, defaultValue, LispForm::Quoted, suffix, control, Bounded(defaultValue, 256, "255"));
}

VarDef styleHeight(const QString &style, const QString &defaultValue, const QString &control)
{
    // For example, styleHeight("7", "7", "Val12") gives the key x_ht_gc7 with the decimal rule
    // Decimal("7").
    return TextVar("x_ht_gc" + style, defaultValue, LispForm::Plain, ") ;Hauteur du style GC" + style, control,
                   Decimal(defaultValue));
}

// A font: loaded as "ROMANS" when missing, but an emptied field takes "ARIAL".
VarDef styleFont(const QString &style, const QString &control)
{
    // For example, styleFont("10", "Text25") gives the key x_style_txt10, written quoted.
    return TextVar("x_style_txt" + style, "ROMANS", LispForm::Quoted, ") ;Polices pour le style gc" + style, control,
                   Text("ARIAL"));
}

VarDef office(const QString &key, const QString &defaultValue, const QString &suffix, const Bound &control)
{
    // The rule's text is the row's own default, so an emptied field takes it back; for example,
    // x_tel_bureau takes "No de téléphone".
    return TextVar(key, defaultValue, LispForm::Quoted, suffix, control, Text(defaultValue));
}

} // namespace

const DomainDef &GeneralDomain()
{
    // Built on the first call and shared after it. The rows are in the order their lines are
    // written, as the path_win6 row shows. The two bar-mark rows form a Pair in 0 to 99: Text16 is
    // the low end and Text17 the high end, each row naming the other's field.
    static const DomainDef def{
        QStringLiteral("General"),
        QStringLiteral("Var_gene"),
        QStringLiteral("Var_Gene"),
        QStringLiteral("VAR_GENE.LSP"),
        {
            TextVar("cadre_usery", "860", LispForm::Plain, ") ;Largeur du cadre users", {"Val0", 781, 2921}, Decimal("860")),
            TextVar("cadre_userx", "1600", LispForm::Plain, ") ;Longueur du cadre users", {"Val1", 781, 2920}, Decimal("1600")),
            TextVar("cadre_couleur", "2", LispForm::Plain, ") ;Couleur du double cadre", {"Val2", 777}, Bounded("2", 256, "255")),
            TextVar("cadre_decal", "5", LispForm::Plain, ") ;Decalage en mm du double cadre", {"Val3", 778}, Decimal("5")),
            TextVar("cadre_layer", "CADRE1", LispForm::Quoted, ") ;Nom du plan pour le cadre", {"Val4", 780}, Text("CADRE")),
            unitVar("x_def_ounit", "1", "Option1", "objet"),
            unitVar("x_def_punit", "0", "Option2", "papier"),
            TextVar("x_incli", "0", LispForm::Plain, ") ;Degrés d'inclinaison des styles", {"Val5", 742}, Signed("0")),
            TextVar("x_compress", "0.7", LispForm::Plain, ") ;Compression des styles de texte", {"Val6", 744}, Decimal("0.7")),
            styleHeight("1", "1.5", "Val7"),
            styleHeight("2", "2.5", "Val8"),
            styleHeight("3", "3.5", "Val9"),
            styleHeight("4", "4", "Val10"),
            styleHeight("5", "5", "Val11"),
            styleHeight("7", "7", "Val12"),
            styleHeight("10", "10", "Val13"),
            styleHeight("15", "15", "Val14"),
            // Text4 and Text19 lie outside the visible area: they carry their values.
            TextVar("x_ht_gcc", "3.5", LispForm::Plain, ") ;Hauteur du style GCC", "Text4", Decimal("3.5")),
            TextVar("x_color_gcc", "4", LispForm::Plain, ") ;Couleur du style GCC", {"Text19", 785}, Bounded("4", 256, "255")),
            office("x_nom_bureau", "Nom du bureau", ") ;Nom de votre bureau", {"Val15", 635}),
            office("x_adresse_bureau", "Adresse du bureau", ") ;Adresse de votre bureau", {"Val16", 750}),
            office("x_code_bureau", "N postal", ") ;No postal de votre bureau", {"Val17", 751, 2922}),
            office("x_lieu_bureau", "Ville", ") ;Nom de la ville pour votre bureau", {"Val18", 751, 2923}),
            office("x_tel_bureau", "No de téléphone", ") ;No de tél de votre bureau", {"Val19", 752}),
            office("x_fax_bureau", "No de fax", ") ;No de fax de votre bureau", {"Val20", 753}),
            styleFont("1", "Text1"),
            styleFont("2", "Text20"),
            styleFont("3", "Text21"),
            styleFont("4", "Text22"),
            styleFont("5", "Text23"),
            styleFont("7", "Text24"),
            styleFont("10", "Text25"),
            styleFont("15", "Text26"),
            // Object-snap values the add-on keeps here; fields outside the visible area, no rule.
            TextVar("osmocfg1", "0", LispForm::Plain, ") ;Valeur de sauvegarde pour cfg accorchobj 1", "Text27", std::nullopt),
            TextVar("osmocfg2", "0", LispForm::Plain, ") ;Valeur de sauvegarde pour cfg accorchobj 2", "Text28", std::nullopt),
            TextVar("x_style_cot", "ROMANS", LispForm::Quoted, ") ;Polices pour le style cote", {"Text2", 784, 786}, Text("ARIAL")),
            TextVar("x_val_deb_new_barre", "0", LispForm::Plain,
                    ") ;No de base pour la recherche des positions libre d'armature", {"Text16", 764},
                    Pair("0", 99, "98", PairRole::Low, "Text17")),
            TextVar("x_val_fin_new_barre", "99", LispForm::Plain,
                    ") ;No de fin pour la recherche des positions libre d'armature", {"Text17", 764, 766},
                    Pair("0", 99, "99", PairRole::High, "Text16")),
            zoomColour("10", "1", "Text5"),
            zoomColour("20", "2", "Text6"),
            zoomColour("50", "3", "Text7"),
            zoomColour("100", "4", "Text8"),
            zoomColour("200", "5", "Text9"),
            zoomColour("500", "6", "Text10"),
            chtttVar(),
            levelColour("color_niv_tr_pl1", "3", ") ;Couleur du rond pour niveau en plan", {"Text29", 2924, 785}),
            levelColour("color_niv_tr_cp1", "2", ") ;Couleur du triangle plein pour niveau en coupe", {"Text30", 2925, 785}),
            levelColour("color_niv_tr_cp2", "2", ") ;Couleur du triangle vide pour niveau en coupe", {"Text31", 2926, 785}),
            levelColour("color_niv_tr_pl2", "3", ") ;Couleur de la croix pour niveau en plan", {"Text33", 2927, 785}),
            levelColour("color_niv_tr_el1", "3", ") ;Couleur de la marque pleine pour niveau en elev", {"Text35", 2929, 785}),
            levelColour("color_niv_tr_el2", "3", ") ;Couleur de la marque vide pour niveau en elev", {"Text34", 2928, 785}),
            TextVar("X_style_niv", "ARIAL", LispForm::Quoted, ") ;Style de text pour le style GCNiv", {"Text32", 2005}, Text("ARIAL")),
            levelColour("color_niv_txt", "6", ")  ;Couleur du texte pour niveau", {"Text36", 785}),
            TextVar("x_ht_niv", "3", LispForm::Plain, ") ;Hauteur du text pour le style GCNiv", {"Text37", 294}, Decimal("3")),
            levelColour("color_niv_att", "7", ")  ;Couleur de l'attache", {"Text39", 2004}),
            TextVar("fact_niv_ins", "1", LispForm::Plain, ")   ;Facteur insertion symbole niveau", {"Text38", 2003}, Decimal("1")),
            langVar(),
            FlagVar("affilogoZKT", "1", {"Check1", 754},
                    "(setq affilogoZKT 0) ;Affichage du logo velmor lors du chagement des modules - Inactif",
                    "(setq affilogoZKT 1) ;Affichage du logo velmor lors du chagement des modules - Actif"),
            writtenAs(FlagVar("AffiProfil", "1", {"Check2", 762},
                              "(setq affiprofil 0) ;Affichage du profil dessin - Inactif",
                              "(setq affiprofil 1) ;Affichage du profil dessin - Actif"),
                      "affiprofil"),
            FlagVar("x_chtlay", "0", {"Check3", 789},
                    "(setq x_chtlay 0) ;Layers à utiliser après l'appel de la commande - Layers GC..",
                    "(setq x_chtlay 1) ;Layers à utiliser après l'appel de la commande - Layers courant"),
            pathVar(1, "C:\\WINNT\\EXPLORER.EXE", {"Text11", 768}, ") ;Emplacement de l'explorateur Windows"),
            pathVar(2, "C:\\WINNT\\SYSTEM32\\CALC.EXE", {"Text12", 769}, ") ;Emplacement de la machine à calculer"),
            pathVar(3, "C:\\PROGRAM FILES\\WINDOWS NT\\ACCESSOIRES\\WORDPAD.EXE", {"Text13", 770},
                    ") ;Emplacement de l'éditeur WordPad"),
            pathVar(4, "C:\\WINNT\\NOTEPAD.EXE", {"Text14", 771}, ") ;Emplacement du bloc-notes"),
            // path_win6 comes before path_win5 in the add-on's file.
            pathVar(6, "C:\\PROGRAM FILES\\ADOBE\\ACROBAT\\READER.EXE", {"Text18", 773}, ") ;Emplacement d'acrobat reader"),
            pathVar(5, QString(), {"Text15", 772}, ") ;Emplacement d'un programme personnel"),
        },
        {},
    };
    return def;
}

void LoadLanguageCode(MainModule &m)
{
    // Loads every General value but keeps only x_lang.
    m.m_sLang = LoadDomain(m, GeneralDomain()).value(QStringLiteral("x_lang"));
}
