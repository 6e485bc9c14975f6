// The editable lists of proposed texts: what Ajouter appends or refuses, what
// Effacer removes and selects, and when Effacer is enabled.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "dialogs/CommentList.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace dialogtest;

// Drives a CommentList attached to a bare combo box and two buttons, with no dialog around it, and
// reads its refusals from the fake message seam of App.
class TestCommentList : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        explicit Fixture(const QStringList &items, CommentList::Number number = CommentList::Number::Any)
        {
            // Only the three labels the rules show are filled; label numbers count from 1, so
            // label 790 is stored at index 789, and 2000 entries leave room for 1980.
            QStringList labels(2000);
            labels[790 - 1] = QStringLiteral("Pas un nombre");
            labels[791 - 1] = QStringLiteral("Saisie");
            labels[1980 - 1] = QStringLiteral("Pas de point-virgule");
            app.m.m_asLabels = labels;
            list->setObjectName(QStringLiteral("LstModif1"));
            new CommentList(app.session, list, add, erase, number);
            list->addItems(items);
            window.show();
        }
        // Members are built in declaration order, so window must stay declared before list, add
        // and erase, whose initializers parent them to it.
        App app;
        QWidget window;
        QComboBox *list = new QComboBox(&window);
        QPushButton *add = new QPushButton(&window);
        QPushButton *erase = new QPushButton(&window);

        QStringList items() const
        {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
            return texts;
        }
        // Sets only the text in the edit box; no item is added, which is what the tests of Ajouter
        // and Enter start from.
        void type(const QString &text)
        {
            list->setEditText(text);
        }
    };

private slots:
    void ajouter_data()
    {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");

        // Any text is accepted except one holding a semicolon, even an empty or repeated one.
        const QStringList comments{"Attentes", "Chainage"};
        QTest::newRow("a new text") << false << "Montage" << comments + QStringList{"Montage"} << "";
        QTest::newRow("an empty text") << false << "" << comments + QStringList{""} << "";
        QTest::newRow("a repeated text") << false << "Attentes" << comments + QStringList{"Attentes"} << "";
        QTest::newRow("a text with a semicolon") << false << "Inf;Sup" << comments << "Pas de point-virgule";

        // With numbers required, an empty text counts as no number.
        const QStringList spacings{"5", "10"};
        QTest::newRow("a decimal spacing") << true << "12.5" << spacings + QStringList{"12.5"} << "";
        QTest::newRow("a negative spacing") << true << "-5" << spacings + QStringList{"-5"} << "";
        QTest::newRow("a spacing that is no number") << true << "abc" << spacings << "Pas un nombre";
        QTest::newRow("an empty spacing") << true << "" << spacings << "Pas un nombre";
        // Although 5;10 is no number either, the semicolon message is the one expected.
        QTest::newRow("a spacing with a semicolon") << true << "5;10" << spacings << "Pas de point-virgule";
    }
    void ajouter()
    {
        QFETCH(bool, numbers);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        QFETCH(QString, message);

        Fixture f(numbers ? QStringList{"5", "10"} : QStringList{"Attentes", "Chainage"},
                  numbers ? CommentList::Number::Required : CommentList::Number::Any);
        // Waiting for activation lets the click and the focus check land on a shown window.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Disabling Effacer first makes the outcome visible: an accepted text enables it, and a
        // refused one leaves it disabled.
        f.erase->setEnabled(false);
        f.type(typed);
        click(f.add);

        QCOMPARE(f.items(), after);
        if (message.isEmpty()) {
            QVERIFY(f.app.messages.shown.isEmpty());
            QVERIFY(f.erase->isEnabled());
        } else {
            QCOMPARE(f.app.messages.shown.size(), 1);
            QCOMPARE(f.app.messages.shown[0].text, message);
            QCOMPARE(f.app.messages.shown[0].title, QStringLiteral("Saisie"));
            QCOMPARE(f.app.messages.shown[0].icon, MessageSeam::Icon::Information);
            QVERIFY(!f.erase->isEnabled());
            // After a refusal, the focus goes back to the list so the user can correct the text.
            QVERIFY(f.list->hasFocus());
        }
        // Whatever happened, the edit box still shows what the user typed.
        QCOMPARE(f.list->currentText(), typed);
    }

    void effacerDownToEmpty()
    {
        Fixture f({"Attentes", "Chainage", "Epingle"});
        // Removing the selected item at index 1 selects the first item, index 0.
        f.list->setCurrentIndex(1);
        click(f.erase);
        QCOMPARE(f.items(), (QStringList{"Attentes", "Epingle"}));
        QCOMPARE(f.list->currentIndex(), 0);
        QCOMPARE(f.list->currentText(), QStringLiteral("Attentes"));
        QVERIFY(f.erase->isEnabled());

        // Each click removes the current first item, Attentes and then Epingle, leaving the list
        // empty, which disables Effacer.
        click(f.erase);
        click(f.erase);
        QVERIFY(f.items().isEmpty());
        QCOMPARE(f.list->currentText(), QString());
        QVERIFY(!f.erase->isEnabled());

        // Ajouter on the empty list enables Effacer again; the new item is
        // not selected until Effacer selects the first.
        f.type(QStringLiteral("Montage"));
        click(f.add);
        QVERIFY(f.erase->isEnabled());
        QCOMPARE(f.list->currentIndex(), -1);
        // With nothing selected, this click removes nothing; it only selects the first item, and
        // the next click removes it.
        click(f.erase);
        QCOMPARE(f.items(), QStringList{"Montage"});
        QCOMPARE(f.list->currentIndex(), 0);
        click(f.erase);
        QVERIFY(f.items().isEmpty());
        QVERIFY(!f.erase->isEnabled());
    }

    // A text typed over the selected item selects nothing: Effacer removes
    // nothing and shows the first item.
    void effacerAfterTyping()
    {
        Fixture f({"Attentes", "Chainage"});
        f.list->setCurrentIndex(1);
        f.type(QStringLiteral("Chain"));
        // The typed text Chain matches no selected item, so the list keeps both items.
        click(f.erase);
        QCOMPARE(f.items(), (QStringList{"Attentes", "Chainage"}));
        QCOMPARE(f.list->currentText(), QStringLiteral("Attentes"));
        QVERIFY(f.erase->isEnabled());
    }

    void enterAddsNothing()
    {
        Fixture f({"Attentes"});
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.list->setFocus();
        f.type(QStringLiteral("Montage"));
        // An editable combo box appends its text on Return under its default insert policy; here
        // the list must stay unchanged, because only Ajouter adds.
        QTest::keyClick(f.list, Qt::Key_Return);
        QCOMPARE(f.items(), QStringList{"Attentes"});
    }
};

VELMOR_TEST_MAIN(TestCommentList)
#include "tst_commentlist.moc"
