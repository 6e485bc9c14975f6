#include "domains/mesh/CTreillisForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FormKit.h"
#include "dialogs/Session.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/mesh/MeshVariables.h"
#include "symbols/PictureSelector.h"
#include "symbols/SymbolPreview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The orientations of the sheet number.
const QList<SymbolPicture> kNumberPictures{{0, "Image1", Symbol::NumberOrigin}, {1, "Image2", Symbol::NumberVertical}};

// Four sheets laid two by two, each overlapping its neighbours, with their
// diagonals; the overlap along the sheets is dimensioned above them, the
// overlap across on their right.
PreviewDrawing OverlapDrawing()
{
    PreviewDrawing drawing;
    const auto add = [&drawing](const QString &name, int x1, int y1, int x2, int y2) {
        PreviewPart part;
        part.name = name;
        part.line = QLine(x1, y1, x2, y2);
        drawing.parts << part;
    };
    constexpr int width = 1200, height = 780, along = 300, across = 210;
    constexpr int left = 120, top = 420;
    int sheet = 0;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int x = left + column * (width - along);
            const int y = top + row * (height - across);
            const QString name = QStringLiteral("Sheet%1").arg(++sheet);
            add(name, x, y, x + width, y);
            add(name, x + width, y, x + width, y + height);
            add(name, x + width, y + height, x, y + height);
            add(name, x, y + height, x, y);
            add(name, x, y, x + width, y + height);
            add(name, x + width, y, x, y + height);
        }
    }
    // A dimension: the extension lines, the dimension line a little beyond
    // them and a tick where they cross.
    const auto tick = [&add](const QString &name, int x, int y) { add(name, x - 60, y + 60, x + 60, y - 60); };
    // Along: between the second column's left edge and the first column's right edge.
    const int alongFrom = left + width - along, alongTo = left + width, alongAt = top - 240;
    for (int x : {alongFrom, alongTo}) {
        add(QStringLiteral("DimensionAlong"), x, top - 60, x, top - 360);
        tick(QStringLiteral("DimensionAlong"), x, alongAt);
    }
    add(QStringLiteral("DimensionAlong"), alongFrom - 90, alongAt, alongTo + 90, alongAt);
    // Across: between the second row's top edge and the first row's bottom edge.
    const int right = left + 2 * width - along, acrossAt = right + 240;
    const int acrossFrom = top + height - across, acrossTo = top + height;
    for (int y : {acrossFrom, acrossTo}) {
        add(QStringLiteral("DimensionAcross"), right + 60, y, right + 360, y);
        tick(QStringLiteral("DimensionAcross"), acrossAt, y);
    }
    add(QStringLiteral("DimensionAcross"), acrossAt, acrossFrom - 90, acrossAt, acrossTo + 90);
    return drawing;
}

} // namespace

CTreillisForm::CTreillisForm(Session &session) : DomainForm(session, DialogKind::Mesh, MeshDomain(), SaveVarTreil)
{
    setObjectName(QStringLiteral("CTreillisForm"));

    m_tab = formkit::tabControl(this, "SSTab1");
    // The first page is what the window shows; the others may wait until it
    // is on the screen (addPage).
    addPage(m_tab, [this] { return bubblePage(); });
    addPage(m_tab, [this] { return overlapPage(); });
    addPage(m_tab, [this] { return makePage(); });
    addPage(m_tab, [this] { return generalPage(); });

    layOutAbove(m_tab, createButtons("Command1", Enter::Ok).row);
    setWindowTitle(legend(688));

    // The settings' controls are captioned from their table rows.
    auto *captions = new TabCaptions(m_tab, [this](int n) { return legend(n); },
                                     {QList<Caption>{{"Cadre2", 457}} + SymbolCaptions(kNumberPictures), {}, {},
                                      {{"Frame1", 420}}},
                                     &m_binding);
    openDomain({.load = LoadVarTreil,
                .captions = captions,
                .tabOrder = {{0, 809}, {1, 968}, {2, 388}, {3, 315}},
                .design = {4560, 3105}});
}

QWidget *CTreillisForm::bubblePage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("Cadre2"));
    auto *pictures = new QGridLayout(frame);
    pictures->setHorizontalSpacing(Twips(480));
    auto *orientation = new PictureSelector(frame);
    // Each picture with the label below that names it.
    const char *labels[] = {"Label1(0)", "Label1(1)"};
    for (const SymbolPicture &v : kNumberPictures) {
        PictureButton *picture = orientation->addValue(v.value, QLatin1String(v.control), {}, DrawingOf(v.symbol));
        picture->setFixedSize(picture->sizeHint());
        auto *caption = new QLabel(frame);
        caption->setObjectName(QLatin1String(labels[v.value]));
        caption->setBuddy(picture);
        pictures->addWidget(picture, 0, v.value, Qt::AlignHCenter);
        pictures->addWidget(caption, 1, v.value, Qt::AlignHCenter);
    }
    grid->addWidget(frame, 0, 0, 1, 3, Qt::AlignLeft);

    LabelledField(grid, 1, 0, "Etiquette5", "Text3");
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *CTreillisForm::overlapPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *canvas = new QWidget(page);
    canvas->setObjectName(QStringLiteral("OverlapDrawing"));
    auto *drawing = new SymbolPreview(canvas, OverlapDrawing(), {});
    drawing->fitPage();
    grid->addWidget(canvas, 0, 0, 3, 1, Qt::AlignTop);

    grid->setColumnMinimumWidth(1, Twips(120));
    LabelledField(grid, 0, 2, "Etiquette1", "Text1");
    LabelledField(grid, 1, 2, "Etiquette3", "Text2");
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *CTreillisForm::makePage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    for (const char *name : {"Option11", "Option12"}) {
        auto *option = new QRadioButton(page);
        option->setObjectName(QLatin1String(name));
        column->addWidget(option, 0, Qt::AlignLeft);
    }
    column->addStretch();
    return page;
}

QWidget *CTreillisForm::generalPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);

    auto *frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *options = new QVBoxLayout(frame);
    for (const char *name : {"Option4", "Option3"}) {
        auto *option = new QRadioButton(frame);
        option->setObjectName(QLatin1String(name));
        options->addWidget(option, 0, Qt::AlignLeft);
    }
    column->addWidget(frame, 0, Qt::AlignLeft);
    column->addStretch();

    // Lies outside the visible area: never seen, its value carried from load to OK.
    auto *dimensions = new QCheckBox(page);
    dimensions->setObjectName(QStringLiteral("Check1"));
    dimensions->setVisible(false);
    return page;
}
