#include "domains/general/CGeneralForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FieldRules.h"
#include "dialogs/QtTranslations.h"
#include "dialogs/Session.h"
#include "domains/general/GeneralFormParts.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/general/GeneralVariables.h"
#include "lang/Language.h"
#include "lang/MainModule.h"
#include "platform/Paths.h"
#include "store/DomainTable.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <iterator>
#include <tuple>

// The General dialog as a whole: its opening, its captions and the
// language chosen on tab 4. The tabs are built in GeneralDrawingTabs.cpp
// and GeneralOfficeTabs.cpp.

using namespace formkit;
using namespace generalform;

namespace {

// The window's client area as designed; long captions may grow it.
constexpr int kDesignWidth = 6510;
constexpr int kDesignHeight = 4320;

// The captions each tab sets when it becomes current.
const QList<QList<Caption>> kTabCaptions{
    {{"Frame7", 775}, {"Txt2", 780}, {"Txt1", 781}, {"Box2", 776}, {"Txt3", 777}, {"Txt4", 778},
     {"Txt4_1", 779}, {"Frame4", 532}, {"Frame5", 783}, {"Frame6", 782}, {"Frame9", 774}},
    {{"Box5", 788}, {"Label1", 786}, {"Label19", 786}, {"Check3", 789}, {"Frame2", 784}, {"Label7", 787},
     {"Label17", 785}, {"Label2", 786}},
    {{"Box3", 738}, {"Txt5", 742}, {"Txt5_1", 743}, {"Txt6", 744}, {"Box4", 745}, {"Option4(5)", 747},
     {"Option4(6)", 748}, {"Option4(4)", 746}, {"Option4(3)", 362}, {"Frame3", 1999}, {"Label25", 785},
     {"Label24", 785}, {"Label23", 2005}, {"Label26", 294}, {"Label27", 2003}, {"Label28", 2004}},
    {{"Frame1", 749}, {"Etiquette1", 635}, {"Label3", 750}, {"Label4", 751}, {"Label5", 752}, {"Label8", 753}},
    {{"Frame8", 757}, {"Option5(0)", 758}, {"Option5(2)", 760}, {"Option5(1)", 759}, {"Option5(3)", 761},
     {"Frame11", 763}, {"Label15", 764}, {"Label18", 766}, {"Label16", 765}, {"Check1", 754}, {"Check2", 762}},
    {{"Frame10", 767}, {"Command1", 768}, {"Command2", 769}, {"Command3", 770}, {"Command4", 771},
     {"Command6", 773}, {"Command5", 772}},
};

} // namespace

QByteArray generalform::controlName(const QString &key)
{
    const DomainDef &def = GeneralDomain();
    return def.vars[def.indexOf(key)].control.toLatin1();
}

const VarDef &generalform::languageRow()
{
    const DomainDef &def = GeneralDomain();
    return def.vars[def.indexOf(QStringLiteral("x_lang"))];
}

QString CGeneralForm::languageCode(int option)
{
    return languageRow().options.value(option).ini;
}

CGeneralForm::CGeneralForm(Session &session) : DomainForm(session, DialogKind::General, GeneralDomain(), SaveVarGene)
{
    setObjectName(QStringLiteral("CGeneralForm"));
    setWindowTitle(QStringLiteral("Général"));

    m_tab = tabControl(this, "SSTab1");
    // All six tabs in one row, each caption whole.
    m_tab->setUsesScrollButtons(false);
    m_tab->setElideMode(Qt::ElideNone);
    // The first page is what the window shows; the others may wait until it
    // is on the screen (addPage). The captions come from the labels.
    addPage(m_tab, [this] { return buildStartTab(); });
    addPage(m_tab, [this] { return buildStyleTab(); });
    addPage(m_tab, [this] { return buildLevelTab(); });
    addPage(m_tab, [this] { return buildOfficeTab(); });
    addPage(m_tab, [this] { return buildOtherTab(); });
    addPage(m_tab, [this] { return buildProgramTab(); });

    // The opening: the window's captions (the buttons take theirs as they
    // are made), each tab's caption in turn (each change of the current tab
    // relabels that tab), then tab 0 again. Enter presses the default button
    // outside the visible area.
    layOutAbove(m_tab, createButtons("Command7", Enter::Elsewhere).row);
    buildOutside();
    m_captions = new TabCaptions(m_tab, [this](int n) { return legend(n); }, kTabCaptions);
    m_captions->afterRelabel = [this](int tab) { nameControls(tab); };
    setWindowTitle(legend(715));
    m_rules->bind(findChild<QLineEdit *>(QStringLiteral("Text3")), table::Text(QStringLiteral("Liste de fers.dwt")));

    openDomain({// The values read at start-up, in the language chosen since: var.ini
                // is written only by this dialog's OK, which ends the program.
                .load = [](const MainModule &m) -> DomainValues {
                    VarGene values = LoadDomain(m, GeneralDomain());
                    values.setValue(QStringLiteral("x_lang"), m.m_sLang);
                    return values;
                },
                .settings = InstallSettings::FromStartup,
                .captions = m_captions,
                .tabOrder = {{0, 737}, {1, 730}, {2, 2001}, {3, 2002}, {4, 740}, {5, 741}},
                // Tab 0 relabelled once more, as a change to it does.
                .captioned = [this] { m_captions->relabel(0); },
                .filled = [this] { m_binding.control<QLineEdit>(QStringLiteral("cadre_layer"))->setFocus(Qt::OtherFocusReason); },
                .design = {kDesignWidth, kDesignHeight},
                .pagesBuilt =
                    [this] {
                        offerLanguages();
                        showPathStarts();
                    }});
}
void CGeneralForm::buildOutside()
{
    auto *outside = named(new QWidget(this), "Outside");
    outside->hide();
    auto *grid = new QGridLayout(outside);
    grid->addWidget(label(outside, "Label7", QStringLiteral("Texte cotations")), 0, 0);
    const std::tuple<const char *, const char *, const char *> rows[] = {
        {"Label22", "Text4", "Hauteur"},
        {"Label17", "Text19", "Couleur"},
        {"Label20", "Text27", "Variable pour config SavAccroOBJ1"},
        {"Label21", "Text28", "Variable pour config SavAccroOBJ2"},
        {"Label6", "Text3", "Emplacement du profil bureau"},
    };
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const auto &[labelName, fieldName, design] = rows[row];
        QLineEdit *value = stretchField(outside, fieldName, kNumberWidth);
        grid->addWidget(label(outside, labelName, QString::fromUtf8(design), value), row + 1, 0);
        grid->addWidget(value, row + 1, 1);
    }
    grid->addWidget(button(outside, "Command8", QStringLiteral("...")), 6, 0);
    // The dialog's default button does nothing: Enter in a field runs no command.
    QPushButton *save = button(outside, "Command9", QStringLiteral("Sauver"));
    save->setDefault(true);
    grid->addWidget(save, 6, 1);
}

void CGeneralForm::setWindowCaptions()
{
    captionButtons();
    setWindowTitle(legend(715));
}
void CGeneralForm::nameControls(int tab)
{
    if (tab <= 2)
        nameDrawingControls(tab);
    else
        nameOfficeControls(tab);
}

void CGeneralForm::offerLanguages()
{
    const QString directory = LanguageDirectory(m_session.m);
    const VarDef &language = languageRow();
    for (int i = 0; i < 4; ++i) {
        const QString file = directory + QStringLiteral("VelmorMsg_") + languageCode(i) + QStringLiteral(".txt");
        namedControl(language.options[i].control)->setEnabled(QFileInfo(file).isFile());
    }
}

void CGeneralForm::chooseLanguage(int option)
{
    MainModule &m = m_session.m;
    m.m_sLang = languageCode(option);
    // A file that cannot be read leaves the labels as they were; the choice stands.
    LoadLanguage(m, LanguageDirectory(m));
    FollowLanguageInQt(m.m_sLang);
    setWindowCaptions();

    // Walking the tabs must not move the focus from field to field: that
    // would run their rules. It stays on the option, on the last tab shown.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && focused->window() == this)
        focused->clearFocus();
    m_captions->captionTabs({{0, 737}, {1, 730}, {2, 738}, {3, 739}, {5, 741}, {4, 740}});
    if (focused && focused->window() == this && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    // Longer captions may need more room; the window never shrinks under the user.
    fixSize(size());
}
