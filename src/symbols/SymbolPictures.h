#pragma once

// The pictures of the symbol selectors, drawn with QPainter so that they stay
// sharp at any scale. A dialog hands DrawingOf(symbol) to a PictureSelector
// value (see PictureSelector.h); the selector frames each drawing in its
// selected and its unselected look and names it for screen readers with the
// text of SymbolLabel(symbol).

#include "dialogs/Captions.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRectF>

#include <functional>

class QPainter;

enum class Symbol {
    // Field arrows: open, closed and filled head, with and without the mark
    // across the tip.
    ArrowOpenMark,
    ArrowClosedMark,
    ArrowFilledMark,
    ArrowOpen,
    ArrowClosed,
    ArrowFilled,
    // Stick marks: the stick with a bar, a hollow circle or a filled dot.
    StickBar,
    StickCircle,
    StickDot,
    // Tie and joint symbols.
    Cross,
    HollowCircle,
    FilledCircle,
    // Bubble number, upright or turned.
    NumberOrigin,
    NumberVertical
};

// Draws a symbol in box with the ink colour of the look it stands in.
using SymbolDrawing = std::function<void(QPainter &painter, const QRectF &box, const QColor &ink)>;

SymbolDrawing DrawingOf(Symbol symbol);

// The label whose text names the symbol.
int SymbolLabel(Symbol symbol);

// A value of a picture selector: the button named as the domain's table names
// the option, the symbol it shows and, in a frame of a design size, its place
// (twips from the frame's top-left corner).
struct SymbolPicture
{
    int value;
    const char *control;
    Symbol symbol;
    QPoint place = {};
};

// The captions that name each picture by its symbol's label: the one way a
// dialog captions its symbol pictures.
QList<Caption> SymbolCaptions(const QList<SymbolPicture> &pictures);

// The field arrows of the Reinforcement and Maps dialogs, Image1 to Image6 in
// a frame of 1575 x 1215 twips: the top row with the mark, the bottom row
// without, in the columns open, closed, filled.
const QList<SymbolPicture> &FramedArrows();
