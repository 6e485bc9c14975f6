/*
 * Draws the nine small pictures of the About dialog, one per Subject value, each from fixed
 * coordinates on a 16 x 16 design grid. PaintSubject saves the painter, hands the target rectangle
 * and the grid size to MapDesign, paints a white ground and then the chosen subject with RoundPen
 * pens and the colours below or LogoRed. It restores the painter at the end, so the caller's pen,
 * brush and transform come back as they were.
 */
#include "app/AboutPictures.h"

#include "dialogs/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kSteel(0x4A, 0x5A, 0x6A);
const QColor kRust(0x9C, 0x4A, 0x1E);
const QColor kBlue(0x1F, 0x5F, 0xAF);
const QColor kYellow(0xE8, 0xB4, 0x1E);

} // namespace

void PaintSubject(QPainter &p, const QRectF &rect, Subject subject)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    MapDesign(p, rect, 16, 16);
    p.fillRect(QRectF(0, 0, 16, 16), Qt::white);
    switch (subject) {
    case Subject::Bars:
        p.setPen(RoundPen(kRust, 1.4));
        // Three bars at y = 4, 8 and 12; each gets six short slanted ribs at x = 3, 5, ..., 13
        // drawn with a thinner pen, then the thick pen is set back for the next bar.
        for (int i = 0; i < 3; ++i) {
            const qreal y = 4 + i * 4;
            p.drawLine(QPointF(2, y), QPointF(14, y));
            p.setPen(RoundPen(kRust, 0.7));
            for (qreal x = 3; x < 14; x += 2)
                p.drawLine(QPointF(x, y - 1.1), QPointF(x + 0.8, y + 1.1));
            p.setPen(RoundPen(kRust, 1.4));
        }
        break;
    case Subject::UserFolder: {
        p.setPen(RoundPen(kYellow.darker(140), 0.8));
        p.setBrush(kYellow);
        QPainterPath folder;
        folder.moveTo(1.5, 4);
        folder.lineTo(6, 4);
        folder.lineTo(7.5, 5.5);
        folder.lineTo(14.5, 5.5);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        p.drawPath(folder);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(8, 8.3), 1.6, 1.6);
        // Chord angles are in sixteenths of a degree: 0 to 180 * 16 keeps the upper half of the 6
        // x 5 ellipse, the shoulders under the head.
        p.drawChord(QRectF(5, 10.2, 6, 5), 0, 180 * 16);
        break;
    }
    case Subject::Chart:
        p.setPen(RoundPen(Qt::black, 0.8));
        p.drawLine(QPointF(2, 1.5), QPointF(2, 14));
        p.drawLine(QPointF(2, 14), QPointF(14.5, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(3.5, 9, 2.4, 5));
        p.setBrush(LogoRed());
        p.drawRect(QRectF(7, 5, 2.4, 9));
        p.setBrush(kYellow);
        p.drawRect(QRectF(10.5, 7, 2.4, 7));
        break;
    case Subject::SteelProfile: {
        p.setPen(RoundPen(kSteel.darker(150), 0.6));
        p.setBrush(kSteel);
        QPainterPath beam;
        beam.addRect(QRectF(2.5, 2, 11, 2.2));
        beam.addRect(QRectF(2.5, 11.8, 11, 2.2));
        beam.addRect(QRectF(7, 4.2, 2, 7.6));
        // The web fills the gap between the flanges exactly (2 + 2.2 = 4.2 and 4.2 + 7.6 = 11.8);
        // simplified() merges the three rectangles into one outline, so the pen does not stroke
        // their joins.
        p.drawPath(beam.simplified());
        break;
    }
    case Subject::BentBar: {
        p.setPen(RoundPen(kRust, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath bar;
        bar.moveTo(3, 2.5);
        bar.lineTo(3, 10.5);
        // arcTo angles are in degrees; starting at 180 on this rectangle begins at (3, 10.5), the
        // current point, so the bend joins without an extra segment and ends at (5.5, 13).
        bar.arcTo(QRectF(3, 8, 5, 5), 180, 90);
        bar.lineTo(10.5, 13);
        bar.arcTo(QRectF(8, 8, 5, 5), 270, 90);
        bar.lineTo(13, 5);
        bar.lineTo(10.5, 2.5);
        p.drawPath(bar);
        break;
    }
    case Subject::Layers: {
        const QColor colours[] = {kBlue, kYellow, LogoRed()};
        // Painted from the bottom sheet (i = 2, y = 11) up to the top one (i = 0, y = 4), so each
        // upper sheet covers the one below; the 3.5 step is less than a sheet's height of 6, so
        // they overlap.
        for (int i = 2; i >= 0; --i) {
            const qreal y = 4 + i * 3.5;
            QPolygonF sheet{QPointF(8, y - 3), QPointF(14.5, y), QPointF(8, y + 3), QPointF(1.5, y)};
            p.setPen(RoundPen(colours[i].darker(150), 0.6));
            p.setBrush(colours[i]);
            p.drawPolygon(sheet);
        }
        break;
    }
    case Subject::SectionLine: {
        QPen dashDot = RoundPen(LogoRed(), 1);
        // Dash lengths are in pen widths; a flat cap keeps each dash and dot at its set length,
        // which round caps would lengthen.
        dashDot.setCapStyle(Qt::FlatCap);
        dashDot.setDashPattern({4, 1.5, 1, 1.5});
        p.setPen(dashDot);
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        p.setPen(RoundPen(Qt::black, 1.1));
        p.drawLine(QPointF(2.5, 3), QPointF(2.5, 13));
        p.drawLine(QPointF(13.5, 3), QPointF(13.5, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(2.5, 3), QPointF(6, 1.5), QPointF(6, 4.5)});
        p.drawPolygon(QPolygonF{QPointF(13.5, 3), QPointF(10, 1.5), QPointF(10, 4.5)});
        break;
    }
    case Subject::LevelMark:
        p.setPen(RoundPen(Qt::black, 0.9));
        p.drawLine(QPointF(1.5, 11), QPointF(14.5, 11));
        p.drawLine(QPointF(8, 11), QPointF(8, 3));
        p.drawLine(QPointF(8, 3), QPointF(14, 3));
        p.setPen(RoundPen(kBlue.darker(130), 0.6));
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF{QPointF(8, 11), QPointF(5.5, 7.5), QPointF(10.5, 7.5)});
        break;
    case Subject::Pencil: {
        // The pencil is drawn lying flat around the origin, then turned 45 degrees; restore() at
        // the end removes this transform.
        p.translate(8, 8);
        p.rotate(-45);
        p.setPen(RoundPen(Qt::black, 0.5));
        p.setBrush(kYellow);
        p.drawRect(QRectF(-4.5, -1.5, 9, 3));
        p.setBrush(QColor(0xF0, 0x9C, 0x9C));
        p.drawRect(QRectF(4.5, -1.5, 2, 3));
        p.setBrush(QColor(0xF2, 0xD9, 0xB0));
        p.drawPolygon(QPolygonF{QPointF(-4.5, -1.5), QPointF(-7.5, 0), QPointF(-4.5, 1.5)});
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(-6.5, -0.5), QPointF(-7.5, 0), QPointF(-6.5, 0.5)});
        break;
    }
    }
    p.restore();
}
