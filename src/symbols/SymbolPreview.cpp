/*
 * Draws a dimensioned preview of a symbol in twips, behind a dialog page's numeric fields.
 * ArrowPreview, MarkPreview and RoundPreview describe a drawing as parts (lines and circles, each
 * tied to the values that show it) and fields (controls placed on it). The SymbolPreview
 * constructor sizes the widget to the parts' extents and places and raises the fields over it.
 * showValue, called directly or through follow(), picks which parts and fields are visible, and
 * paintEvent strokes the visible parts. fitPage can then size the page to hold the preview and its
 * fields.
 */
#include "symbols/SymbolPreview.h"

#include "dialogs/FormBase.h"
#include "symbols/PictureSelector.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The fixed ratio between the drawing's twips and pixels, used both for scaling the painter and
// for pen widths.
constexpr int kTwipsPerPixel = 15;

// A border counts pixels of 15 twips each. An empty shownFor keeps the part visible for every
// value.
PreviewPart line(const char *name, int x1, int y1, int x2, int y2, int border = 1, QList<int> shownFor = {})
{
    PreviewPart part;
    part.name = QLatin1String(name);
    part.line = QLine(x1, y1, x2, y2);
    part.border = border;
    part.shownFor = std::move(shownFor);
    return part;
}

PreviewPart circle(const QString &name, int left, int top, int side, int border, QList<int> shownFor)
{
    PreviewPart part;
    part.name = name;
    part.circle = true;
    part.square = QRect(left, top, side, side);
    part.border = border;
    part.shownFor = std::move(shownFor);
    return part;
}

// Lets RoundPreview give the line helper names that arrive as QString from its caller.
PreviewPart named(PreviewPart part, const QString &name)
{
    part.name = name;
    return part;
}

// A straight line across or along the page, laid on the device's pixels: a
// line of one pixel at a pixel's edge would be smeared over two pixels in
// grey. Its width and ends are whole device pixels, at any scale.
void drawOnPixels(QPainter &p, const QLine &twips, int border, const QColor &ink)
{
    const QTransform toDevice = p.deviceTransform();
    // The width comes from the horizontal scale alone. Border 1 at 15 twips per pixel gives 1
    // device pixel; at 1.5 device pixels per logical pixel it gives 1.5, which rounds to 2.
    const qreal width = std::max<qreal>(1, std::round(border * kTwipsPerPixel * std::abs(toDevice.m11())));
    const bool odd = int(width) % 2 == 1;
    // An odd width is centred on a pixel's middle and an even one on a pixel edge, so either fills
    // whole pixels. For example, a 1-pixel line at y = 10.5 covers row 10 alone.
    const auto snap = [odd](qreal v) { return odd ? std::floor(v) + 0.5 : std::round(v); };
    QPointF a = toDevice.map(QPointF(twips.p1()));
    QPointF b = toDevice.map(QPointF(twips.p2()));
    a = QPointF(snap(a.x()), snap(a.y()));
    b = QPointF(snap(b.x()), snap(b.y()));
    // Drawn in device pixels: the painter's own transform undone.
    p.setWorldTransform(QTransform());
    p.setWorldTransform(p.deviceTransform().inverted());
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(a, b);
}

QRect extent(const PreviewPart &part)
{
    // A line's rectangle is normalised because its ends may run right to left or bottom to top.
    const QRect r = part.circle ? part.square : QRect(part.line.p1(), part.line.p2()).normalized();
    // The margin is half the pen in twips, rounded up, plus one pixel. Border 2 gives 15 + 15 = 30
    // twips on every side, and border 14 gives 105 + 15 = 120.
    const int pen = (part.border * kTwipsPerPixel + 1) / 2 + kTwipsPerPixel;
    return r.adjusted(-pen, -pen, pen, pen);
}

} // namespace

PreviewDrawing ArrowPreview(const ArrowFields &f)
{
    // Parts and fields listed under mark show only when the value is 1, 2 or 3.
    const QList<int> mark{1, 2, 3};
    // The fill parts are clipped to this triangle, so their thick strokes laid across the head
    // cover it without spilling past its sides. They show only for values 3 and 6.
    const QPolygon head{QPoint(1200, 1800), QPoint(2055, 1490), QPoint(2055, 1990)};
    auto fill = [&head](const char *name, int x1, int y1, int x2, int y2, int border) {
        PreviewPart part = line(name, x1, y1, x2, y2, border, {3, 6});
        part.clip = head;
        return part;
    };
    // Parts with no list show for every value. Line6(0), the head's back edge, shows only for 2,
    // 3, 5 and 6, and the length and width fields always show.
    return {{
                line("Line6(4)", 1200, 1800, 2040, 1500, 2),
                line("Line6(5)", 1200, 1800, 2040, 1980, 2),
                line("Line6(0)", 2040, 1980, 2040, 1500, 2, {2, 3, 5, 6}),
                fill("Line1(0)", 1500, 1800, 1920, 1620, 14),
                fill("Line1(1)", 1260, 1800, 1980, 1980, 5),
                fill("Line1(2)", 1320, 1800, 2040, 1500, 5),
                fill("Line1(3)", 2040, 1530, 2040, 1970, 10),
                fill("Line1(4)", 1680, 1800, 1920, 1860, 15),
                fill("Line1(5)", 1920, 1620, 1920, 1860, 15),
                line("Line6(1)", 1200, 2220, 1200, 1380, 4, mark),
                line("Line7(19)", 1180, 1260, 1180, 900, 1, mark),
                line("Line7(20)", 1220, 1260, 1220, 900, 1, mark),
                line("Line7(2)", 1320, 1020, 840, 1020, 1, mark),
                line("Line7(8)", 1080, 1380, 600, 1380, 1, mark),
                line("Line7(9)", 1080, 2220, 600, 2220, 1, mark),
                line("Line7(7)", 720, 2340, 720, 1260, 1, mark),
                line("Line7(3)", 1200, 2700, 1200, 2340),
                line("Line7(0)", 2040, 2700, 2040, 2100),
                line("Line7(18)", 2160, 2580, 1080, 2580),
                line("Line7(1)", 2580, 1500, 2220, 1500),
                line("Line7(4)", 2580, 2040, 2220, 2040),
                line("Line7(5)", 2460, 2160, 2460, 1380),
            },
            {
                {f.markThickness, {240, 900}, mark},
                {f.markLength, {240, 1620}, mark},
                {f.length, {1320, 2460}, {}},
                {f.width, {2280, 1620}, {}},
            }};
}

PreviewDrawing MarkPreview(const MarkFields &f)
{
    // Shape6's border of 19 pixels is 285 twips against a 255-twip side, so paintEvent draws it as
    // a solid disc. The thickness field shows only for values 2 and 3.
    return {{
                line("Line2(6)", 1560, 1500, 1560, 2700, 2),
                line("Line7(12)", 2520, 1500, 1920, 1500),
                line("Line7(15)", 2520, 2700, 1920, 2700),
                line("Line7(16)", 2400, 2820, 2400, 1380),
                line("Line7(21)", 1320, 1620, 1320, 1140),
                line("Line7(23)", 1800, 1620, 1800, 1140),
                line("Line7(22)", 1920, 1260, 840, 1260),
                line("Line2(7)", 1320, 2340, 1800, 1860, 3, {3}),
                line("Line7(11)", 720, 2760, 1200, 2415, 1, {3}),
                line("Line7(14)", 720, 2820, 1200, 2460, 1, {3}),
                line("Line7(13)", 840, 2100, 840, 2820, 1, {3}),
                circle(QStringLiteral("Shape3"), 1320, 1860, 495, 3, {2}),
                line("Line7(6)", 840, 2100, 1440, 2100, 1, {2}),
                circle(QStringLiteral("Shape6"), 1440, 1980, 255, 19, {1}),
            },
            {
                {f.length, {2280, 1920}, {}},
                {f.width, {240, 1140}, {}},
                {f.thickness, {240, 1860}, {2, 3}},
            }};
}

PreviewDrawing RoundPreview(const RoundParts &n)
{
    // The caller names every part. The crosses show for value 1, the ring for 2 and the filled
    // circle for 3. The filled circle's border of 48 pixels (720 twips) exceeds half its 615-twip
    // side, so it paints solid. The dimension lines and the size field always show.
    return {{
                named(line("", 1800, 2640, 720, 1560, 2, {1}), n.cross1),
                named(line("", 1800, 1560, 720, 2640, 2, {1}), n.cross2),
                circle(n.hollow, 720, 1560, 1095, 3, {2}),
                circle(n.filled, 960, 1800, 615, 48, {3}),
                named(line("", 2520, 2640, 1920, 2640), n.dimension1),
                named(line("", 2520, 1560, 1920, 1560), n.dimension2),
                named(line("", 2400, 2760, 2400, 1440), n.dimension3),
            },
            {{n.size, {2280, 1920}, {}}}};
}

SymbolPreview::SymbolPreview(QWidget *page, PreviewDrawing drawing, QPoint origin)
    : QWidget(page), m_drawing(std::move(drawing)), m_origin(origin)
{
    setObjectName(QStringLiteral("SymbolPreview"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const PreviewPart &part : m_drawing.parts)
        m_bounds |= extent(part);
    // Every part counts as shown until the first showValue.
    m_shown.fill(true, m_drawing.parts.size());
    // origin is the drawing point that lands at the page's top-left corner, so the widget sits at
    // its bounds less origin.
    const QPoint topLeft = m_bounds.topLeft() - origin;
    setGeometry(Twips(topLeft.x()), Twips(topLeft.y()), Twips(m_bounds.width()), Twips(m_bounds.height()));
    // lower() puts the preview beneath its siblings and each field is raised, so the drawing never
    // covers a field.
    lower();
    for (const PreviewField &f : m_drawing.fields) {
        // Fields are found by object name anywhere under the page, and a name with no widget is
        // skipped. Each field found gets a fixed 615 x 360 twip box at its place.
        if (auto *field = page->findChild<QWidget *>(f.control)) {
            field->setGeometry(Twips(f.place.x() - origin.x()), Twips(f.place.y() - origin.y()), Twips(615),
                               Twips(360));
            field->raise();
        }
    }
}

void SymbolPreview::showValue(int value)
{
    for (qsizetype i = 0; i < m_drawing.parts.size(); ++i) {
        const QList<int> &shownFor = m_drawing.parts[i].shownFor;
        // kNoPicture matches no list, so with no value selected only the parts and fields with
        // empty lists show.
        m_shown[i] = shownFor.isEmpty() || shownFor.contains(value);
    }
    for (const PreviewField &f : m_drawing.fields) {
        if (auto *field = parentWidget()->findChild<QWidget *>(f.control))
            field->setVisible(f.shownFor.isEmpty() || f.shownFor.contains(value));
    }
    update();
}

void SymbolPreview::follow(PictureSelector *selector)
{
    connect(selector, &PictureSelector::valueChanged, this, &SymbolPreview::showValue);
    // The selector's current value is applied at once, because valueChanged fires only on later
    // changes.
    showValue(selector->value());
}

void SymbolPreview::fitPage(int margin)
{
    QWidget *page = parentWidget();
    QRect all = geometry();
    for (const PreviewField &f : m_drawing.fields) {
        if (const auto *field = page->findChild<QWidget *>(f.control))
            all |= field->geometry();
    }
    // right() and bottom() are the last pixel inside the rectangle, hence the +1 before the margin
    // is added.
    page->setFixedSize(all.right() + 1 + Twips(margin), all.bottom() + 1 + Twips(margin));
}

bool SymbolPreview::isPartShown(const QString &name) const
{
    // The first part with the name wins, and an unknown name reads as hidden.
    for (qsizetype i = 0; i < m_drawing.parts.size(); ++i) {
        if (m_drawing.parts[i].name == name)
            return m_shown[i];
    }
    return false;
}

QStringList SymbolPreview::shownParts() const
{
    QStringList names;
    // Names are listed in the drawing's order, shown parts only.
    for (qsizetype i = 0; i < m_drawing.parts.size(); ++i) {
        if (m_shown[i])
            names << m_drawing.parts[i].name;
    }
    return names;
}

void SymbolPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in twips: the widget's pixel origin maps back to the drawing's
    // coordinates, so the lines meet the fields the dialog placed in twips.
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    // Widget pixel (0, 0) is page pixel pos(). Multiplying that by 15 and adding origin gives its
    // drawing coordinates, and translating by minus that brings those coordinates to the widget's
    // corner.
    p.translate(-(pos() * kTwipsPerPixel + m_origin));
    const QColor ink = palette().color(QPalette::WindowText);
    for (qsizetype i = 0; i < m_drawing.parts.size(); ++i) {
        if (!m_shown[i])
            continue;
        const PreviewPart &part = m_drawing.parts[i];
        const qreal width = part.border * kTwipsPerPixel;
        QPen pen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (!part.circle) {
            // The save/restore undoes the clip and, for straight lines, the world transform that
            // drawOnPixels replaces, before the next part is drawn.
            p.save();
            if (!part.clip.isEmpty())
                p.setClipRegion(QRegion(part.clip));
            p.setBrush(Qt::NoBrush);
            // Only horizontal and vertical lines are snapped to pixels. A slanted line keeps
            // antialiased strokes with round caps.
            if (part.line.dx() == 0 || part.line.dy() == 0) {
                drawOnPixels(p, part.line, part.border, ink);
            } else {
                p.setPen(pen);
                p.drawLine(part.line);
            }
            p.restore();
            continue;
        }
        // A shape's border lies inside its square; one thicker than the
        // radius fills the circle.
        const QRectF square(part.square);
        // For Shape3, border 3 is 45 twips, and 90 is less than its 495-twip side, so it is drawn
        // as a ring on a square inset by 22.5 so that the ring's outer edge meets the square.
        if (width * 2 >= square.width()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(square);
        } else {
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(square.adjusted(width / 2, width / 2, -width / 2, -width / 2));
        }
    }
}
