// The Reinforcement dialog end to end, on the shipped language files: what it
// shows for the stored values, its picture selectors and previews, its lists,
// numeral option and file pickers, and what OK and Enter write.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"
#include "domains/GoldenFiles.h"

#include "symbols/PictureSelector.h"
#include "symbols/SymbolPreview.h"
#include "lang/Language.h"
#include "dialogs/Captions.h"
#include "dialogs/DomainForm.h"
#include "dialogs/TabRows.h"
#include "dialogs/WindowSizes.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace dialogtest;
using testsupport::readBytes;

// Each test works the Reinforcement dialog through the App of a fresh DomainDialog, finding
// controls by object name, and checks what the form shows or what OK writes to VAR_ARM.LSP and
// var.ini. QtTest calls init before and cleanup after every test function, so f, install and app
// are rebuilt each time and no state carries from one test to the next.
class TestArmatureForm : public QObject
{
    Q_OBJECT

    DomainDialog *f = nullptr;
    // Taken from f in init. Tests seed var.ini through it before opening, and read back the files
    // OK wrote.
    Installation *install = nullptr;
    // Taken from f in init. It opens and finds the form's controls and records the messages shown,
    // the open-file answers and titles, and how many times the dialog ended.
    App *app = nullptr;

    // The tests that seed var.ini or pick a language do so before this call.
    FormBase *open() { return app->open(DialogKind::Reinforcement); }
    // Looks the control up by object name in the Reinforcement dialog. A miss logs the name and
    // returns null, so the dereference that follows fails the test with that name in the log. The
    // default type lets text fields be fetched without a template argument.
    template<typename T = QLineEdit> T *control(const QString &name)
    {
        // Null when no control of that name has type T, so asking for the wrong type counts as a
        // miss.
        T *found = app->find<T>(DialogKind::Reinforcement, name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    // Reads the file anew on each call, so it shows what the last OK wrote. Line ends stay as
    // written, hence the "\r\n" in the expected lines.
    QString lisp() { return testsupport::fromAnsi(readBytes(install->lispFile("VAR_ARM.LSP"))); }
    // Read anew on each call, like lisp().
    QString ini() { return testsupport::fromAnsi(readBytes(install->varIni())); }
    void ok()
    {
        // settle() runs after the click so the writes and the ending are done before a test reads
        // the files or app->ending.
        click(control<QPushButton>("cmdOK"));
        settle();
    }
    // The preview standing with one of its dimension fields.
    SymbolPreview *previewOf(const QString &field)
    {
        // Searches the field's parent widget for the first SymbolPreview among its descendants.
        // The field and its preview must share that parent, or the lookup returns null.
        return control(field)->parentWidget()->findChild<SymbolPreview *>();
    }
    // Clicks an option button on its round mark.
    void clickOption(const char *name)
    {
        auto *option = control<QRadioButton>(name);
        // Clicks 6 pixels from the left edge, at half the button's height, with no modifiers.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    // Makes the control's page current, so its widgets are visible and can take clicks and keys.
    void showTabOf(QWidget *w) { f->showTabOf(w); }
    // Which value of a selector shows its selected look; -1 for none, -2 when
    // a value shows both looks or neither.
    int shownValue(const QStringList &pictures)
    {
        // Stays -1 when no button shows its selected look. When several do, the last index wins.
        // Example: with only Image3 selected among Image1 to Image6, i = 2 sets shown = 2 and the
        // result is 2.
        int shown = -1;
        for (int i = 0; i < pictures.size(); ++i) {
            auto *b = control<PictureButton>(pictures[i]);
            // isVisibleTo measures against the button itself, so the check holds even when the
            // selector's page is not the current tab.
            const bool selected = b->look(true)->isVisibleTo(b);
            // Both looks visible, or both hidden, is reported at once as -2, without checking
            // later buttons.
            if (selected == b->look(false)->isVisibleTo(b))
                return -2;
            if (selected)
                shown = i;
        }
        return shown;
    }

private slots:
    // On the shipped language files, in French.
    void init()
    {
        // The dialog is built for VAR_ARM.LSP. install and app are only borrowed from it, and
        // cleanup deletes f alone.
        f = new DomainDialog(DialogKind::Reinforcement, QStringLiteral("VAR_ARM.LSP"));
        install = f->install;
        app = f->app;
    }
    void cleanup() { delete f; }

    // Checks the French captions, the two rows of tabs and how they follow the tab control, the
    // default button, the fixed window size and some captions and enabled states at load.
    void captionsAndTabs()
    {
        FormBase *form = open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Armature"));
        auto *tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        const QStringList captions{"Général", "Champ", "Flèche", "Marque", "Attache",
                                   "Raccord", "Pastille", "Nappe", "Liste de fers"};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(tabs->tabText(i), captions[i]);
        // All nine in sight, none cut, in two rows of five and four that show
        // the tab control's captions and follow its current tab.
        auto *rows = control<TabRows>("SSTab1Rows");
        // The rows hold exactly the tab control's nine pages.
        QCOMPARE(rows->count(), 9);
        for (int i = 0; i < rows->count(); ++i) {
            const QRect r = rows->tabRect(i);
            QVERIFY(rows->rect().contains(r));
            // A tab is at least as wide as its caption in the rows' font, so no caption is cut. A
            // failure names the caption.
            QVERIFY2(r.width() >= rows->fontMetrics().horizontalAdvance(captions[i]), qPrintable(captions[i]));
            // Tabs 0 to 4 share the top of tab 0, and tabs 5 to 8 share the top of tab 5.
            QCOMPARE(r.top(), rows->tabRect(i < 5 ? 0 : 5).top());
            QCOMPARE(rows->tabText(i), captions[i]);
        }
        // The second row starts at or below the bottom of the first, so the two rows do not
        // overlap.
        QVERIFY(rows->tabRect(5).top() >= rows->tabRect(0).bottom());
        // The last tab ends on the rows' right edge, so the four-tab row spans the full width.
        QCOMPARE(rows->tabRect(8).right(), rows->width() - 1);
        // A click on the centre of tab 7 makes page 7 current and gives the rows the focus.
        QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, rows->tabRect(7).center());
        QCOMPARE(tabs->currentIndex(), 7);
        QVERIFY(rows->hasFocus());
        // The other direction: changing the tab control moves the rows' current tab too.
        tabs->setCurrentIndex(1);
        QCOMPARE(rows->currentIndex(), 1);
        tabs->setCurrentIndex(0);
        QCOMPARE(ShownText(control<QPushButton>("Command2")->text()), QStringLiteral("Choisir"));
        QVERIFY(control<QPushButton>("cmdOK")->isDefault());
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // Captions of a tab the load step relabelled, and of a picture frame.
        QCOMPARE(control<QGroupBox>("Frame4")->title(), QStringLiteral("Type de flèche"));
        // The mark frame says what it holds, not the General dialog's width factor.
        QCOMPARE(control<QGroupBox>("Frame3")->title(), QStringLiteral("Type de marque"));
        QCOMPARE(ShownText(control<QLabel>("Label8(0)")->text()), QStringLiteral("32 o"));
        // At load, with no var.ini, Text24 and Label4(5) are disabled.
        QVERIFY(!control("Text24")->isEnabled());
        QVERIFY(!control<QLabel>("Label4(5)")->isEnabled());
    }

    // The rows of tabs are one Tab stop, in the window's order after the
    // page and before the buttons, and show where the focus is: the focus
    // frame on the current tab.
    void tabsAreOneTabStop()
    {
        FormBase *form = open();
        form->activateWindow();
        // Keys sent to the window handle only reach the focus widget once the window is active.
        QVERIFY(waitActive(form));
        auto *rows = control<TabRows>("SSTab1Rows");
        auto *before = control<QCheckBox>("Check6");
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QVERIFY(rows->hasFocus());
        // Grabbed while the rows have the focus. It is compared with a grab taken after the focus
        // leaves.
        const QImage focused = rows->grab().toImage();
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("Command2"));
        const QImage left = rows->grab().toImage();
        // Something in the rows' picture changed when the focus left.
        QVERIFY(focused != left);
        // Tab 1, which is not current, is drawn the same with and without the focus, so the change
        // lies elsewhere, on the current tab.
        QCOMPARE(focused.copy(rows->tabRect(1)), left.copy(rows->tabRect(1)));
        QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(rows->hasFocus());
        // A second Shift+Tab leaves the rows for the control before them, showing the rows are one
        // stop and not one per tab.
        QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // Keys typed into the window: Ctrl+Tab and Ctrl+Shift+Tab from the tabs,
    // a field or a button, round the ends; the arrows, Home and End on the
    // tabs as on a tab bar, Up and Down between the rows.
    void keysOnTheTabs_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("focus"); // empty: the tabs
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // Rows marked "round" wrap from one end to the other. The arrow rows at the ends stay
        // where they are.
        QTest::newRow("Ctrl+Tab on the tabs") << 4 << "" << int(Qt::Key_Tab) << ctrl << 5;
        QTest::newRow("Ctrl+Shift+Tab on the tabs, round") << 0 << "" << int(Qt::Key_Backtab) << ctrlShift << 8;
        QTest::newRow("Ctrl+Tab on a field") << 0 << "Text23" << int(Qt::Key_Tab) << ctrl << 1;
        QTest::newRow("Ctrl+Shift+Tab on a field") << 7 << "Text29" << int(Qt::Key_Backtab) << ctrlShift << 6;
        QTest::newRow("Ctrl+Tab on a button, round") << 8 << "cmdOK" << int(Qt::Key_Tab) << ctrl << 0;
        // Right from the last tab of the first row goes on to the first tab of the second.
        QTest::newRow("Right to the next row") << 4 << "" << int(Qt::Key_Right) << 0 << 5;
        QTest::newRow("Left") << 6 << "" << int(Qt::Key_Left) << 0 << 5;
        QTest::newRow("Left at the first stays") << 0 << "" << int(Qt::Key_Left) << 0 << 0;
        QTest::newRow("Right at the last stays") << 8 << "" << int(Qt::Key_Right) << 0 << 8;
        // Up and Down go to the tab above or below on screen, not the one at the same index in its
        // row. Tab 7 is third in its row, yet Up takes it to tab 3, fourth in the first row. Tab 4
        // goes Down to tab 8, since the second row has only four tabs.
        QTest::newRow("Down below Champ") << 1 << "" << int(Qt::Key_Down) << 0 << 6;
        QTest::newRow("Down below Attache") << 4 << "" << int(Qt::Key_Down) << 0 << 8;
        QTest::newRow("Up above Nappe") << 7 << "" << int(Qt::Key_Up) << 0 << 3;
        QTest::newRow("Down on the last row stays") << 7 << "" << int(Qt::Key_Down) << 0 << 7;
        QTest::newRow("End") << 1 << "" << int(Qt::Key_End) << 0 << 8;
        QTest::newRow("Home") << 7 << "" << int(Qt::Key_Home) << 0 << 0;
    }
    void keysOnTheTabs()
    {
        QFETCH(int, from);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        FormBase *form = open();
        form->activateWindow();
        QVERIFY(waitActive(form));
        auto *tabs = control<QTabWidget>("SSTab1");
        tabs->setCurrentIndex(from);
        // An empty focus column means the rows of tabs take the focus.
        QWidget *target = focus.isEmpty() ? control<TabRows>("SSTab1Rows") : control<QWidget>(focus);
        target->setFocus(Qt::OtherFocusReason);
        // setFocus only takes effect once the window is active, so the test waits for it.
        QVERIFY(QTest::qWaitFor([target] { return target->hasFocus(); }));
        // Sent to the window, not to the widget, so the key travels the way a typed one does and
        // shortcuts on the form get a chance at it.
        QTest::keyClick(form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs->currentIndex(), to);
        // Keys pressed on the tabs must also leave the focus on the rows.
        if (focus.isEmpty())
            QVERIFY(target->hasFocus());
    }

    // A screen reader finds the tabs shown and only those: one page tab
    // list of nine page tabs named by their captions, the current one
    // selected (and focused with the tabs), none of the tab control's hidden
    // bar; pressing a tab makes it current.
    void tabsForScreenReaders()
    {
        // Walks the form's whole accessibility tree, then checks the list, the page tabs, which
        // one is selected and focused, and the press action.
        FormBase *form = open();
        auto *tabs = control<QTabWidget>("SSTab1");
        auto *rows = control<TabRows>("SSTab1Rows");
        QList<QAccessibleInterface *> lists, pageTabs;
        bool hiddenBar = false;
        // Held in a std::function so the lambda can call itself on each child.
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *a) {
            if (a->role() == QAccessible::PageTabList)
                lists << a;
            if (a->role() == QAccessible::PageTab)
                pageTabs << a;
            // Any node whose object is the tab control's own tab bar counts, since that bar must
            // stay out of the tree.
            if (a->object() && a->object() == tabs->tabBar())
                hiddenBar = true;
            for (int i = 0; i < a->childCount(); ++i) {
                // A null child is skipped, not followed.
                if (QAccessibleInterface *child = a->child(i))
                    walk(child);
            }
        };
        walk(QAccessible::queryAccessibleInterface(form));
        QVERIFY(!hiddenBar);
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists[0]->object(), rows);
        QCOMPARE(pageTabs.size(), 9);
        const QStringList captions{"Général", "Champ", "Flèche", "Marque", "Attache",
                                   "Raccord", "Pastille", "Nappe", "Liste de fers"};
        // Reads the current state each time it is called, so the same interfaces can be checked
        // again after a press.
        const auto selected = [&] {
            QList<int> on;
            for (int i = 0; i < pageTabs.size(); ++i) {
                if (pageTabs[i]->state().selected)
                    on << i;
            }
            return on;
        };
        for (int i = 0; i < pageTabs.size(); ++i) {
            // Every page tab sits directly under the one list, in caption order.
            QCOMPARE(pageTabs[i]->parent(), lists[0]);
            QCOMPARE(pageTabs[i]->text(QAccessible::Name), captions[i]);
            QCOMPARE(lists[0]->indexOfChild(pageTabs[i]), i);
        }
        QCOMPARE(selected(), QList<int>{0});

        // Pressing through the accessibility action interface, with no mouse or keyboard involved.
        QAccessibleActionInterface *press = pageTabs[7]->actionInterface();
        QVERIFY(press);
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tabs->currentIndex(), 7);
        QCOMPARE(selected(), QList<int>{7});
        // The press changes the current tab but does not move the focus to the rows.
        QVERIFY(!pageTabs[7]->state().focused);
        form->activateWindow();
        QVERIFY(waitActive(form));
        rows->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitFor([rows] { return rows->hasFocus(); }));
        // Once the rows hold the focus, the current page tab reports focused and is the list's
        // focus child.
        QVERIFY(pageTabs[7]->state().focused);
        QCOMPARE(lists[0]->focusChild(), pageTabs[7]);
    }

    // The tabs with little on them hold it half way down the page, not at
    // the top above an empty half page.
    void smallTabsInTheMiddle_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("frame"); // a frame on the tab
        QTest::newRow("Général") << 0 << "Cadre5";
        QTest::newRow("Flèche") << 2 << "Frame4";
        QTest::newRow("Marque") << 3 << "Frame3";
        QTest::newRow("Attache") << 4 << "Frame5";
        QTest::newRow("Raccord") << 5 << "Frame6";
    }
    void smallTabsInTheMiddle()
    {
        QFETCH(int, tab);
        QFETCH(QString, frame);
        // Only the form is needed here; its controls are found by name.
        open();
        auto *tabs = control<QTabWidget>("SSTab1");
        tabs->setCurrentIndex(tab);
        // Lets the layout place the page after the switch, before positions are measured.
        settle();
        QWidget *shown = tabs->currentWidget();
        // The frame's parent holds the page's content. Its visible direct children, mapped into
        // page coordinates, give the area the content uses.
        QWidget *content = control<QWidget>(frame)->parentWidget();
        QRect used;
        for (QWidget *w : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible())
                used |= QRect(w->mapTo(shown, QPoint(0, 0)), w->size());
        }
        const int above = used.top();
        // QRect's bottom is inclusive, hence the - 1. Example: a page 400 high whose content spans
        // rows 150 to 249 has 150 above and 400 - 1 - 249 = 150 below.
        const int below = shown->height() - 1 - used.bottom();
        // Half way within a row's spacing.
        QVERIFY2(above > Twips(240) && std::abs(above - below) <= Twips(120),
                 qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
    }

    // Opened again at the size kept from its first opening, and a small tab
    // made current before the other pages are built: the window is measured
    // for every page still, and keeps its size.
    void keptSizeOnASmallTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("Attache") << 4;
        QTest::newRow("Raccord") << 5;
    }
    void keptSizeOnASmallTab()
    {
        QFETCH(int, tab);
        // Keeps window sizes in a hash for the test's length. QHash::value gives an invalid QSize
        // for a key never kept.
        struct Kept : WindowSizes
        {
            QSize find(const QString &key) override { return kept.value(key); }
            void keep(const QString &key, QSize size) override { kept.insert(key, size); }
            QHash<QString, QSize> kept;
        } sizes;
        // The first opening records its size here.
        app->session.sizes = &sizes;
        const QSize size = open()->size();
        // A second dialog shares the same store, so it opens at the size the first one kept.
        DomainDialog again(DialogKind::Reinforcement, QStringLiteral("VAR_ARM.LSP"));
        again.app->session.sizes = &sizes;
        // qobject_cast yields null if the navigator shows something other than a DomainForm, which
        // the next check rejects.
        auto *form = qobject_cast<DomainForm *>(again.app->session.navigator.show(DialogKind::Reinforcement));
        // Right after showing, the pages are still waiting to be built.
        QVERIFY(form && form->pagesWaiting());
        // Making a small tab current builds the waiting pages.
        again.control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        QVERIFY(!form->pagesWaiting());
        // The size after the pages are built must equal the size kept from the first opening.
        QCOMPARE(form->size(), size);
    }

    // The window is the size of least area its pages allow (every caption
    // whole), the narrowest of equal areas, as measuring every width from the
    // narrowest on finds it; in each language, whose captions wrap
    // differently.
    void windowOfLeastArea_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *code : {"FRA", "ENG", "DEU", "ITA"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void windowOfLeastArea()
    {
        QFETCH(QString, language);
        // The language must be chosen before the form opens, since the captions it measures come
        // from it.
        f->useLanguage(language.toLatin1().constData());
        FormBase *form = open();
        QLayout *layout = form->layout();
        // The search below asks the layout for its height at each width, which needs
        // height-for-width.
        QVERIFY(layout->hasHeightForWidth());
        // The search starts at the size hint, raised to at least Twips(7320) by Twips(4560).
        const QSize least = form->minimumSizeHint().expandedTo(QSize(Twips(7320), Twips(4560)));
        QSize best;
        // Tries widths in steps of 2, up to Twips(2400) past the least width.
        for (int width = least.width(); width <= least.width() + Twips(2400); width += 2) {
            const QSize size(width, std::max(least.height(), layout->totalHeightForWidth(width)));
            // The strict < keeps the narrowest of equal areas. The products are taken in qint64 so
            // they cannot overflow int. Example: 600 x 400 = 240000 loses to 602 x 398 = 239596.
            if (!best.isValid() || qint64(size.width()) * size.height() < qint64(best.width()) * best.height())
                best = size;
        }
        QCOMPARE(form->size(), best);
        QCOMPARE(form->minimumSize(), form->maximumSize());
    }

    // Tab visits tabs Nappe and Liste de fers top to bottom, left to right,
    // entering each choice at its checked option (the defaults: Option21,
    // Option5, Option9, Option3) and leaving it with the next key; Shift+Tab
    // goes the same way back.
    void tabOrderFollowsWhatTheUserSees_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Nappe") << "Check4" << true
                               << QStringList{"Option21", "Option5", "Text29", "Text30", "Text34", "Text31", "Text35"};
        // Backward rows start inside the group and expect the forward order reversed, ending at
        // the control before the group.
        QTest::newRow("Nappe backward") << "Text29" << false << QStringList{"Option5", "Option21", "Check4"};
        QTest::newRow("Liste de fers") << "Option9" << true
                                       << QStringList{"Text39", "Command4", "Text38", "Command3", "Option3", "Check8",
                                                      "Check5"};
        QTest::newRow("Liste de fers backward")
            << "Check8" << false << QStringList{"Option3", "Command3", "Text38", "Command4", "Text39", "Option9"};
    }
    void tabOrderFollowsWhatTheUserSees()
    {
        QFETCH(QString, start);
        QFETCH(bool, forward);
        QFETCH(QStringList, order);
        open();
        QWidget *first = control<QWidget>(start);
        // Makes the start control's page current first, so Tab moves between visible controls.
        showTabOf(first);
        first->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (int i = 0; i < order.size(); ++i) {
            // Each key goes to whatever holds the focus now, so the loop follows the focus as a
            // user's keys would.
            QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    // Every control a user acts on has a name for screen readers.
    void everyControlIsNamed()
    {
        FormBase *form = open();
        int checked = 0;
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // Only line edits, buttons and combo boxes are checked.
            if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QComboBox *>(w))
                continue;
            if (qobject_cast<QLineEdit *>(w) && qobject_cast<QComboBox *>(w->parentWidget()))
                continue; // a combo box's own edit box
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            // The name must hold more than whitespace. A failure names the control.
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
            ++checked;
        }
        // More than 90 controls checked, so an empty search cannot pass.
        QVERIFY(checked > 90);
        // this-> is needed because the parameter named control hides the member function.
        auto name = [&](const char *control) { return this->control<QWidget>(control)->accessibleName(); };
        QCOMPARE(name("Text30"), QStringLiteral("Nappe I, Couleur"));
        QCOMPARE(name("Text35"), QStringLiteral("Nappe II, indice"));
        QCOMPARE(name("Text9"), QStringLiteral("Flèche, Marque, Epaisseur"));
        QCOMPARE(name("Text23"), QStringLiteral("Valeur de triche [mm papier]"));
        QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>("Image16"))->text(QAccessible::Name),
                 QStringLiteral("Origine"));
        QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>("Image3"))->text(QAccessible::Name),
                 QStringLiteral("Flèche pleine avec marque"));
        // An editable list and its edit box are named by the caption, not the value.
        const std::pair<const char *, QString> lists[] = {
            {"Combo1", "Style de texte"}, {"LstModif1", "Commentaire"}, {"LstModif2", "Ecartement"}};
        for (const auto &[list, caption] : lists) {
            auto *combo = control<QComboBox>(list);
            QCOMPARE(combo->accessibleName(), caption);
            // A combo box's own line edit, skipped in the loop above, must carry the same caption.
            QCOMPARE(combo->lineEdit()->accessibleName(), caption);
        }
        // An option of a frame in a frame carries its own frame's caption.
        QCOMPARE(name("Option9"), QStringLiteral("Valeurs pour l'arc, Rayon + angle (degrés)"));
    }

    // No var.ini: the defaults on every tab, and OK writes the typed file.
    void defaults()
    {
        // No var.ini is written first.
        open();
        for (const char *name : {"Check7", "Check1", "Check6", "Check2"})
            QVERIFY2(control<QCheckBox>(name)->isChecked(), name);
        for (const char *name : {"Check5", "Check8", "Check3", "Check4", "Check9"})
            QVERIFY2(!control<QCheckBox>(name)->isChecked(), name);
        const QList<std::pair<const char *, const char *>> texts{
            {"Text23", "1"}, {"Text27", "10"}, {"Text40", "3"}, {"Text2", "20"}, {"Text3", "2.5"}};
        for (const auto &[name, text] : texts)
            QCOMPARE(control(name)->text(), QString::fromLatin1(text));
        QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("Gc2"));
        QCOMPARE(control<QComboBox>("Combo1")->count(), 8);
        for (const char *name : {"Option12", "Option1", "Option21", "Option5", "Option9", "Option3"})
            QVERIFY2(control<QRadioButton>(name)->isChecked(), name);
        QCOMPARE(control<QComboBox>("LstModif1")->currentText(), QStringLiteral("Attentes"));
        QCOMPARE(control<QComboBox>("LstModif2")->currentText(), QStringLiteral("5"));
        QVERIFY(control<QPushButton>("Commande1")->isEnabled());
        QVERIFY(control<QPushButton>("Commande3")->isEnabled());

        // The selectors: filled arrow with mark, stick with bar, cross, hollow circle, origin.
        QCOMPARE(shownValue({"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"}), 2);
        QCOMPARE(shownValue({"Image7", "Image8", "Image9"}), 0);
        QCOMPARE(shownValue({"Image10", "Image11", "Image12"}), 0);
        QCOMPARE(shownValue({"Image13", "Image14", "Image15"}), 1);
        QCOMPARE(shownValue({"Image16", "Image17"}), 0);
        SymbolPreview *arrow = previewOf("Text12");
        // At load, the arrow preview shows these parts. The parts checked for the other previews
        // are below.
        for (const char *part : {"Line6(0)", "Line1(0)", "Line1(5)", "Line6(1)", "Line7(2)", "Line7(7)"})
            QVERIFY2(arrow->isPartShown(part), part);
        QVERIFY(previewOf("Text16")->isPartShown("Line2(7)"));
        QVERIFY(previewOf("Text18")->isPartShown("Line5(0)"));
        QVERIFY(previewOf("Text20")->isPartShown("Shape2"));
        // isVisible needs the field's page to be current, so each field is checked with its tab
        // shown.
        control<QTabWidget>("SSTab1")->setCurrentIndex(2);
        QVERIFY(control("Text9")->isVisible());
        QVERIFY(control("Text11")->isVisible());
        control<QTabWidget>("SSTab1")->setCurrentIndex(3);
        QVERIFY(control("Text14")->isVisible());

        ok();
        // The whole written file must match the golden copy byte for byte.
        QCOMPARE(readBytes(install->lispFile("VAR_ARM.LSP")), readBytes(testsupport::goldenPath("VAR_ARM.LSP")));
        // OK ended the dialog once and showed no message.
        QCOMPARE(app->ending.count, 1);
        QVERIFY(app->messages.shown.isEmpty());
        // OK also writes the numeral option, at its default of 1, to var.ini.
        QVERIFY(ini().contains("[Var_Arm]\r\nalpha_napbar=1\r\n"));
    }

    // A click on each picture: its value selected, and the preview showing
    // that style's parts and dimension fields.
    void selectorValues_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("field"); // one of the preview's fields
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");

        // Parts and fields named with "Text" are fields, checked by visibility. The rest are
        // preview parts. mark, fill and always are the groups the arrow styles show or hide.
        const QStringList mark{"Line6(1)", "Line7(19)", "Line7(20)", "Line7(2)", "Line7(8)", "Line7(9)", "Line7(7)",
                               "Text9", "Text11"};
        const QStringList fill{"Line1(0)", "Line1(1)", "Line1(2)", "Line1(3)", "Line1(4)", "Line1(5)"};
        const QStringList always{"Line6(4)", "Line6(5)", "Line7(18)", "Line7(5)", "Text12", "Text10"};
        // Image1 to Image6 differ in which of mark, fill and Line6(0) they show. Image3 shows them
        // all, and Image4 none of them.
        QTest::newRow("arrow 1") << "Image1" << "Text12" << always + mark << fill + QStringList{"Line6(0)"};
        QTest::newRow("arrow 2") << "Image2" << "Text12" << always + mark + QStringList{"Line6(0)"} << fill;
        QTest::newRow("arrow 3") << "Image3" << "Text12" << always + mark + fill + QStringList{"Line6(0)"}
                                 << QStringList{};
        QTest::newRow("arrow 4") << "Image4" << "Text12" << always << mark + fill + QStringList{"Line6(0)"};
        QTest::newRow("arrow 5") << "Image5" << "Text12" << always + QStringList{"Line6(0)"} << mark + fill;
        QTest::newRow("arrow 6") << "Image6" << "Text12" << always + fill + QStringList{"Line6(0)"} << mark;

        const QStringList stick{"Line2(6)", "Line7(16)", "Line7(22)", "Text16", "Text15"};
        const QStringList bar{"Line2(7)", "Line7(11)", "Line7(14)", "Line7(13)"};
        const QStringList circle{"Shape3", "Line7(6)"};
        // The three mark pictures share the stick parts and differ by bar, circle, Shape6 and
        // Text14.
        QTest::newRow("mark 3, bar") << "Image7" << "Text16" << stick + bar + QStringList{"Text14"}
                                     << circle + QStringList{"Shape6"};
        QTest::newRow("mark 2, circle") << "Image8" << "Text16" << stick + circle + QStringList{"Text14"}
                                        << bar + QStringList{"Shape6"};
        QTest::newRow("mark 1, dot") << "Image9" << "Text16" << stick + QStringList{"Shape6"}
                                     << bar + circle + QStringList{"Text14"};

        QTest::newRow("tie 1") << "Image10" << "Text18" << QStringList{"Line5(0)", "Line5(1)", "Line7(24)", "Text18"}
                               << QStringList{"Shape1", "Shape4"};
        QTest::newRow("tie 2") << "Image11" << "Text18" << QStringList{"Shape1", "Line7(24)"}
                               << QStringList{"Line5(0)", "Line5(1)", "Shape4"};
        QTest::newRow("tie 3") << "Image12" << "Text18" << QStringList{"Shape4"}
                               << QStringList{"Line5(0)", "Shape1"};
        QTest::newRow("joint 1") << "Image13" << "Text20" << QStringList{"Line5(3)", "Line5(2)", "Line7(28)", "Text20"}
                                 << QStringList{"Shape2", "Shape5"};
        QTest::newRow("joint 2") << "Image14" << "Text20" << QStringList{"Shape2"} << QStringList{"Line5(3)", "Shape5"};
        QTest::newRow("joint 3") << "Image15" << "Text20" << QStringList{"Shape5"} << QStringList{"Line5(2)", "Shape2"};
    }
    void selectorValues()
    {
        QFETCH(QString, picture);
        QFETCH(QString, field);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        open();
        auto *button = control<PictureButton>(picture);
        showTabOf(button);
        // Clicks whichever look is visible: the selected look if the button is already checked,
        // the unselected one otherwise.
        click(button->isChecked() ? button->look(true) : button->look(false));
        QVERIFY(button->isChecked());
        QVERIFY(button->look(true)->isVisible());
        QVERIFY(!button->look(false)->isVisible());

        SymbolPreview *preview = previewOf(field);
        auto isShown = [&](const QString &name) {
            // Field names go by the control's visibility, which holds here because showTabOf made
            // their page current.
            if (name.startsWith(QLatin1String("Text")))
                return control(name)->isVisible();
            return preview->isPartShown(name);
        };
        for (const QString &name : shown)
            QVERIFY2(isShown(name), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!isShown(name), qPrintable(name));
    }

    // Hidden fields keep their texts, and OK writes them.
    void hiddenMarkFieldsAreWritten()
    {
        open();
        control("Text9")->setText(QStringLiteral("0.5"));
        control("Text11")->setText(QStringLiteral("7"));
        // Image4 hides the mark fields after they were typed in.
        click(control<PictureButton>("Image4"));
        QVERIFY(control("Text9")->isHidden());
        QVERIFY(control("Text11")->isHidden());
        ok();
        // The style chosen last is written along with the hidden fields' texts.
        QVERIFY(lisp().contains("(setq x_typ_fl 4) ;Style de la fléche des champ - < ouverte sans marque\r\n"));
        QVERIFY(lisp().contains("(setq x_la_bfl 7) ;Largeur de la marque fléche\r\n"));
        QVERIFY(lisp().contains("(setq x_ep_bfl 0.5) ;Epaisseur de la marque fléche\r\n"));
    }

    // Stored values and what the dialog shows and writes for them.
    void storedValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected"); // controls that show selected, "-" prefixed: not selected
        QTest::addColumn<QString>("written");  // a line of the file, "-" prefixed: absent
        // A stored 5 selects Image17 and is written back as 1. A stored 9 for the arrow falls back
        // to Image3, the default, and is written as 3.
        QTest::newRow("orientation 5 is vertical") << "choi_mod_num=5" << "Image17"
                                                   << "(setq choi_mod_num 1) ;Orientation du numéro de la pastille - Verticale";
        QTest::newRow("arrow 9 takes the default") << "x_typ_fl=9" << "Image3"
                                                   << "(setq x_typ_fl 3) ;Style de la fléche des champ - < pleine avec marque";
        QTest::newRow("mark 1") << "x_typ_ma=1" << "Image9" << "(setq x_typ_ma 1) ;Style du bâton - avec rond plein";
        // A margin of 17 checks neither option, and nothing is written for it.
        QTest::newRow("margin 17 selects neither") << "margepageslistefers=17" << "-Option3,-Option4"
                                                   << "-(setq margepageslistefers";
        QTest::newRow("margin 20") << "margepageslistefers=20" << "Option4"
                                   << "(setq margepageslistefers 20) ;Marge en mm de la liste de fers";
    }
    void storedValues()
    {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        QFETCH(QString, written);
        // Seeded before open so the form loads the stored value.
        install->writeVarIni({"[Var_arm]", stored});
        open();
        // A comma-separated list of controls. A "-" prefix means the control must not be checked.
        for (const QString &name : selected.split(QLatin1Char(','))) {
            const bool on = !name.startsWith(QLatin1Char('-'));
            QCOMPARE(control<QAbstractButton>(on ? name : name.mid(1))->isChecked(), on);
        }
        ok();
        // A "-" prefix means the line must not appear in the file at all.
        if (written.startsWith(QLatin1Char('-')))
            QVERIFY(!lisp().contains(written.mid(1)));
        else
            QVERIFY2(lisp().contains(written + "\r\n"), qPrintable(lisp()));
    }

    // The two lists: what Ajouter and Effacer do, what is refused, and what
    // OK writes.
    void lists()
    {
        // Two ";" in a row give an empty item between "a" and "b".
        install->writeVarIni({"[Var_arm]", "lst_comm_a=a;;b", "lst_eca_a=5;10"});
        open();
        auto *comments = control<QComboBox>("LstModif1");
        QCOMPARE(comments->count(), 3);
        // The empty middle item is kept as an empty text.
        QCOMPARE(comments->itemText(1), QString());

        // A ";" would split the comment: refused with a message.
        comments->setEditText(QStringLiteral("x;y"));
        click(control<QPushButton>("Commande2"));
        // The refused text leaves the list as it was, and the message is counted.
        QCOMPARE(comments->count(), 3);
        QCOMPARE(app->messages.shown.size(), 1);
        QCOMPARE(app->messages.shown[0].text, QStringLiteral("Le texte saisi ne peut pas contenir de point-virgule (;)."));
        // An empty text and a repeat are appended.
        comments->setEditText(QString());
        click(control<QPushButton>("Commande2"));
        comments->setEditText(QStringLiteral("a"));
        click(control<QPushButton>("Commande2"));
        // From 3 items to 5: both the empty text and the repeat are appended.
        QCOMPARE(comments->count(), 5);

        auto *spacings = control<QComboBox>("LstModif2");
        spacings->setEditText(QStringLiteral("abc"));
        click(control<QPushButton>("Commande4"));
        // Text that is not a number is refused with a message titled Saisie incorrecte. The focus
        // goes back to the list.
        QCOMPARE(app->messages.shown.size(), 2);
        QCOMPARE(app->messages.shown[1].text, QStringLiteral("La valeur saisie n'est pas un nombre."));
        QCOMPARE(app->messages.shown[1].title, QStringLiteral("Saisie incorrecte"));
        QVERIFY(spacings->hasFocus());
        spacings->setEditText(QStringLiteral("12.5"));
        click(control<QPushButton>("Commande4"));
        // 12.5 is accepted and appended to the two stored values.
        QCOMPARE(spacings->count(), 3);

        // Effacer with the edit box still showing the new text selects no
        // item: it removes nothing and shows the first.
        click(control<QPushButton>("Commande3"));
        QCOMPARE(spacings->count(), 3);
        QCOMPARE(spacings->currentText(), QStringLiteral("5"));
        // Down to an empty list: disabled, written as "Aucun".
        for (int i = 0; i < 3; ++i)
            click(control<QPushButton>("Commande3"));
        QCOMPARE(spacings->count(), 0);
        // At zero items Commande3 is disabled, while Commande1 stays enabled.
        QVERIFY(!control<QPushButton>("Commande3")->isEnabled());
        QVERIFY(control<QPushButton>("Commande1")->isEnabled());

        ok();
        // The written list keeps the empty items and the repeat, in order.
        QVERIFY2(lisp().contains("(setq lst_comm_a (list \"a\" \"\" \"b\" \"\" \"a\" ))\r\n"), qPrintable(lisp()));
        QVERIFY(lisp().contains("(setq lst_eca_a (list \"Aucun\" ))\r\n"));
        // var.ini keeps the same list joined with ";".
        QVERIFY(ini().contains("lst_comm_a=a;;b;;a\r\n"));
    }

    // The numeral option sets fixed row texts; the tab becoming current gives
    // the rows their labels back.
    void numerals()
    {
        // alpha_napbar=0 checks Option6 at open.
        install->writeVarIni({"[Var_arm]", "alpha_napbar=0"});
        open();
        QVERIFY(control<QRadioButton>("Option6")->isChecked());
        const QStringList rows{"Label20", "Label21", "Label22", "Label23"};
        auto texts = [&] {
            QStringList t;
            for (const QString &row : rows)
                t << ShownText(control<QLabel>(row)->text());
            return t;
        };
        QCOMPARE(texts(), (QStringList{"Nappe 1 - couleur", "Nappe 2", "Nappe 3", "Nappe 4"}));
        // Text31's screen reader name follows the row text shown.
        QCOMPARE(control("Text31")->accessibleName(), QStringLiteral("Nappe 2, Couleur"));
        control<QTabWidget>("SSTab1")->setCurrentIndex(7);
        QCOMPARE(texts(), (QStringList{"Nappe I - couleur", "Nappe II", "Nappe III", "Nappe IV"}));
        // Clicked on its round mark, as a user would.
        clickOption("Option6"); // already selected: nothing changes
        QCOMPARE(texts(), (QStringList{"Nappe I - couleur", "Nappe II", "Nappe III", "Nappe IV"}));
        // Choosing Option5 leaves the row texts as they were.
        clickOption("Option5");
        QVERIFY(control<QRadioButton>("Option5")->isChecked());
        QCOMPARE(texts(), (QStringList{"Nappe I - couleur", "Nappe II", "Nappe III", "Nappe IV"}));
        clickOption("Option6");
        QCOMPARE(texts(), (QStringList{"Nappe 1 - couleur", "Nappe 2", "Nappe 3", "Nappe 4"}));
        ok();
        // The numeral option is the file's first line.
        QVERIFY(lisp().startsWith("(setq alpha_napbar 0) ;0 arabe  1 romain\r\n"));
    }

    void filePickers()
    {
        open();
        control<QTabWidget>("SSTab1")->setCurrentIndex(8);
        // Answers are used in order, one per file dialog. The empty second one stands for a
        // cancelled dialog.
        app->openFile.answers = {QStringLiteral("C:\\Plans\\Liste.dwt"), QString()};
        click(control<QPushButton>("Command3"));
        QCOMPARE(control("Text38")->text(), QStringLiteral("C:\\Plans\\Liste.dwt"));
        click(control<QPushButton>("Command4")); // cancelled
        // A cancelled picker keeps the field's earlier text.
        QCOMPARE(control("Text39")->text(), QStringLiteral("Lst_Logo_Velmor.dwg"));
        // Each file dialog's title is recorded in the order the dialogs opened.
        QCOMPARE(app->openFile.titles,
                 (QStringList{"Nom du fichier gabarit à utiliser", "Nom du fichier logo à utiliser"}));
        QVERIFY(app->messages.shown.isEmpty());
        ok();
        // In the LSP string each backslash is doubled, while var.ini keeps them single.
        QVERIFY(lisp().contains(
            "(setq x_no_plot \"C:\\\\Plans\\\\Liste.dwt\") ;Nom du fichier gabarit à utiliser pur les listes de fers\r\n"));
        QVERIFY(ini().contains("x_no_plot=C:\\Plans\\Liste.dwt\r\n"));
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // Each row gives what the field holds after typing and leaving it. Out-of-range or empty
        // input is replaced without any message.
        QTest::newRow("text colour above the bound") << "Text8" << "300" << "255";
        QTest::newRow("miniature colour above the bound") << "Text26" << "300" << "3";
        QTest::newRow("cheat value emptied") << "Text23" << "" << "1";
        QTest::newRow("cheat value signed") << "Text23" << "-2" << "-2";
        QTest::newRow("layer emptied") << "Text5" << "" << "ARMINF";
        // A negative length is kept as its absolute value, while the cheat value keeps its sign.
        QTest::newRow("arrow length negative") << "Text12" << "-3" << "3";
        QTest::newRow("zone index emptied") << "Text37" << "" << "4";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        open();
        // typeAndLeave returns the field, whose text is read once the focus has left it.
        QCOMPARE(f->typeAndLeave(field, typed)->text(), result);
        QVERIFY(app->messages.shown.isEmpty());
    }

    // Enter in a field presses OK, the default button.
    void enterPressesOK()
    {
        open();
        QLineEdit *field = control("Text23");
        // The field must hold the focus for Return to reach the form through it.
        field->setFocus(Qt::OtherFocusReason);
        field->setText(QStringLiteral("4"));
        QTest::keyClick(field, Qt::Key_Return);
        // Lets the OK handling finish before the ending and the file are checked.
        settle();
        QCOMPARE(app->ending.count, 1);
        // The text typed just before Enter is written.
        QVERIFY(lisp().contains("(setq val_trich 4) ;Valeur de triche pour le dessin des barres\r\n"));
    }
};

VELMOR_TEST_MAIN(TestArmatureForm)
#include "tst_armatureform.moc"
