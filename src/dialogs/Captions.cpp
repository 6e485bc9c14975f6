#include "dialogs/Captions.h"

#include "dialogs/DomainBinding.h"
#include "dialogs/FormBase.h"
#include "dialogs/FormKit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

void KeepCaptionRoom(QLabel *caption)
{
    if (!caption->wordWrap())
        caption->setContentsMargins(0, 0, kCaptionRoom, 0);
}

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

QString ShownText(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is a literal ampersand; a single "&" marks the mnemonic.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

QString AccessibleText(const QString &caption)
{
    QString text = ShownText(caption).trimmed();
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
    // A frame inside a frame would be named after the outer one (Qt names a
    // control after the frame holding it when it has no name of its own).
    for (QGroupBox *frame : root->findChildren<QGroupBox *>()) {
        if (qobject_cast<QGroupBox *>(frame->parentWidget()) && !frame->title().isEmpty())
            frame->setAccessibleName(AccessibleText(frame->title()));
    }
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

namespace {

// The letter a caption's mnemonic marks (lower case), or a null character.
QChar MnemonicOf(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// The text of a label or a button: what can carry a mnemonic here.
QString MarkableText(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return {};
}

void SetCaption(QWidget *w, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
}

// A caption the keyboard can reach by a mnemonic: a label naming a control,
// a push button, a check box or an option (picture values draw no text).
bool TakesMnemonic(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->buddy() && label->textFormat() != Qt::RichText;
    return qobject_cast<const QPushButton *>(w) || qobject_cast<const QCheckBox *>(w)
           || qobject_cast<const QRadioButton *>(w);
}

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The caption with a marker before the character at chosen.
QString MarkedAt(const QString &caption, qsizetype chosen)
{
    QString marked;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == chosen)
            marked += QLatin1Char('&');
        marked += caption[i];
        // A literal ampersand stays one.
        if (caption[i] == QLatin1Char('&'))
            marked += QLatin1Char('&');
    }
    return marked;
}

// A free letter of caption (the first letter of a word first), or -1.
qsizetype FreeLetter(const QString &caption, const QString &used)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
            if ((pass == 1 || wordStart) && IsAsciiLetter(caption[i]) && !used.contains(caption[i].toLower()))
                return i;
        }
    }
    return -1;
}

// A caption remembers the letter it was given, with the text it was given
// for: relabelled with the same text (a tab made current again, a language
// chosen again) it gets the same letter back, so that no Alt letter ever
// changes its meaning under the user. Only a new text gets a new one.
const char *const kGivenText = "velmorMnemonicText";
const char *const kGivenAt = "velmorMnemonicAt";

// The windows' buttons served first, by object name, as the window's
// opening named them.
const char *const kFirstNames = "velmorMnemonicFirst";

// Whether w shows when scope does: not hidden itself or by a container of
// its own (a hidden area of controls that keep values, say).
bool ShowsWith(const QWidget *w, const QWidget *scope)
{
    return w->isVisibleTo(scope) || (w == scope);
}

} // namespace

void AddMnemonics(QWidget *page, const QList<QWidget *> &first)
{
    QWidget *window = page->window();
    // What shows with page: what lies on no tab page, or on page itself.
    auto showsWithPage = [&](const QWidget *w) {
        if (w->window() != window)
            return false;
        for (const QWidget *a = w->parentWidget(); a && a != window; a = a->parentWidget()) {
            if (qobject_cast<const QTabWidget *>(a) && !(a->isAncestorOf(page) && page->isAncestorOf(w)))
                return false;
        }
        return true;
    };

    // The captions in the order the Tab key visits their controls. A caption
    // that never shows with page takes no letter: its shortcut could not
    // fire, and the letter would be missed by the captions that show.
    QHash<const QWidget *, QWidget *> captionFor;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!showsWithPage(w) || !TakesMnemonic(w) || !ShowsWith(w, page->isAncestorOf(w) ? page : window))
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        captionFor.insert(label ? label->buddy() : w, w);
    }
    // The buttons to serve first, as the window's opening named them.
    QList<QWidget *> order;
    if (!first.isEmpty()) {
        QStringList names;
        for (QWidget *w : first)
            names << w->objectName();
        window->setProperty(kFirstNames, names);
        order = first;
    } else {
        for (const QString &name : window->property(kFirstNames).toStringList()) {
            if (QWidget *w = window->findChild<QWidget *>(name); w && captionFor.contains(w))
                order << w;
        }
    }
    for (QWidget *w : order)
        captionFor.remove(w);
    QList<QWidget *> inPage;
    QWidget *w = window;
    do {
        if (QWidget *caption = captionFor.take(w))
            (page->isAncestorOf(caption) ? inPage : order) << caption;
        w = w->nextInFocusChain();
    } while (w && w != window);
    order += inPage;

    QString used;
    for (QWidget *caption : std::as_const(order)) {
        const QChar letter = MnemonicOf(MarkableText(caption));
        if (!letter.isNull())
            used += letter;
    }
    // First the letters given before to the same texts, then new ones.
    QList<QWidget *> unmarked;
    for (QWidget *caption : std::as_const(order)) {
        const QString text = MarkableText(caption);
        if (text.isEmpty() || !MnemonicOf(text).isNull())
            continue;
        const qsizetype at = caption->property(kGivenAt).toLongLong();
        if (caption->property(kGivenText).toString() == text && at >= 0 && at < text.size()
            && !used.contains(text[at].toLower())) {
            used += text[at].toLower();
            SetCaption(caption, MarkedAt(text, at));
        } else {
            unmarked << caption;
        }
    }
    for (QWidget *caption : std::as_const(unmarked)) {
        const QString text = MarkableText(caption);
        const qsizetype at = FreeLetter(text, used);
        if (at < 0)
            continue;
        used += text[at].toLower();
        caption->setProperty(kGivenText, text);
        caption->setProperty(kGivenAt, at);
        SetCaption(caption, MarkedAt(text, at));
    }
}

void SetCaptions(QWidget *root, const Legend &legend, const QList<Caption> &captions)
{
    SetCaptionsIn(root, root, legend, captions);
}

namespace {

// Gives w its caption text: a label shows it (and names its buddy), a button
// or a frame shows it, any other control is named by it.
void ShowCaption(QWidget *w, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
        if (QWidget *buddy = label->buddy()) {
            NameControl(buddy, AccessibleText(text));
            KeepCaptionRoom(label);
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
    } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
        frame->setTitle(text);
    } else {
        NameControl(w, AccessibleText(text));
    }
}

} // namespace

void SetCaptionsIn(QWidget *area, QWidget *root, const Legend &legend, const QList<Caption> &captions)
{
    for (const Caption &c : captions) {
        const QLatin1String name(c.control);
        QWidget *w = area->findChild<QWidget *>(name);
        if (!w && area != root)
            w = root->findChild<QWidget *>(name);
        if (w)
            ShowCaption(w, legend(c.label));
    }
}

void CaptionBound(const DomainBinding &binding, const Legend &legend, const QWidget *within)
{
    // The labels that name a control, gathered once the first control is found.
    QHash<const QWidget *, QLabel *> labelOf;
    bool gathered = false;
    const auto caption = [&](const QString &name, int label, int column) {
        if (label == 0)
            return;
        QWidget *control = binding.controlNamed(name);
        if (!control || (within && !within->isAncestorOf(control)))
            return;
        if (column != 0) {
            NameGridField(control, legend(label), legend(column));
            return;
        }
        if (!gathered) {
            const QWidget *area = within ? within : control->window();
            for (QLabel *l : area->findChildren<QLabel *>()) {
                if (l->buddy() && !labelOf.contains(l->buddy()))
                    labelOf.insert(l->buddy(), l);
            }
            gathered = true;
        }
        QLabel *named = labelOf.value(control);
        ShowCaption(named ? static_cast<QWidget *>(named) : control, legend(label));
    };
    for (const VarDef &var : binding.def().vars) {
        caption(var.control, var.caption, var.columnCaption);
        for (const ChoiceOption &option : var.options)
            caption(option.control, option.caption, 0);
    }
}

QLineEdit *LabelledField(QGridLayout *grid, int row, int column, const char *label, const char *field, int widthTwips)
{
    QWidget *parent = grid->parentWidget();
    // The caption first: screen readers meet it before its field.
    QLabel *caption = formkit::label(parent, label);
    QLineEdit *edit = formkit::field(parent, field, widthTwips, formkit::Width::AtLeast);
    caption->setBuddy(edit);
    KeepCaptionRoom(caption);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

TabCaptions::TabCaptions(QTabWidget *tabs, Legend legend, QList<QList<Caption>> pages, const DomainBinding *bound)
    : QObject(tabs), m_tabs(tabs), m_legend(std::move(legend)), m_pages(std::move(pages)), m_bound(bound)
{
    connect(m_tabs, &QTabWidget::currentChanged, this, &TabCaptions::relabel);
}

void TabCaptions::captionTabs(const QList<TabLabel> &order)
{
    // Each page is made current here only to be relabelled: its layout waits
    // until the page shows for good instead of placing its controls for a
    // window not yet sized, every page in turn.
    // A page may lie in a holder of its own: the holder's layout and those
    // of the widgets it holds wait alike.
    QList<QLayout *> held;
    const auto hold = [&held](QWidget *w) {
        QLayout *l = w->layout();
        if (l && l->isEnabled()) {
            l->setEnabled(false);
            held << l;
        }
    };
    for (int i = 0; i < m_tabs->count(); ++i) {
        QWidget *page = m_tabs->widget(i);
        hold(page);
        for (QWidget *inner : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            hold(inner);
    }
    bool skipped = false;
    for (const TabLabel &t : order) {
        // A tab with nothing to relabel yet only takes its caption.
        if (skip && skip(t.tab))
            skipped = true;
        else
            m_tabs->setCurrentIndex(t.tab);
        m_tabs->setTabText(t.tab, m_legend(t.label));
    }
    // It still ends on the last tab, as whoever shows the captions may
    // wait for the next change of tab to take them.
    if (skipped && !order.isEmpty())
        m_tabs->setCurrentIndex(order.last().tab);
    for (QLayout *l : std::as_const(held))
        l->setEnabled(true);
}

void TabCaptions::relabel(int tab)
{
    if (tab < 0 || (skip && skip(tab)))
        return;
    // A tab's controls are looked for on its page first: far fewer to search.
    if (tab < m_pages.size())
        SetCaptionsIn(m_tabs->widget(tab) ? m_tabs->widget(tab) : m_tabs->window(), m_tabs->window(), m_legend,
                      m_pages[tab]);
    if (m_bound && m_tabs->widget(tab))
        CaptionBound(*m_bound, m_legend, m_tabs->widget(tab));
    if (QWidget *page = m_tabs->widget(tab))
        NameNestedOptions(page);
    if (afterRelabel)
        afterRelabel(tab);
    if (QWidget *page = m_tabs->widget(tab))
        AddMnemonics(page);
}
