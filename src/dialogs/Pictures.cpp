/*
 * Draws the program's logo and icon as vector shapes onto any painter and rectangle, and provides
 * a framed widget that paints a given drawing function over its contents. PaintLogo maps a 200 x
 * 64 design grid onto the target with MapDesign, fills it with LogoRed, and fits the name's text
 * outline and a bar into that grid. PaintAppIcon draws a rounded square and places the logo inside
 * it at the logo's own proportions. Both painting functions save and restore the painter, so the
 * caller's transform, pen and brush come back unchanged.
 */
#include "dialogs/Pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

QColor LogoRed()
{
    return {0xC8, 0x10, 0x2E};
}

void MapDesign(QPainter &p, const QRectF &rect, qreal w, qreal h)
{
    // Translate comes before scale, so a design point is scaled first and then moved: with rect
    // 400 x 128 at (10, 10) and a 200 x 64 grid, design point (100, 32) lands at (210, 74).
    // Unequal ratios stretch the drawing.
    p.translate(rect.topLeft());
    p.scale(rect.width() / w, rect.height() / h);
}

QPen RoundPen(const QColor &colour, qreal width)
{
    QPen result(colour, width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

void PaintLogo(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    MapDesign(p, rect, 200, 64);
    p.fillRect(QRectF(0, 0, 200, 64), LogoRed());

    // The name as an outline, so that it scales with the picture.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(40);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Velmor"));
    const QRectF box = name.boundingRect();
    // The smaller ratio wins, so the outline keeps its aspect inside 168 x 40 design units: a box
    // of 140 x 30 gives min(1.2, 1.33) = 1.2.
    const qreal scale = std::min(168 / box.width(), 40 / box.height());
    // QTransform applies these steps last to first: the text's centre goes to the origin, is
    // scaled, then lands at (100, 30).
    QTransform fit;
    fit.translate(100, 30);
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.center().y());
    p.fillPath(fit.map(name), Qt::white);
    // A bar under the name, as the reinforcement the product draws.
    p.setPen(RoundPen(Qt::white, 3));
    p.drawLine(QPointF(24, 55), QPointF(176, 55));
    // Twelve slanted ticks, x = 34, 46, … 166, each crossing the bar at y = 55.
    for (int x = 34; x <= 166; x += 12)
        p.drawLine(QPointF(x, 52.5), QPointF(x + 4, 57.5));
    p.restore();
}

void PaintAppIcon(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(rect.width(), rect.height());
    // The square is centred in rect, with its side being the smaller of rect's two sides.
    const QRectF square(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    p.setPen(Qt::NoPen);
    p.setBrush(LogoRed());
    p.drawRoundedRect(square, side * 0.12, side * 0.12);
    // The logo keeps its proportions, a little inside the square's edges.
    const qreal width = side * 0.94;
    // Keeps the 200 x 64 ratio: a side of 100 gives 94 x 30.08.
    const qreal height = width * 64 / 200;
    PaintLogo(p, QRectF(square.center() - QPointF(width / 2, height / 2), QSizeF(width, height)));
    p.restore();
}

PictureBox::PictureBox(Painter paint, QWidget *parent) : QFrame(parent), m_paint(std::move(paint))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    // The frame's border is drawn first; the picture then fills contentsRect, inside that border.
    QFrame::paintEvent(event);
    QPainter p(this);
    m_paint(p, QRectF(contentsRect()));
}
