/*
 * Builds three tabs of the General dialog: the office's name and address, the other settings with
 * the program's language, and the paths of the external programs. Each build method creates a
 * page, fills a framed grid with named controls and puts it in a page layout with a trailing
 * stretch, so the frame stays at the top. The program tab and its two handlers all use kPrograms:
 * a row's index ties its button to its path field, and the handlers find that field again through
 * m_binding by the row's pathKey. nameOfficeControls gives accessible names, per tab number, to
 * fields that their caption alone does not name.
 */
#include "domains/general/CGeneralForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FieldRules.h"
#include "domains/general/GeneralFormParts.h"
#include "store/DomainTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>
#include <tuple>

// The tabs of the office (tab 3), the other settings with the program's
// language (tab 4) and the paths of the external programs (tab 5).

using namespace formkit;
using namespace generalform;

namespace {

// Tab 5: a program's button, the number of its path setting (Path_WinN) and
// the title of its file dialog.
struct ProgramRow
{
    const char *button;
    // The N of the Path_WinN setting, which pathKey turns into the row's key.
    int path;
    const char *design;
    // Passed to pickFile, with kFilterLabel, when the row's button is clicked.
    int title;
};
// The array order is the order on screen, so Command6 (path 6) sits above Command5 (path 5). A
// button passes its row index to choosePath, so buttons and fields stay paired whatever the order.
constexpr ProgramRow kPrograms[] = {
    {"Command1", 1, "Explorer", 792},        {"Command2", 2, "Calculatrice", 793},
    {"Command3", 3, "Editeur WordPad", 794}, {"Command4", 4, "Bloc-Notes", 795},
    {"Command6", 6, "Acrobat Reader", 798},  {"Command5", 5, "Personnel", 796},
};

// For example, the row with path 6 gives "Path_Win6", the key that pathVar in GeneralVariables
// reads that setting under.
QString pathKey(const ProgramRow &row)
{
    return QStringLiteral("Path_Win%1").arg(row.path);
}
// One value shared by the file dialogs of all six programs.
constexpr int kFilterLabel = 797;

// Labels naming controls that have no caption of their own.
constexpr int kPostcodeName = 2922;
constexpr int kTownName = 2923;

} // namespace

QWidget *CGeneralForm::buildOfficeTab()
{
    auto *tab = new QWidget;
    QGroupBox *office = frame(tab, "Frame1", QStringLiteral("Nom du bureau"));
    auto *grid = framed(new QGridLayout(office));
    // Label name, field name and caption of each row. Row 2 also holds a second field, Val18, for
    // the town.
    const std::tuple<const char *, const char *, const char *> rows[] = {
        {"Etiquette1", "Val15", "Nom"}, {"Label3", "Val16", "Adresse"}, {"Label4", "Val17", "Localité"},
        {"Label5", "Val19", "Téléphone"}, {"Label8", "Val20", "Fax"}};
    for (int row = 0; row < 5; ++row) {
        const auto &[labelName, fieldName, design] = rows[row];
        // Row 2's field is the postal code: it starts at kNumberWidth and is capped at 1200 twips
        // below. The other fields are at least 3000 twips wide.
        QLineEdit *value = stretchField(office, fieldName, row == 2 ? kNumberWidth : 3000);
        // Row 2's label gets no field, since its caption covers both postal code and town.
        // nameOfficeControls names those two fields instead.
        grid->addWidget(label(office, labelName, QString::fromUtf8(design), row == 2 ? nullptr : value), row, 0);
        if (row == 2) {
            // A narrow postal code, then the town.
            value->setMaximumWidth(Twips(1200));
            grid->addWidget(value, row, 1);
            grid->addWidget(stretchField(office, "Val18", 2200), row, 2);
        } else {
            // The other fields span columns 1 and 2.
            grid->addWidget(value, row, 1, 1, 2);
        }
    }
    // Only column 2 takes spare width, so the town and the spanning fields grow while the postal
    // code keeps its cap.
    grid->setColumnStretch(2, 1);
    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addWidget(office);
    column->addStretch();
    return tab;
}

QWidget *CGeneralForm::buildOtherTab()
{
    auto *tab = new QWidget;

    // The range in which the add-on looks for free bar marks.
    QGroupBox *marks = frame(tab, "Frame11", QStringLiteral("Stockage des positions personnalisées"));
    auto *grid = framed(new QGridLayout(marks));
    QLineEdit *low = numberField(marks, "Text16");
    QLineEdit *high = numberField(marks, "Text17");
    // The label's field is the low end. nameOfficeControls names the high end from this label and
    // the "et" label.
    QLabel *search = label(marks, "Label15", QStringLiteral("Recherche du premier numéro de position libre entre"), low);
    search->setWordWrap(true);
    // A minimum width with word wrap makes the long caption wrap over its two rows rather than
    // squeeze the number fields.
    search->setMinimumWidth(Twips(2700));
    grid->addWidget(search, 0, 0, 2, 1);
    grid->addWidget(low, 0, 1);
    grid->addWidget(label(marks, "Label18", QStringLiteral("et")), 0, 2, Qt::AlignHCenter);
    grid->addWidget(high, 0, 3);
    grid->addWidget(label(marks, "Label16", QStringLiteral("(entre 0 et 99)")), 1, 1, 1, 3, Qt::AlignHCenter);
    // Column 0 takes all spare width, so both number fields keep their fixed width.
    grid->setColumnStretch(0, 1);

    auto *slides =
        make<QCheckBox>(tab, "Check1", QStringLiteral("Affichage des slides lors du chargement des modules VELMOR"));
    auto *profile = make<QCheckBox>(tab, "Check2", QStringLiteral("Affichage du profil utilisateur du dessin"));

    // French and German above, Italian and English below.
    QGroupBox *languages = frame(tab, "Frame8", QStringLiteral("Langues"));
    auto *languageGrid = framed(new QGridLayout(languages));
    // The choice member indexes the language row's options. It is not the grid place: in langVar's
    // order (FRA, ENG, DEU, ITA), German is option 2 but sits at row 0, column 1.
    const struct
    {
        int choice, row, column;
        const char *design;
    } places[] = {{0, 0, 0, "Français"}, {2, 0, 1, "Allemand"}, {3, 1, 0, "Italien"}, {1, 1, 1, "Anglais"}};
    const VarDef &language = languageRow();
    for (const auto &place : places) {
        // The button takes the option's control name from the table, so the binding finds it under
        // that name. The QByteArray keeps the bytes alive while constData is passed on.
        const QByteArray name = language.options[place.choice].control.toLatin1();
        QRadioButton *choice = option(languages, name.constData(), QString::fromUtf8(place.design));
        languageGrid->addWidget(choice, place.row, place.column);
        // The index is captured by value, so each button reports its own option.
        connect(choice, &QRadioButton::clicked, this, [this, i = place.choice] { chooseLanguage(i); });
    }

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(Twips(240));
    // The profile box takes the spare width and sits at the bottom, level with the foot of the
    // language frame.
    bottom->addWidget(profile, 1, Qt::AlignBottom);
    bottom->addWidget(languages);
    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addWidget(marks);
    column->addWidget(slides);
    // The stretch pushes the profile box and the language frame to the foot of the page.
    column->addStretch();
    column->addLayout(bottom);
    return tab;
}

QWidget *CGeneralForm::buildProgramTab()
{
    auto *tab = new QWidget;
    QGroupBox *programs = frame(tab, "Frame10", QStringLiteral("Emplacement des programmes"));
    auto *grid = framed(new QGridLayout(programs));
    for (int row = 0; row < int(std::size(kPrograms)); ++row) {
        QPushButton *choose = button(programs, kPrograms[row].button, QString::fromUtf8(kPrograms[row].design), 1500);
        connect(choose, &QPushButton::clicked, this, [this, row] { choosePath(row); });
        // The object name comes from the key, which is how m_binding.control(pathKey(...)) finds
        // this field in showPathStarts and choosePath.
        QLineEdit *path = stretchField(programs, controlName(pathKey(kPrograms[row])).constData(), 3600);
        // No rule: an empty default keeps whatever the field holds, and it
        // selects its text on focus like every field.
        m_rules->bind(path, table::Text(QString()));
        grid->addWidget(choose, row, 0);
        grid->addWidget(path, row, 1);
    }
    auto *column = pageLayout<QVBoxLayout>(tab);
    column->addWidget(programs);
    column->addStretch();
    return tab;
}

// Sets the cursor of all six path fields to position 0, which scrolls each field to its start.
void CGeneralForm::showPathStarts()
{
    // A long path shows its beginning: the drive and the first folders.
    for (const ProgramRow &row : kPrograms)
        m_binding.control<QLineEdit>(pathKey(row))->setCursorPosition(0);
}

// row must be a valid index into kPrograms; the buttons built in buildProgramTab pass only such
// indexes.
void CGeneralForm::choosePath(int row)
{
    auto *edit = m_binding.control<QLineEdit>(pathKey(kPrograms[row]));
    // A long path shows from its start.
    if (pickFile(edit, kPrograms[row].title, kFilterLabel))
        edit->setCursorPosition(0);
}


void CGeneralForm::nameOfficeControls(int tab)
{
    // Looks a control up by its object name; caption then reads that control's caption.
    auto edit = [this](const char *name) { return namedControl(QLatin1String(name)); };
    auto caption = [&edit](const char *name) { return CaptionOf(edit(name)); };

    switch (tab) {
    // The postal code and town share the caption Label4, so each field gets a legend of its own to
    // tell them apart.
    case 3:
        NameGridField(edit("Val17"), caption("Label4"), legend(kPostcodeName));
        NameGridField(edit("Val18"), caption("Label4"), legend(kTownName));
        break;
    case 4:
        // The high end of the range is named from the search text and "et", as in "between … and".
        NameGridField(edit("Text17"), caption("Label15"), caption("Label18"));
        break;
    case 5:
        // Each path field is named by the caption of its program's button.
        for (const ProgramRow &row : kPrograms)
            m_binding.controlFor(pathKey(row))->setAccessibleName(AccessibleText(caption(row.button)));
        break;
    default:
        break;
    }
}
