#pragma once

#include <QColor>
#include <QFrame>
#include <QPen>

#include <functional>

class QPainter;
class QRectF;

// The program's pictures, drawn as vector shapes so that they stay sharp at
// any size and screen scale.

// The product logo, designed at 200 x 64: the name "Velmor" in white on red.
void PaintLogo(QPainter &painter, const QRectF &rect);

// The program's icon: the logo across a square of its red, corners rounded.
void PaintAppIcon(QPainter &painter, const QRectF &rect);

// The red of the logo, the program's own colour.
QColor LogoRed();

// For drawings designed on a grid of w x h: the grid mapped onto rect,
// stretched as a picture is; a pen with round ends and joins.
void MapDesign(QPainter &painter, const QRectF &rect, qreal w, qreal h);
QPen RoundPen(const QColor &colour, qreal width);

// A picture stretched over its whole area, inside a thin border.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &, const QRectF &)>;
    PictureBox(Painter paint, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_paint;
};
