#include "dialogs/FormKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace formkit {

QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = named(new QLabel(text, parent), name);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit *field(QWidget *parent, const char *name, int widthTwips)
{
    auto *edit = make<QLineEdit>(parent, name);
    edit->setFixedWidth(Twips(widthTwips));
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int minimumWidthTwips)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(true);
    b->setMinimumSize(Twips(minimumWidthTwips), Twips(375));
    return b;
}

QGridLayout *grid(QWidget *parent)
{
    auto *g = new QGridLayout(parent);
    g->setHorizontalSpacing(Twips(120));
    g->setVerticalSpacing(Twips(60));
    return g;
}

QLabel *addRow(QGridLayout *grid, QWidget *parent, const char *labelName, QWidget *edit)
{
    // An empty grid still counts one row.
    const int row = grid->isEmpty() ? 0 : grid->rowCount();
    auto *l = label(parent, labelName, {}, edit);
    l->setWordWrap(true);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1, Qt::AlignLeft);
    return l;
}

} // namespace formkit
