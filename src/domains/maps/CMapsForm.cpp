#include "domains/maps/CMapsForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FormKit.h"
#include "dialogs/Session.h"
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

struct Picture
{
    int value;
    const char *name;
    QPoint place; // twips in the frame
    Symbol symbol;
};

// A symbol tab: the selector's frame, the preview with its dimension fields,
// the unit note and the colour field.
struct SymbolDesign
{
    const char *frame;
    QSize frameSize; // twips
    QList<Picture> pictures;
    QStringList previewFields; // in their focus order
    PreviewDrawing drawing;
    const char *unitFrame;
    const char *unitLabel;
    const char *colourLabel;
    const char *colourField;
};

// Fields stretch with the window up to this width (twips).
constexpr int kWidestField = 2400;

} // namespace

CMapsForm::CMapsForm(Session &session) : DomainForm(session, DialogKind::Maps, MapsDomain(), SaveVarMaps)
{
    setObjectName(QStringLiteral("CMapsForm"));

    m_tab = formkit::tabControl(this, "SSTab1");
    m_tab->addTab(creationPage(), QString());
    m_tab->addTab(drawingPage(), QString());
    m_tab->addTab(arrowPage(), QString());
    m_tab->addTab(tiePage(), QString());

    layOutAbove(m_tab, createButtons("Command1", Enter::Ok).row);
    setWindowTitle(legend(804));

    auto *captions = new TabCaptions(
        m_tab, [this](int n) { return legend(n); },
        {
            {{"Label3", 1288}},
            {{"Label5", 1287}, {"Label2", 857}, {"Label1", 1286}, {"Label6", 1285}},
            {{"Frame3", 831},
             {"Frame7(0)", 321},
             {"Label11(0)", 722},
             {"Label4(0)", 861},
             {"Image1", SymbolLabel(Symbol::ArrowOpenMark)},
             {"Image2", SymbolLabel(Symbol::ArrowClosedMark)},
             {"Image3", SymbolLabel(Symbol::ArrowFilledMark)},
             {"Image4", SymbolLabel(Symbol::ArrowOpen)},
             {"Image5", SymbolLabel(Symbol::ArrowClosed)},
             {"Image6", SymbolLabel(Symbol::ArrowFilled)},
             {"Text6", 2943},
             {"Text8", 2942},
             {"Text7", 2941},
             {"Text9", 2940}},
            {{"Frame4", 829},
             {"Frame7(2)", 321},
             {"Label11(2)", 722},
             {"Label4(2)", 861},
             {"Image7", SymbolLabel(Symbol::Cross)},
             {"Image8", SymbolLabel(Symbol::HollowCircle)},
             {"Image9", SymbolLabel(Symbol::FilledCircle)},
             {"Text11", 2960}},
        });
    // Each tab made current in turn gets its caption and its controls'; the
    // first tab, made current again below, relabels its own.
    captions->captionTabs({{0, 1283}, {1, 1284}, {2, 387}, {3, 448}});

    m_tab->setCurrentIndex(0);
    bindDomain();
    loadDomain(LoadVarMaps);

    makeSizable(QSize(Twips(5040), Twips(3375)));
}

namespace {

// A grid of labelled fields that keeps its rows at the top and lets the
// fields grow with the window up to a readable width.
QGridLayout *fieldGrid(QWidget *page, int rows)
{
    auto *grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(rows, 1);
    return grid;
}

QWidget *symbolPage(const SymbolDesign &design)
{
    SymbolTab tab(design.frame, design.frameSize);
    for (const Picture &p : design.pictures)
        tab.selector->addValue(p.value, QLatin1String(p.name), p.place, DrawingOf(p.symbol));
    tab.addPreview(design.drawing, design.previewFields);
    SymbolTab::addLabelledField(tab.layOut(design.unitFrame, design.unitLabel, true), design.colourLabel,
                                design.colourField);
    return tab.page;
}

} // namespace

QWidget *CMapsForm::creationPage()
{
    auto *page = new QWidget;
    QGridLayout *grid = fieldGrid(page, 1);
    LabelledField(grid, 0, 0, "Label3", "Text1")->setMaximumWidth(Twips(kWidestField));
    return page;
}

QWidget *CMapsForm::drawingPage()
{
    auto *page = new QWidget;
    QGridLayout *grid = fieldGrid(page, 4);
    const char *rows[][2] = {{"Label5", "Text2"}, {"Label2", "Text3"}, {"Label1", "Text4"}, {"Label6", "Text5"}};
    for (int row = 0; row < 4; ++row)
        LabelledField(grid, row, 0, rows[row][0], rows[row][1])->setMaximumWidth(Twips(kWidestField));
    return page;
}

QWidget *CMapsForm::arrowPage()
{
    return symbolPage({"Frame3",
                       {1575, 1215},
                       {{1, "Image1", {120, 240}, Symbol::ArrowOpenMark},
                        {2, "Image2", {600, 240}, Symbol::ArrowClosedMark},
                        {3, "Image3", {1080, 240}, Symbol::ArrowFilledMark},
                        {4, "Image4", {120, 720}, Symbol::ArrowOpen},
                        {5, "Image5", {600, 720}, Symbol::ArrowClosed},
                        {6, "Image6", {1080, 720}, Symbol::ArrowFilled}},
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
    return symbolPage({"Frame4",
                       {1575, 735},
                       {{1, "Image7", {120, 240}, Symbol::Cross},
                        {2, "Image8", {600, 240}, Symbol::HollowCircle},
                        {3, "Image9", {1080, 240}, Symbol::FilledCircle}},
                       {"Text11"},
                       RoundPreview({QStringLiteral("Line5(0)"), QStringLiteral("Line5(1)"), QStringLiteral("Shape1"),
                                     QStringLiteral("Shape4"), QStringLiteral("Line7(25)"), QStringLiteral("Line7(26)"),
                                     QStringLiteral("Line7(24)"), QStringLiteral("Text11")}),
                       "Frame7(2)",
                       "Label11(2)",
                       "Label4(2)",
                       "Text12"});
}
