#include "dialogs/Captions.h"

#include "dialogs/FormBase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

QString CaptionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return {};
}

QString AccessibleText(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is a literal ampersand; a single "&" marks the mnemonic.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void NameControl(QWidget *control, const QString &name)
{
    if (!control)
        return;
    control->setAccessibleName(name);
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

void NameNestedOptions(QWidget *root)
{
    for (QAbstractButton *option : root->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QRadioButton *>(option) && !qobject_cast<QCheckBox *>(option))
            continue;
        auto *frame = qobject_cast<QGroupBox *>(option->parentWidget());
        if (!frame || frame->title().isEmpty())
            continue;
        bool nested = false;
        for (QWidget *w = frame->parentWidget(); w && !nested; w = w->parentWidget())
            nested = qobject_cast<QGroupBox *>(w) != nullptr;
        if (nested)
            option->setAccessibleName(AccessibleText(frame->title()) + QStringLiteral(", ")
                                      + AccessibleText(option->text()));
    }
}

void NameGridField(QWidget *field, const QString &row, const QString &column)
{
    NameControl(field, AccessibleText(row) + QStringLiteral(", ") + AccessibleText(column));
}

void SetCaptions(QWidget *root, const Legend &legend, const QList<Caption> &captions)
{
    SetCaptionsIn(root, root, legend, captions);
}

void SetCaptionsIn(QWidget *area, QWidget *root, const Legend &legend, const QList<Caption> &captions)
{
    for (const Caption &c : captions) {
        const QLatin1String name(c.control);
        QWidget *w = area->findChild<QWidget *>(name);
        if (!w && area != root)
            w = root->findChild<QWidget *>(name);
        if (!w)
            continue;
        const QString text = legend(c.label);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setText(text);
            if (QWidget *buddy = label->buddy())
                NameControl(buddy, AccessibleText(text));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            button->setText(text);
        } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            frame->setTitle(text);
        } else {
            NameControl(w, AccessibleText(text));
        }
    }
}

QLineEdit *LabelledField(QGridLayout *grid, int row, int column, const char *label, const char *field, int widthTwips)
{
    QWidget *parent = grid->parentWidget();
    auto *caption = new QLabel(parent);
    caption->setObjectName(QLatin1String(label));
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(field));
    edit->setMinimumWidth(Twips(widthTwips));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

TabCaptions::TabCaptions(QTabWidget *tabs, Legend legend, QList<QList<Caption>> pages)
    : QObject(tabs), m_tabs(tabs), m_legend(std::move(legend)), m_pages(std::move(pages))
{
    connect(m_tabs, &QTabWidget::currentChanged, this, &TabCaptions::relabel);
}

void TabCaptions::captionTabs(const QList<TabLabel> &order)
{
    for (const TabLabel &t : order) {
        m_tabs->setCurrentIndex(t.tab);
        m_tabs->setTabText(t.tab, m_legend(t.label));
    }
}

void TabCaptions::relabel(int tab)
{
    if (tab < 0)
        return;
    // A tab's controls are looked for on its page first: far fewer to search.
    if (tab < m_pages.size())
        SetCaptionsIn(m_tabs->widget(tab) ? m_tabs->widget(tab) : m_tabs->window(), m_tabs->window(), m_legend,
                      m_pages[tab]);
    if (QWidget *page = m_tabs->widget(tab))
        NameNestedOptions(page);
    if (afterRelabel)
        afterRelabel(tab);
}
