/*
 * Builds the four-tab layout shared by the Prefab and Do-Rizo dialogs. The constructor creates the
 * tab widget and registers one builder per tab. The Général builder only returns an empty page
 * made at once, which the subclass fills through generalPage; the arrow, connection and Pastille
 * builders make their own pages. The subclass must then set addToPastille and call load, which
 * adds the button row, the captions of all four tabs and the load handler kept in m_loader. The
 * static picture helpers give each picture frame the same margins, spacing and picture size.
 */
#include "domains/prefab/PastilleForm.h"

#include "dialogs/CommentList.h"
#include "dialogs/FormKit.h"
#include "dialogs/Session.h"
#include "symbols/PictureSelector.h"
#include "symbols/SymbolPreview.h"
#include "symbols/SymbolTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Top row with the mark, bottom row without; open, closed, full.
const QList<SymbolPicture> kArrows{{1, "Image3", Symbol::ArrowOpenMark},   {2, "Image4", Symbol::ArrowClosedMark},
                                   {3, "Image5", Symbol::ArrowFilledMark}, {4, "Image6", Symbol::ArrowOpen},
                                   {5, "Image7", Symbol::ArrowClosed},     {6, "Image8", Symbol::ArrowFilled}};
const QList<SymbolPicture> kConnections{
    {1, "Image9", Symbol::Cross}, {2, "Image10", Symbol::HollowCircle}, {3, "Image11", Symbol::FilledCircle}};

} // namespace

// The saver goes straight to DomainForm; the loader is kept until load passes it to openDomain.
PastilleForm::PastilleForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver, Loader loader)
    : DomainForm(session, kind, def, std::move(saver)), m_loader(loader)
{
    m_tabs = formkit::tabControl(this, "SSTab1");
    // generalPage reads this page back as tab 0 of m_tabs, so its builder must stay the first one
    // registered.
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("SSTab1Page0"));
    // Général is what the window shows; the others may wait until it is on
    // the screen (addPage).
    addPage(m_tabs, [general] { return general; });
    addPage(m_tabs, [this] { return arrowPage(); });
    addPage(m_tabs, [this] { return connectionPage(); });
    addPage(m_tabs, [this] { return pastillePage(); });
}

QWidget *PastilleForm::generalPage() const
{
    // QTabWidget returns null when there is no tab 0, so this is only useful once the constructor
    // has run.
    return m_tabs->widget(0);
}

// The grid comes back through the reference, so callers can place pictures in the frame they just
// received.
QGroupBox *PastilleForm::pictureFrame(QWidget *parent, const char *name, QGridLayout *&grid)
{
    auto *frame = formkit::make<QGroupBox>(parent, name);
    grid = pictureGrid(frame);
    return frame;
}

QGridLayout *PastilleForm::pictureGrid(QWidget *holder)
{
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    grid->setSpacing(Twips(105));
    return grid;
}

// Fixes the button at the given size in twips, 375 by 375 by default, and centres it in its cell.
PictureButton *PastilleForm::addPicture(PictureSelector *selector, QGridLayout *grid, int value, const QString &name,
                                        int row, int column, SymbolDrawing drawing, QSize twips)
{
    PictureButton *picture = selector->addValue(value, name, QPoint(), std::move(drawing));
    picture->setFixedSize(Twips(twips.width()), Twips(twips.height()));
    grid->addWidget(picture, row, column, Qt::AlignCenter);
    return picture;
}

QWidget *PastilleForm::arrowPage()
{
    SymbolTab tab("Frame1");
    tab.page->setObjectName(QStringLiteral("SSTab1Page1"));
    QGridLayout *pictures = pictureGrid(tab.frame);
    // Values 1 to 6 fill two rows of three, at row (value - 1) / 3 and column (value - 1) % 3. So
    // value 4 lands at row 1, column 0, under value 1.
    for (const SymbolPicture &p : kArrows)
        addPicture(tab.selector, pictures, p.value, QLatin1String(p.control), (p.value - 1) / 3, (p.value - 1) % 3,
                   DrawingOf(p.symbol));
    // Mark thickness above the arrow, mark width at its left, width at its
    // right, length below.
    tab.addPreview(ArrowPreview({"Text1", "Text3", "Text4", "Text2"}), {"Text1", "Text3", "Text2", "Text4"});
    // Text5 carries the colour row of ArrowRows.
    SymbolTab::addLabelledField(tab.layOut("Frame7(0)", "Label11(2)"), "Label4(0)", "Text5");
    return tab.page;
}

QWidget *PastilleForm::connectionPage()
{
    SymbolTab tab("Frame2");
    tab.page->setObjectName(QStringLiteral("SSTab1Page2"));
    QGridLayout *pictures = pictureGrid(tab.frame);
    // The three connections sit in one row: value 1 in column 0 through value 3 in column 2.
    for (const SymbolPicture &p : kConnections)
        addPicture(tab.selector, pictures, p.value, QLatin1String(p.control), 0, p.value - 1, DrawingOf(p.symbol));
    tab.addPreview(RoundPreview({"Line5(3)", "Line5(2)", "Shape2", "Shape1", "Line7(29)", "Line7(30)", "Line7(28)",
                                 "Text6"}),
                   {"Text6"});
    // Text7 carries the connection colour; Text6, the width, is tied to the preview.
    SymbolTab::addLabelledField(tab.layOut("Frame7(1)", "Label11(0)"), "Label4(3)", "Text7");
    return tab.page;
}

QWidget *PastilleForm::pastillePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab1Page3"));

    auto *frame = formkit::make<QGroupBox>(page, "Frame3");
    // Loaded, the list always holds an item, the first one selected: Effacer
    // starts enabled.
    auto *comments = formkit::make<QComboBox>(frame, "LstModif1");
    comments->setMinimumWidth(Twips(2055));
    QPushButton *add = formkit::button(frame, "Commande2", {}, formkit::kButtonWidth);
    QPushButton *erase = formkit::button(frame, "Commande1", {}, formkit::kButtonWidth);
    // Ties the list to its two buttons and the session; no member keeps the object.
    new CommentList(m_session, comments, add, erase);
    auto *frameGrid = new QGridLayout(frame);
    frameGrid->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    frameGrid->setSpacing(Twips(90));
    frameGrid->addWidget(comments, 0, 0, 1, 2);
    frameGrid->addWidget(add, 1, 0);
    frameGrid->addWidget(erase, 1, 1);

    // Text8 is the field InsertFactor binds, shared by both dialogs.
    QLayout *factor = formkit::labelledRow(page, "Etiquette5", formkit::field(page, "Text8"));

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    grid->setHorizontalSpacing(Twips(240));
    grid->setVerticalSpacing(Twips(120));
    grid->addWidget(frame, 0, 0, Qt::AlignTop);
    grid->addLayout(factor, 1, 0);
    grid->setRowStretch(2, 1);
    // Column 2 takes the spare width, leaving column 1 at the size of what addToPastille puts
    // there.
    grid->setColumnStretch(2, 1);
    // When this is unset, the page holds only the comment frame and the insertion factor.
    if (addToPastille)
        addToPastille(page, grid);
    return page;
}

void PastilleForm::load(const QList<Caption> &generalCaptions, const QList<Caption> &pastilleCaptions, QSize design)
{
    // The button row last, so that Tab reaches it after every tab's controls.
    layOutAbove(m_tabs, createButtons("Command1", Enter::Cancel).row);

    // The pictures have no caption of their own: their labels name them for
    // screen readers. The settings' fields are captioned from their table rows.
    const QList<Caption> arrow =
        QList<Caption>{{"Frame7(0)", 321}, {"Label11(2)", 722}, {"Frame1", 831}} + SymbolCaptions(kArrows);
    const QList<Caption> connection =
        QList<Caption>{{"Frame7(1)", 321}, {"Label11(0)", 722}, {"Frame2", 828}} + SymbolCaptions(kConnections);
    const QList<Caption> pastille =
        QList<Caption>{{"Frame3", 367}, {"Commande2", 671}, {"Commande1", 838}} + pastilleCaptions;

    openDomain({.load = m_loader,
                .captions = new TabCaptions(m_tabs, [this](int n) { return legend(n); },
                                            {generalCaptions, arrow, connection, pastille}, &m_binding),
                .tabOrder = {{0, 715}, {1, 387}, {2, 808}, {3, 809}},
                .design = design});
}
