// Back to the default or to the value at opening through the context menus of
// a domain dialog's controls and tab bars: what OK then writes, for each kind
// of control, and what the controls tell screen readers.

#include "runner/TestRegistry.h"
#include "dialogs/DialogTestSupport.h"

#include "dialogs/RestoreValues.h"
#include "dialogs/TabRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include <tuple>

using namespace dialogtest;


namespace {

QStringList lastMenu; // the entries of the last menu shown

// Chooses the entry of the context menu that reads text, as a user would,
// without a popup of its own; false when the menu has no such entry.
bool chooseFromMenu(FormBase *form, QWidget *target, const QString &text, QContextMenuEvent::Reason reason,
                    QPoint at = {})
{
    auto *restore = form->findChild<RestoreValues *>(QStringLiteral("restoreValues"));
    if (!restore)
        return false;
    bool found = false;
    lastMenu.clear();
    restore->runMenu = [&](QMenu &menu, const QPoint &) -> QAction * {
        for (QAction *action : menu.actions())
            lastMenu << action->text();
        for (QAction *action : menu.actions()) {
            if (action->text() == text) {
                found = true;
                action->trigger();
                return action;
            }
        }
        return nullptr;
    };
    if (at.isNull())
        at = target->rect().center();
    QContextMenuEvent event(reason, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return found;
}

// Gives target the keyboard focus in its active window, as a user's click would.
bool focusIn(FormBase *form, QWidget *target)
{
    form->activateWindow();
    if (!waitActive(form))
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([target] { return target->hasFocus(); });
}

// Lets every menu the form shows be recorded into entries (without
// separators), choosing the entry that reads choose, if any.
void recordMenus(FormBase *form, QStringList &entries, const QString &choose = {})
{
    auto *restore = form->findChild<RestoreValues *>(QStringLiteral("restoreValues"));
    restore->runMenu = [&entries, choose](QMenu &menu, const QPoint &) -> QAction * {
        QAction *chosen = nullptr;
        for (QAction *action : menu.actions()) {
            if (action->isSeparator())
                continue;
            entries << action->text();
            if (!chosen && !choose.isEmpty() && action->text() == choose)
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        return chosen;
    };
}

} // namespace

class TestRestoreValues : public QObject
{
    Q_OBJECT

private slots:
    // Each kind of control: a stored value at opening, an edit, then the
    // menu's entry; OK writes the restored value through the LISP line.
    void restoreOneControl_data()
    {
        QTest::addColumn<DialogKind>("kind");
        QTest::addColumn<QString>("lispFile");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("edit"); // "type:TEXT", "click:NAME", "select:TEXT", "add:ITEM" or none
        QTest::addColumn<bool>("toDefault");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("line");

        const QStringList steel{"[Var_metal]", "xm_co_metal=9", "xm_typ_layer=0"};
        QTest::newRow("field, default") << DialogKind::Steel << "VAR_MET.LSP" << steel << "Text5" << "type:12" << true
                                        << "xm_co_metal" << "(setq xm_co_metal 6) ;Couleur de la couche du profilé";
        QTest::newRow("field, opening") << DialogKind::Steel << "VAR_MET.LSP" << steel << "Text5" << "type:12" << false
                                        << "xm_co_metal" << "(setq xm_co_metal 9) ;Couleur de la couche du profilé";
        // An opening value no rule has judged yet is judged as it comes back.
        QTest::newRow("field, opening judged by its rule")
            << DialogKind::Steel << "VAR_MET.LSP" << QStringList{"[Var_metal]", "xm_co_metal=-7"} << "Text5"
            << "type:12" << false << "xm_co_metal" << "(setq xm_co_metal 7) ;Couleur de la couche du profilé";
        QTest::newRow("check box, default")
            << DialogKind::Steel << "VAR_MET.LSP" << steel << "Check1" << "" << true << "xm_typ_layer"
            << "(setq xm_typ_layer 1) ;Type de dessin du métal - une couche unique";
        QTest::newRow("check box, opening")
            << DialogKind::Steel << "VAR_MET.LSP" << steel << "Check1" << "click:Check1" << false << "xm_typ_layer"
            << "(setq xm_typ_layer 0) ;Type de dessin du métal - une couche par élément";
        const QStringList arm{"[Var_arm]", "x_empl_bchamp=G", "x_style_chtxt_arm=Gc5"};
        QTest::newRow("option group, default")
            << DialogKind::Reinforcement << "VAR_ARM.LSP" << arm << "Option14" << "click:Option13" << true
            << "x_empl_bchamp" << "(setq x_empl_bchamp \"P\") ;Emplacement barre champ biais - petit";
        QTest::newRow("option group, opening")
            << DialogKind::Reinforcement << "VAR_ARM.LSP" << arm << "Option12" << "click:Option13" << false
            << "x_empl_bchamp" << "(setq x_empl_bchamp \"G\") ;Emplacement barre champ biais - grand";
        QTest::newRow("fixed list, default")
            << DialogKind::Reinforcement << "VAR_ARM.LSP" << arm << "Combo1" << "select:Gc10" << true
            << "x_style_chtxt_arm"
            << "(setq x_style_chtxt_arm \"Gc2\") ;Style de texte des informations dans les champs de pose";
        QTest::newRow("fixed list, opening")
            << DialogKind::Reinforcement << "VAR_ARM.LSP" << arm << "Combo1" << "select:Gc10" << false
            << "x_style_chtxt_arm"
            << "(setq x_style_chtxt_arm \"Gc5\") ;Style de texte des informations dans les champs de pose";
        const QStringList prefa{"[Var_prefa]", "xf_typ_fl=2"};
        QTest::newRow("picture selector, default")
            << DialogKind::Prefab << "Var_prefa.lsp" << prefa << "Image3" << "click:Image5" << true << "xf_typ_fl"
            << "(setq xf_typ_fl 6) ;Style de la fléche des champ - < pleine sans marque";
        QTest::newRow("picture selector, opening")
            << DialogKind::Prefab << "Var_prefa.lsp" << prefa << "Image5" << "click:Image5" << false << "xf_typ_fl"
            << "(setq xf_typ_fl 2) ;Style de la fléche des champ - < fermée avec marque";
        const QStringList ripa{"[Var_ripa]", "lst_comm_r=Nord;Sud"};
        QTest::newRow("list, default") << DialogKind::DoRizo << "VAR_RIPA.LSP" << ripa << "LstModif1" << "add:Est"
                                       << true << "lst_comm_r"
                                       << "(setq lst_comm_r (list \"Attentes\" \"B. dalle\" \"B. radier\" \"Voir A-A\" "
                                          "\"Extérieur\" ))";
        QTest::newRow("list, opening") << DialogKind::DoRizo << "VAR_RIPA.LSP" << ripa << "LstModif1" << "add:Est"
                                       << false << "lst_comm_r" << "(setq lst_comm_r (list \"Nord\" \"Sud\" ))";
    }
    void restoreOneControl()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, lispFile);
        QFETCH(QStringList, stored);
        QFETCH(QString, control);
        QFETCH(QString, edit);
        QFETCH(bool, toDefault);
        QFETCH(QString, symbol);
        QFETCH(QString, line);

        DomainDialog dialog(kind, lispFile);
        dialog.install->writeVarIni(stored);
        FormBase *form = dialog.open();
        QVERIFY(form);
        const QString verb = edit.section(':', 0, 0);
        const QString what = edit.section(':', 1);
        if (verb == "type") {
            dialog.showTabOf(dialog.control(control));
            typeAndLeave(dialog.control(control), what);
        } else if (verb == "click") {
            dialog.clickControl(what);
        } else if (verb == "select") {
            auto *combo = dialog.control<QComboBox>(control);
            combo->setCurrentIndex(combo->findText(what));
        } else if (verb == "add") {
            dialog.control<QComboBox>(control)->addItem(what);
        }

        QWidget *target = dialog.control<QWidget>(control);
        dialog.showTabOf(target);
        // The default by the mouse, the opening value by the keyboard's menu
        // key, which asks the widget with the focus.
        const QString entry = toDefault ? "Rétablir la valeur par défaut" : "Rétablir la valeur à l'ouverture";
        if (toDefault) {
            QVERIFY(chooseFromMenu(form, target, entry, QContextMenuEvent::Mouse));
        } else {
            target->setFocus(Qt::OtherFocusReason);
            QVERIFY(QTest::qWaitFor([] { return QApplication::focusWidget(); }));
            QVERIFY(chooseFromMenu(form, QApplication::focusWidget(), entry, QContextMenuEvent::Keyboard));
        }
        QVERIFY(!QFile::exists(dialog.install->lispFile(lispFile))); // only OK writes
        dialog.pressOK();
        QVERIFY(dialog.app->ending.ended());
        QCOMPARE(testsupport::setqLines(dialog.lispLines(), symbol), QStringList{line});
        QCOMPARE(dialog.app->messages.shown.size(), 0);
    }

    // The tab bar's menu restores every control of the tab it was opened on.
    void restoreTab_data()
    {
        QTest::addColumn<bool>("toDefault");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("defaults") << true
                                  << QStringList{"(setq xm_typ_layer 1) ;Type de dessin du métal - une couche unique",
                                                 "(setq xm_lay_metal \"Metal_coupe\") ;Nom de la couche du profilé",
                                                 "(setq xm_co_metal 6) ;Couleur de la couche du profilé"};
        QTest::newRow("opening") << false
                                 << QStringList{"(setq xm_typ_layer 0) ;Type de dessin du métal - une couche par élément",
                                                "(setq xm_lay_metal \"Acier\") ;Nom de la couche du profilé",
                                                "(setq xm_co_metal 9) ;Couleur de la couche du profilé"};
    }
    void restoreTab()
    {
        QFETCH(bool, toDefault);
        QFETCH(QStringList, lines);
        DomainDialog dialog(DialogKind::Steel, "VAR_MET.LSP");
        dialog.install->writeVarIni({"[Var_metal]", "xm_co_metal=9", "xm_typ_layer=0", "xm_lay_metal=Acier"});
        FormBase *form = dialog.open();
        typeAndLeave(dialog.control("Text5"), "12");
        typeAndLeave(dialog.control("Text1"), "Fer");
        dialog.clickControl("Check1");
        QTabBar *bar = dialog.control<QTabWidget>("SSTab1")->tabBar();
        const QString entry = toDefault ? "Rétablir les valeurs par défaut de l'onglet"
                                        : "Rétablir les valeurs de l'onglet à l'ouverture";
        QVERIFY(chooseFromMenu(form, bar, entry, QContextMenuEvent::Mouse, bar->tabRect(0).center()));
        dialog.pressOK();
        const QStringList written = dialog.lispLines();
        for (const QString &line : lines)
            QVERIFY2(written.contains(line), qPrintable(line));
    }

    // The Reinforcement dialog's rows of tabs offer the tab's menu: a right
    // click for the tab under the mouse, in the row without the current tab,
    // which stays current; the menu key and Shift+F10 for the current tab.
    // Only that tab's fields are restored.
    void restoreFromTheTabRows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("current");
        QTest::newRow("right click") << "right click" << 0;
        QTest::newRow("menu key") << "menu key" << 7;
        QTest::newRow("Shift+F10") << "Shift+F10" << 7;
    }
    void restoreFromTheTabRows()
    {
        QFETCH(QString, how);
        QFETCH(int, current);
        DomainDialog dialog(DialogKind::Reinforcement, "VAR_ARM.LSP");
        dialog.install->writeVarIni({"[Var_arm]", "x_nZoneA=Zone_", "val_trich=2"});
        FormBase *form = dialog.open();
        typeAndLeave(dialog.control("Text23"), "3"); // tab 0
        dialog.showTabOf(dialog.control("Text29"));  // tab 7
        typeAndLeave(dialog.control("Text29"), "Autre_");
        auto *tabs = dialog.control<QTabWidget>("SSTab1");
        auto *rows = dialog.control<TabRows>("SSTab1Rows");
        tabs->setCurrentIndex(current);
        QVERIFY(focusIn(form, rows));
        QStringList entries;
        recordMenus(form, entries, QStringLiteral("Rétablir les valeurs de l'onglet à l'ouverture"));
        if (how == "right click") {
            const QPoint at = rows->mapTo(form, rows->tabRect(7).center());
            QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
        } else if (how == "menu key") {
            const QPoint at = rows->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, rows->mapToGlobal(at));
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        } else {
            QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        }
        QCOMPARE(entries, (QStringList{"Rétablir les valeurs par défaut de l'onglet",
                                       "Rétablir les valeurs de l'onglet à l'ouverture"}));
        QCOMPARE(tabs->currentIndex(), current);
        QCOMPARE(dialog.control("Text29")->text(), QStringLiteral("Zone_"));
        QCOMPARE(dialog.control("Text23")->text(), QStringLiteral("3"));
    }

    // A tab's fields all get their values before any rule runs: restored one
    // by one, the low end of an ordered pair would be judged against the
    // high end the user left and moved below it.
    void restoreTabJudgesAPairTogether()
    {
        DomainDialog dialog(DialogKind::General, "VAR_GENE.LSP");
        dialog.install->writeVarIni({"[Var_gene]", "x_val_deb_new_barre=5", "x_val_fin_new_barre=10"});
        FormBase *form = dialog.open();
        QLineEdit *low = dialog.control("Text16");
        QLineEdit *high = dialog.control("Text17");
        dialog.showTabOf(low);
        typeAndLeave(low, "1");
        typeAndLeave(high, "2");
        QCOMPARE(QStringList({low->text(), high->text()}), QStringList({"1", "2"}));
        auto *tabs = dialog.control<QTabWidget>("SSTab1");
        QVERIFY(chooseFromMenu(form, tabs->tabBar(), "Rétablir les valeurs de l'onglet à l'ouverture",
                               QContextMenuEvent::Mouse, tabs->tabBar()->tabRect(tabs->currentIndex()).center()));
        QCOMPARE(QStringList({low->text(), high->text()}), QStringList({"5", "10"}));
        dialog.pressOK();
        QCOMPARE(testsupport::setqLines(dialog.lispLines(), "x_val_deb_new_barre"),
                 QStringList{"(setq x_val_deb_new_barre 5) ;No de base pour la recherche des positions libre d'armature"});
    }

    // Shift+F10, for keyboards without a menu key, opens the same menu as
    // that key, on a field, on an editable list (its field's own entries
    // kept above ours) and on a tab bar, typed into the window as a user
    // types it.
    void shiftF10OpensTheMenu_data()
    {
        QTest::addColumn<DialogKind>("kind");
        QTest::addColumn<QString>("lispFile");
        QTest::addColumn<QString>("control"); // empty: the tab bar; "rows": the rows of tabs
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("editEntries");
        const QString one = QStringLiteral("Rétablir la valeur par défaut");
        const QString tab = QStringLiteral("Rétablir les valeurs par défaut de l'onglet");
        QTest::newRow("Steel field") << DialogKind::Steel << "VAR_MET.LSP" << "Text5" << one << true;
        QTest::newRow("Steel check box") << DialogKind::Steel << "VAR_MET.LSP" << "Check1" << one << false;
        QTest::newRow("Prefab list") << DialogKind::Prefab << "Var_prefa.lsp" << "list" << one << true;
        for (const auto &[name, kind, lisp] : {std::tuple{"Steel", DialogKind::Steel, "VAR_MET.LSP"},
                                               std::tuple{"General", DialogKind::General, "VAR_GENE.LSP"},
                                               std::tuple{"Mesh", DialogKind::Mesh, "VAR_TREI.LSP"},
                                               std::tuple{"Prefab", DialogKind::Prefab, "Var_prefa.lsp"},
                                               std::tuple{"Maps", DialogKind::Maps, "VAR_MAPS.LSP"}})
            QTest::addRow("%s tab bar", name) << kind << QString::fromLatin1(lisp) << QString() << tab << false;
        QTest::newRow("Reinforcement tab rows") << DialogKind::Reinforcement << "VAR_ARM.LSP" << "rows" << tab << false;
    }
    void shiftF10OpensTheMenu()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, lispFile);
        QFETCH(QString, control);
        QFETCH(QString, entry);
        QFETCH(bool, editEntries);
        DomainDialog dialog(kind, lispFile);
        FormBase *form = dialog.open();
        QVERIFY(form);
        QWidget *target = nullptr;
        if (control.isEmpty()) {
            target = dialog.control<QTabWidget>("SSTab1")->tabBar();
        } else if (control == "rows") {
            target = dialog.control<TabRows>("SSTab1Rows");
        } else if (control == "list") {
            target = form->findChildren<QComboBox *>().value(0);
            QVERIFY(target && static_cast<QComboBox *>(target)->isEditable());
            dialog.showTabOf(target);
        } else {
            target = dialog.control<QWidget>(control);
            dialog.showTabOf(target);
        }
        QVERIFY(focusIn(form, target));
        QStringList entries;
        recordMenus(form, entries);
        QTest::keyClick(form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY2(entries.contains(entry), qPrintable(entries.join(" | ")));
        // A field's own entries (undo, cut, copy, paste...) come first.
        QCOMPARE(entries.size() > 2, editEntries);
    }

    // The entries Qt adds to a field's menu come in the dialog's language,
    // also after a change of language while the General dialog is open.
    void qtTextsInTheDialogLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<int>("option"); // the General dialog's option of that language
        QTest::addColumn<QString>("copy");
        QTest::newRow("FRA") << QByteArray("FRA") << 0 << "Copier";
        QTest::newRow("ENG") << QByteArray("ENG") << 1 << "Copy";
        QTest::newRow("DEU") << QByteArray("DEU") << 2 << "Kopieren";
        QTest::newRow("ITA") << QByteArray("ITA") << 3 << "Copia";
    }
    void qtTextsInTheDialogLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(int, option);
        QFETCH(QString, copy);
        const auto entries = [](FormBase *form, QWidget *target) {
            chooseFromMenu(form, target, QString(), QContextMenuEvent::Mouse);
            QStringList shown;
            for (const QString &entry : std::as_const(lastMenu))
                shown << entry.section(u'\t', 0, 0).remove(u'&');
            return shown;
        };
        {
            DomainDialog steel(DialogKind::Steel, "VAR_MET.LSP");
            steel.useLanguage(language.constData());
            FormBase *form = steel.open();
            QVERIFY(form);
            const QStringList shown = entries(form, steel.control("Text5"));
            QVERIFY2(shown.contains(copy), qPrintable(shown.join(" | ")));
        }
        // From another language to this one, live.
        DomainDialog general(DialogKind::General, "VAR_GENE.LSP");
        general.useLanguage(option == 0 ? "ITA" : "FRA");
        FormBase *form = general.open();
        QVERIFY(form);
        auto *choice = general.control<QAbstractButton>(QStringLiteral("Option5(%1)").arg(option));
        general.showTabOf(choice);
        choice->click();
        QLineEdit *field = form->findChildren<QLineEdit *>().value(0);
        general.showTabOf(field);
        const QStringList shown = entries(form, field);
        QVERIFY2(shown.contains(copy), qPrintable(shown.join(" | ")));
    }

    // A control whose value is not its default says so, and which default,
    // in its accessible description; one at its default says nothing more.
    void describesWhatDiffersFromTheDefault()
    {
        DomainDialog dialog(DialogKind::Steel, "VAR_MET.LSP");
        dialog.install->writeVarIni({"[Var_metal]", "xm_co_metal=9", "xm_typ_layer=0"});
        FormBase *form = dialog.open();
        QLineEdit *colour = dialog.control("Text5");
        QCOMPARE(colour->accessibleDescription(), QStringLiteral("Différent de la valeur par défaut : 6"));
        QCOMPARE(dialog.control<QCheckBox>("Check1")->accessibleDescription(),
                 QStringLiteral("Différent de la valeur par défaut : coché"));
        QCOMPARE(dialog.control("Text7")->accessibleDescription(), QString());
        // Edits tell at once; so does a restore.
        typeAndLeave(dialog.control("Text7"), "4");
        QCOMPARE(dialog.control("Text7")->accessibleDescription(), QStringLiteral("Différent de la valeur par défaut : 3"));
        QVERIFY(chooseFromMenu(form, colour, "Rétablir la valeur par défaut", QContextMenuEvent::Mouse));
        QCOMPARE(colour->text(), QStringLiteral("6"));
        QCOMPARE(colour->accessibleDescription(), QString());
        // The field's own entries (undo, copy, paste...) stay in its menu, above ours.
        QVERIFY(lastMenu.size() > 3);
        QCOMPARE(lastMenu.last(), QStringLiteral("Rétablir la valeur à l'ouverture"));
        QVERIFY(chooseFromMenu(form, dialog.control<QCheckBox>("Check1"), "Rétablir la valeur par défaut",
                               QContextMenuEvent::Mouse));
        QCOMPARE(lastMenu, QStringList({"Rétablir la valeur par défaut", "Rétablir la valeur à l'ouverture"}));
    }

    // A restore moves the focus that was on an option or picture of the group
    // to the one now chosen.
    void focusFollowsTheRestoredChoice_data()
    {
        QTest::addColumn<DialogKind>("kind");
        QTest::addColumn<QString>("lispFile");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("restored");
        QTest::newRow("options") << DialogKind::Mesh << "VAR_TREI.LSP" << QStringList{"[Var_treil]", "layere=Sup"}
                                 << "Option4" << "Option3";
        QTest::newRow("pictures") << DialogKind::Prefab << "Var_prefa.lsp"
                                  << QStringList{"[Var_prefa]", "xf_typ_fl=1", "choi_mod_num_f=1"} << "Image17"
                                  << "Image16";
    }
    void focusFollowsTheRestoredChoice()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, lispFile);
        QFETCH(QStringList, stored);
        QFETCH(QString, focused);
        QFETCH(QString, restored);
        DomainDialog dialog(kind, lispFile);
        dialog.install->writeVarIni(stored);
        FormBase *form = dialog.open();
        QVERIFY(form);
        QWidget *from = dialog.control<QWidget>(focused);
        dialog.showTabOf(from);
        form->activateWindow();
        QVERIFY(waitActive(form));
        from->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitFor([from] { return from->hasFocus(); }));
        QVERIFY(chooseFromMenu(form, from, "Rétablir la valeur par défaut", QContextMenuEvent::Keyboard));
        QVERIFY2(dialog.control<QWidget>(restored)->hasFocus(),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"));
    }

    // Of an option group only the chosen option tells that the group differs
    // from its default; the default option, not chosen, says nothing.
    void onlyTheChosenOptionDiffers()
    {
        DomainDialog dialog(DialogKind::Mesh, "VAR_TREI.LSP");
        dialog.install->writeVarIni({"[Var_treil]", "layere=Sup"});
        QVERIFY(dialog.open());
        auto *upper = dialog.control<QAbstractButton>("Option4");
        auto *lower = dialog.control<QAbstractButton>("Option3");
        QVERIFY(upper->isChecked());
        QVERIFY(upper->accessibleDescription().startsWith(QStringLiteral("Différent de la valeur par défaut")));
        QCOMPARE(lower->accessibleDescription(), QString());
        // Back to the default by a click: neither says anything.
        dialog.showTabOf(lower);
        lower->click();
        QCOMPARE(upper->accessibleDescription(), QString());
        QCOMPARE(lower->accessibleDescription(), QString());
    }
};

VELMOR_TEST_MAIN(TestRestoreValues)
#include "tst_restorevalues.moc"
