#include "app/CChoixForm.h"

#include "dialogs/Captions.h"
#include "dialogs/Pictures.h"
#include "dialogs/Session.h"

#include <QGridLayout>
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

} // namespace

CChoixForm::CChoixForm(Session &session) : FormBase(session, DialogKind::Menu)
{
    setObjectName(QStringLiteral("CChoixForm"));

    auto *logo = new PictureBox(PaintLogo, this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setFixedHeight(Twips(915));
    logo->setMinimumWidth(Twips(4155));

    // Captions in the order of the load handler: title first, then the buttons.
    setWindowTitle(legend(453));
    QPushButton *general = opens(addButton("CmdChoixGeneral", 715), DialogKind::General);
    QPushButton *armature = opens(addButton("CmdChoixArm", 453), DialogKind::Reinforcement);
    QPushButton *prefa = opens(addButton("CmdChoixPrefa", 1934), DialogKind::Prefab);
    QPushButton *treillis = opens(addButton("CmdChoixTreil", 688), DialogKind::Mesh);
    QPushButton *ripa = opens(addButton("CmdChoixRipa", 714), DialogKind::DoRizo);
    QPushButton *metal = opens(addButton("CmdChoixMetal", 711), DialogKind::Steel);
    QPushButton *about = addButton("CmdChoixAbout", 713);
    connect(about, &QPushButton::clicked, this, [this] { m_session.navigator.showOver(DialogKind::About, this); });
    QPushButton *quit = addButton("CmdChoixQuitter", 712);
    connect(quit, &QPushButton::clicked, this, [this] { m_session.navigator.endProgram(); });
    quit->setDefault(true);

    // Four equal columns, as wide as the widest one-line caption needs; the
    // Prefab caption may take two lines.
    const QList<QPushButton *> oneLine{general, armature, metal, ripa, treillis, about, quit};
    int column = Twips(975);
    for (const QPushButton *button : oneLine)
        column = std::max(column, button->sizeHint().width());
    prefa->setText(twoLinesIfWider(prefa->text(), prefa->fontMetrics(), column - Twips(150)));
    column = std::max(column, prefa->sizeHint().width());
    for (QPushButton *button : oneLine)
        button->setMinimumSize(column, Twips(375));
    prefa->setMinimumSize(column, std::max(Twips(495), prefa->sizeHint().height()));
    // Each button reachable by its Alt letter, as in every dialog (the
    // marker takes no room).
    AddMnemonics(this);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(Twips(105));
    grid->setVerticalSpacing(Twips(105));
    grid->addWidget(general, 0, 0);
    grid->addWidget(armature, 0, 1);
    grid->addWidget(metal, 0, 2);
    grid->addWidget(prefa, 1, 1);
    grid->addWidget(ripa, 2, 0);
    grid->addWidget(treillis, 2, 1);
    grid->addWidget(about, 3, 2);
    grid->addWidget(quit, 3, 3);
    grid->setColumnMinimumWidth(3, column);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(75));
    layout->setSpacing(Twips(165));
    layout->addWidget(logo);
    layout->addLayout(grid);

    setTabOrder(general, armature);
    setTabOrder(armature, treillis);
    setTabOrder(treillis, prefa);
    setTabOrder(prefa, metal);
    setTabOrder(metal, about);
    setTabOrder(about, quit);
    setTabOrder(quit, ripa);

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
