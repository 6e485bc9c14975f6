#pragma once

// The schematic drawing beside a symbol selector: lines and circles given in
// twips, each shown for some of the selector's values, and the dimension
// fields standing on their dimension lines, shown only for the values that
// have that dimension. A hidden field keeps its text (OK writes it).
//
// How a dialog uses it: create the tab page and its dimension fields (named
// as the domain table names them), then
//     auto *preview = new SymbolPreview(page, ArrowPreview({"Text9", "Text11", "Text12", "Text10"}), origin);
//     preview->follow(selector);
// origin is the point of the drawing's coordinates (twips from the tab
// control's top-left corner) that falls on the page's top-left corner. The
// preview places and sizes the fields; the dialog keeps them in its tab order.
// Where a dialog's drawing differs, build a PreviewDrawing of its own.

#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QWidget>

class PictureSelector;

struct PreviewPart
{
    QString name;       // "Line6(4)"
    bool circle = false;
    QLine line;         // twips, when not a circle
    QRect square;       // twips, the circle's bounding square
    int border = 1;     // border width in pixels at 96 dpi
    QPolygon clip;      // twips; where given, nothing of the part shows outside it
    QList<int> shownFor; // selector values that show it; empty: always
};

struct PreviewField
{
    QString control;     // the dialog's QLineEdit
    QPoint place;        // twips
    QList<int> shownFor; // empty: always
};

struct PreviewDrawing
{
    QList<PreviewPart> parts;
    QList<PreviewField> fields;
};

// The field arrow, its tip pointing left; shows styles 1 to 6 (with mark 1-3;
// closed 2, 3, 5, 6; filled 3, 6). The thick strokes that fill the head stay
// inside it.
struct ArrowFields
{
    QString markThickness; // above the mark (styles 1 to 3)
    QString markLength;    // left of the mark (styles 1 to 3)
    QString length;        // below the arrow
    QString width;         // right of the head
};
PreviewDrawing ArrowPreview(const ArrowFields &fields);

// The stick mark: 3 with bar, 2 with hollow circle, 1 with filled dot.
struct MarkFields
{
    QString length;    // right of the stick
    QString width;     // above the mark
    QString thickness; // left, with its leader (styles 2 and 3)
};
PreviewDrawing MarkPreview(const MarkFields &fields);

// Cross (1), hollow circle (2), filled circle (3) with its size. The names
// are those of the drawing's lines and shapes in that dialog.
struct RoundParts
{
    QString cross1, cross2, hollow, filled;
    QString dimension1, dimension2, dimension3;
    QString size; // the field
};
PreviewDrawing RoundPreview(const RoundParts &names);

class SymbolPreview : public QWidget
{
    Q_OBJECT

public:
    SymbolPreview(QWidget *page, PreviewDrawing drawing, QPoint origin);

    // Shows the parts and fields of value (kNoPicture: only those always shown).
    void showValue(int value);
    void follow(PictureSelector *selector);

    // For a page that is itself laid out (a canvas holding only the drawing
    // and its fields): fixes the page's size to hold them all, with margin
    // (twips) around.
    void fitPage(int margin = 60);

    bool isPartShown(const QString &name) const;
    QStringList shownParts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PreviewDrawing m_drawing;
    QPoint m_origin;
    QRect m_bounds; // twips, everything drawn
    QList<bool> m_shown;
};
