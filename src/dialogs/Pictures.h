#pragma once

#include <QFrame>

#include <functional>

class QPainter;
class QRectF;

// The program's pictures, drawn as vector shapes so that they stay sharp at
// any size and screen scale.

// The product logo, designed at 200 x 64: the name "Velmor" in white on red.
void PaintLogo(QPainter &painter, const QRectF &rect);

// The program's icon: the logo across a square of its red, corners rounded.
void PaintAppIcon(QPainter &painter, const QRectF &rect);

// The small drawing subjects of the About dialog, designed at 16 x 16.
enum class Subject { Bars, UserFolder, Chart, SteelProfile, BentBar, Layers, SectionLine, LevelMark, Pencil };
constexpr int kSubjectCount = 9;
void PaintSubject(QPainter &painter, const QRectF &rect, Subject subject);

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
