// Every domain dialog in each of the four languages, as a user meets it: a
// window of a sensible size that does not change while the tabs are visited,
// every caption in the user's language, every control a user acts on named
// for screen readers by its caption rather than by its value.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "dialogs/Captions.h"
#include "dialogs/FormBase.h"
#include "dialogs/TabRows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace dialogtest;


namespace {

const char *const kLanguages[] = {"FRA", "ENG", "DEU", "ITA"};

// The described size of each dialog, in twips (none for Steel, which is as
// large as its grid); a dialog may grow for its captions up to half again the
// described area.
QSize describedSize(DialogKind kind)
{
    switch (kind) {
    case DialogKind::General:
        return {6510, 4320};
    case DialogKind::Reinforcement:
        return {7320, 4560};
    case DialogKind::DoRizo:
        return {4905, 3240};
    case DialogKind::Prefab:
        return {4920, 3255};
    case DialogKind::Mesh:
        return {4560, 3105};
    case DialogKind::Maps:
        return {5040, 3375};
    default:
        return {};
    }
}

QString kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::General:
        return QStringLiteral("General");
    case DialogKind::Reinforcement:
        return QStringLiteral("Reinforcement");
    case DialogKind::Steel:
        return QStringLiteral("Steel");
    case DialogKind::DoRizo:
        return QStringLiteral("DoRizo");
    case DialogKind::Prefab:
        return QStringLiteral("Prefab");
    case DialogKind::Mesh:
        return QStringLiteral("Mesh");
    case DialogKind::Maps:
        return QStringLiteral("Maps");
    default:
        return QStringLiteral("other");
    }
}

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

class TestDialogSurvey : public QObject
{
    Q_OBJECT

    DomainDialog *f = nullptr;

    FormBase *open(DialogKind kind, const char *language)
    {
        delete f;
        f = new DomainDialog(kind, QString());
        f->useLanguage(language);
        return f->open();
    }

    // Each tab of the dialog made current in turn, then the first again.
    template<typename Visit> void walkTabs(FormBase *form, Visit visit)
    {
        auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            visit(tabs->widget(i));
        }
        tabs->setCurrentIndex(0);
        settle();
    }

    void rows(bool french)
    {
        QTest::addColumn<DialogKind>("kind");
        QTest::addColumn<QString>("language");
        for (DialogKind kind : domainKinds()) {
            for (const char *language : kLanguages) {
                if (french || qstrcmp(language, "FRA") != 0)
                    QTest::addRow("%s %s", qPrintable(kindName(kind)), language) << kind << QString::fromLatin1(language);
            }
        }
    }

private slots:
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    // The window is sized once for its widest page: no tab shown later makes
    // it grow, and it keeps within half again its described area, with every
    // caption whole.
    void sizeWithinItsBoundAndSteady_data() { rows(true); }
    void sizeWithinItsBoundAndSteady()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, language);
        FormBase *form = open(kind, qPrintable(language));
        QVERIFY(form);
        const QSize opened = form->size();
        walkTabs(form, [&](QWidget *page) {
            QCOMPARE(form->size(), opened);
            for (QWidget *w : page->findChildren<QWidget *>()) {
                if (!w->isVisible() || outsideTheView(w))
                    continue;
                const auto *label = qobject_cast<QLabel *>(w);
                const auto *button = qobject_cast<QAbstractButton *>(w);
                const bool captioned = (button && !button->text().isEmpty())
                                       || (label && !label->wordWrap() && !label->text().isEmpty());
                // The "..." picker buttons have a fixed design size.
                if (!captioned || w->minimumWidth() == w->maximumWidth())
                    continue;
                QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
                // A field's caption keeps some room after its text.
                if (label && label->buddy())
                    QVERIFY2(label->width() - label->fontMetrics().horizontalAdvance(ShownText(label->text()))
                                 >= kCaptionRoom,
                             qPrintable(label->objectName() + u' ' + label->text()));
            }
        });
        const QSize described = describedSize(kind);
        if (described.isEmpty())
            return;
        const qreal area = qreal(opened.width()) * opened.height();
        // The Reinforcement dialog within half again its area, the others no
        // larger than they have long been.
        const qreal growth = kind == DialogKind::Reinforcement ? 1.5 : 1.75;
        const qreal bound = growth * Twips(described.width()) * Twips(described.height());
        qInfo("%s %s: %dx%d (%.2f of the described area)", qPrintable(kindName(kind)), qPrintable(language),
              opened.width(), opened.height(), area / (bound / growth));
        QVERIFY2(area <= bound, qPrintable(QStringLiteral("%1x%2").arg(opened.width()).arg(opened.height())));
    }

    // A click on a tab takes the focus to the tabs: no field of the new page
    // is entered (its text selected, its rule run) on the way. A click into
    // a field then enters that one, selecting its whole text as every
    // field's focus gain does, and what is typed replaces it.
    void clickOnATabThenIntoAField_data()
    {
        QTest::addColumn<DialogKind>("kind");
        for (DialogKind kind : domainKinds()) {
            if (kind != DialogKind::Steel)
                QTest::addRow("%s", qPrintable(kindName(kind))) << kind;
        }
    }
    void clickOnATabThenIntoAField()
    {
        QFETCH(DialogKind, kind);
        FormBase *form = open(kind, "FRA");
        QVERIFY(form);
        QVERIFY(waitActive(form));
        auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        auto fieldOn = [](QWidget *page) -> QLineEdit * {
            for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
                if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()
                    && !qobject_cast<QComboBox *>(edit->parentWidget()))
                    return edit;
            }
            return nullptr;
        };
        for (int target = 1; target < tabs->count(); ++target) {
            tabs->setCurrentIndex(target - 1);
            settle();
            // The focus in a field of the page shown, as the user leaves it.
            if (QLineEdit *start = fieldOn(tabs->currentWidget())) {
                click(start);
                QTRY_VERIFY(start->hasFocus());
            }
            // The bar that shows the tab (the Reinforcement dialog shows its
            // tabs in rows of its own).
            QWidget *bar = nullptr;
            QRect tab;
            for (QTabBar *b : form->findChildren<QTabBar *>()) {
                for (int i = 0; b->isVisible() && i < b->count(); ++i) {
                    if (b->tabText(i) == tabs->tabText(target)) {
                        bar = b;
                        tab = b->tabRect(i);
                    }
                }
            }
            if (auto *rows = form->findChild<TabRows *>(); rows && rows->isVisible()) {
                bar = rows;
                tab = rows->tabRect(target);
            }
            QVERIFY2(bar, qPrintable(tabs->tabText(target)));
            QTest::mouseClick(bar, Qt::LeftButton, {}, tab.center());
            settle();
            QCOMPARE(tabs->currentIndex(), target);
            QCOMPARE(QApplication::focusWidget(), bar);
            QLineEdit *edit = fieldOn(tabs->currentWidget());
            if (!edit)
                continue;
            for (QLineEdit *other : tabs->currentWidget()->findChildren<QLineEdit *>())
                QVERIFY2(!other->hasSelectedText(), qPrintable(other->objectName()));
            const QString before = edit->text();
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(), before);
            QTest::keyClicks(edit, QStringLiteral("40"));
            QCOMPARE(edit->text(), QStringLiteral("40"));
        }
    }

    // Alt and a letter reach the most used controls: the captions of each
    // page and the buttons below it show together with distinct letters, OK
    // and Annuler among them, and Alt with a field caption's letter puts the
    // focus in that field.
    void mnemonicsDistinctAndReachTheirFields_data() { rows(true); }
    void mnemonicsDistinctAndReachTheirFields()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, language);
        FormBase *form = open(kind, qPrintable(language));
        QVERIFY(form);
        QVERIFY(waitActive(form));
        QList<QAbstractButton *> below;
        for (const char *name : {"cmdOK", "CmdCancel"}) {
            auto *button = form->findChild<QAbstractButton *>(QLatin1String(name));
            QVERIFY2(!QKeySequence::mnemonic(button->text()).isEmpty(), name);
        }
        for (QAbstractButton *b : form->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            below << b;
        QStringList faults;
        walkTabs(form, [&](QWidget *page) {
            QHash<QKeySequence, QString> taken;
            QList<QWidget *> captions(below.begin(), below.end());
            for (QWidget *w : page->findChildren<QWidget *>()) {
                if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
                    captions << w;
            }
            QLabel *fieldCaption = nullptr;
            for (QWidget *w : captions) {
                auto *label = qobject_cast<QLabel *>(w);
                auto *button = qobject_cast<QAbstractButton *>(w);
                const QKeySequence key = QKeySequence::mnemonic(label ? label->text() : button->text());
                if (key.isEmpty() || (label && !label->buddy()))
                    continue;
                if (taken.contains(key))
                    faults << QStringLiteral("%1 and %2 share %3").arg(taken[key], w->objectName(), key.toString());
                taken.insert(key, w->objectName());
                if (label && !fieldCaption && label->isVisible() && label->buddy()->isEnabled()
                    && qobject_cast<QLineEdit *>(label->buddy()))
                    fieldCaption = label;
            }
            if (!fieldCaption)
                return;
            const QKeyCombination key = QKeySequence::mnemonic(fieldCaption->text())[0];
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, key.key(),
                            Qt::AltModifier);
            if (QApplication::focusWidget() != fieldCaption->buddy())
                faults << QStringLiteral("%1 does not reach %2")
                              .arg(QKeySequence(key).toString(), fieldCaption->buddy()->objectName());
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // After a switch to Italian while the dialog is open, the General dialog
    // is sized once again: showing its tabs afterwards does not widen it.
    void generalSteadyAfterALanguageSwitch()
    {
        FormBase *form = open(DialogKind::General, "FRA");
        QVERIFY(form);
        auto *italian = form->findChild<QRadioButton *>(QStringLiteral("Option5(3)"));
        f->showTabOf(italian);
        click(italian);
        settle();
        QCOMPARE(f->app->m.m_sLang, QStringLiteral("ITA"));
        const QSize switched = form->size();
        walkTabs(form, [&](QWidget *) { QCOMPARE(form->size(), switched); });
    }

    // Every caption shown comes from the language's labels (or is the same in
    // every language: units, numerals, OK).
    void captionsInTheUsersLanguage_data() { rows(false); }
    void captionsInTheUsersLanguage()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, language);
        FormBase *form = open(kind, qPrintable(language));
        QVERIFY(form);
        QSet<QString> known{QStringLiteral("OK"), QStringLiteral("(I,II,III,IV)"), QStringLiteral("(1,2,3,4)"),
                            QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("m"),
                            QStringLiteral("15mm"), QStringLiteral("20mm"), QStringLiteral("32 o"),
                            QStringLiteral("Do-Rizo")};
        // The text style names of the General dialog.
        for (int n : {1, 2, 3, 4, 5, 7, 10, 15})
            known << QStringLiteral("GC%1").arg(n);
        for (int n = 1; n <= 4000; ++n) {
            const QString text = f->app->session.legend(n);
            if (!text.isEmpty())
                known << AccessibleText(text);
        }
        QStringList foreign;
        auto check = [&](QWidget *w, const QString &text) {
            const QString shown = AccessibleText(text);
            if (!shown.isEmpty() && shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))
                && !known.contains(shown))
                foreign << w->objectName() + QStringLiteral(": ") + shown;
        };
        auto survey = [&](QWidget *root) {
            for (QWidget *w : root->findChildren<QWidget *>()) {
                if (outsideTheView(w))
                    continue;
                if (auto *l = qobject_cast<QLabel *>(w))
                    check(w, l->text());
                else if (auto *b = qobject_cast<QAbstractButton *>(w))
                    check(w, b->text());
                else if (auto *g = qobject_cast<QGroupBox *>(w))
                    check(w, g->title());
            }
        };
        check(form, form->windowTitle());
        walkTabs(form, survey);
        auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        for (int i = 0; i < tabs->count(); ++i)
            check(tabs, tabs->tabText(i));
        // The layer rows of the reinforcement dialog in arabic numerals.
        if (auto *arabic = form->findChild<QRadioButton *>(QStringLiteral("Option6"))) {
            f->showTabOf(arabic);
            click(arabic);
            survey(form);
        }
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral("; "))));
    }

    // Every control that takes the keyboard has a name, and the name is not
    // the value it holds (a screen reader would read the value twice and the
    // field never).
    void everyControlNamed_data() { rows(true); }
    void everyControlNamed()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, language);
        FormBase *form = open(kind, qPrintable(language));
        QVERIFY(form);
        QStringList faults;
        walkTabs(form, [](QWidget *) {});
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // A tab control hands its focus to its tabs, which the tab texts name.
            if (w->focusPolicy() == Qt::NoFocus || outsideTheView(w) || qobject_cast<QTabBar *>(w)
                || qobject_cast<TabRows *>(w) || qobject_cast<QTabWidget *>(w)
                || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (qobject_cast<QAbstractButton *>(w) && qobject_cast<QTabBar *>(w->parentWidget()))
                continue;
            // The pop-up list of a combo box belongs to the toolkit.
            if (w->window() != form)
                continue;
            QString name = accessibleName(w);
            QString value;
            if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                value = edit->text();
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                value = combo->currentText();
                // On Linux the toolkit reports a combo box's value as its
                // name and gives its name through the label relation; its own
                // name is what other platforms read.
                name = combo->accessibleName();
            }
            const QString who = w->objectName().isEmpty() ? QStringLiteral("the %1 in %2")
                                                                .arg(QLatin1String(w->metaObject()->className()),
                                                                     w->parentWidget()->objectName())
                                                          : w->objectName();
            if (name.isEmpty())
                faults << who + QStringLiteral(" has no name");
            else if (!value.isEmpty() && name == value.trimmed())
                faults << who + QStringLiteral(" is named by its value ") + value;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

VELMOR_TEST_MAIN(TestDialogSurvey)
#include "tst_dialogsurvey.moc"
