#include "app/CChoixForm.h"

#include "dialogs/Captions.h"
#include "dialogs/Pictures.h"
#include "dialogs/Session.h"
#include "domains/catalogue/Catalogue.h"

#include <QGridLayout>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Splits text at the blank that best balances two lines, when one line is
// wider than width.
QString twoLinesIfWider(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype best = -1;
    int bestWidth = 0;
    for (qsizetype i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
        const int wider = std::max(metrics.horizontalAdvance(text.left(i)), metrics.horizontalAdvance(text.mid(i + 1)));
        if (best < 0 || wider < bestWidth) {
            best = i;
            bestWidth = wider;
        }
    }
    return best < 0 ? text : text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
}

// Where About and the exit come in the Tab key's order among the domains'
// buttons (MenuButton::tabPosition).
constexpr int kAboutTab = 5;
constexpr int kQuitTab = 6;

} // namespace

CChoixForm::CChoixForm(Session &session) : FormBase(session, DialogKind::Menu)
{
    setObjectName(QStringLiteral("CChoixForm"));

    auto *logo = new PictureBox(PaintLogo, this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setFixedHeight(Twips(915));
    logo->setMinimumWidth(Twips(4155));

    // Captions in the order of the load handler: title first, then the
    // domains' buttons (the catalogue places them), About and the exit.
    setWindowTitle(legend(453));
    struct Placed
    {
        QPushButton *button;
        MenuButton place;
    };
    QList<Placed> domains;
    for (const DomainEntry &domain : Catalogue()) {
        if (domain.menu.name)
            domains << Placed{opens(addButton(domain.menu.name, domain.menu.label), DialogOf(domain.id)), domain.menu};
    }
    QPushButton *about = addButton("CmdChoixAbout", 713);
    connect(about, &QPushButton::clicked, this, [this] { m_session.navigator.showOver(DialogKind::About, this); });
    QPushButton *quit = addButton("CmdChoixQuitter", 712);
    connect(quit, &QPushButton::clicked, this, [this] { m_session.navigator.endProgram(); });
    quit->setDefault(true);

    // Four equal columns, as wide as the widest one-line caption needs; a
    // caption that may wrap (Prefab's) may take two lines.
    QList<QPushButton *> oneLine{about, quit};
    QList<QPushButton *> wrapping;
    for (const Placed &p : std::as_const(domains))
        (p.place.mayWrap ? wrapping : oneLine) << p.button;
    int column = Twips(975);
    for (const QPushButton *button : oneLine)
        column = std::max(column, button->sizeHint().width());
    for (QPushButton *button : wrapping)
        button->setText(twoLinesIfWider(button->text(), button->fontMetrics(), column - Twips(150)));
    for (const QPushButton *button : wrapping)
        column = std::max(column, button->sizeHint().width());
    for (QPushButton *button : oneLine)
        button->setMinimumSize(column, Twips(375));
    for (QPushButton *button : wrapping)
        button->setMinimumSize(column, std::max(Twips(495), button->sizeHint().height()));
    // Each button reachable by its Alt letter, as in every dialog (the
    // marker takes no room).
    AddMnemonics(this);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(Twips(105));
    grid->setVerticalSpacing(Twips(105));
    for (const Placed &p : std::as_const(domains))
        grid->addWidget(p.button, p.place.row, p.place.column);
    grid->addWidget(about, 3, 2);
    grid->addWidget(quit, 3, 3);
    grid->setColumnMinimumWidth(3, column);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(75));
    layout->setSpacing(Twips(165));
    layout->addWidget(logo);
    layout->addLayout(grid);

    // The Tab key's order: the catalogue's positions, About at 5, the exit at 6.
    QMap<int, QPushButton *> tabOrder{{kAboutTab, about}, {kQuitTab, quit}};
    for (const Placed &p : std::as_const(domains))
        tabOrder.insert(p.place.tabPosition, p.button);
    QWidget *previous = nullptr;
    for (QPushButton *button : std::as_const(tabOrder)) {
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }

    fixSize(QSize(Twips(4425), Twips(3210)));
}

QPushButton *CChoixForm::addButton(const char *name, int label)
{
    auto *button = new QPushButton(legend(label), this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(true);
    return button;
}

QPushButton *CChoixForm::opens(QPushButton *button, DialogKind kind)
{
    connect(button, &QPushButton::clicked, this, [this, kind] { m_session.navigator.switchTo(this, kind); });
    return button;
}
