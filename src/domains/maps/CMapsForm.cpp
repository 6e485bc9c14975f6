/*
 * Builds the Maps dialog: four tabs (creation, drawing, arrows, ties) above an OK button row. It
 * gives tabs 2 and 3 captions from legends, then opens the domain with its load function, tab
 * order and design size. The two field pages are grids of labelled fields. The two symbol pages go
 * through symbolPage, which fills a SymbolTab from a SymbolDesign.
 */
#include "domains/maps/CMapsForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FormKit.h"
#include "dialogs/Session.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/maps/MapsVariables.h"
#include "symbols/PictureSelector.h"
#include "symbols/SymbolPreview.h"
#include "symbols/SymbolTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A symbol tab: the selector's frame, the preview with its dimension fields,
// the unit note and the colour field.
struct SymbolDesign
{
    // Object name of the selector's frame; frameSize is in twips.
    const char *frame;
    QSize frameSize; // twips
    QList<SymbolPicture> pictures;
    // The focus order can differ from the order the drawing takes its field names in, as arrowPage
    // shows.
    QStringList previewFields; // in their focus order
    PreviewDrawing drawing;
    // Object names of the unit note's frame and label.
    const char *unitFrame;
    const char *unitLabel;
    // The colour field and its label, laid out after the unit note.
    const char *colourLabel;
    const char *colourField;
};

// Fields stretch with the window up to this width (twips).
constexpr int kWidestField = 2400;

// Each entry gives the stored value, the image control, the symbol drawn and its place in the
// frame. The same list feeds both the selector and the tab's captions.
const QList<SymbolPicture> kTies{{1, "Image7", Symbol::Cross, {120, 240}},
                                 {2, "Image8", Symbol::HollowCircle, {600, 240}},
                                 {3, "Image9", Symbol::FilledCircle, {1080, 240}}};

} // namespace

CMapsForm::CMapsForm(Session &session) : DomainForm(session, DialogKind::Maps, MapsDomain(), SaveVarMaps)
{
    setObjectName(QStringLiteral("CMapsForm"));

    m_tab = formkit::tabControl(this, "SSTab1");
    m_tab->addTab(creationPage(), QString());
    m_tab->addTab(drawingPage(), QString());
    m_tab->addTab(arrowPage(), QString());
    m_tab->addTab(tiePage(), QString());

    // Puts the button row under the tab control.
    layOutAbove(m_tab, createButtons("Command1", Enter::Ok).row);
    setWindowTitle(legend(804));

    // The settings' fields are captioned from their table rows.
    auto *captions = new TabCaptions(
        m_tab, [this](int n) { return legend(n); },
        {
            {},
            {},
            QList<Caption>{{"Frame3", 831}, {"Frame7(0)", 321}, {"Label11(0)", 722}}
                + SymbolCaptions(FramedArrows()),
            QList<Caption>{{"Frame4", 829}, {"Frame7(2)", 321}, {"Label11(2)", 722}} + SymbolCaptions(kTies),
        },
        &m_binding);
    // Called last, after every tab and the captions exist.
    openDomain({.load = LoadVarMaps,
          .captions = captions,
          .tabOrder = {{0, 1283}, {1, 1284}, {2, 387}, {3, 448}},
          .design = {5040, 3375},
          .sizing = Sizing::Sizable});
}

namespace {

// A grid of labelled fields that keeps its rows at the top and lets the
// fields grow with the window up to a readable width.
QGridLayout *fieldGrid(QWidget *page, int rows)
{
    auto *grid = new QGridLayout(page);
    // Columns 1 and 2 share the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Row rows is the first empty row, so it takes the spare height and keeps the fields at the
    // top. For example, drawingPage passes 4.
    grid->setRowStretch(rows, 1);
    return grid;
}

QWidget *symbolPage(const SymbolDesign &design)
{
    SymbolTab tab(design.frame, design.frameSize);
    for (const SymbolPicture &p : design.pictures)
        tab.selector->addValue(p.value, QLatin1String(p.control), p.place, DrawingOf(p.symbol));
    tab.addPreview(design.drawing, design.previewFields);
    // The layout laid out for the unit note also receives the colour field and its label.
    SymbolTab::addLabelledField(tab.layOut(design.unitFrame, design.unitLabel, true), design.colourLabel,
                                design.colourField);
    return tab.page;
}

} // namespace

QWidget *CMapsForm::creationPage()
{
    auto *page = new QWidget;
    QGridLayout *grid = fieldGrid(page, 1);
    // Grows with the window up to kWidestField.
    LabelledField(grid, 0, 0, "Label3", "Text1")->setMaximumWidth(Twips(kWidestField));
    return page;
}

QWidget *CMapsForm::drawingPage()
{
    auto *page = new QWidget;
    QGridLayout *grid = fieldGrid(page, 4);
    // Label and field names, row by row.
    const char *rows[][2] = {{"Label5", "Text2"}, {"Label2", "Text3"}, {"Label1", "Text4"}, {"Label6", "Text5"}};
    for (int row = 0; row < 4; ++row)
        LabelledField(grid, row, 0, rows[row][0], rows[row][1])->setMaximumWidth(Twips(kWidestField));
    return page;
}

QWidget *CMapsForm::arrowPage()
{
    // The focus order is Text6, Text8, Text7, Text9, while ArrowPreview takes Text6, Text8, Text9,
    // Text7.
    return symbolPage({"Frame3",
                       {1575, 1215},
                       FramedArrows(),
                       {"Text6", "Text8", "Text7", "Text9"},
                       ArrowPreview({QStringLiteral("Text6"), QStringLiteral("Text8"), QStringLiteral("Text9"),
                                     QStringLiteral("Text7")}),
                       "Frame7(0)",
                       "Label11(0)",
                       "Label4(0)",
                       "Text10"});
}

QWidget *CMapsForm::tiePage()
{
    // The round preview takes the names of its lines and shapes, followed by its one field,
    // Text11.
    return symbolPage({"Frame4",
                       {1575, 735},
                       kTies,
                       {"Text11"},
                       RoundPreview({QStringLiteral("Line5(0)"), QStringLiteral("Line5(1)"), QStringLiteral("Shape1"),
                                     QStringLiteral("Shape4"), QStringLiteral("Line7(25)"), QStringLiteral("Line7(26)"),
                                     QStringLiteral("Line7(24)"), QStringLiteral("Text11")}),
                       "Frame7(2)",
                       "Label11(2)",
                       "Label4(2)",
                       "Text12"});
}
