/*
 * Builds the four symbol pages of the Reinforcement dialog: arrow, mark, tie and joint. Each page
 * starts from a SymbolTab, which holds a picture selector filled from a list of SymbolPicture
 * entries and a preview tied to its size fields. Extra frames are then added to the column that
 * layOut returns. symbolCaptions gives the captions of these pages in the same order as the tabs,
 * arrow, mark, tie, then joint, and each list also carries the captions of its pictures.
 */
#include "domains/reinforcement/CArmatureForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FormKit.h"
#include "symbols/PictureSelector.h"
#include "symbols/SymbolPreview.h"
#include "symbols/SymbolTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

// The tabs where the user picks how the arrow, mark, tie and joint symbols
// look: pictures, a preview with its size fields, the colours.

using namespace formkit;

namespace {

// The mark, tie and joint pictures, in a row; the marks' values run from
// right to left.
const QList<SymbolPicture> kMarks{{3, "Image7", Symbol::StickBar, {120, 240}},
                                  {2, "Image8", Symbol::StickCircle, {600, 240}},
                                  {1, "Image9", Symbol::StickDot, {1080, 240}}};
// Ties and joints share the same three drawings and the same places, with values 1 to 3 running
// left to right. The mark list above runs 3 to 1 over the same x positions, 120, 600 and 1080.
const QList<SymbolPicture> kTies{{1, "Image10", Symbol::Cross, {120, 240}},
                                 {2, "Image11", Symbol::HollowCircle, {600, 240}},
                                 {3, "Image12", Symbol::FilledCircle, {1080, 240}}};
const QList<SymbolPicture> kJoints{{1, "Image13", Symbol::Cross, {120, 240}},
                                   {2, "Image14", Symbol::HollowCircle, {600, 240}},
                                   {3, "Image15", Symbol::FilledCircle, {1080, 240}}};

void addPictures(PictureSelector *selector, const QList<SymbolPicture> &pictures)
{
    for (const SymbolPicture &p : pictures)
        selector->addValue(p.value, QLatin1String(p.control), p.place, DrawingOf(p.symbol));
}

// A colour row shown but never edited.
void addDisabledRow(QGridLayout *grid, QWidget *parent, const char *labelName, const char *fieldName)
{
    QLineEdit *edit = field(parent, fieldName);
    edit->setEnabled(false);
    // The field and whatever addRow returns are both disabled, so the whole row shows greyed out.
    addRow(grid, parent, labelName, edit)->setEnabled(false);
}

} // namespace

QList<QList<Caption>> CArmatureForm::symbolCaptions()
{
    // Only the arrow and mark lists caption a colour frame, Frame10 and Frame11, both with legend
    // 834. The tie and joint pages have no such frame; their colour row comes from
    // addLabelledField instead.
    return {QList<Caption>{{"Frame4", 831}, {"Frame10", 834}, {"Frame7(0)", 321}, {"Label11(0)", 722}}
                + SymbolCaptions(FramedArrows()),
            QList<Caption>{{"Frame3", 830}, {"Frame11", 834}, {"Frame7(1)", 321}, {"Label11(1)", 722}}
                + SymbolCaptions(kMarks),
            QList<Caption>{{"Frame5", 829}, {"Frame7(2)", 321}, {"Label11(2)", 722}}
                + SymbolCaptions(kTies),
            QList<Caption>{{"Frame6", 828}, {"Frame7(3)", 321}, {"Label11(3)", 722}}
                + SymbolCaptions(kJoints)};
}

QWidget *CArmatureForm::arrowTab()
{
    SymbolTab tab("Frame4", {1575, 1215});
    addPictures(tab.selector, FramedArrows());
    // The same four field names go to the preview and to addPreview.
    tab.addPreview(ArrowPreview({"Text9", "Text11", "Text12", "Text10"}), {"Text9", "Text11", "Text12", "Text10"});

    auto *colours = make<QGroupBox>(tab.page, "Frame10");
    auto *rows = grid(colours);
    addRow(rows, colours, "Label4(0)", field(colours, "Text13"));
    addDisabledRow(rows, colours, "Label4(4)", "Text24");
    tab.layOut("Frame7(0)", "Label11(0)")->addWidget(colours);
    return tab.page;
}

QWidget *CArmatureForm::markTab()
{
    SymbolTab tab("Frame3", {1575, 735});
    addPictures(tab.selector, kMarks);
    tab.addPreview(MarkPreview({"Text16", "Text15", "Text14"}), {"Text16", "Text15", "Text14"});

    auto *colours = make<QGroupBox>(tab.page, "Frame11");
    auto *rows = grid(colours);
    addRow(rows, colours, "Label4(1)", field(colours, "Text17"));
    addDisabledRow(rows, colours, "Label4(5)", "Text25");
    tab.layOut("Frame7(1)", "Label11(1)")->addWidget(colours);
    return tab.page;
}

QWidget *CArmatureForm::roundTab(bool joint)
{
    // The joint page differs from the tie page in its frame, its width (1815 rather than 1575),
    // its size field, its preview parts and its colour row. The pictures share drawings and
    // places.
    SymbolTab tab(joint ? "Frame6" : "Frame5", {joint ? 1815 : 1575, 735});
    const char *size = joint ? "Text20" : "Text18";
    addPictures(tab.selector, joint ? kJoints : kTies);
    const RoundParts parts = joint ? RoundParts{"Line5(3)", "Line5(2)", "Shape2", "Shape5", "Line7(29)", "Line7(30)",
                                                "Line7(28)", size}
                                   : RoundParts{"Line5(0)", "Line5(1)", "Shape1", "Shape4", "Line7(25)", "Line7(26)",
                                                "Line7(24)", size};
    // The round preview is tied to a single size field. The arrow and mark previews take three or
    // four.
    tab.addPreview(RoundPreview(parts), {QLatin1String(size)});
    QVBoxLayout *column = tab.layOut(joint ? "Frame7(3)" : "Frame7(2)", joint ? "Label11(3)" : "Label11(2)");
    SymbolTab::addLabelledField(column, joint ? "Label4(3)" : "Label4(2)", joint ? "Text21" : "Text19");
    return tab.page;
}
