// The caption label each table row declares is the caption its dialog shows
// for the row's control, in every language: the label beside a field, a check
// box's or an option's own text, the name screen readers give a field that
// has no label of its own or that a grid names by its headings.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "DomainList.h"
#include "domains/catalogue/Catalogue.h"
#include "dialogs/Captions.h"
#include "dialogs/DomainBinding.h"
#include "dialogs/DomainForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace dialogtest;

namespace {


// The label whose buddy control is, or null.
QLabel *labelOf(QWidget *control)
{
    for (QLabel *label : control->window()->findChildren<QLabel *>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

} // namespace

class TestRowCaptions : public QObject
{
    Q_OBJECT

private slots:
    void captionsAsDeclared_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("language");
        for (int d = 0; d < int(Catalogue().size()); ++d) {
            for (const char *language : {"FRA", "DEU"})
                QTest::addRow("%s %s", qPrintable(Catalogue()[d].def().name), language) << d << QString::fromLatin1(language);
        }
    }
    void captionsAsDeclared()
    {
        QFETCH(int, dialog);
        QFETCH(QString, language);
        const DomainEntry &of = Catalogue()[dialog];
        DomainDialog f(DialogOf(of.id), QString());
        f.useLanguage(language.toLatin1().constData());
        FormBase *form = f.open();
        QVERIFY(form);
        if (auto *domainForm = qobject_cast<DomainForm *>(form))
            domainForm->buildWaitingPages();
        settle();
        const DomainBinding binding(of.def(), form);
        const auto legend = [&f](int n) { return f.app->session.legend(n); };
        auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);

        // Each control is checked with its tab current: a tab is captioned
        // as it becomes current.
        int checked = 0;
        const auto check = [&](const QString &name, int label, int column) {
            if (label == 0)
                return;
            QWidget *control = binding.controlNamed(name);
            QVERIFY2(control, qPrintable(name));
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(control) && tabs->currentIndex() != i) {
                    tabs->setCurrentIndex(i);
                    settle();
                }
            }
            const QString text = legend(label);
            QVERIFY2(!text.isEmpty(), qPrintable(name));
            ++checked;
            if (column != 0) {
                QCOMPARE(control->accessibleName(), AccessibleText(text) + ", " + AccessibleText(legend(column)));
            } else if (QLabel *label = labelOf(control)) {
                QCOMPARE(ShownText(label->text()), ShownText(text));
                QCOMPARE(control->accessibleName(), AccessibleText(text));
            } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                QCOMPARE(ShownText(button->text()), ShownText(text));
            } else {
                QCOMPARE(control->accessibleName(), AccessibleText(text));
            }
        };
        for (const VarDef &var : of.def().vars) {
            check(var.control, var.caption, var.columnCaption);
            for (const ChoiceOption &option : var.options)
                check(option.control, option.caption, 0);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(checked > 0);
    }
};

VELMOR_TEST_MAIN(TestRowCaptions)
#include "tst_rowcaptions.moc"
