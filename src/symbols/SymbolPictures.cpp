/*
 * Paints each selector symbol as a vector drawing. DrawingOf wraps draw() in a SymbolDrawing;
 * draw() builds a Unit over the box and hands it to arrow, stick, number or inline strokes, which
 * all place points on a unit square so a drawing scales with its box. SymbolLabel and
 * SymbolCaptions give each picture its screen-reader name, and FramedArrows fixes the six arrow
 * values with their controls and places.
 */
#include "symbols/SymbolPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace {

// Drawings are laid out on a unit square mapped onto the box, strokes scaled
// with the box so that a picture keeps its weight at any size.
struct Unit
{
    QPainter &p;
    QRectF box;
    QColor ink;

    qreal side() const { return std::min(box.width(), box.height()); }
    // at maps unit coordinates onto a square of side side() centred in box. For a 30 x 20 box the
    // side is 20 and at(0, 0) is (5, 0), so a box that is not square leaves margins along its long
    // side.
    QPointF at(qreal x, qreal y) const
    {
        const qreal s = side();
        return {box.center().x() + (x - 0.5) * s, box.center().y() + (y - 0.5) * s};
    }
    void pen(qreal weight)
    {
        // The stroke is a fraction of the side but never under one pixel: weight 0.07 on a side of
        // 20 gives 1.4. pen() also clears the brush, so a fill must be set after it, as circle()
        // and arrow() do.
        QPen pen(ink, std::max<qreal>(1.0, side() * weight));
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    }
    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal weight = 0.07)
    {
        pen(weight);
        p.drawLine(at(x1, y1), at(x2, y2));
    }
    void circle(qreal x, qreal y, qreal radius, bool filled, qreal weight = 0.07)
    {
        pen(weight);
        if (filled)
            p.setBrush(ink);
        p.drawEllipse(at(x, y), radius * side(), radius * side());
    }
};

enum class Head { Open, Closed, Filled };

void arrow(Unit &u, Head head, bool mark)
{
    // Pointing left, as the field arrows do; the shaft runs off to the right.
    const qreal tipX = mark ? 0.22 : 0.12;
    const qreal backX = tipX + 0.42;
    u.line(tipX, 0.5, 0.92, 0.5);
    const QPolygonF sides{u.at(backX, 0.32), u.at(tipX, 0.5), u.at(backX, 0.68)};
    u.pen(0.07);
    // Open draws only the two sides. Closed closes the triangle with an empty brush, and Filled
    // fills it with the ink.
    if (head == Head::Open) {
        u.p.drawPolyline(sides);
    } else {
        if (head == Head::Filled)
            u.p.setBrush(u.ink);
        u.p.drawPolygon(sides);
    }
    // The mark crosses the tip at weight 0.11, heavier than the 0.07 of the head.
    if (mark)
        u.line(tipX, 0.14, tipX, 0.86, 0.11);
}

void stick(Unit &u, Symbol mark)
{
    u.line(0.5, 0.08, 0.5, 0.92);
    switch (mark) {
    case Symbol::StickBar:
        u.line(0.24, 0.72, 0.76, 0.28, 0.1);
        break;
    case Symbol::StickCircle:
        u.circle(0.5, 0.5, 0.2, false);
        break;
    // draw() sends only the three stick symbols here, so this branch draws StickDot's small filled
    // dot.
    default:
        u.circle(0.5, 0.5, 0.12, true);
        break;
    }
}

void number(Unit &u, bool turned)
{
    // A bubble with its leader and the position number, upright or turned.
    u.circle(0.58, 0.42, 0.32, false, 0.06);
    u.line(0.08, 0.92, 0.35, 0.65, 0.06);
    QFont font = u.p.font();
    // The font is about a third of the side, and at least 1 pixel. The painter is translated to
    // the bubble's centre, so rotate(-90) turns the text counter-clockwise about that centre.
    // save/restore keeps the font, pen and transform off the caller's painter.
    font.setPixelSize(std::max(1, qRound(u.side() * 0.34)));
    font.setBold(true);
    u.p.save();
    u.p.setFont(font);
    u.p.setPen(u.ink);
    u.p.translate(u.at(0.58, 0.42));
    if (turned)
        u.p.rotate(-90);
    const qreal r = u.side() * 0.3;
    u.p.drawText(QRectF(-r, -r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("12"));
    u.p.restore();
}

void draw(QPainter &painter, const QRectF &box, const QColor &ink, Symbol symbol)
{
    // The save/restore keeps Unit's pens, brushes and antialiasing within this one drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Unit u{painter, box, ink};
    switch (symbol) {
    case Symbol::ArrowOpenMark: arrow(u, Head::Open, true); break;
    case Symbol::ArrowClosedMark: arrow(u, Head::Closed, true); break;
    case Symbol::ArrowFilledMark: arrow(u, Head::Filled, true); break;
    case Symbol::ArrowOpen: arrow(u, Head::Open, false); break;
    case Symbol::ArrowClosed: arrow(u, Head::Closed, false); break;
    case Symbol::ArrowFilled: arrow(u, Head::Filled, false); break;
    case Symbol::StickBar:
    case Symbol::StickCircle:
    case Symbol::StickDot: stick(u, symbol); break;
    case Symbol::Cross:
        u.line(0.2, 0.2, 0.8, 0.8);
        u.line(0.8, 0.2, 0.2, 0.8);
        break;
    case Symbol::HollowCircle: u.circle(0.5, 0.5, 0.3, false); break;
    case Symbol::FilledCircle: u.circle(0.5, 0.5, 0.3, true); break;
    case Symbol::NumberOrigin: number(u, false); break;
    case Symbol::NumberVertical: number(u, true); break;
    }
    painter.restore();
}

} // namespace

SymbolDrawing DrawingOf(Symbol symbol)
{
    // The lambda holds the symbol by value, so the returned drawing does not depend on the call's
    // arguments.
    return [symbol](QPainter &painter, const QRectF &box, const QColor &ink) { draw(painter, box, ink, symbol); };
}

int SymbolLabel(Symbol symbol)
{
    // The two number symbols take labels of their own. Every other symbol's label is 2900 plus its
    // position in the enum, so Cross, the tenth, gets 2909.
    switch (symbol) {
    case Symbol::NumberOrigin: return 854;
    case Symbol::NumberVertical: return 853;
    default: return 2900 + static_cast<int>(symbol);
    }
}

QList<Caption> SymbolCaptions(const QList<SymbolPicture> &pictures)
{
    QList<Caption> captions;
    captions.reserve(pictures.size());
    // Each caption pairs the picture's control name with its label number, in the order of
    // pictures.
    for (const SymbolPicture &picture : pictures)
        captions << Caption{picture.control, SymbolLabel(picture.symbol)};
    return captions;
}

const QList<SymbolPicture> &FramedArrows()
{
    // The columns are at 120, 600 and 1080 twips and the rows at 240 and 720. With the selector's
    // default 375-twip looks, neighbouring looks are 105 twips apart.
    static const QList<SymbolPicture> arrows{{1, "Image1", Symbol::ArrowOpenMark, {120, 240}},
                                             {2, "Image2", Symbol::ArrowClosedMark, {600, 240}},
                                             {3, "Image3", Symbol::ArrowFilledMark, {1080, 240}},
                                             {4, "Image4", Symbol::ArrowOpen, {120, 720}},
                                             {5, "Image5", Symbol::ArrowClosed, {600, 720}},
                                             {6, "Image6", Symbol::ArrowFilled, {1080, 720}}};
    return arrows;
}
