// The picture selector and the symbol previews: what a click, the keyboard and
// the domain binding select, which looks and preview parts are shown for each
// value, and that the drawings land where their twips say.

#include "runner/TestRegistry.h"
#include "dialogs/Captions.h"
#include "dialogs/DomainBinding.h"
#include "dialogs/FormBase.h"
#include "symbols/PictureSelector.h"
#include "domains/reinforcement/ReinforcementVariables.h"
#include "symbols/SymbolPreview.h"

#include <QAccessible>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QSignalSpy>
#include <QTest>

namespace {

// Centre of the widget in its own coordinates, so that a click aimed here lands well inside the
// button it is given.
QPoint middle(QWidget *w)
{
    return w->rect().center();
}

// Value -> whether its selected look is the visible one; fails when a value
// shows both looks or none.
QMap<int, bool> looks(const PictureSelector &selector)
{
    QMap<int, bool> shown;
    for (int v : selector.values()) {
        PictureButton *b = selector.button(v);
        // isVisibleTo(b) judges each look against the button rather than the screen, so the map is
        // meaningful whether or not the window has been shown.
        const bool selected = b->look(true)->isVisibleTo(b);
        const bool unselected = b->look(false)->isVisibleTo(b);
        // Equal flags mean both looks or neither are visible. The empty map then differs from any
        // onlySelected map over a non-empty value list, so the calling QCOMPARE fails.
        if (selected == unselected)
            return {};
        shown[v] = selected;
    }
    return shown;
}

// Expected result of looks(): true only at the selected value. Passed kNoPicture, every listed
// value maps to false, as long as kNoPicture is not itself one of the listed values.
QMap<int, bool> onlySelected(const QList<int> &values, int selected)
{
    QMap<int, bool> shown;
    for (int v : values)
        shown[v] = v == selected;
    return shown;
}

// The preview as it shows at scale on a white page.
QImage rendered(SymbolPreview &preview, QWidget &page, qreal scale)
{
    // The image holds the page size times the scale in device pixels; a 200x200 page at scale 2
    // gives 400x400. The device pixel ratio lets the painter keep working in logical pixels, so
    // the preview draws magnified.
    QImage image(page.size() * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    // A fresh ARGB32 image holds undefined pixels. The ink checks in the tests treat anything
    // darker than mid-grey as drawn, so the page must start white.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Rendering at the preview's own position puts it where it sits on the page, so image
    // coordinates are page coordinates.
    preview.render(&painter, preview.pos());
    // Ends painting before the image is returned and read.
    painter.end();
    return image;
}

} // namespace

// Each slot builds its own widgets, so no selection or focus carries over between tests. Each
// *_data slot feeds rows to the slot of the same name.
class TestSymbolWidgets : public QObject
{
    Q_OBJECT

    // A frame with the tie selector of the Reinforcement dialog.
    struct Tie
    {
        // The window owns the frame and the frame owns the selector through their parents, so all
        // three go away with the Tie.
        QWidget window;
        QGroupBox *frame = new QGroupBox(&window);
        PictureSelector *selector = new PictureSelector(frame);
        Tie()
        {
            // The object name and 200x80 geometry give the selector a named, sized frame to place
            // its buttons in.
            frame->setObjectName(QStringLiteral("Frame5"));
            frame->setGeometry(0, 0, 200, 80);
            // Values 1 to 3 are the keys that value(), select() and button() use. The positions
            // step by 480 along x on one row, and the names Image10 to Image12 are the ones
            // namedByCaptions sets captions on.
            selector->addValue(1, QStringLiteral("Image10"), {120, 240}, DrawingOf(Symbol::Cross));
            selector->addValue(2, QStringLiteral("Image11"), {600, 240}, DrawingOf(Symbol::HollowCircle));
            selector->addValue(3, QStringLiteral("Image12"), {1080, 240}, DrawingOf(Symbol::FilledCircle));
        }
    };

private slots:
    void clickOnEitherLookSelects()
    {
        Tie tie;
        tie.window.show();
        // Mouse events need a mapped window, hence the wait for exposure before clicking.
        QVERIFY(QTest::qWaitForWindowExposed(&tie.window));
        // A new selector starts with nothing selected, and every value shows its unselected look.
        QCOMPARE(tie.selector->value(), kNoPicture);
        QCOMPARE(looks(*tie.selector), onlySelected({1, 2, 3}, kNoPicture));

        // The spy is created after the initial checks, so it counts only the clicks below.
        QSignalSpy changed(tie.selector, &PictureSelector::valueChanged);
        PictureButton *hollow = tie.selector->button(2);
        QTest::mouseClick(hollow, Qt::LeftButton, {}, middle(hollow));
        QCOMPARE(tie.selector->value(), 2);
        QCOMPARE(looks(*tie.selector), onlySelected({1, 2, 3}, 2));
        // One real change gives exactly one valueChanged.
        QCOMPARE(changed.size(), 1);

        // The selected look takes the click too, and changes nothing.
        QTest::mouseClick(hollow, Qt::LeftButton, {}, middle(hollow));
        QCOMPARE(tie.selector->value(), 2);
        // The count stays at 1: re-selecting the current value emits nothing.
        QCOMPARE(changed.size(), 1);

        PictureButton *cross = tie.selector->button(1);
        // A press one pixel in from the left and two up from the bottom still selects. The hit
        // area therefore reaches the button's edge, not only its centre.
        QTest::mouseClick(cross, Qt::LeftButton, {}, QPoint(1, cross->height() - 2));
        QCOMPARE(looks(*tie.selector), onlySelected({1, 2, 3}, 1));
        QCOMPARE(changed.size(), 2);
        // The spy keeps each emission's arguments; the first argument of the last one is the new
        // value, 1.
        QCOMPARE(changed.last().first().toInt(), 1);
    }

    void keyboardSelectsAsARadioGroup()
    {
        Tie tie;
        tie.window.show();
        // Keys go to the focus widget, which needs an active window, not merely an exposed one.
        QVERIFY(QTest::qWaitForWindowActive(&tie.window));
        tie.selector->select(1);
        tie.selector->button(1)->setFocus();
        // Focus can arrive asynchronously, so QTRY_VERIFY polls until button 1 has it.
        QTRY_VERIFY(tie.selector->button(1)->hasFocus());

        // Each key goes to whatever holds focus after the previous one, since arrows move the
        // focus along with the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(tie.selector->value(), 2);
        // The arrow moves focus and selection together, the way a radio group does.
        QVERIFY(tie.selector->button(2)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(tie.selector->value(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(tie.selector->value(), 2);
        QCOMPARE(looks(*tie.selector), onlySelected({1, 2, 3}, 2));

        // Space selects the value that has the focus.
        tie.selector->select(kNoPicture);
        tie.selector->button(3)->setFocus();
        QTest::keyClick(tie.selector->button(3), Qt::Key_Space);
        QCOMPARE(tie.selector->value(), 3);
    }

    // Tab (or Shift+Tab) enters the selector at its selected value, so that
    // Space there changes nothing, and the same key leaves it at once; after
    // an arrow key has moved the choice, the way back lands on the new value.
    void tabEntersAtTheSelectedValue_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("entered");
        QTest::newRow("Tab to the middle value") << 2 << true << 2;
        QTest::newRow("Shift+Tab to the first value") << 1 << false << 1;
        QTest::newRow("Shift+Tab to the last value") << 3 << false << 3;
        // kNoPicture is cast so the row matches the int column. With nothing selected, Tab enters
        // at value 1.
        QTest::newRow("nothing selected: the first value") << int(kNoPicture) << true << 1;
    }
    void tabEntersAtTheSelectedValue()
    {
        QFETCH(int, selected);
        QFETCH(bool, forward);
        QFETCH(int, entered);
        Tie tie;
        auto *before = new QLineEdit(&tie.window);
        before->move(0, 100);
        auto *after = new QLineEdit(&tie.window);
        after->move(0, 140);
        // These two calls chain the line edits around the selector in the tab order: before, then
        // button 1, and button 3, then after.
        QWidget::setTabOrder(before, tie.selector->button(1));
        QWidget::setTabOrder(tie.selector->button(3), after);
        tie.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&tie.window));
        tie.selector->select(selected);
        // The row's direction picks the keys and ends. Forward means Tab from the edit before and
        // Backtab to return; backward is the mirror image.
        const Qt::Key in = forward ? Qt::Key_Tab : Qt::Key_Backtab;
        const Qt::Key back = forward ? Qt::Key_Backtab : Qt::Key_Tab;
        QLineEdit *start = forward ? before : after;
        QLineEdit *beyond = forward ? after : before;
        start->setFocus();
        QTRY_VERIFY(start->hasFocus());

        QTest::keyClick(QApplication::focusWidget(), in);
        QCOMPARE(QApplication::focusWidget(), tie.selector->button(entered));
        // Space on the entered button leaves the value equal to entered, so entry landed on the
        // selected value rather than on another.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(tie.selector->value(), entered);
        // The same key again leaves the selector in one step, skipping the buttons that are not
        // selected.
        QTest::keyClick(QApplication::focusWidget(), in);
        QCOMPARE(QApplication::focusWidget(), beyond);

        // Back in, then an arrow key to a neighbour, out and in again.
        QTest::keyClick(QApplication::focusWidget(), back);
        QCOMPARE(QApplication::focusWidget(), tie.selector->button(entered));
        // The neighbour to move to: from 3 the only way is Left to 2, otherwise Right. Entered 1
        // gives 2, and entered 2 gives 3.
        const int moved = entered == 3 ? 2 : entered + 1;
        QTest::keyClick(QApplication::focusWidget(), entered == 3 ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(tie.selector->value(), moved);
        QTest::keyClick(QApplication::focusWidget(), back);
        // Going back out from the selector lands on the starting edit.
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(QApplication::focusWidget(), in);
        // Re-entry now lands on the moved value, not the one first entered.
        QCOMPARE(QApplication::focusWidget(), tie.selector->button(moved));
    }

    // The value with the keyboard focus shows a frame that stands out from
    // its look: along each side a line of pixels in strong contrast with the
    // same picture unfocused, on the selected and on an unselected look.
    void focusFrameIsClearlyVisible_data()
    {
        QTest::addColumn<int>("focused");
        QTest::newRow("selected look") << 1;
        QTest::newRow("unselected look") << 2;
    }
    void focusFrameIsClearlyVisible()
    {
        QFETCH(int, focused);
        Tie tie;
        auto *elsewhere = new QLineEdit(&tie.window);
        elsewhere->move(0, 100);
        tie.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&tie.window));
        // With 1 selected, the "selected look" row focuses button 1 and the "unselected look" row
        // focuses button 2.
        tie.selector->select(1);
        PictureButton *button = tie.selector->button(focused);
        // Focus is parked in the line edit first, so the plain grab shows the button without any
        // focus frame.
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage plain = button->grab().toImage();
        // TabFocusReason gives the button focus as if reached by the keyboard.
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage framed = button->grab().toImage();
        // Both grabs must match in size for the pixel-by-pixel comparison below.
        QCOMPARE(framed.size(), plain.size());

        // For each side, the best line within the outer quarter of the picture.
        const int w = plain.width(), h = plain.height();
        // A pixel counts when its grey level changed by at least 96 of 255 between the plain and
        // framed grabs.
        auto contrasts = [&](int x, int y) { return std::abs(qGray(framed.pixel(x, y)) - qGray(plain.pixel(x, y))) >= 96; };
        // bestShare scans lines parallel to one side across the outer quarter and returns the
        // largest share of contrasting pixels on any one line. For a 48-pixel-wide button, the
        // left side checks columns 0 to 11 and the right side columns 47 down to 36.
        auto bestShare = [&](bool vertical, bool far) {
            qreal best = 0;
            const int length = vertical ? h : w;
            for (int d = 0; d < (vertical ? w : h) / 4; ++d) {
                const int at = far ? (vertical ? w : h) - 1 - d : d;
                int hits = 0;
                for (int i = 0; i < length; ++i)
                    hits += vertical ? contrasts(at, i) : contrasts(i, at);
                best = std::max(best, qreal(hits) / length);
            }
            return best;
        };
        // Each side needs one line at least 60% of which contrasts.
        QVERIFY2(bestShare(false, false) >= 0.6, "top");
        QVERIFY2(bestShare(false, true) >= 0.6, "bottom");
        QVERIFY2(bestShare(true, false) >= 0.6, "left");
        QVERIFY2(bestShare(true, true) >= 0.6, "right");
    }

    void namedByCaptions()
    {
        Tie tie;
        // The lookup turns the numbers mapped to each object name below into these texts; names
        // with no entry get an empty QString.
        const QMap<int, QString> texts{{2909, QStringLiteral("&Croix")}, {2910, QStringLiteral("Rond vide")}};
        SetCaptions(&tie.window, [&](int n) { return texts.value(n); }, {{"Image10", 2909}, {"Image11", 2910}});
        QAccessibleInterface *cross = QAccessible::queryAccessibleInterface(tie.selector->button(1));
        QVERIFY(cross);
        // The accessible name drops the '&' of "&Croix", leaving "Croix".
        QCOMPARE(cross->text(QAccessible::Name), QStringLiteral("Croix"));
        QCOMPARE(cross->role(), QAccessible::RadioButton);
        QVERIFY(!cross->state().checked);
        // The accessible press action both checks the button and selects its value, as a click
        // does.
        cross->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(cross->state().checked);
        QCOMPARE(tie.selector->value(), 1);
        // "Rond vide" has no '&', so the name comes through unchanged.
        QCOMPARE(QAccessible::queryAccessibleInterface(tie.selector->button(2))->text(QAccessible::Name),
                 QStringLiteral("Rond vide"));
    }

    // The binding fills and collects the selector through its buttons, by the
    // option names of the table, and a preview follows what it fills.
    void boundToTheTable_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("line");
        QTest::newRow("style 4") << "4" << 4 << "(setq x_typ_fl 4) ;Style de la fléche des champ - < ouverte sans marque";
        QTest::newRow("style 1") << "1" << 1 << "(setq x_typ_fl 1) ;Style de la fléche des champ - < ouverte avec marque";
        // A stored "9", outside values 1 to 6, and a stored "x" that is no number both fill as 3,
        // the value written back by the line.
        QTest::newRow("outside the values: the default") << "9" << 3
                                                         << "(setq x_typ_fl 3) ;Style de la fléche des champ - < pleine avec marque";
        QTest::newRow("no number: the default") << "x" << 3
                                                << "(setq x_typ_fl 3) ;Style de la fléche des champ - < pleine avec marque";
    }
    void boundToTheTable()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(QString, line);

        const DomainDef &def = ReinforcementDomain();
        const qsizetype index = def.indexOf(QStringLiteral("x_typ_fl"));
        QWidget page;
        auto *frame = new QGroupBox(&page);
        PictureSelector selector(frame);
        const Symbol symbols[] = {Symbol::ArrowOpenMark, Symbol::ArrowClosedMark, Symbol::ArrowFilledMark,
                                  Symbol::ArrowOpen,     Symbol::ArrowClosed,     Symbol::ArrowFilled};
        // Six values in a grid of three per row. For style 5: (5-1)%3=1 gives x 600, and (5-1)/3=1
        // gives y 720.
        for (int style = 1; style <= 6; ++style)
            selector.addValue(style, QStringLiteral("Image%1").arg(style),
                              {120 + (style - 1) % 3 * 480, 240 + (style - 1) / 3 * 480}, DrawingOf(symbols[style - 1]));
        SymbolPreview preview(&page, ArrowPreview({"Text9", "Text11", "Text12", "Text10"}), {});
        // From here the preview tracks the selector's value, so filling or clicking the selector
        // changes which parts it shows.
        preview.follow(&selector);

        DomainBinding binding(def, &page);
        QStringList defaults;
        // Every variable starts from its default; only x_typ_fl is then overridden from the row's
        // stored text.
        for (const VarDef &var : def.vars)
            defaults << var.defaultValue;
        DomainState state = StateFromValues(DomainValues(def, defaults));
        state[index] = StateFromStored(def.vars[index], stored);
        binding.fill(state);
        QCOMPARE(selector.value(), shown);
        QCOMPARE(looks(selector), onlySelected({1, 2, 3, 4, 5, 6}, shown));
        // Part "Line6(1)" shows for styles 1 to 3 and hides for 4 to 6.
        QCOMPARE(preview.isPartShown(QStringLiteral("Line6(1)")), shown <= 3);
        // Collecting straight after filling must give back the one Lisp line of the row.
        QCOMPARE(LispLinesFor(def.vars[index], binding.collect()[index]), QStringList{line});

        // A click is what OK collects.
        selector.button(5)->click();
        // The collected choice is one less than the value: button 5 gives 4. Likewise, choice -1
        // below fills as no selection.
        QCOMPARE(binding.collect()[index].choice, 4);
        QVERIFY(!preview.isPartShown(QStringLiteral("Line6(1)")));

        // Filled with nothing selected: every value unselected, and nothing written.
        state[index].choice = -1;
        binding.fill(state);
        QCOMPARE(selector.value(), kNoPicture);
        QCOMPARE(looks(selector), onlySelected({1, 2, 3, 4, 5, 6}, kNoPicture));
        // With nothing selected, the variable contributes no Lisp line.
        QCOMPARE(LispLinesFor(def.vars[index], binding.collect()[index]), QStringList());
    }

    void previewShowsTheStylesParts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("fields");

        // Each row's expected parts are unions of these groups. For example, arrow 3 is
        // sides+back+fill+mark+sizes, while styles 4 to 6 drop mark and the mark fields.
        const QStringList sides{"Line6(4)", "Line6(5)"};
        const QStringList back{"Line6(0)"};
        const QStringList fill{"Line1(0)", "Line1(1)", "Line1(2)", "Line1(3)", "Line1(4)", "Line1(5)"};
        const QStringList mark{"Line6(1)", "Line7(19)", "Line7(20)", "Line7(2)", "Line7(8)", "Line7(9)", "Line7(7)"};
        const QStringList sizes{"Line7(3)", "Line7(0)", "Line7(18)", "Line7(1)", "Line7(4)", "Line7(5)"};
        const QStringList markFields{"Text9", "Text11"};
        const QStringList arrowFields{"Text12", "Text10"};
        QTest::newRow("arrow 1 open, mark") << "arrow" << 1 << sides + mark + sizes << markFields + arrowFields;
        QTest::newRow("arrow 2 closed, mark") << "arrow" << 2 << sides + back + mark + sizes << markFields + arrowFields;
        QTest::newRow("arrow 3 filled, mark")
            << "arrow" << 3 << sides + back + fill + mark + sizes << markFields + arrowFields;
        QTest::newRow("arrow 4 open") << "arrow" << 4 << sides + sizes << arrowFields;
        QTest::newRow("arrow 5 closed") << "arrow" << 5 << sides + back + sizes << arrowFields;
        QTest::newRow("arrow 6 filled") << "arrow" << 6 << sides + back + fill + sizes << arrowFields;

        const QStringList stick{"Line2(6)", "Line7(12)", "Line7(15)", "Line7(16)", "Line7(21)", "Line7(23)", "Line7(22)"};
        QTest::newRow("mark 3 bar") << "mark" << 3
                                    << stick + QStringList{"Line2(7)", "Line7(11)", "Line7(14)", "Line7(13)"}
                                    << QStringList{"Text16", "Text15", "Text14"};
        QTest::newRow("mark 2 hollow circle") << "mark" << 2 << stick + QStringList{"Shape3", "Line7(6)"}
                                              << QStringList{"Text16", "Text15", "Text14"};
        // The filled dot is the only mark row showing just two of the three fields.
        QTest::newRow("mark 1 filled dot") << "mark" << 1 << stick + QStringList{"Shape6"}
                                           << QStringList{"Text16", "Text15"};

        const QStringList size{"Line7(29)", "Line7(30)", "Line7(28)"};
        QTest::newRow("joint 1 cross") << "joint" << 1 << QStringList{"Line5(3)", "Line5(2)"} + size
                                       << QStringList{"Text20"};
        QTest::newRow("joint 2 hollow circle") << "joint" << 2 << QStringList{"Shape2"} + size << QStringList{"Text20"};
        QTest::newRow("joint 3 filled circle") << "joint" << 3 << QStringList{"Shape5"} + size << QStringList{"Text20"};
    }
    void previewShowsTheStylesParts()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(QStringList, parts);
        QFETCH(QStringList, fields);

        QWidget page;
        // Every field exists on the page, so those outside the chosen drawing can be checked as
        // well.
        const QStringList all{"Text9", "Text10", "Text11", "Text12", "Text14", "Text15", "Text16", "Text20"};
        for (const QString &name : all) {
            // Each field holds its own name as text, so the check at the end can see that showing
            // a value leaves the text alone.
            auto *field = new QLineEdit(name, &page);
            field->setObjectName(name);
        }
        const PreviewDrawing drawing =
            kind == QLatin1String("arrow") ? ArrowPreview({"Text9", "Text11", "Text12", "Text10"})
            : kind == QLatin1String("mark")
                ? MarkPreview({"Text16", "Text15", "Text14"})
                : RoundPreview({"Line5(3)", "Line5(2)", "Shape2", "Shape5", "Line7(29)", "Line7(30)", "Line7(28)", "Text20"});
        SymbolPreview preview(&page, drawing, {});
        // The page is shown before showValue, so isVisible() reflects the preview's choice and not
        // merely an unshown parent.
        page.show();
        preview.showValue(value);

        QStringList shown = preview.shownParts();
        // Both lists are sorted, so only the set of parts matters, not their order.
        shown.sort();
        parts.sort();
        QCOMPARE(shown, parts);
        for (const QString &name : all) {
            auto *field = page.findChild<QLineEdit *>(name);
            // Only fields the drawing lists are checked for visibility; every field is checked for
            // its text.
            const bool mine = drawing.fields.end() != std::find_if(drawing.fields.begin(), drawing.fields.end(),
                                                                  [&](const PreviewField &f) { return f.control == name; });
            if (mine)
                QVERIFY2(field->isVisible() == fields.contains(name), qPrintable(name));
            // Hidden or not, a field keeps what it holds.
            QCOMPARE(field->text(), name);
        }
    }

    // The drawing and the fields share the twips of the design: the mark across
    // the arrow's tip is drawn under the field of its length, at any scale.
    void previewDrawsWhereItsTwipsSay_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }
    void previewDrawsWhereItsTwipsSay()
    {
        QFETCH(qreal, scale);
        QWidget page;
        page.resize(Twips(3000), Twips(3000));
        // The origin, in twips, is subtracted from each point before conversion, so the drawing's
        // design coordinates line up with the page.
        const QPoint origin(0, 600);
        SymbolPreview preview(&page, ArrowPreview({"Text9", "Text11", "Text12", "Text10"}), origin);

        auto inkAt = [&](QPoint twips) {
            // The image is rendered again on each call, so it reflects the latest showValue.
            const QImage image = rendered(preview, page, scale);
            // 15 twips per pixel at 96 dpi, then times the scale. Point (1200,2100) minus the
            // origin gives (1200,1500), which is pixel (80,100) at 1x and (160,200) at 2x.
            const QPointF at = QPointF(twips - origin) / 15.0 * scale;
            return qGray(image.pixel(at.toPoint())) < 128;
        };
        preview.showValue(1);
        QVERIFY(inkAt({1200, 2100}));  // on the mark, border width 4
        QVERIFY(!inkAt({1500, 2100})); // beside it
        preview.showValue(4);
        QVERIFY(!inkAt({1200, 2100}));
        // (2460,1440) minus the origin is (2460,840), which lands on pixel (164,56) at 1x.
        QVERIFY(inkAt({2460, 1440})); // the head's width dimension, always shown
        // The strokes filling the head stay inside it.
        preview.showValue(3);
        // At y 1750 the fill is inked at x 1900 but not at x 2090, beyond it.
        QVERIFY(inkAt({1900, 1750}));
        QVERIFY(!inkAt({2090, 1750}));
    }

    // A thin straight line of the previews lies on whole device pixels: at 1x a
    // one-pixel dimension line is one row of fully dark pixels, not two grey
    // ones; at the fractional and double scales its rows are dark through.
    void thinLinesAreSharp_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 1.25") << 1.25;
        QTest::newRow("scale 1.5") << 1.5;
        QTest::newRow("scale 2") << 2.0;
    }
    void thinLinesAreSharp()
    {
        QFETCH(qreal, scale);
        QWidget page;
        page.resize(Twips(3000), Twips(3000));
        // An empty origin maps twips straight to page pixels.
        SymbolPreview preview(&page, RoundPreview({"c1", "c2", "h", "f", "d1", "d2", "d3", "Text18"}), QPoint());
        preview.showValue(1);
        const QImage image = rendered(preview, page, scale);
        // Across the dimension line d1 (at 2640 twips, from x 1920 to 2520)
        // and across d3 (at x 2400, down from 1440 to 2760): fully dark pixels
        // as many as the scale's width of a pixel, no grey beside them.
        const int across[][2] = {{2100, 2640}, {2400, 2000}};
        for (int line = 0; line < 2; ++line) {
            // At scale 1.25, point (2100,2640) becomes (140,176) pixels times 1.25, which is
            // (175,220).
            const QPoint at(qRound(across[line][0] / 15.0 * scale), qRound(across[line][1] / 15.0 * scale));
            int dark = 0, grey = 0;
            // Nine pixels across the line, four on each side of the expected centre.
            for (int d = -4; d <= 4; ++d) {
                const QPoint pixel = line == 0 ? at + QPoint(0, d) : at + QPoint(d, 0);
                const int g = qGray(image.pixel(pixel));
                // Grey below 40 counts as dark, 40 to 234 as grey, and 235 or above as background.
                dark += g < 40;
                grey += g >= 40 && g < 235;
            }
            QCOMPARE(grey, 0);
            // max(1, qRound(scale)) gives 1 dark pixel at 1x and 1.25x, and 2 at 1.5x and 2x.
            QCOMPARE(dark, std::max(1, qRound(scale)));
        }
    }

    void everySymbolDrawsBothLooks()
    {
        QWidget window;
        // Every integer from ArrowOpenMark to NumberVertical, cast to Symbol, gets a button and a
        // direct drawing.
        for (int s = int(Symbol::ArrowOpenMark); s <= int(Symbol::NumberVertical); ++s) {
            PictureButton button(QStringLiteral("Image%1").arg(s), DrawingOf(Symbol(s)), &window);
            // The button is sized to twice 375 twips each way.
            button.resize(Twips(375) * 2, Twips(375) * 2);
            const QImage unselected = button.look(false)->grab().toImage();
            // The button is checked before the selected look is grabbed, so each grab shows its
            // look in its own state.
            button.setChecked(true);
            const QImage selected = button.look(true)->grab().toImage();
            // The two looks must differ for every symbol; the failure message names the symbol's
            // number.
            QVERIFY2(selected != unselected, qPrintable(QString::number(s)));

            // The symbol itself puts ink in the middle of an empty box.
            QImage blank(40, 40, QImage::Format_ARGB32);
            blank.fill(Qt::white);
            // The QImage copy is implicitly shared and detaches when painted on, so blank stays
            // all white for the comparison.
            QImage drawn = blank;
            QPainter painter(&drawn);
            // The drawing is called directly with a 32x32 box inset 4 pixels in the 40x40 image,
            // in black.
            DrawingOf(Symbol(s))(painter, QRectF(4, 4, 32, 32), Qt::black);
            painter.end();
            QVERIFY2(drawn != blank, qPrintable(QString::number(s)));
        }
    }
};

VELMOR_TEST_MAIN(TestSymbolWidgets)
#include "tst_symbolwidgets.moc"
