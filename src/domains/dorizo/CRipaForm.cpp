/*
 * Builds the Do-Rizo dialog's General page and hands PastilleForm the Do-Rizo table with its
 * loader and saver. The page holds a heading, the two block pictures in one PictureSelector and
 * the block colour field, which is never enabled. drawBlock paints each picture in fractions of
 * its box, so it scales with whatever size the selector gives it.
 */
#include "domains/dorizo/CRipaForm.h"

#include "dialogs/FormKit.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/dorizo/DoRizoVariables.h"
#include "symbols/PictureSelector.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

// The two blocks, drawn in section: the element's number disc at the upper
// right on a leader, over a slab with its bar along it or over a foundation
// with bars waiting above it.
void drawBlock(QPainter &p, const QRectF &box, const QColor &ink, bool slab)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Maps fractions of the box to points: at(0.5, 0.5) is the box's centre.
    const auto at = [&box](qreal x, qreal y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
    const qreal unit = std::min(box.width(), box.height());
    // Stroke widths are fractions of the shorter side, never under one pixel: a 40-pixel-high box
    // gives 0.05 * 40 = 2-pixel outlines.
    const auto pen = [&](qreal weight) {
        QPen pen(ink, std::max<qreal>(1.0, unit * weight));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    };

    pen(0.05);
    const QPointF disc = at(0.85, 0.3);
    const qreal radius = unit * 0.22;
    p.drawEllipse(disc, radius, radius);
    QPointF leaderFrom;
    if (slab) {
        p.drawRect(QRectF(at(0.03, 0.5), at(0.68, 0.92)));
        pen(0.09);
        p.drawLine(at(0.08, 0.64), at(0.63, 0.64));
        leaderFrom = at(0.5, 0.64);
    } else {
        p.drawRect(QRectF(at(0.03, 0.72), at(0.68, 0.96)));
        pen(0.09);
        // Three bars rise from inside the foundation (0.88) to 0.12, each with a short hook of
        // 0.06 of the width to its right.
        for (const qreal x : {0.16, 0.355, 0.55}) {
            p.drawLine(at(x, 0.88), at(x, 0.12));
            p.drawLine(at(x, 0.12), at(x + 0.06, 0.12));
        }
        leaderFrom = at(0.55, 0.3);
    }
    pen(0.04);
    // The leader stops on the disc's rim: the vector from the disc's centre to the start point,
    // scaled to radius over its length.
    const QPointF towards = leaderFrom - disc;
    const qreal length = std::hypot(towards.x(), towards.y());
    p.drawLine(leaderFrom, disc + towards * (radius / length));
    // Undoes the render hint, pen and brush for the caller.
    p.restore();
}

} // namespace

CRipaForm::CRipaForm(Session &session)
    : PastilleForm(session, DialogKind::DoRizo, DoRizoDomain(), SaveVarRipa, LoadVarRipa)
{
    setObjectName(QStringLiteral("CRipaForm"));
    setWindowTitle(legend(714));

    // Général: the two blocks under their heading, and the block colour,
    // shown but never edited.
    QWidget *page = generalPage();
    QLabel *heading = formkit::label(page, "Label1");
    auto *blocks = new QWidget(page);
    QGridLayout *pictures = pictureGrid(blocks);
    // Twips(360) = (360 + 7) / 15 = 24 pixels between the two pictures.
    pictures->setHorizontalSpacing(Twips(360));
    const QSize large(990, 540);
    auto *selector = new PictureSelector(blocks, large);
    // Image1 and Image2 are the names the block-type choice in DoRizoVariables.cpp gives its RIPAD
    // (slab) and RIPAA (waiting bars) options.
    addPicture(selector, pictures, 1, QStringLiteral("Image1"), 0, 0,
               [](QPainter &p, const QRectF &box, const QColor &ink) { drawBlock(p, box, ink, true); }, large);
    addPicture(selector, pictures, 2, QStringLiteral("Image2"), 0, 1,
               [](QPainter &p, const QRectF &box, const QColor &ink) { drawBlock(p, box, ink, false); }, large);

    QLineEdit *colour = formkit::field(page, "Text9");
    // The table marks xr_color_bl as not editable: it is written back as it was read.
    colour->setEnabled(false);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(Twips(240), Twips(120), Twips(240), Twips(120));
    grid->setVerticalSpacing(Twips(120));
    grid->addWidget(heading, 0, 0);
    grid->addWidget(blocks, 1, 0, Qt::AlignLeft);
    grid->addLayout(formkit::labelledRow(page, "Label4(1)", colour), 2, 0);
    // An empty stretching row below keeps the contents at the top of the page.
    grid->setRowStretch(3, 1);

    load({{"Label1", 1430}}, {}, QSize(4905, 3240));
}
