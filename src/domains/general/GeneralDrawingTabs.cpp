/*
 * Builds the first three tabs of the General dialog and gives their controls accessible names.
 * Each build function makes a page of framed group boxes, with labels tied to their fields. It
 * places the rows by index arithmetic over the constant tables kStyles, kZooms and kLevels.
 * nameDrawingControls runs for tabs 0 to 2 after TabCaptions relabels a tab. It finds controls by
 * the same object names the builders gave them, so a name changed in a builder or a table must
 * also change there and in the caption table of CGeneralForm.cpp.
 */
#include "domains/general/CGeneralForm.h"

#include "dialogs/Captions.h"
#include "dialogs/Pictures.h"
#include "domains/general/GeneralFormParts.h"
#include "domains/general/LevelSymbols.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>
#include <tuple>
#include <utility>

// The tabs of what the drawings look like: the user frame, units and zoom
// colours (tab 0), the text styles (tab 1), the level symbols (tab 2).

using namespace formkit;
using namespace generalform;

namespace {

// Tab 1: a style's name, its height field and its font field.
struct StyleRow
{
    // name and design are the style's label and its design caption; height and font name its two
    // fields, which tab 1's naming also looks up.
    const char *name;
    const char *height;
    const char *font;
    const char *design;
};
// The order here is the layout order and the naming order. The first four rows fill the left
// column and the rest the right, and nameDrawingControls relies on that split when it picks Label1
// or Label19.
constexpr StyleRow kStyles[] = {
    {"Txt7", "Val7", "Text1", "GC1"},     {"Txt8", "Val8", "Text20", "GC2"},
    {"Txt9", "Val9", "Text21", "GC3"},    {"Txt10", "Val10", "Text22", "GC4"},
    {"Txt11", "Val11", "Text23", "GC5"},  {"Txt12", "Val12", "Text24", "GC7"},
    {"Txt13", "Val13", "Text25", "GC10"}, {"Txt14", "Val14", "Text26", "GC15"},
};

// Tab 0: a zoom scale and its colour field; three rows in each of two columns.
struct ZoomRow
{
    // label and field are object names; design is the scale shown as the label's text and reused
    // in the field's accessible name.
    const char *label;
    const char *field;
    const char *design;
};
// Row i % 3, column i / 3 * 3: 1:10 to 1:50 run down the left pair of columns, 1:100 to 1:500 down
// the right pair.
constexpr ZoomRow kZooms[] = {
    {"Label9", "Text5", "1:10"},   {"Label10", "Text6", "1:20"},  {"Label11", "Text7", "1:50"},
    {"Label12", "Text8", "1:100"}, {"Label13", "Text9", "1:200"}, {"Label14", "Text10", "1:500"},
};

// Tab 2: the colour field under each level symbol, and the symbol's name.
struct LevelColumn
{
    // field and picture are object names; symbol is what PaintLevelSymbol draws; name is the
    // legend number that names both the picture and the field under it.
    const char *field;
    const char *picture;
    LevelSymbol symbol;
    int name;
};
// Column i + 1 of the symbol grid, left to right; column 0 holds the "Couleur" label.
constexpr LevelColumn kLevels[] = {
    {"Text29", "Picture1(0)", LevelSymbol::PlanCircle, 2924},
    {"Text30", "Picture1(1)", LevelSymbol::SectionFilled, 2925},
    {"Text31", "Picture1(2)", LevelSymbol::SectionEmpty, 2926},
    {"Text33", "Picture1(3)", LevelSymbol::PlanCross, 2927},
    {"Text34", "Picture1(4)", LevelSymbol::ElevationHollow, 2928},
    {"Text35", "Picture1(5)", LevelSymbol::ElevationFilled, 2929},
};

// Labels naming controls that have no caption of their own.
constexpr int kFrameLengthName = 2920;
// Tell apart the frame's length and width fields, which share the one heading Txt1.
constexpr int kFrameWidthName = 2921;

} // namespace

// Tab 0: the user frame on the left; the default units and the zoom colours stacked on the right.
QWidget *CGeneralForm::buildStartTab()
{
    auto *tab = new QWidget;

    // The user frame: its layer, its size around a drawing of it, the double frame.
    QGroupBox *userFrame = frame(tab, "Frame7", QStringLiteral("Cadre"));
    auto *frameGrid = framed(new QGridLayout(userFrame));
    QLineEdit *layer = stretchField(userFrame, "Val4", 1200);
    frameGrid->addWidget(label(userFrame, "Txt2", QStringLiteral("Nom du calque"), layer), 0, 0);
    frameGrid->addWidget(layer, 0, 1);
    // Txt1 spans both columns and is given no field, so the length and width fields get their
    // names in nameDrawingControls instead.
    frameGrid->addWidget(label(userFrame, "Txt1", QStringLiteral("Dimension [user] en mm.")), 1, 0, 1, 2);

    // Drawn as a dimensioned frame: the length field (Val1) centred above the outline box, the
    // width field (Val0) to its right at mid-height.
    auto *drawing = new QGridLayout;
    drawing->setSpacing(Twips(60));
    QLineEdit *length = numberField(userFrame, "Val1");
    QLineEdit *width = numberField(userFrame, "Val0");
    auto *shape = named(new QFrame(userFrame), "Shape1");
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Twips(1650) × Twips(705) = 110 × 47 pixels: (1650 + 7) / 15 = 110 and (705 + 7) / 15 = 47.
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
    // Column 3 stretches so the field, offset and unit stay packed to the left.
    doubleGrid->setColumnStretch(3, 1);
    frameGrid->addWidget(doubleFrame, 3, 0, 1, 2);
    // The extra height goes below the double frame, keeping the user frame's contents at its top.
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
            // Model space gets Option1(0) to Option1(2) and paper space Option2(0) to Option2(2),
            // in mm, cm, m order; for example s = 1, i = 2 gives "Option2(2)" captioned "m".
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
        // i = 4 (1:200): column 4 / 3 * 3 = 3, row 4 % 3 = 1, so its label is at (1, 3) and its
        // field at (1, 4); column 2 is left empty as the gap.
        const int column = i / 3 * 3;
        zoomGrid->addWidget(label(zooms, kZooms[i].label, QLatin1String(kZooms[i].design), colourField), i % 3,
                            column);
        zoomGrid->addWidget(colourField, i % 3, column + 1);
    }
    // The gap column is Twips(360) = 24 pixels; column 5 takes the extra width.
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
        // i = 5 (Txt12): row 2, column 4; its label is at 4, height at 5 and font at 6. Column 3
        // is the gap, and the two "Type de police" headings sit in row 0 over font columns 2 and
        // 6.
        const int row = 1 + i % 4;
        const int column = i / 4 * 4;
        grid->addWidget(label(heights, style.name, QLatin1String(style.design)), row, column);
        grid->addWidget(numberField(heights, style.height), row, column + 1);
        grid->addWidget(stretchField(heights, style.font, kFontWidth), row, column + 2);
    }
    // Twips(240) = 16 pixels between the two blocks of styles.
    grid->setColumnMinimumWidth(3, Twips(240));
    // The check box spans columns 0 to 6 of row 5, under both blocks.
    grid->addWidget(make<QCheckBox>(heights, "Check3", QStringLiteral("Ecrire dans le layer courant")), 5, 0, 1, 7);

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
    // Options sit with no spacing, in the designed order 5, 6, 4, 3 rather than by index.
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
    // Each symbol in row 0 and its colour field in row 1 share column i + 1, so every colour sits
    // under its symbol.
    for (int i = 0; i < int(std::size(kLevels)); ++i) {
        const LevelColumn &level = kLevels[i];
        auto *picture = named(
            new PictureBox([symbol = level.symbol](QPainter &p, const QRectF &r) { PaintLevelSymbol(p, r, symbol); },
                           levels),
            level.picture);
        picture->setFrameStyle(QFrame::NoFrame);
        // Wide symbols get Twips(600) = 40 pixels and the others Twips(300) = 20; all are 20
        // pixels high.
        picture->setFixedSize(Twips(IsWideLevelSymbol(level.symbol) ? 600 : 300), Twips(300));
        symbols->addWidget(picture, 0, i + 1, Qt::AlignHCenter | Qt::AlignBottom);
        symbols->addWidget(numberField(levels, level.field), 1, i + 1, Qt::AlignHCenter);
    }
    // Column 7 stretches, after the six symbol columns, so the symbols stay to the left.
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
    // The font field spans columns 1 to 3, so the insertion factor's label lands in column 4, like
    // the third pair below.
    textRows->addWidget(font, 0, 1, 1, 3);
    textRows->addWidget(label(levels, "Label27", QStringLiteral("Facteur d'insertion symbole"), insertion), 0, 4);
    textRows->addWidget(insertion, 0, 5);
    const std::tuple<const char *, const char *, const char *> third[] = {
        {"Label24", "Text36", "Couleur"}, {"Label26", "Text37", "Hauteur"}, {"Label28", "Text39", "Couleur attache"}};
    // Three label/field pairs at columns 0–1, 2–3 and 4–5; column 6 stretches.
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

// Only for tabs 0 to 2; any other index does nothing here. Every field named here gets two texts
// from NameGridField: its heading and what sets it apart.
void CGeneralForm::nameDrawingControls(int tab)
{
    // edit finds any control by object name, not only line edits. caption reads that control's
    // caption as it stands after the relabel, so the names follow the language just loaded.
    auto edit = [this](const char *name) { return namedControl(QLatin1String(name)); };
    auto caption = [&edit](const char *name) { return CaptionOf(edit(name)); };

    switch (tab) {
    case 0:
        // Both fields sit under Txt1; legends 2920 and 2921 set length and width apart.
        NameGridField(edit("Val1"), caption("Txt1"), legend(kFrameLengthName));
        NameGridField(edit("Val0"), caption("Txt1"), legend(kFrameWidthName));
        edit("Shape1")->setAccessibleName(AccessibleText(caption("Txt1")));
        for (const ZoomRow &zoom : kZooms)
            NameGridField(edit(zoom.field), caption("Frame9"), QLatin1String(zoom.design));
        break;
    case 1:
        for (int i = 0; i < int(std::size(kStyles)); ++i) {
            const StyleRow &style = kStyles[i];
            // A height field is named by its style and Box5's heading. A font field is named by
            // its style and the heading over its column: Label1 for the first four and Label19 for
            // the rest, as buildStyleTab placed them.
            NameGridField(edit(style.height), QLatin1String(style.design), caption("Box5"));
            NameGridField(edit(style.font), QLatin1String(style.design), caption(i < 4 ? "Label1" : "Label19"));
        }
        NameGridField(edit("Text2"), caption("Frame2"), caption("Label2"));
        break;
    case 2:
        for (const LevelColumn &level : kLevels) {
            const QString name = legend(level.name);
            // The pictures have no caption, so the legend is their name; the field under each
            // takes the same legend with Label25's caption.
            edit(level.picture)->setAccessibleName(AccessibleText(name));
            NameGridField(edit(level.field), name, caption("Label25"));
        }
        break;
    default:
        break;
    }
}
