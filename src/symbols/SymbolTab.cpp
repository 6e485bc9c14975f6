/*
 * Builds one symbol tab. The constructor makes the page, a group box frame on it and the picture
 * selector inside the frame. addPreview puts the named dimension fields and a SymbolPreview on a
 * canvas sized to the drawing, and the preview follows the selector. layOut then places the
 * canvas, frame, unit note and a returned column in a grid on the page. addPreview has to run
 * before layOut, because layOut adds the canvas only when m_canvas is set. The static helpers
 * build the unit note and labelled entry fields, the fields as wide as the preview's own.
 */
#include "symbols/SymbolTab.h"

#include "dialogs/FormKit.h"
#include "symbols/PictureSelector.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The room left around the drawing and its fields (twips).
constexpr int kCanvasMargin = 120;
// The size of a dimension field (twips), as the preview places it.
constexpr QSize kPreviewField(615, 360);

} // namespace

SymbolTab::SymbolTab(const char *frameName, QSize design) : page(new QWidget), frame(new QGroupBox(page))
{
    frame->setObjectName(QLatin1String(frameName));
    // An invalid (default) size leaves the frame to size itself from its contents; a valid one
    // sets a minimum in twips and a Fixed policy, so the grid does not stretch the frame.
    if (design.isValid()) {
        frame->setMinimumSize(Twips(design.width()), Twips(design.height()));
        frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    selector = new PictureSelector(frame);
}

void SymbolTab::addPreview(PreviewDrawing drawing, const QStringList &fieldOrder)
{
    m_canvas = new QWidget(page);
    m_canvas->setObjectName(QStringLiteral("Preview"));
    // Fields are created as children of the canvas, in the order given, before the preview exists;
    // the preview then places and sizes them.
    for (const QString &name : fieldOrder) {
        auto *field = new QLineEdit(m_canvas);
        field->setObjectName(name);
    }
    // The drawing's top-left corner, the fields included, a margin inside the canvas.
    QRect bounds;
    // A line counts as the rectangle between its ends, normalized so a line drawn leftward or
    // upward still has a positive size. The first union with the null rectangle gives just that
    // rectangle.
    for (const PreviewPart &part : drawing.parts)
        bounds |= part.circle ? part.square : QRect(part.line.p1(), part.line.p2()).normalized();
    for (const PreviewField &f : drawing.fields)
        bounds |= QRect(f.place, kPreviewField);
    // The drawing's top-left corner is shifted up and left by the margin, so that much empty room
    // lies before the first item. For example, bounds starting at (300, 200) give the origin (180,
    // 80).
    const QPoint origin = bounds.topLeft() - QPoint(kCanvasMargin, kCanvasMargin);
    auto *preview = new SymbolPreview(m_canvas, std::move(drawing), origin);
    // The same margin passed to fitPage puts room on the right and bottom matching the room that
    // origin leaves on the left and top.
    preview->fitPage(kCanvasMargin);
    preview->follow(selector);
}

QVBoxLayout *SymbolTab::layOut(const char *unitFrame, const char *unitLabel, bool previewTakesRoom)
{
    QGroupBox *units = unitNote(page, unitFrame, unitLabel);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(Twips(60), Twips(120), Twips(120), Twips(120));
    grid->setHorizontalSpacing(Twips(120));
    grid->setVerticalSpacing(Twips(90));
    // The canvas spans rows 0 to 3 of column 0. Row 3 takes the spare height, which keeps the
    // frame, note and column at the top. When the preview takes room, column 0 takes the spare
    // width and the canvas sits centred in it; otherwise the empty column 2 takes it and
    // everything stays at the left.
    if (m_canvas)
        grid->addWidget(m_canvas, 0, 0, 4, 1, previewTakesRoom ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(frame, 0, 1, Qt::AlignLeft);
    grid->addWidget(units, 1, 1, Qt::AlignLeft);
    auto *column = new QVBoxLayout;
    column->setSpacing(Twips(90));
    grid->addLayout(column, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(previewTakesRoom ? 0 : 2, 1);
    return column;
}

QGroupBox *SymbolTab::unitNote(QWidget *parent, const char *frameName, const char *labelName)
{
    auto *units = new QGroupBox(parent);
    units->setObjectName(QLatin1String(frameName));
    // With Maximum in both directions the note may shrink below its hint but never grows past it.
    units->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(units);
    layout->setContentsMargins(Twips(120), Twips(45), Twips(120), Twips(90));
    auto *note = new QLabel(units);
    note->setObjectName(QLatin1String(labelName));
    layout->addWidget(note);
    return units;
}

QLineEdit *SymbolTab::entryField(QWidget *parent, const char *name, int widthTwips)
{
    return formkit::field(parent, name, widthTwips);
}

QLayout *SymbolTab::labelledRow(QWidget *parent, const char *labelName, QLineEdit *field)
{
    return formkit::labelledRow(parent, labelName, field);
}

QLineEdit *SymbolTab::addLabelledField(QVBoxLayout *column, const char *labelName, const char *fieldName)
{
    // The column must already belong to a layout on a widget, as the one layOut returns does;
    // otherwise parentWidget() is null.
    QWidget *parent = column->parentWidget();
    // The width matches kPreviewField, so these fields are as wide as those on the preview (615
    // twips).
    QLineEdit *field = entryField(parent, fieldName, kPreviewField.width());
    column->addLayout(labelledRow(parent, labelName, field));
    return field;
}
