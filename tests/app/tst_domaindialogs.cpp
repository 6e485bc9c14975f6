// What every domain dialog shares, one row per dialog: each control its
// domain's table names is there with the widget its kind needs; each field
// rule of the table is reached through the dialog; leaving without OK writes
// nothing; a save with nowhere to go, or into a directory it may not write,
// shows why, keeps the dialog and its edits and writes nothing; OK writes
// the same bytes whether or not the other tabs were ever shown, and whether
// or not the dialog opened before its other pages were built.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "DomainList.h"
#include "dialogs/DomainForm.h"
#include "dialogs/FieldRules.h"
#include "dialogs/WindowSizes.h"
#include "platform/ProfileFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using namespace dialogtest;
using testsupport::readBytes;

Q_DECLARE_METATYPE(const DomainDef *)

namespace {

// The files and directories under dir, each with its size and time.
QStringList tree(const QString &dir)
{
    QStringList all;
    for (const QFileInfo &info : QDir(dir).entryInfoList(
             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name))
        all << info.fileName() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                   + info.lastModified().toString(Qt::ISODateWithMs);
    return all;
}

// What each named control of window shows and tells a screen reader, and
// how it takes the keyboard: its text or title, check, enabled state, focus
// policy, accessible name and description.
QStringList shownControls(const QWidget *window)
{
    QStringList shown;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString text = CaptionOf(w);
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            text = edit->text();
        else if (const auto *combo = qobject_cast<const QComboBox *>(w))
            text = QString::number(combo->count()) + QLatin1Char(' ') + combo->currentText();
        const auto *button = qobject_cast<const QAbstractButton *>(w);
        shown << QStringLiteral("%1 %2|%3|%4|%5|%6|%7")
                     .arg(w->objectName(), text)
                     .arg(button && button->isChecked())
                     .arg(w->isEnabled())
                     .arg(int(w->focusPolicy()))
                     .arg(w->accessibleName(), w->accessibleDescription());
    }
    shown.sort();
    return shown;
}

// The controls the Tab key visits, in the order of the focus chain.
QStringList focusChain(QWidget *window)
{
    QStringList chain;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty())
            chain << w->objectName();
    }
    return chain;
}

// The captions that carry an Alt letter, tab by tab as each shows with the
// controls outside the tabs: "tab name caption".
QStringList mnemonicsOfEveryTab(QWidget *form)
{
    QStringList all;
    auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    const int count = tabs ? tabs->count() : 1;
    for (int i = 0; i < count; ++i) {
        if (tabs)
            tabs->setCurrentIndex(i);
        QWidget *page = tabs ? tabs->widget(i) : form;
        for (const QWidget *w : form->findChildren<QWidget *>()) {
            const QString caption = CaptionOf(w);
            if (!caption.contains(QLatin1Char('&')) || (tabs && tabs->isAncestorOf(w) && !page->isAncestorOf(w)))
                continue;
            all << QStringLiteral("%1 %2 %3").arg(i).arg(w->objectName(), caption);
        }
    }
    if (tabs)
        tabs->setCurrentIndex(0);
    all.sort();
    return all;
}

// Every tab made current in turn, then the first again.
void visitEveryTab(QWidget *form)
{
    auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    for (int i = 1; i < tabs->count(); ++i)
        tabs->setCurrentIndex(i);
    tabs->setCurrentIndex(0);
}

} // namespace

class TestDomainDialogs : public QObject
{
    Q_OBJECT

    DomainDialog *f = nullptr;

    // A fresh dialog fixture on var.ini lines of the row (none: no var.ini).
    void start(const QStringList &ini = {})
    {
        QFETCH_GLOBAL(DialogKind, kind);
        QFETCH_GLOBAL(const DomainDef *, def);
        QFETCH_GLOBAL(QStringList, shows);
        delete f;
        f = new DomainDialog(kind, def->lispFile);
        const QStringList lines = ini + shows;
        if (!lines.isEmpty())
            f->install->writeVarIni(QStringList{QLatin1Char('[') + def->readSection + QLatin1Char(']')} + lines);
    }

    // The entry field where these tests type a value of their own.
    static QString freeField(const DomainDef &def) { return def.vars[testsupport::FirstFreeField(def)].control; }
    static QString freeKey(const DomainDef &def) { return def.vars[testsupport::FirstFreeField(def)].readKey; }

private slots:
    // The rows: the dialog, its table, the stored values that show every
    // field the table binds (a style with the mark, a layer per element) and
    // its button back to the menu.
    void initTestCase_data()
    {
        QTest::addColumn<DialogKind>("kind");
        QTest::addColumn<const DomainDef *>("def");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QString>("menuButton");
        QTest::newRow("General") << DialogKind::General << &DomainDefOf(DomainId::General) << QStringList() << "Command7";
        QTest::newRow("Reinforcement") << DialogKind::Reinforcement << &DomainDefOf(DomainId::Reinforcement) << QStringList() << "Command2";
        QTest::newRow("Prefab") << DialogKind::Prefab << &DomainDefOf(DomainId::Prefab) << QStringList{"xf_typ_fl=1"} << "Command1";
        QTest::newRow("Do-Rizo") << DialogKind::DoRizo << &DomainDefOf(DomainId::DoRizo) << QStringList{"xr_typ_fl=1"} << "Command1";
        QTest::newRow("Mesh") << DialogKind::Mesh << &DomainDefOf(DomainId::Mesh) << QStringList() << "Command1";
        QTest::newRow("Steel") << DialogKind::Steel << &DomainDefOf(DomainId::Steel) << QStringList{"xm_typ_layer=0"} << "Command1";
        QTest::newRow("Maps") << DialogKind::Maps << &DomainDefOf(DomainId::Maps) << QStringList() << "Command1";
    }
    void cleanup()
    {
        delete f;
        f = nullptr;
    }

    // Each control the table binds exists once, as the widget its kind
    // needs: an entry field (a drop-down list for a text from a fixed list),
    // a check box, a checkable button per option, an editable list.
    void controlsOfTheTable()
    {
        QFETCH_GLOBAL(const DomainDef *, def);
        start();
        FormBase *form = f->open();
        QVERIFY(form);
        QStringList faults;
        const auto check = [&](const QString &name, const char *kind, auto fits) {
            const QList<QWidget *> found = form->findChildren<QWidget *>(name);
            if (found.size() != 1)
                faults << QStringLiteral("%1: %2 controls").arg(name).arg(found.size());
            else if (!fits(found.first()))
                faults << QStringLiteral("%1: a %2, not a %3")
                              .arg(name, QLatin1String(found.first()->metaObject()->className()), QLatin1String(kind));
        };
        for (const VarDef &var : def->vars) {
            switch (var.kind) {
            case VarKind::Text:
                if (var.control.isEmpty())
                    break;
                if (var.textChoices.isEmpty())
                    check(var.control, "QLineEdit", [](QWidget *w) { return qobject_cast<QLineEdit *>(w) != nullptr; });
                else
                    check(var.control, "QComboBox", [](QWidget *w) { return qobject_cast<QComboBox *>(w) != nullptr; });
                break;
            case VarKind::Flag:
                check(var.control, "QCheckBox", [](QWidget *w) { return qobject_cast<QCheckBox *>(w) != nullptr; });
                break;
            case VarKind::Choice:
                for (const ChoiceOption &option : var.options) {
                    if (!option.control.isEmpty())
                        check(option.control, "checkable button", [](QWidget *w) {
                            auto *button = qobject_cast<QAbstractButton *>(w);
                            return button && button->isCheckable();
                        });
                }
                break;
            case VarKind::List:
                check(var.control, "editable QComboBox", [](QWidget *w) {
                    auto *combo = qobject_cast<QComboBox *>(w);
                    return combo && combo->isEditable();
                });
                break;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Every rule of the table runs on its field in the dialog: a text that is
    // no number, then OK, brings the rule's message and the focus back to the
    // field, and writes nothing; an emptied text field takes its default.
    void fieldRulesReached()
    {
        QFETCH_GLOBAL(const DomainDef *, def);
        start();
        const QByteArray before = readBytes(f->install->varIni());
        f->open();
        for (const VarDef &var : def->vars) {
            if (var.kind != VarKind::Text || !var.rule || !var.editable || var.control.isEmpty())
                continue;
            const QByteArray nameBytes = var.control.toLatin1();
            const char *name = nameBytes.constData();
            auto *edit = f->control<QLineEdit>(var.control);
            QVERIFY2(edit, name);
            // A field outside the visible area is never shown, so never left.
            if (outsideTheView(edit))
                continue;
            QVERIFY2(FieldRules::bringForward(edit), name);
            const QString loaded = edit->text();
            if (var.rule->variant == RuleVariant::TextField) {
                typeAndLeave(edit, QString());
                QVERIFY2(edit->text() == var.rule->D, name);
            } else {
                const qsizetype shown = f->app->messages.shown.size();
                edit->setFocus(Qt::OtherFocusReason);
                edit->setText(QStringLiteral("x"));
                f->pressOK();
                QVERIFY2(f->app->messages.shown.size() == shown + 1, name);
                const ShownMessage &message = f->app->messages.shown.last();
                QCOMPARE(message.text, QStringLiteral("La valeur saisie n'est pas un nombre."));
                QCOMPARE(message.title, QStringLiteral("Saisie incorrecte"));
                QVERIFY(message.icon == MessageSeam::Icon::Information);
                QVERIFY2(edit->hasFocus(), name);
                QVERIFY2(!f->app->ending.ended(), name);
            }
            edit->setText(loaded);
        }
        QVERIFY(!QFile::exists(f->install->lispFile(def->lispFile)));
        QCOMPARE(readBytes(f->install->varIni()), before);
    }

    // OK right after opening, no tab but the first ever shown, writes the
    // LISP file and var.ini byte for byte as OK after every tab was shown:
    // the values of a tab never looked at go out as they were loaded.
    void okWithTabsNeverShown()
    {
        QFETCH_GLOBAL(const DomainDef *, def);
        const QStringList stored{freeKey(*def) + QStringLiteral("=17")};
        QByteArray lisp[2], ini[2];
        for (const bool visit : {false, true}) {
            start(stored);
            QVERIFY(f->open());
            auto *tabs = f->form()->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
            if (!tabs || tabs->count() < 2)
                QSKIP("a dialog of one page");
            for (int i = 0; visit && i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                settle();
            }
            if (visit)
                tabs->setCurrentIndex(0);
            f->pressOK();
            QVERIFY(f->app->ending.ended());
            QVERIFY(f->app->messages.shown.isEmpty());
            lisp[visit] = f->lispBytes();
            ini[visit] = readBytes(f->install->varIni());
        }
        QVERIFY(!lisp[0].isEmpty());
        QVERIFY(lisp[0].contains("17"));
        QCOMPARE(lisp[0], lisp[1]);
        QCOMPARE(ini[0], ini[1]);
    }

    // A dialog that may build its pages late (DomainForm::addPage), with its
    // size kept from an earlier opening of the same values, opens at that
    // size before its other pages exist. They are built right after its
    // first paint, or at once when a tab or OK needs them, with the values
    // it opened with: they then show what the dialog built whole shows (the
    // numerals, lists, choices and captions a later page takes from them), a
    // kept size they no longer fit is corrected, and OK writes the same bytes
    // (a stored value no rule would take included).
    void openedBeforeItsPagesAreBuilt_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("stale");
        QTest::newRow("OK at once") << QStringLiteral("ok") << false;
        QTest::newRow("after the first paint") << QStringLiteral("paint") << false;
        QTest::newRow("a later tab made current") << QStringLiteral("tab") << false;
        QTest::newRow("a kept size too small") << QStringLiteral("paint") << true;
    }
    void openedBeforeItsPagesAreBuilt()
    {
        QFETCH_GLOBAL(DialogKind, kind);
        QFETCH_GLOBAL(const DomainDef *, def);
        QFETCH(QString, then);
        QFETCH(bool, stale);
        const QHash<DialogKind, QStringList> later{
            {DialogKind::Reinforcement,
             {"x_color_chtxt_arm=300", "x_iZone4A=7", "alpha_napbar=0", "lst_comm_a=a;;b", "margepageslistefers=20",
              "x_typ_ma=1"}},
            {DialogKind::General, {"x_chttt=3", "affilogoZKT=0", "x_style_cot=TIMES", "color_niv_tr_cp1=300"}},
        };
        const QStringList stored = later.value(kind) + QStringList{freeKey(*def) + QStringLiteral("=17")};
        KeptSizes sizes;
        start(stored);
        f->app->session.sizes = &sizes;
        FormBase *whole = f->open();
        QVERIFY(whole);
        if (sizes.kept.isEmpty())
            QSKIP("a dialog that builds every page at once");
        const QSize size = whole->size();
        QCOMPARE(sizes.kept.begin().value(), size);
        if (then == QLatin1String("tab"))
            visitEveryTab(whole);
        const QStringList shownWhole = shownControls(whole);
        // Every page's controls come before the buttons, as Tab goes.
        const QStringList chainWhole = focusChain(whole);
        const auto *tabs = whole->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        for (QWidget *w = whole->findChild<QWidget *>(QStringLiteral("cmdOK")); w != whole; w = w->nextInFocusChain())
            QVERIFY2(w->focusPolicy() == Qt::NoFocus || !tabs->isAncestorOf(w), qPrintable(w->objectName()));
        f->pressOK();
        QVERIFY(f->app->ending.ended());
        const QByteArray lispWhole = f->lispBytes();
        const QByteArray iniWhole = readBytes(f->install->varIni());
        for (const QString &value : stored)
            QVERIFY2(iniWhole.contains(value.toLatin1()), qPrintable(value));

        // Again, on an installation of the same values.
        start(stored);
        f->app->session.sizes = &sizes;
        if (stale)
            sizes.kept.begin().value() = QSize(200, 150);
        auto *form = qobject_cast<DomainForm *>(f->app->session.navigator.show(kind));
        QVERIFY(form);
        QVERIFY(form->pagesWaiting());
        QVERIFY(shownControls(form).size() < shownWhole.size());
        QCOMPARE(form->size(), stale ? QSize(200, 150) : size);
        if (then == QLatin1String("paint")) {
            QVERIFY(QTest::qWaitFor([form] { return !form->pagesWaiting(); }));
            waitActive(form);
        } else if (then == QLatin1String("tab")) {
            visitEveryTab(form);
            QVERIFY(!form->pagesWaiting());
        }
        if (then != QLatin1String("ok")) {
            QCOMPARE(shownControls(form), shownWhole);
            QCOMPARE(focusChain(form), chainWhole);
            QCOMPARE(form->size(), size);
            QCOMPARE(sizes.kept.begin().value(), size);
        }
        f->pressOK();
        QVERIFY(f->app->ending.ended());
        QCOMPARE(f->lispBytes(), lispWhole);
        QCOMPARE(readBytes(f->install->varIni()), iniWhole);
    }

    // The Alt letters a user learns stay: the same whether the dialog built
    // its pages at once (its first opening) or after its first paint (later
    // openings at a kept size), in every language; and in the General
    // dialog a click on a language option (even the current one) moves none.
    void mnemonicsStayTheSame_data()
    {
        QTest::addColumn<QByteArray>("language");
        for (const char *language : {"FRA", "ENG", "DEU", "ITA"})
            QTest::newRow(language) << QByteArray(language);
    }
    void mnemonicsStayTheSame()
    {
        QFETCH_GLOBAL(DialogKind, kind);
        QFETCH(QByteArray, language);
        KeptSizes sizes;
        QStringList letters[2];
        for (int opening = 0; opening < 2; ++opening) {
            start();
            f->useLanguage(language.constData());
            f->app->session.sizes = &sizes;
            FormBase *form = f->app->session.navigator.show(kind);
            QVERIFY(form);
            if (auto *domain = qobject_cast<DomainForm *>(form))
                QVERIFY(QTest::qWaitFor([domain] { return !domain->pagesWaiting(); }));
            letters[opening] = mnemonicsOfEveryTab(form);
            if (kind == DialogKind::General && opening == 1) {
                const int current = f->app->m.m_sLang == QLatin1String("FRA") ? 0
                                    : f->app->m.m_sLang == QLatin1String("ENG") ? 1
                                    : f->app->m.m_sLang == QLatin1String("DEU") ? 2 : 3;
                auto *choice = f->control<QAbstractButton>(QStringLiteral("Option5(%1)").arg(current));
                f->showTabOf(choice);
                choice->click();
                QCOMPARE(mnemonicsOfEveryTab(form), letters[0]);
            }
        }
        QCOMPARE(letters[1], letters[0]);
    }

    // Annuler, the close box and Escape end the program, the menu button
    // goes back to the menu; none writes a file, and the dialog opened again
    // shows the stored value, not the edit, on its first tab.
    void leavingWithoutOK()
    {
        QFETCH_GLOBAL(const DomainDef *, def);
        QFETCH_GLOBAL(QString, menuButton);
        for (const char *way : {"Annuler", "close box", "Escape", "menu button"}) {
            start({freeKey(*def) + QStringLiteral("=17")});
            const QByteArray before = readBytes(f->install->varIni());
            FormBase *form = f->open();
            QVERIFY2(form, way);
            auto *field = f->control<QLineEdit>(freeField(*def));
            f->showTabOf(field);
            field->setFocus(Qt::OtherFocusReason);
            field->setText(QStringLiteral("18"));
            const QString wayOut = QString::fromLatin1(way);
            if (wayOut == QLatin1String("Annuler"))
                click(f->control<QPushButton>(QStringLiteral("CmdCancel")));
            else if (wayOut == QLatin1String("close box"))
                form->close();
            else if (wayOut == QLatin1String("Escape"))
                QTest::keyClick(field, Qt::Key_Escape);
            else
                click(f->control<QPushButton>(menuButton));
            settle();
            const bool menu = wayOut == QLatin1String("menu button");
            QVERIFY2(f->app->ending.ended() != menu, way);
            QVERIFY2(!f->form(), way);
            QVERIFY2((f->app->session.navigator.dialog(DialogKind::Menu) != nullptr) == menu, way);
            QVERIFY2(f->app->messages.shown.isEmpty(), way);
            QVERIFY2(!QFile::exists(f->install->lispFile(def->lispFile)), way);
            QVERIFY2(readBytes(f->install->varIni()) == before, way);
            if (menu) {
                QVERIFY2(f->open(), way);
                QCOMPARE(f->control<QLineEdit>(freeField(*def))->text(), QStringLiteral("17"));
                QCOMPARE(f->control<QTabWidget>(QStringLiteral("SSTab1"))->currentIndex(), 0);
            }
        }
    }

    // No variables directory, or no directory of the current user in it: OK
    // names the missing directory in its message (titled as the dialog),
    // keeps the dialog with the edit and creates nothing.
    void saveIntoMissingDirectory()
    {
        QFETCH_GLOBAL(const DomainDef *, def);
        for (const char *missing : {"variables", "user"}) {
            start();
            const QStringList before = tree(f->install->varPath());
            const bool user = qstrcmp(missing, "user") == 0;
            const QString varPath = user ? f->install->varPath() : f->install->path(QStringLiteral("absent"));
            f->install->writeSettings(f->labels.installPath(), varPath,
                                      user ? QStringLiteral("absent") : QStringLiteral("Default"));
            // The General and Reinforcement dialogs take the settings read at start-up.
            ReadInstallSettings(f->app->m);
            FormBase *form = f->open();
            QVERIFY2(form, missing);
            auto *field = f->control<QLineEdit>(freeField(*def));
            f->showTabOf(field);
            field->setText(QStringLiteral("18"));
            f->pressOK();
            QVERIFY2(f->app->messages.shown.size() == 1, missing);
            const ShownMessage &message = f->app->messages.shown.first();
            QVERIFY2(message.text.contains(QStringLiteral("absent")), qPrintable(message.text));
            QCOMPARE(message.title, form->windowTitle());
            QVERIFY2(!f->app->ending.ended(), missing);
            QVERIFY2(form->isVisible(), missing);
            QCOMPARE(field->text(), QStringLiteral("18"));
            QVERIFY2(!QFileInfo::exists(f->install->path(QStringLiteral("absent"))), missing);
            QVERIFY2(tree(f->install->varPath()) == before, missing);
        }
    }

    // A stored value longer than a setting holds is shown whole, not cut by
    // its field: OK refuses it, naming its length, and writes nothing, as every
    // other path that writes a value does.
    void overlongStoredValueIsRefusedNotCut()
    {
        QFETCH_GLOBAL(const DomainDef *, def);
        const auto text = std::find_if(def->vars.cbegin(), def->vars.cend(), [](const VarDef &var) {
            return var.kind == VarKind::Text && var.editable && var.saved && var.textChoices.isEmpty()
                && (!var.rule || var.rule->variant == RuleVariant::TextField)
                && var.form == LispForm::Quoted && !var.control.isEmpty();
        });
        if (text == def->vars.cend())
            QSKIP("no free text field");
        const QString overlong(kMaxValueLength + 100, u'a');
        start({text->readKey + u'=' + overlong});
        const QByteArray before = readBytes(f->install->varIni());
        FormBase *form = f->open();
        QVERIFY(form);
        auto *field = f->control<QLineEdit>(text->control);
        QVERIFY(field);
        QCOMPARE(field->text().size(), overlong.size());
        f->pressOK();
        QCOMPARE(f->app->messages.shown.size(), 1);
        QVERIFY2(f->app->messages.shown.first().text.contains(QString::number(overlong.size())),
                 qPrintable(f->app->messages.shown.first().text));
        QVERIFY(!f->app->ending.ended());
        QCOMPARE(readBytes(f->install->varIni()), before);
        QVERIFY(!QFileInfo::exists(f->install->lispFile(def->lispFile)));
    }

    // The user's directory may not be written: OK shows why, keeps the dialog
    // with the edit, and the directory keeps the files it held, untouched.
    void saveIntoReadOnlyDirectory()
    {
        QFETCH_GLOBAL(const DomainDef *, def);
        start({freeKey(*def) + QStringLiteral("=17")});
        const QString dir = f->install->varPath();
        const auto restore = qScopeGuard([dir] {
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
        if (QFileInfo(dir).isWritable())
            QSKIP("this user writes any directory");
        const QStringList before = tree(dir);
        FormBase *form = f->open();
        QVERIFY(form);
        auto *field = f->control<QLineEdit>(freeField(*def));
        f->showTabOf(field);
        field->setText(QStringLiteral("18"));
        f->pressOK();
        QCOMPARE(f->app->messages.shown.size(), 1);
        QCOMPARE(f->app->messages.shown.first().title, form->windowTitle());
        QVERIFY(!f->app->ending.ended());
        QVERIFY(form->isVisible());
        QCOMPARE(field->text(), QStringLiteral("18"));
        QCOMPARE(tree(dir), before);
    }
};

VELMOR_TEST_MAIN(TestDomainDialogs)
#include "tst_domaindialogs.moc"
