#pragma once

#include "dialogs/Captions.h"
#include "dialogs/DomainBinding.h"
#include "dialogs/FormBase.h"
#include "dialogs/FormKit.h"

#include <functional>

class FieldRules;
class LockedControls;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class RestoreValues;

// A domain dialog: its controls are bound to the domain's table; OK writes the
// domain's files and ends the program, the cancel button ends it without
// writing, the menu button goes back to the main menu, the About button shows
// About over the dialog. A failed save keeps the dialog and the user's edits.
class DomainForm : public FormBase
{
    Q_OBJECT

public:
    using Saver = std::function<Outcome(const MainModule &, DomainState &)>;
    using Loader = DomainValues (*)(const MainModule &);

    DomainForm(Session &session, DialogKind kind, const DomainDef &def, Saver saver);
    ~DomainForm() override;

    // OK: settles the field rules, then saves and ends the program. On a
    // refused or failed save the error is shown, the named field (if any)
    // gets the focus, on its tab, and the dialog stays open. When the LISP
    // file was written but var.ini was not, the error is shown and the
    // program ends.
    void saveAndEnd();

    // Builds the pages still waiting (see addPage) at once.
    void buildWaitingPages();
    bool pagesWaiting() const { return m_pages->any(); }

protected:
    // The load handler every domain dialog runs once its controls exist, in
    // this order: the installation settings read again, where the dialog
    // does so (a change made since start-up counts), and the values loaded;
    // each tab captioned in turn (each change of the current tab relabels
    // that tab), then the first tab current; the dialog's own steps that
    // follow the captions; the controls bound to the domain's table, the
    // entry fields given their rules and each choice its one tab stop (on its
    // checked option); the controls filled with the loaded values, those the
    // office locks disabled (LockedControls); the
    // dialog's own steps that follow the filling; the window sized at its
    // design size or more.
    enum class InstallSettings
    {
        ReadAgain,
        FromStartup
    };
    enum class Sizing
    {
        Fixed,
        Sizable,
        // Fixed, at the least area the content allows (see fixLeastArea)
        LeastArea
    };
    struct Opening
    {
        Loader load = nullptr;
        InstallSettings settings = InstallSettings::ReadAgain;
        // Null where the dialog sets its captions itself before.
        TabCaptions *captions = nullptr;
        QList<TabCaptions::TabLabel> tabOrder = {};
        std::function<void()> captioned = {};
        std::function<void()> filled = {};
        QSize design = {}; // twips; empty: as large as the content needs
        Sizing sizing = Sizing::Fixed;
        int widerByTwips = 0; // LeastArea: how much wider than the narrowest to look
        // The dialog's own steps that need every page (added by addPage)
        // built and filled: at opening after filled, or once the late pages
        // are built and filled. filled may then touch only the first page.
        std::function<void()> pagesBuilt = {};
    };
    void openDomain(const Opening &opening);

    // Adds a page to tabs, built by build. Page 0 is built at once; the
    // others too, unless the window's size is known from an earlier opening
    // (Session::sizes) with the same language, font, screen and values: then
    // the window opens with that size and the other pages are built right
    // after it is first drawn, or as soon as one of them is made current.
    // Their controls then get every step of the opening, with the values the
    // dialog opened with; the window's size is measured again and corrected
    // (and kept) if the content now needs another.
    void addPage(QTabWidget *tabs, std::function<QWidget *()> build) { m_pages->add(tabs, std::move(build)); }

    // The button row along the bottom: the menu button (label 520, named
    // menuName), About, then OK and Annuler at the right, captioned and
    // connected; Enter presses the button enter names (or none: then the
    // dialog gives another button that role).
    struct Buttons
    {
        QPushButton *menu, *about, *ok, *cancel;
        QHBoxLayout *row;
    };
    enum class Enter
    {
        Ok,
        Cancel,
        Elsewhere
    };
    Buttons createButtons(const char *menuName, Enter enter);
    // The buttons' captions from the labels of the current language again.
    void captionButtons();

    // The file picker (through the open-file seam), titled by label
    // titleLabel and filtered by label filtersLabel ("name (*.x);;..."),
    // starting from field's text. A chosen path replaces the text as the
    // platform writes it (backslashes on Windows); returns whether one was.
    bool pickFile(QLineEdit *field, int titleLabel, int filtersLabel);

    // The control of this window named name, the one findChild finds (from
    // the window's one index of controls).
    QWidget *namedControl(const QString &name) { return m_pages->controls().find(name); }

    // Where Annuler is the default button, Enter presses only a button that
    // has the focus: Enter typed in a field, a list or an option would
    // otherwise throw the user's edits away.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Before the binding, which finds its controls in the pages' index.
    formkit::LatePages *m_pages;

protected:
    DomainBinding m_binding;
    FieldRules *m_rules;

private:
    QString sizeKey(const DomainState &state) const;
    void fixOpeningSize();
    // The steps of the opening, for the controls of pages built late.
    void openLatePages(const QList<formkit::LatePages::Page> &pages);

    void connectButtons(QPushButton *ok, QPushButton *cancel, QPushButton *menu, QPushButton *about);

    Saver m_saver;
    Enter m_enter = Enter::Ok;
    Buttons m_buttons{};
    RestoreValues *m_restore = nullptr; // the context menus back to default or opening values
    LockedControls *m_locks;            // what the office locks
    Opening m_opening;                  // what the late pages need of the opening
    QString m_sizeKey;                  // where sizes are kept: the window's key
};
