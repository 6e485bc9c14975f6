#include "domains/reinforcement/CArmatureForm.h"

#include "dialogs/Captions.h"
#include "dialogs/CommentList.h"
#include "dialogs/FormKit.h"
#include "dialogs/Pictures.h"
#include "dialogs/Session.h"
#include "dialogs/TabRows.h"
#include "symbols/PictureSelector.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/reinforcement/ReinforcementVariables.h"
#include "symbols/SymbolPreview.h"
#include "symbols/SymbolTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

enum Tab { General, Field, Arrow, Mark, Tie, Joint, Bubble, Layer, BarList };

// The mark, tie and joint pictures, in a row; the marks' values run from
// right to left.
const QList<SymbolPicture> kMarks{{3, "Image7", Symbol::StickBar, {120, 240}},
                                  {2, "Image8", Symbol::StickCircle, {600, 240}},
                                  {1, "Image9", Symbol::StickDot, {1080, 240}}};
const QList<SymbolPicture> kTies{{1, "Image10", Symbol::Cross, {120, 240}},
                                 {2, "Image11", Symbol::HollowCircle, {600, 240}},
                                 {3, "Image12", Symbol::FilledCircle, {1080, 240}}};
const QList<SymbolPicture> kJoints{{1, "Image13", Symbol::Cross, {120, 240}},
                                   {2, "Image14", Symbol::HollowCircle, {600, 240}},
                                   {3, "Image15", Symbol::FilledCircle, {1080, 240}}};

void addPictures(PictureSelector *selector, const QList<SymbolPicture> &pictures)
{
    for (const SymbolPicture &p : pictures)
        selector->addValue(p.value, QLatin1String(p.control), p.place, DrawingOf(p.symbol));
}

// The Tab key visits a page's controls as the user reads them: top to
// bottom, left to right.
void orderTabs(QWidget *page, std::initializer_list<const char *> names)
{
    QWidget *previous = nullptr;
    for (const char *name : names) {
        QWidget *w = page->findChild<QWidget *>(QLatin1String(name));
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        previous = w ? w : previous;
    }
}

// A colour row shown but never edited.
void addDisabledRow(QGridLayout *grid, QWidget *parent, const char *labelName, const char *fieldName)
{
    QLineEdit *edit = field(parent, fieldName);
    edit->setEnabled(false);
    addRow(grid, parent, labelName, edit)->setEnabled(false);
}

// The fixed sample of a placing field's text: a dimension-like line with an
// arrowhead and an end stroke at each end and a slanted stroke in its middle.
void paintFieldSample(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = Qt::black;
    const qreal u = r.height() / 4;
    const qreal y = r.center().y();
    const qreal left = r.left() + u;
    const qreal right = r.right() - u;
    p.setPen(QPen(ink, std::max<qreal>(1, u / 3)));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.drawLine(QPointF(left, y - 1.5 * u), QPointF(left, y + 1.5 * u));
    p.drawLine(QPointF(right, y - 1.5 * u), QPointF(right, y + 1.5 * u));
    const QPointF mid = r.center();
    p.drawLine(mid + QPointF(-u, u), mid + QPointF(u, -u));
    p.setBrush(ink);
    p.drawPolygon(QPolygonF{{left, y}, {left + 2.5 * u, y - 0.8 * u}, {left + 2.5 * u, y + 0.8 * u}});
    p.drawPolygon(QPolygonF{{right, y}, {right - 2.5 * u, y - 0.8 * u}, {right - 2.5 * u, y + 0.8 * u}});
}

// A skew field: short on the left (420 twips), tall on the right (786),
// on a common base line.
constexpr int kSkewWidth = 1800;
constexpr int kSkewShort = 420;
constexpr int kSkewTall = 786;
constexpr int kSkewMargin = 60;

void paintSkewField(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const qreal m = Twips(kSkewMargin);
    const qreal base = r.bottom() - m;
    const qreal left = r.left() + m;
    const qreal right = r.right() - m;
    p.drawPolygon(QPolygonF{{left, base}, {right, base}, {right, base - Twips(kSkewTall)},
                            {left, base - Twips(kSkewShort)}});
}

// A page with little on it holds it half way down, not all at the top above
// an empty half page.
QWidget *inTheMiddle(QWidget *page)
{
    auto *holder = new QWidget;
    auto *middle = new QGridLayout(holder);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(page, 1, 1);
    for (int edge : {0, 2}) {
        middle->setRowStretch(edge, 1);
        middle->setColumnStretch(edge, 1);
    }
    return holder;
}

} // namespace

CArmatureForm::CArmatureForm(Session &session)
    : DomainForm(session, DialogKind::Reinforcement, ReinforcementDomain(), SaveVarArm)
{
    setObjectName(QStringLiteral("CArmatureForm"));
    setWindowTitle(legend(453));

    // Nine tabs do not fit one row at this size: two rows of five and four
    // above the pages.
    auto *rows = named(new TabRows(5, this), "SSTab1Rows");
    m_tab = named(rows->tabs(), "SSTab1");
    // The first page is what the window shows; the others may wait until it
    // is on the screen (addPage).
    addPage(m_tab, [this] { return inTheMiddle(generalTab()); });
    addPage(m_tab, [this] { return fieldTab(); });
    addPage(m_tab, [this] { return inTheMiddle(arrowTab()); });
    addPage(m_tab, [this] { return inTheMiddle(markTab()); });
    addPage(m_tab, [this] { return inTheMiddle(roundTab(false)); });
    addPage(m_tab, [this] { return inTheMiddle(roundTab(true)); });
    addPage(m_tab, [this] { return bubbleTab(); });
    addPage(m_tab, [this] { return layerTab(); });
    addPage(m_tab, [this] { return barListTab(); });

    const Buttons buttons = createButtons("Command2", Enter::Ok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(60), Twips(60), Twips(60), Twips(120));
    layout->setSpacing(Twips(120));
    auto *tabbed = new QVBoxLayout;
    tabbed->setSpacing(0);
    tabbed->addWidget(rows);
    tabbed->addWidget(m_tab);
    layout->addLayout(tabbed);
    layout->addLayout(buttons.row);

    const QList<QList<Caption>> pages{
        {{"Cadre5", 453}, {"Check7", 847}, {"Check1", 384}, {"Label12", 849}, {"Label17", 848}, {"Label29", 1955},
         {"Cadre4", 705}, {"Etiquette4", 844}, {"Etiquette6", 845}, {"Frame7(4)", 321}, {"Label11(4)", 311},
         {"Check6", 382}},
        {{"Frame2", 453}, {"Label5", 859}, {"Label18", 855}, {"Label15", 856}, {"Label3", 860}, {"Label6", 858},
         {"Label2", 857}, {"Frame1", 840}, {"Label1(0)", 777}, {"Label7", 842}, {"Label8(1)", 841}, {"Frame21", 1884},
         {"Label28", 1885}, {"Check9", 1886}},
        QList<Caption>{{"Frame4", 831}, {"Frame10", 834}, {"Label4(0)", 837}, {"Label4(4)", 835},
                       {"Frame7(0)", 321}, {"Label11(0)", 722}}
            + SymbolCaptions(FramedArrows()),
        QList<Caption>{{"Frame3", 830}, {"Frame11", 834}, {"Label4(1)", 836}, {"Label4(5)", 835},
                       {"Frame7(1)", 321}, {"Label11(1)", 722}}
            + SymbolCaptions(kMarks),
        QList<Caption>{{"Frame5", 829}, {"Label4(2)", 861}, {"Frame7(2)", 321}, {"Label11(2)", 722}}
            + SymbolCaptions(kTies),
        QList<Caption>{{"Frame6", 828}, {"Label4(3)", 861}, {"Frame7(3)", 321}, {"Label11(3)", 722}}
            + SymbolCaptions(kJoints),
        {{"Frame8", 367}, {"Commande2", 671}, {"Commande1", 838}, {"Label30", 2013}, {"Frame9", 593},
         {"Label16", 839}, {"Frame7(5)", 321}, {"Label11(5)", 311}, {"Commande4", 671}, {"Commande3", 838},
         {"Etiquette3", 862}, {"Check3", 820}, {"Check2", 813}, {"Cadre2", 850}, {"Option1", 851},
         {"Option2", 852}, {"Cadre3", 295}, {"Label9", 854}, {"Label10", 853}},
        {{"Check4", 824}, {"Frame15", 821}, {"Option22", 822}, {"Option21", 823}, {"Frame14", 825},
         {"Option5", 826}, {"Option6", 827}, {"Frame13", 814}, {"Label19", 819}, {"Frame16", 815},
         {"Label20", 817}, {"Label21", 473}, {"Label22", 474}, {"Label23", 475}, {"Label24", 816}},
        {{"Frame19", 1875}, {"Label25", 1876}, {"Frame20", 1839}, {"Option9", 1840}, {"Option10", 1841},
         {"Option11", 1842}, {"Frame18", 811}, {"Check8", 2974}, {"Check5", 812}, {"Frame17", 755}, {"Label27", 1877},
         {"Label26", 756}},
    };
    m_captions = new TabCaptions(m_tab, [this](int n) { return legend(n); }, pages);
    m_captions->afterRelabel = [this](int tab) { nameControls(tab); };
    // Back on tab 0 from the last tab, the rows take the captions too.
    openDomain({.load = LoadVarArm,
                .settings = InstallSettings::FromStartup,
                .captions = m_captions,
                .tabOrder = {{General, 715}, {Field, 807}, {Arrow, 387}, {Mark, 388}, {Tie, 448}, {Joint, 808},
                             {Bubble, 809}, {Layer, 420}, {BarList, 704}},
                .design = {7320, 4560},
                .sizing = Sizing::LeastArea,
                .widerByTwips = 2400,
                // Once the pages are in the window (moving a page in resets its order).
                .pagesBuilt =
                    [this] {
                        orderTabs(this, {"Check4", "Option22", "Option21", "Option5", "Option6", "Text29", "Text30",
                                         "Text34", "Text31", "Text35", "Text32", "Text36", "Text33", "Text37"});
                        orderTabs(this, {"Option9", "Option10", "Option11", "Text39", "Command4", "Text38",
                                         "Command3", "Option3", "Option4", "Check8", "Check5"});
                        // The window is measured for every page, whichever is current.
                        for (int i = 0; i < m_tab->count(); ++i) {
                            QSizePolicy policy = m_tab->widget(i)->sizePolicy();
                            policy.setRetainSizeWhenHidden(true);
                            m_tab->widget(i)->setSizePolicy(policy);
                        }
                    }});
}

QWidget *CArmatureForm::generalTab()
{
    auto *page = new QWidget;
    auto *steel = make<QGroupBox>(page, "Cadre5");
    auto *steelRows = grid(steel);
    steelRows->addWidget(make<QCheckBox>(steel, "Check7"), 0, 0, 1, 2);
    steelRows->addWidget(make<QCheckBox>(steel, "Check1"), 1, 0, 1, 2);
    addRow(steelRows, steel, "Label12", field(steel, "Text23"));
    addRow(steelRows, steel, "Label17", field(steel, "Text27"));
    addRow(steelRows, steel, "Label29", field(steel, "Text40"));

    auto *formwork = make<QGroupBox>(page, "Cadre4");
    auto *formRows = grid(formwork);
    addRow(formRows, formwork, "Etiquette4", field(formwork, "Text2"));
    addRow(formRows, formwork, "Etiquette6", field(formwork, "Text3"));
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
    barRows->setRowStretch(barRows->rowCount(), 1);

    auto *text = make<QGroupBox>(page, "Frame1");
    auto *textRows = grid(text);
    addRow(textRows, text, "Label1(0)", field(text, "Text8"));
    auto *style = make<QComboBox>(text, "Combo1");
    style->setEditable(true);
    style->setInsertPolicy(QComboBox::NoInsert);
    style->setFixedWidth(Twips(1000));
    const DomainDef &def = ReinforcementDomain();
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
    textRows->addLayout(sample, 0, 2, 2, 1);

    auto *skew = make<QGroupBox>(page, "Frame21");
    auto *skewRows = new QVBoxLayout(skew);
    skewRows->addWidget(label(skew, "Label28"));
    auto *outline = new PictureBox(paintSkewField, skew);
    outline->setFrameStyle(QFrame::NoFrame);
    outline->setFixedSize(Twips(kSkewWidth), Twips(kSkewTall + 2 * kSkewMargin));
    // The three places of the bar: the short end, the middle, the tall end,
    // each at half the height of the outline there.
    const char *places[] = {"Option12", "Option13", "Option14"};
    for (int i = 0; i < 3; ++i) {
        auto *option = make<QRadioButton>(outline, places[i]);
        option->adjustSize();
        const int x = kSkewMargin + 90 + i * (kSkewWidth - 2 * kSkewMargin - 180) / 2;
        const int height = kSkewShort + i * (kSkewTall - kSkewShort) / 2;
        const QSize size = option->sizeHint();
        option->setGeometry(Twips(x) - (i == 0 ? 0 : i == 1 ? size.width() / 2 : size.width()),
                            Twips(kSkewMargin + kSkewTall - height / 2) - size.height() / 2, size.width(),
                            size.height());
    }
    skewRows->addWidget(outline, 0, Qt::AlignHCenter);
    skewRows->addWidget(make<QCheckBox>(skew, "Check9"));
    skewRows->addStretch();

    auto *layout = new QGridLayout(page);
    layout->addWidget(bars, 0, 0, 2, 1);
    layout->addWidget(text, 0, 1);
    layout->addWidget(skew, 1, 1);
    return page;
}

QWidget *CArmatureForm::arrowTab()
{
    SymbolTab tab("Frame4", {1575, 1215});
    addPictures(tab.selector, FramedArrows());
    tab.addPreview(ArrowPreview({"Text9", "Text11", "Text12", "Text10"}), {"Text9", "Text11", "Text12", "Text10"});

    auto *colours = make<QGroupBox>(tab.page, "Frame10");
    auto *rows = grid(colours);
    addRow(rows, colours, "Label4(0)", field(colours, "Text13"));
    addDisabledRow(rows, colours, "Label4(4)", "Text24");
    tab.layOut("Frame7(0)", "Label11(0)")->addWidget(colours);
    return tab.page;
}

QWidget *CArmatureForm::markTab()
{
    SymbolTab tab("Frame3", {1575, 735});
    addPictures(tab.selector, kMarks);
    tab.addPreview(MarkPreview({"Text16", "Text15", "Text14"}), {"Text16", "Text15", "Text14"});

    auto *colours = make<QGroupBox>(tab.page, "Frame11");
    auto *rows = grid(colours);
    addRow(rows, colours, "Label4(1)", field(colours, "Text17"));
    addDisabledRow(rows, colours, "Label4(5)", "Text25");
    tab.layOut("Frame7(1)", "Label11(1)")->addWidget(colours);
    return tab.page;
}

QWidget *CArmatureForm::roundTab(bool joint)
{
    SymbolTab tab(joint ? "Frame6" : "Frame5", {joint ? 1815 : 1575, 735});
    const char *size = joint ? "Text20" : "Text18";
    addPictures(tab.selector, joint ? kJoints : kTies);
    const RoundParts parts = joint ? RoundParts{"Line5(3)", "Line5(2)", "Shape2", "Shape5", "Line7(29)", "Line7(30)",
                                                "Line7(28)", size}
                                   : RoundParts{"Line5(0)", "Line5(1)", "Shape1", "Shape4", "Line7(25)", "Line7(26)",
                                                "Line7(24)", size};
    tab.addPreview(RoundPreview(parts), {QLatin1String(size)});
    QVBoxLayout *column = tab.layOut(joint ? "Frame7(3)" : "Frame7(2)", joint ? "Label11(3)" : "Label11(2)");
    SymbolTab::addLabelledField(column, joint ? "Label4(3)" : "Label4(2)", joint ? "Text21" : "Text19");
    return tab.page;
}

QWidget *CArmatureForm::bubbleTab()
{
    auto *page = new QWidget;

    // The comments: the list and its buttons, then the length above which a
    // comment is shortened, its caption across the frame.
    auto *comments = make<QGroupBox>(page, "Frame8");
    auto *commentRows = grid(comments);
    auto *commentList = make<QComboBox>(comments, "LstModif1");
    commentRows->addWidget(commentList, 0, 0, 1, 3);
    auto *addComment = make<QPushButton>(comments, "Commande2");
    auto *eraseComment = make<QPushButton>(comments, "Commande1");
    commentRows->addWidget(addComment, 1, 0);
    commentRows->addWidget(eraseComment, 1, 1, 1, 2);
    QLineEdit *compress = field(comments, "Text41");
    auto *compressCaption = label(comments, "Label30", {}, compress);
    compressCaption->setWordWrap(true);
    commentRows->addWidget(compressCaption, 2, 0, 1, 2);
    commentRows->addWidget(compress, 2, 2, Qt::AlignBottom);
    new CommentList(m_session, commentList, addComment, eraseComment);

    auto *spacing = make<QGroupBox>(page, "Frame9");
    auto *spacingRows = grid(spacing);
    QLineEdit *defaultSpacing = field(spacing, "Text1");
    spacingRows->addWidget(defaultSpacing, 0, 0);
    spacingRows->addWidget(label(spacing, "Label16", {}, defaultSpacing), 0, 1);
    auto *spacingList = make<QComboBox>(spacing, "LstModif2");
    spacingRows->addWidget(spacingList, 1, 0, 1, 2);
    auto *addSpacing = make<QPushButton>(spacing, "Commande4");
    auto *eraseSpacing = make<QPushButton>(spacing, "Commande3");
    spacingRows->addWidget(addSpacing, 2, 0);
    spacingRows->addWidget(eraseSpacing, 2, 1);
    new CommentList(m_session, spacingList, addSpacing, eraseSpacing, CommentList::Number::Required);

    auto *factor = grid(nullptr);
    addRow(factor, page, "Etiquette3", field(page, "Text22"));
    auto *limit = make<QGroupBox>(page, "Cadre2");
    auto *limitRows = new QHBoxLayout(limit);
    limitRows->addWidget(make<QRadioButton>(limit, "Option1"));
    limitRows->addWidget(make<QRadioButton>(limit, "Option2"));

    // Each picture with its caption below it; the columns widen for a long caption.
    auto *orientation = make<QGroupBox>(page, "Cadre3");
    auto *selector = new PictureSelector(orientation);
    auto *looks = new QGridLayout(orientation);
    looks->setHorizontalSpacing(Twips(240));
    const struct
    {
        int value;
        const char *picture, *caption;
        Symbol symbol;
    } values[] = {{0, "Image16", "Label9", Symbol::NumberOrigin}, {1, "Image17", "Label10", Symbol::NumberVertical}};
    for (const auto &value : values) {
        PictureButton *picture =
            selector->addValue(value.value, QLatin1String(value.picture), {}, DrawingOf(value.symbol));
        picture->setFixedSize(picture->size());
        looks->addWidget(picture, 0, value.value, Qt::AlignHCenter);
        looks->addWidget(label(orientation, value.caption, {}, picture), 1, value.value, Qt::AlignHCenter);
        looks->setColumnMinimumWidth(value.value, Twips(600));
    }

    // Two columns: the comments, the insertion factor and the limit at the
    // left; the spacing, the unit of its values and the orientation at the
    // right; the two check boxes across below.
    auto *left = new QVBoxLayout;
    left->addWidget(comments);
    left->addLayout(factor);
    left->addWidget(limit);
    left->addStretch();
    auto *below = new QHBoxLayout;
    below->addWidget(orientation, 0, Qt::AlignTop);
    below->addWidget(SymbolTab::unitNote(page, "Frame7(5)", "Label11(5)"), 0, Qt::AlignTop);
    below->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(spacing);
    right->addLayout(below);
    right->addStretch();
    auto *layout = new QGridLayout(page);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(make<QCheckBox>(page, "Check3"), 1, 0, 1, 2);
    layout->addWidget(make<QCheckBox>(page, "Check2"), 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget *CArmatureForm::layerTab()
{
    auto *page = new QWidget;
    auto *layer = make<QGroupBox>(page, "Frame15");
    auto *layerRows = new QVBoxLayout(layer);
    layerRows->addWidget(make<QRadioButton>(layer, "Option22"));
    layerRows->addWidget(make<QRadioButton>(layer, "Option21"));

    auto *numerals = make<QGroupBox>(page, "Frame14");
    auto *numeralRows = new QGridLayout(numerals);
    auto *roman = make<QRadioButton>(numerals, "Option5");
    auto *arabic = make<QRadioButton>(numerals, "Option6");
    numeralRows->addWidget(roman, 0, 0);
    numeralRows->addWidget(label(numerals, "Label13(0)", QStringLiteral("(I,II,III,IV)")), 1, 0);
    numeralRows->addWidget(arabic, 0, 1);
    numeralRows->addWidget(label(numerals, "Label13(1)", QStringLiteral("(1,2,3,4)")), 1, 1);
    connect(roman, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showNumerals(true);
    });
    connect(arabic, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showNumerals(false);
    });

    auto *zones = make<QGroupBox>(page, "Frame13");
    auto *zoneRows = new QVBoxLayout(zones);
    auto *name = grid(nullptr);
    addRow(name, zones, "Label19", field(zones, "Text29", 1335));
    zoneRows->addLayout(name);
    auto *table = make<QGroupBox>(zones, "Frame16");
    auto *cells = grid(table);
    const char *rowNames[] = {"Label20", "Label21", "Label22", "Label23"};
    for (int row = 0; row < 4; ++row) {
        cells->addWidget(label(table, rowNames[row]), row, 0);
        cells->addWidget(field(table, QStringLiteral("Text%1").arg(30 + row).toLatin1().constData()), row, 1);
        cells->addWidget(field(table, QStringLiteral("Text%1").arg(34 + row).toLatin1().constData()), row, 3);
    }
    cells->addWidget(label(table, "Label24"), 0, 2);
    cells->setColumnStretch(4, 1);
    zoneRows->addWidget(table);
    zoneRows->addStretch();

    // The check box across the top; below it the two choices stacked at the
    // left beside the zones at the right.
    auto *choices = new QVBoxLayout;
    choices->addWidget(layer);
    choices->addWidget(numerals);
    choices->addStretch();
    auto *layout = new QGridLayout(page);
    layout->addWidget(make<QCheckBox>(page, "Check4"), 0, 0, 1, 2);
    layout->addLayout(choices, 1, 0);
    layout->addWidget(zones, 1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget *CArmatureForm::barListTab()
{
    auto *page = new QWidget;
    auto *schemes = make<QGroupBox>(page, "Frame19");
    auto *schemeRows = new QVBoxLayout(schemes);
    auto *when = label(schemes, "Label25");
    when->setWordWrap(true);
    schemeRows->addWidget(when);
    auto *arc = make<QGroupBox>(schemes, "Frame20");
    auto *arcRows = new QVBoxLayout(arc);
    for (const char *name : {"Option9", "Option10", "Option11"})
        arcRows->addWidget(make<QRadioButton>(arc, name));
    schemeRows->addWidget(arc);

    auto *margin = make<QGroupBox>(page, "Frame18");
    auto *marginRows = new QHBoxLayout(margin);
    auto *m15 = make<QRadioButton>(margin, "Option3");
    m15->setText(QStringLiteral("15mm"));
    auto *m20 = make<QRadioButton>(margin, "Option4");
    m20->setText(QStringLiteral("20mm"));
    marginRows->addWidget(m15);
    marginRows->addWidget(m20);
    marginRows->addStretch();

    auto *invert = make<QCheckBox>(page, "Check8");

    // Each file name below its caption, its picker beside it.
    auto *printing = make<QGroupBox>(page, "Frame17");
    auto *printRows = grid(printing);
    auto *logo = make<QLineEdit>(printing, "Text39");
    auto *logoPicker = make<QPushButton>(printing, "Command4");
    auto *plot = make<QLineEdit>(printing, "Text38");
    auto *plotPicker = make<QPushButton>(printing, "Command3");
    for (QLineEdit *name : {logo, plot})
        name->setAlignment(Qt::AlignCenter);
    for (QPushButton *picker : {logoPicker, plotPicker}) {
        picker->setText(QStringLiteral("..."));
        picker->setFixedSize(Twips(450), Twips(315));
    }
    printRows->addWidget(label(printing, "Label27", {}, logo), 0, 0, 1, 2);
    printRows->addWidget(logo, 1, 0);
    printRows->addWidget(logoPicker, 1, 1);
    printRows->addWidget(label(printing, "Label26", {}, plot), 2, 0, 1, 2);
    printRows->addWidget(plot, 3, 0);
    printRows->addWidget(plotPicker, 3, 1);
    connect(plotPicker, &QPushButton::clicked, this, [this, plot] { pickFile(plot, 756, 1878); });
    connect(logoPicker, &QPushButton::clicked, this, [this, logo] { pickFile(logo, 1877, 1879); });

    // The drawing of the schemes at the left, the printing and its margin at
    // the right, the two check boxes across below.
    auto *right = new QVBoxLayout;
    right->addWidget(printing);
    right->addWidget(margin);
    right->addStretch();
    auto *layout = new QGridLayout(page);
    layout->addWidget(schemes, 0, 0, Qt::AlignTop);
    layout->addLayout(right, 0, 1);
    layout->addWidget(invert, 1, 0, 1, 2);
    layout->addWidget(make<QCheckBox>(page, "Check5"), 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    return page;
}

void CArmatureForm::showNumerals(bool roman)
{
    // Each language has its rows in both numerals.
    const int romanLabels[] = {817, 473, 474, 475};
    const int arabicLabels[] = {2970, 2971, 2972, 2973};
    for (int row = 0; row < 4; ++row)
        findChild<QLabel *>(QStringLiteral("Label%1").arg(20 + row))
            ->setText(legend(roman ? romanLabels[row] : arabicLabels[row]));
    nameControls(Layer);
}

void CArmatureForm::nameControls(int tab)
{
    auto widget = [this](const char *name) { return namedControl(QLatin1String(name)); };
    auto name = [&](const char *control, const QList<int> &labels) {
        QStringList parts;
        for (int n : labels)
            parts << AccessibleText(legend(n));
        NameControl(widget(control), parts.join(QStringLiteral(", ")));
    };
    switch (tab) {
    case Field:
        name("Option12", {1884, 2915});
        name("Option13", {1884, 2916});
        name("Option14", {1884, 2917});
        break;
    case Arrow:
        name("Text12", {387, 2912});
        name("Text10", {387, 2913});
        name("Text11", {387, 388, 2913});
        name("Text9", {387, 388, 2914});
        break;
    case Mark:
        name("Text16", {388, 2912});
        name("Text15", {388, 2913});
        name("Text14", {388, 2914});
        break;
    case Tie:
        name("Text18", {448, 2913});
        break;
    case Joint:
        name("Text20", {808, 2913});
        break;
    case Bubble:
        name("LstModif1", {367});
        name("LstModif2", {593});
        break;
    case Layer: {
        // Each zone field by its row ("Nappe II") and its column.
        const QString colour = AccessibleText(legend(785));
        const QString index = AccessibleText(qobject_cast<QLabel *>(widget("Label24"))->text());
        const auto numbered = [this](const char *stem, int n) {
            return namedControl(QLatin1String(stem) + QString::number(n));
        };
        for (int row = 0; row < 4; ++row) {
            const QString heading = AccessibleText(qobject_cast<QLabel *>(numbered("Label", 20 + row))->text())
                                        .section(QStringLiteral(" - "), 0, 0);
            NameGridField(numbered("Text", 30 + row), heading, colour);
            NameGridField(numbered("Text", 34 + row), heading, index);
        }
        break;
    }
    case BarList:
        name("Command3", {756});
        name("Command4", {1877});
        break;
    default:
        break;
    }
}
