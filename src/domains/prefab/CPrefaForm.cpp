#include "domains/prefab/CPrefaForm.h"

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
    auto *brands = new QGroupBox(page);
    brands->setObjectName(QStringLiteral("Frame4"));
    auto *brandList = new QVBoxLayout(brands);
    brandList->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    for (const char *name : {"Option2", "Option3", "Option4"}) {
        auto *option = new QRadioButton(brands);
        option->setObjectName(QLatin1String(name));
        brandList->addWidget(option);
    }
    QLineEdit *colour = SymbolTab::entryField(page, "Text9", 615);
    QLineEdit *plan = SymbolTab::entryField(page, "Text10", 1815);
    auto *colourLabel = new QLabel(page);
    colourLabel->setObjectName(QStringLiteral("Label2"));
    colourLabel->setBuddy(colour);
    auto *planLabel = new QLabel(page);
    planLabel->setObjectName(QStringLiteral("Label3"));
    planLabel->setBuddy(plan);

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
        QGridLayout *pictures;
        QGroupBox *orientation = pictureFrame(pastille, "Cadre3", pictures);
        auto *selector = new PictureSelector(orientation);
        const struct
        {
            const char *image;
            const char *label;
            Symbol symbol;
        } looks[] = {{"Image16", "Label9", Symbol::NumberOrigin}, {"Image17", "Label10", Symbol::NumberVertical}};
        for (int value = 0; value < 2; ++value) {
            PictureButton *picture = addPicture(selector, pictures, value, QLatin1String(looks[value].image), 0, value,
                                                DrawingOf(looks[value].symbol));
            auto *name = new QLabel(orientation);
            name->setObjectName(QLatin1String(looks[value].label));
            name->setBuddy(picture);
            name->setAlignment(Qt::AlignCenter);
            pictures->addWidget(name, 1, value);
        }
        pictures->setHorizontalSpacing(Twips(360));
        grid->addWidget(orientation, 0, 1, 2, 1, Qt::AlignTop);
    };

    load({{"Frame4", 1954}, {"Option2", 1972}, {"Option3", 1973}, {"Option4", 1974}, {"Label2", 1953},
          {"Label3", 656}},
         {{"Cadre3", 295}, {"Label9", 854}, {"Label10", 853}}, QSize(4920, 3255));
}
