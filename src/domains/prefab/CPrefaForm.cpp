/*
 * Builds the Prefab dialog on the shared PastilleForm layout. The constructor titles the window
 * and fills the empty Général page with the brand options, the block colour field and the plan
 * field. It hands the Pastille page its number-orientation pictures through addToPastille. The
 * Général widgets and addToPastille must exist before load, which captions every tab and fills the
 * controls from the Prefab rows. Those rows name the same controls made here: Option2 to Option4,
 * Text9, Text10, Image16 and Image17.
 */
#include "domains/prefab/CPrefaForm.h"

#include "dialogs/FormKit.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/prefab/PrefabVariables.h"
#include "symbols/PictureSelector.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CPrefaForm::CPrefaForm(Session &session)
    : PastilleForm(session, DialogKind::Prefab, PrefabDomain(), SaveVarPrefa, LoadVarPrefa)
{
    setObjectName(QStringLiteral("CPrefaForm"));
    // This title is not taken from the labels.
    // The title in the user's language; the design's without a language file.
    const QString title = legend(2975);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Armature préfabriquée") : title);

    // Général: the brands, the block colour and the plan name.
    QWidget *page = generalPage();
    auto *brands = formkit::make<QGroupBox>(page, "Frame4");
    auto *brandList = new QVBoxLayout(brands);
    brandList->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    for (const char *name : {"Option2", "Option3", "Option4"})
        brandList->addWidget(formkit::make<QRadioButton>(brands, name));
    QLineEdit *colour = formkit::field(page, "Text9");
    QLineEdit *plan = formkit::field(page, "Text10", 1815);
    QLabel *colourLabel = formkit::label(page, "Label2", {}, colour);
    QLabel *planLabel = formkit::label(page, "Label3", {}, plan);

    // The grid goes onto the page only after its children exist. Column 2 and row 3 take all the
    // spare room, so the fields keep their natural size at the top left.
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(Twips(240), Twips(120), Twips(240), Twips(120));
    grid->setHorizontalSpacing(Twips(120));
    grid->setVerticalSpacing(Twips(120));
    grid->addWidget(brands, 0, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(colourLabel, 1, 0);
    grid->addWidget(colour, 1, 1, Qt::AlignLeft);
    grid->addWidget(planLabel, 2, 0);
    grid->addWidget(plan, 2, 1, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);

    // Pastille: the orientation of the disc's number, each picture named by
    // the label below it.
    addToPastille = [](QWidget *pastille, QGridLayout *grid) {
        // The lambda captures nothing and works only on its arguments, since the Pastille page may
        // be built after the constructor has returned.
        QGridLayout *pictures;
        QGroupBox *orientation = pictureFrame(pastille, "Cadre3", pictures);
        auto *selector = new PictureSelector(orientation);
        const struct
        {
            const char *image;
            const char *label;
            Symbol symbol;
        } looks[] = {{"Image16", "Label9", Symbol::NumberOrigin}, {"Image17", "Label10", Symbol::NumberVertical}};
        // Values 0 and 1 are those of the choi_mod_num_f options, so each picture selects the
        // orientation it shows. Each label goes in row 1, under its picture.
        for (int value = 0; value < 2; ++value) {
            PictureButton *picture = addPicture(selector, pictures, value, QLatin1String(looks[value].image), 0, value,
                                                DrawingOf(looks[value].symbol));
            QLabel *name = formkit::label(orientation, looks[value].label, {}, picture);
            name->setAlignment(Qt::AlignCenter);
            pictures->addWidget(name, 1, value);
        }
        pictures->setHorizontalSpacing(Twips(360));
        grid->addWidget(orientation, 0, 1, 2, 1, Qt::AlignTop);
    };

    // Frame4 is captioned on Général and Cadre3 on Pastille; the design size is in twips.
    load({{"Frame4", 1954}}, {{"Cadre3", 295}}, QSize(4920, 3255));
}
