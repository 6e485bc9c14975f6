#include "domains/reinforcement/CArmatureForm.h"

#include "dialogs/Captions.h"
#include "dialogs/FormKit.h"
#include "domains/catalogue/Catalogue.h"
#include "domains/reinforcement/ReinforcementVariables.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

enum Tab { General, Field, Arrow, Mark, Tie, Joint, Bubble, Layer, BarList };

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
    TabRows *rows = tabRows(this, "SSTab1Rows", "SSTab1", 5);
    m_tab = rows->tabs();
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

    const QList<QList<Caption>> symbols = symbolCaptions();
    // The captions no table row gives: frames, headings, buttons, the unit
    // notes; the bound controls take theirs from their rows.
    const QList<QList<Caption>> pages{
        {{"Cadre5", 453}, {"Cadre4", 705}, {"Frame7(4)", 321}, {"Label11(4)", 311}},
        {{"Frame2", 453}, {"Frame1", 840}, {"Label8(1)", 841}, {"Frame21", 1884}, {"Label28", 1885}},
        symbols[0], symbols[1], symbols[2], symbols[3],
        {{"Frame8", 367}, {"Commande2", 671}, {"Commande1", 838}, {"Frame9", 593}, {"Frame7(5)", 321},
         {"Label11(5)", 311}, {"Commande4", 671}, {"Commande3", 838}, {"Cadre2", 850}, {"Cadre3", 295}},
        {{"Frame15", 821}, {"Frame14", 825}, {"Frame13", 814}, {"Frame16", 815}, {"Label20", 817}, {"Label21", 473},
         {"Label22", 474}, {"Label23", 475}, {"Label24", 816}},
        {{"Frame19", 1875}, {"Label25", 1876}, {"Frame20", 1839}, {"Frame18", 811}, {"Frame17", 755}},
    };
    m_captions = new TabCaptions(m_tab, [this](int n) { return legend(n); }, pages, &m_binding);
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
    auto nameWidget = [&](QWidget *control, const QList<int> &labels) {
        QStringList parts;
        for (int n : labels)
            parts << AccessibleText(legend(n));
        NameControl(control, parts.join(QStringLiteral(", ")));
    };
    auto name = [&](const char *control, const QList<int> &labels) { nameWidget(widget(control), labels); };
    auto setting = [this](const QString &key) { return m_binding.controlFor(key); };
    switch (tab) {
    case Field:
        name("Option12", {1884, 2915});
        name("Option13", {1884, 2916});
        name("Option14", {1884, 2917});
        break;
    case Arrow:
        // Named by both symbols' headings: the row names one only.
        nameWidget(setting(QStringLiteral("x_la_bfl")), {387, 388, 2913});
        nameWidget(setting(QStringLiteral("x_ep_bfl")), {387, 388, 2914});
        break;
    case Layer: {
        // Each zone field by its row ("Nappe II") and its column.
        const QString colour = AccessibleText(legend(785));
        const QString index = AccessibleText(qobject_cast<QLabel *>(widget("Label24"))->text());
        for (int row = 0; row < 4; ++row) {
            const QString heading =
                AccessibleText(qobject_cast<QLabel *>(namedControl(QStringLiteral("Label%1").arg(20 + row)))->text())
                    .section(QStringLiteral(" - "), 0, 0);
            NameGridField(setting(zoneKey("co", row)), heading, colour);
            NameGridField(setting(zoneKey("i", row)), heading, index);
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
