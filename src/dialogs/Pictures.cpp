#include "dialogs/Pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// Maps a design grid of size w x h onto rect, stretched as a picture is.
void mapDesign(QPainter &p, const QRectF &rect, qreal w, qreal h)
{
    p.translate(rect.topLeft());
    p.scale(rect.width() / w, rect.height() / h);
}

QPen pen(const QColor &colour, qreal width)
{
    QPen result(colour, width);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

const QColor kRed(0xC8, 0x10, 0x2E);
const QColor kSteel(0x4A, 0x5A, 0x6A);
const QColor kRust(0x9C, 0x4A, 0x1E);
const QColor kBlue(0x1F, 0x5F, 0xAF);
const QColor kYellow(0xE8, 0xB4, 0x1E);

} // namespace

void PaintLogo(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    mapDesign(p, rect, 200, 64);
    p.fillRect(QRectF(0, 0, 200, 64), kRed);

    // The name as an outline, so that it scales with the picture.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(40);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Velmor"));
    const QRectF box = name.boundingRect();
    const qreal scale = std::min(168 / box.width(), 40 / box.height());
    QTransform fit;
    fit.translate(100, 30);
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.center().y());
    p.fillPath(fit.map(name), Qt::white);
    // A bar under the name, as the reinforcement the product draws.
    p.setPen(pen(Qt::white, 3));
    p.drawLine(QPointF(24, 55), QPointF(176, 55));
    for (int x = 34; x <= 166; x += 12)
        p.drawLine(QPointF(x, 52.5), QPointF(x + 4, 57.5));
    p.restore();
}

void PaintAppIcon(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF square(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(square, side * 0.12, side * 0.12);
    // The logo keeps its proportions, a little inside the square's edges.
    const qreal width = side * 0.94;
    const qreal height = width * 64 / 200;
    PaintLogo(p, QRectF(square.center() - QPointF(width / 2, height / 2), QSizeF(width, height)));
    p.restore();
}

void PaintSubject(QPainter &p, const QRectF &rect, Subject subject)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    mapDesign(p, rect, 16, 16);
    p.fillRect(QRectF(0, 0, 16, 16), Qt::white);
    switch (subject) {
    case Subject::Bars:
        p.setPen(pen(kRust, 1.4));
        for (int i = 0; i < 3; ++i) {
            const qreal y = 4 + i * 4;
            p.drawLine(QPointF(2, y), QPointF(14, y));
            p.setPen(pen(kRust, 0.7));
            for (qreal x = 3; x < 14; x += 2)
                p.drawLine(QPointF(x, y - 1.1), QPointF(x + 0.8, y + 1.1));
            p.setPen(pen(kRust, 1.4));
        }
        break;
    case Subject::UserFolder: {
        p.setPen(pen(kYellow.darker(140), 0.8));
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
        p.drawChord(QRectF(5, 10.2, 6, 5), 0, 180 * 16);
        break;
    }
    case Subject::Chart:
        p.setPen(pen(Qt::black, 0.8));
        p.drawLine(QPointF(2, 1.5), QPointF(2, 14));
        p.drawLine(QPointF(2, 14), QPointF(14.5, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(3.5, 9, 2.4, 5));
        p.setBrush(kRed);
        p.drawRect(QRectF(7, 5, 2.4, 9));
        p.setBrush(kYellow);
        p.drawRect(QRectF(10.5, 7, 2.4, 7));
        break;
    case Subject::SteelProfile: {
        p.setPen(pen(kSteel.darker(150), 0.6));
        p.setBrush(kSteel);
        QPainterPath beam;
        beam.addRect(QRectF(2.5, 2, 11, 2.2));
        beam.addRect(QRectF(2.5, 11.8, 11, 2.2));
        beam.addRect(QRectF(7, 4.2, 2, 7.6));
        p.drawPath(beam.simplified());
        break;
    }
    case Subject::BentBar: {
        p.setPen(pen(kRust, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath bar;
        bar.moveTo(3, 2.5);
        bar.lineTo(3, 10.5);
        bar.arcTo(QRectF(3, 8, 5, 5), 180, 90);
        bar.lineTo(10.5, 13);
        bar.arcTo(QRectF(8, 8, 5, 5), 270, 90);
        bar.lineTo(13, 5);
        bar.lineTo(10.5, 2.5);
        p.drawPath(bar);
        break;
    }
    case Subject::Layers: {
        const QColor colours[] = {kBlue, kYellow, kRed};
        for (int i = 2; i >= 0; --i) {
            const qreal y = 4 + i * 3.5;
            QPolygonF sheet{QPointF(8, y - 3), QPointF(14.5, y), QPointF(8, y + 3), QPointF(1.5, y)};
            p.setPen(pen(colours[i].darker(150), 0.6));
            p.setBrush(colours[i]);
            p.drawPolygon(sheet);
        }
        break;
    }
    case Subject::SectionLine: {
        QPen dashDot = pen(kRed, 1);
        dashDot.setCapStyle(Qt::FlatCap);
        dashDot.setDashPattern({4, 1.5, 1, 1.5});
        p.setPen(dashDot);
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        p.setPen(pen(Qt::black, 1.1));
        p.drawLine(QPointF(2.5, 3), QPointF(2.5, 13));
        p.drawLine(QPointF(13.5, 3), QPointF(13.5, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF{QPointF(2.5, 3), QPointF(6, 1.5), QPointF(6, 4.5)});
        p.drawPolygon(QPolygonF{QPointF(13.5, 3), QPointF(10, 1.5), QPointF(10, 4.5)});
        break;
    }
    case Subject::LevelMark:
        p.setPen(pen(Qt::black, 0.9));
        p.drawLine(QPointF(1.5, 11), QPointF(14.5, 11));
        p.drawLine(QPointF(8, 11), QPointF(8, 3));
        p.drawLine(QPointF(8, 3), QPointF(14, 3));
        p.setPen(pen(kBlue.darker(130), 0.6));
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF{QPointF(8, 11), QPointF(5.5, 7.5), QPointF(10.5, 7.5)});
        break;
    case Subject::Pencil: {
        p.translate(8, 8);
        p.rotate(-45);
        p.setPen(pen(Qt::black, 0.5));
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

PictureBox::PictureBox(Painter paint, QWidget *parent) : QFrame(parent), m_paint(std::move(paint))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    m_paint(p, QRectF(contentsRect()));
}
