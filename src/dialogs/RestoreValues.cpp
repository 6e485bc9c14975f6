/*
 * Offers two restore actions, to the default value or to the value at opening. Each editable
 * control's context menu offers them for its row, and each tab's menu offers them for every row on
 * that page. The same code keeps each control's accessible description saying when its value
 * differs from the default. attach computes the defaults and, the first time only, watches every
 * built control and tab bar; attachWithin watches controls of a page built later. watch records
 * each control's row and original description and connects its change signals to describe. The
 * event filter turns context-menu requests into menus through offer; their actions call restore,
 * which fills values, runs the field rules, then redescribes rows and moves the focus.
 */
#include "dialogs/RestoreValues.h"

#include "dialogs/Captions.h"
#include "dialogs/DomainBinding.h"
#include "dialogs/FieldRules.h"
#include "dialogs/Session.h"
#include "dialogs/TabRows.h"
#include "lang/Messages.h"
#include "store/SettingsProfile.h"
#include "store/StoredValues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <utility>

RestoreValues::RestoreValues(Session &session, DomainBinding &binding, FieldRules &rules, QWidget *dialog)
    : QObject(dialog), m_session(session), m_binding(binding), m_rules(rules), m_dialog(dialog)
{
    setObjectName(QStringLiteral("restoreValues"));
    // runMenu is a replaceable member; by default it runs the menu modally at the given point.
    runMenu = [](QMenu &menu, const QPoint &at) { return menu.exec(at); };
}

QString RestoreValues::text(int label) const
{
    // A missing language file leaves captions empty; a menu entry without a
    // text could not be told from the other, so it keeps its English one.
    const QString own = m_session.legend(label);
    return own.isEmpty() ? FallbackText(label) : own;
}

void RestoreValues::attach()
{
    const DomainDef &def = m_binding.def();
    // Defaults are recomputed on every attach, but controls are watched only while m_rowOf is
    // still empty, so repeated calls add no second filter or signal connection.
    m_defaults = DefaultState(m_session.m, def);
    if (m_rowOf.isEmpty()) {
        for (qsizetype row = 0; row < def.vars.size(); ++row) {
            if (!UserEditable(def.vars[row]))
                continue;
            for (QWidget *control : m_binding.controlsOf(row))
                watch(control, row);
        }
        for (QTabWidget *tabs : m_dialog->findChildren<QTabWidget *>()) {
            tabs->tabBar()->installEventFilter(this);
            // m_pageTabs maps each bar to its tab widget; eventFilter uses it to find the page
            // under a tab.
            m_pageTabs.insert(tabs->tabBar(), tabs);
        }
        // Rows of tabs that stand for a tab control's hidden bar.
        for (TabRows *rows : m_dialog->findChildren<TabRows *>()) {
            rows->installEventFilter(this);
            m_pageTabs.insert(rows, rows->tabs());
        }
    }
    for (qsizetype row = 0; row < def.vars.size(); ++row) {
        if (UserEditable(def.vars[row]))
            describe(row);
    }
}

void RestoreValues::attachWithin(const QWidget *page)
{
    // Controls already watched are skipped so their signals do not call describe twice; locked
    // rows are left out by rowsOnPage.
    for (qsizetype row : rowsOnPage(page)) {
        for (QWidget *control : m_binding.controlsOf(row)) {
            if (!m_rowOf.contains(control))
                watch(control, row);
        }
        describe(row);
    }
}

void RestoreValues::watch(QWidget *control, qsizetype row)
{
    m_rowOf.insert(control, row);
    // The description as it stood before watching is the base every note is appended to, so notes
    // never pile up.
    m_ownDescription.insert(control, control->accessibleDescription());
    control->installEventFilter(this);
    const auto changed = [this, row] { describe(row); };
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        connect(edit, &QLineEdit::textChanged, this, changed);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        connect(button, &QAbstractButton::toggled, this, changed);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (QLineEdit *edit = combo->lineEdit()) {
            // The combo's own entry field maps to the same row, so a right click on the text part
            // also gets the menu; the combo's signals already cover its changes.
            m_rowOf.insert(edit, row);
            edit->installEventFilter(this);
        }
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
        connect(combo, &QComboBox::editTextChanged, this, changed);
        // A comment list gains and loses items without changing its current one.
        QAbstractItemModel *model = combo->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
    }
}

QString RestoreValues::shownDefault(qsizetype row) const
{
    const VarDef &var = m_binding.def().vars[row];
    const VarState &value = m_defaults[row];
    switch (var.kind) {
    case VarKind::Text:
        return value.text;
    case VarKind::List:
        // For example, items "a" and "b" read as "a; b".
        return value.items.join(QStringLiteral("; "));
    case VarKind::Flag:
        return text(value.choice == 1 ? kLabelChecked : kLabelUnchecked);
    case VarKind::Choice:
        // A choice outside the options has no shown default.
        if (value.choice < 0 || value.choice >= var.options.size())
            return {};
        // The option as the user knows it: its name, else its caption.
        for (QWidget *control : m_binding.controlsOf(row)) {
            if (control->objectName() != var.options[value.choice].control)
                continue;
            QString name = control->accessibleName();
            if (const auto *button = qobject_cast<QAbstractButton *>(control); button && name.isEmpty())
                name = AccessibleText(button->text());
            if (!name.isEmpty())
                return name;
        }
        // When no control of the option gives a name, its ini text is shown.
        return var.options[value.choice].ini;
    }
    return {};
}

void RestoreValues::describe(qsizetype row)
{
    // A row whose controls are not built (yet) has nothing to describe.
    const QList<QWidget *> controls = m_binding.controlsOf(row);
    if (controls.isEmpty())
        return;
    const VarDef &var = m_binding.def().vars[row];
    const VarState state = m_binding.collectVar(row);
    // States are compared as written ini values, so two states that write the same value count as
    // equal.
    const bool differs = IniValueFor(var, state) != IniValueFor(var, m_defaults[row]);
    const QString note = differs ? FillArguments(text(kLabelDiffersFromDefault), {shownDefault(row)}) : QString();
    // Of a group's options only the chosen one differs: the others, the
    // default among them, say nothing of it.
    const QString chosen = state.choice >= 0 && state.choice < var.options.size() ? var.options[state.choice].control
                                                                                   : QString();
    const auto isOption = [&var](const QWidget *control) {
        return std::any_of(var.options.cbegin(), var.options.cend(), [control](const ChoiceOption &option) {
            return !option.control.isEmpty() && option.control == control->objectName();
        });
    };
    for (QWidget *control : controls) {
        const QString own = m_ownDescription.value(control);
        // Example: a group with options A, B and C, default A and B chosen. Only B's description
        // carries the note; A and C keep their own.
        const bool told = !note.isEmpty() && (!isOption(control) || control->objectName() == chosen);
        // The note is joined to the control's own description with ". ", or stands alone when
        // there is none.
        const QString description = !told ? own : own.isEmpty() ? note : own + QStringLiteral(". ") + note;
        control->setAccessibleDescription(description);
        if (const auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleDescription(description);
    }
}

QList<qsizetype> RestoreValues::rowsOnPage(const QWidget *page) const
{
    QList<qsizetype> rows;
    const DomainDef &def = m_binding.def();
    for (qsizetype row = 0; row < def.vars.size(); ++row) {
        // Rows that are not editable or that the office locks never appear in a tab's menu.
        if (!UserEditable(def.vars[row]) || m_binding.isLocked(row))
            continue;
        const QList<QWidget *> controls = m_binding.controlsOf(row);
        if (std::any_of(controls.cbegin(), controls.cend(), [page](const QWidget *w) { return page->isAncestorOf(w); }))
            rows << row;
    }
    return rows;
}

void RestoreValues::restore(const QList<qsizetype> &rows, Target target)
{
    const DomainDef &def = m_binding.def();
    // Default uses the defaults from the last attach; Opening uses the values the binding was
    // filled with.
    const DomainState &values = target == Target::Default ? m_defaults : m_binding.filled();
    // Every field of a tab gets its text before any rule runs, so that the
    // two fields of an ordered pair are judged against each other's
    // restored value.
    QList<QLineEdit *> fields;
    for (const qsizetype row : rows) {
        const VarDef &var = def.vars[row];
        // What the office locks keeps the office's value.
        if (!UserEditable(var) || m_binding.isLocked(row) || row >= values.size())
            continue;
        const QList<QWidget *> controls = m_binding.controlsOf(row);
        auto *edit = controls.isEmpty() ? nullptr : qobject_cast<QLineEdit *>(controls.first());
        // Only text rows with a rule whose first control is a line edit are set directly, so that
        // their rules can be run afterwards; every other row goes through fillVar.
        if (var.kind == VarKind::Text && var.rule && edit) {
            edit->setText(values[row].text);
            fields << edit;
        } else {
            m_binding.fillVar(row, values[row]);
        }
    }
    for (QLineEdit *field : std::as_const(fields)) {
        // The first field whose rule fails stops the judging, so the remaining fields are not
        // judged.
        if (!m_rules.judge(field))
            break; // one message at a time, as leaving a field gives
    }
    // Rows are described only after all are filled, so each note reflects the restored state.
    for (const qsizetype row : rows) {
        describe(row);
        keepFocusOnTheChoice(row);
    }
}

void RestoreValues::keepFocusOnTheChoice(qsizetype row)
{
    // The focus on an option (or picture) of the group goes along with the
    // choice: left on one no longer chosen, the keyboard would act on it.
    const VarDef &var = m_binding.def().vars[row];
    const QList<QWidget *> controls = m_binding.controlsOf(row);
    QWidget *focused = QApplication::focusWidget();
    // This applies only to rows with options, and only when the focus is on one of that row's
    // controls.
    if (var.options.isEmpty() || !focused || !controls.contains(focused))
        return;
    const int choice = m_binding.collectVar(row).choice;
    if (choice < 0 || choice >= var.options.size())
        return;
    const QString chosen = var.options[choice].control;
    for (QWidget *control : controls) {
        if (!chosen.isEmpty() && control->objectName() == chosen && control != focused) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void RestoreValues::offer(QMenu &menu, const QPoint &at, const QList<qsizetype> &rows, int defaultLabel,
                          int openingLabel)
{
    // A separator is added only when the menu already has entries, such as an entry field's
    // standard ones.
    if (!menu.isEmpty())
        menu.addSeparator();
    QAction *toDefault = menu.addAction(text(defaultLabel));
    QAction *toOpening = menu.addAction(text(openingLabel));
    connect(toDefault, &QAction::triggered, this, [this, rows] { restore(rows, Target::Default); });
    connect(toOpening, &QAction::triggered, this, [this, rows] { restore(rows, Target::Opening); });
    // runMenu blocks until the menu closes; a chosen action runs restore before this returns.
    runMenu(menu, at);
}

bool RestoreValues::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu)
        return false;
    auto *request = static_cast<QContextMenuEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;

    if (const auto tabs = m_pageTabs.value(watched); tabs) {
        // The tab under the mouse, or the current one for the keyboard,
        // where the menu then opens.
        const bool mouse = request->reason() == QContextMenuEvent::Mouse;
        const auto place = [&](const auto *bar) {
            // With the mouse, the menu belongs to the tab under the cursor and opens there. From
            // the keyboard it belongs to the current tab and opens at that tab's centre, or at the
            // request's position when there is no current tab.
            const int tab = mouse ? bar->tabAt(request->pos()) : bar->currentIndex();
            const QPoint at = mouse || tab < 0 ? request->globalPos() : bar->mapToGlobal(bar->tabRect(tab).center());
            return std::pair{tab, at};
        };
        const auto *rows = qobject_cast<TabRows *>(widget);
        const auto [index, at] = rows ? place(rows) : place(static_cast<QTabBar *>(widget));
        // No tab under the mouse: the event is passed on.
        if (index < 0)
            return false;
        QMenu menu(widget);
        offer(menu, at, rowsOnPage(tabs->widget(index)), kLabelRestoreTabDefaults, kLabelRestoreTabOpening);
        return true;
    }
    const auto row = m_rowOf.constFind(watched);
    // Locked rows get no restore menu, and their event goes on unchanged.
    if (row == m_rowOf.cend() || m_binding.isLocked(*row))
        return false;
    // An entry field keeps its own entries (copy, paste) above ours, an
    // editable list's field too.
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !edit)
        edit = combo->lineEdit();
    // The unique_ptr deletes the menu once runMenu returns.
    std::unique_ptr<QMenu> menu(edit ? edit->createStandardContextMenu() : new QMenu(widget));
    offer(*menu, request->globalPos(), {*row}, kLabelRestoreDefault, kLabelRestoreOpening);
    // Consuming the event keeps the control's own context menu from showing as well.
    return true;
}
