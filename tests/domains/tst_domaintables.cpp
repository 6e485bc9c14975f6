// Every domain's table through the generic load and save, one behaviour per
// test, its rows over the domains: the defaults against the golden files,
// stored values as the dialog shows and writes them, the sections around a
// domain's own, the controls bound to each row, the saves that are refused.

#include "runner/TestRegistry.h"
#include "domains/DomainTestSupport.h"

#include <QRegularExpression>

#include <algorithm>

using namespace testsupport;

namespace domaintables {

// What a control shows: the text of a field, the stored value of the selected
// option (nothing when none is), the items of a list.
QStringList shown(const VarDef &var, const VarState &state)
{
    // Text keeps one string. Flag and Choice keep an index into options, which is mapped back to
    // that option's ini value. List keeps its items as they are.
    switch (var.kind) {
    case VarKind::Text:
        return {state.text};
    case VarKind::Flag:
    case VarKind::Choice:
        // A negative index means no option is selected (for example deslim=oui), so the control
        // shows nothing.
        if (state.choice < 0)
            return {};
        // QList::value gives a default ChoiceOption for an index out of range, so a bad index
        // yields one empty string rather than a crash.
        return {var.options.value(state.choice).ini};
    case VarKind::List:
        return state.items;
    }
    // Reached only for a kind outside the four handled above.
    return {};
}

// key=value: the key and the value.
std::pair<QString, QString> keyValue(const QString &pair)
{
    // Splits at the first '=', so a value may itself contain '='. With no '=', left(-1) and mid(0)
    // both return the whole text.
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    return {pair.left(eq), pair.mid(eq + 1)};
}

// One stored-value row: var.ini holds before, section and after; the domain is
// opened and confirmed unchanged.
struct Stored
{
    QByteArray section{};   // the row's own sections
    QString key{};          // the var.ini key of the value
    QString line{};         // the one LISP line of its symbol; empty: no line for key
    QStringList iniAfter{}; // key=value that var.ini holds afterwards
    QString loaded{};       // the value loaded for key; null: not checked
    QVariant shown{};       // what its control shows (QStringList); invalid: not checked
    int lineAt = -1;      // where line stands in the file; -1: not checked
    QByteArray before{};    // sections before and after the row's, kept byte for byte
    QByteArray after{};
};

// Adds one storedValues row. The values are pushed after the domain in the same order as
// storedValues_data declares its columns: before, section, after, key, line, iniAfter, loaded,
// shown, lineAt.
void addStored(const char *domain, const char *name, const Stored &s)
{
    // Tags read "Domain: name", for example "General: zero kept", and must be unique within the
    // test.
    QTest::addRow("%s: %s", domain, name) << QString::fromLatin1(domain) << s.before << s.section << s.after << s.key
                                          << s.line << s.iniAfter << s.loaded << s.shown << s.lineAt;
}

// Each General row writes one [Var_gene] section. It checks the loaded value, the symbol's one
// LISP line and the value var.ini holds after saving. written may differ from the stored text
// where the save picks an option, as x_chttt=9 becomes 2.
void generalStoredRows()
{
    auto row = [](const char *name, const QByteArray &ini, const QString &key, const QString &loaded,
                  const QString &line, const QString &written) {
        // shown and lineAt stay unchecked. before and after are empty, so the section is the whole
        // of var.ini.
        addStored("General", name, {.section = ini, .key = key, .line = line, .iniAfter = {key + "=" + written},
                                    .loaded = loaded});
    };
    // Puts the lower-case header in front of the row's lines.
    auto section = [](const QStringList &body) { return ansiLines(QStringList{"[Var_gene]"} + body); };

    row("zero kept", section({"cadre_usery=0"}), "cadre_usery", "0", "(setq cadre_usery 0) ;Largeur du cadre users",
        "0");
    row("empty value takes the default", section({"cadre_usery="}), "cadre_usery", "860",
        "(setq cadre_usery 860) ;Largeur du cadre users", "860");
    // A field value is not validated on this path: abc goes into the LISP line bare and into
    // var.ini unchanged.
    row("not a number kept as stored", section({"cadre_usery=abc"}), "cadre_usery", "abc",
        "(setq cadre_usery abc) ;Largeur du cadre users", "abc");
    row("section header in capitals", ansiLines({"[VAR_GENE]", "x_compress=0.8"}), "x_compress", "0.8",
        "(setq x_compress 0.8) ;Compression des styles de texte", "0.8");
    // Backslashes are doubled only inside the LISP string: D:\Outils becomes "D:\\Outils" in the
    // file, while var.ini keeps single ones.
    row("path: backslashes doubled in the file only", section({"Path_Win4=D:\\Outils\\notepad.exe"}), "Path_Win4",
        "D:\\Outils\\notepad.exe", "(setq path_win4 \"D:\\\\Outils\\\\notepad.exe\") ;Emplacement du bloc-notes",
        "D:\\Outils\\notepad.exe");
    // The stored key path_win1 is found through the row's key Path_Win1, and the LISP symbol is
    // written in lower case.
    row("path key found in its written spelling", section({"path_win1=E:\\explorer.exe"}), "Path_Win1",
        "E:\\explorer.exe", "(setq path_win1 \"E:\\\\explorer.exe\") ;Emplacement de l'explorateur Windows",
        "E:\\explorer.exe");
    row("personal program set", section({"Path_Win5=C:\\Moi\\outil.exe"}), "Path_Win5", "C:\\Moi\\outil.exe",
        "(setq path_win5 \"C:\\\\Moi\\\\outil.exe\") ;Emplacement d'un programme personnel", "C:\\Moi\\outil.exe");
    // Unlike the program paths, x_nom_bureau's backslash is written single inside the LISP string.
    row("office name keeps one backslash", section({"x_nom_bureau=A\\B"}), "x_nom_bureau", "A\\B",
        "(setq x_nom_bureau \"A\\B\") ;Nom de votre bureau", "A\\B");
    // Level colours are written quoted, with two blanks before the comment, while the zoom colour
    // below is a bare number.
    row("level colour quoted", section({"color_niv_att=7"}), "color_niv_att", "7",
        "(setq color_niv_att \"7\")  ;Couleur de l'attache", "7");
    row("zoom colour plain", section({"x_color_zm500=7"}), "x_color_zm500", "7",
        "(setq x_color_zm500 7) ;Couleur par défaut Zmult 1:500", "7");
    row("filled elevation mark", section({"color_niv_tr_el1=5", "color_niv_tr_el2=6"}), "color_niv_tr_el1", "5",
        "(setq color_niv_tr_el1 \"5\") ;Couleur de la marque pleine pour niveau en elev", "5");
    row("hollow elevation mark", section({"color_niv_tr_el1=5", "color_niv_tr_el2=6"}), "color_niv_tr_el2", "6",
        "(setq color_niv_tr_el2 \"6\") ;Couleur de la marque vide pour niveau en elev", "6");
    // The stored 1.0 loads as its text, but the line writes 1 because the unit is matched as a
    // number.
    row("unit compared as a number", section({"x_def_ounit=1.0"}), "x_def_ounit", "1.0",
        "(setq x_def_ounit 1) ;L'unité par défaut de l'espace objet est le cm", "1");
    row("unit metres", section({"x_def_punit=2"}), "x_def_punit", "2",
        "(setq x_def_punit 2) ;L'unité par défaut de l'espace papier est le m", "2");
    // 5 and cm match no unit option. The LISP file loses this symbol's line (one line fewer than
    // the golden file), yet var.ini keeps the stored text.
    row("unit out of range: no line, value kept", section({"x_def_ounit=5"}), "x_def_ounit", "5", QString(), "5");
    row("unit not a number: no line, value kept", section({"x_def_punit=cm"}), "x_def_punit", "cm", QString(), "cm");
    row("text command by code", section({"x_chttt=1"}), "x_chttt", "1",
        "(setq x_chttt 1) ;Commande Autocad aprés choix du style - Texte sur une ligne", "1");
    row("text command none", section({"x_chttt=0"}), "x_chttt", "0",
        "(setq x_chttt 0) ;Commande Autocad aprés choix du style - Aucune", "0");
    // An unknown command code, or a non-number, writes option 2 (dynamic text). var.ini then holds
    // 2, not the stored text.
    row("text command unknown: dynamic text", section({"x_chttt=9"}), "x_chttt", "9",
        "(setq x_chttt 2) ;Commande Autocad aprés choix du style - Texte dynamique", "2");
    row("text command not a number: dynamic text", section({"x_chttt=x"}), "x_chttt", "x",
        "(setq x_chttt 2) ;Commande Autocad aprés choix du style - Texte dynamique", "2");
    row("language English", section({"x_lang=ENG"}), "x_lang", "ENG", "(setq x_lang \"ENG\") ;Langue anglais", "ENG");
    row("language Italian", section({"x_lang=ITA"}), "x_lang", "ITA", "(setq x_lang \"ITA\") ;Langue italien", "ITA");
    // Language codes match only in capitals, so eng falls back to FRA. FRA's line has no blank
    // before the semicolon and ends with a blank.
    row("language in small letters: French", section({"x_lang=eng"}), "x_lang", "eng",
        "(setq x_lang \"FRA\");Langue français ", "FRA");
    row("check box checked", section({"x_chtlay=1"}), "x_chtlay", "1",
        "(setq x_chtlay 1) ;Layers à utiliser après l'appel de la commande - Layers courant", "1");
    row("check box unchecked", section({"affilogoZKT=0"}), "affilogoZKT", "0",
        "(setq affilogoZKT 0) ;Affichage du logo velmor lors du chagement des modules - Inactif", "0");
    // Any number other than 0 checks the box, so AffiProfil=2 writes 1. The LISP symbol is spelled
    // affiprofil.
    row("check box other number: checked", section({"AffiProfil=2"}), "AffiProfil", "2",
        "(setq affiprofil 1) ;Affichage du profil dessin - Actif", "1");
    // A non-number takes the box's default, which is unchecked for x_chtlay.
    row("check box not a number: default", section({"x_chtlay=oui"}), "x_chtlay", "oui",
        "(setq x_chtlay 0) ;Layers à utiliser après l'appel de la commande - Layers GC..", "0");
    row("profile key found in its written spelling", section({"affiprofil=0"}), "AffiProfil", "0",
        "(setq affiprofil 0) ;Affichage du profil dessin - Inactif", "0");
}

// In a section headed in capitals between two other sections, beside the bar
// models folder, which is read and never written.
void reinforcementStoredRows()
{
    // Path_barre sits before the row's key in every section and is read back unchanged after the
    // save, although the domain never writes it.
    const QString barModels = QStringLiteral("D:\\Velmor\\Barres");
    // Each row stores its key in capitals between [Var_Gene] and [Var_Prefa] and checks what the
    // control shows. It also checks that var.ini gives back iniAfter under the key and the
    // untouched Path_barre; the loaded value itself is not checked.
    auto row = [&](const char *name, const QString &key, const QString &stored, const QStringList &show,
                   const QString &line, const QString &iniAfter) {
        addStored("Reinforcement", name,
                  {.section = ansiLines({"[VAR_ARM]", "Path_barre=" + barModels, key.toUpper() + "=" + stored, ""}),
                   .key = key,
                   .line = line,
                   .iniAfter = {key + "=" + iniAfter, "Path_barre=" + barModels},
                   .shown = QVariant(show),
                   .before = ansiLines({"[Var_Gene]", "x_lang=ENG", ""}),
                   .after = ansiLines({"[Var_Prefa]", "x_lay=Prefa_"})});
    };
    // An empty expected line means the symbol has no LISP line, and the file is one line shorter
    // than the golden one.
    const QString noLine;

    row("empty value takes the default", "epai_dalle", "", {"20"}, "(setq epai_dalle 20) ; Epaisseur de la dalle",
        "20");
    row("stored 0 kept in a field", "x_ec_def", "0", {"0"}, "(setq x_ec_def \"0\") ;Ecartement par défaut", "0");
    row("stored 0 kept in a check box", "arond_arm", "0", {"0"},
        "(setq arond_arm 0) ;Dessin de l'arrondi de la barre - Inactif", "0");
    // Flags read any number other than 0 as checked, -1 included. A non-number takes the flag's
    // default, which is 1 for x_trich_bar.
    row("flag 2 reads as checked", "sor_rem_lst", "2", {"1"},
        "(setq sor_rem_lst 1) ;Sortie des remarques dans la liste de fers - Actif", "1");
    row("flag -1 reads as checked", "aff_rep_barre", "-1", {"1"},
        "(setq aff_rep_barre 1) ;Afiche le nombre de répétition à côté de la pastille", "1");
    row("flag that is no number takes its default", "x_trich_bar", "oui", {"1"},
        "(setq x_trich_bar 1) ;Dessin de la barre avec facteur de triche", "1");

    row("arabic numerals", "alpha_napbar", "0", {"0"}, "(setq alpha_napbar 0) ;0 arabe  1 romain", "0");
    row("numerals: another number is arabic", "alpha_napbar", "7", {"0"}, "(setq alpha_napbar 0) ;0 arabe  1 romain",
        "0");
    row("numerals: no number is arabic as well", "alpha_napbar", "I", {"0"},
        "(setq alpha_napbar 0) ;0 arabe  1 romain", "0");
    row("numerals: 1.0 is roman", "alpha_napbar", "1.0", {"1"}, "(setq alpha_napbar 1) ;0 arabe  1 romain", "1");

    // The stored inf is shown and written as Inf, and Superieur as Sup, in the option's own
    // spelling.
    row("layer inf in lower case", "laye", "inf", {"Inf"},
        "(setq laye \"Inf\") ;Nappe d'armature choisie pour le pose des barres", "Inf");
    row("layer Superieur is Sup", "laye", "Superieur", {"Sup"},
        "(setq laye \"Sup\") ;Nappe d'armature choisie pour le pose des barres", "Sup");

    row("limits inactive", "deslim", "inactive", {"Inactif"},
        "(setq deslim \"Inactif\") ;Type de limites pour la sortie des pastilles", "Inactif");
    row("limits ACTIVES", "deslim", "ACTIVES", {"Actif"},
        "(setq deslim \"Actif\") ;Type de limites pour la sortie des pastilles", "Actif");
    // oui matches neither Actif nor Inactif, so nothing is selected. The line is dropped and
    // var.ini keeps oui.
    row("limits oui selects nothing", "deslim", "oui", {}, noLine, "oui");

    // Here case counts: m does not select M, and the control shows P.
    row("skew place m is not M", "x_empl_bchamp", "m", {"P"},
        "(setq x_empl_bchamp \"P\") ;Emplacement barre champ biais - petit", "P");
    row("skew place G", "x_empl_bchamp", "G", {"G"},
        "(setq x_empl_bchamp \"G\") ;Emplacement barre champ biais - grand", "G");

    // Any number other than 0 shows 1 (5 is vertical). A non-number takes the default 0.
    row("orientation 5 is vertical", "choi_mod_num", "5", {"1"},
        "(setq choi_mod_num 1) ;Orientation du numéro de la pastille - Verticale", "1");
    row("orientation that is no number takes its default", "choi_mod_num", "V", {"0"},
        "(setq choi_mod_num 0) ;Orientation du numéro de la pastille - Normale", "0");

    row("margin 20", "margepageslistefers", "20", {"20"},
        "(setq margepageslistefers 20) ;Marge en mm de la liste de fers", "20");
    // Only listed margins are selected. 17 and 15mm select nothing, so the line disappears while
    // var.ini keeps the text.
    row("margin 17 selects nothing", "margepageslistefers", "17", {}, noLine, "17");
    row("margin that is no number selects nothing", "margepageslistefers", "15mm", {}, noLine, "15mm");

    row("arc values 2", "x_aff_arc", "2", {"2"},
        "(setq x_aff_arc 2) ;Reprèsentation shéma arrondi dans liste fers rayon + lg de l'arc", "2");
    // x_aff_arc compares as text, so 1.0 is not 1 and the control falls back to 0.
    row("arc values compare as text", "x_aff_arc", "1.0", {"0"},
        "(setq x_aff_arc 0) ;Reprèsentation shéma arrondi dans liste fers rayon + angle en degrés", "0");

    // Style names match without case and are written in the option's spelling. Standard maps to
    // the empty style name.
    row("text style gc10", "x_style_chtxt_arm", "gc10", {"Gc10"},
        "(setq x_style_chtxt_arm \"Gc10\") ;Style de texte des informations dans les champs de pose", "Gc10");
    row("text style GC15", "x_style_chtxt_arm", "GC15", {"Gc15"},
        "(setq x_style_chtxt_arm \"Gc15\") ;Style de texte des informations dans les champs de pose", "Gc15");
    row("text style Standard is empty", "x_style_chtxt_arm", "Standard", {""},
        "(setq x_style_chtxt_arm \"\") ;Style de texte des informations dans les champs de pose", "");

    row("arrow style 6", "x_typ_fl", "6", {"6"}, "(setq x_typ_fl 6) ;Style de la fléche des champ - < pleine sans marque",
        "6");
    // Picture styles outside their set take a default: arrow 9 gives 3, tie 0 gives 1 and joint
    // rond gives 2.
    row("arrow style 9 takes the default", "x_typ_fl", "9", {"3"},
        "(setq x_typ_fl 3) ;Style de la fléche des champ - < pleine avec marque", "3");
    row("mark style 1", "x_typ_ma", "1", {"1"}, "(setq x_typ_ma 1) ;Style du bâton - avec rond plein", "1");
    row("tie style 0 takes the default", "x_typ_ac", "0", {"1"}, "(setq x_typ_ac 1) ;Style d'accrochage - croix", "1");
    row("joint style that is no number takes the default", "x_typ_ra", "rond", {"2"},
        "(setq x_typ_ra 2) ;Style de raccord de la sortie des pastilles - rond vide", "2");

    // The stored 12 is written back as it is, although its control is disabled.
    row("disabled colour carried", "x_color_rapfl", "12", {"12"},
        "(setq x_color_rapfl 12) ;Couleur ligne de rappel pour flèche", "12");

    row("template path", "x_no_plot", "C:\\Plans\\Liste.dwt", {"C:\\Plans\\Liste.dwt"},
        "(setq x_no_plot \"C:\\\\Plans\\\\Liste.dwt\") ;Nom du fichier gabarit à utiliser pur les listes de fers",
        "C:\\Plans\\Liste.dwt");
    // A network path doubles every backslash in the LISP string, so the two leading ones become
    // four. var.ini keeps two.
    row("logo on a network share", "x_nom_logo", "\\\\srv\\plans\\Logo.dwg", {"\\\\srv\\plans\\Logo.dwg"},
        "(setq x_nom_logo \"\\\\\\\\srv\\\\plans\\\\Logo.dwg\") ;Nom du fichier logo à utiliser pur les listes de fers",
        "\\\\srv\\plans\\Logo.dwg");

    // A list splits at each semicolon and keeps empty items: a;;b gives a, an empty item and b,
    // and a trailing ; adds a last empty item. Each item becomes a quoted string in (list ...)
    // with a blank before the closing parenthesis, and var.ini keeps the joined text.
    row("comments a;;b", "lst_comm_a", "a;;b", {"a", "", "b"}, "(setq lst_comm_a (list \"a\" \"\" \"b\" ))", "a;;b");
    row("comments a;", "lst_comm_a", "a;", {"a", ""}, "(setq lst_comm_a (list \"a\" \"\" ))", "a;");
    row("one spacing", "lst_eca_a", "12.5", {"12.5"}, "(setq lst_eca_a (list \"12.5\" ))", "12.5");
}

// Prefab rows check only the symbol's LISP line and the var.ini value. What the load gives and
// what the control shows stay unchecked.
void prefabStoredRows()
{
    // Each row's lines go under [Var_prefa]. symbol serves both as the var.ini key and as the LISP
    // symbol.
    auto row = [](const char *name, const QStringList &lines, const QString &symbol, const QString &line,
                  const QString &stored) {
        addStored("Prefab", name, {.section = ansiLines(QStringList{"[Var_prefa]"} + lines), .key = symbol,
                                   .line = line, .iniAfter = {symbol + "=" + stored}});
    };
    // %1 appears twice in the pattern, so the one arg fills both places with the brand.
    auto brand = [](const char *b) { return QStringLiteral("(setq ch_prefa \"%1\") ;Utilise la marque %1").arg(b); };
    const QString normal = "(setq choi_mod_num_f 0) ;Orientation du numéro de la pastille - Normale";
    const QString upright = "(setq choi_mod_num_f 1) ;Orientation du numéro de la pastille - Verticale";
    // fromUtf8 keeps the accents in the arrow looks. The connection looks are plain letters and go
    // to arg as they are.
    auto arrow = [](int n, const char *look) {
        return QStringLiteral("(setq xf_typ_fl %1) ;Style de la fléche des champ - < %2").arg(n).arg(QString::fromUtf8(look));
    };
    auto connection = [](int n, const char *look) {
        return QStringLiteral("(setq xf_typ_ra %1) ;Style de raccord de la sortie des pastilles - %2").arg(n).arg(look);
    };
    auto plan = [](const char *name) {
        return QStringLiteral("(setq xf_lay_prefa \"%1\") ;Plan a utilisé pour la pose des préfabriqués").arg(name);
    };

    row("brand", {"ch_prefa=EBEA"}, "ch_prefa", brand("EBEA"), "EBEA");
    row("brand comax", {"ch_prefa=COMAX"}, "ch_prefa", brand("COMAX"), "COMAX");
    // Comax in another case matches no brand and falls back to EGCOTEC, the first option, in both
    // the LISP file and var.ini.
    row("brand in another case is the first", {"ch_prefa=Comax"}, "ch_prefa", brand("EGCOTEC"), "EGCOTEC");
    row("orientation upright", {"choi_mod_num_f=1"}, "choi_mod_num_f", upright, "1");
    // Any number other than 0, even -2, is upright, while a non-number is normal.
    row("orientation any other number", {"choi_mod_num_f=-2"}, "choi_mod_num_f", upright, "1");
    row("orientation no number", {"choi_mod_num_f=abc"}, "choi_mod_num_f", normal, "0");
    row("arrow style 1", {"xf_typ_fl=1"}, "xf_typ_fl", arrow(1, "ouverte avec marque"), "1");
    row("arrow style 2", {"xf_typ_fl=2"}, "xf_typ_fl", arrow(2, "fermée avec marque"), "2");
    row("arrow style 3", {"xf_typ_fl=3"}, "xf_typ_fl", arrow(3, "pleine avec marque"), "3");
    row("arrow style 4", {"xf_typ_fl=4"}, "xf_typ_fl", arrow(4, "ouverte sans marque"), "4");
    // 5.0 compares as a number and selects style 5.
    row("arrow style 5.0", {"xf_typ_fl=5.0"}, "xf_typ_fl", arrow(5, "fermée sans marque"), "5");
    // An arrow style outside 1 to 6, or one that is not a number, falls back to 6.
    row("arrow style out of range", {"xf_typ_fl=7"}, "xf_typ_fl", arrow(6, "pleine sans marque"), "6");
    row("arrow style no number", {"xf_typ_fl=x"}, "xf_typ_fl", arrow(6, "pleine sans marque"), "6");
    row("connection cross", {"xf_typ_ra=1"}, "xf_typ_ra", connection(1, "croix"), "1");
    row("connection full", {"xf_typ_ra=3"}, "xf_typ_ra", connection(3, "rond plein"), "3");
    // Connection 0 lies outside 1 to 3 and falls back to 2 (empty circle).
    row("connection out of range", {"xf_typ_ra=0"}, "xf_typ_ra", connection(2, "rond vide"), "2");
    row("plan name", {"xf_lay_prefa=Plan B"}, "xf_lay_prefa", plan("Plan B"), "Plan B");
    // An empty plan name is written as Prefa_ in both files.
    row("empty plan name", {"xf_lay_prefa="}, "xf_lay_prefa", plan("Prefa_"), "Prefa_");
    row("stored 0 kept", {"xf_color_fl=0"}, "xf_color_fl", "(setq xf_color_fl 0) ;Couleur de la fléche", "0");
    row("empty value takes the default", {"xf_lg_fl="}, "xf_lg_fl", "(setq xf_lg_fl 3.5) ;Longueur de la fléche", "3.5");
    row("value kept as text", {"xf_la_ra=2.5cm"}, "xf_la_ra",
        "(setq xf_la_ra 2.5cm) ;Largeur du raccord de la sortie des pastilles", "2.5cm");
    // With no key stored in the section, xf_color_bl takes its default 2 and var.ini gains that
    // value.
    row("block colour loads its own default", {}, "xf_color_bl", "(setq xf_color_bl 2) ;Couleur du bloc", "2");
    row("comments cut at every semicolon", {"lst_comm_f=a;;b;"}, "lst_comm_f",
        "(setq lst_comm_f (list \"a\" \"\" \"b\" \"\" ))", "a;;b;");
}

// Do-Rizo rows mirror the Prefab ones under [Var_ripa], with the xr_ symbols and the block type.
void doRizoStoredRows()
{
    auto row = [](const char *name, const QByteArray &ini, const QString &symbol, const QString &line,
                  const QString &stored) {
        addStored("Do-Rizo", name, {.section = ini, .key = symbol, .line = line, .iniAfter = {symbol + "=" + stored}});
    };
    // Builds a one-key section under the lower-case header.
    auto section = [](const char *line) { return ansiLines({"[Var_ripa]", line}); };
    auto arrow = [](int n, const char *look) {
        return QStringLiteral("(setq xr_typ_fl %1) ;Style de la fléche des champ - < %2").arg(n).arg(QString::fromUtf8(look));
    };
    auto connection = [](int n, const char *look) {
        return QStringLiteral("(setq xr_typ_ra %1) ;Style de raccord de la sortie des pastilles - %2").arg(n).arg(look);
    };
    const QString slab = QStringLiteral("(setq bloc_ty_ri \"RIPAD\") ;Style de Do-rizo - bloc dalle");
    const QString waiting = QStringLiteral("(setq bloc_ty_ri \"RIPAA\") ;Style de Do-rizo - bloc attente");

    row("slab block", section("bloc_ty_ri=RIPAD"), "bloc_ty_ri", slab, "RIPAD");
    // bloc_ty_ri selects the slab block only for RIPAD in capitals. ripad, RIPAA and any other
    // text give the waiting-bar block RIPAA, which var.ini then holds.
    row("slab block in another case", section("bloc_ty_ri=ripad"), "bloc_ty_ri", waiting, "RIPAA");
    row("waiting-bar block", section("bloc_ty_ri=RIPAA"), "bloc_ty_ri", waiting, "RIPAA");
    row("other block text", section("bloc_ty_ri=1"), "bloc_ty_ri", waiting, "RIPAA");
    row("arrow style 3", section("xr_typ_fl=3"), "xr_typ_fl", arrow(3, "pleine avec marque"), "3");
    row("arrow style 5", section("xr_typ_fl=5"), "xr_typ_fl", arrow(5, "fermée sans marque"), "5");
    // Arrow 0 lies outside 1 to 6 and falls back to 6. A connection that is not a number falls
    // back to 2.
    row("arrow style out of range", section("xr_typ_fl=0"), "xr_typ_fl", arrow(6, "pleine sans marque"), "6");
    row("connection cross", section("xr_typ_ra=1"), "xr_typ_ra", connection(1, "croix"), "1");
    row("connection no number", section("xr_typ_ra=rond"), "xr_typ_ra", connection(2, "rond vide"), "2");
    // The block colour is written back as stored, although its control is not editable.
    row("block colour written back", section("xr_color_bl=5"), "xr_color_bl", "(setq xr_color_bl 5) ;Couleur du bloc",
        "5");
    // 0.0 keeps its spelling in the LISP line as well as in var.ini.
    row("stored 0 kept", section("xr_ep_bfl=0.0"), "xr_ep_bfl", "(setq xr_ep_bfl 0.0) ;Epaisseur de la marque fléche",
        "0.0");
    row("empty value takes the default", section("fact_ins_past_r="), "fact_ins_past_r",
        "(setq fact_ins_past_r 1) ;Facteur d'insertion du bloc de la pastille", "1");
    row("section header in capitals", ansiLines({"[VAR_RIPA]", "XR_LA_FL=0.8"}), "xr_la_fl",
        "(setq xr_la_fl 0.8) ;Largeur de la fléche", "0.8");
    // A [Var_prefa] section holding the Prefab keys leaves the Do-Rizo ones at their defaults, for
    // example xr_color_ra 7.
    row("Prefab keys are not read", ansiLines({"[Var_prefa]", "xf_color_ra=1", "lst_comm_f=a"}), "xr_color_ra",
        "(setq xr_color_ra 7) ;Couleur du raccord de la sortie des pastilles", "7");
    row("comments", section("lst_comm_r=Coupe;"), "lst_comm_r", "(setq lst_comm_r (list \"Coupe\" \"\" ))", "Coupe;");
}

// Mesh rows under [Var_treil] check how the layer, the dimensions box and the orientation pictures
// turn stored text into one LISP line.
void meshStoredRows()
{
    auto row = [](const char *name, const QByteArray &ini, const QString &symbol, const QString &line,
                  const QString &stored) {
        addStored("Mesh", name, {.section = ini, .key = symbol, .line = line, .iniAfter = {symbol + "=" + stored}});
    };
    auto section = [](const char *line) { return ansiLines({"[Var_treil]", line}); };
    const QString lower = "(setq layere \"Inf\") ;Nappe de treillis choisie pour le pose des plaques";
    const QString upper = "(setq layere \"Sup\") ;Nappe de treillis choisie pour le pose des plaques";
    const QString active = "(setq cotat_tr 1) ;Cotation entre plaque - Active";
    const QString inactive = "(setq cotat_tr 0) ;Cotation entre plaque - Inactive";
    const QString normal = "(setq choi_mod_tnum 0) ;Orientation du numéro de la pastille - Normale";
    const QString turned = "(setq choi_mod_tnum 1) ;Orientation du numéro de la pastille - Horizontale";

    // Only inf, in any case, gives Inf. SUP and any other text, the accented word included, give
    // Sup.
    row("layer in another case", section("layere=inf"), "layere", lower, "Inf");
    row("upper layer", section("layere=SUP"), "layere", upper, "Sup");
    row("any other layer is upper", section("layere=Inférieure"), "layere", upper, "Sup");
    row("dimensions off", section("cotat_tr=0"), "cotat_tr", inactive, "0");
    // cotat_tr is off only for 0. Any other number, and even a non-number, is on.
    row("dimensions other number", section("cotat_tr=2"), "cotat_tr", active, "1");
    row("dimensions no number", section("cotat_tr=non"), "cotat_tr", active, "1");
    row("orientation turned", section("choi_mod_tnum=1"), "choi_mod_tnum", turned, "1");
    // choi_mod_tnum is turned for any number other than 0 and normal for a non-number.
    row("orientation other number", section("choi_mod_tnum=3"), "choi_mod_tnum", turned, "1");
    row("orientation no number", section("choi_mod_tnum=x"), "choi_mod_tnum", normal, "0");
    row("stored 0 kept", section("rec_min_trans=0"), "rec_min_trans",
        "(setq rec_min_trans 0) ;Recouvrement minimum entre plaques transversalement", "0");
    row("empty value takes the default", section("rec_min_long="), "rec_min_long",
        "(setq rec_min_long 50) ;Recouvrement minimum entre plaques longitudinalement", "50");
    row("section header in capitals", ansiLines({"[VAR_TREIL]", "FACT_INS_TPAST=2.5"}), "fact_ins_tpast",
        "(setq fact_ins_tpast 2.5) ;Facteur d'insertion du bloc de la pastille", "2.5");
}

// The layer type's line comes first in the file, whatever the row's key.
void steelStoredRows()
{
    // lineAt 0 requires the layer type's line to be the file's first. iniAfter stays empty, so
    // var.ini is checked only for the sections framing the row's own.
    auto row = [](const char *name, const QByteArray &ini, const QString &key, const QString &loaded,
                  const QString &firstLine) {
        addStored("Steel", name, {.section = ini, .key = key, .line = firstLine, .loaded = loaded, .lineAt = 0});
    };
    const QString single = QStringLiteral("(setq xm_typ_layer 1) ;Type de dessin du métal - une couche unique");
    const QString perElement = QStringLiteral("(setq xm_typ_layer 0) ;Type de dessin du métal - une couche par élément");

    row("empty value takes the default", ansiLines({"[Var_metal]", "xm_co_metal="}), "xm_co_metal", "6", single);
    row("stored 0 is kept", ansiLines({"[Var_metal]", "xm_co_metal=0"}), "xm_co_metal", "0", single);
    row("section header in capitals", ansiLines({"[VAR_METAL]", "XM_CO_METAL=12"}), "xm_co_metal", "12", single);
    row("one layer per element", ansiLines({"[Var_metal]", "xm_typ_layer=0"}), "xm_typ_layer", "0", perElement);
    row("layer type as another number reads as single", ansiLines({"[Var_metal]", "xm_typ_layer=2"}), "xm_typ_layer",
        "2", single);
    row("layer type that is no number takes the default", ansiLines({"[Var_metal]", "xm_typ_layer=abc"}),
        "xm_typ_layer", "abc", single);
    row("layer type 0.0 is 0 as a number", ansiLines({"[Var_metal]", "xm_typ_layer=0.0"}), "xm_typ_layer", "0.0",
        perElement);
    row("another section's key is not read", ansiLines({"[Var_arm]", "xm_co_metal=9"}), "xm_co_metal", "6", single);
}

// The arrow and attachment values are stored as xm_ and written as x_.
void mapsStoredRows()
{
    // The row's key is the var.ini key (xm_), while the expected line carries the LISP symbol,
    // which may differ.
    auto row = [](const char *name, const QByteArray &ini, const QString &key, const QString &line,
                  const QString &stored) {
        addStored("Maps", name, {.section = ini, .key = key, .line = line, .iniAfter = {key + "=" + stored}});
    };
    auto section = [](const QStringList &lines) { return ansiLines(QStringList{"[Var_maps]"} + lines); };
    auto arrow = [](int n, const char *look) {
        return QStringLiteral("(setq x_typ_fl %1) ;Style de la fléche des champ - < %2").arg(n).arg(QString::fromUtf8(look));
    };
    auto attachment = [](int n, const char *look) {
        return QStringLiteral("(setq x_typ_ac %1) ;Style d'accrochage - %2").arg(n).arg(look);
    };

    // x_typ_fl under [Var_maps] is not read, so xm_typ_fl takes its default 1.
    row("x_typ_fl is not read", section({"x_typ_fl=4"}), "xm_typ_fl", arrow(1, "ouverte avec marque"), "1");
    // When both keys are present, only xm_typ_fl counts.
    row("arrow style 2", section({"xm_typ_fl=2", "x_typ_fl=4"}), "xm_typ_fl", arrow(2, "fermée avec marque"), "2");
    row("arrow style 3", section({"xm_typ_fl=3"}), "xm_typ_fl", arrow(3, "pleine avec marque"), "3");
    row("arrow style 4", section({"xm_typ_fl=4"}), "xm_typ_fl", arrow(4, "ouverte sans marque"), "4");
    row("arrow style 5", section({"xm_typ_fl=5"}), "xm_typ_fl", arrow(5, "fermée sans marque"), "5");
    row("arrow style 6", section({"xm_typ_fl=6"}), "xm_typ_fl", arrow(6, "pleine sans marque"), "6");
    // Maps arrows fall back to 1 when out of range, where Prefab and Do-Rizo fall back to 6.
    row("arrow style out of range", section({"xm_typ_fl=9"}), "xm_typ_fl", arrow(1, "ouverte avec marque"), "1");
    row("attachment empty circle", section({"xm_typ_ac=2"}), "xm_typ_ac", attachment(2, "rond vide"), "2");
    row("attachment full circle", section({"xm_typ_ac=3"}), "xm_typ_ac", attachment(3, "rond plein"), "3");
    // An attachment that is not a number falls back to 1 (cross).
    row("attachment no number", section({"xm_typ_ac=rond"}), "xm_typ_ac", attachment(1, "croix"), "1");
    // maps_tl_sup keeps its own name in the LISP file and is written quoted.
    row("line type as stored", section({"maps_tl_sup=Cache"}), "maps_tl_sup",
        "(setq maps_tl_sup \"Cache\") ;Type de ligne nappe sup", "Cache");
    row("stored 0 kept", section({"xm_la_ac=0"}), "xm_la_ac", "(setq x_la_ac 0) ;Largeur de l'attache", "0");
    row("empty value takes the default", section({"xm_la_bfl="}), "xm_la_bfl",
        "(setq x_la_bfl 6) ;Largeur de la marque d'arrêt", "6");
    row("section header in capitals", ansiLines({"[VAR_MAPS]", "XM_LG_FL=2.5"}), "xm_lg_fl",
        "(setq x_lg_fl 2.5) ;Longueur de la fléche", "2.5");
    // x_color_fl and xm_color_fl under [Var_arm] are not read for Maps, which writes its default
    // 3.
    row("Reinforcement's x_ keys are not read", ansiLines({"[Var_arm]", "x_color_fl=1", "xm_color_fl=1"}),
        "xm_color_fl", "(setq x_color_fl 3) ;Couleur de la fléche", "3");
}

// Bindings: the control, its row's key, an option's stored value or a field's
// D, the field rule's variant (-1 without one); editable: 1 or 0, -1 not
// checked; above: a bounded number's R, which it puts above 256 (invalid: not
// checked).
void addBinding(const char *domain, const QString &control, const char *key, const QString &value, int variant,
                int editable = -1, const QVariant &above = {})
{
    // Tags read "Domain: Control". The values follow bindings_data's columns in order, after the
    // domain.
    QTest::addRow("%s: %s", domain, qPrintable(control))
        << QString::fromLatin1(domain) << control << QString::fromLatin1(key) << value << variant << editable << above;
}

// Pictures standing for the values 1 to count of key, from Image<first> on.
void addPictureBindings(const char *domain, int first, const char *key, int count, int editable = -1,
                        const QVariant &above = {})
{
    // Picture n of the run stands for value n: with first 3 and count 6, Image3 is 1 and Image8 is
    // 6.
    for (int value = 1; value <= count; ++value)
        addBinding(domain, QStringLiteral("Image%1").arg(first + value - 1), key, QString::number(value), -1, editable,
                   above);
}

} // namespace domaintables

using namespace domaintables;

// Every test is driven by rows whose first column names a domain. rowDomain() maps the name back
// to its DomainDef, and a null result fails the row under its tag.
class TestDomainTables : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void storedValues_data();
    void storedValues();
    void otherSections_data();
    void otherSections();
    void bindings_data();
    void bindings();
    void refusedSavesWriteNothing_data();
    void refusedSavesWriteNothing();
    void noVariablesDirectoryIsRefused_data();
    void noVariablesDirectoryIsRefused();
};

// No var.ini: confirming the defaults writes the domain's golden LISP file and
// var.ini section byte for byte; loading that and saving again leaves both as
// they were. Every domain has a row, and so needs its golden files.
void TestDomainTables::defaults_data()
{
    // The domain name column comes first in every table, as rowDomain() expects.
    addDomainColumn();
    QTest::addColumn<QString>("user");       // the current user's folder, none: the shared one
    QTest::addColumn<QStringList>("loaded"); // key=value: what the load gives before any save
    QTest::addColumn<QString>("lineAgain");  // the one line of its symbol after saving again, when the
                                             // second save may write other LISP lines

    for (const DomainDef *def : AllDomains()) {
        QString user;
        QStringList loaded;
        QString lineAgain;
        // Domains are matched by the address of their DomainDef.
        if (def == &DomainDefOf(DomainId::General)) {
            // The values the load must give for General before anything is saved, including an
            // empty Path_Win5 and x_lang=FRA.
            loaded = QStringList{"cadre_usery=860", "x_compress=0.7", "x_ht_gc3=3.5",       "x_ht_gcc=3.5",
                                 "cadre_layer=CADRE1", "x_val_fin_new_barre=99", "Path_Win5=", "x_lang=FRA"};
        } else if (def == &DomainDefOf(DomainId::Reinforcement)) {
            // Reinforcement runs with a user folder, which defaults() creates before building the
            // module.
            user = QStringLiteral("anna");
        } else if (def == &DomainDefOf(DomainId::Prefab)) {
            // The loader keeps the defaults as they are; the brand and the
            // plan name only change when the dialog shows them.
            loaded = QStringList{"ch_prefa=FIRIPA", "xf_lay_prefa="};
        } else if (def == &DomainDefOf(DomainId::DoRizo)) {
            // Do-Rizo's block type loads empty. A value is only picked when the state is built or
            // saved.
            loaded = QStringList{"bloc_ty_ri="};
        } else if (def == &DomainDefOf(DomainId::Mesh)) {
            // The hidden type 5 and then the chosen type 8 go to the one key:
            // 8 stays, and is all the next save writes.
            lineAgain = meshTypeLine(8);
        }
        // The tag and the domain column both carry the domain's name.
        QTest::newRow(qPrintable(def->name)) << def->name << user << loaded << lineAgain;
    }
}

// Works in four steps. It checks that the golden files are present, loads with no var.ini and
// checks the loaded pairs, then saves and compares both files with the golden bytes. Finally it
// loads what was written and saves again.
void TestDomainTables::defaults()
{
    const DomainDef *def = rowDomain();
    QVERIFY2(def, QTest::currentDataTag());
    QFETCH(QString, user);
    QFETCH(QStringList, loaded);
    QFETCH(QString, lineAgain);

    const QByteArray lisp = goldenLisp(*def);
    const QByteArray ini = goldenIni(*def);
    // An empty golden file counts as missing, so a domain without golden files fails here with the
    // path it expected.
    QVERIFY2(!lisp.isEmpty(), qPrintable(def->name + ": no golden LISP file " + goldenLispPath(*def)));
    QVERIFY2(!ini.isEmpty(), qPrintable(def->name + ": no golden var.ini section " + goldenIniPath(*def)));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The user folder is made before moduleOn so that the module is built with it present.
    if (!user.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(user));
    MainModule m = moduleOn(dir.path(), user);

    const DomainValues values = LoadDomain(m, *def);
    for (const QString &pair : loaded) {
        const auto [key, value] = keyValue(pair);
        QCOMPARE(values.value(key), value);
    }
    // Loading alone must not create var.ini.
    QVERIFY(!QFile::exists(VarIniPath(m)));

    const DomainState state = StateFromValues(values);
    // saved is a copy, so the test can see whether SaveDomain changed the state it was given. For
    // the defaults it must not.
    DomainState saved = state;
    QVERIFY(SaveDomain(m, *def, saved));
    QCOMPARE(saved, state);
    QCOMPARE(readBytes(lispPath(m, *def)), lisp);
    QCOMPARE(readBytes(VarIniPath(m)), ini);

    // The second round starts from what the first save wrote to var.ini.
    DomainState again = StateFromValues(LoadDomain(m, *def));
    QVERIFY(SaveDomain(m, *def, again));
    // var.ini comes out the same after both saves for every domain.
    QCOMPARE(readBytes(VarIniPath(m)), ini);
    if (lineAgain.isEmpty()) {
        QCOMPARE(again, state);
        QCOMPARE(readBytes(lispPath(m, *def)), lisp);
    } else {
        // For Mesh the rest of the LISP file may differ, so only the lines of lineAgain's symbol
        // are compared. section(' ', 1, 1) takes the second blank-separated word: "(setq x 1) ;c"
        // gives x.
        QCOMPARE(setqLines(ansiFileLines(lispPath(m, *def)), lineAgain.section(' ', 1, 1)), QStringList{lineAgain});
    }
}

// One stored value, loaded and saved unchanged as the dialog would show it:
// what is loaded and shown for it, its LISP line (or none: the file has one
// line fewer), what var.ini holds afterwards. The value lands in its section
// as it is spelled; the sections around it stay byte for byte.
void TestDomainTables::storedValues_data()
{
    // Columns follow the order addStored pushes its values.
    addDomainColumn();
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("iniAfter");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<int>("lineAt");

    // Each helper adds its domain's rows. Tags carry the domain, so names may repeat across
    // helpers.
    generalStoredRows();
    reinforcementStoredRows();
    prefabStoredRows();
    doRizoStoredRows();
    meshStoredRows();
    steelStoredRows();
    mapsStoredRows();
}

void TestDomainTables::storedValues()
{
    const DomainDef *def = rowDomain();
    QVERIFY2(def, QTest::currentDataTag());
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, after);
    QFETCH(QString, key);
    QFETCH(QString, line);
    QFETCH(QStringList, iniAfter);
    QFETCH(QString, loaded);
    QFETCH(QVariant, shown);
    QFETCH(int, lineAt);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    // Concatenating the three parts frames the tested section between untouched bytes.
    QVERIFY(writeBytes(VarIniPath(m), before + section + after));

    const DomainValues values = LoadDomain(m, *def);
    // A null loaded skips the check. An empty but non-null string would require an empty value.
    if (!loaded.isNull())
        QCOMPARE(values.value(key), loaded);
    DomainState state = StateFromValues(values);
    if (shown.isValid()) {
        // indexOf finds the variable by key, and the state has the same index.
        const qsizetype i = def->indexOf(key);
        QVERIFY(i >= 0);
        QCOMPARE(domaintables::shown(def->vars[i], state[i]), shown.toStringList());
    }
    // Saves the state as loaded, as if the dialog were confirmed with nothing changed.
    QVERIFY(SaveDomain(m, *def, state));

    const QStringList lisp = ansiFileLines(lispPath(m, *def));
    if (line.isEmpty()) {
        // An empty expected line requires the key's symbol to have no line at all.
        QCOMPARE(setqLines(lisp, key), QStringList());
    } else {
        // Exactly one line of the symbol taken from the expected line must exist, and it must
        // equal that line.
        QCOMPARE(setqLines(lisp, line.section(' ', 1, 1)), QStringList{line});
        if (lineAt >= 0)
            QCOMPARE(lisp.indexOf(line), lineAt);
    }
    // The line count equals the golden file's, minus one when the symbol's line is dropped.
    QCOMPARE(lisp.size(), goldenLispLineCount(*def) - (line.isEmpty() ? 1 : 0));

    for (const QString &pair : iniAfter) {
        const auto [iniKey, value] = keyValue(pair);
        // Each expected pair is read back from the domain's own section of the written var.ini.
        QCOMPARE(ReadProfileString(def->readSection, iniKey, VarIniPath(m)), value);
    }
    const QByteArray written = readBytes(VarIniPath(m));
    // The header must keep its spelling. indexOf("\r\n") + 2 takes the header with its line break,
    // so "[VAR_ARM]\r\n..." gives "[VAR_ARM]\r\n", which must follow before exactly.
    QVERIFY(written.startsWith(before + section.left(section.indexOf("\r\n") + 2)));
    QVERIFY(written.endsWith(after));
    // The domain's header appears once, whatever its case.
    QCOMPARE(fromAnsi(written).count("[" + def->readSection + "]", Qt::CaseInsensitive), 1);
}

// A domain opened and confirmed in a var.ini of several sections: the lines
// var.ini starts and ends with, its size (-1: not checked), lines it holds,
// and a line of the LISP file. The domain's section is there once.
void TestDomainTables::otherSections_data()
{
    addDomainColumn();
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QStringList>("tail");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("holds");
    QTest::addColumn<QString>("lispLine");

    {
        // A leading comment line and two other sections, one holding General-looking keys, must
        // stay. The size is not checked.
        const QStringList before{"; réglages", "[Var_arm]", "x_color_arm=3", "AffiProfil=9"};
        const QStringList section{"[Var_gene]", "cadre_usery=900"};
        const QStringList after{"[Var_maps]", "x_lang=ENG", "", "[Autre]", "clé=valeur"};
        QTest::newRow("General: other sections untouched")
            << "General" << before + section + after << before + section << after << -1 << QStringList() << QString();
    }
    {
        // The stored key keeps its place and spelling; the others follow it.
        const QStringList defaults = ansiFileLines(goldenIniPath(DomainDefOf(DomainId::Prefab)));
        // The stored XF_COLOR_RA=12 keeps its capitals and place. Every golden default line then
        // follows except the golden xf_color_ra one: mid(1) drops the golden header, and the
        // negative lookahead keeps the lines not starting with xf_color_ra=.
        QStringList expected = QStringList{"[Var_Gene]", "x_lang=ENG", "[VAR_PREFA]", "XF_COLOR_RA=12"} +
                               defaults.mid(1).filter(QRegularExpression("^(?!xf_color_ra=)"));
        expected << "[Var_arm]" << "laye=Sup";
        QTest::newRow("Prefab: section in capitals updated in place")
            << "Prefab"
            << QStringList{"[Var_Gene]", "x_lang=ENG", "[VAR_PREFA]", "XF_COLOR_RA=12", "[Var_arm]", "laye=Sup"}
            << expected << QStringList() << int(expected.size()) << QStringList()
            << "(setq xf_color_ra 12) ;Couleur du raccord de la sortie des pastilles";
    }
    {
        // The first 6 lines end with [Var_Ripa] and its one stored key, and [Var_treil] with its
        // line closes the file. The size shows that 12 lines are added between them.
        const QStringList before{"[Var_prefa]", "xf_color_bl=4", "lst_comm_f=a;b", "", "[Var_Ripa]", "bloc_ty_ri=RIPAD",
                                 "[Var_treil]", "layere=Sup"};
        QTest::newRow("Do-Rizo: other sections stay as they were")
            << "Do-Rizo" << before << before.mid(0, 6) << before.mid(6) << int(before.size() + 12) << QStringList()
            << "(setq bloc_ty_ri \"RIPAD\") ;Style de Do-rizo - bloc dalle";
    }
    {
        // ch_artec=3 matches neither option 8 nor 9 and is written as 8. The missing keys follow
        // it, and the sections before and after keep their place.
        const QStringList expected{"[Var_Gene]", "x_lang=DEU", "[var_treil]", "ch_artec=8", "choi_mod_tnum=0",
                                   "rec_min_trans=30", "rec_min_long=50", "fact_ins_tpast=1", "layere=Inf",
                                   "cotat_tr=1", "[Var_maps]", "xm_typ_fl=2"};
        QTest::newRow("Mesh: other sections stay as they were")
            << "Mesh" << QStringList{"[Var_Gene]", "x_lang=DEU", "[var_treil]", "ch_artec=3", "[Var_maps]", "xm_typ_fl=2"}
            << expected << QStringList() << int(expected.size()) << QStringList() << QString();
    }
    // The note line inside [Var_metal] survives and the missing xm_tl_cach is added.
    QTest::newRow("Steel: one section kept, and the others")
        << "Steel"
        << QStringList{"[Var_Gene]", "x_lang=ENG", "", "[Var_metal]", "xm_co_metal=5", "; a note", "[Var_arm]", "laye=Sup"}
        << QStringList{"[Var_Gene]", "x_lang=ENG", "", "[Var_metal]", "xm_co_metal=5"}
        << QStringList{"[Var_arm]", "laye=Sup"} << -1 << QStringList{"; a note", "xm_tl_cach=Cache"} << QString();
    // The four seeded lines stay, x_typ_fl under [Var_maps] among them, and 14 lines are added
    // after them. The file ends with xm_typ_ac=1.
    QTest::newRow("Maps: other sections and foreign keys stay")
        << "Maps" << QStringList{"[Var_arm]", "x_typ_fl=3", "[Var_maps]", "x_typ_fl=4"}
        << QStringList{"[Var_arm]", "x_typ_fl=3", "[Var_maps]", "x_typ_fl=4"} << QStringList{"xm_typ_ac=1"} << 4 + 14
        << QStringList() << QString();
}

void TestDomainTables::otherSections()
{
    const DomainDef *def = rowDomain();
    QVERIFY2(def, QTest::currentDataTag());
    QFETCH(QStringList, ini);
    QFETCH(QStringList, head);
    QFETCH(QStringList, tail);
    QFETCH(int, size);
    QFETCH(QStringList, holds);
    QFETCH(QString, lispLine);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    QVERIFY(writeBytes(VarIniPath(m), ansiLines(ini)));
    QVERIFY(reopenAndSave(m, *def));

    const QStringList after = ansiFileLines(VarIniPath(m));
    QCOMPARE(after.mid(0, head.size()), head);
    // mid(size - tail.size()) takes the last lines, and an empty tail compares as empty.
    QCOMPARE(after.mid(after.size() - tail.size()), tail);
    if (size >= 0)
        QCOMPARE(after.size(), size);
    for (const QString &line : holds)
        QVERIFY2(after.contains(line), qPrintable(line));
    // Counting case-insensitive matches of the header keeps the domain's section to one, even when
    // it is spelled in capitals.
    QCOMPARE(after.filter("[" + def->readSection + "]", Qt::CaseInsensitive).size(), 1);
    if (!lispLine.isEmpty())
        QCOMPARE(setqLines(ansiFileLines(lispPath(m, *def)), lispLine.section(' ', 1, 1)), QStringList{lispLine});
}

// What a control of a domain's dialog is bound to; an option's control
// selects one value.
void TestDomainTables::bindings_data()
{
    addDomainColumn();
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("editable");
    QTest::addColumn<QVariant>("above");

    // Variants are stored as ints so that rows can use -1 for a variable without a rule.
    const int text = int(RuleVariant::TextField), number = int(RuleVariant::Number),
              decimal = int(RuleVariant::DecimalNumber), bounded = int(RuleVariant::BoundedNumber);

    // The option buttons and pictures the dialog selects for a value.
    const char *arm = "Reinforcement";
    // Option buttons and pictures bind to the stored value they select and carry no rule.
    addBinding(arm, "Option5", "alpha_napbar", "1", -1);
    addBinding(arm, "Option6", "alpha_napbar", "0", -1);
    addBinding(arm, "Option22", "laye", "Sup", -1);
    addBinding(arm, "Option2", "deslim", "Inactif", -1);
    addBinding(arm, "Option13", "x_empl_bchamp", "M", -1);
    addBinding(arm, "Image16", "choi_mod_num", "0", -1);
    addBinding(arm, "Image17", "choi_mod_num", "1", -1);
    addBinding(arm, "Option4", "margepageslistefers", "20", -1);
    addBinding(arm, "Option11", "x_aff_arc", "2", -1);
    addBinding(arm, "Image4", "x_typ_fl", "4", -1);
    addBinding(arm, "Image7", "x_typ_ma", "3", -1);
    addBinding(arm, "Image9", "x_typ_ma", "1", -1);
    addBinding(arm, "Image11", "x_typ_ac", "2", -1);
    addBinding(arm, "Image15", "x_typ_ra", "3", -1);

    const char *prefab = "Prefab";
    addBinding(prefab, "Text1", "xf_ep_bfl", "0", decimal);
    addBinding(prefab, "Text2", "xf_la_fl", "1.2", decimal);
    addBinding(prefab, "Text3", "xf_la_bfl", "6", decimal);
    addBinding(prefab, "Text4", "xf_lg_fl", "3.5", decimal);
    addBinding(prefab, "Text5", "xf_color_fl", "2", number);
    addBinding(prefab, "Text6", "xf_la_ra", "2", decimal);
    addBinding(prefab, "Text7", "xf_color_ra", "7", number);
    addBinding(prefab, "Text8", "fact_ins_past_f", "1", decimal);
    addBinding(prefab, "Text9", "xf_color_bl", "1", decimal);
    addBinding(prefab, "Text10", "xf_lay_prefa", "Prefa_", text);
    addBinding(prefab, "Option2", "ch_prefa", "EGCOTEC", -1);
    addBinding(prefab, "Option3", "ch_prefa", "EBEA", -1);
    addBinding(prefab, "Option4", "ch_prefa", "COMAX", -1);
    addBinding(prefab, "Image16", "choi_mod_num_f", "0", -1);
    addBinding(prefab, "Image17", "choi_mod_num_f", "1", -1);
    // Image3 to Image8 stand for xf_typ_fl 1 to 6, and Image9 to Image11 for xf_typ_ra 1 to 3.
    addPictureBindings(prefab, 3, "xf_typ_fl", 6);
    addPictureBindings(prefab, 9, "xf_typ_ra", 3);
    // The list control binds the whole list, so it selects no value.
    addBinding(prefab, "LstModif1", "lst_comm_f", "", -1);

    // The block colour is shown but never edited.
    const char *ripa = "Do-Rizo";
    // Every Do-Rizo control here is editable except Text9.
    addBinding(ripa, "Text1", "xr_ep_bfl", "0", decimal, 1);
    addBinding(ripa, "Text2", "xr_la_fl", "1.2", decimal, 1);
    addBinding(ripa, "Text3", "xr_la_bfl", "6", decimal, 1);
    addBinding(ripa, "Text4", "xr_lg_fl", "3.5", decimal, 1);
    addBinding(ripa, "Text5", "xr_color_fl", "2", number, 1);
    addBinding(ripa, "Text6", "xr_la_ra", "2", decimal, 1);
    addBinding(ripa, "Text7", "xr_color_ra", "7", number, 1);
    addBinding(ripa, "Text8", "fact_ins_past_r", "1", decimal, 1);
    // Text9 is the block colour, shown but not editable.
    addBinding(ripa, "Text9", "xr_color_bl", "2", number, 0);
    addBinding(ripa, "Image1", "bloc_ty_ri", "RIPAD", -1, 1);
    addBinding(ripa, "Image2", "bloc_ty_ri", "RIPAA", -1, 1);
    addPictureBindings(ripa, 3, "xr_typ_fl", 6, 1);
    addPictureBindings(ripa, 9, "xr_typ_ra", 3, 1);
    addBinding(ripa, "LstModif1", "lst_comm_r", "", -1, 1);

    const char *mesh = "Mesh";
    addBinding(mesh, "Text1", "rec_min_trans", "30", decimal);
    addBinding(mesh, "Text2", "rec_min_long", "50", decimal);
    addBinding(mesh, "Text3", "fact_ins_tpast", "1", decimal);
    addBinding(mesh, "Option11", "ch_artec", "8", -1);
    addBinding(mesh, "Option12", "ch_artec", "9", -1);
    addBinding(mesh, "Option3", "layere", "Inf", -1);
    addBinding(mesh, "Option4", "layere", "Sup", -1);
    addBinding(mesh, "Image1", "choi_mod_tnum", "0", -1);
    addBinding(mesh, "Image2", "choi_mod_tnum", "1", -1);
    // The check box binds cotat_tr as a whole and selects no single value.
    addBinding(mesh, "Check1", "cotat_tr", "", -1);

    const char *maps = "Maps";
    // none requires an empty R. top marks the colour fields whose bounded rule has R 255 and K
    // 256.
    const QVariant none = QString();
    const QVariant top = QStringLiteral("255");
    addBinding(maps, "Text1", "ep_poly_maps", "1.5", decimal, -1, none);
    addBinding(maps, "Text2", "maps_color_barre", "3", bounded, -1, top);
    addBinding(maps, "Text3", "maps_tl_sup", "Cache", text, -1, none);
    addBinding(maps, "Text4", "maps_color_champ", "7", bounded, -1, top);
    addBinding(maps, "Text5", "maps_color_recou", "1", bounded, -1, top);
    addBinding(maps, "Text6", "xm_ep_bfl", "0", decimal, -1, none);
    addBinding(maps, "Text7", "xm_la_fl", "4", decimal, -1, none);
    addBinding(maps, "Text8", "xm_la_bfl", "6", decimal, -1, none);
    addBinding(maps, "Text9", "xm_lg_fl", "6", decimal, -1, none);
    addBinding(maps, "Text10", "xm_color_fl", "3", bounded, -1, top);
    addBinding(maps, "Text11", "xm_la_ac", "6", decimal, -1, none);
    addBinding(maps, "Text12", "xm_color_ac", "6", bounded, -1, top);
    addPictureBindings(maps, 1, "xm_typ_fl", 6, -1, none);
    addPictureBindings(maps, 7, "xm_typ_ac", 3, -1, none);
}

void TestDomainTables::bindings()
{
    const DomainDef *def = rowDomain();
    QVERIFY2(def, QTest::currentDataTag());
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, variant);
    QFETCH(int, editable);
    QFETCH(QVariant, above);

    // bindingOf gives the variable a control is bound to and, for an option or picture, the value
    // it selects.
    const Binding found = bindingOf(*def, control);
    QVERIFY2(found.var, qPrintable(control));
    QCOMPARE(found.var->readKey, key);
    QCOMPARE(found.value, value);
    // -1 stands for a variable without a rule.
    QCOMPARE(found.var->rule ? int(found.var->rule->variant) : -1, variant);
    // A control may appear at most once among the variable's options, so it selects one value.
    QVERIFY(std::count_if(found.var->options.cbegin(), found.var->options.cend(),
                          [&](const ChoiceOption &option) { return option.control == control; }) <= 1);
    if (editable >= 0)
        QCOMPARE(found.var->editable, editable == 1);
    // An empty expected R skips the K check, since the variable then may have no rule at all.
    if (above.isValid()) {
        QCOMPARE(found.var->rule ? found.var->rule->R : QString(), above.toString());
        if (!above.toString().isEmpty())
            QCOMPARE(found.var->rule->K, 256.0);
    }
}

// A text the save cannot write refuses the whole save, naming the variable:
// neither file changes.
void TestDomainTables::refusedSavesWriteNothing_data()
{
    // Only Steel rows are listed. The control names are Steel's, and the seeded var.ini holds a
    // Steel section.
    addDomainColumn();
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("variable");
    QTest::newRow("Steel: code in a colour") << "Steel" << "Text5" << "6) (command \"_quit\"" << "xm_co_metal";
    QTest::newRow("Steel: empty colour") << "Steel" << "Text6" << "" << "xm_co_axes";
    QTest::newRow("Steel: blank in a colour") << "Steel" << "Text7" << "3 4" << "xm_co_vu";
    QTest::newRow("Steel: no place in windows-1252") << "Steel" << "Text1" << QString::fromUtf8("Слой") << "xm_lay_metal";
    QTest::newRow("Steel: line break in a name") << "Steel" << "Text9" << "Cont\r\nxm_co_metal=1" << "xm_tl_metal";
}

void TestDomainTables::refusedSavesWriteNothing()
{
    const DomainDef *def = rowDomain();
    QVERIFY2(def, QTest::currentDataTag());
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, variable);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainModule m = moduleOn(dir.path());
    const QByteArray oldLisp = ansiLines({"(setq old 1) ;kept"});
    const QByteArray oldIni = ansiLines({"[Var_metal]", "xm_co_metal=5"});
    // Old bytes in both files let the test notice any partial write.
    QVERIFY(writeBytes(lispPath(m, *def), oldLisp));
    QVERIFY(writeBytes(VarIniPath(m), oldIni));

    DomainState state = StateFromValues(LoadDomain(m, *def));
    // A control that is not in the domain fails the row here rather than indexing the state.
    const qsizetype i = def->indexOfControl(control);
    QVERIFY(i >= 0);
    state[i].text = text;
    const Outcome result = SaveDomain(m, *def, state);
    // The refusal must name the variable both in result.variable and in its message.
    QVERIFY(!result.ok);
    QCOMPARE(result.variable, variable);
    QVERIFY(result.message.contains(variable));
    QCOMPARE(readBytes(lispPath(m, *def)), oldLisp);
    QCOMPARE(readBytes(VarIniPath(m)), oldIni);
}

// Without a variables directory nothing can be saved, and the message says
// where it should be set.
void TestDomainTables::noVariablesDirectoryIsRefused_data()
{
    // One row per domain, so that every domain refuses to save without a variables directory.
    addDomainColumn();
    for (const DomainDef *def : AllDomains())
        QTest::newRow(qPrintable(def->name)) << def->name;
}

void TestDomainTables::noVariablesDirectoryIsRefused()
{
    const DomainDef *def = rowDomain();
    QVERIFY2(def, QTest::currentDataTag());
    // A default MainModule has no variables directory. The load only supplies a state to save.
    MainModule m;
    DomainState state = StateFromValues(LoadDomain(m, *def));
    const Outcome result = SaveDomain(m, *def, state);
    QVERIFY(!result.ok);
    QVERIFY(result.message.contains(QStringLiteral("velmor.ini")));
}

VELMOR_TEST_GUILESS_MAIN(TestDomainTables)
#include "tst_domaintables.moc"
