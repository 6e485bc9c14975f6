#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class DomainBinding;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// A control whose caption is a label of the language: a label, a button, a
// check box or option button, or a frame (its title).
struct Caption
{
    const char *control;
    int label;
};

using Legend = std::function<QString(int)>;

// The room, in pixels, a field's caption keeps after its text: one measured
// to the pixel is cut by a font that draws a little wider (another scale,
// another hinting).
inline constexpr int kCaptionRoom = 2;
void KeepCaptionRoom(QLabel *caption);

// Sets each named control's caption from its label. A label that is the buddy
// of a control also names that control for screen readers.
void SetCaptions(QWidget *root, const Legend &legend, const QList<Caption> &captions);
// The same, looking for each control in area first and then in all of root.
void SetCaptionsIn(QWidget *area, QWidget *root, const Legend &legend, const QList<Caption> &captions);

// Captions every control the binding's table gives a caption label
// (VarDef::caption, ChoiceOption::caption) as SetCaptions captions a named
// control: the label whose buddy it is gets the text and names it, else a
// button (check box, option, picture) shows it, else it names the control for
// screen readers; a field of a grid (VarDef::columnCaption) is named by its row
// and column headings. With within, only the controls inside it.
void CaptionBound(const DomainBinding &binding, const Legend &legend, const QWidget *within = nullptr);

// The caption a control shows: a label's text, a frame's title, a button's
// text; empty for any other control, or none.
QString CaptionOf(const QWidget *control);

// The name a screen reader gives for a caption: without the mnemonic marker
// and a trailing colon.
QString AccessibleText(const QString &caption);

// A caption as it shows: without its mnemonic marker ("&&" shows as "&").
QString ShownText(const QString &caption);

// Alt+letter mnemonics for the captions that show together with page (a tab
// page, or a whole window without tabs): the captions outside the window's
// tab control first (first: the buttons to serve before all others, such as
// OK and Annuler), then page's field captions (labels with a buddy), check
// boxes, options and buttons in the order the Tab key visits them. Each takes
// a letter of its own caption that none of the others has: the first letter
// of a word where it can, else any letter. A caption that already has one
// keeps it; one left without a free letter gets none. Only the marker is
// added; the label texts stay as the language gives them.
void AddMnemonics(QWidget *page, const QList<QWidget *> &first = {});

// Gives a control its name for screen readers; an editable combo box's own
// line edit, which takes the keyboard, gets the same name.
void NameControl(QWidget *control, const QString &name);

// An option in a frame that itself lies in a frame is named with its own
// frame's caption ("Unité dans l'espace papier, cm"): screen readers announce
// the outer frame only. The inner frame is named by its own caption, not the
// outer one's.
void NameNestedOptions(QWidget *root);

// Names a field of a grid by its row and column headings ("Profilé, Couleur").
void NameGridField(QWidget *field, const QString &row, const QString &column);

// A label and its entry field on one row of grid (a layout set on a widget),
// from column; the label, once captioned by SetCaptions, names the field for
// screen readers. widthTwips: the field's least width.
QLineEdit *LabelledField(QGridLayout *grid, int row, int column, const char *label, const char *field,
                         int widthTwips = 690);

// The captions of a tab control's pages: each time a tab becomes current,
// whoever made it current, its controls are relabelled from the labels.
class TabCaptions : public QObject
{
    Q_OBJECT

public:
    // pages[i] lists the captions of tab i's controls that no table row
    // gives (frames, headings, buttons); with bound, the controls of bound's
    // table on tab i are captioned from their rows (CaptionBound) as well.
    TabCaptions(QTabWidget *tabs, Legend legend, QList<QList<Caption>> pages, const DomainBinding *bound = nullptr);

    // Selects the tabs in the given order, giving each its caption; each
    // selection that changes the current tab relabels that tab. A tab skip
    // names is not selected, only captioned; the last tab of order is then
    // made current at the end.
    struct TabLabel
    {
        int tab;
        int label;
    };
    void captionTabs(const QList<TabLabel> &order);

    // Relabels tab i's controls, as a change to tab i does.
    void relabel(int tab);

    QTabWidget *tabs() const { return m_tabs; }

    // Runs after a tab's controls were relabelled (captions the table
    // cannot express: texts built from several labels, grid names), before
    // the tab's captions get their mnemonics.
    std::function<void(int tab)> afterRelabel;
    // Where it says so, a tab's controls do not exist yet: it is not relabelled.
    std::function<bool(int tab)> skip;

private:
    QTabWidget *m_tabs;
    Legend m_legend;
    QList<QList<Caption>> m_pages;
    const DomainBinding *m_bound;
};
