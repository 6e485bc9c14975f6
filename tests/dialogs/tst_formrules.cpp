// The field rules in entry fields, driven through real focus changes: the
// selection on focus gain, the rule on focus loss, the rejection message and
// the focus coming back, and the check OK makes before saving.

#include "runner/TestRegistry.h"
#include "DialogTestSupport.h"

#include "dialogs/FieldRules.h"
#include "store/DomainTable.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>

using namespace dialogtest;

namespace {

// A dialog with one field of each kind of rule and a button.
struct RuleDialog
{
    explicit RuleDialog(Session &session)
    {
        auto *layout = new QVBoxLayout(&dialog);
        rules = new FieldRules(session, &dialog);
        const QList<std::pair<const char *, FieldRule>> fields{
            {"num", table::Number("6")},
            {"dec", table::Decimal("3.5")},
            {"txt", table::Text("Prefa_")},
            {"low", table::Pair("0", 99, "98", PairRole::Low, "high")},
            {"high", table::Pair("0", 99, "99", PairRole::High, "low")},
        };
        for (const auto &[name, rule] : fields) {
            auto *edit = new QLineEdit(&dialog);
            edit->setObjectName(QLatin1String(name));
            layout->addWidget(edit);
            rules->bind(edit, rule);
        }
        auto *plain = new QLineEdit(&dialog);
        plain->setObjectName(QStringLiteral("plain"));
        layout->addWidget(plain);
        button = new QPushButton(QStringLiteral("OK"), &dialog);
        layout->addWidget(button);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    QLineEdit *field(const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); }

    QDialog dialog;
    FieldRules *rules = nullptr;
    QPushButton *button = nullptr;
};

// Two tabs: a number field on the first; on the second a field, a field
// hidden on purpose and a tab control of its own whose second page holds
// another number field.
struct TabbedDialog
{
    explicit TabbedDialog(Session &session)
    {
        rules = new FieldRules(session, &dialog);
        tabs = new QTabWidget(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(tabs);
        auto *first = new QWidget;
        (new QVBoxLayout(first))->addWidget(edit(first, "num"));
        auto *second = new QWidget;
        auto *column = new QVBoxLayout(second);
        column->addWidget(edit(second, "other"));
        column->addWidget(edit(second, "hidden"));
        inner = new QTabWidget(second);
        column->addWidget(inner);
        inner->addTab(new QWidget, QStringLiteral("a"));
        auto *innerPage = new QWidget;
        (new QVBoxLayout(innerPage))->addWidget(edit(innerPage, "deep"));
        inner->addTab(innerPage, QStringLiteral("b"));
        tabs->addTab(first, QStringLiteral("1"));
        tabs->addTab(second, QStringLiteral("2"));
        rules->bind(field("num"), table::Number("6"));
        rules->bind(field("deep"), table::Number("6"));
        dialog.show();
        field("hidden")->hide();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    QLineEdit *edit(QWidget *page, const char *name)
    {
        auto *e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        return e;
    }
    QLineEdit *field(const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); }

    QDialog dialog;
    FieldRules *rules = nullptr;
    QTabWidget *tabs = nullptr;
    QTabWidget *inner = nullptr;
};

} // namespace

class TestFormRules : public QObject
{
    Q_OBJECT

    MainModule m;
    FakeMessages messages;
    FakeOpenFile openFile;
    FakeEnd ending;
    Session session{m, messages, openFile, ending};

private slots:
    void init()
    {
        QStringList labels(2000);
        labels[789] = QStringLiteral("Pas un nombre");
        labels[790] = QStringLiteral("Saisie");
        m.m_asLabels = labels;
        messages.shown.clear();
    }

    // The field's rule runs when the focus leaves it, by Tab and by a click.
    void ruleOnFocusLoss_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("byClick");
        QTest::newRow("number emptied") << "num" << "" << "6" << false;
        QTest::newRow("number negative") << "num" << "-3" << "3" << false;
        QTest::newRow("number leading point kept") << "num" << ".5" << ".5" << true;
        QTest::newRow("decimal emptied") << "dec" << "" << "3.5" << true;
        QTest::newRow("decimal leading point") << "dec" << ".250" << "0.25" << false;
        QTest::newRow("text emptied") << "txt" << "" << "Prefa_" << false;
        QTest::newRow("text blank kept") << "txt" << " " << " " << true;
        // The pair reads its partner as it stands: high holds 5.
        QTest::newRow("low not below high") << "low" << "5" << "4" << false;
        QTest::newRow("low below high") << "low" << "2" << "2" << true;
    }
    void ruleOnFocusLoss()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(bool, byClick);
        RuleDialog d(session);
        d.field("high")->setText(QStringLiteral("5"));
        QLineEdit *field = d.field(name.toLatin1());
        field->setFocus(Qt::OtherFocusReason);
        field->setText(typed);
        if (byClick)
            click(d.field("plain"));
        else
            QTest::keyClick(field, Qt::Key_Tab);
        settle();
        QVERIFY(!field->hasFocus());
        QCOMPARE(field->text(), result);
        QCOMPARE(d.field("high")->text(), QStringLiteral("5"));
        QVERIFY(messages.shown.isEmpty());
    }

    // A pair the field alone cannot keep in order moves its partner; leaving
    // either field again changes nothing.
    void orderedPairMovesItsPartner_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lowText");
        QTest::addColumn<QString>("highText");
        QTest::addColumn<QString>("lowAfter");
        QTest::addColumn<QString>("highAfter");
        QTest::newRow("low 5 against high 0") << "low" << "5" << "0" << "0" << "1";
        QTest::newRow("high emptied against low 99") << "high" << "99" << "" << "98" << "99";
    }
    void orderedPairMovesItsPartner()
    {
        QFETCH(QString, name);
        QFETCH(QString, lowText);
        QFETCH(QString, highText);
        QFETCH(QString, lowAfter);
        QFETCH(QString, highAfter);
        RuleDialog d(session);
        d.field("low")->setText(lowText);
        d.field("high")->setText(highText);
        QLineEdit *field = d.field(name.toLatin1());
        for (int pass = 0; pass < 2; ++pass) {
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
            QCOMPARE(d.field("low")->text(), lowAfter);
            QCOMPARE(d.field("high")->text(), highAfter);
        }
        QVERIFY(messages.shown.isEmpty());
    }

    // A text that is no number stays; the message follows and the focus comes
    // back with the whole text selected.
    void rejectionShowsTheMessageAndReturns_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Tab") << false;
        QTest::newRow("click on a button") << true;
    }
    void rejectionShowsTheMessageAndReturns()
    {
        QFETCH(bool, byClick);
        RuleDialog d(session);
        QLineEdit *number = d.field("num");
        number->setFocus(Qt::OtherFocusReason);
        number->setText(QStringLiteral("abc"));
        if (byClick)
            click(d.button);
        else
            QTest::keyClick(number, Qt::Key_Tab);
        settle();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("Pas un nombre"));
        QCOMPARE(messages.shown[0].title, QStringLiteral("Saisie"));
        QCOMPARE(messages.shown[0].icon, MessageSeam::Icon::Information);
        QVERIFY(number->hasFocus());
        QCOMPARE(number->text(), QStringLiteral("abc"));
        QCOMPARE(number->selectedText(), QStringLiteral("abc"));

        // Leaving again shows the message again.
        QTest::keyClick(number, Qt::Key_Tab);
        settle();
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(number->hasFocus());

        // Corrected, the field lets the focus go.
        QTest::keyClicks(number, QStringLiteral("12"));
        QTest::keyClick(number, Qt::Key_Tab);
        settle();
        QCOMPARE(number->text(), QStringLiteral("12"));
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(!number->hasFocus());
    }

    // Two fields holding rejected texts do not pass the message back and forth.
    void twoRejectedFieldsShowOneMessage()
    {
        RuleDialog d(session);
        d.field("dec")->setText(QStringLiteral("xyz"));
        QLineEdit *number = d.field("num");
        number->setFocus(Qt::OtherFocusReason);
        number->setText(QStringLiteral("abc"));
        QTest::keyClick(number, Qt::Key_Tab);
        settle();
        settle();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(number->hasFocus());
        QCOMPARE(d.field("dec")->text(), QStringLiteral("xyz"));
    }

    // A control comes forward on its tab, through nested tab controls; one
    // hidden on purpose stays hidden and leaves the tabs as they are.
    void bringForward_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("innerTab");
        QTest::newRow("first tab") << "num" << true << 0 << 0;
        QTest::newRow("nested tab") << "deep" << true << 1 << 1;
        QTest::newRow("hidden") << "hidden" << false << 0 << 0;
    }
    void bringForward()
    {
        QFETCH(QString, control);
        QFETCH(bool, shown);
        QFETCH(int, tab);
        QFETCH(int, innerTab);
        TabbedDialog d(session);
        // The first tab current when the second holds the control, and the other way round.
        const bool onFirst = control == QStringLiteral("num");
        d.tabs->setCurrentIndex(onFirst ? 1 : 0);
        QWidget *w = d.dialog.findChild<QWidget *>(control);
        QCOMPARE(FieldRules::bringForward(w), shown);
        QCOMPARE(d.tabs->currentIndex(), shown ? tab : (onFirst ? 1 : 0));
        QCOMPARE(d.inner->currentIndex(), innerTab);
        QCOMPARE(w->isVisible(), shown);
    }

    // Leaving a rejected field for another tab: after the message the field
    // is back on its tab with the focus and the whole text selected.
    void rejectedFieldBringsItsTabBack()
    {
        TabbedDialog d(session);
        QLineEdit *number = d.field("num");
        number->setFocus(Qt::OtherFocusReason);
        number->setText(QStringLiteral("abc"));
        QTabBar *bar = d.tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
        settle();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(d.tabs->currentIndex(), 0);
        QVERIFY(number->hasFocus());
        QCOMPARE(number->selectedText(), QStringLiteral("abc"));
    }

    // The whole text is selected when the field gains the focus, by Tab and
    // by a click alike; a further click places the cursor as usual.
    void focusGainSelectsAll_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Tab") << false;
        QTest::newRow("click") << true;
    }
    void focusGainSelectsAll()
    {
        QFETCH(bool, byClick);
        RuleDialog d(session);
        QLineEdit *decimal = d.field("dec");
        decimal->setText(QStringLiteral("12.5"));
        if (byClick) {
            click(decimal);
        } else {
            d.field("num")->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(d.field("num"), Qt::Key_Tab);
        }
        QVERIFY(decimal->hasFocus());
        QCOMPARE(decimal->selectedText(), QStringLiteral("12.5"));
        // Typing replaces the old value.
        QTest::keyClicks(decimal, QStringLiteral("7"));
        QCOMPARE(decimal->text(), QStringLiteral("7"));

        QTest::mouseClick(decimal, Qt::LeftButton, Qt::NoModifier, QPoint(2, decimal->height() / 2));
        QVERIFY(!decimal->hasSelectedText());
    }

    // Leaving for another window is not leaving the field.
    void otherWindowDoesNotRunTheRule()
    {
        RuleDialog d(session);
        QLineEdit *number = d.field("num");
        number->setFocus(Qt::OtherFocusReason);
        number->setText(QString());
        QDialog other;
        other.show();
        other.activateWindow();
        QVERIFY(waitActive(&other));
        QCOMPARE(number->text(), QString());
        QVERIFY(messages.shown.isEmpty());
    }

    // OK runs the rule of the field that has the focus, and does not save
    // while a field holds a rejected text.
    void settleBeforeSaving_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("focusedText");
        QTest::addColumn<QString>("otherText");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("focused field corrected") << "num" << "" << "2" << true << "num" << "6";
        QTest::newRow("focused field rejected") << "num" << "abc" << "2" << false << "num" << "abc";
        QTest::newRow("another field holds a stored non-number") << "num" << "4" << "x" << true << "num" << "4";
    }
    void settleBeforeSaving()
    {
        QFETCH(QString, focused);
        QFETCH(QString, focusedText);
        QFETCH(QString, otherText);
        QFETCH(bool, ok);
        QFETCH(QString, focusAfter);
        QFETCH(QString, textAfter);
        RuleDialog d(session);
        QLineEdit *field = d.field(focused.toLatin1());
        d.field("dec")->setText(otherText);
        field->setFocus(Qt::OtherFocusReason);
        field->setText(focusedText);
        QCOMPARE(d.rules->settle(), ok);
        settle();
        QCOMPARE(field->text(), textAfter);
        QCOMPARE(messages.shown.size(), ok ? 0 : 1);
        QVERIFY(d.field(focusAfter.toLatin1())->hasFocus());
    }

    // A field the user left rejected holds OK back even when the focus has
    // moved on without its rule running again.
    void fieldLeftRejectedHoldsSavingBack()
    {
        RuleDialog d(session);
        QLineEdit *dec = d.field("dec");
        QLineEdit *num = d.field("num");
        dec->setFocus(Qt::OtherFocusReason);
        dec->setText(QStringLiteral("x"));
        num->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(dec->hasFocus());

        // Away to another window and back: no rule runs on the way.
        num->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(!d.rules->settle());
        settle();
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(dec->hasFocus());

        // Corrected and left, it no longer holds anything back.
        dec->setText(QStringLiteral("2.5"));
        num->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(d.rules->settle());
        QCOMPARE(messages.shown.size(), 2);
    }

    // A dialog closed before the message could show says nothing.
    void closedDialogShowsNoMessage()
    {
        RuleDialog d(session);
        QLineEdit *number = d.field("num");
        number->setFocus(Qt::OtherFocusReason);
        number->setText(QStringLiteral("abc"));
        click(d.button);
        d.dialog.close();
        settle();
        QVERIFY(messages.shown.isEmpty());
    }
};

VELMOR_TEST_MAIN(TestFormRules)
#include "tst_formrules.moc"
