/*
 * Builds two pages of the Reinforcement dialog: the steel and formwork page, and the placing-field
 * page. Each control gets the object name that the form's captions and table rows look up, so
 * these builders set almost no text themselves. Two painters draw the fixed pictures: a sample of
 * a field's text, and the outline of a skew field. The skew constants both size that outline and
 * place the three bar-position radio buttons on top of it.
 */
#include "domains/reinforcement/CArmatureForm.h"

#include "dialogs/FormKit.h"
#include "dialogs/Pictures.h"
#include "domains/reinforcement/ReinforcementVariables.h"
#include "symbols/SymbolTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

// The tabs of the steel and of the placing fields: their sizes, the text of
// a field and where the bar lies in a skew field, each with its drawing.

using namespace formkit;

namespace {

// The fixed sample of a placing field's text: a dimension-like line with an
// arrowhead and an end stroke at each end and a slanted stroke in its middle.
void paintFieldSample(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = Qt::black;
    // u is a quarter of the box height, so the end strokes, 1.5u above and below the line, fill
    // three quarters of it and leave u/2 clear at top and bottom.
    const qreal u = r.height() / 4;
    const qreal y = r.center().y();
    const qreal left = r.left() + u;
    const qreal right = r.right() - u;
    // The pen stays at least one pixel wide even in a box so small that u/3 would be thinner.
    p.setPen(QPen(ink, std::max<qreal>(1, u / 3)));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.drawLine(QPointF(left, y - 1.5 * u), QPointF(left, y + 1.5 * u));
    p.drawLine(QPointF(right, y - 1.5 * u), QPointF(right, y + 1.5 * u));
    const QPointF mid = r.center();
    p.drawLine(mid + QPointF(-u, u), mid + QPointF(u, -u));
    p.setBrush(ink);
    // Each arrowhead is a triangle with its tip on the line's end, 2.5u long and 1.6u wide,
    // pointing outward.
    p.drawPolygon(QPolygonF{{left, y}, {left + 2.5 * u, y - 0.8 * u}, {left + 2.5 * u, y + 0.8 * u}});
    p.drawPolygon(QPolygonF{{right, y}, {right - 2.5 * u, y - 0.8 * u}, {right - 2.5 * u, y + 0.8 * u}});
}

// A skew field: short on the left (420 twips), tall on the right (786),
// on a common base line.
constexpr int kSkewWidth = 1800;
// The gap between the two ends' heights, 786 - 420 = 366 twips, is the slope that fieldTab's
// option placement divides in halves.
constexpr int kSkewShort = 420;
constexpr int kSkewTall = 786;
constexpr int kSkewMargin = 60;

void paintSkewField(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // fieldTab sizes the box to kSkewTall plus two margins, so the tall edge reaches exactly the
    // top margin and the short edge stops 366 twips below it.
    const qreal m = Twips(kSkewMargin);
    const qreal base = r.bottom() - m;
    const qreal left = r.left() + m;
    const qreal right = r.right() - m;
    p.drawPolygon(QPolygonF{{left, base}, {right, base}, {right, base - Twips(kSkewTall)},
                            {left, base - Twips(kSkewShort)}});
}

} // namespace

QWidget *CArmatureForm::generalTab()
{
    auto *page = new QWidget;
    auto *steel = make<QGroupBox>(page, "Cadre5");
    auto *steelRows = grid(steel);
    // The check boxes span both the label and the field column that addRow fills in the rows
    // below.
    steelRows->addWidget(make<QCheckBox>(steel, "Check7"), 0, 0, 1, 2);
    steelRows->addWidget(make<QCheckBox>(steel, "Check1"), 1, 0, 1, 2);
    addRow(steelRows, steel, "Label12", field(steel, "Text23"));
    addRow(steelRows, steel, "Label17", field(steel, "Text27"));
    addRow(steelRows, steel, "Label29", field(steel, "Text40"));

    auto *formwork = make<QGroupBox>(page, "Cadre4");
    auto *formRows = grid(formwork);
    addRow(formRows, formwork, "Etiquette4", field(formwork, "Text2"));
    addRow(formRows, formwork, "Etiquette6", field(formwork, "Text3"));
    // The unit note takes column 2 and spans rows 0 and 1, beside both formwork fields.
    formRows->addWidget(SymbolTab::unitNote(formwork, "Frame7(4)", "Label11(4)"), 0, 2, 2, 1);
    formRows->addWidget(make<QCheckBox>(formwork, "Check6"), 2, 0, 1, 3);

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(steel, 0, Qt::AlignTop);
    layout->addWidget(formwork, 0, Qt::AlignTop);
    return page;
}

QWidget *CArmatureForm::fieldTab()
{
    auto *page = new QWidget;
    auto *bars = make<QGroupBox>(page, "Frame2");
    auto *barRows = grid(bars);
    addRow(barRows, bars, "Label5", field(bars, "Text4"));
    addRow(barRows, bars, "Label18", field(bars, "Text28"));
    addRow(barRows, bars, "Label15", field(bars, "Text26"));
    addRow(barRows, bars, "Label3", field(bars, "Text5", 1335));
    addRow(barRows, bars, "Label6", field(bars, "Text6", 1335));
    addRow(barRows, bars, "Label2", field(bars, "Text7", 1335));
    // An empty stretching row after the last one keeps the six rows packed at the top when the
    // frame grows to span two rows of the page.
    barRows->setRowStretch(barRows->rowCount(), 1);

    auto *text = make<QGroupBox>(page, "Frame1");
    auto *textRows = grid(text);
    addRow(textRows, text, "Label1(0)", field(text, "Text8"));
    auto *style = make<QComboBox>(text, "Combo1");
    // The user may type a style that is not offered, but NoInsert keeps typed text out of the list
    // of items.
    style->setEditable(true);
    style->setInsertPolicy(QComboBox::NoInsert);
    style->setFixedWidth(Twips(1000));
    const DomainDef &def = ReinforcementDomain();
    // The offered styles are the text choices of the table row x_style_chtxt_arm, not a list kept
    // here.
    style->addItems(def.vars[def.indexOf(QStringLiteral("x_style_chtxt_arm"))].textChoices);
    addRow(textRows, text, "Label7", style);
    // The sample of the text beside the two fields that shape it.
    auto *sample = new QVBoxLayout;
    sample->setSpacing(0);
    sample->addStretch();
    sample->addWidget(label(text, "Label8(0)", QStringLiteral("32 o")), 0, Qt::AlignHCenter);
    auto *line = new PictureBox(paintFieldSample, text);
    line->setFrameStyle(QFrame::NoFrame);
    line->setFixedSize(Twips(1800), Twips(180));
    sample->addWidget(line, 0, Qt::AlignHCenter);
    sample->addWidget(label(text, "Label8(1)"), 0, Qt::AlignHCenter);
    sample->addStretch();
    // The sample spans rows 0 and 1 in column 2, so it stands beside both fields that shape the
    // text.
    textRows->addLayout(sample, 0, 2, 2, 1);

    auto *skew = make<QGroupBox>(page, "Frame21");
    auto *skewRows = new QVBoxLayout(skew);
    skewRows->addWidget(label(skew, "Label28"));
    auto *outline = new PictureBox(paintSkewField, skew);
    outline->setFrameStyle(QFrame::NoFrame);
    // The height, 786 + 2 * 60 = 906 twips, is exactly what paintSkewField needs for its tall edge
    // to touch the top margin.
    outline->setFixedSize(Twips(kSkewWidth), Twips(kSkewTall + 2 * kSkewMargin));
    // The three places of the bar: the short end, the middle, the tall end,
    // each at half the height of the outline there.
    const char *places[] = {"Option12", "Option13", "Option14"};
    for (int i = 0; i < 3; ++i) {
        auto *option = make<QRadioButton>(outline, places[i]);
        option->adjustSize();
        // x runs 150, 900 and 1650 twips: 90 twips inside each slanted edge, and mid-way between
        // them. The height at each x is 420, 603 and 786, because integer division turns 366 / 2
        // into 183.
        const int x = kSkewMargin + 90 + i * (kSkewWidth - 2 * kSkewMargin - 180) / 2;
        const int height = kSkewShort + i * (kSkewTall - kSkewShort) / 2;
        const QSize size = option->sizeHint();
        // The first option has its left edge at x, the second is centred on x, and the third has
        // its right edge at x, so all three stay inside the outline. Each is centred vertically at
        // half its local height: 636, 545 and 453 twips from the top, since 603 / 2 becomes 301.
        option->setGeometry(Twips(x) - (i == 0 ? 0 : i == 1 ? size.width() / 2 : size.width()),
                            Twips(kSkewMargin + kSkewTall - height / 2) - size.height() / 2, size.width(),
                            size.height());
    }
    skewRows->addWidget(outline, 0, Qt::AlignHCenter);
    skewRows->addWidget(make<QCheckBox>(skew, "Check9"));
    skewRows->addStretch();

    auto *layout = new QGridLayout(page);
    // The bar sizes span both rows of column 0, while the text and the skew frames stack in column
    // 1.
    layout->addWidget(bars, 0, 0, 2, 1);
    layout->addWidget(text, 0, 1);
    layout->addWidget(skew, 1, 1);
    return page;
}
