#include "domains/general/CGeneralForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FieldRules.h"
#include "dialogs/FormKit.h"
#include "dialogs/Pictures.h"
#include "dialogs/QtTranslations.h"
#include "dialogs/Session.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/general/GeneralVariables.h"
#include "domains/general/LevelSymbols.h"
#include "lang/Language.h"
#include "platform/MainModule.h"
#include "platform/Paths.h"
#include "store/DomainTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <tuple>
#include <utility>

using namespace formkit;

namespace {

// The window's client area as designed; long captions may grow it.
constexpr int kDesignWidth = 6510;
constexpr int kDesignHeight = 4320;
// Widths of the entry fields.
constexpr int kNumberWidth = 690;
constexpr int kFontWidth = 1200;

// Tab 1: a style's name, its height field and its font field.
struct StyleRow
{
    const char *name;
    const char *height;
    const char *font;
    const char *design;
};
constexpr StyleRow kStyles[] = {
    {"Txt7", "Val7", "Text1", "GC1"},     {"Txt8", "Val8", "Text20", "GC2"},
    {"Txt9", "Val9", "Text21", "GC3"},    {"Txt10", "Val10", "Text22", "GC4"},
    {"Txt11", "Val11", "Text23", "GC5"},  {"Txt12", "Val12", "Text24", "GC7"},
    {"Txt13", "Val13", "Text25", "GC10"}, {"Txt14", "Val14", "Text26", "GC15"},
};

// Tab 0: a zoom scale and its colour field; three rows in each of two columns.
struct ZoomRow
{
    const char *label;
    const char *field;
    const char *design;
};
constexpr ZoomRow kZooms[] = {
    {"Label9", "Text5", "1:10"},   {"Label10", "Text6", "1:20"},  {"Label11", "Text7", "1:50"},
    {"Label12", "Text8", "1:100"}, {"Label13", "Text9", "1:200"}, {"Label14", "Text10", "1:500"},
};

// Tab 2: the colour field under each level symbol, and the symbol's name.
struct LevelColumn
{
    const char *field;
    const char *picture;
    LevelSymbol symbol;
    int name;
};
constexpr LevelColumn kLevels[] = {
    {"Text29", "Picture1(0)", LevelSymbol::PlanCircle, 2924},
    {"Text30", "Picture1(1)", LevelSymbol::SectionFilled, 2925},
    {"Text31", "Picture1(2)", LevelSymbol::SectionEmpty, 2926},
    {"Text33", "Picture1(3)", LevelSymbol::PlanCross, 2927},
    {"Text34", "Picture1(4)", LevelSymbol::ElevationHollow, 2928},
    {"Text35", "Picture1(5)", LevelSymbol::ElevationFilled, 2929},
};

// Tab 5: a program's button, its path field and the title of its file dialog.
struct ProgramRow
{
    const char *button;
    const char *field;
    const char *design;
    int title;
};
constexpr ProgramRow kPrograms[] = {
    {"Command1", "Text11", "Explorer", 792},        {"Command2", "Text12", "Calculatrice", 793},
    {"Command3", "Text13", "Editeur WordPad", 794}, {"Command4", "Text14", "Bloc-Notes", 795},
    {"Command6", "Text18", "Acrobat Reader", 798},  {"Command5", "Text15", "Personnel", 796},
};
constexpr int kFilterLabel = 797;

// Labels naming controls that have no caption of their own.
constexpr int kFrameLengthName = 2920;
constexpr int kFrameWidthName = 2921;
constexpr int kPostcodeName = 2922;
constexpr int kTownName = 2923;

// The captions each tab sets when it becomes current.
const QList<QList<Caption>> kTabCaptions{
    {{"Frame7", 775}, {"Txt2", 780}, {"Txt1", 781}, {"Box2", 776}, {"Txt3", 777}, {"Txt4", 778},
     {"Txt4_1", 779}, {"Frame4", 532}, {"Frame5", 783}, {"Frame6", 782}, {"Frame9", 774}},
    {{"Box5", 788}, {"Label1", 786}, {"Label19", 786}, {"Check3", 789}, {"Frame2", 784}, {"Label7", 787},
     {"Label17", 785}, {"Label2", 786}},
    {{"Box3", 738}, {"Txt5", 742}, {"Txt5_1", 743}, {"Txt6", 744}, {"Box4", 745}, {"Option4(5)", 747},
     {"Option4(6)", 748}, {"Option4(4)", 746}, {"Option4(3)", 362}, {"Frame3", 1999}, {"Label25", 785},
     {"Label24", 785}, {"Label23", 2005}, {"Label26", 294}, {"Label27", 2003}, {"Label28", 2004}},
    {{"Frame1", 749}, {"Etiquette1", 635}, {"Label3", 750}, {"Label4", 751}, {"Label5", 752}, {"Label8", 753}},
    {{"Frame8", 757}, {"Option5(0)", 758}, {"Option5(2)", 760}, {"Option5(1)", 759}, {"Option5(3)", 761},
     {"Frame11", 763}, {"Label15", 764}, {"Label18", 766}, {"Label16", 765}, {"Check1", 754}, {"Check2", 762}},
    {{"Frame10", 767}, {"Command1", 768}, {"Command2", 769}, {"Command3", 770}, {"Command4", 771},
     {"Command6", 773}, {"Command5", 772}},
};

// An entry field at least widthTwips wide; it may grow with its column.
QLineEdit *stretchField(QWidget *parent, const char *name, int widthTwips)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setMinimumWidth(Twips(widthTwips));
    return edit;
}

// A field for a number: as wide as a few digits need, never stretched.
QLineEdit *numberField(QWidget *parent, const char *name)
{
    QLineEdit *edit = stretchField(parent, name, kNumberWidth);
    edit->setMaximumWidth(Twips(kNumberWidth));
    return edit;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &design)
{
    return named(new QGroupBox(design, parent), name);
}

QRadioButton *option(QWidget *parent, const char *name, const QString &design)
{
    return named(new QRadioButton(design, parent), name);
}

// The margins and spacing of every frame of the dialog.
template<typename L> L *framed(L *layout)
{
    layout->setContentsMargins(Twips(120), Twips(90), Twips(120), Twips(120));
    layout->setSpacing(Twips(90));
    return layout;
}

template<typename L> L *pageLayout(QWidget *page)
{
    auto *layout = new L(page);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(120));
    return layout;
}

} // namespace

QString CGeneralForm::languageCode(int option)
{
    const DomainDef &def = GeneralDomain();
    return def.vars[def.indexOf(QStringLiteral("x_lang"))].options.value(option).ini;
}

CGeneralForm::CGeneralForm(Session &session) : DomainForm(session, DialogKind::General, GeneralDomain(), SaveVarGene)
{
    setObjectName(QStringLiteral("CGeneralForm"));
    setWindowTitle(QStringLiteral("Général"));

    m_tab = tabControl(this, "SSTab1");
    // All six tabs in one row, each caption whole.
    m_tab->setUsesScrollButtons(false);
    m_tab->setElideMode(Qt::ElideNone);
    // The first page is what the window shows; the others may wait until it
    // is on the screen (addPage). The captions come from the labels.
    addPage(m_tab, [this] { return buildStartTab(); });
    addPage(m_tab, [this] { return buildStyleTab(); });
    addPage(m_tab, [this] { return buildLevelTab(); });
    addPage(m_tab, [this] { return buildOfficeTab(); });
    addPage(m_tab, [this] { return buildOtherTab(); });
    addPage(m_tab, [this] { return buildProgramTab(); });

    // The opening: the window's captions (the buttons take theirs as they
    // are made), each tab's caption in turn (each change of the current tab
    // relabels that tab), then tab 0 again. Enter presses the default button
    // outside the visible area.
    layOutAbove(m_tab, createButtons("Command7", Enter::Elsewhere).row);
    buildOutside();
    m_captions = new TabCaptions(m_tab, [this](int n) { return legend(n); }, kTabCaptions);
    m_captions->afterRelabel = [this](int tab) { nameControls(tab); };
    setWindowTitle(legend(715));
    m_rules->bind(findChild<QLineEdit *>(QStringLiteral("Text3")), table::Text(QStringLiteral("Liste de fers.dwt")));

    openDomain({// The values read at start-up, in the language chosen since: var.ini
                // is written only by this dialog's OK, which ends the program.
                .load = [](const MainModule &m) -> DomainValues {
                    VarGene values = LoadDomain(m, GeneralDomain());
                    values.setValue(QStringLiteral("x_lang"), m.m_sLang);
                    return values;
                },
                .settings = InstallSettings::FromStartup,
                .captions = m_captions,
                .tabOrder = {{0, 737}, {1, 730}, {2, 2001}, {3, 2002}, {4, 740}, {5, 741}},
                // Tab 0 relabelled once more, as a change to it does.
                .captioned = [this] { m_captions->relabel(0); },
                .filled = [this] { findChild<QLineEdit *>(QStringLiteral("Val4"))->setFocus(Qt::OtherFocusReason); },
                .design = {kDesignWidth, kDesignHeight},
                .pagesBuilt =
                    [this] {
                        offerLanguages();
                        // A long path shows its beginning: the drive and the first folders.
                        for (const ProgramRow &row : kPrograms)
                            findChild<QLineEdit *>(QLatin1String(row.field))->setCursorPosition(0);
                    }});
}

QWidget *CGeneralForm::buildStartTab()
{
    auto *tab = new QWidget;

    // The user frame: its layer, its size around a drawing of it, the double frame.
    QGroupBox *userFrame = frame(tab, "Frame7", QStringLiteral("Cadre"));
    auto *frameGrid = framed(new QGridLayout(userFrame));
    QLineEdit *layer = stretchField(userFrame, "Val4", 1200);
    frameGrid->addWidget(label(userFrame, "Txt2", QStringLiteral("Nom du calque"), layer), 0, 0);
    frameGrid->addWidget(layer, 0, 1);
    frameGrid->addWidget(label(userFrame, "Txt1", QStringLiteral("Dimension [user] en mm.")), 1, 0, 1, 2);

    auto *drawing = new QGridLayout;
    drawing->setSpacing(Twips(60));
    QLineEdit *length = numberField(userFrame, "Val1");
    QLineEdit *width = numberField(userFrame, "Val0");
    auto *shape = named(new QFrame(userFrame), "Shape1");
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setMinimumSize(Twips(1650), Twips(705));
    drawing->addWidget(length, 0, 0, Qt::AlignHCenter);
    drawing->addWidget(shape, 1, 0);
    drawing->addWidget(width, 1, 1, Qt::AlignVCenter);
    frameGrid->addLayout(drawing, 2, 0, 1, 2);

    QGroupBox *doubleFrame = frame(userFrame, "Box2", QStringLiteral("Double cadre"));
    auto *doubleGrid = framed(new QGridLayout(doubleFrame));
    QLineEdit *colour = numberField(doubleFrame, "Val2");
    QLineEdit *offset = numberField(doubleFrame, "Val3");
    doubleGrid->addWidget(label(doubleFrame, "Txt3", QStringLiteral("Couleur (no)"), colour), 0, 0);
    doubleGrid->addWidget(colour, 0, 1);
    doubleGrid->addWidget(label(doubleFrame, "Txt4", QStringLiteral("Décalage"), offset), 1, 0);
    doubleGrid->addWidget(offset, 1, 1);
    doubleGrid->addWidget(label(doubleFrame, "Txt4_1", QStringLiteral("[mm papier]")), 1, 2);
    doubleGrid->setColumnStretch(3, 1);
    frameGrid->addWidget(doubleFrame, 3, 0, 1, 2);
    frameGrid->setRowStretch(4, 1);

    // The default units of model space and paper space.
    QGroupBox *defaults = frame(tab, "Frame4", QStringLiteral("Valeurs par défaut"));
    auto *defaultsColumn = framed(new QVBoxLayout(defaults));
    const std::pair<const char *, const char *> spaces[] = {{"Frame5", "Option1"}, {"Frame6", "Option2"}};
    const QString spaceTitles[] = {QStringLiteral("Unité dans l'espace objet"),
                                   QStringLiteral("Unité dans l'espace papier")};
    const char *units[] = {"mm", "cm", "m"};
    for (int s = 0; s < 2; ++s) {
        QGroupBox *space = frame(defaults, spaces[s].first, spaceTitles[s]);
        auto *row = framed(new QHBoxLayout(space));
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = QByteArray(spaces[s].second) + '(' + QByteArray::number(i) + ')';
            row->addWidget(option(space, name.constData(), QLatin1String(units[i])));
        }
        row->addStretch();
        defaultsColumn->addWidget(space);
    }

    // A default colour per zoom scale, in two columns of three.
    QGroupBox *zooms = frame(tab, "Frame9", QStringLiteral("Couleurs des zmults"));
    auto *zoomGrid = framed(new QGridLayout(zooms));
    for (int i = 0; i < int(std::size(kZooms)); ++i) {
        QLineEdit *colourField = numberField(zooms, kZooms[i].field);
        const int column = i / 3 * 3;
        zoomGrid->addWidget(label(zooms, kZooms[i].label, QLatin1String(kZooms[i].design), colourField), i % 3,
                            column);
        zoomGrid->addWidget(colourField, i % 3, column + 1);
    }
    zoomGrid->setColumnMinimumWidth(2, Twips(360));
    zoomGrid->setColumnStretch(5, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(Twips(120));
    right->addWidget(defaults);
    right->addWidget(zooms);
    right->addStretch();
    auto *columns = pageLayout<QHBoxLayout>(tab);
    columns->addWidget(userFrame);
    columns->addLayout(right);
    return tab;
}

QWidget *CGeneralForm::buildStyleTab()
{
    auto *tab = new QWidget;

    // The eight styles in two columns of four: name, height, font.
    QGroupBox *heights = frame(tab, "Box5", QStringLiteral("Hauteur des styles (mm papier)"));
    auto *grid = framed(new QGridLayout(heights));
    grid->addWidget(label(heights, "Label1", QStringLiteral("Type de police")), 0, 2);
    grid->addWidget(label(heights, "Label19", QStringLiteral("Type de police")), 0, 6);
    for (int i = 0; i < int(std::size(kStyles)); ++i) {
        const StyleRow &style = kStyles[i];
        const int row = 1 + i % 4;
        const int column = i / 4 * 4;
        grid->addWidget(label(heights, style.name, QLatin1String(style.design)), row, column);
        grid->addWidget(numberField(heights, style.height), row, column + 1);
        grid->addWidget(stretchField(heights, style.font, kFontWidth), row, column + 2);
    }
    grid->setColumnMinimumWidth(3, Twips(240));
    grid->addWidget(named(new QCheckBox(QStringLiteral("Ecrire dans le layer courant"), heights), "Check3"), 5, 0, 1, 7);

    QGroupBox *dimensions = frame(tab, "Frame2", QStringLiteral("Cotations (style GC_Cote)"));
    auto *row = framed(new QHBoxLayout(dimensions));
    QLineEdit *font = stretchField(dimensions, "Text2", kFontWidth);
    row->addWidget(label(dimensions, "Label2", QStringLiteral("Type de police"), font));
    row->addWidget(font);
    row->addStretch();

    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addWidget(heights);
    column->addWidget(dimensions);
    column->addStretch();
    return tab;
}

QWidget *CGeneralForm::buildLevelTab()
{
    auto *tab = new QWidget;

    QGroupBox *text = frame(tab, "Box3", QStringLiteral("Texte"));
    auto *textGrid = framed(new QGridLayout(text));
    QLineEdit *slant = numberField(text, "Val5");
    QLineEdit *compression = numberField(text, "Val6");
    textGrid->addWidget(label(text, "Txt5", QStringLiteral("Inclinaison"), slant), 0, 0);
    textGrid->addWidget(slant, 0, 1);
    textGrid->addWidget(label(text, "Txt5_1", QStringLiteral("degrés")), 0, 2);
    textGrid->addWidget(label(text, "Txt6", QStringLiteral("Compression"), compression), 1, 0);
    textGrid->addWidget(compression, 1, 1);
    textGrid->setRowStretch(2, 1);

    // The command run after a style is chosen, top to bottom as designed.
    QGroupBox *after = frame(tab, "Box4", QStringLiteral("Texte après l'appel du style"));
    auto *afterColumn = framed(new QVBoxLayout(after));
    afterColumn->setSpacing(0);
    afterColumn->addWidget(option(after, "Option4(5)", QStringLiteral("Texte sur une ligne")));
    afterColumn->addWidget(option(after, "Option4(6)", QStringLiteral("Texte paragraphe")));
    afterColumn->addWidget(option(after, "Option4(4)", QStringLiteral("Texte dynamique")));
    afterColumn->addWidget(option(after, "Option4(3)", QStringLiteral("Aucun")));

    // The level symbols: a colour under each picture, then the text of the level.
    QGroupBox *levels = frame(tab, "Frame3", QStringLiteral("Paramètres niveaux"));
    auto *levelColumn = framed(new QVBoxLayout(levels));
    auto *symbols = new QGridLayout;
    symbols->setHorizontalSpacing(Twips(120));
    symbols->setVerticalSpacing(Twips(30));
    symbols->addWidget(label(levels, "Label25", QStringLiteral("Couleur")), 1, 0);
    for (int i = 0; i < int(std::size(kLevels)); ++i) {
        const LevelColumn &level = kLevels[i];
        auto *picture = named(
            new PictureBox([symbol = level.symbol](QPainter &p, const QRectF &r) { PaintLevelSymbol(p, r, symbol); },
                           levels),
            level.picture);
        picture->setFrameStyle(QFrame::NoFrame);
        picture->setFixedSize(Twips(IsWideLevelSymbol(level.symbol) ? 600 : 300), Twips(300));
        symbols->addWidget(picture, 0, i + 1, Qt::AlignHCenter | Qt::AlignBottom);
        symbols->addWidget(numberField(levels, level.field), 1, i + 1, Qt::AlignHCenter);
    }
    symbols->setColumnStretch(int(std::size(kLevels)) + 1, 1);
    levelColumn->addLayout(symbols);
    auto *line = named(new QFrame(levels), "Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    levelColumn->addWidget(line);

    auto *textRows = new QGridLayout;
    textRows->setHorizontalSpacing(Twips(120));
    textRows->setVerticalSpacing(Twips(90));
    QLineEdit *font = stretchField(levels, "Text32", kFontWidth);
    QLineEdit *insertion = numberField(levels, "Text38");
    textRows->addWidget(label(levels, "Label23", QStringLiteral("Police style GCNiv"), font), 0, 0);
    textRows->addWidget(font, 0, 1, 1, 3);
    textRows->addWidget(label(levels, "Label27", QStringLiteral("Facteur d'insertion symbole"), insertion), 0, 4);
    textRows->addWidget(insertion, 0, 5);
    const std::tuple<const char *, const char *, const char *> third[] = {
        {"Label24", "Text36", "Couleur"}, {"Label26", "Text37", "Hauteur"}, {"Label28", "Text39", "Couleur attache"}};
    for (int i = 0; i < 3; ++i) {
        const auto &[labelName, fieldName, design] = third[i];
        QLineEdit *value = numberField(levels, fieldName);
        textRows->addWidget(label(levels, labelName, QString::fromUtf8(design), value), 1, i * 2);
        textRows->addWidget(value, 1, i * 2 + 1);
    }
    textRows->setColumnStretch(6, 1);
    levelColumn->addLayout(textRows);

    auto *top = new QHBoxLayout;
    top->setSpacing(Twips(120));
    top->addWidget(text, 1);
    top->addWidget(after, 1);
    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addLayout(top);
    column->addWidget(levels);
    column->addStretch();
    return tab;
}

QWidget *CGeneralForm::buildOfficeTab()
{
    auto *tab = new QWidget;
    QGroupBox *office = frame(tab, "Frame1", QStringLiteral("Nom du bureau"));
    auto *grid = framed(new QGridLayout(office));
    const std::tuple<const char *, const char *, const char *> rows[] = {
        {"Etiquette1", "Val15", "Nom"}, {"Label3", "Val16", "Adresse"}, {"Label4", "Val17", "Localité"},
        {"Label5", "Val19", "Téléphone"}, {"Label8", "Val20", "Fax"}};
    for (int row = 0; row < 5; ++row) {
        const auto &[labelName, fieldName, design] = rows[row];
        QLineEdit *value = stretchField(office, fieldName, row == 2 ? kNumberWidth : 3000);
        grid->addWidget(label(office, labelName, QString::fromUtf8(design), row == 2 ? nullptr : value), row, 0);
        if (row == 2) {
            // A narrow postal code, then the town.
            value->setMaximumWidth(Twips(1200));
            grid->addWidget(value, row, 1);
            grid->addWidget(stretchField(office, "Val18", 2200), row, 2);
        } else {
            grid->addWidget(value, row, 1, 1, 2);
        }
    }
    grid->setColumnStretch(2, 1);
    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addWidget(office);
    column->addStretch();
    return tab;
}

QWidget *CGeneralForm::buildOtherTab()
{
    auto *tab = new QWidget;

    // The range in which the add-on looks for free bar marks.
    QGroupBox *marks = frame(tab, "Frame11", QStringLiteral("Stockage des positions personnalisées"));
    auto *grid = framed(new QGridLayout(marks));
    QLineEdit *low = numberField(marks, "Text16");
    QLineEdit *high = numberField(marks, "Text17");
    QLabel *search = label(marks, "Label15", QStringLiteral("Recherche du premier numéro de position libre entre"), low);
    search->setWordWrap(true);
    search->setMinimumWidth(Twips(2700));
    grid->addWidget(search, 0, 0, 2, 1);
    grid->addWidget(low, 0, 1);
    grid->addWidget(label(marks, "Label18", QStringLiteral("et")), 0, 2, Qt::AlignHCenter);
    grid->addWidget(high, 0, 3);
    grid->addWidget(label(marks, "Label16", QStringLiteral("(entre 0 et 99)")), 1, 1, 1, 3, Qt::AlignHCenter);
    grid->setColumnStretch(0, 1);

    auto *slides = named(
        new QCheckBox(QStringLiteral("Affichage des slides lors du chargement des modules VELMOR"), tab), "Check1");
    auto *profile = named(new QCheckBox(QStringLiteral("Affichage du profil utilisateur du dessin"), tab), "Check2");

    // French and German above, Italian and English below.
    QGroupBox *languages = frame(tab, "Frame8", QStringLiteral("Langues"));
    auto *languageGrid = framed(new QGridLayout(languages));
    languageGrid->addWidget(option(languages, "Option5(0)", QStringLiteral("Français")), 0, 0);
    languageGrid->addWidget(option(languages, "Option5(2)", QStringLiteral("Allemand")), 0, 1);
    languageGrid->addWidget(option(languages, "Option5(3)", QStringLiteral("Italien")), 1, 0);
    languageGrid->addWidget(option(languages, "Option5(1)", QStringLiteral("Anglais")), 1, 1);
    for (int i = 0; i < 4; ++i) {
        connect(languages->findChild<QRadioButton *>(QStringLiteral("Option5(%1)").arg(i)), &QRadioButton::clicked,
                this, [this, i] { chooseLanguage(i); });
    }

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(Twips(240));
    bottom->addWidget(profile, 1, Qt::AlignBottom);
    bottom->addWidget(languages);
    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addWidget(marks);
    column->addWidget(slides);
    column->addStretch();
    column->addLayout(bottom);
    return tab;
}

QWidget *CGeneralForm::buildProgramTab()
{
    auto *tab = new QWidget;
    QGroupBox *programs = frame(tab, "Frame10", QStringLiteral("Emplacement des programmes"));
    auto *grid = framed(new QGridLayout(programs));
    for (int row = 0; row < int(std::size(kPrograms)); ++row) {
        QPushButton *choose = button(programs, kPrograms[row].button, QString::fromUtf8(kPrograms[row].design), 1500);
        connect(choose, &QPushButton::clicked, this, [this, row] { choosePath(row); });
        QLineEdit *path = stretchField(programs, kPrograms[row].field, 3600);
        // No rule: an empty default keeps whatever the field holds, and it
        // selects its text on focus like every field.
        m_rules->bind(path, table::Text(QString()));
        grid->addWidget(choose, row, 0);
        grid->addWidget(path, row, 1);
    }
    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addWidget(programs);
    column->addStretch();
    return tab;
}

void CGeneralForm::buildOutside()
{
    auto *outside = named(new QWidget(this), "Outside");
    outside->hide();
    auto *grid = new QGridLayout(outside);
    grid->addWidget(label(outside, "Label7", QStringLiteral("Texte cotations")), 0, 0);
    const std::tuple<const char *, const char *, const char *> rows[] = {
        {"Label22", "Text4", "Hauteur"},
        {"Label17", "Text19", "Couleur"},
        {"Label20", "Text27", "Variable pour config SavAccroOBJ1"},
        {"Label21", "Text28", "Variable pour config SavAccroOBJ2"},
        {"Label6", "Text3", "Emplacement du profil bureau"},
    };
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const auto &[labelName, fieldName, design] = rows[row];
        QLineEdit *value = stretchField(outside, fieldName, kNumberWidth);
        grid->addWidget(label(outside, labelName, QString::fromUtf8(design), value), row + 1, 0);
        grid->addWidget(value, row + 1, 1);
    }
    grid->addWidget(button(outside, "Command8", QStringLiteral("..."), 0), 6, 0);
    // The dialog's default button does nothing: Enter in a field runs no command.
    QPushButton *save = button(outside, "Command9", QStringLiteral("Sauver"), 0);
    save->setDefault(true);
    grid->addWidget(save, 6, 1);
}

void CGeneralForm::setWindowCaptions()
{
    captionButtons();
    setWindowTitle(legend(715));
}

void CGeneralForm::nameControls(int tab)
{
    auto edit = [this](const char *name) { return namedControl(QLatin1String(name)); };
    auto caption = [&edit](const char *name) { return CaptionOf(edit(name)); };

    switch (tab) {
    case 0:
        NameGridField(edit("Val1"), caption("Txt1"), legend(kFrameLengthName));
        NameGridField(edit("Val0"), caption("Txt1"), legend(kFrameWidthName));
        edit("Shape1")->setAccessibleName(AccessibleText(caption("Txt1")));
        for (const ZoomRow &zoom : kZooms)
            NameGridField(edit(zoom.field), caption("Frame9"), QLatin1String(zoom.design));
        break;
    case 1:
        for (int i = 0; i < int(std::size(kStyles)); ++i) {
            const StyleRow &style = kStyles[i];
            NameGridField(edit(style.height), QLatin1String(style.design), caption("Box5"));
            NameGridField(edit(style.font), QLatin1String(style.design), caption(i < 4 ? "Label1" : "Label19"));
        }
        NameGridField(edit("Text2"), caption("Frame2"), caption("Label2"));
        break;
    case 2:
        for (const LevelColumn &level : kLevels) {
            const QString name = legend(level.name);
            edit(level.picture)->setAccessibleName(AccessibleText(name));
            NameGridField(edit(level.field), name, caption("Label25"));
        }
        break;
    case 3:
        NameGridField(edit("Val17"), caption("Label4"), legend(kPostcodeName));
        NameGridField(edit("Val18"), caption("Label4"), legend(kTownName));
        break;
    case 4:
        NameGridField(edit("Text17"), caption("Label15"), caption("Label18"));
        break;
    case 5:
        for (const ProgramRow &row : kPrograms)
            edit(row.field)->setAccessibleName(AccessibleText(caption(row.button)));
        break;
    default:
        break;
    }
}

void CGeneralForm::offerLanguages()
{
    const QString directory = LanguageDirectory(m_session.m);
    for (int i = 0; i < 4; ++i) {
        const QString file = directory + QStringLiteral("VelmorMsg_") + languageCode(i) + QStringLiteral(".txt");
        findChild<QRadioButton *>(QStringLiteral("Option5(%1)").arg(i))->setEnabled(QFileInfo(file).isFile());
    }
}

void CGeneralForm::chooseLanguage(int option)
{
    MainModule &m = m_session.m;
    m.m_sLang = languageCode(option);
    // A file that cannot be read leaves the labels as they were; the choice stands.
    LoadLanguage(m, LanguageDirectory(m));
    FollowLanguageInQt(m.m_sLang);
    setWindowCaptions();

    // Walking the tabs must not move the focus from field to field: that
    // would run their rules. It stays on the option, on the last tab shown.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && focused->window() == this)
        focused->clearFocus();
    m_captions->captionTabs({{0, 737}, {1, 730}, {2, 738}, {3, 739}, {5, 741}, {4, 740}});
    if (focused && focused->window() == this && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    // Longer captions may need more room; the window never shrinks under the user.
    fixSize(size());
}

void CGeneralForm::choosePath(int row)
{
    auto *edit = findChild<QLineEdit *>(QLatin1String(kPrograms[row].field));
    // A long path shows from its start.
    if (pickFile(edit, kPrograms[row].title, kFilterLabel))
        edit->setCursorPosition(0);
}
