/*
 * Builds three pages of the Reinforcement dialog: the bubbles, the layers and zones, and the bar
 * list. Most controls are named here. The zone fields instead take their object names from the
 * table rows, found through zoneKey and controlOf, so that nameControls and the binding can reach
 * them by key. Each of two combo boxes is driven by a CommentList with its own add and erase
 * buttons. The numeral radio buttons and the file pickers call back into the form, through
 * showNumerals and pickFile.
 */
#include "domains/reinforcement/CArmatureForm.h"

#include "dialogs/CommentList.h"
#include "dialogs/FormKit.h"
#include "dialogs/Session.h"
#include "domains/reinforcement/ReinforcementVariables.h"
#include "symbols/PictureSelector.h"
#include "symbols/SymbolTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The tabs of the bubbles (their lists of comments and spacings), the
// layers and zones, and the bar list with its printing files.

using namespace formkit;

namespace {

// The object name the table gives the control of key.
QByteArray controlOf(const QString &key)
{
    // indexOf is given the key straight from the table, so the row must exist for this lookup to
    // be valid. The name comes back as Latin-1 bytes because field and make take a const char *.
    const DomainDef &def = ReinforcementDomain();
    return def.vars[def.indexOf(key)].control.toLatin1();
}

} // namespace

QString CArmatureForm::zoneKey(const char *column, int row)
{
    // The row is 0-based but the key is 1-based: column "co" at row 0 gives x_coZone1A, and "i" at
    // row 3 gives x_iZone4A.
    return QStringLiteral("x_%1Zone%2A").arg(QLatin1String(column)).arg(row + 1);
}

QWidget *CArmatureForm::bubbleTab()
{
    auto *page = new QWidget;

    // The comments: the list and its buttons, then the length above which a
    // comment is shortened, its caption across the frame.
    auto *comments = make<QGroupBox>(page, "Frame8");
    auto *commentRows = grid(comments);
    auto *commentList = make<QComboBox>(comments, "LstModif1");
    // The list spans all three columns. Below it, the add button takes column 0 and the erase
    // button spans columns 1 and 2.
    commentRows->addWidget(commentList, 0, 0, 1, 3);
    auto *addComment = button(comments, "Commande2", {}, 0, 0);
    auto *eraseComment = button(comments, "Commande1", {}, 0, 0);
    commentRows->addWidget(addComment, 1, 0);
    commentRows->addWidget(eraseComment, 1, 1, 1, 2);
    QLineEdit *compress = field(comments, "Text41");
    auto *compressCaption = label(comments, "Label30", {}, compress);
    compressCaption->setWordWrap(true);
    // The word-wrapped caption spans two columns. The field sits in column 2, aligned to the
    // bottom so it lines up with the caption's last line.
    commentRows->addWidget(compressCaption, 2, 0, 1, 2);
    commentRows->addWidget(compress, 2, 2, Qt::AlignBottom);
    // The CommentList ties the list to its two buttons and to the session; the form keeps no
    // pointer to it.
    new CommentList(m_session, commentList, addComment, eraseComment);

    auto *spacing = make<QGroupBox>(page, "Frame9");
    auto *spacingRows = grid(spacing);
    QLineEdit *defaultSpacing = field(spacing, "Text1");
    spacingRows->addWidget(defaultSpacing, 0, 0);
    spacingRows->addWidget(label(spacing, "Label16", {}, defaultSpacing), 0, 1);
    auto *spacingList = make<QComboBox>(spacing, "LstModif2");
    spacingRows->addWidget(spacingList, 1, 0, 1, 2);
    auto *addSpacing = button(spacing, "Commande4", {}, 0, 0);
    auto *eraseSpacing = button(spacing, "Commande3", {}, 0, 0);
    spacingRows->addWidget(addSpacing, 2, 0);
    spacingRows->addWidget(eraseSpacing, 2, 1);
    // Unlike the comments list, this one is built with CommentList::Number::Required.
    new CommentList(m_session, spacingList, addSpacing, eraseSpacing, CommentList::Number::Required);

    // A bare grid with no widget of its own: it is added to the left column below, while its label
    // and field belong to page.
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
        // Freezing the size the selector gave keeps the grid from stretching the picture when a
        // long caption widens its column.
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
    // The empty row 3 takes all spare height, keeping the two columns and both check boxes at the
    // top.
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
    // Only the button being switched on acts. The partner's toggled(false) is ignored, so each
    // change of numerals runs showNumerals once.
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
    // Each row holds its label in column 0, the colour field in column 1 and the index field in
    // column 3. Label24 sits in column 2 of row 0 only.
    for (int row = 0; row < 4; ++row) {
        cells->addWidget(label(table, rowNames[row]), row, 0);
        // The temporary QByteArray lives until the end of this statement, so the name pointer
        // stays valid for the whole call to field.
        cells->addWidget(field(table, controlOf(zoneKey("co", row)).constData()), row, 1);
        cells->addWidget(field(table, controlOf(zoneKey("i", row)).constData()), row, 3);
    }
    cells->addWidget(label(table, "Label24"), 0, 2);
    // The empty stretching column 4 keeps the table's columns packed at the left.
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
    // These two options get fixed texts here; the captions list in CArmatureForm gives them none.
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
    QPushButton *logoPicker = button(printing, "Command4", QStringLiteral("..."));
    auto *plot = make<QLineEdit>(printing, "Text38");
    QPushButton *plotPicker = button(printing, "Command3", QStringLiteral("..."));
    for (QLineEdit *name : {logo, plot})
        name->setAlignment(Qt::AlignCenter);
    for (QPushButton *picker : {logoPicker, plotPicker})
        picker->setFixedSize(Twips(450), Twips(315));
    printRows->addWidget(label(printing, "Label27", {}, logo), 0, 0, 1, 2);
    printRows->addWidget(logo, 1, 0);
    printRows->addWidget(logoPicker, 1, 1);
    printRows->addWidget(label(printing, "Label26", {}, plot), 2, 0, 1, 2);
    printRows->addWidget(plot, 3, 0);
    printRows->addWidget(plotPicker, 3, 1);
    // The first number passed to pickFile matches the legend that nameControls uses to name the
    // same picker: 756 for Command3, 1877 for Command4.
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
    // Row 3 takes the spare height, so the frames and the two check boxes stay at the top of the
    // page.
    layout->setRowStretch(3, 1);
    return page;
}
