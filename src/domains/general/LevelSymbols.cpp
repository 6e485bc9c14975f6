/*
 * Draws the six level symbols as vector shapes on a fixed design grid, scaled into the target
 * rectangle. PaintLevelSymbol maps the grid into the rectangle, centred and evenly scaled, then
 * draws the symbol's shapes. IsWideLevelSymbol picks a grid 32 units wide for the elevation marks.
 * The painter's state is saved before drawing and restored after it, so the caller's pen, brush
 * and transform are kept.
 */
#include "domains/general/LevelSymbols.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

bool IsWideLevelSymbol(LevelSymbol symbol)
{
    return symbol == LevelSymbol::ElevationHollow || symbol == LevelSymbol::ElevationFilled;
}

namespace {

QPolygonF downwardTriangle(qreal left, qreal top, qreal width, qreal height)
{
    // The apex is at the bottom centre. For example, (2, 3.5, 12, 10) gives (2, 3.5), (14, 3.5)
    // and (8, 13.5).
    return QPolygonF{QPointF(left, top), QPointF(left + width, top), QPointF(left + width / 2, top + height)};
}

} // namespace

void PaintLevelSymbol(QPainter &p, const QRectF &rect, LevelSymbol symbol)
{
    // Design grid: 16 x 16, or 32 x 16 for the wide marks, scaled evenly.
    const qreal designWidth = IsWideLevelSymbol(symbol) ? 32 : 16;
    // The smaller ratio wins, so the symbol keeps its proportions. For example, a wide mark in a
    // 40 × 40 rectangle gives min(1.25, 2.5) = 1.25.
    const qreal scale = std::min(rect.width() / designWidth, rect.height() / 16);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.center());
    p.scale(scale, scale);
    // Shifts the grid's centre, (designWidth/2, 8), onto the rectangle's centre.
    p.translate(-designWidth / 2, -8);

    QPen pen(Qt::black, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (symbol) {
    case LevelSymbol::PlanCircle: {
        const QRectF circle(2, 2, 12, 12);
        // Two opposite quarters filled, the usual plan level mark.
        p.setBrush(Qt::black);
        // Pie angles are in sixteenths of a degree. The first pie covers 0° to 90°, the top-right
        // quarter; the second covers 180° to 270°, the bottom-left quarter.
        p.drawPie(circle, 0, 90 * 16);
        p.drawPie(circle, 180 * 16, 90 * 16);
        // The brush is cleared so that the outline and the cross lines are drawn without a fill.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    }
    case LevelSymbol::SectionFilled:
        p.setBrush(Qt::black);
        p.drawPolygon(downwardTriangle(2, 3.5, 12, 10));
        break;
    case LevelSymbol::SectionEmpty:
        p.drawPolygon(downwardTriangle(2, 3.5, 12, 10));
        break;
    case LevelSymbol::PlanCross:
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case LevelSymbol::ElevationHollow:
    case LevelSymbol::ElevationFilled: {
        // The level line, the mark standing on it, and the stem up to the
        // line that carries the level's text.
        p.drawLine(QPointF(1, 14), QPointF(15, 14));
        if (symbol == LevelSymbol::ElevationFilled)
            p.setBrush(Qt::black);
        p.drawPolygon(downwardTriangle(4, 8, 8, 6));
        p.drawLine(QPointF(8, 8), QPointF(8, 2.5));
        // The text line runs to x = 30, which uses the wider grid of these two marks.
        p.drawLine(QPointF(8, 2.5), QPointF(30, 2.5));
        break;
    }
    }
    p.restore();
}
