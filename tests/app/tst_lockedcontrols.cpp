// The settings the office locks, in the real dialogs: each kind of control
// disabled, telling why in its tool tip and to a screen reader, staying so
// whatever the dialog enables, and OK writing the office's value beside the
// user's other edits; the menus back to defaults and a pair's rule leave it
// alone; a policy that cannot be read is said and locks nothing.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "DomainList.h"
#include "dialogs/DomainForm.h"
#include "dialogs/RestoreValues.h"
#include "store/OfficePolicy.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace dialogtest;
using testsupport::readBytes;

namespace lockedcontrols {

const QString kReason = QStringLiteral("Défini par votre bureau");

// What a control shows of its value: a field's text, a box's or an option's
// check, a list's items joined by ";".
QString shownValue(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items.join(QLatin1Char(';'));
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    return {};
}

} // namespace lockedcontrols

using namespace lockedcontrols;

class TestLockedControls : public QObject
{
    Q_OBJECT

    DomainDialog *f = nullptr;

    // The dialog of kind on a seat's var.ini and an office policy of lines
    // for def's section (none: no policy file).
    void start(DialogKind kind, const DomainDef &def, const QStringList &seat, const QStringList &policy)
    {
        delete f;
        f = new DomainDialog(kind, def.lispFile);
        f->install->writeVarIni(QStringList{QLatin1Char('[') + def.readSection + QLatin1Char(']')} + seat);
        if (!policy.isEmpty())
            QVERIFY(testsupport::writeBytes(QDir(f->install->varPath()).filePath(QLatin1String(kPolicyFileName)),
                                            testsupport::ansiLines(QStringList{QLatin1Char('[') + def.writeSection
                                                                               + QLatin1Char(']')}
                                                                   + policy)));
    }

    // Opens the dialog with every page built; late: the pages after the
    // first are built once it shows (at the size an earlier opening kept), or
    // null when they were not left waiting.
    DomainForm *open(DialogKind kind, KeptSizes &sizes, bool late = false)
    {
        f->app->session.sizes = &sizes;
        auto *form = qobject_cast<DomainForm *>(f->app->session.navigator.show(kind));
        if (!form || form->pagesWaiting() != late)
            return nullptr;
        waitActive(form);
        if (!QTest::qWaitFor([form] { return !form->pagesWaiting(); }))
            return nullptr;
        return form;
    }

private slots:
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    // A locked key of each kind of control. The seat holds another value;
    // checked names the option that shows the office's. Another key, not
    // locked, is edited (other=value) and written too.
    void lockedKeyOfEveryKind_data()
    {
        QTest::addColumn<DialogKind>("kind");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("seat");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("otherField");
        QTest::addColumn<QString>("otherKey");
        QTest::addColumn<bool>("late");

        for (const bool late : {false, true}) {
            const auto row = [late](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QString::fromLatin1(name) + (late ? QStringLiteral(", late pages")
                                                                                  : QString())));
            };
            if (!late) {
                // Steel builds its one page at once.
                row("entry field") << DialogKind::Steel << "Steel" << "xm_lay_metal" << "Seat_layer" << "Office_layer"
                                   << QStringList{"Text1"} << "" << "Text5" << "xm_co_metal" << late;
                row("check box") << DialogKind::Steel << "Steel" << "xm_typ_layer" << "1" << "0"
                                 << QStringList{"Check1"} << "" << "Text5" << "xm_co_metal" << late;
                row("option group") << DialogKind::Prefab << "Prefab" << "ch_prefa" << "EBEA" << "COMAX"
                                    << QStringList{"Option2", "Option3", "Option4"} << "Option4" << "Text9"
                                    << "xf_color_bl" << late;
            }
            row("picture selector") << DialogKind::Prefab << "Prefab" << "xf_typ_fl" << "6" << "2"
                                    << QStringList{"Image3", "Image4", "Image5", "Image6", "Image7", "Image8"}
                                    << "Image4" << "Text9" << "xf_color_bl" << late;
            row("list and its buttons") << DialogKind::Prefab << "Prefab" << "lst_comm_f" << "a;b" << "Un;Deux;Trois"
                                        << QStringList{"LstModif1", "Commande2", "Commande1"} << "" << "Text9"
                                        << "xf_color_bl" << late;
            // The dialog enables the languages whose file it finds.
            row("language options") << DialogKind::General << "General" << "x_lang" << "FRA" << "ITA"
                                    << QStringList{"Option5(0)", "Option5(1)", "Option5(2)", "Option5(3)"}
                                    << "Option5(3)" << "Val4" << "cadre_layer" << late;
        }
    }
    void lockedKeyOfEveryKind()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, domain);
        QFETCH(QString, key);
        QFETCH(QString, seat);
        QFETCH(QString, office);
        QFETCH(QStringList, controls);
        QFETCH(QString, checked);
        QFETCH(QString, otherField);
        QFETCH(QString, otherKey);
        QFETCH(bool, late);
        const DomainDef &def = *testsupport::DomainNamed(domain);
        const VarDef &var = def.vars[def.indexOf(key)];

        const auto fixture = [&] { start(kind, def, {key + QLatin1Char('=') + seat}, {key + QLatin1Char('=') + office}); };
        KeptSizes sizes;
        fixture();
        if (late) {
            // A first opening keeps the window's size for the next.
            QVERIFY(open(kind, sizes));
            fixture();
        }
        QVERIFY2(open(kind, sizes, late), "no dialog, or its pages were not built as asked");
        QVERIFY(f->app->messages.shown.isEmpty());

        for (const QString &name : controls) {
            QWidget *w = f->control<QWidget>(name);
            QVERIFY2(w, qPrintable(name));
            QVERIFY2(!w->isEnabled(), qPrintable(name));
            QCOMPARE(w->toolTip(), kReason);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(face->text(QAccessible::Description).startsWith(kReason), qPrintable(name));
            // Its name stays its caption.
            QVERIFY2(!face->text(QAccessible::Name).contains(kReason), qPrintable(name));
            w->setEnabled(true);
            QVERIFY2(!w->isEnabled(), qPrintable(name));
            // The office's value is what it shows.
            if (auto *combo = qobject_cast<QComboBox *>(w))
                QCOMPARE(shownValue(combo), office);
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                QCOMPARE(edit->text(), office);
            else if (auto *box = qobject_cast<QCheckBox *>(w))
                QCOMPARE(box->isChecked(), office == QLatin1String("1"));
            else if (!checked.isEmpty())
                QCOMPARE(shownValue(w), QLatin1String(name == checked ? "checked" : "unchecked"));
        }

        f->typeAndLeave(otherField, QStringLiteral("5"));
        f->pressOK();
        QVERIFY(f->app->ending.ended());
        const QString ini = f->iniText();
        QVERIFY2(ini.contains(var.iniKey() + QLatin1Char('=') + office + QStringLiteral("\r\n")), qPrintable(ini));
        QVERIFY2(ini.contains(otherKey + QStringLiteral("=5\r\n")), qPrintable(ini));
        const QStringList lisp = f->lispLines();
        const VarDef &other = def.vars[def.indexOf(otherKey)];
        for (const QString &line : LispLinesFor(var, StateFromStored(var, office))
                                       + LispLinesFor(other, StateFromStored(other, QStringLiteral("5"))))
            QVERIFY2(lisp.contains(line), qPrintable(line));
    }

    // Back to the defaults, for one control or the whole tab, and a list's
    // buttons: nothing the dialog offers changes a locked value.
    void menusAndButtonsLeaveItAlone()
    {
        const DomainDef &def = *testsupport::DomainNamed(QStringLiteral("Prefab"));
        start(DialogKind::Prefab, def, {"xf_color_bl=4"}, {"lst_comm_f=Un;Deux", "xf_lay_prefa=Office_plan"});
        KeptSizes sizes;
        DomainForm *form = open(DialogKind::Prefab, sizes);
        QVERIFY(form);
        auto *restore = form->findChild<RestoreValues *>(QStringLiteral("restoreValues"));
        QVERIFY(restore);
        const qsizetype plan = def.indexOf(QStringLiteral("xf_lay_prefa"));
        const qsizetype colour = def.indexOf(QStringLiteral("xf_color_bl"));
        const QList<qsizetype> onPage = restore->rowsOnPage(f->control<QWidget>(QStringLiteral("SSTab1Page0")));
        QVERIFY(onPage.contains(colour));
        QVERIFY(!onPage.contains(plan));
        restore->restore({plan, colour, def.indexOf(QStringLiteral("lst_comm_f"))}, RestoreValues::Target::Default);
        QCOMPARE(f->control(QStringLiteral("Text10"))->text(), QStringLiteral("Office_plan"));
        QCOMPARE(f->control(QStringLiteral("Text9"))->text(), QStringLiteral("2"));
        // A click on a disabled button does nothing; a call from the dialog would.
        click(f->control<QAbstractButton>(QStringLiteral("Commande1")));
        QCOMPARE(shownValue(f->control<QComboBox>(QStringLiteral("LstModif1"))), QStringLiteral("Un;Deux"));

        f->pressOK();
        QVERIFY(f->app->ending.ended());
        const QString ini = f->iniText();
        QVERIFY2(ini.contains(QStringLiteral("xf_lay_prefa=Office_plan\r\n")), qPrintable(ini));
        QVERIFY2(ini.contains(QStringLiteral("lst_comm_f=Un;Deux\r\n")), qPrintable(ini));
        QVERIFY2(ini.contains(QStringLiteral("xf_color_bl=2\r\n")), qPrintable(ini));
    }

    // An ordered pair whose high end the office locks at 0: the low field's
    // rule stops at 0 and does not move the locked one.
    void pairRuleLeavesItAlone()
    {
        const DomainDef &def = *testsupport::DomainNamed(QStringLiteral("General"));
        start(DialogKind::General, def, {}, {"x_val_fin_new_barre=0"});
        KeptSizes sizes;
        QVERIFY(open(DialogKind::General, sizes));
        QLineEdit *low = f->typeAndLeave(QStringLiteral("Text16"), QStringLiteral("5"));
        QCOMPARE(low->text(), QStringLiteral("0"));
        QCOMPARE(f->control(QStringLiteral("Text17"))->text(), QStringLiteral("0"));
        f->pressOK();
        QVERIFY(f->app->ending.ended());
        QVERIFY(f->iniText().contains(QStringLiteral("x_val_fin_new_barre=0\r\n")));
    }

    // A policy that cannot be read: one warning naming the file and why, and
    // the dialog opens on the seat's values with nothing locked.
    void unreadablePolicyWarnsAndOpens()
    {
        const DomainDef &def = *testsupport::DomainNamed(QStringLiteral("Steel"));
        start(DialogKind::Steel, def, {"xm_lay_metal=Seat_layer"}, {});
        const QString policy = QDir(f->install->varPath()).filePath(QLatin1String(kPolicyFileName));
        QVERIFY(QDir().mkdir(policy));
        KeptSizes sizes;
        QVERIFY(open(DialogKind::Steel, sizes));
        settle();
        QCOMPARE(f->app->messages.shown.size(), 1);
        const ShownMessage &message = f->app->messages.shown.first();
        QVERIFY(message.icon == MessageSeam::Icon::Warning);
        QVERIFY2(message.text.startsWith(QStringLiteral("Les paramètres verrouillés par votre bureau")),
                 qPrintable(message.text));
        QVERIFY2(message.text.contains(QStringLiteral("policy.ini")), qPrintable(message.text));
        QVERIFY2(message.text.contains(QStringLiteral("répertoire")), qPrintable(message.text));
        QLineEdit *layer = f->control(QStringLiteral("Text1"));
        QVERIFY(layer->isEnabled());
        QVERIFY(layer->toolTip().isEmpty());
        QCOMPARE(layer->text(), QStringLiteral("Seat_layer"));
        f->typeAndLeave(QStringLiteral("Text1"), QStringLiteral("Mine"));
        f->pressOK();
        QVERIFY(f->app->ending.ended());
        QVERIFY(f->iniText().contains(QStringLiteral("xm_lay_metal=Mine\r\n")));
    }
};

VELMOR_TEST_MAIN(TestLockedControls)
#include "tst_lockedcontrols.moc"
